/*
 * Routes a report to its output device. For the screen, viewers are told before and after
 * generation. For a PDF file, the pages are written to a path whose documents-folder macro is
 * expanded. For a printer, a print request is filled, the optional installable dialog runs, the
 * page range is checked and the pages go to the chosen printer. When built with CUPS, printers are
 * listed from CUPS and a job is sent as a temporary PDF with media, orientation and copy options;
 * otherwise Qt's printer classes list printers and paint the pages directly. Error messages come
 * from the shared print and PDF texts, filled in by name.
 */
#include "report/Devices.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "report/Render.h"
#include "report/Report.h"

#if defined(QUORM_REPORT_WITH_CUPS)
#include <cups/cups.h>
#endif

namespace {

// A function-local static, so the hook exists before its first use; an empty function means no
// dialog is installed.
TppPrintDialogFunc& Dialog() {
  static TppPrintDialogFunc f;
  return f;
}

QString Q(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void ppSetPrintDialog(TppPrintDialogFunc dialog) { Dialog() = std::move(dialog); }
bool ppHasPrintDialog() { return static_cast<bool>(Dialog()); }
// Without a dialog, the request counts as accepted as it stands.
bool ppExecutePrintDialog(TppPrintRequest& request) { return Dialog() ? Dialog()(request) : true; }

String ppDefaultPrintFileName(const String& name) {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A printout offered in a folder that is not there could not be written.
  if (docs.isEmpty() || !QDir(docs).exists()) docs = QDir::homePath();
  return QDir(docs).filePath(Q(name)).toStdString();
}

String ppExpandFileName(const String& fileName) {
  static const String macro = "($MyDocuments)";
  // Only a name that starts with exactly the macro is rewritten; any other name comes back
  // unchanged. Example: "($MyDocuments)\\Sub\\Report.pdf" loses the macro and its leading
  // backslash, becomes "Sub/Report.pdf" and is joined to the documents folder.
  if (fileName.compare(0, macro.size(), macro) != 0) return fileName;
  String rest = fileName.substr(macro.size());
  while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
  for (char& c : rest)
    if (c == '\\') c = '/';
  return ppDefaultPrintFileName(rest);
}

#if defined(QUORM_REPORT_WITH_CUPS)

namespace {

struct Dests {
  cups_dest_t* dests = nullptr;
  int count = 0;
  // The destination list is fetched once per object and freed in the destructor; copying is
  // deleted so the list is freed only once.
  Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests); }
  ~Dests() { cupsFreeDests(count, dests); }
  Dests(const Dests&) = delete;
  Dests& operator=(const Dests&) = delete;
};

String Option(const cups_dest_t* dest, const char* name) {
  const char* v = cupsGetOption(name, dest->num_options, dest->options);
  return v ? String(v) : String();
}

// "media" for a page: the standard name of its size whatever its orientation, or a custom size.
String MediaFor(double width, double height) {
  QPageSize standard = ppStandardPageSize(width, height);
  // A size that is not standard gets a custom media name in millimetres. For example, 210.5 by 300
  // gives "Custom.210.5x300mm".
  if (standard.isValid()) return standard.key().toStdString();
  return "Custom." + QByteArray::number(width, 'g', 6).toStdString() + "x" +
         QByteArray::number(height, 'g', 6).toStdString() + "mm";
}

}  // namespace

std::vector<String> ppSystemPrinters() {
  std::vector<String> out;
  Dests d;
  for (int i = 0; i < d.count; ++i)
    if (!d.dests[i].instance) out.push_back(d.dests[i].name);
  return out;
}

String ppDefaultPrinter() {
  Dests d;
  for (int i = 0; i < d.count; ++i)
    if (d.dests[i].is_default) return d.dests[i].name;
  return "";
}

