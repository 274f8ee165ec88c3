/*
 * Shows and prints the accounting inconsistencies. FormCreate works out the company name and the
 * period once, after the inherited creation. The report's BeforePrint event copies them into the
 * header labels, and the print button sends the report straight to the printer.
 */
#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "U_QUORM.h"
#include "db/DBTables.h"
#include "report/DBPipeline.h"
#include "report/Report.h"
#include "rtl/DateUtils.h"
#include "ui/data/cxGrid.h"

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {
using TJanela = TF_ProcessarContabilizacaoInconsistencia;
const bool kRegistered = TClassRegistration<TJanela, TF_Single_Form5>()
                      .Field("B_Imprime", &TJanela::B_Imprime)
                      .Field("Q_Inconsistencia", &TJanela::Q_Inconsistencia)
                      .Field("DS_Inconsistencia", &TJanela::DS_Inconsistencia)
                      .Field("cxGrid1", &TJanela::cxGrid1)
                      .Field("Relatorio", &TJanela::Relatorio)
                      .Field("Q_Relatorio", &TJanela::Q_Relatorio)
                      .Field("pplbEmpresa", &TJanela::pplbEmpresa)
                      .Field("pplbPeriodo", &TJanela::pplbPeriodo)
                      .Handler("FormCreate", &TJanela::FormCreate)
                      .Handler("FormShow", &TJanela::FormShow)
                      .Handler("B_ImprimeClick", &TJanela::B_ImprimeClick)
                      .Handler("RelatorioBeforePrint", &TJanela::RelatorioBeforePrint)
                      .Register();
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(TComponent* owner)
    : TF_Single_Form5(owner) {
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(TObject* Sender) {
  TF_Single_Form5::FormCreate(Sender);
  // A session with no current company reads as 0, which gives "<Todas>"; a code with no company
  // row gives an empty name.
  sEmpresaContabil = NomeEmpresa(EmpresaAtual().AsDouble());
  // The period is the server's date, read twice.
  const String inicio = DateToStr(DataHoraServidor());
  // The text is the two dates joined by " a ", each in the format DateToStr uses.
  sPeriodoContabil = inicio + " a " + DateToStr(DataHoraServidor());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(TObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(TObject* /*Sender*/) {
  // The device type is set before Print so the report goes to the printer rather than to a
  // preview.
  Relatorio->SetDeviceType("Printer");
  Relatorio->Print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(TObject* /*Sender*/) {
  pplbEmpresa->SetCaption(sEmpresaContabil);
  pplbPeriodo->SetCaption(sPeriodoContabil);
}
