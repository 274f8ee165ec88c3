// The sample window driven as a user drives it: binding by name and the override rule, keys,
// focus, the dispatch of handlers, modal windows and message boxes.
#include <gtest/gtest.h>

#include <QFile>

#include "SampleForms.h"
#include "Screenshots.h"
#include "ui/TestDriver.h"

namespace {

// Each test starts with an empty log and no OnException handler, and every form still alive is
// freed afterwards, so no window or handler from one test reaches the next.
class SampleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    Application->OnException = nullptr;
  }
  void TearDown() override {
    // Iterates a copy, because Free takes the form out of the list that AllForms returns.
    for (TCustomForm* f : std::vector<TCustomForm*>(AllForms())) f->Free();
    // Cleared again here because a test may point OnException at an object on its own stack, which
    // is gone once the test returns.
    Application->OnException = nullptr;
  }
  // Shows the window and runs pending events so FormShow and the first Enter happen. It then
  // empties the log, so a test sees only what its own steps cause.
  template <class T = TF_Sample>
  T* Open() {
    T* f = NewForm<T>(nullptr);
    f->Show();
    ui.ProcessEvents();
    g_log.clear();
    return f;
  }
  bool Logged(const String& s) const { return std::find(g_log.begin(), g_log.end(), s) != g_log.end(); }
  TTestDriver ui;
};

// Builds the window without Open, because the show-time entries are what this test checks.
TEST_F(SampleWindow, OverridingHandlerTakesTheBaseBindingAndCallsTheBaseFirst) {
  TF_SampleChild* f = NewForm<TF_SampleChild>(nullptr);
  g_log.clear();
  f->Show();
  // The inherited FormShow runs before the override, and only then does focus reach Edit1, the
  // first control in tab order.
  EXPECT_EQ(g_log, (std::vector<String>{"TF_Sample.FormShow", "TF_SampleChild.FormShow", "Edit1Enter"}));
}

TEST_F(SampleWindow, DescendantRebindsAnInheritedEvent) {
  TF_SampleChild* f = Open<TF_SampleChild>();
  ui.Click(f->B_Abrir);  // bound to B_SairClick by the descendant's resource
  EXPECT_EQ(g_log, (std::vector<String>{"B_SairClick", "FormClose"}));
  EXPECT_FALSE(f->Visible());
}

TEST_F(SampleWindow, FirstControlInTabOrderHasTheFocusAndTabMovesOn) {
  TF_Sample* f = Open();
  EXPECT_TRUE(ui.HasFocus(f->Edit1));
  ui.PressKey(VK_TAB);
  EXPECT_TRUE(ui.HasFocus(f->Edit2));
  ui.PressKey(VK_TAB, ssShift);
  EXPECT_TRUE(ui.HasFocus(f->Edit1));
  EXPECT_EQ(g_log, (std::vector<String>{"Edit1Exit", "Edit2Enter", "Edit2Exit", "Edit1Enter"}));
}

TEST_F(SampleWindow, KeyOrderFormPreviewFirstAndTheChangedCharacterReachesTheControl) {
  TF_Sample* f = Open();
  f->Edit1->SetText("");
  g_log.clear();
  // For each key, the form's KeyDown runs before Edit1's, then the form's KeyPress. For x the form
  // passes y on, so y lands in the text. For # the chain ends at the form, so Edit1 never receives
  // it.
  ui.TypeText("x#a");
  EXPECT_EQ(f->Edit1->Text(), "ya");
  EXPECT_EQ(g_log, (std::vector<String>{"FormKeyDown 88", "Edit1KeyDown 88", "FormKeyPress x", "Edit1KeyPress y",
                                        "FormKeyDown 223", "Edit1KeyDown 223", "FormKeyPress #",
                                        "FormKeyDown 65", "Edit1KeyDown 65", "FormKeyPress a", "Edit1KeyPress a"}));
}

TEST_F(SampleWindow, EnterMovesToTheNextControlButAMemoKeepsIt) {
  TF_Sample* f = Open();
  ui.PressKey(VK_RETURN);
  EXPECT_TRUE(ui.HasFocus(f->Edit2));
  ui.Focus(f->Memo1);
  f->Memo1->SelectAll();
  // SelectAll makes the typed text replace the memo's content. Inside the memo, Enter inserts a
  // line break, so "a\nb" gives two lines and focus stays.
  ui.TypeText("a\nb");
  EXPECT_TRUE(ui.HasFocus(f->Memo1));
  EXPECT_EQ(f->Memo1->Lines()->Count(), 2);
  EXPECT_EQ(f->Memo1->Lines()->Get(1), "b");
}

