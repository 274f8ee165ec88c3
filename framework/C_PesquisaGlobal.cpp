/*
 * Runs the word-search dialog and provides OrdenaGrid, the title-click sort it uses. The caller
 * fills Query, ResultField and WordSearch, then calls Open, which shows the form modally. FormShow
 * and B_PesquisaClick set the WordSearch parameter from ValorPalavra and reopen Query, while
 * buttons, menu items and double clicks all end in B_OK or B_Cancela setting the modal result.
 * After an accepted close Open copies the current row into Results, and it closes Query whether it
 * returns or throws.
 */
#include "C_PesquisaGlobal.h"

#include "U_ClausulasPesquisa.h"
#include "ui/Dialogs.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

const bool kRegistered = TClassRegistration<TF_PesquisaGlobal, TForm>()
                      .Field("B_OK", &TF_PesquisaGlobal::B_OK)
                      .Field("B_Cancela", &TF_PesquisaGlobal::B_Cancela)
                      .Field("Panel1", &TF_PesquisaGlobal::Panel1)
                      .Field("Label1", &TF_PesquisaGlobal::Label1)
                      .Field("RadioButton1", &TF_PesquisaGlobal::RadioButton1)
                      .Field("RadioButton2", &TF_PesquisaGlobal::RadioButton2)
                      .Field("RadioButton3", &TF_PesquisaGlobal::RadioButton3)
                      .Field("Word_Search", &TF_PesquisaGlobal::Word_Search)
                      .Field("B_Pesquisa", &TF_PesquisaGlobal::B_Pesquisa)
                      .Field("DBGrid1", &TF_PesquisaGlobal::DBGrid1)
                      .Field("DataSource1", &TF_PesquisaGlobal::DataSource1)
                      .Field("Query", &TF_PesquisaGlobal::Query)
                      .Field("PopupMenu1", &TF_PesquisaGlobal::PopupMenu1)
                      .Field("Pesquisar1", &TF_PesquisaGlobal::Pesquisar1)
                      .Field("OK1", &TF_PesquisaGlobal::OK1)
                      .Field("Cancela1", &TF_PesquisaGlobal::Cancela1)
                      .Field("PopupMenu2", &TF_PesquisaGlobal::PopupMenu2)
                      .Field("Pesquisar2", &TF_PesquisaGlobal::Pesquisar2)
                      .Handler("B_OKClick", &TF_PesquisaGlobal::B_OKClick)
                      .Handler("B_CancelaClick", &TF_PesquisaGlobal::B_CancelaClick)
                      .Handler("B_PesquisaClick", &TF_PesquisaGlobal::B_PesquisaClick)
                      .Handler("FormShow", &TF_PesquisaGlobal::FormShow)
                      .Handler("DBGrid1DblClick", &TF_PesquisaGlobal::DBGrid1DblClick)
                      .Handler("DBGrid3D1DblClick", &TF_PesquisaGlobal::DBGrid3D1DblClick)
                      .Handler("Pesquisar1Click", &TF_PesquisaGlobal::Pesquisar1Click)
                      .Handler("OK1Click", &TF_PesquisaGlobal::OK1Click)
                      .Handler("Cancela1Click", &TF_PesquisaGlobal::Cancela1Click)
                      .Handler("Pesquisar2Click", &TF_PesquisaGlobal::Pesquisar2Click)
                      .Handler("DBGrid1TitleClick", &TF_PesquisaGlobal::DBGrid1TitleClick)
                      .Register();

// Each direction carries a comment naming it; OrdenaGrid looks for the ascending text after the
// column in the current statement to decide that the next click sorts descending.
const char* const kAsc = " ASC /* ORDER ASC */";
const char* const kDesc = " DESC /* ORDER DESC */";

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {}

Variant TF_PesquisaGlobal::Open() {
  Variant resultado = Variant::Null();
  try {
    if (ShowModal() == mrOk) {
      // A query left closed by a failed opening has no columns: reading one fails with the index
      // error, which the caller's handler reports.
      if (Query->Active() && Query->IsEmpty()) {
        // An accepted empty grid leaves the return Null but still replaces Results, with one Null
        // per column.
        Results.assign(static_cast<size_t>(Query->FieldCount()), Variant::Null());
      } else {
        // ResultField is 1-based: ResultField 2 reads Fields()[1].
        resultado = Query->Fields()[ResultField - 1]->AsVariant();
        std::vector<Variant> linha;
        for (int i = 0; i < Query->FieldCount(); ++i) linha.push_back(Query->Fields()[i]->AsVariant());
        Results = std::move(linha);
      }
    }
  } catch (...) {
    Query->Close();
    throw;
  }
  Query->Close();
  return resultado;
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
  // Out of range raises a list-index message with the 0-based index: with three results,
  // GetResults(4) names 3 and GetResults(0) names -1.
  if (index < 1 || index > static_cast<int>(Results.size()))
    throw Exception("List index out of bounds (" + IntToStr(index - 1) + ")");
  return Results[static_cast<size_t>(index - 1)];
}

