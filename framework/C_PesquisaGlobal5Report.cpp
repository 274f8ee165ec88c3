/*
 * Runs the report windows' lookup dialog. Open reads parametrosPesquisa, shows or hides the state
 * and multiple-selection panels, opens the unfiltered statement through MontaConsulta, binds the
 * grid's columns to the query's fields by position, fills the search-field list and shows the form
 * modally. FormShow runs the first search by calling B_LocalizaClick with the form as sender.
 * Later searches come from the button, the Enter key, the popup items and the state boxes, and
 * each one rebuilds the SQL from the caller's statement. After an OK close, Open reads the result
 * from the query. An OK read, a failure and any close other than OK each reset the parameters
 * through LimpaParametros.
 */
#include "C_PesquisaGlobal5Report.h"

#include "ui/Dialogs.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

using R = TF_PesquisaGlobal5Report;
// The registration binds members and events by these strings, so each one must match a component
// or handler name in the form resource. The constant exists only so that the registration runs
// during static initialisation.
const bool kRegistered = TClassRegistration<R, TForm>()
                      .Field("B_OK", &R::B_OK)
                      .Field("B_Cancela", &R::B_Cancela)
                      .Field("B_Localiza", &R::B_Localiza)
                      .Field("Panel1", &R::Panel1)
                      .Field("ComboBox1", &R::ComboBox1)
                      .Field("ComboBox2", &R::ComboBox2)
                      .Field("Word_Search", &R::Word_Search)
                      .Field("RadioMaiuscula", &R::RadioMaiuscula)
                      .Field("RadioMinuscula", &R::RadioMinuscula)
                      .Field("RadioIdentico", &R::RadioIdentico)
                      .Field("pnlAtivo", &R::pnlAtivo)
                      .Field("chkAtivos", &R::chkAtivos)
                      .Field("chkInativos", &R::chkInativos)
                      .Field("pnlMultiplasSelecao", &R::pnlMultiplasSelecao)
                      .Field("b_SelecionarTodos", &R::b_SelecionarTodos)
                      .Field("b_DesmarcarTodos", &R::b_DesmarcarTodos)
                      .Field("b_InverterSelecao", &R::b_InverterSelecao)
                      .Field("cxGrid1", &R::cxGrid1)
                      .Field("cxGrid1DBTableView1", &R::cxGrid1DBTableView1)
                      .Field("grdColunSelecionado", &R::grdColunSelecionado)
                      .Field("grdAtivo", &R::grdAtivo)
                      .Field("DataSource1", &R::DataSource1)
                      .Field("Query", &R::Query)
                      .Field("PopupMenu1", &R::PopupMenu1)
                      .Field("Pesquisar1", &R::Pesquisar1)
                      .Field("OK1", &R::OK1)
                      .Field("Cancela1", &R::Cancela1)
                      .Field("PopupMenu2", &R::PopupMenu2)
                      .Field("Localizar1", &R::Localizar1)
                      .Handler("FormCreate", &R::FormCreate)
                      .Handler("FormShow", &R::FormShow)
                      .Handler("FormCloseQuery", &R::FormCloseQuery)
                      .Handler("B_OKClick", &R::B_OKClick)
                      .Handler("B_CancelaClick", &R::B_CancelaClick)
                      .Handler("B_LocalizaClick", &R::B_LocalizaClick)
                      .Handler("Pesquisar1Click", &R::Pesquisar1Click)
                      .Handler("OK1Click", &R::OK1Click)
                      .Handler("Cancela1Click", &R::Cancela1Click)
                      .Handler("Localizar1Click", &R::Localizar1Click)
                      .Handler("Word_SearchChange", &R::Word_SearchChange)
                      .Handler("Word_SearchKeyDown", &R::Word_SearchKeyDown)
                      .Handler("chkAtivosClick", &R::chkAtivosClick)
                      .Handler("chkInativosClick", &R::chkInativosClick)
                      .Handler("cxGrid1DBTableView1DblClick", &R::cxGrid1DBTableView1DblClick)
                      .Handler("b_SelecionarTodosClick", &R::b_SelecionarTodosClick)
                      .Handler("b_DesmarcarTodosClick", &R::b_DesmarcarTodosClick)
                      .Handler("b_InverterSelecaoClick", &R::b_InverterSelecaoClick)
                      .Handler("cxGrid1DBTableView1CustomDrawCell", &R::cxGrid1DBTableView1CustomDrawCell)
                      .Handler("DBGrid3D1DblClick", &R::DBGrid3D1DblClick)
                      .Handler("DBGrid1DblClick", &R::DBGrid1DblClick)
                      .Handler("B_SairClick", &R::B_SairClick)
                      .Handler("B_SairClick2", &R::B_SairClick2)
                      .Register();

