// Per-connection state of the ERP database: session rows, code lists, inconsistencies and the
// current company, seen through two live connections of the demo login.
#include "PgTestConnection.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

using quorm_server_test::PgTestConnection;

namespace {

// Two connections of the environment login, each enabling quorm_user in its constructor;
// connected() is false when enabling failed, so SetUp stops the test on a missing role as well.
class ServerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(a.connected()) << a.error();
    ASSERT_TRUE(b.connected()) << b.error();
  }
  PgTestConnection a;
  PgTestConnection b;
};

TEST_F(ServerSession, SessionRowsBelongToTheConnectionThatWroteThem) {
  // Parameters travel as text; std::nullopt goes as SQL NULL, which leaves c_value empty.
  const std::string ins = "insert into quorm.quorm_session (name, c_value, n_value) values ($1, $2, $3)";
  ASSERT_TRUE(a.exec(ins, {"*BDE*LANGUAGE", "1", "1"}).ok());
  ASSERT_TRUE(a.exec(ins, {"*BDE*USER NAME", std::nullopt, "2"}).ok());
  ASSERT_TRUE(b.exec(ins, {"*BDE*LANGUAGE", "3", "1"}).ok());

  const std::string count = "select count(*) from quorm.quorm_session where name like '*BDE*%'";
  // a wrote two rows and b one row under the same name, and each connection counts only its own.
  EXPECT_EQ(a.scalar(count), "2");
  EXPECT_EQ(b.scalar(count), "1");
  EXPECT_EQ(b.scalar("select c_value from quorm.quorm_session where name = '*BDE*LANGUAGE'"), "3");

  // The plug-in's delete names no connection; it still removes only its own rows.
  ASSERT_TRUE(a.exec("delete from quorm.quorm_session where name like '*BDE*%'").ok());
  EXPECT_EQ(a.scalar(count), "0");
  EXPECT_EQ(b.scalar(count), "1");
  // b clears its row, so later tests start with no session rows on b's side.
  ASSERT_TRUE(b.exec("delete from quorm.quorm_session").ok());
}

TEST_F(ServerSession, CodeListsBelongToTheConnectionThatWroteThem) {
  // Values arrive as text, as the code-list routine binds them.
  const std::string ins = "insert into quorm.clausula_in (chave, numero) values ($1, $2)";
  ASSERT_TRUE(a.exec(ins, {"1", "110"}).ok());
  ASSERT_TRUE(a.exec(ins, {"1", "120"}).ok());
  ASSERT_TRUE(a.exec(ins, {"2", "5"}).ok());
  // The date text is given day first and reads back as the timestamp 2026-11-25 00:00:00.
  ASSERT_TRUE(a.exec("insert into quorm.clausula_in (chave, data) values ($1, $2)", {"3", "25/11/2026"}).ok());
  ASSERT_TRUE(b.exec(ins, {"1", "999"}).ok());

  EXPECT_EQ(a.scalar("select string_agg(numero::text, ',' order by numero) from quorm.clausula_in where chave = 1"),
            "110,120");
  EXPECT_EQ(a.scalar("select data from quorm.clausula_in where chave = 3"), "2026-11-25 00:00:00");
  EXPECT_EQ(b.scalar("select string_agg(numero::text, ',') from quorm.clausula_in"), "999");

  // Deleting key 1 on a leaves a's keys 2 and 3, and leaves b's key-1 row (999) in place.
  ASSERT_TRUE(a.exec("delete from quorm.clausula_in where chave = $1", {"1"}).ok());
  EXPECT_EQ(a.scalar("select string_agg(chave::text, ',' order by chave) from quorm.clausula_in"), "2,3");
  EXPECT_EQ(b.scalar("select count(*) from quorm.clausula_in where chave = 1"), "1");
  // A report sub-select reads only the own list.
  EXPECT_EQ(b.scalar("select count(*) from quorm_ger.objeto_custo where codigo_objeto_custo in "
                     "(select numero from quorm.clausula_in where chave = 1)"),
            "0");
}

