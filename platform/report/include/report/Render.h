#pragma once
// The one painting routine every device draws laid-out pages with, and the file outputs on it.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageSize>
#include <QRawFont>
#include <initializer_list>
#include <utility>
#include <vector>

#include "report/Page.h"

class QPainter;
class QPagedPaintDevice;

QColor ppQColor(TppColor c);
// Text is measured and drawn in units of 1/720 inch (a point is 10 of them), whatever the device:
// fonts have whole sizes in these units and keep their size on every device.
inline constexpr double ppTextUnitsPerMm = 720 / 25.4;
// The font as Qt resolves it through fontconfig ("Arial" becomes Liberation Sans), sized in text
// units (a painter draws it scaled to its device). Without
// `shaping`, text is drawn glyph by glyph from the font's character map (no kerning, no ligatures),
// which is how Latin text is laid out and drawn; scripts that cannot be read unshaped always shape.
QFont ppQFont(const TppFont& f, bool shaping = true);
// Whether a text (UTF-8) needs the font's shaping rules: anything beyond Latin letters, digits,
// punctuation and currency signs. The layout measures and every device draws a text with the
// same answer, so positions agree everywhere.
bool ppNeedsShaping(const String& text);

// A report font as the layout measures it and every device draws it, in text units. Text that
// needs no shaping is set from the font's character map, each glyph a whole number of text units
// from the start of the text (within half a unit, 1/1440 inch, of its exact place, never adding
// up): the layout and the devices then work from the same glyphs and positions, and a PDF writes
// them short. Text that needs shaping, or has a letter the font lacks, goes through Qt's text
// layout (which falls back to other fonts), measured as Qt draws it; so does underlined or struck
// out text.
class TppTextFont {
 public:
  explicit TppTextFont(const TppFont& font);
  TppTextFont(const TppTextFont&) = delete;
  TppTextFont& operator=(const TppTextFont&) = delete;

  const QFont& Font(bool shaping) const { return shaping ? shaped_ : plain_; }
  double Ascent() const { return shapedMetrics_.ascent(); }
  double Descent() const { return shapedMetrics_.descent(); }
  // From the left end of the text to the right end of its last glyph's advance.
  double Width(const String& text);
  // The glyphs of a text set from the character map, at their positions from the left end on the
  // baseline; nullptr when Qt's text layout draws the text. Valid until the next call.
  const QGlyphRun* PlainRun(const String& text);

 private:
  struct Glyph {
    quint32 index = 0;
    double advance = 0;
    bool known = false;
  };
  const Glyph& GlyphOf(char32_t c, int slot);

  QFont plain_, shaped_;
  QFontMetricsF plainMetrics_, shapedMetrics_;
  QRawFont raw_;
  bool decorated_;             // underlined or struck out
  std::vector<Glyph> glyphs_;  // by plain character
  std::vector<quint32> runGlyphs_;
  std::vector<QPointF> runPositions_;
  double runWidth_ = 0;
  QGlyphRun run_;
};

// Draws page `index` with the painter's origin at the paper's top left corner and `dotsPerMm`
// device units per millimetre.
void ppPaintPage(QPainter& painter, const TppPageSet& pages, int index, double dotsPerMm);

// The page as an image at `dpi` dots per inch, white paper.
QImage ppRenderPage(const TppPageSet& pages, int index, double dpi);
void ppSavePagePNG(const TppPageSet& pages, int index, double dpi, const String& fileName);

// The standard paper (A4, Letter...) of a page of that size in either orientation; Custom when
// there is none.
QPageSize ppStandardPageSize(double widthMm, double heightMm);

// Pages `fromPage` to `toPage` (from 1; 0: to the last) on a paged device (a PDF writer or a
// printer), one device page per report page, on the standard paper in its orientation.
void ppPaintPages(QPagedPaintDevice& device, const TppPageSet& pages, int fromPage = 1, int toPage = 0);
// The texts of a failed PDF file as the user reads them, in the language of the program that
// runs the report: English until it gives its own (ppSetPdfTexts). In WriteFailed, "{file}"
// stands for the file's name and "{reason}" for one of the reasons below (or the system's text for
// a failure without one of ours).
struct TppPdfTexts {
  String WriteFailed =
      "Cannot write the PDF file {file}: {reason}. Choose another folder or free some disk space and try again.";
  String NoFileName = "No file name was given for the PDF file. Choose a file and try again.";
  String NotARegularFile = "it is not a regular file";
  String FolderMissing = "the folder does not exist";
  String NotAFolder = "a part of the path is not a folder";
  String NoPermission = "there is no permission to write in that folder";
  String ReadOnly = "the folder is on a read-only disk";
  String DiskFull = "the disk is full";
  String TooLarge = "the file is larger than the disk or the system allows";
  String NameTooLong = "the file name is too long";
  String DiskError = "the disk could not be read or written";
  String CannotPaint = "the pages could not be drawn";
};
const TppPdfTexts& ppPdfTexts();
void ppSetPdfTexts(const TppPdfTexts& texts);

// What the engine tells the user when printing fails, in the program's language (English until the
// program sets its own). {printer}, {reason}, {job}, {from}, {to}, {count}, {type} and {device} stand
// for the values of the failure.
struct TppPrintTexts {
  String NoPrinter = "No printer is installed";
  String PrinterNotFound = "Printer not found: {printer}";
  String NotAccepting = "The printer {printer} is not accepting jobs{reason}: choose another printer";
  String Stopped = "The printer {printer} is stopped{reason}: choose another printer";
  String NoTemporaryFolder = "Cannot print to {printer}: no temporary folder ({reason})";
  String JobRefused = "The printer {printer} did not take the job: {reason}";
  String JobCancelled = "The printer {printer} cancelled the job {job}";
  String CannotPrintTo = "Cannot print to {printer}: {reason}";
  String CannotStart = "Cannot start printing";
  String UnknownDevice = "Unknown device type: {device}";
  String FileNotAllowed = "Printing to a file is not allowed for this report";
  String UnsupportedFileType = "Unsupported file type: {type}";
  String PagesMissing = "The pages {from} to {to} are not in the report, which has {count}: nothing was printed";
  String OnePage = "1 page";
  String Pages = "{count} pages";
};
const TppPrintTexts& ppPrintTexts();
void ppSetPrintTexts(const TppPrintTexts& texts);
// text with each {key} of values replaced by its value.
String ppFillText(String text, std::initializer_list<std::pair<const char*, String>> values);

// A PDF file of the pages, with the fonts embedded as subsets and text kept as text. The file is
// written beside the chosen name and renamed onto it once complete, so a failed write (a full disk,
// a missing folder, a device that is not a file) raises an Exception naming the file and the reason
// (ppPdfTexts) and leaves whatever was there before.
void ppWritePDF(const TppPageSet& pages, const String& fileName, const String& title,
                int fromPage = 1, int toPage = 0);
