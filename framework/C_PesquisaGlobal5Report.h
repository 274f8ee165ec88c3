#pragma once
// TF_PesquisaGlobal5Report: the multi-selection search dialog of the report windows. One instance, F_PesquisaGlobal5Report, is created at load by the
// plug-in's start-up and freed by its exit function.
#include "ui/Forms.h"

class TF_PesquisaGlobal5Report : public TForm {
 public:
  explicit TF_PesquisaGlobal5Report(TComponent* owner);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
