#pragma once
// Strings, exceptions, number formatting and the process-wide format settings.
#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "rtl/Export.h"

using String = std::string;  // UTF-8 text
using Extended = long double;  // the 80-bit extended type
using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using Word = uint16_t;
using Byte = uint8_t;

// Base of every exception the system raises. Carries its message as text.
class QRTL_API Exception : public std::exception {
 public:
  explicit Exception(String message = {});
  ~Exception() override;
  const char* what() const noexcept override;
  const String& Message() const noexcept { return message_; }
  void SetMessage(String m) { message_ = std::move(m); }
  // Name of the most derived exception class, as the system reports it ("Exception", "EAbort", ...).
  virtual const char* ClassName() const noexcept;

 private:
  String message_;
};

// The silent exception: handlers end without showing anything.
class QRTL_API EAbort : public Exception {
 public:
  explicit EAbort(String message = "Operation aborted");
  const char* ClassName() const noexcept override;
};

class QRTL_API EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

[[noreturn]] QRTL_API void Abort();

// Separators and date and time formats. One process-wide object, initialised from the locale
// (LC_ALL / LC_NUMERIC / LC_TIME) the first time it is used; a plug-in may change it.
// The first reading adopts the user's locale (setlocale(LC_ALL, "")) when the program is still in
// the "C" locale it started with; that also switches the C library's own number conversions
// (printf, strtod, std::to_string) to the user's decimal separator, so text meant for machines
// (SQL, files) is better written with std::to_chars. Without a thousands separator in the
// locale (as in "C") ',' is used, or '.' when ',' is the decimal separator.
struct QRTL_API TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  String ShortDateFormat = "dd/mm/yyyy";
  String LongDateFormat = "dd/mm/yyyy";
  String ShortTimeFormat = "hh:nn";
  String LongTimeFormat = "hh:nn:ss";
  String TimeAMString = "AM";
  String TimePMString = "PM";
  // Names for mmm, mmmm, ddd and dddd; days start with Sunday.
  std::array<String, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<String, 12> LongMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  std::array<String, 7> ShortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::array<String, 7> LongDayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // ffCurrency: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; negatives get a leading '-'.
  String CurrencyString = "$";
  Byte CurrencyFormat = 0;
};

QRTL_API TFormatSettings& FormatSettings();
// Re-reads separators and formats from the current process locale.
QRTL_API void InitFormatSettingsFromLocale();

QRTL_API String IntToStr(Int64 value);
// 32-bit as the component library's Integer: a value out of its range is bad text too.
QRTL_API Integer StrToInt(const String& s);          // EConvertError on bad text
QRTL_API bool TryStrToInt(const String& s, Integer& value);
QRTL_API Integer StrToIntDef(const String& s, Integer def);
QRTL_API Int64 StrToInt64(const String& s);
QRTL_API bool TryStrToInt64(const String& s, Int64& value);
QRTL_API String FloatToStr(Extended value);        // general format, 15 significant digits
QRTL_API Extended StrToFloat(const String& s);     // EConvertError on bad text; uses DecimalSeparator
QRTL_API bool TryStrToFloat(const String& s, Extended& value);
QRTL_API bool TryStrToFloat(const String& s, double& value);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// Fixed and number formats with rounding half away from zero; ffNumber adds thousands separators.
QRTL_API String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
// Picture format: up to three sections split by ';' (positive, negative, zero); '0' digit, '#'
// optional digit, '.' decimal point, ',' before the point turns on groups of three, quoted text
// and other characters are copied. A negative value that rounds to zero prints with the first section.
QRTL_API String FormatFloat(const String& format, Extended value);

QRTL_API String Trim(const String& s);       // removes blanks and control characters at both ends
QRTL_API String TrimLeft(const String& s);
QRTL_API String TrimRight(const String& s);
QRTL_API String UpperCase(const String& s);  // a..z only
QRTL_API String LowerCase(const String& s);  // A..Z only
QRTL_API bool SameText(const String& a, const String& b);  // ASCII case-insensitive
QRTL_API int CompareText(const String& a, const String& b);

enum TReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
QRTL_API String StringReplace(const String& s, const String& oldPattern, const String& newPattern,
                              unsigned flags);
// 1-based position of sub in s, 0 when absent.
QRTL_API int Pos(const String& sub, const String& s);
// 1-based Copy as in the system's code; out-of-range arguments are clamped.
QRTL_API String Copy(const String& s, int index, int count);
QRTL_API String QuotedStr(const String& s);