void ppPrintToPrinter(const TppPageSet& pages, const String& printer, const String& title, int fromPage,
                      int toPage, int copies) {
  // All these checks run before any file is written. An empty name, an unknown destination, a
  // printer that refuses jobs and a stopped printer each throw, with the state reasons appended
  // unless they are empty or "none".
  if (printer.empty()) throw Exception(ppPrintTexts().NoPrinter);
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
  if (!dest) throw Exception(ppFillText(ppPrintTexts().PrinterNotFound, {{"printer", printer}}) + " (" + cupsLastErrorString() + ")");
  String state = Option(dest, "printer-state"), accepting = Option(dest, "printer-is-accepting-jobs");
  String reasons = Option(dest, "printer-state-reasons");
  // The options were already copied into strings, so the destination can be freed before they are
  // checked.
  cupsFreeDests(1, dest);
  String why = reasons.empty() || reasons == "none" ? String() : " (" + reasons + ")";
  if (SameText(accepting, "false"))
    throw Exception(ppFillText(ppPrintTexts().NotAccepting, {{"printer", printer}, {"reason", why}}));
  if (StrToIntDef(state, 0) == IPP_PSTATE_STOPPED)
    throw Exception(ppFillText(ppPrintTexts().Stopped, {{"printer", printer}, {"reason", why}}));

  // The job's document: the pages as PDF, which the print server takes as it is.
  QTemporaryDir dir;
  if (!dir.isValid()) throw Exception(ppFillText(ppPrintTexts().NoTemporaryFolder,
                                                 {{"printer", printer}, {"reason", dir.errorString().toStdString()}}));
  String file = dir.filePath(QStringLiteral("job.pdf")).toStdString();
  ppWritePDF(pages, file, title, fromPage, toPage);

  cups_option_t* options = nullptr;
  int n = 0;
  // Orientation follows the page shape: a page wider than tall sends IPP orientation 4
  // (landscape), any other page sends 3 (portrait).
  bool landscape = pages.paperWidth > pages.paperHeight;
  n = cupsAddOption("media", MediaFor(pages.paperWidth, pages.paperHeight).c_str(), n, &options);
  n = cupsAddOption("orientation-requested", landscape ? "4" : "3", n, &options);
  // A copy count below 1 is sent as 1, and collated separate copies are requested only when more
  // than one copy is wanted.
  n = cupsAddOption("copies", IntToStr(std::max(1, copies)).c_str(), n, &options);
  if (copies > 1) n = cupsAddOption("multiple-document-handling", "separate-documents-collated-copies", n, &options);
  int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.c_str(), file.c_str(), title.c_str(), n, options);
  cupsFreeOptions(n, options);
  // A job id of zero or less means the server did not take the job.
  if (job <= 0) throw Exception(ppFillText(ppPrintTexts().JobRefused, {{"printer", printer}, {"reason", cupsLastErrorString()}}));
  // The server may still refuse it once it is queued.
  cups_job_t* jobs = nullptr;
  // The new job is looked up among all of the printer's jobs. If it is not listed, it is taken as
  // accepted.
  int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.c_str(), 0, CUPS_WHICHJOBS_ALL);
  ipp_jstate_t jobState = IPP_JSTATE_PENDING;
  bool found = false;
  for (int i = 0; i < count; ++i)
    if (jobs[i].id == job) {
      found = true;
      jobState = jobs[i].state;
    }
  cupsFreeJobs(count, jobs);
  if (found && (jobState == IPP_JSTATE_ABORTED || jobState == IPP_JSTATE_CANCELED))
    throw Exception(ppFillText(ppPrintTexts().JobCancelled, {{"printer", printer}, {"job", IntToStr(job)}}));
}

#else

std::vector<String> ppSystemPrinters() {
  std::vector<String> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  return out;
}

String ppDefaultPrinter() { return QPrinterInfo::defaultPrinterName().toStdString(); }

void ppPrintToPrinter(const TppPageSet& pages, const String& printerName, const String& title, int fromPage,
                      int toPage, int copies) {
  // A name the system does not know, including an empty one, gives a null info and is reported
  // before any painting starts.
  QPrinterInfo info = QPrinterInfo::printerInfo(Q(printerName));
  if (info.isNull())
    throw Exception(printerName.empty() ? ppPrintTexts().NoPrinter
                                         : ppFillText(ppPrintTexts().PrinterNotFound, {{"printer", printerName}}));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(Q(title));
  printer.setCopyCount(copies);
  // With full-page mode the painter's origin is the paper corner rather than the printable area,
  // so page positions land where the layout put them.
  printer.setFullPage(true);
  try {
    ppPaintPages(printer, pages, fromPage, toPage);
  } catch (const Exception& e) {
    throw Exception(ppFillText(ppPrintTexts().CannotPrintTo, {{"printer", printerName}, {"reason", e.Message()}}));
  }
}

