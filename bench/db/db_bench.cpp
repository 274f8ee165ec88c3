// Figures of the database layer on the private cluster (libpq takes the server from PGHOST etc.):
//   query_vs_libpq_rows_ratio   rows per second through TQuery divided by raw libpq's, same run
//   query_rows_per_second, libpq_rows_per_second
//   *_read_cpu_ms               processor time of this process (user and system) for one read of
//                               the million rows, and the server's backend for it: on a machine
//                               busy with other work they say more than the clock
//   query_vs_libpq_cpu_ratio    the same comparison by the client's processor time
//   grid_rows_per_second        the same rows read as the pack's grid shows them (every cell's
//                               text through the grid's model, reading on as the view would)
//   pipeline_rows_per_second    the same rows walked by a report's database pipeline (each field's
//                               value by name)
//   first_rowset_ms             opening a million-row select until its first row can be read
//   rewrite_report_us           rewriting a report-sized statement (no cache)
//   query_peak_memory           the process's peak memory while TQuery reads the million rows (before
//                               anything else is read; the dataset keeps every row it read)
// Every figure is the best of three rounds; the two roads take turns within each round.
#include <libpq-fe.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "db/DBTables.h"
#include "db/OracleDialect.h"
#include "report/DBPipeline.h"
#include "ui/Forms.h"
#include "ui/data/cxGrid.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
// A figure of /proc/self/status in MB ("VmHWM:" the peak, "VmRSS:" now).
double StatusMB(const char* key) {
  std::ifstream in("/proc/self/status");
  String line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
  return 0;
}

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Processor time of this process, user and system, in seconds.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Processor time a server backend of this machine has used so far, in seconds; -1 when unknown.
double BackendCpuSeconds(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  String stat;
  std::getline(in, stat);
  size_t close = stat.rfind(')');
  if (close == String::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  String skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  double user = 0, system = 0;
  if (!(fields >> user >> system)) return -1;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The best (least) of each figure over the rounds.
struct Best {
  double wall = 1e9, cpu = 1e9, server = 1e9;
  void Take(double w, double c, double s) {
    wall = std::min(wall, w);
    cpu = std::min(cpu, c);
    server = std::min(server, s);
  }
};

// Runs read once, timing the clock, this process's processor and the backend's.
template <class F>
void Round(Best& best, int backend, F&& read) {
  double s0 = BackendCpuSeconds(backend), c0 = ProcessCpuSeconds();
  auto t0 = Clock::now();
  read();
  auto t1 = Clock::now();
  double c1 = ProcessCpuSeconds(), s1 = BackendCpuSeconds(backend);
  best.Take(Seconds(t0, t1), c1 - c0, s0 < 0 || s1 < 0 ? -1 : s1 - s0);
}

const char* kSelect =
    "select g id, g * 1.5 valor, 'produto ' || g descricao, date '2026-01-01' + (g % 365) dia "
    "from generate_series(1, 1000000) g";

// What both roads read from every row: the number, the value, the text's length and the date.
double RawRead(PGconn* c, const String& sql, long* rows) {
  PGresult* r = PQexec(c, sql.c_str());
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    fprintf(stderr, "libpq: %s", PQresultErrorMessage(r));
    exit(1);
  }
  double sum = 0;
  int n = PQntuples(r);
  for (int i = 0; i < n; ++i) {
    sum += std::strtod(PQgetvalue(r, i, 0), nullptr);
    sum += std::strtod(PQgetvalue(r, i, 1), nullptr);
    sum += PQgetlength(r, i, 2);
    sum += PQgetvalue(r, i, 3)[9];
  }
  *rows = n;
  PQclear(r);
  return sum;
}

double QueryRead(TQuery* q, long* rows) {
  q->Open();
  TField* id = q->Fields()[0];
  TField* valor = q->Fields()[1];
  TField* desc = q->Fields()[2];
  TField* dia = q->Fields()[3];
  double sum = 0;
  long n = 0;
  for (; !q->Eof(); q->Next()) {
    sum += id->AsFloat();
    sum += valor->AsFloat();
    sum += static_cast<double>(desc->AsString().size());
    sum += dia->AsDateTime();
    ++n;
  }
  q->Close();
  *rows = n;
  return sum;
}

// Every cell's text as the pack's grid shows it, reading on as its view would when scrolled down.
double GridRead(TQuery* q, TcxGrid* grid, long* rows) {
  q->Open();
  QAbstractItemModel* m = grid->TableView()->model();
  double sum = 0;
  int row = 0;
  for (;; ++row) {
    if (row >= m->rowCount()) {
      if (!m->canFetchMore(QModelIndex())) break;
      m->fetchMore(QModelIndex());
      if (row >= m->rowCount()) break;
    }
    for (int col = 0; col < 4; ++col) sum += static_cast<double>(m->data(m->index(row, col)).toString().size());
  }
  q->Close();
  *rows = row;
  return sum;
}

// Every row walked by a report's database pipeline, each field's value read by name.
double PipelineRead(TppDBPipeline* pipe, long* rows) {
  pipe->StartRun();
  double sum = 0;
  long n = 0;
  for (pipe->First(); !pipe->Eof(); pipe->Next()) {
    sum += pipe->FieldValue("ID").AsDouble();
    sum += pipe->FieldValue("VALOR").AsDouble();
    sum += static_cast<double>(pipe->FieldValue("DESCRICAO").AsString().size());
    sum += pipe->FieldValue("DIA").AsDouble();
    ++n;
  }
  pipe->EndRun();
  pipe->DataSet()->Close();
  *rows = n;
  return sum;
}

String ReportStatement() {
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  std::ifstream in(String(root ? root : ".") + "/tests/corpus/statements/custo_relatorio_familia_detalhe.sql");
  std::stringstream ss;
  ss << in.rdbuf();
  String s = ss.str();
  if (!s.empty()) return s;
  // the shape of the report statements when the corpus is not at hand
  String branch =
      "SELECT 'R' TIPO, DECODE(:EXIBE,1,OB.C ||' - '|| OB.D,NULL) X, NVL(C.V, I.V) V FROM QUORM_MAT.T T, "
      "QUORM_MAT.C C, QUORM_GER.OB OB, QUORM_MAT.I I WHERE :ESTOQUE = 1 AND C.S(+) = I.S AND OB.C = I.C AND I.D "
      "BETWEEN :DATA_INICIAL AND (:DATA_FINAL + 0.9999) AND (:TODOS = 0 AND I.C IN (SELECT OB.C FROM QUORM_GER.OB OB "
      "WHERE :F = 'S' START WITH OB.C IN (SELECT NUMERO FROM QUORM.CLAUSULA_IN WHERE CHAVE = 1) CONNECT BY PRIOR "
      "OB.C = OB.P) OR (:TODOS = 1))\n";
  String sql = "SELECT W.* FROM (";
  for (int i = 0; i < 4; ++i) sql += (i ? " UNION ALL " : "") + branch;
  return sql + ") W WHERE W.V <> 0";
}

}  // namespace

