#pragma once
// TF_Erro: the error window. Its Translate is the application's handler for the exceptions that no
// event handler catches.
#include "ui/Forms.h"

class TF_Erro : public TForm {
 public:
  explicit TF_Erro(TComponent* owner);

  // Shows the exception's message.
  void Translate(TObject* Sender, Exception* E);
};

extern TF_Erro* F_Erro;
