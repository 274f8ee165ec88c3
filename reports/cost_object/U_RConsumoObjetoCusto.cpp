#include "U_RConsumoObjetoCusto.h"

TF_RConsumoObjetoCusto* F_RConsumoObjetoCusto = nullptr;

namespace {
const bool registered = TClassRegistration<TF_RConsumoObjetoCusto, TForm>().Register();
}  // namespace

TF_RConsumoObjetoCusto::TF_RConsumoObjetoCusto(TComponent* owner) : TForm(owner) { (void)registered; }
