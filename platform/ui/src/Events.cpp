// The window system's events of this layer's widgets, translated into the component library's
// order of keys, focus changes, clicks and context menus. Everything runs inside Dispatch.
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "Internal.h"
#include "ui/Buttons.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

namespace uiimpl {

// The hub is made on the first call; every later call returns the same object.
EventHub* EventHub::Instance() {
  static EventHub* hub = new EventHub();
  return hub;
}

// Pairs of window-system key codes and virtual-key codes. Several keys share one code (Tab and
// Backtab, Return and Enter, Plus and Equal), so the reverse lookup in VKToQtKey gives the first
// one listed: VK_TAB becomes Key_Tab and VK_RETURN becomes Key_Return.
static const struct {
  int qt;
  Word vk;
} kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},     {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},      {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Menu, VK_APPS},      {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, 0xBB},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Minus, 0xBD},       {Qt::Key_Slash, 0xBF},
    {Qt::Key_Comma, 0xBC},        {Qt::Key_Period, 0xBE},      {Qt::Key_Semicolon, 0xBA},
};

// Table entries win over the ranges below. A key that nothing matches returns 0, which
// HandleKeyPress and HandleKeyRelease read as a key with no code.
Word QtKeyToVK(int k) {
  for (const auto& e : kKeys)
    if (e.qt == k) return e.vk;
  // Function keys are contiguous in both schemes, so Key_F5 maps to VK_F1 + 4.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<Word>(VK_F1 + (k - Qt::Key_F1));
  // Qt codes of digits and capital letters equal their ASCII codes, which the virtual-key codes of
  // those keys share, so the value passes unchanged.
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return static_cast<Word>(k);
  // Other printable keys of the main block have no code of their own here.
  if (k > Qt::Key_Space && k <= Qt::Key_ydiaeresis) return 0xDF;
  return 0;
}

// Inverse of QtKeyToVK for the table, the function keys, digits and letters; any other code gives
// 0.
int VKToQtKey(Word vk) {
  for (const auto& e : kKeys)
    if (e.vk == vk) return e.qt;
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  return 0;
}