TEST_F(SampleWindow, ShortcutsGoThroughTheFocusedControlsPopupThenTheForms) {
  TF_Sample* f = Open();
  ui.PressKey(VK_ESCAPE);  // Edit1's popup has its own Esc item
  EXPECT_TRUE(Logged("Desfazer1Click"));
  // Once the focused control's popup has handled Esc, the form's Esc item is not reached, so the
  // window stays visible.
  EXPECT_FALSE(Logged("Sair1Click"));
  EXPECT_TRUE(f->Visible());
  ui.PressKey(VK_F3);  // only the form's popup knows F3
  EXPECT_TRUE(Logged("Pesquisar1Click"));
  f->Edit1->SetText("abc");
  ui.PressKey('L', ssCtrl);
  EXPECT_EQ(f->Edit1->Text(), "");
  ui.Focus(f->Edit2);
  g_log.clear();
  ui.PressKey(VK_ESCAPE);  // Edit2 has no popup: the form's Esc clicks B_Sair
  // The form's Esc item logs first, then the B_Sair click it triggers, then FormClose, which with
  // the default caHide hides the window.
  EXPECT_EQ(g_log, (std::vector<String>{"Sair1Click", "B_SairClick", "FormClose"}));
  EXPECT_FALSE(f->Visible());
}

TEST_F(SampleWindow, ShortcutsDoNotReachKeyDown) {
  Open();
  ui.PressKey(VK_F3);
  // F3 is consumed as a shortcut, so neither FormKeyDown nor Edit1KeyDown is logged.
  EXPECT_EQ(g_log, (std::vector<String>{"Pesquisar1Click"}));
}

TEST_F(SampleWindow, ActiveControlNilRunsTheExitHandling) {
  TF_Sample* f = Open();
  // Clearing the active control runs Edit1's OnExit once events are processed and leaves no
  // control with focus.
  f->SetActiveControl(nullptr);
  ui.ProcessEvents();
  EXPECT_EQ(g_log, (std::vector<String>{"Edit1Exit"}));
  EXPECT_EQ(f->ActiveControl(), nullptr);
  EXPECT_FALSE(ui.HasFocus(f->Edit1));
}

TEST_F(SampleWindow, ClickOnAnotherControlExitsAndEnters) {
  TF_Sample* f = Open();
  ui.Click(f->Edit2);
  EXPECT_EQ(g_log, (std::vector<String>{"Edit1Exit", "Edit2Enter"}));
  EXPECT_EQ(f->ActiveControl(), f->Edit2);
  g_log.clear();
  // caNone keeps the window open when B_Sair's click closes it, so focus can still be checked
  // afterwards.
  f->closeAction = caNone;
  ui.Click(f->B_Sair);  // a speed button never takes the focus
  EXPECT_TRUE(ui.HasFocus(f->Edit2));
  EXPECT_FALSE(Logged("Edit2Exit"));
}

TEST_F(SampleWindow, AbortIsSilentAndOtherExceptionsReachOnException) {
  TF_Sample* f = Open();
  // Found by name because the form declares no fields for these buttons.
  auto* aborta = ui.Find<TToolButton>(f, "B_Aborta");
  auto* erro = ui.Find<TToolButton>(f, "B_Erro");
  ui.Click(aborta);
  EXPECT_EQ(g_log, std::vector<String>{"B_AbortaClick"});
  EXPECT_EQ(ui.MessageCount(), 0);

  // Default presentation: a message box with the text.
  ui.Click(erro);
  ASSERT_EQ(ui.MessageCount(), 1);
  // The box shows the exception's text with a final period that the message itself lacks, as the
  // handler's check below shows.
  EXPECT_EQ(ui.LastMessage().text, "Falha no processamento.");
  EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Error);

  struct Catcher : TObject {
    String seen;
    void Handle(TObject*, Exception* e) { seen = e->Message(); }
  } catcher;
  // With a handler installed, the exception goes to it instead and no second box appears, so the
  // count stays at one.
  Application->OnException = TExceptionEvent(&catcher, &Catcher::Handle);
  ui.Click(erro);
  EXPECT_EQ(catcher.seen, "Falha no processamento");
  EXPECT_EQ(ui.MessageCount(), 1);
}

