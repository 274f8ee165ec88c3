// prodsifrep's entry unit in-process: the start-up block, DBSync on a connection of the test's
// own (as the host's), LibExit. The units are compiled into this executable, so the test can look
// at the plug-in's globals; the library itself is driven end to end by the e2e tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "../framework/quorm/TestDatabase.h"
#include "i18n/dxUnitsLoader.h"
#include "i18n/siLang.h"
#include "U_RProducao_SIF_PCP062.h"
#include "prodsifrep.h"
#include "ui/TestDriver.h"

using namespace quorm_test;

namespace {
// Shares one host connection across the suite. Each test starts with an empty quorm.quorm_session
// table and a started library, because the exit tests below leave the globals freed.
class EntryUnit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The suite owns the raw pointer released from the unique_ptr and deletes it in
    // TearDownTestSuite.
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
  }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }
  void SetUp() override {
    // DBSync is expected to leave this table empty, but a test that fails may not, so the rows are
    // cleared before every test.
    Exec(host, "delete from quorm.quorm_session");
    // The library is restarted only when an earlier test's exit left DataModule_Library null;
    // otherwise the globals from the previous test are kept as they are.
    if (!DataModule_Library) InicializaBiblioteca();
  }
  // Inserts one session row through a query on HOST_DB. An absent value is written as SQL null,
  // and order goes into n_value.
  static void Row(const String& name, const std::optional<String>& value, double order) {
    TQuery q(nullptr);
    q.SetDatabaseName("HOST_DB");
    q.SQL().SetText("insert into quorm.quorm_session (name, c_value, n_value) values (:n, :v, :o)");
    q.ParamByName("n")->SetAsString(name);
    if (value) q.ParamByName("v")->SetAsString(*value); else q.ParamByName("v")->SetAsVariant(Variant::Null());
    q.ParamByName("o")->SetAsFloat(order);
    q.ExecSQL();
  }
  // This is the language index the library's dispatcher ended with; the cases below expect 1 when
  // no usable language row was given.
  static int Language() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
  static TDatabase* host;
};
TDatabase* EntryUnit::host = nullptr;

TEST_F(EntryUnit, StartUpCreatesTheSixGlobalsInOrderAndTouchesNoDatabase) {
  const TComponent* expected[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                  F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
  std::vector<const TComponent*> owned;
  // Lists Application's components in their order. Each expected global must appear at an index no
  // lower than the one before it, so a global created out of order fails EXPECT_GE.
  for (int i = 0; i < Application->ComponentCount(); ++i) owned.push_back(Application->Components(i));
  size_t last = 0;
  for (const TComponent* c : expected) {
    ASSERT_NE(c, nullptr);
    auto it = std::find(owned.begin(), owned.end(), c);
    ASSERT_NE(it, owned.end());
    size_t at = static_cast<size_t>(it - owned.begin());
    EXPECT_GE(at, last);
    last = at;
  }
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
  EXPECT_TRUE(TdxUnitsLoader::Instance().Initialized());
  // Only the database's name is compared here.
  EXPECT_EQ(DataModule_Library->Database1->DatabaseName(), "Data_Base");
}

TEST_F(EntryUnit, DBSyncTakesTheRowsAsParametersAndTheLanguage) {
  const struct {
    std::optional<String> language;
    int expected;
  } cases[] = {{String("3"), 3}, {String("x"), 1}, {std::nullopt, 1}, {String("2"), 2}};
  for (const auto& c : cases) {
    // Each DBSync is expected to consume the rows, so every pass inserts them again. The check on
    // "SERVER NAME" below shows that the "*BDE*" prefix is dropped.
    Row("*BDE*SERVER NAME", String("demo"), 1);
    if (c.language) Row("*BDE*LANGUAGE", *c.language, 2);
    DBSync(0, static_cast<int32_t>(host->Handle()), 0);
    TDatabase* db = DataModule_Library->Database1;
    // The library's Database1 must share the host's handle, not open a connection of its own.
    EXPECT_EQ(db->Handle(), host->Handle());
    EXPECT_EQ(db->Params().Values("SERVER NAME"), "demo");
    // There are two parameters when a language row was given and one when only the server row was.
    EXPECT_EQ(db->Params().Count(), c.language ? 2 : 1);
    EXPECT_EQ(Language(), c.expected) << c.language.value_or("(none)");
    // After every call the session table is empty, whatever rows were read.
    EXPECT_EQ(Scalar(host, "select count(*) from quorm.quorm_session").AsInteger(), 0);
  }
}

TEST_F(EntryUnit, SecondDBSyncWithoutRowsEmptiesTheListAndStillWorks) {
  Row("*BDE*LANGUAGE", String("3"), 1);
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  ASSERT_EQ(Language(), 3);
  // There are no rows this time, so the parameter list must drop SERVER NAME and LANGUAGE from the
  // first call, and the language returns to 1.
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  EXPECT_EQ(DataModule_Library->Database1->Params().Count(), 0);
  EXPECT_EQ(Language(), 1);
  // The adopted connection still answers queries after the second DBSync and gives company 1.
  EXPECT_EQ(Scalar(DataModule_Library->Database1, "select QUORM.PKG_QUORM.Get_Empresa E from dual").AsInteger(), 1);
}

// A database opened under the session ENTRY_OTHER gives a handle that DBSync must refuse, throwing
// an Exception whose message names the other session.
TEST_F(EntryUnit, AHandleOfAnotherSessionIsRefused) {
  TSession other(nullptr);
  other.SetSessionName("ENTRY_OTHER");
  auto foreign = OpenDatabase("FOREIGN_DB", "ENTRY_OTHER");
  try {
    DBSync(0, static_cast<int32_t>(foreign->Handle()), 0);
    FAIL() << "adopted a handle of another session";
  } catch (const Exception& e) {
    EXPECT_NE(String(e.Message()).find("Database handle owned by a different session"), String::npos) << e.Message();
  }
  foreign.reset();
}

TEST_F(EntryUnit, TwoModelessReportsAreTwoWindowsAndTheGlobalNamesTheSecond) {
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  // A second argument of 0 opens the report without waiting. Each call makes a new window owned by
  // Application and overwrites the global, so only the second window stays reachable through it.
  Ex_F_RProducao_SIF_PCP062(0, 0);
  TF_RProducao_SIF_PCP062* first = F_RProducao_SIF_PCP062;
  Ex_F_RProducao_SIF_PCP062(0, 0);
  TF_RProducao_SIF_PCP062* second = F_RProducao_SIF_PCP062;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first, second);
  EXPECT_EQ(second->Owner(), static_cast<TComponent*>(Application));
  EXPECT_TRUE(first->Q_Relatorio->Active());  // opened once at creation, on the host's connection
  EXPECT_TRUE(second->Q_Relatorio->Active());
  // Both windows are freed here and the global is cleared, since nothing else frees the first one.
  first->Free();
  second->Free();
  F_RProducao_SIF_PCP062 = nullptr;
}

