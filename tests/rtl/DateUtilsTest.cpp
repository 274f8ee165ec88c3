/*
 * Tests dates as day counts from 30 December 1899, with the time of day as the fraction. The
 * fixture uses Brazilian settings and a frozen clock. Encoding and decoding are checked across
 * years 1 to 9999 and before day 0. Rounding to the millisecond can carry into the next day. The
 * now provider feeds Date and Time. FormatDateTime specifiers and parsing that follows the short
 * date order are also checked.
 */
#include <ctime>

#include "RtlFixture.h"
#include "rtl/DateUtils.h"

namespace {

// Freezes the clock for one test.
class DateTest : public FormatSettingsTest {
 protected:
  // Freezes now at 16 December 2026, 09:30. Date() and Time() use this value, as do a parsed date
  // with no year and the two-digit year window.
  void SetUp() override {
    FormatSettingsTest::SetUp();
    UseBrazilian();
    SetNowProvider([] { return EncodeDate(2026, 12, 16) + EncodeTime(9, 30, 0, 0); });
  }
  void TearDown() override {
    // An empty provider returns Date and Time to the system clock, so later tests are not left
    // frozen.
    SetNowProvider({});
    FormatSettingsTest::TearDown();
  }
};

}  // namespace

// 1900-01-01 is 2 because 1899-12-31 is day 1. DayOfWeek counts Sunday as 1 through Saturday as 7,
// for negative days too. 2024 is a leap year, while 2023 and the century year 1900 are not. Year
// 0, month 13 and hour 24 are rejected.
TEST_F(DateTest, DayCountFrom30December1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2026, 12, 16), 46372);
  EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 16)), 4);  // Wednesday
  EXPECT_EQ(DayOfWeek(0), 7);                         // Saturday
  EXPECT_EQ(DayOfWeek(-1), 6);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeDate(2026, 13, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST_F(DateTest, EncodeDecodeRoundTripOverTheWholeRange) {
  // Steps through years 37 apart, checking the first and last day of January, February and
  // December.
  for (int y = 1; y <= 9999; y += 37) {
    for (Word m : {1, 2, 12}) {
      Word last = m == 2 ? (IsLeapYear(static_cast<Word>(y)) ? 29 : 28) : 31;
      for (Word d : {Word(1), last}) {
        Word yy = 0, mm = 0, dd = 0;
        TDateTime day = EncodeDate(static_cast<Word>(y), m, d);
        // For days before day 0 the fraction counts forward from a more negative number. Day -1 at
        // 18:00 is therefore -1.75, while day 5 at 18:00 is 5.75.
        DecodeDate(day < 0 ? day - 0.75 : day + 0.75, yy, mm, dd);  // 18:00 that day
        ASSERT_EQ(yy, y);
        ASSERT_EQ(mm, m);
        ASSERT_EQ(dd, d);
      }
    }
  }
}

TEST_F(DateTest, TimeFractionAndDaysBefore1899) {
  Word h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{23, 59, 59, 999}));
  // -1.25 is 29 December 1899 at 06:00: the fraction counts forward even before day 0.
  Word y = 0, m = 0, d = 0;
  DecodeDate(-1.25, y, m, d);
  DecodeTime(-1.25, h, n, s, ms);
  EXPECT_EQ((std::vector<int>{y, m, d, h, n}), (std::vector<int>{1899, 12, 29, 6, 0}));
  // Less than half a millisecond before midnight is midnight of the next day.
  TDateTime almost = EncodeDate(2026, 12, 16) + 0.9999999999;
  EXPECT_EQ(DateOf(almost), EncodeDate(2026, 12, 17));
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", almost), "17/12/2026 00:00:00.000");
}

TEST_F(DateTest, NowFollowsTheProvider) {
  EXPECT_EQ(Date(), EncodeDate(2026, 12, 16));
  EXPECT_DOUBLE_EQ(Time(), EncodeTime(9, 30, 0, 0));
  SetNowProvider({});
  // The system clock again: compare with the C library's idea of today.
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  TDateTime today = EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                               static_cast<Word>(local.tm_mday));
  // Allows a day's difference in case midnight passes between the two reads.
  EXPECT_NEAR(Date(), today, 1.0);
}

