#include "prodsifrep.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_QUORM.h"
#include "U_RProducao_SIF_PCP062.h"
#include "db/DBTables.h"
#include "i18n/dxUnitsLoader.h"
#include "i18n/siLang.h"
#include "ui/Dialogs.h"

namespace {
// A start-up that failed (reported to the host at load) leaves no data module; the exports then
// say so instead of running into it.
void ExigeInicializacao() {
  if (!DataModule_Library) throw Exception("prodsifrep: the library's start-up did not complete");
}

template <class T>
void LiberaGlobal(T*& global) {
  T* objeto = global;
  global = nullptr;
  if (objeto) objeto->Free();
}
}  // namespace

void InicializaBiblioteca() {
  dxInitialize();
  F_PesquisaGlobal = NewForm<TF_PesquisaGlobal>(Application);
  F_PesquisaGlobal2 = NewForm<TF_PesquisaGlobal2>(Application);
  F_PesquisaGlobal5 = NewForm<TF_PesquisaGlobal5>(Application);
  F_PesquisaGlobal5Report = NewForm<TF_PesquisaGlobal5Report>(Application);
  F_Erro = NewForm<TF_Erro>(Application);
  DataModule_Library = NewForm<TDataModule_Library>(Application);
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

void DBSync(int32_t, int32_t handle, int32_t) {
  ExigeInicializacao();
  Application->CreateHandle();
  Application->OnException = TExceptionEvent(F_Erro, &TF_Erro::Translate);

  TDatabase* database = DataModule_Library->Database1;
  database->CloseDataSets();
  database->Close();

  const HDBIDB host = static_cast<HDBIDB>(handle);
  database->SetHandle(host);
  String parametros = LeParametrosSessao();
  // The parameter list may change only while no handle is held.
  database->SetHandle(0);
  database->SetParamsText(parametros);
  database->SetHandle(host);

  int idioma = StrToIntDef(database->Params().Values("LANGUAGE"), 1);
  DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

void Ex_F_RProducao_SIF_PCP062(int32_t, uint8_t modal) {
  Application->CreateForm(F_RProducao_SIF_PCP062);
  ExibeRelatorio(F_RProducao_SIF_PCP062, modal != 0);
}

void ExibeRelatorio(TF_RProducao_SIF_PCP062* janela, bool modal) {
  if (!modal) {
    janela->Show();
    return;
  }
  struct Liberacao {
    TF_RProducao_SIF_PCP062* janela;
    ~Liberacao() {
      if (F_RProducao_SIF_PCP062 == janela) F_RProducao_SIF_PCP062 = nullptr;
      janela->Free();
    }
  } liberacao{janela};

  TDateTime servidor = DataHoraServidor();
  TDateTime local = Now();
  if (servidor - kDiferencaMaximaRelogio > local || servidor + kDiferencaMaximaRelogio < local) {
    MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK}, 0);
    return;
  }
  janela->ShowModal();
}

void LibExit() {
  LiberaGlobal(F_PesquisaGlobal);
  LiberaGlobal(F_PesquisaGlobal2);
  LiberaGlobal(F_PesquisaGlobal5);
  LiberaGlobal(F_PesquisaGlobal5Report);
  LiberaGlobal(F_Erro);
  LiberaGlobal(DataModule_Library);
  dxFinalize();
}
