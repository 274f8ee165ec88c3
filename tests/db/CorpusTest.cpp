// Every statement of the corpus runs unchanged through the query layer on the demo data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DbTestSupport.h"
#include "rtl/DateUtils.h"

namespace fs = std::filesystem;

namespace {

struct CorpusParam {
  String name, type, value;
};

struct CorpusStatement {
  String file;
  String sql;
  std::vector<CorpusParam> params;
};

// The leading "--" lines of each .sql file form a header; the first other line ends it, and every
// later line, comments included, joins the body. A missing directory gives an empty list, and
// sorting by file name fixes the order that directory_iterator leaves open.
std::vector<CorpusStatement> LoadCorpus() {
  std::vector<CorpusStatement> out;
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  fs::path dir = fs::path(root ? root : ".") / "tests" / "corpus" / "statements";
  if (!fs::exists(dir)) return out;
  for (auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".sql") continue;
    CorpusStatement st;
    st.file = e.path().filename().string();
    std::ifstream in(e.path());
    String line, body;
    bool header = true;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // substr(9) drops "-- param:", so "-- param: empresa float 2" gives name empresa, type float
      // and value 2; the rest of the line, trimmed, is the value, so it may hold spaces.
      if (header && line.rfind("-- param:", 0) == 0) {
        std::istringstream ps(line.substr(9));
        CorpusParam p;
        ps >> p.name >> p.type;
        std::getline(ps, p.value);
        p.value = Trim(p.value);
        st.params.push_back(p);
        continue;
      }
      if (header && line.rfind("--", 0) == 0) continue;
      header = false;
      body += line + "\n";
    }
    st.sql = body;
    out.push_back(st);
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.file < b.file; });
  return out;
}

// The type word picks the setter, and any unknown type binds as text. A datetime value is read at
// fixed offsets as yyyy-mm-dd, so "2026-11-30 10:00" binds midnight of that day.
void Bind(TQuery* q, const CorpusParam& p) {
  TParam* t = q->ParamByName(p.name);
  if (p.type == "float") {
    t->SetAsFloat(std::stod(p.value));
  } else if (p.type == "integer") {
    t->SetAsInteger(std::stoi(p.value));
  } else if (p.type == "datetime") {
    t->SetAsDateTime(EncodeDate(static_cast<Word>(std::stoi(p.value.substr(0, 4))),
                                static_cast<Word>(std::stoi(p.value.substr(5, 2))),
                                static_cast<Word>(std::stoi(p.value.substr(8, 2)))));
  } else if (p.type == "null") {
    t->Clear();
  } else {
    t->SetAsString(p.value);
  }
}

// Only statements that start with SELECT or WITH, after leading blanks and in any case, are
// opened; every other statement is executed.
bool IsQuery(const String& sql) {
  String u = UpperCase(TrimLeft(sql));
  return u.rfind("SELECT", 0) == 0 || u.rfind("WITH", 0) == 0;
}

}  // namespace

TEST(Corpus, EveryStatementRunsOnTheDemoData) {
  auto corpus = LoadCorpus();
  ASSERT_FALSE(corpus.empty()) << "no corpus statements found";
  TestDb t;
  t.db->Open();
  // the statements of the framework run with the role that the plug-ins enable
  int ran = 0;
  for (auto& st : corpus) {
    SCOPED_TRACE(st.file);
    TQuery* q = t.Query(st.sql);
    for (auto& p : st.params) Bind(q, p);
    t.db->StartTransaction();  // leave the demo data as it was
    try {
      if (IsQuery(st.sql)) {
        q->Open();
        EXPECT_TRUE(q->Active());
        EXPECT_GT(q->FieldCount(), 0);
        int rows = 0;
        while (!q->Eof()) {
          ++rows;
          q->Next();
        }
        if (std::getenv("QUORM_CORPUS_VERBOSE")) printf("%s: %d rows\n", st.file.c_str(), rows);
        q->Close();
      } else {
        q->ExecSQL();
      }
      ++ran;
    } catch (std::exception& e) {
      ADD_FAILURE() << st.file << ": " << e.what() << "\n" << q->RewrittenSQL();
    }
    // The rollback runs whether or not the statement threw, so no statement sees another's writes.
    t.db->Rollback();
    delete q;
  }
  // ran grows only for statements that did not throw, so it equals the corpus size only when every
  // one ran.
  EXPECT_EQ(ran, static_cast<int>(corpus.size()));
}
