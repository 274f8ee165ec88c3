#include "MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Host.h"

MainWindow::MainWindow(Host& host) : host_(host) {
  setWindowTitle("QUORM - Relatórios");
  host_.MainWindow = this;
  host_.OnError = [this](const std::string& m) { ShowError(m); };

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* session = new QGroupBox("Sessão", central);
  auto* form = new QFormLayout(session);
  auto* server = new QLabel(QString::fromStdString(host_.Settings().user + " @ " + host_.Settings().server), session);
  server->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow("Conexão:", server);
  company_ = new QComboBox(session);
  company_->setObjectName("company");
  try {
    for (const auto& [code, name] : host_.Connection().Companies()) {
      company_->addItem(QString("%1 - %2").arg(code).arg(QString::fromStdString(name)), code);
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
  int lang = language_->findData(QString::fromStdString(host_.Connection().Language()));
  language_->setCurrentIndex(lang < 0 ? 0 : lang);
  host_.Connection().SetLanguage(language_->currentData().toString().toStdString());
  form->addRow("Idioma:", language_);
  layout->addWidget(session);

  for (const PluginInfo& plugin : KnownPlugins()) {
    auto* box = new QGroupBox(QString::fromStdString(plugin.title), central);
    auto* row = new QHBoxLayout(box);
    auto* modal = new QPushButton("Abrir (modal)", box);
    auto* modeless = new QPushButton("Abrir (não modal)", box);
    modal->setObjectName(QString::fromStdString(plugin.key + "_modal"));
    modeless->setObjectName(QString::fromStdString(plugin.key + "_modeless"));
    bool available = host_.PluginAvailable(plugin.key);
    modal->setEnabled(available);
    modeless->setEnabled(available);
    if (!available) box->setToolTip("Plug-in não encontrado: " + QString::fromStdString(host_.PluginPath(plugin.key)));
    std::string key = plugin.key;
    connect(modal, &QPushButton::clicked, this, [this, key] { OpenReport(key, true); });
    connect(modeless, &QPushButton::clicked, this, [this, key] { OpenReport(key, false); });
    row->addWidget(modal);
    row->addWidget(modeless);
    layout->addWidget(box);
  }
  auto* close = new QPushButton("Fechar relatórios e descarregar plug-ins", central);
  close->setObjectName("close_plugins");
  connect(close, &QPushButton::clicked, this, [this] { CloseReports(); });
  layout->addWidget(close);
  layout->addStretch();
  setCentralWidget(central);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_);

  connect(company_, &QComboBox::activated, this, [this](int i) { CompanyChosen(i); });
  connect(language_, &QComboBox::activated, this, [this](int i) { LanguageChosen(i); });
  UpdateStatus();
  resize(520, 300);
}

MainWindow::~MainWindow() { host_.MainWindow = nullptr; }

void MainWindow::closeEvent(QCloseEvent* event) {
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
    host_.Connection().SetCompany(company_->itemData(index).toDouble());
    host_.Invalidate();
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
  UpdateStatus();
}

void MainWindow::LanguageChosen(int index) {
  host_.Connection().SetLanguage(language_->itemData(index).toString().toStdString());
  host_.Invalidate();
  UpdateStatus();
}

void MainWindow::UpdateStatus() {
  QStringList loaded;
  for (const PluginInfo& p : KnownPlugins())
    if (host_.LoadedPlugin(p.key)) loaded << QString::fromStdString(p.key);
  status_->setText(loaded.isEmpty() ? "Nenhum plug-in carregado" : "Carregados: " + loaded.join(", "));
}
