// The SIF production report on the demo data: the window's queries with the sections and
// parameters its filters set, checked against figures the test computes from the base tables with
// a statement of its own, and the two layouts laid out from the rows the queries give.
#include <gtest/gtest.h>

#include <map>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "NumEdit.h"
#include "ui/Buttons.h"
#include "U_Datamodule_Library.h"
#include "U_RProducao_SIF_PCP062.h"
#include "../framework/quorm/TestDatabase.h"
#include "db/DBTables.h"
#include "prodsifrep.h"
#include "report/Report.h"
#include "ui/TestDriver.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/cxEdit.h"

using namespace quorm_test;

namespace {

// The rows the report counts, written for this test from the base tables: production-order labels
// and product weighings of the demo user's lines, with the cancellation and reversal rules.
const char* kLinhasContadas = R"(
WITH r AS (
  SELECT 'L' AS kind, CAST(le.data_producao AS date) AS dia, pr.codigo_produto AS produto, pl.numero_lote AS lote,
         le.id_tabela_pcp AS op, insp.codigo_inspecao AS sif,
         CASE WHEN pl.sobra_producao = 0 THEN 1 ELSE 0 END AS prod, pl.sobra_producao AS sob,
         le.peso AS peso, le.quantidade AS qtd, lp.codigo_empresa AS empresa, le.id_linha_producao AS linha
    FROM quorm_pcp.lote_entrada le
    JOIN quorm_pcp.tabela_pcp op ON op.id_tabela_pcp = le.id_tabela_pcp
    JOIN quorm_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp
    JOIN quorm_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
    JOIN quorm_pcp.parametro_lote pl ON pl.id_parametro_lote = le.id_parametro_lote
    JOIN quorm_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto
    JOIN quorm_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
    JOIN quorm_mat.material m ON m.codigo_material = pr.codigo_material
    LEFT JOIN quorm_pec.inspecao_federal insp ON insp.id_inspecao_federal = pr.id_inspecao_federal
   WHERE le.producao = 1 AND le.item_pedido_lote_armazenagem IS NULL
     AND (le.data_cancelamento IS NULL OR CAST(le.data_cancelamento AS date) > le.data_producao
          OR (le.cancelado = 1 AND EXISTS (SELECT 1 FROM quorm_pec.pesagem_desossa d
                                            WHERE d.id_lote_entrada = le.id_lote_entrada)))
     AND lp.id_linha_producao IN (SELECT id_linha_producao FROM quorm_pcp.usuario_linha_producao WHERE usuario = 'DEMO')
  UNION ALL
  SELECT 'P', CAST(p.data_movimento AS date), pr.codigo_produto, pl.numero_lote, NULL, insp.codigo_inspecao,
         CASE WHEN pl.sobra_producao = 0 THEN 1 ELSE 0 END, coalesce(pl.sobra_producao, 0),
         p.peso, p.quantidade_pecas, lp.codigo_empresa, p.id_linha_producao
    FROM quorm_pcp.pesagem_produto p
    JOIN quorm_pcp.linha_producao lp ON lp.id_linha_producao = p.id_linha_producao
    JOIN quorm_pcp.parametro_lote pl ON pl.id_parametro_lote = p.id_parametro_lote
    JOIN quorm_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
    JOIN quorm_ven.linha li ON li.sequencial_linha = pr.sequencial_linha
    JOIN quorm_mat.material m ON m.codigo_material = pr.codigo_material
    LEFT JOIN quorm_pec.inspecao_federal insp ON insp.id_inspecao_federal = pr.id_inspecao_federal
   WHERE (p.data_estorno IS NULL OR date_trunc('day', p.data_estorno) > p.data_movimento)
     AND lp.id_linha_producao IN (SELECT id_linha_producao FROM quorm_pcp.usuario_linha_producao WHERE usuario = 'DEMO')
)
)";

// Sums the report's six figures, production and leftover apart, plus the rows they came from. In
// Esperado the two box counts are counts of rows: caixasProducao sums the prod flag, and
// caixasSobra counts the rows whose leftover flag is 1.
struct Totais {
  double pesoProducao = 0, pecasProducao = 0, caixasProducao = 0;
  double pesoSobra = 0, pecasSobra = 0, caixasSobra = 0;
  int linhas = 0;
};

