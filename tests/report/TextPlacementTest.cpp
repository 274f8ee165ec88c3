// Text drawn without shaping where it needs none and shaped where it does, and placed where the
// layout put it on every device: the viewer, the PDF file and the printer.
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <functional>

#include "ReportFixture.h"
#include "report/Render.h"
#include "report/Viewer.h"

namespace {

constexpr double kPtToMm = 25.4 / 72;

QString Q(const String& s) { return QString::fromStdString(s); }

// The right ends (mm) of the words pdftotext finds on the first page, by word.
std::map<QString, double> WordRightEnds(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  std::map<QString, double> out;
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return out;
  static const QRegularExpression word(R"re(<word xMin="[^"]*" yMin="[^"]*" xMax="([^"]*)" yMax="[^"]*">([^<]*)</word>)re");
  QString xml = QString::fromUtf8(p.readAllStandardOutput());
  for (auto it = word.globalMatch(xml); it.hasNext();) {
    auto m = it.next();
    out[m.captured(2)] = m.captured(1).toDouble() * kPtToMm;
  }
  return out;
}

// The rightmost dark column of an image within rows [top, bottom) and columns [left, right).
int InkRight(const QImage& img, int left, int right, int top, int bottom) {
  for (int x = std::min(right, img.width()) - 1; x >= std::max(left, 0); --x)
    for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y)
      if (qGray(img.pixel(x, y)) < 128) return x;
  return -1;
}

// Share of pixels that differ clearly between two images of one size.
double Differing(const QImage& a, const QImage& b) {
  int off = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64) ++off;
  return double(off) / (a.width() * a.height());
}

struct TextPlacement : ReportFixture {
  QTemporaryDir dir;
  String Path(const char* name) const { return dir.filePath(name).toStdString(); }
};

}  // namespace

TEST(TextShaping, OnlyTextBeyondLatinNeedsShaping) {
  struct Case {
    const char* text;
    bool shaped;
  } cases[] = {
      {"", false},
      {"PRODUTO 12 CORTE ESPECIAL", false},
      {"Relatório de Produção – Linguiça “Toscana” 1.234,50 € …", false},
      {"Œuvre ǅ ʃ ˚", false},
      {"e\u0301", true},  // a combining accent is placed by shaping
      {"مرحبا", true},
      {"हिन्दी", true},
      {"Preço ครับ", true},
      {"\xC3", true},  // cut short: left to the shaper
      {"a\xFF", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ppNeedsShaping(c.text), c.shaped) << c.text;
}

TEST_F(TextPlacement, ArabicTextIsDrawnShapedOnScreenAndInThePdf) {
  const String arabic = "مرحبا بالعالم";
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
  auto* label = Label(header, "ppArabic", arabic, 20, 5);
  label->SetWidth(120);
  label->Font().Name = "DejaVu Sans";
  label->Font().Size = 20;
  report->Generate();
  const TppPageItem& it = *report->Pages().ItemsOf("ppArabic").at(0).second;
  const double dpi = 150, k = dpi / 25.4;
  QRect area(static_cast<int>(it.x * k), static_cast<int>(it.y * k), static_cast<int>(it.w * k),
             static_cast<int>(it.h * k) + 2);
  QImage page = ppRenderPage(report->Pages(), 0, dpi).copy(area);

  // What Qt draws with its shaping on, and the letters in their isolated forms side by side.
  auto canvas = [&] {
    QImage img(area.size(), QImage::Format_RGB32);
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    return img;
  };
  // Drawn as the devices draw: 20 points in text units, scaled to the image.
  QFont font("DejaVu Sans");
  font.setPixelSize(static_cast<int>(std::lround(20 * ppTextUnitsPerMm * 25.4 / 72)));
  font.setHintingPreference(QFont::PreferNoHinting);
  const double u = ppTextUnitsPerMm;
  QImage shaped = canvas(), isolated = canvas();
  double baseline = (it.y + report->Pages().fonts[it.font].ascent) * u;
  auto paint = [&](QImage& img, const std::function<void(QPainter&)>& draw) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.x(), -area.y());
    p.scale(k / u, k / u);
    p.setFont(font);
    draw(p);
  };
  paint(shaped, [&](QPainter& p) { p.drawText(QPointF(it.tx * u, baseline), Q(arabic)); });
  // Right to left, each letter on its own.
  paint(isolated, [&](QPainter& p) {
    double x = it.tx * u + QFontMetricsF(font).horizontalAdvance(Q(arabic));
    for (QChar c : Q(arabic)) {
      x -= QFontMetricsF(font).horizontalAdvance(QString(c));
      p.drawText(QPointF(x, baseline), QString(c));
    }
  });
  ASSERT_GT(Differing(shaped, isolated), 0.02) << "the font does not join Arabic letters";
  EXPECT_LT(Differing(page, shaped), 0.005);
  EXPECT_GT(Differing(page, isolated), 0.02);

  // The PDF's page looks like the shaped text too.
  ppWritePDF(report->Pages(), Path("arabic.pdf"), "Report");
  QProcess p;
  p.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", "-singlefile",
                       Q(Path("arabic.pdf")), Q(Path("arabic"))});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  QImage pdf = QImage(Q(Path("arabic.png"))).convertToFormat(QImage::Format_RGB32).copy(area);
  EXPECT_LT(Differing(pdf, shaped), 0.02);
  EXPECT_GT(Differing(pdf, isolated), 0.02);
}

