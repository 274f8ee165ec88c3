/*
 * Implements the handlers of the sample windows and publishes their fields and handlers through
 * class registrations, so resources can bind to them by name. Handlers append what happened to the
 * shared g_log, which tests clear and compare. g_failCreate makes FormCreate throw, for testing
 * failed creation. TF_SampleChild extends TF_Sample's FormShow, and TF_SampleDialog opens a nested
 * modal dialog and a confirmation.
 */
#include "SampleForms.h"

// Every handler appends here in call order; nothing in this file clears it.
std::vector<String> g_log;
// Read on each FormCreate, so a test that sets it must clear it again.
bool g_failCreate = false;

// Zero and control keys are written as #code so that log entries stay printable: Enter gives "#13"
// and a swallowed key gives "#0".
static String KeyText(char16_t k) {
  if (k == 0) return "#0";
  if (k < 32) return "#" + IntToStr(k);
  return String(1, static_cast<char>(k));
}

void TF_Sample::FormCreate(TObject*) {
  g_log.push_back("FormCreate");
  // The entry is logged before the throw, so a failed creation still shows FormCreate.
  if (g_failCreate) throw Exception("FormCreate failed");
}
void TF_Sample::FormShow(TObject*) { g_log.push_back("TF_Sample.FormShow"); }
void TF_Sample::FormDestroy(TObject*) { g_log.push_back("FormDestroy " + Name()); }
void TF_Sample::FormClose(TObject*, TCloseAction& Action) {
  g_log.push_back("FormClose");
  // The close action the window takes is whatever a test stored in closeAction.
  Action = closeAction;
}

void TF_Sample::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
  g_log.push_back("FormKeyDown " + IntToStr(Key) + ((Shift & ssShift) ? " shift" : ""));
}

// Enter moves on (a memo keeps it); '#' is swallowed; 'x' becomes 'y' on its way to the control.
void TF_Sample::FormKeyPress(TObject*, char16_t& Key) {
  g_log.push_back("FormKeyPress " + KeyText(Key));
  if (Key == 13 && !dynamic_cast<TCustomMemo*>(ActiveControl())) {
    Key = 0;
    SelectNext(ActiveControl(), true, true);
  } else if (Key == '#') {
    Key = 0;
  } else if (Key == 'x') {
    Key = 'y';
  }
}

void TF_Sample::B_SairClick(TObject*) {
  g_log.push_back("B_SairClick");
  Close();
}

// The dialog is owned by this window but freed as soon as ShowModal returns; its edit text is read
// before the Free.
void TF_Sample::B_AbrirClick(TObject*) {
  g_log.push_back("B_AbrirClick");
  TF_SampleDialog* d = NewForm<TF_SampleDialog>(this);
  TModalResult r = d->ShowModal();
  g_log.push_back("dialog " + IntToStr(r) + " " + d->EditValor->Text());
  d->Free();
}

// Throws without logging, unlike B_AbortaClick, which logs before calling Abort.
void TF_Sample::B_ErroClick(TObject*) { throw Exception("Falha no processamento"); }
void TF_Sample::B_AbortaClick(TObject*) {
  g_log.push_back("B_AbortaClick");
  Abort();
}

void TF_Sample::Edit1Enter(TObject*) { g_log.push_back("Edit1Enter"); }
void TF_Sample::Edit1Exit(TObject*) { g_log.push_back("Edit1Exit"); }
void TF_Sample::Edit2Enter(TObject*) { g_log.push_back("Edit2Enter"); }
void TF_Sample::Edit2Exit(TObject*) { g_log.push_back("Edit2Exit"); }
void TF_Sample::Edit1KeyDown(TObject*, Word& Key, TShiftState) { g_log.push_back("Edit1KeyDown " + IntToStr(Key)); }
void TF_Sample::Edit1KeyPress(TObject*, char16_t& Key) { g_log.push_back("Edit1KeyPress " + KeyText(Key)); }
void TF_Sample::CheckBox1Click(TObject*) { g_log.push_back("CheckBox1Click " + IntToStr(CheckBox1->State())); }
void TF_Sample::RadioGroup1Click(TObject* Sender) {
  // The cast relies on this handler being bound only to a TRadioGroup.
  g_log.push_back("RadioGroup1Click " + IntToStr(static_cast<TRadioGroup*>(Sender)->ItemIndex()));
}
void TF_Sample::ComboBox1Change(TObject*) { g_log.push_back("ComboBox1Change"); }
void TF_Sample::ListBox1Click(TObject*) { g_log.push_back("ListBox1Click"); }
void TF_Sample::Limpar1Click(TObject*) {
  g_log.push_back("Limpar1Click");
  Edit1->Clear();
}
void TF_Sample::Desfazer1Click(TObject*) { g_log.push_back("Desfazer1Click"); }
// Goes through B_Sair's click, so the log shows Sair1Click, then B_SairClick, and the window
// closes.
void TF_Sample::Sair1Click(TObject*) {
  g_log.push_back("Sair1Click");
  B_Sair->Click();
}
void TF_Sample::Pesquisar1Click(TObject*) { g_log.push_back("Pesquisar1Click"); }

