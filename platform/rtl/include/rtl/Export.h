#pragma once
// Symbols of the shared core library (rtl + db), used by the host and by the plug-ins, which are
// themselves built with hidden visibility.
#define QRTL_API __attribute__((visibility("default")))
