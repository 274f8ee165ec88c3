// The file outputs: a PDF read back with poppler's tools, and a page drawn to PNG that looks like
// the same page of the PDF.
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ReportFixture.h"
#include "report/Devices.h"
#include "report/Render.h"

namespace {

String RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return "<" + program.toStdString() + " failed>";
  return p.readAllStandardOutput().toStdString();
}

struct OutputReport : ReportFixture {
  QTemporaryDir dir;

  void SetUp() override {
    ReportFixture::SetUp();
    // Keeps the files for a look at them by hand.
    if (std::getenv("QUORM_KEEP_TEST_FILES")) {
      dir.setAutoRemove(false);
      std::printf("files in %s\n", dir.path().toUtf8().constData());
    }
    pipe->SetFieldNames({"PRODUTO", "PESO"});
    for (int i = 0; i < 60; ++i) pipe->AddRow({"Linguiça " + IntToStr(i), 1234.5 + i});
    auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 30);
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(200, 30, 30));
    auto* img = Add<TppImage>(header, "ppLogo", 0, 0, 36.8, 11.9);
    img->SetPicture(logo);
    img->SetStretch(true);
    auto* title = Label(header, "ppTitle", "Relatório de Produção (SIF)", 100, 2);
    title->SetWidth(96.95);
    title->SetAlignment(taRightJustify);
    title->Font().Size = 14;
    title->Font().Bold = true;
    Add<TppLine>(header, "ppLine1", 0, 14, 197.3, 1);
    auto* shade = Add<TppShape>(header, "ppShape1", 0, 18, 197.3, 8);
    shade->SetBrushColor(0xD0D0D0);
    shade->SetPenClear(true);
    auto* caption = Label(header, "ppCaption", "Visualizar Sobras", 150, 20);
    caption->Font().Italic = true;
    caption->SetTransparent(false);
    caption->SetColor(0x00FFFF);  // yellow, as the component library writes colours
    Add<TmyCheckBox>(header, "ckSobras", 145, 20, 3.5, 3.5)->SetChecked(true);
    auto* detail = AddBand<TppDetailBand>("ppDetailBand1", 4.8);
    Text(detail, "ppProduto", "PRODUTO", 2.1, 0)->Font().Size = 8;
    auto* peso = Text(detail, "ppPeso", "PESO", 150, 0);
    peso->SetDisplayFormat("#,0.000;-#,0.000");
    peso->SetAlignment(taRightJustify);
    peso->Font().Size = 8;
    auto* footer = AddBand<TppFooterBand>("ppFooterBand1", 4.2);
    Label(footer, "ppPagina", "Pagina", 170, 0)->Font().Size = 8;
    Add<TppSystemVariable>(footer, "ppPageNo", 185, 0, 10)->SetVarType(vtPageNo);
  }
  String Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

}  // namespace

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {

// A PDF's destination that notes, at each write, the most memory glibc held in blocks mapped on
// their own.
class MappedMemoryWatch : public QIODevice {
 public:
  std::size_t most = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 len) override {
    most = std::max(most, mallinfo2().hblkhd);
    return len;
  }
};

}  // namespace
#endif

TEST_F(OutputReport, PdfOutputNeverMapsItsCompressionBuffersAndGivesTheHeapBack) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "glibc's allocator only";
#else
  // Mapped and freed, they would raise glibc's thresholds at the first page: so this is the first
  // output of the test program, before any other could have done so.
  report->Generate();
  ASSERT_GE(report->AbsolutePageCount(), 2);
  std::size_t mappedBefore = mallinfo2().hblkhd, heapBefore = mallinfo2().arena;
  MappedMemoryWatch watch;
  watch.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&watch);
    ppPaintPages(writer, report->Pages());
  }
  EXPECT_LT(watch.most, mappedBefore + (std::size_t{8} << 20));
  EXPECT_LE(mallinfo2().hblkhd, mappedBefore);
  EXPECT_LT(mallinfo2().arena, heapBefore + (std::size_t{4} << 20)) << "the heap kept the buffers";
  // No threshold beyond the buffers' own: a larger block is still mapped on its own.
  void* larger = std::malloc(std::size_t{17} << 20);
  asm volatile("" : : "r"(larger) : "memory");  // kept, not optimised away with its free
  EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (std::size_t{17} << 20));
  std::free(larger);
