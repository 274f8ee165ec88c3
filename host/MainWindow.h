#pragma once
// The host's main window: the connection it holds, the company and the language, and the buttons
// that open each plug-in's report modally or modelessly.
#include <QMainWindow>

class Host;
class QComboBox;
class QLabel;

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(Host& host);
  ~MainWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OpenReport(const std::string& key, bool modal);
  void CloseReports();
  void ShowError(const std::string& message);
  void CompanyChosen(int index);
  void LanguageChosen(int index);
  void UpdateStatus();

  Host& host_;
  QComboBox* company_ = nullptr;
  QComboBox* language_ = nullptr;
  QLabel* status_ = nullptr;
};
