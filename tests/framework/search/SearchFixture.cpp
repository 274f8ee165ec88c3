// The demo database "Data_Base" is opened once for the whole run, on a connection of the tests' own
// prepared as the host prepares its connection, and closed after the windows are gone.
#include "SearchFixture.h"

#include "TestRun.h"

TDatabase* quorm_test::SearchDatabase = nullptr;

namespace {
std::unique_ptr<TDatabase> database;

const bool kDatabase = quorm_test::AroundTestRun(
    quorm_test::TestStage::Process,
    [](int&, char**) {
      database = quorm_test::OpenDatabase("Data_Base");
      quorm_test::Prepare(database.get(), 1);
      quorm_test::SearchDatabase = database.get();
    },
    [] {
      quorm_test::SearchDatabase = nullptr;
      database.reset();
    });
}  // namespace