TEST_F(ServerSession, RowsOfAnEndedConnectionNeverReappear) {
  // The admin login writes the private tables directly, with an explicit conexao; ids have the
  // form pid@start-time.
  PgTestConnection admin("quorm_admin");
  ASSERT_TRUE(admin.connected()) << admin.error();
  // Rows left by an earlier connection that had the same process id as a (the pid is reused,
  // the backend start time differs).
  const std::string stale = std::to_string(a.pid()) + "@19700101000000.000000";
  ASSERT_TRUE(admin.exec("insert into quorm_private.quorm_session (conexao, name, c_value, n_value) "
                         "values ($1, '*BDE*LANGUAGE', '2', 1)", {stale}).ok());
  ASSERT_TRUE(admin.exec("insert into quorm_private.clausula_in (conexao, chave, numero) values ($1, 1, 7)",
                         {stale}).ok());
  // a sees none of these rows although they carry its pid, so rows are matched by the whole id.
  EXPECT_EQ(a.scalar("select count(*) from quorm.quorm_session"), "0");
  EXPECT_EQ(a.scalar("select count(*) from quorm.clausula_in"), "0");
  auto del = a.exec("delete from quorm.quorm_session");
  EXPECT_TRUE(del.ok());
  EXPECT_EQ(del.affected(), "0");  // the ended connection's rows are not a's to delete

  // A connection's own rows are gone for the next connection, whatever pid it gets.
  {
    PgTestConnection first;
    ASSERT_TRUE(first.exec("insert into quorm.clausula_in (chave, numero) values (1, 42)").ok());
  }
  PgTestConnection next;
  EXPECT_EQ(next.scalar("select count(*) from quorm.clausula_in"), "0");
  // The admin removes the stale rows it inserted.
  ASSERT_TRUE(admin.exec("delete from quorm_private.quorm_session where conexao = $1", {stale}).ok());
  ASSERT_TRUE(admin.exec("delete from quorm_private.clausula_in where conexao = $1", {stale}).ok());
}

TEST_F(ServerSession, CurrentCompanyIsPerConnection) {
  ASSERT_TRUE(a.exec("select quorm.pkg_quorm__set_empresa($1)", {"1"}).ok());
  ASSERT_TRUE(b.exec("select quorm.pkg_quorm__set_empresa($1)", {"3"}).ok());
  EXPECT_EQ(a.scalar("select quorm.pkg_quorm__get_empresa()"), "1");
  EXPECT_EQ(b.scalar("select quorm.pkg_quorm__get_empresa()"), "3");
  // A connection that never set a company gets NULL, not another connection's value.
  PgTestConnection fresh;
  auto r = fresh.exec("select quorm.pkg_quorm__get_empresa()");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r.isNull(0, 0));
}

