// The library's start-up and unload. This unit is linked after every other unit of the library
// (it sits in an archive of its own at the end of the link line), so its initialiser runs after
// theirs: InicializaBiblioteca finds every class, resource and registry of the library in place.
#include "prodsifrep.h"
#include "rtl/ModuleErrors.h"
#include "ui/Forms.h"

extern "C" {
// Referenced by the library's link options, so that the linker takes this unit in.
__attribute__((used)) int prodsifrep_startup_anchor = 0;
}

namespace {
struct Startup {
  Startup() {
    // Nothing can be thrown out of the loader: a failed start-up is posted for the host.
    try {
      InicializaBiblioteca();
    } catch (const std::exception& e) {
      PostModuleError(e.what());
    }
  }
  ~Startup() {
    // Unloading destroys the application object with every window it still owns.
    try {
      FreeApplication();
    } catch (const std::exception& e) {
      PostModuleError(e.what());
    }
  }
} startup;
}  // namespace
