#pragma once
// The grid and editor pack's units loader. Inside a shared library the pack defers its units'
// initialisation and finalisation to the loader: the library runs the initialize step first thing
// at start-up and dxFinalize last thing before it is unloaded. A library unloaded with
// finalisations still pending reports "Need call dxFinalize before free library!" through the core's
// module-error channel (rtl/ModuleErrors.h), since nothing can be thrown out of the unload itself.
#include <functional>

#include "rtl/SysUtils.h"

class TdxUnitsLoader {
 public:
  using TUnitProc = std::function<void()>;

  static TdxUnitsLoader& Instance();

  // A unit of the pack registers its initialisation and finalisation (either may be empty). A unit
  // registered after the initialize step is initialised at once.
  void AddUnit(TUnitProc initialization, TUnitProc finalization);
  // Runs the pending initialisations in registration order.
  void Initialize();
  // Runs the finalisations of the initialised units in reverse order; afterwards the loader is not
  // initialised and nothing is pending. Without a previous Initialize it does nothing.
  void Finalize();

  bool Initialized() const { return initialized_; }
  int PendingFinalizations() const { return static_cast<int>(finalizations_.size()); }

 private:
  struct Unit {
    TUnitProc initialization;
    TUnitProc finalization;
  };
  std::vector<Unit> pending_;
  std::vector<TUnitProc> finalizations_;
  bool initialized_ = false;
};

void dxInitialize();
void dxFinalize();

// The message of the unloading check.
inline constexpr const char* dxNeedFinalizeMessage = "Need call dxFinalize before free library!";
