// libFuzzer target: the statement rewriter on any text. Besides what the sanitizers catch, it
// checks that every quoted literal of the input reaches the server's text (the rewriter may copy
// a literal, never drop or change one) and that balanced brackets stay balanced.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "db/DB.h"
#include "db/OracleDialect.h"

using quorm::db::OracleDialect;
using quorm::db::RewriteResult;
using quorm::db::SqlStatement;

namespace {

// A scanner of its own, so that the check does not share the rewriter's mistakes: comments,
// quoted names and quoted literals (with Oracle's q'[...]' form) are skipped; the values of the
// literals are counted and the brackets outside them balanced.
struct Scan {
  std::map<std::string, int> literals;
  bool balanced = true;
};

bool IdentChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '#' || c >= 0x80;
}

// ':q' is the parameter q ('::' a colon): an odd run of colons before i.
bool AfterParamColon(const std::string& s, size_t i) {
  size_t k = 0;
  while (k < i && s[i - 1 - k] == ':') ++k;
  return k % 2 == 1;
}

Scan Read(const std::string& s) {
  Scan out;
  int depth = 0;
  size_t i = 0, n = s.size();
  while (i < n) {
    char c = s[i];
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t e = s.find("*/", i + 2);
      i = e == std::string::npos ? n : e + 2;
    } else if ((c == 'q' || c == 'Q') && i + 2 < n && s[i + 1] == '\'' && !AfterParamColon(s, i) &&
               (i == 0 || !IdentChar(static_cast<unsigned char>(s[i - 1]))) && s[i + 2] != ' ' && s[i + 2] != '\t' &&
               s[i + 2] != '\n' && s[i + 2] != '\r') {
      char open = s[i + 2];
      char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open == '<' ? '>' : open;
      size_t j = i + 3;
      while (j + 1 < n && !(s[j] == close && s[j + 1] == '\'')) ++j;
      if (j + 1 >= n) {
        out.literals[s.substr(i + 3)]++;
        i = n;
      } else {
        out.literals[s.substr(i + 3, j - i - 3)]++;
        i = j + 2;
      }
    } else if (c == '\'' || c == '"') {
      std::string value;
      size_t j = i + 1;
      while (j < n) {
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) {
            value += c;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += s[j++];
      }
      if (c == '\'') out.literals[value]++;
      i = j;
    } else if (IdentChar(static_cast<unsigned char>(c))) {
      while (i < n && IdentChar(static_cast<unsigned char>(s[i]))) ++i;
    } else {
      if (c == '(') ++depth;
      if (c == ')' && --depth < 0) out.balanced = false;
      ++i;
    }
  }
  if (depth != 0) out.balanced = false;
  return out;
}

[[noreturn]] void Fail(const char* what, const std::string& in, const std::string& out) {
  fprintf(stderr, "rewriter check failed: %s\n--- input\n%s\n--- output\n%s\n", what, in.c_str(), out.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const quorm::db::PackageSet packages{"quorm.pkg_quorm", "quorm.pkg_erro",
                                              "quorm_fis.pkg_inconsistencia_contabil"};
  const std::string sql(reinterpret_cast<const char*>(data), size);
  RewriteResult r;
  try {
    r = OracleDialect::Rewrite(sql, packages);
  } catch (const EDatabaseError&) {
    return 0;  // a refusal with a message is an answer
  }
  for (auto& st : r.statements)
    if (st.kind == SqlStatement::kSetRole) return 0;  // the password leaves the text on purpose
  const Scan in = Read(sql);
  std::string all;
  std::map<std::string, int> outLiterals;
  for (auto& st : r.statements) {
    Scan out = Read(st.text);
    if (in.balanced && !out.balanced) Fail("balanced brackets became unbalanced", sql, st.text);
    for (auto& [v, k] : out.literals) outLiterals[v] += k;
    all += st.text + "\n;\n";
  }
  for (auto& [value, count] : in.literals) {
    if (value.empty()) continue;  // '' is Oracle's Null and may become NULL
    auto it = outLiterals.find(value);
    if (it == outLiterals.end() || it->second < count) {
      fprintf(stderr, "lost literal: '%s' (%d in the input, %d in the output)\n", value.c_str(), count,
              it == outLiterals.end() ? 0 : it->second);
      Fail("a quoted literal was lost", sql, all);
    }
  }
  return 0;
}
