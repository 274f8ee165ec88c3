#pragma once
// Variant with the kinds the system tells apart, Null and Empty.
#include <memory>
#include <vector>

#include "rtl/DateUtils.h"
#include "rtl/SysUtils.h"

class TObject;

using TVarType = uint16_t;
// Kind codes as the automation variant numbers them.
enum : TVarType {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,  // 16-bit signed
  varInteger = 0x0003,   // 32-bit signed
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,  // fixed point, 4 decimals
  varDate = 0x0007,
  varOleStr = 0x0008,    // automation wide string
  varDispatch = 0x0009,  // object reference
  varError = 0x000A,
  varBoolean = 0x000B,
  varVariant = 0x000C,
  varUnknown = 0x000D,
  varShortInt = 0x0010,  // 8-bit signed
  varByte = 0x0011,      // 8-bit unsigned
  varWord = 0x0012,      // 16-bit unsigned
  varLongWord = 0x0013,  // 32-bit unsigned
  varInt64 = 0x0014,
  varUInt64 = 0x0015,
  varString = 0x0100,    // 8-bit string
  varUString = 0x0102,   // 16-bit string
  varArray = 0x2000,     // with the element kind or'ed in; here always varArray | varVariant
  varTypeMask = 0x0FFF,
};

class QRTL_API EVariantError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

class QRTL_API Variant {
 public:
  Variant();  // Empty
  Variant(bool v);
  Variant(int8_t v);
  Variant(uint8_t v);
  Variant(int16_t v);
  Variant(uint16_t v);
  Variant(int32_t v);
  Variant(uint32_t v);
  Variant(int64_t v);
  Variant(long long v);           // varInt64
  Variant(unsigned long v);       // varUInt64
  Variant(unsigned long long v);  // varUInt64
  Variant(float v);
  Variant(double v);
  Variant(long double v);  // stored as double
  Variant(const char* v);
  Variant(const String& v);
  Variant(const std::u16string& v);  // varUString
  Variant(const char16_t* v);        // varUString (a pointer would otherwise become a Boolean)
  Variant(const std::vector<Variant>& items);  // array of variants
  Variant(TObject* object);  // object reference (varDispatch); not owned

  static Variant Null();
  static Variant FromDate(TDateTime v);
  static Variant FromCurrency(long double v);  // rounded half away from zero to 4 decimals
  static Variant FromOleStr(const String& utf8);

  TVarType VarType() const;
  bool IsNull() const;
  bool IsEmpty() const;
  bool IsArray() const;

  // Conversions; EVariantError when the kind cannot convert (Null to a number, bad text, ...) or
  // the value does not fit. Text reads numbers with the format settings' decimal separator and
  // also "True"/"False"; true is -1 as a number. Fractions round to integers half to even.
  // Empty gives 0, false and "".
  bool AsBoolean() const;
  int32_t AsInteger() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  long double AsExtended() const;
  TDateTime AsDateTime() const;
  String AsString() const;  // Null and Empty give ""
  TObject* AsObject() const;
  const std::vector<Variant>& AsArray() const;
  // The same value converted to another kind; Null stays Null.
  Variant ConvertTo(TVarType type) const;

  // Null equals only Null; Empty counts as 0 or ""; text and numbers compare as numbers when the
  // text reads as one (and are unequal otherwise); strings compare byte by byte. With Null, or
  // values that do not compare, every ordering operator is false.
  bool operator==(const Variant& other) const;
  bool operator!=(const Variant& other) const { return !(*this == other); }
  bool operator<(const Variant& other) const;
  bool operator<=(const Variant& other) const;
  bool operator>(const Variant& other) const;
  bool operator>=(const Variant& other) const;

  struct Data;  // private to the implementation

 private:
  explicit Variant(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  std::shared_ptr<const Data> data_;
};

QRTL_API bool VarIsNull(const Variant& v);
QRTL_API bool VarIsEmpty(const Variant& v);
QRTL_API bool VarIsClear(const Variant& v);
QRTL_API TVarType VarType(const Variant& v);
QRTL_API String VarToStr(const Variant& v);  // Null gives ""
QRTL_API Variant VarAsType(const Variant& v, TVarType type);
QRTL_API Variant VarArrayOf(const std::vector<Variant>& items);
// "Integer", "Double", "Null", "String", "Array Variant", ...
QRTL_API String VarTypeAsText(TVarType type);

enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };
QRTL_API TVariantRelationship VarCompareValue(const Variant& a, const Variant& b);
