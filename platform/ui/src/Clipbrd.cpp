/*
 * Wraps the application clipboard for text. Each call fetches Qt's clipboard, and when there is
 * none it does nothing, returns empty text or returns false. Clipboard() hands out one shared
 * instance.
 */
#include "ui/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Internal.h"

using namespace uiimpl;

String TClipboard::AsText() const {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? S(c->text()) : String();
}
void TClipboard::SetAsText(const String& text) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}
void TClipboard::Clear() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}
bool TClipboard::HasText() const {
  QClipboard* c = QGuiApplication::clipboard();
  return c && c->mimeData() && c->mimeData()->hasText();
}

TClipboard* Clipboard() {
  static TClipboard clip;
  return &clip;
}
