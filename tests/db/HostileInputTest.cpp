// What the database layer does with careless and hostile input: every failure is an error of the
// layer with a message, nothing is cut short, lost or guessed at, and the role guards the ERP.
#include <gtest/gtest.h>

#include <fstream>

#include "DbTestSupport.h"

namespace {

// Fixture for each test, holding its own TestDb t; Exec runs a statement that returns no rows and
// Scalar reads the first column of the first row.
struct Hostile : ::testing::Test {
  TestDb t;

  void Exec(const String& sql) {
    std::unique_ptr<TQuery> q(t.Query(sql));
    q->ExecSQL();
  }
  String Scalar(const String& sql) {
    std::unique_ptr<TQuery> q(t.Query(sql));
    q->Open();
    // Scalar gives "~" for NULL, so a test can tell a NULL result apart from an empty text.
    return q->Fields()[0]->IsNull() ? String("~") : q->Fields()[0]->AsString();
  }
};

// The message of the layer's error, "" when there is none; anything else thrown fails the test.
template <class F>
String LayerError(F&& f) {
  try {
    f();
  } catch (const EDatabaseError& e) {
    return e.what();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not an error of the layer: " << e.what();
    return "<foreign>";
  }
  // The empty result means f returned normally, so EXPECT_EQ(LayerError(...), "") asserts success.
  return {};
}

TEST_F(Hostile, DeeplyNestedStatementsGiveAnError) {
  // That is 15000 parentheses on each side, far past the 1000 levels named in the message that the
  // test expects.
  String deep = "select " + String(15000, '(') + "1" + String(15000, ')') + " x from dual";
  std::unique_ptr<TQuery> q(t.Query(deep));
  // Open and ExecSQL must both refuse the same text, with the same limit in the message.
  EXPECT_NE(LayerError([&] { q->Open(); }).find("more than 1000 levels"), String::npos);
  EXPECT_NE(LayerError([&] { q->ExecSQL(); }).find("more than 1000 levels"), String::npos);
  // The refusal must leave the same connection able to run a plain query.
  EXPECT_EQ(Scalar("select 1 x from dual"), "1");  // the connection goes on
}

TEST_F(Hostile, TextValuesTheServerCannotStoreAreRefusedByName) {
  Exec("create temporary table nul_t (a varchar(20))");
  Exec("insert into nul_t values ('x')");
  struct Case {
    String value;
    const char* message;
  } cases[] = {{String("x\0junk", 6), "NUL"}, {String("x\0", 2), "NUL"}, {"caf\xe9", "UTF-8"}, {"\xc3", "UTF-8"}};
  for (auto& c : cases) {
    std::unique_ptr<TQuery> q(t.Query("select count(*) n from nul_t where a = :p"));
    q->ParamByName("p")->SetAsString(c.value);
    String e = LayerError([&] { q->Open(); });
    // The message must name the parameter, quoted, and the reason.
    EXPECT_NE(e.find("'p'"), String::npos) << e;
    EXPECT_NE(e.find(c.message), String::npos) << e;
    std::unique_ptr<TQuery> ins(t.Query("insert into nul_t values (:v)"));
    ins->ParamByName("v")->SetAsString(c.value);
    // The insert path refuses the same value, naming its own parameter 'v'.
    EXPECT_NE(LayerError([&] { ins->ExecSQL(); }).find("'v'"), String::npos);
  }
  // Only the row from the first insert remains: no refused insert stored a value, cut at the NUL
  // or not.
  EXPECT_EQ(Scalar("select count(*) n from nul_t"), "1");
}

TEST_F(Hostile, TransactionStatementsAreRefusedAndNothingIsLost) {
  // The backend pid lets a second connection look this one up.
  const String pid = Scalar("select pg_backend_pid() p from dual");
  for (const char* begin : {"BEGIN", "BEGIN;", "begin work", "BEGIN TRANSACTION", "START TRANSACTION"}) {
    std::unique_ptr<TQuery> q(t.Query(begin));
    // Every spelling of a transaction start is refused with the same code by both ExecSQL and
    // Open.
    EXPECT_NE(LayerError([&] { q->ExecSQL(); }).find("ORA-00900"), String::npos) << begin;
    EXPECT_NE(LayerError([&] { q->Open(); }).find("ORA-00900"), String::npos) << begin;
  }
  Exec("create temporary table tx_t (k numeric)");
  Exec("insert into tx_t values (1)");
  // no transaction was left open behind the layer: the connection is idle, its write committed
  TestDb observer("Data_Base_Tx_Observer", false);
  std::unique_ptr<TQuery> state(observer.Query("select state from pg_stat_activity where pid = " + pid));
  state->Open();
  // A transaction left open would show in pg_stat_activity as a state other than plain "idle".
  EXPECT_EQ(state->Fields()[0]->AsString(), "idle");
  // an empty block and an empty text: the same error for ExecSQL and Open
  for (const char* empty : {"BEGIN END;", "", "  -- only a comment"}) {
    std::unique_ptr<TQuery> q(t.Query(empty));
    // Both errors come from the same query object, so they can be compared with each other.
    String e1 = LayerError([&] { q->ExecSQL(); }), e2 = LayerError([&] { q->Open(); });
    EXPECT_FALSE(e1.empty()) << "[" << empty << "]";
    EXPECT_EQ(e1, e2) << "[" << empty << "]";
  }
}

TEST_F(Hostile, OneParameterTakesTheTypeOfEachPlace) {
  Exec("create temporary table two_t (t varchar(20), n numeric)");
  // The one name :p stands in a text column and in a numeric column, so each occurrence must take
  // the type of its own place.
  std::unique_ptr<TQuery> ins(t.Query("insert into two_t (t, n) values (:p, :p)"));
  ins->ParamByName("p")->SetAsString("42");
  ins->ExecSQL();
  struct Case {
    const char* sql;
    const char* value;
    const char* result;
  } cases[] = {
      {"update two_t set t = :p, n = :p", "7", "7|7"},
      {"select t || '|' || n r from two_t where t = :p or n = :p", "7", "7|7"},
      {"select t || '|' || n r from two_t where n = :p and t like :p || '%'", "7", "7|7"},
  };
  // Each case runs twice, with p bound as text and as a number.
  for (auto& c : cases) for (bool number : {false, true}) {
    std::unique_ptr<TQuery> q(t.Query(c.sql));
    if (number)
      q->ParamByName("p")->SetAsFloat(std::stod(c.value));  // bound as a number, compared with text too
    else
      q->ParamByName("p")->SetAsString(c.value);
    // This is a prefix test: only the update statement returns no rows and goes through ExecSQL.
    if (String(c.sql).rfind("update", 0) == 0)
      EXPECT_EQ(LayerError([&] { q->ExecSQL(); }), "") << c.sql;
    else
      EXPECT_EQ(LayerError([&] { EXPECT_EQ((q->Open(), q->Fields()[0]->AsString()), c.result) << c.sql; }), "")
          << c.sql;
  }
}

// Lines of the server log that the backend pid wrote about a parameter it could not type.
int UntypedParameterErrors(const String& pid) {
  // With QUORM_PG_DIR unset, the path is "/postgres.log"; a log that cannot be opened yields 0.
  const char* dir = std::getenv("QUORM_PG_DIR");
  std::ifstream log(String(dir ? dir : "") + "/postgres.log");
  String line;
  int n = 0;
  while (std::getline(log, line))
    n += line.find("[" + pid + "] ERROR:  could not determine data type of parameter") != String::npos;
  return n;
}

TEST_F(Hostile, ManyParametersTestedOnlyForNullCostNoFailedStatement) {
  const String pid = Scalar("select pg_backend_pid() p from dual");
  // The count before the run is kept, so only errors this statement causes are compared.
  const int before = UntypedParameterErrors(pid);
  String sql = "select count(*) n from dual where 1 = 1";
  // Each of the 2000 conjuncts is true and only tests its parameter for null, so the count from
  // dual is 1.
  for (int i = 0; i < 2000; ++i) sql += " and (:p" + std::to_string(i) + " is null or 1 = 1)";
  std::unique_ptr<TQuery> q(t.Query(sql));
  // Even indices get "" and odd ones "x".
  for (int i = 0; i < 2000; ++i) q->ParamByName("p" + std::to_string(i))->SetAsString(i % 2 ? "x" : "");
  q->Open();
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 1);
  // Equal counts mean the server never saw a statement it could not type before the one that ran.
  EXPECT_EQ(UntypedParameterErrors(pid), before) << "statements the server refused before the one that ran";
}

