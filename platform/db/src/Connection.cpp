#include "Connection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>

#include "rtl/DateUtils.h"

namespace quorm::db {
namespace {

// Reading on past the first rowsets: what one rowset may take in libpq's memory (about twice what
// its rows take on the way), and how many rowsets are asked for ahead of the reader.
constexpr int kRowsetBytes = 131072;
constexpr size_t kRowsetsAhead = 2;

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
              kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083,
              kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700, kName = 19, kChar = 18;

// The process-wide table of live connections by handle.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HDBIDB, std::weak_ptr<Connection>> live;
  HDBIDB next = 1;
};
HandleTable& Handles() {
  static HandleTable* t = new HandleTable;  // outlives every static destructor that may close one
  return *t;
}

String FormatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

String FormatTimestamp(TDateTime dt) {
  Word y, m, d, h, n, s, ms;
  DecodeDate(dt, y, m, d);
  DecodeTime(dt, h, n, s, ms);
  char buf[64];
  if (ms)
    snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, m, d, h, n, s, ms);
  else
    snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", y, m, d, h, n, s);
  return buf;
}

String Trimmed(const char* s) {
  String r = s ? s : "";
  while (!r.empty() && (r.back() == '\n' || r.back() == ' ' || r.back() == '\r')) r.pop_back();
  return r;
}

// Well-formed UTF-8 (the connection's encoding), without overlong forms and surrogates.
bool ValidUtf8(const String& s) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > n) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    unsigned char d = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
      return false;
    i += len;
  }
  return true;
}

// A text value the server cannot store is refused by name; nothing is cut short on the way.
void CheckStorable(const String& name, const String& text) {
  if (text.find('\0') != String::npos)
    throw EDatabaseError("Parameter '" + name + "': the value holds a NUL character, which the database cannot store");
  if (!ValidUtf8(text))
    throw EDatabaseError("Parameter '" + name + "': the value is not valid UTF-8 text, which the database cannot store");
}

// The byte where the server's 1-based character position points (npos past the end).
size_t ByteOffset(const String& text, int position) {
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++chars == position) return i;
  }
  return String::npos;
}

// Bound values as libpq takes them: their types and texts (nullptr for Null), side by side.
struct WireValues {
  std::vector<Oid> types;
  std::vector<const char*> texts;
  explicit WireValues(const std::vector<BoundValue>& values) {
    for (auto& v : values) {
      types.push_back(v.type);
      texts.push_back(v.null ? nullptr : v.text.c_str());
    }
  }
  int Count() const { return static_cast<int>(types.size()); }
};

bool IsStringType(Oid t) { return t == kText || t == kVarchar || t == kBpchar || t == kName || t == kChar; }

TFieldType TypeOf(Oid t, const PGresult* r, int col, int* size) {
  *size = 0;
  switch (t) {
    case kBool:
      return ftBoolean;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return ftFloat;  // every number reads as a float, as the driver gives Oracle's NUMBER
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      return ftDateTime;
    case kTime:
      return ftTime;
    case kBytea:
      return ftBlob;
    case kText:
      // a long text column of a table is a memo; texts computed by expressions are strings
      return PQftable(r, col) != InvalidOid ? ftMemo : ftString;
    case kVarchar:
    case kBpchar: {
      int mod = PQfmod(r, col);
      *size = mod > 4 ? mod - 4 : 0;
      return ftString;
    }
    default:
      return ftString;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::shared_ptr<Connection> Connection::Open(const std::vector<std::pair<String, String>>& options,
                                             TSession* session) {
  std::vector<const char*> keys, values;
  for (auto& [k, v] : options) {
    keys.push_back(k.c_str());
    values.push_back(v.c_str());
  }
  keys.push_back("client_encoding");
  values.push_back("UTF8");
  keys.push_back("fallback_application_name");
  values.push_back("quorm");
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* c = PQconnectdbParams(keys.data(), values.data(), 1);
  if (!c) throw EDBEngineError("out of memory", "08001");
  if (PQstatus(c) != CONNECTION_OK) {
    String msg = Trimmed(PQerrorMessage(c));
    PQfinish(c);
    throw EDBEngineError(msg, "08001");
  }
  std::shared_ptr<Connection> conn(new Connection);
  conn->conn_ = c;
  conn->session_ = session;
  auto& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  conn->handle_ = t.next++;
  if (t.next == 0) t.next = 1;
  t.live[conn->handle_] = conn;
  return conn;
}

std::shared_ptr<Connection> Connection::FromHandle(HDBIDB handle) {
  auto& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.live.find(handle);
  if (it == t.live.end()) return nullptr;
  return it->second.lock();
}

Connection::~Connection() { Close(); }

void Connection::Close() {
  if (!conn_) return;
  ahead_ = {};  // what was on its way goes with the connection
  if (stream_) stream_->Lost();
  stream_ = nullptr;
  for (auto* c : cursors_) c->Lost();
  cursors_.clear();
  PQfinish(conn_);
  conn_ = nullptr;
  auto& t = Handles();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.live.erase(handle_);
}

[[noreturn]] void Connection::Raise(const PGresult* r) const {
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const char* detail = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL) : nullptr;
  const char* pos = r ? PQresultErrorField(r, PG_DIAG_STATEMENT_POSITION) : nullptr;
  String msg = primary ? String(primary) : Trimmed(conn_ ? PQerrorMessage(conn_) : "connection closed");
  throw EDBEngineError(msg, state ? state : (conn_ && PQstatus(conn_) == CONNECTION_BAD ? "08006" : ""),
                       detail ? detail : "", pos ? std::atoi(pos) : 0);
}

Result Connection::Check(Result r) const {
  ExecStatusType s = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_EMPTY_QUERY) return r;
  Raise(r.get());
}

