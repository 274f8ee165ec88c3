// Queries, parameters, fields, navigation, local edits, data sources, lazy rows and errors.
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include "DbTestSupport.h"
#include "rtl/DateUtils.h"

namespace {

struct Counter : TDataLink {
  int active = 0, changed = 0, scrolled = 0, record = 0;
  void ActiveChanged() override { ++active; }
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled(int) override { ++scrolled; }
  void RecordChanged(TField*) override { ++record; }
};

}  // namespace

// Query text is scanned for `:name` parameters, and names match without regard to case, so "B"
// finds `:b`. The `:c` inside the block comment counts as the third parameter, and nothing after
// `--` adds one, which gives a count of 3 with Params()[2] named "c".
TEST(Query, ParametersAreReadFromTheTextAndKeepTheirValuesWhenItChanges) {
  TestDb t;
  TQuery* q = t.Query("select :A a, :b b /* :c */ from dual where 1 = 1 -- ::d");
  ASSERT_EQ(q->ParamCount(), 3);
  EXPECT_EQ(q->Params()[2]->Name(), "c");
  q->ParamByName("a")->SetAsFloat(1.5);
  q->ParamByName("B")->SetAsString("x");
  q->Open();
  // The field name is upper case while the alias is lower case `a`, so field lookup also ignores
  // case.
  EXPECT_EQ(q->FieldByName("A")->AsFloat(), 1.5);
  // a change of the text closes the query; names that remain keep their values
  q->SQL().SetText("select :a a, :e e from dual");
  EXPECT_FALSE(q->Active());
  ASSERT_EQ(q->ParamCount(), 2);
  EXPECT_EQ(q->ParamByName("A")->AsFloat(), 1.5);
  EXPECT_TRUE(q->ParamByName("E")->IsNull());
  // The new text's fields are not there until it is opened again; FindField returns nullptr rather
  // than throwing as FieldByName does.
  EXPECT_EQ(q->FindField("A"), nullptr);
  // `:b` no longer occurs in the text, so its parameter is gone and asking for it by name throws.
  EXPECT_THROW(q->ParamByName("b"), EDatabaseError);
}

// `:id_linha`, `:ID_LINHA` and `:Id_Linha` differ only in case and make one parameter, so a single
// value of 3 gives x = 3, y = 3 + 1 = 4, and decode picks 'three'.
TEST(Query, OneValuePerNameWhereverItOccurs) {
  TestDb t;
  TQuery* q = t.Query("select :id_linha x, :ID_LINHA + 1 y, decode(:Id_Linha, 3, 'three', 'other') z from dual");
  ASSERT_EQ(q->ParamCount(), 1);
  q->ParamByName("ID_LINHA")->SetAsFloat(3);
  q->Open();
  EXPECT_EQ(q->FieldByName("X")->AsFloat(), 3);
  EXPECT_EQ(q->FieldByName("Y")->AsFloat(), 4);
  EXPECT_EQ(q->FieldByName("Z")->AsString(), "three");
}

TEST(Query, TypedBindingRoundTrips) {
  TestDb t;
  TQuery* q = t.Query("select :f f, :i i, :d d, :s s, :n n, :e e, :f / 2 half, :i / 2 idiv from dual");
  // The time of day is added to the date as a fraction of a day, so `when` carries both parts.
  TDateTime when = EncodeDate(2026, 11, 30) + EncodeTime(13, 45, 10, 0);
  q->ParamByName("f")->SetAsFloat(1234.5678);
  q->ParamByName("i")->SetAsInteger(7);
  q->ParamByName("d")->SetAsDateTime(when);
  q->ParamByName("s")->SetAsString("Código 'x'");
  q->ParamByName("n")->Clear();
  q->ParamByName("e")->SetAsString("");  // the empty string binds Null
  q->Open();
  EXPECT_DOUBLE_EQ(q->FieldByName("F")->AsFloat(), 1234.5678);
  EXPECT_EQ(q->FieldByName("F")->DataType(), ftFloat);
  EXPECT_EQ(q->FieldByName("I")->AsInteger(), 7);
  EXPECT_EQ(q->FieldByName("I")->DataType(), ftFloat);  // numbers read as floats
  EXPECT_EQ(q->FieldByName("D")->DataType(), ftDateTime);
  // Compared within 1e-9 of a day rather than exactly, leaving room for rounding of the fractional
  // day on the way to the server and back.
  EXPECT_NEAR(q->FieldByName("D")->AsDateTime(), when, 1e-9);
  EXPECT_EQ(q->FieldByName("S")->AsString(), "Código 'x'");
  EXPECT_TRUE(q->FieldByName("N")->IsNull());
  EXPECT_TRUE(q->FieldByName("E")->IsNull());
  // 1234.5678 / 2 = 617.2839; the division is done by the server on the bound value.
  EXPECT_DOUBLE_EQ(q->FieldByName("HALF")->AsFloat(), 617.2839);
  // numbers display with the decimal separator of the format settings
  EXPECT_EQ(q->FieldByName("HALF")->AsString(), String("617") + FormatSettings().DecimalSeparator + "2839");
  EXPECT_DOUBLE_EQ(q->FieldByName("IDIV")->AsFloat(), 3.5);  // integers divide as Oracle's numbers
  EXPECT_TRUE(q->FieldByName("N")->AsVariant().IsNull());
}

