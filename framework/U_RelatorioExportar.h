#pragma once
// TF_RelatorioExportar: the export dialog. The user picks the format ("Excel" or "PDF") and the
// path; "&Salvar" writes the rows of Q_Registro as a spreadsheet or prints ppRelatorio into a
// PDF file through the report-filter base's export methods, which the dialog's owner hands it.
#include <functional>

#include "db/DB.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/data/cxEdit.h"

class TppReport;

class TF_RelatorioExportar : public TForm {
 public:
  explicit TF_RelatorioExportar(TComponent* owner);

  TDataSet* Q_Registro = nullptr;
  TppReport* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;

  // The exports "&Salvar" runs: the spreadsheet file of a query, the PDF file of a report.
  std::function<void(TDataSet* Q_Registro, const String& caminho)> ExportarExcel;
  std::function<void(TppReport* ppRelatorio, const String& caminho)> ExportarPdf;

  // Published fields.
  TLabel* Label1 = nullptr;
  TcxComboBox* cxComboFormaExportar = nullptr;
  TLabel* Label11 = nullptr;
  TEdit* caminho = nullptr;
  TSpeedButton* b_arquivo = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TSpeedButton* B_Localiza = nullptr;
  TSpeedButton* b_detalhe = nullptr;
  TSpeedButton* b_imprime = nullptr;
  TSpeedButton* b_grafico = nullptr;

  // Published handlers.
  void FormShow(TObject* Sender);
  void b_arquivoClick(TObject* Sender);
  void B_LocalizaClick(TObject* Sender);
  void B_SairClick(TObject* Sender);

  // The PDF file's name for the path in the field: ".pdf" at the end, in place of the ".xlsx"
  // that the save dialog adds to a name typed without an extension, and never twice.
  static String CaminhoPdf(const String& Caminho);
};

extern TF_RelatorioExportar* F_RelatorioExportar;
