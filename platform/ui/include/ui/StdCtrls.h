/*
 * Each control wraps a native Qt widget held by pointer (label, single-line edit, plain-text memo,
 * combo box, list widget) and keeps its own copy of the properties in fields with the component
 * library's defaults. Text and lists reach the widget through overrides of GetText, SetTextValue,
 * FontChanged and ColorChanged. The Native* methods are the widget's way back into the component.
 * The memo, combo box and list box hold their strings in a TStringList next to the widget, each
 * with a syncing_ flag and a private method for list changes.
 */
#pragma once
// Standard controls: label, edit base and edit, memo, check box, radio button, group box,
// drop-down list, list box.
#include "ui/Controls.h"

// Forward declarations are enough because the header only holds pointers to these widgets, so
// includers need no Qt widget headers.
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QListWidget;
class QLabel;

// Vertical placement of a label's text, beside the horizontal TAlignment.
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A graphic control drawn by a QLabel, so it has no window of its own; auto_size_ starts true, so
// AdjustBounds has work to do by default.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TWinControl* FocusControl() const { return focus_control_; }
  // Only stores the pointer; the label does not own the control it names.
  void SetFocusControl(TWinControl* c) { focus_control_ = c; }
  void Loaded() override;

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  void AdjustBounds();
  void UpdateAlignment();
  QLabel* label_;
  bool auto_size_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool word_wrap_ = false;
  bool transparent_ = false;
  TWinControl* focus_control_ = nullptr;
};

// Case conversion of typed characters; the edit starts at ecNormal.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// The single-line edit base. Characters reach the text through KeyPress and then
// DefaultKeyChar, so descendants filter and change keys as the native edit would see them.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  ~TCustomEdit() override;
  String ClassName() const override;

  // Virtual so the memo can answer from its own widget; TCustomMemo overrides each of these
  // selection members.
  virtual int SelStart() const;
  virtual void SetSelStart(int pos);  // also the caret; clears the selection
  virtual int SelLength() const;
  virtual void SetSelLength(int len);
  virtual String SelText() const;
  virtual void SetSelText(const String& text);  // replaces the selection (inserts at the caret)
  virtual void SelectAll();
  virtual void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // Clearing goes through SetText, so it follows the same path as any other text change.
  void Clear() { SetText(""); }
  int GetTextLen() const;

  int MaxLength() const { return max_length_; }
  virtual void SetMaxLength(int n);
  bool ReadOnly() const { return read_only_; }
  virtual void SetReadOnly(bool v);
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool v) { auto_select_ = v; }
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase c) { char_case_ = c; }
  char16_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char16_t c);
  TBorderStyle BorderStyle() const { return border_style_; }
  virtual void SetBorderStyle(TBorderStyle b);
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool v);
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }
  bool HideSelection() const { return hide_selection_; }
  void SetHideSelection(bool v) { hide_selection_ = v; }
  // Left margin of the text inside the frame, in pixels (what the native edit reports).
  virtual int LeftMargin() const;
  // The native edit's alignment (descendants may paint with their own).
  void SetEditAlignment(TAlignment a);
  // Rebuilds the native edit (the component library's RecreateWnd): applies alignment and style.
  virtual void RecreateWnd();

  // Runs from the virtual Change, which descendants may override.
  TNotifyEvent OnChange;

  // The end of the KeyPress chain described above; the memo overrides it again for its own keys.
  bool DefaultKeyChar(char16_t key, bool changed) override;
  bool WantsKey(Word key, TShiftState shift) const override;
  bool HasNativeContextMenu() const override { return true; }
  void DoEnter() override;
  // The left button went down on the edit; had_focus tells whether it had the focus before.
  // The default runs the native handling (caret placement) and then MouseDown.
  virtual void WMLButtonDown(bool hadFocus, int x, int y);
  // Paints the control. Return false to let the native edit paint (the default).
  virtual bool Paint(TCanvas& canvas);
  // Painting for another control (a copy of this one) rather than for the screen.
  bool PaintingCopy() const { return painting_copy_; }

  // Internal, for the native widget.
  void NativeMousePress(void* event);
  // Called by the native widget when its text changes.
  void NativeTextChanged();
  void SetPaintingCopy(bool v) { painting_copy_ = v; }
  // NoteFocusByClick only sets focus_by_click_; TakeFocusByClick is the member that reads it.
  bool TakeFocusByClick();
  void NoteFocusByClick() { focus_by_click_ = true; }
  // The system beep (refused keys).
  static void Beep();

 protected:
  // For descendants that use another widget (the memo).
  explicit TCustomEdit(TComponent* owner, bool multiLine);
  // The text lives in the native widget, so reading and writing it goes through these overrides.
  String GetText() const override;
  void SetTextValue(const String& text) override;
  void FontChanged() override;
  void ColorChanged() override;
  virtual void Change();
  // Protected so descendants can reach the native single-line widget; it starts null until a
  // constructor sets it.
  QLineEdit* line_ = nullptr;

 private:
  int max_length_ = 0;
  bool read_only_ = false;
  bool auto_select_ = true;
  TEditCharCase char_case_ = ecNormal;
  char16_t password_char_ = 0;
  TBorderStyle border_style_ = bsSingle;
  bool ctl3d_ = true;
  bool modified_ = false;
  bool hide_selection_ = true;
  bool painting_copy_ = false;
  bool focus_by_click_ = false;
  bool setting_text_ = false;
  // Untyped, like the event argument of NativeMousePress.
  void* pending_press_ = nullptr;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner);
  String ClassName() const override;
};