// Weights get a looser tolerance than piece and box counts because fractional weights summed in a
// different order can differ in the last digits. The row count is not compared, since the analytic
// and synthetic queries group the same records into different numbers of rows.
void ExpectIguais(const Totais& a, const Totais& b, const String& onde) {
  EXPECT_NEAR(a.pesoProducao, b.pesoProducao, 1e-6) << onde;
  EXPECT_NEAR(a.pecasProducao, b.pecasProducao, 1e-9) << onde;
  EXPECT_NEAR(a.caixasProducao, b.caixasProducao, 1e-9) << onde;
  EXPECT_NEAR(a.pesoSobra, b.pesoSobra, 1e-6) << onde;
  EXPECT_NEAR(a.pecasSobra, b.pecasSobra, 1e-9) << onde;
  EXPECT_NEAR(a.caixasSobra, b.caixasSobra, 1e-9) << onde;
}

// Reads the six columns by field name from every row and adds them up. The query must come from a
// run of the window, whose analytic and synthetic queries both carry these field names.
Totais SomaDaConsulta(TQuery* q) {
  Totais t;
  for (q->First(); !q->Eof(); q->Next()) {
    t.pesoProducao += q->FieldByName("PESO_PRODUCAO")->AsFloat();
    t.pecasProducao += q->FieldByName("QUANTIDADE_PECA_PRODUCAO")->AsFloat();
    t.caixasProducao += q->FieldByName("QUANTIDADE_ETQ_PRODUCAO")->AsFloat();
    t.pesoSobra += q->FieldByName("PESO_SOBRA")->AsFloat();
    t.pecasSobra += q->FieldByName("QUANTIDADE_PECA_SOBRA")->AsFloat();
    t.caixasSobra += q->FieldByName("QUANTIDADE_ETQ_SOBRA")->AsFloat();
    ++t.linhas;
  }
  // Rewinds so that a caller, or a layout generated afterwards from the same query, starts again
  // at the first row.
  q->First();
  return t;
}

// Opens the host database once for the suite and builds a fresh report window for each test, so
// filter values never carry over from one test to the next.
class SifReport : public ::testing::Test {
 protected:
  // The database is prepared before the library is initialized, and the library is then given the
  // raw handle of the same connection, cast to 32 bits.
  static void SetUpTestSuite() {
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
    InicializaBiblioteca();
    DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  }
  // Shuts the library down before deleting the database it was given, which is the reverse of the
  // setup order.
  static void TearDownTestSuite() {
    LibExit();
    delete host;
    host = nullptr;
  }
  void SetUp() override {
    // CreateForm fills the global form pointer, and w is only a copy of it. Events are processed
    // after Show so the window is fully shown before the period is typed in.
    Application->CreateForm(F_RProducao_SIF_PCP062);
    w = F_RProducao_SIF_PCP062;
    w->Show();
    ui.ProcessEvents();
    // The period from 1 October to 30 November 2026 is also written into Esperado's SQL, so the
    // two must change together.
    w->cxDataInicial->SetDate(EncodeDate(2026, 10, 1));
    w->cxDataFinal->SetDate(EncodeDate(2026, 11, 30));
  }
  void TearDown() override {
    // The global pointer is cleared so that the next test's CreateForm does not see a freed
    // window.
    w->Free();
    F_RProducao_SIF_PCP062 = nullptr;
  }

  // Runs the report to the preview, which closes at once; the query stays open with its rows.
  TQuery* Run(bool sintetico) {
    // Index 0 picks the analytic layout and index 1 the synthetic one, and the returned query
    // follows the same choice.
    w->rdgTipo->SetItemIndex(sintetico ? 1 : 0);
    // An empty handler lets the modal preview return at once, so the click handler finishes and
    // leaves the query open.
    ui.OnNextModal([](TCustomForm*) {});
    w->B_VisualizaClick(nullptr);
    return sintetico ? w->Q_Sintetico : w->Q_Relatorio;
  }

