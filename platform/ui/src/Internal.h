#pragma once
// Shared between the layer's sources: the event hub and conversions.
#include <QObject>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/Controls.h"

class QKeyEvent;

namespace uiimpl {

inline QString Q(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline String S(const QString& s) {
  QByteArray b = s.toUtf8();
  return String(b.constData(), static_cast<size_t>(b.size()));
}
// "&Sair" shown as "Sair" by controls that do not underline mnemonics.
QString StripMnemonic(const String& caption);

// Routes the window system's events of this layer's widgets into the controls.
class EventHub : public QObject {
 public:
  static EventHub* Instance();
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A widget whose painting is its control's (panels, bevels, images, gauges).
class PaintedWidget : public QWidget {
 public:
  explicit PaintedWidget(std::function<void(QPainter*)> paint) : paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(QPalette::Window));
    if (paint_) paint_(&p);
  }

 private:
  std::function<void(QPainter*)> paint_;
};

// Suppresses focus bookkeeping while widgets are being torn down.
struct TeardownGuard {
  TeardownGuard();
  ~TeardownGuard();
  static bool Active();
};

Word QtKeyToVK(int qtKey);
int VKToQtKey(Word vk);
TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton);
// The character a key event produces (0 when none): text, or Enter/Esc/Backspace/Tab, Ctrl+letter.
char16_t CharOfKeyEvent(const QKeyEvent* e);

// Runs the layer's key order for a key-press event on control c; true when the event is consumed.
bool HandleKeyPress(TWinControl* c, QKeyEvent* e);
bool HandleKeyRelease(TWinControl* c, QKeyEvent* e);

}  // namespace uiimpl
