#include "i18n/siLang.h"

#include <algorithm>


TsiLangDispatcher::TsiLangDispatcher(TComponent* owner) : TComponent(owner) {}

TsiLangDispatcher::~TsiLangDispatcher() {
  for (TsiLang* t : tables_) t->dispatcher_ = nullptr;
  tables_.clear();
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
  active_ = language;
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
  if (operation == TOperation::opRemove && component == dispatcher_) dispatcher_ = nullptr;
}

void TsiLang::SetActiveLanguage(int language) {
  active_ = language;
  Translate();
}

const String& TsiLang::TextOf(const Row& row, int language) {
  static const String empty;
  if (language >= 1 && language <= static_cast<int>(row.texts.size())) return row.texts[language - 1];
  return row.texts.empty() ? empty : row.texts.front();
}

void TsiLang::Translate() {
  if (!OnApply) return;
  TComponent* owner = Owner();
  for (const Row& row : rows_) {
    TComponent* target = nullptr;
    if (owner && SameText(row.component, owner->ClassName())) {
      target = owner;
    } else if (owner) {
      target = owner->FindComponent(row.component);
    }
    if (target) OnApply(target, row.property, TextOf(row, active_));
  }
}
