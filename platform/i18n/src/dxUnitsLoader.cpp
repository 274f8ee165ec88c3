#include "i18n/dxUnitsLoader.h"

#include "rtl/ModuleErrors.h"

TdxUnitsLoader& TdxUnitsLoader::Instance() {
  // Constructed on first use: units register from their own static initialisers, in any order.
  static TdxUnitsLoader loader;
  return loader;
}

void TdxUnitsLoader::AddUnit(TUnitProc initialization, TUnitProc finalization) {
  Unit unit{std::move(initialization), std::move(finalization)};
  if (!initialized_) {
    pending_.push_back(std::move(unit));
    return;
  }
  if (unit.initialization) unit.initialization();
  if (unit.finalization) finalizations_.push_back(std::move(unit.finalization));
}

void TdxUnitsLoader::Initialize() {
  initialized_ = true;
  std::vector<Unit> units = std::move(pending_);
  pending_.clear();
  for (Unit& unit : units) {
    if (unit.initialization) unit.initialization();
    if (unit.finalization) finalizations_.push_back(std::move(unit.finalization));
  }
}

void TdxUnitsLoader::Finalize() {
  if (!initialized_) return;
  while (!finalizations_.empty()) {
    TUnitProc fin = std::move(finalizations_.back());
    finalizations_.pop_back();
    fin();
  }
  initialized_ = false;
}

void dxInitialize() { TdxUnitsLoader::Instance().Initialize(); }
void dxFinalize() { TdxUnitsLoader::Instance().Finalize(); }

namespace {
// The pack's own finalisation of its loader unit: it runs when the library is unloaded (static
// destruction of this copy) and complains when the library never called dxFinalize.
struct UnloadCheck {
  UnloadCheck() { TdxUnitsLoader::Instance(); }
  ~UnloadCheck() {
    if (TdxUnitsLoader::Instance().PendingFinalizations() > 0) PostModuleError(dxNeedFinalizeMessage);
  }
};
UnloadCheck unload_check;
}  // namespace
