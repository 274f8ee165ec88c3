/*
 * Runs a production report with optional filters on company, production line, period, lot,
 * material family, yield family, group, product line, product, PCP table and SIF inspection group.
 * Each code field's exit handler looks up the code's description into its label, and each search
 * button fills the field and then runs that same exit handler. At run time the chosen query's
 * before-open handler switches its SQL sections and binds its parameters from the fields. The
 * analytic or synthetic layout then has its header labels written and goes to the printer or a
 * preview, and each layout's before-print handler fills the user, logo and SIF. The handlers share
 * wRetorno, sequencial_linha and the two logo flags, and Q_Empresa must be open (FormShow opens
 * it) before anything reads CodigoEmpresa.
 */
#include "U_RProducao_SIF_PCP062.h"

#include <QPixmap>
#include <memory>

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "NumEdit.h"
#include "U_Preview.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "report/Report.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/cxEdit.h"

// The window the report export works with; null until one is created.
TF_RProducao_SIF_PCP062* F_RProducao_SIF_PCP062 = nullptr;

namespace {
// Ties each component name of the window's resource to its member and each event name to its
// handler, on top of TF_Print_Form5's own; a component or handler added to the resource needs its
// entry here too.
const bool kRegistered =
    TClassRegistration<TF_RProducao_SIF_PCP062, TF_Print_Form5>()
        .Field("dbLookEmpresa", &TF_RProducao_SIF_PCP062::dbLookEmpresa)
        .Field("DBLookLinha", &TF_RProducao_SIF_PCP062::DBLookLinha)
        .Field("cxDataInicial", &TF_RProducao_SIF_PCP062::cxDataInicial)
        .Field("cxDataFinal", &TF_RProducao_SIF_PCP062::cxDataFinal)
        .Field("NumLote", &TF_RProducao_SIF_PCP062::NumLote)
        .Field("NumFamilia", &TF_RProducao_SIF_PCP062::NumFamilia)
        .Field("NumFamiliaREND", &TF_RProducao_SIF_PCP062::NumFamiliaREND)
        .Field("NumGrupo", &TF_RProducao_SIF_PCP062::NumGrupo)
        .Field("NumLinha", &TF_RProducao_SIF_PCP062::NumLinha)
        .Field("NumProduto", &TF_RProducao_SIF_PCP062::NumProduto)
        .Field("NumOrdem", &TF_RProducao_SIF_PCP062::NumOrdem)
        .Field("NumSIF", &TF_RProducao_SIF_PCP062::NumSIF)
        .Field("b_Lote", &TF_RProducao_SIF_PCP062::b_Lote)
        .Field("b_Familia", &TF_RProducao_SIF_PCP062::b_Familia)
        .Field("b_familiaRend", &TF_RProducao_SIF_PCP062::b_familiaRend)
        .Field("b_Grupo", &TF_RProducao_SIF_PCP062::b_Grupo)
        .Field("b_Linha", &TF_RProducao_SIF_PCP062::b_Linha)
        .Field("b_produto", &TF_RProducao_SIF_PCP062::b_produto)
        .Field("b_Ordem", &TF_RProducao_SIF_PCP062::b_Ordem)
        .Field("b_GrupoSif", &TF_RProducao_SIF_PCP062::b_GrupoSif)
        .Field("lbLote", &TF_RProducao_SIF_PCP062::lbLote)
        .Field("lbFamilia", &TF_RProducao_SIF_PCP062::lbFamilia)
        .Field("lbFamiliaRend", &TF_RProducao_SIF_PCP062::lbFamiliaRend)
        .Field("lbGrupo", &TF_RProducao_SIF_PCP062::lbGrupo)
        .Field("lbLinha", &TF_RProducao_SIF_PCP062::lbLinha)
        .Field("LbProduto", &TF_RProducao_SIF_PCP062::LbProduto)
        .Field("lbOrdem", &TF_RProducao_SIF_PCP062::lbOrdem)
        .Field("lbGrupoSIF", &TF_RProducao_SIF_PCP062::lbGrupoSIF)
        .Field("ckvisualizaSobras", &TF_RProducao_SIF_PCP062::ckvisualizaSobras)
        .Field("rdgTipo", &TF_RProducao_SIF_PCP062::rdgTipo)
        .Field("Q_Empresa", &TF_RProducao_SIF_PCP062::Q_Empresa)
        .Field("Q_Linha", &TF_RProducao_SIF_PCP062::Q_Linha)
        .Field("Q_Relatorio", &TF_RProducao_SIF_PCP062::Q_Relatorio)
        .Field("Q_Sintetico", &TF_RProducao_SIF_PCP062::Q_Sintetico)
        .Field("ppReport", &TF_RProducao_SIF_PCP062::ppReport)
        .Field("ppReportSintetico", &TF_RProducao_SIF_PCP062::ppReportSintetico)
        .Field("ppLogo", &TF_RProducao_SIF_PCP062::ppLogo)
        .Field("ppImage1", &TF_RProducao_SIF_PCP062::ppImage1)
        .Field("ppSIF1", &TF_RProducao_SIF_PCP062::ppSIF1)
        .Field("ppSifSintetico", &TF_RProducao_SIF_PCP062::ppSifSintetico)
        .Field("ppNomeUsuario1", &TF_RProducao_SIF_PCP062::ppNomeUsuario1)
        .Field("ppLabel54", &TF_RProducao_SIF_PCP062::ppLabel54)
        .Field("ckVisualisarSobrasProducao", &TF_RProducao_SIF_PCP062::ckVisualisarSobrasProducao)
        .Field("myCheckBox1", &TF_RProducao_SIF_PCP062::myCheckBox1)
        .Handler("FormShow", &TF_RProducao_SIF_PCP062::FormShow)
        .Handler("dbLookEmpresaClick", &TF_RProducao_SIF_PCP062::dbLookEmpresaClick)
        .Handler("dbLookEmpresaExit", &TF_RProducao_SIF_PCP062::dbLookEmpresaExit)
        .Handler("NumLoteExit", &TF_RProducao_SIF_PCP062::NumLoteExit)
        .Handler("NumFamiliaExit", &TF_RProducao_SIF_PCP062::NumFamiliaExit)
        .Handler("NumFamiliaRENDExit", &TF_RProducao_SIF_PCP062::NumFamiliaRENDExit)
        .Handler("NumGrupoExit", &TF_RProducao_SIF_PCP062::NumGrupoExit)
        .Handler("NumLinhaExit", &TF_RProducao_SIF_PCP062::NumLinhaExit)
        .Handler("NumProdutoExit", &TF_RProducao_SIF_PCP062::NumProdutoExit)
        .Handler("NumOrdemExit", &TF_RProducao_SIF_PCP062::NumOrdemExit)
        .Handler("NumSIFExit", &TF_RProducao_SIF_PCP062::NumSIFExit)
        .Handler("NumLoteKeyDown", &TF_RProducao_SIF_PCP062::NumLoteKeyDown)
        .Handler("NumFamiliaKeyDown", &TF_RProducao_SIF_PCP062::NumFamiliaKeyDown)
        .Handler("NumFamiliaRENDKeyDown", &TF_RProducao_SIF_PCP062::NumFamiliaRENDKeyDown)
        .Handler("NumGrupoKeyDown", &TF_RProducao_SIF_PCP062::NumGrupoKeyDown)
        .Handler("NumLinhaKeyDown", &TF_RProducao_SIF_PCP062::NumLinhaKeyDown)
        .Handler("NumProdutoKeyDown", &TF_RProducao_SIF_PCP062::NumProdutoKeyDown)
        .Handler("NumOrdemKeyDown", &TF_RProducao_SIF_PCP062::NumOrdemKeyDown)
        .Handler("NumSIFKeyDown", &TF_RProducao_SIF_PCP062::NumSIFKeyDown)
        .Handler("b_LoteClick", &TF_RProducao_SIF_PCP062::b_LoteClick)
        .Handler("b_FamiliaClick", &TF_RProducao_SIF_PCP062::b_FamiliaClick)
        .Handler("b_familiaRendClick", &TF_RProducao_SIF_PCP062::b_familiaRendClick)
        .Handler("b_GrupoClick", &TF_RProducao_SIF_PCP062::b_GrupoClick)
        .Handler("b_LinhaClick", &TF_RProducao_SIF_PCP062::b_LinhaClick)
        .Handler("b_produtoClick", &TF_RProducao_SIF_PCP062::b_produtoClick)
        .Handler("b_OrdemClick", &TF_RProducao_SIF_PCP062::b_OrdemClick)
        .Handler("b_GrupoSifClick", &TF_RProducao_SIF_PCP062::b_GrupoSifClick)
        .Handler("Q_RelatorioBeforeOpen", &TF_RProducao_SIF_PCP062::Q_RelatorioBeforeOpen)
        .Handler("Q_SinteticoBeforeOpen", &TF_RProducao_SIF_PCP062::Q_SinteticoBeforeOpen)
        .Handler("B_VisualizaClick", &TF_RProducao_SIF_PCP062::B_VisualizaClick)
        .Handler("ppReportBeforePrint", &TF_RProducao_SIF_PCP062::ppReportBeforePrint)
        .Handler("ppReportSinteticoBeforePrint", &TF_RProducao_SIF_PCP062::ppReportSinteticoBeforePrint)
        .Register();

// The key code F3 arrives with in the KeyDown handlers.
const Word kF3 = 114;

// A code as the lookups bind it and as conditions carry it: its decimal text, never the locale's.
String TextoCodigo(double codigo) { return FormatFloat("0", codigo); }

// Blank means empty or only spaces; the exit handlers take a blank description as a code that was
// not found.
bool EmBranco(const String& texto) { return Trim(texto).empty(); }

// The sections the before-open handlers switch; every other section stays as the resource has it.
const std::vector<String> kSecoesFiltro = {"NRO_LOTE", "PRODUTO", "TABELA", "GRUPO", "FAMILIA", "FAMILIA_REND", "EMPRESA", "LINHA"};
}  // namespace

