#pragma once
// The entry unit of costobjrep: its report export (DBSync and LibExit are declared with the rest of
// what the plug-ins share, in EntryUnit.h).
#include "EntryUnit.h"

extern "C" {
// Creates a new cost-object report window and shows it, modally when `modal` is not 0.
QUORM_PLUGIN_EXPORT void Ex_F_RConsumoObjetoCusto(int32_t, uint8_t modal);
}
