/*
 * Reads generated passwords from a credentials file and opens a libpq connection that enables the
 * granted role with one of them. ConnectAsUser connects from environment settings and then runs
 * the role's enabling function and set role in one transaction; RawScalar reads one number from a
 * query.
 */
#include "TestCredentials.h"

#include <cstdlib>
#include <fstream>

namespace quorm_test {

std::string Credential(const std::string& key) {
  const char* dir = std::getenv("QUORM_PG_DIR");
  // Without QUORM_PG_DIR there is no file to read, so the result is "".
  if (!dir) return {};
  std::ifstream in(std::string(dir) + "/credentials.env");
  std::string line;
  while (std::getline(in, line)) {
    // Matches only lines that start with key followed by "=", and the first such line wins.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string v = line.substr(key.size() + 1);
    // A value wrapped in matching single or double quotes loses them: 'abc' becomes abc.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

namespace {
bool EnableUserRole(PGconn* c, std::string* error) {
  const std::string password = Credential("QUORM_USER_ROLE_PASSWORD");
  const char* values[] = {"quorm_user", password.c_str()};
  // The function call and set role are committed together, or both are rolled back.
  PQclear(PQexec(c, "begin"));
  PGresult* role = PQexecParams(c, "select quorm_compat.enable_role($1, $2)", 2, nullptr, values, nullptr, nullptr, 0);
  // The function must return the single boolean value "t".
  bool ok = PQresultStatus(role) == PGRES_TUPLES_OK && std::string(PQgetvalue(role, 0, 0)) == "t";
  if (!ok) *error = PQresultErrorMessage(role);
  PQclear(role);
  if (ok) {
    PGresult* set = PQexec(c, "set role quorm_user");
    ok = PQresultStatus(set) == PGRES_COMMAND_OK;
    if (!ok) *error = PQresultErrorMessage(set);
    PQclear(set);
  }
  PGresult* end = PQexec(c, ok ? "commit" : "rollback");
  if (ok && PQresultStatus(end) != PGRES_COMMAND_OK) {
    ok = false;
    *error = PQresultErrorMessage(end);
  }
  PQclear(end);
  // Gives a message when the step failed without leaving a server error text.
  if (!ok && error->empty()) *error = "the role's password was refused\n";
  return ok;
}
}  // namespace

PGconn* ConnectAsUser(std::string* error) {
  // An empty connection string makes libpq take server and login from environment variables.
  PGconn* c = PQconnectdb("");
  if (PQstatus(c) != CONNECTION_OK) {
    *error = PQerrorMessage(c);
    PQfinish(c);
    return nullptr;
  }
  std::string refused;
  if (!EnableUserRole(c, &refused)) {
    *error = "the role could not be enabled: " + refused;
    PQfinish(c);
    return nullptr;
  }
  return c;
}

double RawScalar(PGconn* c, const char* sql) {
  PGresult* r = PQexec(c, sql);
  // The first field of the first row is parsed with strtod. A failed query or an empty result
  // gives -1.
  double v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 ? std::strtod(PQgetvalue(r, 0, 0), nullptr) : -1;
  PQclear(r);
  return v;
}

}  // namespace quorm_test
