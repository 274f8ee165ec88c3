// Number formatting and parsing, and the process-wide format settings.
//
// Rounding works on the decimal digits of a value, half away from zero. A value that is exactly a
// double (everything read from the database or typed into a double) is taken by its shortest
// round-trip text, so 1.005 rounds to 1.01 as a user expects and not to 1.00 as its binary
// expansion 1.00499999999999989... would. Other extended values are taken by their 18 significant
// digits, the most the 80-bit type holds; that is also the cap on any requested precision.
#include <langinfo.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "FormatInternal.h"
#include "rtl/SysUtils.h"

namespace {

// Caps both the significant digits and the fixed decimals.
constexpr int kMaxPrecision = 18;

// Built on first use; FormatSettings fills it from the locale once.
TFormatSettings& Storage() {
  static TFormatSettings settings;
  return settings;
}

std::once_flag g_initialised;
// Set by the first ReadLocale, so the process locale is switched to the environment's at most
// once.
bool g_adopted_environment = false;

// Turns a C library date or time format into the picture letters FormatDateTime reads.
String FromStrftime(const char* f) {
  String out;
  for (; f && *f; ++f) {
    if (*f != '%') {
      char c = *f;
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        // Literal letters are quoted, so FormatDateTime prints them instead of reading them as
        // specifiers: "%Hh%M" becomes hh"h"nn.
        out += '"';
        out += c;
        out += '"';
      } else {
        out += c;
      }
      continue;
    }
    ++f;
    while (*f == 'E' || *f == 'O' || *f == '-' || *f == '_' || *f == '0' || *f == '^' || *f == '#') ++f;
    // strftime flags and E or O modifiers before a conversion are skipped, so "%-d" and "%Od" read
    // as %d.
    switch (*f) {
      case 'd': out += "dd"; break;
      case 'e': out += "d"; break;
      case 'm': out += "mm"; break;
      case 'y': out += "yy"; break;
      case 'Y': out += "yyyy"; break;
      case 'H':
      case 'I': out += "hh"; break;
      case 'k':
      case 'l': out += "h"; break;
      case 'M': out += "nn"; break;
      case 'S': out += "ss"; break;
      case 'p':
      case 'P': out += "ampm"; break;
      case 'T': out += "hh:nn:ss"; break;
      case 'R': out += "hh:nn"; break;
      case 'r': out += "hh:nn:ss ampm"; break;
      case 'D': out += "mm/dd/yy"; break;
      case 'F': out += "yyyy-mm-dd"; break;
      case 'b':
      case 'h': out += "mmm"; break;
      case 'B': out += "mmmm"; break;
      case 'a': out += "ddd"; break;
      case 'A': out += "dddd"; break;
      case 'n':
      case 't': out += ' '; break;
      case '%': out += '%'; break;
      // A '%' at the very end stops the scan; conversions not listed here are dropped.
      case '\0': return out;
      default: break;
    }
  }
  return out;
}

// The first character of a picture that is neither a letter nor a quote: its separator.
char SeparatorOf(const String& picture, char fallback) {
  bool quoted = false;
  for (char c : picture) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    // Spaces are skipped as well. "dd.mm.yyyy" gives '.', and a picture without a separator gives
    // fallback.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')) return c;
  }
  return fallback;
}

