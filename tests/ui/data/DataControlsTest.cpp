// The data-aware controls on the demo database, driven as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>

#include "../../db/DbTestSupport.h"
#include "Screenshots.h"
#include "db/DBTables.h"
#include "rtl/DateUtils.h"
#include "ui/TestDriver.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/DBGrids.h"
#include "ui/data/cxEdit.h"
#include "ui/data/cxGrid.h"

namespace {

// The database every query of the sample names; libpq finds the server from the environment.
TDatabase* TestDatabase() {
  static TComponent holder(nullptr);
  static TDatabase* db = [] {
    auto* d = new TDatabase(&holder);
    d->SetName("Database1");
    d->SetDatabaseName("Data_Base");
    d->SetLoginPrompt(false);
    EnableRoleAfterConnect(d);
    return d;
  }();
  return db;
}

TQuery* NewQuery(TComponent* owner, const String& name, const String& sql) {
  auto* q = new TQuery(owner);
  q->SetName(name);
  q->SetDatabaseName("Data_Base");
  q->SQL().SetText(sql);
  return q;
}

TDataSource* NewSource(TComponent* owner, const String& name, TDataSet* ds) {
  auto* s = new TDataSource(owner);
  s->SetName(name);
  s->SetDataSet(ds);
  return s;
}

}  // namespace

class TF_DataSample : public TForm {
 public:
  explicit TF_DataSample(TComponent* owner) : TForm(owner) {
    TestDatabase();
    Q_Empresa = NewQuery(this, "Q_Empresa",
                         "select e.codigo_empresa,\n"
                         "to_char(e.codigo_empresa,'09')||' - '||e.razao_social razao_social\n"
                         "from   quorm_fis.empresa e\n"
                         "where  quorm.permissao_empresa(e.codigo_empresa) = 1\n"
                         "order by 1");
    NewSource(this, "DS_Empresa", Q_Empresa);
    Query = NewQuery(this, "Query", "select n numero, 'linha ' || n texto from generate_series(1, 50) n");
    NewSource(this, "DataSource1", Query);
    Q_Familia = NewQuery(this, "Q_Familia",
                         "select 0 sel, codigo_familia, descricao, ativo from quorm_pcp.familia order by codigo_familia");
    NewSource(this, "DS_Familia", Q_Familia);
  }

  TQuery* Q_Empresa;
  TQuery* Query;
  TQuery* Q_Familia;
  TDBLookupComboBox* dbLookEmpresa = nullptr;
  TcxDateEdit* cxDataInicial = nullptr;
  TcxComboBox* cxComboFormaExportar = nullptr;
  TcxRadioGroup* rdgTipo = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TcxGrid* cxGrid1 = nullptr;
  TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  TcxGridColumn* grdAtivo = nullptr;

  int lookupClicks = 0, radioClicks = 0, gridDblClicks = 0, viewDblClicks = 0;
  std::vector<String> titleClicks;

  void dbLookEmpresaClick(TObject*) { ++lookupClicks; }
  void rdgTipoClick(TObject*) { ++radioClicks; }
  void DBGrid1DblClick(TObject*) { ++gridDblClicks; }
  void cxGrid1DBTableView1DblClick(TObject*) { ++viewDblClicks; }
  // As the search dialogs sort: the clicked column's name, then the statement reopened.
  void DBGrid1TitleClick(TColumn* Column) {
    titleClicks.push_back(Column->FieldName() + "@" + IntToStr(Column->Index()));
    Query->SQL().SetText("select n numero, 'linha ' || n texto from generate_series(1, 50) n order by 1 desc");
    Query->Open();
    titleClicks.back() += "/" + Column->FieldName();  // the column outlives the reopening
  }
  // White on dark blue for the focused row; red text for inactive rows, black for the others.
  void cxGrid1DBTableView1CustomDrawCell(TcxCustomGridTableView*, TcxCanvas* ACanvas,
                                         TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    if (AViewInfo->GridRecord->Selected()) {
      ACanvas->Brush.Color = 6956042;
      ACanvas->Font.SetColor(clWhite);
    } else {
      ACanvas->Brush.Color = clWhite;
      ACanvas->Font.SetColor(AViewInfo->GridRecord->DisplayTexts(grdAtivo->Index()) != "1" ? clRed : clBlack);
    }
    ACanvas->FillRect(AViewInfo->Bounds);
  }
};

