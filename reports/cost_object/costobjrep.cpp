#include "costobjrep.h"

#include "U_RConsumoObjetoCusto.h"

void DBSync(int32_t, int32_t handle, int32_t) { SincronizaBiblioteca(handle); }

void Ex_F_RConsumoObjetoCusto(int32_t, uint8_t modal) { CriaEExibeRelatorio(F_RConsumoObjetoCusto, modal != 0); }

// F_PesquisaGlobal5Report stays with Application until the library is unloaded.
void LibExit() { FinalizaBiblioteca(kTodosOsObjetosGlobais & ~ogPesquisaGlobal5Report); }