// Only the base is built here; the components are bound by name through the registration above.
TF_RProducao_SIF_PCP062::TF_RProducao_SIF_PCP062(TComponent* owner) : TF_Print_Form5(owner) {}

// --------------------------------------------------------------------------------------------
// Company and production line

double TF_RProducao_SIF_PCP062::CodigoEmpresa() const {
  // The company of Q_Empresa's current row, as a float because the parameters and TextoCodigo take
  // doubles; Q_Empresa has to be open.
  return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsFloat();
}

void TF_RProducao_SIF_PCP062::FormShow(TObject* Sender) {
  // The base runs first, then the company list is reopened so it holds current data before the
  // lookup is pointed at the current company.
  TF_Print_Form5::FormShow(Sender);
  Q_Empresa->Close();
  Q_Empresa->Open();
  Q_Empresa->First();
  // Points the lookup at the session's company, so CodigoEmpresa reads that company's row.
  dbLookEmpresa->SetKeyValue(EmpresaAtual());
  cxDataInicial->SetDate(Date());
  cxDataFinal->SetDate(Date());
  // Loads the production lines of the company just chosen; this needs Q_Empresa positioned, which
  // the steps above do.
  TrocaEmpresa();
  // 0 means no product line is chosen, so the product search does not filter by line.
  sequencial_linha = 0;
}