static const bool kSampleRegistered =
    TClassRegistration<TF_DataSample, TForm>()
        .Field("dbLookEmpresa", &TF_DataSample::dbLookEmpresa)
        .Field("cxDataInicial", &TF_DataSample::cxDataInicial)
        .Field("cxComboFormaExportar", &TF_DataSample::cxComboFormaExportar)
        .Field("rdgTipo", &TF_DataSample::rdgTipo)
        .Field("DBGrid1", &TF_DataSample::DBGrid1)
        .Field("cxGrid1", &TF_DataSample::cxGrid1)
        .Field("cxGrid1DBTableView1", &TF_DataSample::cxGrid1DBTableView1)
        .Field("grdAtivo", &TF_DataSample::grdAtivo)
        .Handler("dbLookEmpresaClick", &TF_DataSample::dbLookEmpresaClick)
        .Handler("rdgTipoClick", &TF_DataSample::rdgTipoClick)
        .Handler("DBGrid1DblClick", &TF_DataSample::DBGrid1DblClick)
        .Handler("DBGrid1TitleClick", &TF_DataSample::DBGrid1TitleClick)
        .Handler("cxGrid1DBTableView1DblClick", &TF_DataSample::cxGrid1DBTableView1DblClick)
        .Handler("cxGrid1DBTableView1CustomDrawCell", &TF_DataSample::cxGrid1DBTableView1CustomDrawCell)
        .Register();

// A click on a title as the window system delivers it: to the title bar itself.
static void ClickTitle(QTableView* t, int visibleColumn) {
  QHeaderView* h = t->horizontalHeader();
  QPointF p(h->sectionViewportPosition(visibleColumn) + h->sectionSize(visibleColumn) / 2, h->height() / 2);
  QPointF g = h->viewport()->mapToGlobal(p);
  QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(h->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(h->viewport(), &release);
  QApplication::processEvents();
}

class DataControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = NewForm<TF_DataSample>(nullptr);
    form->Q_Empresa->Open();
    form->Query->Open();
    form->Q_Familia->Open();
    form->Show();
    ui.ProcessEvents();
  }
  void TearDown() override {
    form->Free();
    ui.ProcessEvents();
  }
  TTestDriver ui;
  TF_DataSample* form = nullptr;
};

