#pragma once
// What the search dialogs' tests share: the demo database, the driver, the messages that reach the
// application's error handler, and screenshots in the build folder.
#include <gtest/gtest.h>

#include <vector>

#include "../quorm/TestDatabase.h"
#include "Screenshots.h"
#include "ui/Forms.h"
#include "ui/TestDriver.h"

namespace quorm_test {

extern TDatabase* SearchDatabase;

struct SearchTest : ::testing::Test {
  TTestDriver ui;
  std::vector<String> errors;  // what reached the application's error handler

  void SetUp() override {
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { errors.push_back(e->Message()); });
  }
  void TearDown() override {
    Application->OnException = nullptr;
    ui.ProcessEvents();
  }

  // Saves the window under <build>/screenshots/<name>.<locale>.png and gives the file name.
  static String Screenshot(TCustomForm* form, const String& name) {
    String file = ScreenshotFile(name, true);
    EXPECT_TRUE(TTestDriver::SaveScreenshot(form, file)) << file;
    return file;
  }
};

}  // namespace quorm_test
