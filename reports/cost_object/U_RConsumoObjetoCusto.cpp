/*
 * Builds the cost-object consumption report. The window offers filters for company, period,
 * warehouse, family, group and material, plus a typed list of cost objects, and its options choose
 * one of ten report layouts. Each code field describes itself on exit through Descreve; its search
 * button, or F3, fills the field and then calls that same exit handler. A run checks the inputs,
 * writes the memo's cost objects to CLAUSULA_IN list 1, captions every layout, binds one of two
 * queries and opens it, then previews or prints the chosen layout. The queries' BeforeOpen
 * handlers add the warehouse, family and group codes, and each layout's BeforePrint fills its
 * header.
 */
#include "U_RConsumoObjetoCusto.h"

#include <cmath>
#include <memory>

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "NumEdit.h"
#include "U_Preview.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "report/DBPipeline.h"
#include "report/Registration.h"
#include "report/Report.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/cxEdit.h"

TF_RConsumoObjetoCusto* F_RConsumoObjetoCusto = nullptr;
// Hold the two report statements as the resources gave them, saved at creation, so a summary run
// can restore them after a detail run has copied the detail statements over them.
String SqlRelatorioOriginal;
String SqlObjetoCustoOriginal;

namespace {
// clang-format off
const bool kRegistered =
    TClassRegistration<TF_RConsumoObjetoCusto, TF_Print_Form>()
        // filters
        .Field("lcb_Empresa", &TF_RConsumoObjetoCusto::lcb_Empresa)
        .Field("cxDateEdit1", &TF_RConsumoObjetoCusto::cxDateEdit1)
        .Field("cxDateEdit2", &TF_RConsumoObjetoCusto::cxDateEdit2)
        .Field("NumEdit1", &TF_RConsumoObjetoCusto::NumEdit1)
        .Field("NumEdit2", &TF_RConsumoObjetoCusto::NumEdit2)
        .Field("NumEdit3", &TF_RConsumoObjetoCusto::NumEdit3)
        .Field("NumEdit4", &TF_RConsumoObjetoCusto::NumEdit4)
        .Field("b_pesquisaFamilia", &TF_RConsumoObjetoCusto::b_pesquisaFamilia)
        .Field("b_pesquisaGrupo", &TF_RConsumoObjetoCusto::b_pesquisaGrupo)
        .Field("b_pesquisaMaterial", &TF_RConsumoObjetoCusto::b_pesquisaMaterial)
        .Field("SpeedButton1", &TF_RConsumoObjetoCusto::SpeedButton1)
        .Field("b_ObjetoCusto", &TF_RConsumoObjetoCusto::b_ObjetoCusto)
        .Field("Label4", &TF_RConsumoObjetoCusto::Label4)
        .Field("Label6", &TF_RConsumoObjetoCusto::Label6)
        .Field("Label8", &TF_RConsumoObjetoCusto::Label8)
        .Field("Label10", &TF_RConsumoObjetoCusto::Label10)
        .Field("Label11", &TF_RConsumoObjetoCusto::Label11)
        .Field("Memo1", &TF_RConsumoObjetoCusto::Memo1)
        // options
        .Field("ckObjetosFilhos", &TF_RConsumoObjetoCusto::ckObjetosFilhos)
        .Field("group_opcao", &TF_RConsumoObjetoCusto::group_opcao)
        .Field("GroupBox1", &TF_RConsumoObjetoCusto::GroupBox1)
        .Field("cbFamilia", &TF_RConsumoObjetoCusto::cbFamilia)
        .Field("cbMaterial", &TF_RConsumoObjetoCusto::cbMaterial)
        .Field("CbDetalhe", &TF_RConsumoObjetoCusto::CbDetalhe)
        .Field("rgp_Valor", &TF_RConsumoObjetoCusto::rgp_Valor)
        .Field("GroupBox2", &TF_RConsumoObjetoCusto::GroupBox2)
        .Field("ckEstoque", &TF_RConsumoObjetoCusto::ckEstoque)
        .Field("ckMateriais", &TF_RConsumoObjetoCusto::ckMateriais)
        .Field("ckServico", &TF_RConsumoObjetoCusto::ckServico)
        // queries
        .Field("q_Empresa", &TF_RConsumoObjetoCusto::q_Empresa)
        .Field("ds_Empresa", &TF_RConsumoObjetoCusto::ds_Empresa)
        .Field("Q_ValidaObjetoCusto", &TF_RConsumoObjetoCusto::Q_ValidaObjetoCusto)
        .Field("Q_Relatorio", &TF_RConsumoObjetoCusto::Q_Relatorio)
        .Field("DS_Relatorio", &TF_RConsumoObjetoCusto::DS_Relatorio)
        .Field("Q_RelatorioObjetoCusto", &TF_RConsumoObjetoCusto::Q_RelatorioObjetoCusto)
        .Field("DS_elatorioObjetoCusto", &TF_RConsumoObjetoCusto::DS_elatorioObjetoCusto)
        .Field("Q_RelatorioDetalhe", &TF_RConsumoObjetoCusto::Q_RelatorioDetalhe)
        .Field("Q_RelatorioObjetoCustoDetalhe", &TF_RConsumoObjetoCusto::Q_RelatorioObjetoCustoDetalhe)
        // handlers of the filters, options and queries
        .Handler("FormCreate", &TF_RConsumoObjetoCusto::FormCreate)
        .Handler("FormShow", &TF_RConsumoObjetoCusto::FormShow)
        .Handler("ds_EmpresaDataChange", &TF_RConsumoObjetoCusto::ds_EmpresaDataChange)
        .Handler("NumEdit1Exit", &TF_RConsumoObjetoCusto::NumEdit1Exit)
        .Handler("NumEdit2Exit", &TF_RConsumoObjetoCusto::NumEdit2Exit)
        .Handler("NumEdit3Exit", &TF_RConsumoObjetoCusto::NumEdit3Exit)
        .Handler("NumEdit4Exit", &TF_RConsumoObjetoCusto::NumEdit4Exit)
        .Handler("NumEdit1KeyDown", &TF_RConsumoObjetoCusto::NumEdit1KeyDown)
        .Handler("NumEdit2KeyDown", &TF_RConsumoObjetoCusto::NumEdit2KeyDown)
        .Handler("NumEdit3KeyDown", &TF_RConsumoObjetoCusto::NumEdit3KeyDown)
        .Handler("NumEdit4KeyDown", &TF_RConsumoObjetoCusto::NumEdit4KeyDown)
        .Handler("b_pesquisaFamiliaClick", &TF_RConsumoObjetoCusto::b_pesquisaFamiliaClick)
        .Handler("b_pesquisaGrupoClick", &TF_RConsumoObjetoCusto::b_pesquisaGrupoClick)
        .Handler("b_pesquisaMaterialClick", &TF_RConsumoObjetoCusto::b_pesquisaMaterialClick)
        .Handler("SpeedButton1Click", &TF_RConsumoObjetoCusto::SpeedButton1Click)
        .Handler("b_ObjetoCustoClick", &TF_RConsumoObjetoCusto::b_ObjetoCustoClick)
        .Handler("Memo1Exit", &TF_RConsumoObjetoCusto::Memo1Exit)
        .Handler("group_opcaoClick", &TF_RConsumoObjetoCusto::group_opcaoClick)
        .Handler("CbDetalheClick", &TF_RConsumoObjetoCusto::CbDetalheClick)
        .Handler("Q_RelatorioBeforeOpen", &TF_RConsumoObjetoCusto::Q_RelatorioBeforeOpen)
        .Handler("Q_RelatorioObjetoCustoBeforeOpen", &TF_RConsumoObjetoCusto::Q_RelatorioObjetoCustoBeforeOpen)
        .Handler("B_VisualizaClick", &TF_RConsumoObjetoCusto::B_VisualizaClick)
        // report layouts
        .Field("ppReport_FOM", &TF_RConsumoObjetoCusto::ppReport_FOM)
        .Field("ppReport_FO", &TF_RConsumoObjetoCusto::ppReport_FO)
        .Field("ppReport_FM", &TF_RConsumoObjetoCusto::ppReport_FM)
        .Field("ppReport_F", &TF_RConsumoObjetoCusto::ppReport_F)
        .Field("ppReport_OFM", &TF_RConsumoObjetoCusto::ppReport_OFM)
        .Field("ppReport_OF", &TF_RConsumoObjetoCusto::ppReport_OF)
        .Field("ppReport_OM", &TF_RConsumoObjetoCusto::ppReport_OM)
        .Field("ppReport_O", &TF_RConsumoObjetoCusto::ppReport_O)
        .Field("ppReport_FAnalitico", &TF_RConsumoObjetoCusto::ppReport_FAnalitico)
        .Field("ppReport_OAnalitico", &TF_RConsumoObjetoCusto::ppReport_OAnalitico)
        .Field("ppBDEPipeline1", &TF_RConsumoObjetoCusto::ppBDEPipeline1)
        .Field("ppBDEPipeline2", &TF_RConsumoObjetoCusto::ppBDEPipeline2)
        .Field("ppBDEEmp", &TF_RConsumoObjetoCusto::ppBDEEmp)
        .Field("ppLabel156", &TF_RConsumoObjetoCusto::ppLabel156)
        .Field("ppLabel157", &TF_RConsumoObjetoCusto::ppLabel157)
        .Handler("ppReport_FOMBeforePrint", &TF_RConsumoObjetoCusto::ppReport_FOMBeforePrint)
        .Handler("ppReport_FOBeforePrint", &TF_RConsumoObjetoCusto::ppReport_FOBeforePrint)
        .Handler("ppReport_FMBeforePrint", &TF_RConsumoObjetoCusto::ppReport_FMBeforePrint)
        .Handler("ppReport_FBeforePrint", &TF_RConsumoObjetoCusto::ppReport_FBeforePrint)
        .Handler("ppReport_OFMBeforePrint", &TF_RConsumoObjetoCusto::ppReport_OFMBeforePrint)
        .Handler("ppReport_OFBeforePrint", &TF_RConsumoObjetoCusto::ppReport_OFBeforePrint)
        .Handler("ppReport_OMBeforePrint", &TF_RConsumoObjetoCusto::ppReport_OMBeforePrint)
        .Handler("ppReport_OBeforePrint", &TF_RConsumoObjetoCusto::ppReport_OBeforePrint)
        .Handler("ppReport_FAnaliticoBeforePrint", &TF_RConsumoObjetoCusto::ppReport_FAnaliticoBeforePrint)
        .Handler("ppReport_OAnaliticoBeforePrint", &TF_RConsumoObjetoCusto::ppReport_OAnaliticoBeforePrint)
        .Handler("B_ImprimeClick", &TF_RConsumoObjetoCusto::B_ImprimeClick)
        .Handler("ppGroupHeaderBand11BeforePrint", &TF_RConsumoObjetoCusto::ppGroupHeaderBand11BeforePrint)
        .Handler("ppGroupHeaderBand14BeforePrint", &TF_RConsumoObjetoCusto::ppGroupHeaderBand14BeforePrint)
        .Register();
// clang-format on

const Word kF3 = 114;
// Shown for a code of 0, both by Descreve and by the searches' extra row, which offers 0 as the
// "all" choice.
const char* const kTodos = "<Todos>";

// A code as conditions carry it: its decimal digits, never the locale's separators. A value that
// is no number at all (digits pasted beyond the largest double) matches no code.
String TextoCodigo(double codigo) { return std::isfinite(codigo) ? FormatFloat("0", codigo) : String("NULL"); }

// Only the key is read and never cleared, so F3 still reaches the field after the button's click
// has run.
void F3(TSpeedButton* botao, Word key) {
  if (key == kF3) botao->Click();
}

// The description of a code on leaving its field: "<Todos>" for 0; otherwise what the lookup
// finds, and when it finds nothing either an empty label or the label as it was.
enum class NaoEncontrado { Esvazia, Mantem };
void Descreve(TNumEdit* campo, TLabel* descricao, const String& tabela, const String& nome, const String& chave,
              const String& condicao, NaoEncontrado seNaoEncontrado) {
  // Value() is a double, so a code pasted beyond the largest double arrives here as infinity.
  const double valor = campo->Value();
  if (valor == 0) {
    descricao->SetCaption(kTodos);
    return;
  }
  // A non-finite value skips the lookup and counts as not found, so the label follows the same
  // rule as for an unknown code.
  Variant achado = std::isfinite(valor) ? BuscaCampo(tabela, nome, chave, condicao, TextoCodigo(valor)) : Variant::Null();
  if (!achado.IsNull())
    descricao->SetCaption(achado.AsString());
  else if (seNaoEncontrado == NaoEncontrado::Esvazia)
    descricao->SetCaption("");
}

// The word-search dialog over one statement: result column 1 (the code), search field 2 (the
// description), the given operator, no order field.
Variant Pesquisa(const String& sql, int operador) { return F_PesquisaGlobal5->Open(sql, 1, 2, operador, pgWordSearch, ""); }
// Passed to the dialog as its operator; the family and group searches use the first, the material
// search the third, the cost-object search the second.
const int kIniciado = 1, kFinalizado = 2, kContendo = 3;
}  // namespace

