// TDateTime: whole days since 30 December 1899, the time of day as the fraction. Before that day
// the whole part is negative and the fraction still counts forward from midnight (-1.25 is
// 29 December 1899, 06:00).
#include "rtl/DateUtils.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace {

constexpr long long kMSecsPerDay = 86400000;
// Adding this turns days since 1 January 1970, as DaysFromCivil counts them, into TDateTime days.
constexpr long long kUnixEpoch = 25569;  // 1 January 1970

// Howard Hinnant's civil calendar algorithms, on days since 1 January 1970.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the end of a counted year; era is floored for negative years. For 1 January 1970:
  // y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080-719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  // Reverses DaysFromCivil on the same March-based years: z=0 gives year 1970, month 1, day 1.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

int DaysInMonth(Word year, Word month) {
  // month must be 1 to 12; TryEncodeDate checks it before calling.
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Whole days and milliseconds of the day, the time rounded to the millisecond.
void Split(TDateTime dt, long long& days, long long& msecs) {
  if (dt >= 0) {
    // On or after day 0 the whole value is rounded to milliseconds before the split, so a time a
    // hair before midnight carries into the next day. 1.5 gives 1 day and 43200000 ms (12:00).
    auto total = std::llround(dt * kMSecsPerDay);
    days = total / kMSecsPerDay;
    msecs = total % kMSecsPerDay;
  } else {
    // Before day 0 the whole part is cut toward zero and the fraction is read as a distance
    // forward from midnight: -1.25 gives day -1 and 21600000 ms (06:00).
    double whole = std::trunc(dt);
    days = static_cast<long long>(whole);
    msecs = std::llround(std::fabs(dt - whole) * kMSecsPerDay);
    // A fraction that rounds to a full day stays in its own day, at its last millisecond, because
    // nothing carries into the negative day number.
    if (msecs >= kMSecsPerDay) msecs = kMSecsPerDay - 1;
  }
}

// g_now_mutex guards g_now_provider, which stands in for the system clock when it is set.
std::mutex g_now_mutex;
std::function<TDateTime()> g_now_provider;

// Local wall-clock time from the C library's time zone, with the milliseconds taken from the
// nanosecond field.
TDateTime SystemNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  TDateTime date = EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                              static_cast<Word>(local.tm_mday));
  // A leap second is shown as the last second of its minute.
  Word sec = static_cast<Word>(local.tm_sec > 59 ? 59 : local.tm_sec);
  return date + EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min), sec,
                           static_cast<Word>(ts.tv_nsec / 1000000));
}

}  // namespace

TDateTime Now() {
  std::function<TDateTime()> provider;
  {
    std::lock_guard<std::mutex> lock(g_now_mutex);
    // The provider is copied under the lock and called outside it. A provider may therefore call
    // SetNowProvider itself, and replacing it at the same moment cannot destroy the function in
    // the middle of the call.
    provider = g_now_provider;
  }
  return provider ? provider() : SystemNow();
}

TDateTime Date() { return DateOf(Now()); }
TDateTime Time() { return TimeOf(Now()); }

// An empty function brings back the system clock.
void SetNowProvider(std::function<TDateTime()> provider) {
  std::lock_guard<std::mutex> lock(g_now_mutex);
  g_now_provider = std::move(provider);
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& result) {
  // Only years 1 to 9999, and the day must exist in its month, so 29 February is refused outside
  // leap years.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  // 1 January 1970 gives 0 + 25569.
  result = static_cast<TDateTime>(DaysFromCivil(year, month, day) + kUnixEpoch);
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime r = 0;
  if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
  return r;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
  if (hour >= 24 || min >= 60 || sec >= 60 || msec >= 1000) throw EConvertError("Invalid argument to time encode");
  // The result is a fraction of a day: 06:00:00.000 is 21600000 / 86400000 = 0.25.
  return static_cast<TDateTime>(((hour * 60 + min) * 60 + sec) * 1000LL + msec) / kMSecsPerDay;
}

