#pragma once
// TF_RConsumoObjetoCusto: the report window of costobjrep, "Consumo por Objeto de Custo", on the
// plain report-filter base: the company, the period, the family, group, material and warehouse
// codes with their lookups and searches, the cost objects typed one per line, the report's
// options, and the queries of the report with the before-open handlers that bind the codes.
#include "C_Print_Form.h"
#include "rtl/Classes.h"

class TCheckBox;
class TDataSet;
class TDataSource;
class TDBLookupComboBox;
class TField;
class TGroupBox;
class TLabel;
class TMemo;
class TNumEdit;
class TQuery;
class TRadioGroup;
class TcxDateEdit;
class TppDBPipeline;
class TppLabel;
class TppReport;

class TF_RConsumoObjetoCusto : public TF_Print_Form {
 public:
  explicit TF_RConsumoObjetoCusto(TComponent* owner);

  // True when the configuration says the unified chart of accounts is in use; read at each show.
  bool plano_conta_unificado = false;

  // ---- filters
  TDBLookupComboBox* lcb_Empresa = nullptr;
  TcxDateEdit* cxDateEdit1 = nullptr;
  TcxDateEdit* cxDateEdit2 = nullptr;
  TNumEdit* NumEdit3 = nullptr;  // family
  TNumEdit* NumEdit4 = nullptr;  // group within the family
  TNumEdit* NumEdit1 = nullptr;  // material
  TNumEdit* NumEdit2 = nullptr;  // warehouse
  TSpeedButton* b_pesquisaFamilia = nullptr;
  TSpeedButton* b_pesquisaGrupo = nullptr;
  TSpeedButton* b_pesquisaMaterial = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* b_ObjetoCusto = nullptr;
  TLabel* Label8 = nullptr;   // family
  TLabel* Label10 = nullptr;  // group
  TLabel* Label4 = nullptr;   // material
  TLabel* Label6 = nullptr;   // warehouse
  TLabel* Label11 = nullptr;  // "<Todos>" beside the cost objects
  TMemo* Memo1 = nullptr;     // cost-object codes, one per line

  // ---- options
  TCheckBox* ckObjetosFilhos = nullptr;
  TRadioGroup* group_opcao = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* cbFamilia = nullptr;
  TCheckBox* cbMaterial = nullptr;
  TCheckBox* CbDetalhe = nullptr;
  TRadioGroup* rgp_Valor = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TCheckBox* ckEstoque = nullptr;
  TCheckBox* ckMateriais = nullptr;
  TCheckBox* ckServico = nullptr;

  // ---- queries
  TQuery* q_Empresa = nullptr;
  TDataSource* ds_Empresa = nullptr;
  TQuery* Q_ValidaObjetoCusto = nullptr;
  TQuery* Q_Relatorio = nullptr;
  TDataSource* DS_Relatorio = nullptr;
  TQuery* Q_RelatorioObjetoCusto = nullptr;
  TDataSource* DS_elatorioObjetoCusto = nullptr;
  TQuery* Q_RelatorioDetalhe = nullptr;
  TQuery* Q_RelatorioObjetoCustoDetalhe = nullptr;

  // ---- handlers of the filters and options
  void FormCreate(TObject* Sender);  // replaces the base's, which it runs first
  void FormShow(TObject* Sender);    // replaces the base's, which it runs first
  void ds_EmpresaDataChange(TObject* Sender, TField* Field);
  void NumEdit1Exit(TObject* Sender);
  void NumEdit2Exit(TObject* Sender);
  void NumEdit3Exit(TObject* Sender);
  void NumEdit4Exit(TObject* Sender);
  void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumEdit4KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void b_pesquisaFamiliaClick(TObject* Sender);
  void b_pesquisaGrupoClick(TObject* Sender);
  void b_pesquisaMaterialClick(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void b_ObjetoCustoClick(TObject* Sender);
  void Memo1Exit(TObject* Sender);
  void group_opcaoClick(TObject* Sender);
  void CbDetalheClick(TObject* Sender);

  // ---- handlers of the queries
  void Q_RelatorioBeforeOpen(TDataSet* DataSet);
  void Q_RelatorioObjetoCustoBeforeOpen(TDataSet* DataSet);

  // ---- the run: both report buttons and Ctrl+L; prints when the sender is B_Imprime, else
  // previews
  void B_VisualizaClick(TObject* Sender);

 private:
  // The company chosen in the list; 0 (every company) when none is chosen.
  double CodigoEmpresa() const;
  void LigaCodigos(TQuery* query);

 public:
  // ---- report layouts
  TppReport* ppReport_FOM = nullptr;
  TppReport* ppReport_FO = nullptr;
  TppReport* ppReport_FM = nullptr;
  TppReport* ppReport_F = nullptr;
  TppReport* ppReport_OFM = nullptr;
  TppReport* ppReport_OF = nullptr;
  TppReport* ppReport_OM = nullptr;
  TppReport* ppReport_O = nullptr;
  TppReport* ppReport_FAnalitico = nullptr;
  TppReport* ppReport_OAnalitico = nullptr;
  TppDBPipeline* ppBDEPipeline1 = nullptr;
  TppDBPipeline* ppBDEPipeline2 = nullptr;
  TppDBPipeline* ppBDEEmp = nullptr;
  // The commitment headings of the two analytic layouts.
  TppLabel* ppLabel156 = nullptr;
  TppLabel* ppLabel157 = nullptr;

  // Logo, warehouse and user of each layout's page header, as the engine starts to generate it.
  void ppReport_FOMBeforePrint(TObject* Sender);
  void ppReport_FOBeforePrint(TObject* Sender);
  void ppReport_FMBeforePrint(TObject* Sender);
  void ppReport_FBeforePrint(TObject* Sender);
  void ppReport_OFMBeforePrint(TObject* Sender);
  void ppReport_OFBeforePrint(TObject* Sender);
  void ppReport_OMBeforePrint(TObject* Sender);
  void ppReport_OBeforePrint(TObject* Sender);
  void ppReport_FAnaliticoBeforePrint(TObject* Sender);
  void ppReport_OAnaliticoBeforePrint(TObject* Sender);
  // Ctrl+P (the menu item Imprime1): prints as the print button does, through its guard.
  void B_ImprimeClick(TObject* Sender);
  // The type group's header of each analytic layout: the commitment heading per configuration.
  void ppGroupHeaderBand11BeforePrint(TObject* Sender);
  void ppGroupHeaderBand14BeforePrint(TObject* Sender);

 private:
  struct TLayoutCusto;
  static const TLayoutCusto kLayouts[10];
  const TLayoutCusto& Layout(TppReport* report) const;
  template <class T>
  T* ComponenteDoLayout(const char* name) const;
  void PreencheCabecalho(int layout);
  // The memo's codes into the code list 1; the text the layout shows beside "Objetos de Custo:".
  String EscreveListaObjetos();
};

// The window the last call of the report export created (empty again once a modal one is freed).
extern TF_RConsumoObjetoCusto* F_RConsumoObjetoCusto;

// The texts of Q_Relatorio and Q_RelatorioObjetoCusto as the resource has them, saved at each
// creation of the window (the run swaps the detail texts in and these back).
extern String SqlRelatorioOriginal;
extern String SqlObjetoCustoOriginal;