#endif

// Device types are compared case-insensitively. The screen device only regenerates the pages, and
// its observer list is walked over a copy, so the list may change while the observers are
// notified.
void TppReport::Print() {
  if (SameText(DeviceType(), "Screen")) {
    for (TppPageObserver* v : std::vector<TppPageObserver*>(viewers_)) v->GenerationStarted(this);
    try {
      Generate();
    } catch (...) {
      // The viewers go back to the pages they had.
      for (TppPageObserver* v : std::vector<TppPageObserver*>(viewers_)) v->PagesGenerated(this);
      throw;
    }
    for (TppPageObserver* v : std::vector<TppPageObserver*>(viewers_)) v->PagesGenerated(this);
    return;
  }
  if (SameText(DeviceType(), "PDFFile")) {
    String file = ppExpandFileName(TextFileName());
    // An empty file name throws before any generation work is done.
    if (file.empty()) throw Exception(ppPdfTexts().NoFileName);
    Generate();
    ppWritePDF(pages_, file, PrinterSetup().DocumentName);
    AfterPrint(this);
    return;
  }
  if (!SameText(DeviceType(), "Printer")) throw Exception(ppFillText(ppPrintTexts().UnknownDevice, {{"device", DeviceType()}}));

  TppPrintRequest req;
  req.DocumentName = PrinterSetup().DocumentName;
  req.Printers = ppSystemPrinters();
  // "Default" or an empty printer name selects the system default printer.
  req.PrinterName = SameText(PrinterSetup().PrinterName, "Default") || PrinterSetup().PrinterName.empty()
                        ? ppDefaultPrinter()
                        : PrinterSetup().PrinterName;
  req.AllowPrintToFile = AllowPrintToFile();
  // Without a printer the only way out is the file, so the dialog starts there.
  req.PrintToFile = req.AllowPrintToFile && req.Printers.empty();
  req.FileType = DefaultFileDeviceType().empty() ? "PDF" : DefaultFileDeviceType();
  // Without a file name, the request offers Report.pdf in the documents folder.
  req.FileName = ppExpandFileName(TextFileName().empty() ? "($MyDocuments)\\Report.pdf" : TextFileName());
  req.Copies = PrinterSetup().Copies;
  req.CurrentPage = CurrentPage();
  req.PageCount = pages_.PageCount();
  // Cancelling the dialog returns quietly, without generating or printing anything.
  if (ShowPrintDialog() && !ppExecutePrintDialog(req)) return;
  if (req.PrintToFile) {
    if (!req.AllowPrintToFile) throw Exception(ppPrintTexts().FileNotAllowed);
    // Only PDF can be produced for file output.
    if (!SameText(req.FileType, "PDF")) throw Exception(ppFillText(ppPrintTexts().UnsupportedFileType, {{"type", req.FileType}}));
  }

  // Pages are generated after the dialog, so the range is checked against the fresh page count
  // rather than the PageCount the dialog was shown.
  Generate();
  int count = pages_.PageCount();
  // A FromPage of zero or less counts as 1, and a ToPage of zero or less counts as the last page.
  // Example: with 5 pages, 0 and 0 print pages 1 to 5, while a ToPage of 7 throws because 7 > 5.
  int from = std::max(1, req.FromPage), to = req.ToPage <= 0 ? count : req.ToPage;
  if (count == 0 || from > to || to > count)
    throw Exception(ppFillText(
        ppPrintTexts().PagesMissing,
        {{"from", IntToStr(from)},
         {"to", IntToStr(to)},
         {"count", count == 1 ? ppPrintTexts().OnePage : ppFillText(ppPrintTexts().Pages, {{"count", IntToStr(count)}})}}));
  if (req.PrintToFile)
    ppWritePDF(pages_, req.FileName, req.DocumentName, from, to);
  else
    ppPrintToPrinter(pages_, req.PrinterName, req.DocumentName, from, to, req.Copies);
  AfterPrint(this);
}