// Open compares the upper-cased field names with this name, so a statement column called sel or
// Sel also counts as the selection field.
const char* const kCampoSelecao = "SEL";
constexpr int kUltimaColunaDeDados = 9;  // columns 1 to 9; 0 is the selection, 10 the active state
constexpr TColor kFundoSelecionado = 6956042;  // red 10, green 36, blue 106

// The field's value as text under the regional settings; a Null value does not convert.
String TextoDoValor(const TField* campo) {
  // The throw ends Open through its catch-all. In multiple selection the caller gets the values
  // added before the Null row. In single selection the list already exists, so the caller gets it
  // empty rather than null.
  if (campo->IsNull()) throw EVariantError("Could not convert variant of type (Null) into type (String)");
  return campo->AsString();
}

// A row counts as marked only when SEL is not Null and equals 1. A value such as 2 or 0.5 leaves
// the row out.
bool Marcado(const TField* sel) { return !sel->IsNull() && sel->AsVariant() == Variant(1); }

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner) : TForm(owner) {}

// A freshly built object restores ResultField 1, DefaultField 2, DefaultOperator 3, an empty
// statement and active-column name, and single selection, so the next caller starts from the
// defaults.
void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

// The caller's statement is opened inside the marker wrapper with no search condition. Open can
// then read the field names and bind the columns before the first search replaces the text.
void TF_PesquisaGlobal5Report::MontaConsulta() {
  Query->Close();
  TStringList linhas;
  MontaConsultaMarcada(linhas, "SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ");
  Query->SetSQL(linhas);
  Query->Open();
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
  std::unique_ptr<TStringList> lista;
  try {
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multipla = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->SetVisible(multipla);
    grdColunSelecionado->SetVisible(multipla);

    // Pos matches ATIVO anywhere in the upper-cased text, including inside a longer name or a
    // literal. The name then set is ATIVO itself.
    if (p.nomeCampoAtivo.empty() && Pos("ATIVO", UpperCase(p.Sql)) > 0) p.nomeCampoAtivo = "ATIVO";
    pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
    if (pnlAtivo->Visible()) grdAtivo->DataBinding()->SetFieldName(p.nomeCampoAtivo);

    MontaConsulta();

    Panel1->Show();
    B_Localiza->Show();
    Pesquisar1->SetEnabled(true);

    // Columns are bound to the query's fields by position: with multiple selection column k
    // shows field k ("SEL" first), otherwise column k + 1 does; a field past the grid's columns
    // fails the call.
    TStringList nomes;
    Query->GetFieldNames(nomes);
    // Both hold 0-based field positions, or -1 when the field is absent. They later decide which
    // names leave the search-field list.
    int ativo = -1, selecao = -1;
    for (int k = 0; k < nomes.Count(); ++k) {
      const String nome = UpperCase(nomes[k]);
      if (nome == p.nomeCampoAtivo) ativo = k;
      if (multipla && nome == kCampoSelecao) selecao = k;
      TcxGridColumn* coluna = Coluna(multipla ? k : k + 1);
      coluna->DataBinding()->SetFieldIndex(k);
      coluna->SetCaption(nomes[k]);
    }
    // The check runs only after the loop, so the columns are already bound when the call fails.
    // Open's catch then resets the parameters and closes the query.
    if (multipla && selecao < 0) throw Exception("A consulta não tem a coluna SEL");

    TStringList campos(nomes);
    if (ativo >= 0) campos.Delete(ativo);
    // Example in multiple selection with fields SEL, CODIGO, NOME, ATIVO: campos drops ATIVO,
    // giving c = 3 and primeira = 0. Columns 0 to 2 show SEL, CODIGO and NOME, and columns 3 to 9
    // hide, including the one bound to ATIVO.
    const int c = campos.Count();
    const int primeira = multipla ? 0 : 1;
    for (int i = primeira; i <= kUltimaColunaDeDados; ++i) Coluna(i)->SetVisible(i < primeira + c);
    grdAtivo->SetVisible(false);
    if (multipla) grdColunSelecionado->SetCaption("");

    // With more than three data fields, each column gets its best-fit width and auto width is off.
    // With three or fewer, the columns share the grid's width.
    if (c > 3) {
      cxGrid1DBTableView1->SetColumnAutoWidth(false);
      cxGrid1DBTableView1->ApplyBestFit();
    } else {
      cxGrid1DBTableView1->SetColumnAutoWidth(true);
    }

    // SEL leaves the search-field list. Its index drops by one when the active field came before
    // it and was already deleted. Example: ATIVO at 0 and SEL at 2; once ATIVO is removed, SEL
    // sits at 1.
    if (multipla) campos.Delete(selecao - (ativo >= 0 && ativo < selecao ? 1 : 0));
    ComboBox1->Items()->Assign(campos);
    // The defaults are 1-based, so DefaultField 2 selects the second listed field. A value outside
    // the list leaves the box without a selection.
    SelecionaItem(ComboBox1, p.DefaultField.AsInteger() - 1);
    SelecionaItem(ComboBox2, p.DefaultOperator.AsInteger() - 1);

    // Tag 1 makes FormShow put the focus on the typed word rather than on the grid.
    SetTag(1);
    if (ShowModal() == mrOk) {
      lista = std::make_unique<TStringList>();
      // The two modes count ResultField differently. With multiple selection Fields()[resultado]
      // is read directly, so with SEL as field 0 the default 1 gives the field after SEL. With
      // single selection resultado - 1 is read, so 1 is the first field.
      const int resultado = parametrosPesquisa.ResultField.AsInteger();
      if (parametrosPesquisa.utilizaMultiplasSelecao) {
        TField* sel = Query->FieldByName(kCampoSelecao);
        TField* campo = Query->Fields()[resultado];
        Query->DisableControls();
        try {
          Query->First();
          // Stepping once from the first row and testing Eof tells one row from several without
          // counting the rows.
          bool umaLinha = !Query->IsEmpty();
          if (umaLinha) {
            Query->Next();
            umaLinha = Query->Eof();
            Query->First();
          }
          if (umaLinha) {
            lista->Add(TextoDoValor(campo));
          } else {
            // The scan covers the rows of the last search only. Any search reopens the query, so
            // marks made before it are gone.
            for (; !Query->Eof(); Query->Next())
              if (Marcado(sel)) lista->Add(TextoDoValor(campo));
          }
        } catch (...) {
          // The controls come back before the exception reaches Open's catch-all, so the grid is
          // not left frozen.
          Query->EnableControls();
          throw;
        }
        Query->EnableControls();
      } else {
        lista->Add(TextoDoValor(Query->Fields()[resultado - 1]));
      }
      LimpaParametros();
    }
    // On a cancelled close this is the only reset of the query; the parameters were already
    // restored by FormCloseQuery.
    Query->Close();
  } catch (...) {
    // The caller sees no error: what was gathered before the failure, or nothing.
    LimpaParametros();
    Query->Close();
  }
  return lista;
}

