/*
 * Keeps a process-wide registry of classes and text resources, parses the resource language into
 * object trees, and loads those trees into live components. Registration is lazy: every class
 * lookup first runs the UI registration once and then any queued registrars. A load walks the
 * root's registered class chain from the most basic class to the most derived one. Each resource
 * creates or updates components, sets their properties through the registered setters, pastes in
 * included parts and then resolves its deferred component references. Finish then binds declared
 * fields to components and calls each touched component's loaded hook with the shared pending
 * state.
 */
#include "ui/Registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>

// ---------------------------------------------------------------------------------------------
// Values

static String KindName(TResourceValue::Kind k) {
  // Gives the wording used in error messages. Describe falls back to it for sets, lists, binary
  // data and collections, which have no short content to show. The final return covers a kind
  // value outside the listed enumerators.
  switch (k) {
    case TResourceValue::Kind::Ident: return "an identifier";
    case TResourceValue::Kind::String: return "a text";
    case TResourceValue::Kind::Integer: return "an integer";
    case TResourceValue::Kind::Float: return "a number";
    case TResourceValue::Kind::Set: return "a set";
    case TResourceValue::Kind::List: return "a list";
    case TResourceValue::Kind::Binary: return "binary data";
    case TResourceValue::Kind::Collection: return "a collection";
  }
  return "a value";
}

// The common check behind the As* accessors. A mismatch throws EResourceValue naming both sides,
// for example "expected an integer, found text 'abc'".
static void Expect(const TResourceValue& v, TResourceValue::Kind k, const char* what) {
  if (v.kind != k) throw EResourceValue(String("expected ") + what + ", found " + v.Describe());
}

// Only the scalar kinds quote their content, so a message stays one short phrase even when the
// value is a long list or binary block.
String TResourceValue::Describe() const {
  switch (kind) {
    case Kind::Ident: return "identifier " + text;
    case Kind::String: return "text '" + text + "'";
    case Kind::Integer: return "integer " + IntToStr(integer);
    case Kind::Float: return "number " + FloatToStr(number);
    default: return KindName(kind);
  }
}

const String& TResourceValue::AsIdent() const {
  Expect(*this, Kind::Ident, "an identifier");
  return text;
}

const String& TResourceValue::AsString() const {
  Expect(*this, Kind::String, "a text");
  return text;
}

Int64 TResourceValue::AsInteger() const {
  Expect(*this, Kind::Integer, "an integer");
  return integer;
}

// Integers are widened, so a number property written as 3 reads as 3.0. Any other kind fails with
// "expected a number".
Extended TResourceValue::AsFloat() const {
  if (kind == Kind::Integer) return static_cast<Extended>(integer);
  Expect(*this, Kind::Float, "a number");
  return number;
}

// Booleans are bare identifiers compared without regard to case, so true and TRUE both work. A
// quoted text 'True' is rejected with the found value described.
bool TResourceValue::AsBoolean() const {
  if (kind == Kind::Ident) {
    if (SameText(text, "True")) return true;
    if (SameText(text, "False")) return false;
  }
  throw EResourceValue("expected True or False, found " + Describe());
}

// Returns the zero-based position of the identifier in names. With names {alLeft, alRight} the
// identifier ALRIGHT gives 1. A value that is not an identifier fails inside AsIdent before the
// search starts.
int TResourceValue::AsEnum(std::initializer_list<const char*> names) const {
  const String& id = AsIdent();
  int i = 0;
  for (const char* n : names) {
    if (SameText(id, n)) return i;
    ++i;
  }
  throw EResourceValue("unknown value " + id);
}

// Each element sets the bit at its position in names. With names {a, b, c}, the set [c, a] gives 1
// | 4 = 5. A repeated element sets the same bit again, and an element missing from names throws.
unsigned TResourceValue::AsSet(std::initializer_list<const char*> names) const {
  Expect(*this, Kind::Set, "a set");
  unsigned bits = 0;
  for (const String& id : set) {
    int i = 0;
    bool found = false;
    for (const char* n : names) {
      if (SameText(id, n)) {
        bits |= 1u << i;
        found = true;
        break;
      }
      ++i;
    }
    if (!found) throw EResourceValue("unknown set element " + id);
  }
  return bits;
}

