#pragma once
// TF_Consult_Form5: the base of the framework's consult windows: the consult toolbar (search,
// details, print, chart) and the title-click sort of a query grid.
#include "C_Form5.h"
#include "ui/Dialogs.h"

class TColumn;

class TF_Consult_Form5 : public TF_Single_Form5 {
 public:
  explicit TF_Consult_Form5(TComponent* owner);

  TToolButton* ToolButton1 = nullptr;
  TSpeedButton* B_Localiza = nullptr;
  TSpeedButton* b_detalhe = nullptr;
  TSpeedButton* b_imprime = nullptr;
  TSpeedButton* b_grafico = nullptr;
  TPrintDialog* PrintDialog1 = nullptr;

  // Takes the focus from the active field, so its exit handling runs before the search;
  // descendants call it first.
  void B_LocalizaClick(TObject* Sender);
  // Sorts the query behind the column's grid by the column's field (a descendant binds a
  // TDBGrid's OnTitleClick to it).
  void CliqueTitulo(TColumn* Column);
};

// Replaces the ordering of a search statement (sorting by a title click): everything from the last ORDER BY marker line on
// goes (a statement without the marker first gains the WHERE marker line), then the marker line and
// "ORDER BY" the field, as a double-quoted name, are appended.
void OrdenaPorCampo(TStrings& sql, const String& campo);
