#include "C_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_PesquisaGlobal, TForm>().Register();
}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {}
