// Message boxes and dialogs as the dialog service sees them, the clipboard, the screen cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "SampleForms.h"
#include "ui/Clipbrd.h"
#include "ui/TestDriver.h"

namespace {

// One flag combination and the request it must produce: results holds the button results in order,
// defaultButton is an index into it, and escape is the result that Escape gives.
struct BoxCase {
  int flags;
  TDialogIcon icon;
  std::vector<int> results;
  int defaultButton;
  int escape;
};

class MessageBoxFlags : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxFlags, GiveIconButtonsDefaultAndEscape) {
  TTestDriver ui;
  int answer = Application->MessageBox("Texto", "Legenda", GetParam().flags);
  const TDialogRequest& r = ui.LastMessage();
  EXPECT_EQ(r.text, "Texto");
  EXPECT_EQ(r.caption, "Legenda");
  EXPECT_EQ(r.icon, GetParam().icon);
  std::vector<int> results;
  for (const auto& b : r.buttons) results.push_back(b.result);
  EXPECT_EQ(results, GetParam().results);
  EXPECT_EQ(r.defaultButton, GetParam().defaultButton);
  EXPECT_EQ(r.escapeResult, GetParam().escape);
  EXPECT_EQ(answer, GetParam().results[GetParam().defaultButton]);  // unscripted: the default button
}

// MB_DEFBUTTON2 makes index 1 (IDNO) the default. Escape gives Cancel, or No when there is no
// Cancel, or OK when OK is the only button.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxFlags,
    ::testing::Values(BoxCase{MB_OK, TDialogIcon::None, {IDOK}, 0, IDOK},
                      BoxCase{MB_OK | MB_ICONINFORMATION, TDialogIcon::Information, {IDOK}, 0, IDOK},
                      BoxCase{MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, TDialogIcon::Question, {IDYES, IDNO}, 1, IDNO},
                      BoxCase{MB_OKCANCEL | MB_ICONWARNING, TDialogIcon::Warning, {IDOK, IDCANCEL}, 0, IDCANCEL},
                      BoxCase{MB_YESNOCANCEL | MB_ICONERROR, TDialogIcon::Error, {IDYES, IDNO, IDCANCEL}, 0, IDCANCEL},
                      BoxCase{MB_RETRYCANCEL, TDialogIcon::None, {IDRETRY, IDCANCEL}, 0, IDCANCEL}));

// Only the next message is scripted. The first MessageDlg returns mrCancel, and the later calls,
// with only an OK button, return mrOk. A MessageDlg caption comes from the message type.
TEST(MessageDlg, ButtonSetsCaptionsAndTheScriptedAnswer) {
  TTestDriver ui;
  ui.AnswerNextMessage(mrCancel);
  EXPECT_EQ(MessageDlg("Gravar?", mtWarning, mbYesNoCancel, 0), mrCancel);
  const TDialogRequest& r = ui.LastMessage();
  EXPECT_EQ(r.caption, "Warning");
  EXPECT_EQ(r.icon, TDialogIcon::Warning);
  ASSERT_EQ(r.buttons.size(), 3u);
  EXPECT_EQ(r.buttons[2].caption, "Cancel");
  EXPECT_EQ(r.escapeResult, mrCancel);

  EXPECT_EQ(MessageDlg("Feito.", mtInformation, mbOK, 0), mrOk);
  EXPECT_EQ(ui.LastMessage().caption, "Information");
  EXPECT_EQ(MessageDlg("Erro!", mtError, mbOK, 0), mrOk);
  EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Error);

  // ShowMessage takes its caption from the application title set just before it.
  Application->SetTitle("Plug-in");
  ShowMessage("Ol\xC3\xA1");
  EXPECT_EQ(ui.LastMessage().caption, "Plug-in");
  EXPECT_EQ(ui.LastMessage().text, "Ol\xC3\xA1");
  // Three MessageDlg calls plus one ShowMessage.
  EXPECT_EQ(ui.MessageCount(), 4);
}

TEST(Clipboard, TextRoundTripsAndEditsCopyThroughIt) {
  TTestDriver ui;
  Clipboard()->SetAsText("c\xC3\xB3pia");
  EXPECT_EQ(Clipboard()->AsText(), "c\xC3\xB3pia");

  TF_Sample* f = NewForm<TF_Sample>(nullptr);
  f->Show();
  // The pending show events are handled before keys are pressed at the window.
  ui.ProcessEvents();
  f->Edit1->SetText("abc");
  f->Edit1->SelectAll();
  ui.PressKey('C', ssCtrl);
  EXPECT_EQ(Clipboard()->AsText(), "abc");
  // The caret goes after the third character, so the paste lands at the end and gives "abc"
  // followed by "abc".
  f->Edit1->SetSelStart(3);
  ui.PressKey('V', ssCtrl);
  EXPECT_EQ(f->Edit1->Text(), "abcabc");
  f->Free();
}

