// Each construct of Oracle's dialect runs on the server and gives Oracle's result.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>

#include "DbTestSupport.h"
#include "rtl/DateUtils.h"

namespace {

String Number(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

// Each test gets a fresh TestDb with the role enabled; queries made by t.Query belong to its owner
// component, so those left undeleted are freed with the fixture.
struct DialectDb : ::testing::Test {
  TestDb t;

  // Runs a statement that returns no rows and deletes its query at once.
  void Exec(const String& sql) {
    TQuery* q = t.Query(sql);
    q->ExecSQL();
    delete q;
  }
  // The rows of a query as text, columns joined by '|', rows by ';' (Null as "~").
  String Rows(TQuery* q) {
    // The rows (1, Null) and (2, 'x') read as "1|~;2|x"; closing at the end lets the same query be
    // reopened with new parameters.
    String out;
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
      if (!out.empty()) out += ";";
      for (int i = 0; i < q->FieldCount(); ++i) {
        if (i) out += "|";
        TField* f = q->Fields()[i];
        // Null is tested first, so a Null float never reaches Number.
        if (f->IsNull())
          out += "~";
        else if (f->DataType() == ftFloat)
          out += Number(f->AsFloat());  // the same text in every locale
        else
          out += f->AsString();
      }
    }
    q->Close();
    return out;
  }
  String Rows(const String& sql) {
    TQuery* q = t.Query(sql);
    String r = Rows(q);
    delete q;
    return r;
  }
};


}  // namespace

// Decode treats Null as equal to Null and gives the default, or Null, when nothing matches; a
// result takes the type of the first result, so decode(2, 1, 'text', 2) yields the text "2".
TEST_F(DialectDb, DecodeMatchesNullWithNullAndConvertsResults) {
  struct Case {
    const char* sql;
    const char* rows;
  } cases[] = {
      {"select decode(null, null, 'null matches', 'no') r from dual", "null matches"},
      {"select decode(2, 1, 'one', 2, 'two', 'other') r from dual", "two"},
      {"select decode(3, 1, 'one', 'other') r from dual", "other"},
      {"select decode(3, 1, 'one') r from dual", "~"},
      {"select decode(1, 1, 'text', 2) r from dual", "text"},
      {"select decode(2, 1, 'text', 2) r from dual", "2"},  // the number becomes text
      {"select decode(0, 0, 1.5, 2) r from dual", "1.5"},
  };
  for (auto& c : cases) EXPECT_EQ(Rows(c.sql), c.rows) << c.sql;
  // an unbound parameter is Null: DECODE(:p, 0, x, :p) gives :p
  TQuery* q = t.Query("select decode(:p, 0, 'zero', :p) r, decode(:q, null, 'null', 'set') s from dual");
  // :q is never bound and stays Null, which gives "null"; :p is 7, not 0, so the default :p
  // returns 7.
  q->ParamByName("p")->SetAsFloat(7);
  EXPECT_EQ(Rows(q), "7|null");
}

TEST_F(DialectDb, ConcatenationWithNullGivesTheOtherOperand) {
  // || skips Null operands, Null || Null is Null, and a number joins as text.
  EXPECT_EQ(Rows("select 'a' || null || 'b' r, null || null n, 1 || ' - ' || 'x' m from dual"), "ab|~|1 - x");
  TQuery* q = t.Query("select :a || :b r from dual");
  q->ParamByName("a")->SetAsString("x");
  // :b stays unbound, hence Null, so only "x" remains.
  EXPECT_EQ(Rows(q), "x");
}

TEST_F(DialectDb, TheEmptyStringIsNull) {
  EXPECT_EQ(Rows("select '' e, nvl('', 'dflt') n, decode('', null, 'null', 'text') d from dual"), "~|dflt|null");
  TQuery* q = t.Query("select count(*) c from dual where :s is null");
  // A bound empty string is Null, so the condition holds on dual's one row and the count is 1.
  q->ParamByName("s")->SetAsString("");
  EXPECT_EQ(Rows(q), "1");
}

