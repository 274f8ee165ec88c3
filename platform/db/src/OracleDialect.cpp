/*
 * Translates statement text written for Oracle into PostgreSQL-style text with numbered
 * placeholders for its named parameters. Rewrite first refuses or routes whole-statement forms:
 * empty text, over-deep brackets, unterminated quotes, SET ROLE, transaction statements and BEGIN
 * ... END blocks. Each remaining statement then goes through RewriteStatement: Lex makes flat
 * tokens, TokenRewrites renames words on them, BuildTree nests them by brackets, Process applies
 * its passes from the innermost group outwards, and Emitter prints the tree. Token texts are views
 * into the statement or into a thread-local arena, so both entry points that lex open an
 * ArenaScope and keep the statement alive while nodes exist. Groups share their contents between
 * node copies and are cloned only when written through MutGroup.
 */
#include "db/OracleDialect.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "db/DB.h"

namespace quorm::db {
namespace {

// Deeper bracket nesting than any statement of the system; the walk over the tree recurses per level.
constexpr int kMaxDepth = 1000;

// ---------------------------------------------------------------------------------------------
// Tokens and the tree of parenthesised groups

enum class K : uint8_t { Space, Comment, Str, QIdent, Ident, Num, Param, Op, LParen, RParen, Comma, Semi, Group, Raw };

struct Node;
using List = std::vector<Node>;
// The brackets printed around kids: "(" and ")" for written groups, texts such as "CAST(" and " AS
// text)" for generated ones; an unclosed group has an empty close, and AliasSubqueries appends an
// alias to close.
struct GroupData {
  std::vector<Node> kids;
  String open, close;  // a group's brackets (generated groups bring their own)
};
// Token texts point into the statement or into the arena of the rewrite in progress, so that
// copying nodes around while a statement is rebuilt allocates nothing.
thread_local std::deque<String>* g_arena = nullptr;
// Stores the string in the current arena and returns a view of it; a deque keeps references to its
// elements valid on push_back, so earlier views survive. Valid only while an ArenaScope is live on
// this thread; the view dies with that scope.
std::string_view Keep(String s) {
  g_arena->push_back(std::move(s));
  return g_arena->back();
}
// Installs a fresh arena for its lifetime and restores the previous pointer afterwards, so scopes
// nest; strings kept inside an inner scope are freed when it ends.
struct ArenaScope {
  std::deque<String> arena;
  std::deque<String>* saved;
  ArenaScope() : saved(g_arena) { g_arena = &arena; }
  ~ArenaScope() { g_arena = saved; }
};

struct Node {
  K k = K::Raw;
  std::string_view s;  // the text; for a parameter its name; for a quoted name the text with its quotes
  // A group's contents, shared between copies: outer levels copy whole subqueries around while
  // they rebuild a statement, and those copies are only read.
  std::shared_ptr<GroupData> g;
  // -1 means not yet computed, 0 no, 1 yes; mutable so IsBoundaryWord can fill it through a const
  // reference, and copies of the node carry the cached answer.
  mutable int8_t boundary = -1;  // cached: an identifier that is a keyword ending operands
};

// A non-group node reads as an empty list, so callers can walk children without checking the kind.
const List& Kids(const Node& n) {
  static const List none;
  return n.g ? n.g->kids : none;
}
// Copy-on-write: a group shared with other nodes is cloned before it is returned, so editing
// through one copy never changes the others, such as the expression group DecodePass repeats in
// every WHEN.
GroupData& MutGroup(Node& n) {
  if (!n.g)
    n.g = std::make_shared<GroupData>();
  else if (n.g.use_count() > 1)
    n.g = std::make_shared<GroupData>(*n.g);
  return *n.g;
}
List& MutKids(Node& n) { return MutGroup(n).kids; }
const String& Open(const Node& n) {
  static const String none;
  return n.g ? n.g->open : none;
}

bool IsAsciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Any byte from 0x80 up counts as a letter, so multi-byte UTF-8 names lex as one identifier; $ and
// # may follow the first character.
bool IdentStart(unsigned char c) { return IsAsciiAlpha(c) || c == '_' || c >= 0x80; }
bool IdentChar(unsigned char c) { return IdentStart(c) || IsDigit(c) || c == '$' || c == '#'; }

// Case-insensitive for ASCII letters only; bytes from 0x80 up must match exactly.
bool Ieq(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Keeps the first spelling and the order of first appearance, e.g. ":Id ... :ID" gives just "Id".
void AddName(std::vector<String>& names, const String& name) {
  for (auto& n : names)
    if (Ieq(n, name)) return;
  names.push_back(name);
}

// Reads the parameters inside a comment (the engine reads them there too) and turns '::' into ':'.
String ScanComment(std::string_view c, std::vector<String>* names) {
  String out;
  out.reserve(c.size());
  for (size_t i = 0; i < c.size(); ++i) {
    // '::' inside a comment is an escaped colon and never starts a parameter, e.g. "-- :a::b"
    // becomes "-- :a:b" with the single name a.
    if (c[i] == ':' && i + 1 < c.size() && c[i + 1] == ':') {
      out += ':';
      ++i;
    } else if (c[i] == ':' && i + 1 < c.size() && IdentChar(c[i + 1])) {
      size_t j = i + 1;
      while (j < c.size() && IdentChar(c[j])) ++j;
      if (names) AddName(*names, String(c.substr(i + 1, j - i - 1)));
      out.append(c.substr(i, j - i));
      i = j - 1;
    } else {
      out += c[i];
    }
  }
  return out;
}

// Oracle's alternative quoting q'[...]' (also {}, (), <> or any other character as delimiter):
// the end of the literal, or npos when it is not closed.
size_t QQuoteEnd(std::string_view s, size_t i) {
  // Needs q, the quote and a delimiter; a blank delimiter is not this form, and npos makes Lex
  // treat the literal as unterminated.
  if (i + 2 >= s.size()) return String::npos;
  char open = s[i + 2];
  if (open == ' ' || open == '\t' || open == '\n' || open == '\r') return String::npos;
  char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open == '<' ? '>' : open;
  // Returns the index after the closing quote, e.g. for q'[it's]' at 0 the ']' at 7 is followed by
  // a quote, giving 9.
  for (size_t j = i + 3; j + 1 < s.size(); ++j)
    if (s[j] == close && s[j + 1] == '\'') return j + 2;
  return String::npos;
}

// unterminated: set when a quoted text, a quoted name or a block comment runs to the end of the
// statement.
List Lex(const String& s, std::vector<String>* names, bool* unterminated = nullptr) {
  List out;
  out.reserve(s.size() / 3 + 8);
  size_t i = 0, n = s.size();
  std::string_view sv(s);
  // Views point into s, so the statement text must outlive the tokens.
  auto push = [&](K k, size_t from, size_t to) { out.push_back(Node{k, sv.substr(from, to - from), {}}); };
  while (i < n) {
    unsigned char c = s[i];
    size_t j = i;
    // A run of blanks becomes one Space token.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      while (j < n && (s[j] == ' ' || s[j] == '\t' || s[j] == '\r' || s[j] == '\n' || s[j] == '\f' || s[j] == '\v')) ++j;
      push(K::Space, i, j);
    } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
      while (j < n && s[j] != '\n' && s[j] != '\r') ++j;
      // The comment runs up to, not including, the line break, which becomes a Space token; its
      // text is ScanComment's result, kept in the arena.
      out.push_back(Node{K::Comment, Keep(ScanComment(sv.substr(i, j - i), names)), {}});
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t e = s.find("*/", i + 2);
      if (e == String::npos && unterminated) *unterminated = true;  // what the rewrite adds would join it
      // An unclosed block comment takes the rest of the statement.
      j = e == String::npos ? n : e + 2;
      out.push_back(Node{K::Comment, Keep(ScanComment(sv.substr(i, j - i), names)), {}});
    } else if ((c == 'q' || c == 'Q') && i + 1 < n && s[i + 1] == '\'' &&
               (i == 0 || !IdentChar(static_cast<unsigned char>(s[i - 1])))) {
      // q'[...]': the server knows only the standard form, with inner quotes doubled
      size_t e = QQuoteEnd(sv, i);
      // An unclosed q-literal takes the rest of the text and marks the statement unterminated.
      if (e == String::npos) {
        if (unterminated) *unterminated = true;
        push(K::Str, i, n);
        j = n;
      } else {
        // Rebuilt in standard form with inner quotes doubled, e.g. q'[it's]' becomes 'it''s'.
        String lit = "'";
        for (char ch : sv.substr(i + 3, e - i - 5)) {
          lit += ch;
          if (ch == '\'') lit += '\'';
        }
        lit += '\'';
        out.push_back(Node{K::Str, Keep(std::move(lit)), {}});
        j = e;
      }
    } else if (c == '\'' || c == '"') {
      // Serves quoted texts and quoted names alike: a doubled quote character belongs to the
      // content, and a missing closing quote runs the token to the end of the text.
      ++j;
      bool closed = false;
      while (j < n) {
        if (s[j] == static_cast<char>(c)) {
          if (j + 1 < n && s[j + 1] == static_cast<char>(c)) {
            j += 2;
            continue;
          }
          ++j;
          closed = true;
          break;
        }
        ++j;
      }
      if (!closed && unterminated) *unterminated = true;
      push(c == '\'' ? K::Str : K::QIdent, i, j);
    } else if (c == ':') {
      // '::' is an escaped colon and comes out as a single ':' operator, never a parameter.
      if (i + 1 < n && s[i + 1] == ':') {
        out.push_back(Node{K::Op, ":", {}});
        j = i + 2;
      } else if (i + 1 < n && IdentChar(s[i + 1])) {
        // The parameter node keeps its name without the colon; digits count as name characters, so
        // ":1" is a parameter named 1.
        j = i + 1;
        while (j < n && IdentChar(s[j])) ++j;
        out.push_back(Node{K::Param, sv.substr(i + 1, j - i - 1), {}});
        if (names) AddName(*names, String(out.back().s));
      } else if (i + 1 < n && s[i + 1] == '=') {
        // ':=' stays one operator.
        j = i + 2;
        push(K::Op, i, j);
      } else {
        j = i + 1;
        push(K::Op, i, j);
      }
    } else if (IdentStart(c)) {
      while (j < n && IdentChar(s[j])) ++j;
      // e.g. emp$# lexes as one identifier.
      push(K::Ident, i, j);
    } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
      while (j < n && IsDigit(s[j])) ++j;
      // A dot followed by another dot is left out of the number.
      if (j < n && s[j] == '.' && !(j + 1 < n && s[j + 1] == '.')) {
        ++j;
        while (j < n && IsDigit(s[j])) ++j;
      }
      // An exponent is taken only when digits follow, so "1e" lexes as the number 1 and the
      // identifier e.
      if (j < n && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && IsDigit(s[k])) {
          j = k;
          while (j < n && IsDigit(s[j])) ++j;
        }
      }
      push(K::Num, i, j);
    } else if (c == '(') {
      push(K::LParen, i, i + 1);
      j = i + 1;
    } else if (c == ')') {
      push(K::RParen, i, i + 1);
      j = i + 1;
    } else if (c == ',') {
      push(K::Comma, i, i + 1);
      j = i + 1;
    } else if (c == ';') {
      push(K::Semi, i, i + 1);
      j = i + 1;
    } else {
      // Two-character operators are matched first; any other character becomes a one-character
      // operator.
      static const char* two[] = {"||", "<=", ">=", "<>", "!=", "=>", "**", "^="};
      j = i + 1;
      if (i + 1 < n) {
        for (auto* t : two)
          if (s[i] == t[0] && s[i + 1] == t[1]) j = i + 2;
      }
      push(K::Op, i, j);
    }
    i = j;
  }
  return out;
}

