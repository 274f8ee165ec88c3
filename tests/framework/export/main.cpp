// Windows need the application object first; no test may start a desktop program.
#include <gtest/gtest.h>

#include <QApplication>

#include "TestOpener.h"
#include "U_Datamodule_Library.h"
#include "ui/Forms.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  static xlsx_test::TestOpener opener;
  SetDesktopOpener(&opener);
  // The report-filter base links its translation table to the data module's dispatcher.
  DataModule_Library = NewForm<TDataModule_Library>(Application);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  FreeApplication();
  return result;
}