TShiftState ShiftFromModifiers(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

// Derives the character a key press produces, or 0 when it produces none. Return, Escape,
// Backspace and Tab give their control characters under any modifier, and Ctrl+Return gives 10
// instead of 13.
char16_t CharOfKeyEvent(const QKeyEvent* e) {
  int k = e->key();
  bool ctrl = e->modifiers() & Qt::ControlModifier;
  bool alt = e->modifiers() & Qt::AltModifier;
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl ? 10 : 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  // Alt combinations produce no character.
  if (alt) return 0;
  if (ctrl) {
    // Ctrl+letter gives that letter's control character: Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<char16_t>(k - Qt::Key_A + 1);
    return 0;
  }
  QString t = e->text();
  if (t.isEmpty()) return 0;
  char16_t c = t.at(0).unicode();
  // Other control characters and DEL taken from the text are dropped.
  if (c < 32 || c == 127) return 0;
  return c;
}

// Returns the control itself when it is a form, otherwise its parent form, which may be null; each
// use below checks it.
static TCustomForm* FormOf(TWinControl* c) {
  if (auto* f = dynamic_cast<TCustomForm*>(c)) return f;
  return c->ParentForm();
}

// Runs a key press through the component library's order and returns true when the native widget
// must not see it. Each stage that handles the key returns at once, so later stages see only what
// earlier ones passed on.
bool HandleKeyPress(TWinControl* c, QKeyEvent* e) {
  Word vk = QtKeyToVK(e->key());
  TShiftState shift = ShiftFromModifiers(e->modifiers());
  TCustomForm* form = FormOf(c);
  // A bare Shift, Ctrl or Alt press never looks up a shortcut.
  bool isModifier = vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;

  // Shortcuts of the popup menus: the focused control's, its parents', the form's.
  if (vk && !isModifier) {
    // The first popup menu on the way up from the focused control whose IsShortCut accepts the
    // combination takes the key.
    TShortCut sc = ShortCut(vk, shift);
    for (TControl* p = c; p; p = p->Parent()) {
      if (TPopupMenu* m = p->PopupMenu()) {
        if (m->IsShortCut(sc)) return true;
      }
    }
  }
  // Dialog keys: Enter clicks the focused push button or the window's default one, Esc the
  // window's cancel button.
  if (form && (vk == VK_RETURN || vk == VK_ESCAPE) && shift == 0 && !c->WantsKey(vk, shift)) {
    // A focused push button takes Enter itself; Esc still goes to the cancel button.
    if (auto* b = dynamic_cast<TButton*>(c); b && vk == VK_RETURN) {
      b->Click();
      return true;
    }
    std::vector<TWinControl*> all;
    form->GetTabOrderList(all);
    for (TWinControl* w : all) {
      auto* b = dynamic_cast<TButton*>(w);
      // The first button in tab order that is Default (for Enter) or Cancel (for Esc) and can take
      // focus is clicked; a hidden or disabled one is passed over.
      if (b && ((vk == VK_RETURN && b->Default()) || (vk == VK_ESCAPE && b->Cancel())) && b->CanFocus()) {
        b->Click();
        return true;
      }
    }
  }
  // Dialog keys: Tab and the arrows move the focus unless the control keeps them.
  if (form && vk == VK_TAB && !(shift & (ssCtrl | ssAlt)) && !c->WantsKey(VK_TAB, shift)) {
    // Shift+Tab moves backwards, and only controls with TabStop are candidates.
    form->SelectNext(form->ActiveControl(), !(shift & ssShift), true);
    return true;
  }
  // Arrows move the focus among all focusable controls, tab stop or not, with right and down going
  // forward. Arrows pressed on the form itself go on to its KeyDown instead.
  if (form && (vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN) && !(shift & (ssCtrl | ssAlt)) &&
      !c->WantsKey(vk, shift) && c != form) {
    form->SelectNext(form->ActiveControl(), vk == VK_RIGHT || vk == VK_DOWN, false);
    return true;
  }

  // nativeKey turns false once a handler clears the key, which later makes the press count as
  // consumed.
  bool nativeKey = true;
  Word key = vk;
  // With KeyPreview the form sees the key first and may change or clear it before the control
  // does.
  if (form && form != c && form->KeyPreview()) {
    form->KeyDown(key, shift);
  }
  if (key != 0) c->KeyDown(key, shift);
  if (key == 0) nativeKey = false;
  // The context-menu key (or Shift+F10) opens the popup menu as a right click does, at the
  // control's centre.
  if (key == VK_APPS || (key == VK_F10 && shift == ssShift)) {
    QWidget* w = c->Widget();
    // The popup opens at the middle of the widget: a 100 by 40 control gets (50, 20).
    TPoint centre{w ? w->width() / 2 : 0, w ? w->height() / 2 : 0};
    if (c->DoContextPopup(centre)) return true;
  }

  // The character goes on even when key down swallowed the key (the message was translated
  // before it was dispatched).
  char16_t ch = CharOfKeyEvent(e);
  // No character: the press counts as consumed only if a KeyDown handler cleared the key.
  if (ch == 0) return !nativeKey;
  // With a form present, an unwanted tab character gets here only with Ctrl or Alt held, because a
  // plain Tab already moved the focus; such a character gets no KeyPress.
  if (ch == 9 && !c->WantsKey(VK_TAB, shift)) return !nativeKey;
  char16_t original = ch;
  // KeyPreview again lets the form change or clear the character before the control's KeyPress.
  if (form && form != c && form->KeyPreview()) form->KeyPress(ch);
  if (ch != 0) c->KeyPress(ch);
  // A cleared character is consumed with no default handling.
  if (ch == 0) return true;
  if (!nativeKey && ch == original) {
    // Key down swallowed the key: no native handling of the key itself, but edits still take
    // the character.
    c->DefaultKeyChar(ch, true);
    return true;
  }
  // Otherwise the control's default character handling decides, and it is told whether a handler
  // replaced the character.
  return c->DefaultKeyChar(ch, ch != original);
}

// Mirrors the press path: the preview form goes first, then the control. It returns true, which
// swallows the release, when the key has no code here or a KeyUp handler cleared it.
bool HandleKeyRelease(TWinControl* c, QKeyEvent* e) {
  Word key = QtKeyToVK(e->key());
  TShiftState shift = ShiftFromModifiers(e->modifiers());
  TCustomForm* form = FormOf(c);
  if (form && form != c && form->KeyPreview()) form->KeyUp(key, shift);
  if (key != 0) c->KeyUp(key, shift);
  return key == 0;
}

// Any button other than right or middle, extra buttons included, is reported as the left one.
static TMouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return TMouseButton::mbRight;
  if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
  return TMouseButton::mbLeft;
}

