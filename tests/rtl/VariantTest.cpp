/*
 * Checks Variant's behaviour: which kind each constructor produces, conversions between kinds and
 * to text under the current format settings, rounding and range checks on integer targets,
 * four-decimal currency, dates as day counts, UTF-16 and UTF-8 strings, arrays, object pointers
 * and comparisons. Every test runs in FormatSettingsTest, so the separators that UseBrazilian or
 * UseC set are undone in TearDown. Null and Empty behave differently throughout: Null refuses
 * numeric reads and survives conversion, while Empty reads as zero, false or "".
 */
#include <cmath>

#include "RtlFixture.h"
#include "rtl/Classes.h"
#include "rtl/Variant.h"

using VariantTest = FormatSettingsTest;

TEST_F(VariantTest, EachConstructorReportsItsKind) {
  TObject obj;
  // Both int64_t and long long map to varInt64, size_t to varUInt64, long double to plain
  // varDouble, a char16_t literal to varUString and a TObject pointer to varDispatch; a mixed list
  // becomes an array of variants.
  struct Case {
    Variant v;
    TVarType type;
  } cases[] = {
      {Variant(), varEmpty},
      {Variant::Null(), varNull},
      {Variant(true), varBoolean},
      {Variant(int8_t{-1}), varShortInt},
      {Variant(uint8_t{1}), varByte},
      {Variant(int16_t{1}), varSmallint},
      {Variant(uint16_t{1}), varWord},
      {Variant(1), varInteger},
      {Variant(1u), varLongWord},
      {Variant(int64_t{1}), varInt64},
      {Variant(1LL), varInt64},
      {Variant(size_t{1}), varUInt64},
      {Variant(1.5f), varSingle},
      {Variant(1.5), varDouble},
      {Variant(1.5L), varDouble},
      {Variant::FromCurrency(1.5), varCurrency},
      {Variant::FromDate(1.5), varDate},
      {Variant("a"), varString},
      {Variant(String("a")), varString},
      {Variant::FromOleStr("a"), varOleStr},
      {Variant(u"a"), varUString},
      {Variant(&obj), varDispatch},
      {VarArrayOf({1, "a"}), TVarType(varArray | varVariant)},
  };
  // Streaming VarTypeAsText of the expected kind labels a failed row, since the loop alone would
  // not say which case broke.
  for (const auto& c : cases) EXPECT_EQ(VarType(c.v), c.type) << VarTypeAsText(c.type);
}

TEST_F(VariantTest, NullConvertsToNothingNumeric) {
  Variant n = Variant::Null();
  EXPECT_TRUE(VarIsNull(n));
  EXPECT_FALSE(VarIsEmpty(n));
  EXPECT_EQ(VarToStr(n), "");
  // A try block rather than EXPECT_THROW, so that the message text and ClassName can be checked
  // too; FAIL is reached only if AsDouble returns normally.
  try {
    n.AsDouble();
    FAIL() << "no exception";
  } catch (const EVariantError& e) {
    EXPECT_STREQ(e.what(), "Could not convert variant of type (Null) into type (Double)");
    EXPECT_STREQ(e.ClassName(), "EVariantError");
  }
  EXPECT_THROW(n.AsInteger(), EVariantError);
  EXPECT_THROW(n.AsBoolean(), EVariantError);
  EXPECT_THROW(n.AsDateTime(), EVariantError);
  // VarAsType on Null gives Null back instead of throwing, unlike the As accessors above.
  EXPECT_TRUE(VarIsNull(VarAsType(n, varInteger)));
  // Empty is zero, false and "".
  Variant e;
  EXPECT_EQ(e.AsInteger(), 0);
  EXPECT_FALSE(e.AsBoolean());
  EXPECT_EQ(VarToStr(e), "");
  EXPECT_TRUE(VarIsClear(e));
  // Empty converted to varInteger takes on the target kind, whereas Null stays Null.
  EXPECT_EQ(VarType(VarAsType(e, varInteger)), varInteger);
}

TEST_F(VariantTest, TextAndNumbersUseTheDecimalSeparator) {
  UseBrazilian();
  EXPECT_EQ(Variant("1,5").AsDouble(), 1.5);
  // Parsing follows DecimalSeparator strictly: under ',' the dot form is not a number at all.
  EXPECT_THROW(Variant("1.5").AsDouble(), EVariantError);
  EXPECT_EQ(VarToStr(Variant(1.5)), "1,5");
  // As a double, the float 1.1f is 1.100000023841858, so the text has to come from single
  // precision to print as 1,1.
  EXPECT_EQ(VarToStr(Variant(1.1f)), "1,1");  // the single's own digits
  EXPECT_EQ(VarToStr(Variant(-42)), "-42");
  // The largest uint64_t prints in full, which it could not do through a signed 64-bit or a double
  // value.
  EXPECT_EQ(VarToStr(Variant(uint64_t{18446744073709551615u})), "18446744073709551615");
  EXPECT_EQ(Variant(" 42 ").AsInteger(), 42);
  // "2,5" reads as 2.5 and then rounds to even, giving 2; spaces around digits are accepted, as "
  // 42 " shows.
  EXPECT_EQ(Variant("2,5").AsInteger(), 2);
  UseC();
  EXPECT_EQ(Variant("1.5").AsDouble(), 1.5);
  EXPECT_EQ(VarToStr(Variant(1.5)), "1.5");
  try {
    Variant("abc").AsInteger();
    FAIL() << "no exception";
  } catch (const EVariantError& e) {
    EXPECT_STREQ(e.what(), "Could not convert variant of type (String) into type (Integer)");
  }
}

