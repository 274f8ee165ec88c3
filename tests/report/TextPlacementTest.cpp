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
  auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 30);
  // A number, and a title with kerning pairs (AV, Wa, To) that plain drawing leaves unkerned.
  auto* number = Label(header, "ppNumber", "1.234.567,890", 130, 4);
  number->SetWidth(50);
  number->SetAlignment(taRightJustify);
  auto* title = Label(header, "ppTitle", "AVA Wafer Tolerância", 80, 14);
  title->SetWidth(100);
  title->SetAlignment(taRightJustify);
  title->Font().Size = 14;
  title->Font().Bold = true;
  report->Generate();
  struct Expect {
    QString component, word;
    QChar last;
    const TppPageItem* item;
  } expects[] = {{"ppNumber", "1.234.567,890", '0', nullptr}, {"ppTitle", "Tolerância", 'a', nullptr}};
  for (Expect& e : expects) {
    e.item = report->Pages().ItemsOf(e.component.toStdString()).at(0).second;
    ASSERT_NEAR(e.item->x + e.item->w, 6.35 + 180, 1e-3);
  }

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
    e.item = report->Pages().ItemsOf(e.component.toStdString()).at(0).second;  // laid out again
    ASSERT_NEAR(e.item->x + e.item->w, 6.35 + 180, 1e-3);
    const TppFont& f = report->Pages().fonts[e.item->font].font;
    double bearing = QFontMetricsF(ppQFont(f, false)).rightBearing(e.last) / ppTextUnitsPerMm;
    double inkEnd = e.item->x + e.item->w - bearing;  // a negative bearing: the ink reaches past the end
    int right = InkRight(shown, gap + static_cast<int>((e.item->x) * k), gap + static_cast<int>((inkEnd + 5) * k),
                         gap + static_cast<int>(e.item->y * k), gap + static_cast<int>((e.item->y + e.item->h) * k));
    ASSERT_GE(right, 0) << e.word.toStdString();
    EXPECT_NEAR((right + 1 - gap) / k, inkEnd, 0.2) << e.word.toStdString();
  }
}
