// The export dialog: the path check, the format's export and the PDF file's name.
#include <gtest/gtest.h>

#include "MemoryDataSet.h"
#include "U_RelatorioExportar.h"
#include "ui/TestDriver.h"

namespace {

// The dialog's ExportarExcel and ExportarPdf are replaced with recorders, so a test sees which
// export ran and with which path, and no file is written. The Excel recorder also checks that it
// got the dialog's query.
struct RelatorioExportar : ::testing::Test {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TTestDriver ui;
  TMemoryDataSet* query = nullptr;
  TF_RelatorioExportar* form = nullptr;
  std::vector<String> errors;
  std::vector<String> excel, pdf;  // the paths each export got

  void SetUp() override {
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { errors.push_back(e->Message()); });
    query = new TMemoryDataSet(owner.get());
    form = NewForm<TF_RelatorioExportar>(owner.get());
    form->Q_Registro = query;
    form->ExportarExcel = [this](TDataSet* q, const String& path) {
      EXPECT_EQ(query, q);
      excel.push_back(path);
    };
    form->ExportarPdf = [this](TppReport*, const String& path) { pdf.push_back(path); };
    form->Show();
    ui.ProcessEvents();
  }
  void TearDown() override {
    owner.reset();
    ui.ProcessEvents();
    Application->OnException = nullptr;
  }
  void Save(const String& path) {
    form->caminho->SetText(path);
    ui.Click(form->B_Localiza);
  }
};

TEST_F(RelatorioExportar, ShowingChoosesExcelAndTheToolbarShowsOnlySaveAndLeave) {
  EXPECT_EQ("Exportar", form->Caption());
  EXPECT_EQ(0, form->cxComboFormaExportar->ItemIndex());
  EXPECT_EQ((std::vector<String>{"Excel", "PDF"}), form->cxComboFormaExportar->Items()->ToVector());
  EXPECT_EQ("&Salvar", ui.CaptionOf(form->B_Localiza));
  EXPECT_TRUE(ui.IsVisible(form->B_Sair));
  EXPECT_FALSE(ui.IsVisible(form->b_detalhe));
  EXPECT_FALSE(ui.IsVisible(form->b_imprime));
  EXPECT_FALSE(ui.IsVisible(form->b_grafico));
}

TEST_F(RelatorioExportar, AnEmptyOrBlankPathIsRefusedWithTheMessageAndNothingIsExported) {
  // A path of only spaces is refused like an empty one, and focus goes back to the path field each
  // time.
  for (const String& path : {String(""), String("   ")}) {
    ui.ClearDialogs();
    Save(path);
    ASSERT_EQ(1, ui.MessageCount()) << "[" << path << "]";
    EXPECT_EQ("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", ui.LastMessage().text);
    EXPECT_EQ(TDialogIcon::Information, ui.LastMessage().icon);
    EXPECT_TRUE(ui.HasFocus(form->caminho));
  }
  EXPECT_TRUE(excel.empty());
  EXPECT_TRUE(pdf.empty());
}

TEST_F(RelatorioExportar, ExcelRunsTheSpreadsheetExportWithThePathAsTyped) {
  Save("/tmp/relatorio");
  // The path is passed on exactly as typed, with no extension added for Excel.
  EXPECT_EQ(std::vector<String>{"/tmp/relatorio"}, excel);
  EXPECT_TRUE(pdf.empty());
  EXPECT_EQ(0, ui.MessageCount());
  EXPECT_TRUE(form->Visible());  // the dialog stays open for another export
}

TEST_F(RelatorioExportar, ThePdfFileIsNamedWithOnePdfExtension) {
  // Worked cases: no extension gains ".pdf", and ".xlsx" is replaced. ".pdf" is kept in any letter
  // case. Any other extension stays, with ".pdf" appended, so "/tmp/relatorio.txt" becomes
  // "/tmp/relatorio.txt.pdf".
  form->cxComboFormaExportar->SetItemIndex(1);
  struct Case {
    String typed, written;
  } cases[] = {
      {"/tmp/relatorio", "/tmp/relatorio.pdf"},
      {"/tmp/relatorio.xlsx", "/tmp/relatorio.pdf"},  // the save dialog's default extension
      {"/tmp/relatorio.pdf", "/tmp/relatorio.pdf"},
      {"/tmp/RELATORIO.PDF", "/tmp/RELATORIO.PDF"},
      {"/tmp/relatorio.txt", "/tmp/relatorio.txt.pdf"},
  };
  for (const auto& c : cases) {
    pdf.clear();
    Save(c.typed);
    EXPECT_EQ(std::vector<String>{c.written}, pdf) << c.typed;
  }
  EXPECT_TRUE(excel.empty());
}

TEST_F(RelatorioExportar, NoFormatChosenRunsThePdfExport) {
  // Index -1 takes the PDF route, so the Excel route needs index 0.
  form->cxComboFormaExportar->SetItemIndex(-1);
  Save("/tmp/a");
  EXPECT_EQ(std::vector<String>{"/tmp/a.pdf"}, pdf);
}

TEST_F(RelatorioExportar, TheFileButtonPutsTheChosenNameIntoThePath) {
  // The file dialog defaults to xlsx, and cancelling it leaves the typed path unchanged.
  ui.AnswerNextFileDialog("/tmp/escolhido.xlsx");
  ui.Click(form->b_arquivo);
  EXPECT_EQ("/tmp/escolhido.xlsx", form->caminho->Text());
  ASSERT_FALSE(ui.Dialogs().empty());
  EXPECT_EQ("xlsx", ui.Dialogs().back().defaultExt);
  ui.CancelNextFileDialog();
  ui.Click(form->b_arquivo);
  EXPECT_EQ("/tmp/escolhido.xlsx", form->caminho->Text());
}

TEST_F(RelatorioExportar, AnExportThatFailsReachesTheHandlerAndTheDialogStaysOpen) {
  // The exception reaches the application handler instead of leaving Click, and the dialog stays
  // open.
  form->ExportarExcel = [](TDataSet*, const String&) { throw Exception("disco cheio"); };
  Save("/tmp/a.xlsx");
  EXPECT_EQ(std::vector<String>{"disco cheio"}, errors);
  EXPECT_TRUE(form->Visible());
}

}  // namespace
