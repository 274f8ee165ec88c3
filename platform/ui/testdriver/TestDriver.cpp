/*
 * Drives windows as a user would and answers their dialogs while it lives, since the constructor
 * installs it as the dialog service. Input methods build Qt key and mouse events and send them
 * straight to the focused or target widget. They then call ProcessEvents so that work posted by
 * the handlers runs before the test reads any state. Dialog answers are queued per kind by the
 * Answer, OnNext and Choose methods, and Execute takes them front first. Every request Execute
 * receives is also recorded in dialogs_, which Messages and LastMessage read. Failures throw
 * through Fail, so a test sees them as exceptions.
 */
#include "ui/TestDriver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "../src/Internal.h"
#include "ui/ExtCtrls.h"
#include "ui/Menus.h"

using uiimpl::Q;

namespace {
// Ten seconds: how long a modal window may stay open before Execute ends it with mrCancel and
// reports a failure.
constexpr int kModalTimeoutMs = 10000;
// Shared by Execute and its two timer callbacks through a shared_ptr, so it lives as long as the
// last of them. done marks that the modal loop has returned, so a late timeout does nothing.
// failure carries a message out of the loop.
struct ModalState {
  bool done = false;
  String failure;
};

// Only the Shift, Ctrl and Alt bits become Qt modifiers; any other bits of the shift state are
// dropped.
Qt::KeyboardModifiers ModsOf(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s & ssShift) m |= Qt::ShiftModifier;
  if (s & ssCtrl) m |= Qt::ControlModifier;
  if (s & ssAlt) m |= Qt::AltModifier;
  return m;
}

QWidget* FaceOf(TControl* c) {
  // Fail never returns, so a null control or one without a widget never reaches the Widget() call
  // below.
  if (!c || !c->Widget()) TTestDriver::Fail("the control has no window");
  return c->Widget();
}
}  // namespace

// SetDialogService returns the service it replaces; keeping it lets the destructor put that one
// back.
TTestDriver::TTestDriver() { previous_ = SetDialogService(this); }

TTestDriver::~TTestDriver() { SetDialogService(previous_); }

void TTestDriver::Fail(const String& message) { throw Exception("test driver: " + message); }

TComponent* TTestDriver::FindComponentOrFail(TComponent* root, const String& name) {
  if (!root) Fail("no window to look for " + name + " in");
  // A root whose own name matches, ignoring case, is returned itself, so looking up a form by its
  // own name gives the form.
  if (SameText(root->Name(), name)) return root;
  TComponent* c = root->FindComponent(name);
  if (!c) Fail(root->Name() + " has no component named " + name);
  return c;
}

// --- input -----------------------------------------------------------------------------------

QWidget* TTestDriver::KeyTarget() const {
  // Falls back from the focused widget to the active window, then to the active form's widget,
  // because a window can be active while no widget has the focus.
  QWidget* w = QApplication::focusWidget();
  if (!w) w = QApplication::activeWindow();
  if (!w) {
    TCustomForm* f = Screen->ActiveForm();
    if (f) w = f->Widget();
  }
  if (!w) Fail("no widget has the focus");
  return w;
}

void TTestDriver::SendKey(bool press, Word vk, TShiftState shift, const String& text) {
  // The key's press may have closed its window: its release then goes nowhere.
  if (!press && !QApplication::focusWidget() && !QApplication::activeWindow() && !Screen->ActiveForm()) return;
  QWidget* w = KeyTarget();
  // The virtual key goes through the layer's own table; the text travels with the event as the
  // character the key types.
  int key = uiimpl::VKToQtKey(vk);
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, ModsOf(shift), Q(text));
  QApplication::sendEvent(w, &e);
}

void TTestDriver::KeyDown(Word vk, TShiftState shift) {
  String text;
  // Only keys that type something get text. A letter is lowercase unless Shift is held ('A' is 65,
  // plus 32 gives 97, 'a'), and digits are themselves. With Ctrl or Alt held there is no text, so
  // the chord acts as a shortcut rather than typing.
  if (vk == VK_RETURN) text = "\r";
  else if (vk == VK_ESCAPE) text = "\x1b";
  else if (vk == VK_BACK) text = "\b";
  else if (vk == VK_TAB) text = "\t";
  else if (vk == VK_SPACE) text = " ";
  else if (vk >= 'A' && vk <= 'Z' && !(shift & (ssCtrl | ssAlt))) text = String(1, static_cast<char>((shift & ssShift) ? vk : vk + 32));
  else if (vk >= '0' && vk <= '9' && !(shift & (ssCtrl | ssAlt))) text = String(1, static_cast<char>(vk));
  SendKey(true, vk, shift, text);
}