TF_RConsumoObjetoCusto::TF_RConsumoObjetoCusto(TComponent* owner) : TF_Print_Form(owner) {}

// --------------------------------------------------------------------------------------------
// Creation and showing

void TF_RConsumoObjetoCusto::FormCreate(TObject* Sender) {
  // The base call comes first so the guard wraps the report buttons and resets its flag before
  // anything here runs.
  TF_Print_Form::FormCreate(Sender);
  // Saved before any run can replace the text; see B_VisualizaClick.
  SqlRelatorioOriginal = Q_Relatorio->SQL().Text();
  SqlObjetoCustoOriginal = Q_RelatorioObjetoCusto->SQL().Text();
  // Stays disabled until the memo is left with text in it; see Memo1Exit.
  ckObjetosFilhos->SetEnabled(false);
}

void TF_RConsumoObjetoCusto::FormShow(TObject* Sender) {
  // The base enables the report buttons and their menu items by the user's right to print from
  // this window.
  TF_Print_Form::FormShow(Sender);
  cxDateEdit1->SetDate(Date());
  cxDateEdit2->SetDate(Date());
  // Brings the options caption in line with the grouping that the resource selected.
  group_opcaoClick(group_opcao);
  q_Empresa->Close();
  // Reopened on every show, so a company added since the last show appears in the list.
  q_Empresa->Open();
  // Key 0 reads as "no company" in CodigoEmpresa, so the warehouse lookups are limited only by the
  // permission check.
  lcb_Empresa->SetKeyValue(Variant(0));
  // An error from the configuration read leaves FormShow here, with the flag keeping its earlier
  // value.
  const Variant unificado = LeConfiguracao("Plano_contas_unificado");
  // Only a stored 1 selects the unified chart; Null or any other value selects the commitment code
  // captions at the two group headers.
  plano_conta_unificado = !unificado.IsNull() && unificado.AsDouble() == 1;
}

