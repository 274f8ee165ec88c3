// costobjrep's own routines of U_QUORM against the demo database: the access check, the
// configuration read and the CLAUSULA_IN code list, read back on the server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "U_QUORM.h"
#include "framework/quorm/TestDatabase.h"
#include "server/PgTestConnection.h"

using namespace quorm_test;
using quorm_server_test::PgTestConnection;

namespace {

// "Data_Base" (the database every routine's query names) as the given login; the ERP users get
// the role and the session settings the host gives them.
void Conecta(TDatabase*& db, const std::string& usuario) {
  delete db;
  db = new TDatabase(nullptr);
  db->SetDatabaseName("Data_Base");
  db->SetLoginPrompt(false);
  TStringList params;
  params.Add("SERVER NAME=" + ServerName());
  params.Add("USER NAME=" + usuario);
  db->SetParams(params);
  db->Open();
  if (usuario != "quorm_admin") Prepare(db, 1);
}

String IdConexao(TDatabase* db) {
  TQuery q(nullptr);
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText("select quorm_compat.connection_id() ID from dual");
  q.Open();
  return q.Fields()[0]->AsString();
}

// How the server holds the rows of one connection's list: "NUMERO|DATA|CARACTER" per row, in the
// server's own text of each column ("-" for Null).
std::vector<std::string> LinhasNoServidor(PgTestConnection& admin, const String& conexao, int chave) {
  auto r = admin.exec(
      "select coalesce(numero::text, '-') || '|' || coalesce(data::timestamp::text, '-') || '|' || "
      "coalesce(caracter, '-') from quorm_private.clausula_in where conexao = $1 and chave = $2::numeric "
      "order by numero, data, caracter",
      {conexao, std::to_string(chave)});
  EXPECT_TRUE(r.ok()) << r.error();
  std::vector<std::string> out;
  for (int i = 0; i < r.rows(); ++i) out.push_back(r.value(i, 0));
  return out;
}

int ContaLinhas(TDatabase* db) {
  return static_cast<int>(Scalar(db, "select count(*) from quorm.clausula_in").AsInteger());
}

void InsereDireto(TDatabase* db, int chave, double numero) {
  TQuery q(nullptr);
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText("INSERT INTO QUORM.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:c, :n)");
  q.ParamByName("c")->SetAsInteger(chave);
  q.ParamByName("n")->SetAsFloat(numero);
  q.ExecSQL();
}

std::vector<double> Lista(TDatabase* db, int chave) {
  TQuery q(nullptr);
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText("SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = :c ORDER BY NUMERO");
  q.ParamByName("c")->SetAsInteger(chave);
  q.Open();
  std::vector<double> out;
  for (; !q.Eof(); q.Next()) out.push_back(q.Fields()[0]->AsFloat());
  return out;
}

class CodeList : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Conecta(db, "demo");
    conexao = IdConexao(db);
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(admin.connected()) << admin.error();
    Exec(db, "delete from quorm.clausula_in");
  }
  static TDatabase* db;
  static String conexao;
  PgTestConnection admin{"quorm_admin"};
};
TDatabase* CodeList::db = nullptr;
String CodeList::conexao;

struct KindCase {
  const char* name;
  Variant valor;
  std::string servidor;  // the row as the server holds it
};