void ReadLocale(TFormatSettings& fs) {
  // A program that never chose a locale gets the user's, as a desktop program does.
  if (!g_adopted_environment) {
    // Only a process still in the C or POSIX locale is switched to the environment's locale. Later
    // calls read whatever locale is set at that point.
    g_adopted_environment = true;
    const char* current = std::setlocale(LC_ALL, nullptr);
    if (current && (std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0))
      std::setlocale(LC_ALL, "");
  }
  const std::lconv* lc = std::localeconv();
  String decimal = lc && lc->decimal_point ? lc->decimal_point : ".";
  String thousands = lc && lc->thousands_sep ? lc->thousands_sep : "";
  // A multi-byte decimal point falls back to '.'.
  fs.DecimalSeparator = decimal.size() == 1 ? decimal[0] : '.';
  // The separators are single bytes. A locale without a thousands separator ("C") gets ',' (or
  // '.' when ',' is already the decimal point); a multi-byte one (a narrow no-break space) gets ' '.
  if (thousands.size() == 1)
    fs.ThousandSeparator = thousands[0];
  else if (thousands.empty())
    fs.ThousandSeparator = fs.DecimalSeparator == ',' ? '.' : ',';
  else
    fs.ThousandSeparator = ' ';

  String date = FromStrftime(nl_langinfo(D_FMT));
  if (!date.empty()) {
    // The locale's date format serves as both the short and the long date format.
    fs.ShortDateFormat = date;
    fs.LongDateFormat = date;
    fs.DateSeparator = SeparatorOf(date, '/');
  }
  String time = FromStrftime(nl_langinfo(T_FMT));
  if (!time.empty()) {
    fs.LongTimeFormat = time;
    fs.TimeSeparator = SeparatorOf(time, ':');
    String shortTime = time;
    // The short time drops the seconds and the separator before them: "hh:nn:ss ampm" becomes
    // "hh:nn ampm".
    auto p = shortTime.find("ss");
    if (p != String::npos) {
      size_t from = p;
      if (from > 0 && shortTime[from - 1] == fs.TimeSeparator) --from;
      shortTime.erase(from, p + 2 - from);
    }
    fs.ShortTimeFormat = shortTime;
  }
  const char* am = nl_langinfo(AM_STR);
  const char* pm = nl_langinfo(PM_STR);
  // Empty AM and PM strings, as in 24-hour locales, leave the previous strings in place.
  if (am && *am) fs.TimeAMString = am;
  if (pm && *pm) fs.TimePMString = pm;
  for (int i = 0; i < 12; ++i) {
    fs.ShortMonthNames[i] = nl_langinfo(static_cast<nl_item>(ABMON_1 + i));
    fs.LongMonthNames[i] = nl_langinfo(static_cast<nl_item>(MON_1 + i));
  }
  for (int i = 0; i < 7; ++i) {
    // ABDAY_1 and DAY_1 are Sunday, which matches the Sunday-first numbering of DayOfWeek that
    // FormatDateTime indexes with.
    fs.ShortDayNames[i] = nl_langinfo(static_cast<nl_item>(ABDAY_1 + i));
    fs.LongDayNames[i] = nl_langinfo(static_cast<nl_item>(DAY_1 + i));
  }
}

}  // namespace

TFormatSettings& FormatSettings() {
  // The first call of this function or of InitFormatSettingsFromLocale reads the locale. Every
  // caller gets the same mutable object.
  std::call_once(g_initialised, [] { ReadLocale(Storage()); });
  return Storage();
}

void InitFormatSettingsFromLocale() {
  // Spending the once-flag on an empty body keeps a later FormatSettings call from reading the
  // locale again over this result.
  std::call_once(g_initialised, [] {});
  ReadLocale(Storage());
}

// ---------------------------------------------------------------------------------------------
// Decimal digits

namespace rtl_detail {

DecimalDigits ToDecimal(long double v) {
  DecimalDigits d;
  if (std::isnan(v)) {
    d.nan = true;
    return d;
  }
  d.negative = std::signbit(v);
  if (std::isinf(v)) {
    d.inf = true;
    return d;
  }
  if (v == 0) return d;
  char buf[96];
  long double a = std::fabs(v);
  auto asDouble = static_cast<double>(a);
  std::to_chars_result r;
  if (static_cast<long double>(asDouble) == a)
    r = std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific);
  else
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kMaxPrecision - 1);
  *r.ptr = '\0';
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  int exp = 0;
  // from_chars accepts no leading '+', so it is skipped. to_chars counts the exponent from one
  // digit before the point, hence the + 1.
  if (*p == 'e') std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exp);
  d.exponent = exp + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
  return d;
}

