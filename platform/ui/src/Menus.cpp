/*
 * Keeps menu items in a tree: each item holds its children in order plus a pointer back to its
 * parent, and Insert and Remove keep both sides in step. A TMenu owns a root item whose children
 * are the top-level items. Shortcut lookup and popups start from that root.
 */
#include "ui/Menus.h"

#include <algorithm>

#include "ui/Dialogs.h"
#include "ui/Forms.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Unlinks from both sides so no item keeps pointing at this one. Children are detached, not
// deleted.
TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  for (TMenuItem* i : items_) i->parent_ = nullptr;
}

String TMenuItem::ClassName() const { return "TMenuItem"; }

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// Ignores null and self. The item leaves its old parent before the index is clamped, so Add on an
// item already here moves it to the end: with 3 items, Count gives 3, removal leaves 2, and the
// clamp makes the index 2.
void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) return;
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

int TMenuItem::MenuIndex() const {
  if (!parent_) return -1;
  auto& v = parent_->items_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

// A disabled or hidden item hides its whole subtree. Zero never matches. The search is depth
// first, and the first match wins.
TMenuItem* TMenuItem::FindShortCut(TShortCut s) {
  if (!enabled_ || !visible_) return nullptr;
  if (s != 0 && shortcut_ == s) return this;
  for (TMenuItem* i : items_)
    if (TMenuItem* f = i->FindShortCut(s)) return f;
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_) return;
  OnClick(this);
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}
TMenu::~TMenu() { delete items_; }
String TMenu::ClassName() const { return "TMenu"; }

// Only the first matching item is clicked. A match on a disabled item cannot happen, because
// FindShortCut skips it.
bool TMenu::IsShortCut(TShortCut s) {
  if (s == 0) return false;
  for (int i = 0; i < items_->Count(); ++i) {
    if (TMenuItem* f = items_->Items(i)->FindShortCut(s)) {
      f->Click();
      return true;
    }
  }
  return false;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}
String TPopupMenu::ClassName() const { return "TPopupMenu"; }

// OnPopup runs before the menu is shown. The chosen item is clicked only when the dialog returns
// mrOk and names one.
void TPopupMenu::Popup(int x, int y) {
  OnPopup(this);
  TDialogRequest r;
  r.kind = TDialogKind::PopupMenu;
  r.menu = this;
  r.control = popup_component_;
  r.position = TPoint{x, y};
  if (ExecuteDialog(r) == mrOk && r.chosenItem) r.chosenItem->Click();
}

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}
String TMainMenu::ClassName() const { return "TMainMenu"; }