// A Null key and key 0 both give 0. The warehouse lookups treat 0 as no company filter, and the
// run passes it unchanged as CODIGO_EMPRESA.
double TF_RConsumoObjetoCusto::CodigoEmpresa() const {
  const Variant& chave = lcb_Empresa->KeyValue();
  return chave.IsNull() ? 0.0 : chave.AsDouble();
}

// Fired whenever the company lookup's current row changes, including the reopen in FormShow.
void TF_RConsumoObjetoCusto::ds_EmpresaDataChange(TObject* Sender, TField*) {
  // Another company: the warehouse chosen so far may not be one of its own.
  NumEdit2->SetValue(0);
  NumEdit2Exit(Sender);
}

// --------------------------------------------------------------------------------------------
// Exit lookups: none moves the focus or says anything.

void TF_RConsumoObjetoCusto::NumEdit3Exit(TObject*) {
  // Mantem: an unknown family keeps the caption it had, unlike the material and warehouse fields.
  Descreve(NumEdit3, Label8, "quorm_mat.familia", "nome", "codigo_familia", "", NaoEncontrado::Mantem);
}

// The group's description is looked up only among the groups of the family in NumEdit3 at this
// moment.
void TF_RConsumoObjetoCusto::NumEdit4Exit(TObject*) {
  // Without a family this asks for family 0, which finds only a group of family 0.
  Descreve(NumEdit4, Label10, "quorm_mat.grupo", "nome", "codigo_grupo", "codigo_familia = " + TextoCodigo(NumEdit3->Value()),
           NaoEncontrado::Mantem);
}

