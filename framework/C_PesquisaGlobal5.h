#pragma once
// TF_PesquisaGlobal5: the modal pick-list dialog through which the report windows look codes up.
// The caller hands over a SELECT statement; the dialog wraps it in the search-marker format
// (U_ClausulasPesquisa), shows its rows, narrows them by a condition on one column, sorts them by
// a title click and gives back one column of the accepted row, or Null. One instance,
// F_PesquisaGlobal5, is created at load by the plug-in's start-up and freed by its exit function,
// so the typed word and the case option carry over from one call to the next.
#include "db/DBTables.h"
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBGrids.h"
#include "U_ClausulasPesquisa.h"

// Search dialog style: with or without the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal5 : public TForm {
 public:
  explicit TF_PesquisaGlobal5(TComponent* owner);

  // Shows the rows of SQL modally; accepted: column ResultField (1-based, over every column of SQL)
  // of the accepted row, Null when the grid is empty; cancelled: Null. DefaultField (1-based among
  // the columns) and DefaultOperator (1-based in ComboBox2) choose the initial search field and
  // operator; a non-empty OrderField orders the rows by that column.
  Variant Open(const String& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const String& OrderField);
  // The comparison of an operator of ComboBox2 and the value to bind to ValorPesquisa.
  TPredicadoPesquisa Predicado(const String& operador, const String& valor);

  // Published fields.
  TSpeedButton* B_OK = nullptr;
  TSpeedButton* B_Cancela = nullptr;
  TSpeedButton* B_Localiza = nullptr;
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
  void Pesquisar1Click(TObject* Sender);
  void OK1Click(TObject* Sender);
  void Cancela1Click(TObject* Sender);
  void Localizar1Click(TObject* Sender);
  void B_LocalizaClick(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);
  void Word_SearchChange(TObject* Sender);
  void Word_SearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormShow(TObject* Sender);
  void QueryAfterOpen(TDataSet* DataSet);
  void B_SairClick(TObject* Sender);
  void B_SairClick2(TObject* Sender);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

// The case option chosen by the three radio buttons of the search dialogs.
TCasoPesquisa CasoEscolhido(const TRadioButton* maiuscula, const TRadioButton* minuscula);
// Selects item indice (0-based) of a list; an index outside the list leaves it without a selection.
void SelecionaItem(TComboBox* lista, int indice);
// Shows a pick-list dialog modally and closes its query: accepted, column coluna (1-based) of the
// current row (Null on an empty grid); cancelled, Null.
Variant EscolheLinha(TForm* dialogo, TQuery* consulta, int coluna);
