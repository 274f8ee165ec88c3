// The host program with both real plug-ins, costobjrep.so and prodsifrep.so, in one process: each
// carries its own application object, global windows, data module and units loader, so one's
// exit and unload leave the other working.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "HostRun.h"

using namespace quorm_e2e;

namespace {
const char* const kSif = "window: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";
const char* const kSifModal = "modal: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";
const char* const kCost = "window: Consumo por Objeto de Custo";
const char* const kCostModal = "modal: Consumo por Objeto de Custo";
const char* const kClockWarning = "message: Data/hora do servidor \xC3\xA9 muito diferente do computador local.";
const char* const kUnloadError = "Need call dxFinalize before free library!";

class TwoPlugins : public ::testing::Test {
 protected:
  HostFixture host;
};

// The lines of the output from the first one that starts with `from`.
std::vector<std::string> LinesFrom(const HostResult& r, const std::string& from) {
  std::vector<std::string> lines;
  std::istringstream in(r.output);
  std::string line;
  bool on = false;
  while (std::getline(in, line)) {
    on = on || line.rfind(from, 0) == 0;
    if (on) lines.push_back(line);
  }
  return lines;
}

// What each "windows" command listed, in order (each listing sorted: the toolkit keeps its
// top-level windows in no particular order).
std::vector<std::vector<std::string>> Listings(const HostResult& r) {
  std::vector<std::vector<std::string>> listings;
  bool in = false;
  for (const std::string& line : LinesFrom(r, "")) {
    if (line.rfind("> ", 0) == 0) {
      in = line == "> windows";
      if (in) listings.emplace_back();
    } else if (in && line.rfind("window: ", 0) == 0) {
      listings.back().push_back(line);
    }
  }
  for (auto& l : listings) std::sort(l.begin(), l.end());
  return listings;
}

TEST_F(TwoPlugins, OneAfterTheOtherEachLoadsShowsItsReportAndUnloadsCleanly) {
  HostResult r = host.Run(
      "load prodsifrep\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "windows\n"
      "close\n"
      "load costobjrep\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "report modeless\n"
      "windows\n"
      "close\n"
      "load prodsifrep\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "windows\n"
      "close\n"
      "windows\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count(kSif), 2u) << r.output;
  EXPECT_EQ(r.Count(kCost), 2u) << r.output;  // two independent windows
  EXPECT_EQ(r.Count("error: "), 0u) << r.output;
  EXPECT_FALSE(r.Has(kUnloadError)) << r.output;
}

TEST_F(TwoPlugins, SideBySideOnesExitAndUnloadLeaveTheOtherWorking) {
  HostResult r = host.Run(
      "load prodsifrep\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "load costobjrep\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "windows\n"
      // costobjrep's exit frees its data module; prodsifrep's own still reads the server's clock.
      "libexit\n"
      "load prodsifrep\n"
      "report modal\n"
      // Unloading costobjrep destroys its application with its window; prodsifrep's stays.
      "load costobjrep\n"
      "unload\n"
      "windows\n"
      "load prodsifrep\n"
      "report modeless\n"
      "windows\n"
      "libexit\n"
      // And the other way round: a costobjrep loaded anew works beside an exited prodsifrep.
      "load costobjrep\n"
      "rows\n"
      "dbsync\n"
      "report modal\n"
      "report modeless\n"
      "load prodsifrep\n"
      "unload\n"
      "windows\n"
      "load costobjrep\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count("error: "), 0u) << r.output;
  EXPECT_FALSE(r.Has(kUnloadError)) << r.output;
  EXPECT_TRUE(r.Has(kSifModal)) << r.output;
  EXPECT_TRUE(r.Has(kCostModal)) << r.output;

  using L = std::vector<std::string>;
  EXPECT_EQ(Listings(r), (std::vector<L>{
                             L{kCost, kSif},  // side by side
                             L{kSif},         // costobjrep unloaded: its application took its window
                             L{kSif, kSif},
                             L{kCost},        // prodsifrep unloaded: costobjrep's window stays
                         }))
      << r.output;
}

TEST_F(TwoPlugins, EachReportsTheUnloadErrorWithoutLibExitAndTheOtherGoesOn) {
  HostResult r = host.Run(
      "load prodsifrep\n"
      "rows\n"
      "dbsync\n"
      "load costobjrep\n"
      "rows\n"
      "dbsync\n"
      "unload\n"
      "expect-error Need call dxFinalize before free library!\n"
      "load prodsifrep\n"
      "report modal\n"
      "unload\n"
      "expect-error Need call dxFinalize before free library!\n"
      "load costobjrep\n"
      "rows\n"
      "dbsync\n"
      "report modal\n"
      "close\n"
      "load prodsifrep\n"
      "rows\n"
      "dbsync\n"
      "report modal\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count(kUnloadError), 4u) << r.output;  // each printed, then matched
  EXPECT_EQ(r.Count(kSifModal), 2u) << r.output;
  EXPECT_EQ(r.Count(kCostModal), 1u) << r.output;
}

TEST_F(TwoPlugins, CostObjectModalReportChecksTheServerClockToAnEighthOfADay) {
  HostResult r = host.Run(
      "load costobjrep\n"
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
      "report modeless\n"
      "windows\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::vector<std::string> seen;
  for (const std::string& line : LinesFrom(r, "> "))
    if (line == kCostModal || line == kClockWarning) seen.push_back(line == kCostModal ? "window" : "warning");
  EXPECT_EQ(seen, (std::vector<std::string>{"window", "window", "warning", "warning", "window"})) << r.output;
  // The modeless road reads no clock: shown although the local clock is still pinned.
  EXPECT_TRUE(r.Has(kCost)) << r.output;
}

TEST_F(TwoPlugins, MainWindowOpensTheCostObjectReportModelessAndModal) {
  HostResult r = host.Run(
      "main-window\n"
      "click costobjrep_modeless\n"
      "windows\n"
      "click costobjrep_modal\n"
      "click prodsifrep_modeless\n"
      "windows\n"
      "click close_plugins\n"
      "windows\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  size_t shown = r.Find(kCost);
  ASSERT_NE(shown, std::string::npos) << r.output;
  size_t modal = r.Find(kCostModal, shown);
  ASSERT_NE(modal, std::string::npos) << r.output;
  size_t both = r.Find(kSif, modal);
  ASSERT_NE(both, std::string::npos) << r.output;
  EXPECT_NE(r.Find(kCost, modal), std::string::npos) << r.output;  // still open beside the SIF window
  size_t closed = r.Find("> click close_plugins");
  ASSERT_NE(closed, std::string::npos) << r.output;
  EXPECT_EQ(r.Find(kCost, closed), std::string::npos) << r.output;
  EXPECT_EQ(r.Find(kSif, closed), std::string::npos) << r.output;
  EXPECT_TRUE(r.Has("window: QUORM - Relat\xC3\xB3rios")) << r.output;
  EXPECT_EQ(r.Count("error: "), 0u) << r.output;
}
}  // namespace
