// The rewriter on texts alone: what reaches the server for each construct of Oracle's dialect.
#include <gtest/gtest.h>

#include <set>

#include "db/DB.h"
#include "db/OracleDialect.h"

using quorm::db::OracleDialect;
using quorm::db::PackageSet;
using quorm::db::ParamNames;
using quorm::db::RewriteResult;
using quorm::db::SqlStatement;

namespace {

// Package names known to the rewriter: calls through them become schema.package__procedure
// functions, as the token and block tests show.
const PackageSet kPackages{"quorm.pkg_quorm", "quorm_fis.pkg_inconsistencia_contabil"};

// Rewrites with kPackages and expects exactly one statement; it returns "" when there is none, so
// the caller's comparison also fails and shows the text.
String One(const String& sql) {
  RewriteResult r = OracleDialect::Rewrite(sql, kPackages);
  EXPECT_EQ(r.statements.size(), 1u) << sql;
  return r.statements.empty() ? String() : r.statements[0].text;
}

bool Contains(const String& s, const String& part) { return s.find(part) != String::npos; }

}  // namespace

// Names are listed once, in order of first use, matching case-insensitively and keeping the first
// spelling (":a" then ":A" gives "a"). Names inside comments count, names in quotes do not, "::"
// is no parameter, and digits make a name.
TEST(ParamNames, ReadAsTheEngineReadsThem) {
  struct Case {
    const char* sql;
    std::vector<String> names;
  } cases[] = {
      {"select :a, :B from t where x = :A", {"a", "B"}},
      {"select ':no' \":neither\" from t where a = :yes", {"yes"}},
      {"select 1 /* :inside */ from t -- :line\n", {"inside", "line"}},
      {"select a::b, 'x' from t /*S(R) and c = ::c S(R)*/", {}},
      {"begin x := :val; end;", {"val"}},
      {"select * from t where k = :1", {"1"}},
      {"select :imprime_quebra_linha, :IMPRIME_QUEBRA_LINHA from t", {"imprime_quebra_linha"}},
  };
  for (auto& c : cases) EXPECT_EQ(ParamNames(c.sql), c.names) << c.sql;
}

TEST(OracleDialect, ParametersBecomeNumberedPlaceholdersOnePerOccurrence) {
  // each occurrence its own placeholder, so that each takes the type its place needs
  RewriteResult r = OracleDialect::Rewrite("select :A, :b, :a from t /* :c ::d */ where e = ':f'");
  ASSERT_EQ(r.statements.size(), 1u);
  // Comments keep their text except that "::" becomes ":". Quoted text is left as it is.
  // Placeholders are numbered in order of occurrence.
  EXPECT_EQ(r.statements[0].text, "select $1, $2, $3 from t /* :c :d */ where e = ':f'");
  // Params keep each occurrence's own spelling, so $1 and $3 both bind the one parameter a.
  EXPECT_EQ(r.statements[0].params, (std::vector<String>{"A", "b", "a"}));
  EXPECT_TRUE(r.ReturnsRows());
}

// The cases cover the following: bare USER and SYSDATE become compat functions while qualified
// ones stay; known package calls gain "__" and "()"; DELETE gains FROM; LIKE operands are cast to
// text; '' becomes NULL; MINUS becomes EXCEPT; all-uppercase quoted names fold to lowercase;
// quotes and comments are left untouched.
TEST(OracleDialect, TokenRewrites) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"select user \"USER\" from dual", "select quorm_compat.oracle_user() \"user\" from dual"},
      {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT quorm_compat.sysdate() \"Data\" FROM DUAL"},
      {"select t.user, t.sysdate from t", "select t.user, t.sysdate from t"},
      {"select QUORM.PKG_QUORM.Get_Empresa EMPRESA from dual", "select quorm.pkg_quorm__get_empresa() AS EMPRESA from dual"},
      {"select quorm.pkg_quorm.get_empresa(1) from dual", "select quorm.pkg_quorm__get_empresa(1) from dual"},
      {"select quorm.other.f from dual", "select quorm.other.f from dual"},
      {"delete quorm.quorm_session where name like '*BDE*%'",
       "delete FROM quorm.quorm_session where CAST(name AS text) like '*BDE*%'"},
      {"delete from t", "delete from t"},
      {"select a from t where b = ''", "select a from t where b = NULL"},
      {"select 'it''s' from t", "select 'it''s' from t"},
      {"select a from x minus select a from y", "select a from x EXCEPT select a from y"},
      {"select \"NOME\", \"Código\", \"CÓDIGO\" from t", "select \"nome\", \"Código\", \"código\" from t"},
      {"select 'SYSDATE || USER' from t -- USER", "select 'SYSDATE || USER' from t -- USER"},
  };
  // One also checks that each case yields a single statement.
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.expected) << c.sql;
}

