#include "Batch.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <sstream>

#include "Host.h"
#include "MainWindow.h"
#include "rtl/DateUtils.h"

namespace {
void Out(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}
void Err(const std::string& line) {
  std::fprintf(stderr, "error: %s\n", line.c_str());
  std::fflush(stderr);
}

std::string Title(QWidget* w) { return w->windowTitle().toStdString(); }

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

std::string SafeFileName(std::string s) {
  for (char& c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
  return s.empty() ? "window" : s;
}

void Grab(QWidget* w, const QString& dir) {
  QDir().mkpath(dir);
  QString file = dir + "/" + QString::fromStdString(SafeFileName(Title(w))) + ".png";
  w->grab().save(file);
  Out("grabbed: " + file.toStdString());
}

std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow()) out.push_back(w);
  return out;
}

bool ParseIso(const std::string& iso, TDateTime& out) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (std::sscanf(iso.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3) return false;
  out = EncodeDate(static_cast<Word>(y), static_cast<Word>(mo), static_cast<Word>(d)) +
        (h * 3600.0 + mi * 60.0 + s) / 86400.0;
  return true;
}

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
      if (a != std::string::npos) out.push_back(part.substr(a, b - a + 1));
    }
  }
  return out;
}

// Answers the modal windows and message boxes that open while a command runs.
class ModalWatcher {
 public:
  ModalWatcher() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  void Begin() {
    before_.clear();
    for (QWidget* w : VisibleWindows()) before_.insert(w);
    timer_.start();
  }
  void End() { timer_.stop(); }
  QString grabDir;

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    std::vector<QWidget*> candidates;
    if (modal) candidates.push_back(modal);
    for (QWidget* w : VisibleWindows())
      if (!before_.contains(w) && w != modal && w->isModal()) candidates.push_back(w);
    for (QWidget* w : candidates) {
      if (!w->isVisible()) continue;
      if (!grabDir.isEmpty()) Grab(w, grabDir);
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        Out("message: " + MessageText(w));
        QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton()) : nullptr;
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (b) b->click(); else box->done(0);
      } else {
        Out("modal: " + Title(w));
        std::string text = MessageText(w);
        if (w->inherits("QDialog") && !text.empty()) Out("message: " + text);
        w->close();
      }
    }
  }
  QTimer timer_;
  QSet<QWidget*> before_;
};
}  // namespace

int RunBatch(Host& host, const std::string& script) {
  bool failed = false;
  std::string last_error;
  bool last_failed = false;
  TDateTime server_clock = 0;
  bool server_pinned = false;
  std::string plugin = "prodsifrep";
  std::unique_ptr<ForeignConnection> foreign;
  std::unique_ptr<MainWindow> window;
  ModalWatcher watcher;

  // Every failure fails the run unless the next command expects it.
  auto onError = [&](const std::string& m) {
    Err(m);
    last_error += (last_error.empty() ? "" : "\n") + m;
    last_failed = true;
  };
  host.OnError = onError;
  host.OnInfo = Out;
  host.OnConnectionLost = [] {
    Out("message: A conex\xC3\xA3o com o servidor de banco de dados foi perdida; reconectando.");
    return true;
  };

  for (const std::string& command : SplitCommands(script)) {
    std::istringstream words(command);
    std::string verb, arg;
    words >> verb;
    std::getline(words, arg);
    if (!arg.empty() && arg[0] == ' ') arg.erase(0, arg.find_first_not_of(' '));

    if (verb == "expect-error") {
      if (!last_failed || last_error.find(arg) == std::string::npos) {
        Err("expected an error with \"" + arg + "\", got " + (last_failed ? "\"" + last_error + "\"" : "none"));
        failed = true;
      } else {
        Out("expected error: " + arg);
      }
      last_failed = false;
      last_error.clear();
      continue;
    }
    if (last_failed) failed = true;
    last_failed = false;
    last_error.clear();
    Out("> " + command);
    watcher.Begin();
    try {
      if (verb == "load") {
        host.Plugin(arg.empty() ? plugin : arg);
        if (!arg.empty()) plugin = arg;
      } else if (verb == "rows") {
        host.Connection().WriteSessionRows();
      } else if (verb == "row") {
        std::istringstream a(arg);
        std::string name, value;
        double order = 0;
        a >> name >> value;
        if (!(a >> order)) order = host.Connection().CountSessionRows() + 1;
        host.Connection().WriteSessionRow(name, value == "NULL" ? std::nullopt : std::optional<std::string>(value), order);
      } else if (verb == "language") {
        host.Connection().SetLanguage(arg == "none" ? "" : arg);
        host.Invalidate();
      } else if (verb == "company") {
        host.Connection().SetCompany(std::stod(arg));
        host.Invalidate();
      } else if (verb == "dbsync") {
        host.Plugin(plugin).DBSync(host.Connection().Handle());
      } else if (verb == "dbsync-foreign") {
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
        watcher.grabDir = QString::fromStdString(arg);
      } else if (verb == "main-window") {
        window = std::make_unique<MainWindow>(host);
        host.OnError = onError;  // printed, not shown in a message box
        window->show();
        QApplication::processEvents();
      } else if (verb == "click") {
        auto* button = window ? window->findChild<QPushButton*>(QString::fromStdString(arg)) : nullptr;
        if (!button) throw std::runtime_error("no button " + arg + " in the main window");
        button->click();
        QApplication::processEvents();
      } else if (verb == "strict") {
        // Kept for older scripts: every run is strict.
      } else if (verb == "session-company") {
        Out("session company: " + host.Connection().SessionCompany());
      } else if (verb == "reconnect") {
        host.Reconnect();
      } else if (verb == "kill-connection") {
        if (!foreign) foreign = std::make_unique<ForeignConnection>(host.Settings());
        foreign->TerminateBackend(host.Connection().BackendPid());
      } else if (verb == "main-texts") {
        if (!window) throw std::runtime_error("no main window (main-window first)");
        QApplication::processEvents();
        for (QLabel* label : window->findChildren<QLabel*>())
          if (label->isVisible() && !label->objectName().isEmpty())
            Out("text " + label->objectName().toStdString() + ": " + label->text().toStdString());
        if (auto* company = window->findChild<QComboBox*>("company")) Out("company: " + company->currentText().toStdString());
        Out("width: " + std::to_string(window->width()));
      } else if (verb == "press-enter") {
        auto* button = window ? window->findChild<QPushButton*>(QString::fromStdString(arg)) : nullptr;
        if (!button) throw std::runtime_error("no button " + arg + " in the main window");
        button->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::processEvents();
      } else {
        throw std::runtime_error("unknown command " + verb);
      }
    } catch (const std::exception& e) {
      host.OnError(e.what());
    }
    watcher.End();
  }
  if (last_failed) failed = true;
  if (window) {
    host.CloseAll();
    window.reset();
  }
  return failed ? 1 : 0;
}
