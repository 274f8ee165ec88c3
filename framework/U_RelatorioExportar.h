#pragma once
// TF_RelatorioExportar: the export dialog. The user picks the format ("Excel" or "PDF") and the
// path; "&Salvar" writes the rows of Q_Registro as a spreadsheet or prints ppRelatorio into a
// PDF file through the exports of a hidden report-filter base that the dialog creates for itself.
#include <functional>

#include "C_Consult_Form5.h"
#include "db/DB.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "ui/data/cxEdit.h"

class TppReport;
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
 public:
  explicit TF_RelatorioExportar(TComponent* owner);

  TDataSet* Q_Registro = nullptr;
  TppReport* ppRelatorio = nullptr;
  int NumeroTotalColunas = 0;

  // The exports "&Salvar" runs: the spreadsheet file of a query, the PDF file of a report.
  // FormCreate points them at the auxiliary window's exportar_excel2 and exportar_pdf.
  std::function<void(TDataSet* Q_Registro, const String& caminho)> ExportarExcel;
  std::function<void(TppReport* ppRelatorio, const String& caminho)> ExportarPdf;

  // Published fields.
  TLabel* Label1 = nullptr;
  TcxComboBox* cxComboFormaExportar = nullptr;
  TLabel* Label11 = nullptr;
  TEdit* caminho = nullptr;
  TSpeedButton* b_arquivo = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;

  // Published handlers; the inherited ones of the same names run first.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void b_arquivoClick(TObject* Sender);
  void B_LocalizaClick(TObject* Sender);

  // The hidden report-filter base whose exports the dialog runs (null before FormCreate).
  TF_Print_Form5* Auxiliar() const { return auxiliar_; }

  // The PDF file's name for the path in the field: ".pdf" at the end, in place of the ".xlsx"
  // that the save dialog adds to a name typed without an extension, and never twice.
  static String CaminhoPdf(const String& Caminho);

 private:
  TF_Print_Form5* auxiliar_ = nullptr;
};

extern TF_RelatorioExportar* F_RelatorioExportar;