// A literal search uses "=", a null search uses IS NULL, and any other search uses IS NOT DISTINCT
// FROM, so NULL matches NULL. Each :p occurrence gets its own number.
TEST(OracleDialect, DecodeBecomesCaseWhereNullMatchesNull) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"select decode(a, 1, 'x', 'y') from t", "select (CASE WHEN (a) = 1 THEN 'x' ELSE 'y' END) from t"},
      {"select decode(a, null, 0, a) from t", "select (CASE WHEN (a) IS NULL THEN 0 ELSE a END) from t"},
      {"select decode(a, b, 1) from t", "select (CASE WHEN (a) IS NOT DISTINCT FROM (b) THEN 1 END) from t"},
      // a text first result makes the others text, as Oracle converts them
      {"select decode(a, 1, 'x', n) from t", "select (CASE WHEN (a) = 1 THEN 'x' ELSE CAST(n AS text) END) from t"},
      {"select decode(a, 1, decode(b, 2, 3, 4), 5) from t",
       "select (CASE WHEN (a) = 1 THEN (CASE WHEN (b) = 2 THEN 3 ELSE 4 END) ELSE 5 END) from t"},
      {"select decode(:p, 0, x, :p) from t", "select (CASE WHEN ($1) = 0 THEN x ELSE $2 END) from t"},
  };
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.expected) << c.sql;
}

// CONCAT skips NULL operands and NULLIF turns an all-empty result back into NULL. For example, "a
// || b" with both NULL gives CONCAT = '' and then NULL. Chains become one CONCAT, and an alias
// without AS gains AS.
TEST(OracleDialect, ConcatenationIgnoresNullOperands) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"select a || b from t", "select NULLIF(CONCAT(a, b), '') from t"},
      {"select F.CODIGO ||' - '|| F.NOME DESC_FAMILIA from t",
       "select NULLIF(CONCAT(F.CODIGO, ' - ', F.NOME), '') AS DESC_FAMILIA from t"},
      {"select '('||to_char(c,'00')||') '||r r from t", "select NULLIF(CONCAT('(', to_char(c,'00'), ') ', r), '') AS r from t"},
      {"select x from t where a || 'b' = c", "select x from t where NULLIF(CONCAT(a, 'b'), '') = c"},
      {"select a + 1 || b * 2 from t", "select NULLIF(CONCAT(a + 1, b * 2), '') from t"},
      {"select decode(a, 1, b) || c from t", "select NULLIF(CONCAT((CASE WHEN (a) = 1 THEN b END), c), '') from t"},
  };
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.expected) << c.sql;
}

// LIKE and Upper get CAST(... AS text) on their column operand. lower with a literal and the
// two-argument upper are left alone.
TEST(OracleDialect, NumbersAndDatesTurnIntoTextWhereTextIsWanted) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"select * from t where Upper(\"Código\") LIKE :v", "select * from t where Upper(CAST(\"Código\" AS text)) LIKE $1"},
      {"select * from t where \"Código\" not like :v", "select * from t where CAST(\"Código\" AS text) not like $1"},
      {"select * from t where a || b like 'x%'", "select * from t where NULLIF(CONCAT(a, b), '') like 'x%'"},
      {"select lower('ABC'), upper(a, b) from t", "select lower('ABC'), upper(a, b) from t"},
  };
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.expected) << c.sql;
}

