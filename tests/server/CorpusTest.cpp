// The statement corpus: its files are well formed, and every table, view and routine that a
// statement names exists in the database with the privileges of the role quorm_user.
#include "PgTestConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using quorm_server_test::PgTestConnection;
namespace fs = std::filesystem;

namespace {

// One .sql file of the corpus: name is the file stem, header holds the leading "-- " lines up to
// the first other line, and body holds every later line, each ending in "\n".
struct CorpusFile {
  std::string name;
  std::vector<std::string> header;  // the leading "-- " lines
  std::string body;
};

std::string lower(std::string s) {
  // Each char goes through unsigned char, because std::tolower is undefined for negative values
  // such as UTF-8 bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// ":name" used as a parameter: not after another colon ("::" is a literal colon), whole name.
bool usesParameter(const std::string& body, const std::string& name) {
  // The search restarts one past each hit, so every occurrence is tried; in "::x" the hit for x
  // follows a colon and is rejected.
  for (size_t at = body.find(":" + name); at != std::string::npos; at = body.find(":" + name, at + 1)) {
    const size_t end = at + 1 + name.size();
    // The check needs a whole name: ":id" inside ":idx" fails because 'x' continues the
    // identifier, while a name at the very end of the body is accepted.
    if ((at == 0 || body[at - 1] != ':') && (end >= body.size() || !identChar(body[end]))) return true;
  }
  return false;
}

// Checks only the YYYY-MM-DD shape (digits and two dashes), not the calendar, so "2026-13-40"
// passes.
bool isDate(const std::string& v) {
  if (v.size() != 10 || v[4] != '-' || v[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

// A name written schema.name or schema.package.routine with a schema of the ERP; a routine call
// when a parenthesis or a semicolon follows it and it is not the target of INSERT INTO or DELETE.
struct QualifiedName {
  std::string schema, name, routine;
  bool called = false;
};

// Expects lower-cased text, since it matches "quorm", "into", "delete" and "from" literally; each
// hit gives schema and name, plus routine for a third dotted part.
std::vector<QualifiedName> qualifiedNames(const std::string& body) {
  std::vector<QualifiedName> found;
  auto ident = [&](size_t& i) {
    size_t start = i;
    while (i < body.size() && identChar(body[i])) ++i;
    return body.substr(start, i - start);
  };
  for (size_t at = body.find("quorm"); at != std::string::npos; at = body.find("quorm", at + 1)) {
    // Skips hits inside a longer word, such as "xquorm.t".
    if (at > 0 && identChar(body[at - 1])) continue;
    size_t i = at;
    QualifiedName q;
    q.schema = ident(i);
    // The schema must be exactly "quorm" or start with "quorm_", so "quormx.t" is rejected.
    if (q.schema != "quorm" && q.schema.rfind("quorm_", 0) != 0) continue;
    if (i >= body.size() || body[i] != '.') continue;
    ++i;
    q.name = ident(i);
    if (q.name.empty()) continue;
    // A third part counts only when an identifier character follows the dot: "quorm.pkg.fn" yields
    // routine fn, while a trailing "quorm.t." does not.
    if (i + 1 < body.size() && body[i] == '.' && identChar(body[i + 1])) {
      ++i;
      q.routine = ident(i);
    }
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    // Walks back over whitespace and then over identifier characters to get the word before the
    // name; in "insert into quorm.t (a)" that word is "into", so the name is not a call despite
    // the parenthesis.
    size_t w = at;
    while (w > 0 && std::isspace(static_cast<unsigned char>(body[w - 1]))) --w;
    size_t wordEnd = w;
    while (w > 0 && identChar(body[w - 1])) --w;
    const std::string previous = body.substr(w, wordEnd - w);
    q.called = i < body.size() && (body[i] == '(' || body[i] == ';') && previous != "into" && previous != "delete" &&
               previous != "from";
    found.push_back(q);
    at = i;
  }
  return found;
}

// Reads the directory below QUORM_SOURCE_ROOT, or below the current directory when that is unset;
// a "-- " line after the first body line stays in the body.
std::vector<CorpusFile> readCorpus() {
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  fs::path dir = fs::path(root ? root : ".") / "tests" / "corpus" / "statements";
  std::vector<CorpusFile> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".sql") continue;
    CorpusFile f{entry.path().stem().string(), {}, {}};
    std::ifstream in(entry.path());
    std::string line;
    bool inHeader = true;
    while (std::getline(in, line)) {
      if (inHeader && line.rfind("-- ", 0) == 0) {
        f.header.push_back(line);
      } else {
        inHeader = false;
        f.body += line + "\n";
      }
    }
    files.push_back(std::move(f));
  }
  // directory_iterator order is unspecified; sorting by name keeps runs repeatable and fixes which
  // file the traces below report.
  std::sort(files.begin(), files.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
  return files;
}

TEST(StatementCorpus, FilesCarryTheirSourceAndDeclareParametersTheyUse) {
  const auto files = readCorpus();
  // At least 50 files; each one needs a first header line "-- source: ", a body that is not blank,
  // and further header lines of the form "-- param: name type value".
  ASSERT_GE(files.size(), 50u);
  const std::set<std::string> types{"float", "integer", "datetime", "string"};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    ASSERT_FALSE(f.header.empty());
    EXPECT_EQ(f.header[0].rfind("-- source: ", 0), 0u) << f.header[0];
    EXPECT_FALSE(f.body.find_first_not_of(" \n") == std::string::npos) << "no statement";
    for (size_t i = 1; i < f.header.size(); ++i) {
      std::istringstream line(f.header[i]);
      std::string dashes, tag, name, type, value;
      line >> dashes >> tag >> name >> type;
      // The value is the rest of the line after leading spaces, so it may contain spaces.
      std::getline(line >> std::ws, value);
      ASSERT_EQ(tag, "param:") << f.header[i];
      EXPECT_TRUE(types.count(type)) << f.header[i];
      if (type == "datetime") {
        EXPECT_TRUE(isDate(value)) << f.header[i];
      }
      // Body and name are both lower-cased, so the declared name is matched without regard to
      // case.
      EXPECT_TRUE(usesParameter(lower(f.body), lower(name))) << name << " is declared but not used";
    }
  }
}

TEST(StatementCorpus, EveryNamedTableAndRoutineExists) {
  // The default login enables quorm_user, so connected() already fails if enabling the role
  // failed.
  PgTestConnection db;
  ASSERT_TRUE(db.connected()) << db.error();
  std::map<std::string, std::set<std::string>> relations, routines, packages;
  for (const auto& f : readCorpus()) {
    for (const auto& q : qualifiedNames(lower(f.body))) {
      // Three parts map to a package routine, a called two-part name to a routine, and everything
      // else to a relation; each map collects the files that use the name.
      if (!q.routine.empty()) {
        packages[q.schema + "." + q.name + "." + q.routine].insert(f.name);
      } else if (q.called) {
        routines[q.schema + "." + q.name].insert(f.name);
      } else {
        relations[q.schema + "." + q.name].insert(f.name);
      }
    }
  }
  EXPECT_GE(relations.size(), 35u);
  for (const auto& [rel, users] : relations) {
    // The set is ordered, so the trace names the alphabetically first file that uses the name.
    SCOPED_TRACE(rel + " (in " + *users.begin() + ")");
    // to_regclass returns null for an unknown name instead of raising an error; a failed query
    // yields scalar's "<message>", so the mismatch shows the error.
    EXPECT_EQ(db.scalar("select to_regclass($1) is not null", {rel}), "t");
    EXPECT_EQ(db.scalar("select to_regclass($1) is not null and has_table_privilege('quorm_user', $1, 'SELECT')",
                        {rel}),
              "t");
  }
  // True only when at least one function of that name exists and every overload grants EXECUTE to
  // quorm_user; with no rows, bool_and is null, and count(*) > 0 turns that into false.
  const std::string routineExists =
      "select count(*) > 0 and bool_and(has_function_privilege('quorm_user', p.oid, 'EXECUTE')) "
      "from pg_proc p join pg_namespace n on n.oid = p.pronamespace where n.nspname = $1 and p.proname = $2";
  for (const auto& [fn, users] : routines) {
    SCOPED_TRACE(fn + " (in " + *users.begin() + ")");
    const auto dot = fn.find('.');
    EXPECT_EQ(db.scalar(routineExists, {fn.substr(0, dot), fn.substr(dot + 1)}), "t");
  }
  for (const auto& [call, users] : packages) {
    SCOPED_TRACE(call + " (in " + *users.begin() + ")");
    // A package call schema.package.routine must exist as the function package__routine in that
    // schema, e.g. quorm.pkg_quorm.get_empresa as quorm.pkg_quorm__get_empresa; the package must
    // also be registered exactly once in oracle_package.
    const auto d1 = call.find('.'), d2 = call.find('.', d1 + 1);
    const std::string schema = call.substr(0, d1), package = call.substr(d1 + 1, d2 - d1 - 1);
    EXPECT_EQ(db.scalar(routineExists, {schema, package + "__" + call.substr(d2 + 1)}), "t");
    EXPECT_EQ(db.scalar("select count(*) from quorm_compat.oracle_package where schema_name = $1 and package_name = $2",
                        {schema, package}),
              "1");
  }
}

}  // namespace
