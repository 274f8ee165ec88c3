// prodsifrep's units in-process: after DBSync, a server failure inside a handler of the SIF report
// window reaches the error window with the server's text, and an accounting failure its list.
#include <gtest/gtest.h>

#include "../quorm/TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_RProducao_SIF_PCP062.h"
#include "db/DBTables.h"
#include "prodsifrep.h"
#include "ui/Clipbrd.h"
#include "ui/TestDriver.h"

using namespace quorm_test;

namespace {

TEST(ErroNoPlugin, AServerFailureInTheReportWindowsHandlerReachesTheErrorWindow) {
  std::unique_ptr<TDatabase> host = OpenDatabase("HOST_DB");
  Prepare(host.get(), 1);
  TTestDriver ui;
  if (!DataModule_Library) InicializaBiblioteca();
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);

  Ex_F_RProducao_SIF_PCP062(0, 0);  // modeless
  TF_RProducao_SIF_PCP062* janela = F_RProducao_SIF_PCP062;
  ASSERT_NE(janela, nullptr);
  // A handler of the window that runs a statement the user may not run.
  String sql = "delete from quorm_fis.empresa where codigo_empresa = -1";
  janela->B_Visualiza->OnClick = TNotifyEvent::FromFunction(janela, nullptr, [&](TObject*) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ExecSQL();
  });

  String mostrado, area;
  ui.OnNextModal([&](TCustomForm* f) {
    ASSERT_EQ(f, F_Erro);
    mostrado = F_Erro->Memo1->Lines()->Text();
    ui.ChoosePopupItem(F_Erro->Memo1, "Copiarinformaestcnicas1");
    area = Clipboard()->AsText();
  });
  ui.Click(janela->B_Visualiza);
  const String texto = "Você não possui permissão para executar esta operação. Procure o administrador do sistema.";
  EXPECT_EQ(mostrado, texto + "\r\n");
  EXPECT_EQ(area.rfind("****** Mensagem Exibida ******\r\n" + texto + "\r\n\r\n****** Mensagem Técnica ******\r\n", 0), 0u)
      << area;
  EXPECT_NE(area.find(F_Erro->MensagemTecnica() + "\r\n"), String::npos);

  // An accounting failure in the same handler lists its inconsistencies and clears them.
  sql = "BEGIN QUORM_FIS.PKG_CONTABILIZACAO_ONLINE.contabiliza(2); END;";
  int linhas = 0;
  ui.OnNextModal([&](TCustomForm* f) {
    auto* lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(f);
    ASSERT_NE(lista, nullptr);
    linhas = lista->Q_Inconsistencia->RecordCount();
  });
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(linhas, 1);
  EXPECT_EQ(Scalar(host.get(), "select count(*) from quorm_fis.inconsistencia_contabilizacao").AsInteger(), 0);

  janela->Free();
  LibExit();
}

}  // namespace
