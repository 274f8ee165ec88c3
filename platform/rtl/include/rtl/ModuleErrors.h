#pragma once
// Errors raised while a shared library is being loaded or unloaded. Nothing may be thrown out of
// the system's loader (static constructors and destructors run inside it), so such errors are
// posted here, in the core that every module shares, and whoever loaded or unloaded the module
// takes them afterwards and shows them.
#include <vector>

#include "rtl/SysUtils.h"

QRTL_API void PostModuleError(const String& message);
// The posted messages in the order they were posted; the channel is empty afterwards.
QRTL_API std::vector<String> TakeModuleErrors();