// The peak memory of one full read through TQuery, in a process that reads nothing else.
double QueryPeakMemory() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return -1;
  self[n] = 0;
  FILE* child = popen(("'" + String(self) + "' --query-memory").c_str(), "r");
  double mb = -1;
  if (child) {
    if (fscanf(child, "%lf", &mb) != 1) mb = -1;
    pclose(child);
  }
  return mb;
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--query-memory") == 0) {
    TComponent owner(nullptr);
    auto* db = new TDatabase(&owner);
    db->SetDatabaseName("Bench");
    db->Open();
    auto* q = new TQuery(&owner);
    q->SetDatabaseName("Bench");
    q->SQL().SetText(kSelect);
    const double before = StatusMB("VmRSS:");
    long rows = 0;
    QueryRead(q, &rows);
    printf("%.1f\n", StatusMB("VmHWM:") - before);
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TComponent owner(nullptr);
  auto* db = new TDatabase(&owner);
  db->SetDatabaseName("Bench");
  db->Open();
  auto* q = new TQuery(&owner);
  q->SetDatabaseName("Bench");
  q->SQL().SetText(kSelect);
  String serverText = q->RewrittenSQL();  // both roads send the server the same text
  int queryBackend = 0;
  {
    TQuery pid(nullptr);
    pid.SetDatabaseName("Bench");
    pid.SQL().SetText("select pg_backend_pid() p from dual");
    pid.Open();
    queryBackend = pid.Fields()[0]->AsInteger();
  }

  PGconn* raw = PQconnectdb("");
  if (PQstatus(raw) != CONNECTION_OK) {
    fprintf(stderr, "libpq: %s", PQerrorMessage(raw));
    return 1;
  }
  const int rawBackend = PQbackendPID(raw);

  // warm both roads once, then measure them side by side, taking turns
  long rows = 0;
  RawRead(raw, serverText, &rows);
  QueryRead(q, &rows);
  Best rawBest, queryBest;
  for (int round = 0; round < 3; ++round) {
    Round(rawBest, rawBackend, [&] { RawRead(raw, serverText, &rows); });
    long qrows = 0;
    Round(queryBest, queryBackend, [&] { QueryRead(q, &qrows); });
    if (qrows != rows) {
      fprintf(stderr, "row counts differ: %ld and %ld\n", qrows, rows);
      return 1;
    }
  }
  double rawRate = rows / rawBest.wall, queryRate = rows / queryBest.wall;

  double firstRowset = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    q->Open();
    volatile double first = q->Fields()[0]->AsFloat();
    (void)first;
    auto t1 = Clock::now();
    q->Close();
    firstRowset = std::min(firstRowset, Seconds(t0, t1));
  }

  // the same rows through the pack's grid and through a report's pipeline
  auto* ds = new TDataSource(&owner);
  ds->SetDataSet(q);
  TForm* form = NewForm<TForm>(nullptr);
  auto* grid = new TcxGrid(form);
  auto* view = new TcxGridDBTableView(form);
  view->SetGrid(grid);
  view->SetGroupByBox(false);
  view->DataController()->SetDataSource(ds);
  for (const char* name : {"ID", "VALOR", "DESCRICAO", "DIA"}) view->CreateColumn()->DataBinding()->SetFieldName(name);
  grid->SetParent(form);
  Best gridBest;
  for (int round = 0; round < 3; ++round) {
    long grows = 0;
    Round(gridBest, queryBackend, [&] { GridRead(q, grid, &grows); });
    if (grows != rows) {
      fprintf(stderr, "the grid read %ld rows of %ld\n", grows, rows);
      return 1;
    }
  }
  view->DataController()->SetDataSource(nullptr);
  auto* pipe = new TppDBPipeline(&owner);
  pipe->SetDataSource(ds);
  Best pipeBest;
  for (int round = 0; round < 3; ++round) {
    long prows = 0;
    Round(pipeBest, queryBackend, [&] { PipelineRead(pipe, &prows); });
    if (prows != rows) {
      fprintf(stderr, "the pipeline read %ld rows of %ld\n", prows, rows);
      return 1;
    }
  }

  String report = ReportStatement();
  quorm::db::PackageSet packages{"quorm.pkg_quorm", "quorm.pkg_erro"};
  // the rewriting is pure computation: its cost is the thread's processor time
  int iterations = 200;
  size_t sink = quorm::db::OracleDialect::Rewrite(report, packages).statements.size();
  double c0 = ThreadSeconds();
  for (int i = 0; i < iterations; ++i) sink += quorm::db::OracleDialect::Rewrite(report, packages).statements.size();
  double c1 = ThreadSeconds();

  printf("libpq_rows_per_second: %.0f rows/s\n", rawRate);
  printf("query_rows_per_second: %.0f rows/s\n", queryRate);
  printf("query_vs_libpq_rows_ratio: %.2f ratio\n", queryRate / rawRate);
  printf("grid_rows_per_second: %.0f rows/s\n", rows / gridBest.wall);
  printf("pipeline_rows_per_second: %.0f rows/s\n", rows / pipeBest.wall);
  printf("libpq_read_cpu_ms: %.0f ms\n", rawBest.cpu * 1000);
  printf("query_read_cpu_ms: %.0f ms\n", queryBest.cpu * 1000);
  printf("query_vs_libpq_cpu_ratio: %.2f ratio\n", rawBest.cpu / queryBest.cpu);
  printf("libpq_server_cpu_ms: %.0f ms\n", rawBest.server * 1000);
  printf("query_server_cpu_ms: %.0f ms\n", queryBest.server * 1000);
  printf("grid_read_cpu_ms: %.0f ms\n", gridBest.cpu * 1000);
  printf("pipeline_read_cpu_ms: %.0f ms\n", pipeBest.cpu * 1000);
  printf("first_rowset_ms: %.1f ms\n", firstRowset * 1000);
  printf("rewrite_report_us: %.0f us\n", (c1 - c0) / iterations * 1e6 + 0 * static_cast<double>(sink));
  printf("rewrite_report_chars: %zu chars\n", report.size());
  printf("query_peak_memory: %.1f MB\n", QueryPeakMemory());
  PQfinish(raw);
  form->Free();
  return 0;
}
