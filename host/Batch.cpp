/*
 * Runs a batch script of host commands and reports each step on standard output, with errors on
 * standard error. RunBatch splits the script into commands and passes each one to its run lambda.
 * That lambda calls the Host, its connection or the current plug-in, or drives the plug-in's Qt
 * widgets with synthetic key and mouse events. While each top-level command runs, a ModalWatcher
 * timer answers the modal windows and message boxes that open, using answers queued by earlier
 * commands. An error fails the run unless the very next command is expect-error, and the exit code
 * is 1 if anything failed.
 */
#include "Batch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <sstream>

#include "Host.h"
#include "MainWindow.h"
#include "rtl/DateUtils.h"

namespace {
// Flushed after every line, so the output stays in the order written even when standard output is
// a pipe.
void Out(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}
void Err(const std::string& line) {
  std::fprintf(stderr, "error: %s\n", line.c_str());
  std::fflush(stderr);
}

std::string Title(QWidget* w) { return w->windowTitle().toStdString(); }

// A message box gives its own text. Any other window joins the texts of its visible, non-empty
// labels with " | ", so labels "Name" and "Code" give "Name | Code". A window with no such label
// gives an empty string.
std::string MessageText(QWidget* w) {
  if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text().toStdString();
  std::string text;
  for (QLabel* label : w->findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible()) continue;
    if (!text.empty()) text += " | ";
    text += label->text().toStdString();
  }
  return text;
}

// Every character other than a letter, digit, '-' or '_' becomes '_', so the title "Erro: x" gives
// "Erro__x". An empty title gives "window".
std::string SafeFileName(std::string s) {
  for (char& c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
  return s.empty() ? "window" : s;
}

// mkpath also creates any missing parent directories. Windows with the same title map to the same
// file name.
void Grab(QWidget* w, const QString& dir) {
  QDir().mkpath(dir);
  QString file = dir + "/" + QString::fromStdString(SafeFileName(Title(w))) + ".png";
  w->grab().save(file);
  Out("grabbed: " + file.toStdString());
}

// topLevelWidgets also lists hidden widgets, so only the visible windows are kept, in the order Qt
// returns them.
std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow()) out.push_back(w);
  return out;
}

// The date fields are required and the time fields are optional (they default to 0). The time
// becomes a fraction of a day: "YYYY-MM-DD 06:00:00" adds 21600/86400 = 0.25. Fewer than three
// numbers read returns false and leaves out unchanged.
bool ParseIso(const std::string& iso, TDateTime& out) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (std::sscanf(iso.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return false;
  out = EncodeDate(static_cast<Word>(y), static_cast<Word>(mo), static_cast<Word>(d)) +
        (h * 3600.0 + mi * 60.0 + s) / 86400.0;
  return true;
}

// A '#' anywhere on a line, even inside an argument, drops the rest of that line. The line is then
// split on ';', and each piece is trimmed of spaces, tabs and CRs. Blank pieces are dropped, so
// "load x; rows # note" gives "load x" and "rows".
std::vector<std::string> SplitCommands(const std::string& script) {
  std::vector<std::string> out;
  std::string current;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::string part;
    std::istringstream parts(line);
    while (std::getline(parts, part, ';')) {
      size_t a = part.find_first_not_of(" \t\r");
      size_t b = part.find_last_not_of(" \t\r");
      // When a is found, b is found too, and b - a + 1 is the length of the trimmed piece.
      if (a != std::string::npos) out.push_back(part.substr(a, b - a + 1));
    }
  }
  return out;
}


// --- Driving a plug-in's windows ----------------------------------------------------------------
// The host shares only Qt with a plug-in: its controls are found through the widget tree, by the
// object names the window layer gives them (the component names), and driven with the same
// events a user's keyboard and mouse send.

QString QS(const std::string& s) { return QString::fromStdString(s); }
std::string SS(const QString& s) { return s.toStdString(); }

// Three passes also run the events that were posted while the previous pass was handling its own.
void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Null is allowed. The host's own main window is never taken for a plug-in's window.
bool IsPluginWindow(QWidget* w, QWidget* main) { return w && w->isVisible() && w->isWindow() && w != main; }