// Which scroll bars the memo shows; it starts at ssNone.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Keeps its text twice: in memo_ and in lines_, with LinesChanged and NativeMemoChanged as the two
// directions and syncing_ as their shared flag.
class TCustomMemo : public TCustomEdit {
 public:
  explicit TCustomMemo(TComponent* owner);
  ~TCustomMemo() override;
  String ClassName() const override;
  // Points into the memo itself, so the pointer lives only as long as the memo does.
  TStringList* Lines() { return &lines_; }
  int SelStart() const override;
  void SetSelStart(int pos) override;
  int SelLength() const override;
  void SetSelLength(int len) override;
  String SelText() const override;
  void SetSelText(const String& text) override;
  void SelectAll() override;
  void ClearSelection() override;
  void SetReadOnly(bool v) override;
  void SetMaxLength(int n) override;
  void SetBorderStyle(TBorderStyle b) override;
  int LeftMargin() const override;
  void RecreateWnd() override;
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool v) { want_returns_ = v; }
  bool WantTabs() const { return want_tabs_; }
  void SetWantTabs(bool v) { want_tabs_ = v; }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle s);
  TAlignment Alignment() const { return alignment_; }
  // Only stores the value; unlike the label's SetAlignment, it does not touch the widget here.
  void SetAlignment(TAlignment a) { alignment_ = a; }
  // Overridden again so the memo's own WantReturns and WantTabs settings can take part in key
  // handling.
  bool DefaultKeyChar(char16_t key, bool changed) override;
  bool WantsKey(Word key, TShiftState shift) const override;
  void WMLButtonDown(bool hadFocus, int x, int y) override;
  void DoEnter() override;
  void NativeMemoChanged();

 protected:
  String GetText() const override;
  void SetTextValue(const String& text) override;
  void FontChanged() override;
  void ColorChanged() override;

 private:
  void LinesChanged();
  QPlainTextEdit* memo_;
  TStringList lines_;
  bool syncing_ = false;
  bool want_returns_ = true;
  bool want_tabs_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = ssNone;
  TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
 public:
  explicit TMemo(TComponent* owner);
  String ClassName() const override;
};

// cbGrayed is the third state, offered only when AllowGrayed is set.
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* owner);
  String ClassName() const override;
  bool WantsKey(Word key, TShiftState shift) const override;
};

