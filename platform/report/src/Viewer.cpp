/*
 * A report page viewer: a scroll area holds a canvas widget sized to the paper at the current
 * scale, and the canvas paints the page whose 1-based number the viewer keeps in page_.
 * ScaleFactor turns the zoom setting into a scale, and Relayout and paintEvent both multiply it by
 * the canvas's logical DPI over 25.4 to get pixels per millimetre. Every change of zoom, bounds or
 * page set therefore goes through Relayout to resize the canvas. The attached report calls back
 * when generation starts, when pages are generated and when it is destroyed. Navigation is refused
 * while printing or generating, and status text and page changes are announced through
 * OnStatusChange and OnPageChange.
 */
#include "report/Viewer.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "report/Render.h"

namespace {
constexpr int kGap = 10;  // pixels of grey around the page
// Single-step size in pixels for both scroll bars.
constexpr int kLineStep = 16;
}  // namespace

class TppViewerCanvas : public QWidget {
 public:
  explicit TppViewerCanvas(TppViewer* v) : viewer_(v) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
  }

  // The grey fill comes first because the widget is marked as painting every pixel itself. A page_
  // of 0, meaning no page, or one past the count leaves only grey. At scale 1.0 and 96 dpi, k is
  // about 3.78 pixels per millimetre, so 210 mm of paper is about 794 pixels wide.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    const TppPageSet* set = viewer_->Pages();
    int page = viewer_->page_;
    if (!set || page < 1 || page > set->PageCount()) return;
    double k = viewer_->ScaleFactor() * logicalDpiX() / 25.4;
    QRectF paper(kGap, kGap, set->paperWidth * k, set->paperHeight * k);
    p.fillRect(paper, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(kGap, kGap);
    ppPaintPage(p, *set, page - 1, k);
  }

 private:
  TppViewer* viewer_;
};

int TppViewerScrollBar::Position() const { return bar_->value(); }
void TppViewerScrollBar::SetPosition(int position) {
  // Range is the canvas size, not the bar's maximum, so the value is clamped to canvas minus
  // viewport: a 1200-pixel canvas in a 500-pixel viewport allows 0 to 700.
  bar_->setValue(std::clamp(position, 0, std::max(0, Range() - Visible())));
}
int TppViewerScrollBar::Range() const {
  return vertical_ ? viewer_->canvas_->height() : viewer_->canvas_->width();
}
int TppViewerScrollBar::Visible() const {
  QWidget* vp = viewer_->area_->viewport();
  return vertical_ ? vp->height() : vp->width();
}
int TppViewerScrollBar::Increment() const { return bar_->singleStep(); }

TppViewer::TppViewer(TComponent* owner)
    : TWinControl(owner),
      area_(new QScrollArea()),
      vbar_(area_->verticalScrollBar(), true, this),
      hbar_(area_->horizontalScrollBar(), false, this) {
  canvas_ = new TppViewerCanvas(this);
  area_->setWidget(canvas_);
  area_->setWidgetResizable(false);
  area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area_->setFocusPolicy(Qt::StrongFocus);
  area_->verticalScrollBar()->setSingleStep(kLineStep);
  area_->horizontalScrollBar()->setSingleStep(kLineStep);
  SetWidget(area_);
  RegisterInnerWidget(area_->viewport());
  RegisterInnerWidget(canvas_);
  SetBounds(0, 0, 400, 300);
  Relayout();
}

TppViewer::~TppViewer() {
  if (report_) report_->DetachViewer(this);
}

void TppViewer::SetReport(TppReport* report) {
  if (report_ == report) return;
  if (report_) report_->DetachViewer(this);
  report_ = report;
  if (report_) report_->AttachViewer(this);
  // The first page if the new report already has pages, otherwise 0 for no page.
  page_ = report_ && report_->AbsolutePageCount() > 0 ? 1 : 0;
  Relayout();
}

int TppViewer::AbsolutePageCount() const { return report_ ? report_->AbsolutePageCount() : 0; }

bool TppViewer::Busy() const { return printing_ || (report_ && report_->Generating()); }

bool TppViewer::CanFocus() const { return AbsolutePageCount() > 0 && TWinControl::CanFocus(); }

void TppViewer::FirstPage() { GotoPage(1); }
void TppViewer::PriorPage() { GotoPage(page_ - 1); }
void TppViewer::NextPage() { GotoPage(page_ + 1); }
void TppViewer::LastPage() { GotoPage(AbsolutePageCount()); }

// Clamping keeps PriorPage on page 1 and NextPage on the last page where they are instead of
// leaving the range.
void TppViewer::GotoPage(int absolutePageNo) {
  if (Busy()) return;
  int count = AbsolutePageCount();
  if (count == 0) return;
  ShowPage(std::clamp(absolutePageNo, 1, count));
}

void TppViewer::ShowPage(int page) {
  // The repaint and status always happen, but OnPageChange fires only when the number differs.
  bool changed = page != page_;
  page_ = page;
  canvas_->update();
  SetStatus(PageStatus());
  if (changed) OnPageChange(this);
}

