// The SIF report window on the report-filter base, as the host opens it: the tool strip's layout
// (kept as a picture in the build folder) and the buttons' language taken from the session.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "HostRun.h"

using namespace quorm_e2e;

namespace {
const char* const kTitle = "window: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";

class BaseWindowsHost : public ::testing::Test {
 protected:
  HostFixture host;
};

TEST_F(BaseWindowsHost, TheReportWindowOpensWithTheWhiteToolStripInEveryLanguage) {
  const std::filesystem::path dir = Env("QUORM_BINARY_DIR") + "/screenshots/sif";
  for (const char* language : {"1", "2", "3"}) {
    SCOPED_TRACE(language);
    std::filesystem::remove_all(dir);
    HostResult r = host.Run(std::string("strict; load; language ") + language +
                            "; rows; dbsync; report modeless; windows; grab " + dir.string() + "; close");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The SIF window keeps its own caption in every language.
    EXPECT_TRUE(r.Has(kTitle)) << r.output;
    const std::string grabbed = "grabbed: ";
    size_t at = r.Find(grabbed);
    ASSERT_NE(at, std::string::npos) << r.output;
    const std::filesystem::path shot = r.output.substr(at + grabbed.size(), r.output.find('\n', at) - at - grabbed.size());
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.output;
    QImage image(QString::fromStdString(shot.string()));
    ASSERT_FALSE(image.isNull());
    // White strip on top (a pixel right of the last button, inside the strip), the window's own
    // colour below it.
    EXPECT_EQ(image.pixelColor(image.width() - 10, 20).name().toStdString(), "#ffffff");
    EXPECT_NE(image.pixelColor(image.width() - 10, 100).name().toStdString(), "#ffffff");
    std::filesystem::copy_file(shot, dir.parent_path() / (std::string("sif-language-") + language + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
}
}  // namespace
