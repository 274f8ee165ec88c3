#pragma once
// TDateTime: days since 30 December 1899, the time of day as the fraction.
#include <functional>

#include "rtl/SysUtils.h"

using TDateTime = double;

QRTL_API TDateTime Now();
QRTL_API TDateTime Date();   // today at midnight
QRTL_API TDateTime Time();   // the fraction of Now()

// Tests make the local clock controllable; an empty function restores the system clock.
QRTL_API void SetNowProvider(std::function<TDateTime()> provider);

QRTL_API TDateTime EncodeDate(Word year, Word month, Word day);  // EConvertError when invalid
QRTL_API bool TryEncodeDate(Word year, Word month, Word day, TDateTime& result);
QRTL_API TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
QRTL_API void DecodeDate(TDateTime dt, Word& year, Word& month, Word& day);
QRTL_API void DecodeTime(TDateTime dt, Word& hour, Word& min, Word& sec, Word& msec);
QRTL_API TDateTime DateOf(TDateTime dt);
QRTL_API TDateTime TimeOf(TDateTime dt);
QRTL_API int DayOfWeek(TDateTime dt);  // 1 = Sunday
QRTL_API bool IsLeapYear(Word year);

// Format specifiers as in the component library: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz am/pm ampm c t tt ddddd / : and quoted text; 'm' after h means minutes.
QRTL_API String FormatDateTime(const String& format, TDateTime dt);
QRTL_API String DateToStr(TDateTime dt);      // ShortDateFormat
QRTL_API String TimeToStr(TDateTime dt);      // LongTimeFormat
QRTL_API String DateTimeToStr(TDateTime dt);  // date, and time when not midnight
// Parse with ShortDateFormat's order of day, month and year; EConvertError on bad text.
QRTL_API TDateTime StrToDate(const String& s);
QRTL_API bool TryStrToDate(const String& s, TDateTime& value);
// Day, month and year in ShortDateFormat's order; two-digit years fall within the 100 years that
// start 50 years before the current one; day and month alone take the current year.
QRTL_API TDateTime StrToDateTime(const String& s);
QRTL_API bool TryStrToDateTime(const String& s, TDateTime& value);
// h:n[:s[.z]] with an optional am/pm marker.
QRTL_API TDateTime StrToTime(const String& s);
QRTL_API bool TryStrToTime(const String& s, TDateTime& value);