TEST_F(CodeList, EachKindOfValueReadsBackOnTheServerAsTheValueWritten) {
  // Fractions and dates are where the local text form goes wrong: a decimal comma, or a day and
  // month that the server's date style could swap.
  const std::vector<KindCase> casos = {
      {"16-bit integer", Variant(static_cast<int16_t>(-12)), "-12|-|-"},
      {"32-bit integer", Variant(static_cast<int32_t>(12)), "12|-|-"},
      {"32-bit integer, large", Variant(static_cast<int32_t>(2147483647)), "2147483647|-|-"},
      {"8-bit unsigned", Variant(static_cast<uint8_t>(200)), "200|-|-"},
      {"single", Variant(1.5f), "1.5|-|-"},
      {"single, not binary", Variant(0.1f), "0.1|-|-"},
      {"double", Variant(-1234.5678), "-1234.5678|-|-"},
      {"currency", Variant::FromCurrency(98765.4321L), "98765.4321|-|-"},
      {"date", Variant::FromDate(EncodeDate(2026, 11, 25)), "-|2026-11-25 00:00:00|-"},
      {"date, day below 13", Variant::FromDate(EncodeDate(2026, 2, 1) + EncodeTime(13, 45, 30, 0)),
       "-|2026-02-01 13:45:30|-"},
      {"8-bit text", Variant(String("O'Brien; -- 10,5")), "-|-|O'Brien; -- 10,5"},
      {"16-bit text", Variant(std::u16string(u"Ação")), "-|-|Ação"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    Exec(db, "delete from quorm.clausula_in");
    InsereClausulaIn(1, c.valor);
    EXPECT_EQ(LinhasNoServidor(admin, conexao, 1), std::vector<std::string>{c.servidor});
  }
}

TEST_F(CodeList, ARefusedKindRaisesAndLeavesTheTableUnchanged) {
  InsereClausulaIn(1, Variant(static_cast<int32_t>(7)));
  InsereClausulaIn(2, Variant(String("x")));
  const std::vector<std::pair<const char*, Variant>> recusados = {
      {"empty", Variant()},
      {"null", Variant::Null()},
      {"boolean", Variant(true)},
      {"8-bit signed", Variant(static_cast<int8_t>(5))},
      {"16-bit unsigned", Variant(static_cast<uint16_t>(5))},
      {"32-bit unsigned", Variant(static_cast<uint32_t>(5))},
      {"64-bit integer", Variant(static_cast<int64_t>(5))},
      {"64-bit unsigned", Variant(static_cast<unsigned long long>(5))},
      {"automation text", Variant::FromOleStr("abc")},
      {"array", VarArrayOf({Variant(static_cast<int32_t>(1))})},
  };
  for (const auto& [nome, valor] : recusados) {
    SCOPED_TRACE(nome);
    try {
      InsereClausulaIn(1, valor);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Tipo de dado inválido!");
    }
    EXPECT_EQ(ContaLinhas(db), 2);
  }
  EXPECT_EQ(LinhasNoServidor(admin, conexao, 1), std::vector<std::string>{"7|-|-"});
}

TEST_F(CodeList, ClearingOneListKeepsTheOthers) {
  InsereClausulaIn(1, Variant(static_cast<int32_t>(10)));
  InsereClausulaIn(1, Variant::FromDate(EncodeDate(2026, 11, 1)));
  InsereClausulaIn(1, Variant(String("a")));
  InsereClausulaIn(2, Variant(static_cast<int32_t>(20)));
  InsereClausulaIn(11, Variant(String("b")));
  LimpaClausulaIn(1);
  EXPECT_TRUE(LinhasNoServidor(admin, conexao, 1).empty());
  EXPECT_EQ(LinhasNoServidor(admin, conexao, 2), std::vector<std::string>{"20|-|-"});
  EXPECT_EQ(LinhasNoServidor(admin, conexao, 11), std::vector<std::string>{"-|-|b"});
  LimpaClausulaIn(1);  // an empty list is no error
  EXPECT_EQ(ContaLinhas(db), 2);
}

TEST_F(CodeList, TwoConnectionsWritingListOneNeverSeeEachOthersRows) {
  TDatabase* outra = nullptr;
  {
    outra = new TDatabase(nullptr);
    outra->SetDatabaseName("Data_Base_Outra");
    outra->SetLoginPrompt(false);
    TStringList params;
    params.Add("SERVER NAME=" + ServerName());
    params.Add("USER NAME=demo");
    outra->SetParams(params);
    outra->Open();
    Prepare(outra, 1);
  }
  std::unique_ptr<TDatabase> guarda(outra);
  Exec(outra, "delete from quorm.clausula_in");
  String conexaoOutra = IdConexao(outra);
  ASSERT_NE(conexaoOutra, conexao);

  // the other connection keeps its rows in an open transaction while this one works
  outra->StartTransaction();
  InsereClausulaIn(1, Variant(static_cast<int32_t>(1)));
  InsereDireto(outra, 1, 101);
  InsereClausulaIn(1, Variant(static_cast<int32_t>(2)));
  InsereDireto(outra, 1, 102);
  EXPECT_EQ(Lista(db, 1), (std::vector<double>{1, 2}));
  EXPECT_EQ(Lista(outra, 1), (std::vector<double>{101, 102}));
  outra->Commit();

  LimpaClausulaIn(1);
  EXPECT_TRUE(Lista(db, 1).empty());
  EXPECT_EQ(Lista(outra, 1), (std::vector<double>{101, 102}));
  // on the server: each connection's rows under its own id, none of this one's left
  EXPECT_TRUE(LinhasNoServidor(admin, conexao, 1).empty());
  EXPECT_EQ(LinhasNoServidor(admin, conexaoOutra, 1), (std::vector<std::string>{"101|-|-", "102|-|-"}));
  Exec(outra, "delete from quorm.clausula_in");
}

// Rights and configuration, read as the demo users and, inside a transaction that is rolled back,
// as the owner who may change what they read.
class Rights : public ::testing::Test {
 protected:
  void TearDown() override {
    delete db;
    db = nullptr;
  }
  TDatabase* db = nullptr;
};

TEST_F(Rights, TheDemoRowsGrantDemoAndRefuseDemo2) {
  Conecta(db, "demo");
  EXPECT_TRUE(PermiteAcesso("print", "F_RConsumoObjetoCusto"));
  EXPECT_FALSE(PermiteAcesso("print", "F_OutraJanela"));
  EXPECT_FALSE(PermiteAcesso("delete", "F_RConsumoObjetoCusto"));
  EXPECT_FALSE(PermiteAcesso("", "F_RConsumoObjetoCusto"));
  EXPECT_FALSE(PermiteAcesso("print' or '1'='1", "F_RConsumoObjetoCusto"));
  Conecta(db, "demo2");
  EXPECT_FALSE(PermiteAcesso("print", "F_RConsumoObjetoCusto"));
}

TEST_F(Rights, RightsThatCannotBeReadRefuse) {
  Conecta(db, "quorm_admin");
  db->StartTransaction();
  Exec(db, "insert into quorm.direito_acesso (usuario, nome_form, acao) values ('QUORM_ADMIN', 'F_Teste', 'print')");
  EXPECT_TRUE(PermiteAcesso("print", "F_Teste"));
  Exec(db, "drop function quorm.permite_acesso(text, text)");
  EXPECT_FALSE(PermiteAcesso("print", "F_Teste"));
  db->Rollback();
  EXPECT_FALSE(PermiteAcesso("print", "F_Teste"));  // the row went with the rollback
}

TEST_F(Rights, ConfigurationColumnReadsItsValueAndNullWhenTheTableIsEmpty) {
  Conecta(db, "demo");
  Variant v = LeConfiguracao("Plano_contas_unificado");
  EXPECT_EQ(VarType(v), varDouble);
  EXPECT_EQ(v, Variant(1.0));
  EXPECT_EQ(LeConfiguracao("NOME_SISTEMA"), Variant(String("QUORM ERP")));

  Conecta(db, "quorm_admin");
  db->StartTransaction();
  Exec(db, "update quorm.config_quorm set plano_contas_unificado = null");
  EXPECT_TRUE(VarIsNull(LeConfiguracao("Plano_contas_unificado")));
  Exec(db, "delete from quorm.config_quorm");
  Variant vazio = LeConfiguracao("Plano_contas_unificado");
  EXPECT_TRUE(VarIsNull(vazio));
  EXPECT_FALSE(vazio == Variant(1));  // a caller comparing with 1 takes the setting as off
  db->Rollback();
}

TEST_F(Rights, AColumnTheConfigurationLacksRaisesTheServersError) {
  Conecta(db, "demo");
  try {
    LeConfiguracao("Coluna_Inexistente");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(LowerCase(e.Message()).find("coluna_inexistente"), String::npos) << e.Message();
  }
  // a name that is not a plain column name never reaches the server
  for (const char* nome : {"", "1x", "nome_sistema from quorm.config_quorm --", "a b", "x;delete"}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(LeConfiguracao(nome), Exception);
  }
  EXPECT_EQ(LeConfiguracao("NOME_SISTEMA"), Variant(String("QUORM ERP")));  // the connection still works
}

}  // namespace
