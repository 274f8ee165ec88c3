/*
 * Holds texts loaded from a file of sections, one section per language, and lets the pack's
 * resource strings go through the one localizer that is active. LoadFromFile fills the language
 * names and, for each, a map from id to text. SetLanguageIndex picks the language, SetActive makes
 * the localizer the one shared by cxGetResourceString, and Translate falls back to the built-in
 * text whenever none applies.
 */
#include "i18n/cxLocalizer.h"

#include <fstream>

#include "i18n/dxUnitsLoader.h"

namespace {
// The localizer whose texts the pack's controls show, when one is active.
TcxLocalizer* active_localizer = nullptr;

// The pack's resource-string unit is one of the units the loader initialises and finalises; its
// finalisation forgets the active localizer.
struct RegisterResourceStringUnit {
  RegisterResourceStringUnit() {
    TdxUnitsLoader::Instance().AddUnit(nullptr, [] { active_localizer = nullptr; });
  }
} register_resource_string_unit;

String StripLineEnd(String s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}
}  // namespace


TcxLocalizer::TcxLocalizer(TComponent* owner) : TComponent(owner) {}

TcxLocalizer::~TcxLocalizer() {
  if (active_localizer == this) active_localizer = nullptr;
}

void TcxLocalizer::LoadFromFile(const String& file_name) {
  // An empty name reloads the file already set; a file that cannot be opened leaves no languages,
  // so the index becomes -1.
  if (!file_name.empty()) file_name_ = file_name;
  languages_.Clear();
  texts_.clear();
  std::ifstream in(file_name_, std::ios::binary);
  String line;
  bool first = true;
  while (in && std::getline(in, line)) {
    line = StripLineEnd(line);
    if (first) {
      first = false;
      if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    }
    String t = Trim(line);
    if (t.empty() || t[0] == ';') continue;
    if (t.front() == '[' && t.back() == ']') {
      languages_.Add(Trim(t.substr(1, t.size() - 2)));
      // A new map for each section header keeps texts_ and languages_ at the same indexes.
      texts_.emplace_back();
      continue;
    }
    size_t eq = line.find('=');
    // Lines before the first section are dropped. The key is trimmed but the value is cut from the
    // untrimmed line, so "Ok = Yes" stores " Yes" under "Ok"; a repeated key keeps its last value.
    if (eq == String::npos || texts_.empty()) continue;
    texts_.back()[Trim(line.substr(0, eq))] = line.substr(eq + 1);
  }
  // Keeps the earlier choice of language, clamped to the new list.
  SetLanguageIndex(language_index_);
}

void TcxLocalizer::SetLanguageIndex(int index) {
  int count = languages_.Count();
  if (count == 0) {
    language_index_ = -1;
    return;
  }
  // With 3 languages, 5 becomes 2 and -1 becomes 0.
  if (index < 0) index = 0;
  if (index >= count) index = count - 1;
  language_index_ = index;
}

void TcxLocalizer::SetActive(bool active) {
  active_ = active;
  if (active) {
    active_localizer = this;
  } else if (active_localizer == this) {
    active_localizer = nullptr;
  }
}

String TcxLocalizer::Translate(const String& id, const String& fallback) const {
  if (!active_ || language_index_ < 0) return fallback;
  const auto& texts = texts_[language_index_];
  auto it = texts.find(id);
  return it == texts.end() ? fallback : it->second;
}

String cxGetResourceString(const String& id, const String& builtin) {
  return active_localizer ? active_localizer->Translate(id, builtin) : builtin;
}
