/*
 * Top-level forms, data modules, the application and the screen, plus the Dispatch wrapper that
 * every handler runs in. Each form joins a global list on construction and leaves it on
 * destruction. Its native window reports activation through FormWidget, and focus changes arrive
 * through FocusChanged, which replays exit and enter events. InitRoot makes roots by loading
 * resources and then running OnCreate. Free, or a Release posted to the event loop, tears them
 * down, with DestroyOwnedRoots running OnDestroy of owned forms and data modules before anything
 * is deleted. Modal forms spin their own loop in RunModalLoop until a modal result is set and
 * accepted.
 */
#include "ui/Forms.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>

#include "Internal.h"
#include "ui/Dialogs.h"

using namespace uiimpl;

// ---------------------------------------------------------------------------------------------
// Forms

static std::vector<TCustomForm*>& FormList() {
  // Forms are kept in order of construction; ActiveForm's fallback reads the list from the newest
  // end.
  static std::vector<TCustomForm*> v;
  return v;
}
const std::vector<TCustomForm*>& AllForms() { return FormList(); }

// Releases posted and not yet carried out, by form, with the ticket of the latest. A form freed in
// another way meanwhile leaves the list, so a new form that the allocator puts at the same address
// is not freed by the old form's release.
static std::map<const TCustomForm*, uint64_t>& PendingReleases() {
  static std::map<const TCustomForm*, uint64_t> m;
  return m;
}

namespace {
// The top-level widget of a form: tells its form about window activation.
class FormWidget : public QWidget {
 public:
  // The form's own widget keeps a strong focus policy, so a form with no focusable child can still
  // hold the focus.
  explicit FormWidget(TCustomForm* form) : form_(form) {
    setFocusPolicy(Qt::StrongFocus);
    // A native close leaves the widget alive, so the form can hide it and show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
  TCustomForm* form_;

 protected:
  // Activation changes become OnActivate or OnDeactivate. form_ is null once the form is being
  // destroyed, and during teardown none are raised.
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange && form_ && !TeardownGuard::Active()) {
      TCustomForm* f = form_;
      // The state is read now, before Dispatch, and captured by value together with the form.
      bool active = isActiveWindow();
      Dispatch(f, [f, active] {
        if (active)
          f->OnActivate(f);
        else
          f->OnDeactivate(f);
      });
    }
    QWidget::changeEvent(e);
  }
};
}  // namespace

// A new form starts hidden at an outer size of 320 by 240 and joins the form list.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  SetWidget(new FormWidget(this));
  TControl::SetVisible(false);
  SetBounds(0, 0, 320, 240);
  FormList().push_back(this);
  ApplyWindowFlags();
}

TCustomForm::~TCustomForm() {
  // The guard keeps focus and activation events raised by the teardown from reaching handlers.
  TeardownGuard guard;
  auto& v = FormList();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Dropping the pending release makes a queued release event for this address find no entry, so
  // it does nothing.
  PendingReleases().erase(this);
  // The widget may still deliver activation changes while it goes away; with form_ null they are
  // ignored.
  if (auto* fw = static_cast<FormWidget*>(Widget())) fw->form_ = nullptr;
  active_control_ = nullptr;
  // Children go while the form is still whole.
  while (ControlCount() > 0) delete Controls(ControlCount() - 1);
}

String TCustomForm::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TCustomForm" : n;
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}
String TForm::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TForm" : n;
}

// OnDestroy while the whole object lives, then the owned windows' and data modules', then the
// destruction itself, also when a handler fails.
static void DestroyRoot(TComponent* root, const std::function<void()>& doDestroy) {
  // OnDestroy runs first. Owned roots and the root are destroyed whether it returns or throws, and
  // an exception then continues.
  try {
    doDestroy();
  } catch (...) {
    DestroyOwnedRoots(root);
    delete root;
    throw;
  }
  DestroyOwnedRoots(root);
  delete root;
}