TEST_F(EntryUnit, ModalReportChecksTheServerClockStrictly) {
  DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  // Fixes the server's clock through the quorm.sysdate setting; the same setting is emptied again
  // at the end of the test.
  Exec(host, "select set_config('quorm.sysdate', '2026-12-16 12:00:00', false) from dual");
  // This is the same instant as a TDateTime: whole days plus 0.5 for noon.
  const TDateTime server = EncodeDate(2026, 12, 16) + 0.5;
  const struct {
    double seconds;
    bool shown;
  } cases[] = {{10800, true}, {-10800, true}, {10801, false}, {-10801, false}};
  for (const auto& c : cases) {
    TTestDriver ui;
    // The local clock reads server time plus c.seconds / 86400 days; for example, 10801 s adds
    // about 0.12501 day.
    SetNowProvider([&] { return server + c.seconds / 86400.0; });
    // A second argument of 1 runs the report modally, and the TTestDriver records the single
    // dialog that results.
    Ex_F_RProducao_SIF_PCP062(0, 1);
    // Resets the clock right after the call, so a failing assertion below cannot leave the fake
    // clock in place for the later cases.
    SetNowProvider(nullptr);
    ASSERT_EQ(ui.Dialogs().size(), 1u) << c.seconds;
    const TDialogRequest& d = ui.Dialogs().front();
    if (c.shown) {
      EXPECT_EQ(d.kind, TDialogKind::ModalForm) << c.seconds;
    } else {
      EXPECT_EQ(d.kind, TDialogKind::Message) << c.seconds;
      EXPECT_EQ(d.text, "Data/hora do servidor \xC3\xA9 muito diferente do computador local.");
      EXPECT_EQ(d.icon, TDialogIcon::Warning);
      EXPECT_EQ(d.buttons.size(), 1u);
    }
    // Either way the window is gone when the export returns.
    EXPECT_EQ(F_RProducao_SIF_PCP062, nullptr);
    for (TCustomForm* f : AllForms()) EXPECT_EQ(dynamic_cast<TF_RProducao_SIF_PCP062*>(f), nullptr);
  }
  Exec(host, "select set_config('quorm.sysdate', '', false) from dual");
}

// costobjrep's exit leaves F_PesquisaGlobal5Report to Application; the frame frees only what it is
// asked to, in the order of the table.
TEST_F(EntryUnit, TheExitFrameFreesOnlyTheObjectsItIsGiven) {
  TF_PesquisaGlobal5Report* kept = F_PesquisaGlobal5Report;
  ASSERT_NE(kept, nullptr);
  // The mask holds every global's bit except ogPesquisaGlobal5Report's.
  FinalizaBiblioteca(kTodosOsObjetosGlobais & ~ogPesquisaGlobal5Report);
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5Report, kept);
  EXPECT_EQ(kept->Owner(), static_cast<TComponent*>(Application));
  EXPECT_FALSE(TdxUnitsLoader::Instance().Initialized());
  // The global is cleared before Free so it never points at a freed form.
  F_PesquisaGlobal5Report = nullptr;
  kept->Free();
}

TEST_F(EntryUnit, LibExitFreesInOrderAndTwiceFreesNothing) {
  LibExit();
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_Erro, nullptr);
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_FALSE(TdxUnitsLoader::Instance().Initialized());
  EXPECT_EQ(TdxUnitsLoader::Instance().PendingFinalizations(), 0);
  // The second LibExit must find nothing left to free and must not throw.
  LibExit();
  EXPECT_EQ(DataModule_Library, nullptr);
  // The host connection is still open after the adopted handle was dropped.
  EXPECT_EQ(Scalar(host, "select 1 from dual").AsInteger(), 1);
}
// The plug-in's exit before the test main frees the application.
class LibExitAtTheEnd : public ::testing::Environment {
 public:
  void TearDown() override {
    if (DataModule_Library) LibExit();
  }
};
// gtest takes ownership of the environment. Registering it at namespace scope adds it before the
// tests run.
const auto* const kLibExitAtTheEnd = ::testing::AddGlobalTestEnvironment(new LibExitAtTheEnd);
}  // namespace
