#pragma once
// The one painting routine every device draws laid-out pages with, and the file outputs on it.
#include <QColor>
#include <QFont>
#include <QImage>

#include "report/Page.h"

class QPainter;
class QPagedPaintDevice;

QColor ppQColor(TppColor c);
// The font as Qt resolves it through fontconfig ("Arial" becomes Liberation Sans).
QFont ppQFont(const TppFont& f);

// Draws page `index` with the painter's origin at the paper's top left corner and `dotsPerMm`
// device units per millimetre.
void ppPaintPage(QPainter& painter, const TppPageSet& pages, int index, double dotsPerMm);

// The page as an image at `dpi` dots per inch, white paper.
QImage ppRenderPage(const TppPageSet& pages, int index, double dpi);
void ppSavePagePNG(const TppPageSet& pages, int index, double dpi, const String& fileName);

// Pages `fromPage` to `toPage` (from 1; 0: to the last) on a paged device (a PDF writer or a
// printer), one device page per report page.
void ppPaintPages(QPagedPaintDevice& device, const TppPageSet& pages, int fromPage = 1, int toPage = 0);
// A PDF file of the pages, with the fonts embedded as subsets and text kept as text.
void ppWritePDF(const TppPageSet& pages, const String& fileName, const String& title,
                int fromPage = 1, int toPage = 0);