TEST_F(SampleWindow, ModalWindowInsideAModalWindowWithAMessageBox) {
  TF_Sample* f = Open();
  // The callback runs while the outer dialog's modal loop is open. The inner script and the
  // message answer are registered before the clicks that open them, because those clicks return
  // only after the inner window or box has closed.
  ui.OnNextModal([&](TCustomForm* d) {
    auto* dialog = static_cast<TF_SampleDialog*>(d);
    EXPECT_TRUE(dialog->Modal());
    ui.Type(dialog->EditValor, "fora");
    ui.OnNextModal([&](TCustomForm* inner) {
      ui.Type(ui.Find<TEdit>(inner, "EditValor"), "dentro");
      ui.Click(ui.Find<TButton>(inner, "B_Ok"));
    });
    ui.Click(ui.Find<TButton>(d, "B_Outro"));
    EXPECT_EQ(dialog->innerResult, mrOk);
    ui.AnswerNextMessage(mrNo);
    ui.Click(ui.Find<TButton>(d, "B_Pergunta"));
    EXPECT_EQ(dialog->answer, mrNo);
    ui.Click(dialog->B_Ok);
  });
  ui.Click(f->B_Abrir);
  // Entries appear as each window finishes: the inner dialog, then the answer, and the outer
  // dialog last, once B_Ok ends its loop.
  EXPECT_EQ(g_log, (std::vector<String>{"B_AbrirClick", "inner 1 dentro", "answer 7", "dialog 1 fora"}));
  const TDialogRequest& m = ui.LastMessage();
  EXPECT_EQ(m.text, "Continuar?");
  EXPECT_EQ(m.caption, "Confirm");
  EXPECT_EQ(m.icon, TDialogIcon::Question);
  ASSERT_EQ(m.buttons.size(), 2u);
  EXPECT_EQ(m.buttons[0].caption, "&Yes");
  EXPECT_EQ(m.buttons[1].result, mrNo);
}

TEST_F(SampleWindow, UnscriptedModalWindowClosesWithCancel) {
  TF_Sample* f = Open();
  ui.Click(f->B_Abrir);
  // With no script, the driver ends the modal loop without B_Ok, and the entry ends with an empty
  // edit text.
  EXPECT_EQ(g_log.back(), "dialog 2 ");
}

TEST_F(SampleWindow, RightClickOpensThePopupAndRunsTheChosenItem) {
  TF_Sample* f = Open();
  f->Edit1->SetText("abc");
  ui.ChoosePopupItem(f->Edit1, "Limpar1");
  EXPECT_TRUE(Logged("Limpar1Click"));
  EXPECT_EQ(f->Edit1->Text(), "");
  g_log.clear();
  // Scripted before the key, because the menu the key opens is answered as it appears.
  ui.ChooseNextPopupItem("Desfazer1");
  ui.PressKey(VK_APPS);  // the context-menu key opens the focused control's popup
  EXPECT_TRUE(Logged("Desfazer1Click"));
  // A control without a popup opens its parent's (here the form's); an edit has its own menu.
  ui.ChoosePopupItem(ui.Find<TPanel>(f, "Panel2"), "Pesquisar");
  EXPECT_TRUE(Logged("Pesquisar1Click"));
  size_t shown = ui.Dialogs().size();
  ui.RightClick(f->Edit2);
  EXPECT_EQ(ui.Dialogs().size(), shown);
}

TEST_F(SampleWindow, CheckBoxCyclesThroughGrayedAndClicksFromCode) {
  TF_Sample* f = Open();
  // The box starts grayed. User clicks step it to checked, unchecked and back to grayed, logged as
  // 1, 0 and 2. A SetChecked from code also fires OnClick. The first click takes focus from Edit1,
  // hence the Edit1Exit entry.
  EXPECT_EQ(f->CheckBox1->State(), cbGrayed);
  ui.Click(f->CheckBox1);
  EXPECT_EQ(f->CheckBox1->State(), cbChecked);
  ui.Click(f->CheckBox1);
  EXPECT_EQ(f->CheckBox1->State(), cbUnchecked);
  ui.Click(f->CheckBox1);
  EXPECT_EQ(f->CheckBox1->State(), cbGrayed);
  f->CheckBox1->SetChecked(true);
  EXPECT_EQ(g_log, (std::vector<String>{"Edit1Exit", "CheckBox1Click 1", "CheckBox1Click 0", "CheckBox1Click 2", "CheckBox1Click 1"}));
}

