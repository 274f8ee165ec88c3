// The SIF production report over a generated data set of about a million labels (scale 200 of the
// demo's shape, or $QUORM_SIF_BENCH_SCALE), on the private cluster:
//   sif_report_seconds             the analytic run of the window: query, layout and PDF file
//   sif_statement_seconds          the same statement, as the database layer sends it, through raw libpq
//   sif_report_vs_statement_ratio  the first over the second, measured in the same run
//   sif_report_peak_memory         the process's peak resident memory after the run (MB)
//   sif_report_pages_per_second    pages of the PDF over the run's time
// The data set of scale 1 is put back afterwards.
#include <libpq-fe.h>
#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "TestCredentials.h"
#include "U_Datamodule_Library.h"
#include "U_RProducao_SIF_PCP062.h"
#include "db/DBTables.h"
#include "db/OracleDialect.h"
#include "prodsifrep.h"
#include "report/Report.h"
#include "rtl/DateUtils.h"
#include "ui/Dialogs.h"
#include "ui/data/cxEdit.h"

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

String Env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

void Generate(int scale) {
  const String cmd = "'" + Env("QUORM_SOURCE_ROOT", ".") + "/scripts/db' psql --admin -c 'SELECT quorm_demo.generate(" +
                     std::to_string(scale) + ")' >/dev/null";
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "sif_bench: generating the data set of scale %d failed\n", scale);
    std::exit(1);
  }
}

// The login with the role the ERP's tables are granted to.
PGconn* Connect() {
  std::string error;
  PGconn* c = quorm_test::ConnectAsUser(&error);
  if (!c) {
    std::fprintf(stderr, "sif_bench: %s", error.c_str());
    std::exit(1);
  }
  return c;
}

using quorm_test::RawScalar;

// Runs the statement as the layer would send it, with the run's values typed as the layer types
// them, and reads every row.
double RawStatement(PGconn* c, TQuery* q, long* rows) {
  auto rewrite = quorm::db::OracleDialect::Rewrite(q->SQL().Text());
  const auto& st = rewrite.statements.at(0);
  std::vector<String> values;
  std::vector<const char*> pointers;
  std::vector<Oid> types;
  const Oid oradate = static_cast<Oid>(RawScalar(c, "select 'quorm_compat.oradate'::regtype::oid"));
  for (const String& name : st.params) {
    TParam* p = q->ParamByName(name);
    const String upper = quorm::db::OracleDialect::UpperName(name);
    if (upper == "DATA_INICIAL" || upper == "DATA_FINAL") {
      values.push_back(FormatDateTime("yyyy-mm-dd hh:nn:ss", p->AsDateTime()));
      types.push_back(oradate);
    } else if (upper == "CODIGO_LINHA") {
      values.push_back(p->AsString());
      types.push_back(25);
    } else {
      values.push_back(p->IsNull() ? String() : FormatFloat("0.##########", p->AsFloat()));
      types.push_back(1700);
    }
  }
  for (size_t i = 0; i < st.params.size(); ++i) {
    TParam* p = q->ParamByName(st.params[i]);
    pointers.push_back(p->IsNull() ? nullptr : values[i].c_str());
  }
  const auto t0 = Clock::now();
  PGresult* r = PQexecParams(c, st.text.c_str(), static_cast<int>(pointers.size()), types.data(), pointers.data(), nullptr,
                             nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "sif_bench: libpq: %s", PQresultErrorMessage(r));
    std::exit(1);
  }
  double sink = 0;
  const int n = PQntuples(r);
  for (int i = 0; i < n; ++i)
    for (int f = 0; f < PQnfields(r); ++f) sink += PQgetlength(r, i, f);
  *rows = n;
  PQclear(r);
  const auto t1 = Clock::now();
  return Seconds(t0, t1) + 0 * sink;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int scale = std::atoi(Env("QUORM_SIF_BENCH_SCALE", "200").c_str());
  Generate(scale);
  PGconn* raw = Connect();
  const double labels = RawScalar(raw, "select count(*) from quorm_pcp.lote_entrada");
  std::printf("sif_report_labels: %.0f labels\n", labels);

  // The plug-in in-process, on a connection of its own as the host's.
  TDatabase host(nullptr);
  host.SetDatabaseName("HOST_DB");
  host.SetLoginPrompt(false);
  TStringList params;
  params.Add("SERVER NAME=host=" + Env("PGHOST") + " dbname=" + Env("PGDATABASE", "quorm"));
  params.Add("USER NAME=" + Env("PGUSER", "demo"));
  host.SetParams(params);
  host.Open();
  auto exec = [&](const String& sql) {
    TQuery q(nullptr);
    q.SetDatabaseName("HOST_DB");
    q.SQL().SetText(sql);
    q.ExecSQL();
  };
  exec("SET ROLE QUORM_USER IDENTIFIED BY \"" + quorm_test::Credential("QUORM_USER_ROLE_PASSWORD") + "\"");
  exec("BEGIN QUORM.SET_NLS_PARAMETERS; END;");
  exec("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(1); END;");

  InicializaBiblioteca();
  DBSync(0, static_cast<int32_t>(host.Handle()), 0);
  Application->CreateForm(F_RProducao_SIF_PCP062);
  TF_RProducao_SIF_PCP062* w = F_RProducao_SIF_PCP062;
  w->Show();
  w->cxDataInicial->SetDate(EncodeDate(2026, 10, 1));
  w->cxDataFinal->SetDate(EncodeDate(2026, 11, 30));
  const String pdf = Env("QUORM_BINARY_DIR", "/tmp") + "/sif_bench.pdf";
  w->ppReport->SetDeviceType("PDFFile");
  w->ppReport->SetTextFileName(pdf);

  // The run as B_VisualizaClick makes it, printing to the PDF file instead of the preview.
  const auto t0 = Clock::now();
  TQuery* q = w->Q_Relatorio;
  q->Close();
  q->ParamByName("DATA_INICIAL")->SetAsDateTime(w->cxDataInicial->Date());
  q->ParamByName("DATA_FINAL")->SetAsDateTime(w->cxDataFinal->Date());
  q->ParamByName("CODIGO_INSP")->SetAsFloat(0);
  q->ParamByName("ID_LINHA_PRODUCAO")->SetAsFloat(0);
  q->Open();
  w->ppReport->Print();
  const auto t1 = Clock::now();
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  const int pages = w->ppReport->AbsolutePageCount();

  long rows = 0;
  double statement = RawStatement(raw, q, &rows);
  for (int i = 0; i < 2; ++i) {
    long again = 0;
    statement = std::min(statement, RawStatement(raw, q, &again));
  }
  const double report = Seconds(t0, t1);
  std::printf("sif_report_rows: %ld rows\n", rows);
  std::printf("sif_report_pages: %d pages\n", pages);
  std::printf("sif_report_seconds: %.3f s\n", report);
  std::printf("sif_statement_seconds: %.3f s\n", statement);
  std::printf("sif_report_vs_statement_ratio: %.3f\n", report / statement);
  std::printf("sif_report_peak_memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
  std::printf("sif_report_pages_per_second: %.1f pages/s\n", pages / report);

  w->Free();
  F_RProducao_SIF_PCP062 = nullptr;
  LibExit();
  PQfinish(raw);
  Generate(1);
  FreeApplication();
  return 0;
}