// The bracket tokens themselves are dropped: each pair becomes one Group node whose open and close
// print them again, with the tokens in between as its contents.
List BuildTree(List&& flat) {
  std::vector<List> stack(1);
  std::vector<Node> opens;
  for (auto& t : flat) {
    if (t.k == K::LParen) {
      opens.push_back(Node{K::Group, {}, std::make_shared<GroupData>(GroupData{{}, "(", ")"})});
      stack.emplace_back();
    } else if (t.k == K::RParen) {
      // A ')' with no open group becomes a plain operator, so its text is still printed.
      if (opens.empty()) {
        t.k = K::Op;
        stack.back().push_back(std::move(t));
      } else {
        Node g = std::move(opens.back());
        opens.pop_back();
        g.g->kids = std::move(stack.back());
        stack.pop_back();
        stack.back().push_back(std::move(g));
      }
    } else {
      stack.back().push_back(std::move(t));
    }
  }
  while (!opens.empty()) {  // an unclosed group: keep its text as written
    Node g = std::move(opens.back());
    opens.pop_back();
    // The empty close keeps the printed text from gaining a ')' that was never written.
    g.g->close.clear();
    g.g->kids = std::move(stack.back());
    stack.pop_back();
    stack.back().push_back(std::move(g));
  }
  return std::move(stack.front());
}

// ---------------------------------------------------------------------------------------------
// Helpers over one level of the tree

bool Sig(const Node& n) { return n.k != K::Space && n.k != K::Comment; }
// Returns l.size() when only blanks and comments remain.
size_t NextSig(const List& l, size_t i) {
  while (i < l.size() && !Sig(l[i])) ++i;
  return i;
}
// Returns -1 when nothing significant lies at or before i, hence the signed type.
long PrevSig(const List& l, long i) {
  while (i >= 0 && !Sig(l[static_cast<size_t>(i)])) --i;
  return i;
}
// Only bare identifiers match, so a quoted "SELECT" is not a keyword.
inline bool IsKw(const Node& n, std::string_view kw) { return n.k == K::Ident && n.s.size() == kw.size() && Ieq(n.s, kw); }
bool IsOp(const Node& n, const char* op) { return n.k == K::Op && n.s == op; }
// This overload keeps a view of the literal itself, which lives for the whole program; the String
// overload below goes through the arena.
Node Raw(const char* lit) { return Node{K::Raw, lit, {}}; }
Node Raw(String s) { return Node{K::Raw, Keep(std::move(s)), {}}; }
Node Word(const char* lit) { return Node{K::Ident, lit, {}}; }
Node MakeGroup(String open, List kids, String close) {
  return Node{K::Group, {}, std::make_shared<GroupData>(GroupData{std::move(kids), std::move(open), std::move(close)})};
}

// Words that end an operand or start a clause.
bool IsBoundaryWord(const Node& n) {
  if (n.k != K::Ident) return false;
  if (n.boundary >= 0) return n.boundary != 0;
  static const std::unordered_set<String> words = {
      "SELECT", "FROM",   "WHERE",  "AND",     "OR",     "NOT",    "WHEN",  "THEN",    "ELSE",   "END",
      "CASE",   "ON",     "GROUP",  "ORDER",   "BY",     "HAVING", "UNION", "ALL",     "INTERSECT",
      "MINUS",  "EXCEPT", "AS",     "IN",      "IS",     "BETWEEN", "LIKE", "ESCAPE",  "DISTINCT",
      "PRIOR",  "START",  "WITH",   "CONNECT", "JOIN",   "LEFT",   "RIGHT", "INNER",   "OUTER",  "FULL",
      "CROSS",  "USING",  "INTO",   "VALUES",  "SET",    "RETURNING", "LIMIT", "OFFSET", "FETCH", "FOR",
      "EXISTS", "ANY",    "SOME",   "ASC",     "DESC",   "NULLS",  "UNIQUE", "NOCYCLE", "OVER", "PARTITION"};
  bool b = false;
  // The longest words of the set have nine letters, so longer identifiers skip the uppercase copy.
  if (n.s.size() <= 9) {
    String u(n.s);
    for (auto& c : u)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    b = words.count(u) > 0;
  }
  n.boundary = b ? 1 : 0;
  return b;
}

// A quoted name counts as a name even when it spells a keyword.
bool IsNameNode(const Node& n) { return (n.k == K::Ident && !IsBoundaryWord(n)) || n.k == K::QIdent; }

bool IsOpenParenPlus(const Node& n) {  // the outer-join mark (+)
  if (n.k != K::Group || Open(n) != "(") return false;
  const List& k = Kids(n);
  size_t i = NextSig(k, 0);
  if (i >= k.size() || !IsOp(k[i], "+")) return false;
  // Blanks and comments may surround the plus, e.g. "( + )" matches.
  return NextSig(k, i + 1) >= k.size();
}

// Nodes that can end an operand: END closes a CASE expression, and Raw text stands for a whole
// generated expression.
bool IsPrimaryEnd(const Node& n) {
  return n.k == K::Group || IsNameNode(n) || n.k == K::Str || n.k == K::Num || n.k == K::Param ||
         n.k == K::Raw || IsKw(n, "NULL") || IsKw(n, "END");
}

// Only these four chain terms into one operand; "||" and "**" end it.
bool IsArith(const Node& n) {
  return n.k == K::Op && (n.s == "+" || n.s == "-" || n.s == "*" || n.s == "/");
}

