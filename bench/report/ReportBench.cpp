// A report of 50,000 detail rows in two group levels (every inner group on a new page: about a
// thousand pages), laid out once and written to PDF three times. Prints the PDF step's pages per
// second, seconds and processor seconds (each the best of the three rounds: on a machine busy with
// other work that says most about the code), the layout's seconds, the PDF's size and the peak
// memory. A file name as argument keeps the PDF there.
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "report/Render.h"
#include "report/Report.h"

#if defined(__SANITIZE_ADDRESS__)
// Memory the address sanitizer holds back after it is freed (to catch late uses) is not the
// report's; a small hold keeps the peak-memory figure meaningful in sanitized builds too.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }
#endif

namespace {

// Processor time of the process: on a machine busy with other work it says more than the clock.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <class C>
C* Add(TComponent* owner, TppBand* band, double left, double width, double top = 0.3) {
  auto* c = new C(owner);
  c->SetLeft(left);
  c->SetTop(top);
  c->SetWidth(width);
  c->SetHeight(3.8);
  c->SetBand(band);
  c->Font().Size = 8;
  return c;
}

TppDBText* Field(TComponent* o, TppBand* b, const char* name, double left, double width, const char* fmt = "") {
  auto* t = Add<TppDBText>(o, b, left, width);
  t->SetDataField(name);
  if (*fmt) {
    t->SetDisplayFormat(fmt);
    t->SetAlignment(taRightJustify);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int kRows = 50000, kDays = 50, kGroupsPerDay = 20;
  auto owner = std::make_unique<TComponent>(nullptr);
  TComponent* o = owner.get();

  auto* pipe = new TppMemoryPipeline(o);
  pipe->SetFieldNames({"DATA_PRODUCAO", "CODIGO_INSPECAO", "PRODUTO", "SIF", "QUANTIDADE_ETQ_PRODUCAO",
                       "QUANTIDADE_PECA_PRODUCAO", "PESO_PRODUCAO"});
  int perGroup = kRows / (kDays * kGroupsPerDay);
  for (int i = 0; i < kRows; ++i) {
    int group = i / perGroup;
    pipe->AddRow({Variant::FromDate(46000 + group / kGroupsPerDay), double(group % kGroupsPerDay + 1),
                  "PRODUTO " + IntToStr(i % 977) + " CORTE ESPECIAL", "SIF " + IntToStr(group % 7),
                  double(i % 40), double(i % 300), 1234.567 + i});
  }

  auto* report = new TppReport(o);
  report->SetDataPipeline(pipe);
  report->SetPassSetting(psTwoPass);
  auto* header = new TppHeaderBand(o);
  header->SetHeight(20);
  header->SetReport(report);
  auto* title = Add<TppLabel>(o, header, 100, 96.9, 2);
  title->SetCaption("Relatório de Produção (SIF)");
  title->SetAlignment(taRightJustify);
  title->Font().Size = 14;
  title->Font().Bold = true;
  Add<TppLine>(o, header, 0, 197.3, 14);
  auto* footer = new TppFooterBand(o);
  footer->SetHeight(4.2);
  footer->SetReport(report);
  Add<TppLabel>(o, footer, 0, 40)->SetCaption("Zerbinal Software");
  Add<TppSystemVariable>(o, footer, 60, 40)->SetVarType(vtPrintDateTime);
  Add<TppSystemVariable>(o, footer, 170, 27)->SetVarType(vtPageNoDesc);

  auto* day = new TppGroup(o);
  day->SetBreakName("DATA_PRODUCAO");
  day->SetNewPage(true);
  day->SetReport(report);
  auto* sif = new TppGroup(o);
  sif->SetBreakName("CODIGO_INSPECAO");
  sif->SetNewPage(true);
  sif->SetReport(report);
  auto* dayHeader = new TppGroupHeaderBand(o);
  dayHeader->SetHeight(4.5);
  dayHeader->SetGroup(day);
  Field(o, dayHeader, "DATA_PRODUCAO", 30, 30);
  auto* sifHeader = new TppGroupHeaderBand(o);
  sifHeader->SetHeight(6);
  sifHeader->SetGroup(sif);
  auto* strip = Add<TppShape>(o, sifHeader, 0, 197.3, 0);
  strip->SetBrushColor(0xE0E0E0);
  strip->SetPenClear(true);
  Field(o, sifHeader, "CODIGO_INSPECAO", 2, 20);

  auto* detail = new TppDetailBand(o);
  detail->SetHeight(4.2);
  detail->SetReport(report);
  auto* block = Add<TppShape>(o, detail, 85, 35, 0);
  block->SetBrushColor(0xF0F0F0);
  block->SetPenClear(true);
  Field(o, detail, "PRODUTO", 2.1, 65.6);
  Field(o, detail, "SIF", 69.3, 20);
  Field(o, detail, "QUANTIDADE_ETQ_PRODUCAO", 90, 11.6, "#,0;-#,0");
  Field(o, detail, "QUANTIDADE_PECA_PRODUCAO", 120, 17.1, "#,0;-#,0");
  Field(o, detail, "PESO_PRODUCAO", 150, 26.5, "#,0.000;-#,0.000");

  for (TppGroup* g : {sif, day}) {
    auto* f = new TppGroupFooterBand(o);
    f->SetHeight(5);
    f->SetGroup(g);
    for (auto [field, left, width, fmt] :
         {std::tuple{"QUANTIDADE_ETQ_PRODUCAO", 90.0, 11.6, "#,0;-#,0"},
          std::tuple{"QUANTIDADE_PECA_PRODUCAO", 120.0, 17.1, "#,0;-#,0"},
          std::tuple{"PESO_PRODUCAO", 150.0, 26.5, "#,0.000;-#,0.000"}}) {
      auto* c = Add<TppDBCalc>(o, f, left, width);
      c->SetDataField(field);
      c->SetResetGroup(g);
      c->SetDisplayFormat(fmt);
      c->SetAlignment(taRightJustify);
      c->Font().Bold = true;
    }
  }

  // Laid out once: a second layout would leave the first one's freed memory in the peak figure.
  auto t0 = std::chrono::steady_clock::now();
  report->Generate();
  double layout = Seconds(t0);
  int pages = report->AbsolutePageCount();

  // A file named on the command line is kept, to look at; otherwise it goes with its folder.
  QTemporaryDir dir;
  QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath("bench.pdf");
  double pdf = 0, pdfCpu = 0;
  for (int run = 0; run < 3; ++run) {
    auto t1 = std::chrono::steady_clock::now();
    double c1 = CpuSeconds();
    ppWritePDF(report->Pages(), file.toStdString(), "Report");
    double s = Seconds(t1), c = CpuSeconds() - c1;
    if (run == 0 || s < pdf) pdf = s;
    if (run == 0 || c < pdfCpu) pdfCpu = c;
  }

  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  size_t items = 0;
  for (const TppPage& p : report->Pages().pages) items += p.items.size();
  std::printf("report_rows: %d rows\n", kRows);
  std::printf("report_pages: %d pages\n", pages);
  std::printf("report_items: %zu items\n", items);
  std::printf("report_layout_time: %.3f s\n", layout);
  std::printf("report_pdf_time: %.3f s\n", pdf);
  std::printf("report_pdf_cpu_time: %.3f s\n", pdfCpu);
  std::printf("report_total_time: %.3f s\n", layout + pdf);
  std::printf("report_pages_per_second: %.1f pages/s\n", pages / pdf);
  std::printf("report_total_pages_per_second: %.1f pages/s\n", pages / (layout + pdf));
  std::printf("report_pdf_size: %.2f MB\n", QFileInfo(file).size() / 1048576.0);
  std::printf("report_peak_memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
  return 0;
}