TEST_F(Hostile, LongConcatenationsDecodeAndAlternativeQuotes) {
  String sql = "select 'a'";
  // The 150 concatenations must yield "a" followed by 150 'b's.
  for (int i = 0; i < 150; ++i) sql += " || 'b'";
  EXPECT_EQ(Scalar(sql + " r from dual"), "a" + String(150, 'b'));
  std::unique_ptr<TQuery> d(t.Query("select decode('abc', 'hex') r from dual"));
  // A DECODE call with two arguments is refused by the layer with ORA-00938 rather than passed to
  // the server.
  EXPECT_NE(LayerError([&] { d->Open(); }).find("ORA-00938"), String::npos);
  std::unique_ptr<TQuery> q(t.Query("select q'[it's :x]' r from dual"));
  // Inside the q'[...]' literal, :x is text, not a parameter.
  EXPECT_EQ(q->Params().Count(), 0);
  q->Open();
  EXPECT_EQ(q->Fields()[0]->AsString(), "it's :x");
}

TEST_F(Hostile, TextTheRewriterDoesNotUnderstandReachesTheServerAsWritten) {
  Exec("create temporary table h_t (id numeric, p numeric, a numeric, b varchar(5))");
  const char* cases[] = {
      "SELECT id FROM h_t WHERE a = 1 WHERE b = 'x' START WITH p IS NULL CONNECT BY PRIOR id = p",
      "SELECT \"NOME FROM DUAL",
      "select 'abc from dual",
  };
  for (const char* sql : cases) {
    std::unique_ptr<TQuery> q(t.Query(sql));
    try {
      q->Open();
      ADD_FAILURE() << "the server accepted " << sql;
    } catch (const EDBEngineError& e) {
      // EDBEngineError is caught rather than using LayerError so that SQLState can be read. Class
      // "42" shows the server itself refused the text.
      EXPECT_EQ(e.SQLState().substr(0, 2), "42") << sql << ": " << e.what();  // a syntax error of the server's
    }
  }
}

