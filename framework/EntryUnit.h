#pragma once
// What the entry units of the report plug-ins share: the start-up block run at load, the body of
// DBSync, the routine that shows a report window with its check of the server's clock, the frame of
// LibExit and the table of the global objects. A plug-in's entry unit writes its three exports as
// calls of these (see prodsifrep.cpp); the plug-in itself is made by quorm_add_report_plugin().
#include <cstdint>

#include "ui/Forms.h"

// The library's exports; everything else stays inside (the version script says so too).
#define QUORM_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// Takes over the host's connection: only the second argument, the host's database handle, is read.
QUORM_PLUGIN_EXPORT void DBSync(int32_t, int32_t handle, int32_t);
// Frees the global objects the plug-in frees at exit and finalises the units loader; call it
// before unloading.
QUORM_PLUGIN_EXPORT void LibExit();
}

// The global objects every plug-in creates at load, in this order, owned by Application. The data
// module comes last so that its creation handler finds the five windows in place; LibExit frees in
// the same order, so the data module, whose database the windows' datasets use, goes last.
enum TObjetoGlobal : unsigned {
  ogPesquisaGlobal = 1u << 0,         // F_PesquisaGlobal
  ogPesquisaGlobal2 = 1u << 1,        // F_PesquisaGlobal2
  ogPesquisaGlobal5 = 1u << 2,        // F_PesquisaGlobal5
  ogPesquisaGlobal5Report = 1u << 3,  // F_PesquisaGlobal5Report
  ogErro = 1u << 4,                   // F_Erro
  ogDataModule = 1u << 5,             // DataModule_Library
};
inline constexpr unsigned kTodosOsObjetosGlobais = (1u << 6) - 1;

// The start-up block: the units loader's initialise step, the six global objects, the short date
// format. Run once at load, after every unit of the library has been initialised.
void InicializaBiblioteca();

// The body of DBSync: the application's window handle and exception handler, then the data
// module's database adopts the host's handle and takes the session parameters and the language.
void SincronizaBiblioteca(int32_t handle);

// The frame of LibExit: for each global object named in `liberar`, in the order of the table, the
// variable is set to empty and then the object freed; then the units loader's finalise step.
void FinalizaBiblioteca(unsigned liberar);

// How far apart the server's and the local clock may be (in days) before a modal report refuses
// to show: 3 hours.
inline constexpr double kDiferencaMaximaRelogio = 0.125;

// The modal road's check: false (after the warning) when the server's clock is more than
// kDiferencaMaximaRelogio away from the local one, both comparisons strict.
bool RelogioDoServidorConfere();

// Shows a report window just created: modelessly at once, or modally after the clock check. On
// the modal road the window is freed before returning (also when the check fails or something
// throws), and `variavel`, when it still names it, is set to empty first.
template <class T>
void ExibeRelatorio(T* janela, bool modal, T*& variavel) {
  if (!modal) {
    janela->Show();
    return;
  }
  struct Liberacao {
    T* janela;
    T*& variavel;
    ~Liberacao() {
      if (variavel == janela) variavel = nullptr;
      janela->Free();
    }
  } liberacao{janela, variavel};
  if (RelogioDoServidorConfere()) janela->ShowModal();
}

// The report export's body: a new window of class T owned by Application, stored in `variavel`,
// then shown by ExibeRelatorio.
template <class T>
void CriaEExibeRelatorio(T*& variavel, bool modal) {
  Application->CreateForm(variavel);
  ExibeRelatorio(variavel, modal, variavel);
}

// The load and unload of a plug-in library (the start-up unit quorm_add_report_plugin writes holds
// one): at load it checks that every resource and class of the library fit together and runs
// InicializaBiblioteca; at unload it destroys Application with every window it still owns. Nothing
// can be thrown out of the system's loader, so failures are posted for the host.
class TCargaDaBiblioteca {
 public:
  explicit TCargaDaBiblioteca(const char* nome);
  ~TCargaDaBiblioteca();
  TCargaDaBiblioteca(const TCargaDaBiblioteca&) = delete;
  TCargaDaBiblioteca& operator=(const TCargaDaBiblioteca&) = delete;
};
