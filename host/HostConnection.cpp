#include "HostConnection.h"

#include "db/OracleDialect.h"

namespace {
const char* const kHostDatabase = "QUORM_HOST";
const char* const kMarker = "*BDE*";

void SetConnectionParams(TDatabase* db, const HostSettings& s) {
  TStringList params;
  params.Add("SERVER NAME=" + s.server);
  params.Add("USER NAME=" + s.user);
  if (!s.password.empty()) params.Add("PASSWORD=" + s.password);
  db->SetLoginPrompt(false);
  db->SetDriverName("ORACLE");
  db->SetParams(params);
}

std::unique_ptr<TQuery> NewQuery(TDatabase* db) {
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetSessionName(db->SessionName());
  q->SetDatabaseName(db->DatabaseName());
  return q;
}
}  // namespace

HostConnection::HostConnection(const HostSettings& settings)
    : settings_(settings), company_(settings.company), language_(settings.language) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->SetDatabaseName(kHostDatabase);
  SetConnectionParams(database_.get(), settings_);
}

HostConnection::~HostConnection() = default;

void HostConnection::Open() {
  database_->Open();
  auto q = NewQuery(database_.get());
  // The role's password travels as a statement the database layer checks with a bound value.
  q->SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY " + quorm::db::OracleDialect::QuotedIdentifier(settings_.rolePassword));
  q->ExecSQL();
  q->SQL().SetText("BEGIN QUORM.SET_NLS_PARAMETERS; END;");
  q->ExecSQL();
  SetCompany(company_);
}

void HostConnection::SetCompany(double company) {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  q->ParamByName("empresa")->SetAsFloat(company);
  q->ExecSQL();
  company_ = company;
}

std::vector<std::pair<double, std::string>> HostConnection::Companies() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText(
      "select CODIGO_EMPRESA, RAZAO_SOCIAL from QUORM_FIS.EMPRESA "
      "where QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 order by CODIGO_EMPRESA");
  q->Open();
  std::vector<std::pair<double, std::string>> out;
  for (; !q->Eof(); q->Next()) out.emplace_back(q->Fields()[0]->AsFloat(), q->Fields()[1]->AsString());
  return out;
}

std::vector<std::pair<std::string, std::string>> HostConnection::SessionParameters() const {
  std::vector<std::pair<std::string, std::string>> rows = {
      {"SERVER NAME", settings_.server},
      {"USER NAME", settings_.user},
      {"DEFAULT COMPANY", FloatToStr(company_)},
  };
  if (!language_.empty()) rows.emplace_back("LANGUAGE", language_);
  return rows;
}

void HostConnection::WriteSessionRows() {
  for (const auto& [name, value] : SessionParameters()) WriteSessionRow(kMarker + name, value, next_order_);
}

void HostConnection::WriteSessionRow(const std::string& name, const std::optional<std::string>& value,
                                     double order) {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("insert into quorm.quorm_session (name, c_value, n_value) values (:name, :c_value, :n_value)");
  q->ParamByName("name")->SetAsString(name);
  if (value) {
    q->ParamByName("c_value")->SetAsString(*value);
  } else {
    q->ParamByName("c_value")->SetAsVariant(Variant::Null());
  }
  q->ParamByName("n_value")->SetAsFloat(order);
  q->ExecSQL();
  next_order_ = static_cast<int>(order) + 1;
}

int HostConnection::CountSessionRows() {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("select count(*) N from quorm.quorm_session");
  q->Open();
  return q->Fields()[0]->AsInteger();
}

void HostConnection::Execute(const std::string& sql) {
  auto q = NewQuery(database_.get());
  q->SQL().SetText(sql);
  q->ExecSQL();
}

void HostConnection::SetServerClock(const std::string& isoDateTime) {
  auto q = NewQuery(database_.get());
  q->SQL().SetText("select set_config('quorm.sysdate', :valor, false) X from dual");
  q->ParamByName("valor")->SetAsString(isoDateTime);
  q->Open();
}

ForeignConnection::ForeignConnection(const HostSettings& settings) {
  session_ = std::make_unique<TSession>(nullptr);
  session_->SetSessionName("QUORM_HOST_FOREIGN");
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->SetSessionName("QUORM_HOST_FOREIGN");
  database_->SetDatabaseName("QUORM_FOREIGN");
  SetConnectionParams(database_.get(), settings);
  database_->Open();
}

ForeignConnection::~ForeignConnection() {
  database_.reset();
  session_.reset();
}
