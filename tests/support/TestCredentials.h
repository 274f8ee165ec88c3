#pragma once
// The suite's cluster keeps its generated passwords in $QUORM_PG_DIR/credentials.env
// (KEY=value lines, written by scripts/db).
#include <libpq-fe.h>

#include <string>

namespace quorm_test {

// The value of key ("" when the file or the key is missing).
std::string Credential(const std::string& key);

// A raw libpq connection (server and login from the environment) with the role the ERP's tables
// are granted to enabled by its password, as the database layer enables it; nullptr (with the
// reason in *error) when either fails.
PGconn* ConnectAsUser(std::string* error);

// The first value of a query's first row as a number, -1 when there is none or the query fails.
double RawScalar(PGconn* c, const char* sql);

}  // namespace quorm_test
