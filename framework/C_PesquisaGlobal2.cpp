/*
 * Implements TF_PesquisaGlobal2, a pick-list dialog that Open fills, shows and reads back in one
 * call. Open wraps the caller's statement as "SELECT * FROM (" ... ")" through
 * MontaConsultaMarcada, opens it, sets the search controls by Style and hands the modal part to
 * EscolheLinha. While the dialog is up, the search button builds a condition from the field list,
 * case buttons, operator list and typed text for PesquisaConsultaMarcada, and title clicks pass
 * the field name to OrdenaConsultaMarcada. Buttons, menu items, Enter and double clicks all end in
 * B_OK or B_Pesquisa.
 */
#include "C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {

const bool kRegistered = TClassRegistration<TF_PesquisaGlobal2, TForm>()
                      .Field("B_OK", &TF_PesquisaGlobal2::B_OK)
                      .Field("B_Cancela", &TF_PesquisaGlobal2::B_Cancela)
                      .Field("B_Pesquisa", &TF_PesquisaGlobal2::B_Pesquisa)
                      .Field("Panel1", &TF_PesquisaGlobal2::Panel1)
                      .Field("ComboBox1", &TF_PesquisaGlobal2::ComboBox1)
                      .Field("ComboBox2", &TF_PesquisaGlobal2::ComboBox2)
                      .Field("Word_Search", &TF_PesquisaGlobal2::Word_Search)
                      .Field("RadioMaiuscula", &TF_PesquisaGlobal2::RadioMaiuscula)
                      .Field("RadioMinuscula", &TF_PesquisaGlobal2::RadioMinuscula)
                      .Field("RadioIdentico", &TF_PesquisaGlobal2::RadioIdentico)
                      .Field("DBGrid1", &TF_PesquisaGlobal2::DBGrid1)
                      .Field("DataSource1", &TF_PesquisaGlobal2::DataSource1)
                      .Field("Query", &TF_PesquisaGlobal2::Query)
                      .Field("PopupMenu1", &TF_PesquisaGlobal2::PopupMenu1)
                      .Field("Pesquisar1", &TF_PesquisaGlobal2::Pesquisar1)
                      .Field("OK1", &TF_PesquisaGlobal2::OK1)
                      .Field("Cancela1", &TF_PesquisaGlobal2::Cancela1)
                      .Field("PopupMenu2", &TF_PesquisaGlobal2::PopupMenu2)
                      .Field("Localizar1", &TF_PesquisaGlobal2::Localizar1)
                      .Handler("B_OKClick", &TF_PesquisaGlobal2::B_OKClick)
                      .Handler("B_CancelaClick", &TF_PesquisaGlobal2::B_CancelaClick)
                      .Handler("DBGrid1DblClick", &TF_PesquisaGlobal2::DBGrid1DblClick)
                      .Handler("DBGrid3D1DblClick", &TF_PesquisaGlobal2::DBGrid3D1DblClick)
                      .Handler("DBGrid1KeyDown", &TF_PesquisaGlobal2::DBGrid1KeyDown)
                      .Handler("Pesquisar1Click", &TF_PesquisaGlobal2::Pesquisar1Click)
                      .Handler("OK1Click", &TF_PesquisaGlobal2::OK1Click)
                      .Handler("Cancela1Click", &TF_PesquisaGlobal2::Cancela1Click)
                      .Handler("Localizar1Click", &TF_PesquisaGlobal2::Localizar1Click)
                      .Handler("B_PesquisaClick", &TF_PesquisaGlobal2::B_PesquisaClick)
                      .Handler("DBGrid1TitleClick", &TF_PesquisaGlobal2::DBGrid1TitleClick)
                      .Handler("Word_SearchChange", &TF_PesquisaGlobal2::Word_SearchChange)
                      .Handler("Word_SearchKeyDown", &TF_PesquisaGlobal2::Word_SearchKeyDown)
                      .Handler("FormShow", &TF_PesquisaGlobal2::FormShow)
                      .Register();

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TForm(owner) {}

Variant TF_PesquisaGlobal2::Open(const String& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
  // Close, replace the text, then open, before any control is set up, so the field list below
  // reads this statement's columns.
  Query->Close();
  TStringList linhas;
  MontaConsultaMarcada(linhas, "SELECT * FROM (", SQL, ")");
  Query->SetSQL(linhas);
  Query->Open();

  if (Style == pgWordSearch) {
    B_Pesquisa->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);
    TStringList nomes;
    Query->GetFieldNames(nomes);
    ComboBox1->Items()->Assign(nomes);
    // DefaultField and DefaultOperator are 1-based; SelecionaItem turns 0 or a number past the
    // list into no selection.
    SelecionaItem(ComboBox1, DefaultField - 1);
    SelecionaItem(ComboBox2, DefaultOperator - 1);
  } else {
    B_Pesquisa->Hide();
    Panel1->Hide();
    Pesquisar1->SetEnabled(false);
  }

  // EscolheLinha shows the dialog, returns column ResultField of the accepted row or Null, and
  // closes the query either way.
  return EscolheLinha(this, Query, ResultField);
}

TPredicadoPesquisa TF_PesquisaGlobal2::Predicado(const String& operador, const String& valor) {
  return MontaPredicado(operador, valor);
}

void TF_PesquisaGlobal2::B_OKClick(TObject* /*Sender*/) { SetModalResult(mrOk); }

void TF_PesquisaGlobal2::B_CancelaClick(TObject* /*Sender*/) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal2::DBGrid1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal2::DBGrid3D1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

// Enter in the grid accepts the current row, as a double click does.
void TF_PesquisaGlobal2::DBGrid1KeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) B_OK->Click();
}

void TF_PesquisaGlobal2::Pesquisar1Click(TObject* /*Sender*/) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::OK1Click(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal2::Cancela1Click(TObject* /*Sender*/) { B_Cancela->Click(); }

// The menu search runs the search, then moves focus to the grid to pick from the rows found.
void TF_PesquisaGlobal2::Localizar1Click(TObject* /*Sender*/) {
  B_Pesquisa->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject* /*Sender*/) {
  String valor;
  // Only the first two case buttons are read; any other state gives cpIdentico. CondicaoPesquisa
  // also fills valor, which goes with the condition to the marked search.
  String condicao = CondicaoPesquisa(ComboBox1->Text(), CasoEscolhido(RadioMaiuscula, RadioMinuscula),
                                     ComboBox2->Text(), Word_Search->Text(), valor);
  PesquisaConsultaMarcada(Query, condicao, valor);
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* Column) { OrdenaConsultaMarcada(Query, Column->FieldName()); }

// The search button is usable only while the box has text.
void TF_PesquisaGlobal2::Word_SearchChange(TObject* /*Sender*/) { B_Pesquisa->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal2::Word_SearchKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) B_Pesquisa->Click();
}

void TF_PesquisaGlobal2::FormShow(TObject* /*Sender*/) {
  // With the panel hidden the box cannot take focus, so focus stays where the form puts it.
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
}
