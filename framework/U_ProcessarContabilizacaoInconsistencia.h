#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the list of the inconsistencies that a failed online
// accounting left on the server (QUORM_FIS.INCONSISTENCIA_CONTABILIZACAO), shown by the error
// window and printable. Its query is declared open, so creating the window reads the rows once.
#include "C_Form5.h"

class TQuery;
class TDataSource;
class TcxGrid;
class TppReport;
class TppDBPipeline;
class TppLabel;

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
 public:
  explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner);

  TSpeedButton* B_Imprime = nullptr;
  TQuery* Q_Inconsistencia = nullptr;
  TDataSource* DS_Inconsistencia = nullptr;
  TcxGrid* cxGrid1 = nullptr;
  TppReport* Relatorio = nullptr;
  TppDBPipeline* Q_Relatorio = nullptr;
  TppLabel* pplbEmpresa = nullptr;
  TppLabel* pplbPeriodo = nullptr;

  // Company and period of the printed header.
  String sEmpresaContabil;
  String sPeriodoContabil;

  // Published handlers; the inherited ones run first.
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void B_ImprimeClick(TObject* Sender);
  void RelatorioBeforePrint(TObject* Sender);
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