// A second Free, or a Free after DestroyOwnedRoots marked the form, does nothing.
void TCustomForm::Free() {
  if (destroyed_) return;
  destroyed_ = true;
  if (Visible()) {
    // Hiding under the guard keeps the focus moves it causes from running exit handlers.
    TeardownGuard guard;
    Widget()->hide();
  }
  DestroyRoot(this, [this] { DoDestroy(); });
}

// Freeing waits for a posted event, so the handler that called Release finishes on a whole form.
void TCustomForm::Release() { Application->ReleaseForm(this); }

void TCustomForm::DoCreate() { OnCreate(this); }
void TCustomForm::DoDestroy() { OnDestroy(this); }
void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }
void TCustomForm::DoClose(TCloseAction& action) { OnClose(this, action); }

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  Realign();
}

String TCustomForm::Caption() const { return form_caption_; }
void TCustomForm::SetCaption(const String& caption) {
  form_caption_ = caption;
  Widget()->setWindowTitle(Q(caption));
}

// Frames of a bordered window on the system the layouts were measured on.
static constexpr int kFrame = 8, kCaption = 23;

// Border styles that the user cannot resize get a fixed client size.
static bool FixedFrame(TFormBorderStyle b) {
  return b == fbsSingle || b == fbsDialog || b == fbsToolWindow || b == fbsNone;
}

static void RaiseWindow(QWidget* w) {
  // The offscreen platform has no stacking order and says so on every call.
  if (QGuiApplication::platformName() != "offscreen") w->raise();
}

// Showing a window makes it the active one. The offscreen platform activates a window only the
// first time it is shown, so activation is asked of the application directly there.
static void ActivateWindow(QWidget* w) {
  w->activateWindow();
  if (QGuiApplication::platformName() == "offscreen" && QApplication::activeWindow() != w) QApplication::setActiveWindow(w);
}

// A bordered form loses 2 * 8 = 16 pixels of width and 2 * 8 + 23 = 39 of height to its frame; a
// borderless one loses nothing.
static void FrameOf(TFormBorderStyle b, int& dw, int& dh) {
  if (b == fbsNone) {
    dw = dh = 0;
  } else {
    dw = 2 * kFrame;
    dh = 2 * kFrame + kCaption;
  }
}

int TCustomForm::ClientWidth() const { return Widget()->width(); }
int TCustomForm::ClientHeight() const { return Widget()->height(); }

// Width and height are outer sizes, so 320 by 240 with a border gives a 304 by 201 client. A size
// too small for the frame still gives a 1 by 1 client.
void TCustomForm::SetBounds(int left, int top, int width, int height) {
  int dw, dh;
  FrameOf(border_style_, dw, dh);
  // Compared before the base class stores the new size, so only a real size change realigns.
  bool sized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  QWidget* w = Widget();
  w->move(left, top);
  QSize client(std::max(1, width - dw), std::max(1, height - dh));
  if (FixedFrame(border_style_))
    w->setFixedSize(client);
  else
    w->resize(client);
  if (sized) Realign();
}

// Builds the window flags from border style, border icons and form style. CustomizeWindowHint
// makes the window show only the buttons asked for, and dialogs never get minimize or maximize.
void TCustomForm::ApplyWindowFlags() {
  QWidget* w = Widget();
  bool wasVisible = w->isVisible();
  Qt::WindowFlags f = Qt::Window;
  if (border_style_ == fbsNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::WindowTitleHint;
    if (border_style_ == fbsDialog) f |= Qt::Dialog;
    if (border_style_ == fbsToolWindow || border_style_ == fbsSizeToolWin) f |= Qt::Tool;
    if (border_icons_ & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((border_icons_ & biMinimize) && border_style_ != fbsDialog) f |= Qt::WindowMinimizeButtonHint;
    if ((border_icons_ & biMaximize) && border_style_ != fbsDialog) f |= Qt::WindowMaximizeButtonHint;
    f |= Qt::CustomizeWindowHint;
  }
  if (form_style_ == fsStayOnTop) f |= Qt::WindowStaysOnTopHint;
  // Changing the flags hides a visible widget, so it is shown again.
  w->setWindowFlags(f);
  if (wasVisible) w->show();
}

// Keeps the client size across the change. A bordered form's 304 by 201 client stays 304 by 201,
// so the outer size becomes 304 by 201 under fbsNone.
void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  border_style_ = s;
  int l = Left(), t = Top(), cw = ClientWidth(), ch = ClientHeight();
  ApplyWindowFlags();
  int dw, dh;
  FrameOf(s, dw, dh);
  // Clears the limits left by an earlier fixed-size style before the new size is applied.
  Widget()->setMinimumSize(0, 0);
  Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  TControl::SetBounds(l, t, -1, -1);  // forces the next SetBounds to apply the new frame
  SetBounds(l, t, cw + dw, ch + dh);
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  border_icons_ = icons;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle s) {
  form_style_ = s;
  ApplyWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState s) {
  window_state_ = s;
  // A hidden form only records the state; showing it applies a maximized state.
  if (!Widget()->isVisible()) return;
  if (s == wsMaximized) Widget()->showMaximized();
  else if (s == wsMinimized) Widget()->showMinimized();
  else Widget()->showNormal();
}

