/*
 * Implements TF_PesquisaGlobal5 and the helpers TF_PesquisaGlobal2 shares with it: SelecionaItem,
 * EscolheLinha and CasoEscolhido. Open wraps the caller's statement, adds an ORDER BY on
 * OrderField when one is given, opens it and prepares the search panel, recording in the form's
 * Tag whether the search is on so FormShow can focus the word box or the grid; EscolheLinha then
 * shows the dialog. A ROWID column is kept out of the field list and hidden in the grid. The
 * search button runs the marked search and accepts at once when UmaLinhaEncontrada holds.
 */
#include "C_PesquisaGlobal5.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {

const bool kRegistered = TClassRegistration<TF_PesquisaGlobal5, TForm>()
                      .Field("B_OK", &TF_PesquisaGlobal5::B_OK)
                      .Field("B_Cancela", &TF_PesquisaGlobal5::B_Cancela)
                      .Field("B_Localiza", &TF_PesquisaGlobal5::B_Localiza)
                      .Field("Panel1", &TF_PesquisaGlobal5::Panel1)
                      .Field("ComboBox1", &TF_PesquisaGlobal5::ComboBox1)
                      .Field("ComboBox2", &TF_PesquisaGlobal5::ComboBox2)
                      .Field("Word_Search", &TF_PesquisaGlobal5::Word_Search)
                      .Field("RadioMaiuscula", &TF_PesquisaGlobal5::RadioMaiuscula)
                      .Field("RadioMinuscula", &TF_PesquisaGlobal5::RadioMinuscula)
                      .Field("RadioIdentico", &TF_PesquisaGlobal5::RadioIdentico)
                      .Field("DBGrid1", &TF_PesquisaGlobal5::DBGrid1)
                      .Field("DataSource1", &TF_PesquisaGlobal5::DataSource1)
                      .Field("Query", &TF_PesquisaGlobal5::Query)
                      .Field("PopupMenu1", &TF_PesquisaGlobal5::PopupMenu1)
                      .Field("Pesquisar1", &TF_PesquisaGlobal5::Pesquisar1)
                      .Field("OK1", &TF_PesquisaGlobal5::OK1)
                      .Field("Cancela1", &TF_PesquisaGlobal5::Cancela1)
                      .Field("PopupMenu2", &TF_PesquisaGlobal5::PopupMenu2)
                      .Field("Localizar1", &TF_PesquisaGlobal5::Localizar1)
                      .Handler("B_OKClick", &TF_PesquisaGlobal5::B_OKClick)
                      .Handler("B_CancelaClick", &TF_PesquisaGlobal5::B_CancelaClick)
                      .Handler("DBGrid1DblClick", &TF_PesquisaGlobal5::DBGrid1DblClick)
                      .Handler("DBGrid3D1DblClick", &TF_PesquisaGlobal5::DBGrid3D1DblClick)
                      .Handler("Pesquisar1Click", &TF_PesquisaGlobal5::Pesquisar1Click)
                      .Handler("OK1Click", &TF_PesquisaGlobal5::OK1Click)
                      .Handler("Cancela1Click", &TF_PesquisaGlobal5::Cancela1Click)
                      .Handler("Localizar1Click", &TF_PesquisaGlobal5::Localizar1Click)
                      .Handler("B_LocalizaClick", &TF_PesquisaGlobal5::B_LocalizaClick)
                      .Handler("DBGrid1TitleClick", &TF_PesquisaGlobal5::DBGrid1TitleClick)
                      .Handler("Word_SearchChange", &TF_PesquisaGlobal5::Word_SearchChange)
                      .Handler("Word_SearchKeyDown", &TF_PesquisaGlobal5::Word_SearchKeyDown)
                      .Handler("FormShow", &TF_PesquisaGlobal5::FormShow)
                      .Handler("QueryAfterOpen", &TF_PesquisaGlobal5::QueryAfterOpen)
                      .Handler("B_SairClick", &TF_PesquisaGlobal5::B_SairClick)
                      .Handler("B_SairClick2", &TF_PesquisaGlobal5::B_SairClick2)
                      .Register();

// Case-insensitive: "rowid" and "RowId" both count.
bool EhRowid(const String& nome) { return UpperCase(nome) == "ROWID"; }

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TForm(owner) {}

// An index below 0 or past the last item clears the selection with -1, so a caller's 0 or too
// large default selects nothing.
void SelecionaItem(TComboBox* lista, int indice) {
  lista->SetItemIndex(indice >= 0 && indice < lista->Items()->Count() ? indice : -1);
}

// Runs the modal part of both pick-list dialogs; the query is closed afterwards, also when showing
// or reading throws, and the exception goes on. An accepted empty result and a cancel both give
// Null.
Variant EscolheLinha(TForm* dialogo, TQuery* consulta, int coluna) {
  Variant resultado = Variant::Null();
  try {
    // A query left closed by a failed search has no columns: reading one fails with the index
    // error, which the caller's handler reports, and the caller's field stays as it was.
    if (dialogo->ShowModal() == mrOk && !(consulta->Active() && consulta->IsEmpty()))
      resultado = consulta->Fields()[coluna - 1]->AsVariant();
  } catch (...) {
    consulta->Close();
    throw;
  }
  consulta->Close();
  return resultado;
}

