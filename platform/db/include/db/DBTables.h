#pragma once
// Sessions, databases and queries on the PostgreSQL server, with Oracle's dialect.
#include <memory>
#include <vector>

#include "db/DB.h"

class TDatabase;
class TQuery;
namespace quorm::db {
class Connection;
}

// A 32-bit handle naming a live connection in the process-wide table; 0 for none.
using HDBIDB = uint32_t;

// A session groups databases; a database adopts only handles of connections opened in its
// own session. The process has one default session named "Default"; more may be created.
class QRTL_API TSession : public TComponent {
 public:
  explicit TSession(TComponent* owner = nullptr);
  ~TSession() override;
  String ClassName() const override;

  const String& SessionName() const { return session_name_; }
  void SetSessionName(const String& name);

  int DatabaseCount() const { return static_cast<int>(databases_.size()); }
  TDatabase* Databases(int index) const { return databases_.at(index); }
  // Case-insensitive; nullptr when no database of this session has the name.
  TDatabase* FindDatabase(const String& databaseName) const;
  // Raises "Database 'X' not found" when none has the name.
  TDatabase* OpenDatabase(const String& databaseName);
  void GetDatabaseNames(TStringList& list) const;
  void Close();  // closes every database of the session

  // The session of a name (case-insensitive), nullptr when none.
  static TSession* FindSession(const String& name);

 private:
  friend class TDatabase;
  void AddDatabase(TDatabase* db);
  void RemoveDatabase(TDatabase* db);
  String session_name_;
  std::vector<TDatabase*> databases_;
};

// The default session, "Default", shared by the host and every plug-in of the process.
QRTL_API TSession* Session();

class QRTL_API TDatabase : public TComponent {
 public:
  explicit TDatabase(TComponent* owner);
  ~TDatabase() override;
  String ClassName() const override;

  const String& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const String& name);
  const String& DriverName() const { return driver_name_; }
  void SetDriverName(const String& name);
  const String& AliasName() const { return alias_name_; }
  void SetAliasName(const String& name) { alias_name_ = name; }
  const String& SessionName() const { return session_name_; }
  void SetSessionName(const String& name);
  TSession* Session() const;

  // name=value lines: "SERVER NAME" (a connection string or service name), "USER NAME", "PASSWORD"
  // are read when the database connects by itself; the rest is carried along. The list may change
  // only while the database holds no handle ("Cannot change the parameters of an open database").
  const TStringList& Params() const { return params_; }
  TStringList& Params();
  void SetParams(const TStringList& params);
  void SetParamsText(const String& text);

  bool LoginPrompt() const { return login_prompt_; }
  void SetLoginPrompt(bool v) { login_prompt_ = v; }
  bool KeepConnection() const { return keep_connection_; }
  void SetKeepConnection(bool v) { keep_connection_ = v; }

  bool Connected() const { return handle_ != 0; }
  void SetConnected(bool v);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  // The handle of the connection in use (own or adopted); 0 when not connected.
  HDBIDB Handle() const { return handle_; }
  // Adopts a handle of a connection of this database's session (running no after-connect
  // handler), or drops the held handle with 0. Dropping an adopted handle leaves that connection
  // open; the datasets on this database are closed first.
  void SetHandle(HDBIDB handle);
  bool IsAdopted() const { return adopted_; }

  int DataSetCount() const { return static_cast<int>(datasets_.size()); }
  TDataSet* DataSets(int index) const;
  void CloseDataSets();

  // Transactions. Without one, every statement takes effect at once (the connection's
  // autocommit); within one, until Commit or Rollback.
  void StartTransaction();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  TNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

  // The connection, connecting by itself from its parameters when no handle is held.
  std::shared_ptr<quorm::db::Connection> Connection();

 private:
  friend class TQuery;
  friend class TSession;
  void RegisterDataSet(TQuery* q);
  void UnregisterDataSet(TQuery* q);
  void ConnectOwn();
  void Disconnect();
  void ParamsChanged();

  String database_name_;
  String driver_name_;
  String alias_name_;
  String session_name_ = "Default";
  TStringList params_;
  TStringList params_shadow_;
  bool restoring_params_ = false;
  bool login_prompt_ = true;
  bool keep_connection_ = true;
  HDBIDB handle_ = 0;
  bool adopted_ = false;
  std::shared_ptr<quorm::db::Connection> connection_;
  std::vector<TQuery*> datasets_;
  TSession* registered_in_ = nullptr;
};

class QRTL_API TQuery : public TDataSet {
 public:
  explicit TQuery(TComponent* owner);
  ~TQuery() override;
  String ClassName() const override;

  // The statement as lines. Any change closes the query and reads the parameters again: ':name'
  // anywhere outside quoted text (comments included) is a parameter, '::' a literal colon; names
  // match without regard to case; values of names that remain are kept.
  TStringList& SQL() { return sql_; }
  const TStringList& SQL() const { return sql_; }
  void SetSQL(const TStringList& lines) { sql_.Assign(lines); }
  void SetSQLText(const String& text) { sql_.SetText(text); }

  const String& DatabaseName() const { return database_name_; }
  void SetDatabaseName(const String& name);
  const String& SessionName() const { return session_name_; }
  void SetSessionName(const String& name) { session_name_ = name; }
  // The database this query runs on (found by name in its session); raises when there is none.
  TDatabase* Database() const;

  TParams& Params() { return params_; }
  const TParams& Params() const { return params_; }
  int ParamCount() const { return params_.Count(); }
  TParam* ParamByName(const String& name) const { return params_.ParamByName(name); }
  bool ParamCheck() const { return param_check_; }
  void SetParamCheck(bool v);

  void Prepare();
  void UnPrepare();
  bool Prepared() const { return prepared_; }

  // Runs a statement that returns no rows (or whose rows are not wanted).
  void ExecSQL();
  int RowsAffected() const { return rows_affected_; }

  bool RequestLive() const { return request_live_; }
  void SetRequestLive(bool v) { request_live_ = v; }
  bool UniDirectional() const { return uni_directional_; }
  void SetUniDirectional(bool v) { uni_directional_ = v; }

  // The statement as sent to the server after rewriting (for diagnostics; holds no values).
  String RewrittenSQL() const;

 protected:
  std::unique_ptr<TRowSource> OpenSource() override;
  void SourceClosed() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void SQLChanged();
  TDatabase* RegisteredDatabase();
  String database_name_;
  String session_name_ = "Default";
  TStringList sql_;
  TParams params_;
  bool param_check_ = true;
  bool prepared_ = false;
  bool request_live_ = false;
  bool uni_directional_ = false;
  int rows_affected_ = -1;
  TDatabase* registered_db_ = nullptr;
};