// List entries may be texts, identifiers or integers, and integers become their decimal text. So
// ('x', Y, 7) gives x, Y, 7, while a nested list or a number with a fraction throws.
TStringList TResourceValue::AsStrings() const {
  Expect(*this, Kind::List, "a list of texts");
  TStringList out;
  for (const auto& v : list) {
    if (v.kind == Kind::String || v.kind == Kind::Ident)
      out.Add(v.text);
    else if (v.kind == Kind::Integer)
      out.Add(IntToStr(v.integer));
    else
      throw EResourceValue("expected texts in the list, found " + v.Describe());
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Registry

namespace {
// Demangles with the Itanium C++ ABI and keeps the raw mangled name when demangling fails. free on
// a null result does nothing.
String CppClassNameOf(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  String name = status == 0 && demangled ? String(demangled) : String(mangled);
  std::free(demangled);
  // Classes inside namespaces (tests keep theirs in anonymous ones) go by their own name.
  if (auto colon = name.rfind("::"); colon != String::npos) name.erase(0, colon + 2);
  return name;
}
}  // namespace

String CppClassName(const std::type_info& type) { return CppClassNameOf(type.name()); }

namespace {
// The single registry instance, reached only through Reg(). classes is keyed by the upper-cased
// name, so every name lookup ignores case, and types maps a C++ type to its registered name.
struct Registry {
  std::map<String, TClassInfo> classes;  // upper-case name
  std::map<std::type_index, String> types;
  struct Resource {
    String name, text, rootClass;
    String part;  // a shared part's name (its root class is then empty)
  };
  std::vector<Resource> resources;
  // Queued by AddClassRegistrar. registrarsRun counts how many have run, so registrars added later
  // run at the next lookup.
  std::vector<void (*)()> registrars;
  size_t registrarsRun = 0;
  // Reset to zero when a registered resource is replaced, so the next CheckBeforeLoad re-checks
  // all of them. New resources are appended, so only the unchecked tail is visited.
  size_t resourcesChecked = 0;  // resources whose root class has been found registered
  bool uiRegistered = false;
  // Roots whose components a resource may reference as Root.Component. RunFixups searches them for
  // such names.
  std::vector<TComponent*> globalRoots;
};
// A function-local static is constructed on first use. That lets registrations from static
// initializers in any translation unit reach the registry.
Registry& Reg() {
  static Registry r;
  return r;
}

void EnsureRegistered();

// The registered base of a class: by its C++ type for windows and data modules, else by name.
bool HasBase(const TClassInfo* info) { return info->baseType != typeid(void) || !info->base.empty(); }
// A C++ base type takes precedence over a base name. The result is null when the named base is not
// registered, which ClassProblem reports and ChainOf treats as the end of the chain.
const TClassInfo* BaseOf(const TClassInfo* info) {
  if (info->baseType != typeid(void)) return FindClassInfo(info->baseType);
  return info->base.empty() ? nullptr : FindClassInfo(info->base);
}
// Used only to name the base in messages, since an unregistered base has no TClassInfo to take a
// name from.
String BaseName(const TClassInfo* info) {
  return info->baseType != typeid(void) ? CppClassNameOf(info->baseType.name()) : info->base;
}

// The flag is set before RegisterUiClasses runs, so a lookup made from inside it does not start
// the UI registration again.
void EnsureRegistered() {
  Registry& r = Reg();
  if (!r.uiRegistered) {
    r.uiRegistered = true;
    RegisterUiClasses();
  }
  while (r.registrarsRun < r.registrars.size()) r.registrars[r.registrarsRun++]();
}
}  // namespace


void AddClassRegistrar(void (*registrar)()) {
  auto& v = Reg().registrars;
  // Registrars are compared by function pointer, so adding the same one twice queues it once.
  if (std::find(v.begin(), v.end(), registrar) == v.end()) v.push_back(registrar);
}

// Registering a name again replaces the earlier entry. The type mapping is written before info is
// moved from, because it still needs info.name.
void RegisterClassInfo(TClassInfo info) {
  Registry& r = Reg();
  String key = UpperCase(info.name);
  if (info.type != typeid(void)) r.types[info.type] = info.name;
  r.classes[key] = std::move(info);
}

// Every name lookup first drains pending registrars, so classes are found however late their
// registrar was queued.
const TClassInfo* FindClassInfo(const String& name) {
  EnsureRegistered();
  auto& m = Reg().classes;
  auto it = m.find(UpperCase(name));
  return it == m.end() ? nullptr : &it->second;
}

// Goes from type to name and then to the class map. A later registration under the same name is
// therefore seen through the type as well.
const TClassInfo* FindClassInfo(std::type_index type) {
  EnsureRegistered();
  auto& t = Reg().types;
  auto it = t.find(type);
  if (it == t.end()) return nullptr;
  return FindClassInfo(it->second);
}

// typeid of the dereferenced object gives its dynamic type, so a derived instance reports its own
// registered name. Null and unregistered types give an empty string.
String RegisteredClassName(const TObject* instance) {
  if (!instance) return "";
  const TClassInfo* info = FindClassInfo(std::type_index(typeid(*instance)));
  return info ? info->name : "";
}

void RegisterGlobalRoot(TComponent* root) {
  auto& v = Reg().globalRoots;
  // A root is recorded once. UnregisterGlobalRoot removes every occurrence.
  if (std::find(v.begin(), v.end(), root) == v.end()) v.push_back(root);
}

void UnregisterGlobalRoot(TComponent* root) {
  auto& v = Reg().globalRoots;
  v.erase(std::remove(v.begin(), v.end(), root), v.end());
}

// ---------------------------------------------------------------------------------------------
// Lexer and parser

namespace {
// Token kinds produced by Parser::Next. Symbol holds any other single character, and End marks the
// end of the text.
enum class Tok { Ident, String, Integer, Float, Symbol, Binary, End };
struct Token {
  Tok kind = Tok::End;
  String text;
  Int64 integer = 0;
  Extended number = 0;
  std::vector<uint8_t> bytes;
  char symbol = 0;
  // The line on which the token starts, which error messages cite.
  int line = 1;
};

// Encodes one code point as UTF-8. For example, 0xE9 becomes 0xC3 0xA9 (0xC0|3, then 0x80|0x29).
// The only caller passes scalar values at most 0x10FFFF that are not surrogates.
void AppendUtf8(String& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A recursive-descent parser with one token of lookahead in tok_. The constructor reads the first
// token. s_ refers to the caller's text, which must outlive the parser, as it does in
// ParseResource and RegisterResource.
class Parser {
 public:
  Parser(const String& name, const String& text) : name_(name), s_(text) { Next(); }

  // Parses one top-level object and requires nothing but end of text after it.
  TResourceObject ParseRoot() {
    TResourceObject o = ParseObject();
    if (tok_.kind != Tok::End) Fail(tok_.line, "text after the final end");
    // A part must name its class, because LoadInclude compares that class against the class chain
    // of the component including it.
    if (o.part && o.className.empty()) Fail(o.line, "part " + o.name + " names no class it goes into");
    return o;
  }

  // Only the header: "object Name: Class" (for the resource index); for a shared part
  // ("part Name: Class") its name goes to part and the root class is empty.
  String RootClass(String& part) {
    // Never throws for an unexpected header; it returns an empty class instead. Next can still
    // throw on a malformed token, which RegisterResource catches. The first word is not checked,
    // so "inherited Form1: TForm1" yields TForm1 as well.
    if (tok_.kind != Tok::Ident) return "";
    if (IsWord("part")) {
      Next();
      if (tok_.kind == Tok::Ident) part = tok_.text;
      return "";
    }
    Next();
    if (tok_.kind != Tok::Ident) return "";
    Next();
    if (!IsSymbol(':')) return "";
    Next();
    return tok_.kind == Tok::Ident ? tok_.text : "";
  }

 private:
  [[noreturn]] void Fail(int line, const String& msg) const {
    throw EResourceError(name_ + ", line " + IntToStr(line) + ": " + msg);
  }
  bool IsSymbol(char c) const { return tok_.kind == Tok::Symbol && tok_.symbol == c; }
  // Digits of the given base into value; false when they do not fit in 64 bits.
  static bool ReadDigits(const String& digits, int base, uint64_t& value) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return ec == std::errc() && end == digits.data() + digits.size();
  }
  bool IsWord(const char* w) const { return tok_.kind == Tok::Ident && SameText(tok_.text, w); }

  // Skips whitespace and // comments. The newline ending a comment is left for the whitespace
  // loop, so line_ counts it exactly once.
  void SkipBlanks() {
    for (;;) {
      while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) {
        if (s_[p_] == '\n') ++line_;
        ++p_;
      }
      if (p_ + 1 < s_.size() && s_[p_] == '/' && s_[p_ + 1] == '/') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
        continue;
      }
      break;
    }
  }

  // Chooses the token kind from the first character: identifier, text, hexadecimal or decimal
  // number, binary block, or else a one-character symbol. Identifiers may contain dots, so
  // Form2.Button1 is one token.
  void Next() {
    SkipBlanks();
    tok_ = Token();
    tok_.line = line_;
    if (p_ >= s_.size()) return;
    char c = s_[p_];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t b = p_;
      while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_' || s_[p_] == '.')) ++p_;
      tok_.kind = Tok::Ident;
      tok_.text = s_.substr(b, p_ - b);
      return;
    }
    // A text is a run of quoted pieces and #n character codes with nothing between them.
    // 'a'#13#10'b' yields a, CR, LF, b. A doubled quote inside a piece stands for one quote, and a
    // piece may not cross a line end.
    if (c == '\'' || c == '#') {
      tok_.kind = Tok::String;
      while (p_ < s_.size() && (s_[p_] == '\'' || s_[p_] == '#')) {
        if (s_[p_] == '\'') {
          ++p_;
          for (;;) {
            if (p_ >= s_.size() || s_[p_] == '\n') Fail(tok_.line, "unterminated text");
            if (s_[p_] == '\'') {
              if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
                tok_.text += '\'';
                p_ += 2;
                continue;
              }
              ++p_;
              break;
            }
            tok_.text += s_[p_++];
          }
        } else {
          // The digits after # are read as a decimal code point, and the result is appended as
          // UTF-8.
          ++p_;
          size_t b = p_;
          while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
          if (b == p_) Fail(tok_.line, "expected a character number after #");
          String digits = s_.substr(b, p_ - b);
          uint64_t cp = 0;
          // A character is a Unicode scalar value: at most U+10FFFF and no surrogate half.
          if (!ReadDigits(digits, 10, cp) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            Fail(tok_.line, "#" + digits + " is not a character");
          AppendUtf8(tok_.text, static_cast<uint32_t>(cp));
        }
      }
      return;
    }
    // $ introduces a hexadecimal integer of at most 16 digits. More digits fail in ReadDigits.
    if (c == '$') {
      ++p_;
      size_t b = p_;
      while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      if (b == p_) Fail(tok_.line, "expected hexadecimal digits after $");
      String digits = s_.substr(b, p_ - b);
      uint64_t value = 0;
      if (!ReadDigits(digits, 16, value)) Fail(tok_.line, "number out of range: $" + digits);
      tok_.kind = Tok::Integer;
      // 64 bits, as written: $FFFFFFFFFFFFFFFF is -1.
      tok_.integer = static_cast<Int64>(value);
      return;
    }
    // A sign starts a number only when a digit or $ follows it. Otherwise - or + falls through to
    // become a symbol.
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        ((c == '-' || c == '+') && p_ + 1 < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_ + 1])) || s_[p_ + 1] == '$'))) {
      size_t b = p_;
      bool neg = false;
      if (c == '-' || c == '+') {
        neg = c == '-';
        ++p_;
      }
      if (p_ < s_.size() && s_[p_] == '$') {
        // Reads the $ number as a token of its own, then applies the sign. For example, -$10 gives
        // -16, and +$10 gives 16.
        Next();
        if (neg) {
          // Negating the smallest Int64 would overflow, so -$8000000000000000 is reported as out
          // of range.
          if (tok_.integer == std::numeric_limits<Int64>::min())
            Fail(tok_.line, "number out of range: -" + s_.substr(b + 1, p_ - b - 1));
          tok_.integer = -tok_.integer;
        }
        return;
      }
      bool isFloat = false;
      while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      // A fraction needs a digit after the dot, so in 1.x the dot is not part of the number. An
      // exponent counts only when digits follow it: 2e5 is a float, while in 2e the e starts the
      // next token.
      if (p_ < s_.size() && s_[p_] == '.' && p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1]))) {
        isFloat = true;
        ++p_;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
      }
      if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
        size_t q = p_ + 1;
        if (q < s_.size() && (s_[q] == '-' || s_[q] == '+')) ++q;
        if (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) {
          isFloat = true;
          p_ = q;
          while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) ++p_;
        }
      }
      String num = s_.substr(b, p_ - b);
      if (isFloat) {
        tok_.kind = Tok::Float;
        // Resources are machine text: never the C library's locale-bound conversion.
        auto [end, ec] = std::from_chars(num.data() + (num[0] == '+'), num.data() + num.size(), tok_.number);
        if (ec != std::errc() || end != num.data() + num.size()) Fail(tok_.line, "number out of range: " + num);
      } else {
        tok_.kind = Tok::Integer;
        try {
          // std::stoll accepts the sign itself. An overflowing value, such as 9223372036854775808,
          // throws and is reported with its text.
          tok_.integer = std::stoll(num);
        } catch (...) {
          Fail(tok_.line, "number out of range: " + num);
        }
      }
      return;
    }
    // A binary block is pairs of hexadecimal digits with any whitespace between them. {0A FF}
    // gives the bytes 0x0A and 0xFF. Newlines are counted here because SkipBlanks is not used
    // inside the block.
    if (c == '{') {
      ++p_;
      tok_.kind = Tok::Binary;
      int nibble = -1;
      for (;;) {
        if (p_ >= s_.size()) Fail(tok_.line, "unterminated binary data");
        char h = s_[p_++];
        if (h == '}') break;
        if (h == '\n') {
          ++line_;
          continue;
        }
        if (std::isspace(static_cast<unsigned char>(h))) continue;
        if (!std::isxdigit(static_cast<unsigned char>(h))) Fail(line_, "bad character in binary data");
        int v = std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10);
        if (nibble < 0) {
          nibble = v;
        } else {
          tok_.bytes.push_back(static_cast<uint8_t>(nibble * 16 + v));
          nibble = -1;
        }
      }
      if (nibble >= 0) Fail(tok_.line, "odd number of hexadecimal digits in binary data");
      return;
    }
    // Any other character becomes a symbol. Whether it is allowed is decided by the parsing method
    // that reads it.
    tok_.kind = Tok::Symbol;
    tok_.symbol = c;
    ++p_;
  }

  // Only the root may be a part, and only a nested object may be an include. inline is treated
  // exactly like inherited. All properties must come before the first nested object.
  TResourceObject ParseObject(bool root = true) {
    TResourceObject o;
    o.line = tok_.line;
    if (IsWord("object")) {
      o.inherited = false;
    } else if (root && IsWord("part")) {
      o.part = true;
    } else if (!root && IsWord("include")) {
      return ParseInclude();
    } else if (IsWord("inherited") || IsWord("inline")) {
      o.inherited = true;
    } else {
      Fail(tok_.line, "expected object or inherited");
    }
    Next();
    if (tok_.kind != Tok::Ident) Fail(tok_.line, "expected a component name");
    o.name = tok_.text;
    Next();
    if (IsSymbol(':')) {
      Next();
      if (tok_.kind != Tok::Ident) Fail(tok_.line, "expected a class name");
      o.className = tok_.text;
      Next();
    }
    for (;;) {
      if (tok_.kind == Tok::End) Fail(o.line, "object " + o.name + " has no end");
      if (IsWord("end")) {
        Next();
        break;
      }
      // These words start a nested object; any other token is taken as the start of a property.
      if (IsWord("object") || IsWord("inherited") || IsWord("inline") || IsWord("include")) {
        o.children.push_back(ParseObject(false));
        continue;
      }
      if (!o.children.empty()) Fail(tok_.line, "property after the nested objects of " + o.name);
      o.properties.push_back(ParseProperty());
    }
    return o;
  }

  // "include Part" and its settings up to "end".
  TResourceObject ParseInclude() {
    // An include holds only settings, such as Prefix, Suffix and Names, up to its end. It has no
    // class and no nested objects.
    TResourceObject o;
    o.include = true;
    o.line = tok_.line;
    Next();
    if (tok_.kind != Tok::Ident) Fail(tok_.line, "expected the name of a part after include");
    o.name = tok_.text;
    Next();
    for (;;) {
      if (tok_.kind == Tok::End) Fail(o.line, "include " + o.name + " has no end");
      if (IsWord("end")) {
        Next();
        break;
      }
      o.properties.push_back(ParseProperty());
    }
    return o;
  }

  // A property is "Name = value". Its line is kept for error positions during loading.
  TResourceProperty ParseProperty() {
    TResourceProperty p;
    p.line = tok_.line;
    if (tok_.kind != Tok::Ident) Fail(tok_.line, "expected a property name");
    p.name = tok_.text;
    Next();
    if (!IsSymbol('=')) Fail(tok_.line, "expected = after " + p.name);
    Next();
    p.value = ParseValue();
    return p;
  }

  TResourceValue ParseValue() {
    TResourceValue v;
    v.line = tok_.line;
    switch (tok_.kind) {
      case Tok::Ident:
        v.kind = TResourceValue::Kind::Ident;
        v.text = tok_.text;
        Next();
        return v;
      case Tok::String:
        v.kind = TResourceValue::Kind::String;
        v.text = tok_.text;
        Next();
        // Texts may be joined with +, so 'ab' + 'cd' yields abcd. Only texts may follow a +.
        while (IsSymbol('+')) {
          Next();
          if (tok_.kind != Tok::String) Fail(tok_.line, "expected a text after +");
          v.text += tok_.text;
          Next();
        }
        return v;
      case Tok::Integer:
        v.kind = TResourceValue::Kind::Integer;
        v.integer = tok_.integer;
        Next();
        return v;
      case Tok::Float:
        v.kind = TResourceValue::Kind::Float;
        v.number = tok_.number;
        Next();
        return v;
      case Tok::Binary:
        v.kind = TResourceValue::Kind::Binary;
        v.binary = std::move(tok_.bytes);
        Next();
        return v;
      case Tok::Symbol:
        break;
      case Tok::End:
        Fail(tok_.line, "expected a value");
    }
    // A set is identifiers between brackets, separated by commas. [] is empty, and a trailing
    // comma as in [a,] is accepted, because the loop checks for ] right after each comma.
    if (IsSymbol('[')) {
      v.kind = TResourceValue::Kind::Set;
      Next();
      while (!IsSymbol(']')) {
        if (tok_.kind != Tok::Ident) Fail(tok_.line, "expected a set element");
        v.set.push_back(tok_.text);
        Next();
        if (IsSymbol(',')) Next();
        else if (!IsSymbol(']')) Fail(tok_.line, "expected , or ]");
      }
      Next();
      return v;
    }
    // A list holds any values, including nested lists. Commas between entries are optional, so (1
    // 2) and (1, 2) parse alike.
    if (IsSymbol('(')) {
      v.kind = TResourceValue::Kind::List;
      Next();
      while (!IsSymbol(')')) {
        if (tok_.kind == Tok::End) Fail(v.line, "unterminated list");
        v.list.push_back(ParseValue());
        if (IsSymbol(',')) Next();
      }
      Next();
      return v;
    }
    // A collection is <item ... end item ... end>, where each item holds only properties.
    if (IsSymbol('<')) {
      v.kind = TResourceValue::Kind::Collection;
      Next();
      while (!IsSymbol('>')) {
        if (!IsWord("item")) Fail(tok_.line, "expected item or >");
        TResourceItem item;
        item.line = tok_.line;
        Next();
        while (!IsWord("end")) {
          if (tok_.kind == Tok::End) Fail(item.line, "item has no end");
          item.properties.push_back(ParseProperty());
        }
        Next();
        v.items.push_back(std::move(item));
      }
      Next();
      return v;
    }
    // Fail never returns, so the function needs no return here.
    Fail(tok_.line, String("unexpected '") + tok_.symbol + "'");
  }

  String name_;
  const String& s_;
  size_t p_ = 0;
  int line_ = 1;
  Token tok_;
};
}  // namespace

