#pragma once
// TF_Erro: the error window. Its Translate is the application's handler for the exceptions that no
// event handler catches. An ordinary failure is shown with the server's text for it, the raw
// message kept as technical information that the window's menu copies to the clipboard; a failure
// of the server's online accounting (a message holding "CTB_ONLINE") lists the inconsistencies
// that the server records for it instead, and has the server clear them afterwards.
#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

class TF_Erro : public TForm {
 public:
  explicit TF_Erro(TComponent* owner);

  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TMemo* Memo1 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Copiarinformaestcnicas1 = nullptr;
  TMenuItem* Fechar1 = nullptr;

  // The application's exception handler.
  void Translate(TObject* Sender, Exception* E);
  void SpeedButton1Click(TObject* Sender);
  void Copiarinformaestcnicas1Click(TObject* Sender);

  // The raw message of the last failure shown.
  const String& MensagemTecnica() const { return sMensagemTecnica; }
  // The text the menu puts on the clipboard: five CR LF-ended lines when the shown text has one.
  String TextoInformacoesTecnicas() const;

 private:
  void MostraMensagem(const String& texto, const String& tecnica);
  void ProcessaInconsistenciasContabeis();

  String sMensagemTecnica;
};

extern TF_Erro* F_Erro;

// The marker by which the server's online accounting signs its failures.
inline constexpr const char* kMarcadorContabilizacaoOnline = "CTB_ONLINE";
