#pragma once
// TF_PesquisaGlobal: the word-search dialog. One instance, F_PesquisaGlobal, is created at load by the
// plug-in's start-up and freed by its exit function.
#include "ui/Forms.h"

class TF_PesquisaGlobal : public TForm {
 public:
  explicit TF_PesquisaGlobal(TComponent* owner);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