TEST(Query, FieldTypesNamesAndDisplay) {
  TestDb t;
  // The text is set after construction here; Open reads it the same way as text passed to Query.
  TQuery* q = t.Query();
  q->SQL().SetText(
      "select e.codigo_empresa, e.razao_social \"Razão\", e.logotipo, p.descricao_erro, e.razao_social || '' nome,"
      " sysdate agora, '' vazio from quorm_fis.empresa e, quorm_fis.pendencia_contabil p"
      " where p.codigo_empresa = e.codigo_empresa order by e.codigo_empresa");
  q->Open();
  ASSERT_FALSE(q->IsEmpty());
  struct Case {
    const char* name;
    TFieldType type;
  } cases[] = {{"CODIGO_EMPRESA", ftFloat}, {"Razão", ftString}, {"LOGOTIPO", ftBlob}, {"DESCRICAO_ERRO", ftMemo},
               {"NOME", ftString},          {"AGORA", ftDateTime}, {"VAZIO", ftString}};
  ASSERT_EQ(q->FieldCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(q->Fields()[i]->FieldName(), cases[i].name);
    EXPECT_EQ(q->Fields()[i]->DataType(), cases[i].type) << cases[i].name;
  }
  EXPECT_EQ(q->FieldByName("razão"), q->Fields()[1]);  // found without regard to case
  // The size is checked on the quoted column, which is found only through its exact-case alias or
  // a case-insensitive lookup.
  EXPECT_EQ(q->Fields()[1]->Size(), 100);
  // A memo field shows the placeholder "(MEMO)" for display, but AsString still returns its text.
  EXPECT_EQ(q->FieldByName("DESCRICAO_ERRO")->DisplayText(), "(MEMO)");
  EXPECT_FALSE(q->FieldByName("DESCRICAO_ERRO")->AsString().empty());
  // The literal '' arrives as Null, yet its field is still typed ftString.
  EXPECT_TRUE(q->FieldByName("VAZIO")->IsNull());
  TField* code = q->FieldByName("CODIGO_EMPRESA");
  code->SetDisplayFormat("000");
  // The display format goes through FormatFloat, so a code of 1 would show as "001".
  EXPECT_EQ(code->DisplayText(), FormatFloat("000", code->AsFloat()));
  // The label defaults to the field name until SetDisplayLabel replaces it.
  EXPECT_EQ(code->DisplayLabel(), "CODIGO_EMPRESA");
  code->SetDisplayLabel("Empresa");
  EXPECT_EQ(code->DisplayLabel(), "Empresa");
  code->SetTag(5);
  EXPECT_EQ(code->Tag(), 5);
  EXPECT_THROW(q->FieldByName("NAO_EXISTE"), EDatabaseError);
  // Index 7 is one past the last of the seven fields and throws rather than returning null.
  EXPECT_THROW(q->Fields()[7], EDatabaseError);
}

