#include "U_RConsumoObjetoCusto.h"

#include <cmath>
#include <memory>

#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "NumEdit.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/cxEdit.h"

TF_RConsumoObjetoCusto* F_RConsumoObjetoCusto = nullptr;
String SqlRelatorioOriginal;
String SqlObjetoCustoOriginal;

namespace {
// clang-format off
const bool registered =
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
        .Register();
// clang-format on

const Word kF3 = 114;
const char* const kTodos = "<Todos>";

// A code as conditions carry it: its decimal digits, never the locale's separators. A value that
// is no number at all (digits pasted beyond the largest double) matches no code.
String TextoCodigo(double codigo) { return std::isfinite(codigo) ? FormatFloat("0", codigo) : String("NULL"); }

void F3(TSpeedButton* botao, Word key) {
  if (key == kF3) botao->Click();
}

// The description of a code on leaving its field: "<Todos>" for 0; otherwise what the lookup
// finds, and when it finds nothing either an empty label or the label as it was.
enum class NaoEncontrado { Esvazia, Mantem };
void Descreve(TNumEdit* campo, TLabel* descricao, const String& tabela, const String& nome, const String& chave,
              const String& condicao, NaoEncontrado seNaoEncontrado) {
  const double valor = campo->Value();
  if (valor == 0) {
    descricao->SetCaption(kTodos);
    return;
  }
  Variant achado = std::isfinite(valor) ? BuscaCampo(tabela, nome, chave, condicao, TextoCodigo(valor)) : Variant::Null();
  if (!achado.IsNull())
    descricao->SetCaption(achado.AsString());
  else if (seNaoEncontrado == NaoEncontrado::Esvazia)
    descricao->SetCaption("");
}

// The word-search dialog over one statement: result column 1 (the code), search field 2 (the
// description), the given operator, no order field.
Variant Pesquisa(const String& sql, int operador) { return F_PesquisaGlobal5->Open(sql, 1, 2, operador, pgWordSearch, ""); }
const int kIniciado = 1, kFinalizado = 2, kContendo = 3;
}  // namespace

TF_RConsumoObjetoCusto::TF_RConsumoObjetoCusto(TComponent* owner) : TF_Print_Form(owner) { (void)registered; }

// --------------------------------------------------------------------------------------------
// Creation and showing

void TF_RConsumoObjetoCusto::FormCreate(TObject* Sender) {
  TF_Print_Form::FormCreate(Sender);
  SqlRelatorioOriginal = Q_Relatorio->SQL().Text();
  SqlObjetoCustoOriginal = Q_RelatorioObjetoCusto->SQL().Text();
  ckObjetosFilhos->SetEnabled(false);
}

void TF_RConsumoObjetoCusto::FormShow(TObject* Sender) {
  TF_Print_Form::FormShow(Sender);
  cxDateEdit1->SetDate(Date());
  cxDateEdit2->SetDate(Date());
  group_opcaoClick(group_opcao);
  q_Empresa->Close();
  q_Empresa->Open();
  lcb_Empresa->SetKeyValue(Variant(0));
  const Variant unificado = LeConfiguracao("Plano_contas_unificado");
  plano_conta_unificado = !unificado.IsNull() && unificado.AsDouble() == 1;
}

double TF_RConsumoObjetoCusto::CodigoEmpresa() const {
  const Variant& chave = lcb_Empresa->KeyValue();
  return chave.IsNull() ? 0.0 : chave.AsDouble();
}

void TF_RConsumoObjetoCusto::ds_EmpresaDataChange(TObject* Sender, TField*) {
  // Another company: the warehouse chosen so far may not be one of its own.
  NumEdit2->SetValue(0);
  NumEdit2Exit(Sender);
}

// --------------------------------------------------------------------------------------------
// Exit lookups: none moves the focus or says anything.

void TF_RConsumoObjetoCusto::NumEdit3Exit(TObject*) {
  Descreve(NumEdit3, Label8, "quorm_mat.familia", "nome", "codigo_familia", "", NaoEncontrado::Mantem);
}

void TF_RConsumoObjetoCusto::NumEdit4Exit(TObject*) {
  // Without a family this asks for family 0, which finds only a group of family 0.
  Descreve(NumEdit4, Label10, "quorm_mat.grupo", "nome", "codigo_grupo", "codigo_familia = " + TextoCodigo(NumEdit3->Value()),
           NaoEncontrado::Mantem);
}

void TF_RConsumoObjetoCusto::NumEdit1Exit(TObject*) {
  Descreve(NumEdit1, Label4, "QUORM_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", "", NaoEncontrado::Esvazia);
}

void TF_RConsumoObjetoCusto::NumEdit2Exit(TObject*) {
  // Only warehouses of companies the user may see, and of the chosen company when there is one.
  String condicao = "QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ";
  const double empresa = CodigoEmpresa();
  if (empresa != 0) condicao += "AND CODIGO_EMPRESA = " + TextoCodigo(empresa);
  Descreve(NumEdit2, Label6, "QUORM_MAT.Almoxarifado", "Nome", "Codigo_Almoxarifado", condicao, NaoEncontrado::Esvazia);
}

