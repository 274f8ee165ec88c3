#include "report/Render.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QString Q(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// ---- the PDF file

// The PDF writer embeds subsets of the fonts and tags their descriptors, but leaves the tag off the
// fonts' base names, so readers do not see them as subsets. The fonts are written after the last
// page, so the sink below passes the pages straight to the file, holds back what follows the first
// font descriptor (fonts, cross-reference table, trailer), tags the base names there and moves the
// cross-reference offsets by the bytes inserted before them.

class PdfSink : public QIODevice {
 public:
  explicit PdfSink(QSaveFile& file) : file_(file) {}

  bool Failed() const { return failed_; }
  // Why a write failed: the system's error number (0 when unknown) and Qt's text.
  int Error() const { return error_; }
  const QString& Reason() const { return reason_; }

  // Writes what was held back; false when the file took less than it was given.
  bool Finish() {
    if (failed_) return false;
    if (holding_) TagSubsetFontNames(pending_, passed_);
    Pass(pending_.constData(), pending_.size());
    pending_.clear();
    return !failed_;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    if (failed_) return -1;
    pending_.append(data, len);
    if (holding_) return len;
    // A font's descriptor (with its tag) comes before its dictionary (with the base name).
    static const QByteArray keys[] = {"/FontName /", "/BaseFont /"};
    qsizetype at = -1;
    for (const QByteArray& key : keys) {
      qsizetype k = pending_.indexOf(key, searched_);
      if (k >= 0 && (at < 0 || k < at)) at = k;
    }
    if (at >= 0) {
      holding_ = true;
      Pass(pending_.constData(), at);
      pending_.remove(0, at);
      return failed_ ? -1 : len;
    }
    // The file gets large writes; a key may begin at the end of what came so far.
    const qsizetype keep = keys[0].size() - 1;
    searched_ = std::max<qsizetype>(0, pending_.size() - keep);
    if (pending_.size() >= kChunk) {
      Pass(pending_.constData(), searched_);
      pending_.remove(0, searched_);
      searched_ = 0;
    }
    return failed_ ? -1 : len;
  }

 private:
  void Pass(const char* data, qint64 len) {
    if (failed_ || len <= 0) return;
    errno = 0;
    if (file_.write(data, len) != len) {
      failed_ = true;
      // The temporary file beside the target does not always keep the system's reason.
      error_ = errno;
      reason_ = file_.errorString();
    }
    passed_ += len;
  }

  // `data` is the file from byte `base` on and holds the fonts, the table and the trailer.
  static void TagSubsetFontNames(QByteArray& data, qint64 base) {
    std::map<QByteArray, QByteArray> tags;
    static const QByteArray fontName = "/FontName /";
    for (qsizetype at = data.indexOf(fontName); at >= 0; at = data.indexOf(fontName, at + 1)) {
      qsizetype t = at + fontName.size();
      if (t + 7 > data.size() || data[t + 6] != '+') continue;
      bool upper = true;
      for (int i = 0; i < 6; ++i) upper = upper && data[t + i] >= 'A' && data[t + i] <= 'Z';
      if (!upper) continue;
      qsizetype n = t + 7, e = n;
      while (e < data.size() && !IsDelimiter(data[e])) ++e;
      if (e > n) tags[data.mid(n, e - n)] = data.mid(t, 6);
    }
    if (tags.empty()) return;
    qsizetype sx = data.lastIndexOf("startxref");
    if (sx < 0) return;
    qint64 xrefAbs = data.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
    qsizetype xref = static_cast<qsizetype>(xrefAbs - base);
    if (xref <= 0 || xref >= data.size() || data.mid(xref, 4) != "xref") return;
    // Insertions, in file order, as offsets into `data`.
    std::vector<std::pair<qsizetype, QByteArray>> inserts;
    static const QByteArray key = "/BaseFont /";
    for (qsizetype at = data.indexOf(key); at >= 0 && at < xref; at = data.indexOf(key, at + 1)) {
      qsizetype start = at + key.size();
      qsizetype end = start;
      while (end < data.size() && !IsDelimiter(data[end])) ++end;
      auto t = tags.find(data.mid(start, end - start));
      if (t != tags.end()) inserts.emplace_back(start, t->second + "+");
    }
    if (inserts.empty()) return;
    auto shiftOf = [&](qint64 absolute) {
      qsizetype s = 0;
      for (auto& [at, bytes] : inserts)
        if (at + base < absolute) s += bytes.size();
      return s;
    };
    // The table: "xref", a "first count" line, then 20-byte entries.
    qsizetype line = data.indexOf('\n', xref) + 1;
    qsizetype lineEnd = data.indexOf('\n', line);
    if (line <= 0 || lineEnd < 0) return;
    QList<QByteArray> head = data.mid(line, lineEnd - line).trimmed().split(' ');
    if (head.size() != 2) return;
    int count = head[1].toInt();
    qsizetype entries = lineEnd + 1;
    if (count < 0 || entries + 20 * static_cast<qsizetype>(count) > data.size()) return;
    for (int i = 0; i < count; ++i) {
      qsizetype e = entries + 20 * static_cast<qsizetype>(i);
      if (data[e + 17] != 'n') continue;
      qint64 off = data.mid(e, 10).toLongLong();
      data.replace(e, 10, QByteArray::number(off + shiftOf(off)).rightJustified(10, '0'));
    }
    qint64 newXref = xrefAbs + shiftOf(xrefAbs);
    qsizetype numAt = sx + 9;
    while (numAt < data.size() && (data[numAt] == '\n' || data[numAt] == '\r' || data[numAt] == ' ')) ++numAt;
    qsizetype numEnd = numAt;
    while (numEnd < data.size() && data[numEnd] >= '0' && data[numEnd] <= '9') ++numEnd;
    data.replace(numAt, numEnd - numAt, QByteArray::number(newXref));
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) data.insert(it->first, it->second);
  }

  static bool IsDelimiter(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' ||
           c == '(' || c == ')';
  }

  static constexpr qsizetype kChunk = 256 * 1024;

  QSaveFile& file_;
  QByteArray pending_;
  qsizetype searched_ = 0;  // pending_ holds no key before this
  qint64 passed_ = 0;
  bool holding_ = false;
  bool failed_ = false;
  QString reason_;
  int error_ = 0;
};

