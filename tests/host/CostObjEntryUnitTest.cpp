// costobjrep's entry unit in-process: its report export on both roads and its exit, which leaves
// F_PesquisaGlobal5Report to Application. The units are compiled into this executable, so the test
// can look at the plug-in's globals; the library itself is driven end to end by the e2e tests.
#include <gtest/gtest.h>

#include "TestRun.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "../framework/quorm/TestDatabase.h"
#include "U_RConsumoObjetoCusto.h"
#include "costobjrep.h"
#include "i18n/dxUnitsLoader.h"
#include "ui/TestDriver.h"

using namespace quorm_test;

namespace {
const char* const kClockWarning = "Data/hora do servidor \xC3\xA9 muito diferente do computador local.";

class CostObjEntryUnit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
  }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }
  void SetUp() override {
    Exec(host, "delete from quorm.quorm_session");
    if (!DataModule_Library) {
      // A previous test's exit left F_PesquisaGlobal5Report behind; the next start-up makes its own.
      if (TF_PesquisaGlobal5Report* kept = F_PesquisaGlobal5Report) {
        F_PesquisaGlobal5Report = nullptr;
        kept->Free();
      }
      InicializaBiblioteca();
    }
  }
  static TDatabase* host;
};
TDatabase* CostObjEntryUnit::host = nullptr;

TEST_F(CostObjEntryUnit, ModelessReportsAreNewWindowsOwnedByApplication) {
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  Ex_F_RConsumoObjetoCusto(0, 0);
  TF_RConsumoObjetoCusto* first = F_RConsumoObjetoCusto;
  Ex_F_RConsumoObjetoCusto(0, 0);
  TF_RConsumoObjetoCusto* second = F_RConsumoObjetoCusto;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(second->Owner(), static_cast<TComponent*>(Application));
  EXPECT_EQ(second->Caption(), "Consumo por Objeto de Custo");
  EXPECT_TRUE(first->Visible());
  EXPECT_TRUE(second->Visible());
  first->Free();
  second->Free();
  F_RConsumoObjetoCusto = nullptr;
}

TEST_F(CostObjEntryUnit, ModalReportShownUpToAnEighthOfADayApartAndWarnedBeyond) {
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  Exec(host, "select set_config('quorm.sysdate', '2026-12-16 12:00:00', false) from dual");
  const TDateTime server = EncodeDate(2026, 12, 16) + 0.5;
  const struct {
    double seconds;
    bool shown;
  } cases[] = {{0, true}, {10800, true}, {-10800, true}, {10801, false}, {-10801, false}};
  for (const auto& c : cases) {
    TTestDriver ui;
    SetNowProvider([&] { return server + c.seconds / 86400.0; });
    Ex_F_RConsumoObjetoCusto(0, 1);
    SetNowProvider(nullptr);
    ASSERT_EQ(ui.Dialogs().size(), 1u) << c.seconds;
    const TDialogRequest& d = ui.Dialogs().front();
    if (c.shown) {
      EXPECT_EQ(d.kind, TDialogKind::ModalForm) << c.seconds;
    } else {
      EXPECT_EQ(d.kind, TDialogKind::Message) << c.seconds;
      EXPECT_EQ(d.text, kClockWarning);
      EXPECT_EQ(d.icon, TDialogIcon::Warning);
      EXPECT_EQ(d.buttons.size(), 1u);
    }
    // Either way the window is gone when the export returns.
    EXPECT_EQ(F_RConsumoObjetoCusto, nullptr) << c.seconds;
    for (TCustomForm* f : AllForms()) EXPECT_EQ(dynamic_cast<TF_RConsumoObjetoCusto*>(f), nullptr);
  }
  Exec(host, "select set_config('quorm.sysdate', '', false) from dual");
}

TEST_F(CostObjEntryUnit, LibExitEmptiesFiveGlobalsAndLeavesTheMultiSelectionSearchToApplication) {
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  TF_PesquisaGlobal5Report* kept = F_PesquisaGlobal5Report;
  ASSERT_NE(kept, nullptr);
  LibExit();
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5Report, kept);
  bool owned = false;
  for (int i = 0; i < Application->ComponentCount(); ++i) owned = owned || Application->Components(i) == kept;
  EXPECT_TRUE(owned);
  EXPECT_FALSE(kept->Visible());
  EXPECT_FALSE(TdxUnitsLoader::Instance().Initialized());
  EXPECT_EQ(TdxUnitsLoader::Instance().PendingFinalizations(), 0);
  // A second exit frees nothing more and keeps the search window.
  LibExit();
  EXPECT_EQ(F_PesquisaGlobal5Report, kept);
  // The adopted handle was dropped, not closed: the host's connection still works.
  EXPECT_EQ(Scalar(host, "select 1 from dual").AsInteger(), 1);
}

// As at unload: the plug-in's exit runs when a test left its globals, then Application takes
// F_PesquisaGlobal5Report with it.
const bool kExit = quorm_test::AroundTestRun(quorm_test::TestStage::InApplication, {}, [] {
  if (DataModule_Library) LibExit();
});
}  // namespace