Result Connection::Simple(const String& sql) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  Settle();
  if (!PQsendQuery(conn_, sql.c_str())) Raise(nullptr);
  // several commands in one text: keep the rows of the one that has them, stop at an error
  Result keep, error;
  while (PGresult* r = PQgetResult(conn_)) {
    Result res(r);
    ExecStatusType s = PQresultStatus(r);
    if (s == PGRES_FATAL_ERROR) {
      if (!error) error = std::move(res);
    } else if (s == PGRES_TUPLES_OK || !keep) {
      keep = std::move(res);
    }
  }
  if (error) Raise(error.get());
  if (!keep && PQstatus(conn_) == CONNECTION_BAD) Raise(nullptr);
  return keep;
}

Result Connection::Params(const String& text, const std::vector<BoundValue>& values) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  Settle();
  WireValues wire(values);
  return Check(Result(PQexecParams(conn_, text.c_str(), wire.Count(), wire.types.data(), wire.texts.data(), nullptr,
                                   nullptr, 0)));
}

void Connection::LoadServerInfo() {
  if (info_loaded_) return;
  info_loaded_ = true;
  Result r = Simple(
      "SELECT to_regtype('quorm_compat.oradate')::oid, to_regclass('quorm_compat.oracle_package') IS NOT NULL");
  if (r && PQntuples(r.get()) == 1) {
    if (!PQgetisnull(r.get(), 0, 0)) date_oid_ = static_cast<Oid>(std::strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10));
    if (PQgetvalue(r.get(), 0, 1)[0] == 't') {
      Result p = Simple("SELECT lower(schema_name) || '.' || lower(package_name) FROM quorm_compat.oracle_package");
      for (int i = 0; p && i < PQntuples(p.get()); ++i) packages_.insert(PQgetvalue(p.get(), i, 0));
    }
  }
}

std::shared_ptr<const RewriteResult> Connection::Rewrite(const String& sql) {
  LoadServerInfo();
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  std::shared_ptr<const RewriteResult> rw;
  try {
    rw = std::make_shared<const RewriteResult>(OracleDialect::Rewrite(sql, packages_));
  } catch (const Exception&) {
    throw;
  } catch (const std::exception& e) {  // every failure leaves the layer as one of its own errors
    throw EDatabaseError(String("The statement could not be read: ") + e.what());
  }
  bool secret = false;
  for (auto& st : rw->statements)
    if (st.kind == SqlStatement::kSetRole) secret = true;
  if (!secret) {  // a text with a password is never kept
    if (cache_.size() > 512) cache_.clear();
    cache_.emplace(sql, rw);
  }
  return rw;
}

std::vector<BoundValue> Connection::Bind(const SqlStatement& st, const ParamLookup& lookup) {
  std::vector<BoundValue> out;
  out.reserve(st.params.size());
  for (size_t k = 0; k < st.params.size(); ++k) {
    const String& name = st.params[k];
    BoundValue b;
    const TParam* p = lookup ? lookup(name) : nullptr;
    TFieldType t = p ? p->DataType() : ftUnknown;
    if (IsNumericFieldType(t))
      b.type = kNumeric;  // numbers travel as NUMBER: exact, and integer division stays Oracle's
    else if (t == ftDate || t == ftDateTime)
      b.type = date_oid_;
    else if (t == ftTime)
      b.type = kTime;
    else if (t == ftBoolean)
      b.type = kBool;
    else if (t == ftBlob || t == ftGraphic)
      b.type = kBytea;
    else
      b.type = 0;  // strings and untyped Null: the server infers the type, as Oracle converts
    if (p && !p->IsNull()) {
      b.null = false;
      if (t == ftSmallint || t == ftInteger || t == ftWord || t == ftLargeint || t == ftAutoInc) {
        b.text = std::to_string(p->Value().AsInt64());
      } else if (IsNumericFieldType(t)) {
        b.text = FormatNumber(p->AsFloat());
      } else if (t == ftDate || t == ftDateTime) {
        b.text = FormatTimestamp(p->AsDateTime());
      } else if (t == ftTime) {
        b.text = FormatTimestamp(p->AsDateTime()).substr(11);
      } else if (t == ftBoolean) {
        b.text = p->AsBoolean() ? "t" : "f";
      } else if (t == ftBlob || t == ftGraphic) {
        static const char* hex = "0123456789abcdef";
        b.text = "\\x";
        for (unsigned char c : p->AsString()) {
          b.text += hex[c >> 4];
          b.text += hex[c & 15];
        }
      } else {
        b.text = p->AsString();
        if (b.text.empty()) b.null = true;  // the empty string is Null
        CheckStorable(name, b.text);
      }
    }
    // only tested for Null: any type will do, and the server need not guess one
    if (b.type == 0 && k < st.null_tests.size() && st.null_tests[k]) b.type = kText;
    out.push_back(std::move(b));
  }
  return out;
}

