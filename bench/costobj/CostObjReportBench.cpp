// The cost-object report's family-first summary (ppReport_FOM: family, cost object, material) over
// a generated year, as the window runs it: B_VisualizaClick from the print button, the code list,
// the query, the layout and a PDF file chosen in the print dialog; against the bare statement with
// the same values through raw libpq, measured in the same run:
//   costobj_report_rows                  rows of the report query
//   costobj_report_pages                 pages of the PDF
//   costobj_report_seconds               the run, button to written file, best of three
//   costobj_statement_seconds            the statement alone, best of three
//   costobj_report_vs_statement_ratio    the first over the second
//   costobj_report_peak_memory           the process's peak resident memory (MB)
//   costobj_report_query_seconds         the query alone through the layer, every row read, best
//                                        of three
//   costobj_report_layout_seconds        the layout alone on the open query, once
//   costobj_report_pdf_seconds           writing its pages to the PDF file alone, once
//   costobj_report_other_seconds         the run less the three parts (negative when the run
//                                        overlaps the layout with the server's work)
// Each time also as *_cpu_seconds: this process's own processor time (user and system) for it,
// which a loaded machine does not inflate; the server's time is not in it. The run, the statement
// and the query take turns, three rounds; the bench stays within about four minutes.
// The year is generated on a cluster folder of its own (the demo, then the generator's materials
// side for 2026 at $QUORM_COSTOBJ_BENCH_SCALE, default 340), removed afterwards.
#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "U_RConsumoObjetoCusto.h"
#include "costobjrep.h"
#include "db/DBTables.h"
#include "db/OracleDialect.h"
#include "framework/quorm/TestDatabase.h"
#include "report/Render.h"
#include "report/Report.h"
#include "ui/Buttons.h"
#include "ui/StdCtrls.h"
#include "ui/TestDriver.h"
#include "ui/data/cxEdit.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// Wall and processor time of one measured step, keeping the best of its rounds.
struct Timing {
  double wall = 1e30, cpu = 1e30;
  template <class F>
  void Measure(F&& step) {
    const double c0 = CpuSeconds();
    const auto t0 = Clock::now();
    step();
    const auto t1 = Clock::now();
    const double c1 = CpuSeconds();
    wall = std::min(wall, Seconds(t0, t1));
    cpu = std::min(cpu, c1 - c0);
  }
  void Print(const char* name) const {
    std::printf("%s_seconds: %.3f s\n", name, wall);
    std::printf("%s_cpu_seconds: %.3f s\n", name, cpu);
  }
};

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "costobj report bench: failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The text the layer sends for the query, with the values the run bound to it, typed as the layer
// types them; every value of every row read.
double Statement(PGconn* c, TQuery* q, long* rows) {
  auto rewrite = quorm::db::OracleDialect::Rewrite(q->SQL().Text());
  const auto& st = rewrite.statements.at(0);
  const Oid oradate = static_cast<Oid>(quorm_test::RawScalar(c, "select 'quorm_compat.oradate'::regtype::oid"));
  std::vector<String> values;
  std::vector<Oid> types;
  for (const String& name : st.params) {
    TParam* p = q->ParamByName(name);
    const String upper = quorm::db::OracleDialect::UpperName(name);
    if (upper == "DATA_INICIAL" || upper == "DATA_FINAL") {
      values.push_back(FormatDateTime("yyyy-mm-dd hh:nn:ss", p->AsDateTime()));
      types.push_back(oradate);
    } else if (upper == "INCLUIR_FILHOS") {
      values.push_back(p->AsString());
      types.push_back(25);  // text
    } else {
      values.push_back(FormatFloat("0.##########", p->AsFloat()));
      types.push_back(1700);  // numeric
    }
  }
  std::vector<const char*> pointers;
  for (const String& v : values) pointers.push_back(v.c_str());
  const auto t0 = Clock::now();
  PGresult* r = PQexecParams(c, st.text.c_str(), static_cast<int>(pointers.size()), types.data(), pointers.data(), nullptr,
                             nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "costobj report bench: libpq: %s", PQresultErrorMessage(r));
    std::exit(1);
  }
  size_t sink = 0;
  const int n = PQntuples(r);
  for (int i = 0; i < n; ++i)
    for (int f = 0; f < PQnfields(r); ++f) sink += static_cast<size_t>(PQgetlength(r, i, f));
  *rows = n;
  PQclear(r);
  const auto t1 = Clock::now();
  return Seconds(t0, t1) + 0 * static_cast<double>(sink);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* scaleEnv = std::getenv("QUORM_COSTOBJ_BENCH_SCALE");
  const int scale = scaleEnv ? std::atoi(scaleEnv) : 340;
  const char* rootEnv = std::getenv("QUORM_SOURCE_ROOT");
  const std::string root = rootEnv ? rootEnv : QUORM_SOURCE_DIR;
  const std::string db = root + "/scripts/db";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorm-bench-costobj-report-" + std::to_string(getpid()));
  const std::string env = "QUORM_PG_DIR='" + dir.string() + "' ";
  Run(env + db + " start --fresh --demo >/dev/null");
  Run(env + db + " psql --admin -q -c \"SELECT quorm_demo.gera_consumo(" + std::to_string(scale) +
      ", timestamp '2026-01-01', timestamp '2026-12-31')\" >/dev/null");
  Run(env + db + " psql --admin -q -c \"VACUUM ANALYZE\" >/dev/null");
  setenv("QUORM_PG_DIR", dir.c_str(), 1);
  setenv("PGHOST", (dir / "socket").c_str(), 1);
  setenv("PGPASSFILE", (dir / "pgpass").c_str(), 1);
  setenv("PGDATABASE", "quorm", 1);
  setenv("PGUSER", "demo", 1);
  unsetenv("PGPORT");

  int status = 0;
  {
    // The role the tables are granted to, enabled as the database layer enables it.
    std::string erro;
    PGconn* raw = quorm_test::ConnectAsUser(&erro);
    if (!raw) {
      std::fprintf(stderr, "costobj report bench: %s", erro.c_str());
      return 1;
    }
    // The plug-in in-process, on a connection of its own as the host's.
    std::unique_ptr<TDatabase> host = quorm_test::OpenDatabase("HOST_DB");
    quorm_test::Prepare(host.get(), 1);
    InicializaBiblioteca();
    DBSync(0, static_cast<int32_t>(host->Handle()), 0);
    TTestDriver ui;  // answers the print dialog: to a PDF file
    Application->CreateForm(F_RConsumoObjetoCusto);
    TF_RConsumoObjetoCusto* w = F_RConsumoObjetoCusto;
    w->Show();
    ui.ProcessEvents();
    w->cxDateEdit1->SetDate(EncodeDate(2026, 1, 1));
    w->cxDateEdit2->SetDate(EncodeDate(2026, 12, 31));
    w->ckMateriais->SetChecked(true);
    w->ckServico->SetChecked(true);
    const char* bin = std::getenv("QUORM_BINARY_DIR");
    const String pdf = String(bin ? bin : "/tmp") + "/costobj_report_bench.pdf";

    // Three rounds of the run, the statement and the query alone, taken in turns so that a change
    // of the machine's load falls on each of them alike; the best of each is kept.
    TQuery* q = w->Q_Relatorio;
    Timing report, statement, query;
    long rows = 0, lidas = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
      std::filesystem::remove(pdf);
      ui.AnswerNextPrint([pdf](TDialogRequest& r) {
        r.printToFile = true;
        r.fileName = pdf;
        return mrOk;
      });
      report.Measure([&] { w->B_VisualizaClick(w->B_Imprime); });
      // The wall time is the statement's own, without the text's preparation around it.
      double own = 0;
      statement.Measure([&] { own = Statement(raw, q, &rows); });
      statement.wall = std::min(statement.wall, own);
      lidas = 0;
      query.Measure([&] {
        q->Close();
        q->Open();
        for (; !q->Eof(); q->Next()) ++lidas;
      });
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const int pages = w->ppReport_FOM->AbsolutePageCount();
    if (!std::filesystem::exists(pdf) || pages == 0) {
      std::fprintf(stderr, "costobj report bench: no PDF was written\n");
      status = 1;
    }

    std::printf("costobj_report_rows: %ld rows\n", rows);
    std::printf("costobj_report_pages: %d pages\n", pages);
    report.Print("costobj_report");
    statement.Print("costobj_statement");
    std::printf("costobj_report_vs_statement_ratio: %.3f ratio\n", report.wall / statement.wall);
    std::printf("costobj_report_peak_memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
    std::fflush(stdout);

    // Where the run's time goes: the query above, the layout alone on the open query, the PDF
    // file alone.
    Timing layout, file;
    layout.Measure([&] { w->ppReport_FOM->Generate(); });
    q->Close();
    file.Measure([&] { ppWritePDF(w->ppReport_FOM->Pages(), pdf, "Report"); });
    query.Print("costobj_report_query");
    layout.Print("costobj_report_layout");
    file.Print("costobj_report_pdf");
    std::printf("costobj_report_other_seconds: %.3f s\n", report.wall - query.wall - layout.wall - file.wall);
    std::printf("costobj_report_other_cpu_seconds: %.3f s\n", report.cpu - query.cpu - layout.cpu - file.cpu);
    if (lidas != rows) {
      std::fprintf(stderr, "costobj report bench: the layer read %ld rows, libpq %ld\n", lidas, rows);
      status = 1;
    }

    w->Free();
    F_RConsumoObjetoCusto = nullptr;
    LibExit();
    PQfinish(raw);
  }
  FreeApplication();
  Run(env + db + " stop >/dev/null");
  std::filesystem::remove_all(dir);
  return status;
}
