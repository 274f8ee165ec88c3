#pragma once
// The language dispatcher and the translation tables linked to it. The dispatcher holds the list of
// languages (numbered from 1) and the active one; changing it re-translates every linked table.
// A table belongs to a window: its rows name a component of that window (or the window itself by
// its class name), a property, and one text per language. Applying a text to a control is the
// window layer's business, so a table hands each text to its OnApply function; a table loaded from
// a resource applies through the window layer's property setters (Caption, Hint, ...).
//
// In a resource a table lists its rows per property, one line per component: the key, then one
// text per language, separated by the character LangDelim (#1 unless the resource says otherwise,
// before the rows):
//   object siLang_F_Janela: TsiLang
//     LangDispatcher = DataModule_Library.siLangDispatcher_Main
//     LangDelim = 1
//     Captions.Strings = ('B_Sair'#1'&Sair'#1'&Salir'#1'E&xit')
//     Hints.Strings = ('B_Sair'#1'Fechar a janela'#1'Cierre la ventana'#1'Close the window')
//     Dialogs.Strings = ('mtWarning'#1'Warning'#1'Advertencia'#1'Warning')
//   end
// A table linked to a dispatcher takes its active language when the link is made and again once
// the window's whole resource chain is loaded, so a descendant's resource does not undo it.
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
  // Rows of one property from resource lines: key, then the texts, split at LangDelim.
  void AddRows(const String& property, const TStringList& lines);
  char16_t LangDelim() const { return delim_; }
  void SetLangDelim(char16_t delim) { delim_ = delim; }
  // The standard message-dialog texts of the table (only the table's own dialog functions would
  // read them): the active language's text for a key such as "mtWarning" or "mbYes", or "".
  void AddDialogRows(const TStringList& lines);
  String DialogText(const String& key) const;
  // Applies the active language's texts again.
  void Retranslate() { Translate(); }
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
  char16_t delim_ = 1;
  std::vector<Row> rows_;
  std::vector<Row> dialogs_;
  Row ParseLine(const String& line, const String& property) const;
};
