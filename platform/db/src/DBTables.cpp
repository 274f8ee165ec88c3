/*
 * Implements three cooperating components over a server connection. TSession keeps a list of
 * databases, TDatabase owns or adopts one connection built from its Params, and TQuery finds its
 * database by session and database name, has its SQL rewritten by that connection and opens a
 * cursor, a stream or a plain execution. Every session sits in one process-wide list, and a
 * session named "Default" is created on first use and kept for the life of the process. A database
 * registers with the session its session name finds, both when it is built and when that name
 * changes. While a database is connected, its name, driver, session name and Params are refused;
 * Params edits are undone as well. Open queries register with their database so that disconnecting
 * closes them first.
 */
#include "db/DBTables.h"

#include <algorithm>

#include "Connection.h"

using quorm::db::Connection;

namespace {

// The vector is allocated once and never freed, so a TSession destroyed during static teardown can
// still erase itself from it.
std::vector<TSession*>& AllSessions() {
  static auto* list = new std::vector<TSession*>;  // reachable for the whole process
  return *list;
}

// Follows Owner() links up to the top component; a component without an owner is its own root, and
// a null argument gives null.
TComponent* RootOwner(const TComponent* c) {
  const TComponent* r = c;
  while (r && r->Owner()) r = r->Owner();
  return const_cast<TComponent*>(r);
}

// Puts the component's name before an error message when it has one, e.g. "Main: Cannot
// perform..." for a component named Main, and leaves the message bare otherwise.
String Prefixed(const TComponent* c, const String& msg) { return c->Name().empty() ? msg : c->Name() + ": " + msg; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSession

TSession::TSession(TComponent* owner) : TComponent(owner) { AllSessions().push_back(this); }

TSession::~TSession() {
  // Iterates a copy because Close runs database code that may change databases_; clearing
  // registered_in_ keeps a database that outlives this session from calling RemoveDatabase on it
  // later.
  for (auto* db : std::vector<TDatabase*>(databases_)) {
    db->Close();
    db->registered_in_ = nullptr;
  }
  databases_.clear();
  auto& all = AllSessions();
  // Leaving the process-wide list keeps FindSession from returning a destroyed session.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

String TSession::ClassName() const { return "TSession"; }

void TSession::SetSessionName(const String& name) { session_name_ = name; }

TDatabase* TSession::FindDatabase(const String& databaseName) const {
  // Searches newest first, so among several databases whose names match by SameText the last
  // registered one wins; null when none matches.
  for (auto it = databases_.rbegin(); it != databases_.rend(); ++it)
    if (SameText((*it)->DatabaseName(), databaseName)) return *it;
  return nullptr;
}

TDatabase* TSession::OpenDatabase(const String& databaseName) {
  TDatabase* db = FindDatabase(databaseName);
  // Unlike FindDatabase, a missing name is an error here; a found database is opened before it is
  // returned.
  if (!db) throw EDatabaseError("Database '" + databaseName + "' not found");
  db->Open();
  return db;
}

void TSession::GetDatabaseNames(TStringList& list) const {
  // The list is cleared first, and a name IndexOf already finds is not added again, so duplicates
  // appear once, in registration order.
  list.Clear();
  for (auto* db : databases_)
    if (list.IndexOf(db->DatabaseName()) < 0) list.Add(db->DatabaseName());
}

void TSession::Close() {
  // Closes each database but, unlike the destructor, leaves all of them registered.
  for (auto* db : std::vector<TDatabase*>(databases_)) db->Close();
}

TSession* TSession::FindSession(const String& name) {
  Session();  // the default session exists before any lookup
  // Returns the first session in creation order whose name matches, or null when none does, so
  // callers must check.
  for (auto* s : AllSessions())
    if (SameText(s->SessionName(), name)) return s;
  return nullptr;
}

void TSession::AddDatabase(TDatabase* db) {
  // Registering twice is harmless: a database already in the list is not added again.
  if (std::find(databases_.begin(), databases_.end(), db) == databases_.end()) databases_.push_back(db);
}

void TSession::RemoveDatabase(TDatabase* db) {
  databases_.erase(std::remove(databases_.begin(), databases_.end(), db), databases_.end());
}

TSession* Session() {
  // The static is initialised once, on the first call, and the session is never deleted, so its
  // entry in the process-wide list stays valid; "Default" is also the name an empty session name
  // maps to.
  static TSession* def = [] {
    auto* s = new TSession(nullptr);  // lives as long as the process
    s->SetSessionName("Default");
    return s;
  }();
  return def;
}

// ---------------------------------------------------------------------------------------------
// TDatabase

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) {
  // Every change to the params list reaches ParamsChanged, which enforces the closed-database
  // rule; the destructor detaches the callback again.
  params_.OnChange = [this] { ParamsChanged(); };
  // Session() here is this class's member, which looks a session up by session_name_ unless
  // registered_in_ is already set; when none is found, the database stays unregistered.
  if (TSession* s = Session()) {
    s->AddDatabase(this);
    registered_in_ = s;
  }
}

TDatabase::~TDatabase() {
  // Close may throw, and an exception must not leave a destructor, so it is swallowed;
  // unregistering follows regardless.
  try {
    Close();
  } catch (...) {
  }
  if (registered_in_) registered_in_->RemoveDatabase(this);
  // Detaches the callback so that params_, destroyed after this body, holds nothing that calls
  // into this object.
  params_.OnChange = nullptr;
}

String TDatabase::ClassName() const { return "TDatabase"; }

void TDatabase::SetDatabaseName(const String& name) {
  // Setting the same name (exact comparison) is allowed even while connected; any other change
  // needs a closed database.
  if (name == database_name_) return;
  if (Connected()) throw EDatabaseError(Prefixed(this, "Cannot perform this operation on an open database"));
  database_name_ = name;
}

void TDatabase::SetDriverName(const String& name) {
  // Unlike SetDatabaseName there is no same-value shortcut, so even an unchanged driver name
  // throws on an open database.
  if (Connected()) throw EDatabaseError(Prefixed(this, "Cannot perform this operation on an open database"));
  driver_name_ = name;
}

void TDatabase::SetSessionName(const String& name) {
  // Compared with SameText, so a change only in case does nothing.
  if (SameText(name, session_name_)) return;
  if (Connected()) throw EDatabaseError(Prefixed(this, "Cannot perform this operation on an open database"));
  // The database leaves its old session before the new one is looked up; if no session of the new
  // name exists, it ends up in none, with registered_in_ null.
  if (registered_in_) registered_in_->RemoveDatabase(this);
  registered_in_ = nullptr;
  // An empty name means the default session, e.g. SetSessionName("") registers with the one named
  // "Default".
  session_name_ = name.empty() ? String("Default") : name;
  if (TSession* s = Session()) {
    s->AddDatabase(this);
    registered_in_ = s;
  }
}

TSession* TDatabase::Session() const {
  // The session it is registered in comes first; otherwise the lookup by name, which can return
  // null.
  if (registered_in_) return registered_in_;
  return TSession::FindSession(session_name_);
}

TStringList& TDatabase::Params() { return params_; }

void TDatabase::ParamsChanged() {
  // Assign below raises OnChange again; the flag turns that nested call into a no-op instead of
  // recursion.
  if (restoring_params_) return;
  // While connected, the change is undone from params_shadow_, the last accepted contents, and
  // then refused, e.g. setting "USER NAME=x" on an open database leaves Params as they were and
  // throws.
  if (handle_ != 0) {
    restoring_params_ = true;
    params_.Assign(params_shadow_);
    restoring_params_ = false;
    throw EDatabaseError(Prefixed(this, "Cannot perform this operation on an open database"));
  }
  // On a closed database, the new contents become the copy that a later refused change reverts to.
  restoring_params_ = true;
  params_shadow_.Assign(params_);
  restoring_params_ = false;
}

// Both setters go through params_, so any OnChange it raises passes through ParamsChanged and its
// closed-database rule.
void TDatabase::SetParams(const TStringList& params) { params_.Assign(params); }

void TDatabase::SetParamsText(const String& text) { params_.SetText(text); }

void TDatabase::SetConnected(bool v) {
  // Asking for the current state does nothing, so no Before/After events fire.
  if (v == Connected()) return;
  if (v)
    ConnectOwn();
  else
    Disconnect();
}

void TDatabase::ConnectOwn() {
  TSession* s = Session();
  // The session is checked before BeforeConnect, so a missing session fires no event.
  if (!s) throw EDatabaseError(Prefixed(this, "Session '" + session_name_ + "' not found"));
  BeforeConnect(this);
  std::vector<std::pair<String, String>> options;
  String server = Trim(params_.Values("SERVER NAME"));
  if (!server.empty()) {
    // a connection string, a URI or a service name of the libpq service file
    if (server.find('=') != String::npos || server.rfind("postgres", 0) == 0)
      options.push_back({"dbname", server});
    else
      options.push_back({"service", server});
  }
  // Empty user and password values are left out of the options altogether.
  String user = params_.Values("USER NAME");
  if (!user.empty()) options.push_back({"user", user});
  String password = params_.Values("PASSWORD");
  if (!password.empty()) options.push_back({"password", password});
  // If Open throws, handle_ and connection_ keep their old values and AfterConnect does not fire.
  connection_ = quorm::db::Connection::Open(options, s);
  handle_ = connection_->Handle();
  // adopted_ false marks the connection as this object's own, which Disconnect closes rather than
  // only releasing.
  adopted_ = false;
  AfterConnect(this);
}

void TDatabase::Disconnect() {
  BeforeDisconnect(this);
  // Open queries are closed before the connection goes away.
  CloseDataSets();
  // An adopted connection from SetHandle is only released, not closed; an own one is closed first.
  if (connection_ && !adopted_) connection_->Close();
  connection_.reset();
  handle_ = 0;
  adopted_ = false;
  AfterDisconnect(this);
}

void TDatabase::SetHandle(HDBIDB handle) {
  // Handle 0 means disconnect; a handle equal to the current one does nothing.
  if (handle == handle_) return;
  if (handle == 0) {
    Disconnect();
    return;
  }
  std::shared_ptr<quorm::db::Connection> conn = quorm::db::Connection::FromHandle(handle);
  // The new handle is checked before the current connection is dropped, so an invalid handle, or
  // one of another session, leaves the database as it was.
  if (!conn || conn->Closed()) throw EDatabaseError(Prefixed(this, "Invalid database handle"));
  if (conn->Session() != Session()) throw EDatabaseError("Database handle owned by a different session");
  if (handle_ != 0) Disconnect();
  connection_ = std::move(conn);
  handle_ = handle;
  // Marks the connection as borrowed, so Disconnect will not close it.
  adopted_ = true;
}

// at() throws std::out_of_range for a bad index; a negative one converts to a huge size_t and
// fails the same way.
TDataSet* TDatabase::DataSets(int index) const { return datasets_.at(static_cast<size_t>(index)); }

void TDatabase::CloseDataSets() {
  // A query's Close may reach SourceClosed and UnregisterDataSet, which erase from datasets_;
  // iterating a copy keeps the loop valid, and the clear drops whatever remains.
  for (auto* q : std::vector<TQuery*>(datasets_)) q->Close();
  datasets_.clear();
}

void TDatabase::RegisterDataSet(TQuery* q) {
  if (std::find(datasets_.begin(), datasets_.end(), q) == datasets_.end()) datasets_.push_back(q);
}

void TDatabase::UnregisterDataSet(TQuery* q) {
  datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), q), datasets_.end());
}

