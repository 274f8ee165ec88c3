// Figures of the data grids on the private cluster (libpq takes the server from PGHOST etc.):
//   dbgrid_first_rows_ms   opening a million-row select under a shown database grid until its
//                          first rows are painted
//   cxgrid_first_rows_ms   the same under the pack's grid with a table view
//   *_rows_loaded          rows the grid had read by then
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <iostream>
#include <locale>
#include <sstream>

#include "db/DBTables.h"
#include "ui/Forms.h"
#include "ui/data/DBGrids.h"
#include "ui/data/cxGrid.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kSelect =
    "select g id, g * 1.5 valor, 'produto ' || g descricao, date '2026-01-01' + (g % 365) dia "
    "from generate_series(1, 1000000) g";

void Print(const char* name, double value, const char* unit) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.setf(std::ios::fixed);
  out.precision(1);
  out << name << ": " << value << " " << unit << "\n";
  std::cout << out.str() << std::flush;
}

template <class Setup, class Rows>
void Measure(const char* name, Setup setup, Rows loaded) {
  TForm* form = NewForm<TForm>(nullptr);
  form->SetBounds(0, 0, 800, 600);
  auto* q = new TQuery(form);
  q->SetDatabaseName("Data_Base");
  q->SQL().SetText(kSelect);
  auto* ds = new TDataSource(form);
  ds->SetDataSet(q);
  TWinControl* grid = setup(form, ds);
  grid->SetParent(form);
  grid->SetBounds(0, 0, 800, 600);
  form->Show();
  QApplication::processEvents();
  auto t0 = Clock::now();
  q->Open();
  // The grid reads further rows when the view finds its rows do not fill it (a posted step).
  QApplication::processEvents();
  QApplication::processEvents();
  QImage shown = grid->Widget()->grab().toImage();
  auto t1 = Clock::now();
  (void)shown;
  std::string label(name);
  Print((label + "_first_rows_ms").c_str(), std::chrono::duration<double, std::milli>(t1 - t0).count(), "ms");
  Print((label + "_rows_loaded").c_str(), loaded(grid), "rows");
  form->Free();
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

  Measure(
      "dbgrid",
      [](TForm* f, TDataSource* ds) {
        auto* g = new TDBGrid(f);
        g->SetDataSource(ds);
        return static_cast<TWinControl*>(g);
      },
      [](TWinControl* g) { return static_cast<double>(static_cast<TDBGrid*>(g)->LoadedRowCount()); });
  Measure(
      "cxgrid",
      [](TForm* f, TDataSource* ds) {
        auto* g = new TcxGrid(f);
        auto* view = new TcxGridDBTableView(f);
        view->SetGrid(g);
        view->SetGroupByBox(false);
        view->DataController()->SetDataSource(ds);
        for (const char* name : {"ID", "VALOR", "DESCRICAO", "DIA"}) view->CreateColumn()->DataBinding()->SetFieldName(name);
        return static_cast<TWinControl*>(g);
      },
      [](TWinControl* g) { return static_cast<double>(static_cast<TcxGrid*>(g)->LoadedRowCount()); });
  FreeApplication();
  return 0;
}