// Esvazia: an unknown material blanks its label, and the run then prints "(code) - " with nothing
// after it.
void TF_RConsumoObjetoCusto::NumEdit1Exit(TObject*) {
  Descreve(NumEdit1, Label4, "QUORM_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", "", NaoEncontrado::Esvazia);
}

// Also run after the company changes and after the warehouse search.
void TF_RConsumoObjetoCusto::NumEdit2Exit(TObject*) {
  // Only warehouses of companies the user may see, and of the chosen company when there is one.
  String condicao = "QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ";
  const double empresa = CodigoEmpresa();
  // Example: company 3 turns the condition into "QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND
  // CODIGO_EMPRESA = 3".
  if (empresa != 0) condicao += "AND CODIGO_EMPRESA = " + TextoCodigo(empresa);
  Descreve(NumEdit2, Label6, "QUORM_MAT.Almoxarifado", "Nome", "Codigo_Almoxarifado", condicao, NaoEncontrado::Esvazia);
}

// F3 in a code field: its search, whatever the shift state.
void TF_RConsumoObjetoCusto::NumEdit1KeyDown(TObject*, Word& Key, TShiftState) { F3(b_pesquisaMaterial, Key); }
// NumEdit2 searches warehouses through SpeedButton1, NumEdit3 families and NumEdit4 groups.
void TF_RConsumoObjetoCusto::NumEdit2KeyDown(TObject*, Word& Key, TShiftState) { F3(SpeedButton1, Key); }
void TF_RConsumoObjetoCusto::NumEdit3KeyDown(TObject*, Word& Key, TShiftState) { F3(b_pesquisaFamilia, Key); }
void TF_RConsumoObjetoCusto::NumEdit4KeyDown(TObject*, Word& Key, TShiftState) { F3(b_pesquisaGrupo, Key); }

// --------------------------------------------------------------------------------------------
// Searches: a cancelled one changes nothing; a code found goes into its field and is described
// by the field's exit handler, as a typed one.

void TF_RConsumoObjetoCusto::b_pesquisaFamiliaClick(TObject* Sender) {
  Variant codigo = Pesquisa(
      "select codigo_familia \"Código\", nome \"Descrição\" from quorm_mat.familia UNION ALL "
      "select 0 \"Código\", '<Todos>' \"Descrição\" from dual ORDER BY 1",
      kIniciado);
  // A cancelled dialog returns Null, and the field and its label are left as they were.
  if (codigo.IsNull()) return;
  // Focus goes to the field first, so the focus change runs ahead of the value being set and
  // described.
  NumEdit3->SetFocus();
  NumEdit3->SetValue(codigo.AsExtended());
  NumEdit3Exit(Sender);
}

// Groups are listed only for the family in NumEdit3. With no family chosen this lists only groups
// of family 0, plus the 0 row.
void TF_RConsumoObjetoCusto::b_pesquisaGrupoClick(TObject* Sender) {
  Variant codigo = Pesquisa("select codigo_grupo \"Código\", nome \"Descrição\" from quorm_mat.grupo where codigo_familia = " +
                                TextoCodigo(NumEdit3->Value()) +
                                " UNION ALL select 0 \"Código\", '<Todos>' \"Descrição\" from dual ORDER BY 1",
                            kIniciado);
  if (codigo.IsNull()) return;
  NumEdit4->SetValue(codigo.AsExtended());
  NumEdit4->SetFocus();
  NumEdit4Exit(Sender);
}

// The material search narrows by the chosen family and group; a 0 in either means no narrowing.
void TF_RConsumoObjetoCusto::b_pesquisaMaterialClick(TObject* Sender) {
  NumEdit1->SetFocus();
  String sql = "/*PRG#7823*/ select CODIGO_MATERIAL \"Código\", NOME \"Material\" from QUORM_MAT.MATERIAL where CODIGO_MATERIAL > 0";
  if (NumEdit3->Value() != 0) sql += " AND CODIGO_FAMILIA = " + TextoCodigo(NumEdit3->Value());
  // Example: family 5 and group 2 give "... where CODIGO_MATERIAL > 0 AND CODIGO_FAMILIA = 5 AND
  // CODIGO_GRUPO = 2 ORDER BY NOME ".
  if (NumEdit4->Value() != 0) sql += " AND CODIGO_GRUPO = " + TextoCodigo(NumEdit4->Value());
  sql += " ORDER BY NOME ";
  Variant codigo = Pesquisa(sql, kContendo);
  if (codigo.IsNull()) return;
  NumEdit1->SetValue(codigo.AsExtended());
  NumEdit1Exit(Sender);
}

void TF_RConsumoObjetoCusto::b_ObjetoCustoClick(TObject*) {
  // Focus is put on the memo so that leaving it later runs Memo1Exit, which enables the children
  // option.
  Memo1->SetFocus();
  Variant codigo = Pesquisa(
      "/*PRG# 7823*/ select codigo_objeto_custo \"Código\", descricao \"Descrição\" from quorm_ger.objeto_custo", kFinalizado);
  if (codigo.IsNull()) return;
  // The memo's own exit decides about "Incluir Objetos Filhos" when the user leaves it.
  Memo1->Lines()->Add(codigo.AsString());
}