String TF_PesquisaGlobal::ValorPalavra() const {
  // Example: a typed "  abc " becomes "ABC", then "%ABC%" with RadioButton1, "ABC%" with
  // RadioButton2 and "%ABC" otherwise.
  const String w = Trim(UpperCase(Word_Search->Text()));
  if (RadioButton1->Checked()) return "%" + w + "%";
  if (RadioButton2->Checked()) return w + "%";
  return "%" + w;
}

void TF_PesquisaGlobal::FormShow(TObject* /*Sender*/) {
  Pesquisar1->SetEnabled(WordSearch);
  // The box is cleared before the first opening, so that opening matches with the wildcards alone,
  // such as "%%".
  Word_Search->Clear();
  // The first display is part of showing the dialog: a failure reaches the error handler and the
  // dialog still opens, with an empty grid.
  Dispatch(this, [this] {
    if (WordSearch) {
      Panel1->Show();
      Word_Search->SetFocus();
      Query->ParamByName("WordSearch")->SetAsString(ValorPalavra());
    } else {
      Panel1->Hide();
    }
    // Closing first makes a query still open from earlier run again with the new parameter value.
    Query->Close();
    Query->Open();
  });
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject* /*Sender*/) {
  Query->ParamByName("WordSearch")->SetAsString(ValorPalavra());
  Query->Close();
  Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(TObject* /*Sender*/) { SetModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TObject* /*Sender*/) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal::DBGrid3D1DblClick(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal::Pesquisar1Click(TObject* /*Sender*/) { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::OK1Click(TObject* /*Sender*/) { B_OK->Click(); }

void TF_PesquisaGlobal::Cancela1Click(TObject* /*Sender*/) { B_Cancela->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click(TObject* /*Sender*/) {
  B_Pesquisa->Click();
  DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) { OrdenaGrid(DBGrid1, Column); }

void OrdenaGrid(TDBGrid*& Grid, TColumn* Column) {
  TCursorAmpulheta ampulheta;
  auto* query = dynamic_cast<TQuery*>(Grid->DataSet());
  if (!query) return;

  // Text and parameter values are taken before SetSQL replaces the statement, so both can be put
  // back after it.
  const String T = query->SQL().Text();
  const String Q = IdentificadorSQL(Column->FieldName());
  const TParams parametros = query->Params();

  // The split reads the statement in lower case (a to z only, so positions stay those of T).
  const String t = LowerCase(T);
  const int pw = Pos("where", t);
  const int po = Pos("order by", t);
  // The trailing part stops two characters short of the end, taken to be the line break that
  // Text() ends with.
  const int semQuebra = static_cast<int>(T.size()) - 2;  // T less its final line break
  String cabeca = T, condicao, ordem;
  // Pos is 1-based and 0 when absent; +6 and +9 skip the keyword and one space. Example: for
  // "select * from t where a=1 order by x" plus a line break, pw is 17 and po 27, giving head
  // "select * from t ", condition "a=1 " and order "x".
  if (pw > 0 && po > 0) {
    condicao = Copy(T, pw + 6, po - (pw + 6));
    ordem = Copy(T, po + 9, semQuebra - (po + 9) + 1);
    cabeca = Copy(T, 1, pw - 1);
  } else if (pw > 0) {
    condicao = Copy(T, pw + 6, semQuebra - (pw + 6) + 1);
    cabeca = Copy(T, 1, pw - 1);
  } else if (po > 0) {
    ordem = Copy(T, po + 9, semQuebra - (po + 9) + 1);
    cabeca = Copy(T, 1, po - 1);
  }

  String N = cabeca;
  if (!condicao.empty()) N += " where " + Trim(condicao);
  // First click on a column writes ASC; the next finds " order by " Q with the ascending marker in
  // the old text and writes DESC; the next finds only DESC and writes ASC again.
  const String direcao = T.find(" order by " + Q + kAsc) != String::npos ? kDesc : kAsc;
  // When the old order text is exactly Q, no ORDER BY is written at all.
  if (ordem != Q) N += " order by " + Q + direcao;

  TStringList linhas;
  linhas.Add(N);
  query->SetSQL(linhas);
  query->Params().AssignValues(parametros);
  try {
    query->Close();
    query->Open();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception&) {
    MessageDlg("Erro no filtro!", mtError, mbOK, 0);
    query->SQL().SetText(T);
    query->Params().AssignValues(parametros);
    query->Close();
    query->Open();
    Abort();
  }
}