bool TCustomForm::Active() const { return Widget()->isActiveWindow(); }

TRect TCustomForm::AlignRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

// Positions the form once, on its first show. With poOwnerFormCenter or poMainFormCenter and no
// such form, the screen centre is used; other positions keep the bounds. A 320 by 240 form on a
// 1920 by 1040 available area at the origin goes to (800, 400).
void TCustomForm::PlaceOnScreen() {
  if (placed_) return;
  placed_ = true;
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  QRect a = s->availableGeometry();
  TCustomForm* ref = nullptr;
  if (position_ == poOwnerFormCenter) ref = dynamic_cast<TCustomForm*>(Owner());
  if (position_ == poMainFormCenter) ref = Application->MainForm();
  if (position_ == poScreenCenter || position_ == poDesktopCenter || ((position_ == poOwnerFormCenter || position_ == poMainFormCenter) && !ref)) {
    SetBounds(a.x() + (a.width() - Width()) / 2, a.y() + (a.height() - Height()) / 2, Width(), Height());
  } else if (ref) {
    SetBounds(ref->Left() + (ref->Width() - Width()) / 2, ref->Top() + (ref->Height() - Height()) / 2, Width(), Height());
  }
}

void TCustomForm::SetVisible(bool visible) {
  // Nothing to do when the flag and the native window already agree.
  if (visible == Visible() && visible == Widget()->isVisible()) return;
  if (visible) {
    TControl::SetVisible(true);
    DoShow();
    if (!Visible()) return;  // OnShow hid it again
    PlaceOnScreen();
    QWidget* w = Widget();
    // On the first show with no active control chosen, the first control in tab order that is a
    // tab stop, a focus target and focusable becomes active.
    if (!shown_once_) {
      shown_once_ = true;
      if (!active_control_) {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        for (TWinControl* c : list)
          if (c->TabStop() && c->IsFocusTarget() && c->CanFocus()) {
            active_control_ = c;
            break;
          }
      }
    }
    // Activating the window hands the focus to its first child on the way; the control chosen
    // by the resource or by OnShow is the one that gets it.
    TWinControl* target = active_control_;
    if (window_state_ == wsMaximized)
      w->showMaximized();
    else
      w->show();
    RaiseWindow(w);
    ActivateWindow(w);
    // A target that cannot take focus leaves the focus on the form's own widget.
    if (target && target->CanFocus() && target->Widget())
      target->Widget()->setFocus(Qt::OtherFocusReason);
    else
      w->setFocus(Qt::OtherFocusReason);
  } else {
    // Hiding clears the flag first, then hides the window, then runs OnHide.
    TControl::SetVisible(false);
    {
      TeardownGuard guard;  // hiding moves the focus away; that is no user's focus change
      Widget()->hide();
    }
    DoHide();
  }
}

void TCustomForm::Show() {
  SetVisible(true);
  RaiseWindow(Widget());
}

void TCustomForm::Hide() { SetVisible(false); }

