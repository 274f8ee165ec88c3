#pragma once
// TF_PesquisaGlobal: the word-search dialog. The caller writes the whole statement into Query,
// with a parameter named WordSearch that the dialog fills from the typed word and the chosen match
// mode; the dialog shows the rows, sorts them by title clicks that alternate the direction, and
// gives back one column of the accepted row, keeping all its columns for GetResults. It knows no
// search markers: its sort rewrites the statement's own WHERE and ORDER BY. One instance,
// F_PesquisaGlobal, is created at load by the plug-in's start-up and freed by its exit function.
#include <vector>

#include "db/DBTables.h"
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBGrids.h"

class TF_PesquisaGlobal : public TForm {
 public:
  explicit TF_PesquisaGlobal(TComponent* owner);

  // Set by the caller before Open.
  int ResultField = 1;      // 1-based column that Open returns
  bool WordSearch = false;  // the search panel and the WordSearch parameter
  // Every column of the last accepted row, in column order.
  std::vector<Variant> Results;

  // Shows the dialog modally; accepted: column ResultField of the current row (Null on an empty
  // grid), every column kept in Results; cancelled: Null, Results as they were. Closes Query.
  Variant Open();
  // Column index (1-based) of the last accepted row.
  Variant GetResults(int index) const;

  // Published fields.
  TSpeedButton* B_OK = nullptr;
  TSpeedButton* B_Cancela = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TRadioButton* RadioButton3 = nullptr;
  TEdit* Word_Search = nullptr;
  TSpeedButton* B_Pesquisa = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TDataSource* DataSource1 = nullptr;
  TQuery* Query = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Pesquisar1 = nullptr;
  TMenuItem* OK1 = nullptr;
  TMenuItem* Cancela1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* Pesquisar2 = nullptr;

  // Published handlers.
  void B_OKClick(TObject* Sender);
  void B_CancelaClick(TObject* Sender);
  void B_PesquisaClick(TObject* Sender);
  void FormShow(TObject* Sender);
  void DBGrid1DblClick(TObject* Sender);
  void DBGrid3D1DblClick(TObject* Sender);
  void Pesquisar1Click(TObject* Sender);
  void OK1Click(TObject* Sender);
  void Cancela1Click(TObject* Sender);
  void Pesquisar2Click(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);

 private:
  // The typed word with the wildcards of the chosen match mode.
  String ValorPalavra() const;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// Sorts a grid's query by a column, alternating ascending and descending on the same column and
// keeping the statement's condition and the values of its parameters. A sort the database refuses
// says "Erro no filtro!", puts the previous statement back and ends the action silently.
void OrdenaGrid(TDBGrid*& Grid, TColumn* Column);