// The window a command means: by object name or title, or (empty) the active modal window, the
// active window, or the last plug-in window shown.
QWidget* FindWindow(const std::string& name, QWidget* main) {
  // The preferences, in order: the active modal widget, the active window, then the last visible
  // plug-in window in topLevelWidgets order.
  if (name.empty()) {
    if (QWidget* m = QApplication::activeModalWidget(); IsPluginWindow(m, main)) return m;
    if (QWidget* a = QApplication::activeWindow(); IsPluginWindow(a, main)) return a;
    QWidget* last = nullptr;
    for (QWidget* w : VisibleWindows())
      if (IsPluginWindow(w, main)) last = w;
    if (!last) throw std::runtime_error("no window of a plug-in is open");
    return last;
  }
  for (QWidget* w : VisibleWindows())
    if (IsPluginWindow(w, main) && (w->objectName() == QS(name) || Title(w) == name)) return w;
  throw std::runtime_error("no open window " + name);
}

// "WINDOW:CONTROL" or "CONTROL" (in the window FindWindow("") gives); a bare window name is the
// window itself.
QWidget* FindControl(const std::string& spec, QWidget* main) {
  // rfind splits at the last colon, so "A:B:C" means window "A:B" and control "C". A spec with no
  // colon looks in the default window, and "Main:" throws because it names no control.
  size_t colon = spec.rfind(':');
  std::string window = colon == std::string::npos ? "" : spec.substr(0, colon);
  std::string control = colon == std::string::npos ? spec : spec.substr(colon + 1);
  if (control.empty()) throw std::runtime_error("no control named in \"" + spec + "\"");
  QWidget* w = FindWindow(window, main);
  // When the control name equals the chosen window's own object name, the window itself is the
  // control.
  if (w->objectName() == QS(control)) return w;
  // findChild searches all descendants, not only the direct children.
  if (QWidget* c = w->findChild<QWidget*>(QS(control))) return c;
  throw std::runtime_error("window " + SS(w->objectName()) + " has no control " + control);
}

// The named control a widget belongs to (inner widgets of a control carry no name).
QWidget* NamedControl(QWidget* w) {
  while (w && w->objectName().isEmpty() && !w->isWindow()) w = w->parentWidget();
  return w;
}

// activateWindow may not make top the active window at once. In that case setActiveWindow forces
// it, so focus and key events land in the intended window.
void ActivateFor(QWidget* c) {
  QWidget* top = c->window();
  top->activateWindow();
  if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
}

// With no focus widget, the active window gets the key. With neither, the command fails.
QWidget* FocusTarget() {
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w) throw std::runtime_error("no control has the focus");
  return w;
}

// The press goes to the current target. The release goes to whatever has the focus after the
// press, which may be another widget.
void SendKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(FocusTarget(), &press);
  // The press may have closed the window: the release then goes nowhere.
  if (QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow()) {
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
  }
  Settle();
}

// Each character becomes one press and release. 'b' maps to Key_A + 1 = Key_B, and 'B' maps to the
// same key plus Shift. Other printable ASCII characters use their own code, and anything else is
// sent as Key_unknown. Every event still carries the character as its text.
void TypeText(const QString& text) {
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    int key = Qt::Key_unknown;
    if (u >= 'a' && u <= 'z') key = Qt::Key_A + (u - 'a');
    else if (u >= 'A' && u <= 'Z') key = Qt::Key_A + (u - 'A');
    else if (u == ' ') key = Qt::Key_Space;
    else if (u > ' ' && u < 0x7F) key = u;  // digits and punctuation: Qt's key codes are the characters
    Qt::KeyboardModifiers mods = (u >= 'A' && u <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    SendKey(key, mods, QString(ch));
  }
}