std::shared_ptr<quorm::db::Connection> TDatabase::Connection() {
  // Connects on demand when there is no handle, so any caller of Connection may open the database
  // as a side effect.
  if (handle_ == 0) ConnectOwn();
  // A handle whose connection has closed raises SQLSTATE 08003, connection does not exist; handle_
  // is left non-zero.
  if (!connection_ || connection_->Closed()) throw EDBEngineError("Database connection is closed", "08003");
  return connection_;
}

// Each of these may connect first through Connection().
void TDatabase::StartTransaction() { Connection()->StartTransaction(); }
void TDatabase::Commit() { Connection()->Commit(); }
void TDatabase::Rollback() { Connection()->Rollback(); }
// Unlike the methods above, it never connects: with no live connection it reports false.
bool TDatabase::InTransaction() const { return connection_ && !connection_->Closed() && connection_->InUserTransaction(); }

// ---------------------------------------------------------------------------------------------
// TQuery

TQuery::TQuery(TComponent* owner) : TDataSet(owner) { sql_.OnChange = [this] { SQLChanged(); }; }

TQuery::~TQuery() {
  // The SQL callback is detached first, so nothing done during destruction rebuilds parameters;
  // Close's exceptions are swallowed since a destructor must not throw.
  sql_.OnChange = nullptr;
  try {
    Close();
  } catch (...) {
  }
}