// The base handler runs first, so its entry comes before this one.
void TF_SampleChild::FormShow(TObject* Sender) {
  TF_Sample::FormShow(Sender);
  g_log.push_back("TF_SampleChild.FormShow");
}

// The nested dialog is owned by this one and renamed F_Inner. Its result stays in innerResult, and
// its edit is read before it is freed.
void TF_SampleDialog::B_OutroClick(TObject*) {
  TF_SampleDialog* inner = NewForm<TF_SampleDialog>(this);
  inner->SetName("F_Inner");
  innerResult = inner->ShowModal();
  g_log.push_back("inner " + IntToStr(innerResult) + " " + inner->EditValor->Text());
  inner->Free();
}

void TF_SampleDialog::B_PerguntaClick(TObject*) {
  // The returned button result stays in answer for tests to read.
  answer = MessageDlg("Continuar?", mtConfirmation, mbYesNo, 0);
  g_log.push_back("answer " + IntToStr(answer));
}

// The published tables, as each class declares them.
static const bool kSample =
    TClassRegistration<TF_Sample, TForm>()
        .Field("B_Sair", &TF_Sample::B_Sair)
        .Field("B_Abrir", &TF_Sample::B_Abrir)
        .Field("Edit1", &TF_Sample::Edit1)
        .Field("Edit2", &TF_Sample::Edit2)
        .Field("Memo1", &TF_Sample::Memo1)
        .Field("CheckBox1", &TF_Sample::CheckBox1)
        .Field("ListBox1", &TF_Sample::ListBox1)
        .Field("SaveDialog1", &TF_Sample::SaveDialog1)
        .Handler("FormCreate", &TF_Sample::FormCreate)
        .Handler("FormShow", &TF_Sample::FormShow)
        .Handler("FormDestroy", &TF_Sample::FormDestroy)
        .Handler("FormClose", &TF_Sample::FormClose)
        .Handler("FormKeyDown", &TF_Sample::FormKeyDown)
        .Handler("FormKeyPress", &TF_Sample::FormKeyPress)
        .Handler("B_SairClick", &TF_Sample::B_SairClick)
        .Handler("B_AbrirClick", &TF_Sample::B_AbrirClick)
        .Handler("B_ErroClick", &TF_Sample::B_ErroClick)
        .Handler("B_AbortaClick", &TF_Sample::B_AbortaClick)
        .Handler("Edit1Enter", &TF_Sample::Edit1Enter)
        .Handler("Edit1Exit", &TF_Sample::Edit1Exit)
        .Handler("Edit2Enter", &TF_Sample::Edit2Enter)
        .Handler("Edit2Exit", &TF_Sample::Edit2Exit)
        .Handler("Edit1KeyDown", &TF_Sample::Edit1KeyDown)
        .Handler("Edit1KeyPress", &TF_Sample::Edit1KeyPress)
        .Handler("CheckBox1Click", &TF_Sample::CheckBox1Click)
        .Handler("RadioGroup1Click", &TF_Sample::RadioGroup1Click)
        .Handler("ComboBox1Change", &TF_Sample::ComboBox1Change)
        .Handler("ListBox1Click", &TF_Sample::ListBox1Click)
        .Handler("Limpar1Click", &TF_Sample::Limpar1Click)
        .Handler("Desfazer1Click", &TF_Sample::Desfazer1Click)
        .Handler("Sair1Click", &TF_Sample::Sair1Click)
        .Handler("Pesquisar1Click", &TF_Sample::Pesquisar1Click)
        .Register();

// Lists only the FormShow this class overrides. It names TF_Sample as the base, because naming
// TForm would skip a registered class, which the loader refuses.
static const bool kSampleChild =
    TClassRegistration<TF_SampleChild, TF_Sample>().Handler("FormShow", &TF_SampleChild::FormShow).Register();

// EditValor and B_Ok are the fields the resource loader binds to the components of those names.
static const bool kSampleDialog = TClassRegistration<TF_SampleDialog, TForm>()
                                      .Field("EditValor", &TF_SampleDialog::EditValor)
                                      .Field("B_Ok", &TF_SampleDialog::B_Ok)
                                      .Handler("B_OutroClick", &TF_SampleDialog::B_OutroClick)
                                      .Handler("B_PerguntaClick", &TF_SampleDialog::B_PerguntaClick)
                                      .Register();
