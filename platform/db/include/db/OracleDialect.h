#pragma once
// Oracle's dialect on PostgreSQL: what the server cannot parse is rewritten before it is sent.
// The rewriting works on tokens, so quoted text, quoted names and comments are never touched by
// accident; what a server object can carry (NVL, TRUNC, date arithmetic, DUAL) is left to it.
#include <unordered_set>
#include <vector>

#include "rtl/SysUtils.h"

namespace quorm::db {

// Parameters as the engine reads them: ':name' anywhere outside quoted text, comments included;
// '::' is a literal colon. Distinct names (without regard to case) in order of first occurrence.
QRTL_API std::vector<String> ParamNames(const String& sql);

struct QRTL_API SqlStatement {
  enum Kind { kQuery, kCommand, kSetRole };
  Kind kind = kCommand;
  String text;  // PostgreSQL text with $1..$n
  std::vector<String> params;  // params[k - 1]: the parameter name bound to $k (one $k per occurrence)
  // null_tests[k - 1]: $k is only tested for Null, so any type will do.
  std::vector<uint8_t> null_tests;
  // kSetRole: the role to enable and the password to check (never part of any text sent); a
  // password written as a parameter (IDENTIFIED BY :pw) is that parameter's value: params[0].
  String role;
  String password;
};

struct QRTL_API RewriteResult {
  std::vector<SqlStatement> statements;
  bool block = false;  // an anonymous BEGIN ... END block: its statements run as one
  // Quoted names written in lower case: result columns of these names keep their case.
  std::unordered_set<String> quoted_lower;
  bool ReturnsRows() const { return !block && statements.size() == 1 && statements[0].kind == SqlStatement::kQuery; }
};

// Packages of the server: "schema.package" in lower case. SCHEMA.PACKAGE.ROUTINE of a listed
// package becomes schema.package__routine(...).
using PackageSet = std::unordered_set<String>;

class QRTL_API OracleDialect {
 public:
  static RewriteResult Rewrite(const String& sql, const PackageSet& packages = {});
  // A result column's name as Oracle reports it: names the server folded to lower case come back
  // in upper case ("nome" -> "NOME"); names with capitals ("Código") are kept.
  static String FoldColumnName(const String& name, const RewriteResult& rewrite);
  // Oracle's upper case of an unquoted name (ASCII and the Latin-1 letters of UTF-8).
  static String UpperName(const String& s);
  static String LowerName(const String& s);
  // A quoted name ("..." with inner quotes doubled), as SET ROLE ... IDENTIFIED BY takes a password.
  static String QuotedIdentifier(const String& s);
};

}  // namespace quorm::db