#endif
}

TEST_F(OutputReport, PdfKeepsTextAsTextWithEmbeddedFontSubsets) {
  report->SetDeviceType("PDFFile");
  report->SetTextFileName(Path("out.pdf"));
  report->SetShowPrintDialog(false);
  report->Print();
  ASSERT_TRUE(QFile::exists(QString::fromStdString(Path("out.pdf"))));
  ASSERT_EQ(report->AbsolutePageCount(), 2);
  String text = RunTool("pdftotext", {"-layout", QString::fromStdString(Path("out.pdf")), "-"});
  EXPECT_NE(text.find("Relatório de Produção (SIF)"), String::npos) << text;
  EXPECT_NE(text.find("Linguiça 59"), String::npos);
  EXPECT_NE(text.find(FormatFloat("#,0.000;-#,0.000", 1293.5)), String::npos);
  EXPECT_TRUE(QString::fromStdString(text).contains(QRegularExpression("Pagina +2")));
  String fonts = RunTool("pdffonts", {QString::fromStdString(Path("out.pdf"))});
  // name, type, encoding, embedded, subset: every font is an embedded subset of Liberation Sans.
  EXPECT_NE(fonts.find("LiberationSans"), String::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), String::npos) << fonts;
  EXPECT_EQ(RunTool("pdfinfo", {QString::fromStdString(Path("out.pdf"))}).find("Syntax"), String::npos);
  // Word for word, page by page.
  for (int page = 0; page < report->AbsolutePageCount(); ++page) {
    QStringList laidOut;
    for (const TppPageItem* it : report->Pages().Texts(page))
      laidOut += QString::fromStdString(it->text).split(' ', Qt::SkipEmptyParts);
    QString n = QString::number(page + 1);
    QStringList read = QString::fromStdString(RunTool("pdftotext", {"-f", n, "-l", n, QString::fromStdString(Path("out.pdf")), "-"}))
                           .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    laidOut.sort();
    read.sort();
    EXPECT_EQ(read, laidOut) << "page " << page + 1;
  }
}

TEST_F(OutputReport, PngPageLooksLikeThePdfPage) {
  report->Generate();
  const double dpi = 60;
  QImage png = ppRenderPage(report->Pages(), 0, dpi);
  ppSavePagePNG(report->Pages(), 0, dpi, Path("page1.png"));
  EXPECT_TRUE(QImage(QString::fromStdString(Path("page1.png"))).size() == png.size());
  ppWritePDF(report->Pages(), Path("out.pdf"), "Report");
  RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png",
                   QString::fromStdString(Path("out.pdf")), QString::fromStdString(Path("pdf"))});
  QDir d(dir.path());
  QStringList made = d.entryList({"pdf*.png"});
  ASSERT_EQ(made.size(), 1);
  QImage pdf(d.filePath(made[0]));
  ASSERT_LE(std::abs(pdf.width() - png.width()), 1);
  ASSERT_LE(std::abs(pdf.height() - png.height()), 1);
  // Compare darkness in blocks of 6 by 6 pixels: fonts, positions and shading must agree, while
  // antialiasing of edges may differ.
  const int b = 6;
  int blocks = 0, off = 0, inked = 0;
  for (int y = 0; y + b <= std::min(pdf.height(), png.height()); y += b)
    for (int x = 0; x + b <= std::min(pdf.width(), png.width()); x += b) {
      double s1 = 0, s2 = 0;
      for (int j = 0; j < b; ++j)
        for (int i = 0; i < b; ++i) {
          s1 += qGray(png.pixel(x + i, y + j));
          s2 += qGray(pdf.pixel(x + i, y + j));
        }
      s1 /= b * b;
      s2 /= b * b;
      ++blocks;
      if (s1 < 250) ++inked;
      if (std::abs(s1 - s2) > 40) ++off;
    }
  EXPECT_GT(inked, 200);
  EXPECT_LT(off, blocks / 200) << off << " of " << blocks << " blocks differ";
  // The shading, an opaque label's colour and the logo are where the layout put them.
  QColor yellow = png.pixelColor(static_cast<int>((6.35 + 188.5) * dpi / 25.4), static_cast<int>((6.35 + 23.5) * dpi / 25.4));
  EXPECT_EQ(yellow, QColor(255, 255, 0));
  QColor shade = png.pixelColor(static_cast<int>((6.35 + 100) * dpi / 25.4), static_cast<int>((6.35 + 19) * dpi / 25.4));
  EXPECT_EQ(shade.red(), 0xD0);
  QColor logo = pdf.pixelColor(static_cast<int>((6.35 + 18) * dpi / 25.4), static_cast<int>((6.35 + 6) * dpi / 25.4));
  EXPECT_GT(logo.red(), 150);
  EXPECT_LT(logo.green(), 80);
}