// "Tab", "Enter", "F3", "Shift+F3", "Ctrl+F3", "Shift+Tab", "Esc", "Backspace", "Down", ...
void PressKey(const std::string& spec) {
  QString name = QS(spec);
  // A trailing "Enter", alone or after '+', becomes "Return", so "Ctrl+Enter" parses as
  // Ctrl+Key_Return rather than the keypad Key_Enter.
  name.replace(QRegularExpression("(^|\\+)Enter$", QRegularExpression::CaseInsensitiveOption), "\\1Return");
  QKeySequence seq = QKeySequence::fromString(name, QKeySequence::PortableText);
  // A name that does not parse, or a sequence of more than one chord such as "Ctrl+A, B", is
  // refused.
  if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown) throw std::runtime_error("no key " + spec);
  int key = seq[0].key();
  Qt::KeyboardModifiers mods = seq[0].keyboardModifiers();
  if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) key = Qt::Key_Backtab;  // as the keyboard sends it
  // Only keys that type a character get text. Space gets none when Ctrl or Alt is held, and every
  // other key gets none.
  QString text;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
  else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) text = "\t";
  else if (key == Qt::Key_Escape) text = "\x1b";
  else if (key == Qt::Key_Backspace) text = "\b";
  else if (key == Qt::Key_Space && !(mods & (Qt::ControlModifier | Qt::AltModifier))) text = " ";
  SendKey(key, mods, text);
}

// A hidden control is an error. The click lands at the centre in integer pixels, so a 75x23 button
// is pressed at (37, 11).
void Click(QWidget* c) {
  if (!c->isVisible()) throw std::runtime_error(SS(c->objectName()) + " is not visible");
  if (!c->isEnabled()) return;  // a disabled control takes no clicks
  ActivateFor(c);
  // Focus is taken before the press, the order a real click follows for controls that accept click
  // focus.
  if (c->focusPolicy() & Qt::ClickFocus) c->setFocus(Qt::MouseFocusReason);
  QPointF local(c->width() / 2, c->height() / 2), global = c->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(c, &press);
  // The release still names LeftButton as its button, but with no buttons held after it.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(c, &release);
  Settle();
}

// Every '&' is removed, including a doubled one: "&Save && Exit" reads "Save  Exit".
std::string PlainCaption(const QString& s) {
  QString t = s;
  t.remove('&');
  return SS(t);
}

// What the user reads in a control.
std::string ReadControl(QWidget* c) {
  // The order of the checks matters: a check box is a QAbstractButton, so it reads as its caption
  // plus " [x]" or " [ ]", for example "Ativo [x]".
  if (c->isWindow()) return Title(c);
  if (auto* l = qobject_cast<QLabel*>(c)) return SS(l->text());
  if (auto* e = qobject_cast<QLineEdit*>(c)) return SS(e->text());
  if (auto* m = qobject_cast<QPlainTextEdit*>(c)) return SS(m->toPlainText());
  if (auto* b = qobject_cast<QComboBox*>(c)) return SS(b->currentText());
  if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    std::string t = PlainCaption(b->text());
    if (b->isCheckable()) t += b->isChecked() ? " [x]" : " [ ]";
    return t;
  }
  // A group box reads as its title followed by the caption of each checked button inside it, each
  // caption in brackets.
  if (auto* g = qobject_cast<QGroupBox*>(c)) {
    std::string t = PlainCaption(g->title());
    for (QAbstractButton* b : g->findChildren<QAbstractButton*>())
      if (b->isCheckable() && b->isChecked()) t += " [" + PlainCaption(b->text()) + "]";
    return t;
  }
  throw std::runtime_error(SS(c->objectName()) + " shows no text the host can read");
}

// Whether the user can reach a control and, for a check box, which of its three states it shows.
std::string ControlState(QWidget* c) {
  // isVisible is false when any ancestor is hidden. Qt::PartiallyChecked falls to the default
  // branch and reads "grayed".
  std::string t = c->isEnabled() ? "enabled" : "disabled";
  t += c->isVisible() ? " visible" : " hidden";
  if (auto* b = qobject_cast<QCheckBox*>(c)) {
    switch (b->checkState()) {
      case Qt::Checked: t += " checked"; break;
      case Qt::Unchecked: t += " unchecked"; break;
      default: t += " grayed"; break;
    }
  }
  return t;
}

