#pragma once
// TF_Preview: the modal window in which a report is looked at on screen. The caller creates it,
// hands it a report through Execute and releases it when Execute returns. The window produces
// nothing itself: it starts the report's generation into its viewer the first time its page field
// takes the focus, which happens right after it opens.
#include "NumEdit.h"
#include "report/Viewer.h"
#include "ui/Buttons.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

class TF_Preview : public TForm {
 public:
  explicit TF_Preview(TComponent* owner);

  // Binds the viewer to Report and shows the window modally; returns when it closes.
  void Execute(TppReport* Report);

  // Published fields.
  TppViewer* ppViewer1 = nullptr;
  TNumEdit* NumEdit1 = nullptr;
  TComboBox* AdrockComboBox1 = nullptr;
  TLabel* L_Status = nullptr;
  TSpeedButton* B_Imprime = nullptr;
  TSpeedButton* B_Sair = nullptr;
  // The report has been generated into the viewer in this window.
  bool Executed = false;

  // Published handlers.
  void FormShow(TObject* Sender);
  void NumEdit1Enter(TObject* Sender);
  void NumEdit1Exit(TObject* Sender);
  void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void ppViewer1PageChange(TObject* Sender);
  void ppViewer1StatusChange(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void AdrockComboBox1Change(TObject* Sender);
  void B_ImprimeClick(TObject* Sender);
  void B_SairClick(TObject* Sender);
  void Imprime1Click(TObject* Sender);
  void Irparapgina1Click(TObject* Sender);
  void Zoom1Click(TObject* Sender);
  void Sair1Click(TObject* Sender);

 private:
  // The page whose number the page field holds.
  void GoToTypedPage();
};

// The preview window a report-filter base creates through the application object.
extern TF_Preview* F_Preview;
