// Windows and report pages need the application object first.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/Forms.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  FreeApplication();
  return result;
}