// F3 in a code field: its search, whatever the shift state.
void TF_RConsumoObjetoCusto::NumEdit1KeyDown(TObject*, Word& Key, TShiftState) { F3(b_pesquisaMaterial, Key); }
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
  if (codigo.IsNull()) return;
  NumEdit3->SetFocus();
  NumEdit3->SetValue(codigo.AsExtended());
  NumEdit3Exit(Sender);
}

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

void TF_RConsumoObjetoCusto::b_pesquisaMaterialClick(TObject* Sender) {
  NumEdit1->SetFocus();
  String sql = "/*PRG#7823*/ select CODIGO_MATERIAL \"Código\", NOME \"Material\" from QUORM_MAT.MATERIAL where CODIGO_MATERIAL > 0";
  if (NumEdit3->Value() != 0) sql += " AND CODIGO_FAMILIA = " + TextoCodigo(NumEdit3->Value());
  if (NumEdit4->Value() != 0) sql += " AND CODIGO_GRUPO = " + TextoCodigo(NumEdit4->Value());
  sql += " ORDER BY NOME ";
  Variant codigo = Pesquisa(sql, kContendo);
  if (codigo.IsNull()) return;
  NumEdit1->SetValue(codigo.AsExtended());
  NumEdit1Exit(Sender);
}

void TF_RConsumoObjetoCusto::b_ObjetoCustoClick(TObject*) {
  Memo1->SetFocus();
  Variant codigo = Pesquisa(
      "/*PRG# 7823*/ select codigo_objeto_custo \"Código\", descricao \"Descrição\" from quorm_ger.objeto_custo", kFinalizado);
  if (codigo.IsNull()) return;
  // The memo's own exit decides about "Incluir Objetos Filhos" when the user leaves it.
  Memo1->Lines()->Add(codigo.AsString());
}

void TF_RConsumoObjetoCusto::SpeedButton1Click(TObject* Sender) {
  NumEdit2->SetFocus();
  String sql =
      "select CODIGO_ALMOXARIFADO \"Código\", NOME \"Descrição\", ATIVO from QUORM_MAT.ALMOXARIFADO where "
      "QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ";
  const double empresa = CodigoEmpresa();
  if (empresa != 0) sql += " AND CODIGO_EMPRESA = " + TextoCodigo(empresa);
  sql += " ORDER BY NOME";
  F_PesquisaGlobal5Report->parametrosPesquisa.Sql = sql;
  std::unique_ptr<TStringList> escolhidos = F_PesquisaGlobal5Report->Open();
  if (!escolhidos || escolhidos->Count() == 0) return;
  NumEdit2->SetValue(StrToFloat(escolhidos->Get(0)));
  escolhidos.reset();
  NumEdit2Exit(Sender);
}

// --------------------------------------------------------------------------------------------
// Options

void TF_RConsumoObjetoCusto::Memo1Exit(TObject*) {
  // A line break or a blank counts as text here; the run skips blank lines.
  const bool comTexto = !Memo1->Text().empty();
  if (comTexto) {
    ckObjetosFilhos->SetEnabled(true);
    Label11->SetVisible(false);
  } else {
    ckObjetosFilhos->SetEnabled(false);
    ckObjetosFilhos->SetChecked(true);
    Label11->SetVisible(true);
  }
}

void TF_RConsumoObjetoCusto::group_opcaoClick(TObject*) {
  // The second grouping level of the chosen summary.
  cbFamilia->SetCaption(group_opcao->ItemIndex() == 0 ? "Exibir Objeto de Custo" : "Exibir Familia");
}

void TF_RConsumoObjetoCusto::CbDetalheClick(TObject*) {
  // The detail report shows every level; a choice made before it is not kept.
  const bool detalhe = CbDetalhe->Checked();
  for (TCheckBox* caixa : {cbFamilia, cbMaterial}) {
    caixa->SetState(detalhe ? cbGrayed : cbChecked);
    caixa->SetEnabled(!detalhe);
  }
}

// --------------------------------------------------------------------------------------------
// Report queries: the codes read when the query opens, so the report uses what the fields hold
// at that moment (also in the detail texts the run copies into these two queries).

void TF_RConsumoObjetoCusto::LigaCodigos(TQuery* query) {
  query->ParamByName("codigo_almoxarifado")->SetAsFloat(NumEdit2->Value());
  query->ParamByName("codigo_familia")->SetAsFloat(NumEdit3->Value());
  query->ParamByName("codigo_grupo")->SetAsFloat(NumEdit4->Value());
}

void TF_RConsumoObjetoCusto::Q_RelatorioBeforeOpen(TDataSet*) { LigaCodigos(Q_Relatorio); }
void TF_RConsumoObjetoCusto::Q_RelatorioObjetoCustoBeforeOpen(TDataSet*) { LigaCodigos(Q_RelatorioObjetoCusto); }

// --------------------------------------------------------------------------------------------
// The run

void TF_RConsumoObjetoCusto::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form::B_VisualizaClick(Sender);
  // The run (the code list, the parameters, the chosen layout, preview or print) lives here.
}
