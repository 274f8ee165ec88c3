// The cost-object report window's run and its ten layouts on the demo data, in-process: every row
// of the layout table printed to a PDF through the print dialog and read back (groups, headings,
// header texts, the grand totals against SQL of the test's own), the filter checks, the code list
// written from the memo, detail mode and the statements it swaps, and what the before-print
// handlers put in the page header.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "NumEdit.h"
#include "U_RConsumoObjetoCusto.h"
#include "costobjrep.h"
#include "db/DBTables.h"
#include "framework/quorm/TestDatabase.h"
#include "report/Report.h"
#include "costobj/ConsumoEsperado.h"
#include "server/PgTestConnection.h"
#include "ui/Buttons.h"
#include "ui/StdCtrls.h"
#include "ui/TestDriver.h"
#include "ui/data/cxEdit.h"

using namespace quorm_test;
using quorm_server_test::PgTestConnection;

namespace {

// Returns the directory `sub` under QUORM_BINARY_DIR, or under the working directory when that
// variable is unset, creating it and any missing parents; an existing directory is fine. There is
// no trailing slash, so callers add "/": with the variable unset, "costobj_pdf" gives
// "./costobj_pdf".
String PastaDeSaida(const char* sub) {
  const char* bin = std::getenv("QUORM_BINARY_DIR");
  String dir = String(bin ? bin : ".") + "/" + sub;
  QDir().mkpath(QString::fromStdString(dir));
  return dir;
}

using quorm_costobj::Linha;
using quorm_costobj::TabelaDeLayouts;

// The host database and the library live for the whole suite, while each test gets a new window
// that SetUp shows with the period 01/11/2026 to 30/11/2026.
class ReportRun : public ::testing::Test {
 protected:
  // The host is opened and prepared before InicializaBiblioteca, and only then is its handle
  // passed to DBSync.
  static void SetUpTestSuite() {
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
    InicializaBiblioteca();
    DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  }
  // Undoes SetUpTestSuite in reverse: the library exits before the host database it was synced
  // with is deleted.
  static void TearDownTestSuite() {
    LibExit();
    delete host;
    host = nullptr;
  }
  // ProcessEvents lets the window finish showing before the period is set. The period must stay
  // November 2026 for any test that calls Esperado, whose SQL dates are fixed.
  void SetUp() override {
    Application->CreateForm(F_RConsumoObjetoCusto);
    w = F_RConsumoObjetoCusto;
    w->Show();
    ui.ProcessEvents();
    Periodo(EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
  }
  // Clears the global that CreateForm filled, so nothing reaches the freed window through it.
  void TearDown() override {
    w->Free();
    F_RConsumoObjetoCusto = nullptr;
  }

  void Periodo(TDateTime inicio, TDateTime fim) {
    w->cxDateEdit1->SetDate(inicio);
    w->cxDateEdit2->SetDate(fim);
  }

  // The family and material boxes are set only outside detail mode; in detail mode they keep
  // whatever state they had.
  void Escolhe(const Linha& l) {
    w->group_opcao->SetItemIndex(l.opcao);
    w->CbDetalhe->SetChecked(l.detalhe);
    if (!l.detalhe) {
      w->cbFamilia->SetChecked(l.familia);
      w->cbMaterial->SetChecked(l.material);
    }
  }

  // Prints through the report button, answering the print dialog with a PDF file; the text of
  // the file ("" when nothing was printed).
  String Imprime(const String& nome) {
    // Deleting the old file first means an empty text can only mean this click printed nothing,
    // never a leftover PDF.
    const String pdf = PastaDeSaida("costobj_pdf") + "/" + nome + ".pdf";
    std::remove(pdf.c_str());
    // The answer is queued before the click. It requires that printing to a file is offered, and
    // its mrOk lets the print go ahead.
    ui.AnswerNextPrint([pdf](TDialogRequest& r) {
      EXPECT_TRUE(r.allowPrintToFile);
      r.printToFile = true;
      r.fileName = pdf;
      return mrOk;
    });
    ui.Click(w->B_Imprime);
    return quorm_costobj::TextoDoPdf(pdf);
  }

  // The figures by SQL of PostgreSQL's own, on a connection of the test's.
  std::vector<double> Esperado(const char* chave) {
    // Reads columns 0 and 1 of the first row. On a failed query it returns {0, 0}, which the
    // caller's ASSERT_GT turns into a failure.
    auto r = pg.exec(quorm_costobj::TotaisDosGrupos(chave), {"2026-11-01", "2026-11-30"});
    EXPECT_TRUE(r.ok()) << r.error();
    if (!r.ok()) return {0, 0};
    return {std::stod(r.value(0, 0)), std::stod(r.value(0, 1))};
  }

  // Finds the report label by its component name in the window and returns its current caption.
  String Caption(const char* nome) { return ui.Find<TppLabel>(w, nome)->Caption(); }
  // Reads list key 1 through the HOST_DB alias in ascending order, keeping duplicates, so the
  // order of memo lines is lost.
  std::vector<double> ListaDeCodigos() {
    TQuery q(nullptr);
    q.SetDatabaseName("HOST_DB");
    q.SQL().SetText("SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    q.Open();
    std::vector<double> v;
    for (; !q.Eof(); q.Next()) v.push_back(q.Fields()[0]->AsFloat());
    return v;
  }

  static TDatabase* host;
  PgTestConnection pg;
  TTestDriver ui;
  TF_RConsumoObjetoCusto* w = nullptr;
};
TDatabase* ReportRun::host = nullptr;

TEST_F(ReportRun, EveryRowOfTheLayoutTablePrintsItsLayoutWithTotalsOfTheBaseTables) {
  const String png = PastaDeSaida("screenshots");
  for (const Linha& l : TabelaDeLayouts()) {
    SCOPED_TRACE(l.layout);
    Escolhe(l);
    const String texto = Imprime(l.layout);
    ASSERT_FALSE(texto.empty()) << "nothing printed";
    // Renders only page 1 at 70 dpi into the screenshots directory as a PNG named after the
    // layout; the quotes keep paths with spaces whole.
    quorm_costobj::SaidaDe("pdftoppm -r 70 -f 1 -l 1 -png '" + PastaDeSaida("costobj_pdf") + "/" + l.layout + ".pdf' '" + png + "/" +
            l.layout + "'");
    EXPECT_NE(texto.find(l.detalhe ? "Consumo por Objeto de Custo - Analítico" : "Consumo por Objeto de Custo"), String::npos);
    for (const char* t : {"Empresa:", " <Todas>", "Período:", "01/11/2026", "30/11/2026", "Família:", "Grupo:",
                          "(0) - <Todos>", "Objetos de Custo:", "Almoxarifado:", "(0) -<Todos>", "Valor Unitário Por:",
                          "Custo médio", "Materiais:", "Estoque", "SUP051", "ZERBINAL Software", "Usuário: DEMO", "Emissão:",
                          "Página:"})
      if (String(t) != "(0) -<Todos>" || String(l.layout) != "ppReport_OF") {
        EXPECT_NE(texto.find(t), String::npos) << t;
      }
    for (const char* t : l.textos) EXPECT_NE(texto.find(t), String::npos) << t;
    EXPECT_EQ(Caption(l.objetos), "(0) - <Todos>");

    // The grand totals of the summary band, against the movements of the base tables.
    const auto totais = quorm_costobj::TotaisImpressos(texto);
    ASSERT_TRUE(totais) << "no totals";
    const std::vector<double> esperado = Esperado(l.chave);
    // Requiring a positive expected total keeps a period without movements from passing as 0
    // against 0; 0.005 allows half a cent either way.
    ASSERT_GT(esperado[0], 0);
    EXPECT_NEAR(totais->first, esperado[0], 0.005);
    EXPECT_NEAR(totais->second, esperado[1], 0.005);
  }
}

// The code list as the memo gives it: what the list holds, what the layout shows, whether the
// report ran.
TEST_F(ReportRun, TheMemoWritesTheCodeListLineByLine) {
  struct Caso {
    const char* memo;
    std::vector<double> lista;
    const char* rotulo;
    // Only the first character is tested, so a case runs the report exactly when this is empty;
    // rotulo is nullptr only in cases with a message.
    const char* mensagem;  // "" when the report runs
  };
  // Duplicates stay in the list and the label keeps memo order ("121 - 213 - 121"), while the list
  // is sorted. Blank lines and surrounding spaces are skipped. With "121\n213\n999", the codes
  // before the unknown one are already written; with "7\n15\n7", nothing is. A memo of only blanks
  // gives an empty label, unlike an empty memo.
  const std::vector<Caso> casos = {
      {"", {}, "(0) - <Todos>", ""},
      {"121", {121}, "121 - DESOSSA DIANTEIRO", ""},
      {"7\n15\n7", {}, nullptr, "Objeto Custo (7) não cadastrado!"},
      {"121\n213\n121", {121, 121, 213}, "121 - 213 - 121", ""},
      {"\n 121 \n\n213", {121, 213}, "121 - 213", ""},
      {"121\n213\n999", {121, 213}, nullptr, "Objeto Custo (999) não cadastrado!"},
      {"  \n \n", {}, "", ""},
  };
  Escolhe(TabelaDeLayouts()[1]);  // ppReport_FOM
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.memo);
    w->Memo1->SetText(c.memo);
    ui.ClearDialogs();
    ui.ResetBeepCount();
    bool mostrou = false;
    // A run is recognised by the preview form opening modally; an expected error is answered with
    // OK instead.
    if (!*c.mensagem) ui.OnNextModal([&](TCustomForm*) { mostrou = true; });
    else ui.AnswerNextMessage(mrOk);
    ui.Click(w->B_Visualiza);
    EXPECT_EQ(ListaDeCodigos(), c.lista);
    if (*c.mensagem) {
      ASSERT_EQ(ui.MessageCount(), 1);
      EXPECT_EQ(ui.LastMessage().text, c.mensagem);
      EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Error);
      // After the error, focus goes back to the memo so the code can be corrected.
      EXPECT_TRUE(TTestDriver::HasFocus(w->Memo1));
      EXPECT_FALSE(mostrou);
    } else {
      EXPECT_EQ(ui.MessageCount(), 0);
      EXPECT_TRUE(mostrou);
      EXPECT_EQ(Caption("lblObjetoCusto4"), c.rotulo);
    }
  }
}

