#pragma once
// What a test executable sets up around its whole run, declared by its own units and run by the one
// test main() of the suite (TestMain.cpp). Stages nest: what a stage starts is up before the next
// stage starts, and is finished after the next stage has finished.
#include <functional>

namespace quorm_test {

enum class TestStage {
  Process,        // outside the application object: the locale, a database, the desktop opener
  Application,    // the application object (window tests get it from quorm_ui_testmain)
  InApplication,  // what the application owns: the shared data module, a plug-in's globals
};

using TestStart = std::function<void(int& argc, char** argv)>;
using TestFinish = std::function<void()>;

// Registers a start (before the first test) and a finish (after the last one). Returns true, so a
// namespace-scope constant can hold it:
//   const bool kOpener = quorm_test::AroundTestRun(quorm_test::TestStage::Process, start, finish);
bool AroundTestRun(TestStage stage, TestStart start, TestFinish finish = {});

// Starts stage by stage (in the order of registration within a stage), runs the tests, then runs
// the finishes of what started, in the reverse order. A start that throws ends the run: exit 1.
int RunTests(int& argc, char** argv);

}  // namespace quorm_test
