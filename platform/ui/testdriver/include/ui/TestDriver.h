#pragma once
// The headless test driver: drives windows of this layer as a user would (keys, clicks, focus)
// and answers their dialogs. Under QT_QPA_PLATFORM=offscreen no display is needed.
//
//   TTestDriver ui;                          // answers every dialog from now on
//   ui.AnswerNextMessage(mrYes);
//   ui.OnNextModal([&](TCustomForm* f) { ui.Click(ui.Find<TSpeedButton>(f, "B_Ok")); });
//   ui.Type(ui.Find<TEdit>(form, "Edit1"), "123");
//   ui.PressKey(VK_RETURN);
#include <deque>
#include <functional>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

class TTestDriver : public TDialogService {
 public:
  // Installs the driver as the dialog service; the destructor restores the previous one.
  TTestDriver();
  ~TTestDriver() override;
  TModalResult Execute(TDialogRequest& request) override;
  // Beeps are counted instead of sounded.
  void Beep() override { ++beeps_; }
  int BeepCount() const { return beeps_; }
  void ResetBeepCount() { beeps_ = 0; }

  // --- finding -------------------------------------------------------------------------------
  // The component of that name owned by root (a window); fails (throws) when there is none or it
  // is of another class.
  template <class T = TComponent>
  T* Find(TComponent* root, const String& name) {
    TComponent* c = FindComponentOrFail(root, name);
    T* t = dynamic_cast<T*>(c);
    if (!t) Fail("component " + name + " is a " + c->ClassName());
    return t;
  }

  // --- input ---------------------------------------------------------------------------------
  // Moves the focus to c as a click would, then types each character as a key press and release.
  void Type(TWinControl* c, const String& text);
  // Types into whatever has the focus.
  void TypeText(const String& text);
  // A key press and release of a virtual key with a shift state, to the focused widget.
  void PressKey(Word vk, TShiftState shift = 0);
  void KeyDown(Word vk, TShiftState shift = 0);
  void KeyUp(Word vk, TShiftState shift = 0);
  // Left click at the centre of the control (or at x, y in its client area).
  void Click(TControl* c);
  void ClickAt(TControl* c, int x, int y);
  void DoubleClick(TControl* c);
  // Right click: opens the control's popup menu through the dialog service.
  void RightClick(TControl* c);
  // Clicks item index of a radio group.
  void ClickRadioItem(TCustomRadioGroup* g, int index);
  // Moves the focus as the user's Tab or click would (SetFocus).
  void Focus(TWinControl* c);
  // Handles the pending events (posted messages, releases).
  void ProcessEvents();

  // --- dialogs -------------------------------------------------------------------------------
  // The next message box answers r (queued in order).
  void AnswerNextMessage(TModalResult r);
  // The next modal window runs action inside its loop; if the window is still open afterwards it
  // is closed with mrCancel. Queued in order; a modal window without a script closes at once.
  void OnNextModal(std::function<void(TCustomForm*)> action);
  // The next save (or open) dialog answers this file name; CancelNextFileDialog cancels it.
  void AnswerNextFileDialog(const String& fileName, int filterIndex = 0);
  void CancelNextFileDialog();
  // The next print dialog is answered by f (it may change the request's fields and returns mrOk
  // or mrCancel); unscripted print dialogs are cancelled.
  void AnswerNextPrint(std::function<TModalResult(TDialogRequest&)> f);
  // The next popup menu chooses the item of that component name (or caption); unscripted
  // popups close without a choice.
  void ChooseNextPopupItem(const String& itemNameOrCaption);
  // Opens c's popup menu (as a right click does) and chooses the item.
  void ChoosePopupItem(TControl* c, const String& itemNameOrCaption);

  // Every dialog shown so far, in order (message boxes, file, print, modal windows, popups).
  const std::vector<TDialogRequest>& Dialogs() const { return dialogs_; }
  // Only the message boxes.
  std::vector<TDialogRequest> Messages() const;
  int MessageCount() const;
  // The last message box; fails when there was none.
  const TDialogRequest& LastMessage() const;
  void ClearDialogs() { dialogs_.clear(); }

  // --- reading -------------------------------------------------------------------------------
  static String CaptionOf(const TControl* c);
  static String TextOf(const TControl* c);
  static bool IsEnabled(const TControl* c);  // enabled and every parent enabled
  static bool IsVisible(const TControl* c);  // shown on screen
  static bool HasFocus(const TWinControl* c);
  // The control that has the focus (null when none of this layer's).
  static TWinControl* FocusedControl();
  // Saves the window as a PNG file; true on success.
  static bool SaveScreenshot(TCustomForm* form, const String& fileName);

  [[noreturn]] static void Fail(const String& message);

 private:
  TComponent* FindComponentOrFail(TComponent* root, const String& name);
  QWidget* KeyTarget() const;
  void SendKey(bool press, Word vk, TShiftState shift, const String& text);

  TDialogService* previous_ = nullptr;
  int beeps_ = 0;
  std::vector<TDialogRequest> dialogs_;
  std::deque<TModalResult> message_answers_;
  std::deque<std::function<void(TCustomForm*)>> modal_actions_;
  struct FileAnswer {
    bool ok;
    String fileName;
    int filterIndex;
  };
  std::deque<FileAnswer> file_answers_;
  std::deque<std::function<TModalResult(TDialogRequest&)>> print_answers_;
  std::deque<String> popup_choices_;
};