// This search can return several warehouses, and only the first one chosen is used.
void TF_RConsumoObjetoCusto::SpeedButton1Click(TObject* Sender) {
  NumEdit2->SetFocus();
  String sql =
      "select CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO from QUORM_MAT.ALMOXARIFADO where "
      "QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ";
  const double empresa = CodigoEmpresa();
  if (empresa != 0) sql += " AND CODIGO_EMPRESA = " + TextoCodigo(empresa);
  sql += " ORDER BY NOME";
  // The statement goes to the dialog through its shared parameters, so it must be set before Open.
  F_PesquisaGlobal5Report->parametrosPesquisa.Sql = sql;
  std::unique_ptr<TStringList> escolhidos = F_PesquisaGlobal5Report->Open();
  // Both no list and an empty list mean the user chose nothing.
  if (!escolhidos || escolhidos->Count() == 0) return;
  NumEdit2->SetValue(StrToFloat(escolhidos->Get(0)));
  // The list is freed before the exit handler runs, once its first entry has been read.
  escolhidos.reset();
  NumEdit2Exit(Sender);
}

// --------------------------------------------------------------------------------------------
// Options

void TF_RConsumoObjetoCusto::Memo1Exit(TObject*) {
  // A line break or a blank counts as text here; the run skips blank lines.
  const bool comTexto = !Memo1->Text().empty();
  // Text in the memo makes the children option the user's choice; Label11 is the hint shown only
  // while the memo is empty.
  if (comTexto) {
    ckObjetosFilhos->SetEnabled(true);
    Label11->SetVisible(false);
  } else {
    // An empty memo means every cost object, so children are forced on and the option is locked.
    ckObjetosFilhos->SetEnabled(false);
    ckObjetosFilhos->SetChecked(true);
    Label11->SetVisible(true);
  }
}

// ItemIndex 0 groups by family first, so the first checkbox controls whether cost objects appear;
// ItemIndex 1 groups by cost object first, so it controls families. The run follows the same split
// when it picks a parameter and a layout.
void TF_RConsumoObjetoCusto::group_opcaoClick(TObject*) {
  // The second grouping level of the chosen summary.
  cbFamilia->SetCaption(group_opcao->ItemIndex() == 0 ? "Exibir Objeto de Custo" : "Exibir Familia");
}

// Leaving detail mode restores both boxes to checked rather than to what the user had chosen.
void TF_RConsumoObjetoCusto::CbDetalheClick(TObject*) {
  // The detail report shows every level; a choice made before it is not kept.
  const bool detalhe = CbDetalhe->Checked();
  // While detail is on, both boxes are grayed and locked, and the run sends 1 for each of them.
  for (TCheckBox* caixa : {cbFamilia, cbMaterial}) {
    caixa->SetState(detalhe ? cbGrayed : cbChecked);
    caixa->SetEnabled(!detalhe);
  }
}

// --------------------------------------------------------------------------------------------
// Report queries: the codes read when the query opens, so the report uses what the fields hold
// at that moment (also in the detail texts the run copies into these two queries).

void TF_RConsumoObjetoCusto::LigaCodigos(TQuery* query) {
  // The three codes are read from the fields at open time as floats, with 0 standing for an empty
  // filter field.
  query->ParamByName("codigo_almoxarifado")->SetAsFloat(NumEdit2->Value());
  query->ParamByName("codigo_familia")->SetAsFloat(NumEdit3->Value());
  query->ParamByName("codigo_grupo")->SetAsFloat(NumEdit4->Value());
}

// Runs during query->Open() in the run, after its own parameters are bound, so both steps apply to
// the SQL text in place at that moment.
void TF_RConsumoObjetoCusto::Q_RelatorioBeforeOpen(TDataSet*) { LigaCodigos(Q_Relatorio); }
void TF_RConsumoObjetoCusto::Q_RelatorioObjetoCustoBeforeOpen(TDataSet*) { LigaCodigos(Q_RelatorioObjetoCusto); }

// --------------------------------------------------------------------------------------------
// The report layouts and the run

// The labels of one layout's page header, as its resource names them.
struct TF_RConsumoObjetoCusto::TLayoutCusto {
  // The name of the layout's TppReport component, looked up on the form at run time.
  const char* relatorio;
  // The image that receives the company logo once per window.
  const char* logo;
  const char* familia;
  const char* grupo;
  const char* material;
  // The label that receives the cost object text, set only on the chosen layout.
  const char* objetos;
  const char* almoxarifado;
  const char* valor;
  // The label for the item kinds: stock, direct application, or both.
  const char* materiais;
  // The label that shows "Usuário: " followed by the database user.
  const char* usuario;
  // Between the warehouse's code and its description.
  const char* separadorAlmoxarifado;
  // Chooses whether the warehouse label or the user label is filled first.
  bool almoxarifadoAntesDoUsuario;
};

