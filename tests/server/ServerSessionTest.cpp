// Per-connection state of the ERP database: session rows, code lists, inconsistencies and the
// current company, seen through two live connections of the demo login.
#include "PgTestConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using quorm_server_test::PgTestConnection;

namespace {

std::string credential(const std::string& name) {
  const char* dir = std::getenv("QUORM_PG_DIR");
  std::ifstream in(std::string(dir ? dir : "") + "/credentials.env");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
  }
  return {};
}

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
  const std::string ins = "insert into quorm.quorm_session (name, c_value, n_value) values ($1, $2, $3)";
  ASSERT_TRUE(a.exec(ins, {"*BDE*LANGUAGE", "1", "1"}).ok());
  ASSERT_TRUE(a.exec(ins, {"*BDE*USER NAME", std::nullopt, "2"}).ok());
  ASSERT_TRUE(b.exec(ins, {"*BDE*LANGUAGE", "3", "1"}).ok());

  const std::string count = "select count(*) from quorm.quorm_session where name like '*BDE*%'";
  EXPECT_EQ(a.scalar(count), "2");
  EXPECT_EQ(b.scalar(count), "1");
  EXPECT_EQ(b.scalar("select c_value from quorm.quorm_session where name = '*BDE*LANGUAGE'"), "3");

  // The plug-in's delete names no connection; it still removes only its own rows.
  ASSERT_TRUE(a.exec("delete from quorm.quorm_session where name like '*BDE*%'").ok());
  EXPECT_EQ(a.scalar(count), "0");
  EXPECT_EQ(b.scalar(count), "1");
  ASSERT_TRUE(b.exec("delete from quorm.quorm_session").ok());
}

TEST_F(ServerSession, CodeListsBelongToTheConnectionThatWroteThem) {
  // Values arrive as text, as the code-list routine binds them.
  const std::string ins = "insert into quorm.clausula_in (chave, numero) values ($1, $2)";
  ASSERT_TRUE(a.exec(ins, {"1", "110"}).ok());
  ASSERT_TRUE(a.exec(ins, {"1", "120"}).ok());
  ASSERT_TRUE(a.exec(ins, {"2", "5"}).ok());
  ASSERT_TRUE(a.exec("insert into quorm.clausula_in (chave, data) values ($1, $2)", {"3", "25/11/2026"}).ok());
  ASSERT_TRUE(b.exec(ins, {"1", "999"}).ok());

  EXPECT_EQ(a.scalar("select string_agg(numero::text, ',' order by numero) from quorm.clausula_in where chave = 1"),
            "110,120");
  EXPECT_EQ(a.scalar("select data from quorm.clausula_in where chave = 3"), "2026-11-25 00:00:00");
  EXPECT_EQ(b.scalar("select string_agg(numero::text, ',') from quorm.clausula_in"), "999");

  ASSERT_TRUE(a.exec("delete from quorm.clausula_in where chave = $1", {"1"}).ok());
  EXPECT_EQ(a.scalar("select string_agg(chave::text, ',' order by chave) from quorm.clausula_in"), "2,3");
  EXPECT_EQ(b.scalar("select count(*) from quorm.clausula_in where chave = 1"), "1");
  // A report sub-select reads only the own list.
  EXPECT_EQ(b.scalar("select count(*) from quorm_ger.objeto_custo where codigo_objeto_custo in "
                     "(select numero from quorm.clausula_in where chave = 1)"),
            "0");
}

