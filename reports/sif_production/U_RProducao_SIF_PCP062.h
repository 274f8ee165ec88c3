#pragma once
// TF_RProducao_SIF_PCP062: the report window of prodsifrep, "PCP062 - Relatório de Produção (SIF)",
// built on the report-filter base (its tool strip, the guard of the report buttons, Enter).
#include "C_Print_Form5.h"

class TQuery;
class TDataSet;

class TF_RProducao_SIF_PCP062 : public TF_Print_Form5 {
 public:
  explicit TF_RProducao_SIF_PCP062(TComponent* owner);
  String ClassName() const override { return "TF_RProducao_SIF_PCP062"; }

  TQuery* Q_Relatorio = nullptr;

  void Q_RelatorioBeforeOpen(TDataSet* DataSet);
};

extern TF_RProducao_SIF_PCP062* F_RProducao_SIF_PCP062;