// Parses a whole resource; RegisterResource reads only its header.
TResourceObject ParseResource(const String& resourceName, const String& text) {
  Parser p(resourceName, text);
  return p.ParseRoot();
}

// Only the header is read at registration. A malformed resource is still stored, with no root
// class, and its error surfaces when it is parsed fully. Registering an existing name replaces its
// text and header.
void RegisterResource(const String& name, const String& text) {
  Registry& r = Reg();
  String rootClass, part;
  try {
    Parser p(name, text);
    rootClass = p.RootClass(part);
  } catch (const EResourceError&) {
    rootClass.clear();  // reported when it is loaded
  }
  for (auto& res : r.resources) {
    if (res.name == name) {
      res.text = text;
      res.rootClass = rootClass;
      res.part = part;
      r.resourcesChecked = 0;
      return;
    }
  }
  r.resources.push_back({name, text, rootClass, part});
}

namespace {
// Matches ignore case. Parts never match, because their root class is empty. The pointers point
// into the registry's vector and stay valid only until the next resource is appended.
std::vector<const Registry::Resource*> ResourcesOfClass(const String& className) {
  std::vector<const Registry::Resource*> found;
  for (const auto& res : Reg().resources)
    if (!res.rootClass.empty() && SameText(res.rootClass, className)) found.push_back(&res);
  return found;
}

// "class TF_X (resource U_X.dfm)", or without the resource when it has none.
String ClassAndResource(const TClassInfo* info) {
  // The resource is named only when exactly one matches, since zero or several is itself the
  // problem ClassProblem reports.
  auto found = ResourcesOfClass(info->name);
  return "class " + info->name + (found.size() == 1 ? " (resource " + found.front()->name + ")" : String());
}

// What is wrong with one class that a load follows ("" when nothing).
String ClassProblem(const TClassInfo* info) {
  // The base is checked first. The resource count is checked only for classes marked resourceRoot,
  // which need exactly one resource.
  if (HasBase(info) && !BaseOf(info))
    return ClassAndResource(info) + " names the base " + BaseName(info) + ", which is not registered";
  if (!info->resourceRoot) return "";
  auto found = ResourcesOfClass(info->name);
  if (found.empty()) return "class " + info->name + " has no resource (no resource's root object is of this class)";
  if (found.size() > 1) {
    String names;
    for (const auto* res : found) names += (names.empty() ? "" : ", ") + res->name;
    return "class " + info->name + " has more than one resource: " + names;
  }
  return "";
}

// A resource whose header could not be read has an empty root class and passes here.
String ResourceProblem(const Registry::Resource& res) {
  if (!res.rootClass.empty() && !FindClassInfo(res.rootClass))
    return res.name + ": the resource is of class " + res.rootClass + ", which is not registered";
  return "";
}
}  // namespace

