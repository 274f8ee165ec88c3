// The cost-object report window in-process, its units compiled into the test, on the demo data:
// what the host cannot see from outside (the configuration read at show, the menu items of the
// shortcuts, the codes that the before-open handlers bind into each report text).
#include <gtest/gtest.h>

#include <set>

#include "C_PesquisaGlobal5Report.h"
#include "NumEdit.h"
#include "U_RConsumoObjetoCusto.h"
#include "costobjrep.h"
#include "db/DBTables.h"
#include "framework/quorm/TestDatabase.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/TestDriver.h"

using namespace quorm_test;

namespace {

class CostObjectWindowInProcess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InicializaBiblioteca(); }
  static void TearDownTestSuite() { LibExit(); }

  // A connection of the given login, handed to the plug-in as the host hands it.
  void Conecta(const std::string& usuario) {
    w_.reset();
    host_ = std::make_unique<TDatabase>(nullptr);
    host_->SetDatabaseName("HOST_DB");
    host_->SetLoginPrompt(false);
    TStringList params;
    params.Add("SERVER NAME=" + ServerName());
    params.Add("USER NAME=" + usuario);
    host_->SetParams(params);
    host_->Open();
    if (usuario != "quorm_admin") Prepare(host_.get(), 1);
    DBSync(0, static_cast<int32_t>(host_->Handle()), 0);
  }
  TF_RConsumoObjetoCusto* Janela() {
    Application->CreateForm(F_RConsumoObjetoCusto);
    w_.reset(F_RConsumoObjetoCusto);
    F_RConsumoObjetoCusto = nullptr;
    return w_.get();
  }
  void TearDown() override { w_.reset(); }

  struct Libera {
    void operator()(TF_RConsumoObjetoCusto* w) const { w->Free(); }
  };
  std::unique_ptr<TDatabase> host_;
  std::unique_ptr<TF_RConsumoObjetoCusto, Libera> w_;
  TTestDriver ui_;
};

TEST_F(CostObjectWindowInProcess, TheUnifiedChartIsOnOnlyWhenTheConfigurationSaysOne) {
  Conecta("quorm_admin");
  const struct {
    const char* mudanca;
    bool esperado;
  } casos[] = {
      {"update quorm.config_quorm set plano_contas_unificado = 1", true},
      {"update quorm.config_quorm set plano_contas_unificado = null", false},
      {"update quorm.config_quorm set plano_contas_unificado = 2", false},
      {"delete from quorm.config_quorm", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mudanca);
    host_->StartTransaction();
    Exec(host_.get(), c.mudanca);
    TF_RConsumoObjetoCusto* w = Janela();
    w->plano_conta_unificado = !c.esperado;
    w->Show();
    ui_.ProcessEvents();
    EXPECT_EQ(w->plano_conta_unificado, c.esperado);
    // shown again after the setting changed, it reads it again
    w->Hide();
    Exec(host_.get(), "update quorm.config_quorm set plano_contas_unificado = 1");
    w->Show();
    ui_.ProcessEvents();
    EXPECT_EQ(w->plano_conta_unificado, std::string(c.mudanca).rfind("delete", 0) != 0);
    w_.reset();
    host_->Rollback();
  }
}

TEST_F(CostObjectWindowInProcess, WithoutTheRightToPrintTheShortcutsAreDeadWithTheButtons) {
  for (const auto& [usuario, direito] : std::vector<std::pair<std::string, bool>>{{"demo2", false}, {"demo", true}}) {
    SCOPED_TRACE(usuario);
    Conecta(usuario);
    TF_RConsumoObjetoCusto* w = Janela();
    w->Show();
    ui_.ProcessEvents();
    EXPECT_EQ(w->B_Visualiza->Enabled(), direito);
    EXPECT_EQ(w->B_Imprime->Enabled(), direito);
    EXPECT_EQ(w->Visualiza1->Enabled(), direito);
    EXPECT_EQ(w->Imprime1->Enabled(), direito);
    EXPECT_TRUE(w->Sair1->Enabled());
  }
}

