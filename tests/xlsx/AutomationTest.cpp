// The late-bound spreadsheet application and the office suite's objects, with the members the
// exports call; what they write is read back by an independent reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestOpener.h"
#include "XlsxReader.h"
#include "automation/OleAuto.h"

namespace fs = std::filesystem;
using xlsx_test::Opener;
using xlsx_test::Read;

namespace {

constexpr int16_t xlWBATWorksheet = -4167;

class AutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigning a fresh TestOpener over the installed one resets its flags and its opened and
    // attempted lists, so nothing recorded by an earlier test carries into this one.
    Opener() = xlsx_test::TestOpener();
    // The process id and test name keep each test's folder apart from other runs and other tests,
    // and removing it first clears anything a crashed run left behind.
    dir_ = fs::temp_directory_path() / ("automation-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    // Files passed to the opener can sit outside dir_; any such file whose folder name starts with
    // "planilhas-" has that whole folder removed, as happens with the Pasta1.xlsx files the
    // chooser test shows.
    for (auto& f : Opener().attempted)
      if (fs::path(f).parent_path().filename().string().rfind("planilhas-", 0) == 0) fs::remove_all(fs::path(f).parent_path());
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(AutomationTest, WithoutASpreadsheetProgramCreatingTheObjectsFails) {
  // CanOpen of the test opener returns this flag, so each of the three ids must fail to create
  // while it is false.
  Opener().installed = false;
  for (const char* id : {"Excel.Application", "com.sun.star.ServiceManager", "com.sun.star.frame.Desktop"})
    EXPECT_THROW(CreateOleObject(id), EOleSysError) << id;
  Opener().installed = true;
  EXPECT_THROW(CreateOleObject("Nada.Application"), EOleSysError);
  // The id is accepted in upper case, so program ids are matched without regard to case.
  EXPECT_NO_THROW(CreateOleObject("EXCEL.APPLICATION"));
}

TEST_F(AutomationTest, TheWorkbookCallsOfTheQueryExportWriteARealFile) {
  const std::string f = File("consulta.xlsx");
  OleVariant app = CreateOleObject("Excel.Application");
  // Workbooks.Add returns the new workbook, and WorkSheets(1) is its first sheet; other tests
  // spell it "Worksheets", and both spellings must resolve.
  OleVariant sheet = app.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet).OlePropertyGet("WorkSheets", int32_t(1));
  OleVariant col = sheet.OlePropertyGet("Columns", int32_t(1));
  // A column whose width was never set reports 8.43.
  EXPECT_DOUBLE_EQ(8.43, col.OlePropertyGet("ColumnWidth").Value().AsDouble());
  col.OlePropertySet("ColumnWidth", int32_t(14));
  sheet.OlePropertyGet("Columns", int32_t(2)).OlePropertySet("ColumnWidth", int32_t(32777));  // held at 255
  // Cells takes 1-based row and column, so (1,1) is the top-left cell, the same cell the reader's
  // At(1, 1) returns.
  sheet.OlePropertySet("Cells", int32_t(1), int32_t(1), "Código");
  sheet.OlePropertySet("Cells", int32_t(1), int32_t(2), "Dia");
  sheet.OlePropertySet("Cells", int32_t(2), int32_t(1), 1.5);
  sheet.OlePropertySet("Cells", int32_t(2), int32_t(2), Variant::FromDate(EncodeDate(2026, 3, 1)));
  // An empty text writes no cell: At(3, 1) is checked to be null.
  sheet.OlePropertySet("Cells", int32_t(3), int32_t(1), "");
  sheet.OlePropertySet("Cells", int32_t(3), int32_t(2), "05/03/2026 10:00");
  EXPECT_EQ("Código", sheet.OlePropertyGet("Cells", int32_t(1), int32_t(1)).OlePropertyGet("Value").Value().AsString());
  // SaveAs writes the file but does not call the opener, which the empty opened list confirms.
  app.OlePropertyGet("WorkBooks", int32_t(1)).OleProcedure("SaveAs", f);
  app.OleProcedure("Quit");
  EXPECT_TRUE(Opener().opened.empty());  // saving shows nothing
  // After Quit, both the application and a sheet obtained earlier refuse every call with
  // EOleSysError.
  EXPECT_THROW(app.OlePropertyGet("Workbooks"), EOleSysError);
  EXPECT_THROW(sheet.OlePropertyGet("Name"), EOleSysError);

  auto book = Read(f);
  ASSERT_TRUE(book.ok) << book.error;
  const auto& sh = book.sheets.at(0);
  EXPECT_EQ("Plan1", sh.name);
  EXPECT_EQ("s", sh.At(1, 1)->type);
  EXPECT_EQ("n", sh.At(2, 1)->type);
  EXPECT_DOUBLE_EQ(1.5, sh.At(2, 1)->number);
  EXPECT_EQ("d", sh.At(2, 2)->type);
  EXPECT_EQ("2026-03-01T00:00:00", sh.At(2, 2)->text);
  EXPECT_EQ(nullptr, sh.At(3, 1));
  EXPECT_EQ("s", sh.At(3, 2)->type);  // a text stays a text
  // The reader may return a width slightly different from the 14 that was set, so it is checked
  // within 0.75.
  EXPECT_NEAR(14, sh.widths.at(1), 0.75);
  EXPECT_NEAR(255, sh.widths.at(2), 0.75);
}

TEST_F(AutomationTest, TheChoosersCallsAddSheetsAfterTheLastAndShowTheWorkbook) {
  OleVariant app = CreateOleObject("Excel.Application");
  // A new application starts with no workbooks.
  EXPECT_EQ(0, app.OlePropertyGet("Workbooks").OlePropertyGet("Count").Value().AsInteger());
  OleVariant book = app.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet);
  OleVariant s1 = book.OlePropertyGet("WorkSheets", int32_t(1));
  s1.OlePropertySet("Name", "Planilha1");
  OleVariant cell = s1.OlePropertyGet("Cells", int32_t(1), int32_t(1));
  cell.OlePropertyGet("Font").OlePropertySet("Bold", true);
  s1.OlePropertySet("Cells", int32_t(1), int32_t(1), "Peso");
  s1.OlePropertySet("Cells", int32_t(2), int32_t(1), 1234.5);
  s1.OlePropertyGet("Cells", int32_t(2), int32_t(1)).OlePropertySet("NumberFormatLocal", "#,##0.000");
  // Making the application visible writes the workbook and passes it to the opener, which records
  // it as Pasta1.xlsx.
  app.OlePropertySet("Visible", true);
  ASSERT_EQ(1u, Opener().opened.size());
  EXPECT_EQ("Pasta1.xlsx", fs::path(Opener().opened[0]).filename().string());
  EXPECT_EQ(app.Object(), GetActiveOleObject("Excel.Application").Object());

