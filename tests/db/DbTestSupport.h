#pragma once
// A database on the private cluster for the tests: libpq takes the server and the login from the
// environment that ctest gives database tests (PGHOST, PGDATABASE, PGUSER, PGPASSFILE).
#include <gtest/gtest.h>

#include <functional>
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

// 30000 rows in order, every seventh with a Null.
inline const char* const kRowsInOrder =
    "select g, 'linha ' || g texto, case when mod(g, 7) = 0 then null else g end talvez"
    " from generate_series(1, 30000) g order by g";

// Reads every row of an open query of kRowsInOrder, checking each, while other statements use the
// connection along the way (a query, a write, a transaction of the user's, and `between` at row
// 4000); the rows read stay in the dataset.
inline void ReadInOrderWhileOthersRun(TestDb& t, TQuery* q, const std::function<void()>& between) {
  TField* g = q->FieldByName("G");
  TField* texto = q->FieldByName("TEXTO");
  TField* talvez = q->FieldByName("TALVEZ");
  int n = 0;
  for (; !q->Eof(); q->Next()) {
    ++n;
    ASSERT_EQ(g->AsInteger(), n);
    ASSERT_EQ(texto->AsString(), "linha " + std::to_string(n));
    ASSERT_EQ(talvez->IsNull(), n % 7 == 0) << n;
    if (n == 150) {
      std::unique_ptr<TQuery> other(t.Query("select count(*) c from generate_series(1, 10)"));
      other->Open();
      EXPECT_EQ(other->Fields()[0]->AsInteger(), 10);
    } else if (n == 4000) {
      between();
    } else if (n == 9000) {
      std::unique_ptr<TQuery> ins(t.Query("insert into quorm.clausula_in (chave, numero) values (81, 1)"));
      ins->ExecSQL();
      std::unique_ptr<TQuery> del(t.Query("delete quorm.clausula_in where chave = 81"));
      del->ExecSQL();
      EXPECT_EQ(del->RowsAffected(), 1);
    } else if (n == 15000) {
      t.db->StartTransaction();
      t.db->Commit();
    }
  }
  EXPECT_EQ(n, 30000);
  q->First();
  EXPECT_EQ(g->AsInteger(), 1);
}
