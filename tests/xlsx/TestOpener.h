#pragma once
// The desktop opener of the tests: records what would have been opened, and says whether a
// spreadsheet program is "installed".
#include <string>
#include <vector>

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

// The opener in force, as the tests' main installed it.
inline TestOpener& Opener() { return *static_cast<TestOpener*>(DesktopOpener()); }

}  // namespace xlsx_test