  // Add takes its arguments in the order before, after, count and type; passing Missing as before
  // and the last sheet as after puts the new sheet at the end.
  int32_t count = book.OlePropertyGet("WorkSheets").OlePropertyGet("Count").Value().AsInteger();
  OleVariant last = book.OlePropertyGet("WorkSheets", count);
  OleVariant s2 = book.OlePropertyGet("Worksheets").OleFunction("Add", OleVariant::Missing(), last, int32_t(1), xlWBATWorksheet);
  s2.OlePropertySet("Name", "Planilha2");
  // Renaming to a name that differs from an existing one only in case is refused, as is a name
  // containing '/'.
  EXPECT_THROW(s2.OlePropertySet("Name", "PLANILHA1"), EOleException);
  EXPECT_THROW(s2.OlePropertySet("Name", "a/b"), EOleException);
  s2.OlePropertySet("Cells", int32_t(1), int32_t(1), "Outra");
  // The workbook changed after it was shown, so showing it again writes a second file, "Pasta1
  // (2).xlsx", and leaves the first file as it was.
  app.OlePropertySet("Visible", true);
  ASSERT_EQ(2u, Opener().opened.size());
  EXPECT_EQ("Pasta1 (2).xlsx", fs::path(Opener().opened[1]).filename().string());
  app.OlePropertySet("Visible", true);  // nothing changed: nothing opened again
  EXPECT_EQ(2u, Opener().opened.size());

  auto first = Read(Opener().opened[0]);
  ASSERT_TRUE(first.ok) << first.error;
  // The first file was written when it was shown, so it still holds only the one sheet, while the
  // second file holds both.
  ASSERT_EQ(1u, first.sheets.size());
  EXPECT_TRUE(first.sheets[0].At(1, 1)->bold);
  EXPECT_EQ("#,##0.000", first.sheets[0].At(2, 1)->format);
  auto second = Read(Opener().opened[1]);
  ASSERT_TRUE(second.ok) << second.error;
  ASSERT_EQ(2u, second.sheets.size());
  EXPECT_EQ("Planilha1", second.sheets[0].name);
  EXPECT_EQ("Planilha2", second.sheets[1].name);

  app.OleProcedure("Quit");
  // After Quit the application is no longer the active object.
  EXPECT_THROW(GetActiveOleObject("Excel.Application"), EOleSysError);
}

TEST_F(AutomationTest, IndexesAndArgumentsOutOfRangeAreRefused) {
  OleVariant app = CreateOleObject("Excel.Application");
  // An out-of-range index or argument gives EOleException, while an unknown member or an empty
  // variant gives EOleSysError, as the calls below show.
  EXPECT_THROW(app.OlePropertyGet("Workbooks", int32_t(1)), EOleException);
  OleVariant book = app.OlePropertyGet("Workbooks").OleFunction("Add");
  // A worksheet can also be looked up by name; "Plan1" is the name of the first sheet of a new
  // workbook.
  OleVariant sheet = book.OlePropertyGet("Worksheets", "Plan1");
  EXPECT_THROW(book.OlePropertyGet("Worksheets", int32_t(2)), EOleException);
  // Row 0 is refused because Cells is 1-based; column 16385 and row 1048577 each lie one past the
  // last column and the last row this grid accepts.
  EXPECT_THROW(sheet.OlePropertyGet("Cells", int32_t(0), int32_t(1)), EOleException);
  EXPECT_THROW(sheet.OlePropertyGet("Columns", int32_t(16385)), EOleException);
  EXPECT_THROW(sheet.OlePropertySet("Cells", int32_t(1048577), int32_t(1), 1), EOleException);
  EXPECT_THROW(sheet.OlePropertyGet("NoSuchMember"), EOleSysError);
  // A cell cannot hold an object reference.
  EXPECT_THROW(sheet.OlePropertySet("Cells", int32_t(1), int32_t(1), OleVariant(app.ObjectPtr())), EOleException);
  EXPECT_THROW(OleVariant().OlePropertyGet("Workbooks"), EOleSysError);
  // Save needs a file that SaveAs has already named.
  EXPECT_THROW(book.OleProcedure("Save"), EOleException);  // no file yet
}

