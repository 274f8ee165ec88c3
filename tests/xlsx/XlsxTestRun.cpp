// The tests run in the locale the environment names, as a program does once it adopts it: that
// is where a writer that formats numbers with the C library would go wrong. The automation objects
// want an application object (the workbook writer does not).
#include <QCoreApplication>
#include <clocale>
#include <memory>

#include "TestRun.h"

namespace {
std::unique_ptr<QCoreApplication> app;

const bool kLocale =
    quorm_test::AroundTestRun(quorm_test::TestStage::Process, [](int&, char**) { std::setlocale(LC_ALL, ""); });
const bool kApplication = quorm_test::AroundTestRun(
    quorm_test::TestStage::Application, [](int& argc, char** argv) { app = std::make_unique<QCoreApplication>(argc, argv); },
    [] { app.reset(); });
}  // namespace
