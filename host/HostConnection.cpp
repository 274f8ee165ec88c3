/*
 * Opens the host's database connection and prepares it in a fixed order: connect, enable the role,
 * run the session-settings procedure, set the company. Each failing step closes the connection and
 * throws a StartupError whose message is picked from the driver's text. Session-parameter rows are
 * inserted with an n_value taken from a counter that every write advances. A second connection in
 * its own named session can end the first one's server process. Free helpers describe and mask the
 * server string for messages and recognise lost-connection errors by SQLSTATE.
 */
#include "HostConnection.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "db/OracleDialect.h"

namespace {
const char* const kHostDatabase = "QUORM_HOST";
// Put before each parameter name by WriteSessionRows, giving names such as kMarker + "SERVER
// NAME".
const char* const kMarker = "*BDE*";

void SetConnectionParams(TDatabase* db, const HostSettings& s) {
  TStringList params;
  params.Add("SERVER NAME=" + s.server);
  params.Add("USER NAME=" + s.user);
  // The PASSWORD entry is added only when a password is set.
  if (!s.password.empty()) params.Add("PASSWORD=" + s.password);
  db->SetLoginPrompt(false);
  db->SetDriverName("ORACLE");
  db->SetParams(params);
}

// The query is tied to the connection by session and database name, so its statements run on that
// connection.
std::unique_ptr<TQuery> NewQuery(TDatabase* db) {
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetSessionName(db->SessionName());
  q->SetDatabaseName(db->DatabaseName());
  return q;
}
}  // namespace

HostConnection::HostConnection(const HostSettings& settings)
    : settings_(settings), company_(settings.company), language_(settings.language) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->SetDatabaseName(kHostDatabase);
  SetConnectionParams(database_.get(), settings_);
}

HostConnection::~HostConnection() = default;

namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string WhereServer(const HostSettings& s) {
  return MaskedServer(s.server) + (s.serverOrigin.empty() ? "" : " (" + s.serverOrigin + ")");
}

// What went wrong when the connection could not be opened, from libpq's and the server's text.
std::string ConnectFailure(const HostSettings& s, const std::string& detail) {
  const std::string user = s.user.empty() ? "padrão" : s.user;
  // Checked in this order and the first match wins: refused login, missing database, unreachable
  // server, then a general message. For example, a detail containing database "x" does not exist
  // picks the second branch.
  if (Contains(detail, "password authentication failed") || Contains(detail, "no password supplied") ||
      Contains(detail, "fe_sendauth") || Contains(detail, "authentication failed"))
    return StartupMessage("O servidor de banco de dados recusou o login do usuário " + user + ": senha errada ou ausente.",
                          "usuário " + user + " (" + s.userOrigin + "), senha de " + s.passwordOrigin +
                              ", servidor " + WhereServer(s),
                          "confira o usuário e a senha. Para o banco de dados privado, scripts/run grava a "
                          "configuração com as senhas do cluster (pasta .pg/).",
                          detail);
  if (Contains(detail, "database \"") && Contains(detail, "does not exist"))
    return StartupMessage("O banco de dados indicado não existe no servidor.", "servidor " + WhereServer(s),
                          "confira dbname= no servidor indicado. O banco de dados privado (quorm) é criado com "
                          "scripts/db start --demo.",
                          detail);
  if (Contains(detail, "No such file or directory") || Contains(detail, "Connection refused") ||
      Contains(detail, "Is the server running") || Contains(detail, "could not translate host name") ||
      Contains(detail, "timeout expired") || Contains(detail, "No route to host"))
    return StartupMessage("O servidor de banco de dados não responde: ele não está em execução ou o endereço está errado.",
                          "servidor " + WhereServer(s),
                          "inicie o servidor, ou corrija [Database] Server. O banco de dados privado deste projeto é "
                          "iniciado com scripts/db start.",
                          detail);
  return StartupMessage("Não foi possível conectar ao servidor de banco de dados.", "servidor " + WhereServer(s),
                        "confira [Database] Server e User. O banco de dados privado deste projeto é iniciado com "
                        "scripts/db start.",
                        detail);
}
}  // namespace

