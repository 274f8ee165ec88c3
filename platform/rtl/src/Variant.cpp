/*
 * Implements a tagged value holding a scalar, text, object or array kind in a shared record, where
 * having no record means Empty. Constructors and the From factories build a fresh record, set its
 * kind tag and fill the one field that kind uses. The As accessors read it back, routing most
 * numeric requests through NumberOf and IntegerOf, which raise EVariantError on impossible casts
 * or out-of-range results. ConvertTo builds a new value of the requested kind from those
 * accessors. VarCompareValue orders two values as text, numbers, object pointers or element-wise
 * arrays depending on their kinds.
 */
#include "rtl/Variant.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

#include "FormatInternal.h"

const char* EVariantError::ClassName() const noexcept { return "EVariantError"; }

// Only the field matching type is meaningful and the others keep their defaults, so TextOf reads s
// as empty for non-text kinds.
struct Variant::Data {
  TVarType type = varEmpty;
  int64_t i = 0;   // signed kinds, Boolean (-1 / 0), currency in ten-thousandths
  uint64_t u = 0;  // unsigned kinds
  double d = 0;    // single, double, date
  // Set for varDispatch; AsObject also reads it for varUnknown.
  TObject* object = nullptr;
  String s;  // varString, varOleStr (UTF-8)
  std::u16string w;
  std::vector<Variant> items;
};

