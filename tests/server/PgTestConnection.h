// A libpq connection for the server's tests: the ctest environment names the cluster and the demo
// login (PGHOST, PGDATABASE, PGUSER, PGPASSFILE); a test may ask for another login.
#pragma once

#include <libpq-fe.h>

#include "TestCredentials.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorm_server_test {

class PgResult {
 public:
  explicit PgResult(PGresult* r) : r_(r, &PQclear) {}
  bool ok() const {
    auto s = PQresultStatus(r_.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }
  std::string error() const { return PQresultErrorMessage(r_.get()); }
  int rows() const { return PQntuples(r_.get()); }
  std::string affected() const { return PQcmdTuples(r_.get()); }
  bool isNull(int row, int col) const { return PQgetisnull(r_.get(), row, col) != 0; }
  std::string value(int row = 0, int col = 0) const { return PQgetvalue(r_.get(), row, col); }

 private:
  std::unique_ptr<PGresult, void (*)(PGresult*)> r_;
};

using quorm_test::Credential;

class PgTestConnection {
 public:
  // user empty: the environment's login (demo). An ERP login enables the role quorm_user with its
  // password, as the host does after connecting, unless enableRole is false.
  // extra: more connection keywords ("password=...").
  explicit PgTestConnection(const std::string& user = "", bool enableRole = true, const std::string& extra = "") {
    std::string conninfo = (user.empty() ? std::string() : "user=" + user) + " " + extra;
    conn_ = PQconnectdb(conninfo.c_str());
    if (enableRole && (user.empty() || user == "demo" || user == "demo2") && connected())
    {
      role_wanted_ = true;
      enable_role_ok_ = this->enableRole(Credential("QUORM_USER_ROLE_PASSWORD"));
    }
  }
  // Enables quorm_user as the database layer does: the check and SET ROLE in one transaction.
  bool enableRole(const std::string& password) {
    if (!exec("begin").ok()) return false;
    bool ok = scalar("select quorm_compat.enable_role($1, $2)", {"quorm_user", password}) == "t" &&
              exec("set role quorm_user").ok();
    exec("commit");  // a failure too: the server counts them
    return ok;
  }
  bool roleEnabled() const { return enable_role_ok_; }
  ~PgTestConnection() { PQfinish(conn_); }
  PgTestConnection(const PgTestConnection&) = delete;
  PgTestConnection& operator=(const PgTestConnection&) = delete;

  bool connected() const { return PQstatus(conn_) == CONNECTION_OK && (enable_role_ok_ || !role_wanted_); }
  std::string error() const { return PQerrorMessage(conn_); }
  int pid() const { return PQbackendPID(conn_); }

  // Parameters travel untyped, as text, so the server infers their types.
  PgResult exec(const std::string& sql, const std::vector<std::optional<std::string>>& params = {}) {
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    return PgResult(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0));
  }
  // The single value of a statement that must succeed; empty text on failure.
  std::string scalar(const std::string& sql, const std::vector<std::optional<std::string>>& params = {}) {
    auto r = exec(sql, params);
    return r.ok() && r.rows() > 0 ? r.value() : std::string("<" + r.error() + ">");
  }

 private:
  PGconn* conn_;
  bool enable_role_ok_ = false;
  bool role_wanted_ = false;
};

}  // namespace quorm_server_test