void HostConnection::Open() {
  try {
    database_->Open();
  } catch (const std::exception& e) {
    throw StartupError(ConnectFailure(settings_, e.what()));
  }
  // One query serves both the role statement and the settings call.
  auto q = NewQuery(database_.get());
  try {
    // The role's password travels as a statement the database layer checks with a bound value.
    q->SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY " + quorm::db::OracleDialect::QuotedIdentifier(settings_.rolePassword));
    q->ExecSQL();
  } catch (const std::exception& e) {
    // The connection is closed before throwing, so a half-prepared session never stays connected.
    database_->Close();
    throw StartupError(StartupMessage(
        "O servidor não habilitou o papel QUORM_USER para o usuário " + settings_.user + ": a senha do papel não confere.",
        "senha do papel de " + settings_.rolePasswordOrigin,
        "confira o arquivo de [Role] PasswordFile (ou --role-password-file). Para o banco de dados privado, a senha "
        "está em QUORM_USER_ROLE_PASSWORD no arquivo credentials.env do cluster.",
        e.what()));
  }
  try {
    q->SQL().SetText("BEGIN QUORM.SET_NLS_PARAMETERS; END;");
    q->ExecSQL();
  } catch (const std::exception& e) {
    database_->Close();
    throw StartupError(StartupMessage("O servidor não aceitou as configurações da sessão (QUORM.SET_NLS_PARAMETERS).",
                                      "servidor " + WhereServer(settings_),
                                      "confira se o banco de dados tem os objetos do sistema (scripts/db reload).", e.what()));
  }
  try {
    // company_ is the configured company on the first Open and the last accepted one after that,
    // so Reopen restores the company chosen since start-up.
    SetCompany(company_);
  } catch (...) {
    database_->Close();
    throw;
  }
}

void HostConnection::Reopen() {
  database_->Close();
  Open();
}

bool HostConnection::Alive() {
  // A closed connection is never queried. Errors that are not a lost connection propagate instead
  // of counting as dead.
  if (!database_->Connected()) return false;
  try {
    auto q = NewQuery(database_.get());
    q->SQL().SetText("select 1 X from dual");
    q->Open();
    return true;
  } catch (const std::exception& e) {
    if (IsConnectionLost(e)) return false;
    throw;
  }
}

int HostConnection::BackendPid() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("select pg_backend_pid() PID from dual");
  q->Open();
  return q->Fields()[0]->AsInteger();
}

void HostConnection::SetCompany(double company) {
  // The visible list is checked first so the refusal can name the allowed codes. For example, with
  // visible 1 and 3 and a request for 2, it suggests "1, 3".
  std::vector<std::pair<double, std::string>> visible = Companies();
  bool found = false;
  std::string codes;
  for (const auto& [code, name] : visible) {
    found = found || code == company;
    codes += (codes.empty() ? "" : ", ") + FloatToStr(code);
  }
  if (!found) {
    // The message names where the company came from only when the refused code is the configured
    // one and that origin is known.
    const bool startup = !settings_.companyOrigin.empty() && company == settings_.company;
    throw StartupError(StartupMessage(
        "A empresa " + FloatToStr(company) + " não existe ou o usuário " + settings_.user + " não tem acesso a ela.",
        startup ? "empresa de " + settings_.companyOrigin : "",
        visible.empty() ? "peça acesso a uma empresa para este usuário."
                        : "escolha uma das empresas que este usuário pode ver: " + codes + "."));
  }
  auto q = NewQuery(database_.get());
  q->SQL().SetText("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  q->ParamByName("empresa")->SetAsFloat(company);
  q->ExecSQL();
  // Set only after the server accepted it, so a failed call keeps the previous company.
  company_ = company;
}

std::string HostConnection::SessionCompany() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("select QUORM.PKG_QUORM.GET_EMPRESA EMPRESA from dual");
  q->Open();
  return q->Fields()[0]->IsNull() ? "" : q->Fields()[0]->AsString();
}

std::vector<std::pair<double, std::string>> HostConnection::Companies() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText(
      "select CODIGO_EMPRESA, RAZAO_SOCIAL from QUORM_FIS.EMPRESA "
      "where QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 order by CODIGO_EMPRESA");
  q->Open();
  std::vector<std::pair<double, std::string>> out;
  for (; !q->Eof(); q->Next()) out.emplace_back(q->Fields()[0]->AsFloat(), q->Fields()[1]->AsString());
  return out;
}

