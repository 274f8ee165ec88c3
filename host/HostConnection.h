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

  void Open();  // connects and prepares the session
  TDatabase* Database() const { return database_.get(); }
  uint32_t Handle() const { return database_->Handle(); }
  const HostSettings& Settings() const { return settings_; }

  double Company() const { return company_; }
  void SetCompany(double company);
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

// A connection in a session of its own, whose handle no plug-in may adopt.
class ForeignConnection {
 public:
  explicit ForeignConnection(const HostSettings& settings);
  ~ForeignConnection();
  uint32_t Handle() const { return database_->Handle(); }

 private:
  std::unique_ptr<TSession> session_;
  std::unique_ptr<TDatabase> database_;
};
