#pragma once
// The banded report: report, bands, groups and the printable components, in millimetres.
#include <memory>
#include <vector>

#include <QImage>

#include "report/Page.h"
#include "report/Pipeline.h"
#include "rtl/Classes.h"
#include "rtl/Variant.h"

class TppReport;
class TppBand;
class TppGroup;
class TppLayout;

// Told when a report has new pages or goes away (the viewer, the screen device).
class TppPageObserver {
 public:
  virtual ~TppPageObserver() = default;
  virtual void GenerationStarted(TppReport* /*report*/) {}
  virtual void PagesGenerated(TppReport* report) = 0;
  virtual void ReportDestroyed(TppReport* report) = 0;
};

// A published property with a getter named as the property and a setter Set<Name>.
#define PP_PROP(Type, Name, Init)                       \
 public:                                                \
  const Type& Name() const { return Name##_; }          \
  void Set##Name(const Type& value) { Name##_ = value; } \
                                                        \
 private:                                               \
  Type Name##_ = Init;

// Base of everything printed inside a band.
class TppComponent : public TComponent {
 public:
  explicit TppComponent(TComponent* owner);
  ~TppComponent() override;
  String ClassName() const override;

  TppBand* Band() const { return band_; }
  void SetBand(TppBand* band);
  // The resource nests a component in its band (or in a region of a band).
  virtual void SetParentComponent(TComponent* parent);

  TppFont& Font() { return font_; }
  const TppFont& Font() const { return font_; }
  void SetFont(const TppFont& f) { font_ = f; }

  // The pipeline a data-aware component reads; none: the report's.
  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* p);

  // Lays the component out into band-relative items (y from the band's top, x from the paper's
  // left edge). Returns the bottom the component reaches (its own height unless it stretches).
  virtual double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) = 0;
  // A component whose text lines may continue on the next page.
  virtual bool Stretches() const { return false; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  TppPageItem MakeText(TppLayout& layout, const String& text, double bandLeft) const;
  // One line of text, or the lines of a text wrapped between words within the frame.
  double GenerateText(TppLayout& layout, const String& text, bool wordWrap, double bandLeft,
                      std::vector<TppPageItem>& out) const;
  // An opaque component fills its frame with its colour before its text.
  void AddBackground(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) const;

  PP_PROP(double, Left, 0)
  PP_PROP(double, Top, 0)
  PP_PROP(double, Width, 20)
  PP_PROP(double, Height, 4.5)
  PP_PROP(bool, Visible, true)
  PP_PROP(TAlignment, Alignment, taLeftJustify)
  PP_PROP(bool, AutoSize, false)
  PP_PROP(bool, Transparent, true)
  PP_PROP(TppColor, Color, clWhite)

 private:
  friend class TppBand;
  TppBand* band_ = nullptr;
  TppDataPipeline* pipeline_ = nullptr;
  TppFont font_;
};