TEST(Query, NavigatesTheRows) {
  TestDb t;
  TQuery* q = t.Query("select g from generate_series(1, 5) g order by g");
  q->Open();
  // Right after Open the first row is current and Bof is set.
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 1);
  q->Next();
  q->Next();
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 3);
  q->Prior();
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 2);
  q->Last();
  // Last makes the fifth row current and sets Eof at once, without a further Next.
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 5);
  // Next at the end keeps row 5 current instead of moving past it.
  q->Next();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 5);
  q->First();
  EXPECT_TRUE(q->Bof());
  // Prior on the first row stays there with Bof still set.
  q->Prior();
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->RecordCount(), 5);
  // RecNo counts from 1, and SetRecNo(4) makes the fourth row current, whose value is 4.
  EXPECT_EQ(q->RecNo(), 1);
  q->SetRecNo(4);
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 4);
  int n = 0;
  for (q->First(); !q->Eof(); q->Next()) ++n;
  EXPECT_EQ(n, 5);

  // Changing the text closes the query, so it must be opened again; `where 1 = 0` gives a result
  // with no rows.
  q->SQL().SetText("select 1 x from dual where 1 = 0");
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  EXPECT_TRUE(q->Eof());
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->RecordCount(), 0);
  // With no rows, the column still exists as a field and reads as Null.
  EXPECT_TRUE(q->Fields()[0]->IsNull());
}

TEST(Query, EditsStayInTheLocalCopyAndAreNeverSent) {
  TestDb t;
  TQuery* q = t.Query("select 0 sel, codigo_empresa from quorm_fis.empresa order by codigo_empresa");
  // Cached updates keep edits in the dataset's own copy; Open is called after setting it.
  q->SetCachedUpdates(true);
  q->Open();
  ASSERT_GE(q->RecordCount(), 2);
  q->First();
  EXPECT_THROW(q->FieldByName("SEL")->SetAsFloat(1), EDatabaseError);  // not in edit state
  q->Edit();
  q->FieldByName("SEL")->SetAsFloat(1);
  // Post keeps 1 in the first row.
  q->Post();
  q->Next();
  q->Edit();
  q->FieldByName("SEL")->SetAsInteger(1);
  // Cancel drops the 1 typed into the second row, which is why that row still reads 0 below.
  q->Cancel();
  q->First();
  EXPECT_EQ(q->FieldByName("SEL")->AsInteger(), 1);
  q->Next();
  EXPECT_EQ(q->FieldByName("SEL")->AsInteger(), 0);
  // navigating posts a pending edit
  q->Edit();
  q->FieldByName("SEL")->SetAsFloat(1);
  // Moving to the first row posts the pending 1 of the second row, and moving back shows it.
  q->First();
  q->Next();
  EXPECT_EQ(q->FieldByName("SEL")->AsInteger(), 1);
  q->Close();
  q->Open();  // a new open reads the server's rows again
  EXPECT_EQ(q->FieldByName("SEL")->AsInteger(), 0);
}

TEST(Query, EventsAndDataSourcesHearOpenScrollChangeAndClose) {
  TestDb t;
  TQuery* q = t.Query("select g from generate_series(1, 3) g");
  std::vector<String> order;
  // BeforeOpen runs before any row exists; AfterOpen already sees the first row, hence "after:1".
  q->BeforeOpen = TDataSetNotifyEvent::FromFunction(nullptr, "bo", [&](TDataSet*) { order.push_back("before"); });
  q->AfterOpen = TDataSetNotifyEvent::FromFunction(nullptr, "ao", [&](TDataSet* d) {
    order.push_back("after:" + d->Fields()[0]->AsString());
  });
  TDataSource src(nullptr);
  Counter link;
  int dataChange = 0;
  src.OnDataChange = TDataChangeEvent::FromFunction(nullptr, "dc", [&](TObject*, TField*) { ++dataChange; });
  // The source is given the dataset and the link is given the source; Open after that reaches the
  // link.
  src.SetDataSet(q);
  link.SetDataSource(&src);
  q->Open();
  EXPECT_EQ(order, (std::vector<String>{"before", "after:1"}));
  EXPECT_GT(link.active, 0);
  // Open makes exactly one DataSetChanged call, whereas ActiveChanged is checked only to be above
  // zero.
  EXPECT_EQ(link.changed, 1);
  q->Next();
  EXPECT_EQ(link.scrolled, 1);
  q->Edit();
  q->Fields()[0]->SetAsFloat(9);
  // Setting a field in edit state gives one RecordChanged call before Post.
  EXPECT_EQ(link.record, 1);
  q->Post();
  // Counts are taken before Close so that Close's own notifications can be told apart.
  int before = link.active;
  int changes = dataChange;
  q->Close();
  EXPECT_GT(link.active, before);
  // `changes` was taken before Close, so it covers at least the open, the scroll and the field
  // change.
  EXPECT_GE(changes, 3);
  EXPECT_FALSE(link.Active());
  // a data source that outlives its dataset lets go of it
  TQuery* gone = t.Query("select 1 x from dual");
  src.SetDataSet(gone);
  // After the dataset is deleted, the source's DataSet() reads nullptr and holds no reference to
  // it.
  delete gone;
  EXPECT_EQ(src.DataSet(), nullptr);
}

