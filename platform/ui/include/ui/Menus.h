#pragma once
// Popup menus and their items.
#include <vector>

#include "ui/Controls.h"

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  String ClassName() const override;
  const String& Caption() const { return caption_; }
  void SetCaption(const String& c) { caption_ = c; }
  bool IsLine() const { return caption_ == "-"; }
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut s) { shortcut_ = s; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { checked_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  const String& Hint() const { return hint_; }
  void SetHint(const String& h) { hint_ = h; }
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int i) { image_index_ = i; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  TMenuItem* operator[](int index) const { return Items(index); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const;
  // The item (this or below) whose shortcut is s, enabled and visible; null when none.
  TMenuItem* FindShortCut(TShortCut s);

  virtual void Click();
  TNotifyEvent OnClick;

 private:
  String caption_;
  TShortCut shortcut_ = 0;
  bool enabled_ = true, visible_ = true, checked_ = false, default_ = false;
  String hint_;
  int image_index_ = -1;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  String ClassName() const override;
  TMenuItem* Items() const { return items_; }
  // Runs the item whose shortcut is s (true when one ran).
  bool IsShortCut(TShortCut s);

 private:
  TMenuItem* items_;
};

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner);
  String ClassName() const override;
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool v) { auto_popup_ = v; }
  // The control whose right click opened the menu.
  TControl* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TControl* c) { popup_component_ = c; }
  // Shows the menu at screen position (x, y) through the dialog service and runs the chosen item.
  virtual void Popup(int x, int y);
  TNotifyEvent OnPopup;

 private:
  bool auto_popup_ = true;
  TControl* popup_component_ = nullptr;
};

class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner);
  String ClassName() const override;
};
