#pragma once
// The language dispatcher and the translation tables linked to it. The dispatcher holds the list of
// languages (numbered from 1) and the active one; changing it re-translates every linked table.
// A table belongs to a window: its rows name a component of that window (or the window itself by
// its class name), a property, and one text per language. Applying a text to a control is the
// window layer's business, so a table hands each text to its OnApply function.
#include <functional>
#include <vector>

#include "rtl/Classes.h"

class TsiLang;

class TsiLangDispatcher : public TComponent {
 public:
  explicit TsiLangDispatcher(TComponent* owner);
  ~TsiLangDispatcher() override;
  String ClassName() const override { return "TsiLangDispatcher"; }

  TStringList& LangNames() { return lang_names_; }
  const TStringList& LangNames() const { return lang_names_; }
  void SetLangNames(const TStringList& names) { lang_names_.Assign(names); }
  int NumOfLanguages() const { return lang_names_.Count(); }

  int ActiveLanguage() const { return active_; }
  // Passes the change on to every linked table (also when the value does not change).
  void SetActiveLanguage(int language);

  // Called for every change of the active language, after the linked tables.
  std::function<void(int)> OnChangeLanguage;

 private:
  friend class TsiLang;
  void Link(TsiLang* table);
  void Unlink(TsiLang* table);

  TStringList lang_names_;
  int active_ = 1;
  std::vector<TsiLang*> tables_;
};

class TsiLang : public TComponent {
 public:
  struct Row {
    String component;  // component name in the owner, or the owner's class name
    String property;   // "Caption", "Hint", ...
    std::vector<String> texts;  // one per language, language 1 first
  };

  explicit TsiLang(TComponent* owner);
  ~TsiLang() override;
  String ClassName() const override { return "TsiLang"; }

  TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }
  // Links the table; it takes the dispatcher's active language at once.
  void SetLangDispatcher(TsiLangDispatcher* dispatcher);

  int ActiveLanguage() const { return active_; }
  void SetActiveLanguage(int language);

  void AddRow(Row row) { rows_.push_back(std::move(row)); }
  const std::vector<Row>& Rows() const { return rows_; }
  // The text of a row in a language; languages the row has no text for keep language 1's text.
  static const String& TextOf(const Row& row, int language);

  // Receives each row's text for the active language: the component (the owner for a row keyed by
  // the owner's class name; rows of unknown components are skipped), the property and the text.
  std::function<void(TComponent* target, const String& property, const String& text)> OnApply;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TsiLangDispatcher;
  void Translate();

  TsiLangDispatcher* dispatcher_ = nullptr;
  int active_ = 1;
  std::vector<Row> rows_;
};