TEST_F(ServerSession, InconsistenciesOfAFailedAccountingStayInItsSession) {
  // Accounting batch 1 is expected to fail with CTB_ONLINE in the message; after
  // grava_inconsistencia a counts 3 rows and b, which had no failure, counts none.
  auto failed = a.exec("select quorm_fis.pkg_contabilizacao_online__contabiliza(1)");
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().find("CTB_ONLINE"), std::string::npos) << failed.error();
  ASSERT_TRUE(a.exec("select quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()").ok());
  ASSERT_TRUE(b.exec("select quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()").ok());
  EXPECT_EQ(a.scalar("select count(*) from quorm_fis.inconsistencia_contabilizacao"), "3");
  EXPECT_EQ(b.scalar("select count(*) from quorm_fis.inconsistencia_contabilizacao"), "0");
  // Another session failing the same batch does not wait for the first one.
  ASSERT_TRUE(b.exec("set lock_timeout = '2s'").ok());
  auto again = b.exec("select quorm_fis.pkg_contabilizacao_online__contabiliza(1)");
  EXPECT_NE(again.error().find("CTB_ONLINE"), std::string::npos) << again.error();
  ASSERT_TRUE(b.exec("select quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()").ok());
  EXPECT_EQ(b.scalar("select count(*) from quorm_fis.inconsistencia_contabilizacao"), "3");
  // After zera_inconsistencia and the delete, a further grava_inconsistencia writes nothing, so
  // the count on a is 0.
  ASSERT_TRUE(a.exec("select quorm_fis.pkg_inconsistencia_contabil__zera_inconsistencia()").ok());
  ASSERT_TRUE(a.exec("delete from quorm_fis.inconsistencia_contabilizacao").ok());
  ASSERT_TRUE(a.exec("select quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()").ok());
  EXPECT_EQ(a.scalar("select count(*) from quorm_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ServerSession, RoleEnabledByItsPasswordReadsReportsAndWritesOnlyScratchTables) {
  const std::string password = quorm_test::Credential("QUORM_USER_ROLE_PASSWORD");
  ASSERT_FALSE(password.empty()) << "no role password in $QUORM_PG_DIR/credentials.env";
  // enableRole false keeps the bare login without quorm_user; check_role_password takes the role
  // name in upper case, while enable_role takes it in lower case.
  PgTestConnection bare("", false);
  ASSERT_TRUE(bare.connected()) << bare.error();
  EXPECT_EQ(bare.scalar("select quorm_compat.check_role_password($1, $2)", {"QUORM_USER", password}), "t");
  EXPECT_EQ(bare.scalar("select quorm_compat.check_role_password($1, $2)", {"QUORM_USER", password + "x"}), "f");

  // Without the role the login reaches none of the ERP's tables and routines.
  const char* erp[] = {"select count(*) from quorm_pcp.lote_entrada", "select count(*) from quorm.clausula_in",
                       "insert into quorm.clausula_in (chave, numero) values (1, 110)",
                       "select quorm.pkg_quorm__get_empresa()", "select quorm.permissao_empresa(1)"};
  // Every statement in erp must fail with "permission denied"; the label names the phase that was
  // tried.
  auto noAccess = [&](const std::string& when) {
    for (const char* sql : erp) {
      auto r = bare.exec(sql);
      EXPECT_FALSE(r.ok()) << when << ": " << sql;
      EXPECT_NE(r.error().find("permission denied"), std::string::npos) << when << ": " << r.error();
    }
  };
  noAccess("login alone");
  EXPECT_FALSE(bare.exec("set role quorm_user").ok());
  noAccess("plain SET ROLE");
  EXPECT_FALSE(bare.exec("set role quorm_user").ok());
  // enableRole commits even after a wrong password, so the connection is not left inside a
  // transaction.
  EXPECT_FALSE(bare.enableRole(password + "x"));
  noAccess("wrong password");
  // A membership granted and not committed elsewhere is no way in either.
  EXPECT_FALSE(bare.exec("select quorm_compat.enable_role($1, $2)", {"quorm_user", password}).ok() &&
               bare.exec("set role quorm_user").ok());

  const std::string before = bare.scalar("select quorm_compat.connection_id()");
  ASSERT_TRUE(bare.enableRole(password));
  // Enabling the role keeps the connection id, so rows keyed on it still belong to this session.
  EXPECT_EQ(bare.scalar("select quorm_compat.connection_id()"), before);
  ASSERT_TRUE(bare.exec("insert into quorm.clausula_in (chave, numero) values (1, 110)").ok());
  EXPECT_EQ(bare.scalar("select count(*) from quorm.clausula_in"), "1");
  // After SET ROLE, user reports QUORM_USER, while oracle_user still reports the login DEMO.
  EXPECT_EQ(bare.scalar("select upper(user) = 'QUORM_USER' and quorm_compat.oracle_user() = 'DEMO'"), "t");
  EXPECT_TRUE(bare.exec("select count(*) from quorm_pcp.lote_entrada").ok());
  // A no-op update of a table that is not a scratch table is still refused.
  auto denied = bare.exec("update quorm_fis.empresa set razao_social = razao_social");
  EXPECT_FALSE(denied.ok());
  EXPECT_NE(denied.error().find("permission denied"), std::string::npos) << denied.error();
  // The membership lasted only as long as the enabling transaction: no connection sees it.
  EXPECT_EQ(a.scalar("select pg_has_role('demo', 'quorm_user', 'MEMBER')"), "f");
  PgTestConnection later("", false);
  EXPECT_FALSE(later.exec("set role quorm_user").ok());
}

// A throwaway login, unique per process id; cleanup runs both before and after, so leftovers from
// an aborted run are removed. The role_grantee row allows this login to enable quorm_user.
TEST(RolePassword, RepeatedFailuresAreSlowedLoggedAndThenRefused) {
  PgTestConnection admin("quorm_admin");
  ASSERT_TRUE(admin.connected()) << admin.error();
  const std::string login = "quorm_guess_" + std::to_string(::getpid());
  const std::string loginPassword = "Lg-" + std::to_string(::getpid()) + "-x9";
  const std::string guess = "Guess-7f3a-" + std::to_string(::getpid());
  auto cleanup = [&] {
    admin.exec("delete from quorm_private.role_password_failure where login = $1", {login});
    admin.exec("delete from quorm_private.role_grantee where login = $1", {login});
    admin.exec("drop role if exists " + login);
  };
  cleanup();
  // CREATE ROLE takes no bind parameters, so the name and password are spliced into the text.
  ASSERT_TRUE(admin.exec("create role " + login + " login password '" + loginPassword + "'").ok());
  ASSERT_TRUE(admin.exec("grant connect on database quorm to " + login).ok());
  ASSERT_TRUE(admin.exec("grant execute on function quorm_compat.enable_role(text, text) to " + login).ok());
  ASSERT_TRUE(admin.exec("insert into quorm_private.role_grantee values ('quorm_user', $1)", {login}).ok());
  {
    // The password comes through the extra connection keywords, and enableRole false keeps the
    // constructor from trying the real role password.
    PgTestConnection c(login, false, "password=" + loginPassword);
    ASSERT_TRUE(c.connected()) << c.error();
    std::vector<double> seconds;
    for (int i = 0; i < 5; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      // Each wrong guess returns false rather than an error; each call is timed.
      EXPECT_EQ(c.scalar("select quorm_compat.enable_role($1, $2)", {"quorm_user", guess}), "f");
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // The fifth call took at least 0.9 s and longer than the first one.
    EXPECT_GE(seconds.back(), 0.9);  // each failure waits longer than the one before
    EXPECT_GT(seconds.back(), seconds.front());
    // Now every check of the login is refused for a while, the right password too.
    auto refused = c.exec("select quorm_compat.enable_role($1, $2)", {"quorm_user", quorm_test::Credential("QUORM_USER_ROLE_PASSWORD")});
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("ORA-28000"), std::string::npos) << refused.error();
    EXPECT_FALSE(c.exec("set role quorm_user").ok());
  }
  // Logged: the login, the role, the connection, never the password tried.
  EXPECT_EQ(admin.scalar("select count(*) from quorm_private.role_password_failure where login = $1", {login}), "5");
  EXPECT_EQ(admin.scalar("select count(*) from information_schema.columns where table_schema = 'quorm_private' "
                         "and table_name = 'role_password_failure' and column_name like '%password%'"),
            "0");
  const char* dir = std::getenv("QUORM_PG_DIR");
  // The server log lives in $QUORM_PG_DIR; no line may contain the guess, and exactly five lines
  // must report the failed check for this login.
  std::ifstream log(std::string(dir ? dir : "") + "/postgres.log");
  std::string line;
  int logged = 0;
  while (std::getline(log, line)) {
    EXPECT_EQ(line.find(guess), std::string::npos) << line;
    if (line.find("role password check failed") != std::string::npos && line.find(login) != std::string::npos)
      ++logged;
  }
  EXPECT_EQ(logged, 5);
  cleanup();
}

TEST_F(ServerSession, PurgeRemovesRowsOfEndedConnectionsAndNeverALiveOnes) {
  PgTestConnection admin("quorm_admin");
  ASSERT_TRUE(admin.connected()) << admin.error();
  // Rows of an earlier connection that had the process id a has now (a recycled pid).
  const std::string recycled = std::to_string(a.pid()) + "@19700101000000.000000";
  for (const char* ins : {"insert into quorm_private.quorm_session (conexao, name, n_value) values ($1, 'stale', 1)",
                          "insert into quorm_private.clausula_in (conexao, chave, numero) values ($1, 77, 7)",
                          "insert into quorm_private.inconsistencia_contabilizacao (conexao) values ($1)"})
    ASSERT_TRUE(admin.exec(ins, {recycled}).ok()) << admin.exec(ins, {recycled}).error();
  ASSERT_TRUE(a.exec("insert into quorm.clausula_in (chave, numero) values (77, 1)").ok());
  ASSERT_TRUE(b.exec("insert into quorm.quorm_session (name, n_value) values ('live', 1)").ok());
  std::string endedId;
  {
    PgTestConnection ended;
    // The id is read before the scope ends the connection; its pid is the part before '@'.
    endedId = ended.scalar("select quorm_compat.connection_id()");
    ASSERT_TRUE(ended.exec("insert into quorm.clausula_in (chave, numero) values (77, 2)").ok());
  }
  const std::string endedPid = endedId.substr(0, endedId.find('@'));
  // PQfinish returns before the backend exits, so this polls pg_stat_activity for up to 100 × 50
  // ms = 5 s until the pid is gone.
  for (int i = 0; i < 100 && admin.scalar("select count(*) from pg_stat_activity where pid = " + endedPid) != "0"; ++i)
    usleep(50000);

  // The next connection that enables the role purges; nothing of a and b goes.
  PgTestConnection next;
  ASSERT_TRUE(next.connected()) << next.error();
  const std::string stale = "select (select count(*) from quorm_private.quorm_session where conexao = $1) + "
                            "(select count(*) from quorm_private.clausula_in where conexao = $1) + "
                            "(select count(*) from quorm_private.inconsistencia_contabilizacao where conexao = $1)";
  EXPECT_EQ(admin.scalar(stale, {recycled}), "0");
  EXPECT_EQ(admin.scalar(stale, {endedId}), "0");
  EXPECT_EQ(a.scalar("select count(*) from quorm.clausula_in where chave = 77"), "1");
  EXPECT_EQ(b.scalar("select count(*) from quorm.quorm_session where name = 'live'"), "1");
  // The purge can also be called directly; it returns a count, and a's live row survives it too.
  EXPECT_EQ(admin.scalar("select quorm_compat.purge_ended_connections() >= 0"), "t");
  EXPECT_EQ(a.scalar("select count(*) from quorm.clausula_in where chave = 77"), "1");
  // a and b remove their own rows, because both connections stay open until the test ends.
  ASSERT_TRUE(a.exec("delete from quorm.clausula_in where chave = 77").ok());
  ASSERT_TRUE(b.exec("delete from quorm.quorm_session where name = 'live'").ok());
}

}  // namespace
