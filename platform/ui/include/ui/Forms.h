#pragma once
// Forms, data modules, the application object, the screen, and the dispatch that every event
// from the window system runs in.
#include <functional>

#include "ui/Controls.h"
#include "ui/Registry.h"

class QObject;
class QWidget;

using TModalResult = int;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { fbsNone, fbsSingle, fbsSizeable, fbsDialog, fbsToolWindow, fbsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

using TCloseEvent = TMethodEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TMethodEvent<TObject*, bool&>;
using TExceptionEvent = TMethodEvent<TObject*, Exception*>;

// A window. Create windows through NewForm<T>(owner) or Application->CreateForm<T>(ref): the
// resources of T's class chain are loaded after construction, then OnCreate runs.
class TCustomForm : public TWinControl {
 public:
  // Windows are loaded from resources of their own and register with their C++ base.
  using TResourceRoot = void;
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  String ClassName() const override;

  // Destroys the window now: OnDestroy first, while the whole object is alive.
  void Free();
  // Destroys the window once the pending messages are handled (ProcessMessages or the loop).
  void Release();

  void Show();
  void Hide();
  // Shows the window modally through the dialog service; returns the modal result.
  TModalResult ShowModal();
  void Close();
  bool CloseQuery();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult r) { modal_result_ = r; }
  bool Modal() const { return modal_; }

  void SetVisible(bool visible) override;
  String Caption() const override;
  void SetCaption(const String& caption) override;
  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState s);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle s);
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetBounds(int left, int top, int width, int height) override;
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { key_preview_ = v; }
  bool Active() const;

  // The control that has (or will get) the focus on this form; null sends the focus to the
  // form itself, so the focused control runs its exit handling.
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to the next (or previous) control in tab order.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  void SelectFirst();
  bool CanFocus() const override { return true; }
  void SetFocus() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // The life-cycle steps, overridable as the component library's Do... methods.
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);

  // Internal: the focus moved to a widget of this form.
  void FocusChanged(TWinControl* to);
  void RunModalLoop();  // the nested loop until ModalResult is set
  void CloseModal();
  // Ends the modal loop with r without asking OnCloseQuery (the test driver's last resort).
  void EndModal(TModalResult r);
  bool Destroyed() const { return destroyed_; }
  void Loaded() override;
  TRect AlignRect() const override;
  bool IsFocusTarget() const override { return false; }

 protected:
  TModalResult modal_result_ = mrNone;

 private:
  void ApplyWindowFlags();
  void PlaceOnScreen();
  String form_caption_;
  TFormBorderStyle border_style_ = fbsSizeable;
  TBorderIcons border_icons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  TWindowState window_state_ = wsNormal;
  TFormStyle form_style_ = fsNormal;
  bool key_preview_ = false;
  bool modal_ = false;
  bool force_end_ = false;
  bool destroyed_ = false;
  bool shown_once_ = false;
  bool placed_ = false;
  TWinControl* active_control_ = nullptr;
  TWinControl* focused_ = nullptr;  // the control holding the focus inside the form
  int focus_count_ = 0;
  friend class TApplication;
  friend class TControl;
  friend void DestroyOwnedRoots(TComponent* owner);
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner);
  // The registered name of the most derived class: a window's registration names it once.
  String ClassName() const final;
};

// A non-visual container of components loaded from its resource (OnCreate / OnDestroy).
class TDataModule : public TComponent {
 public:
  using TResourceRoot = void;
  explicit TDataModule(TComponent* owner);
  ~TDataModule() override;
  // The registered name of the most derived class: a data module's registration names it once.
  String ClassName() const final;
  void Free();
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  virtual void DoCreate();
  virtual void DoDestroy();
  bool Destroyed() const { return destroyed_; }

 private:
  bool destroyed_ = false;
  friend void DestroyOwnedRoots(TComponent* owner);
};

// Runs OnDestroy of every form and data module that owner owns (before the owner frees them).
void DestroyOwnedRoots(TComponent* owner);

// Completes a freshly constructed window or data module: resources, fields, OnCreate (unless
// runCreate is false: tests that only load every class's resources). On failure the object is
// freed and the exception goes on.
void InitRoot(TComponent* root, bool runCreate = true);

template <class T>
T* NewForm(TComponent* owner) {
  T* f = new T(owner);
  InitRoot(f);
  return f;
}

// The application object of this binary (one per plug-in).
class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;
  String ClassName() const override;

  // The reference is set before the window's OnCreate runs, as the component library does.
  template <class T>
  void CreateForm(T*& reference) {
    T* f = new T(this);
    reference = f;
    try {
      InitRoot(f);
    } catch (...) {
      reference = nullptr;
      throw;
    }
    if (!main_form_) {
      if (auto* form = dynamic_cast<TCustomForm*>(static_cast<TComponent*>(f))) main_form_ = form;
    }
  }

  // A window handle value of this application (0 until CreateHandle).
  uintptr_t Handle() const { return handle_; }
  void CreateHandle();
  void SetHandle(uintptr_t h) { handle_ = h; }
  const String& Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  TCustomForm* MainForm() const { return main_form_; }

  // Handles the exception being caught: EAbort is silent, anything else goes to OnException or,
  // unbound, to ShowException. Call it inside a catch block.
  void HandleException(TObject* sender);
  // The default presentation: a message box with the text.
  void ShowException(Exception* e);
  TExceptionEvent OnException;

  // Handles every pending event, including the destruction of released windows.
  void ProcessMessages();
  bool Terminated() const { return terminated_; }
  void Terminate() { terminated_ = true; }

  // A message box: text, caption, MB_ flags; returns IDOK / IDCANCEL / IDYES / IDNO ...
  int MessageBox(const String& text, const String& caption, int flags);

  // Internal: a window asked to be released.
  void ReleaseForm(TCustomForm* form);

 protected:
  // Forgets the main form when it goes, so nothing centres on a freed window.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  uintptr_t handle_ = 0;
  QWidget* handle_widget_ = nullptr;
  String title_;
  TCustomForm* main_form_ = nullptr;
  bool terminated_ = false;
  QObject* poster_ = nullptr;
};

// MB_ flags of MessageBox and its results.
enum : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x0,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
  MB_APPLMODAL = 0x0,
  MB_SYSTEMMODAL = 0x1000,
  MB_TASKMODAL = 0x2000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The screen: cursor and the active form.
class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner);
  String ClassName() const override;
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TCustomForm* ActiveForm() const;
  TWinControl* ActiveControl() const;
  int Width() const;
  int Height() const;
  int FormCount() const;
  TCustomForm* Forms(int index) const;

 private:
  TCursor cursor_ = crDefault;
};

// The globals of this binary, created on first use (so load-time code of any unit may use them);
// FreeApplication destroys the application object and everything it owns.
struct TApplicationRef {
  TApplication* operator->() const;
  operator TApplication*() const;
  TApplication& operator*() const { return *operator->(); }
};
struct TScreenRef {
  TScreen* operator->() const;
  operator TScreen*() const;
};
inline constexpr TApplicationRef Application{};
inline constexpr TScreenRef Screen{};
void FreeApplication();

// Runs f as an event handler: EAbort ends it silently, any other exception goes to
// Application->HandleException. Nothing escapes.
void Dispatch(TObject* sender, const std::function<void()>& f);

// Every form of this binary that exists, in creation order.
const std::vector<TCustomForm*>& AllForms();
