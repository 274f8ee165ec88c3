#pragma once
// Laid-out pages: compact lists of positioned items in millimetres, independent of any device.
#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "rtl/SysUtils.h"

#include "report/UiTypes.h"

// Colours as the component library stores them: 0x00BBGGRR (the window layer's TColor).
using TppColor = TColor;

struct TppFont {
  String Name = "Arial";
  double Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TppColor Color = clBlack;
  bool operator==(const TppFont&) const = default;
};

enum class TppItemKind : uint8_t { Text, Line, Box, Image, CheckBox };

// One thing drawn on a page. Text: (x, y, w, h) is the frame of one line and `tx` where the text
// starts in it, the alignment being applied by the layout so that every device draws the same.
// Line: from (x, y) to (x + w, y + h). Box and image: the frame. Check box: the frame, `ref` 1 when
// ticked.
struct TppPageItem {
  TppItemKind kind = TppItemKind::Text;
  TAlignment align = taLeftJustify;    // as the component asked, for readers of the pages
  uint16_t font = 0;                   // text: index into the page set's fonts
  TppColor color = clBlack;            // text, line or check colour; box fill (clNone: no fill)
  TppColor pen = clNone;               // box outline (clNone: none)
  float x = 0, y = 0, w = 0, h = 0;    // millimetres from the paper's top left corner
  float penWidth = 0;                  // millimetres
  float tx = 0;                        // text: left end of the text
  int32_t ref = -1;                    // image: index into the page set's images; check box: ticked
  int32_t source = -1;                 // index into the page set's sources: who produced it
  String text;                         // text only
};

struct TppPage {
  int pageNo = 0;  // absolute, from 1
  std::vector<TppPageItem> items;
};

struct TppFontEntry {
  TppFont font;
  double ascent = 0;      // mm
  double lineHeight = 0;  // mm
};

struct TppPageSet {
  double paperWidth = 210, paperHeight = 297;  // mm
  std::vector<TppPage> pages;
  std::vector<TppFontEntry> fonts;
  std::vector<std::shared_ptr<const QImage>> images;
  std::vector<String> sources;  // component names


  int PageCount() const { return static_cast<int>(pages.size()); }
  void Clear() {
    pages.clear();
    fonts.clear();
    images.clear();
    sources.clear();
  }
  const String& SourceOf(const TppPageItem& item) const;
  // Every text of a page in reading order (top to bottom, then left to right), for tests.
  std::vector<const TppPageItem*> Texts(int pageIndex) const;
  // The items that a named component produced, on every page, as (page index, item).
  std::vector<std::pair<int, const TppPageItem*>> ItemsOf(const String& componentName) const;
};
