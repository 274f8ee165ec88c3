// The tests run in the locale the environment names, as a program does once it adopts it: that
// is where a writer that formats numbers with the C library would go wrong.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "TestOpener.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  QCoreApplication app(argc, argv);
  // No test may start a desktop program.
  static xlsx_test::TestOpener opener;
  SetDesktopOpener(&opener);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
