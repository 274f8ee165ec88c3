#include "report/Devices.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "report/Render.h"
#include "report/Report.h"

namespace {

TppPrintDialogFunc& Dialog() {
  static TppPrintDialogFunc f;
  return f;
}

QString Q(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void ppSetPrintDialog(TppPrintDialogFunc dialog) { Dialog() = std::move(dialog); }
bool ppHasPrintDialog() { return static_cast<bool>(Dialog()); }
bool ppExecutePrintDialog(TppPrintRequest& request) { return Dialog() ? Dialog()(request) : true; }

String ppDefaultPrintFileName(const String& name) {
  QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(docs).filePath(Q(name)).toStdString();
}

String ppExpandFileName(const String& fileName) {
  static const String macro = "($MyDocuments)";
  if (fileName.compare(0, macro.size(), macro) != 0) return fileName;
  String rest = fileName.substr(macro.size());
  while (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) rest.erase(0, 1);
  for (char& c : rest)
    if (c == '\\') c = '/';
  return ppDefaultPrintFileName(rest);
}

std::vector<String> ppSystemPrinters() {
  std::vector<String> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(n.toStdString());
  return out;
}

String ppDefaultPrinter() { return QPrinterInfo::defaultPrinterName().toStdString(); }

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
    if (file.empty()) throw Exception("No file name given for the PDF file");
    Generate();
    ppWritePDF(pages_, file, PrinterSetup().DocumentName);
    AfterPrint(this);
    return;
  }
  if (!SameText(DeviceType(), "Printer")) throw Exception("Unknown device type: " + DeviceType());

  TppPrintRequest req;
  req.DocumentName = PrinterSetup().DocumentName;
  req.Printers = ppSystemPrinters();
  req.PrinterName = SameText(PrinterSetup().PrinterName, "Default") || PrinterSetup().PrinterName.empty()
                        ? ppDefaultPrinter()
                        : PrinterSetup().PrinterName;
  req.AllowPrintToFile = AllowPrintToFile();
  // Without a printer the only way out is the file, so the dialog starts there.
  req.PrintToFile = req.AllowPrintToFile && req.Printers.empty();
  req.FileType = DefaultFileDeviceType().empty() ? "PDF" : DefaultFileDeviceType();
  req.FileName = ppExpandFileName(TextFileName().empty() ? "($MyDocuments)\\Report.pdf" : TextFileName());
  req.Copies = PrinterSetup().Copies;
  req.CurrentPage = CurrentPage();
  if (ShowPrintDialog() && !ppExecutePrintDialog(req)) return;

  if (req.PrintToFile) {
    if (!req.AllowPrintToFile) throw Exception("Printing to a file is not allowed for this report");
    if (!SameText(req.FileType, "PDF")) throw Exception("Unsupported file type: " + req.FileType);
    Generate();
    ppWritePDF(pages_, req.FileName, req.DocumentName, req.FromPage, req.ToPage);
    AfterPrint(this);
    return;
  }
  QPrinterInfo info = QPrinterInfo::printerInfo(Q(req.PrinterName));
  if (info.isNull()) throw Exception(req.PrinterName.empty() ? String("No printer is installed")
                                                            : "Printer not found: " + req.PrinterName);
  Generate();
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(Q(req.DocumentName));
  printer.setCopyCount(req.Copies);
  printer.setFullPage(true);
  ppPaintPages(printer, pages_, req.FromPage, req.ToPage);
  AfterPrint(this);
}
