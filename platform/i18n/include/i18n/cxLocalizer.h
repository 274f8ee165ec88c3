#pragma once
// The localizer of the grid and editor pack's own texts. Its file is an INI file: one section per
// language, named by the language's decimal identifier ("[1046]"), whose lines are
// resource-identifier=text. The languages count from 0 in the order the file declares them.
// While a localizer is active, the pack's controls take their texts through cxGetResourceString.
#include <map>

#include "rtl/Classes.h"

class TcxLocalizer : public TComponent {
 public:
  explicit TcxLocalizer(TComponent* owner);
  ~TcxLocalizer() override;
  String ClassName() const override { return "TcxLocalizer"; }

  const String& FileName() const { return file_name_; }
  void SetFileName(const String& name) { file_name_ = name; }
  // Reads the languages and their texts (of FileName when the argument is empty). A missing file
  // reads as no language. Reading again replaces what was read.
  void LoadFromFile(const String& file_name = {});

  // The language identifiers in the file's order ("1046", "1034", ...).
  const TStringList& Languages() const { return languages_; }
  int LanguageIndex() const { return language_index_; }
  // Limited to the languages present; -1 when there is none.
  void SetLanguageIndex(int index);

  bool Active() const { return active_; }
  void SetActive(bool active);

  // The active language's text for a resource identifier, or `fallback`.
  String Translate(const String& id, const String& fallback) const;

 private:
  String file_name_;
  TStringList languages_;
  std::vector<std::map<String, String>> texts_;
  int language_index_ = -1;
  bool active_ = false;
};

// The text the pack's controls show for one of their resource identifiers: the active localizer's
// translation, or the built-in text.
String cxGetResourceString(const String& id, const String& builtin);
