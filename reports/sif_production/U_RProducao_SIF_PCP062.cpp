#include "U_RProducao_SIF_PCP062.h"

#include "db/DBTables.h"

TF_RProducao_SIF_PCP062* F_RProducao_SIF_PCP062 = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_RProducao_SIF_PCP062, TForm>()
                      .Field("Q_Relatorio", &TF_RProducao_SIF_PCP062::Q_Relatorio)
                      .Handler("Q_RelatorioBeforeOpen", &TF_RProducao_SIF_PCP062::Q_RelatorioBeforeOpen)
                      .Register();
}  // namespace

TF_RProducao_SIF_PCP062::TF_RProducao_SIF_PCP062(TComponent* owner) : TForm(owner) {}

void TF_RProducao_SIF_PCP062::Q_RelatorioBeforeOpen(TDataSet* /*DataSet*/) {}