TEST_F(DataControlsTest, LookupListMovesItsDatasetAndSelectsByKey) {
  TDBLookupComboBox* list = form->dbLookEmpresa;
  TQuery* q = form->Q_Empresa;
  ASSERT_EQ(list->ItemCount(), 3);  // company 4 is not the user's
  EXPECT_EQ(list->ItemIndex(), -1);

  list->SetKeyValue(Variant(2.0));
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
  EXPECT_NE(list->Text().find("Encantado"), String::npos);

  // A key no row has: no entry, and the dataset stays where it was.
  list->SetKeyValue(Variant(4.0));
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Text(), "");
  EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);

  // The user's choice by key: the next entry, OnClick, the dataset on that row.
  list->SetKeyValue(Variant(1.0));
  ui.Focus(list);
  ui.PressKey(VK_DOWN);
  EXPECT_EQ(form->lookupClicks, 1);
  EXPECT_EQ(list->KeyValue().AsDouble(), 2.0);
  EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);

  // Reopening keeps the key and shows the same entry.
  q->Close();
  EXPECT_EQ(list->ItemCount(), 0);
  q->Open();
  EXPECT_EQ(list->ItemCount(), 3);
  EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(DataControlsTest, GridOverMillionRowsShowsFirstRowsWithoutReadingTheRest) {
  TQuery* q = form->Query;
  q->SQL().SetText("select n numero, 'linha ' || n texto from generate_series(1, 1000000) n");
  q->Open();
  ui.ProcessEvents();
  TDBGrid* grid = form->DBGrid1;
  EXPECT_EQ(grid->CellText(0, 0), "1");
  EXPECT_EQ(grid->CellText(0, 1), "linha 1");
  EXPECT_GT(grid->LoadedRowCount(), 0);
  EXPECT_LT(grid->LoadedRowCount(), 1000);
  EXPECT_FALSE(q->AllRowsFetched());
  EXPECT_LT(q->FetchedRowCount(), 1000);

  // Moving down past the loaded rows reads on, a page at a time.
  ui.Focus(grid);
  int before = grid->LoadedRowCount();
  for (int i = 0; i < before + 3; ++i) ui.PressKey(VK_DOWN);
  EXPECT_EQ(q->RecNo(), before + 4);
  EXPECT_GT(grid->LoadedRowCount(), before);
  EXPECT_FALSE(q->AllRowsFetched());

  // Scrolling to the bottom of what is loaded reads the next rows, and only those.
  int loaded = grid->LoadedRowCount();
  grid->View()->scrollToBottom();
  ui.ProcessEvents();
  EXPECT_GT(grid->LoadedRowCount(), loaded);
  EXPECT_LT(grid->LoadedRowCount(), loaded + 1000);
  EXPECT_EQ(q->RecNo(), before + 4);  // scrolling does not move the current row
}

TEST_F(DataControlsTest, GridKeysMoveRowAndColumn) {
  TDBGrid* grid = form->DBGrid1;
  ui.Focus(grid);
  ui.PressKey(VK_DOWN);
  ui.PressKey(VK_DOWN);
  EXPECT_EQ(form->Query->RecNo(), 3);
  ui.PressKey(VK_UP);
  EXPECT_EQ(form->Query->RecNo(), 2);
  ui.PressKey(VK_RIGHT);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_EQ(grid->SelectedField()->FieldName(), "TEXTO");
  ui.PressKey(VK_RIGHT);  // already on the last column
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_TRUE(ui.HasFocus(grid));  // arrows stay in the grid
  // Enter is the window's: the grid keeps its row and column.
  ui.PressKey(VK_RETURN);
  EXPECT_EQ(form->Query->RecNo(), 2);
}

TEST_F(DataControlsTest, TitleClickReportsItsColumnAndReopenedRowsShowFromTheFirst) {
  TDBGrid* grid = form->DBGrid1;
  ui.Focus(grid);
  ui.PressKey(VK_DOWN);
  TRect r = grid->TitleRect(1);
  ui.ClickAt(grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  ASSERT_EQ(form->titleClicks.size(), 1u);
  EXPECT_EQ(form->titleClicks[0], "TEXTO@1/TEXTO");
  EXPECT_EQ(form->Query->RecNo(), 1);
  EXPECT_EQ(grid->CellText(0, 0), "50");

  // A click on a cell moves the dataset there; a double click reaches OnDblClick.
  TRect cell = grid->CellRect(2, 0);
  ui.ClickAt(grid, cell.Left + 4, cell.Top + 4);
  EXPECT_EQ(form->Query->RecNo(), 3);
  ui.DoubleClick(grid);
  EXPECT_EQ(form->gridDblClicks, 1);

  // The title bar's own click reports the column too.
  ClickTitle(grid->View(), 0);
  ASSERT_EQ(form->titleClicks.size(), 2u);
  EXPECT_EQ(form->titleClicks[1], "NUMERO@0/NUMERO");
}

TEST_F(DataControlsTest, CheckBoxColumnMarksOnlyTheLocalCopy) {
  TcxGrid* grid = form->cxGrid1;
  TQuery* q = form->Q_Familia;
  TRect c1 = grid->CellRect(1, 0), c3 = grid->CellRect(3, 0);
  ui.ClickAt(grid, (c1.Left + c1.Right) / 2, (c1.Top + c1.Bottom) / 2);
  ui.ClickAt(grid, (c3.Left + c3.Right) / 2, (c3.Top + c3.Bottom) / 2);
  // Space ticks the focused row's box; a second time unticks it.
  ui.Focus(grid);
  ui.PressKey(VK_UP);
  ui.PressKey(VK_SPACE);
  ui.PressKey(VK_SPACE);
  // The active flag of the first row is cleared in the copy.
  TRect a0 = grid->CellRect(0, 3);
  ui.ClickAt(grid, (a0.Left + a0.Right) / 2, (a0.Top + a0.Bottom) / 2);

  std::vector<int> marked;
  q->First();
  while (!q->Eof()) {
    if (q->FieldByName("SEL")->AsString() == "1") marked.push_back(q->FieldByName("CODIGO_FAMILIA")->AsInteger());
    q->Next();
  }
  EXPECT_EQ(marked, (std::vector<int>{2, 4}));
  q->First();
  EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "0");

  // The database still has the first family active; reopening forgets the marks.
  TQuery* check = NewQuery(form, "QCheck", "select ativo from quorm_pcp.familia where codigo_familia = 1");
  check->Open();
  EXPECT_EQ(check->Fields()[0]->AsString(), "1");
  q->Close();
  q->Open();
  EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "1");
  EXPECT_EQ(q->FieldByName("SEL")->AsString(), "0");
}

