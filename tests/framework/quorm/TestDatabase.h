#pragma once
// The demo database for the framework's tests: a database named "Data_Base" (the name every
// routine's query looks for) on a connection of its own, prepared as the host prepares its own.
#include <cstdlib>
#include <memory>
#include <string>

#include "TestCredentials.h"
#include "db/DBTables.h"

namespace quorm_test {

// The libpq connection string of the demo cluster; the password comes from PGPASSFILE.
inline std::string ServerName() {
  const char* host = std::getenv("PGHOST");
  return std::string("host=") + (host ? host : "") + " dbname=quorm";
}

inline std::unique_ptr<TDatabase> OpenDatabase(const std::string& name, const std::string& session = "Default") {
  auto db = std::make_unique<TDatabase>(nullptr);
  db->SetSessionName(session);
  db->SetDatabaseName(name);
  db->SetLoginPrompt(false);
  TStringList params;
  params.Add("SERVER NAME=" + ServerName());
  params.Add("USER NAME=demo");
  db->SetParams(params);
  db->Open();
  return db;
}

inline void Exec(TDatabase* db, const std::string& sql) {
  TQuery q(nullptr);
  q.SetSessionName(db->SessionName());
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText(sql);
  q.ExecSQL();
}

// The role and session settings the plug-ins expect of an adopted connection.
inline void Prepare(TDatabase* db, double company = 1) {
  Exec(db, "SET ROLE QUORM_USER IDENTIFIED BY \"" + Credential("QUORM_USER_ROLE_PASSWORD") + "\"");
  Exec(db, "BEGIN QUORM.SET_NLS_PARAMETERS; END;");
  TQuery q(nullptr);
  q.SetSessionName(db->SessionName());
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  q.ParamByName("empresa")->SetAsFloat(company);
  q.ExecSQL();
}

inline Variant Scalar(TDatabase* db, const std::string& sql) {
  TQuery q(nullptr);
  q.SetSessionName(db->SessionName());
  q.SetDatabaseName(db->DatabaseName());
  q.SQL().SetText(sql);
  q.Open();
  if (q.IsEmpty()) return Variant::Null();
  return q.Fields()[0]->AsVariant();
}

}  // namespace quorm_test