TEST_F(AutomationTest, SavingIntoAFolderThatCannotTakeItFailsWithAMessageAndTheBookStays) {
  // "arquivo" is a regular file, so no path can go through it as a folder.
  std::ofstream(File("arquivo")) << "x";
  OleVariant app = CreateOleObject("Excel.Application");
  OleVariant book = app.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet);
  book.OlePropertyGet("WorkSheets", int32_t(1)).OlePropertySet("Cells", int32_t(1), int32_t(1), "x");
  try {
    book.OleProcedure("SaveAs", File("arquivo/a.xlsx"));
    ADD_FAILURE() << "saved";
  } catch (const EOleException& e) {
    EXPECT_NE(std::string::npos, e.Message().find("não é uma pasta")) << e.Message();
  }
  // The failed SaveAs leaves the workbook unsaved and still usable, and a later SaveAs to a valid
  // path succeeds.
  EXPECT_FALSE(book.OlePropertyGet("Saved").Value().AsBoolean());
  book.OleProcedure("SaveAs", File("b.xlsx"));
  EXPECT_TRUE(book.OlePropertyGet("Saved").Value().AsBoolean());
  EXPECT_TRUE(Read(File("b.xlsx")).ok);
}

TEST_F(AutomationTest, OpeningASavedFileShowsThatFile) {
  const std::string f = File("aberta.xlsx");
  std::ofstream(f) << "x";
  OleVariant app = CreateOleObject("Excel.Application");
  EXPECT_THROW(app.OlePropertyGet("Workbooks").OleProcedure("Open", File("nao-existe.xlsx")), EOleException);
  // Open keeps the given path, so showing the workbook passes that same file to the opener rather
  // than a copy.
  app.OlePropertyGet("Workbooks").OleProcedure("Open", f);
  app.OlePropertySet("Visible", true);
  EXPECT_EQ(std::vector<std::string>{f}, Opener().opened);
  Opener().opened.clear();
}

TEST_F(AutomationTest, TheOfficeDesktopLoadsAFileUrlIntoTheSpreadsheetProgram) {
  const std::string f = File("planilha com espaço.xlsx");
  std::ofstream(f) << "x";
  OleVariant manager = CreateOleObject("com.sun.star.ServiceManager");
  // The desktop is not active until the service manager creates it.
  EXPECT_THROW(GetActiveOleObject("com.sun.star.frame.Desktop"), EOleSysError);
  OleVariant desktop = manager.OleFunction("createInstance", "com.sun.star.frame.Desktop");
  EXPECT_THROW(manager.OleFunction("createInstance", "com.sun.star.frame.Nada"), EOleException);
  // An empty array is passed as the load arguments.
  Variant noArgs{std::vector<Variant>{}};
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {
      {"file:///" + f, true},   // "file:///" followed by an absolute path
      {"file://" + f, true},
      {"file:///" + File("nao-existe.xlsx"), false},
      {"file://///servidor/pasta/a.xlsx", false},  // a network share
      {"http://servidor/a.xlsx", false},
  };
  for (const auto& c : cases) {
    // Cleared on each pass so that each case is checked only against its own opens.
    Opener().opened.clear();
    if (c.opens) {
      OleVariant doc = desktop.OleFunction("LoadComponentFromURL", c.url, "_blank", int32_t(0), noArgs);
      EXPECT_TRUE(doc.IsObject());
      EXPECT_EQ(std::vector<std::string>{f}, Opener().opened) << c.url;
    } else {
      // A missing file, a network share and a non-file scheme are all refused before anything
      // reaches the opener.
      EXPECT_THROW(desktop.OleFunction("LoadComponentFromURL", c.url, "_blank", int32_t(0), noArgs), EOleException)
          << c.url;
      EXPECT_TRUE(Opener().opened.empty());
    }
  }
  Opener().opened.clear();
}

TEST_F(AutomationTest, AProgramThatCannotStartMakesShowingFail) {
  // With failOpen set, Open records the file in attempted and then throws, which lets TearDown
  // still find the file to remove.
  Opener().failOpen = true;
  OleVariant app = CreateOleObject("Excel.Application");
  app.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet);
  EXPECT_ANY_THROW(app.OlePropertySet("Visible", true));
  // A failed show leaves Visible false.
  EXPECT_FALSE(app.OlePropertyGet("Visible").Value().AsBoolean());
}

}  // namespace
