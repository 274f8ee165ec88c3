// Queries a report reads to their end run as the statement's whole result, read as it arrives,
// not through a cursor: the server's parallel plans, its failures and the connection's other
// statements on the way.
#include <libpq-fe.h>

#include "DbTestSupport.h"

namespace {

// What a report's pipeline is to a dataset: a reader of every row.
struct ReadsEveryRow : TDataLink {
  bool ReadsAllRows() const override { return true; }
};

struct WholeDb : TestDb {
  std::vector<std::unique_ptr<ReadsEveryRow>> links;
  // A query whose rows a report will read.
  TQuery* ReportQuery(const String& sql) {
    TQuery* q = Query(sql);
    auto* source = new TDataSource(owner.get());
    source->SetDataSet(q);
    links.push_back(std::make_unique<ReadsEveryRow>());
    links.back()->SetDataSource(source);
    return q;
  }
  int Scalar(const String& sql) {
    std::unique_ptr<TQuery> q(Query(sql));
    q->Open();
    return q->Fields()[0]->AsInteger();
  }
};

}  // namespace

TEST(WholeResult, AReportsQueryMayRunInParallelWhereACursorNeverDoes) {
  WholeDb t;
  // every parallel-safe plan gets a worker: whether the statement may have one shows at once
  t.Scalar("select count(set_config('force_parallel_mode', 'on', false)) n from dual");
  int backend = t.Scalar("select pg_backend_pid() p from dual");
  TestDb observer("Data_Base_Whole_Observer", false);
  auto workers = [&] {
    std::unique_ptr<TQuery> q(observer.Query(
        "select count(*) n from pg_stat_activity where backend_type = 'parallel worker' and leader_pid = " +
        std::to_string(backend)));
    q->Open();
    return q->Fields()[0]->AsInteger();
  };
  const String sql = "select g from generate_series(1, 1000000) g";
  TQuery* lazy = t.Query(sql);
  lazy->Open();
  EXPECT_EQ(workers(), 0);
  lazy->Close();

  TQuery* whole = t.ReportQuery(sql);
  whole->Open();  // its first rows are read; the rest is on its way, the worker still at it
  EXPECT_GE(workers(), 1);
  int n = 0;
  for (; !whole->Eof(); whole->Next()) ASSERT_EQ(whole->Fields()[0]->AsInteger(), ++n);
  EXPECT_EQ(n, 1000000);
}

TEST(WholeResult, RowsArriveWholeAndInOrderWhateverRunsBetween) {
  WholeDb t;
  TQuery* q = t.ReportQuery(kRowsInOrder);
  q->Open();
  // the connection's other statements take the rest of the rows off it first; a cursor among
  // them reads lazily beside the rows kept
  TQuery* lazy = t.Query("select g from generate_series(1, 100000) g");
  ReadInOrderWhileOthersRun(t, q, [&] {
    lazy->Open();
    lazy->Next();
  });
  EXPECT_EQ(lazy->Fields()[0]->AsInteger(), 2);
  EXPECT_EQ(lazy->RecordCount(), 100000);
}

TEST(WholeResult, AFailureAmongTheRowsReachesTheReaderAfterTheRowsBeforeIt) {
  for (bool inTransaction : {false, true}) {
    SCOPED_TRACE(inTransaction ? "in the user's transaction" : "outside a transaction");
    WholeDb t;
    if (inTransaction) {
      t.db->StartTransaction();
      t.Query("insert into quorm.clausula_in (chave, numero) values (83, 1)")->ExecSQL();
    }
    TQuery* keep = t.Query("select g from generate_series(1, 100) g");  // a cursor open meanwhile
    keep->Open();
    TQuery* bad = t.ReportQuery("select 1 / (20000 - g) v from generate_series(1, 30000) g");
    bad->Open();
    // a statement between takes the rows off the connection; the failure waits for the reader
    EXPECT_EQ(t.Scalar("select 42 x from dual"), 42);
    int n = 0;
    try {
      for (; !bad->Eof(); bad->Next()) ++n;
      FAIL() << "read past a division by zero";
    } catch (const EDBEngineError& e) {
      EXPECT_STREQ(e.what(), "division by zero");
      EXPECT_EQ(e.SQLState(), "22012");
    }
    EXPECT_GE(n, 1);
    EXPECT_LT(n, 20000);
    keep->Last();
    EXPECT_EQ(keep->Fields()[0]->AsInteger(), 100);
    if (inTransaction) {
      EXPECT_EQ(t.Scalar("select count(*) n from quorm.clausula_in where chave = 83"), 1);
      t.db->Rollback();
    }
    EXPECT_EQ(t.Scalar("select count(*) n from quorm.clausula_in where chave = 83"), 0);
  }
}

TEST(WholeResult, AFailureInTheFirstRowsFailsTheOpenAndAnUntypedNullIsRetriedAsText) {
  WholeDb t;
  TQuery* bad = t.ReportQuery("select 1 / (g - 1) v from generate_series(1, 3) g");
  EXPECT_THROW(bad->Open(), EDBEngineError);
  EXPECT_FALSE(bad->Active());
  TQuery* q = t.ReportQuery("select :nada x, 5 y from dual where 1 = 0");
  q->ParamByName("nada")->Clear();
  q->Open();
  EXPECT_TRUE(q->Eof());
  ASSERT_EQ(q->FieldCount(), 2);  // a result of no rows still names its columns
  EXPECT_EQ(q->Fields()[1]->FieldName(), "Y");
}

TEST(WholeResult, LeavingBeforeTheEndStopsTheServerAndTheConnectionGoesOn) {
  WholeDb t;
  t.Query("create temporary sequence quorm_whole_seq")->ExecSQL();
  // a hundred million rows, made one by one as they are sent
  TQuery* q = t.ReportQuery(
      "select nextval('quorm_whole_seq') n from generate_series(1, 10000) a, generate_series(1, 10000) b");
  q->Open();
  q->Next();
  EXPECT_EQ(q->FieldByName("N")->AsInteger(), 2);
  q->Close();
  EXPECT_LT(t.Scalar("select currval('quorm_whole_seq') c from dual"), 10000000);
  t.db->StartTransaction();
  q->Open();  // inside a transaction, under a savepoint that the early end rolls back
  q->Close();
  EXPECT_EQ(t.Scalar("select 7 x from dual"), 7);
  t.db->Commit();
}

TEST(WholeResult, AConnectionLostWhileRowsAreOnTheirWayGivesTheReaderAnError) {
  WholeDb t;
  int backend = t.Scalar("select pg_backend_pid() p from dual");
  TQuery* q = t.ReportQuery("select g from generate_series(1, 1000000) g");
  q->Open();
  TestDb observer("Data_Base_Whole_Lost_Observer", false);
  TQuery* kill = observer.Query("select pg_terminate_backend(" + std::to_string(backend) + ") k from dual");
  kill->Open();
  ASSERT_TRUE(kill->Fields()[0]->AsBoolean());
  EXPECT_THROW(
      {
        while (!q->Eof()) q->Next();
      },
      EDBEngineError);
  EXPECT_THROW(t.Scalar("select 1 x from dual"), EDBEngineError);
}