// A visible, disabled or already modal form cannot be made modal. Otherwise the form goes to
// ExecuteDialog as a modal-form request, and its result is returned.
TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw Exception("Cannot make a visible window modal");
  TDialogRequest r;
  r.kind = TDialogKind::ModalForm;
  r.form = this;
  r.caption = Caption();
  return ExecuteDialog(r);
}

// Runs a nested event loop until a modal result sticks. Close sets mrCancel, and CloseModal then
// asks CloseQuery and OnClose, which can put the result back to mrNone and keep the loop going.
// EndModal sets force_end_ and leaves without asking.
void TCustomForm::RunModalLoop() {
  // The form that was active before the dialog gets activation and its focused control back
  // afterwards.
  TCustomForm* previous = Screen->ActiveForm();
  modal_ = true;
  force_end_ = false;
  modal_result_ = mrNone;
  Widget()->setWindowModality(Qt::ApplicationModal);
  try {
    Show();
    QEventLoop loop;
    while (modal_result_ == mrNone) {
      loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
      // A terminating application cancels the dialog.
      if (Application->Terminated()) modal_result_ = mrCancel;
      if (modal_result_ != mrNone) {
        if (force_end_) break;
        CloseModal();
      }
    }
  } catch (...) {
    // When a handler throws, the modal state is undone and the exception leaves the loop.
    modal_ = false;
    Widget()->setWindowModality(Qt::NonModal);
    throw;
  }
  modal_ = false;
  if (Visible()) Hide();
  Widget()->setWindowModality(Qt::NonModal);
  if (previous && previous != this && previous->Visible()) {
    ActivateWindow(previous->Widget());
    if (TWinControl* a = previous->ActiveControl(); a && a->CanFocus() && a->Widget())
      a->Widget()->setFocus(Qt::OtherFocusReason);
  }
}

// The default action is caHide. A refused CloseQuery, or caNone from OnClose, resets the result so
// the loop continues, and caFree also posts a release. caHide and caMinimize end the loop, and the
// form is then hidden.
void TCustomForm::CloseModal() {
  TCloseAction action = caHide;
  if (CloseQuery()) {
    DoClose(action);
  } else {
    action = caNone;
  }
  if (action == caNone) modal_result_ = mrNone;
  else if (action == caFree) Release();
}

// Sets the result and skips the CloseQuery and OnClose round in RunModalLoop.
void TCustomForm::EndModal(TModalResult r) {
  modal_result_ = r;
  force_end_ = true;
}

bool TCustomForm::CloseQuery() {
  bool can = true;
  OnCloseQuery(this, can);
  return can;
}

void TCustomForm::Close() {
  // A modal form only records mrCancel; the modal loop then runs the close round.
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  // A refused CloseQuery leaves the form as it is.
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
  }
}

// Throws for a hidden form. Otherwise it activates the window and focuses the active control, or
// the form itself when there is none.
void TCustomForm::SetFocus() {
  if (!Visible()) throw Exception("Cannot focus a disabled or invisible window");
  ActivateWindow(Widget());
  if (active_control_ && active_control_->Widget())
    active_control_->Widget()->setFocus(Qt::OtherFocusReason);
  else
    Widget()->setFocus(Qt::OtherFocusReason);
}

// Rejects the form itself, a control of another form and, outside loading, a control that cannot
// take focus. During loading only the choice is stored, and the first show applies it.
void TCustomForm::SetActiveControl(TWinControl* control) {
  if (active_control_ == control) return;
  if (control && (control == this || control->ParentForm() != this || (!IsLoading() && !control->CanFocus())))
    throw Exception("Cannot focus a disabled or invisible window");
  active_control_ = control;
  if (IsLoading()) return;
  // Moving the native focus produces the focus-in event that runs FocusChanged.
  if (Active() || Widget()->isVisible()) {
    if (control && control->Widget())
      control->Widget()->setFocus(Qt::OtherFocusReason);
    else
      Widget()->setFocus(Qt::OtherFocusReason);
  }
}