// Marked conditions move into ON clauses. WHERE is written only for what remains, ending with a
// newline; otherwise a trailing space follows.
TEST(OracleDialect, OuterJoinMarksBecomeLeftJoins) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      // one outer table, marked on either side
      {"select * from a, b where a.x = b.x(+)", "select * from a LEFT JOIN b ON a.x = b.x "},
      {"select * from a, b where b.x (+) = a.x and a.k = 1", "select * from a LEFT JOIN b ON b.x = a.x WHERE a.k = 1\n"},
      // a chain: c hangs on the outer b
      {"select * from a x, b y, c z where x.i = y.i(+) and y.j = z.j(+)",
       "select * from a x LEFT JOIN b y ON x.i = y.i LEFT JOIN c z ON y.j = z.j "},
      // several outer tables on different inner ones, the other items keep their place
      {"select * from a, b, c, d where a.i = b.i(+) and c.j = d.j(+) and a.k = c.k",
       "select * from a LEFT JOIN b ON a.i = b.i, c LEFT JOIN d ON c.j = d.j WHERE a.k = c.k\n"},
      // a constant condition on the outer table joins with it
      {"select * from a, b where a.i = b.i(+) and b.s(+) = 'A'", "select * from a LEFT JOIN b ON a.i = b.i AND b.s = 'A' "},
      // one outer table against two inner ones
      {"select * from a, b, c where c.i(+) = a.i and c.j(+) = b.j",
       "select * from a CROSS JOIN b LEFT JOIN c ON c.i = a.i AND c.j = b.j "},
      // BETWEEN keeps its AND
      {"select * from a, b where a.d between 1 and 2 and a.i = b.i(+)",
       "select * from a LEFT JOIN b ON a.i = b.i WHERE a.d between 1 and 2\n"},
  };
  // Each expected text includes the trailing space or newline the rewrite leaves.
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.expected) << c.sql;
}

TEST(OracleDialect, OuterJoinsInsideUnionsAndSubqueries) {
  String out = One(
      "select * from (select a.x from a, b where a.i = b.i(+) union all select c.x from c, d where d.i(+) = c.i) t, e "
      "where t.x = e.x(+)");
  // The (+) marks are removed at every level: in both union branches and in the outer query around
  // the derived table t.
  EXPECT_FALSE(Contains(out, "(+)")) << out;
  EXPECT_TRUE(Contains(out, "a LEFT JOIN b ON a.i = b.i")) << out;
  EXPECT_TRUE(Contains(out, "c LEFT JOIN d ON d.i = c.i")) << out;
  EXPECT_TRUE(Contains(out, ") t LEFT JOIN e ON t.x = e.x")) << out;
}

TEST(OracleDialect, ConnectByBecomesRecursiveQueryWithWhereAfterTheWalk) {
  String out = One(
      "SELECT OB.CODIGO FROM QUORM_GER.OBJETO_CUSTO OB WHERE :F = 'S' "
      "START WITH OB.CODIGO IN (SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = 1) "
      "CONNECT BY PRIOR OB.CODIGO = OB.CODIGO_PAI");
  // START WITH becomes the anchor at quorm_level 1, and PRIOR names the recursive side's column.
  // CYCLE stops loops, and the original WHERE (with :F as $1) filters after the walk, on the outer
  // alias OB.
  EXPECT_EQ(out,
            "SELECT OB.CODIGO FROM (WITH RECURSIVE quorm_h AS (SELECT OB.*, 1 AS quorm_level FROM QUORM_GER.OBJETO_CUSTO "
            "OB WHERE OB.CODIGO IN (SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = 1) UNION ALL SELECT OB.*, "
            "quorm_h.quorm_level + 1 FROM QUORM_GER.OBJETO_CUSTO OB JOIN quorm_h ON quorm_h.CODIGO = OB.CODIGO_PAI) CYCLE "
            "CODIGO SET quorm_cycle USING quorm_path SELECT * FROM quorm_h WHERE NOT quorm_cycle) OB WHERE $1 = 'S' ");
  // unqualified columns and CONNECT BY before START WITH
  String other = One("select id from tree connect by prior id = parent start with parent is null");
  EXPECT_TRUE(Contains(other, "JOIN quorm_h ON quorm_h.id = tree.parent")) << other;
  // An unaliased table uses its own name as alias, so "tree tree" is written.
  EXPECT_TRUE(Contains(other, "FROM tree tree WHERE parent is null")) << other;
}

