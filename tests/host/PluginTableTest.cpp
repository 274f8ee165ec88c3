// The host finds a plug-in's report export in the table beside the library (<library>.plugin),
// never by a name of its own; a missing or incomplete table is refused with a message naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "PluginLibrary.h"

namespace {
namespace fs = std::filesystem;

std::string LoadError(const fs::path& library) {
  PluginLibrary plugin(library.string());
  try {
    plugin.Load();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(PluginTable, TheReportExportComesFromTheTableBesideTheLibrary) {
  const fs::path dir = fs::temp_directory_path() / ("quorm-plugin-table-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path library = dir / "samplerep.so";  // no library: only the table is read before dlopen
  const fs::path table = dir / "samplerep.plugin";
  const struct {
    std::optional<std::string> table;  // no value: no table file
    const char* expected;              // a part of the message
  } cases[] = {
      {std::nullopt, "samplerep.plugin, which names its report export, does not exist"},
      {std::string("[Plugin]\n"), "samplerep.plugin names no report export"},
      {std::string("[Plugin]\nReportExport=LibExit\n"), "samplerep.plugin names no report export"},
      {std::string("[Other]\nReportExport=Ex_F_Amostra\n"), "samplerep.plugin names no report export"},
      // A good table: what fails now is loading the library itself.
      {std::string("[Plugin]\nReportExport=Ex_F_Amostra\n"), "Cannot load " },
  };
  for (const auto& c : cases) {
    fs::remove(table);
    if (c.table) std::ofstream(table) << *c.table;
    std::string message = LoadError(library);
    EXPECT_NE(message.find(c.expected), std::string::npos) << c.table.value_or("(no table)") << ": " << message;
  }
  // A good table is not mistaken for a library that cannot be loaded for want of its table.
  EXPECT_EQ(LoadError(library).find("report export"), std::string::npos);
  fs::remove_all(dir);
}

TEST(PluginTable, ANameGivenByTheCallerNeedsNoTable) {
  PluginLibrary plugin("/nonexistent/samplerep.so", "Ex_F_Amostra");
  EXPECT_EQ(plugin.ReportExport(), "Ex_F_Amostra");
  try {
    plugin.Load();
    FAIL() << "loaded a library that does not exist";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot load /nonexistent/samplerep.so"), std::string::npos) << e.what();
  }
}
}  // namespace
