#pragma once
// The suite's cluster keeps its generated passwords in $QUORM_PG_DIR/credentials.env
// (KEY=value lines, written by scripts/db).
#include <libpq-fe.h>

#include <string>

namespace quorm_test {

// The value of key ("" when the file or the key is missing).
std::string Credential(const std::string& key);

// Enables the role the ERP's tables are granted to on a raw libpq connection, by its password as
// the database layer does; false (with the server's text in *error) when it cannot.
bool EnableUserRole(PGconn* c, std::string* error);

}  // namespace quorm_test
