#pragma once
// TF_PesquisaGlobal2: a pick-list dialog of the same family as TF_PesquisaGlobal5, over the same
// search-marker format: no order of the caller's, every column in the field list and the grid,
// its own operator order, and a search that only shows the rows it finds. One instance,
// F_PesquisaGlobal2, is created at load by the plug-in's start-up and freed by its exit function.
#include "C_PesquisaGlobal5.h"

class TF_PesquisaGlobal2 : public TForm {
 public:
  explicit TF_PesquisaGlobal2(TComponent* owner);

  // As TF_PesquisaGlobal5::Open without an order; DefaultOperator counts in this dialog's list
  // ("Contendo", "Iniciado", "Finalizado", "=", ...).
  Variant Open(const String& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
  TPredicadoPesquisa Predicado(const String& operador, const String& valor);

  // Published fields.
  TSpeedButton* B_OK = nullptr;
  TSpeedButton* B_Cancela = nullptr;
  TSpeedButton* B_Pesquisa = nullptr;
  TPanel* Panel1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TComboBox* ComboBox2 = nullptr;
  TEdit* Word_Search = nullptr;
  TRadioButton* RadioMaiuscula = nullptr;
  TRadioButton* RadioMinuscula = nullptr;
  TRadioButton* RadioIdentico = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TQuery* Query = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Pesquisar1 = nullptr;
  TMenuItem* OK1 = nullptr;
  TMenuItem* Cancela1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* Localizar1 = nullptr;

  // Published handlers.
  void B_OKClick(TObject* Sender);
  void B_CancelaClick(TObject* Sender);
  void DBGrid1DblClick(TObject* Sender);
  void DBGrid3D1DblClick(TObject* Sender);
  void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Pesquisar1Click(TObject* Sender);
  void OK1Click(TObject* Sender);
  void Cancela1Click(TObject* Sender);
  void Localizar1Click(TObject* Sender);
  void B_PesquisaClick(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);
  void Word_SearchChange(TObject* Sender);
  void Word_SearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormShow(TObject* Sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