// crHourGlass becomes a Qt override cursor of the wait shape, and crDefault removes the override
// again.
TEST(ScreenCursor, HourglassOverridesAndDefaultRestores) {
  Screen->SetCursor(crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ModalWindows, AVisibleWindowCannotBeMadeModal) {
  TTestDriver ui;
  TF_SampleDialog* d = NewForm<TF_SampleDialog>(nullptr);
  d->Show();
  // ShowModal refuses a window that is already visible, and the window runs modally once it is
  // hidden.
  EXPECT_THROW(d->ShowModal(), Exception);
  d->Hide();
  ui.OnNextModal([&](TCustomForm*) { ui.PressKey(VK_RETURN); });  // the focused field: Enter does nothing
  // Enter in a field does not close the dialog, so it does not return mrOk.
  EXPECT_EQ(d->ShowModal(), mrCancel);
  ui.OnNextModal([&](TCustomForm*) {
    ui.Focus(d->B_Ok);
    EXPECT_EQ(ui.FocusedControl(), d->B_Ok);
    ui.PressKey(VK_RETURN);  // a focused push button clicks on Enter
  });
  EXPECT_EQ(d->ShowModal(), mrOk);
  d->Free();
}

}  // namespace

namespace {

// Clicking B_Ok sets a modal result, but OnCloseQuery refuses the close. The loop therefore resets
// ModalResult to mrNone and keeps the dialog shown. Once allow is set, the second click closes the
// dialog with mrOk, so the query has been asked twice.
TEST(ModalWindows, CloseQueryRefusalKeepsTheLoopRunning) {
  TTestDriver ui;
  TF_SampleDialog* d = NewForm<TF_SampleDialog>(nullptr);
  int asked = 0;
  bool allow = false;
  int tag = 0;
  // The lambda captures by reference, so each query reads the current allow and counts into asked.
  d->OnCloseQuery = TCloseQueryEvent::FromFunction(&tag, &tag, [&](TObject*, bool& can) {
    ++asked;
    can = allow;
  });
  ui.OnNextModal([&](TCustomForm*) {
    ui.Click(d->B_Ok);  // sets the modal result; the loop asks, is refused and resets it
    // A zero-delay timer runs the checks on a later turn of the modal loop, after the refused
    // close has been handled.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(asked, 1);
      EXPECT_TRUE(d->Visible());
      EXPECT_EQ(d->ModalResult(), mrNone);
      allow = true;
      ui.Click(d->B_Ok);
    });
  });
  EXPECT_EQ(d->ShowModal(), mrOk);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(d->Visible());
  d->Free();
}

// With Edit2 disabled, Memo1 hidden and CheckBox1 out of the tab order, one Tab from the initial
// focus must land on RadioButton1.
TEST(Focus, TabSkipsDisabledHiddenAndNonStoppingControls) {
  TTestDriver ui;
  TF_Sample* f = NewForm<TF_Sample>(nullptr);
  f->Show();
  ui.ProcessEvents();
  f->Edit2->SetEnabled(false);
  f->Memo1->SetVisible(false);
  f->CheckBox1->SetTabStop(false);
  ui.PressKey(VK_TAB);
  EXPECT_TRUE(ui.HasFocus(ui.Find<TRadioButton>(f, "RadioButton1")));  // inside the group box
  // A disabled control cannot take focus; SetFocus throws instead of ignoring the call.
  EXPECT_THROW(f->Edit2->SetFocus(), Exception);
  f->Free();
}

}  // namespace

namespace {

TEST(ApplicationForms, TheMainFormIsForgottenWhenItIsFreed) {
  TF_SampleDialog* first = nullptr;
  Application->CreateForm(first);
  TCustomForm* main = Application->MainForm();
  if (main != first) {  // an earlier test made another window the main form
    first->Free();
    GTEST_SKIP() << "main form taken by an earlier test";
  }
  // Freeing the main form must reset MainForm to nullptr.
  first->Free();
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// g_failCreate makes TF_Sample::FormCreate throw. Both CreateForm and NewForm must free the
// half-built window: f stays null, and neither Application nor owner keeps a component. The flag
// is cleared again so later tests create windows normally.
TEST(ApplicationForms, AWindowWhoseOnCreateFailsIsFreedAndTheFailureReachesTheCaller) {
  int before = Application->ComponentCount();
  TF_Sample* f = nullptr;
  g_failCreate = true;
  EXPECT_THROW(Application->CreateForm(f), Exception);
  auto owner = std::make_unique<TComponent>(nullptr);
  EXPECT_THROW(NewForm<TF_Sample>(owner.get()), Exception);
  g_failCreate = false;
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(Application->ComponentCount(), before);
  EXPECT_EQ(owner->ComponentCount(), 0);
}

}  // namespace