TEST_F(TextPlacement, RightAlignedTextEndsAtTheSameXInTheViewerThePdfAndOnThePrinter) {
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 40);
  // A number, a title with kerning pairs (AV, Wa, To) that plain drawing leaves unkerned, and a
  // text wrapped into lines that each end at the frame's right end.
  auto* number = Label(header, "ppNumber", "1.234.567,890", 130, 4);
  number->SetWidth(50);
  number->SetAlignment(taRightJustify);
  auto* title = Label(header, "ppTitle", "AVA Wafer Tolerância", 80, 14);
  title->SetWidth(100);
  title->SetAlignment(taRightJustify);
  title->Font().Size = 14;
  title->Font().Bold = true;
  auto* wrapped = Label(header, "ppWrapped", "Peso líquido apurado na expedição frigorífica", 150, 22);
  wrapped->SetWidth(30);
  wrapped->SetHeight(15);
  wrapped->SetWordWrap(true);
  wrapped->SetAlignment(taRightJustify);
  report->Generate();
  // Each line's last word, which ends at the frame's right end.
  struct Expect {
    String component;
    size_t line;
    QString word;
    const TppPageItem* item;
  };
  std::vector<Expect> expects;
  for (const char* component : {"ppNumber", "ppTitle", "ppWrapped"}) {
    auto items = report->Pages().ItemsOf(component);
    for (size_t i = 0; i < items.size(); ++i)
      expects.push_back({component, i, Q(items[i].second->text).split(' ').last(), items[i].second});
  }
  ASSERT_EQ(expects.size(), 5u) << "the wrapped text takes three lines";
  for (const Expect& e : expects) ASSERT_NEAR(e.item->x + e.item->w, 6.35 + 180, 1e-3) << e.word.toStdString();

  // The PDF file, and the printer at its own resolution.
  ppWritePDF(report->Pages(), Path("out.pdf"), "Report");
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(Path("printer.pdf")));
    ppPaintPages(printer, report->Pages());
  }
  for (const char* file : {"out.pdf", "printer.pdf"}) {
    auto words = WordRightEnds(Q(Path(file)));
    for (const Expect& e : expects) {
      ASSERT_TRUE(words.count(e.word)) << file << ": " << e.word.toStdString();
      EXPECT_NEAR(words[e.word], e.item->x + e.item->w, 0.1) << file << ": " << e.word.toStdString();
    }
  }

  // The viewer at its largest zoom: the ink ends where the last glyph's outline ends.
  auto* viewer = new TppViewer(owner.get());
  viewer->SetBounds(0, 0, 800, 600);
  viewer->Widget()->show();
  viewer->SetReport(report);
  report->SetDeviceType("Screen");
  report->PrintToDevices();
  viewer->SetZoomPercentage(250);
  QApplication::processEvents();
  QImage shown = viewer->PageImage();
  const double k = viewer->ScaleFactor() * viewer->Widget()->logicalDpiX() / 25.4;  // pixels per mm
  const int gap = 10;
  for (Expect& e : expects) {
    e.item = report->Pages().ItemsOf(e.component).at(e.line).second;  // laid out again
    ASSERT_NEAR(e.item->x + e.item->w, 6.35 + 180, 1e-3);
    const TppFont& f = report->Pages().fonts[e.item->font].font;
    double bearing = QFontMetricsF(ppQFont(f, false)).rightBearing(e.word.back()) / ppTextUnitsPerMm;
    double inkEnd = e.item->x + e.item->w - bearing;  // a negative bearing: the ink reaches past the end
    int right = InkRight(shown, gap + static_cast<int>((e.item->x) * k), gap + static_cast<int>((inkEnd + 5) * k),
                         gap + static_cast<int>(e.item->y * k), gap + static_cast<int>((e.item->y + e.item->h) * k));
    ASSERT_GE(right, 0) << e.word.toStdString();
    EXPECT_NEAR((right + 1 - gap) / k, inkEnd, 0.2) << e.word.toStdString();
  }
}

