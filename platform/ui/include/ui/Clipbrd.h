/*
 * Reads, writes, clears and tests the clipboard's text through the object Clipboard() returns.
 */
#pragma once
// The clipboard's text.
#include "rtl/SysUtils.h"

class TClipboard {
 public:
  String AsText() const;
  void SetAsText(const String& text);
  void Clear();
  bool HasText() const;
};

TClipboard* Clipboard();
