#pragma once
// Reading the window layer's value kinds from a resource, for every layer's property setters: one
// reader per kind, so a window and a report read a colour, a font or a picture alike.
#include <QImage>

#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/Registry.h"

// clXxx identifiers or a number.
TColor ResourceColor(const TResourceValue& v);
// taLeftJustify, taRightJustify, taCenter.
TAlignment ResourceAlignment(const TResourceValue& v);
// crXxx identifiers or a number.
TCursor ResourceCursor(const TResourceValue& v);
// mrXxx identifiers or a number.
TModalResult ResourceModalResult(const TResourceValue& v);

// Picture data (Picture.Data, Glyph.Data): the image file itself (PNG, BMP, JPEG, ...), or as the
// component library streams it: the graphic's class name (a length byte and the name), a 32-bit
// size, or both, before the file. Empty data is no picture (a null image); data that is not
// binary, or that no image reader understands, throws EResourceValue.
// (DecodePictureData, Graphics.h, reads the bytes.)
QImage ResourcePicture(const TResourceValue& v);

// One font setting of a resource ("Font.Size = 10"), read and checked.
struct TResourceFontSetting {
  enum Kind { Name, Size, Height, Color, Style } kind = Name;
  String name;
  double size = 0;  // Size: points, above 0
  int height = 0;   // Height: pixels at 96 dots per inch as stored (negative: the character height)
  TColor color = clBlack;
  TFontStyles style = 0;
  double Points() const;  // Size or Height in points
};
TResourceFontSetting ResourceFontSetting(TResourceFontSetting::Kind kind, const TResourceValue& v);

// The window layer's font takes a setting as it is (sizes in whole points).
void ApplyResourceFont(TFont* font, const TResourceFontSetting& setting);

// <prefix>.Name, .Size, .Height, .Color and .Style of a class whose font apply(T*, setting) sets
// (<prefix>.Charset and .Pitch are accepted and ignored): one table for every layer's fonts.
template <class T, class Apply>
void ResourceFontProperties(TClassRegistration<T>& r, const String& prefix, Apply apply) {
  using K = TResourceFontSetting::Kind;
  const std::pair<const char*, K> kinds[] = {
      {".Name", K::Name}, {".Size", K::Size}, {".Height", K::Height}, {".Color", K::Color}, {".Style", K::Style}};
  for (const auto& [suffix, kind] : kinds)
    r.Property(prefix + suffix, [apply, kind](T* c, const TResourceValue& v, TLoadContext&) {
      apply(c, ResourceFontSetting(kind, v));
    });
  r.Ignore({(prefix + ".Charset").c_str(), (prefix + ".Pitch").c_str()});
}
