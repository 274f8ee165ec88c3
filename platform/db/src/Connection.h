#pragma once
// The PostgreSQL driver: one live connection, its statements, cursors and transactions.
#include <libpq-fe.h>

#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "db/DBTables.h"
#include "db/OracleDialect.h"

namespace quorm::db {

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// One parameter value as it travels: a type (0 lets the server infer it) and text, or Null.
struct BoundValue {
  Oid type = 0;
  bool null = true;
  String text;
};

using ParamLookup = std::function<const TParam*(const String& name)>;

class Cursor;
class Stream;

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  // Connects with libpq keywords and values; raises with the server's text on failure.
  static std::shared_ptr<Connection> Open(const std::vector<std::pair<String, String>>& options, TSession* session);
  // The live connection a handle names, nullptr when there is none.
  static std::shared_ptr<Connection> FromHandle(HDBIDB handle);
  ~Connection();

  HDBIDB Handle() const { return handle_; }
  TSession* Session() const { return session_; }
  bool Closed() const { return conn_ == nullptr; }
  void Close();

  std::shared_ptr<const RewriteResult> Rewrite(const String& sql);

  // Runs a statement or an anonymous block whose rows are not wanted; returns the rows affected.
  int Execute(const RewriteResult& rw, const ParamLookup& params);
  // Opens a cursor on a query and reads its first rowset.
  std::unique_ptr<TRowSource> OpenCursor(std::shared_ptr<const RewriteResult> rw, const ParamLookup& params,
                                         int firstRowset);
  // Runs a query for its whole result, read as it arrives; reads its first rowset.
  std::unique_ptr<TRowSource> OpenStream(std::shared_ptr<const RewriteResult> rw, const ParamLookup& params,
                                         int firstRowset);

  void StartTransaction();
  void Commit();
  void Rollback();
  bool InUserTransaction() const { return user_tx_; }

  // Cursor support. Fetch reads count rows of the cursor now; SendFetch asks for rowsets of these
  // sizes ahead of the reader, and ReadAhead reads the next of them (with the size it was asked
  // for) once the cursor needs it. Whatever else uses the connection first reads what is still
  // on its way into the cursor it belongs to (Settle).
  Result Fetch(Cursor* c, int count);
  void SendFetch(Cursor* c, const std::vector<int>& counts);
  bool HasAhead(const Cursor* c) const { return ahead_.cursor == c && !ahead_.counts.empty(); }
  size_t AheadCount(const Cursor* c) const { return ahead_.cursor == c ? ahead_.counts.size() : 0; }
  std::pair<Result, int> ReadAhead();
  void CloseCursor(Cursor* c);
  void ForgetCursor(Cursor* c);

  // The streamed result's next row, or its end (a result of no rows that still describes the
  // columns), after which the statement is over on the connection; raises the server's failure,
  // which also ends it.
  Result NextStreamResult(Stream* s);
  // A stream the reader leaves before its end: the server is asked to stop, the rest dropped.
  void AbandonStream(Stream* s);

  PGconn* Raw() const { return conn_; }

 private:
  Connection() = default;
  void LoadServerInfo();
  [[noreturn]] void Raise(const PGresult* r) const;
  Result Check(Result r) const;
  Result Simple(const String& sql);
  Result Params(const String& text, const std::vector<BoundValue>& values);
  std::vector<BoundValue> Bind(const SqlStatement& st, const ParamLookup& params);
  // Runs f as one unit: inside a transaction block under a savepoint, so that a failure undoes
  // only f and leaves the transaction (and the cursors open in it) usable.
  template <class F>
  auto Atomic(F&& f) -> decltype(f());
  // Retries a statement whose parameters the server could not type, typing them as text.
  template <class F>
  auto WithTypeRetry(std::vector<BoundValue>& values, const String& text, F&& f) -> decltype(f());
  bool AdjustTypes(std::vector<BoundValue>& values, std::vector<int>& tries, const EDBEngineError& e,
                   const String& text);
  void RollbackToSavepoint();
  // Enables the role when the password is right; false when it is not.
  bool SetRole(const SqlStatement& st, const ParamLookup& lookup);
  void AfterWrite();
  void MaybeEndReadTransaction();
  bool ReadTransactionNeeded() const;
  void Settle();
  Result ReadUnit(bool* failed);
  [[noreturn]] void FetchFailed(Result r, bool wrapped);
  void EndStream(bool failed);

