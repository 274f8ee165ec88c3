#include "U_GuardaRelatorio.h"

#include "rtl/SysUtils.h"

void ProtegeBotaoRelatorio(TSpeedButton* botao, TNotifyEvent& salvo, const TNotifyEvent& guarda) {
  salvo = botao->OnClick;
  botao->OnClick = guarda;
}

void ExecutaRelatorioProtegido(TCustomForm* janela, bool& botaoClicado, const TNotifyEvent& evento, TObject* Sender) {
  janela->SetActiveControl(nullptr);
  // A click that arrives while a report runs (its handler let messages through) is dropped.
  if (botaoClicado) Abort();
  botaoClicado = true;
  struct Libera {
    bool& clicado;
    ~Libera() { clicado = false; }
  } libera{botaoClicado};
  TNotifyEvent chamada = evento;
  if (chamada) chamada(Sender);
}
