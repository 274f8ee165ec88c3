#pragma once
// TF_PesquisaGlobal5Report: the search dialog of the report windows' list lookups. It reads the
// caller's statement and options from parametrosPesquisa, wraps the statement in the search-marker
// format, narrows the rows by a one-field condition and, when the statement carries an active
// column, by the state boxes "Ativos" and "Inativos", and gives back the chosen value or values as
// a new list of texts that the caller owns. With multiple selection a check-box column marks rows
// in the dialog's own copy of them; nothing is written to the database. One instance,
// F_PesquisaGlobal5Report, is created at load by the plug-in's start-up.
#include <memory>

#include "C_PesquisaGlobal5.h"
#include "ui/data/cxGrid.h"

// What the caller fills before each Open; every close of the dialog puts the defaults back.
struct TParametrosPesquisa {
  String Sql;                            // the caller's SELECT, run as a subquery
  Variant ResultField = Variant(1);      // 1-based column that Open returns, "SEL" not counted
  Variant DefaultField = Variant(2);     // 1-based position of the initial search field
  Variant DefaultOperator = Variant(3);  // 1-based position of the initial operator (3 = "Contendo")
  String nomeCampoAtivo;                 // the active column; empty: "ATIVO" when the statement names it
  pgStyle Style = pgWordSearch;          // read by nothing: the search panel always shows
  bool utilizaMultiplasSelecao = false;  // marks through the statement's first column "SEL" (0 or 1)
};

class TF_PesquisaGlobal5Report : public TForm {
 public:
  explicit TF_PesquisaGlobal5Report(TComponent* owner);

  // Shows the rows of parametrosPesquisa.Sql modally. OK: a new list holding, as texts, the result
  // column of the current row (single selection) or of every marked row (multiple selection; with
  // exactly one row, that row's marked or not). Cancelled: null. Nothing escapes: any failure
  // gives null, or the list as far as it was filled.
  std::unique_ptr<TStringList> Open();
  TPredicadoPesquisa Predicado(const String& operador, const String& valor);

  TParametrosPesquisa parametrosPesquisa;

  // Published fields.
  TSpeedButton* B_OK = nullptr;
  TSpeedButton* B_Cancela = nullptr;
  TSpeedButton* B_Localiza = nullptr;
  TPanel* Panel1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TComboBox* ComboBox2 = nullptr;
  TEdit* Word_Search = nullptr;
  TRadioButton* RadioMaiuscula = nullptr;
  TRadioButton* RadioMinuscula = nullptr;
  TRadioButton* RadioIdentico = nullptr;
  TPanel* pnlAtivo = nullptr;
  TCheckBox* chkAtivos = nullptr;
  TCheckBox* chkInativos = nullptr;
  TPanel* pnlMultiplasSelecao = nullptr;
  TSpeedButton* b_SelecionarTodos = nullptr;
  TSpeedButton* b_DesmarcarTodos = nullptr;
  TSpeedButton* b_InverterSelecao = nullptr;
  TcxGrid* cxGrid1 = nullptr;
  TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
  TcxGridDBColumn* grdColunSelecionado = nullptr;
  TcxGridDBColumn* grdAtivo = nullptr;
  TDataSource* DataSource1 = nullptr;
  TQuery* Query = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Pesquisar1 = nullptr;
  TMenuItem* OK1 = nullptr;
  TMenuItem* Cancela1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* Localizar1 = nullptr;

  // Published handlers.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void B_OKClick(TObject* Sender);
  void B_CancelaClick(TObject* Sender);
  void B_LocalizaClick(TObject* Sender);
  void Pesquisar1Click(TObject* Sender);
  void OK1Click(TObject* Sender);
  void Cancela1Click(TObject* Sender);
  void Localizar1Click(TObject* Sender);
  void Word_SearchChange(TObject* Sender);
  void Word_SearchKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void chkAtivosClick(TObject* Sender);
  void chkInativosClick(TObject* Sender);
  void cxGrid1DBTableView1DblClick(TObject* Sender);
  void b_SelecionarTodosClick(TObject* Sender);
  void b_DesmarcarTodosClick(TObject* Sender);
  void b_InverterSelecaoClick(TObject* Sender);
  void cxGrid1DBTableView1CustomDrawCell(TcxCustomGridTableView* Sender, TcxCanvas* ACanvas,
                                         TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
  void DBGrid3D1DblClick(TObject* Sender);
  void DBGrid1DblClick(TObject* Sender);
  void B_SairClick(TObject* Sender);
  void B_SairClick2(TObject* Sender);

 private:
  void MontaConsulta();
  void LimpaParametros();
  enum TMarca { marcaTodos, desmarcaTodos, inverteMarcas };
  void Marca(TMarca marca);
  // The grid's columns: 0 the selection, 1 to 9 the data, 10 the active state.
  TcxGridColumn* Coluna(int indice) const { return cxGrid1DBTableView1->Columns(indice); }
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