TPredicadoPesquisa TF_PesquisaGlobal5Report::Predicado(const String& operador, const String& valor) {
  return MontaPredicado(operador, valor);
}

void TF_PesquisaGlobal5Report::FormCreate(TObject* /*Sender*/) { LimpaParametros(); }

void TF_PesquisaGlobal5Report::FormShow(TObject* /*Sender*/) {
  if (Tag() == 1) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else {
    cxGrid1->SetFocus();
  }
  // Putting the state boxes back is no click of the user's: it runs no search.
  TNotifyEvent ativos = chkAtivos->OnClick, inativos = chkInativos->OnClick;
  chkAtivos->OnClick = nullptr;
  chkInativos->OnClick = nullptr;
  chkAtivos->SetChecked(true);
  chkInativos->SetChecked(false);
  chkAtivos->OnClick = ativos;
  chkInativos->OnClick = inativos;
  // The first search belongs to the showing: a failure reaches the error handler and the dialog
  // still opens; a single row found does not close it.
  Dispatch(this, [this] { B_LocalizaClick(this); });
}

void TF_PesquisaGlobal5Report::FormCloseQuery(TObject* /*Sender*/, bool& /*CanClose*/) {
  // Cancel, the close box and B_Sair all reset the parameters here. An OK close keeps them so that
  // Open can still read ResultField and the multiple-selection flag.
  if (ModalResult() != mrOk) LimpaParametros();
}

