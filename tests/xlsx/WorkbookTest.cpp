// The workbook writer, read back by an independent reader, under "C" and a Brazilian locale.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "XlsxReader.h"
#include "xlsx/Workbook.h"

namespace fs = std::filesystem;
using xlsx_test::Read;

namespace {

class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep each test's folder separate, and it is removed first in
    // case an earlier run left files in it.
    dir_ = fs::temp_directory_path() / ("xlsx-test-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // Everything in the folder: a failed write must leave no temporary file behind.
  std::vector<std::string> Entries() const {
    // Sorted so that the comparisons below do not depend on the order the directory lists its
    // entries.
    std::vector<std::string> v;
    for (auto& e : fs::directory_iterator(dir_)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  fs::path dir_;
};

TEST_F(WorkbookTest, TheLocaleOfTheRunIsInForce) {
  // Under pt_BR the C library writes a decimal comma: the tests below would catch a writer that
  // relied on it.
  char buf[16];
  // main sets the locale from the environment, so under an LC_ALL starting with pt_BR this prints
  // "1,5"; the test checks only LC_ALL.
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  const char* all = std::getenv("LC_ALL");
  if (all && std::string(all).rfind("pt_BR", 0) == 0) EXPECT_STREQ("1,5", buf);
  else EXPECT_STREQ("1.5", buf);
}

TEST_F(WorkbookTest, TypedCellsFormatsWidthsAndBoldHeaderReadBack) {
  const std::string f = File("tipos.xlsx");
  {
    TXlsxWorkbook wb(f);
    // AddSheet returns the sheet's index, which every later write takes.
    int s = wb.AddSheet("Relatório");
    int bold = wb.Format({true, ""});
    int money = wb.Format({false, "#,##0.00"});
    // Asking for an identical format returns the id already given rather than adding another.
    EXPECT_EQ(bold, wb.Format({true, ""}));
    // Rows and columns here are 0-based: row 0, column 0 is read back as At(1, 1).
    wb.WriteText(s, 0, 0, "Código", bold);
    wb.WriteText(s, 0, 1, "Valor", bold);
    wb.WriteText(s, 0, 2, "Dia", bold);
    wb.WriteText(s, 0, 3, "Hora", bold);
    wb.WriteText(s, 0, 4, "Ativo", bold);
    // Written as text, "00123" keeps its leading zeros and is not turned into a number.
    wb.WriteText(s, 1, 0, "00123");
    wb.WriteNumber(s, 1, 1, 1234567.891, money);
    // A date with no time of day is read back with "dd/mm/yyyy", and one with a time of day with
    // "dd/mm/yyyy hh:mm:ss".
    wb.WriteDateTime(s, 1, 2, EncodeDate(2026, 1, 5));
    wb.WriteDateTime(s, 1, 3, EncodeDate(2026, 1, 5) + EncodeTime(13, 45, 30, 0));
    wb.WriteBoolean(s, 1, 4, true);
    wb.WriteNumber(s, 2, 1, -0.5);
    wb.WriteNumber(s, 2, 2, 1e-7);
    // The value 60.0 must read back as "1900-02-28T00:00:00".
    wb.WriteDateTime(s, 2, 3, 60.0);  // 28/02/1900, before the format's false leap day
    wb.SetColumnWidth(s, 0, 12.5);
    wb.SetColumnWidth(s, 1, 40);
    // 1000 is read back as 255.
    wb.SetColumnWidth(s, 2, 1000);  // held at the widest column
    wb.Close();
  }
  auto book = Read(f);
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(1u, book.sheets.size());
  const auto& sh = book.sheets[0];
  EXPECT_EQ("Relatório", sh.name);
  for (int c = 1; c <= 5; ++c) {
    ASSERT_NE(nullptr, sh.At(1, c));
    EXPECT_EQ("s", sh.At(1, c)->type);
    EXPECT_TRUE(sh.At(1, c)->bold) << c;
  }
  EXPECT_EQ("Código", sh.At(1, 1)->text);
  EXPECT_EQ("s", sh.At(2, 1)->type);
  EXPECT_EQ("00123", sh.At(2, 1)->text);
  EXPECT_FALSE(sh.At(2, 1)->bold);
  EXPECT_EQ("n", sh.At(2, 2)->type);
  EXPECT_DOUBLE_EQ(1234567.891, sh.At(2, 2)->number);
  EXPECT_EQ("#,##0.00", sh.At(2, 2)->format);
  EXPECT_EQ("d", sh.At(2, 3)->type);
  EXPECT_EQ("2026-01-05T00:00:00", sh.At(2, 3)->text);
  EXPECT_EQ("dd/mm/yyyy", sh.At(2, 3)->format);
  EXPECT_EQ("d", sh.At(2, 4)->type);
  EXPECT_EQ("2026-01-05T13:45:30", sh.At(2, 4)->text);
  EXPECT_EQ("dd/mm/yyyy hh:mm:ss", sh.At(2, 4)->format);
  EXPECT_EQ("b", sh.At(2, 5)->type);
  EXPECT_TRUE(sh.At(2, 5)->boolean);
  EXPECT_DOUBLE_EQ(-0.5, sh.At(3, 2)->number);
  EXPECT_DOUBLE_EQ(1e-7, sh.At(3, 3)->number);
  EXPECT_EQ("1900-02-28T00:00:00", sh.At(3, 4)->text);
  ASSERT_EQ(1u, sh.widths.count(1));
  // The first column's width must appear exactly once, and 12.5 is checked within 1.0.
  EXPECT_NEAR(12.5, sh.widths.at(1), 1.0);
  EXPECT_NEAR(40, sh.widths.at(2), 0.75);
  EXPECT_NEAR(255, sh.widths.at(3), 0.75);
}

TEST_F(WorkbookTest, NumbersAreWrittenWithAPointWhateverTheLocale) {
  const std::string f = File("pontos.xlsx");
  {
    // TOptions{true} sets the same flag that the constant-memory test below sets.
    TXlsxWorkbook wb(f, TXlsxWorkbook::TOptions{true});
    int s = wb.AddSheet("A");
    wb.WriteNumber(s, 0, 0, 2.25);
    wb.SetColumnWidth(s, 0, 10.5);
    wb.Close();
  }
  // The sheet XML is read raw with the unzip command, since the reader would parse "2,25" and
  // "2.25" alike; the check needs unzip on the PATH.
  FILE* p = popen(("unzip -p '" + f + "' xl/worksheets/sheet1.xml").c_str(), "r");
  ASSERT_NE(nullptr, p);
  std::string xml;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) xml.append(buf, n);
  pclose(p);
  // The cell value must appear with a point, and neither the number nor the width 10.5 may appear
  // with a comma.
  EXPECT_NE(std::string::npos, xml.find("<v>2.25</v>")) << xml;
  EXPECT_EQ(std::string::npos, xml.find("2,25")) << xml;
  EXPECT_EQ(std::string::npos, xml.find("10,5")) << xml;
}

TEST_F(WorkbookTest, ConstantMemoryWritesRowsInOrderAndRefusesAnEarlierRow) {
  const std::string f = File("grande.xlsx");
  {
    TXlsxWorkbook wb(f, TXlsxWorkbook::TOptions{true});
    int s = wb.AddSheet("Dados");
    for (int r = 0; r < 3000; ++r) {
      wb.WriteNumber(s, r, 0, r);
      wb.WriteText(s, r, 1, "linha " + std::to_string(r));
    }
    // In this mode rows must arrive in order, so a write to row 10 after row 2999 throws; the
    // read-back shows row 10 still holds 10.
    EXPECT_THROW(wb.WriteNumber(s, 10, 0, 1), EXlsxError);
    wb.SetColumnWidth(s, 1, 20);  // widths may still change
    wb.Close();
  }
  auto book = Read(f);
  ASSERT_TRUE(book.ok) << book.error;
  const auto& sh = book.sheets[0];
  EXPECT_EQ(3000, sh.maxRow);
  EXPECT_DOUBLE_EQ(2999, sh.At(3000, 1)->number);
  EXPECT_EQ("linha 2999", sh.At(3000, 2)->text);
  EXPECT_DOUBLE_EQ(10, sh.At(11, 1)->number);
  EXPECT_NEAR(20, sh.widths.at(2), 0.75);
}

TEST_F(WorkbookTest, TextsLongerThanACellAreCutAndBadBytesReplacedNeverABrokenFile) {
  const std::string f = File("textos.xlsx");
  const std::string longText(40000, 'x');
  // The 32766 letters plus one character that needs two units come to 32768, one more than the
  // 32767 limit, so the whole character is dropped and 32766 letters remain rather than half of a
  // pair.
  const std::string emojiAtEdge = std::string(32766, 'a') + "\xF0\x9F\x98\x80";  // needs 2 units
  int truncated = 0, replaced = 0;
  // Both modes write the same file, so the second pass overwrites the first one's output before it
  // is read.
  for (bool constant : {false, true}) {
    {
      TXlsxWorkbook wb(f, TXlsxWorkbook::TOptions{constant});
      int s = wb.AddSheet("T");
      wb.WriteText(s, 0, 0, longText);
      wb.WriteText(s, 1, 0, emojiAtEdge);
      wb.WriteText(s, 2, 0, "ok\xFF\xFE fim");
      wb.WriteText(s, 3, 0, std::string("a\0b", 3));
      wb.WriteText(s, 4, 0, "tab\tnova\nlinha \x01 <&> \"aspas\"");
      wb.WriteText(s, 5, 0, "\xC3");  // a character cut in half
      // The counters count texts and not bytes: rows 0 and 1 were cut, which gives 2, and rows 2,
      // 3 and 5 had bytes replaced, which gives 3, even though row 2 gets two replacement
      // characters.
      truncated = wb.TruncatedTexts();
      replaced = wb.ReplacedTexts();
      wb.Close();
    }
    EXPECT_EQ(2, truncated);
    EXPECT_EQ(3, replaced);
    auto book = Read(f);
    ASSERT_TRUE(book.ok) << book.error;
    const auto& sh = book.sheets[0];
    EXPECT_EQ(std::string(32767, 'x'), sh.At(1, 1)->text);
    EXPECT_EQ(std::string(32766, 'a'), sh.At(2, 1)->text);
    // Each invalid byte becomes its own U+FFFD, so "\xFF\xFE" gives two of them.
    EXPECT_EQ("ok\xEF\xBF\xBD\xEF\xBF\xBD fim", sh.At(3, 1)->text);
    EXPECT_EQ("a\xEF\xBF\xBD" "b", sh.At(4, 1)->text);
    EXPECT_EQ(0u, sh.At(5, 1)->text.find("tab\tnova\nlinha "));
    EXPECT_NE(std::string::npos, sh.At(5, 1)->text.find("<&> \"aspas\""));
    EXPECT_EQ("\xEF\xBF\xBD", sh.At(6, 1)->text);
  }
}

TEST_F(WorkbookTest, SheetNamesTheFormatRefusesAreRefusedWithTheReason) {
  struct Case {
    std::string name;
    bool ok;
  } cases[] = {
      {"Relatório", true},
      {"Planilha1", true},
      {std::string(31, 'a'), true},
      {"ãéíõúçãéíõúçãéíõúçãéíõúçãéíõú", true},  // 31 characters, more bytes
      {"", false},
      {std::string(32, 'a'), false},
      {"a[b", false},
      {"a]b", false},
      {"a:b", false},
      {"a*b", false},
      {"a?b", false},
      {"a/b", false},
      {"a\\b", false},
      {"'ab", false},
      {"ab'", false},
      {"a\xFF", false},
  };
  for (const auto& c : cases) {
    // SheetNameError returns an empty string for an accepted name, and the message otherwise;
    // AddSheet must agree with it.
    EXPECT_EQ(c.ok, TXlsxWorkbook::SheetNameError(c.name).empty()) << c.name;
    // Each workbook here is dropped without Close, which, as a test below shows, leaves no file.
    TXlsxWorkbook wb(File("nomes.xlsx"));
    if (c.ok) {
      EXPECT_NO_THROW(wb.AddSheet(c.name)) << c.name;
    } else {
      try {
        wb.AddSheet(c.name);
        ADD_FAILURE() << "accepted " << c.name;
      } catch (const EXlsxError& e) {
        EXPECT_NE(std::string::npos, e.Message().find("não é aceito")) << e.Message();
      }
    }
  }
  TXlsxWorkbook wb(File("dup.xlsx"));
  wb.AddSheet("Dados");
  // Duplicates are compared without regard to case, and this holds for accented letters too, as
  // "Ação" against "AÇÃO" shows.
  EXPECT_THROW(wb.AddSheet("DADOS"), EXlsxError);
  wb.AddSheet("Ação");
  EXPECT_THROW(wb.AddSheet("AÇÃO"), EXlsxError);
}

TEST_F(WorkbookTest, AFolderThatCannotTakeTheFileGivesAMessageAndLeavesNothing) {
  std::ofstream(File("arquivo")) << "x";
  fs::create_directories(dir_ / "pasta.xlsx");
  struct Case {
    std::string path, reason;
  } cases[] = {
      {File("nao-existe/a.xlsx"), "a pasta não existe"},
      {File("arquivo/a.xlsx"), "não é uma pasta"},
      {File("pasta.xlsx"), "uma pasta, não um arquivo"},
      {"/proc/a.xlsx", "Não foi possível criar a planilha"},
      {"", "Não foi informado"},
  };
  for (const auto& c : cases) {
    // The error may come from the constructor, AddSheet or Close, so all three calls sit inside
    // the try.
    try {
      TXlsxWorkbook wb(c.path);
      wb.AddSheet("A");
      wb.Close();
      ADD_FAILURE() << "wrote " << c.path;
    } catch (const EXlsxError& e) {
      EXPECT_NE(std::string::npos, e.Message().find(c.reason)) << c.path << ": " << e.Message();
    }
  }
  // Only the two entries made above may remain: no failed case may leave a file or a temporary
  // file.
  EXPECT_EQ((std::vector<std::string>{"arquivo", "pasta.xlsx"}), Entries());
}

TEST_F(WorkbookTest, AFullDiskGivesAMessageKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const std::string f = File("cheio.xlsx");
  std::ofstream(f) << "versão anterior";
  // The disk fills up at 64 KiB: the file size limit stands in for it.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  // With SIGXFSZ ignored, going past the size limit makes the write fail with an error instead of
  // ending the process.
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
  std::string message;
  bool closed = false;
  try {
    TXlsxWorkbook wb(f);
    int s = wb.AddSheet("Dados");
    std::mt19937 rng(7);
    // Random digits from a fixed seed give the same data on every run and resist compression, so
    // the output passes 64 KiB before Close.
    for (int r = 0; r < 20000; ++r) wb.WriteText(s, r, 0, std::to_string(rng()) + std::to_string(rng()));
    wb.Close();
    closed = true;
  } catch (const EXlsxError& e) {
    message = e.Message();
  }
  // The limit and the signal handler are restored before the checks, so reading the file back
  // below is not limited.
  setrlimit(RLIMIT_FSIZE, &previous);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_FALSE(closed);
  EXPECT_NE(std::string::npos, message.find("Não foi possível gravar a planilha")) << message;
  EXPECT_NE(std::string::npos, message.find("espaço livre")) << message;
  std::ifstream in(f);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ("versão anterior", kept);
  // The earlier file is kept unchanged and no temporary file remains next to it.
  EXPECT_EQ(std::vector<std::string>{"cheio.xlsx"}, Entries());
}

TEST_F(WorkbookTest, AWorkbookNotClosedLeavesNoFile) {
  {
    TXlsxWorkbook wb(File("abandonada.xlsx"));
    int s = wb.AddSheet("A");
    wb.WriteNumber(s, 0, 0, 1);
  }
  // Dropping a workbook without Close leaves nothing in the folder, not even a partial file.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(WorkbookTest, CellsOutsideTheGridAreErrors) {
  TXlsxWorkbook wb(File("grade.xlsx"));
  int s = wb.AddSheet("A");
  // kMaxRows and kMaxColumns are one past the last valid 0-based index, while kMaxRows - 1 and
  // kMaxColumns - 1 are accepted.
  EXPECT_THROW(wb.WriteNumber(s, TXlsxWorkbook::kMaxRows, 0, 1), EXlsxError);
  EXPECT_THROW(wb.WriteNumber(s, 0, TXlsxWorkbook::kMaxColumns, 1), EXlsxError);
  EXPECT_THROW(wb.WriteNumber(s, -1, 0, 1), EXlsxError);
  // 1 is a sheet index that AddSheet did not return here.
  EXPECT_THROW(wb.WriteNumber(1, 0, 0, 1), EXlsxError);
  EXPECT_NO_THROW(wb.WriteNumber(s, TXlsxWorkbook::kMaxRows - 1, TXlsxWorkbook::kMaxColumns - 1, 1));
  wb.Close();
  // A second Close is an error.
  EXPECT_THROW(wb.Close(), EXlsxError);
}

}  // namespace
