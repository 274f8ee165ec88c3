// The printer device against a print server of the test's own: its configuration, spool and
// socket under the build folder, and queues whose device hands the submitted document back to the
// test. Checks the pages, the paper and its orientation, the text and the margins of what was
// submitted, and that each failure is told and fires no AfterPrint.
#include <cups/cups.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <cstdlib>
#include <memory>

#include "ReportFixture.h"
#include "report/Devices.h"

namespace {

// Converts points to millimetres: 25.4 mm per inch divided by 72 points per inch, about 0.3528.
constexpr double kPtToMm = 25.4 / 72;

// Returns stdout and stderr merged. ok is set only for a normal exit with code 0 within 60 s, but
// the output is returned in every case.
QString RunTool(const QString& program, const QStringList& args, bool* ok = nullptr) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  bool done = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok) *ok = done;
  return QString::fromUtf8(p.readAll());
}

// Returns true only when the file opened and every byte was written.
bool WriteFile(const QString& name, const QByteArray& text) {
  QFile f(name);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A print server under the build folder for the tests of this binary.
struct PrintServer {
  // root holds the server's whole tree and socket is its listening socket. why holds the reason
  // SetUp gives for skipping when Start fails.
  QString root, socket, why;
  std::unique_ptr<QProcess> daemon;

  bool Start() {
    // When a binary is missing, Start fails with why set, so every test is skipped instead of
    // failing.
    if (!QFileInfo::exists("/usr/sbin/cupsd") || !QFileInfo::exists("/usr/sbin/lpadmin") ||
        !QFileInfo::exists("/usr/sbin/cupsreject") || !QFileInfo::exists("/usr/sbin/cupsdisable")) {
      why = "the print server's packages (cups-daemon, cups-client) are not installed: run scripts/setup";
      return false;
    }
    const char* base = std::getenv("QUORM_CUPS_TEST_DIR");
    // The pid in the folder name keeps concurrent test binaries apart. A tree left by an earlier
    // run with the same pid is removed first.
    root = QString::fromUtf8(base && *base ? base : "/tmp") + "/cups-" + QString::number(getpid());
    QDir(root).removeRecursively();
    for (const char* d : {"etc", "spool", "tmp", "cache", "run", "log", "out", "bin/backend"})
      QDir().mkpath(root + "/" + d);
    socket = root + "/run/cups.sock";
    // The daemon's helpers stay the system's; the one device is the test's.
    QFile::link("/usr/lib/cups/daemon", root + "/bin/daemon");
    // With no arguments the script lists its device. For a job it copies the file argument, or
    // standard input when there is none, to a .part file and writes the copies and options line
    // beside it. It renames the file last, so Document never sees a half-written document.
    QByteArray backend =
        "#!/bin/sh\n"
        "# Hands a job's document to the test: capture:/path gets the document, /path.options its options.\n"
        "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
        "out=\"${DEVICE_URI#capture:}\"\n"
        "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
        "printf 'copies=%s %s\\n' \"$4\" \"$5\" > \"$out.options\"\n"
        "mv \"$out.part\" \"$out\"\n";
    // Owner-only, so the daemon runs it as the owner and it may write the test's folder.
    if (!WriteFile(root + "/bin/backend/capture", backend) ||
        !QFile::setPermissions(root + "/bin/backend/capture", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
      why = "cannot write the test's print device under " + root;
      return false;
    }
    // The server listens only on the socket under root. MaxCopies 5 is what makes the six-copy
    // case below fail.
    QByteArray conf = "Listen " + socket.toUtf8() +
                      "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\nMaxCopies 5\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Every file location of the server lies under root.
    QByteArray files = "ServerRoot " + root.toUtf8() + "/etc\nServerBin " + root.toUtf8() + "/bin\nRequestRoot " +
                       root.toUtf8() + "/spool\nTempDir " + root.toUtf8() + "/tmp\nCacheDir " + root.toUtf8() +
                       "/cache\nStateDir " + root.toUtf8() + "/run\nErrorLog " + root.toUtf8() +
                       "/log/error_log\nAccessLog " + root.toUtf8() + "/log/access_log\nPageLog " + root.toUtf8() +
                       "/log/page_log\nFileDevice Yes\nSystemGroup root\n";
    if (!WriteFile(root + "/etc/cupsd.conf", conf) || !WriteFile(root + "/etc/cups-files.conf", files)) {
      why = "cannot write the print server's configuration under " + root;
      return false;
    }
    daemon = std::make_unique<QProcess>();
    daemon->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps the daemon in the foreground, so this QProcess owns it and Stop can end it.
    daemon->start("/usr/sbin/cupsd", {"-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"});
    if (!daemon->waitForStarted(10000)) {
      why = "the print server did not start: " + daemon->errorString();
      return false;
    }
    // Waits up to 100 × 100 ms, that is 10 s, for the socket to appear.
    for (int i = 0; i < 100 && !QFileInfo::exists(socket); ++i) QThread::msleep(100);
    if (!QFileInfo::exists(socket)) {
      why = "the print server did not open its socket: " + QString::fromUtf8(daemon->readAll());
      return false;
    }
    // Points both the environment, used by the tools run below, and this process's CUPS library at
    // the test's socket.
    qputenv("CUPS_SERVER", socket.toUtf8());
    cupsSetServer(socket.toUtf8().constData());
    // Creates three queues with the raw model, each device writing to out/<queue>.pdf. Afterwards
    // capture becomes the default, refusing stops accepting jobs and stopped is disabled.
    for (const char* q : {"capture", "refusing", "stopped"}) {
      bool ok = false;
      QString out = RunTool("/usr/sbin/lpadmin", {"-p", q, "-E", "-v", "capture:" + root + "/out/" + q + ".pdf", "-m", "raw"}, &ok);
      if (!ok) {
        why = "lpadmin failed: " + out;
        return false;
      }
    }
    RunTool("/usr/sbin/lpadmin", {"-d", "capture"});
    RunTool("/usr/sbin/cupsreject", {"refusing"});
    RunTool("/usr/sbin/cupsdisable", {"stopped"});
    return true;
  }

  // Terminates the daemon and kills it if it has not ended after 10 s. The tree is kept when
  // QUORM_KEEP_TEST_FILES is set.
  void Stop() {
    if (daemon) {
      daemon->terminate();
      if (!daemon->waitForFinished(10000)) daemon->kill();
      daemon->waitForFinished(5000);
      daemon.reset();
    }
    if (!root.isEmpty() && !std::getenv("QUORM_KEEP_TEST_FILES")) QDir(root).removeRecursively();
  }

  // The document a queue's device got (waits for it); empty when none came.
  QString Document(const QString& queue) const {
    // Waits up to 200 × 100 ms, that is 20 s.
    QString file = root + "/out/" + queue + ".pdf";
    for (int i = 0; i < 200 && !QFileInfo::exists(file); ++i) QThread::msleep(100);
    return QFileInfo::exists(file) ? file : QString();
  }
  // Removes a queue's earlier capture so that the next Document call waits for a new one.
  void Forget(const QString& queue) const {
    QFile::remove(root + "/out/" + queue + ".pdf");
    QFile::remove(root + "/out/" + queue + ".pdf.options");
  }
  // Returns the single "copies=N options" line written by the device, or an empty string.
  QString Options(const QString& queue) const {
    QFile f(root + "/out/" + queue + ".pdf.options");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Counts every job the server knows, completed ones included, so a failed print that still
  // created a job shows up as a higher count.
  static int Jobs() {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
  }
};

// Shared by all Printing tests; it is created, started and stopped once per suite.
PrintServer* server = nullptr;

struct Printing : ReportFixture {
  static void SetUpTestSuite() {
    server = new PrintServer;
    // A null daemon is what SetUp checks to skip the test.
    if (!server->Start()) server->daemon.reset();
  }
  static void TearDownTestSuite() {
    server->Stop();
    delete server;
    server = nullptr;
  }

  // Counts how many times AfterPrint fired in the current case.
  int afterPrint = 0;

  void SetUp() override {
    if (!server->daemon) GTEST_SKIP() << server->why.toStdString();
    ReportFixture::SetUp();
    pipe->SetFieldNames({"N"});
    // Two rows, with a new page per group, give the two pages the tests expect.
    for (int i = 1; i <= 2; ++i) pipe->AddRow({double(i)});
    AddGroup("ppGroup1", "N")->SetNewPage(true);
    auto* header = AddBand<TppHeaderBand>("ppHeaderBand1", 20);
    Label(header, "ppTitle", "Relatório de Produção", 0, 2);
    // The positions 130 and width 50 put the label's right edge at 180 mm, which the placement
    // check measures.
    auto* number = Label(header, "ppNumber", "1.234.567,890", 130, 10);
    number->SetWidth(50);
    number->SetAlignment(taRightJustify);
    Text(AddBand<TppDetailBand>("ppDetailBand1", 10), "ppN", "N", 0, 0);
    report->SetDeviceType("Printer");
    report->SetShowPrintDialog(false);
    report->PrinterSetup().PrinterName = "capture";
    report->AfterPrint = TNotifyEvent::FromFunction(this, nullptr, [this](TObject*) { ++afterPrint; });
  }
};

}  // namespace

TEST_F(Printing, PortraitAndLandscapeReachTheQueueOnA4InTheirOrientation) {
  struct Case {
    TppOrientation orientation;
    int copies;
    double width, height;  // points
    const char* orientationRequested;
  } cases[] = {{poPortrait, 1, 595.276, 841.89, "orientation-requested=3"},
               {poLandscape, 2, 841.89, 595.276, "orientation-requested=4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation == poPortrait ? "portrait" : "landscape");
    // Clears the previous case's capture so that Document waits for this print.
    server->Forget("capture");
    afterPrint = 0;
    report->PrinterSetup().Orientation = c.orientation;
    report->PrinterSetup().Copies = c.copies;
    report->Print();
    EXPECT_EQ(afterPrint, 1);
    QString doc = server->Document("capture");
    ASSERT_FALSE(doc.isEmpty()) << "no document reached the queue";
    QString info = RunTool("pdfinfo", {doc});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\\n"))) << info.toStdString();
    auto size = QRegularExpression("Page size: +([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), c.width, 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), c.height, 0.5);
    // A standard paper with its orientation, never a custom size.
    QString options = server->Options("capture");
    EXPECT_TRUE(options.contains(" media=A4 ")) << options.toStdString();
    EXPECT_TRUE(options.contains(c.orientationRequested)) << options.toStdString();
    EXPECT_TRUE(options.startsWith("copies=" + QString::number(c.copies) + " ")) << options.toStdString();
    if (c.copies > 1) {
      EXPECT_TRUE(options.contains("separate-documents-collated-copies")) << options.toStdString();
    }
    // The text, and the margins: the right-aligned number ends at its frame's right edge.
    EXPECT_TRUE(RunTool("pdftotext", {doc, "-"}).contains("Relatório de Produção"));
    QString bbox = RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", doc, "-"});
    auto word = QRegularExpression(R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="[^"]*">1\.234\.567,890</word>)re")
                    .match(bbox);
    ASSERT_TRUE(word.hasMatch()) << bbox.toStdString();
    // The right edge is expected at the 6.35 mm margin plus 180 mm, that is 186.35 mm, within 0.1
    // mm.
    EXPECT_NEAR(word.captured(3).toDouble() * kPtToMm, 6.35 + 180, 0.1);
    // Its top: the top margin, the band's top and the font's leading above the capitals.
    EXPECT_NEAR(word.captured(2).toDouble() * kPtToMm, 6.35 + 10, 1.0);
  }
}

TEST_F(Printing, FailuresAreToldAndPrintNothing) {
  // Each road fails at a different point: a queue refusing jobs, a disabled queue, 6 copies past
  // MaxCopies 5, pages 5 to 9 of a 2-page report asked for through the dialog, and a queue that
  // does not exist.
  struct Road {
    const char* what;
    const char* printer;
    int copies;
    int fromPage, toPage;  // through the dialog when set
    const char* message;
  } roads[] = {
      {"a queue refusing jobs", "refusing", 1, 0, 0, "The printer refusing is not accepting jobs"},
      {"a stopped queue", "stopped", 1, 0, 0, "The printer stopped is stopped"},
      {"a job the server did not create", "capture", 6, 0, 0, "The printer capture did not take the job: "},
      {"a page range past the end", "capture", 1, 5, 9, "The pages 5 to 9 are not in the report, which has 2 pages"},
      {"an unknown printer", "nosuch", 1, 0, 0, "Printer not found: nosuch"},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    server->Forget("capture");
    afterPrint = 0;
    report->PrinterSetup().PrinterName = r.printer;
    report->PrinterSetup().Copies = r.copies;
    int offeredPages = -1;
    if (r.fromPage) {
      report->Generate();  // as in the preview: the dialog knows the pages
      report->SetShowPrintDialog(true);
      // The dialog hook records the page count it is offered, answers with the road's range and
      // accepts.
      ppSetPrintDialog([&](TppPrintRequest& q) {
        offeredPages = q.PageCount;
        q.FromPage = r.fromPage;
        q.ToPage = r.toPage;
        return true;
      });
    }
    // Takes the job count before printing; an equal count afterwards shows that no job was
    // created.
    int jobs = PrintServer::Jobs();
    String message;
    try {
      report->Print();
    } catch (const Exception& e) {
      message = e.Message();
    }
    // Restored after each road so the next one prints without the dialog.
    report->SetShowPrintDialog(false);
    ppSetPrintDialog(nullptr);
    EXPECT_NE(message.find(r.message), String::npos) << message;
    if (r.fromPage) {
      EXPECT_EQ(offeredPages, 2);
    }
    EXPECT_EQ(afterPrint, 0);
    EXPECT_EQ(PrintServer::Jobs(), jobs);
    EXPECT_FALSE(QFileInfo::exists(server->root + "/out/capture.pdf"));
  }
}