void RoundDecimal(DecimalDigits& d, int precision, long decimals) {
  if (d.digits.empty()) return;
  // keep is the number of digits to retain: the smaller of the precision and the digits up to
  // decimals places after the point. 1.005 is "1005" with exponent 1; with 2 decimals keep is 3,
  // and the dropped 5 rounds up to "101", that is 1.01.
  long keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
  if (keep >= static_cast<long>(d.digits.size())) return;
  // Every digit lies past the first dropped place, so the value rounds to zero: 0.0004 to 2
  // decimals has exponent -3 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  // Rounds half away from zero on the magnitude. A keep of 0 can still round up: 0.006 to 2
  // decimals has exponent -2 and keep 0, and the carry gives "1" at exponent -1, that is 0.01.
  bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
    // Every kept digit was 9: 9.99 to one decimal becomes "100" at exponent 2, trimmed to "1",
    // that is 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[static_cast<size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

String GroupThousands(const String& digits, char separator) {
  // A NUL separator turns grouping off. Otherwise a separator goes before each group of three
  // digits counted from the right: "1234567" gives "1,234,567".
  if (separator == '\0' || digits.size() <= 3) return digits;
  String out;
  size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    size_t left = n - i - 1;
    if (left > 0 && left % 3 == 0) out += separator;
  }
  return out;
}

}  // namespace rtl_detail

using rtl_detail::DecimalDigits;
using rtl_detail::GroupThousands;
using rtl_detail::RoundDecimal;
using rtl_detail::ToDecimal;

namespace {

String SpecialText(const DecimalDigits& d) {
  if (d.nan) return "NAN";
  return d.negative ? "-INF" : "INF";
}

char DigitAt(const DecimalDigits& d, long index) {
  // Places outside the stored digits read as '0', which supplies the implied zeros around them.
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

String IntegerDigits(const DecimalDigits& d) {
  // With no digits before the point, a single 0 is printed.
  if (d.exponent <= 0) return "0";
  String s;
  for (int i = 0; i < d.exponent; ++i) s += DigitAt(d, i);
  return s;
}

String FixedText(const DecimalDigits& d, int decimals, bool thousands, const TFormatSettings& fs) {
  // A value rounded to no digits gets no minus sign.
  String out = d.negative && !d.digits.empty() ? "-" : "";
  String whole = IntegerDigits(d);
  out += thousands ? GroupThousands(whole, fs.ThousandSeparator) : whole;
  if (decimals > 0) {
    out += fs.DecimalSeparator;
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, static_cast<long>(d.exponent) + i);
  }
  return out;
}

String ExponentText(int exponent, bool alwaysSign, int minDigits) {
  String out;
  if (exponent < 0)
    out += '-';
  else if (alwaysSign)
    out += '+';
  String e = std::to_string(std::abs(exponent));
  if (static_cast<int>(e.size()) < minDigits) e.insert(0, static_cast<size_t>(minDigits) - e.size(), '0');
  return out + e;
}

// General format on digits already rounded to the precision.
String GeneralText(const DecimalDigits& d, int precision, int expDigits, const TFormatSettings& fs) {
  if (d.digits.empty()) return "0";
  String out = d.negative ? "-" : "";
  // Exponent form is used when the integer part has more digits than the precision or the value is
  // below 0.0001. 0.00001 (exponent -4) prints as 0.00001, and 0.000001 (exponent -5) prints as
  // 1E-6.
  if (d.exponent > precision || d.exponent < -4) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += fs.DecimalSeparator;
      out += d.digits.substr(1);
    }
    out += 'E';
    out += ExponentText(d.exponent - 1, false, expDigits);
    return out;
  }
  out += IntegerDigits(d);
  // The decimals are the digits past the integer part: "1234" at exponent 2 gives 12.34. With
  // none, no separator is printed.
  long decimals = static_cast<long>(d.digits.size()) - d.exponent;
  if (decimals > 0) {
    out += fs.DecimalSeparator;
    for (long i = 0; i < decimals; ++i) out += DigitAt(d, d.exponent + i);
  }
  return out;
}