void DecodeDate(TDateTime dt, Word& year, Word& month, Word& day) {
  long long days = 0, msecs = 0;
  Split(dt, days, msecs);
  long long y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days - kUnixEpoch, y, m, d);
  // A date outside years 1 to 9999 decodes to year, month and day 0.
  if (y < 1 || y > 9999) {
    year = month = day = 0;
    return;
  }
  year = static_cast<Word>(y);
  month = static_cast<Word>(m);
  day = static_cast<Word>(d);
}

void DecodeTime(TDateTime dt, Word& hour, Word& min, Word& sec, Word& msec) {
  long long days = 0, ms = 0;
  Split(dt, days, ms);
  // Taken from the rounded milliseconds of the day: 43200000 ms is 12:00:00.000.
  hour = static_cast<Word>(ms / 3600000);
  min = static_cast<Word>(ms / 60000 % 60);
  sec = static_cast<Word>(ms / 1000 % 60);
  msec = static_cast<Word>(ms % 1000);
}

TDateTime DateOf(TDateTime dt) {
  long long days = 0, ms = 0;
  Split(dt, days, ms);
  // Before day 0 the day is cut toward zero: -1.25 gives -1.
  return static_cast<TDateTime>(days);
}

TDateTime TimeOf(TDateTime dt) {
  long long days = 0, ms = 0;
  Split(dt, days, ms);
  // The fraction runs forward from midnight: -1.25 gives 0.25.
  return static_cast<TDateTime>(ms) / kMSecsPerDay;
}