std::vector<std::pair<std::string, std::string>> HostConnection::SessionParameters() const {
  std::vector<std::pair<std::string, std::string>> rows = {
      {"SERVER NAME", settings_.server},
      {"USER NAME", settings_.user},
      {"DEFAULT COMPANY", FloatToStr(company_)},
  };
  // The order is server, user, company, and LANGUAGE only when the language is non-empty.
  if (!language_.empty()) rows.emplace_back("LANGUAGE", language_);
  return rows;
}

void HostConnection::WriteSessionRows() {
  // next_order_ is read again on each call, and each write advances it. Starting from 1, one sync
  // writes 1, 2, 3 (and 4 with a language row), and the next sync goes on from there.
  for (const auto& [name, value] : SessionParameters()) WriteSessionRow(kMarker + name, value, next_order_);
}

void HostConnection::WriteSessionRow(const std::string& name, const std::optional<std::string>& value,
                                     double order) {
  auto q = NewQuery(database_.get());
  // Rows are only inserted, never replaced, so rows from every sync pile up. CountSessionRows
  // shows this.
  q->SQL().SetText("insert into quorm.quorm_session (name, c_value, n_value) values (:name, :c_value, :n_value)");
  q->ParamByName("name")->SetAsString(name);
  if (value) {
    q->ParamByName("c_value")->SetAsString(*value);
  } else {
    q->ParamByName("c_value")->SetAsVariant(Variant::Null());
  }
  q->ParamByName("n_value")->SetAsFloat(order);
  q->ExecSQL();
  // Truncates a fractional order: order 2.7 leaves next_order_ at 3. A row written with N makes
  // the following rows continue from N+1.
  next_order_ = static_cast<int>(order) + 1;
}

int HostConnection::CountSessionRows() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("select count(*) N from quorm.quorm_session");
  q->Open();
  return q->Fields()[0]->AsInteger();
}

void HostConnection::Execute(const std::string& sql) {
  auto q = NewQuery(database_.get());
  q->SQL().SetText(sql);
  q->ExecSQL();
}

void HostConnection::SetServerClock(const std::string& isoDateTime) {
  auto q = NewQuery(database_.get());
  // With false as its last argument, set_config applies to the whole session rather than the
  // current transaction.
  q->SQL().SetText("select set_config('quorm.sysdate', :valor, false) X from dual");
  q->ParamByName("valor")->SetAsString(isoDateTime);
  q->Open();
}

ForeignConnection::ForeignConnection(const HostSettings& settings) {
  session_ = std::make_unique<TSession>(nullptr);
  // A session name of its own keeps this connection and its handle apart from the host's session.
  session_->SetSessionName("QUORM_HOST_FOREIGN");
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->SetSessionName("QUORM_HOST_FOREIGN");
  database_->SetDatabaseName("QUORM_FOREIGN");
  SetConnectionParams(database_.get(), settings);
  database_->Open();
}

