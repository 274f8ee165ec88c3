#include "EntryUnit.h"

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "i18n/Registration.h"
#include "i18n/dxUnitsLoader.h"
#include "i18n/siLang.h"
#include "report/Registration.h"
#include "rtl/ModuleErrors.h"
#include "ui/Dialogs.h"

namespace {
// The report and translation layers register their classes at load too, but their archives come
// after a plug-in's own objects on the link line, so their initialisers may run after its start-up:
// the framework, which the start-up follows, names them here (the registry takes each once).
const bool kCamadasRegistradas = (AddClassRegistrar(&RegisterReportClasses), AddClassRegistrar(&RegisterI18nClasses), true);

String& NomeDaBiblioteca() {
  static String nome = "the plug-in";
  return nome;
}

template <class T>
void Cria(T*& global) {
  global = NewForm<T>(Application);
}

template <class T>
void Libera(T*& global) {
  T* objeto = global;
  global = nullptr;
  if (objeto) objeto->Free();
}

struct TGlobal {
  TObjetoGlobal objeto;
  void (*cria)();
  void (*libera)();
};

// The table of the global objects, in the order of creation and of freeing (see EntryUnit.h).
const TGlobal kGlobais[] = {
    {ogPesquisaGlobal, [] { Cria(F_PesquisaGlobal); }, [] { Libera(F_PesquisaGlobal); }},
    {ogPesquisaGlobal2, [] { Cria(F_PesquisaGlobal2); }, [] { Libera(F_PesquisaGlobal2); }},
    {ogPesquisaGlobal5, [] { Cria(F_PesquisaGlobal5); }, [] { Libera(F_PesquisaGlobal5); }},
    {ogPesquisaGlobal5Report, [] { Cria(F_PesquisaGlobal5Report); }, [] { Libera(F_PesquisaGlobal5Report); }},
    {ogErro, [] { Cria(F_Erro); }, [] { Libera(F_Erro); }},
    {ogDataModule, [] { Cria(DataModule_Library); }, [] { Libera(DataModule_Library); }},
};

// A start-up that failed (reported to the host at load) leaves no data module; the exports then
// say so instead of running into it.
void ExigeInicializacao() {
  if (!DataModule_Library) throw Exception(NomeDaBiblioteca() + ": the library's start-up did not complete");
}
}  // namespace

void InicializaBiblioteca() {
  dxInitialize();
  for (const TGlobal& g : kGlobais) g.cria();
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

void SincronizaBiblioteca(int32_t handle) {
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

void FinalizaBiblioteca(unsigned liberar) {
  for (const TGlobal& g : kGlobais)
    if (liberar & g.objeto) g.libera();
  dxFinalize();
}

bool RelogioDoServidorConfere() {
  TDateTime servidor = DataHoraServidor();
  TDateTime local = Now();
  if (servidor - kDiferencaMaximaRelogio > local || servidor + kDiferencaMaximaRelogio < local) {
    MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning, {mbOK}, 0);
    return false;
  }
  return true;
}

TCargaDaBiblioteca::TCargaDaBiblioteca(const char* nome) {
  try {
    NomeDaBiblioteca() = nome;
    String problemas;
    for (const String& p : CheckClassesAndResources()) problemas += (problemas.empty() ? "" : "; ") + p;
    if (!problemas.empty()) throw Exception(String(nome) + ": " + problemas);
    InicializaBiblioteca();
  } catch (const std::exception& e) {
    PostModuleError(e.what());
  }
}

TCargaDaBiblioteca::~TCargaDaBiblioteca() {
  try {
    FreeApplication();
  } catch (const std::exception& e) {
    PostModuleError(e.what());
  }
}
