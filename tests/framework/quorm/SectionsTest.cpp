// Optional SQL sections and the text replacement they rest on: no database needed, the query only
// reads its parameters from the text.
#include <gtest/gtest.h>

#include "U_QUORM.h"
#include "db/DBTables.h"

namespace {
struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  const char* expected;
};

TEST(SubstituiTexto, ReplacesLeftToRightWithoutOverlapOrRescan) {
  const ReplaceCase cases[] = {
      {"a:b::c", ":", "::", "a::b::::c"},      // one single and one double colon: two and four
      {"a::b::::c", "::", ":", "a:b::c"},      // and back to where it started
      {"aaa", "aa", "b", "ba"},                // occurrences do not overlap
      {"xax", "a", "aa", "xaax"},              // what a replacement brought in is not searched
      {"abc", "", "z", "abc"},                 // an empty pattern changes nothing
      {"ABC", "b", "x", "ABC"},                // exact case
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SubstituiTexto(c.text, c.from, c.to), c.expected) << c.text;
}

class Sections : public ::testing::Test {
 protected:
  TQuery q{nullptr};
  void SetText(const String& text) { q.SQL().SetText(text); }
  String Text() const { return q.SQL().Text(); }
  bool HasParam(const char* name) const { return q.Params().FindParam(name) != nullptr; }
};

const char* const kUnion =
    "SELECT 1 FROM T WHERE a = :DATA_INICIAL\r\n"
    "/*PRODUTO(I)*/AND p = :CODIGO_PRODUTO/*PRODUTO(F)*/\r\n"
    "/*LINHA(I)*/AND l = NVL(:CODIGO_LINHA,'0') AND t::text = 'x'/*LINHA(F)*/\r\n"
    "UNION ALL\r\n"
    "SELECT 2 FROM U WHERE a = :DATA_INICIAL\r\n"
    "/*PRODUTO(I)*/AND p = :CODIGO_PRODUTO/*PRODUTO(F)*/\r\n";

TEST_F(Sections, SwitchingOffTurnsEachOccurrenceIntoOneCommentWithoutParameters) {
  SetText(kUnion);
  AlternaSecoesSQL(&q, {"PRODUTO"}, false);
  EXPECT_EQ(Text(),
            "SELECT 1 FROM T WHERE a = :DATA_INICIAL\r\n"
            "/*PRODUTO(R)AND p = ::CODIGO_PRODUTOPRODUTO(R)*/\r\n"
            "/*LINHA(I)*/AND l = NVL(:CODIGO_LINHA,'0') AND t::text = 'x'/*LINHA(F)*/\r\n"
            "UNION ALL\r\n"
            "SELECT 2 FROM U WHERE a = :DATA_INICIAL\r\n"
            "/*PRODUTO(R)AND p = ::CODIGO_PRODUTOPRODUTO(R)*/\r\n");
  EXPECT_FALSE(HasParam("CODIGO_PRODUTO"));
  EXPECT_TRUE(HasParam("CODIGO_LINHA"));
  EXPECT_TRUE(HasParam("DATA_INICIAL"));
}

TEST_F(Sections, OffAndOnAgainGivesTheTextBackCharacterForCharacter) {
  SetText(kUnion);
  AlternaSecoesSQL(&q, {"PRODUTO", "LINHA"}, false);
  EXPECT_NE(Text().find("t::::text"), String::npos);
  AlternaSecoesSQL(&q, {"LINHA", "PRODUTO"}, true);
  EXPECT_EQ(Text(), kUnion);
}

TEST_F(Sections, CasesThatChangeNothing) {
  const struct {
    const char* what;
    std::vector<String> names;
    bool enable;
  } cases[] = {
      {"a name that does not occur", {"FAMILIA"}, false},
      {"a section already on", {"PRODUTO"}, true},
      {"a name in another case", {"produto"}, false},
      {"an empty list", {}, false},
  };
  for (const auto& c : cases) {
    SetText(kUnion);
    AlternaSecoesSQL(&q, c.names, c.enable);
    EXPECT_EQ(Text(), kUnion) << c.what;
  }
  // Only one of the two markers of a name.
  const char* half = "SELECT 1 FROM T\r\n/*GRUPO(I)*/AND g = :CODIGO_GRUPO\r\n";
  SetText(half);
  AlternaSecoesSQL(&q, {"GRUPO"}, false);
  EXPECT_EQ(Text(), half);
  // Switching off twice equals switching off once.
  SetText(kUnion);
  AlternaSecoesSQL(&q, {"PRODUTO"}, false);
  String once = Text();
  AlternaSecoesSQL(&q, {"PRODUTO"}, false);
  EXPECT_EQ(Text(), once);
}

TEST_F(Sections, ParametersLeaveWithTheirSectionAndReturnWithoutTheirValues) {
  SetText(kUnion);
  q.ParamByName("DATA_INICIAL")->SetAsFloat(46000);
  q.ParamByName("CODIGO_PRODUTO")->SetAsFloat(7);
  AlternaSecoesSQL(&q, {"PRODUTO"}, false);
  EXPECT_FALSE(HasParam("CODIGO_PRODUTO"));
  AlternaSecoesSQL(&q, {"PRODUTO"}, true);
  ASSERT_TRUE(HasParam("CODIGO_PRODUTO"));
  EXPECT_FALSE(q.ParamByName("CODIGO_PRODUTO")->Bound());
  // A value outside every section survives both rewrites.
  EXPECT_DOUBLE_EQ(q.ParamByName("DATA_INICIAL")->AsFloat(), 46000);
}
}  // namespace