String LowerAscii(std::string_view s) {
  String r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// The name a node stands for: an identifier folded as the server folds it, a quoted name as written.
String NameOf(const Node& n) {
  // e.g. Emp gives emp, while "Emp" in quotes gives Emp.
  if (n.k == K::QIdent) {
    String r(n.s.substr(1, n.s.size() >= 2 ? n.s.size() - 2 : 0));
    return r;
  }
  return LowerAscii(n.s);
}

// Only commas of this level split, since nested ones sit inside group nodes; n commas give n + 1
// parts, empty ones included.
std::vector<List> SplitCommas(const List& l) {
  std::vector<List> parts(1);
  parts.back().reserve(l.size());
  for (auto& n : l) {
    if (n.k == K::Comma)
      parts.emplace_back();
    else
      parts.back().push_back(n);
  }
  return parts;
}

List Slice(const List& l, size_t from, size_t to) {
  if (from >= to) return {};
  return List(l.begin() + static_cast<long>(from), l.begin() + static_cast<long>(to));
}

void Append(List& out, const List& more) { out.insert(out.end(), more.begin(), more.end()); }

// A list of only blanks and comments trims to empty.
List Trimmed(const List& l) {
  size_t b = NextSig(l, 0);
  long e = PrevSig(l, static_cast<long>(l.size()) - 1);
  if (b >= l.size() || e < 0) return {};
  return Slice(l, b, static_cast<size_t>(e) + 1);
}
// Trims in place instead of copying.
List Trimmed(List&& l) {
  long e = PrevSig(l, static_cast<long>(l.size()) - 1);
  if (e < 0) return {};
  l.resize(static_cast<size_t>(e) + 1);
  size_t b = NextSig(l, 0);
  if (b > 0) l.erase(l.begin(), l.begin() + static_cast<long>(b));
  return std::move(l);
}

// True only when exactly one significant node exists; out is set only then.
bool SingleSig(const List& l, const Node** out) {
  size_t i = NextSig(l, 0);
  if (i >= l.size() || NextSig(l, i + 1) < l.size()) return false;
  *out = &l[i];
  return true;
}

// Index of the END that closes the CASE at i (same level), or npos.
size_t MatchEnd(const List& l, size_t i) {
  // The CASE at i raises depth to 1, and nested CASE ... END pairs cancel out, e.g. in "CASE WHEN
  // a THEN CASE b WHEN 1 THEN 2 END END" the second END is returned.
  int depth = 0;
  for (size_t j = i; j < l.size(); ++j) {
    if (IsKw(l[j], "CASE")) ++depth;
    if (IsKw(l[j], "END") && --depth == 0) return j;
  }
  return String::npos;
}

long MatchCase(const List& l, long i) {
  // Mirror of MatchEnd, scanning back from an END; -1 when no CASE matches.
  int depth = 0;
  for (long j = i; j >= 0; --j) {
    if (IsKw(l[static_cast<size_t>(j)], "END")) ++depth;
    if (IsKw(l[static_cast<size_t>(j)], "CASE") && --depth == 0) return j;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// DECODE -> CASE (Null matches Null)

bool IsLiteral(const List& arg) {
  const Node* n;
  return SingleSig(arg, &n) && (n->k == K::Str || n->k == K::Num);
}
bool IsNullLiteral(const List& arg) {
  const Node* n;
  return SingleSig(arg, &n) && (IsKw(*n, "NULL") || (n->k == K::Raw && n->s == "NULL"));
}
bool IsStringLiteral(const List& arg) {
  const Node* n;
  return SingleSig(arg, &n) && n->k == K::Str;
}

void DecodePass(List& l) {
  // Levels without a DECODE are left untouched, without the rebuild.
  bool any = false;
  for (auto& n : l)
    if (IsKw(n, "DECODE")) any = true;
  if (!any) return;
  List out;
  out.reserve(l.size());
  for (size_t i = 0; i < l.size(); ++i) {
    auto keep = [&] { out.push_back(std::move(l[i])); };
    if (!IsKw(l[i], "DECODE")) {
      keep();
      continue;
    }
    long p = PrevSig(l, static_cast<long>(i) - 1);
    size_t g = NextSig(l, i + 1);
    // Qualified names such as x.DECODE, and a DECODE not followed by brackets, are kept as
    // written.
    if ((p >= 0 && IsOp(l[static_cast<size_t>(p)], ".")) || g >= l.size() || l[g].k != K::Group ||
        Open(l[g]) != "(") {
      keep();
      continue;
    }
    // Process has already rewritten the argument group's contents, so nested DECODEs arrive as
    // finished groups.
    std::vector<List> args = SplitCommas(Kids(l[g]));
    // the server has a decode of its own, for other arguments: it must not be reached by mistake
    if (args.size() < 3) throw EDatabaseError("ORA-00938: not enough arguments for function DECODE");
    for (auto& a : args) a = Trimmed(std::move(a));
    const List& expr = args[0];
    // e.g. DECODE(x, 1, 'a', 2, 'b', 'z') has six arguments: two search/result pairs and a
    // default.
    size_t pairs = (args.size() - 1) / 2;
    bool hasDefault = (args.size() - 1) % 2 == 1;
    // Oracle gives every result the type of the first: a text first result makes the others text.
    bool textResults = IsStringLiteral(args[2]);
    auto result = [&](const List& r) -> List {
      // e.g. with 'one' as first result, a column n given as a later result becomes CAST(n AS
      // text); NULL results stay as they are.
      if (textResults && !IsStringLiteral(r) && !IsNullLiteral(r)) return {MakeGroup("CAST(", r, " AS text)")};
      return r;
    };
    // A searched CASE: with CASE x WHEN the server would type an untyped parameter x as text.
    List kids;
    kids.push_back(Raw("CASE"));
    const Node exprGroup = MakeGroup("(", expr, ")");  // copies share its contents
    for (size_t k = 0; k < pairs; ++k) {
      const List& search = args[1 + 2 * k];
      kids.push_back(Raw(" WHEN "));
      kids.push_back(exprGroup);
      // A NULL search value becomes IS NULL, a literal plain equality, and anything else IS NOT
      // DISTINCT FROM so NULL matches NULL; e.g. DECODE(x, 1, 'a', NULL, 'b', 'c') gives (CASE
      // WHEN (x) = 1 THEN 'a' WHEN (x) IS NULL THEN 'b' ELSE 'c' END).
      if (IsNullLiteral(search)) {
        kids.push_back(Raw(" IS NULL"));
      } else if (IsLiteral(search)) {
        kids.push_back(Raw(" = "));
        Append(kids, search);
      } else {
        kids.push_back(Raw(" IS NOT DISTINCT FROM "));
        kids.push_back(MakeGroup("(", search, ")"));
      }
      kids.push_back(Raw(" THEN "));
      Append(kids, result(args[2 + 2 * k]));
    }
    if (hasDefault) {
      kids.push_back(Raw(" ELSE "));
      Append(kids, result(args.back()));
    }
    kids.push_back(Raw(" END"));
    // The whole CASE is one bracketed group, so later passes such as ConcatPass see it as a single
    // operand.
    out.push_back(MakeGroup("(", std::move(kids), ")"));
    // Skips the argument group, which the new node replaces.
    i = g;
  }
  l = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// '||' with Null operands: Oracle ignores them (and the empty string is Null)

size_t PrimaryForward(const List& l, size_t j) {
  // Returns the index after one primary starting at j, or j itself when none starts there.
  if (j >= l.size()) return j;
  const Node& n = l[j];
  if (IsKw(n, "CASE")) {
    size_t e = MatchEnd(l, j);
    return e == String::npos ? l.size() : e + 1;
  }
  // A dotted name, possibly ending in .*, optionally followed by one group as a call's arguments,
  // e.g. s.f(x) or t.*.
  if (IsNameNode(n)) {
    size_t end = j + 1;
    for (;;) {
      size_t d = NextSig(l, end);
      if (d < l.size() && IsOp(l[d], ".")) {
        size_t m = NextSig(l, d + 1);
        if (m < l.size() && (IsNameNode(l[m]) || (l[m].k == K::Op && l[m].s == "*"))) {
          end = m + 1;
          continue;
        }
      }
      break;
    }
    size_t g = NextSig(l, end);
    if (g < l.size() && l[g].k == K::Group) end = g + 1;
    return end;
  }
  if (n.k == K::Str || n.k == K::Num || n.k == K::Param || n.k == K::Raw || n.k == K::Group || IsKw(n, "NULL"))
    return j + 1;
  return j;
}

size_t OperandEnd(const List& l, size_t j) {
  for (;;) {
    while (j < l.size() && (IsOp(l[j], "-") || IsOp(l[j], "+"))) j = NextSig(l, j + 1);
    // Leading signs are skipped, then primaries joined by arithmetic operators make one operand,
    // e.g. "-a + b * 2"; it ends at the last primary before any other node.
    size_t end = PrimaryForward(l, j);
    if (end == j) return j;
    size_t k = NextSig(l, end);
    if (k < l.size() && IsArith(l[k])) {
      j = NextSig(l, k + 1);
      continue;
    }
    return end;
  }
}

// Walks back from a node that ends a primary to where the primary starts: an END to its CASE, a
// group preceded by a name to that call's name and its qualifiers; -1 when the node cannot end an
// operand.
long PrimaryBackward(const List& l, long j) {
  const Node& n = l[static_cast<size_t>(j)];
  long s = j;
  if (IsKw(n, "END")) {
    long c = MatchCase(l, j);
    return c < 0 ? j : c;
  }
  if (n.k == K::Group) {
    long p = PrevSig(l, j - 1);
    if (p >= 0 && IsNameNode(l[static_cast<size_t>(p)])) s = p;
    else return s;
  } else if (!IsPrimaryEnd(n)) {
    return -1;
  }
  if (IsNameNode(l[static_cast<size_t>(s)])) {
    for (;;) {
      long d = PrevSig(l, s - 1);
      if (d >= 0 && IsOp(l[static_cast<size_t>(d)], ".")) {
        long m = PrevSig(l, d - 1);
        if (m >= 0 && IsNameNode(l[static_cast<size_t>(m)])) {
          s = m;
          continue;
        }
      }
      break;
    }
  }
  return s;
}

size_t OperandStart(const List& l, long j) {
  // Mirror of OperandEnd going left; a sign with nothing before it that can end a primary belongs
  // to the operand, e.g. in ", -a || b" the left operand starts at the minus.
  for (;;) {
    if (j < 0) return 0;
    long s = PrimaryBackward(l, j);
    // Nothing ends an operand at j, so the operand is empty and starts after it.
    if (s < 0) return static_cast<size_t>(j) + 1;
    long k = PrevSig(l, s - 1);
    if (k >= 0 && IsArith(l[static_cast<size_t>(k)])) {
      long k2 = PrevSig(l, k - 1);
      if (k2 >= 0 && IsPrimaryEnd(l[static_cast<size_t>(k2)])) {
        j = k2;
        continue;
      }
      return static_cast<size_t>(k);
    }
    return static_cast<size_t>(s);
  }
}

void ConcatPass(List& l) {
  bool any = false;
  for (auto& n : l)
    if (IsOp(n, "||")) any = true;
  if (!any) return;
  List out;
  out.reserve(l.size());
  for (size_t i = 0; i < l.size(); ++i) {
    if (!IsOp(l[i], "||")) {
      out.push_back(std::move(l[i]));
      continue;
    }
    // The left operand is cut from the end of out, which already holds processed nodes; then every
    // following "|| operand" joins the chain, e.g. a || b || c gives three operands.
    long lastEnd = PrevSig(out, static_cast<long>(out.size()) - 1);
    size_t start = lastEnd < 0 ? out.size() : OperandStart(out, lastEnd);
    std::vector<List> operands;
    operands.push_back(Slice(out, start, static_cast<size_t>(lastEnd + 1)));
    size_t pos = i;
    size_t end = i;
    while (pos < l.size() && IsOp(l[pos], "||")) {
      size_t b = NextSig(l, pos + 1);
      size_t e = OperandEnd(l, b);
      if (e == b) break;
      operands.push_back(Slice(l, b, e));
      end = e;
      pos = NextSig(l, e);
    }
    // Without a left operand, or when no right operand could be read, the || is kept as written.
    if (operands.size() < 2 || operands.front().empty()) {
      out.push_back(std::move(l[i]));
      continue;
    }
    // CONCAT takes at most 100 arguments: longer chains concatenate in nested calls
    constexpr size_t kMaxArgs = 90;
    auto join = [](const std::vector<List>& ops, size_t from, size_t to) {
      List kids;
      for (size_t k = from; k < to; ++k) {
        if (k > from) kids.push_back(Raw(", "));
        Append(kids, ops[k]);
      }
      return kids;
    };
    // Chains longer than 90 are grouped into nested calls, e.g. 200 operands become three inner
    // CONCATs of 90, 90 and 20 inside one outer call of three.
    while (operands.size() > kMaxArgs) {
      std::vector<List> nested;
      for (size_t k = 0; k < operands.size(); k += kMaxArgs)
        nested.push_back(List{MakeGroup("CONCAT(", join(operands, k, std::min(operands.size(), k + kMaxArgs)), ")")});
      operands = std::move(nested);
    }
    List kids = join(operands, 0, operands.size());
    // Drops the left operand already copied to out; the new group takes its place.
    out.resize(start);
    // CONCAT skips NULL arguments and NULLIF turns an empty result back into NULL, so 'a' || NULL
    // gives 'a' and NULL || '' gives NULL.
    out.push_back(MakeGroup("NULLIF(CONCAT(", std::move(kids), "), '')"));
    // The loop's increment lands on the node after the last operand; blanks between the chained
    // operands are dropped.
    i = end - 1;
  }
  l = std::move(out);
}

// ---------------------------------------------------------------------------------------------
// Oracle turns a number or a date into text where a text is wanted: in UPPER, LOWER and on the
// left of LIKE (the search dialogs search any column so)

// An operand that is text already: a text routine's result, a concatenation, a cast.
bool IsText(const List& operand) {
  size_t f = NextSig(operand, 0);
  if (f >= operand.size()) return false;
  const Node& n = operand[f];
  // Generated concatenations and casts are text already.
  if (n.k == K::Group) return Open(n).rfind("NULLIF(CONCAT(", 0) == 0 || Open(n) == "CAST(";
  static const char* text[] = {"UPPER", "LOWER", "TRIM", "LTRIM", "RTRIM", "SUBSTR", "TO_CHAR", "NVL"};
  size_t g = NextSig(operand, f + 1);
  // Otherwise the operand must be exactly a call of a listed routine, with the group as its last
  // node, e.g. TO_CHAR(d) but not TO_CHAR(d) + 1.
  if (g >= operand.size() || operand[g].k != K::Group || NextSig(operand, g + 1) < operand.size()) return false;
  for (auto* t : text)
    if (IsKw(n, t)) return true;
  return false;
}

void TextContextsPass(List& l) {
  for (size_t i = 0; i < l.size(); ++i) {
    Node& n = l[i];
    if (IsKw(n, "UPPER") || IsKw(n, "LOWER")) {
      long p = PrevSig(l, static_cast<long>(i) - 1);
      if (p >= 0 && IsOp(l[static_cast<size_t>(p)], ".")) continue;
      size_t g = NextSig(l, i + 1);
      if (g >= l.size() || l[g].k != K::Group || Open(l[g]) != "(") continue;
      const List& arg = Kids(l[g]);
      // Applies only to one argument that is not a string literal, e.g. UPPER(code) becomes
      // UPPER(CAST(code AS text)), while UPPER('x') and LOWER(a, b) stay.
      bool single = NextSig(arg, 0) < arg.size();
      for (auto& a : arg)
        if (a.k == K::Comma) single = false;
      if (!single || IsStringLiteral(arg)) continue;
      // arg refers into the group being replaced, so it is copied before the kids are overwritten.
      List inner = arg;
      MutKids(l[g]) = List{MakeGroup("CAST(", std::move(inner), " AS text)")};
    } else if (IsKw(n, "LIKE")) {
      long e = PrevSig(l, static_cast<long>(i) - 1);
      // With NOT LIKE, the operand ends before the NOT.
      if (e >= 0 && IsKw(l[static_cast<size_t>(e)], "NOT")) e = PrevSig(l, e - 1);
      if (e < 0 || !IsPrimaryEnd(l[static_cast<size_t>(e)])) continue;
      // e.g. "amount LIKE '1%'" becomes "CAST(amount AS text) LIKE '1%'"; string literals and
      // known text operands are left alone.
      size_t b = OperandStart(l, e);
      List operand = Slice(l, b, static_cast<size_t>(e) + 1);
      if (IsStringLiteral(operand) || IsText(operand)) continue;
      l.erase(l.begin() + static_cast<long>(b), l.begin() + e + 1);
      l.insert(l.begin() + static_cast<long>(b), MakeGroup("CAST(", std::move(operand), " AS text)"));
      // Nodes b through e shrank to one, so LIKE moved back by e - b; e.g. b = 2, e = 4 and LIKE
      // at 6 leaves it at 4, and the increment continues after it.
      i -= static_cast<size_t>(e) - b;  // the LIKE itself; the loop goes on after it
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Query blocks: outer joins written with (+), and START WITH ... CONNECT BY

bool IsSetOperator(const Node& n) {
  return IsKw(n, "UNION") || IsKw(n, "INTERSECT") || IsKw(n, "EXCEPT") || IsKw(n, "MINUS");
}

// kw and body differ for two-word keywords, e.g. for GROUP BY, kw is GROUP and body the node after
// BY.
struct Clause {
  enum Kind { Select, From, Where, Start, Connect, Group, Having, Order, Other } kind;
  size_t kw;    // first keyword node
  size_t body;  // first node after the keyword(s)
};

struct Block {
  size_t begin, end;
  std::vector<Clause> clauses;
  // Each clause at most once and in the order the grammar has them; a block that is not is left
  // as written, for the server to refuse.
  bool regular = true;
  // A clause's body runs to the next clause's keyword, the last one to the block's end.
  size_t BodyEnd(size_t ci) const { return ci + 1 < clauses.size() ? clauses[ci + 1].kw : end; }
  int Find(Clause::Kind k) const {
    for (size_t i = 0; i < clauses.size(); ++i)
      if (clauses[i].kind == k) return static_cast<int>(i);
    return -1;
  }
};

Block ReadBlock(const List& l, size_t begin, size_t end) {
  Block b{begin, end, {}};
  // The block begins at its SELECT, which opens the first clause.
  b.clauses.push_back({Clause::Select, begin, begin + 1});
  auto second = [&](size_t i, const char* w) -> size_t {
    size_t j = NextSig(l, i + 1);
    return (j < end && IsKw(l[j], w)) ? j : String::npos;
  };
  // Only this level's identifiers are seen, since keywords of subqueries and other brackets sit in
  // groups; only the first FROM counts, and FOR, LIMIT, OFFSET and FETCH open a clause only after
  // it.
  for (size_t i = begin + 1; i < end; ++i) {
    const Node& n = l[i];
    if (n.k != K::Ident) continue;
    size_t j;
    if (IsKw(n, "FROM") && b.Find(Clause::From) < 0)
      b.clauses.push_back({Clause::From, i, i + 1});
    else if (IsKw(n, "WHERE"))
      b.clauses.push_back({Clause::Where, i, i + 1});
    else if (IsKw(n, "START") && (j = second(i, "WITH")) != String::npos)
      b.clauses.push_back({Clause::Start, i, j + 1}), i = j;
    else if (IsKw(n, "CONNECT") && (j = second(i, "BY")) != String::npos)
      b.clauses.push_back({Clause::Connect, i, j + 1}), i = j;
    else if (IsKw(n, "GROUP") && (j = second(i, "BY")) != String::npos)
      b.clauses.push_back({Clause::Group, i, j + 1}), i = j;
    else if (IsKw(n, "HAVING"))
      b.clauses.push_back({Clause::Having, i, i + 1});
    else if (IsKw(n, "ORDER") && (j = second(i, "BY")) != String::npos)
      b.clauses.push_back({Clause::Order, i, j + 1}), i = j;
    else if ((IsKw(n, "FOR") || IsKw(n, "LIMIT") || IsKw(n, "OFFSET") || IsKw(n, "FETCH")) &&
             b.Find(Clause::From) >= 0)
      b.clauses.push_back({Clause::Other, i, i + 1});
  }
  // START and CONNECT share a rank, so either may come first; GROUP, HAVING, ORDER and the rest
  // share the last rank, and their order among themselves is not checked.
  auto rank = [](Clause::Kind k) {
    switch (k) {
      case Clause::Select: return 0;
      case Clause::From: return 1;
      case Clause::Where: return 2;
      case Clause::Start:
      case Clause::Connect: return 3;
      default: return 4;
    }
  };
  // e.g. "SELECT ... WHERE a FROM t" is irregular because the FROM ranks below the WHERE before
  // it, and a second WHERE at this level counts as a repeat.
  for (size_t i = 1; i < b.clauses.size(); ++i) {
    Clause::Kind k = b.clauses[i].kind;
    if (rank(k) < rank(b.clauses[i - 1].kind)) b.regular = false;
    for (size_t j = 0; j < i && k != Clause::Other; ++j)
      if (b.clauses[j].kind == k) b.regular = false;
  }
  return b;
}

// Splits a condition at the ANDs of its own level (not those of BETWEEN ... AND, nor inside CASE).
std::vector<List> SplitAnd(const List& l) {
  // e.g. "a BETWEEN 1 AND 5 AND b = 2" splits into "a BETWEEN 1 AND 5" and "b = 2": each BETWEEN
  // claims the next AND, and ANDs between CASE and END do not split.
  std::vector<List> parts(1);
  int between = 0, cases = 0;
  for (auto& n : l) {
    if (IsKw(n, "BETWEEN")) ++between;
    if (IsKw(n, "CASE")) ++cases;
    if (IsKw(n, "END") && cases > 0) --cases;
    if (IsKw(n, "AND") && cases == 0) {
      if (between > 0) {
        --between;
      } else {
        parts.emplace_back();
        continue;
      }
    }
    parts.back().push_back(n);
  }
  return parts;
}

bool HasOrAtTop(const List& l) {
  // ORs inside brackets sit in groups and are not seen.
  for (auto& n : l)
    if (IsKw(n, "OR")) return true;
  return false;
}

struct FromItem {
  List nodes;      // the item as written
  List source;     // the table or subquery without its alias
  String alias;    // as the server folds it
  String aliasText;
  bool complex = false;
};

FromItem ReadFromItem(const List& nodes) {
  // e.g. scott.emp e gives source scott.emp and alias e, and a bare hr.emp takes its last part,
  // emp, as alias; anything beyond a dotted name or group, an optional AS and one alias marks the
  // item complex.
  FromItem it;
  it.nodes = nodes;
  List t = Trimmed(nodes);
  for (auto& n : t)
    if (IsKw(n, "JOIN") || n.k == K::Comma) it.complex = true;
  size_t i = NextSig(t, 0);
  // An empty item, such as one between two commas, is complex.
  if (i >= t.size()) {
    it.complex = true;
    return it;
  }
  size_t nameEnd;
  String lastName;
  String lastText;
  if (t[i].k == K::Group) {
    // A group source without an alias keeps an empty alias.
    nameEnd = i + 1;
  } else if (IsNameNode(t[i])) {
    nameEnd = i + 1;
    lastName = NameOf(t[i]);
    lastText = t[i].s;
    for (;;) {
      size_t d = NextSig(t, nameEnd);
      if (d < t.size() && IsOp(t[d], ".")) {
        size_t m = NextSig(t, d + 1);
        if (m < t.size() && IsNameNode(t[m])) {
          nameEnd = m + 1;
          lastName = NameOf(t[m]);
          lastText = t[m].s;
          continue;
        }
      }
      break;
    }
  } else {
    it.complex = true;
    return it;
  }
  it.source = Slice(t, i, nameEnd);
  size_t a = NextSig(t, nameEnd);
  if (a < t.size() && IsKw(t[a], "AS")) a = NextSig(t, a + 1);
  if (a < t.size() && IsNameNode(t[a])) {
    it.alias = NameOf(t[a]);
    it.aliasText = t[a].s;
    // Anything after the alias makes the item complex.
    if (NextSig(t, a + 1) < t.size()) it.complex = true;
  } else if (a < t.size()) {
    it.complex = true;
  } else {
    it.alias = lastName;
    it.aliasText = lastText;
  }
  return it;
}

// Qualifiers (a in a.b) used in a condition, outside subqueries.
void CollectQualifiers(const List& l, std::vector<String>& out) {
  // Only the first name of a dotted chain counts, e.g. a in a.b.c, since names after a dot are
  // skipped; subqueries are not entered, and duplicates are appended as found.
  for (size_t i = 0; i < l.size(); ++i) {
    const Node& n = l[i];
    if (n.k == K::Group) {
      const List& k = Kids(n);
      size_t f = NextSig(k, 0);
      if (f < k.size() && IsKw(k[f], "SELECT")) continue;
      CollectQualifiers(k, out);
      continue;
    }
    if (!IsNameNode(n)) continue;
    size_t d = NextSig(l, i + 1);
    if (d < l.size() && IsOp(l[d], ".")) {
      long p = PrevSig(l, static_cast<long>(i) - 1);
      if (p >= 0 && IsOp(l[static_cast<size_t>(p)], ".")) continue;
      out.push_back(NameOf(n));
    }
  }
}

// e.g. "e.dept_id = d.id(+)" gives table d, cond "e.dept_id = d.id" and others {e}.
struct OuterCond {
  String table;  // the optional table's alias
  List cond;     // without the (+) marks
  std::vector<String> others;
};

// Reads a conjunct with (+) marks; false when it has none.
bool ReadOuterCond(const List& c, const std::vector<FromItem>& items, OuterCond& oc, bool& bad) {
  List cond;
  bool found = false;
  for (size_t i = 0; i < c.size(); ++i) {
    if (IsOpenParenPlus(c[i])) {
      // the column before the mark: alias.column
      long col = PrevSig(c, static_cast<long>(i) - 1);
      long dot = col >= 0 ? PrevSig(c, col - 1) : -1;
      long q = dot >= 0 ? PrevSig(c, dot - 1) : -1;
      // The mark must follow alias.column; a bare column, or marks on two different tables in one
      // conjunct, set bad, and the caller then leaves the whole block as written.
      if (q < 0 || !IsOp(c[static_cast<size_t>(dot)], ".") || !IsNameNode(c[static_cast<size_t>(q)])) {
        bad = true;
        return false;
      }
      String t = NameOf(c[static_cast<size_t>(q)]);
      if (found && t != oc.table) {
        bad = true;
        return false;
      }
      oc.table = t;
      found = true;
      // drop blanks between the column and the mark too
      while (!cond.empty() && !Sig(cond.back())) cond.pop_back();
      continue;
    }
    cond.push_back(c[i]);
  }
  if (!found) return false;
  oc.cond = Trimmed(cond);
  std::vector<String> quals;
  CollectQualifiers(cond, quals);
  // others keeps only other FROM aliases, once each; the marked table and names that are no alias
  // of this block are left out.
  for (auto& qn : quals) {
    if (qn == oc.table) continue;
    bool isAlias = false;
    for (auto& it : items)
      if (it.alias == qn) isAlias = true;
    if (!isAlias) continue;
    bool have = false;
    for (auto& o : oc.others)
      if (o == qn) have = true;
    if (!have) oc.others.push_back(qn);
  }
  return true;
}

// Rewrites the FROM and WHERE of one block when its WHERE holds (+) marks. Returns the new nodes
// of the block, or false to leave it as written.
bool RewriteOuterJoins(const List& l, const Block& b, List& out) {
  int fi = b.Find(Clause::From), wi = b.Find(Clause::Where);
  // Needs both FROM and WHERE.
  if (fi < 0 || wi < 0) return false;
  bool any = false;
  // Only marks at the WHERE's own level count; a mark inside brackets sits in a group and leaves
  // the block unchanged.
  for (size_t i = b.clauses[static_cast<size_t>(wi)].body; i < b.BodyEnd(static_cast<size_t>(wi)) && !any; ++i)
    any = IsOpenParenPlus(l[i]);
  if (!any) return false;
  List where = Slice(l, b.clauses[static_cast<size_t>(wi)].body, b.BodyEnd(static_cast<size_t>(wi)));

  std::vector<FromItem> items;
  // Every FROM item must be one table or subquery with at most an alias; a JOIN or any extra word
  // leaves the block as written.
  for (auto& part : SplitCommas(Slice(l, b.clauses[static_cast<size_t>(fi)].body, b.BodyEnd(static_cast<size_t>(fi))))) {
    items.push_back(ReadFromItem(part));
    if (items.back().complex) return false;
  }
  // A WHERE that is one OR expression with no top-level AND is left as written.
  if (HasOrAtTop(where) && SplitAnd(where).size() == 1) return false;

  std::vector<List> conjuncts = SplitAnd(where);
  std::vector<List> keep;
  std::vector<OuterCond> outer;
  for (auto& c : conjuncts) {
    OuterCond oc;
    bool bad = false;
    if (ReadOuterCond(c, items, oc, bad)) {
      bool known = false;
      for (auto& it : items)
        if (it.alias == oc.table) known = true;
      // A mark on a name that is not a FROM alias leaves the block as written.
      if (!known) return false;
      outer.push_back(std::move(oc));
    } else {
      if (bad) return false;
      keep.push_back(c);
    }
  }

  // A table marked only against constants joins nothing: its conditions are plain filters.
  for (size_t i = 0; i < outer.size();) {
    bool joins = false;
    for (auto& o : outer)
      if (o.table == outer[i].table && !o.others.empty()) joins = true;
    // e.g. when d's only marked condition is "d.active(+) = 1", it becomes an ordinary filter and
    // d stays an inner table.
    if (!joins) {
      keep.push_back(outer[i].cond);
      outer.erase(outer.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // Groups of the new FROM list: each starts as one item and grows by joins.
  struct G {
    // nodes is the group's FROM text, aliases the items it holds; joined says it already contains
    // a LEFT JOIN and needs brackets when it is not first in a CROSS JOIN.
    List nodes;
    std::vector<String> aliases;
    bool joined = false;
  };
  std::vector<G> groups;
  for (auto& it : items) groups.push_back(G{Trimmed(it.nodes), {it.alias}, false});
  auto groupOf = [&](const String& alias) -> int {
    for (size_t i = 0; i < groups.size(); ++i)
      for (auto& a : groups[i].aliases)
        if (a == alias) return static_cast<int>(i);
    return -1;
  };

  // Optional tables in an order where every table they depend on is placed before them.
  std::vector<String> order;
  // Optional tables in order of first appearance among the marked conditions.
  for (auto& oc : outer) {
    bool have = false;
    for (auto& o : order)
      if (o == oc.table) have = true;
    if (!have) order.push_back(oc.table);
  }
  std::vector<String> placed;
  std::vector<String> pending = order;
  while (!pending.empty()) {
    bool progress = false;
    // Takes the first pending table whose conditions name no table still pending, joins it, and
    // starts over; one table is placed per round.
    for (size_t pi = 0; pi < pending.size(); ++pi) {
      const String t = pending[pi];
      bool ready = true;
      for (auto& oc : outer) {
        if (oc.table != t) continue;
        for (auto& o : oc.others) {
          bool isOptional = false;
          for (auto& p : pending)
            if (p == o) isOptional = true;
          if (isOptional) ready = false;
        }
      }
      if (!ready) continue;
      // join t to the groups of the tables it depends on
      std::vector<int> deps;
      List conds;
      for (auto& oc : outer) {
        if (oc.table != t) continue;
        for (auto& o : oc.others) {
          // A dependency found in no group gives up on the block.
          int g = groupOf(o);
          if (g < 0) return false;
          bool have = false;
          for (int d : deps)
            if (d == g) have = true;
          if (!have) deps.push_back(g);
        }
        // All conditions of t join into one ON clause with AND.
        if (!conds.empty()) conds.push_back(Raw(" AND "));
        Append(conds, oc.cond);
      }
      int tg = groupOf(t);
      // t must still be a lone item, not already merged into another group.
      if (tg < 0 || groups[static_cast<size_t>(tg)].aliases.size() != 1) return false;
      // Sorted so the merged group keeps the FROM order of its parts and takes the place of the
      // earliest.
      std::sort(deps.begin(), deps.end());
      G merged;
      for (size_t k = 0; k < deps.size(); ++k) {
        G& d = groups[static_cast<size_t>(deps[k])];
        // e.g. FROM emp e, dept d WHERE e.dept_id = d.id(+) AND e.sal > 0 becomes FROM emp e LEFT
        // JOIN dept d ON e.dept_id = d.id WHERE e.sal > 0; several dependencies are first joined
        // with CROSS JOIN.
        if (k) merged.nodes.push_back(Raw(" CROSS JOIN "));
        if (k && d.joined)
          merged.nodes.push_back(MakeGroup("(", d.nodes, ")"));
        else
          Append(merged.nodes, d.nodes);
        merged.aliases.insert(merged.aliases.end(), d.aliases.begin(), d.aliases.end());
      }
      merged.nodes.push_back(Raw(" LEFT JOIN "));
      Append(merged.nodes, groups[static_cast<size_t>(tg)].nodes);
      merged.nodes.push_back(Raw(" ON "));
      Append(merged.nodes, conds);
      merged.aliases.push_back(t);
      merged.joined = true;
      // the merged group takes the place of the first group it joins
      std::vector<G> next;
      for (size_t gi = 0; gi < groups.size(); ++gi) {
        int g = static_cast<int>(gi);
        if (g == deps.front())
          next.push_back(merged);
        else if (g == tg || std::find(deps.begin(), deps.end(), g) != deps.end())
          continue;
        else
          next.push_back(std::move(groups[gi]));
      }
      groups = std::move(next);
      placed.push_back(t);
      pending.erase(pending.begin() + static_cast<long>(pi));
      progress = true;
      break;
    }
    if (!progress) return false;  // a cycle of outer joins
  }

  // The new block text starts with everything up to and including the FROM keyword.
  out = Slice(l, b.begin, b.clauses[static_cast<size_t>(fi)].body);
  out.push_back(Raw(" "));
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    if (gi) out.push_back(Raw(", "));
    Append(out, groups[gi].nodes);
  }
  out.push_back(Raw(" "));
  // what lies between FROM and WHERE in the block belongs to FROM; clauses after WHERE stay
  List kept;
  for (auto& c : keep) {
    List t = Trimmed(c);
    if (t.empty()) continue;
    if (!kept.empty()) kept.push_back(Raw(" AND "));
    Append(kept, t);
  }
  // WHERE is printed only when some filter remains.
  if (!kept.empty()) {
    out.push_back(Word("WHERE"));
    out.push_back(Raw(" "));
    Append(out, kept);
    out.push_back(Raw("\n"));
  }
  size_t after = b.BodyEnd(static_cast<size_t>(wi));
  // keep any clause between FROM and WHERE (there is none in valid text) and those after WHERE
  Append(out, Slice(l, after, b.end));
  return true;
}

// PRIOR x -> quorm_h.x; other columns of the connect condition are qualified by the table's alias.
void QualifyConnect(List& l, const String& alias, String& cycleColumn) {
  // e.g. with alias e, "PRIOR empno = mgr" becomes "quorm_h.empno = e.mgr"; names already
  // qualified, names before brackets and subqueries are left as they are.
  for (size_t i = 0; i < l.size(); ++i) {
    Node& n = l[i];
    if (n.k == K::Group) {
      const List& k = Kids(n);
      size_t f = NextSig(k, 0);
      if (f < k.size() && IsKw(k[f], "SELECT")) continue;
      QualifyConnect(MutKids(n), alias, cycleColumn);
      continue;
    }
    if (IsKw(n, "PRIOR")) {
      size_t c = NextSig(l, i + 1);
      if (c >= l.size() || !IsNameNode(l[c])) continue;
      size_t last = c;
      size_t d = NextSig(l, c + 1);
      if (d < l.size() && IsOp(l[d], ".")) {
        size_t m = NextSig(l, d + 1);
        // PRIOR a.x keeps only x.
        if (m < l.size() && IsNameNode(l[m])) last = m;
      }
      // The first PRIOR column found becomes the cycle column.
      if (cycleColumn.empty()) cycleColumn = String(l[last].s);
      Node repl = Raw("quorm_h." + String(l[last].s));
      l.erase(l.begin() + static_cast<long>(i), l.begin() + static_cast<long>(last) + 1);
      l.insert(l.begin() + static_cast<long>(i), std::move(repl));
      continue;
    }
    if (!IsNameNode(n)) continue;
    long p = PrevSig(l, static_cast<long>(i) - 1);
    if (p >= 0 && IsOp(l[static_cast<size_t>(p)], ".")) continue;
    size_t d = NextSig(l, i + 1);
    if (d < l.size() && (IsOp(l[d], ".") || l[d].k == K::Group)) {
      if (IsOp(l[d], ".")) {  // alias.column: skip the column
        size_t m = NextSig(l, d + 1);
        // Skips the column after the dot so it is not qualified too.
        if (m < l.size()) i = m;
      }
      continue;
    }
    n = Raw(alias + "." + String(n.s));
  }
}

bool RewriteConnectBy(const List& l, const Block& b, List& out) {
  int ci = b.Find(Clause::Connect);
  if (ci < 0) return false;
  int fi = b.Find(Clause::From), wi = b.Find(Clause::Where), si = b.Find(Clause::Start);
  if (fi < 0) return false;
  List fromBody = Slice(l, b.clauses[static_cast<size_t>(fi)].body, b.BodyEnd(static_cast<size_t>(fi)));
  auto parts = SplitCommas(fromBody);
  if (parts.size() != 1) return false;
  FromItem item = ReadFromItem(parts[0]);
  // A table without an alias has its last name part in alias from ReadFromItem; a subquery without
  // an alias gives up.
  if (item.complex || item.alias.empty()) return false;
  const String& a = item.aliasText;

  List connect = Slice(l, b.clauses[static_cast<size_t>(ci)].body, b.BodyEnd(static_cast<size_t>(ci)));
  {
    size_t f = NextSig(connect, 0);
    // NOCYCLE is dropped; the CYCLE clause below guards against loops whenever a PRIOR column
    // exists.
    if (f < connect.size() && IsKw(connect[f], "NOCYCLE")) connect.erase(connect.begin() + static_cast<long>(f));
  }
  String cycleColumn;
  QualifyConnect(connect, a, cycleColumn);

  // the clause that ends the hierarchical part: whichever of START/CONNECT comes last
  size_t hierEnd = b.BodyEnd(static_cast<size_t>(std::max(ci, si)));
  // The keyword of the earlier of START and CONNECT, where the hierarchical part begins.
  size_t firstHier = b.clauses[static_cast<size_t>(si >= 0 ? std::min(si, ci) : ci)].kw;

  out = Slice(l, b.begin, b.clauses[static_cast<size_t>(fi)].body);
  // e.g. FROM emp e START WITH mgr IS NULL CONNECT BY PRIOR empno = mgr becomes FROM (WITH
  // RECURSIVE quorm_h AS (SELECT e.*, 1 AS quorm_level FROM emp e WHERE mgr IS NULL UNION ALL
  // SELECT e.*, quorm_h.quorm_level + 1 FROM emp e JOIN quorm_h ON quorm_h.empno = e.mgr) CYCLE
  // empno ...) e, so the rest of the block still reads rows through e.
  out.push_back(Raw(" (WITH RECURSIVE quorm_h AS (SELECT " + a + ".*, 1 AS quorm_level FROM "));
  Append(out, item.source);
  out.push_back(Raw(" " + a));
  // Without START WITH, every row of the table is a root.
  if (si >= 0) {
    out.push_back(Raw(" WHERE "));
    Append(out, Trimmed(Slice(l, b.clauses[static_cast<size_t>(si)].body, b.BodyEnd(static_cast<size_t>(si)))));
  }
  out.push_back(Raw(" UNION ALL SELECT " + a + ".*, quorm_h.quorm_level + 1 FROM "));
  Append(out, item.source);
  out.push_back(Raw(" " + a + " JOIN quorm_h ON "));
  Append(out, Trimmed(connect));
  out.push_back(Raw(")"));
  // The server's CYCLE clause marks rows that revisit a value of the cycle column, and the outer
  // select filters those rows out.
  if (!cycleColumn.empty())
    out.push_back(Raw(" CYCLE " + cycleColumn + " SET quorm_cycle USING quorm_path SELECT * FROM quorm_h WHERE NOT quorm_cycle) " + a));
  else
    out.push_back(Raw(" SELECT * FROM quorm_h) " + a));
  // A WHERE before the hierarchical clauses is copied after the derived table; one after them is
  // part of the tail copied from hierEnd, so either way it filters the hierarchy's rows.
  if (wi >= 0 && b.clauses[static_cast<size_t>(wi)].kw < firstHier) {
    out.push_back(Raw(" "));
    Append(out, Slice(l, b.clauses[static_cast<size_t>(wi)].kw, b.BodyEnd(static_cast<size_t>(wi))));
  } else {
    out.push_back(Raw("\n"));
  }
  Append(out, Slice(l, hierEnd, b.end));
  return true;
}

// thread_local, so rewrites on different threads keep separate counts.
thread_local int g_alias_seq = 0;  // aliases given to subqueries, counted per statement

// A group whose first significant node is SELECT, WITH or another group, as in ((SELECT ...) UNION
// (SELECT ...)).
bool IsSubquery(const Node& n) {
  if (n.k != K::Group) return false;
  const List& k = Kids(n);
  size_t f = NextSig(k, 0);
  return f < k.size() && (IsKw(k[f], "SELECT") || IsKw(k[f], "WITH") || k[f].k == K::Group);
}

// Oracle lets a subquery in FROM go without an alias; this server wants one.
void AliasSubqueries(List& l, const Block& b, int& seq) {
  int fi = b.Find(Clause::From);
  if (fi < 0) return;
  size_t from = b.clauses[static_cast<size_t>(fi)].body, to = b.BodyEnd(static_cast<size_t>(fi));
  // Walks the FROM body backwards; a subquery not followed by a name or AS gets one, e.g. FROM
  // (SELECT 1 FROM dual) becomes FROM (SELECT 1 FROM dual) quorm_s1; keywords such as JOIN are no
  // names, so a subquery before them is aliased too.
  for (size_t i = to; i-- > from;) {
    if (!IsSubquery(l[i])) continue;
    size_t nx = NextSig(l, i + 1);
    if (nx < to && (IsNameNode(l[nx]) || IsKw(l[nx], "AS"))) continue;
    MutGroup(l[i]).close += " quorm_s" + std::to_string(++seq) + " ";
  }
}

// A result name written without AS: Oracle takes any word there, this server only with AS.
void SelectAliasesWithAs(List& l, const Block& b) {
  int fi = b.Find(Clause::From);
  // The select list runs from after SELECT to the FROM keyword, or to the end of the first
  // clause's body when there is no FROM.
  size_t from = b.clauses[0].body, to = fi >= 0 ? b.clauses[static_cast<size_t>(fi)].kw : b.BodyEnd(0);
  std::vector<size_t> ends;
  for (size_t i = from; i < to; ++i)
    if (l[i].k == K::Comma) ends.push_back(i);
  ends.push_back(to);
  size_t start = from;
  std::vector<size_t> inserts;
  for (size_t e : ends) {
    long last = PrevSig(l, static_cast<long>(e) - 1);
    // An item ending in a plain word after something that can end an operand gets AS before the
    // word, e.g. "sal * 12 annual" or "CASE ... END total"; "e.name", "DISTINCT x" and a lone
    // column keep their form, since a dot, a keyword or nothing comes before.
    if (last >= static_cast<long>(start) && l[static_cast<size_t>(last)].k == K::Ident &&
        !IsBoundaryWord(l[static_cast<size_t>(last)]) && !IsKw(l[static_cast<size_t>(last)], "NULL")) {
      long prev = PrevSig(l, last - 1);
      bool interval = false;
      // Items with INTERVAL are skipped, since a trailing word there can be its unit, as in
      // INTERVAL '1' DAY.
      for (size_t i = start; i < e; ++i)
        if (IsKw(l[i], "INTERVAL")) interval = true;
      if (prev >= static_cast<long>(start) && !interval && IsPrimaryEnd(l[static_cast<size_t>(prev)]))
        inserts.push_back(static_cast<size_t>(last));
    }
    start = e + 1;
  }
  // Each replacement is one node for one, so the indices collected above stay valid; the Raw node
  // keeps the word's spelling.
  for (size_t i : inserts) l[i] = Raw("AS " + String(l[i].s));
}

void QueryPass(List& l) {
  // blocks of this level: from a SELECT to the next set operator (or the end)
  std::vector<std::pair<size_t, size_t>> blocks;
  // A block starts at the first SELECT after a set operator and ends at the next one; SELECTs of
  // subqueries sit in groups and are not seen.
  size_t start = String::npos;
  for (size_t i = 0; i < l.size(); ++i) {
    if (IsKw(l[i], "SELECT") && start == String::npos) start = i;
    if (IsSetOperator(l[i]) && start != String::npos) {
      blocks.push_back({start, i});
      start = String::npos;
    }
  }
  if (start != String::npos) blocks.push_back({start, l.size()});
  // Blocks are handled last first, so replacing one block's nodes does not move the indices of
  // blocks still to do.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    size_t end = it->second;
    Block b = ReadBlock(l, it->first, end);
    SelectAliasesWithAs(l, b);  // both change nodes in place
    AliasSubqueries(l, b, g_alias_seq);
    // An irregular block gets its aliases but neither the join nor the hierarchy rewrite.
    if (!b.regular) continue;
    List repl;
    bool changed = false;
    if (RewriteOuterJoins(l, b, repl)) {
      l.erase(l.begin() + static_cast<long>(b.begin), l.begin() + static_cast<long>(b.end));
      l.insert(l.begin() + static_cast<long>(b.begin), std::make_move_iterator(repl.begin()),
               std::make_move_iterator(repl.end()));
      size_t newEnd = b.begin + repl.size();
      // The block is read again over the new nodes, so RewriteConnectBy sees the clause positions
      // as they are now.
      b = ReadBlock(l, b.begin, newEnd);
      changed = true;
    }
    if (RewriteConnectBy(l, b, repl)) {
      l.erase(l.begin() + static_cast<long>(b.begin), l.begin() + static_cast<long>(b.end));
      l.insert(l.begin() + static_cast<long>(b.begin), repl.begin(), repl.end());
      changed = true;
    }
    (void)changed;
  }
}

void Process(List& l) {
  // Innermost groups are processed first, so each pass sees rewritten subexpressions as finished
  // groups; the recursion depth is bounded by the bracket check in Rewrite.
  for (auto& n : l)
    if (n.k == K::Group) Process(MutKids(n));
  // DECODE comes before ||, so a converted DECODE is a single group operand for ConcatPass, and
  // QueryPass runs last, over the rewritten expressions.
  DecodePass(l);
  ConcatPass(l);
  TextContextsPass(l);
  QueryPass(l);
}

// ---------------------------------------------------------------------------------------------
// Token rewrites: names, SYSDATE, USER, package routines, '' and MINUS

bool HasLower(std::string_view s) {
  // Besides ASCII, it checks two-byte UTF-8 characters whose first byte is 0xC3, the accented
  // Latin letters, stepping over their second byte; other non-ASCII characters count as neither
  // case.
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 'a' && c <= 'z') return true;
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[i + 1];
      if (d >= 0xA0 && d <= 0xBF && d != 0xB7) return true;
      ++i;
    }
  }
  return false;
}
bool HasUpper(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c >= 'A' && c <= 'Z') return true;
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[i + 1];
      if (d >= 0x80 && d <= 0x9E && d != 0x97) return true;
      ++i;
    }
  }
  return false;
}

// Runs on the flat tokens before BuildTree, so brackets are still LParen tokens here.
void TokenRewrites(List& t, const PackageSet& packages, RewriteResult& rr) {
  for (size_t i = 0; i < t.size(); ++i) {
    Node& n = t[i];
    if (n.k == K::QIdent) {
      String inner(n.s.substr(1, n.s.size() >= 2 ? n.s.size() - 2 : 0));
      // e.g. "EMP" becomes "emp"; a name written all in lower case is remembered in quoted_lower
      // for FoldColumnName, and mixed case is kept as written.
      if (!HasLower(inner)) {
        // "NOME" is Oracle's NOME, which the server holds as nome
        n.s = Keep("\"" + OracleDialect::LowerName(inner) + "\"");
      } else if (!HasUpper(inner)) {
        rr.quoted_lower.insert(inner);
      }
      continue;
    }
    // Oracle treats the empty string as NULL.
    if (n.k == K::Str && n.s == "''") {
      n = Word("NULL");
      continue;
    }
    if (n.k != K::Ident) continue;
    long p = PrevSig(t, static_cast<long>(i) - 1);
    bool afterDot = p >= 0 && IsOp(t[static_cast<size_t>(p)], ".");
    // A word after a dot is a column or member name and keeps its meaning.
    if (afterDot) continue;
    size_t nx = NextSig(t, i + 1);
    bool beforeParen = nx < t.size() && t[nx].k == K::LParen;
    bool beforeDot = nx < t.size() && IsOp(t[nx], ".");
    if (Ieq(n.s, "SYSDATE") && !beforeParen && !beforeDot) {
      n = Raw("quorm_compat.sysdate()");
    } else if (Ieq(n.s, "USER") && !beforeParen && !beforeDot) {
      // USER stays a word after CREATE, ALTER, DROP or CURRENT.
      bool ddl = p >= 0 && (IsKw(t[static_cast<size_t>(p)], "CREATE") || IsKw(t[static_cast<size_t>(p)], "ALTER") ||
                            IsKw(t[static_cast<size_t>(p)], "DROP") || IsKw(t[static_cast<size_t>(p)], "CURRENT"));
      if (!ddl) n = Raw("quorm_compat.oracle_user()");
    } else if (Ieq(n.s, "MINUS") && !beforeParen && !beforeDot) {
      n = Word("EXCEPT");
    } else if (beforeDot && !packages.empty()) {
      // schema . package . routine
      size_t b = NextSig(t, nx + 1);
      if (b >= t.size() || t[b].k != K::Ident) continue;
      size_t d2 = NextSig(t, b + 1);
      if (d2 >= t.size() || !IsOp(t[d2], ".")) continue;
      size_t c = NextSig(t, d2 + 1);
      if (c >= t.size() || t[c].k != K::Ident) continue;
      // e.g. app.util.now with app.util in packages becomes app.util__now(), with brackets added
      // only when no argument list follows; key and replacement are lower-cased.
      String key = LowerAscii(n.s) + "." + LowerAscii(t[b].s);
      if (!packages.count(key)) continue;
      size_t after = NextSig(t, c + 1);
      bool call = after < t.size() && t[after].k == K::LParen;
      Node repl = Raw(LowerAscii(n.s) + "." + LowerAscii(t[b].s) + "__" + LowerAscii(t[c].s) + (call ? "" : "()"));
      // The three names and two dots shrink to one node, and the scan goes on after it.
      t.erase(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(c) + 1);
      t.insert(t.begin() + static_cast<long>(i), std::move(repl));
    }
  }
  // DELETE without FROM
  size_t f = NextSig(t, 0);
  // e.g. "DELETE emp WHERE id = 1" becomes "DELETE FROM emp WHERE id = 1".
  if (f < t.size() && IsKw(t[f], "DELETE")) {
    size_t nx = NextSig(t, f + 1);
    if (nx < t.size() && !IsKw(t[nx], "FROM")) {
      t.insert(t.begin() + static_cast<long>(f) + 1, Word(" FROM"));
    }
  }
}

// A parameter that stands alone before IS [NOT] NULL: its type does not matter, so it travels as
// text instead of costing the server a failed attempt to infer one.
bool BeforeNullTest(const List& l, size_t i) {
  auto rawStarts = [](const Node& n, const char* w) {
    size_t b = n.s.find_first_not_of(' ');
    return b != std::string_view::npos && n.s.size() - b >= std::strlen(w) && Ieq(n.s.substr(b, std::strlen(w)), w);
  };
  size_t q = NextSig(l, i + 1);
  if (q >= l.size()) return false;
  // The test may be written as tokens or come from DecodePass as generated text such as " IS
  // NULL"; rawStarts skips its leading blanks.
  if (l[q].k == K::Raw) {
    if (!rawStarts(l[q], "IS NULL") && !rawStarts(l[q], "IS NOT NULL")) return false;
  } else {
    if (!IsKw(l[q], "IS")) return false;
    size_t r = NextSig(l, q + 1);
    if (r < l.size() && IsKw(l[r], "NOT")) r = NextSig(l, r + 1);
    if (r >= l.size() || !IsKw(l[r], "NULL")) return false;
  }
  // Before the parameter there must be nothing, a comma, a keyword or generated text ending in
  // one, e.g. "WHERE :p IS NULL" qualifies while "x + :p IS NULL" does not.
  long p = PrevSig(l, static_cast<long>(i) - 1);
  if (p < 0) return true;
  const Node& pn = l[static_cast<size_t>(p)];
  if (pn.k == K::Comma || IsBoundaryWord(pn)) return true;
  if (pn.k == K::Raw) {  // generated text ending in a keyword, as " WHEN "
    std::string_view t = pn.s;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // The last word of generated text follows a blank or bracket, e.g. " WHEN " gives WHEN.
    size_t w = t.find_last_of(" (");
    Node word{K::Ident, w == std::string_view::npos ? t : t.substr(w + 1), {}};
    return !word.s.empty() && IsBoundaryWord(word);
  }
  return false;
}

// params holds the parameter name of each placeholder in order, and null_tests flags, at the same
// index, which of them stand alone before a null test.
struct Emitter {
  String out;
  std::vector<String> params;
  std::vector<uint8_t> null_tests;
  bool line_comment_open = false;  // the output ends in a line comment
  // A line comment ends at the line's end: what the rewrite puts after it must not join it.
  void Put(std::string_view s) {
    if (s.empty()) return;
    // e.g. output ending in "-- note" followed by generated " AND x" gets a line break first.
    if (line_comment_open && s[0] != '\n' && s[0] != '\r') out += '\n';
    line_comment_open = false;
    out += s;
  }
  // Every occurrence of a parameter is a placeholder of its own, so that each takes the type its
  // place needs (one name bound into a text and a number column).
  void Emit(const List& l, bool nullTest = false) {
    for (size_t i = 0; i < l.size(); ++i) {
      const Node& n = l[i];
      switch (n.k) {
        case K::Group: {
          const Node* only = nullptr;
          // A group holding only a parameter, as DecodePass makes in " WHEN (:p) IS NULL", passes
          // the test result down to that parameter.
          bool inner = n.g->open == "(" && SingleSig(n.g->kids, &only) && only->k == K::Param && BeforeNullTest(l, i);
          Put(n.g->open);
          Emit(n.g->kids, inner);
          Put(n.g->close);
          break;
        }
        case K::Param:
          params.emplace_back(n.s);
          null_tests.push_back(nullTest || BeforeNullTest(l, i));
          // e.g. ":a = :a" prints "$1 = $2" with params {a, a}.
          Put("$" + std::to_string(params.size()));
          break;
        case K::Comment:
          Put(n.s);
          // Put has just cleared the flag; only a line comment sets it again, since block comments
          // close themselves.
          line_comment_open = n.s.rfind("--", 0) == 0;
          break;
        default:
          Put(n.s);
      }
    }
  }
};

// Also a query in brackets, as in (SELECT ...) UNION (SELECT ...).
bool StartsQuery(const List& tree) {
  size_t f = NextSig(tree, 0);
  if (f >= tree.size()) return false;
  if (IsKw(tree[f], "SELECT") || IsKw(tree[f], "WITH")) return true;
  if (tree[f].k == K::Group) return StartsQuery(Kids(tree[f]));
  return false;
}

SqlStatement RewriteStatement(List tokens, const PackageSet& packages, RewriteResult& rr, bool call) {
  // a trailing ';' ends the statement
  long last = PrevSig(tokens, static_cast<long>(tokens.size()) - 1);
  // The ';' and whatever follows it, only blanks and comments, are cut.
  if (last >= 0 && tokens[static_cast<size_t>(last)].k == K::Semi) tokens.erase(tokens.begin() + last, tokens.end());
  if (call) {
    // a procedure call: name [ (args) ] -> SELECT name(args)
    size_t f = NextSig(tokens, 0);
    // e.g. proc(1) becomes SELECT proc(1) and log_it becomes SELECT log_it(); this runs before
    // TokenRewrites, so a package routine that got brackets here gets no second pair.
    tokens.insert(tokens.begin() + static_cast<long>(f), Raw("SELECT "));
    long e = PrevSig(tokens, static_cast<long>(tokens.size()) - 1);
    if (e >= 0 && tokens[static_cast<size_t>(e)].k != K::RParen) {
      tokens.push_back(Node{K::LParen, "(", {}});
      tokens.push_back(Node{K::RParen, ")", {}});
    }
  }
  TokenRewrites(tokens, packages, rr);
  // Each statement of a block names its subqueries from quorm_s1 on.
  g_alias_seq = 0;
  List tree = BuildTree(std::move(tokens));
  Process(tree);
  SqlStatement st;
  st.kind = StartsQuery(tree) ? SqlStatement::kQuery : SqlStatement::kCommand;
  Emitter em;
  em.out.reserve(4096);
  em.Emit(tree);
  st.text = std::move(em.out);
  st.params = std::move(em.params);
  st.null_tests = std::move(em.null_tests);
  return st;
}

bool IsCallStatement(const List& t) {
  size_t f = NextSig(t, 0);
  // A first word that is none of these statement words is taken as a procedure call; text starting
  // otherwise, such as with a quoted name, is not.
  if (f >= t.size() || t[f].k != K::Ident) return false;
  static const char* sql[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "MERGE", "SET",
                              "COMMIT", "ROLLBACK", "LOCK", "CALL", "SAVEPOINT", "TRUNCATE"};
  for (auto* w : sql)
    if (IsKw(t[f], w)) return false;
  return true;
}

bool IsNullStatement(const List& t) {
  size_t f = NextSig(t, 0);
  // A lone NULL is the empty statement of a block.
  return f < t.size() && IsKw(t[f], "NULL") && NextSig(t, f + 1) >= t.size();
}

String Unquote(const Node& n) {
  if (n.k == K::QIdent || n.k == K::Str) {
    // e.g. 'pa''ss' gives pa'ss; other nodes come back as written.
    String inner(n.s.substr(1, n.s.size() >= 2 ? n.s.size() - 2 : 0));
    String q(1, n.s[0]);
    String out;
    for (size_t i = 0; i < inner.size(); ++i) {
      out += inner[i];
      if (inner[i] == n.s[0] && i + 1 < inner.size() && inner[i + 1] == n.s[0]) ++i;
    }
    return out;
  }
  return String(n.s);
}

}  // namespace

std::vector<String> ParamNames(const String& sql) {
  // Only lexes: the names of every parameter, those in comments included, in order of first
  // appearance and unique regardless of case; the arena holds the comment texts Lex keeps.
  ArenaScope arena;
  std::vector<String> names;
  Lex(sql, &names);
  return names;
}

String OracleDialect::QuotedIdentifier(const String& s) {
  String out = "\"";
  // e.g. ab"c becomes "ab""c".
  for (char c : s) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

String OracleDialect::UpperName(const String& s) {
  String r = s;
  // ASCII letters plus the accented Latin letters of two-byte UTF-8 characters starting with 0xC3;
  // other bytes are left as they are.
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = r[i];
    if (c >= 'a' && c <= 'z') {
      r[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char d = r[i + 1];
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
      ++i;
    }
  }
  return r;
}

String OracleDialect::LowerName(const String& s) {
  String r = s;
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = r[i];
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < r.size()) {
      unsigned char d = r[i + 1];
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return r;
}

String OracleDialect::FoldColumnName(const String& name, const RewriteResult& rewrite) {
  // Unquoted names come back in upper case, e.g. ename becomes ENAME, while Ename, or ename
  // written quoted in lower case in the statement, is kept.
  if (HasUpper(name) || rewrite.quoted_lower.count(name)) return name;
  return UpperName(name);
}

RewriteResult OracleDialect::Rewrite(const String& sql, const PackageSet& packages) {
  // the client library ends a statement at a NUL: what follows would be lost without a word
  if (sql.find('\0') != String::npos) throw EDatabaseError("The statement text holds a NUL character");
  ArenaScope arena;
  RewriteResult rr;
  bool unterminated = false;
  // No names are collected here; Emitter numbers the parameters later.
  List tokens = Lex(sql, nullptr, &unterminated);
  size_t f = NextSig(tokens, 0);
  // Blank or comment-only text is refused.
  if (f >= tokens.size()) throw EDatabaseError("ORA-00900: invalid SQL statement (the statement is empty)");
  {
    // Depth is counted on the flat tokens before any tree exists, so the recursive passes never
    // see deeper nesting; a stray ')' does not take the count below zero.
    int depth = 0;
    for (auto& t : tokens) {
      if (t.k == K::LParen && ++depth > kMaxDepth)
        throw EDatabaseError("The statement nests brackets more than " + std::to_string(kMaxDepth) + " levels deep");
      if (t.k == K::RParen && depth > 0) --depth;
    }
  }
  if (unterminated) {
    // a quoted text or name that never ends: nothing can be read safely, so the text goes as it
    // is (parameters bound) and the server's error comes back
    SqlStatement st;
    // Printed as lexed, with no tree and no rewrites, but parameters still become numbered
    // placeholders.
    st.kind = StartsQuery(tokens) ? SqlStatement::kQuery : SqlStatement::kCommand;
    Emitter em;
    em.Emit(tokens);
    st.text = std::move(em.out);
    st.params = std::move(em.params);
    st.null_tests = std::move(em.null_tests);
    rr.statements.push_back(std::move(st));
    return rr;
  }

  // SET ROLE role IDENTIFIED BY password
  if (IsKw(tokens[f], "SET")) {
    size_t r = NextSig(tokens, f + 1);
    if (r < tokens.size() && IsKw(tokens[r], "ROLE")) {
      size_t name = NextSig(tokens, r + 1);
      size_t idb = name < tokens.size() ? NextSig(tokens, name + 1) : tokens.size();
      size_t by = idb < tokens.size() ? NextSig(tokens, idb + 1) : tokens.size();
      size_t pw = by < tokens.size() ? NextSig(tokens, by + 1) : tokens.size();
      // e.g. SET ROLE Admin IDENTIFIED BY pw1 gives role admin and password pw1; the text names
      // only the quoted role, and the password travels in st.password or as the bound parameter.
      if (pw < tokens.size() && IsKw(tokens[idb], "IDENTIFIED") && IsKw(tokens[by], "BY") &&
          (tokens[name].k == K::Ident || tokens[name].k == K::QIdent)) {
        SqlStatement st;
        st.kind = SqlStatement::kSetRole;
        st.role = tokens[name].k == K::QIdent ? Unquote(tokens[name]) : LowerAscii(tokens[name].s);
        if (tokens[pw].k == K::QIdent || tokens[pw].k == K::Str) {
          st.password = Unquote(tokens[pw]);
        } else if (tokens[pw].k == K::Param) {
          st.params.emplace_back(tokens[pw].s);  // the password is the parameter's value
          st.null_tests.push_back(0);
        } else {
          // an unquoted password runs to the next blank (one that starts with a digit reads as
          // several tokens); '::' is a colon, as everywhere in the text
          for (size_t i = pw; i < tokens.size() && Sig(tokens[i]) && tokens[i].k != K::Semi; ++i)
            st.password += tokens[i].k == K::Param ? ":" + String(tokens[i].s) : String(tokens[i].s);
        }
        st.text = "SET ROLE " + QuotedIdentifier(st.role);
        rr.statements.push_back(std::move(st));
        return rr;
      }
    }
  }

  // A transaction begun by a statement would run behind the database's back: its writes would be
  // lost when the connection ends. Oracle has no such statement either.
  bool txStatement = false;
  if (IsKw(tokens[f], "START")) {
    size_t nx = NextSig(tokens, f + 1);
    txStatement = nx < tokens.size() && IsKw(tokens[nx], "TRANSACTION");
  }
  if (IsKw(tokens[f], "BEGIN")) {
    size_t nx = NextSig(tokens, f + 1);
    // BEGIN alone, before ';', or before a word that continues a transaction statement; BEGIN
    // before anything else is taken as an anonymous block.
    txStatement = nx >= tokens.size() || tokens[nx].k == K::Semi || IsKw(tokens[nx], "TRANSACTION") ||
                  IsKw(tokens[nx], "WORK") || IsKw(tokens[nx], "ISOLATION") || IsKw(tokens[nx], "READ") ||
                  IsKw(tokens[nx], "NOT") || IsKw(tokens[nx], "DEFERRABLE");
  }
  if (txStatement)
    throw EDatabaseError(
        "ORA-00900: invalid SQL statement (a transaction is begun with the database's StartTransaction, "
        "not with a statement)");

  // BEGIN ... END; an anonymous block of calls and statements
  if (IsKw(tokens[f], "BEGIN")) {
    {
      // the END that closes the block: the last END of the text
      long e = PrevSig(tokens, static_cast<long>(tokens.size()) - 1);
      // The block's END may be followed by ';'; when the last word is no END, the text is
      // rewritten as one statement.
      if (e >= 0 && tokens[static_cast<size_t>(e)].k == K::Semi) e = PrevSig(tokens, e - 1);
      if (e >= 0 && IsKw(tokens[static_cast<size_t>(e)], "END")) {
        rr.block = true;
        List cur;
        int depth = 0;
        bool sawNull = false;
        auto flush = [&]() {
          // NULL; statements produce nothing; a block holding only them returns no statements and
          // no error.
          if (IsNullStatement(cur)) sawNull = true;
          if (NextSig(cur, 0) < cur.size() && !IsNullStatement(cur)) {
            bool call = IsCallStatement(cur);
            rr.statements.push_back(RewriteStatement(std::move(cur), packages, rr, call));
          }
          cur.clear();
        };
        for (size_t i = f + 1; i < static_cast<size_t>(e); ++i) {
          // Only round brackets are tracked, so a ';' inside them does not split; each ';' outside
          // ends a statement.
          if (tokens[i].k == K::LParen) ++depth;
          if (tokens[i].k == K::RParen) --depth;
          if (tokens[i].k == K::Semi && depth == 0) {
            flush();
            continue;
          }
          cur.push_back(tokens[i]);
        }
        flush();
        if (rr.statements.empty() && !sawNull)
          throw EDatabaseError("ORA-06550: the block holds no statement (write NULL; for one that does nothing)");
        return rr;
      }
    }
  }

  // Any other text is one statement, never treated as a call.
  rr.statements.push_back(RewriteStatement(std::move(tokens), packages, rr, false));
  return rr;
}

}  // namespace quorm::db
