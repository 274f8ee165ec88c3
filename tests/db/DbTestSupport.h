#pragma once
// A database on the private cluster for the tests: libpq takes the server and the login from the
// environment that ctest gives database tests (PGHOST, PGDATABASE, PGUSER, PGPASSFILE).
#include <gtest/gtest.h>

#include <memory>

#include "db/DBTables.h"

struct TestDb {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TDatabase* db = nullptr;

  explicit TestDb(const String& name = "Data_Base") {
    db = new TDatabase(owner.get());
    db->SetName("Database1");
    db->SetDatabaseName(name);
    db->SetLoginPrompt(false);
  }

  // A query on the test database with the given text (lines split at line breaks).
  TQuery* Query(const String& sql = {}) {
    auto* q = new TQuery(owner.get());
    q->SetDatabaseName(db->DatabaseName());
    if (!sql.empty()) q->SQL().SetText(sql);
    return q;
  }
};
