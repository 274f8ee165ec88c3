#include "prodsifrep.h"

#include "U_RProducao_SIF_PCP062.h"

void DBSync(int32_t, int32_t handle, int32_t) { SincronizaBiblioteca(handle); }

void Ex_F_RProducao_SIF_PCP062(int32_t, uint8_t modal) { CriaEExibeRelatorio(F_RProducao_SIF_PCP062, modal != 0); }

// Every global object goes, in the order of the table.
void LibExit() { FinalizaBiblioteca(kTodosOsObjetosGlobais); }