int DayOfWeek(TDateTime dt) {
  long long days = 0, ms = 0;
  Split(dt, days, ms);
  // Day 0 was a Saturday.
  long long w = (days + 6) % 7;
  // Sunday is 1 and Saturday is 7. Day 0 gives 6 + 1 = 7, and day -1 gives 5 + 1 = 6, a Friday;
  // this line lifts C++'s negative remainder back into range.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

String Pad(long long v, int width) {
  String s = std::to_string(v);
  // Pads with zeros to at least width digits, so Pad(7, 2) is "07"; wider numbers are kept whole.
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
  return s;
}

bool StartsWithNoCase(const String& s, size_t i, const char* what) {
  // what must be lower case, since only the text is folded. Running off the end of s counts as a
  // mismatch.
  for (size_t k = 0; what[k]; ++k) {
    if (i + k >= s.size()) return false;
    char c = s[i + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != what[k]) return false;
  }
  return true;
}

// An am/pm marker somewhere later in the format turns h and hh to the 12-hour clock.
bool HasAmPmAfter(const String& f, size_t from) {
  // Quoted literals are skipped, so an "am/pm" inside quotes does not count.
  char quote = 0;
  for (size_t i = from; i < f.size(); ++i) {
    char c = f[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p") || StartsWithNoCase(f, i, "ampm"))
      return true;
  }
  return false;
}

// depth caps the nested expansion of ddddd, dddddd, t, tt and c at two levels, so a settings
// format that names itself cannot recurse without end.
void Append(String& out, const String& f, TDateTime dt, const TFormatSettings& fs, int depth) {
  Word year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, min, sec, msec);
  char last = 0;  // the previous specifier letter, upper case
  size_t i = 0;
  const size_t n = f.size();
  // run consumes the run of one letter, in either case, starting at i and returns its length. It
  // must be given the lower-case letter.
  auto run = [&](char letter) {
    size_t k = i;
    while (k < n && (f[k] == letter || f[k] == letter - 'a' + 'A')) ++k;
    size_t count = k - i;
    i = k;
    return count;
  };
  while (i < n) {
    char c = f[i];
    char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (c == '"' || c == '\'') {
      size_t k = i + 1;
      while (k < n && f[k] != c) out += f[k++];
      // An unclosed quote copies the rest of the format.
      i = k < n ? k + 1 : k;
      continue;
    }
    if (upper >= 'A' && upper <= 'Z') {
      // An m right after an h specifier means minutes. In "hh:mm" the colon is not a letter, so
      // last is still H and mm becomes N.
      if (upper == 'M' && last == 'H') upper = 'N';
      last = upper;
    }
    switch (upper) {
      case 'Y': {
        size_t count = run(static_cast<char>(c | 0x20));
        // y and yy give two digits; three or more give four.
        out += count <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
        break;
      }
      case 'M': {
        size_t count = run(static_cast<char>(c | 0x20));
        // m is unpadded and mm has two digits; mmm gives the short name and mmmm or more the long
        // one. A month of 0, from a date that cannot be decoded, prints no name.
        if (count <= 2)
          out += Pad(month, static_cast<int>(count));
        else if (month >= 1)
          out += count == 3 ? fs.ShortMonthNames[month - 1] : fs.LongMonthNames[month - 1];
        break;
      }
      case 'D': {
        size_t count = run(static_cast<char>(c | 0x20));
        int dow = DayOfWeek(dt) - 1;
        // d and dd give the day; ddd and dddd give day names indexed from Sunday. ddddd expands
        // the short date format, and six or more expand the long one.
        if (count <= 2)
          out += Pad(day, static_cast<int>(count));
        else if (count == 3)
          out += fs.ShortDayNames[static_cast<size_t>(dow)];
        else if (count == 4)
          out += fs.LongDayNames[static_cast<size_t>(dow)];
        else if (depth < 2)
          Append(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, dt, fs, depth + 1);
        break;
      }
      case 'H': {
        size_t count = run('h');
        int h = hour;
        // An am/pm marker later in the format turns hour 0 into 12 and 13 into 1.
        if (HasAmPmAfter(f, i)) {
          h %= 12;
          if (h == 0) h = 12;
        }
        out += Pad(h, count >= 2 ? 2 : 1);
        break;
      }
      case 'N': {
        size_t count = run(static_cast<char>(c | 0x20));
        out += Pad(min, count >= 2 ? 2 : 1);
        break;
      }
      case 'S': {
        size_t count = run('s');
        out += Pad(sec, count >= 2 ? 2 : 1);
        break;
      }
      case 'Z': {
        size_t count = run('z');
        // z prints milliseconds unpadded; zz or more prints three digits.
        out += Pad(msec, count >= 2 ? 3 : 1);
        break;
      }
      case 'T': {
        size_t count = run('t');
        // t expands the short time format; tt or more expands the long one.
        if (depth < 2) Append(out, count >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, dt, fs, depth + 1);
        break;
      }
      case 'C': {
        // c is always a single letter. It prints the short date and adds the long time only when
        // the time of day, rounded to the millisecond, is not midnight.
        ++i;
        if (depth < 2) {
          Append(out, fs.ShortDateFormat, dt, fs, depth + 1);
          long long days = 0, ms = 0;
          Split(dt, days, ms);
          if (ms != 0) {
            out += ' ';
            Append(out, fs.LongTimeFormat, dt, fs, depth + 1);
          }
        }
        break;
      }
      case 'A': {
        bool pm = hour >= 12;
        if (StartsWithNoCase(f, i, "am/pm")) {
          // am/pm copies the format's own letters, so "AM/PM" at 15:00 prints "PM". a/p copies one
          // letter, ampm uses the settings strings, and a lone a is printed as it is.
          String text = pm ? f.substr(i + 3, 2) : f.substr(i, 2);
          out += text;
          i += 5;
        } else if (StartsWithNoCase(f, i, "a/p")) {
          out += pm ? f[i + 2] : f[i];
          i += 3;
        } else if (StartsWithNoCase(f, i, "ampm")) {
          out += pm ? fs.TimePMString : fs.TimeAMString;
          i += 4;
        } else {
          out += c;
          ++i;
        }
        break;
      }
      case '/':
        out += fs.DateSeparator;
        ++i;
        break;
      case ':':
        out += fs.TimeSeparator;
        ++i;
        break;
      default:
        out += c;
        ++i;
        break;
    }
  }
}

}  // namespace

