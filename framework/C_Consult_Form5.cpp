/*
 * Gives the consult windows their registered toolbar members and a sort by column title.
 * CliqueTitulo walks from the clicked column to its grid, data source and TQuery, hands the
 * statement lines to OrdenaPorCampo and reopens the query, holding the hourglass cursor for the
 * whole call. OrdenaPorCampo finds its place only by the marker comment lines, so each click
 * replaces the order the previous one wrote instead of stacking ORDER BY clauses.
 */
#include "C_Consult_Form5.h"

#include "db/DBTables.h"
#include "ui/data/DBGrids.h"

namespace {
const bool kRegistered = TClassRegistration<TF_Consult_Form5, TF_Single_Form5>()
                      .Field("ToolButton1", &TF_Consult_Form5::ToolButton1)
                      .Field("B_Localiza", &TF_Consult_Form5::B_Localiza)
                      .Field("b_detalhe", &TF_Consult_Form5::b_detalhe)
                      .Field("b_imprime", &TF_Consult_Form5::b_imprime)
                      .Field("b_grafico", &TF_Consult_Form5::b_grafico)
                      .Field("PrintDialog1", &TF_Consult_Form5::PrintDialog1)
                      .Handler("B_LocalizaClick", &TF_Consult_Form5::B_LocalizaClick)
                      .Handler("CliqueTitulo", &TF_Consult_Form5::CliqueTitulo)
                      .Register();

// These are SQL comment lines, so they ride in the statement without changing what it selects.
const char* const kMarcadorWhere = "/* Clausula WHERE */";
const char* const kMarcadorOrderBy = "/* Clausula ORDER BY */";

// Restores the cursor however the sort ends.
struct CursorDeEspera {
  CursorDeEspera() { Screen->SetCursor(crHourGlass); }
  ~CursorDeEspera() { Screen->SetCursor(crDefault); }
};
}  // namespace

TF_Consult_Form5::TF_Consult_Form5(TComponent* owner) : TF_Single_Form5(owner) {}

void TF_Consult_Form5::B_LocalizaClick(TObject* /*Sender*/) { SetActiveControl(nullptr); }

void OrdenaPorCampo(TStrings& sql, const String& campo) {
  int marcador = -1;
  for (int i = sql.Count() - 1; i >= 0; --i) {
    if (sql[i].find(kMarcadorOrderBy) != String::npos) {
      marcador = i;
      break;
    }
  }
  // Example: with the ORDER BY marker at index 3 of five lines, indexes 4 and then 3 are deleted,
  // leaving three lines before the new marker and order are added.
  if (marcador >= 0) {
    while (sql.Count() > marcador) sql.Delete(sql.Count() - 1);
  } else {
    sql.Add(kMarcadorWhere);
  }
  sql.Add(kMarcadorOrderBy);
  sql.Add("ORDER BY \"" + StringReplace(campo, "\"", "\"\"", rfReplaceAll) + "\"");
}

void TF_Consult_Form5::CliqueTitulo(TColumn* Column) {
  CursorDeEspera espera;
  TCustomDBGrid* grade = Column->Grid();
  TDataSource* fonte = grade ? grade->DataSource() : nullptr;
  auto* consulta = dynamic_cast<TQuery*>(fonte ? fonte->DataSet() : nullptr);
  if (!consulta) throw Exception("A grade não está ligada a uma consulta: a ordenação pelo título não é possível.");
  // Changing the text closes the query; opening it runs the new order from the first row.
  OrdenaPorCampo(consulta->SQL(), Column->FieldName());
  consulta->Open();
}
