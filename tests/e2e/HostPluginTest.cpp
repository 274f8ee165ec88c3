// The host program with the real prodsifrep.so on the private database (and the export check of
// both plug-ins).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "HostRun.h"
#include "db/DBTables.h"

using namespace quorm_e2e;

namespace {
const char* const kTitle = "window: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";
const char* const kModal = "modal: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";
const char* const kClockWarning = "message: Data/hora do servidor \xC3\xA9 muito diferente do computador local.";

class HostPlugin : public ::testing::Test {
 protected:
  HostFixture host;
};

// The dynamic symbols a library defines for others to bind.
std::set<std::string> Exports(const std::string& library) {
  std::string cmd = "nm -D --defined-only '" + BinDir() + "/" + library + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {"(nm did not start)"};
  std::set<std::string> names;
  char line[1024];
  while (fgets(line, sizeof line, p)) {
    std::istringstream in(line);
    std::string address, kind, name;
    in >> address >> kind >> name;
    // Symbols the linker itself defines for every library are not exports of the plug-in.
    if (kind == "A" || name == "_init" || name == "_fini") continue;
    // Local entries of the dynamic table (lower-case kinds, but for the unique and weak ones)
    // bind nothing outside the library.
    if (kind.size() == 1 && std::islower(static_cast<unsigned char>(kind[0])) && kind != "u" &&
        kind != "v" && kind != "w")
      continue;
    names.insert(name);
  }
  if (pclose(p) != 0) names.insert("(nm failed)");
  return names;
}

TEST(PluginExports, ExactlyTheThreeEntryPoints) {
  const struct {
    const char* library;
    const char* report;
  } plugins[] = {{"prodsifrep.so", "Ex_F_RProducao_SIF_PCP062"}, {"costobjrep.so", "Ex_F_RConsumoObjetoCusto"}};
  for (const auto& p : plugins)
    EXPECT_EQ(Exports(p.library), (std::set<std::string>{"DBSync", p.report, "LibExit"})) << p.library;
}

TEST_F(HostPlugin, SessionRowsConsumedReportsShownAndNothingCalledAfterLibExit) {
  // Another connection's rows are none of the plug-in's business.
  TDatabase other(nullptr);
  other.SetDatabaseName("E2E_OTHER");
  other.SetLoginPrompt(false);
  TStringList params;
  params.Add("SERVER NAME=host=" + Env("QUORM_PG_DIR") + "/socket dbname=quorm");
  params.Add("USER NAME=demo");
  other.SetParams(params);
  other.Open();
  TQuery q(nullptr);
  q.SetDatabaseName("E2E_OTHER");
  q.SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY :pw");
  q.ParamByName("pw")->SetAsString(Credential("QUORM_USER_ROLE_PASSWORD"));
  q.ExecSQL();
  q.SQL().SetText("insert into quorm.quorm_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)");
  q.ExecSQL();

  HostResult r = host.Run(
      "strict\n"
      "load\n"
      "rows\n"
      "session-rows\n"
      "dbsync\n"
      "session-rows\n"
      "report modeless\n"
      "report modeless\n"
      "windows\n"
      "close-windows\n"
      "libexit\n"
      "report modeless\n"
      "expect-error LibExit was called\n"
      "libexit\n"
      "expect-error LibExit was called\n"
      "unload\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("session rows: 4")) << r.output;
  EXPECT_TRUE(r.Has("session rows: 0")) << r.output;
  EXPECT_EQ(r.Count(kTitle), 2u) << r.output;  // two independent windows
  EXPECT_EQ(r.Count("\nerror: "), 2u) << r.output;  // only the two refused calls

  q.SQL().SetText("select count(*) from quorm.quorm_session");
  q.Open();
  EXPECT_EQ(q.Fields()[0]->AsInteger(), 1);
}

TEST_F(HostPlugin, ServerClockCheckOnTheModalRoad) {
  // Exactly 3 hours apart either way still shows the window; one second more does not.
  HostResult r = host.Run(
      "strict\n"
      "load\n"
      "rows\n"
      "dbsync\n"
      "server-clock 2026-12-16 12:00:00\n"
      "local-clock 10800\n"
      "report modal\n"
      "local-clock -10800\n"
      "report modal\n"
      "local-clock 10801\n"
      "report modal\n"
      "local-clock -10801\n"
      "report modal\n"
      "local-clock 0\n"
      "report modal\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> seen;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line))
    if (line == kModal || line == kClockWarning) seen.push_back(line == kModal ? "window" : "warning");
  EXPECT_EQ(seen, (std::vector<std::string>{"window", "window", "warning", "warning", "window"})) << r.output;
}

TEST_F(HostPlugin, UnloadingWithoutLibExitIsReportedAndTheHostGoesOn) {
  HostResult r = host.Run(
      "load\n"
      "rows\n"
      "dbsync\n"
      "unload\n"
      "expect-error Need call dxFinalize before free library!\n"
      "strict\n"
      "load\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "windows\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count("Need call dxFinalize before free library!"), 2u) << r.output;  // printed, then matched
  EXPECT_TRUE(r.Has(kTitle)) << r.output;
}

TEST_F(HostPlugin, HandleOfAnotherSessionAndReportBeforeDBSync) {
  HostResult r = host.Run(
      "load\n"
      "dbsync-foreign\n"
      "expect-error Database handle owned by a different session\n"
      "strict\n"
      // Before any DBSync the data module connects by itself from the plug-in's settings.
      "report modeless\n"
      "windows\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has(kTitle)) << r.output;
}
TEST_F(HostPlugin, MainWindowOpensTheReportModelessAndModal) {
  HostResult r = host.Run(
      "strict\n"
      "main-window\n"
      "click prodsifrep_modeless\n"
      "windows\n"
      "click prodsifrep_modal\n"
      "click close_plugins\n"
      "windows\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  size_t shown = r.Find(kTitle);
  ASSERT_NE(shown, std::string::npos) << r.output;
  size_t modal = r.Find(kModal, shown);
  ASSERT_NE(modal, std::string::npos) << r.output;
  // After closing, only the host's own window is left.
  EXPECT_EQ(r.Find(kTitle, modal), std::string::npos) << r.output;
  EXPECT_TRUE(r.Has("window: QUORM - Relat\xC3\xB3rios")) << r.output;
}
}  // namespace
