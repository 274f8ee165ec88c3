#include "C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_PesquisaGlobal2, TForm>().Register();
}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TForm(owner) {}