// Returns the first match. LoadResources only gets here after CheckBeforeLoad has refused a class
// with several resources.
bool FindResourceForClass(const String& className, String& resourceName, String& text) {
  auto found = ResourcesOfClass(className);
  if (found.empty()) return false;
  resourceName = found.front()->name;
  text = found.front()->text;
  return true;
}

// Finds a part by name without regard to case and returns the first one registered.
bool FindResourcePart(const String& partName, String& resourceName, String& text) {
  for (const auto& res : Reg().resources) {
    if (!res.part.empty() && SameText(res.part, partName)) {
      resourceName = res.name;
      text = res.text;
      return true;
    }
  }
  return false;
}

// Results come in map order, that is, by upper-cased name.
std::vector<const TClassInfo*> RegisteredRootClasses() {
  EnsureRegistered();
  std::vector<const TClassInfo*> roots;
  for (const auto& [key, info] : Reg().classes)
    if (info.resourceRoot) roots.push_back(&info);
  return roots;
}

// Collects every problem rather than stopping at the first, unlike CheckBeforeLoad, which throws.
std::vector<String> CheckClassesAndResources() {
  EnsureRegistered();
  std::vector<String> problems;
  for (const auto& res : Reg().resources)
    if (String p = ResourceProblem(res); !p.empty()) problems.push_back(p);
  for (const auto& [key, info] : Reg().classes)
    if (String p = ClassProblem(&info); !p.empty()) problems.push_back(p);
  return problems;
}