TEST(OracleDialect, ResultNamesWithoutAsGetIt) {
  // "day" and other words the server takes as result names only after AS
  EXPECT_EQ(One("select trunc(d) day, a.b c, x, count(*) over (partition by k) n, 'a' \"Q\" from t"),
            "select trunc(d) AS day, a.b AS c, x, count(*) over (partition by k) AS n, 'a' \"q\" from t");
  // DISTINCT is a keyword, not an alias of x.
  EXPECT_EQ(One("select distinct x from t"), "select distinct x from t");
}

TEST(OracleDialect, SubqueriesInFromGetAliases) {
  EXPECT_EQ(One("SELECT * FROM (\nselect 1 a from dual\n)\n/* Clausula WHERE */"),
            "SELECT * FROM (\nselect 1 AS a from dual\n) quorm_s1 \n/* Clausula WHERE */");
  EXPECT_EQ(One("select * from (select 1 a from dual) x"), "select * from (select 1 AS a from dual) x");
}

// Block statements become separate statements: procedure calls become SELECT f(), known packages
// are renamed, "NULL;" is dropped, and each statement numbers its parameters from $1.
TEST(OracleDialect, AnonymousBlocksRunTheirStatementsInOrder) {
  RewriteResult r = OracleDialect::Rewrite(
      "BEGIN QUORM.SET_NLS_PARAMETERS; QUORM.PKG_QUORM.SET_EMPRESA(:empresa);\n"
      "  delete t where k = :k; NULL; END;",
      kPackages);
  EXPECT_TRUE(r.block);
  // A block returns no rows even though its statements are SELECTs.
  EXPECT_FALSE(r.ReturnsRows());
  ASSERT_EQ(r.statements.size(), 3u);
  EXPECT_EQ(Trim(r.statements[0].text), "SELECT QUORM.SET_NLS_PARAMETERS()");
  EXPECT_EQ(Trim(r.statements[1].text), "SELECT quorm.pkg_quorm__set_empresa($1)");
  EXPECT_EQ(r.statements[1].params, (std::vector<String>{"empresa"}));
  EXPECT_EQ(Trim(r.statements[2].text), "delete FROM t where k = $1");
  // A call with no arguments gets "()" even right before END with no space.
  RewriteResult one = OracleDialect::Rewrite("BEGIN  QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", kPackages);
  ASSERT_EQ(one.statements.size(), 1u);
  EXPECT_EQ(Trim(one.statements[0].text), "SELECT quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()");
}

TEST(OracleDialect, SetRoleKeepsThePasswordOutOfTheText) {
  RewriteResult r = OracleDialect::Rewrite("SET ROLE QUORM_USER IDENTIFIED BY s3cr3tPw");
  ASSERT_EQ(r.statements.size(), 1u);
  const SqlStatement& st = r.statements[0];
  EXPECT_EQ(st.kind, SqlStatement::kSetRole);
  EXPECT_EQ(st.role, "quorm_user");
  EXPECT_EQ(st.password, "s3cr3tPw");
  // The password stays out of the text, and the role is lowercased and quoted.
  EXPECT_EQ(st.text, "SET ROLE \"quorm_user\"");
  // A quoted password keeps its case and spaces, and a trailing ";" is not part of an unquoted
  // one.
  EXPECT_EQ(OracleDialect::Rewrite("set role x identified by \"Mixed pw\"").statements[0].password, "Mixed pw");
  EXPECT_EQ(OracleDialect::Rewrite("set role x identified by 64abcXYZ;").statements[0].password, "64abcXYZ");
}

TEST(OracleDialect, ResultNamesFoldAsOracleFoldsThem) {
  RewriteResult r = OracleDialect::Rewrite("select a \"lower\" from t");
  struct Case {
    const char* pg;
    const char* oracle;
  } cases[] = {{"nome", "NOME"}, {"Código", "Código"}, {"código", "CÓDIGO"}, {"Data", "Data"}, {"lower", "lower"}};
  // An all-lowercase server name goes back to uppercase unless the source quoted it that way
  // ("lower"). Mixed-case names stay, and "código" becomes "CÓDIGO".
  for (auto& c : cases) EXPECT_EQ(OracleDialect::FoldColumnName(c.pg, r), c.oracle) << c.pg;
}