void Connection::RollbackToSavepoint() {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return;
  try {
    Simple("ROLLBACK TO SAVEPOINT quorm_sp; RELEASE SAVEPOINT quorm_sp");
  } catch (...) {
    // the failure that brought us here is the one to report
  }
}

template <class F>
auto Connection::Atomic(F&& f) -> decltype(f()) {
  PGTransactionStatusType s = PQtransactionStatus(conn_);
  if (s != PQTRANS_INTRANS) return f();
  Simple("SAVEPOINT quorm_sp");
  try {
    if constexpr (std::is_void_v<decltype(f())>) {
      f();
      Simple("RELEASE SAVEPOINT quorm_sp");
    } else {
      auto r = f();
      Simple("RELEASE SAVEPOINT quorm_sp");
      return r;
    }
  } catch (...) {
    RollbackToSavepoint();
    throw;
  }
}

bool Connection::AdjustTypes(std::vector<BoundValue>& values, std::vector<int>& tries, const EDBEngineError& e,
                             const String& text) {
  size_t n = 0;
  const String& m = e.Message();
  if (tries.size() < values.size()) tries.resize(values.size(), 0);
  if (e.SQLState() == "42883" && m.rfind("operator does not exist:", 0) == 0 && e.Position() > 0 &&
      m.find("unknown") == String::npos) {
    // A number or date compared with a text, where one name is bound in several places: Oracle
    // converts; here that occurrence goes untyped and the server reads its text as its place needs.
    size_t at = ByteOffset(text, e.Position());
    if (at > text.size()) return false;
    auto placeholder = [&](size_t d) -> size_t {
      size_t k = d == String::npos || d + 1 >= text.size() ? 0 : std::strtoul(text.c_str() + d + 1, nullptr, 10);
      return k >= 1 && k <= values.size() ? k : 0;
    };
    size_t after = text.find('$', at), before = at ? text.rfind('$', at - 1) : String::npos;
    for (size_t k : {after != String::npos && after < at + 64 ? placeholder(after) : 0,
                     before != String::npos && before + 64 > at ? placeholder(before) : 0}) {
      if (k == 0) continue;
      BoundValue& v = values[k - 1];
      if ((v.type == kNumeric || v.type == date_oid_) && !v.null && tries[k - 1] == 0) {
        v.type = 0;
        tries[k - 1] = 3;
        return true;
      }
    }
    return false;
  }
  if (e.SQLState() == "42P18") {
    // "could not determine data type of parameter $n"
    size_t d = m.find('$');
    if (d != String::npos) n = std::strtoul(m.c_str() + d + 1, nullptr, 10);
  } else if ((e.SQLState() == "42725" || e.SQLState() == "42883") && m.find("unknown") != String::npos &&
             e.Position() > 0) {
    // a routine or operator the server cannot choose for an untyped Null: the first parameter
    // from where the server points
    size_t from = ByteOffset(text, e.Position());
    if (from > text.size()) return false;
    size_t d = text.find('$', from);
    if (d != String::npos && d < from + 400) n = std::strtoul(text.c_str() + d + 1, nullptr, 10);
  }
  if (n == 0 || n > values.size()) return false;
  BoundValue& v = values[n - 1];
  int& t = tries[n - 1];
  if (v.type != 0 && t == 0) return false;  // a type the caller gave stays
  // an untyped value tries a date, then a number, then a text
  static const Oid order[] = {0, 0, kNumeric, kText};
  if (e.SQLState() == "42P18") {
    if (v.type != 0) return false;
    v.type = kText;
    t = 3;
    return true;
  }
  if (t >= 3) return false;
  ++t;
  v.type = t == 1 ? date_oid_ : order[t];
  return true;
}

template <class F>
auto Connection::WithTypeRetry(std::vector<BoundValue>& values, const String& text, F&& f) -> decltype(f()) {
  std::vector<int> tries;
  for (size_t attempt = 0;; ++attempt) {
    try {
      return f();
    } catch (EDBEngineError& e) {
      if (attempt > 3 * values.size() || !AdjustTypes(values, tries, e, text)) throw;
    }
  }
}

void Connection::AfterWrite() {
  // Outside a transaction of the user's the connection commits every statement; a read
  // transaction held open for cursors must not delay that.
  if (read_tx_ && !user_tx_) {
    Simple("COMMIT");
    read_tx_ = false;
    ++tx_generation_;
  }
}