// Only the first two buttons are read; any other state gives cpIdentico.
TCasoPesquisa CasoEscolhido(const TRadioButton* maiuscula, const TRadioButton* minuscula) {
  if (maiuscula->Checked()) return cpMaiuscula;
  if (minuscula->Checked()) return cpMinuscula;
  return cpIdentico;
}

Variant TF_PesquisaGlobal5::Open(const String& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const String& OrderField) {
  Query->Close();
  TStringList linhas;
  MontaConsultaMarcada(linhas, "SELECT * FROM (", SQL, ")");
  // OrderField is trimmed; blank adds no order, otherwise the ORDER BY line follows the marked
  // statement.
  if (!Trim(OrderField).empty()) linhas.Add("ORDER BY " + IdentificadorSQL(Trim(OrderField)));
  Query->SetSQL(linhas);
  Query->Open();

  if (Style == pgWordSearch) {
    B_Localiza->Show();
    Panel1->Show();
    Pesquisar1->SetEnabled(true);
    TStringList nomes;
    Query->GetFieldNames(nomes);
    int rowid = -1;
    // When several names are ROWID in any letter case, the last one is the one removed.
    for (int i = 0; i < nomes.Count(); ++i)
      if (EhRowid(nomes[i])) rowid = i;
    // Example: fields ID, ROWID, NOME with DefaultField 3 give escolhido 2, past rowid 1, so 1,
    // selecting NOME; DefaultField 2 points at ROWID and selects nothing.
    int escolhido = DefaultField - 1;
    if (rowid >= 0) {
      // The ROWID column counts for DefaultField but leaves the list.
      nomes.Delete(rowid);
      if (escolhido == rowid) escolhido = -1;
      else if (escolhido > rowid) --escolhido;
    }
    ComboBox1->Items()->Assign(nomes);
    SelecionaItem(ComboBox1, escolhido);
    SelecionaItem(ComboBox2, DefaultOperator - 1);
    // Tag records the style for FormShow: 1 focuses and selects the word box, 0 focuses the grid.
    SetTag(1);
  } else {
    B_Localiza->Hide();
    Panel1->Hide();
    Pesquisar1->SetEnabled(false);
    SetTag(0);
  }

  return EscolheLinha(this, Query, ResultField);
}

TPredicadoPesquisa TF_PesquisaGlobal5::Predicado(const String& operador, const String& valor) {
  return MontaPredicado(operador, valor);
}

void TF_PesquisaGlobal5::B_OKClick(TObject* /*Sender*/) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5::B_CancelaClick(TObject* /*Sender*/) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal5::DBGrid1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5::DBGrid3D1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5::Pesquisar1Click(TObject* /*Sender*/) { B_Localiza->Click(); }

void TF_PesquisaGlobal5::OK1Click(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5::Cancela1Click(TObject* /*Sender*/) { B_Cancela->Click(); }

void TF_PesquisaGlobal5::Localizar1Click(TObject* /*Sender*/) {
  B_Localiza->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject* /*Sender*/) {
  String valor;
  String condicao = CondicaoPesquisa(ComboBox1->Text(), CasoEscolhido(RadioMaiuscula, RadioMinuscula),
                                     ComboBox2->Text(), Word_Search->Text(), valor);
  PesquisaConsultaMarcada(Query, condicao, valor);
  // When UmaLinhaEncontrada holds after the search, the dialog accepts at once, as if OK were
  // clicked.
  if (UmaLinhaEncontrada(Query)) B_OK->Click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* Column) { OrdenaConsultaMarcada(Query, Column->FieldName()); }

// The search button is enabled only while the box has text.
void TF_PesquisaGlobal5::Word_SearchChange(TObject* /*Sender*/) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

void TF_PesquisaGlobal5::Word_SearchKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) B_Localiza->Click();
}

void TF_PesquisaGlobal5::FormShow(TObject* /*Sender*/) {
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    DBGrid1->SetFocus();
  }
}

// Hides every grid column bound to a ROWID field; the field stays in the query, so EscolheLinha
// can still return it.
void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* /*DataSet*/) {
  TDBGridColumns* colunas = DBGrid1->Columns();
  for (int i = 0; i < colunas->Count(); ++i)
    if (EhRowid(colunas->Items(i)->FieldName())) colunas->Items(i)->SetVisible(false);
}

// Both exits close the form; on the modal dialog that ends it as a cancel, so EscolheLinha returns
// Null.
void TF_PesquisaGlobal5::B_SairClick(TObject* /*Sender*/) { Close(); }

void TF_PesquisaGlobal5::B_SairClick2(TObject* /*Sender*/) { Close(); }
