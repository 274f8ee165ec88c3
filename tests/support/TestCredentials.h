#pragma once
// The suite's cluster keeps its generated passwords in $QUORM_PG_DIR/credentials.env
// (KEY=value lines, written by scripts/db).
#include <string>

namespace quorm_test {

// The value of key ("" when the file or the key is missing).
std::string Credential(const std::string& key);

}  // namespace quorm_test