TEST_F(SampleWindow, RadioGroupAndListBoxSelections) {
  TF_Sample* f = Open();
  auto* rg = ui.Find<TRadioGroup>(f, "RadioGroup1");
  // The click selects item 2, logs OnClick with that index and takes the focus from Edit1.
  ui.ClickRadioItem(rg, 2);
  EXPECT_EQ(rg->ItemIndex(), 2);
  EXPECT_EQ(g_log, (std::vector<String>{"Edit1Exit", "RadioGroup1Click 2"}));
  EXPECT_TRUE(ui.HasFocus(rg));

  // Stack objects are attached to rows 0 and 2; reading the objects of the selected rows yields
  // them back in row order.
  TObject tagA, tagC;
  f->ListBox1->Items()->SetObject(0, &tagA);
  f->ListBox1->Items()->SetObject(2, &tagC);
  f->ListBox1->SetSelected(0, true);
  f->ListBox1->SetSelected(2, true);
  EXPECT_EQ(f->ListBox1->SelCount(), 2);
  std::vector<TObject*> chosen;
  for (int i = 0; i < f->ListBox1->Count(); ++i)
    if (f->ListBox1->Selected(i)) chosen.push_back(f->ListBox1->Items()->Objects(i));
  EXPECT_EQ(chosen, (std::vector<TObject*>{&tagA, &tagC}));
}

TEST_F(SampleWindow, CloseActionFreeReleasesTheWindowAfterPendingMessages) {
  TF_Sample* f = Open();
  f->closeAction = caFree;
  // Close runs FormClose at once, but the caFree release waits for ProcessEvents, which then
  // destroys the window.
  f->Close();
  EXPECT_EQ(g_log, std::vector<String>{"FormClose"});
  ui.ProcessEvents();
  EXPECT_EQ(g_log.back(), "FormDestroy F_Sample");
  EXPECT_TRUE(AllForms().empty());
}

TEST_F(SampleWindow, SaveDialogAnsweredByTheDriver) {
  TF_Sample* f = Open();
  ui.AnswerNextFileDialog("/tmp/saida.xlsx");
  EXPECT_TRUE(f->SaveDialog1->Execute());
  EXPECT_EQ(f->SaveDialog1->FileName(), "/tmp/saida.xlsx");
  EXPECT_EQ(ui.Dialogs().back().filter, "Excel|*.xlsx|PDF|*.pdf");
  // The scripted path served only the previous Execute.
  EXPECT_FALSE(f->SaveDialog1->Execute());  // unscripted: cancelled
}

TEST_F(SampleWindow, ScreenshotShowsTheWindow) {
  TF_Sample* f = Open();
  String file = quorm_test::ScreenshotFile("ui_sample_window");
  ASSERT_TRUE(ui.SaveScreenshot(f, file));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
  EXPECT_EQ(f->ClientWidth(), 560);
  EXPECT_EQ(f->ClientHeight(), 380);
}

}  // namespace

namespace {

// A window released and then freed before the release ran: the release must not reach a window
// created afterwards, which the allocator is apt to place at the freed one's address.
TEST_F(SampleWindow, AReleaseOfAWindowFreedMeanwhileSparesTheWindowCreatedAfterIt) {
  TTestDriver ui;
  // Four rounds give the allocator several chances to reuse the freed address for the second
  // window.
  for (int i = 0; i < 4; ++i) {
    TF_Sample* first = NewForm<TF_Sample>(nullptr);
    first->Release();
    first->Free();
    TF_Sample* second = NewForm<TF_Sample>(nullptr);
    // Runs the first window's pending release; the second window must survive it.
    ui.ProcessEvents();
    const auto& all = AllForms();
    ASSERT_NE(std::find(all.begin(), all.end(), second), all.end()) << "the old release freed the new window";
    // The second window's own release must still free it.
    second->Release();
    ui.ProcessEvents();
    EXPECT_EQ(std::find(all.begin(), all.end(), second), all.end()) << "its own release did not free it";
  }
}

}  // namespace
