// Sessions, databases and handles on the private cluster.
#include <gtest/gtest.h>

#include "DbTestSupport.h"

namespace {

// The server process id of the connection behind t's database: two databases on one handle give
// the same pid, and separate connections give different ones.
double BackendPid(TestDb& t) {
  TQuery* q = t.Query("select pg_backend_pid() pid from dual");
  q->Open();
  double pid = q->FieldByName("PID")->AsFloat();
  delete q;
  return pid;
}

}  // namespace

// Session and database names match without regard to case, so "default" finds Default and a query
// naming data_base_find gets Data_Base_Find.
TEST(Session, DefaultSessionFindsDatabasesWithoutRegardToCase) {
  EXPECT_EQ(Session()->SessionName(), "Default");
  EXPECT_EQ(TSession::FindSession("default"), Session());
  TestDb t("Data_Base_Find");
  EXPECT_EQ(Session()->FindDatabase("DATA_BASE_FIND"), t.db);
  TQuery* q = t.Query();
  q->SetDatabaseName("data_base_find");
  EXPECT_EQ(q->Database(), t.db);
}

// There is no explicit Open: opening the query connects the database, runs AfterConnect once with
// the database as sender, and counts the query among its datasets.
TEST(Database, ConnectsByItselfWhenAQueryNeedsItAndRunsAfterConnect) {
  TestDb t;
  int after = 0;
  TDatabase* seen = nullptr;
  t.db->AfterConnect = TNotifyEvent::FromFunction(nullptr, "after", [&](TObject* s) {
    ++after;
    seen = dynamic_cast<TDatabase*>(s);
  });
  EXPECT_FALSE(t.db->Connected());
  TQuery* q = t.Query("select 1 x from dual");
  q->Open();
  EXPECT_TRUE(t.db->Connected());
  EXPECT_NE(t.db->Handle(), 0u);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(seen, t.db);
  EXPECT_EQ(t.db->DataSetCount(), 1);
  t.db->Close();  // closes every dataset on it
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(t.db->DataSetCount(), 0);
}

// A second database takes the host's handle and reports itself connected on the same backend
// without running AfterConnect; releasing it or freeing it leaves the host's connection up.
TEST(Database, AdoptsAHandleOfItsSessionAndDropsItLeavingTheConnectionOpen) {
  TestDb host("HostDb");
  host.db->Open();
  double hostPid = BackendPid(host);

  TestDb plugin("Data_Base_Plugin");
  int after = 0;
  plugin.db->AfterConnect = TNotifyEvent::FromFunction(nullptr, "after", [&](TObject*) { ++after; });
  plugin.db->SetHandle(host.db->Handle());
  EXPECT_TRUE(plugin.db->Connected());
  EXPECT_EQ(plugin.db->Handle(), host.db->Handle());
  EXPECT_EQ(BackendPid(plugin), hostPid);  // the same connection
  EXPECT_EQ(after, 0);                     // adopting runs no after-connect handler

  // the parameter list changes only while no handle is held
  EXPECT_THROW(plugin.db->SetParamsText("LANGUAGE=2"), EDatabaseError);
  EXPECT_EQ(plugin.db->Params().Count(), 0);
  // Dropping the handle disconnects this database only, and only then may its parameters be set,
  // as NAME=value lines separated by "\r\n".
  plugin.db->SetHandle(0);
  EXPECT_FALSE(plugin.db->Connected());
  plugin.db->SetParamsText("LANGUAGE=2\r\nDEFAULT COMPANY=1\r\n");
  EXPECT_EQ(plugin.db->Params().Values("LANGUAGE"), "2");
  plugin.db->SetHandle(host.db->Handle());
  EXPECT_EQ(BackendPid(plugin), hostPid);

  // freeing the adopting database leaves the host's connection working
  plugin.owner.reset();
  EXPECT_TRUE(host.db->Connected());
  EXPECT_EQ(BackendPid(host), hostPid);
}

TEST(Database, RefusesAHandleOfAnotherSession) {
  TSession other(nullptr);
  other.SetSessionName("Other");
  TestDb foreign("ForeignDb");
  foreign.db->SetSessionName("Other");
  foreign.db->Open();
  TestDb plugin("Data_Base_Other");
  try {
    plugin.db->SetHandle(foreign.db->Handle());
    FAIL() << "adopted a foreign handle";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Database handle owned by a different session");
  }
  EXPECT_FALSE(plugin.db->Connected());
  // An arbitrary handle value is refused as well.
  EXPECT_THROW(plugin.db->SetHandle(0x7fffffff), EDatabaseError);
}

TEST(Database, ConnectionFailureCarriesTheServersTextAndNoPassword) {
  const char* host = std::getenv("PGHOST");
  TestDb t("Data_Base_Bad");
  // SERVER NAME carries a libpq connection string; without PGHOST the host is /tmp, which libpq
  // reads as a socket directory.
  t.db->SetParamsText(String("SERVER NAME=host=") + (host ? host : "/tmp") +
                      " dbname=quorm\r\nUSER NAME=demo\r\nPASSWORD=Wr0ngSecret-42\r\n");
  try {
    t.db->Open();
    FAIL() << "connected with a wrong password";
  } catch (const EDBEngineError& e) {
    String m = e.Message();
    // The error keeps the server's own wording but must not echo the password given in the
    // parameters.
    EXPECT_NE(m.find("password authentication failed"), String::npos) << m;
    EXPECT_EQ(m.find("Wr0ngSecret-42"), String::npos) << m;
  }
  EXPECT_FALSE(t.db->Connected());
}

TEST(Database, ConnectsFromItsParameters) {
  const char* host = std::getenv("PGHOST");
  TestDb t("Data_Base_Params");
  t.db->SetParamsText(String("SERVER NAME=host=") + (host ? host : "/tmp") + " dbname=quorm\r\nUSER NAME=demo\r\n");
  TQuery* q = t.Query("select user \"USER\" from dual");
  q->Open();
  // USER reports the login in upper case, as Oracle gives it.
  EXPECT_EQ(q->FieldByName("USER")->AsString(), "DEMO");
}