TEST(OracleDialect, ReportStatementLeavesNoOracleOnlySyntax) {
  // the shape of the report statements: unions of branches with (+) joins, DECODE and a
  // CONNECT BY sub-select, parameters used many times
  String branch =
      "SELECT 'R' TIPO, DECODE(:EXIBE,1,OB.C ||' - '|| OB.D,NULL) X, NVL(C.V, I.V) V "
      "FROM QUORM_MAT.T T, QUORM_MAT.C C, QUORM_GER.OB OB, QUORM_MAT.I I "
      "WHERE :ESTOQUE = 1 AND C.S(+) = I.S AND OB.C = I.C AND I.D BETWEEN :DATA_INICIAL AND (:DATA_FINAL + 0.9999) "
      "AND (:TODOS = 0 AND I.C IN (SELECT OB.C FROM QUORM_GER.OB OB WHERE :F = 'S' START WITH OB.C IN "
      "(SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = 1) CONNECT BY PRIOR OB.C = OB.P) OR (:TODOS = 1))";
  String sql = "SELECT W.* FROM (" + branch + " UNION ALL " + branch + ") W WHERE W.V <> 0";
  RewriteResult r = OracleDialect::Rewrite(sql, kPackages);
  ASSERT_EQ(r.statements.size(), 1u);
  const String& out = r.statements[0].text;
  // No colon left means every parameter became a $n placeholder.
  for (const char* gone : {"(+)", "DECODE", "CONNECT BY", "START WITH", "||", ":"})
    EXPECT_FALSE(Contains(out, gone)) << gone << " in " << out;
  std::set<String> names(r.statements[0].params.begin(), r.statements[0].params.end());
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(r.statements[0].params.size(), 14u);  // one placeholder per occurrence
}