TEST(Query, BeforeOpenMayChangeTheTextAndParameters) {
  TestDb t;
  TQuery* q = t.Query("select :x x from dual");
  // BeforeOpen runs early enough that both the new text and a value set after it are used: 41 + 1
  // = 42.
  q->BeforeOpen = TDataSetNotifyEvent::FromFunction(nullptr, "bo", [&](TDataSet*) {
    q->SQL().SetText("select :x + 1 x from dual");
    q->ParamByName("x")->SetAsFloat(41);
  });
  q->Open();
  EXPECT_EQ(q->Fields()[0]->AsFloat(), 42);
}

TEST(Query, ExecSQLReportsRowsAndCommitsAtOnce) {
  TestDb t;
  TQuery* q = t.Query("insert into quorm.clausula_in (chave, numero) values (:k, :n)");
  q->ParamByName("k")->SetAsInteger(77);
  // One statement runs three times with `k` fixed at 77 and `n` set to 1, 2, 3; each run reports
  // one row.
  for (int i = 1; i <= 3; ++i) {
    q->ParamByName("n")->SetAsFloat(i);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
  }
  TQuery* d = t.Query("delete quorm.clausula_in where chave = :k");
  d->ParamByName("k")->SetAsInteger(77);
  d->ExecSQL();
  // The delete finds all three rows inserted above.
  EXPECT_EQ(d->RowsAffected(), 3);
}

TEST(Query, LazyRowsSeveralDatasetsOnOneConnectionWhileOtherStatementsRun) {
  TestDb t;
  t.db->Open();
  // Both queries stay open on the one connection of `t.db`, and `a` has far more rows than are
  // read here.
  TQuery* a = t.Query("select g from generate_series(1, 100000) g");
  TQuery* b = t.Query("select g from generate_series(1, 50) g");
  a->Open();
  b->Open();
  // a write while both are open takes effect at once: the connection is left outside any
  // transaction, as its autocommit says
  TQuery* pid = t.Query("select pg_backend_pid() p from dual");
  pid->Open();
  String backend = pid->Fields()[0]->AsString();
  TQuery* ins = t.Query("insert into quorm.clausula_in (chave, numero) values (79, 1)");
  ins->ExecSQL();
  {
    // An empty connection string makes libpq use its default parameters.
    PGconn* other = PQconnectdb("");
    PGresult* r = PQexec(other, ("select state from pg_stat_activity where pid = " + backend).c_str());
    ASSERT_EQ(PQntuples(r), 1);
    // "idle" rather than "idle in transaction" shows that no transaction is held open while `a`
    // and `b` are open.
    EXPECT_EQ(String(PQgetvalue(r, 0, 0)), "idle");
    PQclear(r);
    PQfinish(other);
  }
  int n = 0;
  for (; !b->Eof(); b->Next()) ++n;
  EXPECT_EQ(n, 50);
  // a query read to its end after the commit leaves no transaction open, though the first
  // dataset still reads lazily
  TQuery* c = t.Query("select g from generate_series(1, 100) g");
  c->Open();
  // Last reads `c` to its end, and the server session must still be idle afterwards.
  c->Last();
  {
    PGconn* other = PQconnectdb("");
    PGresult* r = PQexec(other, ("select state from pg_stat_activity where pid = " + backend).c_str());
    EXPECT_EQ(String(PQgetvalue(r, 0, 0)), "idle");
    PQclear(r);
    PQfinish(other);
  }
  a->Next();
  a->Next();
  EXPECT_EQ(a->Fields()[0]->AsInteger(), 3);
  // RecordCount gives all 100000 rows even though only three have been stepped through.
  EXPECT_EQ(a->RecordCount(), 100000);
  a->Last();
  EXPECT_EQ(a->Fields()[0]->AsInteger(), 100000);
}

