#pragma once
// Lays a report's bands out into pages. Components use it to measure text and read values.
#include <map>
#include <memory>
#include <vector>

#include "report/Render.h"
#include "report/Report.h"

class TppLayout {
 public:
  TppLayout(TppReport& report, TppPageSet& out);
  ~TppLayout();
  void Run();

  // Services for the components.
  uint16_t FontIndex(const TppFont& font);
  const TppFontEntry& FontEntry(uint16_t index) const { return out_.fonts[index]; }
  double TextWidth(uint16_t font, const String& text);  // mm
  // Lines of a text that fit a width, wrapping between words only; a word wider than the width
  // stands alone on its line.
  std::vector<String> WrapText(uint16_t font, const String& text, double width);
  int32_t ImageIndex(const std::shared_ptr<const QImage>& image);
  int32_t SourceIndex(const TComponent* component);
  int32_t DeferText(const TppSystemVariable* variable);

  Variant Value(const TppDataPipeline* pipeline, const String& field) const;
  String Text(const TppDataPipeline* pipeline, const String& field) const;
  TDateTime PrintDateTime() const { return printed_; }

 private:
  struct Content {
    std::vector<TppPageItem> items;
    std::vector<bool> breakable;
    double height = 0;
    bool stretches = false;
  };
  struct KeepMark {
    bool valid = false;
    int page = 0;
    size_t item = 0;
    double y = 0;
  };

  Content Build(TppBand* band);
  bool PrintBand(TppBand* band);  // false when the band is hidden
  void Place(Content& c);
  // Moves the content's items onto the current page, `y` below its top; the content is spent.
  void Emit(Content& c, double y);
  void SplitAcrossPages(Content& c);
  bool MoveKeptGroup();
  void StartPage();
  void FinishPage();
  void NewPage() {
    FinishPage();
    StartPage();
  }
  TppPage& Current() { return out_.pages.back(); }
  int BreakLevel();
  void SnapshotRow();
  void ResolveDeferred();

  TppReport& report_;
  TppPageSet& out_;
  TppDataPipeline* pipeline_ = nullptr;
  TppBand* header_ = nullptr;
  TppBand* footer_ = nullptr;
  std::vector<TppGroup*> groups_;
  std::vector<TppDBCalc*> calcs_;
  std::vector<Variant> breakValues_;
  std::vector<KeepMark> marks_;
  std::vector<String> footerFields_;
  std::map<String, Variant> snapshot_;
  bool useSnapshot_ = false;
  double bodyTop_ = 0, bodyBottom_ = 0, y_ = 0;
  int bandsOnPage_ = 0;
  TDateTime printed_ = 0;
  std::vector<const TppSystemVariable*> deferred_;
  std::map<const QImage*, int32_t> imageIndex_;
  std::map<const TComponent*, int32_t> sourceIndex_;
  std::vector<std::unique_ptr<TppTextFont>> fonts_;  // by font index
};
