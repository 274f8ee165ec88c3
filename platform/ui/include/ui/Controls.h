#pragma once
// Controls: the visual component base (TControl) and the container base (TWinControl), keys,
// shift states, alignment and the events every control has.
#include <vector>

#include "rtl/Classes.h"
#include "ui/Graphics.h"

class QWidget;
class QEvent;
namespace uiimpl {
class EventHub;
}
class TPopupMenu;
class TWinControl;
class TCustomForm;

// Virtual key codes.
enum : Word {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_PAUSE = 0x13,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12,
};

enum TShiftStateFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;

// A shortcut: the virtual key in the low byte, scShift / scCtrl / scAlt above it.
using TShortCut = Word;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0 };
TShortCut ShortCut(Word key, TShiftState shift);
String ShortCutToText(TShortCut shortCut);  // "Ctrl+P", "Esc", "F3"
TShortCut TextToShortCut(const String& text);  // 0 when not understood

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TCursor = int;
enum : TCursor {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeAll = -22,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crUpArrow = -10,
  crHourGlass = -11,
  crDrag = -12,
  crNoDrop = -13,
  crHSplit = -14,
  crVSplit = -15,
  crMultiDrag = -16,
  crSQLWait = -17,
  crNo = -18,
  crAppStart = -19,
  crHelp = -20,
  crHandPoint = -21,
};

using TKeyEvent = TMethodEvent<TObject*, Word&, TShiftState>;
using TKeyPressEvent = TMethodEvent<TObject*, char16_t&>;
using TMouseEvent = TMethodEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, int, int>;
using TContextPopupEvent = TMethodEvent<TObject*, TPoint, bool&>;

// A visual component wrapping a widget. Position and size are pixels in the parent's client area.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  String ClassName() const override;
  // The widget carries the component's name as its object name, so tools outside the library
  // (the host's batch mode, which shares only Qt with a plug-in) can find a control by name.
  void SetName(const String& name) override;

  QWidget* Widget() const { return widget_; }
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  TCustomForm* ParentForm() const;  // the form this control sits on (null when none)

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  TRect BoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent visible and the form shown.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  virtual String Caption() const { return caption_; }
  virtual void SetCaption(const String& caption);
  String Text() const { return GetText(); }
  void SetText(const String& text) { SetTextValue(text); }

  TFont* Font() { return &font_; }
  const TFont* Font() const { return &font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  virtual void SetColor(TColor color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool v);

  const String& Hint() const { return hint_; }
  void SetHint(const String& hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

  TPopupMenu* PopupMenu() const { return popup_; }
  void SetPopupMenu(TPopupMenu* menu);

  // Click as the user's click does it (the OnClick handler; controls with a state change it first).
  virtual void Click();
  void Repaint();
  void Invalidate();
  void Update() { Repaint(); }
  void BringToFront();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TContextPopupEvent OnContextPopup;
  TNotifyEvent OnResize;

  // Called by the loader after the resource chain is loaded.
  virtual void Loaded();
  bool IsLoading() const { return loading_; }
  void SetLoading(bool v) { loading_ = v; }

  // The event hooks the layer's event filter calls (inside the dispatch).
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Resize();
  // Right click or the context-menu key: OnContextPopup, then the popup menu of this control or
  // of the nearest parent that has one. Returns true when a menu was shown.
  virtual bool DoContextPopup(TPoint pos);
  // Controls whose native widget has a menu of its own (edits) show it when they have no popup
  // menu, rather than passing the request to their parents.
  virtual bool HasNativeContextMenu() const { return false; }

  // Internal: the control behind a widget (the widget itself or its inner widgets).
  static TControl* FromWidget(const QWidget* w);
  void RegisterInnerWidget(QWidget* w);

 protected:
  // Takes ownership of the widget, which becomes this control's face.
  void SetWidget(QWidget* w);
  virtual String GetText() const { return caption_; }
  virtual void SetTextValue(const String& text) { SetCaption(text); }
  virtual void FontChanged();
  virtual void ColorChanged();
  // The inherited font/colour changed: controls with ParentFont/ParentColor follow.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  void ApplyGeometry();
  void Notification(TComponent* component, TOperation operation) override;
  friend class TWinControl;
  friend class uiimpl::EventHub;
  // Controls without a native click (labels, images, panels, edits) click on the left button's release.
  bool click_on_release_ = false;

 private:
  QWidget* widget_ = nullptr;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;
  bool visible_ = true;
  bool enabled_ = true;
  bool loading_ = false;
  String caption_;
  TFont font_;
  bool parent_font_ = true;
  TColor color_ = clBtnFace;
  bool parent_color_ = true;
  String hint_;
  bool show_hint_ = false;
  TCursor cursor_ = crDefault;
  TPopupMenu* popup_ = nullptr;
};

// A control that can hold the focus and contain other controls.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  String ClassName() const override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  bool ContainsControl(const TControl* c) const;  // c is this or inside it

  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v) { tab_stop_ = v; }
  // Can this control take the focus now (visible, enabled, on a shown form)?
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // Controls that are inside others but never focusable by tab (labels, panels) say false here.
  virtual bool IsFocusTarget() const { return true; }
  // The tab-order list of the focusable controls inside, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  void Loaded() override;
  // Re-runs the alignment of the children (top, bottom, left, right, client).
  void Realign();
  virtual TRect AlignRect() const;  // the area children align in

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // Keys, in the component library's order; each calls its On... handler. Key changed in place.
  virtual void KeyDown(Word& key, TShiftState shift);
  virtual void KeyUp(Word& key, TShiftState shift);
  virtual void KeyPress(char16_t& key);
  // What the control does with a character nobody swallowed (edits insert it).
  virtual bool DefaultKeyChar(char16_t key, bool changed);
  // Does the control keep this key for itself rather than let the form use it (Tab, arrows, Enter)?
  virtual bool WantsKey(Word key, TShiftState shift) const;

  // Focus: DoEnter when the control gains it, DoExit when it loses it (OnEnter / OnExit).
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  void ParentFontChanged() override;
  void ParentColorChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  void Resize() override;
  friend class TControl;

 private:
  std::vector<TControl*> controls_;
  int tab_order_ = -1;
  bool tab_stop_ = true;
  int last_w_ = -1, last_h_ = -1;
  bool realigning_ = false;
};

// A control that draws itself and never takes the focus.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  String ClassName() const override;
};

// A plain container (what a tab sheet or a scroll box would be).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  String ClassName() const override;

 protected:
  TCustomControl(TComponent* owner, QWidget* face);
};
