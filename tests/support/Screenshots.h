#pragma once
// Pictures that tests leave for a person to look at: <build folder>/screenshots/.
#include <string>

namespace quorm_test {

// <build>/screenshots/<name>.png (the folder made); with perLocale, <name>.<LC_ALL>.png, so the
// runs of one test under several locales keep each its own picture.
std::string ScreenshotFile(const std::string& name, bool perLocale = false);

}  // namespace quorm_test
