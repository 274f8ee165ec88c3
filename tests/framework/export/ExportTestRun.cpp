// The report-filter base links its translation table to the data module's dispatcher, so the
// shared data module exists for the whole run (the application frees it). The desktop opener of
// the tests comes with TestOpener.h.
#include "TestOpener.h"
#include "TestRun.h"
#include "U_Datamodule_Library.h"
#include "ui/Forms.h"

namespace {
const bool kDataModule = quorm_test::AroundTestRun(quorm_test::TestStage::InApplication, [](int&, char**) {
  DataModule_Library = NewForm<TDataModule_Library>(Application);
});
}  // namespace
