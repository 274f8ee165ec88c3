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
};

class Cursor : public TRowSource {
 public:
  Cursor(std::shared_ptr<Connection> conn, String name, std::shared_ptr<const RewriteResult> rw, int firstRowset);
  ~Cursor() override;

  const std::vector<Column>& Columns() const override { return columns_; }
  bool Fetch(int row) override;
  void FetchAll() override;
  int FetchedCount() const override { return fetched_; }
  bool AtEnd() const override { return !More(); }
  bool IsNull(int row, int col) const override;
  String Text(int row, int col) const override;
  const char* RawText(int row, int col, int* length) const override;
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
  void Add(Result r);
  std::vector<int> NextCounts(size_t n);
  void Grow();
  // The rows of one FETCH, copied out of libpq's result so that its memory serves the next one:
  // every value's text with a NUL after it, one after the other, and where each cell's text
  // starts (one more for the end). A Null takes no byte, so the next cell starts where it does.
  struct Rowset {
    struct Free {
      void operator()(char* p) const { std::free(p); }
    };
    std::unique_ptr<char, Free> text;
    std::unique_ptr<uint32_t[]> at;
    int rows = 0;
  };
  // The text of a cell (nullptr for Null) and its length.
  const char* Cell(int row, int col, int* length) const;
  void Describe(const PGresult* r);

  std::shared_ptr<Connection> conn_;
  String name_;
  std::shared_ptr<const RewriteResult> rw_;
  std::vector<Column> columns_;
  std::vector<bool> string_col_;
  std::vector<bool> blob_col_;
  std::vector<Rowset> chunks_;
  bool described_ = false;
  std::vector<int> starts_;
  std::deque<std::pair<Result, int>> kept_;
  std::exception_ptr failure_;
  int fetched_ = 0;
  int next_size_;
  int row_bytes_ = 0;  // memory a row of the latest rowset takes
  bool at_end_ = false;
  bool on_server_ = true;
  mutable size_t last_chunk_ = 0;
};

}  // namespace quorm::db