// A release carries no text; SendKey drops it when its window has already gone.
void TTestDriver::KeyUp(Word vk, TShiftState shift) { SendKey(false, vk, shift, ""); }

void TTestDriver::PressKey(Word vk, TShiftState shift) {
  KeyDown(vk, shift);
  KeyUp(vk, shift);
  // The events above were delivered synchronously; this runs whatever their handlers posted.
  ProcessEvents();
}

void TTestDriver::TypeText(const String& text) {
  QString t = Q(text);
  // Each UTF-16 unit becomes one press and one release. The target is looked up again for every
  // character because a typed key may move the focus or close the window.
  for (QChar ch : t) {
    QWidget* w = KeyTarget();
    int key = 0;
    char16_t u = ch.unicode();
    // Letters of either case map onward from Qt::Key_A, with the case carried by the modifier and
    // the text: 'c' gives Key_A + 2, which is Key_C.
    if (u >= 'a' && u <= 'z') key = Qt::Key_A + (u - 'a');
    else if (u >= 'A' && u <= 'Z') key = Qt::Key_A + (u - 'A');
    else if (u >= '0' && u <= '9') key = Qt::Key_0 + (u - '0');
    else if (u == ' ') key = Qt::Key_Space;
    else if (u == '\n' || u == '\r') key = Qt::Key_Return;
    else if (u == '\t') key = Qt::Key_Tab;
    else if (u > ' ' && u < 0x7F) key = u;  // punctuation: Qt's key codes are the characters
    else key = Qt::Key_unknown;
    // Uppercase letters add Shift, so handlers that test modifiers see what a keyboard would send.
    Qt::KeyboardModifiers mods = (u >= 'A' && u <= 'Z') ? Qt::ShiftModifier : Qt::NoModifier;
    // A newline is sent as a carriage return, the same text KeyDown gives VK_RETURN.
    QString s = (u == '\n') ? QString("\r") : QString(ch);
    QKeyEvent press(QEvent::KeyPress, key, mods, s);
    QApplication::sendEvent(w, &press);
    // If the press closed the last window, nothing can take the release, so it is skipped, as
    // SendKey does.
    if (!QApplication::focusWidget() && !QApplication::activeWindow() && !Screen->ActiveForm()) continue;
    // The release goes to whatever has the focus now, which may no longer be w.
    QWidget* w2 = KeyTarget();
    QKeyEvent release(QEvent::KeyRelease, key, mods, s);
    QApplication::sendEvent(w2, &release);
  }
  // Pending events are handled once, after the whole text rather than per character.
  ProcessEvents();
}

void TTestDriver::Type(TWinControl* c, const String& text) {
  if (!c) Fail("no control to type into");
  // The focus moves only when needed, so typing into the focused control causes no focus change.
  if (!HasFocus(c)) Focus(c);
  TypeText(text);
}

void TTestDriver::Focus(TWinControl* c) {
  if (!c) Fail("no control to focus");
  c->SetFocus();
  ProcessEvents();
}

void TTestDriver::ClickAt(TControl* c, int x, int y) {
  QWidget* w = FaceOf(c);
  // An invisible control is a test error. A disabled one just takes no click, as the next line
  // shows.
  if (!w->isVisible()) Fail(c->Name() + " is not visible");
  if (!w->isEnabled()) return;  // a disabled control takes no clicks
  QPointF local(x, y), global = w->mapToGlobal(local);
  // The focus moves before the press, as a real press would move it, and only for widgets that
  // accept click focus.
  if (w->focusPolicy() & Qt::ClickFocus) w->setFocus(Qt::MouseFocusReason);
  // The press reports the left button both as the cause and as held. The release reports no button
  // held.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  ProcessEvents();
}

void TTestDriver::Click(TControl* c) {
  QWidget* w = FaceOf(c);
  // Integer halves: a 75 by 20 widget is clicked at (37, 10).
  ClickAt(c, w->width() / 2, w->height() / 2);
}