namespace {

// These groupings decide which field a conversion reads: i for signed kinds, u for unsigned kinds,
// d for floating and date kinds.
bool IsSigned(TVarType t) {
  return t == varSmallint || t == varInteger || t == varShortInt || t == varInt64;
}
bool IsUnsigned(TVarType t) { return t == varByte || t == varWord || t == varLongWord || t == varUInt64; }
bool IsFloat(TVarType t) { return t == varSingle || t == varDouble || t == varDate; }
bool IsText(TVarType t) { return t == varString || t == varOleStr || t == varUString; }

// Raised when a kind has no conversion to the target at all, whereas OverflowError means the value
// does not fit.
[[noreturn]] void CastError(TVarType from, TVarType to) {
  throw EVariantError("Could not convert variant of type (" + VarTypeAsText(from) + ") into type (" +
                      VarTypeAsText(to) + ")");
}

[[noreturn]] void OverflowError(TVarType from, TVarType to) {
  throw EVariantError("Overflow while converting variant of type (" + VarTypeAsText(from) + ") into type (" +
                      VarTypeAsText(to) + ")");
}

String Utf16ToUtf8(const std::u16string& w) {
  String out;
  for (size_t i = 0; i < w.size(); ++i) {
    char32_t c = w[i];
    // A high surrogate followed by a low one combines into one code point, so D83D DE00 gives
    // 0x1F600, which is written as four bytes; an unpaired surrogate becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(const String& s) {
  std::u16string out;
  size_t i = 0, n = s.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(s[i]);
    char32_t c = 0xFFFD;
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4; a stray continuation byte gives 0 and is replaced.
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > n) {
      ++i;
    } else {
      // 0x7F >> len keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four.
      char32_t v = len == 1 ? b : b & (0x7F >> len);
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        v = (v << 6) | (cb & 0x3F);
      }
      if (ok) {
        c = v;
        i += len;
      } else {
        // On a bad continuation byte only the lead byte is consumed, so the following bytes are
        // decoded afresh.
        ++i;
      }
    }
    // Code points above 0xFFFF become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600, giving
    // D83D then DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Half to even, as the automation conversions round.
long double RoundEven(long double v) {
  // nearbyint follows the current rounding mode, which breaks ties to even only under
  // FE_TONEAREST; any other mode uses the manual rule below.
  long double r = std::nearbyint(v);
  if (std::fegetround() != FE_TONEAREST) {
    long double f = std::floor(v), diff = v - f;
    // A tie goes to the even neighbour: 2.5 rounds to 2, 3.5 to 4, and -2.5, whose floor -3 is
    // odd, to -2.
    r = diff > 0.5L ? f + 1 : diff < 0.5L ? f : (std::fmod(f, 2.0L) == 0 ? f : f + 1);
  }
  return r;
}

String CurrencyText(int64_t scaled) {
  const char sep = FormatSettings().DecimalSeparator;
  // Negating through uint64_t gives the magnitude even for the minimum int64 value.
  uint64_t a = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  String out = scaled < 0 ? "-" : "";
  out += std::to_string(a / 10000);
  // The four fractional digits are zero-padded and trailing zeros dropped, so with a '.' separator
  // 12345 gives 1.2345, -15000 gives -1.5 and 20000 gives 2.
  String frac = std::to_string(a % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += sep + frac;
  return out;
}

// Accepts True or False in any letter case after trimming; anything else returns false and leaves
// value untouched.
bool TextToBoolean(const String& s, bool& value) {
  String t = Trim(s);
  if (SameText(t, "True")) {
    value = true;
    return true;
  }
  if (SameText(t, "False")) {
    value = false;
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

namespace {

std::shared_ptr<Variant::Data> NewData(TVarType type) {
  auto d = std::make_shared<Variant::Data>();
  d->type = type;
  return d;
}

}  // namespace

Variant::Variant() = default;

// Each expansion defines a constructor that makes a record of the given kind and stores the
// argument in the named field.
#define QRTL_VARIANT_SCALAR(T, KIND, FIELD) \
  Variant::Variant(T v) {                   \
    auto d = NewData(KIND);                 \
    d->FIELD = v;                           \
    data_ = std::move(d);                   \
  }

QRTL_VARIANT_SCALAR(int8_t, varShortInt, i)
QRTL_VARIANT_SCALAR(uint8_t, varByte, u)
QRTL_VARIANT_SCALAR(int16_t, varSmallint, i)
QRTL_VARIANT_SCALAR(uint16_t, varWord, u)
QRTL_VARIANT_SCALAR(int32_t, varInteger, i)
QRTL_VARIANT_SCALAR(uint32_t, varLongWord, u)
QRTL_VARIANT_SCALAR(int64_t, varInt64, i)
QRTL_VARIANT_SCALAR(long long, varInt64, i)
QRTL_VARIANT_SCALAR(unsigned long, varUInt64, u)
QRTL_VARIANT_SCALAR(unsigned long long, varUInt64, u)
QRTL_VARIANT_SCALAR(float, varSingle, d)
QRTL_VARIANT_SCALAR(double, varDouble, d)
QRTL_VARIANT_SCALAR(const String&, varString, s)
QRTL_VARIANT_SCALAR(const std::u16string&, varUString, w)
QRTL_VARIANT_SCALAR(const std::vector<Variant>&, varArray | varVariant, items)
QRTL_VARIANT_SCALAR(TObject*, varDispatch, object)
#undef QRTL_VARIANT_SCALAR

Variant::Variant(bool v) {
  auto d = NewData(varBoolean);
  // True is stored as -1, so numeric conversions see it as -1.
  d->i = v ? -1 : 0;
  data_ = std::move(d);
}

// Extended values are narrowed and stored as varDouble.
Variant::Variant(long double v) : Variant(static_cast<double>(v)) {}
// A null pointer gives an empty string rather than Empty.
Variant::Variant(const char* v) : Variant(String(v ? v : "")) {}
Variant::Variant(const char16_t* v) : Variant(std::u16string(v ? v : u"")) {}

Variant Variant::Null() { return Variant(std::shared_ptr<const Data>(NewData(varNull))); }

Variant Variant::FromDate(TDateTime value) {
  auto d = NewData(varDate);
  d->d = value;
  return Variant(std::shared_ptr<const Data>(std::move(d)));
}

Variant Variant::FromOleStr(const String& utf8) {
  auto d = NewData(varOleStr);
  d->s = utf8;
  return Variant(std::shared_ptr<const Data>(std::move(d)));
}

Variant Variant::FromCurrency(long double value) {
  if (!std::isfinite(value)) OverflowError(varDouble, varCurrency);
  rtl_detail::DecimalDigits dd = rtl_detail::ToDecimal(value);
  rtl_detail::RoundDecimal(dd, 19, 4);
  // The amount in ten-thousandths, built from the rounded digits.
  const int places = dd.exponent + 4;
  // int64 holds at most 19 digits; zero has no digits and skips this check.
  if (!dd.digits.empty() && places > 19) OverflowError(varDouble, varCurrency);
  uint64_t scaled = 0;
  // Positions past the rounded digits count as '0', and places of zero or less leave scaled at 0.
  for (int k = 0; !dd.digits.empty() && k < places; ++k) {
    char c = k < static_cast<int>(dd.digits.size()) ? dd.digits[static_cast<size_t>(k)] : '0';
    scaled = scaled * 10 + static_cast<uint64_t>(c - '0');
  }
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // A negative amount may go one past the positive limit, which is the magnitude of the minimum
  // int64 value.
  if (scaled > limit + (dd.negative ? 1 : 0)) OverflowError(varDouble, varCurrency);
  auto d = NewData(varCurrency);
  d->i = dd.negative ? static_cast<int64_t>(0 - scaled) : static_cast<int64_t>(scaled);
  return Variant(std::shared_ptr<const Data>(std::move(d)));
}

// No record means Empty.
TVarType Variant::VarType() const { return data_ ? data_->type : TVarType{varEmpty}; }
bool Variant::IsNull() const { return VarType() == varNull; }
bool Variant::IsEmpty() const { return VarType() == varEmpty; }
// varArray is a flag bit over the element kind, so any kind with it set counts as an array.
bool Variant::IsArray() const { return (VarType() & varArray) != 0; }

// ---------------------------------------------------------------------------------------------
// Conversions

namespace {

String TextOf(const Variant::Data& d) { return d.type == varUString ? Utf16ToUtf8(d.w) : d.s; }

// The value as a number; `target` names the kind asked for in error messages.
long double NumberOf(const Variant::Data* d, TVarType target) {
  // Empty reads as 0.
  if (!d) return 0;
  TVarType t = d->type;
  if (IsSigned(t) || t == varBoolean) return static_cast<long double>(d->i);
  if (IsUnsigned(t)) return static_cast<long double>(d->u);
  if (IsFloat(t)) return d->d;
  // Currency is held in ten-thousandths, so 123450 reads as 12.345.
  if (t == varCurrency) return static_cast<long double>(d->i) / 10000;
  if (IsText(t)) {
    String s = TextOf(*d);
    long double v = 0;
    // Text is tried as a float, then as True or False; other text, Null, object and array kinds
    // fall through to CastError.
    if (TryStrToFloat(s, v)) return v;
    bool b = false;
    if (TextToBoolean(s, b)) return b ? -1 : 0;
  }
  CastError(t, target);
}

// Integral kinds are range-checked exactly against lo..hi; everything else goes through NumberOf
// and half-to-even rounding.
int64_t IntegerOf(const Variant::Data* d, TVarType target, int64_t lo, int64_t hi) {
  if (!d) return 0;
  TVarType t = d->type;
  if (IsSigned(t) || t == varBoolean) {
    if (d->i < lo || d->i > hi) OverflowError(t, target);
    return d->i;
  }
  if (IsUnsigned(t)) {
    // Unsigned values are compared only with hi, since every lo passed in this file is zero or
    // negative.
    if (d->u > static_cast<uint64_t>(hi)) OverflowError(t, target);
    return static_cast<int64_t>(d->u);
  }
  if (IsText(t)) {
    Int64 v = 0;
    // Integer text is parsed exactly first, so "9007199254740993" keeps every digit; text like
    // "2.5" fails here and rounds to 2 below.
    if (TryStrToInt64(TextOf(*d), v)) {
      if (v < lo || v > hi) OverflowError(t, target);
      return v;
    }
  }
  long double r = RoundEven(NumberOf(d, target));
  // The negated range test also sends NaN, which fails every comparison, to OverflowError.
  if (!(r >= static_cast<long double>(lo) && r <= static_cast<long double>(hi))) OverflowError(t, target);
  return static_cast<int64_t>(r);
}

}  // namespace

bool Variant::AsBoolean() const {
  const Data* d = data_.get();
  if (!d) return false;
  // True and False text are checked before numeric parsing; otherwise any nonzero number is true,
  // so "0" is false and "2" is true.
  if (IsText(d->type)) {
    bool b = false;
    if (TextToBoolean(TextOf(*d), b)) return b;
  }
  return NumberOf(d, varBoolean) != 0;
}

int32_t Variant::AsInteger() const {
  return static_cast<int32_t>(
      IntegerOf(data_.get(), varInteger, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t Variant::AsInt64() const {
  return IntegerOf(data_.get(), varInt64, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

double Variant::AsDouble() const {
  const Data* d = data_.get();
  if (d && IsFloat(d->type)) return d->d;
  long double v = NumberOf(d, varDouble);
  // Values reached through NumberOf can exceed the double range; these raise OverflowError.
  if (std::fabs(v) > static_cast<long double>(DBL_MAX)) OverflowError(VarType(), varDouble);
  return static_cast<double>(v);
}

// No range check: the full long double is returned.
long double Variant::AsExtended() const { return NumberOf(data_.get(), varDouble); }

TDateTime Variant::AsDateTime() const {
  const Data* d = data_.get();
  // Text is parsed as a date-time first, then as a plain number; True and False are not accepted
  // here, unlike in NumberOf.
  if (d && IsText(d->type)) {
    String s = TextOf(*d);
    TDateTime v = 0;
    if (TryStrToDateTime(s, v)) return v;
    double f = 0;
    if (TryStrToFloat(s, f)) return f;
    CastError(d->type, varDate);
  }
  // Other kinds convert numerically, so Boolean True becomes -1.
  return static_cast<TDateTime>(NumberOf(d, varDate));
}

String Variant::AsString() const {
  const Data* d = data_.get();
  // Empty and Null both give an empty string.
  if (!d || d->type == varNull) return {};
  TVarType t = d->type;
  if (IsText(t)) return TextOf(*d);
  if (t == varBoolean) return d->i ? "True" : "False";
  if (IsSigned(t)) return IntToStr(d->i);
  if (IsUnsigned(t)) return std::to_string(d->u);
  // A single shows the 7 digits it holds, not the noise of its widening to double.
  if (t == varSingle) return FloatToStrF(d->d, TFloatFormat::ffGeneral, 7, 0);
  if (t == varDouble) return FloatToStr(d->d);
  if (t == varCurrency) return CurrencyText(d->i);
  if (t == varDate) return DateTimeToStr(d->d);
  CastError(t, varString);
}

TObject* Variant::AsObject() const {
  const Data* d = data_.get();
  // Empty and Null give nullptr; only object kinds return their pointer.
  if (!d || d->type == varNull) return nullptr;
  if (d->type == varDispatch || d->type == varUnknown) return d->object;
  CastError(d->type, varDispatch);
}

const std::vector<Variant>& Variant::AsArray() const {
  if (!IsArray()) CastError(VarType(), varArray | varVariant);
  // A true IsArray means data_ is non-null, and the reference stays valid while a Variant still
  // shares this record.
  return data_->items;
}

Variant Variant::ConvertTo(TVarType type) const {
  const TVarType from = VarType();
  if (type == from || type == varVariant) return *this;
  if (type == varNull) return Null();
  if (type == varEmpty) return Variant();
  // Null and Empty targets were handled above, so a Null source stays Null for every other target.
  if (from == varNull) return *this;
  // No conversion produces an array kind.
  if (type & varArray) CastError(from, type);
  const Data* d = data_.get();
  switch (type) {
    case varShortInt: return Variant(static_cast<int8_t>(IntegerOf(d, type, INT8_MIN, INT8_MAX)));
    case varByte: return Variant(static_cast<uint8_t>(IntegerOf(d, type, 0, UINT8_MAX)));
    case varSmallint: return Variant(static_cast<int16_t>(IntegerOf(d, type, INT16_MIN, INT16_MAX)));
    case varWord: return Variant(static_cast<uint16_t>(IntegerOf(d, type, 0, UINT16_MAX)));
    case varInteger: return Variant(static_cast<int32_t>(IntegerOf(d, type, INT32_MIN, INT32_MAX)));
    case varLongWord: return Variant(static_cast<uint32_t>(IntegerOf(d, type, 0, UINT32_MAX)));
    case varInt64: return Variant(AsInt64());
    case varUInt64: {
      // Unsigned sources keep their full 64-bit range; other sources are capped at INT64_MAX
      // because IntegerOf works in int64_t.
      if (d && IsUnsigned(d->type)) return Variant(static_cast<uint64_t>(d->u));
      int64_t v = IntegerOf(d, type, 0, INT64_MAX);
      return Variant(static_cast<uint64_t>(v));
    }
    case varSingle: {
      long double v = NumberOf(d, type);
      // A value such as 1e300 is beyond FLT_MAX and raises OverflowError.
      if (std::fabs(v) > FLT_MAX) OverflowError(from, type);
      return Variant(static_cast<float>(v));
    }
    case varDouble: return Variant(AsDouble());
    // Going through NumberOf lets text such as "1.5" and Boolean True (-1) convert.
    case varCurrency: return FromCurrency(NumberOf(d, type));
    case varDate: return FromDate(AsDateTime());
    case varBoolean: return Variant(AsBoolean());
    case varString: return Variant(AsString());
    // OleStr keeps the UTF-8 text, while UnicodeString converts it to UTF-16.
    case varOleStr: return FromOleStr(AsString());
    case varUString: return Variant(Utf8ToUtf16(AsString()));
    case varDispatch: return Variant(AsObject());
    default: CastError(from, type);
  }
}

// ---------------------------------------------------------------------------------------------
// Comparison

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
  const TVarType ta = a.VarType(), tb = b.VarType();
  // Null equals only Null and is otherwise not equal, never less or greater.
  if (ta == varNull || tb == varNull) return ta == tb ? vrEqual : vrNotEqual;
  if (ta == varEmpty && tb == varEmpty) return vrEqual;
  // Arrays compare only for equality, element by element and recursively; an array against a
  // non-array is not equal.
  if (a.IsArray() || b.IsArray()) {
    if (!a.IsArray() || !b.IsArray()) return vrNotEqual;
    const auto& x = a.AsArray();
    const auto& y = b.AsArray();
    if (x.size() != y.size()) return vrNotEqual;
    for (size_t i = 0; i < x.size(); ++i)
      if (VarCompareValue(x[i], y[i]) != vrEqual) return vrNotEqual;
    return vrEqual;
  }
  // Objects compare by pointer identity, with Empty acting as a null object, so Empty equals an
  // object value holding nullptr.
  auto isObject = [](TVarType t) { return t == varDispatch || t == varUnknown; };
  if (isObject(ta) || isObject(tb)) {
    if (!(isObject(ta) || ta == varEmpty) || !(isObject(tb) || tb == varEmpty)) return vrNotEqual;
    return a.AsObject() == b.AsObject() ? vrEqual : vrNotEqual;
  }
  // Empty beside text acts as the empty string; text pairs compare byte-wise and case-sensitively,
  // so "10" is less than "9".
  const bool textA = IsText(ta) || (ta == varEmpty && IsText(tb));
  const bool textB = IsText(tb) || (tb == varEmpty && IsText(ta));
  if (textA && textB) {
    int c = a.AsString().compare(b.AsString());
    return c == 0 ? vrEqual : c < 0 ? vrLessThan : vrGreaterThan;
  }
  // Remaining pairs compare as numbers with Empty as 0, so "10" against 9 is greater; non-numeric
  // text throws EVariantError, caught below as not equal.
  try {
    long double x = a.AsExtended(), y = b.AsExtended();
    if (std::isnan(x) || std::isnan(y)) return vrNotEqual;
    return x == y ? vrEqual : x < y ? vrLessThan : vrGreaterThan;
  } catch (const EVariantError&) {
    return vrNotEqual;
  }
}

bool Variant::operator==(const Variant& other) const { return VarCompareValue(*this, other) == vrEqual; }
bool Variant::operator<(const Variant& other) const { return VarCompareValue(*this, other) == vrLessThan; }
bool Variant::operator>(const Variant& other) const { return VarCompareValue(*this, other) == vrGreaterThan; }
// Not-equal results, from NaN, arrays, Null or failed conversions, make every ordering operator
// false.
bool Variant::operator<=(const Variant& other) const {
  auto r = VarCompareValue(*this, other);
  return r == vrLessThan || r == vrEqual;
}
bool Variant::operator>=(const Variant& other) const {
  auto r = VarCompareValue(*this, other);
  return r == vrGreaterThan || r == vrEqual;
}

// ---------------------------------------------------------------------------------------------

bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) {
  TVarType t = v.VarType();
  // Empty is clear, and so is an object kind whose pointer is null.
  return t == varEmpty || ((t == varDispatch || t == varUnknown) && v.AsObject() == nullptr);
}
TVarType VarType(const Variant& v) { return v.VarType(); }
String VarToStr(const Variant& v) { return v.AsString(); }
Variant VarAsType(const Variant& v, TVarType type) { return v.ConvertTo(type); }
Variant VarArrayOf(const std::vector<Variant>& items) { return Variant(items); }

String VarTypeAsText(TVarType type) {
  // The element kind is named after "Array " once varTypeMask removes the flag.
  if (type & varArray) return "Array " + VarTypeAsText(type & varTypeMask);
  switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varDispatch: return "Dispatch";
    case varError: return "Error";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varUnknown: return "Unknown";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varUInt64: return "UInt64";
    case varString: return "String";
    case varUString: return "UnicodeString";
    // Kinds with no name show as '$' followed by their decimal code.
    default: return "$" + std::to_string(type);
  }
}
