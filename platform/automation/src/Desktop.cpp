/*
 * Implements the default desktop opener with the xdg-utils commands, and keeps the opener in force
 * as one process-wide pointer. A function-local default stands in whenever no replacement is set.
 */
#include "automation/Desktop.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "automation/OleAuto.h"

TDesktopOpener::~TDesktopOpener() = default;

bool TDesktopOpener::CanOpen(const String& mimeType) {
  if (QStandardPaths::findExecutable("xdg-open").isEmpty()) return false;
  if (QStandardPaths::findExecutable("xdg-mime").isEmpty()) return false;
  QProcess p;
  p.start("xdg-mime", {"query", "default", QString::fromStdString(mimeType)});
  // A query that takes over ten seconds is killed and counts as no program, so a hung xdg-mime
  // cannot hold up object creation.
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(1000);
    return false;
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  return !QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty();
}

void TDesktopOpener::Open(const String& fileName, const String& /*mimeType*/) {
  // The file name is one argument of its own: no shell sees it.
  if (!QProcess::startDetached("xdg-open", {QString::fromStdString(fileName)}))
    throw EOleException("Não foi possível abrir o arquivo \"" + fileName +
                        "\" no programa de planilhas: o comando xdg-open não pôde ser iniciado.");
}

namespace {
TDesktopOpener* current = nullptr;
TDesktopOpener& DefaultOpener() {
  static TDesktopOpener o;
  return o;
}
}  // namespace

TDesktopOpener* DesktopOpener() { return current ? current : &DefaultOpener(); }

// Returns what DesktopOpener gave, which is the default's address when nothing was set, so passing
// it back later restores the same behaviour.
TDesktopOpener* SetDesktopOpener(TDesktopOpener* opener) {
  TDesktopOpener* previous = DesktopOpener();
  current = opener;
  return previous;
}
