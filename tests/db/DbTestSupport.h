#pragma once
// A database on the private cluster for the tests: libpq takes the server and the login from the
// environment that ctest gives database tests (PGHOST, PGDATABASE, PGUSER, PGPASSFILE).
#include <gtest/gtest.h>

#include <memory>

#include "TestCredentials.h"
#include "db/DBTables.h"
#include "db/OracleDialect.h"

using quorm_test::Credential;

// The ERP's tables and routines need the role QUORM_USER, enabled by its password right after the
// database connects, as the host and the plug-ins do.
inline void EnableRoleAfterConnect(TDatabase* db) {
  db->AfterConnect = TNotifyEvent::FromFunction(nullptr, "EnableRole", [db](TObject*) {
    TQuery q(nullptr);
    q.SetSessionName(db->SessionName());
    q.SetDatabaseName(db->DatabaseName());
    q.SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY :pw");
    q.ParamByName("pw")->SetAsString(Credential("QUORM_USER_ROLE_PASSWORD"));
    q.ExecSQL();
  });
}

struct TestDb {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TDatabase* db = nullptr;

  // role: enable QUORM_USER after connecting (off: the login alone, without the ERP's privileges).
  explicit TestDb(const String& name = "Data_Base", bool role = true) {
    db = new TDatabase(owner.get());
    db->SetName("Database1");
    db->SetDatabaseName(name);
    db->SetLoginPrompt(false);
    if (role) EnableRoleAfterConnect(db);
  }

  // A query on the test database with the given text (lines split at line breaks).
  TQuery* Query(const String& sql = {}) {
    auto* q = new TQuery(owner.get());
    q->SetDatabaseName(db->DatabaseName());
    if (!sql.empty()) q->SQL().SetText(sql);
    return q;
  }
};