// Every row of a grid, all of them read (a grid reads its rows as it scrolls), cells joined by " | ".
std::vector<std::string> GridRows(QWidget* c) {
  // Accepts either an item view or a control that contains one. The first view found inside is the
  // one read.
  auto* view = qobject_cast<QAbstractItemView*>(c);
  if (!view) view = c->findChild<QAbstractItemView*>();
  if (!view || !view->model()) throw std::runtime_error(SS(c->objectName()) + " is not a grid");
  QAbstractItemModel* model = view->model();
  while (model->canFetchMore(QModelIndex())) model->fetchMore(QModelIndex());
  std::vector<std::string> rows;
  for (int r = 0; r < model->rowCount(); ++r) {
    std::string row;
    for (int col = 0; col < model->columnCount(); ++col)
      row += (col ? " | " : "") + SS(model->data(model->index(r, col), Qt::DisplayRole).toString());
    rows.push_back(row);
  }
  return rows;
}

// Critical is printed as "error". NoIcon and any other value print "none".
std::string IconName(QMessageBox::Icon i) {
  switch (i) {
    case QMessageBox::Information: return "information";
    case QMessageBox::Warning: return "warning";
    case QMessageBox::Critical: return "error";
    case QMessageBox::Question: return "question";
    default: return "none";
  }
}

// Answers the modal windows and message boxes that open while a command runs: with the answers
// queued by "answer" and "answer-modal", in order, or else the message box's default button and
// closing the window.
class ModalWatcher {
 public:
  // QTimer fires in whatever event loop is running, so the watcher also ticks inside the nested
  // loop of a modal window that a command has opened.
  ModalWatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  // Records the windows that are already visible. In Tick, only modal windows outside this set,
  // together with the active modal widget, count as candidates.
  void Begin() {
    before_.clear();
    for (QWidget* w : VisibleWindows()) before_.insert(w);
    // A window answered by an earlier command and hidden since is new when it opens again (the
    // global search dialogs are one window shown anew for each search).
    ForgetHidden();
    ResolveScripted();
    timer_.start();
  }
  // Scripts already posted with singleShot are not cancelled here.
  void End() { timer_.stop(); }
  // When set, each window is grabbed before it is answered. It stays set for all later commands.
  QString grabDir;
  QWidget* mainWindow = nullptr;
  std::deque<std::string> messageAnswers;  // button captions
  std::deque<std::vector<std::string>> modalScripts;  // commands run inside the next modal windows
  // Set by RunBatch to run a window's commands as nested commands.
  std::function<void(const std::vector<std::string>&)> runScript;
  std::string failure;  // an answer that could not be given

