// The cost-object report run through the host program as a user runs it: the real host, the real
// costobjrep.so, the demo data. Every row of the layout table is previewed and printed to a PDF
// through the print dialog; the PDFs are read back with pdftotext and their grand totals compared
// with SQL of the test's own; the run's messages, shortcuts and the empty result through the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostRun.h"
#include "costobj/ConsumoEsperado.h"
#include "server/PgTestConnection.h"

using namespace quorm_e2e;
using quorm_costobj::Linha;
using quorm_server_test::PgTestConnection;

namespace {

std::string Pasta(const char* sub) {
  const std::string dir = Env("QUORM_BINARY_DIR") + "/" + sub;
  std::filesystem::create_directories(dir);
  return dir;
}

const char* const kAbre =
    "load costobjrep\n"
    "rows\n"
    "dbsync\n"
    "report modeless\n";

// The period as a user types it into the two date edits.
std::string Periodo(const std::string& inicio, const std::string& fim) {
  return "focus cxDateEdit1\ntype " + inicio + "\nfocus cxDateEdit2\ntype " + fim + "\n";
}

// Answers the print dialog that the next command opens: to a PDF file.
std::string ImprimeEm(const std::string& pdf, const std::string& botao = "click B_Imprime") {
  return "on-next-modal\nread filename\nfocus filename\nkey Ctrl+A\ntype " + pdf + "\nkey Enter\nend-modal\n" + botao + "\n";
}

// The options of one row of the layout table, clicked from the window's defaults (family first,
// both boxes ticked, no detail).
std::string Opcoes(const Linha& l) {
  std::string s = "choose group_opcao " + std::string(l.opcao == 0 ? "Resumo por Família" : "Resumo por Objeto de Custo") + "\n";
  // The space bar ticks the focused box, as a click on its caption does.
  if (l.detalhe) return s + "focus CbDetalhe\nkey Space\nstate CbDetalhe\n";
  if (!l.familia) s += "focus cbFamilia\nkey Space\n";
  if (!l.material) s += "focus cbMaterial\nkey Space\n";
  return s;
}

class CostObjectReport : public ::testing::Test {
 protected:
  HostFixture host;
  PgTestConnection pg;
};

TEST_F(CostObjectReport, EveryRowOfTheLayoutTablePreviewsAndPrintsItsLayoutWithTotalsOfTheBaseTables) {
  ASSERT_TRUE(pg.connected()) << pg.error();
  const std::string pdfs = Pasta("costobj_e2e"), fotos = Pasta("screenshots");
  for (const Linha& l : quorm_costobj::TabelaDeLayouts()) {
    SCOPED_TRACE(l.layout);
    const std::string pdf = pdfs + "/" + l.layout + ".pdf";
    std::filesystem::remove(pdf);
    const std::string grab = Pasta(("screenshots/preview_" + std::string(l.layout)).c_str());
    HostResult r = host.Run(std::string(kAbre) + Periodo("01112026", "30112026") + Opcoes(l) +
                            "on-next-modal\nread L_Status\ngrab " + grab + "\nend-modal\nclick B_Visualiza\n" + ImprimeEm(pdf) +
                            "close-windows\nclose\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.Has("modal: Visualização")) << r.output;
    EXPECT_TRUE(r.Has("read L_Status: Página 1 de ")) << r.output;
    EXPECT_TRUE(r.Has("read filename: ") && r.Has("Report.pdf")) << r.output;  // the layout's default file
    if (l.detalhe) {
      EXPECT_TRUE(r.Has("state CbDetalhe: enabled visible checked")) << r.output;
    }

    const std::string texto = quorm_costobj::TextoDoPdf(pdf);
    ASSERT_FALSE(texto.empty()) << "no PDF from\n" << r.output;
    quorm_costobj::SaidaDe("pdftoppm -r 70 -f 1 -l 1 -png '" + pdf + "' '" + fotos + "/e2e_" + l.layout + "'");
    EXPECT_NE(texto.find(l.detalhe ? "Consumo por Objeto de Custo - Analítico" : "Consumo por Objeto de Custo"), std::string::npos);
    for (const char* t : {"Empresa:", " <Todas>", "01/11/2026", "30/11/2026", "Objetos de Custo:", "(0) - <Todos>", "Custo médio",
                          "Estoque", "SUP051", "Usuário: DEMO"})
      EXPECT_NE(texto.find(t), std::string::npos) << t;
    for (const char* t : l.textos) EXPECT_NE(texto.find(t), std::string::npos) << t;

    const auto totais = quorm_costobj::TotaisImpressos(texto);
    ASSERT_TRUE(totais) << "no totals";
    auto e = pg.exec(quorm_costobj::TotaisDosGrupos(l.chave), {"2026-11-01", "2026-11-30"});
    ASSERT_TRUE(e.ok()) << e.error();
    EXPECT_NEAR(totais->first, std::stod(e.value(0, 0)), 0.005);
    EXPECT_NEAR(totais->second, std::stod(e.value(0, 1)), 0.005);
  }
}

TEST_F(CostObjectReport, AnUnregisteredCodeIsNamedAndHoldsTheFocusThenCtrlLPreviewsAndCtrlPPrints) {
  const std::string pdf = Pasta("costobj_e2e") + "/ctrl_p.pdf";
  std::filesystem::remove(pdf);
  HostResult r = host.Run(std::string(kAbre) + Periodo("30112026", "30112026") +
                          "focus Memo1\ntype 999\nfocus NumEdit3\nclick B_Visualiza\nfocused\n"
                          "focus Memo1\nkey Ctrl+A Backspace\nread Memo1\nfocus NumEdit3\nkey Ctrl+L\n" +
                          ImprimeEm(pdf, "key Ctrl+P") + "close-windows\nclose\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("message: Objeto Custo (999) não cadastrado!")) << r.output;
  EXPECT_TRUE(r.Has("| error |")) << r.output;
  EXPECT_TRUE(r.Has("focused: Memo1")) << r.output;
  EXPECT_TRUE(r.Has("read Memo1: \n")) << r.output;
  EXPECT_TRUE(r.Has("modal: Visualização")) << r.output;
  EXPECT_TRUE(r.Has("modal: Print")) << r.output;
  const std::string texto = quorm_costobj::TextoDoPdf(pdf);
  EXPECT_NE(texto.find("30/11/2026"), std::string::npos) << r.output;
}

TEST_F(CostObjectReport, APeriodWithoutRowsStillPrintsItsLayout) {
  const std::string pdf = Pasta("costobj_e2e") + "/sem_linhas.pdf";
  std::filesystem::remove(pdf);
  HostResult r = host.Run(std::string(kAbre) + Periodo("01012020", "02012020") + ImprimeEm(pdf) + "close-windows\nclose\n");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(r.Has("message-box: ")) << r.output;
  const std::string texto = quorm_costobj::TextoDoPdf(pdf);
  EXPECT_NE(texto.find("Consumo por Objeto de Custo"), std::string::npos) << r.output;
  EXPECT_EQ(quorm_costobj::TotaisImpressos(texto), std::make_pair(0.0, 0.0));
}

}  // namespace
