/*
 * Converts parsed resource values into typed UI properties: colours, cursors, modal results,
 * alignments, pictures and font settings. A value is either an Integer, which is cast straight to
 * the target type, or an identifier looked up by name. A value that matches nothing throws
 * EResourceValue. Fonts take two steps: ResourceFontSetting parses and range-checks one font
 * property into a TResourceFontSetting tagged with its kind, and ApplyResourceFont later writes
 * only that one field to a TFont.
 */
#include "ui/ResourceValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

TColor ResourceColor(const TResourceValue& v) {
  if (v.kind == TResourceValue::Kind::Integer) return static_cast<TColor>(v.integer);
  TColor c;
  // A non-integer value must name a colour that IdentToColor knows. Otherwise the error quotes the
  // value's original text.
  if (IdentToColor(v.AsIdent(), c)) return c;
  throw EResourceValue("unknown colour " + v.text);
}

TCursor ResourceCursor(const TResourceValue& v) {
  if (v.kind == TResourceValue::Kind::Integer) return static_cast<TCursor>(v.integer);
  // Cursor names are compared with SameText in table order, and the first match wins.
  static const struct {
    const char* n;
    TCursor c;
  } t[] = {{"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross},
           {"crIBeam", crIBeam}, {"crHourGlass", crHourGlass}, {"crSQLWait", crSQLWait}, {"crHandPoint", crHandPoint},
           {"crAppStart", crAppStart}, {"crHelp", crHelp}, {"crNo", crNo}, {"crDrag", crDrag}};
  for (const auto& e : t)
    if (SameText(v.AsIdent(), e.n)) return e.c;
  throw EResourceValue("unknown cursor " + v.text);
}

TModalResult ResourceModalResult(const TResourceValue& v) {
  if (v.kind == TResourceValue::Kind::Integer) return static_cast<TModalResult>(v.integer);
  return v.AsEnum({"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"});
}

TAlignment ResourceAlignment(const TResourceValue& v) {
  // This has no Integer branch, so a numeric alignment goes through AsEnum like a name.
  return static_cast<TAlignment>(v.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"}));
}

// ---------------------------------------------------------------------------------------------
// Pictures

QImage ResourcePicture(const TResourceValue& v) {
  // Only Binary values are accepted. Empty binary data returns a default, null QImage instead of
  // failing.
  if (v.kind != TResourceValue::Kind::Binary) throw EResourceValue("expected binary picture data, found " + v.Describe());
  QImage image;
  if (!v.binary.empty() && !DecodePictureData(v.binary.data(), v.binary.size(), image))
    throw EResourceValue("picture data that no image reader understands");
  return image;
}

// ---------------------------------------------------------------------------------------------
// Fonts

namespace {
// Sizes a face can be drawn at; larger ones are a mistake in the resource, not a choice.
constexpr double kMaxPoints = 1638;
}  // namespace

// A Height is in pixels at 96 per inch, and its sign is dropped. For example, height -16 gives
// 16*72/96 = 12 points.
double TResourceFontSetting::Points() const { return kind == Height ? std::abs(height) * 72.0 / 96.0 : size; }

TResourceFontSetting ResourceFontSetting(TResourceFontSetting::Kind kind, const TResourceValue& v) {
  TResourceFontSetting s;
  s.kind = kind;
  switch (kind) {
    case TResourceFontSetting::Name:
      s.name = v.AsString();
      break;
    case TResourceFontSetting::Size:
      s.size = static_cast<double>(v.AsFloat());
      // The negated test also rejects NaN. Valid sizes are in (0, 1638].
      if (!(s.size > 0 && s.size <= kMaxPoints)) throw EResourceValue("font size " + v.Describe() + " out of range");
      break;
    case TResourceFontSetting::Height: {
      const Int64 h = v.AsInteger();
      // A height is converted to points before it is checked. For example, 2184 gives 1638 and
      // passes, while 2185 gives 1638.75 and throws. Zero is rejected because it would give no
      // size.
      if (h == 0 || std::abs(static_cast<double>(h)) * 72.0 / 96.0 > kMaxPoints)
        throw EResourceValue("font height " + IntToStr(h) + " out of range");
      s.height = static_cast<int>(h);
      break;
    }
    case TResourceFontSetting::Color:
      s.color = ResourceColor(v);
      break;
    case TResourceFontSetting::Style:
      s.style = v.AsSet({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
      break;
  }
  return s;
}

void ApplyResourceFont(TFont* font, const TResourceFontSetting& s) {
  switch (s.kind) {
    case TResourceFontSetting::Name: font->SetName(s.name); break;
    // The size is rounded to whole points and clamped to at least 1. For example, 0.4 rounds to 0
    // and becomes 1, and 11.5 becomes 12.
    case TResourceFontSetting::Size: font->SetSize(std::max(1, static_cast<int>(std::lround(s.size)))); break;
    case TResourceFontSetting::Height: font->SetHeight(s.height); break;
    case TResourceFontSetting::Color: font->SetColor(s.color); break;
    case TResourceFontSetting::Style: font->SetStyle(s.style); break;
  }
}