// Only the first occurrence of each placeholder is replaced: "Page {page} of {count}" on page 3 of
// 12 gives "Page 3 of 12".
String TppViewer::PageStatus() const {
  String s = texts_.PageOf;
  for (auto [key, value] : {std::pair<String, String>{"{page}", IntToStr(page_)},
                            std::pair<String, String>{"{count}", IntToStr(AbsolutePageCount())}}) {
    size_t at = s.find(key);
    if (at != String::npos) s.replace(at, key.size(), value);
  }
  return s;
}

// The current status is matched by value against the old fixed texts, so it is swapped for its new
// wording. Any other status is rebuilt from the page when one is shown.
void TppViewer::SetTexts(const TppViewerTexts& texts) {
  const TppViewerTexts old = texts_;
  texts_ = texts;
  if (status_.empty()) return;
  if (status_ == old.Generating)
    SetStatus(texts_.Generating);
  else if (status_ == old.NoPages)
    SetStatus(texts_.NoPages);
  else if (status_ == old.Printing)
    SetStatus(texts_.Printing);
  else if (page_ > 0)
    SetStatus(PageStatus());
}

void TppViewer::SetStatus(const String& s) {
  if (s == status_) return;
  status_ = s;
  OnStatusChange(this);
}

void TppViewer::SetZoomSetting(TppZoomSetting setting) {
  zoom_setting_ = setting;
  Relayout();
}

void TppViewer::SetZoomPercentage(int percentage) {
  zoom_ = std::clamp(percentage, 25, 250);
  zoom_setting_ = zsPercentage;
  Relayout();
}

// The paper falls back to 210 by 297 mm when there are neither pages nor a report. Example: width
// 400, frame 1, scroll bar 16 gives w = 400 - 20 - 16 - 2 = 362, so page width at 96 dpi is 362 /
// 793.7, about 0.456.
double TppViewer::ScaleFactor() const {
  double pw = 210, ph = 297;
  if (const TppPageSet* set = Pages(); set && set->PageCount() > 0) {
    pw = set->paperWidth;
    ph = set->paperHeight;
  } else if (report_) {
    pw = report_->PrinterSetup().PageWidth();
    ph = report_->PrinterSetup().PageHeight();
  }
  double dpmm = canvas_->logicalDpiX() / 25.4;
  // Room for the page inside the viewport, scroll bars left out.
  int sb = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  double w = std::max(50, Width() - 2 * kGap - sb - 2 * area_->frameWidth());
  double h = std::max(50, Height() - 2 * kGap - 2 * area_->frameWidth());
  switch (zoom_setting_) {
    case zsPageWidth:
      return w / (pw * dpmm);
    case zsWholePage:
      return std::min(w / (pw * dpmm), h / (ph * dpmm));
    case zsPercentage:
      break;
  }
  return zoom_ / 100.0;
}

void TppViewer::Relayout() {
  double pw = 210, ph = 297;
  if (const TppPageSet* set = Pages(); set && set->PageCount() > 0) {
    pw = set->paperWidth;
    ph = set->paperHeight;
  }
  double k = ScaleFactor() * canvas_->logicalDpiX() / 25.4;
  // The canvas is the scaled paper, rounded up, plus a kGap margin on each side.
  canvas_->resize(static_cast<int>(std::ceil(pw * k)) + 2 * kGap, static_cast<int>(std::ceil(ph * k)) + 2 * kGap);
  canvas_->update();
}

// The null checks let this run before the scroll area or canvas exists.
void TppViewer::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  if (area_) area_->resize(width, height);
  if (canvas_) Relayout();
}

void TppViewer::GenerationStarted(TppReport* report) {
  if (report == report_) SetStatus(texts_.Generating);
}

void TppViewer::PagesGenerated(TppReport* report) {
  if (report != report_) return;
  Relayout();
  int count = AbsolutePageCount();
  if (count == 0) {
    page_ = 0;
    SetStatus(texts_.NoPages);
    canvas_->update();
    OnPageChange(this);
    return;
  }
  // While printing, the shown page is kept, clamped to the new count; otherwise the view returns
  // to page 1.
  int keep = printing_ ? std::clamp(page_, 1, count) : 1;
  page_ = 0;  // a fresh set of pages is a page change even on the same number
  ShowPage(keep);
}

// Only the pointer is dropped; no DetachViewer call is made on a report that is going away.
void TppViewer::ReportDestroyed(TppReport* report) {
  if (report != report_) return;
  report_ = nullptr;
  page_ = 0;
  canvas_->update();
}

void TppViewer::Print() {
  if (Busy() || !report_) return;
  printing_ = true;
  // The destructor runs on both normal return and a rethrown exception, restoring the device type
  // only if a report is still attached, and always clearing printing_.
  struct Restore {
    TppViewer* v;
    String device;
    ~Restore() {
      if (v->report_) v->report_->SetDeviceType(device);
      v->printing_ = false;
    }
  } restore{this, report_->DeviceType()};
  SetStatus(texts_.Printing);
  report_->SetDeviceType("Printer");
  report_->SetCurrentPage(page_);
  try {
    report_->Print();
  } catch (...) {
    SetStatus(PageStatus());  // the page is still in view; the error goes on to the window
    throw;
  }
  SetStatus(PageStatus());
}

// The image is the whole canvas at its current size, grey margin included.
QImage TppViewer::PageImage() const {
  QImage img(canvas_->size(), QImage::Format_RGB32);
  img.fill(Qt::gray);
  canvas_->render(&img);
  return img;
}
