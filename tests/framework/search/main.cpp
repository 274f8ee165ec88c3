// Windows need the application object first; the demo database "Data_Base" is opened once, on a
// connection of the tests' own, prepared as the host prepares its connection.
#include <gtest/gtest.h>

#include <QApplication>

#include "SearchFixture.h"
#include "ui/Forms.h"

TDatabase* quorm_test::SearchDatabase = nullptr;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  auto db = quorm_test::OpenDatabase("Data_Base");
  quorm_test::Prepare(db.get(), 1);
  quorm_test::SearchDatabase = db.get();
  int result = RUN_ALL_TESTS();
  FreeApplication();
  quorm_test::SearchDatabase = nullptr;
  db.reset();
  return result;
}