// In the order the run counts them: family first (object and material, object, material, none),
// object first (family and material, family, material, none), then the two analytic layouts.
const TF_RConsumoObjetoCusto::TLayoutCusto TF_RConsumoObjetoCusto::kLayouts[10] = {
    {"ppReport_FOM", "ppImage1", "lblFamilia4", "lblGrupo4", "lblMaterial4", "lblObjetoCusto4", "lblAlmoxarifado4",
     "lblVAlorUnitario4", "lblMateriais4", "ppLabel8", ") -", true},
    {"ppReport_FO", "ppImage7", "LblFamilia2", "LblGrupo2", "LblMaterial2", "LblObjetoCusto2", "LblAlmoxarifado2",
     "LblValorUnitario2", "LblMateriais2", "ppLabel88", ") -", true},
    {"ppReport_FM", "ppImage8", "lblFamilia3", "lblGrupo3", "lblMaterial3", "lblObjetoCusto3", "lblAlmoxarifado3",
     "lblValorUnitario3", "lblMateriais3", "ppLabel101", ") -", true},
    {"ppReport_F", "ppImage6", "LblFamilia1", "LblGrupo1", "LblMaterial1", "LblObjetosCusto1", "ppLabelAlmoxarifado1",
     "ppLbl_ValorUnit0", "LblMateriais1", "ppLabel79", ") -", false},
    {"ppReport_OFM", "ppImage2", "lblFamilia5", "lblGrupo5", "lblMaterial5", "lblObjetoCusto5", "lblAlmoxarifado5",
     "lblValorUnitario5", "lblMateriais5", "ppLabel22", ") -", true},
    {"ppReport_OF", "ppImage3", "lblFamilia7", "lblGrupo7", "lblMaterial7", "lblObjetoCusto7", "lblAlmoxarifado7",
     "lblVAlorUnitario7", "lblMateriais7", "ppLabel37", ") ", false},
    {"ppReport_OM", "ppImage4", "lblFamilia8", "lblGrupo8", "lblMaterial8", "lblObjetoCusto8", "lblAlmoxarifado8",
     "lblValorUnitario8", "lblMateriais8", "ppLabel52", ") -", false},
    {"ppReport_O", "ppImage5", "lblFamilia6", "lblGrupo6", "lblMaterial6", "lblObjetoCusto6", "lblAlmoxarifado6",
     "lblVAlorUnitario6", "LblMateriais6", "ppLabel67", ") -", false},
    {"ppReport_FAnalitico", "ppImage9", "lblFamilia9", "lblGrupo9", "lblMaterial9", "lblObjetoCusto9", "lblAlmoxarifado9",
     "lblValorUnitario9", "lblMateriais9", "ppLabel125", ") -", true},
    {"ppReport_OAnalitico", "ppImage10", "lblFamilia10", "lblGrupo10", "lblMaterial10", "lblObjetoCusto10",
     "lblAlmoxarifado10", "lblVAlorUnitario10", "LblMateriais10", "ppLabel144", ") -", true},
};

// Resolves a layout's part by name on this form. A missing name, or a component of another type,
// raises an Exception that stops the header fill or the run.
template <class T>
T* TF_RConsumoObjetoCusto::ComponenteDoLayout(const char* name) const {
  T* c = dynamic_cast<T*>(FindComponent(name));
  if (!c) throw Exception(String("O relatório não tem o componente ") + name + ".");
  return c;
}

// indice is a position in kLayouts, 0 to 9, and must match the order of the layouts there.
void TF_RConsumoObjetoCusto::PreencheCabecalho(int indice) {
  const TLayoutCusto& l = kLayouts[indice];
  TppImage* logo = ComponenteDoLayout<TppImage>(l.logo);
  // The logo is tried once per layout and window; one that cannot be had leaves the image empty.
  if (logo->Visible() && logo->Tag() == 0) {
    // Marked before the attempt, so a failed load is not tried again for this window.
    logo->SetTag(1);
    try {
      std::unique_ptr<TPicture> picture(LogotipoEmpresa());
      ppAssignPicture(logo, picture.get());
    } catch (...) {
      // Any error while getting or assigning the logo leaves an empty picture, and the header is
      // still printed.
      logo->ClearPicture();
    }
  }
  // Example: warehouse field "12", separator ") -" and description D give "(12) -D"; layout
  // ppReport_OF uses ") " and gives "(12) D".
  auto almoxarifado = [&] {
    ComponenteDoLayout<TppLabel>(l.almoxarifado)
        ->SetCaption("(" + NumEdit2->Text() + l.separadorAlmoxarifado + Label6->Caption());
  };
  auto usuario = [&] { ComponenteDoLayout<TppLabel>(l.usuario)->SetCaption("Usuário: " + UsuarioBanco()); };
  // If the first label is missing, its exception stops the fill before the second one is set.
  if (l.almoxarifadoAntesDoUsuario) {
    almoxarifado();
    usuario();
  } else {
    usuario();
    almoxarifado();
  }
}

// Each layout's handler passes its own position in kLayouts, from 0 for ppReport_FOM to 9 for
// ppReport_OAnalitico.
void TF_RConsumoObjetoCusto::ppReport_FOMBeforePrint(TObject*) { PreencheCabecalho(0); }
void TF_RConsumoObjetoCusto::ppReport_FOBeforePrint(TObject*) { PreencheCabecalho(1); }
void TF_RConsumoObjetoCusto::ppReport_FMBeforePrint(TObject*) { PreencheCabecalho(2); }
void TF_RConsumoObjetoCusto::ppReport_FBeforePrint(TObject*) { PreencheCabecalho(3); }
void TF_RConsumoObjetoCusto::ppReport_OFMBeforePrint(TObject*) { PreencheCabecalho(4); }
void TF_RConsumoObjetoCusto::ppReport_OFBeforePrint(TObject*) { PreencheCabecalho(5); }
void TF_RConsumoObjetoCusto::ppReport_OMBeforePrint(TObject*) { PreencheCabecalho(6); }
void TF_RConsumoObjetoCusto::ppReport_OBeforePrint(TObject*) { PreencheCabecalho(7); }
void TF_RConsumoObjetoCusto::ppReport_FAnaliticoBeforePrint(TObject*) { PreencheCabecalho(8); }
void TF_RConsumoObjetoCusto::ppReport_OAnaliticoBeforePrint(TObject*) { PreencheCabecalho(9); }