bool Connection::ReadTransactionNeeded() const {
  // cursors declared in an earlier transaction were kept by its commit and need none
  for (auto* c : cursors_)
    if (c->generation == tx_generation_) return true;
  return false;
}

void Connection::MaybeEndReadTransaction() {
  if (read_tx_ && !user_tx_ && !ReadTransactionNeeded() && conn_ && PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
    Simple("COMMIT");
    read_tx_ = false;
    ++tx_generation_;
  }
}

bool Connection::SetRole(const SqlStatement& st, const ParamLookup& lookup) {
  // The password goes only as a bound value to the server, never into a statement. The server
  // makes the login a member of the role only inside this transaction, for the SET ROLE that
  // follows; the membership ends when it commits, the role stays set on this connection.
  String password = st.password;
  if (!st.params.empty()) {
    const TParam* p = lookup ? lookup(st.params[0]) : nullptr;
    password = p && !p->IsNull() ? p->AsString() : String();
    CheckStorable(st.params[0], password);
  }
  std::vector<BoundValue> v(2);
  v[0].type = kText;
  v[0].null = false;
  v[0].text = st.role;
  v[1].type = kText;
  v[1].null = password.empty();
  v[1].text = password;
  bool own = PQtransactionStatus(conn_) == PQTRANS_IDLE;
  if (own) Simple("BEGIN");
  try {
    Result r = Params("SELECT quorm_compat.enable_role($1, $2)", v);
    bool ok = PQntuples(r.get()) == 1 && PQgetvalue(r.get(), 0, 0)[0] == 't';
    if (ok) Simple(st.text);
    if (own) Simple("COMMIT");  // also a failure: the server keeps count of them
    return ok;
  } catch (...) {
    if (own && conn_ && PQstatus(conn_) == CONNECTION_OK) {
      try {
        Simple("ROLLBACK");
      } catch (...) {
      }
    }
    throw;
  }
}

int Connection::Execute(const RewriteResult& rw, const ParamLookup& lookup) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  Settle();
  int affected = 0;
  auto runOne = [&](const SqlStatement& st) {
    if (st.kind == SqlStatement::kSetRole) {
      if (!Atomic([&] { return SetRole(st, lookup); }))
        throw EDBEngineError(
            "ORA-01979: missing or invalid password for role '" + OracleDialect::UpperName(st.role) + "'", "28P01");
      return;
    }
    std::vector<BoundValue> values = Bind(st, lookup);
    Result r = WithTypeRetry(values, st.text, [&] { return Atomic([&] { return Params(st.text, values); }); });
    const char* n = PQcmdTuples(r.get());
    if (n && *n) affected = std::atoi(n);
  };
  if (rw.block && rw.statements.size() > 1) {
    // the block is one statement: all of it or nothing
    bool own = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    if (own) Simple("BEGIN");
    try {
      auto all = [&] {
        for (auto& st : rw.statements) runOne(st);
      };
      if (own)
        all();
      else
        Atomic(all);
      if (own) Simple("COMMIT");
    } catch (...) {
      if (own && conn_ && PQstatus(conn_) == CONNECTION_OK) {
        try {
          Simple("ROLLBACK");
        } catch (...) {
        }
      }
      throw;
    }
  } else {
    for (auto& st : rw.statements) runOne(st);
  }
  AfterWrite();
  return affected;
}

std::unique_ptr<TRowSource> Connection::OpenCursor(std::shared_ptr<const RewriteResult> rw, const ParamLookup& lookup,
                                                   int firstRowset) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  Settle();
  const SqlStatement& st = rw->statements.at(0);
  std::vector<BoundValue> values = Bind(st, lookup);
  String name = "quorm_c" + std::to_string(++cursor_seq_);
  String text = "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + st.text;
  auto cursor = std::make_unique<Cursor>(shared_from_this(), name, rw, firstRowset);
  std::vector<int> tries;
  for (size_t attempt = 0;; ++attempt) {
    bool fresh = PQtransactionStatus(conn_) == PQTRANS_IDLE;
    try {
      if (fresh) {
        // a transaction block keeps the cursor lazy; it ends when no cursor needs it
        Simple("BEGIN");
        read_tx_ = true;
        Params(text, values);
        cursors_.push_back(cursor.get());
        cursor->generation = tx_generation_;
        cursor->FirstFetch();
      } else {
        Atomic([&] {
          Params(text, values);
          cursors_.push_back(cursor.get());
          cursor->generation = tx_generation_;
          cursor->FirstFetch();
        });
      }
      return cursor;
    } catch (EDBEngineError& e) {
      auto it = std::find(cursors_.begin(), cursors_.end(), cursor.get());
      if (it != cursors_.end()) cursors_.erase(it);
      cursor->Lost();
      // a failing first rowset has already ended the block (FetchFailed); a second ROLLBACK
      // would only make the server warn that no transaction is in progress
      if (fresh && conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        try {
          Simple("ROLLBACK");
        } catch (...) {
        }
        read_tx_ = false;
      }
      bool retry = attempt <= 3 * values.size() && AdjustTypes(values, tries, e, text);
      if (!retry) {
        MaybeEndReadTransaction();
        throw;
      }
      cursor = std::make_unique<Cursor>(shared_from_this(), name, rw, firstRowset);
    }
  }
}

