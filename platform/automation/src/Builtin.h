#pragma once
// The classes the layer brings with it, by programmatic identifier.
#include <utility>
#include <vector>

#include "automation/OleAuto.h"

namespace automation_impl {
std::vector<std::pair<String, TAutoClassFactory>> BuiltinClasses();
TAutoClassFactory SpreadsheetApplicationFactory();
std::vector<std::pair<String, TAutoClassFactory>> OfficeClasses();
// The opener in force must have a program for spreadsheets; EOleSysError otherwise.
void RequireSpreadsheetProgram(const String& progId);
// Case-insensitive member name test.
inline bool Is(const String& name, const char* member) { return SameText(name, member); }
}  // namespace automation_impl
