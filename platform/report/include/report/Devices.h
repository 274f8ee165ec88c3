#pragma once
// The print dialog and the printer and file devices behind TppReport::Print.
#include <functional>
#include <vector>

#include "report/Page.h"
#include "rtl/SysUtils.h"

// What the print dialog offers and what the user chose in it.
struct TppPrintRequest {
  String DocumentName;
  std::vector<String> Printers;  // the system's printers
  String PrinterName;            // the chosen one (the default printer to start with)
  bool AllowPrintToFile = false;
  bool PrintToFile = false;
  std::vector<String> FileTypes{"PDF"};
  String FileType = "PDF";
  String FileName;  // "Report.pdf" in the user's documents folder to start with
  int FromPage = 1;
  int ToPage = 0;     // 0: to the last page
  int PageCount = 0;  // the report's pages when known before printing (0: not yet laid out)
  int CurrentPage = 0;  // the page in view when printing from a viewer
  int Copies = 1;
};

// Shows the dialog; false when the user cancels. The window layer installs the real one (which the
// headless test driver can answer); without one, printing goes to the default printer.
using TppPrintDialogFunc = std::function<bool(TppPrintRequest&)>;
void ppSetPrintDialog(TppPrintDialogFunc dialog);
bool ppHasPrintDialog();
bool ppExecutePrintDialog(TppPrintRequest& request);

// The user's documents folder with "Report.pdf" (or the name given); the home folder where there
// is no documents folder.
String ppDefaultPrintFileName(const String& name = "Report.pdf");
// "($MyDocuments)" at the start of a file name stands for the user's documents folder.
String ppExpandFileName(const String& fileName);
std::vector<String> ppSystemPrinters();
String ppDefaultPrinter();

// Sends pages `fromPage` to `toPage` (from 1; 0: to the last) to a printer, each page on paper of
// its standard size and orientation (A4 landscape, not a custom 297 x 210 mm). Raises an Exception
// naming the printer and the reason when the printer is unknown, stopped or refusing jobs, or
// when the print server did not take the job; returns only once it has.
void ppPrintToPrinter(const TppPageSet& pages, const String& printer, const String& title, int fromPage,
                      int toPage, int copies);