// Every row of a report text, opened as the run opens it, belongs to the warehouse, family and
// group typed into the window when it opens: the before-open handlers bind them into the window's
// own text and into the detail text the run copies in.
TEST_F(CostObjectWindowInProcess, TheReportTextsTakeTheWarehouseFamilyAndGroupOfTheFieldsAtOpen) {
  Conecta("demo");
  TF_RConsumoObjetoCusto* w = Janela();
  const struct {
    TQuery* TF_RConsumoObjetoCusto::*consulta;
    TQuery* TF_RConsumoObjetoCusto::*texto;
    const char* exibe;
  } casos[] = {
      {&TF_RConsumoObjetoCusto::Q_Relatorio, &TF_RConsumoObjetoCusto::Q_Relatorio, "EXIBE_OBJETO"},
      {&TF_RConsumoObjetoCusto::Q_Relatorio, &TF_RConsumoObjetoCusto::Q_RelatorioDetalhe, "EXIBE_OBJETO"},
      {&TF_RConsumoObjetoCusto::Q_RelatorioObjetoCusto, &TF_RConsumoObjetoCusto::Q_RelatorioObjetoCusto, "EXIBE_FAMILIA"},
      {&TF_RConsumoObjetoCusto::Q_RelatorioObjetoCusto, &TF_RConsumoObjetoCusto::Q_RelatorioObjetoCustoDetalhe, "EXIBE_FAMILIA"},
  };
  auto materiais = [&](TQuery* q, double almoxarifado, double familia, double grupo) {
    w->NumEdit2->SetValue(almoxarifado);
    w->NumEdit3->SetValue(familia);
    w->NumEdit4->SetValue(grupo);
    q->Close();
    q->ParamByName("DATA_INICIAL")->SetAsDate(EncodeDate(2026, 10, 1));
    q->ParamByName("DATA_FINAL")->SetAsDate(EncodeDate(2026, 11, 30));
    for (const char* nome : {"CODIGO_EMPRESA", "CODIGO_MATERIAL", "TIPO"}) q->ParamByName(nome)->SetAsFloat(0);
    for (const char* nome : {"ESTOQUE", "ADMATERIAL", "ADSERVICO", "TODOS_OBJ_CUSTO", "EXIBE_MATERIAL"})
      q->ParamByName(nome)->SetAsFloat(1);
    q->ParamByName("INCLUIR_FILHOS")->SetAsString("S");
    q->ParamByName("VALOR")->SetAsInteger(1);  // the material stays apart
    q->Open();
    std::set<double> vistos;
    for (; !q->Eof(); q->Next()) vistos.insert(q->FieldByName("CODIGO_MATERIAL")->AsFloat());
    q->Close();
    return vistos;
  };
  const std::set<double> daFamilia20Grupo2 = {2011, 2012, 2013};
  for (const auto& c : casos) {
    TQuery* q = w->*c.consulta;
    SCOPED_TRACE((w->*c.texto)->Name());
    q->SQL().SetText((w->*c.texto)->SQL().Text());
    q->ParamByName(c.exibe)->SetAsFloat(1);
    std::set<double> todos = materiais(q, 0, 0, 0);
    std::set<double> filtrados = materiais(q, 1, 20, 2);
    EXPECT_GT(todos.size(), filtrados.size());
    ASSERT_FALSE(filtrados.empty());
    for (double m : filtrados) EXPECT_TRUE(daFamilia20Grupo2.count(m)) << m;
    // a warehouse that does not exist: nothing
    EXPECT_TRUE(materiais(q, 99, 20, 2).empty());
  }
  EXPECT_EQ(w->Q_Relatorio->SQL().Text(), w->Q_RelatorioDetalhe->SQL().Text());
  EXPECT_NE(SqlRelatorioOriginal, w->Q_RelatorioDetalhe->SQL().Text());
  EXPECT_NE(SqlObjetoCustoOriginal, w->Q_RelatorioObjetoCustoDetalhe->SQL().Text());
}

}  // namespace
