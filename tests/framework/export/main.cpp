// Windows need the application object first; no test may start a desktop program.
#include <gtest/gtest.h>

#include <QApplication>

#include "TestOpener.h"
#include "ui/Forms.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  static xlsx_test::TestOpener opener;
  SetDesktopOpener(&opener);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  FreeApplication();
  return result;
}