String ScientificText(const DecimalDigits& d, int precision, int expDigits, const TFormatSettings& fs) {
  String out = d.negative && !d.digits.empty() ? "-" : "";
  out += DigitAt(d, 0);
  if (precision > 1) {
    out += fs.DecimalSeparator;
    for (int i = 1; i < precision; ++i) out += DigitAt(d, i);
  }
  out += 'E';
  // The mantissa shows precision digits, padded with zeros, and the exponent carries a sign. 1234
  // at precision 3 with 2 exponent digits gives 1.23E+03.
  out += ExponentText(d.digits.empty() ? 0 : d.exponent - 1, true, expDigits);
  return out;
}

}  // namespace

String FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
  const TFormatSettings& fs = FormatSettings();
  precision = std::clamp(precision, 1, kMaxPrecision);
  DecimalDigits d = ToDecimal(value);
  if (d.nan || d.inf) return SpecialText(d);
  switch (format) {
    case TFloatFormat::ffGeneral:
      // A decimals bound this large leaves the precision as the only limit.
      RoundDecimal(d, precision, 100000);
      return GeneralText(d, precision, std::clamp(digits, 0, 4), fs);
    case TFloatFormat::ffExponent:
      RoundDecimal(d, precision, 100000);
      return ScientificText(d, precision, std::clamp(digits, 0, 4), fs);
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      digits = std::clamp(digits, 0, kMaxPrecision);
      RoundDecimal(d, precision, digits);
      // An integer part longer than the precision cannot be shown in fixed form, so it falls back
      // to general form.
      if (d.exponent > precision) return GeneralText(d, precision, 0, fs);
      if (format != TFloatFormat::ffCurrency) return FixedText(d, digits, format == TFloatFormat::ffNumber, fs);
      // The sign is taken off here and put back in front of the whole currency text.
      bool negative = d.negative && !d.digits.empty();
      d.negative = false;
      String number = FixedText(d, digits, true, fs);
      String text;
      // 0 and any unlisted value put the currency string first and 1 puts it last; 2 and 3 do the
      // same with a space in between.
      switch (fs.CurrencyFormat) {
        case 1: text = number + fs.CurrencyString; break;
        case 2: text = fs.CurrencyString + " " + number; break;
        case 3: text = number + " " + fs.CurrencyString; break;
        default: text = fs.CurrencyString + number; break;
      }
      return negative ? "-" + text : text;
    }
  }
  return {};
}

String FloatToStr(Extended value) { return FloatToStrF(value, TFloatFormat::ffGeneral, 15, 0); }

// ---------------------------------------------------------------------------------------------
// Picture formats

