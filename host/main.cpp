// The host program: owns the database connection, loads the report plug-ins and calls their
// exports. With --batch or --script it runs a scripted sequence without its main window.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>
#include <cstdio>
#include <iostream>

#include "Batch.h"
#include "Host.h"
#include "MainWindow.h"

int main(int argc, char** argv) {
  // The plug-ins' windows need the application object before any of them is loaded.
  QApplication app(argc, argv);
  HostSettings settings;
  try {
    settings = ParseHostSettings(app.arguments());
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  if (settings.help) {
    std::cout << HostUsage();
    return 0;
  }
  bool batch = !settings.batchFile.empty() || !settings.script.empty();
  std::string script = settings.script;
  if (!settings.batchFile.empty()) {
    QFile f;
    bool ok = settings.batchFile == "-" ? f.open(stdin, QIODevice::ReadOnly)
                                        : (f.setFileName(QString::fromStdString(settings.batchFile)),
                                           f.open(QIODevice::ReadOnly));
    if (!ok) {
      std::cerr << "Cannot read " << settings.batchFile << "\n";
      return 2;
    }
    script = f.readAll().toStdString();
  }

  std::unique_ptr<Host> host;
  try {
    host = std::make_unique<Host>(settings);
  } catch (const std::exception& e) {
    std::cerr << "error: cannot open the database connection: " << e.what() << "\n";
    if (!batch) QMessageBox::critical(nullptr, "Erro", QString("Não foi possível conectar ao banco de dados:\n") + e.what());
    return 3;
  }
  if (batch) {
    int rc = RunBatch(*host, script);
    host->CloseAll();
    host.reset();
    return rc;
  }
  int rc = 0;
  {
    MainWindow window(*host);
    window.show();
    rc = app.exec();
  }
  host->OnError = [](const std::string& m) { std::cerr << "error: " << m << "\n"; };
  host.reset();
  return rc;
}
