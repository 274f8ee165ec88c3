#pragma once
// TF_Export_Excel: the spreadsheet column chooser. The user picks which fields of DataSet1, in
// which order, become the columns of a new sheet; each "&Ok" writes one sheet through the
// spreadsheet application object and shows it. The application started here is sent "Quit" when
// the window is destroyed.
#include "automation/OleAuto.h"
#include "db/DB.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

// The masking routine applied to every text cell: the value, whether the field asks for a mask
// (Tag 1), and the text to write.
using TMascararEvent = void (*)(const String& Valor, bool Mascara, String& Saida);

// The default masking: the value unchanged.
void MascaraPadrao(const String& Valor, bool Mascara, String& Saida);
// The length of a text as the component library counts it (UTF-16 code units): what column
// widths in characters are compared with.
int TextLength(const String& s);

class TF_Export_Excel : public TForm {
 public:
  explicit TF_Export_Excel(TComponent* owner);

  TDataSet* DataSet1 = nullptr;
  TMascararEvent onMascarar = nullptr;
  OleVariant XLApp;
  OleVariant Workbook;
  OleVariant WorkSheet;
  int ContPlan = 0;

  // Published fields.
  TLabel* lblNomDst = nullptr;
  TEdit* edNomDst = nullptr;
  TCheckBox* ckNovoDst = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TListBox* lbOrigem = nullptr;
  TListBox* lbDestino = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TGauge* Gauge1 = nullptr;
  TSpeedButton* B_OK = nullptr;
  TSpeedButton* B_Sair = nullptr;

  // Published handlers.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void B_OKClick(TObject* Sender);
  void B_SairClick(TObject* Sender);

  // Published methods.
  void MoveSelected(TListBox* List, TStrings* Items);
  int GetFirstSelection(TListBox* List);
  void SetItem(TListBox* List, int Index);
  void VerBotoes();
  void ParaExcel(TDataSet* DataSet1, TStrings* Campos, const String& NomPlan, bool NovaPasta);
};

extern TF_Export_Excel* F_Export_Excel;