TEST_F(DialectDb, OuterJoinsWithSeveralOuterTablesAndChains) {
  Exec("create temporary table oa (id numeric, b_id numeric, d_id numeric)");
  Exec("create temporary table ob (id numeric, c_id numeric, s varchar(1))");
  Exec("create temporary table oc (id numeric, name varchar(10))");
  Exec("create temporary table od (id numeric, name varchar(10))");
  // Traced: row 1 reaches ob 10 (s 'A'), oc 1000 and od 100. Row 2's ob 20 fails s(+) = 'A', so ob
  // and, through it, oc are Null, and its d_id is Null. Row 3 has no b_id and no od 300.
  Exec("insert into oa values (1, 10, 100)");
  Exec("insert into oa values (2, 20, null)");
  Exec("insert into oa values (3, null, 300)");
  Exec("insert into ob values (10, 1000, 'A')");
  Exec("insert into ob values (20, 2000, 'B')");
  Exec("insert into oc values (1000, 'c1000')");
  Exec("insert into od values (100, 'd100')");
  // ob hangs on oa, oc on ob (a chain), od on oa; a constant condition on ob joins with it
  EXPECT_EQ(Rows("select a.id, b.id, c.name, d.name from oa a, ob b, oc c, od d"
                 " where a.b_id = b.id(+) and b.c_id = c.id(+) and d.id(+) = a.d_id and b.s(+) = 'A'"
                 " order by a.id"),
            "1|10|c1000|d100;2|~|~|~;3|~|~|~");
  // a filter on an outer table without the mark is applied after the join, as Oracle does
  EXPECT_EQ(Rows("select a.id from oa a, ob b where a.b_id = b.id(+) and b.s = 'B' order by a.id"), "2");
}

TEST_F(DialectDb, ConnectByWalksFromTheStartRowsAndFiltersAfterTheWalk) {
  Exec("create temporary table tree (id numeric, parent numeric)");
  // Two trees, 1→2→3→4 and 5→6, with each child pointing at its parent.
  for (auto* row : {"(1, null)", "(2, 1)", "(3, 2)", "(4, 3)", "(5, null)", "(6, 5)"})
    Exec(String("insert into tree values ") + row);
  struct Case {
    const char* sql;
    const char* rows;
  } cases[] = {
      {"select t.id from tree t start with t.id = 2 connect by prior t.id = t.parent order by 1", "2;3;4"},
      // the WHERE removes 3 after the walk: its child 4 is still reached
      {"select t.id from tree t where t.id <> 3 start with t.id = 2 connect by prior t.id = t.parent order by 1", "2;4"},
      {"select id from tree connect by prior id = parent start with parent is null order by id", "1;2;3;4;5;6"},
      {"select t.id from tree t where t.id in (select x.id from tree x start with x.id in (select 5 from dual)"
       " connect by prior x.id = x.parent) order by 1",
       "5;6"},
  };
  for (auto& c : cases) EXPECT_EQ(Rows(c.sql), c.rows) << c.sql;
  // a cycle ends the walk instead of running for ever
  Exec("update tree set parent = 4 where id = 2");
  // With 2's parent now 4, the walk from 2 runs 2, 3, 4 and back to 2, which is not visited again.
  EXPECT_EQ(Rows("select t.id from tree t start with t.id = 2 connect by prior t.id = t.parent order by 1"), "2;3;4");
}

TEST_F(DialectDb, DeleteWithoutFrom) {
  Exec("create temporary table del (k numeric)");
  Exec("insert into del values (1)");
  Exec("insert into del values (2)");
  // DELETE with no FROM, Oracle's short form; k = 1 removes one row and leaves 2.
  TQuery* q = t.Query("delete del where k = :k");
  q->ParamByName("k")->SetAsFloat(1);
  q->ExecSQL();
  EXPECT_EQ(q->RowsAffected(), 1);
  EXPECT_EQ(Rows("select k from del"), "2");
}

TEST_F(DialectDb, SysdateAndUserAsOracleGivesThem) {
  TQuery* q = t.Query("SELECT SYSDATE \"Data\", user \"USER\", TRIM(USER) u FROM DUAL");
  q->Open();
  // The quoted alias keeps its case, so the field is named "Data".
  TField* d = q->FieldByName("Data");
  EXPECT_EQ(d->FieldName(), "Data");
  EXPECT_EQ(d->DataType(), ftDateTime);
  // A TDateTime counts days, so multiplying by 86400 gives seconds, which must be whole; the
  // tolerance against Now is one day.
  double secs = d->AsDateTime() * 86400.0;
  EXPECT_NEAR(secs, std::round(secs), 1e-3);  // whole seconds, as Oracle's DATE
  EXPECT_NEAR(d->AsDateTime(), Now(), 1.0);
  EXPECT_EQ(q->FieldByName("USER")->AsString(), "DEMO");
  EXPECT_EQ(q->FieldByName("U")->AsString(), "DEMO");
}

