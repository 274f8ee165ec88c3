/*
 * Provides the runtime's exception classes and string helpers: integer parsing of decimal or
 * '$'-prefixed hexadecimal text, ASCII-only case mapping and case-insensitive comparison,
 * trimming, 1-based substring search and replacement, and single-quote quoting. The Try parsers
 * report failure by returning false and leave the output untouched. The StrTo variants wrap them
 * and raise EConvertError quoting the offending text. TryStrToInt narrows the 64-bit parser to the
 * 32-bit range, and StringReplace relies on UpperCase keeping string length.
 */
#include "rtl/SysUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

Exception::Exception(String message) : message_(std::move(message)) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return message_.c_str(); }
const char* Exception::ClassName() const noexcept { return "Exception"; }

EAbort::EAbort(String message) : Exception(std::move(message)) {}
const char* EAbort::ClassName() const noexcept { return "EAbort"; }
const char* EConvertError::ClassName() const noexcept { return "EConvertError"; }

void Abort() { throw EAbort(); }

String IntToStr(Int64 value) { return std::to_string(value); }

bool TryStrToInt64(const String& s, Int64& value) {
  // Surrounding blanks and control bytes are removed first, so " 42 " parses as 42, while an empty
  // or all-blank string fails.
  String t = Trim(s);
  if (t.empty()) return false;
  const char* b = t.c_str();
  char* e = nullptr;
  errno = 0;
  long long v = 0;
  // A leading '$' selects base 16, so "$FF" yields 255; a lone "$" is too short for this branch,
  // falls to base 10 and fails there.
  if (t.size() > 1 && t[0] == '$') {
    v = std::strtoll(b + 1, &e, 16);
  } else {
    v = std::strtoll(b, &e, 10);
  }
  // errno catches out-of-range results, and e must reach the terminator, so trailing text such as
  // "12abc" or a bare "-" rejects the whole string.
  if (errno != 0 || *e != '\0') return false;
  value = v;
  return true;
}

Int64 StrToInt64(const String& s) {
  Int64 v = 0;
  if (!TryStrToInt64(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
  return v;
}

bool TryStrToInt(const String& s, Integer& value) {
  Int64 v = 0;
  // Values outside the 32-bit range fail rather than wrap, so "3000000000" parses as Int64 but is
  // rejected here.
  if (!TryStrToInt64(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<Integer>(v);
  return true;
}

Integer StrToInt(const String& s) {
  Integer v = 0;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + s + "' is not a valid integer value");
  return v;
}

// Any parse failure, including overflow, returns def instead of throwing.
Integer StrToIntDef(const String& s, Integer def) {
  Integer v = 0;
  return TryStrToInt(s, v) ? v : def;
}

// Every byte at or below the space counts as trimmable, including tab, newline and NUL.
static bool IsTrimmed(unsigned char c) { return c <= ' '; }

String Trim(const String& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsTrimmed(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && IsTrimmed(static_cast<unsigned char>(s[e - 1]))) --e;
  // When every byte is trimmable, b meets e and the result is empty.
  return s.substr(b, e - b);
}

String TrimLeft(const String& s) {
  size_t b = 0;
  while (b < s.size() && IsTrimmed(static_cast<unsigned char>(s[b]))) ++b;
  return s.substr(b);
}

String TrimRight(const String& s) {
  size_t e = s.size();
  while (e > 0 && IsTrimmed(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(0, e);
}

// Only ASCII a-z change; bytes above 0x7F pass through, and the length never changes.
String UpperCase(const String& s) {
  String r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

String LowerCase(const String& s) {
  String r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Compares byte-wise after folding a-z to upper case, so CompareText("abc", "ABD") is -1; when one
// string is a prefix of the other, the shorter sorts first.
int CompareText(const String& a, const String& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

String StringReplace(const String& s, const String& oldPattern, const String& newPattern, unsigned flags) {
  // An empty pattern would match everywhere, so the input is returned unchanged.
  if (oldPattern.empty()) return s;
  const bool all = flags & rfReplaceAll;
  // Matches are found in the upper-cased copies, but text is copied from the original s; this
  // works because UpperCase keeps every byte position.
  const String hay = (flags & rfIgnoreCase) ? UpperCase(s) : s;
  const String needle = (flags & rfIgnoreCase) ? UpperCase(oldPattern) : oldPattern;
  String out;
  size_t from = 0;
  while (true) {
    size_t p = hay.find(needle, from);
    if (p == String::npos) break;
    out.append(s, from, p - from);
    out += newPattern;
    // Searching resumes after the match, so inserted text is never rescanned: replacing "a" with
    // "aa" in "aa" gives "aaaa".
    from = p + needle.size();
    if (!all) break;
  }
  out.append(s, from, String::npos);
  return out;
}

// Pos("lo", "Hello") is 4; an empty or absent sub gives 0.
int Pos(const String& sub, const String& s) {
  if (sub.empty()) return 0;
  size_t p = s.find(sub);
  return p == String::npos ? 0 : static_cast<int>(p) + 1;
}

String Copy(const String& s, int index, int count) {
  // An index below 1 is clamped to 1 without shortening count, and substr stops at the end, so
  // Copy("Hello", 2, 10) is "ello".
  if (index < 1) index = 1;
  if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
  return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

// Embedded quotes are doubled, so it's becomes 'it''s'.
String QuotedStr(const String& s) {
  String out = "'";
  for (char c : s) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}