// ---------------------------------------------------------------------------------------------
// Loading

TLoadContext::TLoadContext(TComponent* root, String resourceName, TLoadPending& pending)
    : root_(root), resource_(std::move(resourceName)), pending_(pending) {}

// Records where loading is, so that any failure names the spot.
void TLoadContext::SetPosition(int line, const String& component, const String& property) {
  line_ = line;
  component_ = component;
  property_ = property;
}

String TLoadContext::Where() const {
  String w = resource_ + ", line " + IntToStr(line_);
  if (!component_.empty()) w += ", component " + component_;
  if (!property_.empty()) w += ", property " + property_;
  return w;
}

void TLoadContext::Fail(const String& message) const { throw EResourceError(Where() + ": " + message); }

namespace {
// The registered classes of an instance's type, most derived first.
std::vector<const TClassInfo*> ChainOf(const TClassInfo* info) {
  // Starts from the most derived class and follows registered bases. It stops at a class with no
  // base or an unregistered one. The guard caps the chain at 64 entries in case bases form a
  // cycle.
  std::vector<const TClassInfo*> chain;
  int guard = 0;
  while (info && guard++ < 64) {
    chain.push_back(info);
    if (!HasBase(info)) break;
    info = BaseOf(info);
  }
  return chain;
}

// Looks up the component's dynamic type. The result is null when that type is not registered.
const TClassInfo* InfoOf(const TComponent* c) { return FindClassInfo(std::type_index(typeid(*c))); }
}  // namespace