// The focus moved to `to` (a control of this form, or the form itself): exits from the old
// control up to the common container, then enters down to the new one, as the component
// library's SetFocusedControl does. A handler that moves the focus again ends this round.
void TCustomForm::FocusChanged(TWinControl* to) {
  // A destroyed form ignores focus events.
  if (destroyed_) return;
  // Each call takes a new number. A handler that moves the focus starts a nested call, and the
  // outer one stops as soon as the number has changed.
  int myCount = ++focus_count_;
  active_control_ = to == this ? nullptr : to;
  if (!focused_) focused_ = this;
  if (focused_ == to) return;
  // Walks up from the old control, firing exits until focused_ contains the new one. Example,
  // Edit1 in Panel1 to Edit2 in Panel2, both panels on the form: Edit1 exits, then Panel1, and
  // focused_ stops at the form; the next loop enters Panel2, then Edit2.
  while (focused_ && !focused_->ContainsControl(to)) {
    TWinControl* leaving = focused_;
    focused_ = leaving->Parent();
    leaving->DoExit();
    if (focus_count_ != myCount) return;
  }
  // Each round finds the child of focused_ on the way down to `to` and enters it.
  while (focused_ && focused_ != to) {
    TWinControl* t = to;
    while (t->Parent() != focused_) t = t->Parent();
    focused_ = t;
    t->DoEnter();
    if (focus_count_ != myCount) return;
  }
}

// Wraps around the tab order list and focuses the first candidate after current. With checkTabStop
// false, controls without TabStop are candidates too.
void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return;
  int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[i] == current) start = i;
  // When current is not in the list, the first step lands on the first control going forward or
  // the last going back: with 4 controls, start 3 steps forward to 0.
  if (start < 0) start = forward ? n - 1 : 0;
  int i = start;
  for (int k = 0; k < n; ++k) {
    i = forward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[i];
    // Reaching current again ends the search without refocusing it.
    if (c == current) break;
    if ((!checkTabStop || c->TabStop()) && c->IsFocusTarget() && c->CanFocus()) {
      c->SetFocus();
      return;
    }
  }
}

void TCustomForm::SelectFirst() {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  for (TWinControl* c : list)
    if (c->TabStop() && c->IsFocusTarget() && c->CanFocus()) {
      c->SetFocus();
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// Data modules and roots

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}
TDataModule::~TDataModule() { UnregisterGlobalRoot(this); }
String TDataModule::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TDataModule" : n;
}
void TDataModule::DoCreate() { OnCreate(this); }
void TDataModule::DoDestroy() { OnDestroy(this); }
void TDataModule::Free() {
  if (destroyed_) return;
  destroyed_ = true;
  UnregisterGlobalRoot(this);
  DestroyRoot(this, [this] { DoDestroy(); });
}

void DestroyOwnedRoots(TComponent* owner) {
  // OnDestroy of each owned window and data module, newest first, while all are whole.
  for (int i = owner->ComponentCount() - 1; i >= 0; --i) {
    // An OnDestroy can free components of the owner, so indexes past the shrunken count are
    // skipped.
    if (i >= owner->ComponentCount()) continue;
    TComponent* c = owner->Components(i);
    if (auto* f = dynamic_cast<TCustomForm*>(c)) {
      if (!f->destroyed_) {
        // destroyed_ is set before OnDestroy, so a later Free or nested pass does not run it
        // again.
        f->destroyed_ = true;
        Dispatch(f, [f] { f->DoDestroy(); });
        // Grandchildren's OnDestroy runs after their owner's.
        DestroyOwnedRoots(f);
      }
    } else if (auto* d = dynamic_cast<TDataModule*>(c)) {
      if (!d->destroyed_) {
        d->destroyed_ = true;
        UnregisterGlobalRoot(d);
        Dispatch(d, [d] { d->DoDestroy(); });
        DestroyOwnedRoots(d);
      }
    }
  }
}