String FormatDateTime(const String& format, TDateTime dt) {
  String out;
  // An empty format means "c".
  Append(out, format.empty() ? String("c") : format, dt, FormatSettings(), 0);
  return out;
}

String DateToStr(TDateTime dt) { return FormatDateTime("ddddd", dt); }
String TimeToStr(TDateTime dt) { return FormatDateTime("tt", dt); }
String DateTimeToStr(TDateTime dt) { return FormatDateTime("c", dt); }

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

struct Scanner {
  const String& s;
  size_t pos = 0;

  void Blanks() {
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  // Up to four digits; `length` tells how many were read.
  bool Number(int& value, int& length) {
    Blanks();
    value = 0;
    length = 0;
    // At most four digits are read: "12345" reads 1234 and leaves the 5.
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && length < 4) {
      value = value * 10 + (s[pos++] - '0');
      ++length;
    }
    return length > 0;
  }
  bool Char(char c) {
    Blanks();
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool AtEnd() {
    Blanks();
    return pos >= s.size();
  }
};

enum class DateOrder { DMY, MDY, YMD };

// The first d, m or y, in either case, decides the order: "dd/mm/yyyy" is day-month-year. A format
// with none of them gives month-day-year.
DateOrder OrderOf(const String& format) {
  for (char c : format) {
    char l = static_cast<char>(c | 0x20);
    if (l == 'd') return DateOrder::DMY;
    if (l == 'm') return DateOrder::MDY;
    if (l == 'y') return DateOrder::YMD;
  }
  return DateOrder::MDY;
}

// Two-digit years fall into the hundred years that start 50 years before the current year.
int WidenYear(int year, int length) {
  if (length > 2) return year;
  Word cy = 0, cm = 0, cd = 0;
  DecodeDate(Date(), cy, cm, cd);
  int start = cy - 50;
  // The two digits go into start's century and move up a century when that lands before start, so
  // the result lies between start and start + 99.
  year += start / 100 * 100;
  if (year < start) year += 100;
  return year;
}

bool ScanDate(Scanner& sc, TDateTime& value) {
  const TFormatSettings& fs = FormatSettings();
  DateOrder order = OrderOf(fs.ShortDateFormat);
  int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
  // A date needs at least two numbers joined by the settings date separator.
  if (!sc.Number(n1, l1) || !sc.Char(fs.DateSeparator) || !sc.Number(n2, l2)) return false;
  int y = 0, m = 0, d = 0, yl = 0;
  // Char skips blanks even when it fails, so the position is saved and restored when no third part
  // follows. The text after the second number is then left for a time to read.
  size_t save = sc.pos;
  if (sc.Char(fs.DateSeparator) && sc.Number(n3, l3)) {
    switch (order) {
      case DateOrder::DMY: d = n1, m = n2, y = n3, yl = l3; break;
      case DateOrder::MDY: m = n1, d = n2, y = n3, yl = l3; break;
      case DateOrder::YMD: y = n1, yl = l1, m = n2, d = n3; break;
    }
    // The length of the year field decides widening: four digits are kept as written, while one or
    // two are widened.
    y = WidenYear(y, yl);
  } else {
    // Day and month only: the current year.
    sc.pos = save;
    Word cy = 0, cm = 0, cd = 0;
    DecodeDate(Date(), cy, cm, cd);
    y = cy;
    // With only two numbers, year-month-day formats read month then day, as month-day-year does.
    if (order == DateOrder::MDY)
      m = n1, d = n2;
    else if (order == DateOrder::DMY)
      d = n1, m = n2;
    else
      m = n1, d = n2;
  }
  // Days up to 31 pass this check; TryEncodeDate then rejects days a month lacks, such as 31
  // April.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), value);
}

bool ScanAmPm(Scanner& sc, int& hour) {
  sc.Blanks();
  const TFormatSettings& fs = FormatSettings();
  auto match = [&](const String& word) {
    if (word.empty() || !StartsWithNoCase(sc.s, sc.pos, LowerCase(word).c_str())) return false;
    sc.pos += word.size();
    return true;
  };
  bool pm = false;
  // The English am and pm are tried first, then the settings strings, all without regard to case.
  // An empty settings string never matches.
  if (match("am") || match(fs.TimeAMString)) {
    pm = false;
  } else if (match("pm") || match(fs.TimePMString)) {
    pm = true;
  } else {
    return true;  // no marker: 24-hour clock
  }
  // With a marker the hour must be 1 to 12: 12 am gives 0, 12 pm gives 12, and 3 pm gives 15.
  if (hour < 1 || hour > 12) return false;
  hour = hour % 12 + (pm ? 12 : 0);
  return true;
}

bool ScanTime(Scanner& sc, TDateTime& value) {
  // The settings time separator goes between hours and minutes and between minutes and seconds;
  // the seconds are optional.
  const char sep = FormatSettings().TimeSeparator;
  int h = 0, m = 0, s = 0, ms = 0, len = 0;
  if (!sc.Number(h, len) || !sc.Char(sep) || !sc.Number(m, len)) return false;
  if (sc.Char(sep)) {
    if (!sc.Number(s, len)) return false;
    // A fraction follows the decimal separator or '.' and is scaled to milliseconds by its length:
    // .5 gives 500 and .05 gives 50.
    if (sc.Char(FormatSettings().DecimalSeparator) || sc.Char('.')) {
      if (!sc.Number(ms, len)) return false;
      while (len < 3) ms *= 10, ++len;
    }
  }
  if (!ScanAmPm(sc, h)) return false;
  // Ranges are checked after the am/pm conversion.
  if (h > 23 || m > 59 || s > 59 || ms > 999) return false;
  value = EncodeTime(static_cast<Word>(h), static_cast<Word>(m), static_cast<Word>(s), static_cast<Word>(ms));
  return true;
}

}  // namespace

