/*
 * Translates a form's components from tables of rows, each naming a component, a property and one
 * text per language. A dispatcher keeps the tables linked to it and pushes its language to each
 * one; a table then applies its rows to its owner's components through OnApply. SetLangDispatcher
 * updates both sides and uses free notification, so whichever of the two is destroyed first clears
 * the other's pointer.
 */
#include "i18n/siLang.h"

#include <algorithm>


TsiLangDispatcher::TsiLangDispatcher(TComponent* owner) : TComponent(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Clears each table's back pointer so that a table destroyed later does not call Unlink on this
  // freed dispatcher.
  for (TsiLang* t : tables_) t->dispatcher_ = nullptr;
  tables_.clear();
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  active_ = language;
  // Loops over a copy, so a Link or Unlink made during a table's retranslation cannot break the
  // loop.
  std::vector<TsiLang*> tables = tables_;
  for (TsiLang* t : tables) t->SetActiveLanguage(language);
  if (OnChangeLanguage) OnChangeLanguage(language);
}

void TsiLangDispatcher::Link(TsiLang* table) {
  if (std::find(tables_.begin(), tables_.end(), table) == tables_.end()) tables_.push_back(table);
}

void TsiLangDispatcher::Unlink(TsiLang* table) {
  tables_.erase(std::remove(tables_.begin(), tables_.end(), table), tables_.end());
}

TsiLang::TsiLang(TComponent* owner) : TComponent(owner) {}

TsiLang::~TsiLang() {
  if (dispatcher_) dispatcher_->Unlink(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
  // Setting the same dispatcher again does not retranslate.
  if (dispatcher_ == dispatcher) return;
  if (dispatcher_) {
    dispatcher_->Unlink(this);
    RemoveFreeNotification(dispatcher_);
  }
  dispatcher_ = dispatcher;
  if (dispatcher_) {
    dispatcher_->Link(this);
    FreeNotification(dispatcher_);
    SetActiveLanguage(dispatcher_->ActiveLanguage());
  }
}

void TsiLang::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The dispatcher is being freed, so the pointer is cleared without calling Unlink.
  if (operation == TOperation::opRemove && component == dispatcher_) dispatcher_ = nullptr;
}

void TsiLang::SetActiveLanguage(int language) {
  active_ = language;
  Translate();
}

const String& TsiLang::TextOf(const Row& row, int language) {
  static const String empty;
  // Languages count from 1. With texts {"Open", "Öffnen"}, language 2 gives "Öffnen", while 0 or 3
  // gives "Open"; a row with no texts gives "".
  if (language >= 1 && language <= static_cast<int>(row.texts.size())) return row.texts[language - 1];
  return row.texts.empty() ? empty : row.texts.front();
}

void TsiLang::Translate() {
  if (!OnApply) return;
  TComponent* owner = Owner();
  for (const Row& row : rows_) {
    TComponent* target = nullptr;
    // A row naming the owner's class captions the owner itself; other rows look the component up
    // by name, and rows whose component is not found are skipped.
    if (owner && SameText(row.component, owner->ClassName())) {
      target = owner;
    } else if (owner) {
      target = owner->FindComponent(row.component);
    }
    if (target) OnApply(target, row.property, TextOf(row, active_));
  }
}

TsiLang::Row TsiLang::ParseLine(const String& line, const String& property) const {
  // The delimiter is one character; resources give it as a code below 128.
  const char sep = static_cast<char>(delim_);
  Row row;
  row.property = property;
  size_t start = 0;
  bool first = true;
  // With ';' as the delimiter, "btnOk;OK;Ok;" gives component btnOk and the texts "OK" and "Ok".
  // The final empty piece is dropped, but the empty text in "a;;b" is kept.
  while (start <= line.size()) {
    size_t end = line.find(sep, start);
    String piece = line.substr(start, end == String::npos ? String::npos : end - start);
    if (first)
      row.component = piece;
    else if (end != String::npos || !piece.empty())
      row.texts.push_back(piece);  // a trailing delimiter closes the last text
    first = false;
    if (end == String::npos) break;
    start = end + 1;
  }
  return row;
}

void TsiLang::AddRows(const String& property, const TStringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    Row row = ParseLine(lines[i], property);
    // Empty lines and lines that start with the delimiter have no component, so they are skipped.
    if (!row.component.empty()) rows_.push_back(std::move(row));
  }
}

void TsiLang::AddDialogRows(const TStringList& lines) {
  for (int i = 0; i < lines.Count(); ++i) {
    Row row = ParseLine(lines[i], "");
    if (!row.component.empty()) dialogs_.push_back(std::move(row));
  }
}

String TsiLang::DialogText(const String& key) const {
  for (const Row& row : dialogs_)
    if (SameText(row.component, key)) return TextOf(row, active_);
  return {};
}
