// The spreadsheet column chooser: its lists and buttons, and the sheets it writes through the
// spreadsheet application object, read back from the files the desktop would have opened.
#include <gtest/gtest.h>

#include <filesystem>

#include "MemoryDataSet.h"
#include "TestOpener.h"
#include "U_Export_Excel.h"
#include "XlsxReader.h"
#include "ui/TestDriver.h"

namespace fs = std::filesystem;
using xlsx_test::Opener;

namespace {

// Each call appends "value|flag", recording the order of the calls and the flag for each cell. The
// list is cleared in SetUp.
std::vector<String> maskCalls;  // "value|flag" per call of the test's masking routine
// The value becomes "***" when the flag is set; otherwise it passes through unchanged.
void MascaraDeTeste(const String& Valor, bool Mascara, String& Saida) {
  maskCalls.push_back(Valor + "|" + (Mascara ? "1" : "0"));
  Saida = Mascara ? String("***") : Valor;
}

// The owner holds the dataset and the window. Every test starts from a shown window over 5 fields
// and 2 rows.
struct ExportExcel : ::testing::Test {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TTestDriver ui;
  TMemoryDataSet* ds = nullptr;
  TF_Export_Excel* form = nullptr;
  std::vector<String> errors;

  void SetUp() override {
    // The opener records the files the desktop would open instead of opening them. It is reset
    // again in TearDown.
    Opener() = xlsx_test::TestOpener();
    maskCalls.clear();
    // Errors raised in the window's handlers are collected rather than shown, so the tests can
    // assert on their text.
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { errors.push_back(e->Message()); });
    ds = new TMemoryDataSet(owner.get());
    ds->columns = {{"CODIGO", ftString, 6}, {"PESO", ftFloat, 0}, {"DIA", ftDateTime, 0},
                   {"NOME", ftString, 30}, {"OBS", ftMemo, 0}};
    // The second row is null in PESO, DIA and OBS, so that null writing can be checked.
    ds->rows = {{"00123", "1234.5", "2026-01-05 13:45:00", "Ana", "primeira"},
                {"007", std::nullopt, std::nullopt, "Bia", std::nullopt}};
    ds->Open();
    Prepare();
    Open();
  }
  // Labels, tags and formats, as whoever builds the dataset sets them after it opens.
  void Prepare() {
    // The tag chooses how a column is written, as the OK test shows. Tag 2 gives a number with the
    // field's format and tag 3 a date. Tag 1 goes through the mask with the flag on, and tag 0 is
    // text passed through the mask with the flag off.
    Label(0, "Código", 0);
    Label(1, "Peso Líquido", 2);
    ds->Fields()[1]->SetDisplayFormat("#,##0.000");
    Label(2, "Dia", 3);
    Label(3, "Nome", 1);
    Label(4, "Observação", 0);
    ds->Fields()[4]->SetVisible(false);  // listed all the same
  }
  void TearDown() override {
    // The window is freed and nulled first; resetting the owner then frees the dataset.
    if (form) form->Free();
    form = nullptr;
    owner.reset();
    ui.ProcessEvents();
    Application->OnException = nullptr;
    // Each folder named "planilhas-..." holding a file the opener saw is removed, together with
    // the workbooks written into it.
    for (auto& f : Opener().attempted)
      if (fs::path(f).parent_path().filename().string().rfind("planilhas-", 0) == 0) fs::remove_all(fs::path(f).parent_path());
    Opener() = xlsx_test::TestOpener();
  }
  void Label(int i, const String& label, int tag) {
    ds->Fields()[i]->SetDisplayLabel(label);
    ds->Fields()[i]->SetTag(tag);
  }
  void Open() {
    form = NewForm<TF_Export_Excel>(owner.get());
    form->DataSet1 = ds;
    form->Show();
    // Processing events after Show lets the window's show handling fill its lists.
    ui.ProcessEvents();
  }
  static std::vector<String> Names(TListBox* l) { return l->Items()->ToVector(); }
  void Select(TListBox* l, std::initializer_list<int> items) {
    l->ClearSelection();
    for (int i : items) l->SetSelected(i, true);
  }
  // Fields are moved one click at a time, found by display label, so the destination order is
  // exactly the order given.
  void Choose(std::initializer_list<int> fieldsInOrder) {
    for (int f : fieldsInOrder) {
      int at = form->lbOrigem->Items()->IndexOf(ds->Fields()[f]->DisplayLabel());
      ASSERT_GE(at, 0);
      Select(form->lbOrigem, {at});
      ui.Click(form->SpeedButton1);
    }
  }
  xlsx_test::Book LastShown() {
    EXPECT_FALSE(Opener().opened.empty());
    // If nothing was opened, an empty Book is returned after a failed expectation, instead of
    // reading a missing file.
    return Opener().opened.empty() ? xlsx_test::Book{} : xlsx_test::Read(Opener().opened.back());
  }
};