// The menu's "&Imprime" would otherwise reach the base's empty handler and do nothing.
void TF_RConsumoObjetoCusto::B_ImprimeClick(TObject* Sender) {
  // Called first, as the base requires of any handler that replaces one of its own.
  TF_Print_Form::B_ImprimeClick(Sender);
  // The button's click handler is reached only while the user's right has the button enabled, so
  // the menu cannot print where the button cannot.
  if (B_Imprime->Enabled()) B_Imprime->Click();
}

void TF_RConsumoObjetoCusto::ppGroupHeaderBand11BeforePrint(TObject*) {
  // Filled as the group header prints, using the configuration flag read in FormShow.
  ppLabel156->SetCaption(plano_conta_unificado ? "Conta Contábil" : "Código Empenho");
}

void TF_RConsumoObjetoCusto::ppGroupHeaderBand14BeforePrint(TObject*) {
  ppLabel157->SetCaption(plano_conta_unificado ? "Conta Contábil" : "Código Empenho");
}

// Replaces list 1 with the memo's cost objects and returns the text for the report's objects
// label. Example: lines "10", a blank and "20" give "10 - 20"; a single line "10" gives "10 - "
// plus its description.
String TF_RConsumoObjetoCusto::EscreveListaObjetos() {
  // List 1 is cleared even when the memo is empty, so no rows remain from an earlier run.
  LimpaClausulaIn(1);
  String texto;
  int aceitos = 0;
  const TStringList& linhas = *Memo1->Lines();
  for (int i = 0; i < linhas.Count(); ++i) {
    const String linha = linhas[i];
    // Lines with only spaces are skipped, but they still keep the memo from counting as empty.
    if (Trim(linha).empty()) continue;
    // The line goes as typed: the server reads the number, or refuses a text that is none.
    Q_ValidaObjetoCusto->Close();
    // The line is sent as typed, leading and trailing spaces included; the server converts it to a
    // number.
    Q_ValidaObjetoCusto->ParamByName("codigo_objeto_custo")->SetAsString(linha);
    Q_ValidaObjetoCusto->Open();
    if (Q_ValidaObjetoCusto->IsEmpty()) {
      MessageDlg("Objeto Custo (" + linha + ") não cadastrado!", mtError, TMsgDlgButtons() << mbOK, 0);
      Memo1->SetFocus();
      // Abort stops the whole run, silently, after the message. Codes validated before this line
      // are already in list 1.
      Abort();
    }
    TField* codigo = Q_ValidaObjetoCusto->FieldByName("codigo_objeto_custo");
    // The code is sent as a 32-bit integer, so InsereClausulaIn writes it to the NUMERO column.
    InsereClausulaIn(1, Variant(static_cast<int32_t>(codigo->AsInteger())));
    texto = texto.empty() ? codigo->AsString() : texto + " - " + codigo->AsString();
    ++aceitos;
  }
  // With one code accepted, the query's current row is still that code's row, so its description
  // can be read from it.
  if (aceitos == 1)
    texto = Q_ValidaObjetoCusto->FieldByName("codigo_objeto_custo")->AsString() + " - " +
            Q_ValidaObjetoCusto->FieldByName("descricao")->AsString();
  return texto;
}

