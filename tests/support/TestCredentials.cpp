#include "TestCredentials.h"

#include <cstdlib>
#include <fstream>

namespace quorm_test {

std::string Credential(const std::string& key) {
  const char* dir = std::getenv("QUORM_PG_DIR");
  if (!dir) return {};
  std::ifstream in(std::string(dir) + "/credentials.env");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string v = line.substr(key.size() + 1);
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

}  // namespace quorm_test