class TCheckBox : public TButtonControl {
 public:
  explicit TCheckBox(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  // True only for cbChecked, so a grayed box reads as unchecked.
  bool Checked() const { return state_ == cbChecked; }
  // Goes through SetState, so it runs OnClick too and can only give checked or unchecked, never
  // grayed.
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  // Changing the state (also from code) runs OnClick, as the component library does.
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool v);
  TAlignment Alignment() const { return alignment_; }
  // Only stores the value; the caption starts on the right (taRightJustify).
  void SetAlignment(TAlignment a) { alignment_ = a; }
  void Click() override;  // the user's click: toggles, then OnClick
  void Toggle();
  bool DefaultKeyChar(char16_t key, bool changed) override;
  void NativeClicked();

 private:
  // Pushes state_ to the native widget; applying_ marks the time in between.
  void Apply();
  TCheckBoxState state_ = cbUnchecked;
  bool allow_grayed_ = false;
  TAlignment alignment_ = taRightJustify;
  bool applying_ = false;
};

class TRadioButton : public TButtonControl {
 public:
  explicit TRadioButton(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  bool Checked() const { return checked_; }
  // Checking unchecks the siblings and runs OnClick.
  void SetChecked(bool v);
  void Click() override;
  bool DefaultKeyChar(char16_t key, bool changed) override;
  // Called by the native widget on a click.
  void NativeClicked();

 private:
  bool checked_ = false;
};

// A container that never takes the focus itself (IsFocusTarget is false); AlignRect gives the area
// its aligned children share.
class TCustomGroupBox : public TWinControl {
 public:
  explicit TCustomGroupBox(TComponent* owner);
  String ClassName() const override;
  void SetCaption(const String& caption) override;
  bool IsFocusTarget() const override { return false; }
  TRect AlignRect() const override;
};

class TGroupBox : public TCustomGroupBox {
 public:
  explicit TGroupBox(TComponent* owner);
  String ClassName() const override;
};

// csDropDown, with free text, is the default style.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
  String ClassName() const override;
  TStringList* Items() { return &items_; }
  int ItemIndex() const;
  // Selecting from code does not run OnChange (the user's choice does).
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int n);
  // Sorting belongs to the item list, so both accessors pass through to items_.
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool v) { items_.SetSorted(v); }
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  bool WantsKey(Word key, TShiftState shift) const override;
  void NativeActivated(int index);
  void Loaded() override;

 protected:
  String GetText() const override;
  void SetTextValue(const String& text) override;

 private:
  void ItemsChanged();
  void ConnectEditor();
  QComboBox* combo_;
  TStringList items_;
  TComboBoxStyle style_ = csDropDown;
  // The drop-down shows eight rows unless set otherwise.
  int drop_down_count_ = 8;
  bool syncing_ = false;
  String pending_text_;
  // Starts at -1, the same "no item" value that ItemIndex uses.
  int pending_index_ = -1;
};

// A list of strings held in items_ and shown by a QListWidget; ApplySelectionMode turns
// MultiSelect and ExtendedSelect into the widget's selection mode.
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;
  String ClassName() const override;
  TStringList* Items() { return &items_; }
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool MultiSelect() const { return multi_select_; }
  void SetMultiSelect(bool v);
  bool ExtendedSelect() const { return extended_select_; }
  void SetExtendedSelect(bool v);
  // Per-item selection, for lists where several items can be chosen at once.
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  // Count, Sorted and Clear all work on items_, which is the list the control shows.
  int Count() const { return items_.Count(); }
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool v) { items_.SetSorted(v); }
  int TopIndex() const;
  void Clear() { items_.Clear(); }
  bool WantsKey(Word key, TShiftState shift) const override;
  void NativeClicked();
  void NativeDoubleClicked();

 private:
  void ItemsChanged();
  void ApplySelectionMode();
  QListWidget* list_;
  TStringList items_;
  bool multi_select_ = false;
  // With MultiSelect off by default, ExtendedSelect starts true but only matters once MultiSelect
  // is set.
  bool extended_select_ = true;
  bool syncing_ = false;
};
