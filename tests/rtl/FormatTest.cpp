/*
 * Tests number text under the two separator sets the fixture switches between. UseBrazilian uses a
 * comma decimal point and dot grouping, and UseC uses the reverse. FormatFloat pictures are
 * checked with positive, negative and zero sections, grouping, quoted literals and exponents.
 * FloatToStrF and FloatToStr are checked for precision, rounding and the switch to exponent form.
 * StrToFloat is checked for strict parsing. A separate test reads the settings filled from the
 * process locale.
 */
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "RtlFixture.h"

namespace {

// One picture and value with the expected text under the Brazilian and the C separators.
struct FloatCase {
  const char* format;
  long double value;
  const char* brazilian;
  const char* c;
};

}  // namespace

// ctest runs this program under LC_ALL=C and LC_ALL=pt_BR.UTF-8.
TEST(FormatSettingsLocale, SeparatorsAndDateFormatComeFromTheLocale) {
  const char* env = std::getenv("LC_ALL");
  const TFormatSettings& fs = FormatSettings();
  // When pt_BR is asked for but setlocale reports another numeric locale, it is not installed and
  // the test is skipped. Any LC_ALL other than pt_BR or C checks only the separators and time
  // formats below.
  if (env && std::strncmp(env, "pt_BR", 5) == 0) {
    const char* active = std::setlocale(LC_NUMERIC, nullptr);
    if (!active || std::strncmp(active, "pt_BR", 5) != 0) GTEST_SKIP() << "locale " << env << " is not installed";
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(fs.LongMonthNames[2], "março");
  } else if (env && std::strcmp(env, "C") == 0) {
    EXPECT_EQ(fs.DecimalSeparator, '.');
    EXPECT_EQ(fs.ThousandSeparator, ',');  // "C" has none
    EXPECT_EQ(fs.ShortDateFormat, "mm/dd/yy");
    EXPECT_EQ(fs.LongMonthNames[2], "March");
  }
  EXPECT_EQ(fs.DateSeparator, '/');
  EXPECT_EQ(fs.TimeSeparator, ':');
  EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(fs.ShortTimeFormat, "hh:nn");
}

using FormatFloatTest = FormatSettingsTest;

TEST_F(FormatFloatTest, PicturesUnderBothSeparatorSets) {
  // Sections are positive;negative;zero. A value that rounds to zero at the picture's decimals
  // takes the zero section, or the first section unsigned: -0.001 at two decimals prints "zero". A
  // comma anywhere before the decimals turns on grouping, as in ",0" and "Total:,0". Halves round
  // away from zero: 2.5 gives 3 and -2.5 gives -3. "#" alone prints nothing for 0. After E, the
  // zeros give the least number of exponent digits. E+ always signs the exponent, and E- signs it
  // only when negative.
  const FloatCase cases[] = {
      {"#,0.000;-#,0.000", -1234.5L, "-1.234,500", "-1,234.500"},
      {"#,0.000;-#,0.000", 1234.5L, "1.234,500", "1,234.500"},
      {"#,0.000;-#,0.000", -0.0004L, "0,000", "0.000"},  // rounds to zero: first section, no sign
      {"#,0.000;-#,0.000", 0, "0,000", "0.000"},
      {"#,##0.00", 1234567.891L, "1.234.567,89", "1,234,567.89"},
      {"#,##0.00", -1234567.891L, "-1.234.567,89", "-1,234,567.89"},
      {"#,##0.00", 0.5L, "0,50", "0.50"},
      {"#,##0.00", 999.999L, "1.000,00", "1,000.00"},
      {",0", 1234567, "1.234.567", "1,234,567"},
      {",0", 12, "12", "12"},
      {",0", -1234, "-1.234", "-1,234"},
      {"0", 2.5L, "3", "3"},
      {"0", -2.5L, "-3", "-3"},
      {"0", -0.4L, "0", "0"},
      {"0", 123456789012.0L, "123456789012", "123456789012"},
      {"0.00", 1.005, "1,01", "1.01"},  // the double's decimal digits, not its binary expansion
      {"0.00", 2.675, "2,68", "2.68"},
      {"0.##", 1, "1", "1"},
      {"0.##", 1.5L, "1,5", "1.5"},
      {"#.##", 0.25L, ",25", ".25"},
      {"#", 0, "", ""},
      {"000", 7, "007", "007"},
      {"0.00;(0.00)", -1.5L, "(1,50)", "(1.50)"},
      {"0.00;-0.00;\"zero\"", 0, "zero", "zero"},
      {"0.00;-0.00;\"zero\"", -0.001L, "zero", "zero"},
      {"\"R$ \"#,##0.00", 1234.5L, "R$ 1.234,50", "R$ 1,234.50"},
      {"'#'0", 5, "#5", "#5"},
      {"Total:,0", 1234, "Total:1.234", "Total:1,234"},
      {"#,0;-#,0", -1234.5L, "-1.235", "-1,235"},
      {"#,0.00;-#,0.00", 0.125L, "0,13", "0.13"},
      {"0.00E+00", 12345, "1,23E+04", "1.23E+04"},
      {"0.0E-0", 0.00012L, "1,2E-4", "1.2E-4"},
  };
  // The settings switch before each check, so every case runs under both separator sets.
  for (const auto& c : cases) {
    UseBrazilian();
    EXPECT_EQ(FormatFloat(c.format, c.value), c.brazilian) << c.format << " " << static_cast<double>(c.value);
    UseC();
    EXPECT_EQ(FormatFloat(c.format, c.value), c.c) << c.format << " " << static_cast<double>(c.value);
  }
}