// Qt's PDF engine compresses every page through two fresh 16 MB buffers (touching only what the
// page needs). glibc maps requests that large on their own until a freed mapped block raises its
// mapping threshold to that block's size and its trimming threshold to twice that, for the rest of
// the process (mallopt(3)). Freeing one untouched mapped block of 16 MB first sets exactly the
// thresholds the first page would set, so even the first page takes its buffers from the heap and
// the pages reuse them (measured: no page maps, grows or trims the heap); nothing is touched, so
// no memory is taken. glibc has no way to read or lower its dynamic thresholds again (setting one
// with mallopt(3) fixes it and turns the adjustment off for good), so after the output they stay
// where any PDF output of Qt leaves them; the heap is trimmed when the output ends.
class PagedOutputMemory {
 public:
  PagedOutputMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    void* block = std::malloc(std::size_t{16} << 20);
    // Keeps the compiler from dropping the pair.
    asm volatile("" : : "r"(block) : "memory");
    std::free(block);
#endif
  }
  ~PagedOutputMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
  }
  PagedOutputMemory(const PagedOutputMemory&) = delete;
  PagedOutputMemory& operator=(const PagedOutputMemory&) = delete;
};

}  // namespace

QColor ppQColor(TppColor c) {
  if (c < 0) return QColor(Qt::black);  // system colours have no meaning on paper
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

// The next character of UTF-8 text; false at anything malformed, which is left to the shaper.
bool NextChar(const unsigned char*& p, const unsigned char* end, char32_t& cp) {
  if (*p < 0x80) {
    cp = *p++;
    return true;
  }
  int n;
  if ((*p & 0xE0) == 0xC0) {
    cp = *p & 0x1F;
    n = 1;
  } else if ((*p & 0xF0) == 0xE0) {
    cp = *p & 0x0F;
    n = 2;
  } else if ((*p & 0xF8) == 0xF0) {
    cp = *p & 0x07;
    n = 3;
  } else {
    return false;
  }
  if (end - p <= n) return false;
  for (int i = 1; i <= n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  p += n + 1;
  return true;
}

// Characters that read right unshaped, numbered from 0; -1 for the others. Latin-1, Latin
// Extended-A and -B, IPA and spacing modifiers; dashes, quotes, bullets and ellipses; currency
// signs. Combining marks (from U+0300) are placed by shaping.
constexpr int kPlainSlots = 0x300 + (0x2028 - 0x2010) + (0x205F - 0x2030) + (0x20D0 - 0x20A0);
int PlainSlot(char32_t cp) {
  if (cp < 0x300) return static_cast<int>(cp);
  int base = 0x300;
  for (auto [from, to] : {std::pair<char32_t, char32_t>{0x2010, 0x2028}, {0x2030, 0x205F}, {0x20A0, 0x20D0}}) {
    if (cp >= from && cp < to) return base + static_cast<int>(cp - from);
    base += static_cast<int>(to - from);
  }
  return -1;
}

// Plain characters that Qt's text layout treats specially (tabs, controls, the soft hyphen): the
// text they are in is left to it.
bool LaidOutByQt(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0xAD; }

const QImage& MeasureDevice() {
  // Text units are pixels of a 720 dpi device.
  static const QImage image = [] {
    QImage i(4, 4, QImage::Format_RGB32);
    i.setDotsPerMeterX(static_cast<int>(std::lround(ppTextUnitsPerMm * 1000)));
    i.setDotsPerMeterY(static_cast<int>(std::lround(ppTextUnitsPerMm * 1000)));
    return i;
  }();
  return image;
}

}  // namespace

bool ppNeedsShaping(const String& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    char32_t cp;
    if (!NextChar(p, end, cp) || PlainSlot(cp) < 0) return true;
  }
  return false;
}

