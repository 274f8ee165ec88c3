/*
 * Builds the path of a test's screenshot in the screenshots folder under QUORM_BINARY_DIR, or the
 * current folder, creating the folder and optionally adding the LC_ALL locale.
 */
#include "Screenshots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quorm_test {

std::string ScreenshotFile(const std::string& name, bool perLocale) {
  const char* build = std::getenv("QUORM_BINARY_DIR");
  const std::string dir = std::string(build && *build ? build : ".") + "/screenshots";
  std::error_code ec;
  // A failure to create the folder is swallowed, and the path is returned anyway.
  std::filesystem::create_directories(dir, ec);
  std::string file = dir + "/" + name;
  if (perLocale) {
    const char* loc = std::getenv("LC_ALL");
    file += std::string(".") + (loc && *loc ? loc : "C");
  }
  return file + ".png";
}

}  // namespace quorm_test