TEST_F(VariantTest, BooleanIsMinusOne) {
  // True reads as -1 as an integer; text "true" and "False" match in either case, any nonzero
  // number counts as true, and other text throws.
  EXPECT_EQ(Variant(true).AsInteger(), -1);
  EXPECT_EQ(Variant(false).AsDouble(), 0);
  EXPECT_EQ(VarToStr(Variant(true)), "True");
  EXPECT_TRUE(Variant("true").AsBoolean());
  EXPECT_FALSE(Variant("False").AsBoolean());
  EXPECT_TRUE(Variant(0.5).AsBoolean());
  EXPECT_FALSE(Variant(0).AsBoolean());
  EXPECT_EQ(VarType(VarAsType(Variant(-1), varBoolean)), varBoolean);
  EXPECT_THROW(Variant("maybe").AsBoolean(), EVariantError);
}

TEST_F(VariantTest, IntegerConversionsRoundToEvenAndCheckRange) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {-0.6, -1}};
  for (const auto& c : cases) EXPECT_EQ(Variant(c.value).AsInteger(), c.expected) << c.value;
  // Each target kind checks its range: 300 exceeds a byte, -1 is below a Word, 2^40 exceeds a
  // 32-bit integer, 1e300 exceeds both int64 and single, and NaN has no integer value.
  EXPECT_THROW(Variant(300).ConvertTo(varByte), EVariantError);
  EXPECT_THROW(Variant(-1).ConvertTo(varWord), EVariantError);
  EXPECT_THROW(Variant(int64_t{1} << 40).AsInteger(), EVariantError);
  EXPECT_THROW(Variant(1e300).AsInt64(), EVariantError);
  EXPECT_THROW(Variant(NAN).AsInteger(), EVariantError);
  EXPECT_THROW(Variant(1e300).ConvertTo(varSingle), EVariantError);
  // The byte limit 255 itself is accepted.
  EXPECT_EQ(Variant(255).ConvertTo(varByte).AsInteger(), 255);
  EXPECT_EQ(Variant(INT64_MIN).AsInt64(), INT64_MIN);
  // 9223372036854775807 would round to 2^63 as a double and overflow, so the text has to be parsed
  // as an integer.
  EXPECT_EQ(Variant("9223372036854775807").AsInt64(), INT64_MAX);  // exact, not via a double
  Variant v = VarAsType(Variant("42"), varInteger);
  EXPECT_EQ(VarType(v), varInteger);
  EXPECT_EQ(v.AsInteger(), 42);
}

TEST_F(VariantTest, CurrencyKeepsFourDecimals) {
  UseBrazilian();
  // Currency stores four decimals: 1.23456 becomes 1.2346, and text drops trailing zeros, so 12
  // prints as "12".
  EXPECT_EQ(VarToStr(Variant::FromCurrency(1.23456)), "1,2346");
  EXPECT_EQ(VarToStr(Variant::FromCurrency(1.00005)), "1,0001");  // half away from zero
  // A negative half also rounds away from zero: -0.00005 becomes -0.0001, keeping the sign.
  EXPECT_EQ(VarToStr(Variant::FromCurrency(-0.00005)), "-0,0001");
  EXPECT_EQ(VarToStr(Variant::FromCurrency(12)), "12");
  EXPECT_EQ(VarToStr(Variant::FromCurrency(-92233720368547.5807L)), "-92233720368547,5807");
  // 1e16 is outside the currency range, so construction itself throws.
  EXPECT_THROW(Variant::FromCurrency(1e16), EVariantError);
  // AsDouble returns the rounded stored value 1.2346, not 1.23456; DOUBLE_EQ is used because
  // 1.2346 has no exact binary form.
  EXPECT_DOUBLE_EQ(Variant::FromCurrency(1.23456).AsDouble(), 1.2346);
  EXPECT_EQ(VarToStr(VarAsType(Variant("2,5"), varCurrency)), "2,5");
  // Currency to integer also rounds to even: 2.5 gives 2.
  EXPECT_EQ(Variant::FromCurrency(2.5).AsInteger(), 2);
}

