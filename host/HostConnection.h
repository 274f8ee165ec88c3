#pragma once
// The host's own database connection, prepared as the plug-ins expect to find it: the role
// QUORM_USER enabled, the session settings made, the current company set. The plug-ins adopt its
// handle; the host writes their session-parameter rows on it before each DBSync.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HostSettings.h"
#include "db/DBTables.h"

class HostConnection {
 public:
  explicit HostConnection(const HostSettings& settings);
  ~HostConnection();

  // Connects and prepares the session; throws StartupError saying what went wrong and what to do.
  void Open();
  // After a lost connection: closes the dead one, connects anew and prepares the session again.
  // The handle changes; plug-ins must sync again.
  void Reopen();
  // False when the connection is closed or the server no longer answers it.
  bool Alive();
  // The server process of this connection (for tests that cut it).
  int BackendPid();
  TDatabase* Database() const { return database_.get(); }
  uint32_t Handle() const { return database_->Handle(); }
  const HostSettings& Settings() const { return settings_; }

  double Company() const { return company_; }
  // Refuses (StartupError) a company that does not exist or that the user may not see.
  void SetCompany(double company);
  // QUORM.PKG_QUORM.GET_EMPRESA as text ("" for Null).
  std::string SessionCompany();
  // Companies the user may see: code and name.
  std::vector<std::pair<double, std::string>> Companies();

  // The language value written as "LANGUAGE" (empty: no such row).
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  // The rows for one DBSync: the connection's parameters and "LANGUAGE", in order.
  std::vector<std::pair<std::string, std::string>> SessionParameters() const;
  void WriteSessionRows();
  // One row as given (name already carrying its marker, or not); nullopt value writes Null.
  void WriteSessionRow(const std::string& name, const std::optional<std::string>& value, double order);
  int CountSessionRows();

  // Runs a statement on the host's connection.
  void Execute(const std::string& sql);
  // The server's clock of this connection fixed at a date-time ("" lets it run again).
  void SetServerClock(const std::string& isoDateTime);

 private:
  HostSettings settings_;
  std::unique_ptr<TDatabase> database_;
  double company_ = 1;
  std::string language_;
  int next_order_ = 1;
};

// The connection in words for the user: no connection string, socket or file paths.
struct ConnectionWords {
  std::string user, database, server;
};
ConnectionWords DescribeConnection(const HostSettings& settings);
// The connection string with any password left out.
std::string MaskedServer(const std::string& server);
// True for errors of a connection the server no longer answers.
bool IsConnectionLost(const std::exception& e);

// A connection in a session of its own, whose handle no plug-in may adopt.
class ForeignConnection {
 public:
  explicit ForeignConnection(const HostSettings& settings);
  ~ForeignConnection();
  uint32_t Handle() const { return database_->Handle(); }
  // Ends a server process of the same login and waits until it is gone.
  void TerminateBackend(int pid);

 private:
  std::unique_ptr<TSession> session_;
  std::unique_ptr<TDatabase> database_;
};