// Precision counts significant digits and is applied before the decimals are padded. 1234.5678 at
// precision 6 becomes 1234.57, shown with 4 decimals as 1234,5700. When the integer digits exceed
// precision, ffFixed switches to exponent form: 123456789 at precision 4 gives 1,235E8. For
// ffExponent, digits is the least number of exponent digits, so 3 gives E-003. A result that
// rounds to zero, such as -0.001 or -0.0, has no sign.
TEST_F(FormatFloatTest, FloatToStrFFixedAndNumber) {
  UseBrazilian();
  struct Case {
    long double value;
    TFloatFormat format;
    int precision, digits;
    const char* expected;
  } cases[] = {
      {1234.5L, TFloatFormat::ffFixed, 20, 2, "1234,50"},
      {1234.5L, TFloatFormat::ffNumber, 20, 2, "1.234,50"},
      {-1234.5L, TFloatFormat::ffNumber, 18, 0, "-1.235"},  // half away from zero
      {0.125L, TFloatFormat::ffFixed, 15, 2, "0,13"},
      {-0.125L, TFloatFormat::ffFixed, 15, 2, "-0,13"},
      {-0.001L, TFloatFormat::ffFixed, 15, 2, "0,00"},
      {1.005, TFloatFormat::ffFixed, 15, 2, "1,01"},
      {1.005L, TFloatFormat::ffFixed, 20, 2, "1,01"},
      {999.995, TFloatFormat::ffFixed, 15, 2, "1000,00"},
      {1234.5678L, TFloatFormat::ffFixed, 6, 4, "1234,5700"},  // precision before decimals
      {0, TFloatFormat::ffFixed, 20, 0, "0"},
      {-0.0L, TFloatFormat::ffNumber, 20, 2, "0,00"},
      {1234567.0L, TFloatFormat::ffNumber, 20, 0, "1.234.567"},
      {0.1L + 0.2L, TFloatFormat::ffFixed, 20, 18, "0,300000000000000000"},
      {123456789.0L, TFloatFormat::ffFixed, 4, 0, "1,235E8"},  // more integer digits than precision
      {1e25L, TFloatFormat::ffNumber, 20, 0, "1E25"},
      {1.5L, TFloatFormat::ffExponent, 4, 2, "1,500E+00"},
      {-0.00123L, TFloatFormat::ffExponent, 3, 3, "-1,23E-003"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected)
        << static_cast<double>(c.value) << " " << c.precision << " " << c.digits;
  EXPECT_EQ(FloatToStrF(NAN, TFloatFormat::ffFixed, 15, 2), "NAN");
  EXPECT_EQ(FloatToStrF(-INFINITY, TFloatFormat::ffFixed, 15, 2), "-INF");
}

// General form keeps 15 significant digits. 0.1 + 0.2 is 0.30000000000000004 and shows as 0,3, and
// 1/3 shows fifteen threes. Exponent form starts below 0.00001 (0.000001 gives 1E-6) and at 1e20.
TEST_F(FormatFloatTest, FloatToStrGeneral) {
  UseBrazilian();
  EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
  EXPECT_EQ(FloatToStr(-5), "-5");
  EXPECT_EQ(FloatToStr(123.456), "123,456");
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  EXPECT_EQ(FloatToStr(0.00001), "0,00001");
  EXPECT_EQ(FloatToStr(0.000001), "1E-6");
  EXPECT_EQ(FloatToStr(1.0 / 3), "0,333333333333333");
  UseC();
  EXPECT_EQ(FloatToStr(2.5), "2.5");
}

// Accepts only the current decimal separator, never grouping. The sign must touch the digits.
// Spaces around the text are allowed, but a tab is not. An exponent needs digits after e.
TEST_F(FormatFloatTest, StrToFloatReadsOnlyTheDecimalSeparator) {
  UseBrazilian();
  struct Case {
    const char* text;
    bool ok;
    long double value;
  } cases[] = {
      {"1234,5", true, 1234.5L}, {" -1,5 ", true, -1.5L}, {"+2", true, 2},     {"1,5e3", true, 1500},
      {",5", true, 0.5L},        {"1.5", false, 0},       {"1.234,5", false, 0}, {"", false, 0},
      {",", false, 0},           {"abc", false, 0},       {"1e", false, 0},    {"1,5x", false, 0},
      {"- 1", false, 0},         {"\t1", false, 0},
  };
  for (const auto& c : cases) {
    long double v = -99;
    EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  double d = 0;
  // 1e400 is beyond double's range, so the double overload fails while the long double one reads
  // it.
  EXPECT_FALSE(TryStrToFloat("1e400", d));
  long double e = 0;
  EXPECT_TRUE(TryStrToFloat("1e400", e));
  UseC();
  EXPECT_EQ(StrToFloat("1.5"), 1.5L);
  // Under C settings the comma is no longer a decimal separator.
  EXPECT_FALSE(TryStrToFloat("1,5", e));
}

// Each text has at most 14 significant digits, which fit in precision 20, so two decimals come
// back unchanged.
TEST_F(FormatFloatTest, TextRoundTripsThroughTheExtendedType) {
  UseBrazilian();
  // What a numeric field does: text to extended, back to fixed text with its decimals.
  for (const char* text : {"0,10", "1234,56", "99999999,99", "0,01", "123456789012,35"})
    EXPECT_EQ(FloatToStrF(StrToFloat(text), TFloatFormat::ffFixed, 20, 2), text);
}
