// The SIF report window driven through the host program as a user drives it: the real host, the
// real prodsifrep.so, the demo data. Each test runs one batch script and compares what the user
// saw (the texts read back, where the focus went, the message boxes) with what the window must show.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "db/DBTables.h"

using namespace quorm_e2e;

namespace {

// The start of every script: the plug-in loaded and synced, the window open.
const char* const kOpen =
    "load\n"
    "rows\n"
    "dbsync\n"
    "report modeless\n";

// What the user saw, in order: texts read, the focus, messages and their boxes, errors.
std::vector<std::string> Seen(const HostResult& r) {
  return Lines(r, {"read ", "focused: ", "message: ", "message-box: ", "item", "error: "});
}

class SifWindow : public ::testing::Test {
 protected:
  // Runs the script after opening the window; the run must succeed.
  std::vector<std::string> Drive(const std::string& script) {
    HostResult r = host.Run(std::string(kOpen) + script + "close-windows\nclose\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    last = r.output;
    return Seen(r);
  }
  HostFixture host;
  std::string last;
};

#define EXPECT_SEEN(script, ...)                                           \
  do {                                                                     \
    std::vector<std::string> seen = Drive(script);                         \
    std::vector<std::string> want = __VA_ARGS__;                           \
    EXPECT_EQ(Join(seen), Join(want)) << last;                             \
  } while (0)

const std::string kFamilyWarning = "message: \xC3\x89 necess\xC3\xA1rio informar a fam\xC3\xADlia! ";
const std::string kWarningBox = "message-box: Warning | warning | OK";

TEST_F(SifWindow, AFamilyFoundMovesTheFocusToTheYieldFamily) {
  EXPECT_SEEN(
      "focus NumFamilia\n"
      "type 10\n"
      "key Tab\n"
      "read lbFamilia\n"
      "focused\n"
      // An unknown family holds the focus and keeps the label as it was.
      "focus NumFamilia\n"
      "type 99\n"
      "key Tab\n"
      "read lbFamilia\n"
      "focused\n"
      // Left by a click on another field, the family still decides where the focus goes.
      "type 11\n"
      "click NumOrdem\n"
      "read lbFamilia\n"
      "focused\n"
      "focus NumFamilia\n"
      "type 98\n"
      "click NumOrdem\n"
      "focused\n",
      {"read lbFamilia: CARNES BOVINAS", "focused: NumFamiliaREND", "read lbFamilia: CARNES BOVINAS",
       "focused: NumFamilia", "read lbFamilia: CARNES SU\xC3\x8DNAS", "focused: NumFamiliaREND", "focused: NumFamilia"});
}

TEST_F(SifWindow, ClearingTheFamilyClearsTheGroupWithoutTheGroupsOwnCheck) {
  // Had the group's exit handler run on a group of a family now cleared, it would warn that a
  // family is needed: no message may appear.
  EXPECT_SEEN(
      "focus NumFamilia\n"
      "type 10\n"
      "key Tab\n"
      "focus NumGrupo\n"
      "type 2\n"
      "key Tab\n"
      "read lbGrupo\n"
      "focus NumFamilia\n"
      "key Backspace\n"
      "key Tab\n"
      "read lbFamilia\n"
      "read NumGrupo\n"
      "read lbGrupo\n",
      {"read lbGrupo: TRASEIRO BOVINO", "read lbFamilia: <Todas>", "read NumGrupo: 0", "read lbGrupo: <Todos>"});
}

TEST_F(SifWindow, AGroupTypedBeforeAFamilyWarnsAndKeepsItsCode) {
  EXPECT_SEEN(
      "focus NumGrupo\n"
      "type 2\n"
      "key Tab\n"
      "focused\n"
      "read NumGrupo\n"
      "read lbGrupo\n",
      {kFamilyWarning, kWarningBox, "focused: NumFamilia", "read NumGrupo: 2", "read lbGrupo: < Todos >"});
}

TEST_F(SifWindow, ALineTypedThenClearedIsAllLinesAgainAndAnUnknownLineHoldsTheFocus) {
  EXPECT_SEEN(
      "focus NumLinha\n"
      "type 20\n"
      "key Tab\n"
      "read lbLinha\n"
      "focused\n"
      "focus NumLinha\n"
      "key Backspace\n"
      "key Tab\n"
      "read NumLinha\n"
      "read lbLinha\n"
      "focus NumLinha\n"
      "type 99\n"
      "key Tab\n"
      "read lbLinha\n"
      "focused\n"
      "read NumLinha\n",
      {"read lbLinha: SU\xC3\x8DNOS", "focused: NumProduto", "read NumLinha: 0", "read lbLinha: <Todas>",
       "read lbLinha: < Todas >", "focused: NumLinha", "read NumLinha: 99"});
}

// A lot of company 3 only (the demo's lots repeat in every company).
class SifWindowLot : public SifWindow {
 protected:
  void SetUp() override {
    db_.SetDatabaseName("E2E_ADMIN");
    db_.SetLoginPrompt(false);
    TStringList params;
    params.Add("SERVER NAME=host=" + Env("QUORM_PG_DIR") + "/socket dbname=quorm");
    params.Add("USER NAME=quorm_admin");
    params.Add("PASSWORD=" + Credential("QUORM_ADMIN_PASSWORD"));
    db_.SetParams(params);
    db_.Open();
    Exec("DELETE FROM quorm_pcp.parametro_lote WHERE id_parametro_lote = 390777");
    Exec("INSERT INTO quorm_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, sobra_producao, origem) "
         "VALUES (390777, 777, 'LOTE DA SERRA', 3, 0, 'C')");
  }
  void TearDown() override { Exec("DELETE FROM quorm_pcp.parametro_lote WHERE id_parametro_lote = 390777"); }
  void Exec(const std::string& sql) {
    TQuery q(nullptr);
    q.SetDatabaseName("E2E_ADMIN");
    q.SQL().SetText(sql);
    q.ExecSQL();
  }
  TDatabase db_{nullptr};
};

TEST_F(SifWindowLot, TheLotLookupFindsOnlyLotsOfTheChosenCompany) {
  EXPECT_SEEN(
      "read dbLookEmpresa\n"
      "focus NumLote\n"
      "type 777\n"
      "key Tab\n"
      "read lbLote\n"
      "focused\n"
      "choose dbLookEmpresa 03 - Carnes Serra\n"
      "focus NumLote\n"
      "key Tab\n"
      "read lbLote\n"
      "focused\n",
      {"read dbLookEmpresa:  01 - Frigor\xC3\xAD" "fico Vale do Taquari Ltda", "read lbLote: < Todos >", "focused: NumLote",
       "read lbLote: LOTE DA SERRA", "focused: NumFamilia"});
}

TEST_F(SifWindow, AnUnknownProductEmptiesItsLabelButAnUnknownSifGroupIsReportedAndHoldsTheFocus) {
  EXPECT_SEEN(
      "focus NumProduto\n"
      "type 10001\n"
      "key Tab\n"
      "read LbProduto\n"
      "focus NumProduto\n"
      "type 99999\n"
      "key Tab\n"
      "read LbProduto\n"
      "focused\n"
      "focus NumSIF\n"
      "type 2\n"
      "key Tab\n"
      "read lbGrupoSIF\n"
      "focus NumSIF\n"
      "type 99\n"
      "key Tab\n"
      "read lbGrupoSIF\n"
      "focused\n",
      {"read LbProduto: AC\xC3\x89M BOVINO RESFRIADO", "read LbProduto: ", "focused: NumOrdem",
       "read lbGrupoSIF: BOVINOS - CORTES CONGELADOS", "message: O Grupo SIF n\xC3\xA3o foi encontrado!",
       "message-box: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF) | information | OK",
       "read lbGrupoSIF: < Todos >", "focused: NumSIF"});
}

TEST_F(SifWindow, ACurrentCompanyOutsideTheUsersShowsNoEntryAndTheFirstCompanyIsUsed) {
  // Company 4 exists but the demo login may not see it; the host refuses it, so the server's
  // current company is set behind the host's back.
  HostResult r = host.Run(
      "load\n"
      "rows\n"
      "dbsync\n"
      "exec SELECT QUORM.PKG_QUORM.SET_EMPRESA(4) FROM DUAL\n"
      "session-company\n"
      "report modeless\n"
      "read dbLookEmpresa\n"
      "items DBLookLinha\n"
      "read DBLookLinha\n"
      "close-windows\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("session company: 4")) << r.output;
  // Company 1's lines that the demo login is linked to.
  EXPECT_EQ(Join(Seen(r)), Join({"read dbLookEmpresa: ", "items DBLookLinha: 3", "item DBLookLinha: <Todas>",
                                 "item DBLookLinha: DESOSSA BOVINOS", "item DBLookLinha: MI\xC3\x9A" "DOS",
                                 "read DBLookLinha: <Todas>"}))
      << r.output;
}

TEST_F(SifWindow, EveryCompanyPickAndLeavingTheListResetsTheLine) {
  EXPECT_SEEN(
      "choose DBLookLinha DESOSSA BOVINOS\n"
      "read DBLookLinha\n"
      // The same company again.
      "choose dbLookEmpresa  01 - \n"
      "read DBLookLinha\n"
      "choose DBLookLinha MI\xC3\x9A" "DOS\n"
      "focus dbLookEmpresa\n"
      "key Tab\n"
      "read DBLookLinha\n"
      "focused\n"
      "choose dbLookEmpresa 03 - \n"
      "items DBLookLinha\n"
      "read DBLookLinha\n",
      {"read DBLookLinha: DESOSSA BOVINOS", "read DBLookLinha: <Todas>", "read DBLookLinha: <Todas>",
       "focused: DBLookLinha", "items DBLookLinha: 2", "item DBLookLinha: <Todas>", "item DBLookLinha: DESOSSA SERRA",
       "read DBLookLinha: <Todas>"});
}

TEST_F(SifWindow, F3WithShiftOrCtrlStillReachesTheFieldsSearchButton) {
  // The group's search needs a family first: its button says so, whatever modifier F3 came with.
  EXPECT_SEEN(
      "focus NumGrupo\n"
      "key F3\n"
      "focused\n"
      "focus NumGrupo\n"
      "key Shift+F3\n"
      "focused\n"
      "focus NumGrupo\n"
      "key Ctrl+F3\n"
      "focused\n"
      "focus NumGrupo\n"
      "key Ctrl+Shift+F3\n"
      "focused\n"
      // The button itself, clicked from another field.
      "focus NumLote\n"
      "click b_Grupo\n"
      "focused\n",
      {kFamilyWarning, kWarningBox, "focused: NumFamilia", kFamilyWarning, kWarningBox, "focused: NumFamilia",
       kFamilyWarning, kWarningBox, "focused: NumFamilia", kFamilyWarning, kWarningBox, "focused: NumFamilia",
       kFamilyWarning, kWarningBox, "focused: NumFamilia"});
}

TEST_F(SifWindow, QuotesAndPercentInATypedCodeAreOnlyData) {
  // The line code is looked up by its text as the user left it. Pasted text is not filtered
  // (typing refuses these keys), so quotes and '%' reach the lookup: as a bound value they match
  // no line, where text spliced into the statement would match every line (or break it).
  EXPECT_SEEN(
      "focus NumLinha\n"
      "type 1'%\n"
      "read NumLinha\n"
      "key Backspace\n"
      "paste 10' OR '1'='1\n"
      "read NumLinha\n"
      "key Tab\n"
      "read lbLinha\n"
      "focused\n"
      "focus NumLinha\n"
      "paste %\n"
      "key Tab\n"
      "read lbLinha\n"
      "focused\n"
      "focus NumLinha\n"
      "paste 10\n"
      "key Tab\n"
      "read lbLinha\n",
      {"read NumLinha: 1", "read NumLinha: 10' OR '1'='1", "read lbLinha: < Todas >", "focused: NumLinha",
       "read lbLinha: < Todas >", "focused: NumLinha", "read lbLinha: BOVINOS"});
}

}  // namespace

namespace {

TEST_F(SifWindow, BatchAnswersMessagesAndModalWindowsAsAsked) {
  // A button the box does not have fails the command that showed it; the box is still closed.
  HostResult r = host.Run(std::string(kOpen) +
                          "focus NumSIF\n"
                          "type 99\n"
                          "answer Sim\n"
                          "key Tab\n"
                          "expect-error the message box has no button Sim (it has OK)\n"
                          "focus NumSIF\n"
                          "answer ok\n"
                          "key Tab\n"
                          "focused\n"
                          "close-windows\n"
                          // The modal road: the window's control is clicked, then the window closed.
                          "answer-modal ckvisualizaSobras\n"
                          "report modal\n"
                          "answer-modal NoSuchControl\n"
                          "report modal\n"
                          "expect-error has no control NoSuchControl\n"
                          // A script inside the modal window, with a message box of its own.
                          "on-next-modal\n"
                          "focus NumSIF\n"
                          "type 99\n"
                          "key Tab\n"
                          "read lbGrupoSIF\n"
                          "focused\n"
                          "end-modal\n"
                          "report modal\n"
                          "windows\n"
                          "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count("answered: OK"), 2u) << r.output;
  EXPECT_TRUE(r.Has("  > click ckvisualizaSobras")) << r.output;
  EXPECT_EQ(r.Count("modal: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)"), 3u) << r.output;
  EXPECT_EQ(r.Count("focused: NumSIF"), 2u) << r.output;
  EXPECT_EQ(r.Count("message: O Grupo SIF n\xC3\xA3o foi encontrado!"), 3u) << r.output;
  size_t script = r.Find("  > focus NumSIF");
  ASSERT_NE(script, std::string::npos) << r.output;
  EXPECT_NE(r.Find("read lbGrupoSIF: < Todos >", script), std::string::npos) << r.output;
  // The modal window was closed after its script: nothing of the plug-in is left open.
  EXPECT_FALSE(r.Has("window: PCP062")) << r.output;
}

}  // namespace

namespace {

TEST_F(SifWindow, CodesBeyondAnyNumberAreLookedUpAndNotFound) {
  // Pasted text is not filtered: a code of 400 digits, or one beyond the largest double, must
  // neither crash the window nor find anything.
  const std::string digits(400, '9');
  HostResult r = host.Run(std::string(kOpen) +
                          "focus NumProduto\n"
                          "key Backspace\n"
                          "paste " + digits + "\n"
                          "key Tab\n"
                          "read LbProduto\n"
                          "focused\n"
                          "focus NumFamilia\n"
                          "key Backspace\n"
                          "paste " + digits + "\n"
                          "key Tab\n"
                          "read lbFamilia\n"
                          "focused\n"
                          // An unknown family keeps the focus until it is corrected.
                          "key Backspace\n"
                          "focus NumLinha\n"
                          "key Backspace\n"
                          "paste " + digits + "\n"
                          "key Tab\n"
                          "read lbLinha\n"
                          "focused\n"
                          "close-windows\n"
                          "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Join(Seen(r)), Join({"read LbProduto: ", "focused: NumOrdem", "read lbFamilia: < Todas >", "focused: NumFamilia",
                                 "read lbLinha: < Todas >", "focused: NumLinha"}))
      << r.output;
}

}  // namespace
