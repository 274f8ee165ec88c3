/*
 * A gtest fixture that copies the process-wide FormatSettings() before each test and writes the
 * copy back after it, plus helpers that switch to comma-decimal or dot-decimal separators.
 */
#pragma once
// Tests that change the process-wide format settings put them back afterwards.
#include <gtest/gtest.h>

#include "rtl/SysUtils.h"

class FormatSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FormatSettings(); }
  void TearDown() override { FormatSettings() = saved_; }

  static void UseBrazilian() {
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    FormatSettings().DateSeparator = '/';
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  }
  // Only the two number separators change here, so the date separator and short date format stay
  // as UseBrazilian left them.
  static void UseC() {
    FormatSettings().DecimalSeparator = '.';
    FormatSettings().ThousandSeparator = ',';
  }

 private:
  TFormatSettings saved_;
};
