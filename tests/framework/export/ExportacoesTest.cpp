// The report-filter base's exports: the spreadsheet through the application object, the file
// written row by row, the PDF file, and the export dialog running them on its own hidden window.
// Every file is read back by an independent reader (openpyxl, pdftotext).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "C_Print_Form5.h"
#include "MemoryDataSet.h"
#include "TestOpener.h"
#include "U_RelatorioExportar.h"
#include "XlsxReader.h"
#include "report/Pipeline.h"
#include "report/Report.h"
#include "ui/TestDriver.h"

namespace fs = std::filesystem;
using xlsx_test::Opener;

namespace {

// These are the exact dialog texts the export code shows: the overwrite question, the success
// message and the start of the file-error message. Tests compare against them word for word.
const char* const kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const char* const kExportado = "Relatório exportado com sucesso";
const char* const kErroArquivo =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";

// Reads the whole file as bytes. It is used to prove that a refused or failed export left a file's
// earlier content as it was.
String ReadAll(const String& file) {
  std::ifstream in(file, std::ios::binary);
  return String((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs pdftotext and reads its output from stdout ("-"). A timeout of one minute or a nonzero exit
// gives a marker text that no search in these tests expects, so a failure shows up as a failed
// find.
String PdfText(const String& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", QString::fromStdString(file), "-"});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return "<pdftotext failed>";
  return p.readAllStandardOutput().toStdString();
}

// The disk fills up after this many bytes of any file the process writes.
struct DiscoCheio {
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
  // Lowers only the soft limit RLIMIT_FSIZE and keeps the hard limit from old. SIGXFSZ is set to
  // ignored before the limit drops, so a write past the limit fails with an error instead of
  // killing the test process. For example, DiscoCheio(2048) lets the first 2048 bytes of a file
  // through.
  explicit DiscoCheio(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  // Undoes the constructor in reverse order. The limit comes back first, so no write can hit it
  // while the default SIGXFSZ action is restored.
  ~DiscoCheio() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
};

// owner holds every component SetUp creates, and TearDown frees them all in one go. errors
// collects the messages that reach the application's exception handler. This lets a test tell a
// handled exception from one that leaves the call (EXPECT_THROW).
struct Exportacoes : ::testing::Test {
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TTestDriver ui;
  QTemporaryDir dir;
  TMemoryDataSet* ds = nullptr;
  TF_Print_Form5* form = nullptr;
  TppReport* report = nullptr;
  std::vector<String> errors;

  void SetUp() override {
    // Each test gets a fresh opener, so installed, attempted and opened start from their defaults
    // whatever the last test changed.
    Opener() = xlsx_test::TestOpener();
    // TearDown clears this handler, so the lambda's captured this never outlives the fixture.
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { errors.push_back(e->Message()); });
    ds = new TMemoryDataSet(owner.get());
    // There is one column per cell kind the exports treat differently: text with leading zeros,
    // float, integer, date, date-time and a 40-character text.
    ds->columns = {{"CODIGO", ftString, 6},   {"PESO", ftFloat, 0},  {"QTDE", ftInteger, 0},
                   {"DIA", ftDate, 0},        {"MOMENTO", ftDateTime, 0}, {"NOME", ftString, 40}};
    // Values use the dataset's canonical text. The second row is Null in every column but CODIGO,
    // so each export's handling of Null is checked for every type.
    ds->rows = {{"00123", "1234.5", "7", "2026-01-05 00:00:00", "2026-01-05 13:45:00", "cliente de nome bem comprido"},
                {"007", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    ds->Open();
    // Field 1 gets a display label, so a header of "Peso Líquido" rather than "PESO" shows that
    // the headers use display labels.
    ds->Fields()[1]->SetDisplayLabel("Peso Líquido");
    form = NewForm<TF_Print_Form5>(owner.get());
    // This is a minimal report: one pipeline row and a header band with one label. The label's
    // caption is the text the PDF tests search for.
    report = new TppReport(owner.get());
    report->SetName("ppRelatorio");
    auto* pipe = new TppMemoryPipeline(owner.get());
    pipe->SetFieldNames({"PRODUTO"});
    pipe->AddRow({Variant(String("Linguiça toscana"))});
    report->SetDataPipeline(pipe);
    auto* header = new TppHeaderBand(owner.get());
    header->SetHeight(20);
    header->SetReport(report);
    auto* label = new TppLabel(owner.get());
    label->SetCaption("Relatório de Produção (SIF)");
    label->SetWidth(120);
    label->SetHeight(6);
    label->SetBand(header);
  }
  // owner is freed before ProcessEvents, so events queued by the frees run while the handler still
  // collects errors. The handler and the opener are reset after that.
  void TearDown() override {
    owner.reset();
    ui.ProcessEvents();
    Application->OnException = nullptr;
    Opener() = xlsx_test::TestOpener();
  }
  // Gives an absolute path inside the test's temporary directory, which is deleted with the
  // fixture.
  String Path(const char* name) const { return dir.filePath(name).toStdString(); }
  // Collects the texts of all recorded messages, in order, so a test can compare a whole dialog
  // sequence.
  std::vector<String> Texts() const {
    std::vector<String> t;
    for (const auto& m : ui.Messages()) t.push_back(m.text);
    return t;
  }
};

// --- the file written row by row ----------------------------------------------------------------

TEST_F(Exportacoes, Excel2WritesTypedCellsOnRelatorioBesideAnEmptySheetAndAsksToShowIt) {
  const String file = Path("relatorio.xlsx");
  // No answers the "view the spreadsheet?" question, so nothing is opened and exactly one message
  // is shown.
  ui.AnswerNextMessage(mrNo);
  form->exportar_excel2(ds, file);
  ASSERT_EQ(1, ui.MessageCount());
  EXPECT_EQ(".:: Processo Concluído ::.", ui.LastMessage().caption);
  EXPECT_EQ("Exportação concluída! \r\nDeseja visualizar a planilha?", ui.LastMessage().text);
  EXPECT_EQ(TDialogIcon::Question, ui.LastMessage().icon);
  EXPECT_EQ(2u, ui.LastMessage().buttons.size());
  EXPECT_TRUE(Opener().attempted.empty());  // No: nothing is opened
  // The export walks the dataset and leaves its cursor at the end.
  EXPECT_TRUE(ds->Eof());

  auto book = xlsx_test::Read(file);
  ASSERT_TRUE(book.ok) << book.error;
  // The data goes on the first sheet, named "Relatório", and the second sheet has no cells.
  ASSERT_EQ(2u, book.sheets.size());
  EXPECT_EQ("Relatório", book.sheets[0].name);
  EXPECT_TRUE(book.sheets[1].cells.empty());
  const auto& sh = book.sheets[0];
  // The headers are display labels written as text cells, and none of them is bold (this is
  // checked below).
  const char* titles[] = {"CODIGO", "Peso Líquido", "QTDE", "DIA", "MOMENTO", "NOME"};
  for (int c = 1; c <= 6; ++c) {
    ASSERT_NE(nullptr, sh.At(1, c));
    EXPECT_EQ("s", sh.At(1, c)->type);
    EXPECT_EQ(titles[c - 1], sh.At(1, c)->text);
  }
  // Leading zeros stay: a text field is text.
  EXPECT_EQ("s", sh.At(2, 1)->type);
  EXPECT_EQ("00123", sh.At(2, 1)->text);
  EXPECT_EQ("n", sh.At(2, 2)->type);
  EXPECT_DOUBLE_EQ(1234.5, sh.At(2, 2)->number);
  EXPECT_EQ("n", sh.At(2, 3)->type);
  EXPECT_DOUBLE_EQ(7, sh.At(2, 3)->number);
  EXPECT_EQ("d", sh.At(2, 4)->type);
  EXPECT_EQ("2026-01-05T00:00:00", sh.At(2, 4)->text);
  EXPECT_EQ("dd/mm/yyyy", sh.At(2, 4)->format);
  // A time of day stays in the value and shows in the format.
  EXPECT_EQ("d", sh.At(2, 5)->type);
  EXPECT_EQ("2026-01-05T13:45:00", sh.At(2, 5)->text);
  EXPECT_EQ("dd/mm/yyyy hh:mm:ss", sh.At(2, 5)->format);
  // Null numbers and dates are 0; a Null text is empty.
  EXPECT_EQ("007", sh.At(3, 1)->text);
  EXPECT_EQ("n", sh.At(3, 2)->type);
  EXPECT_DOUBLE_EQ(0, sh.At(3, 2)->number);
  EXPECT_DOUBLE_EQ(0, sh.At(3, 3)->number);
  EXPECT_EQ("d", sh.At(3, 4)->type);
  // A Null date is written as date value 0. It reads back as 1899-12-30, day zero of the serial
  // date scale, and a Null date-time reads back the same way.
  EXPECT_EQ("1899-12-30T00:00:00", sh.At(3, 4)->text);
  EXPECT_EQ("1899-12-30T00:00:00", sh.At(3, 5)->text);
  EXPECT_TRUE(sh.At(3, 6) == nullptr || sh.At(3, 6)->text.empty());
  // maxRow 3 means the header plus two data rows.
  EXPECT_EQ(3, sh.maxRow);
  for (int c = 1; c <= 6; ++c) EXPECT_FALSE(sh.At(1, c)->bold);

  // The same window's next export overwrites without asking and has one more empty sheet.
  ui.ClearDialogs();
  ui.AnswerNextMessage(mrNo);
  form->exportar_excel2(ds, file);
  EXPECT_EQ(1, ui.MessageCount());
  book = xlsx_test::Read(file);
  ASSERT_TRUE(book.ok) << book.error;
  // The data sheet still has 3 rows and is not appended to, while the workbook gains a third sheet
  // on this second call from the same form.
  ASSERT_EQ(3u, book.sheets.size());
  EXPECT_EQ(3, book.sheets[0].maxRow);
}

TEST_F(Exportacoes, Excel2OfAQueryWithoutRowsWritesTheHeaderAlone) {
  // The dataset is closed before the rows change and reopened after, so it starts again on the now
  // empty rows.
  ds->Close();
  ds->rows.clear();
  ds->Open();
  ui.AnswerNextMessage(mrNo);
  form->exportar_excel2(ds, Path("vazio.xlsx"));
  auto book = xlsx_test::Read(Path("vazio.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  // Only the header row is written, and the completion question is still asked.
  EXPECT_EQ(1, book.sheets.at(0).maxRow);
  EXPECT_EQ("CODIGO", book.sheets.at(0).At(1, 1)->text);
  EXPECT_EQ(ui.LastMessage().caption, ".:: Processo Concluído ::.");
}

TEST_F(Exportacoes, AnsweringYesOpensTheFileInTheSpreadsheetProgramOrWarnsWithoutOne) {
  const String file = Path("ver.xlsx");
  ui.AnswerNextMessage(mrYes);
  form->exportar_excel2(ds, file);
  // Yes gives the written path to the desktop opener, and no exception reaches the handler.
  ASSERT_EQ(1u, Opener().opened.size());
  EXPECT_EQ(file, Opener().opened[0]);
  EXPECT_TRUE(errors.empty());

  // No program (and the running application gone): neither road opens it, a warning says so and
  // nothing escapes.
  GetActiveOleObject("Excel.Application").OleProcedure("Quit");
  Opener().installed = false;
  Opener().opened.clear();
  ui.ClearDialogs();
  ui.AnswerNextMessage(mrYes);
  form->exportar_excel2(ds, file);
  // There are two messages: the question answered Yes, then the warning.
  ASSERT_EQ(2, ui.MessageCount());
  EXPECT_EQ(".:: Advertência ::.", ui.LastMessage().caption);
  EXPECT_EQ("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
            "Verifique se algum destes softwares estão instalado!",
            ui.LastMessage().text);
  EXPECT_EQ(TDialogIcon::Warning, ui.LastMessage().icon);
  EXPECT_TRUE(Opener().opened.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Exportacoes, Excel2FailuresGiveTheMessageWithTheReasonAndClaimNoSuccess) {
  // The plain file "arquivo" puts a file where a folder is expected. antigo.xlsx holds content
  // that the full-disk road must not destroy.
  std::ofstream(Path("arquivo")) << "x";
  std::ofstream(Path("antigo.xlsx")) << "an earlier file";
  struct Road {
    const char* what;
    String file;
    bool full;
  } roads[] = {
      {"a missing folder", Path("falta/relatorio.xlsx"), false},
      {"a file where a folder should be", Path("arquivo/relatorio.xlsx"), false},
      {"a folder nobody may write", "/proc/relatorio.xlsx", false},
      {"a full disk", Path("antigo.xlsx"), true},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    ui.ClearDialogs();
    {
      std::unique_ptr<DiscoCheio> cheio;
      // Only the full-disk road lowers the file-size limit, to 2048 bytes, so writing the workbook
      // fails partway. The inner scope restores the limit before the assertions and before the
      // next road.
      if (r.full) cheio = std::make_unique<DiscoCheio>(2048);
      form->exportar_excel2(ds, r.file);
    }
    ASSERT_EQ(1, ui.MessageCount());
    // find == 0 means the message starts with the fixed error text. The length check needs more
    // than 4 extra characters, so a reason must be appended.
    EXPECT_EQ(0u, ui.LastMessage().text.find(kErroArquivo)) << ui.LastMessage().text;
    EXPECT_GT(ui.LastMessage().text.size(), String(kErroArquivo).size() + 4);  // and why
    EXPECT_EQ(TDialogIcon::Information, ui.LastMessage().icon);
    EXPECT_TRUE(errors.empty());
  }
  // After all four roads, the full-disk failure must have left antigo.xlsx as it was, and the
  // missing folder must not have been created.
  EXPECT_EQ("an earlier file", ReadAll(Path("antigo.xlsx")));
  EXPECT_FALSE(fs::exists(Path("falta")));
}

// --- the workbook through the application object ------------------------------------------------

TEST_F(Exportacoes, ExcelTypesCellsByTheirTextWidensColumnsAndReportsSuccess) {
  const String file = Path("excel.xlsx");
  // A column count of 0 exports every column; column 6 gets a width below.
  form->exportar_excel(ds, file, 0);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(std::vector<String>{kExportado}, Texts());
  EXPECT_EQ(TDialogIcon::Information, ui.LastMessage().icon);
  // No spreadsheet application object is running after the export, so GetActiveOleObject throws.
  EXPECT_THROW(GetActiveOleObject("Excel.Application"), EOleSysError);  // quit, never shown
  EXPECT_TRUE(Opener().attempted.empty());
  EXPECT_EQ(crDefault, form->Cursor());
  auto book = xlsx_test::Read(file);
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(1u, book.sheets.size());
  const auto& sh = book.sheets[0];
  EXPECT_EQ("Peso Líquido", sh.At(1, 2)->text);
  // Digits with leading zeros read as a number.
  EXPECT_EQ("n", sh.At(2, 1)->type);
  EXPECT_DOUBLE_EQ(123, sh.At(2, 1)->number);
  EXPECT_DOUBLE_EQ(1234.5, sh.At(2, 2)->number);
  EXPECT_DOUBLE_EQ(7, sh.At(2, 3)->number);
  EXPECT_EQ("d", sh.At(2, 4)->type);
  EXPECT_EQ("2026-01-05T00:00:00", sh.At(2, 4)->text);
  // A time of day fails the date-alone reading: text.
  EXPECT_EQ("s", sh.At(2, 5)->type);
  EXPECT_NE(String::npos, sh.At(2, 5)->text.find("13:45"));
  EXPECT_EQ("cliente de nome bem comprido", sh.At(2, 6)->text);
  // Nulls are empty texts.
  EXPECT_DOUBLE_EQ(7, sh.At(3, 1)->number);
  for (int c = 2; c <= 6; ++c) EXPECT_TRUE(sh.At(3, c) == nullptr || sh.At(3, c)->text.empty()) << c;
  // A title longer than the column: its length + 3; a longer value: its length + 10.
  EXPECT_NEAR(15, sh.widths.at(2), 1.0);
  EXPECT_NEAR(38, sh.widths.at(6), 1.0);
  EXPECT_EQ(0u, sh.widths.count(1));
}

TEST_F(Exportacoes, ExcelWithALeadingColumnCountWritesThoseAloneAndRefusesMoreThanTheQueryHas) {
  // A count of 2 writes only the first two columns. A count of 7 is more than the six fields, so
  // it throws out of the call, with no message and no file.
  form->exportar_excel(ds, Path("duas.xlsx"), 2);
  auto book = xlsx_test::Read(Path("duas.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(2, book.sheets.at(0).maxColumn);
  ui.ClearDialogs();
  EXPECT_THROW(form->exportar_excel(ds, Path("sete.xlsx"), 7), Exception);
  EXPECT_EQ(0, ui.MessageCount());
  EXPECT_FALSE(fs::exists(Path("sete.xlsx")));
}

TEST_F(Exportacoes, ExcelOfAQueryWithoutRowsSavesABlankSheetAndReportsSuccess) {
  ds->Close();
  ds->rows.clear();
  ds->Open();
  // Unlike exportar_excel2, an empty query gives a sheet with no cells at all, not even headers,
  // and the success message is still shown.
  form->exportar_excel(ds, Path("branco.xlsx"), 0);
  EXPECT_EQ(std::vector<String>{kExportado}, Texts());
  auto book = xlsx_test::Read(Path("branco.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_TRUE(book.sheets.at(0).cells.empty());
}

TEST_F(Exportacoes, AnExistingFileAnsweredNoWritesNothingInEitherExport) {
  // Both exports ask before overwriting an existing file. No keeps the content, and for the PDF it
  // also keeps the report's device type.
  for (const char* name : {"existe.xlsx", "existe.pdf"}) {
    SCOPED_TRACE(name);
    std::ofstream(Path(name)) << "keep me";
    ui.ClearDialogs();
    ui.AnswerNextMessage(mrNo);
    if (String(name).find(".pdf") != String::npos) form->exportar_pdf(report, Path(name));
    else form->exportar_excel(ds, Path(name), 0);
    ASSERT_EQ(1, ui.MessageCount());
    EXPECT_EQ(kSobrescrever, ui.LastMessage().text);
    EXPECT_EQ(TDialogIcon::Warning, ui.LastMessage().icon);
    EXPECT_EQ("keep me", ReadAll(Path(name)));
  }
  EXPECT_EQ("Screen", report->DeviceType());  // untouched
  // Yes replaces it.
  ui.ClearDialogs();
  ui.AnswerNextMessage(mrYes);
  form->exportar_excel(ds, Path("existe.xlsx"), 0);
  // Yes gives the overwrite question, then success, and a readable workbook.
  EXPECT_EQ((std::vector<String>{kSobrescrever, kExportado}), Texts());
  EXPECT_TRUE(xlsx_test::Read(Path("existe.xlsx")).ok);
}

TEST_F(Exportacoes, ExcelWithoutASpreadsheetProgramRaisesAndClaimsNoSuccess) {
  Opener().installed = false;
  // The OLE error leaves the call instead of reaching the handler. No message is shown, no file is
  // left, and the cursor is restored.
  EXPECT_THROW(form->exportar_excel(ds, Path("sem.xlsx"), 0), EOleSysError);
  EXPECT_EQ(0, ui.MessageCount());
  EXPECT_FALSE(fs::exists(Path("sem.xlsx")));
  EXPECT_EQ(crDefault, form->Cursor());
}

// --- the PDF file ---------------------------------------------------------------------------------

TEST_F(Exportacoes, PdfPrintsTheReportIntoTheFileAndLeavesItsDeviceSet) {
  const String file = Path("relatorio.pdf");
  // The export leaves the report set up for the file: the device is PDFFile, the file name is set
  // and the print dialog is off.
  form->exportar_pdf(report, file);
  EXPECT_EQ(std::vector<String>{kExportado}, Texts());
  EXPECT_NE(String::npos, PdfText(file).find("Relatório de Produção (SIF)"));
  EXPECT_EQ("PDFFile", report->DeviceType());
  EXPECT_EQ(file, report->TextFileName());
  EXPECT_FALSE(report->ShowPrintDialog());
}

// --- the export dialog ------------------------------------------------------------------------------

struct Dialogo : Exportacoes {
  TF_RelatorioExportar* dlg = nullptr;
  // The dialog gets the fixture's dataset and report, then is shown. Events are processed so that
  // its show-time setup has run, and the tests expect the hidden auxiliary window to exist by
  // then.
  void Abre() {
    dlg = NewForm<TF_RelatorioExportar>(owner.get());
    dlg->Q_Registro = ds;
    dlg->ppRelatorio = report;
    dlg->Show();
    ui.ProcessEvents();
  }
  // Chooses the format by combo index (0 is Excel, 1 is PDF), types the path and clicks save, as a
  // user would.
  void Salva(int formato, const String& path) {
    dlg->cxComboFormaExportar->SetItemIndex(formato);
    dlg->caminho->SetText(path);
    ui.Click(dlg->B_Localiza);
  }
};

TEST_F(Dialogo, TheDialogRunsItsHiddenWindowsExportsAndFreesItWithItself) {
  Abre();
  ASSERT_NE(nullptr, dlg->Auxiliar());
  // The auxiliary window is the global F_Print_Form5. It stays hidden, and freeing the dialog sets
  // the global back to nullptr.
  EXPECT_EQ(dlg->Auxiliar(), F_Print_Form5);
  EXPECT_FALSE(dlg->Auxiliar()->Visible());
  ui.AnswerNextMessage(mrNo);
  Salva(0, Path("dialogo.xlsx"));
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto book = xlsx_test::Read(Path("dialogo.xlsx"));
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ("Relatório", book.sheets.at(0).name);
  // Two sheets named "Relatório" show that the dialog's Excel route is exportar_excel2, whose view
  // question the earlier mrNo answered.
  EXPECT_EQ(2u, book.sheets.size());

  Salva(1, Path("dialogo.xlsx"));  // the save dialog's extension: the PDF gets one ".pdf" instead
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(kExportado, ui.LastMessage().text);
  EXPECT_NE(String::npos, PdfText(Path("dialogo.pdf")).find("Relatório de Produção (SIF)"));
  EXPECT_FALSE(fs::exists(Path("dialogo.xlsx.pdf")));
  EXPECT_TRUE(dlg->Visible());

  // The dialog is freed directly, not through owner, so the test can watch the global be cleared.
  dlg->Free();
  dlg = nullptr;
  EXPECT_EQ(nullptr, F_Print_Form5);
}

TEST_F(Dialogo, AFailedPdfReachesTheHandlerWithoutASuccessMessage) {
  Abre();
  ui.ClearDialogs();
  // The path becomes "falta/relatorio.pdf" in a folder that does not exist. The exception reaches
  // the handler with the folder's name in it, and no success message is shown.
  Salva(1, Path("falta/relatorio"));
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(String::npos, errors[0].find("falta")) << errors[0];
  EXPECT_EQ(0, ui.MessageCount());
  EXPECT_TRUE(dlg->Visible());
}

TEST_F(Dialogo, ExportarRelatorioShowsTheDialogModallyForItsArgumentsAndReleasesIt) {
  TF_RelatorioExportar* visto = nullptr;
  // The callback runs while the dialog is shown modally. It checks the arguments handed over (3 as
  // NumeroTotalColunas, Excel preselected), then saves, which answers the view question with No.
  ui.OnNextModal([&](TCustomForm* f) {
    visto = dynamic_cast<TF_RelatorioExportar*>(f);
    ASSERT_NE(nullptr, visto);
    EXPECT_EQ(ds, visto->Q_Registro);
    EXPECT_EQ(report, visto->ppRelatorio);
    EXPECT_EQ(3, visto->NumeroTotalColunas);
    EXPECT_EQ(0, visto->cxComboFormaExportar->ItemIndex());
    ui.AnswerNextMessage(mrNo);
    visto->caminho->SetText(Path("modal.xlsx"));
    ui.Click(visto->B_Localiza);
  });
  form->exportar_relatorio(ds, report, 3);
  // Runs whatever the modal run left queued before the results are checked.
  ui.ProcessEvents();
  ASSERT_NE(nullptr, visto);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(xlsx_test::Read(Path("modal.xlsx")).ok);
}

}  // namespace