// Serves both preview and print; the Sender chooses which one happens.
void TF_RConsumoObjetoCusto::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form::B_VisualizaClick(Sender);
  const bool detalhe = CbDetalhe->Checked();
  if (detalhe) {
    // Detail runs copy the detail statements over the two report queries. This has to happen
    // before the query opens, because the parameters are bound by name against whichever text is
    // in place.
    Q_Relatorio->SQL().Assign(Q_RelatorioDetalhe->SQL());
    Q_RelatorioObjetoCusto->SQL().Assign(Q_RelatorioObjetoCustoDetalhe->SQL());
  } else {
    Q_Relatorio->SQL().SetText(SqlRelatorioOriginal);
    Q_RelatorioObjetoCusto->SQL().SetText(SqlObjetoCustoOriginal);
  }

  // Every check uses this: the message is shown, then Abort ends the handler silently.
  auto para = [](const String& mensagem, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, TMsgDlgButtons() << mbOK, 0);
    Abort();
  };
  // The date order is checked before the dates are validated, so a reversed period gets this
  // message first.
  if (cxDateEdit2->Date() < cxDateEdit1->Date()) para("Data Inicial não pode ser maior que Data Final!", mtInformation);
  if (!cxDateEdit1->ValidateEdit(true) || !cxDateEdit2->ValidateEdit(true))
    para("Período não informado corretamente!", mtInformation);
  if (!ckEstoque->Checked() && !ckMateriais->Checked() && !ckServico->Checked())
    para("Selecione pelo menos um Item!", mtInformation);

  // A memo of blank lines is not empty: it lists nothing, so no cost object passes.
  const bool todosObjetos = Memo1->Text().empty();
  // Runs before any caption or parameter is set, so an unknown cost object stops the run with
  // nothing else changed.
  const String listaObjetos = EscreveListaObjetos();

  // Index 0 shows "Custo médio"; the same index is sent as VALOR below.
  const String valor = rgp_Valor->ItemIndex() == 0 ? "Custo médio" : "Última compra";
  const String familia = "(" + NumEdit3->Text() + ") - " + Label8->Caption();
  const String grupo = "(" + NumEdit4->Text() + ") - " + Label10->Caption();
  const String material = "(" + NumEdit1->Text() + ") - " + Label4->Caption();
  const bool diretos = ckMateriais->Checked() || ckServico->Checked();
  // Example: stock with services gives "Estoque/Aplicação Direta"; stock alone gives "Estoque"; no
  // stock gives "Aplicação Direta". The case with no item kind at all was already stopped above.
  const String itens = ckEstoque->Checked() ? (diretos ? "Estoque/Aplicação Direta" : "Estoque") : "Aplicação Direta";
  // All ten layouts get the filter captions, so any missing label in any layout stops the run,
  // even one that will not be printed.
  for (const TLayoutCusto& l : kLayouts) {
    ComponenteDoLayout<TppLabel>(l.valor)->SetCaption(valor);
    ComponenteDoLayout<TppLabel>(l.familia)->SetCaption(familia);
    ComponenteDoLayout<TppLabel>(l.grupo)->SetCaption(grupo);
    ComponenteDoLayout<TppLabel>(l.material)->SetCaption(material);
    ComponenteDoLayout<TppLabel>(l.materiais)->SetCaption(itens);
  }

  // Cost-object-first grouping uses the second query and pipeline; family-first uses the first
  // pair.
  const bool porObjeto = group_opcao->ItemIndex() == 1;
  TQuery* query = porObjeto ? Q_RelatorioObjetoCusto : Q_Relatorio;
  TppDBPipeline* pipeline = porObjeto ? ppBDEPipeline2 : ppBDEPipeline1;
  pipeline->SetOpenDataSource(true);
  // Closed before binding, so the new parameters take effect when the query opens.
  query->Close();
  auto flag = [](bool b) { return b ? 1.0 : 0.0; };
  query->ParamByName("CODIGO_EMPRESA")->SetAsFloat(CodigoEmpresa());
  query->ParamByName("DATA_INICIAL")->SetAsDate(cxDateEdit1->Date());
  query->ParamByName("DATA_FINAL")->SetAsDate(cxDateEdit2->Date());
  query->ParamByName("CODIGO_MATERIAL")->SetAsFloat(NumEdit1->Value());
  query->ParamByName("ESTOQUE")->SetAsFloat(flag(ckEstoque->Checked()));
  query->ParamByName("ADMATERIAL")->SetAsFloat(flag(ckMateriais->Checked()));
  query->ParamByName("ADSERVICO")->SetAsFloat(flag(ckServico->Checked()));
  // The children flag is sent as "S" or "N", while every other option is sent as 1.0 or 0.0.
  query->ParamByName("incluir_filhos")->SetAsString(ckObjetosFilhos->Checked() ? "S" : "N");
  // Only one of the two display flags is sent, and which one depends on the grouping; detail mode
  // sends 1 whatever the box says.
  query->ParamByName(porObjeto ? "exibe_familia" : "exibe_objeto")->SetAsFloat(detalhe ? 1.0 : flag(cbFamilia->Checked()));
  query->ParamByName("exibe_material")->SetAsFloat(detalhe ? 1.0 : flag(cbMaterial->Checked()));
  query->ParamByName("tipo")->SetAsFloat(flag(detalhe));
  query->ParamByName("TODOS_OBJ_CUSTO")->SetAsFloat(flag(todosObjetos));
  query->ParamByName("VALOR")->SetAsInteger(rgp_Valor->ItemIndex());

  // Example: family first with families shown and materials hidden gives 0+0+1=1, ppReport_FO;
  // cost object first with both hidden gives 4+2+1=7, ppReport_O; detail gives 8 or 9.
  const int indice = detalhe ? (porObjeto ? 9 : 8)
                             : (porObjeto ? 4 : 0) + (cbFamilia->Checked() ? 0 : 2) + (cbMaterial->Checked() ? 0 : 1);
  const TLayoutCusto& escolhido = kLayouts[indice];
  // Only the chosen layout gets the cost-object text; an empty memo shows the "all" text instead.
  ComponenteDoLayout<TppLabel>(escolhido.objetos)->SetCaption(todosObjetos ? String("(0) - <Todos>") : listaObjetos);
  TppReport* report = ComponenteDoLayout<TppReport>(escolhido.relatorio);
  // Opening runs the BeforeOpen handler, which binds the three remaining codes.
  query->Open();

  // Printing happens only when the sender is the print button itself; every other sender, null
  // included, gets the screen preview.
  if (Sender != nullptr && Sender == B_Imprime) {
    report->SetAllowPrintToFile(true);
    report->SetDeviceType("Printer");
    report->Print();
  } else {
    report->SetDeviceType("Screen");
    TF_Preview* preview = NewForm<TF_Preview>(this);
    // The guard releases the preview window when the block ends, including when Execute raises.
    struct Libera {
      TF_Preview* janela;
      ~Libera() { janela->Release(); }
    } libera{preview};
    preview->Execute(report);
  }
  // All three queries are closed after a finished run. A run stopped by Abort or an exception
  // leaves them as they were.
  Q_Relatorio->Close();
  Q_RelatorioObjetoCusto->Close();
  Q_ValidaObjetoCusto->Close();
}
