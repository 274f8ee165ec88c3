#pragma once
// TppViewer: the control that shows a report's pages on screen, one page at a time.
#include <QImage>

#include "report/Report.h"
#include "ui/Controls.h"

class QScrollArea;
class QScrollBar;
class TppViewerCanvas;

enum TppZoomSetting { zsWholePage, zsPageWidth, zsPercentage };

// The status texts of a viewer, in the language of the window that holds it. In PageOf, "{page}"
// stands for the page in view and "{count}" for the number of pages.
struct TppViewerTexts {
  String Generating = "Generating pages...";
  String PageOf = "Page {page} of {count}";
  String NoPages = "No pages";
  String Printing = "Printing...";
};

// One scroll bar of the page in view, in screen pixels: Position runs from 0 to Range less the
// visible extent; Increment is one line step.
class TppViewerScrollBar {
 public:
  explicit TppViewerScrollBar(QScrollBar* bar, bool vertical, const class TppViewer* viewer)
      : bar_(bar), vertical_(vertical), viewer_(viewer) {}
  int Position() const;
  void SetPosition(int position);  // held within 0 and Range - Visible
  int Range() const;               // the page's extent at the zoom in force
  int Visible() const;             // the visible extent
  int Increment() const;

 private:
  QScrollBar* bar_;
  bool vertical_;
  const TppViewer* viewer_;
};

class TppViewer : public TWinControl, public TppPageObserver {
 public:
  explicit TppViewer(TComponent* owner);
  ~TppViewer() override;
  String ClassName() const override { return "TppViewer"; }

  TppReport* Report() const { return report_; }
  void SetReport(TppReport* report);

  // Navigation: ignored while busy, kept within the report's pages.
  void FirstPage();
  void PriorPage();
  void NextPage();
  void LastPage();
  void GotoPage(int absolutePageNo);
  int AbsolutePageNo() const { return page_; }  // the page in view, from 1; 0 without pages
  int AbsolutePageCount() const;
  bool Busy() const;

  const String& Status() const { return status_; }
  const TppViewerTexts& Texts() const { return texts_; }
  // The status in force is told again in the new texts.
  void SetTexts(const TppViewerTexts& texts);

  TppZoomSetting ZoomSetting() const { return zoom_setting_; }
  void SetZoomSetting(TppZoomSetting setting);
  // Held between 25 and 250; setting it turns the zoom setting to a percentage.
  int ZoomPercentage() const { return zoom_; }
  void SetZoomPercentage(int percentage);
  // The scale in force (page width and whole page follow the control's size).
  double ScaleFactor() const;

  TppViewerScrollBar& VertScrollBar() { return vbar_; }
  TppViewerScrollBar& HorzScrollBar() { return hbar_; }
  int VisibleHeight() const { return vbar_.Visible(); }

  // Prints the bound report with its own settings (its print dialog when it shows one), the page
  // in view standing as the current page; the view stays.
  void Print();

  // The page in view as the screen shows it (tests, screenshots).
  QImage PageImage() const;

  TNotifyEvent OnPageChange;
  TNotifyEvent OnStatusChange;

  bool CanFocus() const override;
  void SetBounds(int left, int top, int width, int height) override;

  // TppPageObserver
  void GenerationStarted(TppReport* report) override;
  void PagesGenerated(TppReport* report) override;
  void ReportDestroyed(TppReport* report) override;

 private:
  friend class TppViewerCanvas;
  friend class TppViewerScrollBar;
  void ShowPage(int page);
  void SetStatus(const String& s);
  String PageStatus() const;
  void Relayout();
  const TppPageSet* Pages() const { return report_ ? &report_->Pages() : nullptr; }

  TppReport* report_ = nullptr;
  QScrollArea* area_ = nullptr;
  TppViewerCanvas* canvas_ = nullptr;
  TppViewerScrollBar vbar_;
  TppViewerScrollBar hbar_;
  int page_ = 0;
  bool printing_ = false;
  String status_;
  TppViewerTexts texts_;
  TppZoomSetting zoom_setting_ = zsPageWidth;
  int zoom_ = 100;
};
