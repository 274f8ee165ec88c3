// The cost-object report window driven through the host program as a user drives it: the real
// host, the real costobjrep.so, the demo data. Each test runs one batch script and compares what
// the user saw (texts, states, the focus, the rows of a search) with what the window must show.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "db/DBTables.h"

using namespace quorm_e2e;

namespace {

// The commands every script starts with, ending in the report window opened modeless, so each test
// starts from a freshly opened window with its defaults.
const char* const kOpen =
    "load costobjrep\n"
    "rows\n"
    "dbsync\n"
    "report modeless\n";

std::vector<std::string> Seen(const HostResult& r) {
  // Keeps only the output lines that start with one of these prefixes, in output order, so host
  // chatter drops out. The bare "item" prefix keeps both the "items lcb_Empresa: 4" count line and
  // each "item lcb_Empresa: ..." entry.
  return Lines(r, {"read ", "state ", "focused: ", "message: ", "message-box: ", "grid ", "row ", "item", "window: ", "error: "});
}

// Each test gets its own HostFixture, so a change one test makes, such as the host.ini rewrite for
// another user, does not reach the others.
class CostObjectWindow : public ::testing::Test {
 protected:
  // Wraps the script between kOpen and the closing commands, so the host closes its windows and
  // exits after every script. A nonzero exit fails the test, but the seen lines are still returned
  // and compared, which shows how far the script got.
  std::vector<std::string> Drive(const std::string& script) {
    HostResult r = host.Run(std::string(kOpen) + script + "close-windows\nclose\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Kept so that EXPECT_SEEN and the other checks can print the whole raw output when a
    // comparison fails.
    last = r.output;
    return Seen(r);
  }
  HostFixture host;
  std::string last;
};

// The expected lines go through __VA_ARGS__ because a braced list contains commas that would
// otherwise split the macro argument. Joining both sides makes a mismatch show up as one text
// diff. The do/while makes the macro act as a single statement.
#define EXPECT_SEEN(script, ...)               \
  do {                                         \
    std::vector<std::string> seen = Drive(script); \
    std::vector<std::string> want = __VA_ARGS__;   \
    EXPECT_EQ(Join(seen), Join(want)) << last; \
  } while (0)

TEST_F(CostObjectWindow, ShowsItsFiltersAndOptionsInTheirDefaultsAndTabOrder) {
  const std::string dir = Env("QUORM_BINARY_DIR") + "/screenshots";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/Consumo_por_Objeto_de_Custo.png";
  // Any old screenshot is removed first, so the image checks below can only pass on a file grabbed
  // in this run.
  std::filesystem::remove(png);
  // Fifteen Tab presses, each followed by "focused", starting from lcb_Empresa. They must yield
  // the fifteen focus lines below in this exact order, and a missing or reordered control shows up
  // as a shifted line.
  EXPECT_SEEN(
      "grab " + dir + "\n"
      "read lcb_Empresa\n"
      "read Label8\n"
      "read Label10\n"
      "read Label4\n"
      "read Label6\n"
      "read Label11\n"
      "state ckObjetosFilhos\n"
      "read group_opcao\n"
      "read cbFamilia\n"
      "read cbMaterial\n"
      "read CbDetalhe\n"
      "read rgp_Valor\n"
      "read ckEstoque\n"
      "read ckMateriais\n"
      "read ckServico\n"
      "state B_Visualiza\n"
      "state B_Imprime\n"
      "focus lcb_Empresa\n"
      "key Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\n"
      "key Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\n"
      "key Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\nkey Tab\nfocused\n",
      {"read lcb_Empresa:  <Todas>", "read Label8: <Todos>", "read Label10: <Todos>", "read Label4: <Todos>",
       "read Label6: <Todos>", "read Label11: <Todos>", "state ckObjetosFilhos: disabled visible checked",
       "read group_opcao:  Op\xC3\xA7\xC3\xB5" "es  [Resumo por Fam\xC3\xADlia]", "read cbFamilia: Exibir Objeto de Custo [x]",
       "read cbMaterial: Exibir Materiais [x]", "read CbDetalhe: Exibir Detalhes [ ]",
       "read rgp_Valor: Valor [Custo M\xC3\xA9" "dio]", "read ckEstoque: Estoque [x]",
       "read ckMateriais: Aplica\xC3\xA7\xC3\xA3o Direta (Materiais) [ ]", "read ckServico: Aplica\xC3\xA7\xC3\xA3o Direta (Servi\xC3\xA7o) [ ]",
       "state B_Visualiza: enabled visible", "state B_Imprime: enabled visible",
       "focused: cxDateEdit1", "focused: cxDateEdit2", "focused: NumEdit3", "focused: NumEdit4", "focused: NumEdit1",
       "focused: NumEdit2", "focused: Memo1", "focused: group_opcao", "focused: cbFamilia", "focused: cbMaterial",
       "focused: CbDetalhe", "focused: rgp_Valor", "focused: ckEstoque", "focused: ckMateriais", "focused: ckServico"});
  // QImage is null when the file is missing or unreadable. The ASSERT stops the test there, so the
  // width and height checks never run on an empty image.
  QImage shot(QString::fromStdString(png));
  ASSERT_FALSE(shot.isNull()) << png;
  EXPECT_EQ(shot.width(), 525);
  EXPECT_EQ(shot.height(), 515);
}

TEST_F(CostObjectWindow, EnterLeavesTheMemoWithoutALineBreakAndLeavingItWithTextFreesTheChildOption) {
  // The option is still disabled when Enter looks for the next control, so the focus passes it.
  EXPECT_SEEN(
      "focus Memo1\n"
      "type 120\n"
      "key Enter\n"
      "focused\n"
      "read Memo1\n"
      "state ckObjetosFilhos\n"
      "state Label11\n",
      {"focused: group_opcao", "read Memo1: 120", "state ckObjetosFilhos: enabled visible checked",
       "state Label11: enabled hidden"});
}

TEST_F(CostObjectWindow, EscClosesTheWindow) {
  // Only one window line is expected. The first "windows" lists the report window; after Esc on
  // NumEdit3, the second lists nothing.
  EXPECT_SEEN(
      "windows\n"
      "focus NumEdit3\n"
      "key Esc\n"
      "windows\n",
      {"window: Consumo por Objeto de Custo"});
}

TEST_F(CostObjectWindow, AnotherCompanyResetsTheWarehouseAndLookupsKeepToTheChosenCompany) {
  // Choosing any company, even the warehouse's own, resets NumEdit2 to 0 and the label to its
  // default. After that, only warehouses of the chosen company resolve to a name: 5 under company
  // 01 leaves the label empty, while under 03 it resolves. Backspace clears the previous single
  // digit before the next one is typed.
  EXPECT_SEEN(
      "focus NumEdit2\n"
      "type 1\n"
      "key Tab\n"
      "read Label6\n"
      // the warehouse's own company: the warehouse goes all the same
      "choose lcb_Empresa 01)\n"
      "read lcb_Empresa\n"
      "read NumEdit2\n"
      "read Label6\n"
      "focus NumEdit2\n"
      "type 1\n"
      "key Tab\n"
      "read Label6\n"
      // a warehouse of another company than the chosen one
      "focus NumEdit2\n"
      "key Backspace\n"
      "type 5\n"
      "key Tab\n"
      "read Label6\n"
      "choose lcb_Empresa 03)\n"
      "read NumEdit2\n"
      "read Label6\n"
      "focus NumEdit2\n"
      "type 5\n"
      "key Tab\n"
      "read Label6\n"
      // back to every company: a warehouse of company 4, which the user may not see
      "choose lcb_Empresa <Todas>\n"
      "focus NumEdit2\n"
      "key Backspace\n"
      "type 6\n"
      "key Tab\n"
      "read Label6\n"
      "items lcb_Empresa\n",
      {"read Label6: ALMOXARIFADO CENTRAL", "read lcb_Empresa: ( 01) Frigor\xC3\xAD" "fico Vale do Taquari Ltda",
       "read NumEdit2: 0", "read Label6: <Todos>", "read Label6: ALMOXARIFADO CENTRAL", "read Label6: ",
       "read NumEdit2: 0", "read Label6: <Todos>", "read Label6: ALMOXARIFADO SERRA GA\xC3\x9A" "CHA", "read Label6: ",
       // company 4 is not in the list either
       "items lcb_Empresa: 4", "item lcb_Empresa:  <Todas>", "item lcb_Empresa: ( 01) Frigor\xC3\xAD" "fico Vale do Taquari Ltda",
       "item lcb_Empresa: ( 02) Frigor\xC3\xAD" "fico Vale do Taquari Ltda - Filial Encantado",
       "item lcb_Empresa: ( 03) Carnes Serra Ga\xC3\xBA" "cha S.A."});
}

// The rows a search dialog shows: the dialog opened by the script's last line, read, cancelled.
std::string RowsOfTheSearch(const std::string& opening) {
  // The modal commands are queued before the line that opens the dialog, then run when it opens:
  // the grid is dumped and the dialog ends. The opening line therefore has to come last.
  return "on-next-modal\n"
         "grid DBGrid1\n"
         "end-modal\n" +
         opening;
}

TEST_F(CostObjectWindow, TheGroupSearchListsTheGroupsOfTheFamilyOrOnlyAllWithoutOne) {
  // With no family, the group search holds only the default row. With family 20 it holds four
  // rows. Down Down from the first row lands on the third, code 2, and its OK fills NumEdit4 with
  // 2 and Label10 with that group's name. The focus stays on NumEdit4.
  EXPECT_SEEN(RowsOfTheSearch("click b_pesquisaGrupo\n") +
                  "focus NumEdit3\n"
                  "type 20\n"
                  "key Tab\n" +
                  RowsOfTheSearch("click b_pesquisaGrupo\n") +
                  // picked from the list: the group's code and its name
                  "on-next-modal\n"
                  "focus DBGrid1\n"
                  "key Down Down\n"
                  "click B_OK\n"
                  "end-modal\n"
                  "focus NumEdit4\n"
                  "key F3\n"
                  "read NumEdit4\n"
                  "read Label10\n"
                  "focused\n",
              {"grid DBGrid1: 1 rows", "row DBGrid1: 0 | <Todos>", "grid DBGrid1: 4 rows", "row DBGrid1: 0 | <Todos>",
               "row DBGrid1: 1 | CAIXAS DE PAPEL\xC3\x83O", "row DBGrid1: 2 | FILMES E SACOS", "row DBGrid1: 3 | ETIQUETAS",
               "read NumEdit4: 2", "read Label10: FILMES E SACOS", "focused: NumEdit4"});
}

TEST_F(CostObjectWindow, TheMaterialSearchKeepsToTheFamilyAndGroupWhenTheyAreSet) {
  // Three searches in turn: with family 20 and group 2, then with the group cleared (opened by F3
  // in NumEdit1), then with the family cleared as well.
  std::vector<std::string> seen = Drive("focus NumEdit3\ntype 20\nkey Tab\nfocus NumEdit4\ntype 2\nkey Tab\n" +
                                        RowsOfTheSearch("click b_pesquisaMaterial\n") +
                                        "focus NumEdit4\nkey Backspace\nkey Tab\n" +
                                        RowsOfTheSearch("focus NumEdit1\nkey F3\n") +
                                        "focus NumEdit3\nkey Backspace Backspace\nkey Tab\n" +
                                        RowsOfTheSearch("click b_pesquisaMaterial\n"));
  // family 20 and group 2, by name
  std::vector<std::string> want = {"grid DBGrid1: 3 rows", "row DBGrid1: 2011 | FILME DE POLIETILENO",
                                   "row DBGrid1: 2013 | PALETE DE MADEIRA RETORN\xC3\x81VEL", "row DBGrid1: 2012 | SACO A V\xC3\x81" "CUO 30X40"};
  // Guards the slice of the first four lines below, which are the header and three rows of the
  // first search, compared exactly.
  ASSERT_GE(seen.size(), want.size()) << last;
  EXPECT_EQ(Join(std::vector<std::string>(seen.begin(), seen.begin() + 4)), Join(want)) << last;
  // family 20 alone, then neither: every material of the family, then every material above 0
  TDatabase db(nullptr);
  db.SetDatabaseName("E2E_COUNT");
  db.SetLoginPrompt(false);
  TStringList params;
  params.Add("SERVER NAME=host=" + Env("QUORM_PG_DIR") + "/socket dbname=quorm");
  params.Add("USER NAME=quorm_admin");
  params.Add("PASSWORD=" + Credential("QUORM_ADMIN_PASSWORD"));
  db.SetParams(params);
  db.Open();
  // Runs one count(*) on the E2E_COUNT alias and formats it as a grid header line. The first field
  // is read with AsFloat and cast to long, so a count of 7 gives "grid DBGrid1: 7 rows".
  auto count = [](const char* sql) {
    TQuery q(nullptr);
    q.SetDatabaseName("E2E_COUNT");
    q.SQL().SetText(sql);
    q.Open();
    return "grid DBGrid1: " + std::to_string(static_cast<long>(q.Fields()[0]->AsFloat())) + " rows";
  };
  std::vector<std::string> counts;
  // Collects the grid headers in order, one per search, so three are expected: 3 rows, then the
  // two database counts.
  for (const auto& l : seen)
    if (l.rfind("grid ", 0) == 0) counts.push_back(l);
  EXPECT_EQ(Join(counts), Join({"grid DBGrid1: 3 rows", count("select count(*) from quorm_mat.material where codigo_familia = 20"),
                                count("select count(*) from quorm_mat.material where codigo_material > 0")}))
      << last;
  // The search starts one line in so that it skips the first header, which could hold the same
  // text as the second if both searches had the same count.
  size_t second = std::find(seen.begin() + 1, seen.end(), counts[1]) - seen.begin();
  // Checks at most 20 rows after the second header and stops at the first line that is not a row.
  // Each code must begin with "20": "row DBGrid1: 2011 | ..." gives "20" after the prefix.
  for (size_t i = second + 1; i < seen.size() && seen[i].rfind("row ", 0) == 0 && i < second + 1 + 20; ++i)
    EXPECT_EQ(seen[i].substr(std::string("row DBGrid1: ").size(), 2), "20") << seen[i];
}

TEST_F(CostObjectWindow, CostObjectsAddedThroughTheSearchAreLinesOfTheMemoAndEmptyingItResetsTheChildOption) {
  // The first modal OK takes the first row as it stands (100). The second moves Down once first
  // (200). The option is read between the two, while the focus is still in the memo.
  HostResult r = host.Run(std::string(kOpen) +
                          "on-next-modal\nclick B_OK\nend-modal\n"
                          "click b_ObjetoCusto\n"
                          "state ckObjetosFilhos\n"
                          "on-next-modal\nfocus DBGrid1\nkey Down\nclick B_OK\nend-modal\n"
                          "click b_ObjetoCusto\n"
                          "focused\n"
                          "read Memo1\n"
                          "focus NumEdit1\n"
                          "state ckObjetosFilhos\n"
                          "state Label11\n"
                          "click ckObjetosFilhos\n"
                          "state ckObjetosFilhos\n"
                          // emptied and left: disabled and ticked again
                          "focus Memo1\n"
                          "key Ctrl+A Backspace\n"
                          "read Memo1\n"
                          "focus NumEdit1\n"
                          "state ckObjetosFilhos\n"
                          "state Label11\n"
                          "close-windows\nclose\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Seen splits the output at line breaks, so it keeps only "read Memo1: 100". This check looks
  // for the whole two-line memo text, ending in a break, in the raw output.
  EXPECT_TRUE(r.Has("read Memo1: 100\n200\n")) << r.output;
  EXPECT_EQ(Join(Seen(r)), Join({"state ckObjetosFilhos: disabled visible checked", "focused: Memo1", "read Memo1: 100",
                                 "state ckObjetosFilhos: enabled visible checked", "state Label11: enabled hidden",
                                 "state ckObjetosFilhos: enabled visible unchecked", "read Memo1: ",
                                 "state ckObjetosFilhos: disabled visible checked", "state Label11: enabled visible"}))
      << r.output;
}

TEST_F(CostObjectWindow, DetailsGrayTheLevelsAndUncheckingThemTicksBothAgain) {
  // Unticking both levels by hand and then ticking CbDetalhe leaves both disabled and grayed.
  // Unticking CbDetalhe again enables both and ticks them, even though the user had unticked them.
  // Changing the grouping changes cbFamilia's caption.
  EXPECT_SEEN(
      "click cbFamilia\n"
      "click cbMaterial\n"
      "state cbFamilia\n"
      "click CbDetalhe\n"
      "state cbFamilia\n"
      "state cbMaterial\n"
      "click CbDetalhe\n"
      "state cbFamilia\n"
      "state cbMaterial\n"
      // the second level follows the grouping
      "choose group_opcao Resumo por Objeto de Custo\n"
      "read group_opcao\n"
      "read cbFamilia\n"
      "choose group_opcao Resumo por Fam\xC3\xADlia\n"
      "read cbFamilia\n",
      {"state cbFamilia: enabled visible unchecked", "state cbFamilia: disabled visible grayed",
       "state cbMaterial: disabled visible grayed", "state cbFamilia: enabled visible checked",
       "state cbMaterial: enabled visible checked", "read group_opcao:  Op\xC3\xA7\xC3\xB5" "es  [Resumo por Objeto de Custo]",
       "read cbFamilia: Exibir Familia [x]", "read cbFamilia: Exibir Objeto de Custo [x]"});
}

TEST_F(CostObjectWindow, AUserWithoutTheRightToPrintGetsBothReportButtonsDisabled) {
  std::string ini = host.HostIni();
  // Replaces the nine characters "User=demo" with "User=demo2" in this test's own host.ini before
  // the run.
  ini.replace(ini.find("User=demo"), 9, "User=demo2");
  host.Write("host.ini", ini);
  // The click, Ctrl+L and Ctrl+P must open nothing. Only the first "windows" lists the report
  // window, and Esc then closes it.
  EXPECT_SEEN(
      "state B_Visualiza\n"
      "state B_Imprime\n"
      "click B_Imprime\n"
      "key Ctrl+L\n"
      "key Ctrl+P\n"
      "windows\n"
      "key Esc\n"
      "windows\n",
      {"state B_Visualiza: disabled visible", "state B_Imprime: disabled visible", "window: Consumo por Objeto de Custo"});
}

TEST_F(CostObjectWindow, ACodeNotFoundEmptiesMaterialAndWarehouseKeepsFamilyAndGroupAndNeverHoldsTheFocus) {
  // Four hundred nines are pasted as the material code to reach a number beyond any stored code;
  // the lookup must leave the label empty and not fail.
  const std::string digitos(400, '9');
  // A family code that is not found keeps the previous family's label and passes the focus on to
  // NumEdit4. A material code that is not found empties Label4, and the focus goes on to NumEdit2.
  EXPECT_SEEN(
      "focus NumEdit3\ntype 10\nkey Tab\nread Label8\n"
      "focus NumEdit3\nkey Backspace Backspace\ntype 99\nkey Tab\nread Label8\nfocused\n"
      // the group within family 99: none, and its label stays
      "type 1\nkey Tab\nread Label10\n"
      "focus NumEdit3\nkey Backspace Backspace\ntype 10\nkey Tab\nfocus NumEdit4\nkey Tab\nread Label10\n"
      "focus NumEdit1\ntype 1001\nkey Tab\nread Label4\n"
      "focus NumEdit1\nkey Backspace Backspace Backspace Backspace\ntype 9999\nkey Tab\nread Label4\nfocused\n"
      // digits beyond any number find nothing either
      "focus NumEdit1\nkey Backspace Backspace Backspace Backspace\ntype 1001\nkey Tab\n"
      "focus NumEdit1\nkey Backspace Backspace Backspace Backspace\npaste " + digitos + "\nkey Tab\nread Label4\n"
      "focus NumEdit2\ntype 99\nkey Tab\nread Label6\n",
      {"read Label8: CARNES BOVINAS", "read Label8: CARNES BOVINAS", "focused: NumEdit4", "read Label10: <Todos>",
       "read Label10: DIANTEIRO BOVINO", "read Label4: AC\xC3\x89M BOVINO", "read Label4: ", "focused: NumEdit2",
       "read Label4: ", "read Label6: "});
}

}  // namespace