namespace {

String Nested(int depth, const String& inner = "1") {
  // Builds a select with depth parentheses around inner.
  return "select " + String(static_cast<size_t>(depth), '(') + inner + String(static_cast<size_t>(depth), ')') + " from dual";
}

// The message of the database error a text raises, or "" when it raises none.
String ErrorOf(const String& sql) {
  try {
    OracleDialect::Rewrite(sql, kPackages);
  } catch (const EDatabaseError& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(OracleDialect, DeepNestingGivesAnErrorInsteadOfExhaustingTheStack) {
  // Exactly 1000 levels pass and 1001 fail, so the limit sits on that boundary.
  EXPECT_EQ(ErrorOf(Nested(1000)), "");
  // The limit holds inside a block, in a DECODE whose parentheses never close, and around a
  // concatenation.
  const String cases[] = {Nested(1001),
                          Nested(15000),
                          Nested(200000),
                          "BEGIN x := " + Nested(20000) + "; END;",
                          "select decode(" + String(20000, '(') + "1, 2, 3) from dual",  // never closed
                          Nested(20000, "a || b")};
  for (auto& c : cases) EXPECT_NE(ErrorOf(c).find("more than 1000 levels"), String::npos) << c.substr(0, 60);
}

TEST(OracleDialect, TransactionStatementsEmptyTextsAndEmptyBlocksAreRefused) {
  struct Case {
    const char* sql;
    const char* message;
  } cases[] = {
      {"BEGIN", "ORA-00900"},
      {"begin;", "ORA-00900"},
      {"  BEGIN  ;  ", "ORA-00900"},
      {"BEGIN WORK", "ORA-00900"},
      {"begin transaction", "ORA-00900"},
      {"BEGIN ISOLATION LEVEL SERIALIZABLE", "ORA-00900"},
      {"START TRANSACTION", "ORA-00900"},
      {"/* c */ start transaction read write;", "ORA-00900"},
      {"", "ORA-00900"},
      {"   \r\n ", "ORA-00900"},
      {"-- nothing but a comment", "ORA-00900"},
      {"BEGIN END;", "ORA-06550"},
      {"begin end", "ORA-06550"},
  };
  for (auto& c : cases)
    EXPECT_NE(ErrorOf(c.sql).find(c.message), String::npos) << "[" << c.sql << "] " << ErrorOf(c.sql);
  // a block that says it does nothing does nothing
  RewriteResult nothing = OracleDialect::Rewrite("BEGIN NULL; END;");
  EXPECT_TRUE(nothing.block);
  // "BEGIN NULL; END;" is a block with no statements, unlike "BEGIN END;", which is refused with
  // ORA-06550.
  EXPECT_TRUE(nothing.statements.empty());
}

// null_tests has one entry per placeholder, 1 when that occurrence is only tested for null. For
// example, "(:a is null or t.a = :a)" gives $1 → 1 and $2 → 0.
TEST(OracleDialect, ParameterOnlyTestedForNullNeedsNoTypeFromTheServer) {
  struct Case {
    const char* sql;
    std::vector<uint8_t> null_tests;
  } cases[] = {
      {"select 1 from t where (:a is null or t.a = :a)", {1, 0}},
      {"select 1 from t where :a IS NOT NULL and :b is  null", {1, 1}},
      {"select case when :a is null then 0 end from t", {1}},
      {"select decode(:a, null, 0, 1) from t", {1}},
      {"select 1 from t where x + :a is null", {0}},  // an operand of +: its type matters
      {"select 1 from t where :a = 1", {0}},
  };
  for (auto& c : cases) {
    RewriteResult r = OracleDialect::Rewrite(c.sql);
    ASSERT_EQ(r.statements.size(), 1u);
    EXPECT_EQ(r.statements[0].null_tests, c.null_tests) << c.sql << " -> " << r.statements[0].text;
  }
}

TEST(OracleDialect, LongConcatenationsNestTheirCalls) {
  String sql = "select 'a0'";
  // The chain is 250 literals, 'a0' to 'a249'.
  for (int i = 1; i < 250; ++i) sql += " || 'a" + std::to_string(i) + "'";
  String out = One(sql + " from dual");
  // no call gets more than the server's 100 arguments
  std::vector<int> args;
  // A simple scan counts commas per open parenthesis. The literals hold no commas or parentheses,
  // so a CONCAT of 100 operands counts 99 commas plus 1, giving 100.
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '(') args.push_back(1);
    if (out[i] == ',' && !args.empty()) ++args.back();
    if (out[i] == ')') {
      ASSERT_FALSE(args.empty());
      EXPECT_LE(args.back(), 100);
      args.pop_back();
    }
  }
  // Nesting must keep every operand.
  for (int i = 0; i < 250; ++i) EXPECT_TRUE(Contains(out, "'a" + std::to_string(i) + "'")) << i;
}

TEST(OracleDialect, DecodeWithTooFewArgumentsIsRefused) {
  // DECODE needs at least an expression, a search and a result; fewer arguments give ORA-00938.
  for (const char* sql : {"select decode(a, 1) from t", "select decode(a) from t", "select decode() from t"})
    EXPECT_NE(ErrorOf(sql).find("ORA-00938"), String::npos) << sql;
}

TEST(OracleDialect, AlternativeQuotingIsOneLiteralWithoutParameters) {
  struct Case {
    const char* sql;
    const char* text;
  } cases[] = {
      {"select q'[it's :x]' from dual", "select 'it''s :x' from dual"},
      {"select Q'{a}b}' from dual", "select 'a}b' from dual"},
      {"select q'(x)', q'<y>', q'!z!' from dual", "select 'x', 'y', 'z' from dual"},
      {"select q'#'':p'#' from dual", "select ''''':p''' from dual"},
  };
  for (auto& c : cases) {
    RewriteResult r = OracleDialect::Rewrite(c.sql);
    EXPECT_EQ(r.statements[0].text, c.text) << c.sql;
    EXPECT_TRUE(r.statements[0].params.empty()) << c.sql;
    EXPECT_TRUE(ParamNames(c.sql).empty()) << c.sql;
  }
}

TEST(OracleDialect, TextItDoesNotUnderstandGoesAsWritten) {
  struct Case {
    const char* sql;
    const char* text;
  } cases[] = {
      // a second WHERE at one level, clauses out of order: the server must see them and refuse
      {"SELECT id FROM t WHERE a = 1 WHERE b = 'x' START WITH p IS NULL CONNECT BY PRIOR id = p",
       "SELECT id FROM t WHERE a = 1 WHERE b = 'x' START WITH p IS NULL CONNECT BY PRIOR id = p"},
      {"select a from t1 x, t2 y where x.k = y.k(+) where y.z = 'q'",
       "select a from t1 x, t2 y where x.k = y.k(+) where y.z = 'q'"},
      {"select id from t connect by prior id = p where a = 1 start with p is null",
       "select id from t connect by prior id = p where a = 1 start with p is null"},
      // an unterminated quoted name or text: nothing is changed but the parameters
      {"SELECT \"NOME FROM DUAL", "SELECT \"NOME FROM DUAL"},
      {"select decode(a, 1, 2) || :p, 'abc from dual", "select decode(a, 1, 2) || $1, 'abc from dual"},
      {"select q'[abc from dual", "select q'[abc from dual"},
      {"select a || b, :p from t /* never closed", "select a || b, $1 from t /* never closed"},
  };
  for (auto& c : cases) EXPECT_EQ(One(c.sql), c.text) << c.sql;
}

TEST(OracleDialect, SetRolePasswordsAreReadSafely) {
  struct Case {
    const char* sql;
    const char* password;
    std::vector<String> params;
  } cases[] = {
      {"SET ROLE QUORM_USER IDENTIFIED BY ::x", ":x", {}},
      {"SET ROLE QUORM_USER IDENTIFIED BY a::b;", "a:b", {}},
      {"SET ROLE QUORM_USER IDENTIFIED BY :pw", "", {"pw"}},
      {"SET ROLE QUORM_USER IDENTIFIED BY abc -- a comment", "abc", {}},
      {"SET ROLE QUORM_USER IDENTIFIED BY 12ab-cd ;", "12ab-cd", {}},
  };
  for (auto& c : cases) {
    RewriteResult r;
    ASSERT_NO_THROW(r = OracleDialect::Rewrite(c.sql)) << c.sql;
    ASSERT_EQ(r.statements.size(), 1u);
    EXPECT_EQ(r.statements[0].kind, SqlStatement::kSetRole) << c.sql;
    EXPECT_EQ(r.statements[0].password, c.password) << c.sql;
    EXPECT_EQ(r.statements[0].params, c.params) << c.sql;
    EXPECT_EQ(r.statements[0].text, "SET ROLE \"quorm_user\"");
  }
}

TEST(OracleDialect, TextHoldingANulIsRefused) {
  // The length 25 keeps the NUL and what follows in the text.
  EXPECT_NE(ErrorOf(String("select 'x\0junk' from dual", 25)).find("NUL"), String::npos);
}

// Wherever the rewrite writes text after a line comment, a newline must end the comment first, or
// that text would be commented out.
TEST(OracleDialect, LineCommentsNeverSwallowTextTheRewritePutsAfterThem) {
  struct Case {
    const char* sql;
    const char* kept;  // must stand outside any comment of the output
  } cases[] = {
      {"select decode(a, 1, (select 2 from dual -- two\n), 3) from t", "THEN"},
      {"select decode(a, 1, 2, (select 3 from dual -- never closed", "END"},
      {"select 'x' || (b -- c", "NULLIF(CONCAT("},
      {"select id from t where k = 'S' start with p is null connect by prior id = p -- end", "WHERE NOT quorm_cycle"},
  };
  for (auto& c : cases) {
    String out = One(c.sql);
    // every line comment of the output ends its line, so nothing after it on that line
    for (size_t at = out.find("--"); at != String::npos; at = out.find("--", at + 2)) {
      size_t eol = out.find('\n', at);
      ASSERT_NE(eol, String::npos) << out;
    }
    size_t k = out.find(c.kept);
    ASSERT_NE(k, String::npos) << out;
    // The text between the start of kept's line and kept must hold no "--".
    size_t lineStart = out.rfind('\n', k);
    String line = out.substr(lineStart == String::npos ? 0 : lineStart + 1, k - (lineStart == String::npos ? 0 : lineStart + 1));
    EXPECT_EQ(line.find("--"), String::npos) << c.sql << " -> " << out;
  }
}
