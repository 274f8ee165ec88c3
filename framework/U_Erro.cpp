#include "U_Erro.h"

TF_Erro* F_Erro = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_Erro, TForm>().Handler("Translate", &TF_Erro::Translate).Register();
}  // namespace

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {}

void TF_Erro::Translate(TObject* /*Sender*/, Exception* E) {
  if (!E || dynamic_cast<EAbort*>(E)) return;
  Application->MessageBox(E->Message(), Application->Title(), MB_OK | MB_ICONERROR);
}