TppTextFont::TppTextFont(const TppFont& font)
    : plain_(ppQFont(font, false)),
      shaped_(ppQFont(font, true)),
      plainMetrics_(plain_, &MeasureDevice()),
      shapedMetrics_(shaped_, &MeasureDevice()),
      raw_(QRawFont::fromFont(plain_)),
      decorated_(font.Underline || font.StrikeOut),
      glyphs_(kPlainSlots) {
  run_.setRawFont(raw_);
}

const TppTextFont::Glyph& TppTextFont::GlyphOf(char32_t c, int slot) {
  Glyph& g = glyphs_[slot];
  if (!g.known) {
    g.known = true;
    QChar ch(static_cast<char16_t>(c));
    int n = 1;
    if (raw_.isValid() && raw_.glyphIndexesForChars(&ch, 1, &g.index, &n) && n == 1 && g.index != 0) {
      QPointF advance;
      raw_.advancesForGlyphIndexes(&g.index, &advance, 1);
      g.advance = advance.x();
    } else {
      g.index = 0;
    }
  }
  return g;
}

const QGlyphRun* TppTextFont::PlainRun(const String& text) {
  // Glyph runs lose their underline on some devices (the raster engine draws none).
  if (decorated_) return nullptr;
  runGlyphs_.clear();
  runPositions_.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  double x = 0, at = 0;
  while (p < end) {
    char32_t cp;
    if (!NextChar(p, end, cp)) return nullptr;
    int slot = PlainSlot(cp);
    if (slot < 0 || LaidOutByQt(cp)) return nullptr;
    const Glyph& g = GlyphOf(cp, slot);
    if (g.index == 0) return nullptr;
    at = std::round(x);
    runGlyphs_.push_back(g.index);
    runPositions_.emplace_back(at, 0);
    runWidth_ = at + g.advance;
    x += g.advance;
  }
  if (runGlyphs_.empty()) return nullptr;
  run_.setRawData(runGlyphs_.data(), runPositions_.data(), static_cast<int>(runGlyphs_.size()));
  return &run_;
}

double TppTextFont::Width(const String& text) {
  if (text.empty()) return 0;
  if (PlainRun(text)) return runWidth_;
  bool shaping = ppNeedsShaping(text);
  return (shaping ? shapedMetrics_ : plainMetrics_).horizontalAdvance(Q(text));
}

QFont ppQFont(const TppFont& f, bool shaping) {
  QFont q(Q(f.Name));
  // Qt rounds a font's size to whole pixels of the device it draws on (10 points are 13 pixels on
  // a 96 dpi screen, 2.5 % short). In text units a size is whole to a tenth of a point. (Much larger
  // units would make Qt's glyph metrics several times slower.)
  q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.Size * ppTextUnitsPerMm * 25.4 / 72))));
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  q.setStrikeOut(f.StrikeOut);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(shaping ? QFont::PreferOutline
                             : QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
  return q;
}

