#pragma once
// TF_PesquisaGlobal5: the search dialog over a wrapped statement, version 5. One instance, F_PesquisaGlobal5, is created at load by the
// plug-in's start-up and freed by its exit function.
#include "ui/Forms.h"

class TF_PesquisaGlobal5 : public TForm {
 public:
  explicit TF_PesquisaGlobal5(TComponent* owner);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