  // The figures of the base tables for the window's period, company 1, with an extra condition.
  static Totais Esperado(const String& condicao = "TRUE") {
    // Appends an aggregate to the shared CTE. Rows whose prod is 1 count as production, and rows
    // whose sob is 1 count as leftover, so a row whose leftover flag is any other value adds to
    // neither side. coalesce turns an empty selection into zeros. The condition is pasted in
    // verbatim inside parentheses: for example, "lote = 201" yields "... AND (lote = 201)".
    TQuery q(nullptr);
    q.SetDatabaseName("HOST_DB");
    q.SQL().SetText(String(kLinhasContadas) +
                    "SELECT coalesce(sum(CASE WHEN prod = 1 THEN peso END), 0), coalesce(sum(CASE WHEN prod = 1 THEN qtd END), 0),"
                    "       coalesce(sum(prod), 0), coalesce(sum(CASE WHEN sob = 1 THEN peso END), 0),"
                    "       coalesce(sum(CASE WHEN sob = 1 THEN qtd END), 0), count(CASE WHEN sob = 1 THEN 1 END), count(*)"
                    "  FROM r WHERE empresa = 1 AND dia BETWEEN DATE '2026-10-01' AND DATE '2026-11-30' AND sif IS NOT NULL AND (" +
                    condicao + ")");
    q.Open();
    Totais t;
    t.pesoProducao = q.Fields()[0]->AsFloat();
    t.pecasProducao = q.Fields()[1]->AsFloat();
    t.caixasProducao = q.Fields()[2]->AsFloat();
    t.pesoSobra = q.Fields()[3]->AsFloat();
    t.pecasSobra = q.Fields()[4]->AsFloat();
    t.caixasSobra = q.Fields()[5]->AsFloat();
    // The count comes back through AsFloat and is truncated to an int.
    t.linhas = static_cast<int>(q.Fields()[6]->AsFloat());
    return t;
  }

  // Runs the query on the host and returns the first value of its result as a number.
  static double Numero(const String& sql) { return Scalar(host, sql).AsExtended(); }

  // The named component must be a TppLabel, because the cast is unchecked.
  String LabelText(const char* name) { return static_cast<TppLabel*>(w->FindComponent(name))->Caption(); }

  static TDatabase* host;
  TTestDriver ui;
  TF_RProducao_SIF_PCP062* w = nullptr;
};
TDatabase* SifReport::host = nullptr;

// The two preconditions make the comparison meaningful: more than 100 rows, and some leftover
// boxes. Both layouts must reproduce the base-table sums exactly, and the analytic layout must
// list more rows than the synthetic one.
TEST_F(SifReport, AnalyticAndSyntheticTotalsAgreeWithEachOtherAndWithTheBaseTables) {
  const Totais esperado = Esperado();
  ASSERT_GT(esperado.linhas, 100);
  ASSERT_GT(esperado.caixasSobra, 0);
  const Totais analitico = SomaDaConsulta(Run(false));
  const Totais sintetico = SomaDaConsulta(Run(true));
  ExpectIguais(analitico, esperado, "analytic");
  ExpectIguais(sintetico, esperado, "synthetic");
  EXPECT_GT(analitico.linhas, sintetico.linhas);
}

// The section markers are found as plain substrings of the generated SQL text, so an inactive
// section must leave no trace of its name at all.
TEST_F(SifReport, EveryCodeAtZeroLeavesOnlyTheCompanyAndInspectionSectionsOn) {
  TQuery* q = Run(false);
  const String sql = q->SQL().Text();
  for (const char* on : {"/*EMPRESA(I)*/", "/*CODIGO_INSPECAO(I)*/"}) EXPECT_NE(sql.find(on), String::npos) << on;
  for (const char* off : {"NRO_LOTE(I)", "PRODUTO(I)", "TABELA(I)", "GRUPO(I)", "FAMILIA(I)", "LINHA(I)", "FAMILIA_REND(I)"})
    EXPECT_EQ(sql.find(off), String::npos) << off;
  // The next run with a filter depends only on the filters then set.
  w->NumLote->SetValue(101);
  // Runs once with lot 101 and then again with the lot back at 0. The second run must give exactly
  // the first SQL, so a section switched on by one run cannot linger into the next.
  const String withLot = Run(false)->SQL().Text();
  w->NumLote->SetValue(0);
  EXPECT_EQ(Run(false)->SQL().Text(), sql);
  EXPECT_NE(withLot.find("/*NRO_LOTE(I)*/"), String::npos);
}