namespace {

struct Picture {
  int intPlaces = 0;      // '0' and '#' before the point
  int intZeros = 0;       // places from the first '0' before the point up to the point
  int decPlaces = 0;      // '0' and '#' after the point
  int decZeros = 0;       // places up to the last '0' after the point
  bool hasPoint = false;
  bool thousands = false;
  bool scientific = false;
};

// Splits at unquoted semicolons into at most three sections: positive, negative and zero. A fourth
// unquoted ';' ends the scan and drops the rest.
std::vector<String> SplitSections(const String& format) {
  std::vector<String> sections(1);
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      if (sections.size() == 3) break;
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

bool IsExponentMark(const String& s, size_t i) {
  // E or e counts as an exponent mark only when a sign follows it; otherwise it is literal text.
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Picture Scan(const String& s) {
  Picture p;
  int firstZero = -1;  // index among the integer places
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (IsExponentMark(s, i)) {
      p.scientific = true;
      // The exponent's own digit places follow; they are no mantissa places.
      i += 2;
      while (i < s.size() && s[i] == '0') ++i;
      --i;
    } else if (c == '0' || c == '#') {
      if (p.hasPoint) {
        ++p.decPlaces;
        if (c == '0') p.decZeros = p.decPlaces;
      } else {
        if (c == '0' && firstZero < 0) firstZero = p.intPlaces;
        ++p.intPlaces;
      }
    } else if (c == '.' && !p.hasPoint) {
      p.hasPoint = true;
    } else if (c == ',') {
      p.thousands = true;
    }
  }
  // For "#,#00.0#": four integer places with the first '0' at index 2 give intZeros 2; decPlaces
  // is 2 and decZeros is 1.
  p.intZeros = firstZero < 0 ? 0 : p.intPlaces - firstZero;
  return p;
}

String Render(const String& s, const Picture& p, const DecimalDigits& d, bool minus, const TFormatSettings& fs) {
  String out = minus ? "-" : "";
  // Integer digits shown: all the value has, at least the '0' places.
  String whole;
  int expValue = 0;
  if (p.scientific) {
    // In exponent form the leading digits fill the integer places and the exponent takes the rest.
    // 1234 with "0.00E+00" rounds to "123" at exponent 4, shows "1" with exponent 3, and prints
    // 1.23E+03.
    int places = std::max(p.intPlaces, 1);
    for (int i = 0; i < places; ++i) whole += DigitAt(d, i);
    expValue = d.digits.empty() ? 0 : d.exponent - places;
    size_t z = 0;
    while (z + 1 < whole.size() && whole[z] == '0' && static_cast<int>(whole.size() - z) > p.intZeros) ++z;
    // Leading zeros beyond the '0' places are stripped, keeping at least one digit.
    whole.erase(0, z);
  } else if (d.exponent > 0) {
    whole = IntegerDigits(d);
  }
  // Pads with zeros up to the '0' places: "000" shows 5 as 005.
  if (static_cast<int>(whole.size()) < p.intZeros)
    whole.insert(0, static_cast<size_t>(p.intZeros) - whole.size(), '0');
  const int shown = static_cast<int>(whole.size());
  // Decimal digits start after the integer part: at the exponent in fixed form, and after the
  // shown places in exponent form.
  const int decStart = p.scientific ? std::max(p.intPlaces, 1) : d.exponent;
  int significant = std::max(0, static_cast<int>(d.digits.size()) - decStart);
  // At least the '0' places after the point are shown, and up to the '#' places while digits
  // remain. "0.0##" shows 1.5 as 1.5, and shows 1.2345, rounded to 1.235, as 1.235.
  int decimals = std::max(p.decZeros, std::min(significant, p.decPlaces));

  int intSeen = 0, decSeen = 0;
  bool afterPoint = false;
  auto emitWhole = [&](int from, int to) {
    for (int j = from; j < to; ++j) {
      out += whole[static_cast<size_t>(j)];
      int left = shown - j - 1;
      // Grouping counts positions from the right of all shown digits, so separators fall in the
      // right places whichever picture place emits the digits. A NUL separator prints none.
      if (p.thousands && left > 0 && left % 3 == 0 && fs.ThousandSeparator) out += fs.ThousandSeparator;
    }
  };
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        out += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (IsExponentMark(s, i)) {
      out += c;
      int minDigits = 0;
      size_t j = i + 2;
      while (j < s.size() && s[j] == '0') ++j, ++minDigits;
      out += ExponentText(expValue, s[i + 1] == '+', minDigits);
      i = j - 1;
    } else if (c == '0' || c == '#') {
      if (!afterPoint) {
        // Place k of n stands for the digit n-k before the point; the first place takes any surplus.
        int k = intSeen++;
        // In "#,##0" with the whole part "1234567", intPlaces is 4. Place 0 maps to index 3 and
        // emits digits 0 to 3 ("1,234,"), and places 1 to 3 emit 5, 6 and 7. Places left of the
        // number, with a negative index, print nothing.
        int index = shown - (p.intPlaces - k);
        if (k == 0) emitWhole(0, std::max(index, 0));
        if (index >= 0) emitWhole(index, index + 1);
      } else {
        int k = decSeen++;
        // Decimal places past decimals print nothing, so unused '#' places vanish.
        if (k < decimals) out += DigitAt(d, static_cast<long>(decStart) + k);
      }
    } else if (c == '.' && !afterPoint) {
      afterPoint = true;
      // A picture without integer places prints the integer digits at the point: ".##" shows 0.5
      // as .5.
      if (p.intPlaces == 0) emitWhole(0, shown);
      // The point is printed only when decimals are shown: "0.##" shows 3 as 3.
      if (decimals > 0) out += fs.DecimalSeparator;
    } else if (c == ',') {
      // turns grouping on; prints nothing itself
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

String FormatFloat(const String& format, Extended value) {
  const TFormatSettings& fs = FormatSettings();
  DecimalDigits original = ToDecimal(value);
  // An empty picture, NaN and infinities fall back to FloatToStr.
  if (format.empty() || original.nan || original.inf) return FloatToStr(value);
  std::vector<String> sections = SplitSections(format);
  auto has = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };
  // Zero picks the third section, a negative value the second and anything else the first. A
  // missing or empty section falls back to the first.
  size_t index = original.digits.empty() ? 2 : (original.negative ? 1 : 0);
  if (!has(index)) index = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const String& s = sections[index];
    Picture p = Scan(s);
    DecimalDigits d = original;
    // Exponent pictures round to their mantissa places as significant digits; fixed pictures round
    // to their places after the point.
    if (p.scientific)
      RoundDecimal(d, std::max(p.intPlaces, 1) + p.decPlaces, 100000);
    else
      RoundDecimal(d, kMaxPrecision, p.decPlaces);
    if (d.digits.empty() && !original.digits.empty()) {
      // Rounded away to nothing: print as zero, never as "-0".
      original = DecimalDigits{};
      // The second pass formats zero with the zero section, or else the first: -0.004 with
      // "0.00;(0.00)" prints 0.00.
      index = has(2) ? 2 : 0;
      continue;
    }
    // Only the first section gets an automatic minus; a negative section shows its own signs, so
    // -1.5 with "0.00;(0.00)" prints (1.50).
    return Render(s, p, d, index == 0 && d.negative && !d.digits.empty(), fs);
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

// Sign, digits with the decimal separator, optional exponent; blanks around are allowed.
bool ParseFloat(const String& s, long double& value) {
  // Only the settings decimal separator is accepted as the point, and it is turned into '.' for
  // from_chars. Thousands separators are refused.
  const char sep = FormatSettings().DecimalSeparator;
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  String text;
  size_t i = b;
  // A '+' is dropped because from_chars does not accept one.
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') text += '-';
    ++i;
  }
  int mantissaDigits = 0;
  while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++mantissaDigits;
  if (i < e && s[i] == sep) {
    text += '.';
    ++i;
    while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++mantissaDigits;
  }
  // At least one digit is needed on either side of the point: ".5" is accepted, "." is not.
  if (mantissaDigits == 0) return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    text += 'e';
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) text += s[i++];
    int expDigits = 0;
    while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++expDigits;
    // An 'e' must be followed by exponent digits, so "1e" fails.
    if (expDigits == 0) return false;
  }
  // Anything left over, apart from the outer spaces, fails the parse.
  if (i != e) return false;
  long double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // A value the long double cannot represent fails with an out-of-range error.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

}  // namespace

bool TryStrToFloat(const String& s, Extended& value) { return ParseFloat(s, value); }

bool TryStrToFloat(const String& s, double& value) {
  long double v = 0;
  // The double overload refuses values beyond the range of double.
  if (!ParseFloat(s, v) || std::fabs(v) > static_cast<long double>(std::numeric_limits<double>::max()))
    return false;
  value = static_cast<double>(v);
  return true;
}

Extended StrToFloat(const String& s) {
  Extended v = 0;
  if (!ParseFloat(s, v)) throw EConvertError("'" + s + "' is not a valid floating point value");
  return v;
}
