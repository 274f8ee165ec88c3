// The cost-object report window driven through the host program as a user drives it: the real
// host, the real costobjrep.so, the demo data. Each test runs one batch script and compares what
// the user saw (texts, states, the focus, the rows of a search) with what the window must show.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"
#include "db/DBTables.h"

using namespace quorm_e2e;

namespace {

const char* const kOpen =
    "load costobjrep\n"
    "rows\n"
    "dbsync\n"
    "report modeless\n";

std::vector<std::string> Seen(const HostResult& r) {
  std::vector<std::string> out;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    for (const char* p : {"read ", "state ", "focused: ", "message: ", "message-box: ", "rows ", "row ", "window: ", "error: "})
      if (line.rfind(p, 0) == 0) out.push_back(line);
  }
  return out;
}

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\n";
  return s;
}

class CostObjectWindow : public ::testing::Test {
 protected:
  std::vector<std::string> Drive(const std::string& script) {
    HostResult r = host.Run(std::string(kOpen) + script + "close-windows\nclose\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    last = r.output;
    return Seen(r);
  }
  HostFixture host;
  std::string last;
};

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
  std::filesystem::remove(png);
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
  QImage shot(QString::fromStdString(png));
  ASSERT_FALSE(shot.isNull()) << png;
  EXPECT_EQ(shot.width(), 525);
  EXPECT_EQ(shot.height(), 515);
}

}  // namespace
