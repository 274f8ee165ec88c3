#pragma once
// The entry unit of prodsifrep: the three exported functions the host calls, the start-up block
// run at load and the routine that shows a report window.
#include <cstdint>

class TF_RProducao_SIF_PCP062;

#define PRODSIFREP_EXPORT __attribute__((visibility("default")))

extern "C" {
// Takes over the host's connection: only the second argument, the host's database handle, is read.
PRODSIFREP_EXPORT void DBSync(int32_t, int32_t handle, int32_t);
// Creates a new report window and shows it, modally when `modal` is not 0.
PRODSIFREP_EXPORT void Ex_F_RProducao_SIF_PCP062(int32_t, uint8_t modal);
// Frees the global objects and finalises the units loader; call it before unloading.
PRODSIFREP_EXPORT void LibExit();
}

// Run once at load, after every unit of the library has been initialised.
void InicializaBiblioteca();
void ExibeRelatorio(TF_RProducao_SIF_PCP062* janela, bool modal);

// How far apart the server's and the local clock may be (in days) before a modal report refuses
// to show: 3 hours.
inline constexpr double kDiferencaMaximaRelogio = 0.125;
