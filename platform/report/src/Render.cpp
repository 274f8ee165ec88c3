#include "report/Render.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>
#include <map>

namespace {

QString Q(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The PDF writer embeds subsets of the fonts and tags their descriptors, but leaves the tag off the
// fonts' base names, so readers do not see them as subsets. Tag the base names too and move the
// cross-reference offsets by the bytes inserted before them.
void TagSubsetFontNames(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return;
  QByteArray data = f.readAll();
  f.close();
  std::map<QByteArray, QByteArray> tags;
  static const QRegularExpression fontName(QStringLiteral("/FontName /([A-Z]{6})\\+([^\\s/<>\\[\\]()]+)"));
  QString text = QString::fromLatin1(data);
  for (auto m = fontName.globalMatch(text); m.hasNext();) {
    auto match = m.next();
    tags[match.captured(2).toLatin1()] = match.captured(1).toLatin1();
  }
  if (tags.empty()) return;
  int sx = data.lastIndexOf("startxref");
  if (sx < 0) return;
  qsizetype xref = data.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
  if (xref <= 0 || data.mid(xref, 4) != "xref") return;
  // Insertions, in file order.
  std::vector<std::pair<qsizetype, QByteArray>> inserts;
  const QByteArray key = "/BaseFont /";
  for (qsizetype at = data.indexOf(key); at >= 0 && at < xref; at = data.indexOf(key, at + 1)) {
    qsizetype start = at + key.size();
    qsizetype end = start;
    while (end < data.size() && !QByteArray(" \r\n/<>[]()").contains(data[end])) ++end;
    auto t = tags.find(data.mid(start, end - start));
    if (t != tags.end()) inserts.emplace_back(start, t->second + "+");
  }
  if (inserts.empty()) return;
  auto shiftOf = [&](qsizetype offset) {
    qsizetype s = 0;
    for (auto& [at, bytes] : inserts)
      if (at < offset) s += bytes.size();
    return s;
  };
  // The table: "xref", a "first count" line, then 20-byte entries.
  qsizetype line = data.indexOf('\n', xref) + 1;
  qsizetype lineEnd = data.indexOf('\n', line);
  QList<QByteArray> head = data.mid(line, lineEnd - line).trimmed().split(' ');
  if (head.size() != 2) return;
  int count = head[1].toInt();
  qsizetype entries = lineEnd + 1;
  for (int i = 0; i < count; ++i) {
    qsizetype e = entries + 20 * static_cast<qsizetype>(i);
    if (data.mid(e + 17, 1) != "n") continue;
    qsizetype off = data.mid(e, 10).toLongLong();
    data.replace(e, 10, QByteArray::number(off + shiftOf(off)).rightJustified(10, '0'));
  }
  qsizetype newXref = xref + shiftOf(xref);
  qsizetype numAt = sx + 9;
  while (numAt < data.size() && (data[numAt] == '\n' || data[numAt] == '\r' || data[numAt] == ' ')) ++numAt;
  qsizetype numEnd = numAt;
  while (numEnd < data.size() && data[numEnd] >= '0' && data[numEnd] <= '9') ++numEnd;
  data.replace(numAt, numEnd - numAt, QByteArray::number(newXref));
  for (auto it = inserts.rbegin(); it != inserts.rend(); ++it) data.insert(it->first, it->second);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

}  // namespace

QColor ppQColor(TppColor c) {
  if (c < 0) return QColor(Qt::black);  // system colours have no meaning on paper
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ppQFont(const TppFont& f) {
  QFont q(Q(f.Name));
  q.setPointSizeF(f.Size);
  q.setBold(f.Bold);
  q.setItalic(f.Italic);
  q.setUnderline(f.Underline);
  q.setStrikeOut(f.StrikeOut);
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::PreferOutline);
  return q;
}

void ppPaintPage(QPainter& p, const TppPageSet& set, int index, double k) {
  const TppPage& page = set.pages.at(index);
  std::vector<QFont> fonts;
  fonts.reserve(set.fonts.size());
  for (const TppFontEntry& e : set.fonts) fonts.push_back(ppQFont(e.font));
  int currentFont = -1;
  TppColor currentColor = clNone;
  p.save();
  for (const TppPageItem& it : page.items) {
    switch (it.kind) {
      case TppItemKind::Text: {
        if (it.text.empty()) break;
        if (it.font != currentFont) {
          p.setFont(fonts[it.font]);
          currentFont = it.font;
          currentColor = clNone;
        }
        if (it.color != currentColor) {
          p.setPen(ppQColor(it.color));
          currentColor = it.color;
        }
        double baseline = it.y + set.fonts[it.font].ascent;
        p.drawText(QPointF(it.tx * k, baseline * k), Q(it.text));
        break;
      }
      case TppItemKind::Line: {
        QPen pen(ppQColor(it.color));
        pen.setWidthF(std::max(it.penWidth * k, 1.0));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(QPointF(it.x * k, it.y * k), QPointF((it.x + it.w) * k, (it.y + it.h) * k));
        currentColor = clNone;
        break;
      }
      case TppItemKind::Box: {
        QRectF r(it.x * k, it.y * k, it.w * k, it.h * k);
        if (it.pen == clNone) {
          p.setPen(Qt::NoPen);
        } else {
          QPen pen(ppQColor(it.pen));
          pen.setWidthF(std::max(it.penWidth * k, 1.0));
          pen.setJoinStyle(Qt::MiterJoin);
          p.setPen(pen);
        }
        p.setBrush(it.color == clNone ? QBrush(Qt::NoBrush) : QBrush(ppQColor(it.color)));
        if (it.ref == 1)
          p.drawRoundedRect(r, 1.5 * k, 1.5 * k);
        else
          p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        currentColor = clNone;
        break;
      }
      case TppItemKind::Image: {
        if (it.ref < 0 || it.ref >= static_cast<int>(set.images.size())) break;
        p.drawImage(QRectF(it.x * k, it.y * k, it.w * k, it.h * k), *set.images[it.ref]);
        break;
      }
      case TppItemKind::CheckBox: {
        QPen pen(ppQColor(it.color));
        pen.setWidthF(std::max(it.penWidth * k, 1.0));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QRectF r(it.x * k, it.y * k, it.w * k, it.h * k);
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

void ppPaintPages(QPagedPaintDevice& device, const TppPageSet& set, int fromPage, int toPage) {
  int last = set.PageCount();
  if (toPage <= 0 || toPage > last) toPage = last;
  if (fromPage < 1) fromPage = 1;
  device.setPageSize(QPageSize(QSizeF(set.paperWidth, set.paperHeight), QPageSize::Millimeter));
  device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  QPainter p;
  if (!p.begin(&device)) throw Exception("Cannot start printing");
  // Device units per millimetre, from the page as the device lays it out.
  QRectF paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
  double k = paper.width() / set.paperWidth;
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = fromPage; i <= toPage; ++i) {
    if (i > fromPage) device.newPage();
    ppPaintPage(p, set, i - 1, k);
  }
  p.end();
}

void ppWritePDF(const TppPageSet& set, const String& fileName, const String& title, int fromPage, int toPage) {
  QPdfWriter writer(Q(fileName));
  writer.setResolution(600);
  writer.setTitle(Q(title));
  writer.setCreator(QStringLiteral("Quorm reports"));
  ppPaintPages(writer, set, fromPage, toPage);
  TagSubsetFontNames(Q(fileName));
}