// Searches the root's chain from the most derived class, so a descendant's handler hides a base
// handler of the same name. A signature mismatch is an error rather than a reason to keep
// searching. The handler is made bound to the root.
std::any TLoadContext::ResolveHandler(const String& name, std::type_index signature) {
  String key = UpperCase(name);
  const TClassInfo* info = InfoOf(root_);
  for (const TClassInfo* ci : ChainOf(info)) {
    auto it = ci->handlers.find(key);
    if (it == ci->handlers.end()) continue;
    if (it->second.signature != signature)
      Fail("handler " + name + " of " + ci->name + " does not take the parameters of this event");
    return it->second.make(root_);
  }
  Fail("handler " + name + " is not published by " + (info ? info->name : String("this window")));
}

// Stores the current position with each deferred reference, so a failure reported later in
// RunFixups still points at the property that wrote it.
void TLoadContext::AddFixup(const String& name, std::function<bool(TComponent*)> assign) {
  fixups_.push_back({name, std::move(assign), line_, resource_, component_, property_});
}

// The list is moved out first, so any references added while assigning start a fresh list rather
// than extending the one being walked. The resource name and position are restored from each entry
// before it is resolved.
void TLoadContext::RunFixups() {
  auto fixups = std::move(fixups_);
  fixups_.clear();
  for (auto& f : fixups) {
    resource_ = f.resource;
    SetPosition(f.line, f.component, f.property);
    TComponent* target = nullptr;
    auto dot = f.name.find('.');
    // nil assigns a null component. A plain name is the root itself or one of its components.
    // Root.Component is looked up among the registered global roots.
    if (SameText(f.name, "nil")) {
      target = nullptr;
    } else if (dot == String::npos) {
      target = SameText(f.name, root_->Name()) ? root_ : root_->FindComponent(f.name);
      if (!target) Fail("no component named " + f.name);
    } else {
      String rootName = f.name.substr(0, dot), compName = f.name.substr(dot + 1);
      // The loop does not stop at the first match. When several global roots share a name, the
      // last of them decides the target.
      for (TComponent* g : Reg().globalRoots)
        if (SameText(g->Name(), rootName)) target = g->FindComponent(compName);
      if (!target) Fail("no component named " + f.name);
    }
    if (!f.assign(target)) Fail("component " + f.name + " is not of the kind this property takes");
  }
}