std::unique_ptr<TRowSource> Connection::OpenStream(std::shared_ptr<const RewriteResult> rw, const ParamLookup& lookup,
                                                   int firstRowset) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  Settle();
  const SqlStatement& st = rw->statements.at(0);
  std::vector<BoundValue> values = Bind(st, lookup);
  std::vector<int> tries;
  for (size_t attempt = 0;; ++attempt) {
    auto stream = std::make_unique<Stream>(shared_from_this(), rw, firstRowset);
    // inside a transaction a failure must undo only this statement; outside, it is its own
    bool wrapped = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    if (wrapped) Simple("SAVEPOINT quorm_sp");
    WireValues wire(values);
    if (!PQsendQueryParams(conn_, st.text.c_str(), wire.Count(), wire.types.data(), wire.texts.data(), nullptr, nullptr,
                           0)) {
      if (wrapped) RollbackToSavepoint();
      Raise(nullptr);
    }
    PQsetSingleRowMode(conn_);
    stream_ = stream.get();
    stream_wrapped_ = wrapped;
    try {
      stream->FirstRows();
      return stream;
    } catch (EDBEngineError& e) {
      // the failure has ended the statement on the connection already
      bool retry = stream->FetchedCount() == 0 && attempt <= 3 * values.size() && AdjustTypes(values, tries, e, st.text);
      if (!retry) throw;
    }
  }
}

Result Connection::NextStreamResult(Stream* s) {
  if (stream_ != s || !conn_) throw EDBEngineError("Database connection is closed", "08003");
  Result r(PQgetResult(conn_));
  if (r && PQresultStatus(r.get()) == PGRES_SINGLE_TUPLE) return r;
  // the end of the rows or a failure: whatever else the command sends, up to its end
  Result end, failure;
  if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK)
    end = std::move(r);
  else
    failure = std::move(r);  // nullptr when the connection broke: libpq's own text says why
  if (end || failure)
    while (PGresult* more = PQgetResult(conn_)) {
      Result m(more);
      if (!failure && PQresultStatus(more) == PGRES_FATAL_ERROR) failure = std::move(m);
    }
  if (end && !failure) {
    EndStream(false);
    return end;
  }
  try {
    Raise(failure.get());  // the server's text, before a rollback can change the connection's
  } catch (...) {
    EndStream(true);
    throw;
  }
}

void Connection::EndStream(bool failed) {
  stream_ = nullptr;
  bool wrapped = stream_wrapped_;
  stream_wrapped_ = false;
  if (!wrapped || !conn_ || PQstatus(conn_) != CONNECTION_OK) return;
  if (failed) {
    RollbackToSavepoint();
    return;
  }
  try {
    Simple("RELEASE SAVEPOINT quorm_sp");
  } catch (...) {
    RollbackToSavepoint();
    throw;
  }
}

void Connection::AbandonStream(Stream* s) {
  if (stream_ != s || !conn_) return;
  // the server would otherwise produce every row still to come before it listens again
  if (PGcancel* cancel = PQgetCancel(conn_)) {
    char error[256];
    PQcancel(cancel, error, sizeof error);  // a statement already over is left as it is
    PQfreeCancel(cancel);
  }
  bool failed = false;
  while (PGresult* r = PQgetResult(conn_)) {
    if (PQresultStatus(r) == PGRES_FATAL_ERROR) failed = true;
    PQclear(r);
  }
  try {
    EndStream(failed);
  } catch (...) {
    // the rows were not wanted; a release that fails has rolled the savepoint back instead
  }
}

Result Connection::Fetch(Cursor* c, int count) {
  SendFetch(c, {count});
  return ReadAhead().first;
}

void Connection::SendFetch(Cursor* c, const std::vector<int>& counts) {
  if (!conn_) throw EDBEngineError("Database connection is closed", "08003");
  if (ahead_.cursor != c) Settle();
  if (!ahead_.cursor) {
    // keep the other cursors and the user's transaction alive if this one fails
    ahead_.wrapped = PQtransactionStatus(conn_) == PQTRANS_INTRANS && (cursors_.size() > 1 || user_tx_ || !read_tx_);
    // Each FETCH goes with a sync of its own, which makes the server send its rows at once and
    // go on with the next FETCH already waiting: the server works while the reader reads.
    if (!PQenterPipelineMode(conn_)) Raise(nullptr);
    ahead_.cursor = c;
  }
  auto send = [&](const String& text) {
    if (!PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)) Raise(nullptr);
  };
  for (int n : counts) {
    if (ahead_.wrapped) send("SAVEPOINT quorm_sp");
    send("FETCH " + std::to_string(n) + " FROM " + c->Name());
    if (ahead_.wrapped) send("RELEASE SAVEPOINT quorm_sp");
    if (!PQpipelineSync(conn_)) Raise(nullptr);
    ahead_.counts.push_back(n);
  }
}

