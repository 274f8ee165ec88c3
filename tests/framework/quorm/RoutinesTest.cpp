// The database routines and the session hand-off against the demo database.
#include <gtest/gtest.h>

#include <memory>

#include "TestDatabase.h"
#include "U_QUORM.h"
#include "ui/Graphics.h"

using namespace quorm_test;

namespace {
// All the tests share one connection, opened once for the whole suite.
class Routines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Released from its owner into the static pointer, which TearDownTestSuite deletes.
    db = OpenDatabase("Data_Base").release();
    // The second argument sets the current company: Prepare(db, 3) makes EmpresaAtual return 3.
    // Tests that change it put 1 back.
    Prepare(db, 1);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  // Every test starts with an empty session table.
  void SetUp() override { Exec(db, "delete from quorm.quorm_session"); }
  // A null value is inserted as Null, and order fills n_value, which decides the reading order.
  static void Row(const char* name, const char* value, double order) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("insert into quorm.quorm_session (name, c_value, n_value) values (:n, :v, :o)");
    q.ParamByName("n")->SetAsString(name);
    if (value) q.ParamByName("v")->SetAsString(value); else q.ParamByName("v")->SetAsVariant(Variant::Null());
    q.ParamByName("o")->SetAsFloat(order);
    q.ExecSQL();
  }
  static TDatabase* db;
};
TDatabase* Routines::db = nullptr;

TEST_F(Routines, SessionRowsAreReadInOrderAndDeleted) {
  // An empty table gives an empty string.
  EXPECT_EQ(LeParametrosSessao(), "");

  Row("*BDE*LANGUAGE", "3", 2);
  Row("*BDE*USER NAME*BDE*", "demo", 1);  // the marker goes wherever it stands
  Row("*bde*LOWER", "x", 3);              // not the marker: neither read nor deleted
  Row("*BDE*DUP", "a", 4);
  Row("*BDE*DUP", "b", 5);
  Row("*BDE*NADA", nullptr, 6);
  Row("OTHER", "y", 0);

  String text = LeParametrosSessao();
  // Rows come out in n_value order (1, 2, 4, 5, 6) as name=value lines with "\r\n". The marker is
  // stripped, a Null value gives "name=", and duplicates stay.
  EXPECT_EQ(text, "USER NAME=demo\r\nLANGUAGE=3\r\nDUP=a\r\nDUP=b\r\nNADA=\r\n");
  TStringList list;
  list.SetText(text);
  // Values returns the first of the duplicated names.
  EXPECT_EQ(list.Values("DUP"), "a");

  TQuery q(nullptr);
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText("select name from quorm.quorm_session order by name");
  q.Open();
  std::vector<String> left;
  for (; !q.Eof(); q.Next()) left.push_back(q.Fields()[0]->AsString());
  // Only the rows without the exact-case marker are left, so every row that was read was also
  // deleted.
  EXPECT_EQ(left, (std::vector<String>{"*bde*LOWER", "OTHER"}));
}

TEST_F(Routines, SessionRowsOfAnotherConnectionAreNotTouched) {
  auto other = OpenDatabase("Other_Base");
  Prepare(other.get());
  // This row belongs to the other connection and must come back unchanged after the read below.
  Exec(other.get(), "insert into quorm.quorm_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
  Row("*BDE*LANGUAGE", "3", 1);
  EXPECT_EQ(LeParametrosSessao(), "LANGUAGE=3\r\n");
  EXPECT_EQ(Scalar(other.get(), "select c_value from quorm.quorm_session").AsString(), "2");
}

TEST_F(Routines, NomeEmpresa) {
  EXPECT_EQ(NomeEmpresa(0), "<Todas>");
  EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
  EXPECT_EQ(NomeEmpresa(999), "");
  // a to z become capitals; the accented letter stays as it is.
  EXPECT_EQ(NomeEmpresa(1), "FRIGOR\xC3\xAD" "FICO VALE DO TAQUARI LTDA");
}

TEST_F(Routines, BuscaCampo) {
  EXPECT_EQ(BuscaCampo("QUORM_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", Variant(3.0)).AsString(), "Serra Ga\xC3\xBA" "cha");
  EXPECT_EQ(BuscaCampo("QUORM_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "UF = 'RS'", Variant(3)).AsString(), "Serra Ga\xC3\xBA" "cha");
  EXPECT_TRUE(VarIsNull(BuscaCampo("QUORM_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "UF = 'SP'", Variant(3))));
  EXPECT_TRUE(VarIsNull(BuscaCampo("QUORM_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", Variant::Null())));
  EXPECT_TRUE(VarIsNull(BuscaCampo("QUORM_FIS.EMPRESA", "NOME_FANTASIA", "CODIGO_EMPRESA", "", Variant(999))));
  // A Null column gives Null; a name that does not exist is a database error.
  EXPECT_TRUE(VarIsNull(BuscaCampo("QUORM_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", "", Variant(2))));
  EXPECT_THROW(BuscaCampo("QUORM_FIS.EMPRESA", "NAO_EXISTE", "CODIGO_EMPRESA", "", Variant(1)), Exception);
}

TEST_F(Routines, CompanyUserAndServerClock) {
  Variant empresa = EmpresaAtual();
  EXPECT_EQ(VarType(empresa), varInteger);
  EXPECT_EQ(empresa.AsInteger(), 1);
  // Switching to company 3 changes what EmpresaAtual returns; the next line puts company 1 back
  // for the tests that follow.
  Prepare(db, 3);
  EXPECT_EQ(EmpresaAtual().AsInteger(), 3);
  Prepare(db, 1);

  EXPECT_EQ(UsuarioBanco(), "DEMO");

  // Fixes the clock that DataHoraServidor reads. 12:00 is half a day, so the expected value is the
  // date plus 0.5.
  Exec(db, "select set_config('quorm.sysdate', '2026-12-16 12:00:00', false) from dual");
  EXPECT_DOUBLE_EQ(DataHoraServidor(), EncodeDate(2026, 12, 16) + 0.5);
  Exec(db, "select set_config('quorm.sysdate', '', false) from dual");
  // With the setting cleared, the server time is within an hour of the local Now.
  EXPECT_NEAR(DataHoraServidor(), Now(), 1.0 / 24);
}

TEST_F(Routines, LogotipoEmpresaOfTheCurrentCompany) {
  // The returned picture is owned here and freed at the end of the test.
  std::unique_ptr<TPicture> logo(LogotipoEmpresa());
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Width(), 120);
  Prepare(db, 2);  // a company without a logo
  EXPECT_EQ(LogotipoEmpresa(), nullptr);
  // Company 1 is put back for the tests that follow.
  Prepare(db, 1);
}
}  // namespace