// Reopens Q_Linha for the chosen company and selects its first line in the lookup, so a line of
// another company never stays chosen.
void TF_RProducao_SIF_PCP062::TrocaEmpresa() {
  Q_Linha->Close();
  Q_Linha->ParamByName("codigo_empresa")->SetAsFloat(CodigoEmpresa());
  Q_Linha->Open();
  Q_Linha->First();
  DBLookLinha->SetKeyValue(Q_Linha->FieldByName("ID_LINHA_PRODUCAO")->AsVariant());
}

// Reloads the lines both on click and on exit, so a company picked by keyboard or by mouse gets
// its lines.
void TF_RProducao_SIF_PCP062::dbLookEmpresaClick(TObject*) { TrocaEmpresa(); }
void TF_RProducao_SIF_PCP062::dbLookEmpresaExit(TObject*) { TrocaEmpresa(); }

// --------------------------------------------------------------------------------------------
// Exit lookups

void TF_RProducao_SIF_PCP062::NumLoteExit(TObject*) {
  // 0 means every lot; nothing is looked up.
  if (NumLote->Value() == 0) {
    lbLote->SetCaption("<Todos>");
    return;
  }
  // The lot is looked up only among the chosen company's lots, so a lot of another company comes
  // back blank.
  wRetorno = BuscaCampo("QUORM_PCP.PARAMETRO_LOTE", "DESCRICAO", "NUMERO_LOTE", " codigo_empresa = " + TextoCodigo(CodigoEmpresa()),
                        TextoCodigo(NumLote->Value()))
                 .AsString();
  // A lot that is not found sends the focus back to the field and leaves the label as it was.
  if (EmBranco(wRetorno))
    NumLote->SetFocus();
  else
    lbLote->SetCaption(wRetorno);
}

void TF_RProducao_SIF_PCP062::NumFamiliaExit(TObject*) {
  // Clearing the family clears the group as well, because a group is only looked up within its
  // family.
  if (NumFamilia->Value() == 0) {
    lbFamilia->SetCaption("<Todas>");
    NumGrupo->SetValue(0);
    lbGrupo->SetCaption("<Todos>");
    return;
  }
  wRetorno = BuscaCampo("QUORM_MAT.FAMILIA", "Nome", "codigo_familia", "", TextoCodigo(NumFamilia->Value())).AsString();
  if (EmBranco(wRetorno)) {
    NumFamilia->SetFocus();
  } else {
    lbFamilia->SetCaption(wRetorno);
    // A family that is found moves the focus on to the yield family.
    NumFamiliaREND->SetFocus();
  }
}