TEST_F(Hostile, SetRolePasswordsAreValuesNeverNames) {
  TestDb bare("Data_Base_Bare_Role", false);
  // The rewriter reads "::x" as the password ":x", so this is a wrong password and gives
  // ORA-01979.
  std::unique_ptr<TQuery> colon(bare.Query("SET ROLE QUORM_USER IDENTIFIED BY ::x"));
  EXPECT_NE(LayerError([&] { colon->ExecSQL(); }).find("ORA-01979"), String::npos);
  std::unique_ptr<TQuery> named(bare.Query("SET ROLE QUORM_USER IDENTIFIED BY :pw"));
  named->ParamByName("pw")->SetAsString("pw");  // the name as value: wrong
  EXPECT_NE(LayerError([&] { named->ExecSQL(); }).find("ORA-01979"), String::npos);
  // With the right password the same prepared statement succeeds.
  named->ParamByName("pw")->SetAsString(Credential("QUORM_USER_ROLE_PASSWORD"));
  EXPECT_EQ(LayerError([&] { named->ExecSQL(); }), "");
  std::unique_ptr<TQuery> who(bare.Query("select current_user u from dual"));
  who->Open();
  // Enabling the role makes current_user the lowercase role name.
  EXPECT_EQ(who->Fields()[0]->AsString(), "quorm_user");
}

TEST(RoleGate, TheErpNeedsTheRoleEnabledByItsPassword) {
  TestDb bare("Data_Base_Gate", false);
  auto denied = [&](const String& sql) {
    std::unique_ptr<TQuery> q(bare.Query(sql));
    String e = LayerError([&] { q->Open(); });
    // Any other error, or none at all, counts as not denied.
    return e.find("permission denied") != String::npos;
  };
  const char* erp[] = {"select count(*) n from quorm_fis.empresa", "select count(*) n from quorm.quorm_session",
                       "select quorm.permissao_empresa(1) n from dual"};
  // Before any SET ROLE, all three ERP objects are denied.
  for (const char* sql : erp) EXPECT_TRUE(denied(sql)) << sql;
  // a plain SET ROLE does not enable it, nor does a wrong password
  for (const char* set : {"SET ROLE QUORM_USER", "set role quorm_user identified by \"wrong\""}) {
    std::unique_ptr<TQuery> q(bare.Query(set));
    // Both attempts must fail, and leave every object still denied.
    EXPECT_FALSE(LayerError([&] { q->ExecSQL(); }).empty()) << set;
    for (const char* sql : erp) EXPECT_TRUE(denied(sql)) << set << ": " << sql;
  }
  std::unique_ptr<TQuery> good(bare.Query("SET ROLE QUORM_USER IDENTIFIED BY :pw"));
  good->ParamByName("pw")->SetAsString(Credential("QUORM_USER_ROLE_PASSWORD"));
  good->ExecSQL();
  for (const char* sql : erp) EXPECT_FALSE(denied(sql)) << sql;
  // the membership that enabled it did not outlive the enabling
  std::unique_ptr<TQuery> member(bare.Query("select cast(pg_has_role(session_user, 'quorm_user', 'MEMBER') as varchar(5)) m from dual"));
  member->Open();
  // After the role is enabled, session_user is still not a member of it.
  EXPECT_EQ(member->Fields()[0]->AsString(), "false");
}

TEST(RoleGate, AFailedAfterConnectLeavesNoAccess) {
  TestDb plugin("Data_Base_Failed_After_Connect", false);
  // The handler runs during connection and tries SET ROLE with a wrong password, through its own
  // TQuery on the same database name.
  plugin.db->AfterConnect = TNotifyEvent::FromFunction(nullptr, "after", [&](TObject*) {
    TQuery q(nullptr);
    q.SetDatabaseName(plugin.db->DatabaseName());
    q.SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY \"not the password\"");
    q.ExecSQL();
  });
  std::unique_ptr<TQuery> q(plugin.Query("select count(*) n from quorm_fis.empresa"));
  // The first Open connects, so the handler's ORA-01979 surfaces from Open.
  EXPECT_NE(LayerError([&] { q->Open(); }).find("ORA-01979"), String::npos);
  // If the connection stays up after the failed handler, the handler is cleared and the ERP table
  // must still be denied.
  if (plugin.db->Connected()) {
    plugin.db->AfterConnect = {};
    EXPECT_NE(LayerError([&] { q->Open(); }).find("permission denied"), String::npos);
  }
}

}  // namespace