Result Connection::ReadUnit(bool* failed) {
  // one FETCH (with its savepoint's commands) up to its sync: its rows, or the first failure
  Result rows, failure;
  int nulls = 0;
  *failed = false;
  while (true) {
    PGresult* raw = PQgetResult(conn_);
    if (!raw) {
      // a null ends each command's results; two in a row: nothing more will come
      if (++nulls > 1) {
        *failed = true;
        return failure;
      }
      continue;
    }
    nulls = 0;
    Result r(raw);
    ExecStatusType st = PQresultStatus(raw);
    if (st == PGRES_PIPELINE_SYNC) break;
    if (st == PGRES_TUPLES_OK)
      rows = std::move(r);
    else if (st == PGRES_FATAL_ERROR && !failure)
      failure = std::move(r);
  }
  if (failure) {
    *failed = true;
    return failure;
  }
  return rows;
}

std::pair<Result, int> Connection::ReadAhead() {
  bool wrapped = ahead_.wrapped, failed = false;
  Result r = ReadUnit(&failed);
  int count = ahead_.counts.front();
  ahead_.counts.pop_front();
  if (failed) {
    // what was asked for after it fails with it (the transaction is aborted): read and dropped
    while (!ahead_.counts.empty()) {
      ahead_.counts.pop_front();
      bool dropped = false;
      ReadUnit(&dropped);
      if (dropped && PQstatus(conn_) == CONNECTION_BAD) break;
    }
  }
  if (ahead_.counts.empty() || failed) {
    ahead_ = {};
    PQexitPipelineMode(conn_);
  }
  if (failed) FetchFailed(PQresultStatus(r.get()) == PGRES_FATAL_ERROR ? std::move(r) : nullptr, wrapped);
  return {std::move(r), count};
}

void Connection::FetchFailed(Result r, bool wrapped) {
  try {
    Raise(r.get());
  } catch (...) {
    if (wrapped) {
      RollbackToSavepoint();
    } else if (conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR && read_tx_ && !user_tx_) {
      try {
        Simple("ROLLBACK");
      } catch (...) {
      }
      read_tx_ = false;
      ++tx_generation_;
      for (auto* c : cursors_) c->Lost();
      cursors_.clear();
    }
    throw;
  }
}

void Connection::Settle() {
  if (stream_) stream_->Drain();  // ends it: stream_ is cleared on the way
  if (!ahead_.cursor) return;
  Cursor* c = ahead_.cursor;
  while (!ahead_.counts.empty()) {
    try {
      auto [r, count] = ReadAhead();
      c->Keep(std::move(r), count);
    } catch (...) {
      c->KeepFailure(std::current_exception());
      break;
    }
  }
  ahead_ = {};
}

void Connection::CloseCursor(Cursor* c) {
  if (conn_) Settle();
  auto it = std::find(cursors_.begin(), cursors_.end(), c);
  if (it == cursors_.end()) return;
  cursors_.erase(it);
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) return;
  bool endTx = read_tx_ && !user_tx_ && !ReadTransactionNeeded() && PQtransactionStatus(conn_) == PQTRANS_INTRANS;
  try {
    Simple("CLOSE " + c->Name() + (endTx ? "; COMMIT" : ""));
  } catch (...) {
    // a cursor the server already dropped: nothing left to close
  }
  if (endTx) {
    read_tx_ = false;
    ++tx_generation_;
  }
}

void Connection::ForgetCursor(Cursor* c) {
  if (conn_) Settle();
  auto it = std::find(cursors_.begin(), cursors_.end(), c);
  if (it != cursors_.end()) cursors_.erase(it);
}

void Connection::StartTransaction() {
  if (user_tx_) throw EDatabaseError("A transaction is already active");
  if (conn_) Settle();
  if (PQtransactionStatus(conn_) == PQTRANS_IDLE) Simple("BEGIN");
  read_tx_ = false;
  user_tx_ = true;
}

void Connection::Commit() {
  if (!user_tx_) throw EDatabaseError("No transaction is active");
  if (conn_) Settle();
  Simple("COMMIT");
  user_tx_ = false;
  ++tx_generation_;
}

void Connection::Rollback() {
  if (!user_tx_) throw EDatabaseError("No transaction is active");
  if (conn_) Settle();
  Simple("ROLLBACK");
  user_tx_ = false;
  // holdable cursors declared in the rolled-back transaction are gone with it
  int gen = tx_generation_;
  for (auto it = cursors_.begin(); it != cursors_.end();) {
    if ((*it)->generation == gen) {
      (*it)->Lost();
      it = cursors_.erase(it);
    } else {
      ++it;
    }
  }
  ++tx_generation_;
}

// ---------------------------------------------------------------------------------------------