void TF_RProducao_SIF_PCP062::NumFamiliaRENDExit(TObject*) {
  if (NumFamiliaREND->Value() == 0) {
    lbFamiliaRend->SetCaption("<Todas>");
    return;
  }
  // The yield family comes from the PCP family table, apart from the material family above.
  wRetorno = BuscaCampo("QUORM_PCP.FAMILIA", "DESCRICAO", "CODIGO_FAMILIA", "", TextoCodigo(NumFamiliaREND->Value())).AsString();
  if (EmBranco(wRetorno))
    NumFamiliaREND->SetFocus();
  else
    lbFamiliaRend->SetCaption(wRetorno);
}

// Stops the caller when no family is set: the warning is shown, the family field gets the focus,
// and Abort ends the calling handler so its later steps do not run.
void TF_RProducao_SIF_PCP062::ExigeFamilia() {
  if (NumFamilia->Value() != 0) return;
  MessageDlg("É necessário informar a família! ", mtWarning, mbOK, 0);
  NumFamilia->SetFocus();
  Abort();
}

void TF_RProducao_SIF_PCP062::NumGrupoExit(TObject*) {
  // A group code needs a family; with none, ExigeFamilia aborts here and the group is not looked
  // up.
  if (NumGrupo->Value() != 0) ExigeFamilia();
  if (NumGrupo->Value() == 0) {
    lbGrupo->SetCaption("<Todos>");
    return;
  }
  // The group is looked up within the family, so group 3 of family 12 is a different row from
  // group 3 of family 7.
  wRetorno = BuscaCampo("QUORM_MAT.GRUPO", "Nome", "codigo_grupo", "codigo_familia = " + TextoCodigo(NumFamilia->Value()),
                        TextoCodigo(NumGrupo->Value()))
                 .AsString();
  if (EmBranco(wRetorno))
    NumGrupo->SetFocus();
  else
    lbGrupo->SetCaption(wRetorno);
}

