#pragma once
// Opening a file in the desktop's program for its type. Automation objects that show a file to
// the user go through the opener in force, so tests replace it and no desktop program starts.
#include "rtl/SysUtils.h"

inline constexpr const char* kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class TDesktopOpener {
 public:
  virtual ~TDesktopOpener();
  // True when the desktop has a program for files of this MIME type. The default asks
  // xdg-mime for the type's default application (and needs xdg-open).
  virtual bool CanOpen(const String& mimeType);
  // Starts that program on the file without waiting for it; EOleException when it cannot start.
  virtual void Open(const String& fileName, const String& mimeType);
};

// The opener in force (never null); SetDesktopOpener(nullptr) restores the default. Returns the
// previous one.
TDesktopOpener* DesktopOpener();
TDesktopOpener* SetDesktopOpener(TDesktopOpener* opener);
