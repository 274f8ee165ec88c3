// The viewer control: navigation within the report and not while busy, zoom limits, scrolling,
// and printing to a file through the print dialog that the test answers.
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "ReportFixture.h"
#include "report/Devices.h"
#include "report/Viewer.h"
#include "ui/TestDriver.h"

namespace {

struct ViewerTest : ReportFixture {
  TppViewer* viewer = nullptr;
  std::vector<String> statuses;
  std::vector<int> pageChanges;

  void SetUp() override {
    ReportFixture::SetUp();
    pipe->SetFieldNames({"N"});
    for (int i = 1; i <= 5; ++i) pipe->AddRow({double(i)});
    auto* g = AddGroup("ppGroup1", "N");
    g->SetNewPage(true);
    auto* detail = AddBand<TppDetailBand>("ppDetailBand1", 10);
    Text(detail, "ppN", "N", 10, 0);
    auto* shade = Add<TppShape>(detail, "ppShade", 0, 5, 100, 4);
    shade->SetBrushColor(0x404040);
    viewer = new TppViewer(owner.get());
    viewer->SetBounds(0, 0, 600, 400);
    viewer->Widget()->show();
    QApplication::processEvents();
    viewer->OnStatusChange = TNotifyEvent::FromFunction(this, nullptr, [this](TObject*) { statuses.push_back(viewer->Status()); });
    viewer->OnPageChange = TNotifyEvent::FromFunction(this, nullptr, [this](TObject*) { pageChanges.push_back(viewer->AbsolutePageNo()); });
    viewer->SetReport(report);
    report->SetDeviceType("Screen");
  }
};

}  // namespace

TEST_F(ViewerTest, NavigationStaysWithinTheReport) {
  EXPECT_EQ(viewer->AbsolutePageNo(), 0);
  EXPECT_FALSE(viewer->CanFocus());  // nothing to show yet
  viewer->NextPage();
  EXPECT_EQ(viewer->AbsolutePageNo(), 0);
  report->PrintToDevices();
  EXPECT_EQ(viewer->AbsolutePageCount(), 5);
  EXPECT_EQ(viewer->AbsolutePageNo(), 1);
  EXPECT_EQ(statuses, (std::vector<String>{"Generating pages...", "Page 1 of 5"}));
  struct Step {
    void (*op)(TppViewer*);
    int expected;
  };
  const Step steps[] = {
      {[](TppViewer* v) { v->PriorPage(); }, 1},   {[](TppViewer* v) { v->NextPage(); }, 2},
      {[](TppViewer* v) { v->LastPage(); }, 5},    {[](TppViewer* v) { v->NextPage(); }, 5},
      {[](TppViewer* v) { v->GotoPage(3); }, 3},   {[](TppViewer* v) { v->GotoPage(0); }, 1},
      {[](TppViewer* v) { v->GotoPage(-7); }, 1},  {[](TppViewer* v) { v->GotoPage(99); }, 5},
      {[](TppViewer* v) { v->FirstPage(); }, 1},   {[](TppViewer* v) { v->PriorPage(); }, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].op(viewer);
    EXPECT_EQ(viewer->AbsolutePageNo(), steps[i].expected) << "step " << i;
  }
  EXPECT_EQ(pageChanges, (std::vector<int>{1, 2, 5, 3, 1, 5, 1}));
  EXPECT_EQ(viewer->Status(), "Page 1 of 5");
}

TEST_F(ViewerTest, NavigationIsIgnoredWhileTheReportGenerates) {
  report->PrintToDevices();
  viewer->GotoPage(4);
  std::vector<std::pair<int, int>> during;
  static_cast<TppBand*>(owner->FindComponent("ppDetailBand1"))->BeforePrint =
      TNotifyEvent::FromFunction(this, nullptr, [&](TObject*) {
        int before = viewer->AbsolutePageNo();
        EXPECT_TRUE(viewer->Busy());
        viewer->NextPage();
        viewer->GotoPage(1);
        during.emplace_back(before, viewer->AbsolutePageNo());
      });
  report->PrintToDevices();
  ASSERT_EQ(during.size(), 5u);
  for (auto& [before, after] : during) EXPECT_EQ(before, after);
  EXPECT_FALSE(viewer->Busy());
  EXPECT_EQ(viewer->AbsolutePageNo(), 1);  // new pages start at the first
}

