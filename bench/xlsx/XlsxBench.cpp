// The report-filter base's file export (exportar_excel2, constant memory) of a query of 200,000
// rows x 12 columns, beside the query's own time (open and read every field). Both kinds of run
// start the window layer and the data module first, so the difference is the export's own. Each figure comes from a process of its own, so
// each peak memory is that run's alone; the export at 50,000 rows shows what grows with the rows.
//   export_xlsx_seconds, export_xlsx_peak_memory (MB)     200,000 rows, query and file together
//   export_xlsx_query_seconds, export_xlsx_query_peak_memory   the query alone
//   export_xlsx_writer_memory (MB)                        export peak minus the query's peak
//   export_xlsx_peak_memory_50k, export_xlsx_writer_memory_50k
//   export_xlsx_file_size (MB)
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>

#include "C_Print_Form5.h"
#include "U_Datamodule_Library.h"
#include "db/DBTables.h"
#include "ui/TestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

String Select(int rows) {
  return "select g codigo, g * 1.5 valor, (g % 1000) * 0.001 peso, g % 97 quantidade, "
         "'produto ' || g descricao, lpad(cast(g % 10000 as varchar(6)), 6, '0') lote, "
         "'cliente ' || (g % 5000) nome, 'observação da linha ' || g observacao, "
         "date '2026-01-01' + (g % 365) dia, timestamp '2026-01-01 08:00:00' + (g % 7200) * interval '1 minute' momento, "
         "g % 3 situacao, round(g * 0.37, 2) preco "
         "from generate_series(1, " + std::to_string(rows) + ") g";
}

double PeakMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

struct Result {
  double seconds = 0, peakMb = 0, fileMb = 0;
  long rows = 0;
};

// One run in this process: the query alone, or the query written to a file.
Result Run(int rows, bool toFile, const String& file) {
  static int argc = 1;
  static char name[] = "bench_xlsx";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  DataModule_Library = NewForm<TDataModule_Library>(Application);
  TComponent owner(nullptr);
  auto* db = new TDatabase(&owner);
  db->SetDatabaseName("Bench");
  db->Open();
  auto* q = new TQuery(&owner);
  q->SetDatabaseName("Bench");
  q->SQL().SetText(Select(rows));
  Result r;
  auto t0 = Clock::now();
  q->Open();
  const int n = q->FieldCount();
  if (!toFile) {
    double sink = 0;
    for (q->First(); !q->Eof(); q->Next()) {
      for (int i = 0; i < n; ++i) {
        TField* f = q->Fields()[i];
        switch (f->DataType()) {
          case ftFloat: case ftInteger: sink += f->AsFloat(); break;
          case ftDate: case ftDateTime: sink += f->AsDateTime(); break;
          default: sink += static_cast<double>(f->DisplayText().size());
        }
      }
      ++r.rows;
    }
    if (sink == 42) std::puts("");
  } else {
    TF_Print_Form5* janela = NewForm<TF_Print_Form5>(&owner);
    TTestDriver ui;
    ui.AnswerNextMessage(mrNo);  // "Deseja visualizar a planilha?"
    janela->exportar_excel2(q, file);
    if (ui.MessageCount() != 1 || ui.LastMessage().caption != ".:: Processo Concluído ::.")
      throw Exception("the export failed: " + (ui.MessageCount() ? ui.LastMessage().text : String("no message")));
    r.rows = q->RecordCount();
    struct stat st{};
    if (stat(file.c_str(), &st) == 0) r.fileMb = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  q->Close();
  r.peakMb = PeakMb();
  return r;
}

// Runs one measurement in a child process and reads its result back through a pipe.
bool InChild(int rows, bool toFile, const String& file, Result& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    int status = 0;
    Result r;
    try {
      r = Run(rows, toFile, file);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "export_xlsx: %s\n", e.what());
      status = 1;
    }
    if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 1;
    close(fds[1]);
    _exit(status);
  }
  close(fds[1]);
  bool ok = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char dirTemplate[] = "/tmp/bench-xlsx-XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const String file = String(dirTemplate) + "/export.xlsx";
  Result warm, query, big, small;
  bool ok = InChild(20000, true, file, warm) && InChild(200000, false, file, query) &&
            InChild(200000, true, file, big) && InChild(50000, true, file, small);
  // the query alone at 50,000 rows, for the writer's share at that size
  Result query50;
  ok = ok && InChild(50000, false, file, query50);
  unlink(file.c_str());
  rmdir(dirTemplate);
  if (!ok || big.rows != 200000) {
    std::fprintf(stderr, "export_xlsx: a run failed\n");
    return 1;
  }
  std::printf("export_xlsx_seconds: %.2f s\n", big.seconds);
  std::printf("export_xlsx_peak_memory: %.1f MB\n", big.peakMb);
  std::printf("export_xlsx_query_seconds: %.2f s\n", query.seconds);
  std::printf("export_xlsx_query_peak_memory: %.1f MB\n", query.peakMb);
  std::printf("export_xlsx_writer_memory: %.1f MB\n", big.peakMb - query.peakMb);
  std::printf("export_xlsx_peak_memory_50k: %.1f MB\n", small.peakMb);
  std::printf("export_xlsx_writer_memory_50k: %.1f MB\n", small.peakMb - query50.peakMb);
  std::printf("export_xlsx_file_size: %.1f MB\n", big.fileMb);
  return 0;
}