class TppLabel : public TppComponent {
 public:
  explicit TppLabel(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppLabel"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  PP_PROP(String, Caption, "")
 public:
  PP_PROP(bool, WordWrap, false)
};

class TppDBText : public TppComponent {
 public:
  explicit TppDBText(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppDBText"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  // The current row's value as this component shows it.
  String Text(TppLayout& layout) const;
  PP_PROP(String, DataField, "")
 public:
  PP_PROP(String, DisplayFormat, "")
 public:
  PP_PROP(bool, WordWrap, false)
};

// A long text that wraps between words and stretches downwards.
class TppDBMemo : public TppComponent {
 public:
  explicit TppDBMemo(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppDBMemo"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  bool Stretches() const override { return Stretch(); }
  PP_PROP(String, DataField, "")
 public:
  PP_PROP(bool, Stretch, true)
 public:
  PP_PROP(bool, WordWrap, true)
};

enum TppDBCalcType { dcSum, dcCount, dcMin, dcMax, dcAverage };

class TppDBCalc : public TppComponent {
 public:
  explicit TppDBCalc(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppDBCalc"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;

  // The group whose break resets the value; none: never reset.
  TppGroup* ResetGroup() const { return reset_group_; }
  void SetResetGroup(TppGroup* g);

  // Running value, fed by every row of the report's pipeline.
  void Reset();
  void Accumulate(const Variant& v);
  double Value() const;
  String Text() const;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

  PP_PROP(String, DataField, "")
 public:
  PP_PROP(String, DisplayFormat, "")
 public:
  PP_PROP(TppDBCalcType, DBCalcType, dcSum)

 private:
  TppGroup* reset_group_ = nullptr;
  double sum_ = 0, min_ = 0, max_ = 0;
  long count_ = 0;
};

enum TppVarType { vtPageNo, vtPageCount, vtPageNoDesc, vtPageSetDesc, vtPrintDateTime, vtDate, vtTime, vtDateTime };

class TppSystemVariable : public TppComponent {
 public:
  explicit TppSystemVariable(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppSystemVariable"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  // The text for a page number and page count (the count is known once the run has ended).
  String TextFor(int pageNo, int pageCount, TDateTime printed) const;
  PP_PROP(TppVarType, VarType, vtPageNo)
 public:
  PP_PROP(String, DisplayFormat, "")
};

class TppImage : public TppComponent {
 public:
  explicit TppImage(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppImage"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& image);
  void ClearPicture() { SetPicture(QImage()); }
  PP_PROP(bool, Stretch, false)
 public:
  PP_PROP(bool, MaintainAspectRatio, false)
 public:
  PP_PROP(bool, Center, false)

 private:
  QImage picture_;
  std::shared_ptr<const QImage> shared_;
};

enum TppLinePosition { lpTop, lpBottom, lpLeft, lpRight };

class TppLine : public TppComponent {
 public:
  explicit TppLine(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppLine"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  PP_PROP(TppLinePosition, Position, lpTop)
 public:
  PP_PROP(double, Weight, 0.75)  // points
 public:
  PP_PROP(TppColor, PenColor, clBlack)
};

enum TppShapeType { stRectangle, stRoundRect };

// A filled box (shading behind columns and strips).
class TppShape : public TppComponent {
 public:
  explicit TppShape(TComponent* owner) : TppComponent(owner) {}
  String ClassName() const override { return "TppShape"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  PP_PROP(TppShapeType, Shape, stRectangle)
 public:
  PP_PROP(TppColor, BrushColor, clWhite)
 public:
  PP_PROP(bool, BrushClear, false)
 public:
  PP_PROP(TppColor, PenColor, clBlack)
 public:
  PP_PROP(bool, PenClear, false)
 public:
  PP_PROP(double, PenWidth, 0.75)  // points
};

// A framed area of a band; the components nested in it print as part of its band.
class TppRegion : public TppShape {
 public:
  explicit TppRegion(TComponent* owner);
  String ClassName() const override { return "TppRegion"; }
};

class TmyCheckBox : public TppComponent {
 public:
  explicit TmyCheckBox(TComponent* owner) : TppComponent(owner) { SetWidth(3.5); SetHeight(3.5); }
  String ClassName() const override { return "TmyCheckBox"; }
  double Generate(TppLayout& layout, double bandLeft, std::vector<TppPageItem>& out) override;
  PP_PROP(bool, Checked, false)
};

enum class TppBandKind { Header, Title, Detail, Summary, Footer, GroupHeader, GroupFooter };

class TppBand : public TComponent {
 public:
  TppBand(TComponent* owner, TppBandKind kind);
  ~TppBand() override;
  TppBandKind Kind() const { return kind_; }

  TppReport* Report() const { return report_; }
  void SetReport(TppReport* report);
  virtual void SetParentComponent(TComponent* parent);

  const std::vector<TppComponent*>& Objects() const { return objects_; }

  TNotifyEvent BeforePrint;

  PP_PROP(double, Height, 10)
 public:
  PP_PROP(bool, Visible, true)
 public:
  // Dynamic: the band grows with components that stretch.
  PP_PROP(bool, PrintHeightDynamic, false)

 private:
  friend class TppComponent;
  friend class TppGroup;
  friend class TppReport;
  TppBandKind kind_;
  TppReport* report_ = nullptr;
  std::vector<TppComponent*> objects_;
};

class TppHeaderBand : public TppBand {
 public:
  explicit TppHeaderBand(TComponent* owner) : TppBand(owner, TppBandKind::Header) {}
  String ClassName() const override { return "TppHeaderBand"; }
};
class TppTitleBand : public TppBand {
 public:
  explicit TppTitleBand(TComponent* owner) : TppBand(owner, TppBandKind::Title) {}
  String ClassName() const override { return "TppTitleBand"; }
};
class TppDetailBand : public TppBand {
 public:
  explicit TppDetailBand(TComponent* owner) : TppBand(owner, TppBandKind::Detail) { SetPrintHeightDynamic(true); }
  String ClassName() const override { return "TppDetailBand"; }
};
class TppSummaryBand : public TppBand {
 public:
  explicit TppSummaryBand(TComponent* owner) : TppBand(owner, TppBandKind::Summary) {}
  String ClassName() const override { return "TppSummaryBand"; }
};
class TppFooterBand : public TppBand {
 public:
  explicit TppFooterBand(TComponent* owner) : TppBand(owner, TppBandKind::Footer) {}
  String ClassName() const override { return "TppFooterBand"; }
};

class TppGroupBand : public TppBand {
 public:
  TppGroupBand(TComponent* owner, TppBandKind kind) : TppBand(owner, kind) {}
  ~TppGroupBand() override;
  TppGroup* Group() const { return group_; }
  void SetGroup(TppGroup* group);
  void SetParentComponent(TComponent* parent) override;