// Works on the text, not the value, because the line is looked up by its code as text and an empty
// field has to be told apart from "0".
void TF_RProducao_SIF_PCP062::NumLinhaExit(TObject*) {
  const String texto = NumLinha->Text();
  if (texto.empty()) {
    // An emptied field is set to 0 so that AlternaSecoes, which tests the text against "0", leaves
    // the line section off.
    NumLinha->SetValue(0);
    sequencial_linha = 0;
    lbLinha->SetCaption("<Todas>");
    return;
  }
  if (texto == "0") {
    sequencial_linha = 0;
    lbLinha->SetCaption("<Todas>");
    return;
  }
  // The code is first turned into the line's sequential number, which the product search filters
  // on.
  Variant sequencial = BuscaCampo("QUORM_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "", texto);
  if (sequencial.IsNull()) {
    // -1 marks a line that was not found; the product search then matches no product, since no
    // sequential number is -1.
    sequencial_linha = -1;
    lbLinha->SetCaption("< Todas >");
    NumLinha->SetFocus();
    return;
  }
  sequencial_linha = sequencial.AsExtended();
  // The description is looked up by the sequential number just found, not by the typed code.
  wRetorno = BuscaCampo("QUORM_VEN.LINHA", "DESCRICAO", "SEQUENCIAL_LINHA", "", sequencial).AsString();
  lbLinha->SetCaption(wRetorno);
}

void TF_RProducao_SIF_PCP062::NumProdutoExit(TObject*) {
  if (NumProduto->Value() == 0) {
    LbProduto->SetCaption("<Todos>");
    return;
  }
  // An unknown product empties its description and lets the focus go on.
  wRetorno = BuscaCampo("QUORM_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", TextoCodigo(NumProduto->Value())).AsString();
  // Shown as returned, so a product that is not found leaves the label empty.
  LbProduto->SetCaption(wRetorno);
}

void TF_RProducao_SIF_PCP062::NumOrdemExit(TObject*) {
  if (NumOrdem->Value() == 0) {
    lbOrdem->SetCaption("<Todas>");
    return;
  }
  // The order is looked up by the PCP table's id.
  wRetorno = BuscaCampo("QUORM_PCP.TABELA_PCP", "DESCRICAO", "ID_TABELA_PCP", "", TextoCodigo(NumOrdem->Value())).AsString();
  if (EmBranco(wRetorno))
    NumOrdem->SetFocus();
  else
    lbOrdem->SetCaption(wRetorno);
}

void TF_RProducao_SIF_PCP062::NumSIFExit(TObject*) {
  if (NumSIF->Value() == 0) {
    lbGrupoSIF->SetCaption("<Todos>");
    return;
  }
  Variant descricao = BuscaCampo("QUORM_PEC.INSPECAO_FEDERAL", "descricao", "codigo_inspecao", "", TextoCodigo(NumSIF->Value()));
  wRetorno = descricao.AsString();
  // The description is checked for null rather than blank, so a SIF whose description is empty
  // counts as found.
  if (descricao.IsNull()) {
    Application->MessageBox("O Grupo SIF não foi encontrado!", Caption(), MB_ICONINFORMATION | MB_OK);
    lbGrupoSIF->SetCaption("< Todos >");
    NumSIF->SetFocus();
    return;
  }
  lbGrupoSIF->SetCaption(wRetorno);
}

// --------------------------------------------------------------------------------------------
// F3 in a code field: its search, whatever Shift or Ctrl say.

void TF_RProducao_SIF_PCP062::F3(TSpeedButton* botao, Word key) {
  // Only F3 is acted on and Shift is ignored; Key is taken by value and left as it is, so the key
  // still reaches the field.
  if (key == kF3) botao->Click();
}

void TF_RProducao_SIF_PCP062::NumLoteKeyDown(TObject*, Word& Key, TShiftState) { F3(b_Lote, Key); }
void TF_RProducao_SIF_PCP062::NumFamiliaKeyDown(TObject*, Word& Key, TShiftState) { F3(b_Familia, Key); }
void TF_RProducao_SIF_PCP062::NumFamiliaRENDKeyDown(TObject*, Word& Key, TShiftState) { F3(b_familiaRend, Key); }
void TF_RProducao_SIF_PCP062::NumGrupoKeyDown(TObject*, Word& Key, TShiftState) { F3(b_Grupo, Key); }
void TF_RProducao_SIF_PCP062::NumLinhaKeyDown(TObject*, Word& Key, TShiftState) { F3(b_Linha, Key); }
void TF_RProducao_SIF_PCP062::NumProdutoKeyDown(TObject*, Word& Key, TShiftState) { F3(b_produto, Key); }
void TF_RProducao_SIF_PCP062::NumOrdemKeyDown(TObject*, Word& Key, TShiftState) { F3(b_Ordem, Key); }
void TF_RProducao_SIF_PCP062::NumSIFKeyDown(TObject*, Word& Key, TShiftState) { F3(b_GrupoSif, Key); }

// --------------------------------------------------------------------------------------------
// Searches

// Each search focuses its field first; a code it returns goes into the field and is looked up by
// the field's exit handler, exactly as a typed one.

void TF_RProducao_SIF_PCP062::PesquisaCodigo(TNumEdit* campo, const String& sql, void (TF_RProducao_SIF_PCP062::*saida)(TObject*),
                                             TObject* Sender, bool comoTexto) {
  // Taking the focus first means the field's own exit handler will run again when the user leaves
  // it.
  campo->SetFocus();
  Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
  // A null result, which is what comes back when nothing is chosen, leaves the field and its label
  // untouched.
  if (codigo.IsNull()) return;
  // The line field takes the code as text because NumLinhaExit reads its text; the other fields
  // take it as a number.
  if (comoTexto)
    campo->SetText(codigo.AsString());
  else
    campo->SetValue(codigo.AsExtended());
  (this->*saida)(Sender);
}

void TF_RProducao_SIF_PCP062::b_LoteClick(TObject* Sender) {
  // The lots of every company, while the lookup finds only the chosen company's.
  PesquisaCodigo(NumLote, "select /*PRG #6366*/ numero_lote \"Lote\", descricao \"Descrição\" from quorm_pcp.parametro_lote",
                 &TF_RProducao_SIF_PCP062::NumLoteExit, Sender);
}

void TF_RProducao_SIF_PCP062::b_FamiliaClick(TObject* Sender) {
  // Lists every family by name; the chosen code is then checked by NumFamiliaExit.
  PesquisaCodigo(NumFamilia, "select /*PRG #6366*/ codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA order by nome",
                 &TF_RProducao_SIF_PCP062::NumFamiliaExit, Sender);
}

void TF_RProducao_SIF_PCP062::b_familiaRendClick(TObject* Sender) {
  // This search returns a list of chosen rows instead of one value; only the first code is used.
  NumFamiliaREND->SetFocus();
  F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
      "select /*PRG #6366*/ CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO from QUORM_PCP.FAMILIA";
  std::unique_ptr<TStringList> escolhidos = F_PesquisaGlobal5Report->Open();
  // No list, or an empty one, leaves the field as it was.
  if (!escolhidos || escolhidos->Count() == 0) return;
  NumFamiliaREND->SetValue(StrToFloat(escolhidos->Get(0)));
  NumFamiliaRENDExit(Sender);
}

void TF_RProducao_SIF_PCP062::b_GrupoClick(TObject* Sender) {
  // Aborts when no family is set, so the search below always has a family; with family 12 the
  // condition becomes "codigo_familia = decode(12, 0, codigo_familia,12)", which is codigo_familia
  // = 12.
  ExigeFamilia();
  const String familia = TextoCodigo(NumFamilia->Value());
  PesquisaCodigo(NumGrupo,
                 "select /*PRG #6366*/ distinct codigo_grupo \"Código\", Nome \"Nome\" from QUORM_MAT.Grupo where codigo_familia = decode(" +
                     familia + ", 0, codigo_familia," + familia + ") order by nome",
                 &TF_RProducao_SIF_PCP062::NumGrupoExit, Sender);
}

void TF_RProducao_SIF_PCP062::b_LinhaClick(TObject* Sender) {
  PesquisaCodigo(NumLinha, "select /*PRG #6366*/ codigo_linha \"Código\", descricao \"Descrição\" from quorm_ven.linha order by descricao",
                 &TF_RProducao_SIF_PCP062::NumLinhaExit, Sender, true);
}

void TF_RProducao_SIF_PCP062::b_produtoClick(TObject* Sender) {
  // Family, group and product line apply only when set; an unknown line (-1) finds nothing.
  const String f = TextoCodigo(NumFamilia->Value());
  // A group of 0 makes the DECODE compare m.codigo_grupo with itself, so every group passes.
  const String g = TextoCodigo(NumGrupo->Value());
  // With sequencial_linha 0 every line passes; with -1 the condition is "p.sequencial_linha = -1"
  // and no product is listed.
  const String l = TextoCodigo(sequencial_linha);
  PesquisaCodigo(NumProduto,
                 "select /*PRG #6366*/ p.codigo_produto \"Código\", p.descricao \"Descrição\" from quorm_ven.produto p, quorm_mat.material m "
                 "WHERE p.codigo_material  = m.codigo_material "
                 "AND m.codigo_familia   = DECODE(" + f + ", 0, m.codigo_familia," + f + ") "
                 "AND m.codigo_grupo     = DECODE(" + g + ", 0, m.codigo_grupo, " + g + ") "
                 "AND p.sequencial_linha = DECODE(" + l + ", 0, p.sequencial_linha, " + l + ") ",
                 &TF_RProducao_SIF_PCP062::NumProdutoExit, Sender);
}

void TF_RProducao_SIF_PCP062::b_OrdemClick(TObject* Sender) {
  // Lists every PCP table; NumOrdemExit then checks the chosen id.
  PesquisaCodigo(NumOrdem, "select /*PRG #6366*/ ID_TABELA_PCP \"Número\", DESCRICAO \"Descrição\" from QUORM_PCP.TABELA_PCP",
                 &TF_RProducao_SIF_PCP062::NumOrdemExit, Sender);
}

void TF_RProducao_SIF_PCP062::b_GrupoSifClick(TObject* Sender) {
  NumSIF->SetFocus();
  // This search is set up through its shared query: the SQL is replaced on each click and
  // :wordsearch is bound by the search window.
  TStringList& sql = F_PesquisaGlobal->Query->SQL();
  sql.Clear();
  sql.Add("select Descricao \"Descrição\", CODIGO_INSPECAO \"Código\"");
  sql.Add("from QUORM_PEC.INSPECAO_FEDERAL");
  sql.Add("where descricao like :wordsearch");
  // The result is the second column, CODIGO_INSPECAO, not the description shown first.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  Variant codigo = F_PesquisaGlobal->Open();
  if (codigo.IsNull()) return;
  // Set as text and then checked by NumSIFExit, as a typed code would be.
  NumSIF->SetText(codigo.AsString());
  NumSIFExit(Sender);
}

// --------------------------------------------------------------------------------------------
// Report queries: the filters switch their sections and bind their parameters.

void TF_RProducao_SIF_PCP062::AlternaSecoes(TQuery* query) {
  // The first open, while the window is created, runs the resource's text as it stands.
  if (!Showing()) return;
  // Every filter section is switched off first, so a filter cleared since the last run does not
  // stay in the SQL.
  AlternaSecoesSQL(query, kSecoesFiltro, false);
  const double empresa = CodigoEmpresa();
  if (NumLote->Value() != 0) AlternaSecoesSQL(query, {"NRO_LOTE"}, true);
  if (NumFamilia->Value() != 0) AlternaSecoesSQL(query, {"FAMILIA"}, true);
  if (NumFamiliaREND->Value() != 0) AlternaSecoesSQL(query, {"FAMILIA_REND"}, true);
  if (NumGrupo->Value() != 0) AlternaSecoesSQL(query, {"GRUPO"}, true);
  // The line section is keyed on the text, so it stays off for "0" and for an emptied field, which
  // NumLinhaExit sets to 0.
  if (Trim(NumLinha->Text()) != "0") AlternaSecoesSQL(query, {"LINHA"}, true);
  if (NumProduto->Value() != 0) AlternaSecoesSQL(query, {"PRODUTO"}, true);
  if (NumOrdem->Value() != 0) AlternaSecoesSQL(query, {"TABELA"}, true);
  // A company of 0 leaves the company section off, so every company is reported.
  if (empresa != 0) AlternaSecoesSQL(query, {"EMPRESA"}, true);

  // Each parameter is bound only when its filter is above zero, that is, only when its section was
  // switched on above.
  if (NumLote->Value() > 0) query->ParamByName("P_NUMERO_LOTE")->SetAsFloat(NumLote->Value());
  if (NumProduto->Value() > 0) query->ParamByName("CODIGO_PRODUTO")->SetAsFloat(NumProduto->Value());
  if (NumOrdem->Value() > 0) query->ParamByName("ID_TABELA_PCP")->SetAsFloat(NumOrdem->Value());
  if (NumGrupo->Value() > 0) query->ParamByName("CODIGO_GRUPO")->SetAsFloat(NumGrupo->Value());
  if (NumFamilia->Value() > 0) query->ParamByName("CODIGO_FAMILIA")->SetAsFloat(NumFamilia->Value());
  // The line is bound as text from the code field, not from sequencial_linha.
  if (NumLinha->Value() > 0) query->ParamByName("CODIGO_LINHA")->SetAsString(FloatToStr(NumLinha->Value()));
  if (NumFamiliaREND->Value() > 0) query->ParamByName("CODIGO_FAMILIA_REND")->SetAsFloat(NumFamiliaREND->Value());
  // The company is bound on every run, 0 included, whether or not its section is on.
  query->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
}

// Both queries share AlternaSecoes, so the analytic and synthetic runs filter alike.
void TF_RProducao_SIF_PCP062::Q_RelatorioBeforeOpen(TDataSet*) { AlternaSecoes(Q_Relatorio); }
void TF_RProducao_SIF_PCP062::Q_SinteticoBeforeOpen(TDataSet*) { AlternaSecoes(Q_Sintetico); }

// --------------------------------------------------------------------------------------------
// The run

void TF_RProducao_SIF_PCP062::EscreveCabecalho(bool sintetico) {
  // Writes a label found by name, choosing the analytic or the synthetic name; a name that does
  // not resolve to a TppLabel is skipped without error.
  auto escreve = [&](const char* analitico, const char* sint, const String& texto) {
    if (auto* label = dynamic_cast<TppLabel*>(FindComponent(sintetico ? sint : analitico))) label->SetCaption(texto);
  };
  escreve("rlblEmpresa", "ppTxtEmpresa", dbLookEmpresa->Text());
  escreve("rblLinhaProducao", "ppTxtLinha", DBLookLinha->Text());
  // For example "01/03/2024 à 31/03/2024", from the two date fields' texts.
  escreve("rlblPeriodo", "ppTxtData", cxDataInicial->Text() + " à " + cxDataFinal->Text());
  escreve("rlblLote", "ppTxtLote", lbLote->Caption());
  escreve("rlbFamilia", "ppTxtFamilia", lbFamilia->Caption());
  escreve("rlbFamiliaRend", "ppTxtFamiliaRendimento", lbFamiliaRend->Caption());
  escreve("rlblGrupo", "ppTxtGrupo", lbGrupo->Caption());
  escreve("rlblLinnha", "ppTxtLinhaProduto", lbLinha->Caption());
  escreve("rlbProduto", "ppTxtProduto", LbProduto->Caption());
  escreve("rlbOP", "ppTxtOP", lbOrdem->Caption());
  escreve("rlbGrupoSIF", "ppTxtSif",
          NumSIF->Value() != 0 ? FloatToStr(NumSIF->Value()) + " - " + lbGrupoSIF->Caption() : lbGrupoSIF->Caption());
}

void TF_RProducao_SIF_PCP062::B_VisualizaClick(TObject* Sender) {
  // The base's handling runs before this window's own.
  TF_Print_Form5::B_VisualizaClick(Sender);
  // Index 0 is the analytic report; any later choice runs the synthetic one.
  const bool sintetico = rdgTipo->ItemIndex() > 0;
  TQuery* query = sintetico ? Q_Sintetico : Q_Relatorio;
  TppReport* report = sintetico ? ppReportSintetico : ppReport;

  // Closed first so the parameters can be rebound and the before-open handler runs again on Open.
  query->Close();
  query->ParamByName("DATA_INICIAL")->SetAsDateTime(cxDataInicial->Date());
  query->ParamByName("DATA_FINAL")->SetAsDateTime(cxDataFinal->Date());
  query->ParamByName("CODIGO_INSP")->SetAsFloat(NumSIF->Value());
  // No line is filtered when Q_Linha is closed or empty, or when its current row is the "<Todas>"
  // entry; the parameter is then 0.
  const bool todasAsLinhas = !Q_Linha->Active() || Q_Linha->IsEmpty() || Q_Linha->FieldByName("DESCRICAO")->AsString() == "<Todas>";
  query->ParamByName("ID_LINHA_PRODUCAO")
      ->SetAsFloat(todasAsLinhas ? 0.0 : Q_Linha->FieldByName("ID_LINHA_PRODUCAO")->AsFloat());

  (sintetico ? myCheckBox1 : ckVisualisarSobrasProducao)->SetChecked(ckvisualizaSobras->Checked());
  EscreveCabecalho(sintetico);
  if (!sintetico) {
    // In the analytic layout the leftovers columns and their totals are shown only when leftovers
    // were asked for.
    for (const char* nome : {"ppLabel117", "ppLabel119", "ppLabel121", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBCalc2",
                             "ppDBCalc4", "ppDBCalc6", "ppDBCalc8", "ppDBCalc10", "ppDBCalc12"})
      if (auto* c = dynamic_cast<TppComponent*>(FindComponent(nome))) c->SetVisible(ckvisualizaSobras->Checked());
  }

  // Opening runs Q_RelatorioBeforeOpen or Q_SinteticoBeforeOpen, which switch the sections and
  // bind the filter parameters.
  query->Open();
  // An empty result gives a warning, and nothing is printed or previewed.
  if (query->IsEmpty()) {
    MessageDlg("Relatório de Produção - Nenhuma informação encontrada!", mtWarning, mbOK, 0);
    return;
  }

  // Only the print button prints; any other sender, null included, goes to the preview.
  if (Sender != nullptr && Sender == B_Imprime) {
    report->SetAllowPrintToFile(true);
    report->SetDeviceType("Printer");
    report->Print();
    return;
  }
  report->SetDeviceType("Screen");
  // The preview is owned by this window and released on the way out by Libera's destructor,
  // however Execute ends.
  TF_Preview* preview = NewForm<TF_Preview>(this);
  struct Libera {
    TF_Preview* janela;
    ~Libera() { janela->Release(); }
  } libera{preview};
  preview->Execute(report);
}

void TF_RProducao_SIF_PCP062::PreencheCabecalho(TppLabel* usuario, TppImage* logo, bool& logoCarregado, TppLabel* sif) {
  // The user is written on every print.
  usuario->SetCaption("Usuário: " + UsuarioBanco());
  // Each layout keeps its own flag, so the logo is loaded at most once per layout; the flag is set
  // before the attempt, so a load that fails is not tried again.
  if (logo->Visible() && !logoCarregado) {
    logoCarregado = true;
    // A logo that cannot be had leaves the image empty; the report prints all the same.
    try {
      std::unique_ptr<TPicture> picture(LogotipoEmpresa());
      if (picture && !picture->Empty()) logo->SetPicture(picture->Pixmap().toImage());
    } catch (...) {
    }
  }
  // The company's SIF number is looked up on each print; when it is null the label keeps its
  // previous caption.
  Variant numero = BuscaCampo("QUORM_FIS.EMPRESA", "SIF", "CODIGO_EMPRESA", "", TextoCodigo(CodigoEmpresa()));
  if (!numero.IsNull()) sif->SetCaption("SIF: " + numero.AsString());
}

void TF_RProducao_SIF_PCP062::ppReportBeforePrint(TObject*) {
  // The analytic layout's user label, logo and SIF label, with its own logo flag.
  PreencheCabecalho(ppNomeUsuario1, ppLogo, logoAnaliticoCarregado_, ppSIF1);
}

void TF_RProducao_SIF_PCP062::ppReportSinteticoBeforePrint(TObject*) {
  // The synthetic layout's user label, logo and SIF label, with its own logo flag.
  PreencheCabecalho(ppLabel54, ppImage1, logoSinteticoCarregado_, ppSifSintetico);
}