bool TryStrToDate(const String& s, TDateTime& value) {
  Scanner sc{s};
  TDateTime v = 0;
  // Only trailing spaces may follow.
  if (!ScanDate(sc, v) || !sc.AtEnd()) return false;
  value = v;
  return true;
}

TDateTime StrToDate(const String& s) {
  TDateTime v = 0;
  if (!TryStrToDate(s, v)) throw EConvertError("'" + s + "' is not a valid date");
  return v;
}

bool TryStrToTime(const String& s, TDateTime& value) {
  Scanner sc{s};
  TDateTime v = 0;
  if (!ScanTime(sc, v) || !sc.AtEnd()) return false;
  value = v;
  return true;
}

TDateTime StrToTime(const String& s) {
  TDateTime v = 0;
  if (!TryStrToTime(s, v)) throw EConvertError("'" + s + "' is not a valid time");
  return v;
}

bool TryStrToDateTime(const String& s, TDateTime& value) {
  Scanner sc{s};
  TDateTime date = 0, time = 0;
  if (ScanDate(sc, date)) {
    // The time is optional and may follow the date after spaces, since the scanner skips blanks
    // before each part.
    if (!sc.AtEnd() && !ScanTime(sc, time)) return false;
    if (!sc.AtEnd()) return false;
    // Before day 0 the time is subtracted, so the fraction still counts forward from midnight: day
    // -1 at 06:00 gives -1.25.
    value = date < 0 ? date - time : date + time;
    return true;
  }
  // Text that does not start with a date is read again from the beginning as a time alone.
  return TryStrToTime(s, value);
}

TDateTime StrToDateTime(const String& s) {
  TDateTime v = 0;
  if (!TryStrToDateTime(s, v)) throw EConvertError("'" + s + "' is not a valid date and time");
  return v;
}
