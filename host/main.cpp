// The host program: owns the database connection, loads the report plug-ins and calls their
// exports. With --batch or --script it runs a scripted sequence without its main window.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Batch.h"
#include "Host.h"
#include "MainWindow.h"
#include "StartupWindow.h"

namespace {
bool HaveDisplay(const HostOptions& o) {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return o.platformGiven || set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
}  // namespace

int main(int argc, char** argv) {
  // The command line first: help and option errors need no window system.
  HostOptions options;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "quorm_host: " << e.what() << "\n" << HostUsage();
    return 2;
  }
  if (options.help) {
    std::cout << HostUsage();
    return 0;
  }
  const bool batch = !options.batchFile.empty() || !options.script.empty();
  const bool display = HaveDisplay(options);
  // The command-line mode runs without a display; the plug-ins' windows are then drawn off screen.
  if (batch && !display) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The settings next: their errors reach the standard error even where no window can show them.
  HostSettings settings;
  std::string settingsError;
  try {
    settings = LoadHostSettings(options);
  } catch (const std::exception& e) {
    settingsError = e.what();
  }
  if (!batch && !display) {
    if (!settingsError.empty()) {
      std::cerr << "error: " << settingsError << "\n";
      return 2;
    }
    std::cerr << "error: Nenhuma tela disponível ($DISPLAY não está definido). O que fazer: abra o programa "
                 "numa sessão gráfica, ou use --batch/--script (scripts/run --offscreen) sem tela.\n";
    return 1;
  }

  QApplication app(argc, argv);
  // Errors the user can act on: on the standard error, and in a window unless in batch mode.
  auto fail = [&](const std::string& message, int code) {
    std::cerr << "error: " << message << "\n";
    if (!batch) ShowStartupError(QString::fromStdString(message));
    return code;
  };
  if (!settingsError.empty()) return fail(settingsError, 2);
  std::string script = settings.script;
  if (!settings.batchFile.empty()) {
    QFile f;
    bool ok = settings.batchFile == "-" ? f.open(stdin, QIODevice::ReadOnly)
                                        : (f.setFileName(QString::fromStdString(settings.batchFile)),
                                           f.open(QIODevice::ReadOnly));
    if (!ok) {
      std::cerr << "error: cannot read the batch file " << settings.batchFile << "\n";
      return 2;
    }
    script = f.readAll().toStdString();
  }

  std::unique_ptr<Host> host;
  try {
    host = std::make_unique<Host>(settings);
  } catch (const StartupError& e) {
    return fail(e.what(), 3);
  } catch (const std::exception& e) {
    return fail(StartupMessage("Não foi possível preparar a conexão com o banco de dados.", settings.serverOrigin,
                               "confira a configuração do banco de dados.", e.what()),
                3);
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