namespace {

std::vector<std::unique_ptr<TppTextFont>> TextFonts(const TppPageSet& set) {
  std::vector<std::unique_ptr<TppTextFont>> fonts;
  fonts.reserve(set.fonts.size());
  for (const TppFontEntry& e : set.fonts) fonts.push_back(std::make_unique<TppTextFont>(e.font));
  return fonts;
}

void PaintPage(QPainter& p, const TppPageSet& set, int index, double k,
               std::vector<std::unique_ptr<TppTextFont>>& fonts) {
  const TppPage& page = set.pages.at(index);
  const QFont* currentFont = nullptr;
  TppColor currentColor = clNone;
  // Everything is drawn in text units, scaled to the device once: the fonts then have the same
  // size in every device, not one rounded to each device's whole pixels.
  const double u = ppTextUnitsPerMm;
  const double onePixel = u / k;
  p.save();
  p.scale(k / u, k / u);
  for (const TppPageItem& it : page.items) {
    switch (it.kind) {
      case TppItemKind::Text: {
        if (it.text.empty() || it.font >= fonts.size()) break;
        if (it.color != currentColor) {
          p.setPen(ppQColor(it.color));
          currentColor = it.color;
        }
        TppTextFont& font = *fonts[it.font];
        QPointF origin(it.tx * u, (it.y + set.fonts[it.font].ascent) * u);
        if (const QGlyphRun* run = font.PlainRun(it.text)) {
          p.drawGlyphRun(origin, *run);
          break;
        }
        const QFont& qfont = font.Font(ppNeedsShaping(it.text));
        if (&qfont != currentFont) {
          p.setFont(qfont);
          currentFont = &qfont;
        }
        p.drawText(origin, Q(it.text));
        break;
      }
      case TppItemKind::Line: {
        QPen pen(ppQColor(it.color));
        pen.setWidthF(std::max(it.penWidth * u, onePixel));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(it.x * u, it.y * u), QPointF((it.x + it.w) * u, (it.y + it.h) * u));
        currentColor = clNone;
        break;
      }
      case TppItemKind::Box: {
        QRectF r(it.x * u, it.y * u, it.w * u, it.h * u);
        if (it.pen == clNone) {
          p.setPen(Qt::NoPen);
        } else {
          QPen pen(ppQColor(it.pen));
          pen.setWidthF(std::max(it.penWidth * u, onePixel));
          pen.setJoinStyle(Qt::MiterJoin);
          p.setPen(pen);
        }
        p.setBrush(it.color == clNone ? QBrush(Qt::NoBrush) : QBrush(ppQColor(it.color)));
        if (it.ref == 1)
          p.drawRoundedRect(r, 1.5 * u, 1.5 * u);
        else
          p.drawRect(r);
        // A brush left set would be written again into a PDF with every later change of state.
        p.setBrush(Qt::NoBrush);
        currentColor = clNone;
        break;
      }
      case TppItemKind::Image: {
        if (it.ref < 0 || it.ref >= static_cast<int>(set.images.size())) break;
        p.drawImage(QRectF(it.x * u, it.y * u, it.w * u, it.h * u), *set.images[it.ref]);
        break;
      }
      case TppItemKind::CheckBox: {
        QPen pen(ppQColor(it.color));
        pen.setWidthF(std::max(it.penWidth * u, onePixel));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QRectF r(it.x * u, it.y * u, it.w * u, it.h * u);
        p.drawRect(r);
        if (it.ref == 1) {
          QPainterPath tick;
          tick.moveTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
          tick.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78);
          tick.lineTo(r.left() + r.width() * 0.8, r.top() + r.height() * 0.22);
          QPen tp = pen;
          tp.setWidthF(pen.widthF() * 1.8);
          p.strokePath(tick, tp);
        }
        currentColor = clNone;
        break;
      }
    }
  }
  p.restore();
}

}  // namespace

void ppPaintPage(QPainter& p, const TppPageSet& set, int index, double k) {
  auto fonts = TextFonts(set);
  PaintPage(p, set, index, k, fonts);
}

QImage ppRenderPage(const TppPageSet& set, int index, double dpi) {
  double k = dpi / 25.4;
  QImage img(static_cast<int>(std::ceil(set.paperWidth * k)), static_cast<int>(std::ceil(set.paperHeight * k)),
             QImage::Format_RGB32);
  int dpm = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  ppPaintPage(p, set, index, k);
  return img;
}

void ppSavePagePNG(const TppPageSet& set, int index, double dpi, const String& fileName) {
  if (!ppRenderPage(set, index, dpi).save(Q(fileName), "PNG"))
    throw Exception("Cannot write the file " + fileName);
}

