#pragma once
// TF_Print_Form: costobjrep's report-filter base. Its tool strip carries "&Visualiza", "&Imprime"
// and "&Sair"; the descendant fills the body with its filters and binds the window's popup menu
// (Ctrl+L, Ctrl+P, Esc). At creation it wraps the handlers that the resources bound to the two
// report buttons in the guard it shares with TF_Print_Form5; on every show the user's right to
// print from the window enables the buttons and their menu items; Enter moves to the next
// control, from a memo too.
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

class TF_Print_Form : public TForm {
 public:
  explicit TF_Print_Form(TComponent* owner);

  TPanel* Panel_ToolBar = nullptr;
  TPanel* Panel_TopToolBar = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TBevel* Bevel_Panel = nullptr;
  TSpeedButton* B_Visualiza = nullptr;
  TSpeedButton* B_Imprime = nullptr;
  TToolButton* ToolButton7 = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Visualiza1 = nullptr;
  TMenuItem* Imprime1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Sair1 = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;

  // Published handlers; a descendant that replaces one calls it first.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormKeyPress(TObject* Sender, char16_t& Key);
  void B_SairClick(TObject* Sender);
  void B_VisualizaClick(TObject* Sender);
  void B_ImprimeClick(TObject* Sender);
  void B_ConfiguraClick(TObject* Sender);

  // True exactly while a guarded report handler runs.
  bool ExecutandoRelatorio() const { return BotaoClicado; }

 private:
  void VisualizaProtegido(TObject* Sender);
  void ImprimeProtegido(TObject* Sender);

  bool BotaoClicado = false;
  TNotifyEvent EventoVisualizaFilho;
  TNotifyEvent EventoImprimeFilho;
};