TEST(Query, ReadingThreeRowsDoesNotProduceTheWholeResult) {
  TestDb t;
  t.db->Open();
  // A temporary sequence exists only in this session, so the check below must run on the same
  // connection.
  TQuery* seq = t.Query("create temporary sequence quorm_lazy_seq");
  seq->ExecSQL();
  // nextval runs once for each row the server produces, so currval shows how many rows were
  // produced.
  TQuery* q = t.Query("select g, nextval('quorm_lazy_seq') n from generate_series(1, 1000000) g");
  q->Open();
  q->Next();
  q->Next();
  EXPECT_EQ(q->FieldByName("G")->AsInteger(), 3);
  TQuery* c = t.Query("select currval('quorm_lazy_seq') c from dual");
  c->Open();
  EXPECT_LE(c->Fields()[0]->AsInteger(), 100);  // one small rowset, not the million rows
}

TEST(Query, ErrorsCarryTheServersTextAndLeaveNoDatasetHalfOpen) {
  TestDb t;
  TQuery* keep = t.Query("select g from generate_series(1, 100) g");
  keep->Open();
  TQuery* q = t.Query("select x from quorm.nao_existe");
  try {
    q->Open();
    FAIL() << "opened a missing table";
  } catch (const EDBEngineError& e) {
    // The exception's text is the server's message, and its SQL state is the standard code of the
    // server's error.
    EXPECT_STREQ(e.what(), "relation \"quorm.nao_existe\" does not exist");
    EXPECT_EQ(e.SQLState(), "42P01");
  }
  // A failed Open leaves the query inactive with no fields, rather than half open.
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(q->FieldCount(), 0);
  // the connection and the other dataset go on working
  for (int i = 0; i < 30; ++i) keep->Next();
  EXPECT_EQ(keep->Fields()[0]->AsInteger(), 31);
  q->SQL().SetText("select 1 x from dual");
  q->Open();
  EXPECT_EQ(q->Fields()[0]->AsInteger(), 1);

  // a failure while rows are read: the error reaches the reader, the other dataset lives on
  TQuery* bad = t.Query("select 1 / (60 - g) v from generate_series(1, 100) g");
  bad->Open();
  EXPECT_THROW(
      {
        while (!bad->Eof()) bad->Next();
      },
      EDBEngineError);
  keep->Last();
  EXPECT_EQ(keep->Fields()[0]->AsInteger(), 100);

  // a failing write leaves no transaction aborted behind the user's back
  TQuery* dup = t.Query("insert into quorm_fis.empresa (codigo_empresa, razao_social) values (1, 'x')");
  // The insert is expected to fail; the count that follows must still run on the same connection.
  EXPECT_THROW(dup->ExecSQL(), EDBEngineError);
  TQuery* after = t.Query("select count(*) n from quorm_fis.empresa");
  after->Open();
  EXPECT_GT(after->Fields()[0]->AsInteger(), 0);
}

TEST(Query, AQueryFailingInItsFirstRowsEndsItsTransactionWithoutAServerWarning) {
  TestDb t;
  // g - 1 is zero at g = 1, so the very first row fails and Open itself throws.
  TQuery* bad = t.Query("select 1 / (g - 1) v from generate_series(1, 3) g");
  // the server's notices go to libpq's default processor, which writes them to stderr
  testing::internal::CaptureStderr();
  EXPECT_THROW(bad->Open(), EDBEngineError);
  TQuery* after = t.Query("select 7 x from dual");
  after->Open();
  String notices = testing::internal::GetCapturedStderr();
  // The server's warning about ending a transaction that is not open would show up in stderr here.
  EXPECT_EQ(notices.find("no transaction in progress"), String::npos) << notices;
  EXPECT_EQ(after->Fields()[0]->AsInteger(), 7);
}

TEST(Query, AFailingReadInsideTheUsersTransactionLeavesItUsable) {
  TestDb t;
  // Here the insert and the failing read run inside the user's own transaction.
  t.db->StartTransaction();
  TQuery* ins = t.Query("insert into quorm.clausula_in (chave, numero) values (80, 1)");
  ins->ExecSQL();
  TQuery* bad = t.Query("select 1 / (30 - g) v from generate_series(1, 100) g");
  bad->Open();
  // The failure comes at g = 30, while Last reads toward the end.
  EXPECT_THROW(bad->Last(), EDBEngineError);
  TQuery* cnt = t.Query("select count(*) n from quorm.clausula_in where chave = 80");
  cnt->Open();
  EXPECT_EQ(cnt->Fields()[0]->AsInteger(), 1);  // the earlier write is still there
  cnt->Close();
  // Rollback then removes the insert, so the count drops from 1 to 0.
  t.db->Rollback();
  cnt->Open();
  EXPECT_EQ(cnt->Fields()[0]->AsInteger(), 0);
}