TEST_F(TextPlacement, ArabicTextIsWrittenToThePdfAsJoinedGlyphsWhereTheLayoutMeasuredIt) {
  // Lam and alef make one glyph, and each letter takes the form of its place in the word.
  const String arabic = "السلام عليكم";
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
  auto* label = Label(header, "ppArabic", arabic, 20, 5);
  label->SetWidth(120);
  label->SetAlignment(taRightJustify);
  label->Font().Name = "DejaVu Sans";
  label->Font().Size = 20;
  report->Generate();
  const TppPageItem& it = *report->Pages().ItemsOf("ppArabic").at(0).second;
  ppWritePDF(report->Pages(), Path("arabic.pdf"), "Report");

  // The PDF's glyphs read back as the presentation forms they are.
  QProcess p;
  p.start("pdftotext", {Q(Path("arabic.pdf")), "-"});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QChar(0xFEFC))) << "lam-alef, final";
  EXPECT_TRUE(text.contains(QChar(0xFEDF))) << "lam, initial";
  EXPECT_TRUE(text.contains(QChar(0xFECB))) << "ain, initial";
  EXPECT_FALSE(text.contains(QChar(0x0644))) << "no lam on its own";

  // The glyphs span the text's place in the layout, which is much narrower than its letters
  // side by side.
  p.start("pdftotext", {"-bbox", Q(Path("arabic.pdf")), "-"});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  static const QRegularExpression word(R"re(<word xMin="([^"]*)" yMin="[^"]*" xMax="([^"]*)")re");
  double left = 1e9, right = -1e9;
  for (auto m = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
    auto w = m.next();
    left = std::min(left, w.captured(1).toDouble() * kPtToMm);
    right = std::max(right, w.captured(2).toDouble() * kPtToMm);
  }
  EXPECT_NEAR(right, it.x + it.w, 0.15);
  EXPECT_NEAR(left, it.tx, 0.15);
  QFontMetricsF metrics(ppQFont(label->Font(), true));
  double apart = 0;
  for (QChar c : Q(arabic)) apart += metrics.horizontalAdvance(QString(c)) / ppTextUnitsPerMm;
  EXPECT_GT(apart - (right - left), 10);
}

TEST(TextFont, PlainGlyphsSitOnWholeTextUnitsWithinHalfAUnitOfTheirPlaceWithoutDrifting) {
  TppFont f;
  f.Size = 8;
  TppTextFont font(f);
  const QString text = QString("Linguiça Toscana 1.234,50 – “Wafer” ").repeated(8);
  const QGlyphRun* run = font.PlainRun(text.toStdString());
  ASSERT_NE(run, nullptr);
  QList<QPointF> at = run->positions();
  ASSERT_EQ(at.size(), text.size());
  // Exactly where the font's advances put each glyph, unkerned.
  QFontMetricsF exact(font.Font(false));
  for (qsizetype i = 0; i < at.size(); ++i) {
    EXPECT_EQ(at[i].x(), std::round(at[i].x())) << i;
    EXPECT_NEAR(at[i].x(), exact.horizontalAdvance(text.left(i)), 0.52) << i;
  }
  EXPECT_NEAR(font.Width(text.toStdString()), exact.horizontalAdvance(text), 0.52);
}

TEST_F(TextPlacement, PlainTextWithALetterTheFontLacksTakesItFromAnotherFontWhereTheLayoutMeasuredIt) {
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
  auto* label = Label(header, "ppPrice", "Preço ₹ 1.250,00", 100, 5);
  label->SetWidth(80);
  label->SetAlignment(taRightJustify);
  report->Generate();
  const TppPageItem& it = *report->Pages().ItemsOf("ppPrice").at(0).second;
  ppWritePDF(report->Pages(), Path("price.pdf"), "Report");
  QProcess p;
  p.start("pdftotext", {Q(Path("price.pdf")), "-"});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).simplified(), "Preço ₹ 1.250,00");
  p.start("pdffonts", {Q(Path("price.pdf"))});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  QString fonts = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.toStdString();
  auto words = WordRightEnds(Q(Path("price.pdf")));
  ASSERT_TRUE(words.count("1.250,00"));
  EXPECT_NEAR(words["1.250,00"], it.x + it.w, 0.1);
}

