#pragma once
// Colours, fonts, pictures and the drawing surface.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "rtl/Classes.h"

class QColor;
class QFont;
class QPainter;
class QImage;
class QPixmap;

// A colour as the component library numbers it: 0x00BBGGRR, or a system colour (0x80000000 | index).
using TColor = int32_t;
enum : TColor {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  clCream = 0xF0FBFF,
  clMoneyGreen = 0xC0DCC0,
  clSkyBlue = 0xF0CAA6,
  clNone = 0x1FFFFFFF,
  clDefault = 0x20000000,
  clScrollBar = static_cast<TColor>(0x80000000),
  clBackground = static_cast<TColor>(0x80000001),
  clActiveCaption = static_cast<TColor>(0x80000002),
  clInactiveCaption = static_cast<TColor>(0x80000003),
  clMenu = static_cast<TColor>(0x80000004),
  clWindow = static_cast<TColor>(0x80000005),
  clWindowFrame = static_cast<TColor>(0x80000006),
  clMenuText = static_cast<TColor>(0x80000007),
  clWindowText = static_cast<TColor>(0x80000008),
  clCaptionText = static_cast<TColor>(0x80000009),
  clHighlight = static_cast<TColor>(0x8000000D),
  clHighlightText = static_cast<TColor>(0x8000000E),
  clBtnFace = static_cast<TColor>(0x8000000F),
  clBtnShadow = static_cast<TColor>(0x80000010),
  clGrayText = static_cast<TColor>(0x80000011),
  clBtnText = static_cast<TColor>(0x80000012),
  clBtnHighlight = static_cast<TColor>(0x80000014),
  cl3DDkShadow = static_cast<TColor>(0x80000015),
  cl3DLight = static_cast<TColor>(0x80000016),
  clInfoText = static_cast<TColor>(0x80000017),
  clInfoBk = static_cast<TColor>(0x80000018),
};

QColor ColorToQColor(TColor color);
// A colour from a resource: clXxx identifiers or numbers.
bool IdentToColor(const String& ident, TColor& color);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// A font description; the owner follows its changes (OnChange).
class TFont : public TObject {
 public:
  TFont();
  String ClassName() const override { return "TFont"; }
  const String& Name() const { return name_; }
  void SetName(const String& name);
  // Points; Height is the negative pixel height at 96 dots per inch, as resources store it.
  int Size() const { return size_; }
  void SetSize(int size);
  int Height() const;
  void SetHeight(int height);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  void Assign(const TFont& other);
  // The face that exists here for Name (the classic bitmap faces map to Liberation Sans).
  QFont ToQFont() const;
  std::function<void()> OnChange;

 private:
  void Changed();
  String name_ = "MS Sans Serif";
  int size_ = 8;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
};

// Picture bytes as resources and the component library's streams hold them: the image file itself
// (PNG, BMP, JPEG, XPM: whatever the image reader knows), or that file after the graphic's class
// name (a length byte and the name), after a 32-bit size of the rest, or after both. False (and a
// null image) when no image reader understands them.
bool DecodePictureData(const uint8_t* data, size_t size, QImage& image);

// A picture read from image data (DecodePictureData).
class TPicture : public TObject {
 public:
  TPicture();
  ~TPicture() override;
  String ClassName() const override { return "TPicture"; }
  bool LoadFromData(const std::vector<uint8_t>& data);
  void SetImage(const QImage& image);  // a null image clears the picture
  bool LoadFromFile(const String& fileName);
  void Assign(const TPicture* other);
  void Clear();
  bool Empty() const;
  int Width() const;
  int Height() const;
  const QPixmap& Pixmap() const;
  void SetPixmap(const QPixmap& pixmap);
  std::function<void()> OnChange;

 private:
  std::unique_ptr<QPixmap> pixmap_;
};
using TBitmap = TPicture;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};
inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }
struct TPoint {
  int X = 0, Y = 0;
};

struct TBrush {
  TColor Color = clWhite;
};
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

// A drawing surface bound to a painter while a paint cycle runs.
class TCanvas : public TObject {
 public:
  explicit TCanvas(QPainter* painter = nullptr);
  ~TCanvas() override;
  String ClassName() const override { return "TCanvas"; }
  void Attach(QPainter* painter) { painter_ = painter; }
  QPainter* Painter() const { return painter_; }
  TFont Font;
  TBrush Brush;
  TPen Pen;
  int TextWidth(const String& text) const;
  int TextHeight(const String& text) const;
  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void TextOut(int x, int y, const String& text);
  // Fills r with the brush and draws text at (x, y) clipped to r.
  void TextRect(const TRect& r, int x, int y, const String& text);

 private:
  QPainter* painter_;
  TPoint pen_pos_;
};