TEST_F(ServerSession, RowsOfAnEndedConnectionNeverReappear) {
  PgTestConnection admin("quorm_admin");
  ASSERT_TRUE(admin.connected()) << admin.error();
  // Rows left by an earlier connection that had the same process id as a (the pid is reused,
  // the backend start time differs).
  const std::string stale = std::to_string(a.pid()) + "@19700101000000.000000";
  ASSERT_TRUE(admin.exec("insert into quorm_private.quorm_session (conexao, name, c_value, n_value) "
                         "values ($1, '*BDE*LANGUAGE', '2', 1)", {stale}).ok());
  ASSERT_TRUE(admin.exec("insert into quorm_private.clausula_in (conexao, chave, numero) values ($1, 1, 7)",
                         {stale}).ok());
  EXPECT_EQ(a.scalar("select count(*) from quorm.quorm_session"), "0");
  EXPECT_EQ(a.scalar("select count(*) from quorm.clausula_in"), "0");
  EXPECT_TRUE(a.exec("delete from quorm.quorm_session").ok());
  EXPECT_EQ(admin.scalar("select count(*) from quorm_private.quorm_session where conexao = $1", {stale}), "1");

  // A connection's own rows are gone for the next connection, whatever pid it gets.
  {
    PgTestConnection first;
    ASSERT_TRUE(first.exec("insert into quorm.clausula_in (chave, numero) values (1, 42)").ok());
  }
  PgTestConnection next;
  EXPECT_EQ(next.scalar("select count(*) from quorm.clausula_in"), "0");
  ASSERT_TRUE(admin.exec("delete from quorm_private.quorm_session where conexao = $1", {stale}).ok());
  ASSERT_TRUE(admin.exec("delete from quorm_private.clausula_in where conexao = $1", {stale}).ok());
}

TEST_F(ServerSession, CurrentCompanyIsPerConnection) {
  ASSERT_TRUE(a.exec("select quorm.pkg_quorm__set_empresa($1)", {"1"}).ok());
  ASSERT_TRUE(b.exec("select quorm.pkg_quorm__set_empresa($1)", {"3"}).ok());
  EXPECT_EQ(a.scalar("select quorm.pkg_quorm__get_empresa()"), "1");
  EXPECT_EQ(b.scalar("select quorm.pkg_quorm__get_empresa()"), "3");
  PgTestConnection fresh;
  auto r = fresh.exec("select quorm.pkg_quorm__get_empresa()");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r.isNull(0, 0));
}

TEST_F(ServerSession, InconsistenciesOfAFailedAccountingStayInItsSession) {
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
  ASSERT_TRUE(a.exec("select quorm_fis.pkg_inconsistencia_contabil__zera_inconsistencia()").ok());
  ASSERT_TRUE(a.exec("delete from quorm_fis.inconsistencia_contabilizacao").ok());
  ASSERT_TRUE(a.exec("select quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()").ok());
  EXPECT_EQ(a.scalar("select count(*) from quorm_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ServerSession, RoleEnabledByItsPasswordReadsReportsAndWritesOnlyScratchTables) {
  const std::string password = credential("QUORM_USER_ROLE_PASSWORD");
  ASSERT_FALSE(password.empty()) << "no role password in $QUORM_PG_DIR/credentials.env";
  EXPECT_EQ(a.scalar("select quorm_compat.check_role_password($1, $2)", {"QUORM_USER", password}), "t");
  EXPECT_EQ(a.scalar("select quorm_compat.check_role_password($1, $2)", {"QUORM_USER", password + "x"}), "f");

  const std::string before = a.scalar("select quorm_compat.connection_id()");
  ASSERT_TRUE(a.exec("insert into quorm.clausula_in (chave, numero) values (1, 110)").ok());
  ASSERT_TRUE(a.exec("set role quorm_user").ok());
  EXPECT_EQ(a.scalar("select quorm_compat.connection_id()"), before);
  EXPECT_EQ(a.scalar("select count(*) from quorm.clausula_in"), "1");
  EXPECT_EQ(a.scalar("select upper(user) = 'QUORM_USER' and quorm_compat.oracle_user() = 'DEMO'"), "t");
  EXPECT_TRUE(a.exec("select count(*) from quorm_pcp.lote_entrada").ok());
  auto denied = a.exec("update quorm_fis.empresa set razao_social = razao_social");
  EXPECT_FALSE(denied.ok());
  EXPECT_NE(denied.error().find("permission denied"), std::string::npos) << denied.error();
}

}  // namespace