RowStore::RowsetBuilder::RowsetBuilder(int fields, size_t bytes, int rows) : fields_(fields) {
  at_.reserve(static_cast<size_t>(rows) * static_cast<size_t>(fields) + 1);
  capacity_ = std::max<size_t>(bytes, 1);
  text_.reset(static_cast<char*>(std::malloc(capacity_)));
  if (!text_) throw std::bad_alloc();
}

void RowStore::RowsetBuilder::Append(const PGresult* r, int row) {
  for (int f = 0; f < fields_; ++f) {
    at_.push_back(static_cast<uint32_t>(used_));
    if (PQgetisnull(r, row, f)) continue;
    size_t len = static_cast<size_t>(PQgetlength(r, row, f));
    if (used_ + len + 1 > UINT32_MAX) throw EDatabaseError("The rows of the query are too large to read in one rowset");
    if (used_ + len + 1 > capacity_) {
      size_t grown = std::max(capacity_ * 2, used_ + len + 1);
      char* p = static_cast<char*>(std::realloc(text_.get(), grown));
      if (!p) throw std::bad_alloc();
      text_.release();
      text_.reset(p);
      capacity_ = grown;
    }
    char* to = text_.get() + used_;
    std::memcpy(to, PQgetvalue(r, row, f), len);
    to[len] = '\0';
    used_ += len + 1;
  }
  ++rows_;
}

RowStore::Rowset RowStore::RowsetBuilder::Take() {
  Rowset rs;
  at_.push_back(static_cast<uint32_t>(used_));
  if (capacity_ > used_ + used_ / 8 + 64) {  // a block much larger than its texts goes back to the heap
    if (char* p = static_cast<char*>(std::realloc(text_.get(), std::max<size_t>(used_, 1)))) {
      text_.release();
      text_.reset(p);
    }
  }
  at_.shrink_to_fit();
  rs.text = std::move(text_);
  rs.at = std::move(at_);
  rs.rows = rows_;
  return rs;
}

void RowStore::Describe(const PGresult* r) {
  described_ = true;
  int n = PQnfields(r);
  columns_.resize(static_cast<size_t>(n));
  string_col_.resize(static_cast<size_t>(n));
  blob_col_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto& c = columns_[static_cast<size_t>(i)];
    c.name = OracleDialect::FoldColumnName(PQfname(r, i), *rw_);
    c.type = TypeOf(PQftype(r, i), r, i, &c.size);
    string_col_[static_cast<size_t>(i)] = IsStringType(PQftype(r, i));
    blob_col_[static_cast<size_t>(i)] = PQftype(r, i) == kBytea;
  }
}

void RowStore::Add(Rowset rs) {
  if (rs.rows <= 0) return;
  starts_.push_back(fetched_);
  fetched_ += rs.rows;
  chunks_.push_back(std::move(rs));
}

const char* RowStore::Cell(int row, int col, int* length) const {
  size_t c = last_chunk_;
  if (c >= starts_.size() || row < starts_[c] || row >= starts_[c] + chunks_[c].rows) {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), row);
    c = static_cast<size_t>(it - starts_.begin()) - 1;
    last_chunk_ = c;
  }
  const Rowset& rs = chunks_[c];
  size_t k = static_cast<size_t>(row - starts_[c]) * columns_.size() + static_cast<size_t>(col);
  uint32_t from = rs.at[k], to = rs.at[k + 1];
  if (from == to) {
    *length = 0;
    return nullptr;
  }
  *length = static_cast<int>(to - from - 1);
  return rs.text.get() + from;
}

bool RowStore::IsNull(int row, int col) const {
  int len;
  return !Cell(row, col, &len) || (len == 0 && string_col_[static_cast<size_t>(col)]);  // '' is Null
}

const char* RowStore::RawText(int row, int col, int* length) const {
  int len;
  const char* v = Cell(row, col, &len);
  if (length) *length = len;
  return v ? v : "";
}

String RowStore::Text(int row, int col) const {
  int len = 0;
  const char* v = RawText(row, col, &len);
  if (blob_col_[static_cast<size_t>(col)]) {
    size_t n = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
    if (!raw) throw std::bad_alloc();
    String out(reinterpret_cast<const char*>(raw), n);
    PQfreemem(raw);
    return out;
  }
  return String(v, static_cast<size_t>(len));
}

// ---------------------------------------------------------------------------------------------

Cursor::Cursor(std::shared_ptr<Connection> conn, String name, std::shared_ptr<const RewriteResult> rw, int firstRowset)
    : RowStore(std::move(rw)), conn_(std::move(conn)), name_(std::move(name)), next_size_(std::max(1, firstRowset)) {}

Cursor::~Cursor() { Release(); }

void Cursor::FirstFetch() { FetchMore(); }