String TQuery::ClassName() const { return "TQuery"; }

void TQuery::SQLChanged() {
  // Any edit of the SQL closes the query and drops its prepared state.
  Close();
  prepared_ = false;
  // With ParamCheck off, the parameter list is left exactly as it was.
  if (!param_check_) return;
  TParams next;
  // Builds a new list from the names in the text, carrying over same-named old parameters, e.g.
  // old A and B with new text using :B and :C gives B (copied) and C (ftUnknown), and A is
  // dropped.
  for (auto& name : quorm::db::ParamNames(sql_.Text())) {
    TParam* p = next.CreateParam(ftUnknown, name);
    if (TParam* old = params_.FindParam(name)) {
      *p = *old;
      // Copying *old brings its name along too; SetName puts back the spelling from the new text.
      p->SetName(name);
    }
  }
  params_ = next;
}

void TQuery::SetParamCheck(bool v) {
  // Turning the check on rebuilds the list at once; turning it off changes nothing.
  param_check_ = v;
  if (v) SQLChanged();
}

void TQuery::SetDatabaseName(const String& name) {
  if (name == database_name_) return;
  Close();
  database_name_ = name;
}

TDatabase* TQuery::Database() const {
  TSession* s = TSession::FindSession(session_name_);
  if (!s) throw EDatabaseError(Prefixed(this, "Session '" + session_name_ + "' not found"));
  // Several modules of the process may name their databases alike: a query takes the one of its
  // own module (the same root owner) when there is a choice.
  TDatabase* found = nullptr;
  int count = 0;
  // Goes newest first, so without a module match the last registered database of that name is
  // used.
  for (int i = s->DatabaseCount() - 1; i >= 0; --i) {
    TDatabase* db = s->Databases(i);
    if (!SameText(db->DatabaseName(), database_name_)) continue;
    ++count;
    if (!found) found = db;
    // A query with no owner is its own root and belongs to no module, so it never takes this
    // shortcut.
    if (RootOwner(db) == RootOwner(this) && RootOwner(this) != this) return db;
  }
  if (!found) throw EDatabaseError(Prefixed(this, "Database '" + database_name_ + "' not found"));
  (void)count;
  return found;
}