TEST_F(ReportRun, AMemoOfBlankLinesListsNoObjectSoNoRowPrintsButTheLayoutDoes) {
  w->Memo1->SetText(" \n\n");
  Escolhe(TabelaDeLayouts()[1]);
  const String texto = Imprime("memo_em_branco");
  ASSERT_FALSE(texto.empty());
  EXPECT_EQ(w->Q_Relatorio->ParamByName("TODOS_OBJ_CUSTO")->AsFloat(), 0);
  EXPECT_EQ(Caption("lblObjetoCusto4"), "");
  EXPECT_TRUE(ListaDeCodigos().empty());
  EXPECT_EQ(texto.find("Objeto Custo:"), String::npos);  // no group printed
  EXPECT_EQ(quorm_costobj::TotaisImpressos(texto), std::make_pair(0.0, 0.0));
}

TEST_F(ReportRun, TheChecksStopTheRunWithTheirMessage) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* mensagem;
  };
  // "31022026" is typed as 31 February, a day that does not exist, so the date field cannot give a
  // valid period.
  const std::vector<Caso> casos = {
      {"end before start", [&] { Periodo(EncodeDate(2026, 11, 2), EncodeDate(2026, 11, 1)); },
       "Data Inicial não pode ser maior que Data Final!"},
      {"a day that does not exist", [&] { ui.Type(w->cxDateEdit1, "31022026"); }, "Período não informado corretamente!"},
      {"no item", [&] { w->ckEstoque->SetChecked(false); }, "Selecione pelo menos um Item!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    ui.ClearDialogs();
    ui.AnswerNextMessage(mrOk);
    ui.Click(w->B_Visualiza);
    // A single dialog shows that the first failing check stops the run. These checks use the
    // Information icon, while the memo errors above use Error.
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_EQ(ui.LastMessage().text, c.mensagem);
    EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Information);
    // Restores the period and the stock box, so the next case fails only on its own check.
    Periodo(EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30));
    w->ckEstoque->SetChecked(true);
  }
}

