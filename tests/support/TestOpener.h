#pragma once
// The desktop opener of the tests: records what would have been opened, and says whether a
// spreadsheet program is "installed". An executable that includes this header has it installed
// for its whole run, so no test starts a desktop program.
#include <string>
#include <vector>

#include "TestRun.h"
#include "automation/Desktop.h"

namespace xlsx_test {

class TestOpener : public TDesktopOpener {
 public:
  bool installed = true;
  bool failOpen = false;
  std::vector<std::string> opened;
  std::vector<std::string> attempted;  // opened or not: the files the tests clean up
  bool CanOpen(const String&) override { return installed; }
  void Open(const String& fileName, const String&) override {
    attempted.push_back(fileName);
    if (failOpen) throw Exception("o programa de planilhas não abriu");
    opened.push_back(fileName);
  }
};

inline TestOpener& Opener() {
  static TestOpener opener;
  return opener;
}

inline const bool kTestOpenerInstalled = quorm_test::AroundTestRun(
    quorm_test::TestStage::Process, [](int&, char**) { SetDesktopOpener(&Opener()); },
    [] { SetDesktopOpener(nullptr); });

}  // namespace xlsx_test