// At first all 5 fields are listed, the invisible one included. Only the buttons that move out of
// the filled list are enabled, and OK stays off while the destination is empty.
TEST_F(ExportExcel, ShowingListsEveryFieldInOrderAndTheButtonsFollowTheLists) {
  EXPECT_EQ((std::vector<String>{"Código", "Peso Líquido", "Dia", "Nome", "Observação"}), Names(form->lbOrigem));
  EXPECT_TRUE(Names(form->lbDestino).empty());
  EXPECT_EQ("Planilha", form->edNomDst->Text());
  EXPECT_TRUE(form->ckNovoDst->Checked());
  EXPECT_EQ("Exportação de dados", form->Caption());
  EXPECT_TRUE(ui.IsEnabled(form->SpeedButton1));
  EXPECT_TRUE(ui.IsEnabled(form->SpeedButton2));
  EXPECT_FALSE(ui.IsEnabled(form->SpeedButton3));
  EXPECT_FALSE(ui.IsEnabled(form->SpeedButton4));
  EXPECT_FALSE(ui.IsEnabled(form->B_OK));
}

// With nothing selected, SpeedButton1 moves nothing but selects index 0 in the source list.
TEST_F(ExportExcel, MovingWithNothingSelectedMovesNothingAndSelectsTheFirstItem) {
  form->lbOrigem->ClearSelection();
  ui.Click(form->SpeedButton1);
  EXPECT_TRUE(Names(form->lbDestino).empty());
  EXPECT_EQ(0, form->GetFirstSelection(form->lbOrigem));
  EXPECT_FALSE(ui.IsEnabled(form->B_OK));
}

// Selecting 0, 1 and 2 moves them in reverse, as Dia, Peso Líquido, Código, while SpeedButton2
// appends everything left in list order.
TEST_F(ExportExcel, ABlockOfSelectedFieldsArrivesReversedWhileAllKeepsTheListOrder) {
  Select(form->lbOrigem, {0, 1, 2});
  ui.Click(form->SpeedButton1);
  EXPECT_EQ((std::vector<String>{"Dia", "Peso Líquido", "Código"}), Names(form->lbDestino));
  EXPECT_EQ((std::vector<String>{"Nome", "Observação"}), Names(form->lbOrigem));
  // The item now at the first removed index becomes the selection.
  EXPECT_EQ(0, form->GetFirstSelection(form->lbOrigem));  // the item that took the first one's place
  EXPECT_TRUE(ui.IsEnabled(form->B_OK));
  EXPECT_TRUE(ui.IsEnabled(form->SpeedButton3));

  ui.Click(form->SpeedButton2);
  EXPECT_EQ((std::vector<String>{"Dia", "Peso Líquido", "Código", "Nome", "Observação"}), Names(form->lbDestino));
  EXPECT_TRUE(Names(form->lbOrigem).empty());
  EXPECT_FALSE(ui.IsEnabled(form->SpeedButton1));
  EXPECT_FALSE(ui.IsEnabled(form->SpeedButton2));

  Select(form->lbDestino, {4});
  ui.Click(form->SpeedButton3);
  EXPECT_EQ((std::vector<String>{"Observação"}), Names(form->lbOrigem));
  // The removed index 4 lies past the 4 items left, so the selection falls to the last, index 3.
  EXPECT_EQ(3, form->GetFirstSelection(form->lbDestino));  // past the end: the new last item

  ui.Click(form->SpeedButton4);
  // Moving everything back appends the fields after "Observação", which was already in the source.
  EXPECT_EQ((std::vector<String>{"Observação", "Dia", "Peso Líquido", "Código", "Nome"}), Names(form->lbOrigem));
  EXPECT_TRUE(Names(form->lbDestino).empty());
  EXPECT_FALSE(ui.IsEnabled(form->B_OK));
  EXPECT_FALSE(ui.IsEnabled(form->SpeedButton4));
}