void ForeignConnection::TerminateBackend(int pid) {
  TQuery q(nullptr);
  q.SetSessionName("QUORM_HOST_FOREIGN");
  q.SetDatabaseName("QUORM_FOREIGN");
  // pg_terminate_backend takes an integer pid, so the bound value is cast to match.
  q.SQL().SetText("select pg_terminate_backend(cast(:pid as integer)) X from dual");
  q.ParamByName("pid")->SetAsInteger(pid);
  q.Open();
  q.Close();
  q.SQL().SetText("select count(*) N from pg_stat_activity where pid = :pid");
  // pg_terminate_backend only signals the process, so its row in pg_stat_activity is polled up to
  // 250 times every 20 ms (about five seconds) before giving up.
  for (int i = 0; i < 250; ++i) {
    q.ParamByName("pid")->SetAsInteger(pid);
    q.Open();
    bool gone = q.Fields()[0]->AsInteger() == 0;
    q.Close();
    if (gone) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  throw std::runtime_error("the server process " + std::to_string(pid) + " did not end");
}

ConnectionWords DescribeConnection(const HostSettings& settings) {
  auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  // Starts from libpq's environment defaults, which the server string then overrides.
  std::string host = env("PGHOST"), port = env("PGPORT"), dbname = env("PGDATABASE"), service = env("PGSERVICE");
  const std::string& server = settings.server;
  // Keyword=value strings and URIs are parsed; any other non-empty text is taken as a service
  // name. For example, "host=db1 port=5433" gives server "db1, porta 5433".
  if (server.find('=') != std::string::npos || server.rfind("postgres", 0) == 0) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(server.c_str(), &error);
    // On a parse error the options are null, the loop is skipped and the environment values stay.
    if (error) PQfreemem(error);
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
      // Empty values leave the environment's value in place.
      if (!o->val || !*o->val) continue;
      std::string k = o->keyword;
      if (k == "host" || k == "hostaddr") host = o->val;
      else if (k == "port") port = o->val;
      else if (k == "dbname") dbname = o->val;
      else if (k == "service") service = o->val;
    }
    if (options) PQconninfoFree(options);
  } else if (!server.empty()) {
    service = server;
  }
  ConnectionWords w;
  w.user = settings.user;
  if (w.user.empty()) w.user = env("PGUSER");
  if (w.user.empty()) {
    const char* login = getlogin();
    w.user = login ? login : "";
  }
  // With no database named, the user name is used, as libpq does.
  w.database = dbname.empty() ? w.user : dbname;
  if (host.empty() && !service.empty()) {
    w.server = "serviço " + service;
  } else if (host.empty() || host[0] == '/' || host[0] == '@' || host == "localhost" || host == "127.0.0.1" ||
             host == "::1") {
    w.server = "este computador";
  } else {
    w.server = host;
  }
  // The port is shown only when it differs from PostgreSQL's default of 5432.
  if (!port.empty() && port != "5432") w.server += ", porta " + port;
  return w;
}

std::string MaskedServer(const std::string& server) {
  if (server.find('=') == std::string::npos) {
    // A URI may carry user:password@.
    size_t scheme = server.find("://"), at = server.find('@');
    if (scheme != std::string::npos && at != std::string::npos) {
      size_t colon = server.find(':', scheme + 3);
      if (colon != std::string::npos && colon < at) return server.substr(0, colon + 1) + "***" + server.substr(at);
    }
    return server;
  }
  // The string is rebuilt pair by pair with single spaces, and only the password's value is
  // replaced. "host=h  password='a b'" becomes "host=h password=***".
  std::string out;
  size_t i = 0;
  while (i < server.size()) {
    size_t start = server.find_first_not_of(' ', i);
    if (start == std::string::npos) break;
    size_t eq = server.find('=', start);
    // Trailing text without '=' is copied as it is and ends the scan.
    if (eq == std::string::npos) {
      out += (out.empty() ? "" : " ") + server.substr(start);
      break;
    }
    std::string key = server.substr(start, eq - start);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    size_t v = server.find_first_not_of(' ', eq + 1);
    size_t end = v;
    // A quoted value runs to the closing quote, skipping backslash-escaped characters, and keeps
    // its quotes.
    if (v != std::string::npos && server[v] == '\'') {
      for (end = v + 1; end < server.size() && server[end] != '\''; ++end)
        if (server[end] == '\\') ++end;
      if (end < server.size()) ++end;
    } else if (v != std::string::npos) {
      end = server.find(' ', v);
      if (end == std::string::npos) end = server.size();
    } else {
      // A key at the very end with nothing after '=' gets an empty value.
      v = end = server.size();
    }
    std::string value = server.substr(v, end - v);
    out += (out.empty() ? "" : " ") + key + "=" + (key == "password" ? "***" : value);
    i = end;
  }
  return out;
}

bool IsConnectionLost(const std::exception& e) {
  auto* db = dynamic_cast<const EDBEngineError*>(&e);
  if (!db) return false;
  const std::string& state = db->SQLState();
  // Class 08 covers connection exceptions, and 57P covers operator intervention, such as 57P01
  // after pg_terminate_backend ends the process.
  return state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0;
}

ForeignConnection::~ForeignConnection() {
  // The database is destroyed before the session it runs in.
  database_.reset();
  session_.reset();
}