TEST_F(DataControlsTest, CustomDrawColoursReachTheRenderedCells) {
  TcxGrid* grid = form->cxGrid1;
  form->grdAtivo->SetVisible(false);  // the handler reads the hidden column as the dialog does
  form->Q_Familia->SetRecNo(2);
  ui.ProcessEvents();
  QImage img = grid->Grab();
  auto at = [&](int row, int col) {
    TRect r = grid->CellRect(row, col);
    return img.pixelColor(r.Left + 2, r.Top + 2);
  };
  EXPECT_EQ(at(1, 2), QColor(10, 36, 106));  // the focused row
  EXPECT_EQ(at(0, 2), QColor(Qt::white));
  // Text pixels: red only in the inactive row (family 5, the last row).
  auto hasRed = [&](int row) {
    TRect r = grid->CellRect(row, 2);
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        QColor c = img.pixelColor(x, y);
        if (c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
      }
    return false;
  };
  EXPECT_TRUE(hasRed(4));
  EXPECT_FALSE(hasRed(0));
}

TEST_F(DataControlsTest, FooterCountsUnderItsColumnAndNoGroupByBox) {
  TcxGrid* grid = form->cxGrid1;
  EXPECT_FALSE(grid->GroupByBoxShowing());
  EXPECT_TRUE(grid->FooterShowing());
  EXPECT_EQ(grid->FooterText(1), "Total:5");
  EXPECT_EQ(grid->FooterText(0), "");
  // Captions come from the field names; the check-box column's was set empty.
  TcxGridDBTableView* view = form->cxGrid1DBTableView1;
  EXPECT_EQ(view->Columns(1)->Caption(), "CODIGO_FAMILIA");
  EXPECT_EQ(view->Columns(0)->Caption(), "");
  // Hiding a column takes it out of the grid; a double click reaches the view's handler.
  view->Columns(2)->SetVisible(false);
  EXPECT_EQ(view->VisibleColumnCount(), 3);
  EXPECT_EQ(grid->FooterText(1), "Total:5");
  ui.DoubleClick(grid);
  EXPECT_EQ(form->viewDblClicks, 1);
  // Pressing a title leaves the focused row where it is.
  form->Q_Familia->SetRecNo(3);
  ClickTitle(grid->TableView(), 1);
  EXPECT_EQ(form->Q_Familia->RecNo(), 3);
}

