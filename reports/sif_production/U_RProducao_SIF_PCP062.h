#pragma once
// TF_RProducao_SIF_PCP062: the report window of prodsifrep, "PCP062 - Relatório de Produção (SIF)".
#include "ui/Forms.h"

class TQuery;
class TDataSet;

class TF_RProducao_SIF_PCP062 : public TForm {
 public:
  explicit TF_RProducao_SIF_PCP062(TComponent* owner);

  TQuery* Q_Relatorio = nullptr;

  void Q_RelatorioBeforeOpen(TDataSet* DataSet);
};

extern TF_RProducao_SIF_PCP062* F_RProducao_SIF_PCP062;
