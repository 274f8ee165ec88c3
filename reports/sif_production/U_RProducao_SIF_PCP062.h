#pragma once
// TF_RProducao_SIF_PCP062: the report window of prodsifrep, "PCP062 - Relatório de Produção (SIF)":
// its filters with their lookups and searches, its two report queries and their two layouts, on
// the report-filter base (tool strip, the guard of the report buttons, Enter).
#include "C_Print_Form5.h"

class TQuery;
class TDataSet;
class TDataSource;
class TLabel;
class TCheckBox;
class TSpeedButton;
class TNumEdit;
class TDBLookupComboBox;
class TcxDateEdit;
class TcxRadioGroup;
class TppReport;
class TppLabel;
class TppImage;
class TppComponent;
class TmyCheckBox;

class TF_RProducao_SIF_PCP062 : public TF_Print_Form5 {
 public:
  explicit TF_RProducao_SIF_PCP062(TComponent* owner);

  // The internal key of the product line typed in NumLinha: 0 all lines, -1 not found.
  double sequencial_linha = 0;
  // The description the last exit lookup found.
  String wRetorno;

  TDBLookupComboBox* dbLookEmpresa = nullptr;
  TDBLookupComboBox* DBLookLinha = nullptr;
  TcxDateEdit* cxDataInicial = nullptr;
  TcxDateEdit* cxDataFinal = nullptr;
  TNumEdit* NumLote = nullptr;
  TNumEdit* NumFamilia = nullptr;
  TNumEdit* NumFamiliaREND = nullptr;
  TNumEdit* NumGrupo = nullptr;
  TNumEdit* NumLinha = nullptr;
  TNumEdit* NumProduto = nullptr;
  TNumEdit* NumOrdem = nullptr;
  TNumEdit* NumSIF = nullptr;
  TSpeedButton* b_Lote = nullptr;
  TSpeedButton* b_Familia = nullptr;
  TSpeedButton* b_familiaRend = nullptr;
  TSpeedButton* b_Grupo = nullptr;
  TSpeedButton* b_Linha = nullptr;
  TSpeedButton* b_produto = nullptr;
  TSpeedButton* b_Ordem = nullptr;
  TSpeedButton* b_GrupoSif = nullptr;
  TLabel* lbLote = nullptr;
  TLabel* lbFamilia = nullptr;
  TLabel* lbFamiliaRend = nullptr;
  TLabel* lbGrupo = nullptr;
  TLabel* lbLinha = nullptr;
  TLabel* LbProduto = nullptr;
  TLabel* lbOrdem = nullptr;
  TLabel* lbGrupoSIF = nullptr;
  TCheckBox* ckvisualizaSobras = nullptr;
  TcxRadioGroup* rdgTipo = nullptr;

  TQuery* Q_Empresa = nullptr;
  TQuery* Q_Linha = nullptr;
  TQuery* Q_Relatorio = nullptr;
  TQuery* Q_Sintetico = nullptr;

  TppReport* ppReport = nullptr;
  TppReport* ppReportSintetico = nullptr;
  TppImage* ppLogo = nullptr;
  TppImage* ppImage1 = nullptr;
  TppLabel* ppSIF1 = nullptr;
  TppLabel* ppSifSintetico = nullptr;
  TppLabel* ppNomeUsuario1 = nullptr;
  TppLabel* ppLabel54 = nullptr;
  TmyCheckBox* ckVisualisarSobrasProducao = nullptr;
  TmyCheckBox* myCheckBox1 = nullptr;

  void FormShow(TObject* Sender);  // replaces the base's, which it runs first
  void dbLookEmpresaClick(TObject* Sender);
  void dbLookEmpresaExit(TObject* Sender);

  void NumLoteExit(TObject* Sender);
  void NumFamiliaExit(TObject* Sender);
  void NumFamiliaRENDExit(TObject* Sender);
  void NumGrupoExit(TObject* Sender);
  void NumLinhaExit(TObject* Sender);
  void NumProdutoExit(TObject* Sender);
  void NumOrdemExit(TObject* Sender);
  void NumSIFExit(TObject* Sender);

  void NumLoteKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumFamiliaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumFamiliaRENDKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumGrupoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumLinhaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumProdutoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumOrdemKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void NumSIFKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  void b_LoteClick(TObject* Sender);
  void b_FamiliaClick(TObject* Sender);
  void b_familiaRendClick(TObject* Sender);
  void b_GrupoClick(TObject* Sender);
  void b_LinhaClick(TObject* Sender);
  void b_produtoClick(TObject* Sender);
  void b_OrdemClick(TObject* Sender);
  void b_GrupoSifClick(TObject* Sender);

  void Q_RelatorioBeforeOpen(TDataSet* DataSet);
  void Q_SinteticoBeforeOpen(TDataSet* DataSet);

  void B_VisualizaClick(TObject* Sender);  // both report buttons; runs the base's first
  void ppReportBeforePrint(TObject* Sender);
  void ppReportSinteticoBeforePrint(TObject* Sender);

 private:
  void TrocaEmpresa();
  // Groups exist within a family: without one, warns, puts the focus on the family and aborts.
  void ExigeFamilia();
  double CodigoEmpresa() const;
  void AlternaSecoes(TQuery* query);
  void EscreveCabecalho(bool sintetico);
  void PreencheCabecalho(TppLabel* usuario, TppImage* logo, bool& logoCarregado, TppLabel* sif);
  static void F3(TSpeedButton* botao, Word key);
  void PesquisaCodigo(TNumEdit* campo, const String& sql, void (TF_RProducao_SIF_PCP062::*saida)(TObject*), TObject* Sender,
                      bool comoTexto = false);
  bool logoAnaliticoCarregado_ = false;
  bool logoSinteticoCarregado_ = false;
};

extern TF_RProducao_SIF_PCP062* F_RProducao_SIF_PCP062;