void TTestDriver::DoubleClick(TControl* c) {
  QWidget* w = FaceOf(c);
  // Click supplies the first press and release. The double-click event and its own release follow,
  // which is the order Qt receives from a real double click.
  Click(c);
  // Checked again after Click, because its handlers may have disabled the widget.
  if (!w->isEnabled()) return;
  QPointF local(w->width() / 2, w->height() / 2), global = w->mapToGlobal(local);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  ProcessEvents();
}

// The same path as the window system's context-menu event, without a native widget menu (which
// would wait for a real user).
void TTestDriver::RightClick(TControl* c) {
  QWidget* w = FaceOf(c);
  TPoint pos{w->width() / 2, w->height() / 2};
  // DoContextPopup is called through Dispatch with the centre as position. The popup then reaches
  // the dialog service, where Execute answers it from popup_choices_.
  Dispatch(c, [c, pos] { c->DoContextPopup(pos); });
  ProcessEvents();
}

void TTestDriver::ClickRadioItem(TCustomRadioGroup* g, int index) {
  QWidget* b = g->ButtonWidget(index);
  if (!b) Fail(g->Name() + " has no item " + IntToStr(index));
  // The item is pressed 5 pixels in from its left edge, at half its height, rather than at its
  // centre.
  QPointF local(5, b->height() / 2), global = b->mapToGlobal(local);
  if (b->focusPolicy() & Qt::ClickFocus) b->setFocus(Qt::MouseFocusReason);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &release);
  ProcessEvents();
}

void TTestDriver::ProcessEvents() { Application->ProcessMessages(); }

// --- dialogs ---------------------------------------------------------------------------------

void TTestDriver::AnswerNextMessage(TModalResult r) { message_answers_.push_back(r); }
// Each queue is taken front first by Execute, one entry per dialog of its kind, so answers apply
// in the order they were queued.
void TTestDriver::OnNextModal(std::function<void(TCustomForm*)> action) { modal_actions_.push_back(std::move(action)); }
void TTestDriver::AnswerNextFileDialog(const String& fileName, int filterIndex) {
  file_answers_.push_back({true, fileName, filterIndex});
}
// A cancellation is queued like an answer, so it takes its turn in order.
void TTestDriver::CancelNextFileDialog() { file_answers_.push_back({false, "", 0}); }
void TTestDriver::AnswerNextPrint(std::function<TModalResult(TDialogRequest&)> f) { print_answers_.push_back(std::move(f)); }
void TTestDriver::ChooseNextPopupItem(const String& item) { popup_choices_.push_back(item); }

void TTestDriver::ChoosePopupItem(TControl* c, const String& item) {
  // Queued before the right click, because the popup is answered inside RightClick.
  ChooseNextPopupItem(item);
  RightClick(c);
}

// Searches depth first. Each item matches by component name ignoring case, or by exact caption.
// Item i's submenu is searched before item i+1, so a match deep under an earlier item wins over a
// later top-level item.
static TMenuItem* FindItem(TMenuItem* parent, const String& key) {
  for (int i = 0; i < parent->Count(); ++i) {
    TMenuItem* it = parent->Items(i);
    if (SameText(it->Name(), key) || it->Caption() == key) return it;
    if (TMenuItem* f = FindItem(it, key)) return f;
  }
  return nullptr;
}

