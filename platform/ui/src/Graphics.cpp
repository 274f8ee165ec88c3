/*
 * Converts the layer's colors and fonts into Qt values and draws with them. TFont and TPicture
 * hold a font setting and an image, and they report changes through OnChange. TCanvas reads its
 * Font, Brush and Pen at each drawing call and converts them through ToQFont and ColorToQColor, so
 * a change between calls affects only later drawing. DecodePictureData turns stored picture bytes
 * into the QImage that TPicture shows. Canvas drawing needs a QPainter. Without one, the drawing
 * calls return without effect, but text measuring and the pen position still work.
 */
#include "ui/Graphics.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QImage>
#include <QPixmap>
#include <cctype>

#include "Internal.h"

using namespace uiimpl;

// When the top bit is set, the low byte picks a palette role, read from the application palette at
// call time, so these colors follow palette changes. Unlisted indexes fall back to the window
// color. Otherwise the low three bytes are red, green and blue in that order.
QColor ColorToQColor(TColor color) {
  uint32_t c = static_cast<uint32_t>(color);
  // These two values are tested before the palette branch, so they never reach it.
  if (color == clNone) return QColor(Qt::transparent);
  if (color == clDefault) return QApplication::palette().color(QPalette::Window);
  if (c & 0x80000000u) {
    QPalette p = QApplication::palette();
    switch (c & 0xFF) {
      case 5: return p.color(QPalette::Base);          // clWindow
      case 6: return QColor(0, 0, 0);                   // clWindowFrame
      case 7:
      case 8: return p.color(QPalette::Text);           // clMenuText, clWindowText
      case 13: return p.color(QPalette::Highlight);
      case 14: return p.color(QPalette::HighlightedText);
      case 15: return p.color(QPalette::Button);        // clBtnFace
      case 16: return p.color(QPalette::Dark);          // clBtnShadow
      case 17: return QColor(0x6D, 0x6D, 0x6D);         // clGrayText
      case 18: return p.color(QPalette::ButtonText);
      case 20: return p.color(QPalette::Light);         // clBtnHighlight
      case 21: return p.color(QPalette::Shadow);
      case 22: return p.color(QPalette::Midlight);
      case 23: return p.color(QPalette::ToolTipText);
      case 24: return p.color(QPalette::ToolTipBase);
      case 4: return p.color(QPalette::Window);         // clMenu
      default: return p.color(QPalette::Window);
    }
  }
  // The top byte is ignored here. For example, 0x00FF8000 gives red 0x00, green 0x80 and blue
  // 0xFF.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Looks the name up by a linear scan of the table with SameText, and the first match wins. On a
// miss it returns false and leaves color untouched, so the caller's previous value stays.
bool IdentToColor(const String& ident, TColor& color) {
  static const struct {
    const char* name;
    TColor value;
  } table[] = {
      {"clBlack", clBlack},     {"clMaroon", clMaroon},       {"clGreen", clGreen},
      {"clOlive", clOlive},     {"clNavy", clNavy},           {"clPurple", clPurple},
      {"clTeal", clTeal},       {"clGray", clGray},           {"clSilver", clSilver},
      {"clRed", clRed},         {"clLime", clLime},           {"clYellow", clYellow},
      {"clBlue", clBlue},       {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
      {"clWhite", clWhite},     {"clCream", clCream},         {"clMoneyGreen", clMoneyGreen},
      {"clSkyBlue", clSkyBlue}, {"clNone", clNone},           {"clDefault", clDefault},
      {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
      {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu}, {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
      {"clCaptionText", clCaptionText}, {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
      {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},
      {"clBtnText", clBtnText}, {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk},
  };
  for (const auto& e : table) {
    if (SameText(ident, e.name)) {
      color = e.value;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// TFont

TFont::TFont() = default;

// Single point through which every font change notifies its owner. It does nothing when no handler
// is set.
void TFont::Changed() {
  if (OnChange) OnChange();
}
// Each setter returns early on an unchanged value, so OnChange fires only for real changes.
void TFont::SetName(const String& name) {
  if (name_ == name) return;
  name_ = name;
  Changed();
}
void TFont::SetSize(int size) {
  if (size_ == size) return;
  size_ = size;
  Changed();
}
// Converts points to a negative pixel height at 96 pixels per inch, rounding to nearest. Size 8
// gives (768+36)/72 = 11, so the result is -11.
int TFont::Height() const { return -((size_ * 96 + 36) / 72); }
// Accepts either sign and converts back to points with rounding. -11 gives (792+48)/96 = 8, so
// size 8 survives the round trip.
void TFont::SetHeight(int height) {
  int px = height < 0 ? -height : height;
  SetSize((px * 72 + 48) / 96);
}
void TFont::SetStyle(TFontStyles style) {
  if (style_ == style) return;
  style_ = style;
  Changed();
}
void TFont::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  Changed();
}
// Copies the fields directly instead of through the setters, then fires Changed once, even when
// nothing differed.
void TFont::Assign(const TFont& other) {
  name_ = other.name_;
  size_ = other.size_;
  style_ = other.style_;
  color_ = other.color_;
  Changed();
}

// An empty name also falls to the sans face. Unmatched names pass through unchanged.
QFont TFont::ToQFont() const {
  // The classic bitmap and Windows faces do not exist here; the Liberation faces are metric
  // compatible with the Windows core fonts.
  String family = name_;
  if (SameText(family, "MS Sans Serif") || SameText(family, "Microsoft Sans Serif") || SameText(family, "Tahoma") ||
      SameText(family, "Arial") || SameText(family, "Verdana") || SameText(family, "Segoe UI") || family.empty())
    family = "Liberation Sans";
  else if (SameText(family, "Courier New") || SameText(family, "Courier") || SameText(family, "Consolas"))
    family = "Liberation Mono";
  else if (SameText(family, "Times New Roman") || SameText(family, "MS Serif"))
    family = "Liberation Serif";
  QFont f(Q(family));
  // Height is negative, so the negation gives the positive pixel size that matches the 96-per-inch
  // conversion.
  f.setPixelSize(-Height());
  f.setBold(style_ & fsBold);
  f.setItalic(style_ & fsItalic);
  f.setUnderline(style_ & fsUnderline);
  f.setStrikeOut(style_ & fsStrikeOut);
  return f;
}

// ---------------------------------------------------------------------------------------------
// TPicture

bool DecodePictureData(const uint8_t* data, size_t size, QImage& image) {
  // Decodes from offset at to the end of the data. It rejects an offset at or past the end, and a
  // remaining length that does not fit the int that loadFromData takes.
  auto tryAt = [&](size_t at) {
    if (at >= size || size - at > static_cast<size_t>(INT32_MAX)) return false;
    return image.loadFromData(data + at, static_cast<int>(size - at));
  };
  auto sizeAt = [&](size_t at) {  // a 32-bit little-endian size that counts the rest of the data
    if (at + 4 > size) return false;
    const uint32_t n = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
        static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
    // The stored count must equal exactly the bytes after the four size bytes. With 100 bytes and
    // at = 8, only a count of 88 is accepted.
    return n == size - at - 4 && tryAt(at + 4);
  };
  // Resetting first makes every false return leave a null image.
  image = QImage();
  if (size == 0) return false;
  // Plain image bytes are tried before any prefix is assumed.
  if (tryAt(0)) return true;
  // The graphic's class name: a length byte, then a name such as TBitmap or TPngImage.
  const size_t n = data[0];
  // The name must end before the data does and start with 'T', and bytes 1 to n must be letters,
  // digits or underscores. For example, 7 followed by TBitmap puts the image at offset 8, read
  // either directly or behind a size field.
  if (n > 0 && n + 1 < size && data[1] == 'T') {
    bool name = true;
    for (size_t i = 1; i <= n && name; ++i) name = std::isalnum(data[i]) || data[i] == '_';
    if (name && (tryAt(n + 1) || sizeAt(n + 1))) return true;
  }
  // The last attempt is a size field with no name in front of it.
  return sizeAt(0);
}


// The pixmap is allocated once and afterwards only assigned into, so the reference that Pixmap
// returns stays valid as long as the picture lives.
TPicture::TPicture() : pixmap_(std::make_unique<QPixmap>()) {}
TPicture::~TPicture() = default;

// A failed decode still passes the null image to SetImage, which clears the picture and fires
// OnChange. The return value tells the caller which case happened.
bool TPicture::LoadFromData(const std::vector<uint8_t>& data) {
  QImage image;
  bool ok = DecodePictureData(data.data(), data.size(), image);
  SetImage(image);
  return ok;
}

void TPicture::SetImage(const QImage& image) {
  *pixmap_ = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  if (OnChange) OnChange();
}

// Same contract as LoadFromData: a failed load clears the picture and still notifies.
bool TPicture::LoadFromFile(const String& fileName) {
  QPixmap p;
  bool ok = p.load(Q(fileName));
  *pixmap_ = ok ? p : QPixmap();
  if (OnChange) OnChange();
  return ok;
}

// A null source clears the picture instead of copying.
void TPicture::Assign(const TPicture* other) {
  *pixmap_ = other ? *other->pixmap_ : QPixmap();
  if (OnChange) OnChange();
}
void TPicture::Clear() {
  *pixmap_ = QPixmap();
  if (OnChange) OnChange();
}
// True after Clear, after a failed load, or when a null image was set.
bool TPicture::Empty() const { return pixmap_->isNull(); }
int TPicture::Width() const { return pixmap_->width(); }
int TPicture::Height() const { return pixmap_->height(); }
const QPixmap& TPicture::Pixmap() const { return *pixmap_; }
void TPicture::SetPixmap(const QPixmap& pixmap) {
  *pixmap_ = pixmap;
  if (OnChange) OnChange();
}

// ---------------------------------------------------------------------------------------------
// TCanvas

TCanvas::TCanvas(QPainter* painter) : painter_(painter) {}
TCanvas::~TCanvas() = default;

// Measures with the canvas font alone, so it works without a painter.
int TCanvas::TextWidth(const String& text) const {
  QFontMetrics m(Font.ToQFont());
  return m.horizontalAdvance(Q(text));
}
// Returns the font's line height. The text is not used, so every string measures the same.
int TCanvas::TextHeight(const String& text) const {
  QFontMetrics m(Font.ToQFont());
  (void)text;
  return m.height();
}
// Fills with the brush color and draws no outline.
void TCanvas::FillRect(const TRect& r) {
  if (!painter_) return;
  painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ColorToQColor(Brush.Color));
}
// Outlines with the brush color, not the pen. Width and height shrink by one because a one-pixel
// pen covers one pixel past the right and bottom edges, which keeps the frame inside r. The save
// and restore calls stop the pen and brush from leaking to the painter's other users.
void TCanvas::FrameRect(const TRect& r) {
  if (!painter_) return;
  painter_->save();
  painter_->setPen(QPen(ColorToQColor(Brush.Color), 1));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  painter_->restore();
}
// Only records the start point for the next LineTo.
void TCanvas::MoveTo(int x, int y) { pen_pos_ = {x, y}; }
void TCanvas::LineTo(int x, int y) {
  if (painter_) {
    painter_->save();
    painter_->setPen(QPen(ColorToQColor(Pen.Color), Pen.Width));
    painter_->drawLine(pen_pos_.X, pen_pos_.Y, x, y);
    painter_->restore();
  }
  // The position moves even with no painter, so a later LineTo starts from here.
  pen_pos_ = {x, y};
}
// y is the top of the text. Adding the ascent turns it into the baseline that drawText expects.
void TCanvas::TextOut(int x, int y, const String& text) {
  if (!painter_) return;
  painter_->save();
  painter_->setFont(Font.ToQFont());
  painter_->setPen(ColorToQColor(Font.Color()));
  QFontMetrics m(painter_->font());
  painter_->drawText(x, y + m.ascent(), Q(text));
  painter_->restore();
}
// Fills r with the brush, then clips so the text drawn at x,y is cut at the edges of r. x and y do
// not have to lie inside r.
void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
  if (!painter_) return;
  painter_->save();
  QRect qr(r.Left, r.Top, r.Width(), r.Height());
  painter_->fillRect(qr, ColorToQColor(Brush.Color));
  painter_->setClipRect(qr);
  painter_->setFont(Font.ToQFont());
  painter_->setPen(ColorToQColor(Font.Color()));
  QFontMetrics m(painter_->font());
  painter_->drawText(x, y + m.ascent(), Q(text));
  painter_->restore();
}
