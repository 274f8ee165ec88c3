// Window tests: the Qt application object exists for the whole run, as the host creates it before
// it loads a plug-in; the window layer's application object, with every window it still owns, is
// freed before it.
#include <QApplication>
#include <memory>

#include "TestRun.h"
#include "ui/Forms.h"

namespace {
std::unique_ptr<QApplication> app;

const bool kApplication = quorm_test::AroundTestRun(
    quorm_test::TestStage::Application, [](int& argc, char** argv) { app = std::make_unique<QApplication>(argc, argv); },
    [] {
      FreeApplication();
      app.reset();
    });
}  // namespace