TModalResult TTestDriver::Execute(TDialogRequest& r) {
  switch (r.kind) {
    case TDialogKind::Message: {
      // Every request is recorded before it is answered, scripted or not.
      dialogs_.push_back(r);
      if (!message_answers_.empty()) {
        TModalResult a = message_answers_.front();
        message_answers_.pop_front();
        return a;
      }
      // An unscripted message takes its default button, clamped to the last one: with 3 buttons
      // and defaultButton 5, the third button's result is returned. With no buttons the result is
      // mrOk.
      return r.buttons.empty() ? mrOk : r.buttons[std::min<size_t>(r.defaultButton, r.buttons.size() - 1)].result;
    }
    case TDialogKind::ModalForm: {
      dialogs_.push_back(r);
      std::function<void(TCustomForm*)> action;
      // An unscripted modal window still runs its loop; the zero-delay timer then only closes it
      // with mrCancel.
      if (!modal_actions_.empty()) {
        action = std::move(modal_actions_.front());
        modal_actions_.pop_front();
      }
      TCustomForm* form = r.form;
      auto state = std::make_shared<ModalState>();
      // A zero-delay timer fires only once RunModalLoop is handling events, so the action runs
      // inside the window's own loop.
      QTimer::singleShot(0, [form, action, state] {
        try {
          // An exception is caught and kept in failure instead of leaving through the event loop;
          // Execute throws it after the loop ends.
          if (action) action(form);
        } catch (const std::exception& e) {
          state->failure = e.what();
        }
        // The window is cancelled only while it is still modal with no result, so an action that
        // closed the window keeps its result.
        if (!state->done && form->Modal() && form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
      });
      // A window that refuses to close would hang the test: end it after a while and say so.
      QTimer::singleShot(kModalTimeoutMs, [form, state] {
        if (state->done) return;
        state->failure = "the modal window " + form->Name() + " did not close";
        form->EndModal(mrCancel);
      });
      form->RunModalLoop();
      // Set as soon as the loop returns, so a timeout firing later leaves the form alone.
      state->done = true;
      // A failure from the action or from the timeout is thrown here, after the window has closed.
      if (!state->failure.empty()) Fail("inside the modal window: " + state->failure);
      return form->ModalResult();
    }
    case TDialogKind::SaveFile:
    case TDialogKind::OpenFile: {
      dialogs_.push_back(r);
      // An unscripted file dialog is cancelled.
      if (file_answers_.empty()) return mrCancel;
      FileAnswer a = file_answers_.front();
      file_answers_.pop_front();
      if (!a.ok) return mrCancel;
      r.fileName = a.fileName;
      // A filter index of 0 or less leaves the request's own index unchanged.
      if (a.filterIndex > 0) r.filterIndex = a.filterIndex;
      return mrOk;
    }
    case TDialogKind::Print: {
      dialogs_.push_back(r);
      if (print_answers_.empty()) return mrCancel;
      auto f = std::move(print_answers_.front());
      print_answers_.pop_front();
      // The answer function may fill in the request's fields. Its result is returned as it is.
      return f(r);
    }
    case TDialogKind::PopupMenu: {
      dialogs_.push_back(r);
      if (popup_choices_.empty()) return mrCancel;
      String key = popup_choices_.front();
      popup_choices_.pop_front();
      TMenuItem* it = FindItem(r.menu->Items(), key);
      if (!it) Fail("the popup menu has no item " + key);
      // A disabled or hidden item cannot be chosen; the popup closes without a choice.
      if (!it->Enabled() || !it->Visible()) return mrCancel;
      r.chosenItem = it;
      return mrOk;
    }
  }
  // Reached only for a kind the switch does not list; such a dialog is cancelled.
  return mrCancel;
}

std::vector<TDialogRequest> TTestDriver::Messages() const {
  std::vector<TDialogRequest> v;
  for (const auto& d : dialogs_)
    if (d.kind == TDialogKind::Message) v.push_back(d);
  return v;
}

// Builds the filtered copy only to count it.
int TTestDriver::MessageCount() const { return static_cast<int>(Messages().size()); }

const TDialogRequest& TTestDriver::LastMessage() const {
  // Searches from the end, so the most recent message box is returned.
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
    if (it->kind == TDialogKind::Message) return *it;
  // Fail never returns, so the function needs no return after it.
  Fail("no message box was shown");
}

// --- reading ---------------------------------------------------------------------------------

String TTestDriver::CaptionOf(const TControl* c) { return c->Caption(); }
String TTestDriver::TextOf(const TControl* c) { return c->Text(); }
// Prefers the widget's state, which Qt reports as disabled when any parent is disabled. A control
// without a widget falls back to its own Enabled flag.
bool TTestDriver::IsEnabled(const TControl* c) { return c->Widget() ? c->Widget()->isEnabled() : c->Enabled(); }
// A control without a widget counts as not visible.
bool TTestDriver::IsVisible(const TControl* c) { return c->Widget() && c->Widget()->isVisible(); }
bool TTestDriver::HasFocus(const TWinControl* c) { return c->Focused(); }

TWinControl* TTestDriver::FocusedControl() {
  QWidget* w = QApplication::focusWidget();
  // The result is null when nothing has the focus, or when the focused widget's control is not a
  // TWinControl.
  return w ? dynamic_cast<TWinControl*>(TControl::FromWidget(w)) : nullptr;
}

bool TTestDriver::SaveScreenshot(TCustomForm* form, const String& fileName) {
  // grab renders the form's widget into a pixmap; the result of save tells whether the PNG was
  // written.
  QPixmap p = form->Widget()->grab();
  return p.save(Q(fileName), "PNG");
}