TEST_F(ExportExcel, ADoubleClickMovesLikeItsButtonAndDoesNothingInAnEmptyList) {
  // A double click on the empty destination moves nothing and raises nothing.
  ui.DoubleClick(form->lbDestino);
  EXPECT_EQ(5, form->lbOrigem->Count());
  EXPECT_TRUE(errors.empty());
  Select(form->lbOrigem, {1});
  form->lbOrigem->OnDblClick(form->lbOrigem);
  EXPECT_EQ((std::vector<String>{"Peso Líquido"}), Names(form->lbDestino));
  form->lbDestino->SetSelected(0, true);
  form->lbDestino->OnDblClick(form->lbDestino);
  EXPECT_TRUE(Names(form->lbDestino).empty());
  EXPECT_EQ(5, form->lbOrigem->Count());
}

TEST_F(ExportExcel, OkWritesTheChosenColumnsByTagWithABoldHeaderAndShowsTheWorkbook) {
  form->onMascarar = MascaraDeTeste;
  Choose({1, 0, 2, 3, 4});
  ui.Click(form->B_OK);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(crDefault, Screen->Cursor());
  EXPECT_TRUE(ds->Eof());
  // The gauge's maximum is the row count, 2, and its progress reaches that count.
  EXPECT_EQ(2, form->Gauge1->MaxValue());
  EXPECT_EQ(2, form->Gauge1->Progress());
  ASSERT_EQ(1u, Opener().opened.size());
  // The mask is called row by row, in the chosen column order, and only for tags 0 and 1. That
  // gives 3 calls per row, and the null OBS arrives as an empty value.
  EXPECT_EQ((std::vector<String>{"00123|0", "Ana|1", "primeira|0", "007|0", "Bia|1", "|0"}), maskCalls);

  auto book = LastShown();
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(1u, book.sheets.size());
  const auto& sh = book.sheets[0];
  EXPECT_EQ("Planilha1", sh.name);
  const char* titles[] = {"Peso Líquido", "Código", "Dia", "Nome", "Observação"};
  for (int c = 1; c <= 5; ++c) {
    ASSERT_NE(nullptr, sh.At(1, c));
    EXPECT_EQ(titles[c - 1], sh.At(1, c)->text);
    EXPECT_TRUE(sh.At(1, c)->bold);
  }
  // The display width when it is greater than the title's length, else that length.
  EXPECT_NEAR(12, sh.widths.at(1), 1.0);
  EXPECT_NEAR(6, sh.widths.at(2), 1.0);
  EXPECT_NEAR(18, sh.widths.at(3), 1.0);
  // NOME's display width of 30 beats the 4 characters of "Nome". "Observação", at 10 characters,
  // beats a memo's width, which gives 10 above.
  EXPECT_NEAR(30, sh.widths.at(4), 1.0);
  EXPECT_NEAR(10, sh.widths.at(5), 1.0);
  EXPECT_EQ("n", sh.At(2, 1)->type);
  EXPECT_DOUBLE_EQ(1234.5, sh.At(2, 1)->number);
  EXPECT_EQ("#,##0.000", sh.At(2, 1)->format);
  EXPECT_FALSE(sh.At(2, 1)->bold);
  EXPECT_EQ("s", sh.At(2, 2)->type);
  EXPECT_EQ("00123", sh.At(2, 2)->text);
  EXPECT_EQ("d", sh.At(2, 3)->type);
  EXPECT_EQ("2026-01-05T13:45:00", sh.At(2, 3)->text);
  EXPECT_EQ("***", sh.At(2, 4)->text);
  EXPECT_EQ("primeira", sh.At(2, 5)->text);
  // Null number and date: their values 0.
  EXPECT_EQ("n", sh.At(3, 1)->type);
  EXPECT_DOUBLE_EQ(0, sh.At(3, 1)->number);
  EXPECT_EQ("d", sh.At(3, 3)->type);
  // A null date is written as 0, which is 1899-12-30, the base of the date serial.
  EXPECT_EQ("1899-12-30T00:00:00", sh.At(3, 3)->text);
  EXPECT_EQ("007", sh.At(3, 2)->text);
  EXPECT_EQ(3, sh.maxRow);
}