// Loads a form's or data module's resources and optionally runs OnCreate. A failure while loading
// deletes the root and rethrows. The loading flag makes setters such as SetActiveControl only
// store values until loading ends.
void InitRoot(TComponent* root, bool runCreate) {
  auto* form = dynamic_cast<TCustomForm*>(root);
  auto* dm = dynamic_cast<TDataModule*>(root);
  try {
    if (form) form->SetLoading(true);
    LoadResources(root);
    if (form) form->SetLoading(false);
    if (form) form->Realign();
    // A data module becomes a global root only after its resources have loaded.
    if (dm) RegisterGlobalRoot(dm);
  } catch (...) {
    if (form) form->SetLoading(false);
    delete root;
    throw;
  }
  if (!runCreate) return;
  try {
    if (form) {
      form->DoCreate();
      // A form marked visible by its resource or OnCreate but not yet shown goes through the full
      // show path: OnShow, placement and focus.
      if (form->Visible() && !form->Widget()->isVisible()) {
        form->TControl::SetVisible(false);
        form->Show();
      }
    } else if (dm) {
      dm->DoCreate();
    }
  } catch (...) {
    // Nobody holds the half-made object: it would stay with its owner, out of reach, until the
    // owner goes. OnDestroy is not run for what OnCreate never finished; the windows and data
    // modules it did make get theirs.
    if (form && form->Widget()->isVisible()) {
      TeardownGuard guard;
      form->Widget()->hide();
    }
    DestroyOwnedRoots(root);
    delete root;
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Application

namespace {
// Receives posted release events on the event loop and frees the form if its release is still the
// latest pending one.
class Poster : public QObject {
 public:
  static constexpr QEvent::Type kRelease = static_cast<QEvent::Type>(QEvent::User + 731);
  struct ReleaseEvent : QEvent {
    ReleaseEvent(TCustomForm* f, uint64_t t) : QEvent(kRelease), form(f), ticket(t) {}
    TCustomForm* form;
    uint64_t ticket;
  };
  bool event(QEvent* e) override {
    if (e->type() == kRelease) {
      auto* r = static_cast<ReleaseEvent*>(e);
      auto& pending = PendingReleases();
      auto it = pending.find(r->form);
      // Example: a form released twice gets tickets 5 and 6. The event with 5 finds 6 and is
      // dropped, and the event with 6 frees the form.
      if (it == pending.end() || it->second != r->ticket) return true;  // freed already, or released again since
      pending.erase(it);
      TCustomForm* f = r->form;
      // Free runs inside Dispatch, so an exception from OnDestroy is reported instead of escaping
      // the event.
      Dispatch(f, [f] { f->Free(); });
      return true;
    }
    return QObject::event(e);
  }
};

TApplication* g_app = nullptr;
TScreen* g_screen = nullptr;
}  // namespace

// The application is made on first use.
TApplication* TApplicationRef::operator->() const {
  if (!g_app) g_app = new TApplication(nullptr);
  return g_app;
}
TApplicationRef::operator TApplication*() const { return operator->(); }

TScreen* TScreenRef::operator->() const {
  if (!g_screen) g_screen = new TScreen(nullptr);
  return g_screen;
}
TScreenRef::operator TScreen*() const { return operator->(); }

// Each global is cleared before its object is deleted, the application first, then the screen.
void FreeApplication() {
  TApplication* a = g_app;
  g_app = nullptr;
  delete a;
  TScreen* s = g_screen;
  g_screen = nullptr;
  delete s;
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

// OnDestroy of the owned forms and data modules runs while all of them are whole, then the
// components themselves go.
TApplication::~TApplication() {
  DestroyOwnedRoots(this);
  DestroyComponents();
  delete handle_widget_;
  delete poster_;
  if (g_app == this) g_app = nullptr;
}

String TApplication::ClassName() const { return "TApplication"; }

// Removing the main form clears the reference to it.
void TApplication::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == main_form_) main_form_ = nullptr;
}

// One hidden widget serves as the application's handle, and its address is the handle value.
void TApplication::CreateHandle() {
  if (handle_widget_) return;
  handle_widget_ = new QWidget();
  handle_widget_->setAttribute(Qt::WA_DontShowOnScreen);
  handle_ = reinterpret_cast<uintptr_t>(handle_widget_);
}

void TApplication::ShowException(Exception* e) {
  String msg = e->Message();
  // A period is added when the last byte sorts after '.': "Disk full" becomes "Disk full.", while
  // messages ending in '.' or '!' stay as they are.
  if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
  MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

// Must be called while an exception is being handled, because it rethrows the current one to sort
// it. EAbort is silent. Standard exceptions are wrapped with their what() text and anything else
// with a generic message, then passed to OnException or shown.
void TApplication::HandleException(TObject* sender) {
  try {
    throw;
  } catch (const EAbort&) {
    return;
  } catch (Exception& e) {
    if (OnException)
      OnException(sender, &e);
    else
      ShowException(&e);
  } catch (const std::exception& e) {
    Exception wrapped(e.what());
    if (OnException)
      OnException(sender, &wrapped);
    else
      ShowException(&wrapped);
  } catch (...) {
    Exception wrapped("Unknown exception");
    if (OnException)
      OnException(sender, &wrapped);
    else
      ShowException(&wrapped);
  }
}

// Does nothing without a running application object. Posted events, such as form releases, are
// delivered before the rest are processed.
void TApplication::ProcessMessages() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// An empty caption falls back to the application title.
int TApplication::MessageBox(const String& text, const String& caption, int flags) {
  TDialogRequest r = MessageBoxRequest(text, caption.empty() ? title_ : caption, flags);
  return ExecuteDialog(r);
}

void TApplication::ReleaseForm(TCustomForm* form) {
  if (!poster_) poster_ = new Poster();
  // Tickets only grow, so the latest release of a form always carries the largest one.
  static uint64_t tickets = 0;
  PendingReleases()[form] = ++tickets;
  QCoreApplication::postEvent(poster_, new Poster::ReleaseEvent(form, tickets));
}

// ---------------------------------------------------------------------------------------------
// Screen

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}
String TScreen::ClassName() const { return "TScreen"; }

// At most one override cursor from here is on the application's stack: the old one is popped
// before a new one is pushed, and crDefault pushes none. Shapes without a mapping show the arrow.
void TScreen::SetCursor(TCursor c) {
  if (c == cursor_) return;
  if (cursor_ != crDefault) QApplication::restoreOverrideCursor();
  cursor_ = c;
  if (c == crDefault) return;
  Qt::CursorShape shape = Qt::ArrowCursor;
  switch (c) {
    case crHourGlass: shape = Qt::WaitCursor; break;
    case crSQLWait:
    case crAppStart: shape = Qt::BusyCursor; break;
    case crHandPoint: shape = Qt::PointingHandCursor; break;
    case crIBeam: shape = Qt::IBeamCursor; break;
    default: break;
  }
  QApplication::setOverrideCursor(QCursor(shape));
}

// Returns the form of the application's active window; failing that, the newest visible form, or
// null.
TCustomForm* TScreen::ActiveForm() const {
  QWidget* w = QApplication::activeWindow();
  if (w) {
    TControl* c = TControl::FromWidget(w);
    if (auto* f = dynamic_cast<TCustomForm*>(c)) return f;
  }
  // Without an active window (a fresh offscreen session), the newest visible form.
  auto& all = FormList();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->Visible()) return *it;
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  TCustomForm* f = ActiveForm();
  return f ? f->ActiveControl() : nullptr;
}

// Without a primary screen the size falls back to 1024 by 768.
int TScreen::Width() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}
int TScreen::Height() const {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}
int TScreen::FormCount() const { return static_cast<int>(FormList().size()); }
// at throws std::out_of_range for a bad index.
TCustomForm* TScreen::Forms(int index) const { return FormList().at(index); }

// ---------------------------------------------------------------------------------------------

void Dispatch(TObject* sender, const std::function<void()>& f) {
  // Runs a handler and hands any exception to HandleException with the sender, so it never
  // propagates out of the event being processed.
  try {
    f();
  } catch (...) {
    try {
      Application->HandleException(sender);
    } catch (...) {
      // The exception handler itself failed; nothing may cross the event loop.
    }
  }
}