TEST(Query, TransactionsOfTheUserHoldWritesUntilCommitOrRollback) {
  TestDb t;
  t.db->StartTransaction();
  // InTransaction reports the user's transaction at once after StartTransaction.
  EXPECT_TRUE(t.db->InTransaction());
  TQuery* ins = t.Query("insert into quorm.clausula_in (chave, numero) values (78, 1)");
  ins->ExecSQL();
  TQuery* cnt = t.Query("select count(*) n from quorm.clausula_in where chave = 78");
  cnt->Open();
  EXPECT_EQ(cnt->Fields()[0]->AsInteger(), 1);
  cnt->Close();
  t.db->Rollback();
  cnt->Open();
  EXPECT_EQ(cnt->Fields()[0]->AsInteger(), 0);
}

TEST(Query, RowsReadOnArriveWholeAndInOrderWhateverRunsBetween) {
  TestDb t;
  TQuery* q = t.Query(kRowsInOrder);
  q->Open();
  ReadInOrderWhileOthersRun(t, q, [&] {
    // The unique_ptr deletes the query at the end of each call to the lambda, so no dataset is
    // left behind.
    std::unique_ptr<TQuery> other(t.Query("select count(*) c from generate_series(1, 10)"));
    other->Open();
    EXPECT_EQ(other->Fields()[0]->AsInteger(), 10);
  });
}

TEST(Query, AFailureOfRowsReadOnReachesTheReaderNotTheStatementBetween) {
  TestDb t;
  // 150 - g is zero only at g = 150, far into the 100000 rows.
  TQuery* bad = t.Query("select 1 / (150 - g) v from generate_series(1, 100000) g");
  bad->Open();
  int n = 1;
  // `n` tracks the current row, so after 99 Next calls the query stands on row 100.
  for (; n < 100; ++n) bad->Next();
  // the rows after these may already be asked for; the failure among them is the reader's
  TQuery* other = t.Query("select 42 x from dual");
  other->Open();
  EXPECT_EQ(other->Fields()[0]->AsInteger(), 42);
  try {
    while (!bad->Eof()) {
      bad->Next();
      ++n;
    }
    FAIL() << "read past a division by zero";
  } catch (const EDBEngineError& e) {
    EXPECT_STREQ(e.what(), "division by zero");
    EXPECT_EQ(e.SQLState(), "22012");
  }
  // `n` never reaches 150: the exception is thrown before the row that divides by zero becomes
  // current.
  EXPECT_LT(n, 150);
  other->Close();
  // Closing and reopening `other` after the failure still works on the same connection.
  other->Open();
  EXPECT_EQ(other->Fields()[0]->AsInteger(), 42);
}

TEST(Query, AConnectionLostWhileRowsAreOnTheirWayGivesTheReaderAnError) {
  TestDb t;
  TQuery* pid = t.Query("select pg_backend_pid() p from dual");
  pid->Open();
  String backend = pid->Fields()[0]->AsString();
  TQuery* q = t.Query("select g from generate_series(1, 1000000) g");
  q->Open();
  // 99 Next calls leave the query on row 100.
  for (int i = 1; i < 100; ++i) q->Next();  // the next rowsets are on their way now
  // A second database connection ends the first one's server process while rows are still being
  // read.
  TestDb observer("Data_Base_Lost_Observer", false);
  TQuery* kill = observer.Query("select pg_terminate_backend(" + backend + ") k from dual");
  kill->Open();
  // pg_terminate_backend returns true when the termination signal was sent.
  ASSERT_TRUE(kill->Fields()[0]->AsBoolean());
  try {
    while (!q->Eof()) q->Next();
    FAIL() << "read a million rows from a connection that was closed";
  } catch (const EDBEngineError& e) {
    EXPECT_FALSE(String(e.what()).empty());
  }
  // The lost connection also makes every later statement on `t` throw.
  EXPECT_THROW(t.Query("select 1 x from dual")->Open(), EDBEngineError);
}
