#include "StartupWindow.h"

#include <QMessageBox>

void ShowStartupError(const QString& message) {
  QMessageBox box(QMessageBox::Critical, kHostTitle, message, QMessageBox::Ok);
  box.setObjectName("startup_error");
  // The first line says what is wrong; the rest (setting, what to do, detail) reads below it.
  int cut = message.indexOf('\n');
  if (cut > 0) {
    box.setText(message.left(cut));
    box.setInformativeText(message.mid(cut + 1).replace('\n', "\n\n"));
  }
  box.exec();
}