TEST_F(VariantTest, DatesTravelAsDoubles) {
  UseBrazilian();
  TDateTime day = EncodeDate(2026, 3, 5);
  // A whole day count prints with ShortDateFormat only; a fraction of 0.5 adds the time 12:00:00.
  EXPECT_EQ(VarToStr(Variant::FromDate(day)), "05/03/2026");
  EXPECT_EQ(VarToStr(Variant::FromDate(day + 0.5)), "05/03/2026 12:00:00");
  EXPECT_EQ(Variant::FromDate(day).AsDouble(), day);
  // A Variant built directly from the TDateTime value still gives the same value back from
  // AsDateTime.
  EXPECT_EQ(Variant(day).AsDateTime(), day);
  // The text is parsed with the Brazilian date separator and format, giving the same value as
  // EncodeDate.
  Variant d = VarAsType(Variant("05/03/2026"), varDate);
  EXPECT_EQ(VarType(d), varDate);
  EXPECT_EQ(d.AsDateTime(), day);
  EXPECT_EQ(VarType(VarAsType(Variant::FromDate(day), varDouble)), varDouble);
}

TEST_F(VariantTest, StringKindsAreUtf8Outside) {
  // The last character lies outside the Basic Multilingual Plane, so its UTF-16 form is a
  // surrogate pair that has to survive conversion to UTF-8 and back.
  Variant w(u"ação €𝄞");
  EXPECT_EQ(VarToStr(w), "ação €𝄞");
  Variant back = VarAsType(Variant("ação €𝄞"), varUString);
  EXPECT_EQ(VarType(back), varUString);
  EXPECT_EQ(back, w);
  // A number converts to the OLE string kind and reads back as decimal text.
  Variant ole = VarAsType(Variant(7), varOleStr);
  EXPECT_EQ(VarType(ole), varOleStr);
  EXPECT_EQ(VarToStr(ole), "7");
  EXPECT_EQ(VarToStr(VarAsType(Variant(u"x"), varString)), "x");
}

TEST_F(VariantTest, ArraysAndObjects) {
  Variant a = VarArrayOf({1, "a", Variant::Null()});
  EXPECT_TRUE(a.IsArray());
  // ASSERT stops here, so the element index below never reads past a shorter array.
  ASSERT_EQ(a.AsArray().size(), 3u);
  EXPECT_EQ(a.AsArray()[1].AsString(), "a");
  // Scalar accessors throw on arrays, and AsArray throws on scalars.
  EXPECT_THROW(a.AsInteger(), EVariantError);
  EXPECT_THROW(Variant(1).AsArray(), EVariantError);
  EXPECT_EQ(a, VarArrayOf({1, "a", Variant::Null()}));
  // Array equality compares element by element and needs equal lengths: dropping the trailing Null
  // makes the arrays unequal.
  EXPECT_NE(a, VarArrayOf({1, "a"}));
  TObject obj;
  Variant o(&obj);
  EXPECT_EQ(o.AsObject(), &obj);
  EXPECT_FALSE(VarIsClear(o));
  // A null object pointer counts as clear; a non-null one does not.
  EXPECT_TRUE(VarIsClear(Variant(static_cast<TObject*>(nullptr))));
  EXPECT_THROW(o.AsString(), EVariantError);
  EXPECT_THROW(Variant(1).AsObject(), EVariantError);
}

TEST_F(VariantTest, Comparisons) {
  UseC();
  // Numbers of different kinds compare by value, numeric text compares with numbers under UseC,
  // and Boolean true equals -1.
  EXPECT_EQ(Variant(1), Variant(1.0));
  EXPECT_EQ(Variant(int64_t{5}), Variant(uint8_t{5}));
  EXPECT_EQ(Variant("10"), Variant(10));
  EXPECT_EQ(Variant(true), Variant(-1));
  EXPECT_EQ(Variant::FromCurrency(1.5), Variant(1.5));
  // Text that is not numeric is unequal to a number instead of throwing; string comparison is
  // case-sensitive.
  EXPECT_NE(Variant("abc"), Variant(1));
  EXPECT_NE(Variant("a"), Variant("A"));
  // Null equals only Null; Empty equals 0 and "".
  EXPECT_EQ(Variant::Null(), Variant::Null());
  EXPECT_NE(Variant::Null(), Variant(0));
  EXPECT_NE(Variant::Null(), Variant());
  EXPECT_EQ(Variant(), Variant(0));
  EXPECT_EQ(Variant(), Variant(""));
  EXPECT_TRUE(Variant("a") < Variant("b"));
  EXPECT_TRUE(Variant(2) > Variant(1.5));
  // As doubles, both values round to 9223372036854775808, so they can only be ordered by integer
  // comparison.
  EXPECT_TRUE(Variant(INT64_MAX) > Variant(INT64_MAX - 1));  // no rounding through a double
  // Every ordering against Null is false, so >= is not the negation of <; VarCompareValue reports
  // vrNotEqual instead.
  EXPECT_FALSE(Variant::Null() < Variant(1));
  EXPECT_FALSE(Variant::Null() >= Variant(1));
  EXPECT_EQ(VarCompareValue(Variant(1), Variant(2)), vrLessThan);
  EXPECT_EQ(VarCompareValue(Variant::Null(), Variant(2)), vrNotEqual);
}