void TQuery::Prepare() {
  // Rewriting through the connection connects if needed and raises rewrite errors now; the result
  // itself is not kept here.
  Database()->Connection()->Rewrite(sql_.Text());
  prepared_ = true;
}

void TQuery::UnPrepare() { prepared_ = false; }

std::unique_ptr<TRowSource> TQuery::OpenSource() {
  TDatabase* db = Database();
  auto conn = db->Connection();
  auto rw = conn->Rewrite(sql_.Text());
  quorm::db::ParamLookup lookup = [this](const String& n) -> const TParam* { return params_.FindParam(n); };
  // A statement that returns no rows is still executed, effects included, before the open fails
  // with the cursor error.
  if (!rw->ReturnsRows()) {
    conn->Execute(*rw, lookup);
    throw EDatabaseError(Prefixed(this, "Error creating cursor handle"));
  }
  // Missing, non-numeric or non-positive "ROWSET SIZE" values give 20, e.g. "abc" and "0" both
  // give 20.
  int rowset = StrToIntDef(db->Params().Values("ROWSET SIZE"), 20);
  if (rowset <= 0) rowset = 20;
  // A report reads every row at once, best as the statement's whole result (which the server may
  // produce in parallel); anything else reads through a cursor, row by row as it is needed.
  auto cursor = AllRowsWanted() ? conn->OpenStream(rw, lookup, rowset) : conn->OpenCursor(rw, lookup, rowset);
  // Registration happens only after the cursor opened, so a failed open leaves no entry;
  // registered_db_ remembers the database so SourceClosed unregisters from that same one even if
  // the names change meanwhile.
  db->RegisterDataSet(this);
  registered_db_ = db;
  return cursor;
}

void TQuery::SourceClosed() {
  if (registered_db_) registered_db_->UnregisterDataSet(this);
  registered_db_ = nullptr;
}

void TQuery::Notification(TComponent* component, TOperation operation) {
  TDataSet::Notification(component, operation);
  // Forgets a database being removed, so SourceClosed will not touch it afterwards.
  if (operation == TOperation::opRemove && component == registered_db_) registered_db_ = nullptr;
}

void TQuery::ExecSQL() {
  TDatabase* db = Database();
  auto conn = db->Connection();
  auto rw = conn->Rewrite(sql_.Text());
  quorm::db::ParamLookup lookup = [this](const String& n) -> const TParam* { return params_.FindParam(n); };
  // Unlike OpenSource, this runs any statement and registers nothing with the database.
  rows_affected_ = conn->Execute(*rw, lookup);
}

String TQuery::RewrittenSQL() const {
  std::shared_ptr<const quorm::db::RewriteResult> rw;
  try {
    TDatabase* db = Database();  // the server's packages when connected; never connects for this
    // An unconnected database jumps to the fallback by throwing, so this method does not open a
    // connection.
    if (!db->Connected()) throw EDatabaseError("not connected");
    rw = db->Connection()->Rewrite(sql_.Text());
  } catch (...) {
    // Any failure above, a missing session or database included, falls back to the offline rewrite
    // with no package set, so package routines are not mapped; errors of that rewrite propagate.
    rw = std::make_shared<quorm::db::RewriteResult>(quorm::db::OracleDialect::Rewrite(sql_.Text()));
  }
  String out;
  // The statements of a block are joined with ";\n", e.g. statements A and B give "A;\nB".
  for (auto& st : rw->statements) {
    if (!out.empty()) out += ";\n";
    out += st.text;
  }
  return out;
}