TEST_F(ReportRun, OneDayPeriodAndAPeriodWithoutRowsStillShowTheLayout) {
  Periodo(EncodeDate(2026, 11, 30), EncodeDate(2026, 11, 30));
  EXPECT_NE(Imprime("um_dia").find("30/11/2026"), String::npos);
  Periodo(EncodeDate(2020, 1, 1), EncodeDate(2020, 1, 2));
  const String vazio = Imprime("sem_linhas");
  ASSERT_FALSE(vazio.empty());
  EXPECT_NE(vazio.find("Consumo por Objeto de Custo"), String::npos);
  // The period comes from the rows: none, no period.
  EXPECT_EQ(vazio.find("01/01/2020"), String::npos);
}

// The loop tries both family and material settings to show that detail mode ignores them. The main
// queries take the text of the detail queries, and leaving detail mode must put back the captured
// text and SqlRelatorioOriginal.
TEST_F(ReportRun, DetailModeAlwaysTakesTheAnalyticLayoutAndLeavingItRestoresTheStatements) {
  const String original = w->Q_RelatorioObjetoCusto->SQL().Text();
  w->group_opcao->SetItemIndex(1);
  w->CbDetalhe->SetChecked(true);
  for (bool familia : {false, true}) {
    w->cbFamilia->SetChecked(familia);
    w->cbMaterial->SetChecked(!familia);
    EXPECT_NE(Imprime("detalhe").find("Consumo por Objeto de Custo - Analítico"), String::npos);
    EXPECT_EQ(w->Q_RelatorioObjetoCusto->SQL().Text(), w->Q_RelatorioObjetoCustoDetalhe->SQL().Text());
    EXPECT_EQ(w->Q_Relatorio->SQL().Text(), w->Q_RelatorioDetalhe->SQL().Text());
  }
  w->CbDetalhe->SetChecked(false);
  w->cbFamilia->SetChecked(true);
  w->cbMaterial->SetChecked(true);
  EXPECT_EQ(Imprime("sem_detalhe").find("Analítico"), String::npos);
  EXPECT_EQ(w->Q_RelatorioObjetoCusto->SQL().Text(), original);
  EXPECT_EQ(w->Q_Relatorio->SQL().Text(), SqlRelatorioOriginal);
}