// The cases cover the following: m right after h is minutes; am/pm and A/P switch to a 12-hour
// clock; zzz is milliseconds; text in single or double quotes is copied; ddddd is the short date;
// c is the short date plus the long time.
TEST_F(DateTest, FormatDateTimeSpecifiers) {
  TDateTime dt = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45);
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy", "05/03/2026"},
      {"dd/mm/yyyy hh:nn:ss", "05/03/2026 14:07:09"},
      {"hh:nn", "14:07"},
      {"dd/mm/yyyy h:nn:ss", "05/03/2026 14:07:09"},
      {"h:n:s", "14:7:9"},
      {"d/m/yy", "5/3/26"},
      {"hh:mm", "14:07"},  // m after h is the minute
      {"mm/yyyy", "03/2026"},
      {"h:nn am/pm", "2:07 pm"},
      {"h:nn A/P", "2:07 P"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"'at' hh\"h\"", "at 14h"},
      {"ddddd", "05/03/2026"},
      {"c", "05/03/2026 14:07:09"},
      {"mmm", "Mar"},
      {"dddd", "Thursday"},
  };
  // The name arrays are zero-based. March, month 3, is at index 2, and Thursday is at index 4 when
  // Sunday is at 0.
  FormatSettings().ShortMonthNames[2] = "Mar";
  FormatSettings().LongDayNames[4] = "Thursday";
  FormatSettings().LongTimeFormat = "hh:nn:ss";
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, dt), c.expected) << c.format;
  EXPECT_EQ(DateTimeToStr(EncodeDate(2026, 3, 5)), "05/03/2026");  // midnight: no time
  // A / in the format prints the current DateSeparator, not a literal slash.
  FormatSettings().DateSeparator = '-';
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dt), "05-03-2026");
  // Hour 0 on a 12-hour clock prints as 12.
  EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
}

// Parsing follows the short date order (dd/mm/yyyy here). Spaces around parts are allowed. A date
// with no year takes the frozen current year. Trailing text, a separator other than the setting,
// an empty text, 31 February and month 13 all fail.
TEST_F(DateTest, StrToDateFollowsTheShortDateOrder) {
  struct Case {
    const char* text;
    bool ok;
    Word y, m, d;
  } cases[] = {
      {"05/03/2026", true, 2026, 3, 5},
      {" 5 / 3 / 2026 ", true, 2026, 3, 5},
      {"5/3/26", true, 2026, 3, 5},
      {"5/3/75", true, 2075, 3, 5},  // window: 1976 .. 2075 in 2026
      {"5/3/76", true, 1976, 3, 5},
      {"5/3/0", true, 2000, 3, 5},
      {"05/03", true, 2026, 3, 5},  // the current year
      {"29/02/2024", true, 2024, 2, 29},
      {"31/02/2026", false, 0, 0, 0},
      {"05/03/2026 x", false, 0, 0, 0},
      {"05-03-2026", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"05/13/2026", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    TDateTime v = -1;
    ASSERT_EQ(TryStrToDate(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, EncodeDate(c.y, c.m, c.d)) << c.text;
    }
  }
  EXPECT_THROW(StrToDate("31/02/2026"), EConvertError);
  // Changing ShortDateFormat changes the order in which parts are read. For yyyy-mm-dd the
  // separator must also change to '-'.
  FormatSettings().ShortDateFormat = "mm/dd/yyyy";
  EXPECT_EQ(StrToDate("03/05/2026"), EncodeDate(2026, 3, 5));
  FormatSettings().ShortDateFormat = "yyyy-mm-dd";
  FormatSettings().DateSeparator = '-';
  EXPECT_EQ(StrToDate("2026-03-05"), EncodeDate(2026, 3, 5));
}

TEST_F(DateTest, StrToDateTimeAndBack) {
  TDateTime v = StrToDateTime("05/03/2026 14:07:09");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", v), "05/03/2026 14:07:09");
  // Date-only text gives midnight.
  EXPECT_EQ(StrToDateTime("05/03/2026"), EncodeDate(2026, 3, 5));
  EXPECT_DOUBLE_EQ(StrToTime("2:30 pm"), EncodeTime(14, 30, 0, 0));
  // 12:00 am is midnight, time 0. An hour over 12 with am/pm is rejected, and so is hour 25.
  EXPECT_DOUBLE_EQ(StrToTime("12:00 am"), 0);
  EXPECT_THROW(StrToDateTime("05/03/2026 25:00"), EConvertError);
  EXPECT_THROW(StrToTime("13:00 pm"), EConvertError);
}