  PGconn* conn_ = nullptr;
  HDBIDB handle_ = 0;
  TSession* session_ = nullptr;
  bool info_loaded_ = false;
  Oid date_oid_ = 1114;
  PackageSet packages_;
  std::unordered_map<String, std::shared_ptr<const RewriteResult>> cache_;
  bool user_tx_ = false;
  bool read_tx_ = false;  // a transaction block this layer opened to keep cursors lazy
  int cursor_seq_ = 0;
  std::vector<Cursor*> cursors_;  // open on the server
  int tx_generation_ = 0;
  // The FETCHes of one cursor sent ahead of its reader whose results are still to be read.
  struct Ahead {
    Cursor* cursor = nullptr;
    std::deque<int> counts;
    bool wrapped = false;  // under a savepoint
  } ahead_;
  // The streamed result whose rows are still arriving, and whether it runs under a savepoint.
  Stream* stream_ = nullptr;
  bool stream_wrapped_ = false;
};

// The rows a source has read, kept in blocks (rowsets) of texts: the cursor and the streamed
// result share this.
class RowStore : public TRowSource {
 public:
  const std::vector<Column>& Columns() const override { return columns_; }
  int FetchedCount() const override { return fetched_; }
  bool IsNull(int row, int col) const override;
  String Text(int row, int col) const override;
  const char* RawText(int row, int col, int* length) const override;

 protected:
  explicit RowStore(std::shared_ptr<const RewriteResult> rw) : rw_(std::move(rw)) {}
  // Rows copied out of libpq's results so that their memory serves the next ones: every value's
  // text with a NUL after it, one after the other, and where each cell's text starts (one more
  // for the end). A Null takes no byte, so the next cell starts where it does.
  struct Rowset {
    struct Free {
      void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> text;
    std::vector<uint32_t> at;
    int rows = 0;
  };
  class RowsetBuilder {
   public:
    explicit RowsetBuilder(int fields, size_t bytes = 0, int rows = 0);
    void Append(const PGresult* r, int row);
    int Rows() const { return rows_; }
    size_t Bytes() const { return used_; }
    Rowset Take();

   private:
    int fields_;
    std::unique_ptr<char, Rowset::Free> text_;
    size_t used_ = 0, capacity_ = 0;
    std::vector<uint32_t> at_;
    int rows_ = 0;
  };
  bool Described() const { return described_; }
  void Describe(const PGresult* r);
  void Add(Rowset rs);

 private:
  // The text of a cell (nullptr for Null) and its length.
  const char* Cell(int row, int col, int* length) const;

  std::shared_ptr<const RewriteResult> rw_;
  std::vector<Column> columns_;
  std::vector<bool> string_col_;
  std::vector<bool> blob_col_;
  bool described_ = false;
  std::vector<Rowset> chunks_;
  std::vector<int> starts_;
  int fetched_ = 0;
  mutable size_t last_chunk_ = 0;
};

class Cursor : public RowStore {
 public:
  Cursor(std::shared_ptr<Connection> conn, String name, std::shared_ptr<const RewriteResult> rw, int firstRowset);
  ~Cursor() override;

  bool Fetch(int row) override;
  void FetchAll() override;
  bool AtEnd() const override { return !More(); }
  void Release() override;

  const String& Name() const { return name_; }
  bool OnServer() const { return on_server_; }
  void Lost() {
    on_server_ = false;
    at_end_ = true;
  }
  int generation = 0;

  void FirstFetch();
  // A rowset read ahead for this cursor (or its failure) while another statement needed the
  // connection; the reader gets it when it reaches it.
  void Keep(Result r, int count) { kept_.emplace_back(std::move(r), count); }
  void KeepFailure(std::exception_ptr e) { failure_ = std::move(e); }

 private:
  bool More() const { return !at_end_ || !kept_.empty() || failure_; }
  void FetchMore();
  void AddResult(const PGresult* r);
  std::vector<int> NextCounts(size_t n);
  void Grow();

  std::shared_ptr<Connection> conn_;
  String name_;
  std::deque<std::pair<Result, int>> kept_;
  std::exception_ptr failure_;
  int next_size_;
  int row_bytes_ = 0;  // what a row of the latest rowset took in libpq's memory
  bool at_end_ = false;
  bool on_server_ = true;
};

// The whole result of one statement, which the server sends as it goes (it may plan such a
// statement in parallel, never a cursor's): rows are taken off the connection as the reader
// needs them, and all of them at once when another statement needs the connection.
class Stream : public RowStore {
 public:
  Stream(std::shared_ptr<Connection> conn, std::shared_ptr<const RewriteResult> rw, int firstRowset);
  ~Stream() override;

  bool Fetch(int row) override;
  void FetchAll() override;
  bool AtEnd() const override { return !More(); }
  void Release() override;

  // Reads the first rowset; raises a failure met before its end.
  void FirstRows();
  // Takes every row still on its way off the connection; a failure among them waits for the
  // reader.
  void Drain();
  void Lost() { in_flight_ = false; }

 private:
  bool More() const { return in_flight_ || failure_; }
  void ReadRowset(int rows);

  std::shared_ptr<Connection> conn_;
  std::exception_ptr failure_;
  int next_size_;
  bool in_flight_ = true;
};

}  // namespace quorm::db
