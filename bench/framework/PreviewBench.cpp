// A report of 1,000 pages (50 detail rows a page, a header with a title and a footer with the page
// number) previewed in the preview window: seconds from opening the window until its first page
// is drawn, and until the last page is drawn after Ctrl+End. The window runs modally; the test
// driver answers it from inside its loop, as a user would.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <memory>

#include "U_Preview.h"
#include "ui/TestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

template <class C>
C* Add(TComponent* owner, TppBand* band, double left, double width) {
  auto* c = new C(owner);
  c->SetLeft(left);
  c->SetTop(0.3);
  c->SetWidth(width);
  c->SetHeight(3.8);
  c->SetBand(band);
  c->Font().Size = 8;
  return c;
}

// Figures go out with a point whatever the locale.
String Fixed3(double v) {
  long long m = static_cast<long long>(v * 1000 + 0.5);
  String frac = IntToStr(m % 1000);
  while (frac.size() < 3) frac = "0" + frac;
  return IntToStr(m / 1000) + "." + frac;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int kPages = 1000, kRowsPerPage = 50;
  auto owner = std::make_unique<TComponent>(nullptr);
  TComponent* o = owner.get();

  auto* pipe = new TppMemoryPipeline(o);
  pipe->SetFieldNames({"PAGINA", "PRODUTO", "QUANTIDADE", "PESO"});
  for (int i = 0; i < kPages * kRowsPerPage; ++i)
    pipe->AddRow({double(i / kRowsPerPage), "PRODUTO " + IntToStr(i % 977) + " CORTE ESPECIAL", double(i % 300),
                  1234.567 + i});

  auto* report = new TppReport(o);
  report->SetDataPipeline(pipe);
  report->SetDeviceType("Screen");
  auto* header = new TppHeaderBand(o);
  header->SetHeight(12);
  header->SetReport(report);
  auto* title = Add<TppLabel>(o, header, 60, 90);
  title->SetCaption("Relatório de Produção");
  title->Font().Size = 14;
  title->Font().Bold = true;
  auto* footer = new TppFooterBand(o);
  footer->SetHeight(4.2);
  footer->SetReport(report);
  Add<TppSystemVariable>(o, footer, 170, 27)->SetVarType(vtPageNo);
  auto* page = new TppGroup(o);
  page->SetBreakName("PAGINA");
  page->SetNewPage(true);
  page->SetReport(report);
  auto* detail = new TppDetailBand(o);
  detail->SetHeight(4.2);
  detail->SetReport(report);
  for (auto [field, left, width, fmt] : {std::tuple{"PRODUTO", 2.0, 65.0, ""}, std::tuple{"QUANTIDADE", 90.0, 20.0, "#,0"},
                                          std::tuple{"PESO", 150.0, 26.5, "#,0.000"}}) {
    auto* t = Add<TppDBText>(o, detail, left, width);
    t->SetDataField(field);
    t->SetDisplayFormat(fmt);
  }

  TTestDriver ui;
  auto* f = NewForm<TF_Preview>(Application);
  double first = -1, last = -1;
  int pages = 0;
  Clock::time_point opened;
  ui.OnNextModal([&](TCustomForm*) {
    ui.ProcessEvents();
    (void)f->ppViewer1->PageImage();  // the first page, drawn
    first = Seconds(opened);
    pages = f->ppViewer1->AbsolutePageCount();
    auto t = Clock::now();
    ui.PressKey(VK_END, ssCtrl);
    ui.ProcessEvents();
    (void)f->ppViewer1->PageImage();
    last = Seconds(t);
    ui.PressKey(VK_ESCAPE);
  });
  opened = Clock::now();
  f->Execute(report);
  f->Free();
  owner.reset();
  FreeApplication();

  std::printf("preview_pages: %s pages\n", IntToStr(pages).c_str());
  std::printf("preview_first_page_1000_pages: %s s\n", Fixed3(first).c_str());
  std::printf("preview_last_page_after_ctrl_end: %s s\n", Fixed3(last).c_str());
  return pages == kPages ? 0 : 1;
}
