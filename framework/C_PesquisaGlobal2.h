#pragma once
// TF_PesquisaGlobal2: the search dialog over a wrapped statement. One instance, F_PesquisaGlobal2, is created at load by the
// plug-in's start-up and freed by its exit function.
#include "ui/Forms.h"

class TF_PesquisaGlobal2 : public TForm {
 public:
  explicit TF_PesquisaGlobal2(TComponent* owner);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