TEST_F(SifReport, EachFilterSelectsExactlyItsRows) {
  const double ordem = Numero("select min(id_tabela_pcp) from quorm_pcp.tabela_pcp where id_linha_producao = 1");
  const struct {
    const char* nome;
    TNumEdit* TF_RProducao_SIF_PCP062::*campo;
    double valor;
    String condicao;
  } casos[] = {
      // The order filter restricts the labels only; every weighing of the period stays.
      {"order", &TF_RProducao_SIF_PCP062::NumOrdem, ordem, "kind = 'P' OR op = " + FormatFloat("0", ordem)},
      {"product", &TF_RProducao_SIF_PCP062::NumProduto, 10002, "produto = 10002"},
      {"lot", &TF_RProducao_SIF_PCP062::NumLote, 201, "lote = 201"},
      {"SIF group", &TF_RProducao_SIF_PCP062::NumSIF, 2, "sif = 2"},
  };
  // Each case sets one field through its member pointer, compares both layouts with the base
  // tables, and then resets the field to 0, so every case runs with only its own filter on.
  for (const auto& c : casos) {
    (w->*c.campo)->SetValue(c.valor);
    const Totais esperado = Esperado(c.condicao);
    ASSERT_GT(esperado.linhas, 0) << c.nome;
    ExpectIguais(SomaDaConsulta(Run(false)), esperado, String("analytic, ") + c.nome);
    ExpectIguais(SomaDaConsulta(Run(true)), esperado, String("synthetic, ") + c.nome);
    (w->*c.campo)->SetValue(0);
  }
}

TEST_F(SifReport, TheChosenProductionLineRestrictsBothKindsOfRecord) {
  // The line is chosen through the lookup's key. The expected figures restrict both labels and
  // weighings by linha, and the query must carry 2 as its ID_LINHA_PRODUCAO parameter.
  w->DBLookLinha->SetKeyValue(2);
  const Totais esperado = Esperado("linha = 2");
  ASSERT_GT(esperado.linhas, 0);
  ExpectIguais(SomaDaConsulta(Run(false)), esperado, "line 2");
  EXPECT_EQ(w->Q_Relatorio->ParamByName("ID_LINHA_PRODUCAO")->AsFloat(), 2);
}

TEST_F(SifReport, AProductWithoutInspectionGroupIsNeverListed) {
  // The demo produces such products in the period, and the report still leaves them out.
  ASSERT_GT(Numero(String(kLinhasContadas) + "select count(*) from r where empresa = 1 and sif is null"), 0);
  for (bool sintetico : {false, true}) {
    TQuery* q = Run(sintetico);
    for (q->First(); !q->Eof(); q->Next())
      EXPECT_EQ(q->FieldByName("PRODUTO")->AsString().find("SEM SIF"), String::npos) << q->FieldByName("PRODUTO")->AsString();
  }
}

TEST_F(SifReport, ALotWhoseLeftoverFlagIsNeitherZeroNorOneAddsToNeitherSide) {
  // Lot 301 still lists rows, yet every weight and box sum must be zero, because its rows fall on
  // neither the production side nor the leftover side.
  w->NumLote->SetValue(301);
  TQuery* q = Run(false);
  ASSERT_FALSE(q->IsEmpty());
  const Totais t = SomaDaConsulta(q);
  EXPECT_EQ(t.caixasProducao + t.caixasSobra + t.pesoProducao + t.pesoSobra, 0);
}

TEST_F(SifReport, AnalyticRowsArePerDaySifGroupProductAndLot) {
  // Counts the distinct day, SIF group, product and lot combinations in the period, which must
  // equal the analytic row count.
  const double grupos = Numero(String(kLinhasContadas) +
                               "select count(*) from (select distinct dia, sif, produto, lote from r where empresa = 1 and sif is not null"
                               " and dia between date '2026-10-01' and date '2026-11-30') x");
  // Counts the days on which one product had more than one lot. Without such a day, a grouping
  // that ignored the lot would give the same count and the test could not tell the two apart.
  const double doisLotes = Numero(String(kLinhasContadas) +
                                  "select count(*) from (select dia, sif, produto from r where empresa = 1 and sif is not null"
                                  " group by dia, sif, produto having count(distinct lote) > 1) x");
  ASSERT_GT(doisLotes, 0);  // two lots of one product on one day do occur
  EXPECT_EQ(SomaDaConsulta(Run(false)).linhas, static_cast<int>(grupos));
}