 private:
  // QPointer guards each candidate, because answering one window can delete another before the
  // loop reaches it.
  void Tick() {
    // A window answered stays answered until it is hidden (a closed modal window may stay
    // visible until its loop has ended).
    ForgetHidden();
    ResolveScripted();
    QWidget* modal = QApplication::activeModalWidget();
    std::vector<QPointer<QWidget>> candidates;
    if (modal) candidates.push_back(modal);
    for (QWidget* w : VisibleWindows())
      if (!before_.contains(w) && w != modal && w->isModal()) candidates.push_back(w);
    for (QPointer<QWidget> w : candidates) {
      // A window whose script runs is answered by that script (the timer ticks on inside it).
      if (!w || !w->isVisible() || scripted_.contains(w) || Answered(w)) continue;
      if (!grabDir.isEmpty()) Grab(w, grabDir);
      // A message box prints its text, title, icon and buttons. Without a queued answer, it is
      // answered with its default button, or else its first button.
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        Out("message: " + MessageText(w));
        std::string buttons;
        for (QAbstractButton* b : box->buttons()) buttons += (buttons.empty() ? "" : ", ") + PlainCaption(b->text());
        Out("message-box: " + Title(w) + " | " + IconName(box->icon()) + " | " + buttons);
        QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : nullptr;
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (!messageAnswers.empty()) {
          std::string wanted = messageAnswers.front();
          messageAnswers.pop_front();
          b = nullptr;
          for (QAbstractButton* c : box->buttons())
            if (QString::compare(QS(PlainCaption(c->text())), QS(wanted), Qt::CaseInsensitive) == 0) b = c;
          // A missing button becomes this command's error, and the box is then closed with
          // done(0).
          if (!b) failure = "the message box has no button " + wanted + " (it has " + buttons + ")";
        }
        if (b) Out("answered: " + PlainCaption(b->text()));
        if (b) b->click(); else box->done(0);
      } else {
        // Any other modal window prints its title. Dialogs also print their label text.
        Out("modal: " + Title(w));
        std::string text = MessageText(w);
        if (w->inherits("QDialog") && !text.empty()) Out("message: " + text);
        if (!modalScripts.empty() && runScript) {
          // Run from a timer of its own: a timer's slot is not called again while it runs, and
          // the message boxes the script opens need this one.
          scripted_.insert(w);
          // The raw pointer remains usable as the scripted_ key even after the QPointer has gone
          // null because the window was deleted.
          QWidget* raw = w;
          // With w as the context object, Qt drops the call if the window is destroyed before the
          // zero timer fires.
          QTimer::singleShot(0, w, [this, w, raw, script = std::move(modalScripts.front())] {
            ActivateFor(w);
            runScript(script);
            // A window the script accepted or cancelled ends its loop once this returns, and its
            // answer stands: only a window still open a moment later is closed (ResolveScripted).
            Scripted done;
            done.window = w;
            done.raw = raw;
            done.since.start();
            closing_.push_back(done);
          });
          // Each modal window consumes one queued script, in FIFO order.
          modalScripts.pop_front();
          continue;
        }
        // A window without a script is closed and remembered, so later ticks do not answer it
        // again while it lingers visible.
        if (w->isVisible()) {
          answered_.push_back(w);
          w->close();
        }
      }
    }
  }
  // Windows whose script has run: hidden, they were answered by it; still open after a moment,
  // they are closed. (A window hidden and shown again is a new one for the next command.)
  void ResolveScripted() {
    // An entry waits while its window stays visible and less than 100 ms have passed. After that
    // it leaves scripted_, and a window still open is closed and marked answered. Deleted or
    // hidden windows are simply dropped.
    for (auto it = closing_.begin(); it != closing_.end();) {
      if (it->window && it->window->isVisible() && it->since.elapsed() < 100) {
        ++it;
        continue;
      }
      scripted_.remove(it->raw);
      if (it->window && it->window->isVisible()) {
        answered_.push_back(it->window);
        it->window->close();
      }
      it = closing_.erase(it);
    }
  }
  struct Scripted {
    QPointer<QWidget> window;
    QWidget* raw = nullptr;
    QElapsedTimer since;
  };
  std::vector<Scripted> closing_;
  // Drops deleted or hidden windows, so a window that is later shown again is answered anew.
  void ForgetHidden() {
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(), [](const QPointer<QWidget>& a) { return !a || !a->isVisible(); }),
                    answered_.end());
  }
  QTimer timer_;
  // Only compared as pointers, never dereferenced.
  QSet<QWidget*> before_;
  bool Answered(QWidget* w) const {
    return std::any_of(answered_.begin(), answered_.end(), [w](const QPointer<QWidget>& a) { return a == w; });
  }
  // Windows whose script is queued or running. Tick skips them, and ResolveScripted removes them.
  QSet<QWidget*> scripted_;
  std::vector<QPointer<QWidget>> answered_;
};
}  // namespace

