#pragma once
// TF_RConsumoObjetoCusto: the report window of costobjrep, "Consumo por Objeto de Custo". For now
// an empty window on TForm: its filters, queries and layouts, and its report-filter base, come
// with the window's own work.
#include "ui/Forms.h"

class TF_RConsumoObjetoCusto : public TForm {
 public:
  explicit TF_RConsumoObjetoCusto(TComponent* owner);
};

// The window the last call of the report export created (empty again once a modal one is freed).
extern TF_RConsumoObjetoCusto* F_RConsumoObjetoCusto;
