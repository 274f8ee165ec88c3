// main() of window tests: the Qt application object exists for the whole run, as the host
// creates it before it loads a plug-in.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/Forms.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  int rc = RUN_ALL_TESTS();
  FreeApplication();
  return rc;
}
