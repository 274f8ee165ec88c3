// libFuzzer target: the form-resource reader and loader on any text. Every input must load or
// raise the layer's own error; the sanitizers catch the rest.
#include <QApplication>
#include <cstdlib>

#include "ui/Forms.h"
#include "ui/Registry.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String text(reinterpret_cast<const char*>(data), size);
  try {
    ParseResource("fuzz.dfm", text);
  } catch (const Exception&) {
  }
  TForm* form = new TForm(nullptr);
  try {
    LoadResourceText(form, "fuzz.dfm", text);
  } catch (const Exception&) {
  }
  delete form;
  return 0;
}