QPageSize ppStandardPageSize(double w, double h) {
  QPageSize s(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  return s.id() == QPageSize::Custom ? QPageSize() : s;
}

void ppPaintPages(QPagedPaintDevice& device, const TppPageSet& set, int fromPage, int toPage) {
  int last = set.PageCount();
  if (toPage <= 0 || toPage > last) toPage = last;
  if (fromPage < 1) fromPage = 1;
  // A landscape page is standard paper turned, which printers without custom sizes can take.
  QPageSize standard = ppStandardPageSize(set.paperWidth, set.paperHeight);
  QPageLayout layout =
      standard.isValid()
          ? QPageLayout(standard, set.paperWidth > set.paperHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)
          : QPageLayout(QPageSize(QSizeF(set.paperWidth, set.paperHeight), QPageSize::Millimeter),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
  if (!device.setPageLayout(layout)) {
    device.setPageSize(layout.pageSize());
    device.setPageOrientation(layout.orientation());
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  }
  PagedOutputMemory memory;
  QPainter p;
  if (!p.begin(&device)) throw Exception(ppPrintTexts().CannotStart);
  // Device units per millimetre, from the page as the device lays it out.
  QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
  double k = paper.width() / set.paperWidth;
  p.setRenderHint(QPainter::Antialiasing);
  auto fonts = TextFonts(set);
  for (int i = fromPage; i <= toPage; ++i) {
    if (i > fromPage) device.newPage();
    PaintPage(p, set, i - 1, k, fonts);
  }
  p.end();
}

namespace {

TppPdfTexts& PdfTexts() {
  static TppPdfTexts texts;
  return texts;
}

TppPrintTexts& PrintTexts() {
  static TppPrintTexts texts;
  return texts;
}

String Replaced(String text, const String& key, const String& value) {
  size_t at = text.find(key);
  if (at != String::npos) text.replace(at, key.size(), value);
  return text;
}

// Why a file could not be written, in the user's language where the reason is one we know; the
// system's own text otherwise.
String PdfReason(int error, const QString& systemText) {
  const TppPdfTexts& t = ppPdfTexts();
  switch (error) {
    case ENOENT:
      return t.FolderMissing;
    case ENOTDIR:
      return t.NotAFolder;
    case EACCES:
    case EPERM:
      return t.NoPermission;
    case EROFS:
      return t.ReadOnly;
    case ENOSPC:
    case EDQUOT:
      return t.DiskFull;
    case EFBIG:
      return t.TooLarge;
    case ENAMETOOLONG:
      return t.NameTooLong;
    case EIO:
      return t.DiskError;
    case EISDIR:
      return t.NotARegularFile;
    default:
      if (error != 0) return std::strerror(error);
      return systemText.isEmpty() ? t.DiskError : systemText.toStdString();
  }
}

}  // namespace

const TppPdfTexts& ppPdfTexts() { return PdfTexts(); }

void ppSetPdfTexts(const TppPdfTexts& texts) { PdfTexts() = texts; }

const TppPrintTexts& ppPrintTexts() { return PrintTexts(); }

void ppSetPrintTexts(const TppPrintTexts& texts) { PrintTexts() = texts; }

String ppFillText(String text, std::initializer_list<std::pair<const char*, String>> values) {
  for (const auto& [key, value] : values) text = Replaced(text, String("{") + key + "}", value);
  return text;
}

void ppWritePDF(const TppPageSet& set, const String& fileName, const String& title, int fromPage, int toPage) {
  auto fail = [&](const String& reason) {
    return Exception(Replaced(Replaced(ppPdfTexts().WriteFailed, "{file}", fileName), "{reason}", reason));
  };
  QString name = Q(fileName);
  if (name.isEmpty()) throw Exception(ppPdfTexts().NoFileName);
  // A device or a folder under that name is never replaced by a file.
  QFileInfo target(name);
  if (target.exists() && !target.isFile()) throw fail(ppPdfTexts().NotARegularFile);
  QSaveFile file(name);
  // Unbuffered, so that a failed write reports its own reason; the sink writes large blocks.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw fail(PdfReason(errno, file.errorString()));
  PdfSink sink(file);
  sink.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&sink);
    writer.setResolution(600);
    writer.setTitle(Q(title));
    writer.setCreator(QStringLiteral("Quorm reports"));
    try {
      ppPaintPages(writer, set, fromPage, toPage);
    } catch (const Exception&) {
      throw fail(ppPdfTexts().CannotPaint);
    }
  }
  // Until commit the chosen name still holds what it held before; the destructor of an
  // uncommitted file removes the one beside it.
  if (!sink.Finish()) throw fail(PdfReason(sink.Error(), sink.Reason()));
  errno = 0;
  if (!file.commit()) throw fail(PdfReason(errno, file.errorString()));
}
