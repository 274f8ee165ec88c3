// Figures of the search dialogs on the private cluster (libpq takes the server from PGHOST etc.):
//   search_first_rows_ms        TF_PesquisaGlobal5.Open on a million-row statement until its grid
//                               has painted its first rows
//   search_one_row_ms           a search on it that finds one row, from the click until Open
//                               returns with the row's value
//   search_one_row_server_ms    the server's own execution time of that search's statement
//                               (EXPLAIN ANALYZE of the same text with the same bound value)
//   multisearch_first_rows_ms   TF_PesquisaGlobal5Report.Open on 100,000 rows until its grid has
//                               painted its first rows (the opening search included)
//   multisearch_select_all_ms   "Selecionar Todos" then OK, until Open returns the 100,000 values
#include <libpq-fe.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "ui/TestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Print(const char* name, double value, const char* unit) { std::printf("%s: %.1f %s\n", name, value, unit); }

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "bench_search: %s\n", what.c_str());
  std::exit(1);
}

// The server's execution time of a statement with one bound text value.
double ServerMs(const String& sql, const String& value) {
  PGconn* c = PQconnectdb("");
  if (PQstatus(c) != CONNECTION_OK) Fail(PQerrorMessage(c));
  const std::string text = "EXPLAIN (ANALYZE) " + sql;
  const char* values[] = {value.c_str()};
  PGresult* r = PQexecParams(c, text.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) Fail(PQresultErrorMessage(r));
  double ms = -1;
  for (int i = 0; i < PQntuples(r); ++i)
    if (std::sscanf(PQgetvalue(r, i, 0), "Execution Time: %lf ms", &ms) == 1) break;
  PQclear(r);
  PQfinish(c);
  return ms;
}

void PesquisaGlobal5(TTestDriver& ui) {
  // Two small series crossed: the server produces the million rows as they are fetched (a single
  // series would be computed whole before the first row).
  const char* sql =
      "select (a - 1) * 1000 + b \"Código\", 'ITEM ' || ((a - 1) * 1000 + b) \"Nome\" "
      "from generate_series(1, 1000) a, generate_series(1, 1000) b";
  auto* dlg = NewForm<TF_PesquisaGlobal5>(Application);
  Clock::time_point t0 = Clock::now(), shown, clicked;
  String rewritten;
  ui.OnNextModal([&](TCustomForm*) {
    QApplication::processEvents();
    QImage image = dlg->DBGrid1->Widget()->grab().toImage();
    shown = Clock::now();
    if (dlg->DBGrid1->LoadedRowCount() == 0) Fail("the grid shows no rows");
    dlg->Word_Search->SetText("item 777777");
    clicked = Clock::now();
    ui.Click(dlg->B_Localiza);
    rewritten = dlg->Query->RewrittenSQL();
  });
  Variant r = dlg->Open(sql, 1, 2, 3, pgWordSearch, "");
  Clock::time_point closed = Clock::now();
  if (r.IsNull() || r.AsInteger() != 777777) Fail("the search did not find its row");
  Print("search_first_rows_ms", Ms(t0, shown), "ms");
  Print("search_one_row_ms", Ms(clicked, closed), "ms");
  Print("search_one_row_server_ms", ServerMs(rewritten, "%ITEM 777777%"), "ms");
  dlg->Free();
}

void PesquisaGlobal5Report(TTestDriver& ui) {
  auto* dlg = NewForm<TF_PesquisaGlobal5Report>(Application);
  dlg->parametrosPesquisa.Sql = "select 0 SEL, (a - 1) * 1000 + b \"Código\", 'ITEM ' || ((a - 1) * 1000 + b) \"Nome\" "
      "from generate_series(1, 100) a, generate_series(1, 1000) b";
  dlg->parametrosPesquisa.utilizaMultiplasSelecao = true;
  Clock::time_point t0 = Clock::now(), shown, clicked;
  ui.OnNextModal([&](TCustomForm*) {
    QApplication::processEvents();
    QImage image = dlg->cxGrid1->Grab();
    shown = Clock::now();
    if (dlg->cxGrid1->LoadedRowCount() == 0) Fail("the multi-selection grid shows no rows");
    clicked = Clock::now();
    ui.Click(dlg->b_SelecionarTodos);
    ui.Click(dlg->B_OK);
  });
  std::unique_ptr<TStringList> lista = dlg->Open();
  Clock::time_point closed = Clock::now();
  if (!lista || lista->Count() != 100000) Fail("select all did not give every row");
  Print("multisearch_first_rows_ms", Ms(t0, shown), "ms");
  Print("multisearch_select_all_ms", Ms(clicked, closed), "ms");
  dlg->Free();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TComponent holder(nullptr);
  auto* db = new TDatabase(&holder);
  db->SetDatabaseName("Data_Base");
  db->SetLoginPrompt(false);
  db->Open();
  {
    TTestDriver ui;
    Application->OnException = TExceptionEvent::FromFunction(
        nullptr, nullptr, [](TObject*, Exception* e) { Fail(std::string("error: ") + e->Message()); });
    PesquisaGlobal5(ui);
    PesquisaGlobal5Report(ui);
    Application->OnException = nullptr;
  }
  FreeApplication();
  return 0;
}