TEST_F(DialectDb, PackageRoutinesWithAndWithoutParentheses) {
  // SET_EMPRESA stores the company on this connection, and GET_EMPRESA reads it back with or
  // without parentheses and in any case of the name.
  TQuery* set = t.Query("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  set->ParamByName("empresa")->SetAsFloat(2);
  set->ExecSQL();
  EXPECT_EQ(Rows("select QUORM.PKG_QUORM.Get_Empresa EMPRESA from dual"), "2");
  EXPECT_EQ(Rows("select quorm.pkg_quorm.get_empresa() e from dual"), "2");
  EXPECT_EQ(Rows("SELECT CODIGO_EMPRESA FROM QUORM_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = QUORM.PKG_QUORM.GET_EMPRESA"), "2");
  // the company is the connection's own: another connection does not see it
  TestDb other("Data_Base_Other_Conn");
  TQuery* o = other.Query("select quorm.pkg_quorm.get_empresa e from dual");
  o->Open();
  // A fresh connection has Null or some other company, never the 2 set above.
  EXPECT_TRUE(o->Fields()[0]->IsNull() || o->Fields()[0]->AsFloat() != 2);
}

TEST_F(DialectDb, AnonymousBlocksRunCallsAndStatementsAsOne) {
  Exec("create temporary table blk (k numeric primary key)");
  // The block mixes inserts with a routine call; both inserts and the company take effect
  // together.
  TQuery* q = t.Query("BEGIN\n  insert into blk values (:a);\n  QUORM.PKG_QUORM.SET_EMPRESA(:a);\n  insert into blk values (:b);\nEND;");
  q->ParamByName("a")->SetAsFloat(1);
  q->ParamByName("b")->SetAsFloat(3);
  q->ExecSQL();
  EXPECT_EQ(Rows("select k from blk order by k"), "1;3");
  EXPECT_EQ(Rows("select quorm.pkg_quorm.get_empresa e from dual"), "1");
  // a failing statement undoes the whole block
  q->ParamByName("a")->SetAsFloat(2);
  q->ParamByName("b")->SetAsFloat(1);  // duplicate key
  EXPECT_THROW(q->ExecSQL(), EDBEngineError);
  EXPECT_EQ(Rows("select k from blk order by k"), "1;3");
  EXPECT_EQ(Rows("select quorm.pkg_quorm.get_empresa e from dual"), "1");
  TQuery* nls = t.Query("BEGIN QUORM.SET_NLS_PARAMETERS; END;");
  // There is no expectation here: the test fails only if SET_NLS_PARAMETERS throws.
  nls->ExecSQL();
}

TEST_F(DialectDb, SetRoleIdentifiedByChecksThePassword) {
  String pw = Credential("QUORM_USER_ROLE_PASSWORD");
  ASSERT_FALSE(pw.empty()) << "no role password in credentials.env";
  // bare connects without the role, and the lambda shadows Rows so that it runs on bare's
  // connection, not on t's.
  TestDb bare("Data_Base_No_Role", false);
  auto Rows = [&](const String& sql) {
    std::unique_ptr<TQuery> q(bare.Query(sql));
    return this->Rows(q.get());
  };
  TQuery* open = bare.Query("select g from generate_series(1, 100) g");
  open->Open();  // a dataset reading lazily while the role is refused
  TQuery* bad = bare.Query("SET ROLE QUORM_USER IDENTIFIED BY wrongpw123");
  try {
    bad->ExecSQL();
    FAIL() << "a wrong role password passed";
  } catch (const EDBEngineError& e) {
    EXPECT_NE(String(e.what()).find("QUORM_USER"), String::npos) << e.what();
    // The refusal names the role but not the password that was tried.
    EXPECT_EQ(String(e.what()).find("wrongpw123"), String::npos) << e.what();
  }
  EXPECT_EQ(Rows("select current_user r from dual"), "demo");
  // The failed SET ROLE left the lazy cursor readable to its last row, 100.
  open->Last();
  EXPECT_EQ(open->Fields()[0]->AsInteger(), 100);
  TQuery* good = bare.Query("SET ROLE QUORM_USER IDENTIFIED BY \"" + pw + "\"");
  good->ExecSQL();
  // current_user is now the role, while USER still gives the login, in upper case.
  EXPECT_EQ(Rows("select current_user r, user u from dual"), "quorm_user|DEMO");
}

TEST_F(DialectDb, NamesFoldAsOracleFoldsThemAndQuotedReferencesFindThem) {
  TQuery* q = t.Query(
      "select codigo_empresa \"Código\", razao_social nome, razao_social \"Razão Social\" from quorm_fis.empresa"
      " order by 1");
  q->Open();
  // Quoted aliases keep their case and accents, while the unquoted nome folds to NOME.
  EXPECT_EQ(q->Fields()[0]->FieldName(), "Código");
  EXPECT_EQ(q->Fields()[1]->FieldName(), "NOME");
  EXPECT_EQ(q->Fields()[2]->FieldName(), "Razão Social");
  String first = q->Fields()[1]->AsString();
  q->Close();
  // the search dialog wraps the statement and names a field it read back, double-quoted
  TQuery* s = t.Query();
  s->SQL().Add("SELECT * FROM (");
  s->SQL().Add("select codigo_empresa \"Código\", razao_social nome from quorm_fis.empresa");
  s->SQL().Add(")");
  s->SQL().Add("/* Clausula WHERE */");
  s->SQL().Add("WHERE Upper(\"NOME\") LIKE :ValorPesquisa");
  s->SQL().Add("/* Clausula ORDER BY */");
  s->SQL().Add("ORDER BY \"Código\"");
  // The first three characters of a real name, in upper case, followed by % to match any rest.
  s->ParamByName("ValorPesquisa")->SetAsString(UpperCase(first.substr(0, 3)) + "%");
  s->Open();
  EXPECT_FALSE(s->IsEmpty());
  EXPECT_EQ(s->FieldByName("NOME")->AsString(), first);
  // the search dialogs search a number column as text too
  TQuery* like = t.Query(
      "SELECT * FROM (select codigo_empresa \"Código\" from quorm_fis.empresa) WHERE Upper(\"Código\") LIKE :v");
  like->ParamByName("v")->SetAsString("1%");
  // Code 1 matches LIKE '1%' once it is read as text; find only checks that a "1" appears.
  EXPECT_NE(Rows(like).find("1"), String::npos);
  // a number column compared with a value bound as text, as Oracle converts
  TQuery* n = t.Query("SELECT * FROM (select codigo_empresa \"Código\" from quorm_fis.empresa) WHERE \"Código\" = :v");
  n->ParamByName("v")->SetAsString("1");
  // The text "1" compared with a number converts to 1, so the result is exactly the company coded
  // 1.
  EXPECT_EQ(Rows(n), "1");
}

TEST_F(DialectDb, DatesAddDaysAndReadAsDateTimes) {
  TQuery* q = t.Query("select :d + 1 nxt, trunc(:d) + 0.99999 eod, :d - 0.5 half, trunc(:d) day from dual");
  // Traced from 2026-11-30 18:00: +1 is 12-01 18:00, -0.5 is 06:00 (0.25 of a day), and trunc is
  // midnight. 0.99999 of a day is 86399.136 seconds, so the 2e-5 tolerance (about 1.7 s) covers
  // 23:59:59.
  TDateTime d = EncodeDate(2026, 11, 30) + EncodeTime(18, 0, 0, 0);
  q->ParamByName("d")->SetAsDateTime(d);
  q->Open();
  EXPECT_EQ(q->FieldByName("NXT")->DataType(), ftDateTime);
  EXPECT_NEAR(q->FieldByName("NXT")->AsDateTime(), d + 1, 1e-6);
  EXPECT_NEAR(q->FieldByName("EOD")->AsDateTime(), EncodeDate(2026, 11, 30) + EncodeTime(23, 59, 59, 0), 2e-5);
  EXPECT_NEAR(q->FieldByName("HALF")->AsDateTime(), EncodeDate(2026, 11, 30) + 0.25, 1e-6);
  EXPECT_NEAR(q->FieldByName("DAY")->AsDateTime(), EncodeDate(2026, 11, 30), 1e-9);
  // an unbound date is Null wherever it stands
  TQuery* n = t.Query("select count(*) c from dual where sysdate between trunc(:a) and (trunc(:b) + 0.99999)");
  // Unbound :a and :b make both bounds Null, so the BETWEEN is never true and dual gives 0.
  EXPECT_EQ(Rows(n), "0");
}

TEST_F(DialectDb, MinusIsExcept) {
  // Set operators apply left to right: (1 union all 2) minus 1 leaves 2.
  EXPECT_EQ(Rows("select 1 x from dual union all select 2 from dual minus select 1 from dual"), "2");
}