// Translates each event into the control's handlers inside Dispatch, and returns true only where
// the native widget must not handle the event.
bool EventHub::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  TControl* c = TControl::FromWidget(w);
  if (!c) return false;
  QPoint local;
  // Events can arrive on an inner widget of a control, so positions are mapped into the control's
  // main widget and handlers get the same coordinates either way.
  auto toControl = [&](QPoint p) {
    if (c->Widget() && w != c->Widget()) return w->mapTo(c->Widget(), p);
    return p;
  };
  bool consumed = false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Only the focus widget handles a key, so a press bubbling up from a child is not handled
      // twice.
      if (w != QApplication::focusWidget()) return false;  // propagated from a child
      auto* wc = dynamic_cast<TWinControl*>(c);
      if (!wc) return false;
      auto* ke = static_cast<QKeyEvent*>(event);
      // When the handler throws, Dispatch reports the exception and the assignment inside never
      // runs, so this preset value is returned.
      consumed = true;  // a handler that raises swallows the key
      Dispatch(wc, [&] { consumed = HandleKeyPress(wc, ke); });
      return consumed;
    }
    case QEvent::KeyRelease: {
      if (w != QApplication::focusWidget()) return false;
      auto* wc = dynamic_cast<TWinControl*>(c);
      if (!wc) return false;
      auto* ke = static_cast<QKeyEvent*>(event);
      Dispatch(wc, [&] { consumed = HandleKeyRelease(wc, ke); });
      return consumed;
    }
    // Returning false passes the event on to the widget unchanged.
    case QEvent::ShortcutOverride: {
      // Keep the widgets' own key bindings (copy, paste, undo) from pre-empting our order.
      return false;
    }
    case QEvent::FocusIn: {
      // Focus moves caused by hiding or destruction are ignored.
      if (TeardownGuard::Active()) return false;
      auto* fe = static_cast<QFocusEvent*>(event);
      auto* wc = dynamic_cast<TWinControl*>(c);
      if (!wc) return false;
      // An edit is told when a mouse click gave it the focus.
      if (fe->reason() == Qt::MouseFocusReason) {
        if (auto* ed = dynamic_cast<TCustomEdit*>(wc)) ed->NoteFocusByClick();
      }
      // FocusChanged runs the exit and enter handlers; returning false lets the widget still take
      // the focus natively.
      TCustomForm* form = FormOf(wc);
      if (form) Dispatch(wc, [&] { form->FocusChanged(wc); });
      return false;
    }
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      local = toControl(me->position().toPoint());
      Dispatch(c, [&] {
        c->MouseDown(ButtonOf(me->button()), ShiftFromModifiers(me->modifiers(), me->buttons()), local.x(), local.y());
      });
      // The native widget still gets the press, so buttons and edits keep their own behaviour.
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      local = toControl(me->position().toPoint());
      Dispatch(c, [&] {
        c->MouseUp(ButtonOf(me->button()), ShiftFromModifiers(me->modifiers(), me->buttons()), local.x(), local.y());
        // The click is decided after MouseUp, so a handler that disables the control there
        // prevents it. A release outside the widget, such as at (-3, 5), gives no click.
        if (c->click_on_release_ && me->button() == Qt::LeftButton && c->Widget() &&
            c->Widget()->rect().contains(local) && c->Enabled())
          c->Click();
      });
      return false;
    }
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      // Only a left double click fires DblClick.
      if (me->button() == Qt::LeftButton) Dispatch(c, [&] { c->DblClick(); });
      return false;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      local = toControl(me->position().toPoint());
      Dispatch(c, [&] { c->MouseMove(ShiftFromModifiers(me->modifiers(), me->buttons()), local.x(), local.y()); });
      return false;
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(event);
      local = toControl(ce->pos());
      bool shown = false;
      Dispatch(c, [&] { shown = c->DoContextPopup(TPoint{local.x(), local.y()}); });
      // The native context menu is suppressed only when a popup menu was shown.
      return shown;
    }
    case QEvent::Close: {
      auto* form = dynamic_cast<TCustomForm*>(c);
      if (!form || w != form->Widget()) return false;
      // The window system does not close the window itself; Close decides through CloseQuery and
      // OnClose whether the form hides, minimizes or is released.
      event->ignore();
      Dispatch(form, [&] { form->Close(); });
      return true;
    }
    case QEvent::Resize: {
      auto* form = dynamic_cast<TCustomForm*>(c);
      // Children are laid out again before OnResize, so the handler sees the new arrangement;
      // resizes during teardown are ignored.
      if (form && w == form->Widget() && !TeardownGuard::Active()) Dispatch(form, [&] { form->Realign(); form->OnResize(form); });
      return false;
    }
    default:
      return false;
  }
}

}  // namespace uiimpl