 private:
  friend class TppGroup;
  TppGroup* group_ = nullptr;
};
class TppGroupHeaderBand : public TppGroupBand {
 public:
  explicit TppGroupHeaderBand(TComponent* owner) : TppGroupBand(owner, TppBandKind::GroupHeader) {}
  String ClassName() const override { return "TppGroupHeaderBand"; }
};
class TppGroupFooterBand : public TppGroupBand {
 public:
  explicit TppGroupFooterBand(TComponent* owner) : TppGroupBand(owner, TppBandKind::GroupFooter) {}
  String ClassName() const override { return "TppGroupFooterBand"; }
};

// A break on a field of the report's pipeline, outermost group first in the report's order.
class TppGroup : public TComponent {
 public:
  explicit TppGroup(TComponent* owner);
  ~TppGroup() override;
  String ClassName() const override { return "TppGroup"; }

  TppReport* Report() const { return report_; }
  void SetReport(TppReport* report);
  void SetParentComponent(TComponent* parent);

  TppGroupHeaderBand* HeaderBand() const { return header_; }
  TppGroupFooterBand* FooterBand() const { return footer_; }

  PP_PROP(String, BreakName, "")
 public:
  PP_PROP(bool, NewPage, false)
 public:
  PP_PROP(bool, KeepTogether, false)

 private:
  friend class TppGroupBand;
  friend class TppReport;
  TppReport* report_ = nullptr;
  TppGroupHeaderBand* header_ = nullptr;
  TppGroupFooterBand* footer_ = nullptr;
};

enum TppOrientation { poPortrait, poLandscape };

struct TppPrinterSetup {
  String PaperName = "A4";
  double PaperWidth = 210;   // mm, portrait
  double PaperHeight = 297;  // mm, portrait
  TppOrientation Orientation = poPortrait;
  double MarginTop = 6.35, MarginBottom = 6.35, MarginLeft = 6.35, MarginRight = 6.35;
  String PrinterName = "Default";
  String DocumentName = "Report";
  int Copies = 1;
  double PageWidth() const { return Orientation == poPortrait ? PaperWidth : PaperHeight; }
  double PageHeight() const { return Orientation == poPortrait ? PaperHeight : PaperWidth; }
};

enum TppPassSetting { psOnePass, psTwoPass };

class TppReport : public TComponent {
 public:
  explicit TppReport(TComponent* owner);
  ~TppReport() override;
  String ClassName() const override { return "TppReport"; }

  TppPrinterSetup& PrinterSetup() { return setup_; }
  const TppPrinterSetup& PrinterSetup() const { return setup_; }

  TppDataPipeline* DataPipeline() const { return pipeline_; }
  void SetDataPipeline(TppDataPipeline* p);

  const std::vector<TppBand*>& Bands() const { return bands_; }
  const std::vector<TppGroup*>& Groups() const { return groups_; }
  TppBand* BandOf(TppBandKind kind) const;  // header, title, detail, summary or footer

  // "Screen", "Printer" or "PDFFile".
  PP_PROP(String, DeviceType, "Screen")
 public:
  PP_PROP(String, TextFileName, "")
 public:
  PP_PROP(bool, ShowPrintDialog, true)
 public:
  PP_PROP(bool, AllowPrintToFile, false)
 public:
  PP_PROP(String, DefaultFileDeviceType, "PDF")
 public:
  PP_PROP(TppPassSetting, PassSetting, psOnePass)
 public:
  // The page a viewer shows, offered by the print dialog as the current page (0: none).
  PP_PROP(int, CurrentPage, 0)

 public:
  TNotifyEvent BeforePrint;
  TNotifyEvent AfterPrint;

  // Lays out every page afresh (BeforePrint first). Pages stay until the next generation.
  void Generate();
  const TppPageSet& Pages() const { return pages_; }
  int AbsolutePageCount() const { return pages_.PageCount(); }
  bool Generating() const { return generating_; }

  // Generates and sends the pages to the device of DeviceType: the bound viewers for "Screen",
  // the print dialog and a printer or file for "Printer", TextFileName for "PDFFile".
  void Print();
  // What a viewer's window calls to have the pages generated into its devices; the same as Print.
  void PrintToDevices() { Print(); }

  // Viewers that show this report's pages (the screen device).
  void AttachViewer(TppPageObserver* v);
  void DetachViewer(TppPageObserver* v);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TppBand;
  friend class TppGroup;
  TppPrinterSetup setup_;
  TppDataPipeline* pipeline_ = nullptr;
  std::vector<TppBand*> bands_;
  std::vector<TppGroup*> groups_;
  std::vector<TppPageObserver*> viewers_;
  TppPageSet pages_;
  bool generating_ = false;
};

#undef PP_PROP
