// The search-marker format on its own: the wrapping, the condition and order rewrites, the
// predicates of the operator lists and the quoting of column names.
#include <gtest/gtest.h>

#include "U_ClausulasPesquisa.h"

namespace {

// Checks the search-marker helpers as plain text functions, with no database involved.
// MontaConsultaMarcada wraps the caller's statement between a prefix and a suffix and appends the
// WHERE and ORDER BY marker lines. TrocaCondicaoPesquisa and TrocaOrdemPesquisa then each rewrite
// only the lines after their own marker. MontaPredicado, CondicaoPesquisa and IdentificadorSQL
// build the comparison, the bound value and the quoted column name. Marcada is the shared starting
// point: a five-line list wrapped in "SELECT * FROM (" and ")", which most tests then rewrite in
// turn.
TStringList Marcada(const String& consulta = "select 1 \"A\" from dual") {
  TStringList l;
  MontaConsultaMarcada(l, "SELECT * FROM (", consulta, ")");
  return l;
}

// The statement keeps its CR-LF breaks inside one list entry, so the wrapper and the markers
// always sit at indexes 0 and 2 to 4, whatever the statement's length.
TEST(Clausulas, WrappingKeepsTheCallersStatementAsOneLine) {
  TStringList l = Marcada("select a\r\nfrom t\r\norder by a");
  ASSERT_EQ(l.Count(), 5);
  EXPECT_EQ(l[0], "SELECT * FROM (");
  EXPECT_EQ(l[1], "select a\r\nfrom t\r\norder by a");
  EXPECT_EQ(l[2], ")");
  EXPECT_EQ(l[3], "/* Clausula WHERE */");
  EXPECT_EQ(l[4], "/* Clausula ORDER BY */");
}

// The order is set first and then two conditions: the second condition replaces the first instead
// of adding a line, and the order line written before them stays last.
TEST(Clausulas, ConditionsReplaceEachOtherAndKeepTheOrder) {
  TStringList l = Marcada();
  TrocaOrdemPesquisa(l, "A");
  TrocaCondicaoPesquisa(l, "WHERE \"A\" = :ValorPesquisa");
  TrocaCondicaoPesquisa(l, "WHERE \"A\" > :ValorPesquisa");
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"SELECT * FROM (", "select 1 \"A\" from dual", ")",
                                               "/* Clausula WHERE */", "WHERE \"A\" > :ValorPesquisa",
                                               "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

// The line appended after the ORDER BY marker stands for an order from the caller. The title order
// must replace it, not follow it, and a second identical call must leave exactly the text of the
// first.
TEST(Clausulas, OrderReplacesEveryLineAfterItsMarkerAndKeepsTheCondition) {
  TStringList l = Marcada();
  l.Add("ORDER BY \"B\"");  // an order given by the caller's OrderField
  TrocaCondicaoPesquisa(l, "WHERE \"A\" = :ValorPesquisa");
  TrocaOrdemPesquisa(l, "A");
  TStringList uma(l);
  TrocaOrdemPesquisa(l, "A");  // the same title twice gives the same text
  EXPECT_EQ(l.ToVector(), uma.ToVector());
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"SELECT * FROM (", "select 1 \"A\" from dual", ")",
                                               "/* Clausula WHERE */", "WHERE \"A\" = :ValorPesquisa",
                                               "/* Clausula ORDER BY */", "ORDER BY \"A\""}));
}

// Markers count only as whole list lines after the statement, so the marker text inside entry 1 is
// left as it is. UltimaLinhaMarcada then finds the markers at 3 and 5, and the added condition and
// order give seven lines.
TEST(Clausulas, MarkerTextInsideTheCallersStatementDoesNotCount) {
  TStringList l = Marcada("select 1 \"A\" from dual /* Clausula WHERE */ /* Clausula ORDER BY */");
  TrocaCondicaoPesquisa(l, "WHERE \"A\" = :ValorPesquisa");
  TrocaOrdemPesquisa(l, "A");
  EXPECT_EQ(l[1], "select 1 \"A\" from dual /* Clausula WHERE */ /* Clausula ORDER BY */");
  EXPECT_EQ(l.Count(), 7);
  EXPECT_EQ(UltimaLinhaMarcada(l, MarcadorWhere), 3);
  EXPECT_EQ(UltimaLinhaMarcada(l, MarcadorOrderBy), 5);
}

// A one-line list with no markers gets both marker lines appended by the first order change, with
// no WHERE line under its marker.
TEST(Clausulas, TextWithoutMarkersGainsBothOnTheFirstTitleClick) {
  TStringList l{"select codigo \"Código\" from t"};
  TrocaOrdemPesquisa(l, "Código");
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"select codigo \"Código\" from t", "/* Clausula WHERE */",
                                               "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
}

// An inner quote is doubled, so a"b becomes "a""b", and an empty name still gives a pair of
// quotes.
TEST(Clausulas, NamesAreDoubleQuotedWithInnerQuotesDoubled) {
  EXPECT_EQ(IdentificadorSQL("Nome"), "\"Nome\"");
  EXPECT_EQ(IdentificadorSQL("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(IdentificadorSQL(""), "\"\"");
}

// Every operator gets the same padded word: the expected values show the spaces, tab and CR-LF
// around it trimmed, the inner space kept, and the LIKE operators adding % at the start, the end
// or both.
TEST(Clausulas, PredicatesOfEveryOperator) {
  struct Caso {
    const char* operador;
    const char* comparacao;
    const char* valor;
  } casos[] = {
      {"Contendo", "LIKE :ValorPesquisa", "%ab c%"}, {"Iniciado", "LIKE :ValorPesquisa", "ab c%"},
      {"Finalizado", "LIKE :ValorPesquisa", "%ab c"}, {"=", "= :ValorPesquisa", "ab c"},
      {"<", "< :ValorPesquisa", "ab c"},             {"<=", "<= :ValorPesquisa", "ab c"},
      {">", "> :ValorPesquisa", "ab c"},             {">=", ">= :ValorPesquisa", "ab c"},
      {"<>", "<> :ValorPesquisa", "ab c"},
  };
  for (const Caso& c : casos) {
    TPredicadoPesquisa p = MontaPredicado(c.operador, " \tab c\r\n");
    EXPECT_EQ(p.Comparacao, c.comparacao) << c.operador;
    EXPECT_EQ(p.Valor, c.valor) << c.operador;
  }
}

// Only ASCII letters change case in the bound value, so "açúcar" gives "%AçúCAR%", while the
// column is wrapped in Upper or Lower. cpIdentico changes neither side.
TEST(Clausulas, CaseOptionTurnsOnlyAtoZ) {
  String valor;
  EXPECT_EQ(CondicaoPesquisa("Nome", cpMaiuscula, "Contendo", "açúcar", valor), "WHERE Upper(\"Nome\") LIKE :ValorPesquisa");
  EXPECT_EQ(valor, "%AçúCAR%");
  EXPECT_EQ(CondicaoPesquisa("Nome", cpMinuscula, "=", "AÇÚCAR", valor), "WHERE Lower(\"Nome\") = :ValorPesquisa");
  EXPECT_EQ(valor, "aÇÚcar");
  EXPECT_EQ(CondicaoPesquisa("No\"me", cpIdentico, "Iniciado", "Ab", valor), "WHERE \"No\"\"me\" LIKE :ValorPesquisa");
  EXPECT_EQ(valor, "Ab%");
}

}  // namespace