void Cursor::FetchMore() {
  std::pair<Result, int> got;
  if (!kept_.empty()) {
    got = std::move(kept_.front());
    kept_.pop_front();
  } else if (failure_) {
    std::exception_ptr f = std::move(failure_);
    failure_ = nullptr;
    std::rethrow_exception(f);
  } else if (at_end_) {
    return;
  } else if (conn_->HasAhead(this)) {
    got = conn_->ReadAhead();
  } else {
    int want = next_size_;
    Grow();
    got = {conn_->Fetch(this, want), want};
  }
  int n = PQntuples(got.first.get());
  bool end = n < got.second;
  // A reader that went on past the first rowset reads on: the next rowsets are asked for now, so
  // that the server produces them while this one is read.
  size_t ahead = conn_->AheadCount(this);
  if (!end && FetchedCount() > 0 && on_server_ && kept_.empty() && !failure_ && ahead < kRowsetsAhead) {
    try {
      conn_->SendFetch(this, NextCounts(kRowsetsAhead - ahead));
    } catch (...) {
      failure_ = std::current_exception();  // the reader meets it where the rows end
    }
  }
  AddResult(got.first.get());
  if (end) {
    at_end_ = true;
    Release();
  }
}

void Cursor::AddResult(const PGresult* res) {
  if (!Described()) Describe(res);
  int n = PQntuples(res), fields = PQnfields(res);
  if (n <= 0) return;
  // the texts' exact size first: one block of just that stays in the heap (a block the size of
  // libpq's result would be a mapping of its own, fresh pages every rowset)
  size_t bytes = 0;
  for (int i = 0; i < n; ++i)
    for (int f = 0; f < fields; ++f)
      if (!PQgetisnull(res, i, f)) bytes += static_cast<size_t>(PQgetlength(res, i, f)) + 1;
  if (bytes > UINT32_MAX) throw EDatabaseError("The rows of the query are too large to read in one rowset");
  RowsetBuilder b(fields, bytes, n);
  for (int i = 0; i < n; ++i) b.Append(res, i);
  row_bytes_ = std::max<int>(1, static_cast<int>(PQresultMemorySize(res) / static_cast<size_t>(n)));
  Add(b.Take());
}

void Cursor::Grow() {
  // Rowsets grow fourfold, as long as one stays small in memory: the server builds each FETCH's
  // rows whole before it sends any, and small ones it builds in memory it already holds.
  int cap = std::clamp(kRowsetBytes / std::max(1, row_bytes_), 16, 8192);
  next_size_ = std::min(next_size_ * 4, std::max(cap, next_size_));
}

std::vector<int> Cursor::NextCounts(size_t n) {
  std::vector<int> counts;
  for (size_t i = 0; i < n; ++i) {
    counts.push_back(next_size_);
    Grow();
  }
  return counts;
}

bool Cursor::Fetch(int row) {
  while (row >= FetchedCount() && More()) FetchMore();
  return row < FetchedCount();
}

void Cursor::FetchAll() {
  while (More()) FetchMore();
}

void Cursor::Release() {
  if (on_server_) {
    on_server_ = false;
    at_end_ = true;
    conn_->CloseCursor(this);
  }
}

// ---------------------------------------------------------------------------------------------

Stream::Stream(std::shared_ptr<Connection> conn, std::shared_ptr<const RewriteResult> rw, int firstRowset)
    : RowStore(std::move(rw)), conn_(std::move(conn)), next_size_(std::max(1, firstRowset)) {}

Stream::~Stream() { Release(); }

void Stream::FirstRows() { ReadRowset(next_size_); }

void Stream::ReadRowset(int rows) {
  // A rowset of the stream is only a block of memory; past the first it holds up to 8192 rows
  // of about 128 KB, as a cursor's would.
  std::unique_ptr<RowsetBuilder> b;
  auto keep = [&] {
    if (b && b->Rows() > 0) Add(b->Take());
  };
  try {
    while (in_flight_ && (!b || b->Rows() < rows) && (!b || FetchedCount() == 0 || b->Bytes() < kRowsetBytes)) {
      Result r = conn_->NextStreamResult(this);
      const PGresult* res = r.get();
      if (!Described()) Describe(res);
      if (!b) b = std::make_unique<RowsetBuilder>(PQnfields(res), static_cast<size_t>(kRowsetBytes) / 4);
      // the end of the rows carries none, unless the server's rows came all in one result
      for (int i = 0; i < PQntuples(res); ++i) b->Append(res, i);
      if (PQresultStatus(res) != PGRES_SINGLE_TUPLE) in_flight_ = false;
    }
  } catch (...) {
    // a failure of this side (memory, a rowset too large) leaves the rest on the connection
    Release();
    keep();
    throw;
  }
  keep();
  next_size_ = std::min(next_size_ * 4, 8192);
}

bool Stream::Fetch(int row) {
  while (row >= FetchedCount() && More()) {
    if (!in_flight_) {
      std::exception_ptr f = std::move(failure_);
      failure_ = nullptr;
      std::rethrow_exception(f);
    }
    ReadRowset(next_size_);
  }
  return row < FetchedCount();
}

void Stream::FetchAll() {
  while (More()) Fetch(FetchedCount());
}

void Stream::Drain() {
  try {
    while (in_flight_) ReadRowset(next_size_);
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void Stream::Release() {
  in_flight_ = false;
  conn_->AbandonStream(this);  // nothing to do once the connection has seen the end
}

}  // namespace quorm::db
