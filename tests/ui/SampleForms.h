/*
 * Declares the sample windows the window-layer tests build with NewForm: a main window with edits,
 * a memo, buttons, a check box, a list box and a save dialog; a descendant that overrides only
 * FormShow; and a dialog that opens further modal windows. Each window's resource binds the
 * handler methods to events by name. The tests expect each handler to append an entry to g_log,
 * and they check dispatch order by reading that log.
 */
#pragma once
// The sample windows the window layer's tests drive.
#include <vector>

#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

// What the handlers did, in order.
extern std::vector<String> g_log;
// Makes TF_Sample's OnCreate raise.
extern bool g_failCreate;

class TF_Sample : public TForm {
 public:
  explicit TF_Sample(TComponent* owner) : TForm(owner) {}
  // These stay null until the window layer fills them from the controls of the same name in the
  // resource, so the tests read them only after NewForm has built the window.
  TSpeedButton* B_Sair = nullptr;
  TSpeedButton* B_Abrir = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TMemo* Memo1 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TListBox* ListBox1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormKeyPress(TObject* Sender, char16_t& Key);
  void B_SairClick(TObject* Sender);
  void B_AbrirClick(TObject* Sender);
  void B_ErroClick(TObject* Sender);
  void B_AbortaClick(TObject* Sender);
  void Edit1Enter(TObject* Sender);
  void Edit1Exit(TObject* Sender);
  void Edit2Enter(TObject* Sender);
  void Edit2Exit(TObject* Sender);
  void Edit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Edit1KeyPress(TObject* Sender, char16_t& Key);
  void CheckBox1Click(TObject* Sender);
  void RadioGroup1Click(TObject* Sender);
  void ComboBox1Change(TObject* Sender);
  void ListBox1Click(TObject* Sender);
  void Limpar1Click(TObject* Sender);
  void Desfazer1Click(TObject* Sender);
  void Sair1Click(TObject* Sender);
  void Pesquisar1Click(TObject* Sender);

  // The close action a test chooses and FormClose hands back. The default caHide only hides the
  // window, caNone keeps it open after B_Sair, and caFree frees it once pending events run.
  TCloseAction closeAction = caHide;
};

class TF_SampleChild : public TF_Sample {
 public:
  explicit TF_SampleChild(TComponent* owner) : TF_Sample(owner) {}
  // Takes over the OnShow that the base's resource binds.
  void FormShow(TObject* Sender);
};

class TF_SampleDialog : public TForm {
 public:
  explicit TF_SampleDialog(TComponent* owner) : TForm(owner) {}
  TEdit* EditValor = nullptr;
  TButton* B_Ok = nullptr;
  void B_OutroClick(TObject* Sender);
  void B_PerguntaClick(TObject* Sender);
  // Set by B_PerguntaClick from the message box's result; the test expects mrNo after scripting
  // that answer.
  int answer = 0;
  // Result of the inner modal window that B_OutroClick opens; it stays mrNone until that window
  // has run.
  TModalResult innerResult = mrNone;
};