// An unticked ckNovoDst adds a sheet to the current workbook, and a ticked one starts a new
// workbook. ContPlan counts sheets across all workbooks, so the names run Planilha1 to Planilha3.
TEST_F(ExportExcel, NovaPastaClearedAddsASheetAfterTheLastAndTickedStartsANewWorkbook) {
  Choose({0});
  form->ckNovoDst->SetChecked(false);
  ui.Click(form->B_OK);  // the new instance has no workbook: one is created all the same
  ui.Click(form->B_OK);
  form->ckNovoDst->SetChecked(true);
  ui.Click(form->B_OK);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(3u, Opener().opened.size());
  auto second = xlsx_test::Read(Opener().opened[1]);
  ASSERT_TRUE(second.ok) << second.error;
  ASSERT_EQ(2u, second.sheets.size());
  EXPECT_EQ("Planilha1", second.sheets[0].name);
  EXPECT_EQ("Planilha2", second.sheets[1].name);
  EXPECT_EQ("Código", second.sheets[1].At(1, 1)->text);
  auto third = xlsx_test::Read(Opener().opened[2]);
  ASSERT_TRUE(third.ok) << third.error;
  ASSERT_EQ(1u, third.sheets.size());
  EXPECT_EQ("Planilha3", third.sheets[0].name);
  EXPECT_NE(fs::path(Opener().opened[1]).filename(), fs::path(Opener().opened[2]).filename());
  EXPECT_EQ(3, form->ContPlan);
}

// An empty name gives "Plan" plus the counter. Showing the window again resets the name and both
// lists.
TEST_F(ExportExcel, AnEmptySheetNameGivesPlanAndShowingAgainPutsPlanilhaBack) {
  Choose({0});
  form->edNomDst->SetText("");
  ui.Click(form->B_OK);
  auto book = LastShown();
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ("Plan1", book.sheets.at(0).name);
  form->Hide();
  form->Show();
  EXPECT_EQ("Planilha", form->edNomDst->Text());
  EXPECT_EQ(5, form->lbOrigem->Count());
  EXPECT_TRUE(Names(form->lbDestino).empty());
}

// With every tag 0, every data cell is text: 5 columns times 2 rows make 10 mask calls, each with
// the flag at 0.
TEST_F(ExportExcel, FieldsThatAllKeepTagZeroAreWrittenAsTextThroughTheMaskWithTheFlagOff) {
  for (int i = 0; i < ds->FieldCount(); ++i) ds->Fields()[i]->SetTag(0);
  form->onMascarar = MascaraDeTeste;
  ui.Click(form->SpeedButton2);
  ui.Click(form->B_OK);
  auto book = LastShown();
  ASSERT_TRUE(book.ok) << book.error;
  for (const auto& [pos, cell] : book.sheets.at(0).cells)
    if (pos.first > 1) {
      EXPECT_EQ("s", cell.type) << pos.first << "," << pos.second;
    }
  EXPECT_EQ(10u, maskCalls.size());
  for (const auto& call : maskCalls) EXPECT_EQ('0', call.back()) << call;
}