TEST_F(ReportRun, TheWarehouseLabelAndTheCommitmentHeadingFollowTheirLayoutAndConfiguration) {
  Escolhe(TabelaDeLayouts()[7]);  // ppReport_OF
  Imprime("of");
  EXPECT_EQ(Caption("lblAlmoxarifado7"), "(0) <Todos>");
  Escolhe(TabelaDeLayouts()[1]);
  Imprime("fom");
  EXPECT_EQ(Caption("lblAlmoxarifado4"), "(0) -<Todos>");
  Escolhe(TabelaDeLayouts()[0]);
  // Turning the unified chart of accounts off makes layout 0 head the column "Código Empenho"
  // instead of "Conta Contábil".
  w->plano_conta_unificado = false;
  const String texto = Imprime("fanalitico_empenho");
  EXPECT_NE(texto.find("Código Empenho"), String::npos);
  EXPECT_EQ(texto.find("Conta Contábil"), String::npos);
}

TEST_F(ReportRun, EachLayoutLoadsTheLogoOnceInTheWindowsLife) {
  Escolhe(TabelaDeLayouts()[1]);
  Imprime("logo1");
  TppImage* logo = ui.Find<TppImage>(w, "ppImage1");
  ASSERT_FALSE(logo->Picture().isNull());  // company 1 has a logo
  // Tag 1 marks the logo as loaded. After the picture is cleared, a second print leaves it empty,
  // so the layout does not load its logo again; layout 6 loads its own image.
  EXPECT_EQ(logo->Tag(), 1);
  logo->ClearPicture();
  Imprime("logo2");
  EXPECT_TRUE(logo->Picture().isNull());  // not loaded again
  Escolhe(TabelaDeLayouts()[6]);
  Imprime("logo3");
  EXPECT_FALSE(ui.Find<TppImage>(w, "ppImage2")->Picture().isNull());
}

TEST_F(ReportRun, ATypeGroupThatDoesNotFitStartsOnTheNextPage) {
  // Layout 0 over 2 to 6 November 2026 must fill more than one page for the page check to mean
  // anything.
  Periodo(EncodeDate(2026, 11, 2), EncodeDate(2026, 11, 6));
  Escolhe(TabelaDeLayouts()[0]);
  Imprime("tipos");
  w->ppReport_FAnalitico->Generate();  // the query is closed again: the pipeline opens it
  const TppPageSet& pages = w->ppReport_FAnalitico->Pages();
  ASSERT_GT(pages.PageCount(), 1);
  // Each type header and the rows under it share a page.
  TppGroupHeaderBand* cabecalho = ui.Find<TppGroupHeaderBand>(w, "ppGroupHeaderBand11");
  String tipo;
  // If the header holds several DB texts, the last one's name is kept.
  for (TppComponent* c : cabecalho->Objects())
    if (auto* t = dynamic_cast<TppDBText*>(c)) tipo = t->Name();
  String documento;
  for (TppComponent* c : w->ppReport_FAnalitico->BandOf(TppBandKind::Detail)->Objects())
    if (auto* t = dynamic_cast<TppDBText*>(c); t && t->DataField() == "DOCUMENTO") documento = t->Name();
  // paginaDoTipo starts at -1, so a document row printed before any type header fails. Each row
  // must be on the page of the most recent type header.
  int paginaDoTipo = -1, linhas = 0;
  for (int p = 0; p < pages.PageCount(); ++p)
    for (const TppPageItem& it : pages.pages[p].items) {
      const String& fonte = pages.SourceOf(it);
      if (fonte == tipo) {
        paginaDoTipo = p;
      } else if (fonte == documento) {
        ++linhas;
        EXPECT_EQ(p, paginaDoTipo) << "a row away from its type header";
      }
    }
  EXPECT_GT(linhas, 0);
}

}  // namespace