namespace {
// Each property is looked up through the chain, most derived class first, so a descendant can
// replace a base setter. Errors that are not already EResourceError are rethrown with the current
// position. An EResourceError passes unchanged, because it already names its position.
void SetProperties(TComponent* c, const TClassInfo* info, const std::vector<TResourceProperty>& props,
                   const String& compName, TLoadContext& ctx) {
  auto chain = ChainOf(info);
  for (const auto& p : props) {
    ctx.SetPosition(p.line, compName, p.name);
    String key = UpperCase(p.name);
    const TPropertySetter* setter = nullptr;
    for (const TClassInfo* ci : chain) {
      auto it = ci->properties.find(key);
      if (it != ci->properties.end()) {
        setter = &it->second;
        break;
      }
    }
    if (!setter) ctx.Fail("unknown property " + p.name + " of " + (info ? info->name : String("this class")));
    try {
      (*setter)(c, p.value, ctx);
    } catch (const EResourceError&) {
      throw;
    } catch (const Exception& e) {
      ctx.Fail(e.Message());
    } catch (const std::exception& e) {
      ctx.Fail(e.what());
    }
  }
}

// State shared by all resources of one load: components in the order they were first touched, the
// pending data handed to each loaded hook, and the current include nesting.
struct LoadState {
  std::vector<TComponent*> touched;
  TLoadPending pending;
  int includeDepth = 0;
  void Touch(TComponent* c);
};

// Parts may include parts; deeper than this is a cycle or a mistake.
constexpr int kMaxIncludeDepth = 8;

// A letter or underscore, then letters, digits or underscores. Unlike lexer identifiers, dots are
// not allowed.
bool IsComponentName(const String& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// Collects the names of components the part creates at any depth. Inherited components and
// includes are left out, since they declare nothing new.
void DeclaredNames(const TResourceObject& o, std::vector<String>& names) {
  for (const TResourceObject& child : o.children) {
    if (!child.inherited && !child.include) names.push_back(child.name);
    DeclaredNames(child, names);
  }
}

using NameMap = std::map<String, String>;  // upper-case part name -> name in the including resource

// Identifiers equal to a renamed component, ignoring case, are replaced in lists and collection
// items too. Texts and set elements are left as they are.
void RenameValue(TResourceValue& v, const NameMap& names) {
  if (v.kind == TResourceValue::Kind::Ident) {
    if (auto it = names.find(UpperCase(v.text)); it != names.end()) v.text = it->second;
  }
  for (TResourceValue& item : v.list) RenameValue(item, names);
  for (TResourceItem& item : v.items)
    for (TResourceProperty& p : item.properties) RenameValue(p.value, names);
}

// The part's components under their new names, and its references to them too.
void Rename(TResourceObject& o, const NameMap& names) {
  // Property values are renamed as well as child names, so a reference inside the part follows the
  // component to its new name.
  for (TResourceProperty& p : o.properties) RenameValue(p.value, names);
  for (TResourceObject& child : o.children) {
    if (!child.include)
      if (auto it = names.find(UpperCase(child.name)); it != names.end()) child.name = it->second;
    Rename(child, names);
  }
}

void LoadChildren(TComponent* root, TComponent* parent, const TResourceObject& obj, TLoadContext& ctx, LoadState& st);

// "include Part": the part's root properties go to the including component (those it sets itself
// stay its own) and its components into it, each named Prefix + name + Suffix, or as Names says
// ('Old=New' lines).
void LoadInclude(TComponent* root, TComponent* parent, const TResourceObject& includer, const TResourceObject& inc,
                 TLoadContext& ctx, LoadState& st) {
  // The name used in error positions for this include.
  const String where = parent == root ? root->Name() : parent->Name();
  String prefix, suffix;
  TStringList renames;
  for (const TResourceProperty& p : inc.properties) {
    ctx.SetPosition(p.line, where, "include " + inc.name + " " + p.name);
    try {
      if (SameText(p.name, "Prefix")) prefix = p.value.AsString();
      else if (SameText(p.name, "Suffix")) suffix = p.value.AsString();
      else if (SameText(p.name, "Names")) renames = p.value.AsStrings();
      else ctx.Fail("unknown setting " + p.name + " (an include takes Prefix, Suffix and Names)");
    } catch (const EResourceValue& e) {
      ctx.Fail(e.Message());
    }
  }
  ctx.SetPosition(inc.line, where, "include " + inc.name);
  String partResource, text;
  // The part is looked up before the depth check, so a missing part is reported even at the depth
  // limit.
  if (!FindResourcePart(inc.name, partResource, text)) ctx.Fail("no part named " + inc.name + " in this binary");
  if (st.includeDepth >= kMaxIncludeDepth)
    ctx.Fail("parts included more than " + IntToStr(kMaxIncludeDepth) + " deep (does " + inc.name + " include itself?)");
  // A part is parsed afresh for each include. Renaming below changes only this copy.
  TResourceObject part = ParseResource(partResource, text);
  bool fits = false;
  // The part fits when its class is the including component's class or one of that class's
  // registered bases.
  for (const TClassInfo* ci : ChainOf(InfoOf(parent))) fits = fits || SameText(ci->name, part.className);
  if (!fits) ctx.Fail("part " + inc.name + " goes into a " + part.className + ", not into " + where);

  std::vector<String> declared;
  DeclaredNames(part, declared);
  NameMap names;
  // By default each declared name gets the prefix and suffix. With Prefix 'Top', Button1 becomes
  // TopButton1. A Names line such as 'Button1=OkButton' then overrides this to OkButton.
  for (const String& n : declared) names[UpperCase(n)] = prefix + n + suffix;
  for (int i = 0; i < renames.Count(); ++i) {
    const String line = renames[i];
    const auto eq = line.find('=');
    // A line without = or naming no declared component fails. from is the text before the first =,
    // and to is the rest.
    const String from = line.substr(0, eq == String::npos ? 0 : eq), to = eq == String::npos ? String() : line.substr(eq + 1);
    if (eq == String::npos || !names.count(UpperCase(from)))
      ctx.Fail("Names: '" + line + "' does not rename a component of part " + inc.name);
    names[UpperCase(from)] = to;
  }
  // The final names are checked, including those built from Prefix and Suffix.
  for (const auto& [key, to] : names)
    if (!IsComponentName(to)) ctx.Fail("'" + to + "' is not a component name");
  Rename(part, names);
  // The part's root properties that the including object also sets are dropped, comparing names
  // without regard to case, so the includer's own values win.
  std::erase_if(part.properties, [&](const TResourceProperty& p) {
    return std::any_of(includer.properties.begin(), includer.properties.end(),
                       [&](const TResourceProperty& own) { return SameText(own.name, p.name); });
  });

  // The part's name is used while its content loads, so errors cite the part. The including
  // resource's name is restored afterwards. An exception leaves it switched, because it propagates
  // out of the load anyway.
  const String includingResource = ctx.ResourceName();
  ++st.includeDepth;
  ctx.SetResourceName(partResource);
  SetProperties(parent, InfoOf(parent), part.properties, where, ctx);
  LoadChildren(root, parent, part, ctx, st);
  ctx.SetResourceName(includingResource);
  --st.includeDepth;
}

// Each component is handled once per load. Only the first beginLoad hook found, most derived class
// first, is called.
void LoadState::Touch(TComponent* c) {
  if (std::find(touched.begin(), touched.end(), c) != touched.end()) return;
  touched.push_back(c);
  for (const TClassInfo* ci : ChainOf(InfoOf(c))) {
    if (ci->beginLoad) {
      ci->beginLoad(c);
      break;
    }
  }
}

// Loads children in resource order. An inherited child must already exist, from a base resource
// loaded earlier or from the class itself. A new child must not exist yet. It is created from its
// class, named, touched, given its parent by the first setParent in its chain, and then its
// properties and children are loaded.
void LoadChildren(TComponent* root, TComponent* parent, const TResourceObject& obj, TLoadContext& ctx, LoadState& st) {
  for (const TResourceObject& child : obj.children) {
    if (child.include) {
      LoadInclude(root, parent, obj, child, ctx, st);
      continue;
    }
    ctx.SetPosition(child.line, child.name, "");
    TComponent* c = nullptr;
    const TClassInfo* info = nullptr;
    if (child.inherited) {
      c = root->FindComponent(child.name);
      if (!c) ctx.Fail("no inherited component named " + child.name);
      info = InfoOf(c);
    } else {
      if (root->FindComponent(child.name)) ctx.Fail("a component named " + child.name + " exists already");
      info = FindClassInfo(child.className);
      if (!info) ctx.Fail("unknown class " + child.className);
      if (!info->create) ctx.Fail("class " + child.className + " cannot be created from a resource");
      try {
        c = info->create(root);
      } catch (const EResourceError&) {
        throw;
      } catch (const std::exception& e) {
        ctx.Fail(String("cannot create ") + child.className + ": " + e.what());
      }
      c->SetName(child.name);
      // Touching before setParent makes beginLoad run before the component gets its parent. The
      // Touch that follows is then skipped for this component.
      st.Touch(c);
      for (const TClassInfo* ci : ChainOf(info)) {
        if (ci->setParent) {
          ci->setParent(c, parent);
          break;
        }
      }
    }
    st.Touch(c);
    SetProperties(c, info, child.properties, child.name, ctx);
    LoadChildren(root, c, child, ctx, st);
  }
}

// The root takes the object's name. When expectedClass is given, a resource naming another class
// is refused. Deferred references are resolved at the end of each resource, so they can reach
// components from this resource and from those loaded before it.
void LoadOne(TComponent* root, const String& resourceName, const String& text, const String& expectedClass,
             LoadState& st) {
  TResourceObject obj = ParseResource(resourceName, text);
  TLoadContext ctx(root, resourceName, st.pending);
  ctx.SetPosition(obj.line, obj.name, "");
  if (obj.part) ctx.Fail("part " + obj.name + " is not a window's resource: another resource includes it");
  if (!expectedClass.empty() && !obj.className.empty() && !SameText(obj.className, expectedClass))
    ctx.Fail("the resource is of class " + obj.className + ", not " + expectedClass);
  root->SetName(obj.name);
  st.Touch(root);
  SetProperties(root, InfoOf(root), obj.properties, obj.name, ctx);
  LoadChildren(root, root, obj, ctx, st);
  ctx.RunFixups();
}

// Runs once, after every resource of the load. Fields are bound to components by name. Then each
// touched component, in the order it was first touched, gets the first loaded hook in its chain.
void Finish(TComponent* root, LoadState& st) {
  const TClassInfo* info = InfoOf(root);
  auto chain = ChainOf(info);
  // Base fields first, so a descendant that re-declares one wins.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TFieldInfo& f : (*it)->fields) {
      TComponent* c = root->FindComponent(f.name);
      if (!c) throw EResourceError((*it)->name + ": the window has no component named " + f.name);
      if (!f.bind(root, c))
        throw EResourceError((*it)->name + ": component " + f.name + " is not of the field's class");
    }
  }
  for (TComponent* c : st.touched) {
    for (const TClassInfo* ci : ChainOf(InfoOf(c))) {
      if (ci->loaded) {
        ci->loaded(c, st.pending);
        break;
      }
    }
  }
}
}  // namespace