// Returns 0 when every command succeeded, and 1 otherwise.
int RunBatch(Host& host, const std::string& script) {
  bool failed = false;
  std::string last_error;
  bool last_failed = false;
  // Kept so that local-clock can offset the local time from the pinned server time.
  TDateTime server_clock = 0;
  bool server_pinned = false;
  std::string plugin = "prodsifrep";
  std::unique_ptr<ForeignConnection> foreign;
  std::unique_ptr<MainWindow> window;
  ModalWatcher watcher;

  // Every failure fails the run unless the next command expects it.
  auto onError = [&](const std::string& m) {
    Err(m);
    // Errors pile up, joined by newlines, until the next command either checks them or counts them
    // as a failure.
    last_error += (last_error.empty() ? "" : "\n") + m;
    last_failed = true;
  };
  host.OnError = onError;
  host.OnInfo = Out;
  host.OnConnectionLost = [] {
    // Prints the notice as a "message:" line, the same form the watcher uses for messages shown on
    // screen.
    Out("message: A conex\xC3\xA3o com o servidor de banco de dados foi perdida; reconectando.");
    return true;
  };

  // nested is true for commands run from a modal window's script. These neither restart nor stop
  // the watcher, which is already ticking, and they do not report its failure.
  std::function<void(const std::string&, bool)> run = [&](const std::string& command, bool nested) {
    std::istringstream words(command);
    std::string verb, arg;
    words >> verb;
    std::getline(words, arg);
    // "row a b" gives the verb "row" and the argument "a b", with leading spaces removed.
    if (!arg.empty() && arg[0] == ' ') arg.erase(0, arg.find_first_not_of(' '));

    if (verb == "expect-error") {
      // Passes when the previous command failed with a message containing arg. An empty arg
      // matches any error. Either way the pending error is consumed, so it cannot fail the run.
      if (!last_failed || last_error.find(arg) == std::string::npos) {
        Err("expected an error with \"" + arg + "\", got " + (last_failed ? "\"" + last_error + "\"" : "none"));
        failed = true;
      } else {
        Out("expected error: " + arg);
      }
      last_failed = false;
      last_error.clear();
      return;
    }
    // An unexpected error from the previous command fails the run here, before it is cleared.
    if (last_failed) failed = true;
    last_failed = false;
    last_error.clear();
    Out((nested ? "  > " : "> ") + command);
    // Started before the command, so the modal windows the command opens get answered while it is
    // still running.
    if (!nested) watcher.Begin();
    try {
      if (verb == "load") {
        // "load" alone reloads the current plug-in. "load NAME" also makes NAME the current
        // plug-in.
        host.Plugin(arg.empty() ? plugin : arg);
        if (!arg.empty()) plugin = arg;
      } else if (verb == "rows") {
        host.Connection().WriteSessionRows();
      } else if (verb == "row") {
        std::istringstream a(arg);
        std::string name, value;
        double order = 0;
        a >> name >> value;
        // Without an order, the row takes the count plus one, so rows keep the order they were
        // written in. The value "NULL" writes a null.
        if (!(a >> order)) order = host.Connection().CountSessionRows() + 1;
        host.Connection().WriteSessionRow(name, value == "NULL" ? std::nullopt : std::optional<std::string>(value), order);
      } else if (verb == "language") {
        host.Connection().SetLanguage(arg == "none" ? "" : arg);
        host.Invalidate();
      } else if (verb == "company") {
        // A non-numeric argument makes stod throw, and the catch below reports it as this
        // command's error.
        host.Connection().SetCompany(std::stod(arg));
        host.Invalidate();
      } else if (verb == "dbsync") {
        host.Plugin(plugin).DBSync(host.Connection().Handle());
      } else if (verb == "dbsync-foreign") {
        // Created once and reused by kill-connection.
        if (!foreign) foreign = std::make_unique<ForeignConnection>(host.Settings());
        host.Plugin(plugin).DBSync(foreign->Handle());
      } else if (verb == "report") {
        if (arg != "modal" && arg != "modeless") throw std::runtime_error("report modal|modeless");
        host.EnsureConnection();
        host.Plugin(plugin).ShowReport(arg == "modal");
        QApplication::processEvents();
      } else if (verb == "libexit") {
        host.Plugin(plugin).LibExit();
      } else if (verb == "unload") {
        if (PluginLibrary* p = host.LoadedPlugin(plugin))
          for (const std::string& e : p->Unload()) host.OnError(e);
      } else if (verb == "close") {
        host.Close(plugin);
      } else if (verb == "session-rows") {
        Out("session rows: " + std::to_string(host.Connection().CountSessionRows()));
      } else if (verb == "exec") {
        host.Connection().Execute(arg);
      } else if (verb == "server-clock") {
        if (arg == "off") {
          host.Connection().SetServerClock("");
          server_pinned = false;
        } else {
          if (!ParseIso(arg, server_clock)) throw std::runtime_error("server-clock YYYY-MM-DD HH:MM:SS");
          host.Connection().SetServerClock(arg);
          server_pinned = true;
        }
      } else if (verb == "local-clock") {
        if (arg == "off") {
          SetNowProvider(nullptr);
        } else {
          if (!server_pinned) throw std::runtime_error("local-clock needs a pinned server-clock");
          // Seconds become a fraction of a day: "local-clock 90" runs 90/86400 ≈ 0.00104 days
          // ahead of the pinned server time, and a negative value runs behind it.
          TDateTime local = server_clock + std::stod(arg) / 86400.0;
          SetNowProvider([local] { return local; });
        }
      } else if (verb == "windows") {
        QApplication::processEvents();
        for (QWidget* w : VisibleWindows()) Out("window: " + Title(w));
      } else if (verb == "close-windows") {
        CloseForeignWindows(window.get());
        QApplication::processEvents();
      } else if (verb == "grab") {
        QApplication::processEvents();
        for (QWidget* w : VisibleWindows()) Grab(w, QString::fromStdString(arg));
      } else if (verb == "grab-modal") {
        // Stays in effect for every later modal window, not only the next one.
        watcher.grabDir = QString::fromStdString(arg);
      } else if (verb == "main-window") {
        window = std::make_unique<MainWindow>(host);
        host.OnError = onError;  // printed, not shown in a message box
        window->show();
        QApplication::processEvents();
      } else if (verb == "click") {
        // A push button of that name in the main window is clicked directly. Otherwise the spec is
        // looked up in the plug-in windows and clicked with mouse events.
        auto* button = window ? window->findChild<QPushButton*>(QString::fromStdString(arg)) : nullptr;
        if (button) {
          button->click();
          QApplication::processEvents();
        } else {
          Click(FindControl(arg, window.get()));
        }
      } else if (verb == "focus") {
        QWidget* c = FindControl(arg, window.get());
        if (!c->isVisible() || !c->isEnabled()) throw std::runtime_error(arg + " cannot take the focus");
        ActivateFor(c);
        c->setFocus(Qt::OtherFocusReason);
        Settle();
      } else if (verb == "type") {
        TypeText(QS(arg));
      } else if (verb == "paste") {
        QApplication::clipboard()->setText(QS(arg));
        SendKey(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
      } else if (verb == "key") {
        std::istringstream keys(arg);
        // Keys separated by whitespace are pressed in order, as in "key Tab Tab Enter".
        for (std::string k; keys >> k;) PressKey(k);
      } else if (verb == "choose") {
        std::istringstream a(arg);
        std::string spec, text;
        a >> spec;
        std::getline(a, text);
        // Only one space is removed, so the item text keeps any further leading spaces.
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        QWidget* control = FindControl(spec, window.get());
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
          // An exact match comes first, then the first item that contains the text, so "Sao" finds
          // "Sao Paulo" when no item is exactly "Sao".
          int index = combo->findText(QS(text));
          for (int i = 0; index < 0 && i < combo->count(); ++i)
            if (combo->itemText(i).contains(QS(text))) index = i;
          if (index < 0) throw std::runtime_error(spec + " has no item " + text);
          Click(combo);  // the click that opens the list takes the focus
          combo->hidePopup();
          emit combo->activated(index);  // what the list sends when the user picks an entry
        } else {
          // A group of radio buttons: a click on the one of that caption.
          QAbstractButton* item = nullptr;
          for (QAbstractButton* b : control->findChildren<QAbstractButton*>())
            if (!item && PlainCaption(b->text()) == text) item = b;
          if (!item) throw std::runtime_error(spec + " is neither a list nor a group with an item " + text);
          Click(item);
        }
        Settle();
      } else if (verb == "read") {
        QApplication::processEvents();
        Out("read " + arg + ": " + ReadControl(FindControl(arg, window.get())));
      } else if (verb == "items") {
        auto* combo = qobject_cast<QComboBox*>(FindControl(arg, window.get()));
        if (!combo) throw std::runtime_error(arg + " is not a list");
        Out("items " + arg + ": " + std::to_string(combo->count()));
        for (int i = 0; i < combo->count(); ++i) Out("item " + arg + ": " + SS(combo->itemText(i)));
      } else if (verb == "state") {
        QApplication::processEvents();
        Out("state " + arg + ": " + ControlState(FindControl(arg, window.get())));
      } else if (verb == "grid") {
        std::vector<std::string> rows = GridRows(FindControl(arg, window.get()));
        Out("grid " + arg + ": " + std::to_string(rows.size()));
        for (const std::string& row : rows) Out("row " + arg + ": " + row);
      } else if (verb == "focused") {
        QApplication::processEvents();
        // An inner widget is reported by the name of its control.
        QWidget* f = NamedControl(QApplication::focusWidget());
        Out("focused: " + (f ? SS(f->objectName()) : std::string("none")));
      } else if (verb == "answer") {
        if (arg.empty()) throw std::runtime_error("answer BUTTON");
        // Answers are consumed in FIFO order by the next message boxes, which may open in later
        // commands.
        watcher.messageAnswers.push_back(arg);
      } else if (verb == "answer-modal") {
        if (arg.empty()) throw std::runtime_error("answer-modal CONTROL|close");
        // "close" queues an empty script, so ResolveScripted closes the window after its delay.
        // Any other argument queues a single click on that control inside the window.
        watcher.modalScripts.push_back(arg == "close" ? std::vector<std::string>{} : std::vector<std::string>{"click " + arg});
      } else if (verb == "strict") {
        // Kept for older scripts: every run is strict.
      } else if (verb == "session-company") {
        Out("session company: " + host.Connection().SessionCompany());
      } else if (verb == "reconnect") {
        host.Reconnect();
      } else if (verb == "kill-connection") {
        if (!foreign) foreign = std::make_unique<ForeignConnection>(host.Settings());
        // Ends the host connection's server process from a separate connection.
        foreign->TerminateBackend(host.Connection().BackendPid());
      } else if (verb == "main-texts") {
        if (!window) throw std::runtime_error("no main window (main-window first)");
        QApplication::processEvents();
        // Only visible labels that have an object name are listed.
        for (QLabel* label : window->findChildren<QLabel*>())
          if (label->isVisible() && !label->objectName().isEmpty())
            Out("text " + label->objectName().toStdString() + ": " + label->text().toStdString());
        if (auto* company = window->findChild<QComboBox*>("company")) Out("company: " + company->currentText().toStdString());
        Out("width: " + std::to_string(window->width()));
      } else if (verb == "press-enter") {
        auto* button = window ? window->findChild<QPushButton*>(QString::fromStdString(arg)) : nullptr;
        if (!button) throw std::runtime_error("no button " + arg + " in the main window");
        // Only a press is sent, with the focus already on the button.
        button->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::processEvents();
      } else {
        throw std::runtime_error("unknown command " + verb);
      }
    } catch (const std::exception& e) {
      // Every exception, from Qt lookups or the host alike, becomes this command's error.
      host.OnError(e.what());
    }
    // A nested command returns here, so the outer command's watcher keeps ticking.
    if (nested) return;
    watcher.End();
    // A message-box answer that could not be given becomes an error of this command.
    if (!watcher.failure.empty()) {
      host.OnError(watcher.failure);
      watcher.failure.clear();
    }
  };
  watcher.runScript = [&](const std::vector<std::string>& commands) {
    for (const std::string& c : commands) run(c, true);
  };

  std::vector<std::string> commands = SplitCommands(script);
  for (size_t i = 0; i < commands.size(); ++i) {
    // The commands between on-next-modal and end-modal are not run now. They are queued as one
    // script for the next modal window. Without end-modal, the run fails and the remaining
    // commands are queued as the block.
    if (commands[i] == "on-next-modal") {
      std::vector<std::string> block;
      while (++i < commands.size() && commands[i] != "end-modal") block.push_back(commands[i]);
      if (i == commands.size()) {
        Err("on-next-modal without end-modal");
        failed = true;
      }
      watcher.modalScripts.push_back(std::move(block));
      continue;
    }
    run(commands[i], false);
  }
  // An error from the last command, with no expect-error after it, fails the run.
  if (last_failed) failed = true;
  if (window) {
    // The plug-ins are closed while the main window still exists, and only then is the window
    // destroyed.
    host.CloseAll();
    window.reset();
  }
  return failed ? 1 : 0;
}
