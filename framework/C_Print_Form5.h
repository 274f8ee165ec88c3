#pragma once
// TF_Print_Form5: the base of prodsifrep's report windows. Its tool strip carries "&Visualiza",
// "&Imprime" and "&Sair"; the descendant fills the body with its filters. At creation it wraps the
// handlers that the resources bound to the two report buttons in a guard that first commits the
// focused field and drops a second run while one is in progress. Enter moves to the next control;
// there is no Esc key. Its translation table renames the buttons by the session's language.
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "automation/OleAuto.h"
#include "db/DB.h"
#include "ui/Forms.h"

class TQuery;
class TppReport;
class TsiLang;

class TF_Print_Form5 : public TForm {
 public:
  explicit TF_Print_Form5(TComponent* owner);

  TPanel* Panel_ToolBar = nullptr;
  TPanel* Panel_TopToolBar = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TBevel* Bevel_Panel = nullptr;
  TSpeedButton* B_Visualiza = nullptr;
  TSpeedButton* B_Imprime = nullptr;
  TSpeedButton* B_Exportar = nullptr;
  TSpeedButton* B_Envia = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TToolButton* ToolButton1 = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;
  TsiLang* siLang_F_Print_Form5 = nullptr;

  // Declared for descendants; no routine of the framework reads or writes them.
  TQuery* MainTable = nullptr;
  TppReport* ppRelatorio = nullptr;
  int QuantidadeColunas = 0;
  int forma_exportar = 0;
  String caminho;

  // Published handlers.
  void FormCreate(TObject* Sender);
  void FormKeyPress(TObject* Sender, char16_t& Key);
  void FormShow(TObject* Sender);
  void B_VisualizaClick(TObject* Sender);
  void B_ImprimeClick(TObject* Sender);
  void B_SairClick(TObject* Sender);
  void ToolButton6Click(TObject* Sender);
  void B_ConfiguraClick(TObject* Sender);
  // Shows the report in the preview window, modally; the preview window is released afterwards.
  void Preview(TObject* Sender, TppReport* Report);

  // Exports (any open dataset, a query as a rule):
  // - exportar_excel: the rows into a workbook of the spreadsheet application, saved to caminho
  //   (the first NumeroTotalColunas fields, 0 = all); asks before overwriting a file;
  // - exportar_excel2: the rows straight into an .xlsx file, row by row (memory does not grow
  //   with the rows), then offers to open it; any failure is a message, never a success;
  // - exportar_pdf: the report printed into the PDF file caminho; asks before overwriting;
  // - exportar_relatorio: the export dialog for a query and a report.
  void exportar_excel(TDataSet* Q_Registro, const String& caminho, int NumeroTotalColunas);
  void exportar_excel2(TDataSet* Q_Registro, const String& caminho);
  void exportar_pdf(TppReport* ppRelatorio, const String& caminho);
  void exportar_relatorio(TDataSet* Q_Registro, TppReport* ppRelatorio, int NumeroTotalColunas);

  // True exactly while a guarded report handler runs.
  bool ExecutandoRelatorio() const { return BotaoClicado; }

 private:
  void VisualizaProtegido(TObject* Sender);
  void ImprimeProtegido(TObject* Sender);
  void ExecutaProtegido(const TNotifyEvent& evento, TObject* Sender);

  // Opening a written spreadsheet for the user: in Excel, else in OpenOffice, else a warning.
  void AbrePlanilha(const String& caminho);
  void AbreNoExcel(const String& caminho);
  void AbreNoOpenOffice(const String& caminho);

  bool BotaoClicado = false;
  TNotifyEvent EventoVisualizaFilho;
  TNotifyEvent EventoImprimeFilho;
  // Automation objects of the spreadsheet-opening routines; empty until they run, held until the
  // window goes.
  OleVariant ExcelApp;
  OleVariant OpenOffice;
  OleVariant OpenDesktop;
  OleVariant DocOpenOffice;
  // The empty sheets that each file export of this window appends after the data sheet.
  int FolhasVazias = 0;
};

extern TF_Print_Form5* F_Print_Form5;