namespace {
// Refuses a load that would silently miss part of a window: a resource of this binary whose class
// is not registered, a class of the chain without its resource (or with two), an unknown base, or
// a registration that skips a registered window class between the class and the base it names.
void CheckBeforeLoad(const TComponent* root, const std::vector<const TClassInfo*>& chain) {
  // Resources registered since the last check are verified once, and then every class of the
  // root's chain. The last loop refuses a root that is a registered resource-root class missing
  // from its chain, which happens when a registration names a base further up than the real one.
  Registry& r = Reg();
  if (r.resourcesChecked < r.resources.size()) {
    for (size_t i = r.resourcesChecked; i < r.resources.size(); ++i)
      if (String p = ResourceProblem(r.resources[i]); !p.empty()) throw EResourceError(p);
    r.resourcesChecked = r.resources.size();
  }
  for (const TClassInfo* ci : chain)
    if (String p = ClassProblem(ci); !p.empty()) throw EResourceError(p);
  // The skip check applies only when the root's own class is a resource root.
  if (chain.empty() || !chain.front()->resourceRoot) return;
  for (const auto& [key, info] : r.classes) {
    if (!info.resourceRoot || !info.isA || !info.isA(root)) continue;
    if (std::find(chain.begin(), chain.end(), &info) == chain.end())
      throw EResourceError(ClassAndResource(chain.front()) + " descends from " + info.name +
                           ", but its registration names a base that skips it");
  }
}
}  // namespace

// Resources load from the most basic class to the most derived one. For a TForm2 based on TForm1,
// TForm1's resource creates the components that TForm2's resource then marks inherited and
// changes. A class without a resource is passed over.
void LoadResources(TComponent* root) {
  auto chain = ChainOf(InfoOf(root));
  CheckBeforeLoad(root, chain);
  LoadState st;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    String name, text;
    if (FindResourceForClass((*it)->name, name, text)) LoadOne(root, name, text, (*it)->name, st);
  }
  Finish(root, st);
}

// Loads a single given text with none of the registry checks and no expected class, then runs
// Finish as a full load does.
void LoadResourceText(TComponent* root, const String& resourceName, const String& text) {
  LoadState st;
  LoadOne(root, resourceName, text, "", st);
  Finish(root, st);
}