TEST_F(ViewerTest, ZoomIsHeldBetween25And250AndScrollingWithinTheRange) {
  report->PrintToDevices();
  for (auto [asked, held] : {std::pair{10, 25}, {25, 25}, {100, 100}, {250, 250}, {300, 250}}) {
    viewer->SetZoomPercentage(asked);
    EXPECT_EQ(viewer->ZoomPercentage(), held);
    EXPECT_EQ(viewer->ZoomSetting(), zsPercentage);
    EXPECT_DOUBLE_EQ(viewer->ScaleFactor(), held / 100.0);
  }
  viewer->SetZoomPercentage(100);
  QApplication::processEvents();
  TppViewerScrollBar& v = viewer->VertScrollBar();
  ASSERT_GT(v.Range(), v.Visible());
  EXPECT_GT(v.Increment(), 0);
  v.SetPosition(1000000);
  EXPECT_EQ(v.Position(), v.Range() - v.Visible());
  v.SetPosition(-5);
  EXPECT_EQ(v.Position(), 0);
  v.SetPosition(v.Increment() * 3);
  EXPECT_EQ(v.Position(), v.Increment() * 3);

  viewer->SetZoomSetting(zsPageWidth);
  double width = viewer->ScaleFactor();
  viewer->SetZoomSetting(zsWholePage);
  double whole = viewer->ScaleFactor();
  EXPECT_LT(whole, width);  // a wide, low control: the whole page is smaller than its width
  QApplication::processEvents();
  EXPECT_LE(viewer->VertScrollBar().Range(), 400);
  // The page in view is drawn: ink of the text and the shading.
  QImage img = viewer->PageImage();
  if (const char* keep = std::getenv("QUORM_KEEP_TEST_FILES")) img.save(QString(keep) + "/viewer.png");
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 90) ++dark;
  EXPECT_GT(dark, 100);
}

TEST_F(ViewerTest, PrintsToAFileThroughTheAnsweredPrintDialog) {
  QTemporaryDir dir;
  String file = dir.filePath("printed.pdf").toStdString();
  TTestDriver ui;
  TDialogRequest offered;
  ui.AnswerNextPrint([&](TDialogRequest& r) {
    offered = r;
    r.printToFile = true;
    r.fileName = file;
    return mrOk;
  });
  report->SetAllowPrintToFile(true);
  report->PrintToDevices();
  viewer->GotoPage(2);
  viewer->Print();
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(offered.kind, TDialogKind::Print);
  // Printing to a file starts as a PDF named "Report.pdf" in the user's documents folder.
  EXPECT_EQ(offered.fileName, ppDefaultPrintFileName());
  EXPECT_EQ(QFileInfo(QString::fromStdString(offered.fileName)).fileName(), "Report.pdf");
  EXPECT_EQ(offered.filter, "PDF");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
  EXPECT_EQ(report->DeviceType(), "Screen");  // the preview's device again
  EXPECT_EQ(viewer->AbsolutePageNo(), 2);
}

TEST_F(ViewerTest, CancelledPrintDialogPrintsNothing) {
  TTestDriver ui;  // an unscripted print dialog is cancelled
  report->SetDeviceType("Printer");
  int prints = 0;
  report->BeforePrint = TNotifyEvent::FromFunction(this, nullptr, [&](TObject*) { ++prints; });
  report->Print();
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(ui.Dialogs()[0].kind, TDialogKind::Print);
  EXPECT_EQ(prints, 0);
}

TEST_F(ViewerTest, FailedGenerationLeavesTheViewerUsable) {
  report->BeforePrint = TNotifyEvent::FromFunction(this, nullptr, [](TObject*) { throw Exception("boom"); });
  EXPECT_THROW(report->PrintToDevices(), Exception);
  EXPECT_FALSE(viewer->Busy());
  EXPECT_NE(viewer->Status(), "Generating pages...");
  report->BeforePrint = nullptr;
  report->PrintToDevices();
  EXPECT_EQ(viewer->AbsolutePageNo(), 1);
  EXPECT_EQ(viewer->Status(), "Page 1 of 5");
}

TEST_F(ViewerTest, StatusSpeaksTheTextsItIsGiven) {
  report->PrintToDevices();
  ASSERT_EQ(viewer->Status(), "Page 1 of 5");
  statuses.clear();
  viewer->SetTexts({"Gerando páginas...", "Página {page} de {count}", "Nenhuma página", "Imprimindo..."});
  EXPECT_EQ(statuses, (std::vector<String>{"Página 1 de 5"}));  // the status in force, told again
  viewer->LastPage();
  EXPECT_EQ(viewer->Status(), "Página 5 de 5");
  report->PrintToDevices();
  EXPECT_EQ(statuses, (std::vector<String>{"Página 1 de 5", "Página 5 de 5", "Gerando páginas...", "Página 1 de 5"}));
}

TEST_F(ViewerTest, PrintDialogKnowsThePagesAndOffersAFileOnlyWhereAllowed) {
  TTestDriver ui;
  report->PrintToDevices();
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "file allowed" : "file not allowed");
    report->SetAllowPrintToFile(allowed);
    TDialogRequest offered;
    ui.AnswerNextPrint([&](TDialogRequest& r) {
      offered = r;
      return mrCancel;
    });
    viewer->Print();
    EXPECT_EQ(offered.allowPrintToFile, allowed);
    EXPECT_EQ(offered.minPage, 1);
    EXPECT_EQ(offered.maxPage, 5);
  }
}
