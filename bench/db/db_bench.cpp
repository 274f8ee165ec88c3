// Figures of the database layer on the private cluster (libpq takes the server from PGHOST etc.):
//   query_vs_libpq_rows_ratio   rows per second through TQuery divided by raw libpq's, same run
//   query_rows_per_second, libpq_rows_per_second
//   first_rowset_ms             opening a million-row select until its first row can be read
//   rewrite_report_us           rewriting a report-sized statement (no cache)
//   query_peak_memory           the process's peak memory while TQuery reads the million rows (before
//                               anything else is read; the dataset keeps every row it read)
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "db/DBTables.h"
#include "db/OracleDialect.h"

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
  TComponent owner(nullptr);
  auto* db = new TDatabase(&owner);
  db->SetDatabaseName("Bench");
  db->Open();
  auto* q = new TQuery(&owner);
  q->SetDatabaseName("Bench");
  q->SQL().SetText(kSelect);
  String serverText = q->RewrittenSQL();  // both roads send the server the same text

  PGconn* raw = PQconnectdb("");
  if (PQstatus(raw) != CONNECTION_OK) {
    fprintf(stderr, "libpq: %s", PQerrorMessage(raw));
    return 1;
  }

  // warm both roads once, then measure them side by side
  long rows = 0;
  RawRead(raw, serverText, &rows);
  QueryRead(q, &rows);
  double bestRaw = 1e9, bestQuery = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto t0 = Clock::now();
    RawRead(raw, serverText, &rows);
    auto t1 = Clock::now();
    long qrows = 0;
    QueryRead(q, &qrows);
    auto t2 = Clock::now();
    if (qrows != rows) {
      fprintf(stderr, "row counts differ: %ld and %ld\n", qrows, rows);
      return 1;
    }
    bestRaw = std::min(bestRaw, Seconds(t0, t1));
    bestQuery = std::min(bestQuery, Seconds(t1, t2));
  }
  double rawRate = rows / bestRaw, queryRate = rows / bestQuery;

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
  printf("first_rowset_ms: %.1f ms\n", firstRowset * 1000);
  printf("rewrite_report_us: %.0f us\n", (c1 - c0) / iterations * 1e6 + 0 * static_cast<double>(sink));
  printf("rewrite_report_chars: %zu chars\n", report.size());
  printf("query_peak_memory: %.1f MB\n", QueryPeakMemory());
  PQfinish(raw);
  return 0;
}