TEST_F(TextPlacement, UnderlinedTextIsUnderlinedFromItsStartToItsEndOnScreenAndInThePdf) {
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
  auto* label = Label(header, "ppTotal", "Total geral", 100, 5);
  label->SetWidth(60);
  label->SetAlignment(taRightJustify);
  label->Font().Size = 12;
  label->Font().Underline = true;
  report->Generate();
  const TppPageItem& it = *report->Pages().ItemsOf("ppTotal").at(0).second;
  const double dpi = 200, k = dpi / 25.4;
  ppWritePDF(report->Pages(), Path("underline.pdf"), "Report");
  QProcess p;
  p.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", "-singlefile",
                       Q(Path("underline.pdf")), Q(Path("underline"))});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0);
  struct Device {
    const char* name;
    QImage page;
  } devices[] = {{"screen", ppRenderPage(report->Pages(), 0, dpi)},
                 {"pdf", QImage(Q(Path("underline.png"))).convertToFormat(QImage::Format_RGB32)}};
  for (const Device& d : devices) {
    // The longest dark run of a row below the baseline is the underline.
    const int baseline = static_cast<int>((it.y + report->Pages().fonts[it.font].ascent) * k);
    int bestLeft = 0, bestRight = -1;
    for (int y = baseline + 1; y < static_cast<int>((it.y + it.h) * k) + 2; ++y) {
      int left = -1;
      for (int x = static_cast<int>((it.x - 2) * k); x < static_cast<int>((it.x + it.w + 2) * k); ++x) {
        bool dark = qGray(d.page.pixel(x, y)) < 128;
        if (dark && left < 0) left = x;
        if ((!dark || x + 1 == static_cast<int>((it.x + it.w + 2) * k)) && left >= 0) {
          if (x - left > bestRight - bestLeft) bestLeft = left, bestRight = x;
          left = -1;
        }
      }
    }
    ASSERT_GT(bestRight, bestLeft) << d.name;
    EXPECT_NEAR(bestLeft / k, it.tx, 0.3) << d.name;
    EXPECT_NEAR(bestRight / k, it.x + it.w, 0.3) << d.name;
  }
}