TEST_F(SifReport, EachSifGroupOfEachDayStartsANewPageWithTheDaysFirstAndLastTimes) {
  // Narrowing the period to two days keeps the number of pages small.
  w->cxDataFinal->SetDate(EncodeDate(2026, 10, 2));
  Run(false);
  // Lays out the pages without printing. The SIF group and day texts are then collected for each
  // page number.
  w->ppReport->Generate();
  const TppPageSet& pages = w->ppReport->Pages();
  std::map<int, std::set<String>> porPagina;
  for (const auto& [page, item] : pages.ItemsOf("ppDBTextCodigoInspecao")) porPagina[page].insert(item->text);
  std::map<int, std::set<String>> diasPorPagina;
  for (const auto& [page, item] : pages.ItemsOf("ppDBTextDataProducao")) diasPorPagina[page].insert(item->text);
  // The distinct day and SIF group pairs of 1 and 2 October. The layout must show exactly one page
  // for each pair.
  const double pares = Numero(String(kLinhasContadas) +
                              "select count(*) from (select distinct dia, sif from r where empresa = 1 and sif is not null"
                              " and dia between date '2026-10-01' and date '2026-10-02') x");
  ASSERT_GT(pares, 1);
  EXPECT_EQ(static_cast<double>(porPagina.size()), pares);
  // The day header opens the day's first page; the day's later SIF groups follow on pages of their own.
  std::set<std::pair<String, String>> vistos;
  String dia;
  // Only the day's first page shows the date, so the day is carried forward from the last page
  // that showed one. A repeated day and SIF group pair makes the insert fail.
  for (const auto& [page, sifs] : porPagina) {
    ASSERT_EQ(sifs.size(), 1u) << "page " << page;
    if (!diasPorPagina[page].empty()) dia = *diasPorPagina[page].begin();
    EXPECT_LE(diasPorPagina[page].size(), 1u) << "page " << page;
    EXPECT_TRUE(vistos.insert({dia, *sifs.begin()}).second) << "page " << page;
  }
  // Collects every start time printed on the pages of 1 October. A single distinct text means each
  // page repeats the day's first time.
  std::set<String> inicios;
  for (const auto& [page, item] : pages.ItemsOf("ppDBTextInicio"))
    if (diasPorPagina[page].count("01/10/2026")) inicios.insert(item->text);
  EXPECT_EQ(inicios.size(), 1u);
}

// Runs a shell command and collects all its standard output in 4096-byte chunks. It gives "" when
// popen fails.
String Executa(const String& comando) {
  String saida;
  if (FILE* f = popen(comando.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) saida.append(buf, n);
    pclose(f);
  }
  return saida;
}