void TF_PesquisaGlobal5Report::B_OKClick(TObject* /*Sender*/) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(TObject* /*Sender*/) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject* Sender) {
  // While the state panel shows, at least one box must be ticked. With both unticked a message
  // appears, nothing runs and the previous rows stay.
  if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
    MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, mbOK, 0);
    return;
  }
  TStringList linhas;
  // The SQL is rebuilt from the caller's statement on every search, so conditions never pile up.
  // CondicaoPesquisa fills valor, which is bound as the parameter below rather than written into
  // the text.
  MontaConsultaMarcada(linhas, "SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ");
  String valor;
  TrocaCondicaoPesquisa(linhas, CondicaoPesquisa(ComboBox1->Text(), CasoEscolhido(RadioMaiuscula, RadioMinuscula),
                                                 ComboBox2->Text(), Word_Search->Text(), valor));
  // The state line follows the ORDER BY marker and so continues the search condition.
  if (pnlAtivo->Visible()) {
    // Only Ativos adds " AND ATIVO = 1 " (with the default name). Only Inativos adds "= 0". Both
    // ticked adds an empty line, so no state filter applies.
    if (chkAtivos->Checked() && !chkInativos->Checked())
      linhas.Add(" AND " + parametrosPesquisa.nomeCampoAtivo + " = 1 ");
    else if (chkInativos->Checked() && !chkAtivos->Checked())
      linhas.Add(" AND " + parametrosPesquisa.nomeCampoAtivo + " = 0 ");
    else
      linhas.Add("");
  }
  {
    // The hourglass lasts until the block ends, whether Open succeeds or throws.
    TCursorAmpulheta ampulheta;
    Query->Close();
    Query->SetSQL(linhas);
    Query->ParamByName(ParametroPesquisa)->SetAsString(valor);
    Query->Open();
  }
  if (Sender == this) return;
  // Any sender other than the form, including the state boxes' direct calls with B_Localiza,
  // accepts a result of exactly one row at once by clicking OK.
  if (UmaLinhaEncontrada(Query)) B_OK->Click();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(TObject* /*Sender*/) { B_Localiza->Click(); }

void TF_PesquisaGlobal5Report::OK1Click(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::Cancela1Click(TObject* /*Sender*/) { B_Cancela->Click(); }

void TF_PesquisaGlobal5Report::Localizar1Click(TObject* /*Sender*/) {
  B_Localiza->Click();
  cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(TObject* /*Sender*/) {
  // The enabled state follows the text alone. The state boxes call B_LocalizaClick directly and do
  // not depend on it.
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) B_Localiza->Click();
}

// B_Localiza is passed as sender instead of the form, so a single-row result found here is
// accepted at once.
void TF_PesquisaGlobal5Report::chkAtivosClick(TObject* /*Sender*/) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5Report::chkInativosClick(TObject* /*Sender*/) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TObject* /*Sender*/) {
  // Without an open query or without rows there is nothing to accept.
  if (!Query->Active() || Query->IsEmpty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) {
    // The double-clicked row is marked before accepting. When several rows are shown, Open then
    // returns at least this one.
    Query->Edit();
    Query->FieldByName(kCampoSelecao)->SetAsFloat(1);
    Query->Post();
  }
  B_OK->Click();
}

// The loop walks every row from the first, edits and posts SEL, then goes back to the saved row.
// The controls stay off meanwhile, so the grid does not repaint for each row.
void TF_PesquisaGlobal5Report::Marca(TMarca marca) {
  if (!Query->Active() || Query->IsEmpty()) return;
  TField* sel = Query->FieldByName(kCampoSelecao);
  const TBookmark atual = Query->GetBookmark();
  Query->DisableControls();
  try {
    for (Query->First(); !Query->Eof(); Query->Next()) {
      double valor = 1;
      if (marca == desmarcaTodos) valor = 0;
      else if (marca == inverteMarcas) valor = sel->AsFloat() != 0 ? 0 : 1;
      Query->Edit();
      sel->SetAsFloat(valor);
      Query->Post();
    }
    Query->GotoBookmark(atual);
  } catch (...) {
    Query->EnableControls();
    throw;
  }
  Query->EnableControls();
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TObject* /*Sender*/) { Marca(marcaTodos); }

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TObject* /*Sender*/) { Marca(desmarcaTodos); }

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TObject* /*Sender*/) { Marca(inverteMarcas); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TcxCustomGridTableView* /*Sender*/, TcxCanvas* ACanvas,
                                                                 TcxGridTableDataCellViewInfo* AViewInfo,
                                                                 bool& /*ADone*/) {
  // Selected rows get the fixed dark background with white text. Other rows keep their background
  // and turn red when the state panel shows and the active column's text is not exactly "1", so
  // both a Null and a 0 read as inactive.
  if (AViewInfo->Selected()) {
    ACanvas->Brush.Color = kFundoSelecionado;
    ACanvas->Font.SetColor(clWhite);
  } else {
    const bool inativo = pnlAtivo->Visible() && AViewInfo->GridRecord->DisplayTexts(grdAtivo->Index()) != "1";
    ACanvas->Font.SetColor(inativo ? clRed : clBlack);
  }
  // The brush fill comes first. ADone is not set, so the grid's own drawing of the cell still
  // takes place over it.
  ACanvas->FillRect(AViewInfo->Bounds);
}

void TF_PesquisaGlobal5Report::DBGrid3D1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::DBGrid1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal5Report::B_SairClick(TObject* /*Sender*/) { Close(); }

void TF_PesquisaGlobal5Report::B_SairClick2(TObject* /*Sender*/) { Close(); }