TEST_F(DataControlsTest, ColumnsBindByPositionAndFitTheirContent) {
  TcxGridDBTableView* view = form->cxGrid1DBTableView1;
  TcxGridColumn* c = view->Columns(2);
  c->DataBinding()->SetFieldIndex(1);
  EXPECT_EQ(c->DataBinding()->Field()->FieldName(), "CODIGO_FAMILIA");
  EXPECT_EQ(c->DisplayText(4), "5");
  // Sharing the grid's width: shares in proportion to the widths, filling the width.
  view->Columns(0)->SetWidth(40);
  view->Columns(1)->SetWidth(80);
  view->Columns(2)->SetWidth(120);
  view->Columns(3)->SetWidth(160);
  QTableView* t = form->cxGrid1->TableView();
  int sum = 0;
  for (int i = 0; i < 4; ++i) sum += t->columnWidth(i);
  EXPECT_EQ(sum, t->viewport()->width());
  EXPECT_NEAR(t->columnWidth(3), 4 * t->columnWidth(0), 4);

  view->SetColumnAutoWidth(false);
  view->ApplyBestFit();
  EXPECT_EQ(t->columnWidth(3), view->Columns(3)->Width());
  EXPECT_GT(view->Columns(3)->Width(), 0);
  EXPECT_LT(view->Columns(0)->Width(), view->Columns(3)->Width() + 40);
}

TEST_F(DataControlsTest, DateEditValidatesItsText) {
  TcxDateEdit* e = form->cxDataInicial;
  struct Case {
    const char* typed;
    bool valid;
    bool empty;
  } cases[] = {
      {"15032026", true, false},  // the slashes are the mask's
      {"15/03/2026", true, false},  // typed slashes step over the mask's
      {"31022026", false, false},  // no such day
      {"1503", false, false},      // not complete
      {"", true, true},
  };
  for (const Case& c : cases) {
    e->SetText("");
    if (*c.typed) ui.Type(e, c.typed);
    EXPECT_EQ(e->ValidateEdit(true), c.valid) << c.typed;
    EXPECT_EQ(e->IsEmpty(), c.empty) << c.typed;
    if (!c.valid || c.empty) {
      EXPECT_EQ(e->Date(), NullDate) << c.typed;
    }
  }
  e->SetText("");
  ui.Type(e, "15032026");
  TDateTime d;
  ASSERT_TRUE(TryEncodeDate(2026, 3, 15, d));
  EXPECT_EQ(e->Date(), d);
  EXPECT_EQ(e->Text(), "15/03/2026");
  e->SetDate(NullDate);
  EXPECT_TRUE(e->EditValue().IsNull());
  e->SetDate(d + 1);
  EXPECT_EQ(e->Text(), "16/03/2026");
  // The calendar opens on the edit's date; a day chosen there becomes the date.
  e->DropDown();
  EXPECT_TRUE(e->DroppedDown());
  e->ChooseFromCalendar(d - 14);
  EXPECT_FALSE(e->DroppedDown());
  EXPECT_EQ(e->Text(), "01/03/2026");
}

TEST_F(DataControlsTest, ComboBoxAndRadioGroup) {
  TcxComboBox* cb = form->cxComboFormaExportar;
  cb->SetItemIndex(1);
  EXPECT_EQ(cb->Text(), "PDF");
  cb->SetItemIndex(-1);
  ui.Type(cb, "CSV");
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(cb->Text(), "CSV");

  TcxRadioGroup* rg = form->rdgTipo;
  EXPECT_EQ(rg->Columns(), 2);
  EXPECT_EQ(rg->EditValue().AsString(), "A");
  ui.ClickRadioItem(rg, 1);
  EXPECT_EQ(rg->ItemIndex(), 1);
  EXPECT_EQ(rg->EditValue().AsString(), "S");
  EXPECT_EQ(form->radioClicks, 1);
}

// The sample window over the demo data, saved for a look (not compared).
TEST_F(DataControlsTest, SampleWindowScreenshot) {
  form->dbLookEmpresa->SetKeyValue(Variant(1.0));
  form->cxDataInicial->SetDate(Date());
  form->cxComboFormaExportar->SetItemIndex(0);
  form->Q_Familia->SetRecNo(2);
  String file = quorm_test::ScreenshotFile("data_sample", true);
  EXPECT_TRUE(TTestDriver::SaveScreenshot(form, file));
}
