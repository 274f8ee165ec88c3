/*
 * Builds the host's main window and ties it to the shared Host. On construction it registers
 * itself and its error and connection-lost callbacks on the Host, and the destructor clears the
 * window pointer and the connection-lost callback again. A session box shows the connection, a
 * company list and a language list. Each known plug-in gets a box with modal and modeless open
 * buttons, disabled when the library is missing. Each user action calls into Host, shows any
 * exception in a message box and then refreshes the status bar's list of loaded plug-ins.
 */
#include "MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iostream>

#include "Host.h"

namespace {
// Enter (and Return) on a focused button presses it, as on every button of the system.
class Button : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Only a plain Enter or Return clicks the button. With any modifier, and for every other key,
    // the normal button handling runs.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
      click();
      e->accept();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};
}  // namespace

MainWindow::MainWindow(Host& host) : host_(host) {
  setWindowTitle("QUORM - Relatórios");
  host_.MainWindow = this;
  host_.OnError = [this](const std::string& m) { ShowError(m); };
  // Answers true only when the user picks Yes, which is also the default button.
  host_.OnConnectionLost = [this] {
    return QMessageBox::question(this, windowTitle(),
                                 "A conexão com o servidor de banco de dados foi perdida.\nReconectar agora?",
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
  };

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* session = new QGroupBox("Sessão", central);
  auto* form = new QFormLayout(session);
  // The connection in words; the connection string (without a password) only as a tooltip.
  const ConnectionWords words = DescribeConnection(host_.Settings());
  const QString conninfo = QString::fromStdString(MaskedServer(host_.Settings().server));
  // Each connection label is selectable with the mouse and carries the same conninfo tooltip.
  auto addText = [&](const char* caption, const std::string& text, const char* name) {
    auto* label = new QLabel(QString::fromStdString(text), session);
    label->setObjectName(name);
    label->setToolTip(conninfo);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, label);
  };
  addText("Usuário:", words.user, "user");
  addText("Banco de dados:", words.database, "database");
  addText("Servidor:", words.server, "server");
  company_ = new QComboBox(session);
  company_->setObjectName("company");
  // A failure while listing companies is shown but does not stop the window from being built; the
  // list may then be empty or partial.
  try {
    for (const auto& [code, name] : host_.Connection().Companies()) {
      company_->addItem(QString("%1 - %2").arg(code).arg(QString::fromStdString(name)), code);
      // Preselects the session's company. If it is not in the list, the first item added stays
      // current.
      if (code == host_.Connection().Company()) company_->setCurrentIndex(company_->count() - 1);
    }
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  form->addRow("Empresa:", company_);
  language_ = new QComboBox(session);
  language_->setObjectName("language");
  language_->addItem("Português", "1");
  language_->addItem("Español", "2");
  language_->addItem("English", "3");
  // A code other than 1, 2 or 3 falls back to Portuguese. The chosen code is then written back to
  // the connection, so the session and the list agree.
  int lang = language_->findData(QString::fromStdString(host_.Connection().Language()));
  language_->setCurrentIndex(lang < 0 ? 0 : lang);
  host_.Connection().SetLanguage(language_->currentData().toString().toStdString());
  form->addRow("Idioma:", language_);
  layout->addWidget(session);

  for (const PluginInfo& plugin : KnownPlugins()) {
    auto* box = new QGroupBox(QString::fromStdString(plugin.title), central);
    auto* column = new QVBoxLayout(box);
    auto* modal = new Button("Abrir (modal)", box);
    auto* modeless = new Button("Abrir (não modal)", box);
    modal->setObjectName(QString::fromStdString(plugin.key + "_modal"));
    modeless->setObjectName(QString::fromStdString(plugin.key + "_modeless"));
    // Both buttons share one availability, and the note below says which library path was missing.
    bool available = host_.PluginAvailable(plugin.key);
    modal->setEnabled(available);
    modeless->setEnabled(available);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    if (!available) {
      // Said where the user looks, and on the standard error for whoever started the host.
      const std::string missing = "Plug-in não encontrado: " + host_.PluginPath(plugin.key);
      auto* note = new QLabel(QString::fromStdString(missing), box);
      note->setObjectName(QString::fromStdString(plugin.key + "_missing"));
      note->setWordWrap(true);
      column->addWidget(note);
      std::cerr << "warning: " << missing << "\n";
    }
    // The key is copied so that each lambda holds its own plug-in's key rather than the loop
    // variable.
    std::string key = plugin.key;
    connect(modal, &QPushButton::clicked, this, [this, key] { OpenReport(key, true); });
    connect(modeless, &QPushButton::clicked, this, [this, key] { OpenReport(key, false); });
    row->addWidget(modal);
    row->addWidget(modeless);
    layout->addWidget(box);
  }
  auto* close = new Button("Fechar relatórios e descarregar plug-ins", central);
  close->setObjectName("close_plugins");
  connect(close, &QPushButton::clicked, this, [this] { CloseReports(); });
  layout->addWidget(close);
  layout->addStretch();
  setCentralWidget(central);
  status_ = new QLabel(this);
  status_->setObjectName("status");
  statusBar()->addWidget(status_);

  // activated fires only on a user's choice, not on the setCurrentIndex calls above or in
  // CompanyChosen, so restoring the list does not re-enter these handlers.
  connect(company_, &QComboBox::activated, this, [this](int i) { CompanyChosen(i); });
  connect(language_, &QComboBox::activated, this, [this](int i) { LanguageChosen(i); });
  UpdateStatus();
  resize(520, 300);
}

MainWindow::~MainWindow() {
  host_.MainWindow = nullptr;
  host_.OnConnectionLost = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Reports are closed and plug-ins unloaded before the window goes away, and the close is always
  // accepted.
  CloseReports();
  event->accept();
}

void MainWindow::OpenReport(const std::string& key, bool modal) {
  try {
    host_.ShowReport(key, modal);
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  UpdateStatus();
}

void MainWindow::CloseReports() {
  host_.CloseAll();
  UpdateStatus();
}

void MainWindow::ShowError(const std::string& message) {
  QMessageBox::critical(this, "Erro", QString::fromStdString(message));
}

void MainWindow::CompanyChosen(int index) {
  try {
    // The connection is ensured first, because the company change goes through it. Invalidate runs
    // only when both steps succeed.
    host_.EnsureConnection();
    host_.Connection().SetCompany(company_->itemData(index).toDouble());
    host_.Invalidate();
  } catch (const std::exception& e) {
    ShowError(e.what());
    // The list shows the company the session runs as.
    int current = company_->findData(host_.Connection().Company());
    if (current >= 0) company_->setCurrentIndex(current);
  }
  UpdateStatus();
}

void MainWindow::LanguageChosen(int index) {
  // The code comes from the chosen item's data ("1" to "3"), not from its caption.
  host_.Connection().SetLanguage(language_->itemData(index).toString().toStdString());
  host_.Invalidate();
  UpdateStatus();
}

void MainWindow::UpdateStatus() {
  QStringList loaded;
  for (const PluginInfo& p : KnownPlugins())
    if (host_.LoadedPlugin(p.key)) loaded << QString::fromStdString(p.title);
  // With one plug-in loaded this reads "Carregado: <title>"; with two it reads "Carregados: A; B".
  status_->setText(loaded.isEmpty()      ? "Nenhum relatório carregado"
                   : loaded.size() == 1 ? "Carregado: " + loaded.first()
                                        : "Carregados: " + loaded.join("; "));
}