namespace {

// Lets no file of this process grow past `bytes` while it lives, as a full disk would: writes
// beyond it fail with EFBIG instead of raising SIGXFSZ.
struct FileSizeLimit {
  rlimit old{};
  void (*oldHandler)(int) = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = old;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
};

}  // namespace

TEST_F(OutputReport, FailedPdfNamesTheFileAndTheReasonInTheProgramsTextsAndLeavesTheChosenNameAlone) {
  // The program's own texts, marked so that each reason is told apart.
  TppPdfTexts texts;
  texts.WriteFailed = "<{file}> {reason} <what to do>";
  texts.NoFileName = "<no name>";
  texts.NotARegularFile = "<not a file>";
  texts.FolderMissing = "<no folder>";
  texts.TooLarge = "<too large>";
  ppSetPdfTexts(texts);
  struct Restore {
    ~Restore() { ppSetPdfTexts(TppPdfTexts{}); }
  } restore;
  struct Road {
    const char* what;
    String file;
    String reason;
    bool limitSize;  // the disk fills up while the file is written
  } roads[] = {
      {"a device", "/dev/full", "<not a file>", false},
      {"a folder", dir.path().toStdString(), "<not a file>", false},
      {"a missing folder", Path("missing/out.pdf"), "<no folder>", false},
      {"a full disk", Path("full.pdf"), "<too large>", true},
  };
  int after = 0;
  report->AfterPrint = TNotifyEvent::FromFunction(this, nullptr, [&](TObject*) { ++after; });
  report->SetDeviceType("PDFFile");
  report->SetShowPrintDialog(false);
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    QString file = QString::fromStdString(r.file);
    // What was there before the failed write stays there.
    QByteArray before = "an earlier report";
    QFileInfo info(file);
    if (!info.exists() && QDir(info.absolutePath()).exists()) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(before);
    }
    QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    report->SetTextFileName(r.file);
    String message;
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (r.limitSize) limit = std::make_unique<FileSizeLimit>(4096);
      try {
        report->Print();
      } catch (const Exception& e) {
        message = e.Message();
      }
    }
    EXPECT_EQ(message, "<" + r.file + "> " + r.reason + " <what to do>");
    EXPECT_EQ(after, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), filesBefore);
    if (QFileInfo(file).isFile()) {
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), before);
    }
  }
  EXPECT_FALSE(QFileInfo("/dev/full").isFile());  // the device is still a device
  report->SetTextFileName("");
  try {
    report->Print();
    FAIL() << "printed to a file without a name";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "<no name>");
  }
}

TEST_F(OutputReport, PdfReplacesAnEarlierFileOnlyWhenComplete) {
  QString file = QString::fromStdString(Path("out.pdf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an earlier report");
  }
  report->Generate();
  ppWritePDF(report->Pages(), Path("out.pdf"), "Report");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray data = f.readAll();
  EXPECT_TRUE(data.startsWith("%PDF-"));
  EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
  EXPECT_EQ(RunTool("pdfinfo", {file}).find("Syntax"), String::npos);
}

TEST(PrintFileName, StartsInTheDocumentsFolderOrTheHomeFolderWithoutOne) {
  QTemporaryDir home;
  QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"),
             oldDocs = qgetenv("XDG_DOCUMENTS_DIR");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  qunsetenv("XDG_DOCUMENTS_DIR");
  String withoutDocs = ppDefaultPrintFileName();
  QDir(home.path()).mkpath("Documents");
  String withDocs = ppDefaultPrintFileName();
  qputenv("HOME", oldHome);
  oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
  if (!oldDocs.isNull()) qputenv("XDG_DOCUMENTS_DIR", oldDocs);
  EXPECT_EQ(withoutDocs, (home.path() + "/Report.pdf").toStdString());
  EXPECT_EQ(withDocs, (home.path() + "/Documents/Report.pdf").toStdString());
}