TEST_F(ExportExcel, ClosingTheWindowSendsQuitToItsApplicationEvenWithTheWorkbookUnsaved) {
  Choose({0});
  ui.Click(form->B_OK);
  // After OK the spreadsheet application object is active; freeing the window quits it, and the
  // lookup then throws.
  EXPECT_NO_THROW(GetActiveOleObject("Excel.Application"));
  form->Free();
  form = nullptr;
  EXPECT_THROW(GetActiveOleObject("Excel.Application"), EOleSysError);
}

// When the opener reports no program, the error reaches the handler, the cursor is restored, the
// window stays open and XLApp stays empty. Once the program is installed, a retry succeeds with no
// new error.
TEST_F(ExportExcel, WithoutASpreadsheetProgramTheErrorReachesTheHandlerAndTheWindowStaysOpen) {
  Opener().installed = false;
  Choose({0});
  ui.Click(form->B_OK);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("programa de planilhas")) << errors[0];
  EXPECT_EQ(crDefault, Screen->Cursor());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->XLApp.IsEmpty());
  EXPECT_TRUE(Opener().opened.empty());
  Opener().installed = true;
  ui.Click(form->B_OK);
  EXPECT_EQ(1u, errors.size());
  EXPECT_EQ(1u, Opener().opened.size());
}

// The name with its counter, "Vendas/Compras1", is refused and named in the error. A name of 40
// letters is refused too, and nothing is opened either time.
TEST_F(ExportExcel, ASheetNameTheSpreadsheetRefusesFailsWithoutShowingAnything) {
  Choose({0});
  form->edNomDst->SetText("Vendas/Compras");
  ui.Click(form->B_OK);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("Vendas/Compras1")) << errors[0];
  EXPECT_TRUE(Opener().opened.empty());
  form->edNomDst->SetText(String(40, 'x'));
  ui.Click(form->B_OK);
  EXPECT_EQ(2u, errors.size());
  EXPECT_TRUE(Opener().opened.empty());
}

TEST_F(ExportExcel, MoreColumnsThanASheetHoldsAreRefusedBeforeAnythingStarts) {
  form->Free();
  form = nullptr;
  ds = new TMemoryDataSet(owner.get());
  // 16385 columns is one more than the 16384 the error names. The export is refused before XLApp
  // is created.
  const int n = 16385;
  TMemoryDataSet::Row row;
  for (int i = 0; i < n; ++i) {
    ds->columns.push_back({"C" + IntToStr(i), ftFloat, 0});
    row.push_back("1");
  }
  ds->rows = {row};
  ds->Open();
  Open();
  ui.Click(form->SpeedButton2);
  ASSERT_EQ(n, form->lbDestino->Count());
  ui.Click(form->B_OK);
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("16384")) << errors[0];
  EXPECT_TRUE(form->XLApp.IsEmpty());
  EXPECT_TRUE(Opener().opened.empty());
}

TEST_F(ExportExcel, ADatasetWithoutRowsGivesASheetWithTheHeaderAlone) {
  form->Free();
  form = nullptr;
  ds->Close();
  ds->rows.clear();
  ds->Open();
  // Prepare runs again after the dataset is reopened, so the reopened fields get their labels and
  // tags back.
  Prepare();
  Open();
  ui.Click(form->SpeedButton2);
  ui.Click(form->B_OK);
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto book = LastShown();
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(1, book.sheets.at(0).maxRow);
  EXPECT_EQ("Código", book.sheets.at(0).At(1, 1)->text);
}

}  // namespace
