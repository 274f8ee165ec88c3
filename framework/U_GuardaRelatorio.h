#pragma once
// The guard that both report-filter bases (TF_Print_Form5 and costobjrep's TF_Print_Form) put
// around their descendant's preview and print handlers. Each window keeps its own flag and saved
// handlers; the steps are written here once.
#include "ui/Buttons.h"
#include "ui/Forms.h"

// Keeps what the resources bound to the button's OnClick in salvo and puts the guard in its place.
void ProtegeBotaoRelatorio(TSpeedButton* botao, TNotifyEvent& salvo, const TNotifyEvent& guarda);

// Runs a saved report handler under the guard: the window's active control is cleared first, so
// the focused field's exit handling (lookups, validations) runs before the report; while one
// guarded handler runs (botaoClicado) a further click ends in the silent abort; the flag is reset
// however the handler ends, and its failure goes on to the caller's dispatch.
void ExecutaRelatorioProtegido(TCustomForm* janela, bool& botaoClicado, const TNotifyEvent& evento, TObject* Sender);