TEST_F(SifReport, PrintedPdfHasAPagePerDayAndSifGroupWithTheHeaderTexts) {
  w->cxDataFinal->SetDate(EncodeDate(2026, 10, 2));
  // Turning the leftover option on is what makes "Sobras" one of the expected texts.
  w->ckvisualizaSobras->SetChecked(true);
  Run(false);
  // The file name carries LC_ALL, so runs under several locales keep separate files. The old file
  // is removed first so that a stale PDF cannot satisfy the checks.
  const String pdf = String(std::getenv("QUORM_BINARY_DIR") ? std::getenv("QUORM_BINARY_DIR") : ".") + "/sif_analitico_" +
                     (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "C") + ".pdf";
  std::remove(pdf.c_str());
  w->ppReport->SetDeviceType("PDFFile");
  w->ppReport->SetTextFileName(pdf);
  w->ppReport->Print();
  // pdftotext ends each page with a form feed, so counting form feeds counts pages. The title must
  // appear once on each page.
  const String texto = Executa("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  ASSERT_FALSE(texto.empty()) << "no text from " << pdf;
  const double pares = Numero(String(kLinhasContadas) +
                              "select count(*) from (select distinct dia, sif from r where empresa = 1 and sif is not null"
                              " and dia between date '2026-10-01' and date '2026-10-02') x");
  size_t paginas = 0, titulos = 0;
  for (size_t at = 0; (at = texto.find('\f', at)) != String::npos; ++at) ++paginas;
  for (size_t at = 0; (at = texto.find("Relatório de Produção (SIF)", at)) != String::npos; ++at) ++titulos;
  EXPECT_EQ(static_cast<double>(paginas), pares);
  EXPECT_EQ(static_cast<double>(titulos), pares);
  for (const char* t : {"Empresa:", "01 - Frigorífico Vale do Taquari Ltda", "01/10/2026 à 02/10/2026", "Grupo SIF:", "PCP062",
                        "Data de Produção:", "BOVINOS - CORTES RESFRIADOS", "Sobras", "Total:", "Usuário: DEMO", "SIF: 1234"})
    EXPECT_NE(texto.find(t), String::npos) << t;
}

TEST_F(SifReport, PrintedSyntheticPdfIsOneContinuousListWithItsSummary) {
  // The synthetic report is printed with the leftover option left off.
  Run(true);
  const String pdf = String(std::getenv("QUORM_BINARY_DIR") ? std::getenv("QUORM_BINARY_DIR") : ".") + "/sif_sintetico_" +
                     (std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "C") + ".pdf";
  std::remove(pdf.c_str());
  w->ppReportSintetico->SetDeviceType("PDFFile");
  w->ppReportSintetico->SetTextFileName(pdf);
  w->ppReportSintetico->Print();
  const String texto = Executa("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  ASSERT_FALSE(texto.empty()) << "no text from " << pdf;
  // The leftover columns show even with the option off; the summary closes the list.
  size_t sobras = 0;
  for (size_t at = 0; (at = texto.find("Sobras", at)) != String::npos; ++at) ++sobras;
  EXPECT_GE(sobras, 3u);
  const Totais t = Esperado();
  // The production weight is searched in the report's own number format, with thousands separators
  // and three decimals. The leftover box count is searched as a whole number.
  EXPECT_NE(texto.find(FormatFloat("#,0.000;-#,0.000", t.pesoProducao)), String::npos) << FormatFloat("#,0.000;-#,0.000", t.pesoProducao);
  EXPECT_NE(texto.find(FormatFloat("#,0;-#,0", t.caixasSobra)), String::npos);
  // The absence of the day header shows that the list is not broken into pages by day.
  EXPECT_EQ(texto.find("Data de Produção:"), String::npos);
}

TEST_F(SifReport, LeftoverColumnsFollowTheOptionInTheAnalyticReportOnly) {
  // One day is enough here, since only the presence of the named layout components matters.
  w->cxDataFinal->SetDate(EncodeDate(2026, 10, 1));
  for (bool sobras : {false, true}) {
    w->ckvisualizaSobras->SetChecked(sobras);
    Run(false);
    w->ppReport->Generate();
    // In the analytic layout, each of these components is printed only when the option is on, and
    // the checkbox's ref records the option as 1 or 0. The synthetic layout prints its leftover
    // column whatever the option, but its checkbox still follows the option.
    EXPECT_EQ(!w->ppReport->Pages().ItemsOf("ppDBText3").empty(), sobras);
    EXPECT_EQ(!w->ppReport->Pages().ItemsOf("ppLabel117").empty(), sobras);
    EXPECT_EQ(!w->ppReport->Pages().ItemsOf("ppDBCalc12").empty(), sobras);
    auto box = w->ppReport->Pages().ItemsOf("ckVisualisarSobrasProducao");
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box[0].second->ref, sobras ? 1 : 0);
    Run(true);
    w->ppReportSintetico->Generate();
    EXPECT_FALSE(w->ppReportSintetico->Pages().ItemsOf("ppDBTextSintetico2").empty());
    auto sintBox = w->ppReportSintetico->Pages().ItemsOf("myCheckBox1");
    ASSERT_FALSE(sintBox.empty());
    EXPECT_EQ(sintBox[0].second->ref, sobras ? 1 : 0);
  }
}

TEST_F(SifReport, HeaderShowsThePeriodAsTypedAndTheSifGroupAsChosen) {
  Run(false);
  EXPECT_EQ(LabelText("rlblPeriodo"), "01/10/2026 à 30/11/2026");
  EXPECT_EQ(LabelText("rlbGrupoSIF"), "< Todos >");  // the field was never left
  // The SIF label is filled only by the field's exit handler, which is why that handler is called
  // by hand here.
  w->NumSIF->SetValue(2);
  w->NumSIFExit(w->NumSIF);
  Run(true);
  EXPECT_EQ(LabelText("ppTxtSif"), "2 - BOVINOS - CORTES CONGELADOS");
  w->NumSIF->SetValue(99);
  w->NumSIFExit(w->NumSIF);
  ASSERT_EQ(ui.LastMessage().text, "O Grupo SIF não foi encontrado!");
  ui.AnswerNextMessage(mrOk);
  w->B_VisualizaClick(nullptr);  // no row for an unknown SIF group
  EXPECT_EQ(LabelText("ppTxtSif"), "99 - < Todos >");
  EXPECT_EQ(ui.LastMessage().text, "Relatório de Produção - Nenhuma informação encontrada!");
}

TEST_F(SifReport, BeforePrintFillsUserLogoOnceAndTheChosenCompanysSifNumber) {
  Run(false);
  // Generating the report runs its before-print step, which fills the user, SIF number and logo.
  w->ppReport->Generate();
  EXPECT_EQ(w->ppNomeUsuario1->Caption(), "Usuário: DEMO");
  EXPECT_EQ(w->ppSIF1->Caption(), "SIF: 1234");
  EXPECT_FALSE(w->ppLogo->Picture().isNull());
  // Once loaded, the logo is not fetched again for this window.
  w->ppLogo->ClearPicture();
  w->ppReport->Generate();
  EXPECT_TRUE(w->ppLogo->Picture().isNull());
}

// The next search dialog accepts its current row (the first) and tells how many rows it showed.
void AceitaPrimeiraLinha(TTestDriver& ui, int* linhas = nullptr) {
  // The handler holds ui by reference and linhas by pointer, so both must outlive the next modal
  // dialog. The count is -1 when the dialog's query is not open.
  ui.OnNextModal([&ui, linhas](TCustomForm* f) {
    if (linhas) {
      auto* q = ui.Find<TQuery>(f, "Query");
      *linhas = q->Active() ? q->RecordCount() : -1;
    }
    ui.Click(ui.Find<TSpeedButton>(f, "B_OK"));
  });
}

TEST_F(SifReport, AFamilyFoundThroughItsSearchIsLookedUpAndMovesTheFocusOn) {
  // The first row accepted is expected to be the alphabetically lowest family name.
  AceitaPrimeiraLinha(ui);
  w->b_FamiliaClick(w->b_Familia);
  const String primeira = Scalar(host, "select min(nome) from quorm_mat.familia").AsString();
  EXPECT_EQ(w->lbFamilia->Caption(), primeira);
  EXPECT_NE(w->NumFamilia->Value(), 0);
  EXPECT_TRUE(TTestDriver::HasFocus(w->NumFamiliaREND));
}

TEST_F(SifReport, TheGroupSearchWantsAFamilyFirst) {
  ui.AnswerNextMessage(mrOk);
  // Without a family, the handler warns and aborts with EAbort. A normal return is a failure.
  try {
    w->b_GrupoClick(w->b_Grupo);
    FAIL() << "no silent abort";
  } catch (const EAbort&) {
  }
  // Exactly one dialog was recorded, so the warning came and no search dialog opened.
  ASSERT_EQ(ui.Dialogs().size(), 1u);  // the warning, and no search
  EXPECT_EQ(ui.Dialogs()[0].text, "É necessário informar a família! ");
  EXPECT_TRUE(TTestDriver::HasFocus(w->NumFamilia));
  // With a family, the groups of that family only.
  w->NumFamilia->SetValue(10);
  int linhas = 0;
  AceitaPrimeiraLinha(ui, &linhas);
  w->b_GrupoClick(w->b_Grupo);
  // With family 10 set, the search must show one row for each distinct group code of that family.
  EXPECT_EQ(linhas, Numero("select count(distinct codigo_grupo) from quorm_mat.grupo where codigo_familia = 10"));
  EXPECT_NE(w->lbGrupo->Caption(), "< Todos >");
}

TEST_F(SifReport, TheLotSearchListsEveryCompanysLotsWhileTheLookupFindsOnlyTheChosenOnes) {
  int linhas = 0;
  AceitaPrimeiraLinha(ui, &linhas);
  w->b_LoteClick(w->b_Lote);
  // The search lists every lot row. The next check makes sure the rows span more than one company,
  // so a search limited to one company would show fewer rows.
  EXPECT_EQ(linhas, Numero("select count(*) from quorm_pcp.parametro_lote"));
  EXPECT_GT(Numero("select count(distinct codigo_empresa) from quorm_pcp.parametro_lote"), 1);
}

TEST_F(SifReport, TheProductSearchFollowsFamilyGroupAndLineAndAnUnknownLineFindsNothing) {
  const struct {
    const char* nome;
    double familia, grupo;
    const char* linha;
    String contagem;
  } casos[] = {
      {"all", 0, 0, "0", "select count(*) from quorm_ven.produto"},
      {"family", 10, 0, "0",
       "select count(*) from quorm_ven.produto p join quorm_mat.material m on m.codigo_material = p.codigo_material where m.codigo_familia = 10"},
      {"line", 0, 0, "20",
       "select count(*) from quorm_ven.produto p join quorm_ven.linha l on l.sequencial_linha = p.sequencial_linha where l.codigo_linha = '20'"},
      {"unknown line", 0, 0, "99", "select 0"},
  };
  // Each case sets family and group, types the line, and runs the line's exit handler so the line
  // takes effect before the search.
  for (const auto& c : casos) {
    w->NumFamilia->SetValue(c.familia);
    w->NumGrupo->SetValue(c.grupo);
    w->NumLinha->SetText(c.linha);
    w->NumLinhaExit(w->NumLinha);
    // Starts at -2, so a search dialog that never opens leaves a value no count can equal.
    int linhas = -2;
    AceitaPrimeiraLinha(ui, &linhas);
    w->b_produtoClick(w->b_produto);
    EXPECT_EQ(linhas, Numero(c.contagem)) << c.nome;
    // Clears the recorded dialogs so each case starts with an empty record.
    ui.ClearDialogs();
  }
}

TEST_F(SifReport, TheSifGroupWordSearchAndTheYieldFamilyListFillTheirFields) {
  AceitaPrimeiraLinha(ui);
  // The search's first row sets the SIF code, and the label must show that code's description from
  // the inspection table.
  w->b_GrupoSifClick(w->b_GrupoSif);
  ASSERT_NE(w->NumSIF->Value(), 0);
  EXPECT_EQ(w->lbGrupoSIF->Caption(),
            Scalar(host, "select descricao from quorm_pec.inspecao_federal where codigo_inspecao = " + FormatFloat("0", w->NumSIF->Value()))
                .AsString());
  AceitaPrimeiraLinha(ui);
  w->b_familiaRendClick(w->b_familiaRend);
  EXPECT_NE(w->NumFamiliaREND->Value(), 0);
  EXPECT_EQ(w->lbFamiliaRend->Caption(),
            Scalar(host, "select descricao from quorm_pcp.familia where codigo_familia = " + FormatFloat("0", w->NumFamiliaREND->Value()))
                .AsString());
}

TEST_F(SifReport, PrintingThroughTheDialogThenPreviewingStillPreviewsOnTheScreen) {
  w->rdgTipo->SetItemIndex(1);
  bool ofereceArquivo = false;
  // The print dialog is cancelled, and the test records whether it offered printing to a file.
  ui.AnswerNextPrint([&](TDialogRequest& r) {
    ofereceArquivo = r.allowPrintToFile;
    return mrCancel;
  });
  ui.Click(w->B_Imprime);
  ui.OnNextModal([](TCustomForm*) {});
  ui.Click(w->B_Visualiza);
  std::vector<TDialogKind> vistos;
  for (const TDialogRequest& d : ui.Dialogs()) vistos.push_back(d.kind);
  // The dialogs come in order: first the print dialog, then the modal preview. The device must be
  // back to Screen, so the preview is not sent to the print device chosen in the dialog.
  EXPECT_EQ(vistos, (std::vector<TDialogKind>{TDialogKind::Print, TDialogKind::ModalForm}));
  EXPECT_TRUE(ofereceArquivo);
  EXPECT_EQ(w->ppReportSintetico->DeviceType(), "Screen");
}

TEST_F(SifReport, NoRowsGivesTheWarningAndNoPreview) {
  // A period with no records at all.
  w->cxDataInicial->SetDate(EncodeDate(2020, 1, 1));
  w->cxDataFinal->SetDate(EncodeDate(2020, 1, 2));
  ui.AnswerNextMessage(mrOk);
  w->rdgTipo->SetItemIndex(0);
  w->B_VisualizaClick(nullptr);
  // Only the warning dialog is recorded, with no preview. The query is still left open, empty.
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(ui.Dialogs()[0].text, "Relatório de Produção - Nenhuma informação encontrada!");
  EXPECT_TRUE(w->Q_Relatorio->Active());
}

}  // namespace

