#include "C_Print_Form.h"

#include "C_Form5.h"
#include "U_GuardaRelatorio.h"
#include "U_QUORM.h"

namespace {
const bool kRegistered = TClassRegistration<TF_Print_Form, TForm>()
                      .Field("Panel_ToolBar", &TF_Print_Form::Panel_ToolBar)
                      .Field("Panel_TopToolBar", &TF_Print_Form::Panel_TopToolBar)
                      .Field("ToolBar1", &TF_Print_Form::ToolBar1)
                      .Field("Bevel_Panel", &TF_Print_Form::Bevel_Panel)
                      .Field("B_Visualiza", &TF_Print_Form::B_Visualiza)
                      .Field("B_Imprime", &TF_Print_Form::B_Imprime)
                      .Field("ToolButton7", &TF_Print_Form::ToolButton7)
                      .Field("B_Sair", &TF_Print_Form::B_Sair)
                      .Field("PopupMenu1", &TF_Print_Form::PopupMenu1)
                      .Field("Visualiza1", &TF_Print_Form::Visualiza1)
                      .Field("Imprime1", &TF_Print_Form::Imprime1)
                      .Field("N1", &TF_Print_Form::N1)
                      .Field("Sair1", &TF_Print_Form::Sair1)
                      .Field("PrintDialog1", &TF_Print_Form::PrintDialog1)
                      .Handler("FormCreate", &TF_Print_Form::FormCreate)
                      .Handler("FormShow", &TF_Print_Form::FormShow)
                      .Handler("FormKeyPress", &TF_Print_Form::FormKeyPress)
                      .Handler("B_SairClick", &TF_Print_Form::B_SairClick)
                      .Handler("B_VisualizaClick", &TF_Print_Form::B_VisualizaClick)
                      .Handler("B_ImprimeClick", &TF_Print_Form::B_ImprimeClick)
                      .Handler("B_ConfiguraClick", &TF_Print_Form::B_ConfiguraClick)
                      .Register();

// The right that both report buttons ask for.
const char* const kAcaoImprimir = "print";
}  // namespace

TF_Print_Form::TF_Print_Form(TComponent* owner) : TForm(owner) {}

void TF_Print_Form::FormCreate(TObject* /*Sender*/) {
  Application->ProcessMessages();
  // What the resources of the base and the descendant bound to the two buttons runs only
  // through the guard from now on; the menu items are bound straight to the descendant's handlers.
  ProtegeBotaoRelatorio(B_Visualiza, EventoVisualizaFilho, TNotifyEvent(this, &TF_Print_Form::VisualizaProtegido));
  ProtegeBotaoRelatorio(B_Imprime, EventoImprimeFilho, TNotifyEvent(this, &TF_Print_Form::ImprimeProtegido));
  BotaoClicado = false;
}

void TF_Print_Form::FormShow(TObject* /*Sender*/) {
  B_Imprime->SetEnabled(PermiteAcesso(kAcaoImprimir, Name()));
  B_Visualiza->SetEnabled(PermiteAcesso(kAcaoImprimir, Name()));
  // The shortcuts must not run the report where the buttons cannot.
  Imprime1->SetEnabled(B_Imprime->Enabled());
  Visualiza1->SetEnabled(B_Visualiza->Enabled());
}

void TF_Print_Form::FormKeyPress(TObject* /*Sender*/, char16_t& Key) {
  // The cost objects are typed one per line, yet Enter leaves the memo as it leaves any field.
  TrataEnterDaJanela(this, Key, TEnterNoMemo::ProximoControle);
}

void TF_Print_Form::B_SairClick(TObject* /*Sender*/) { Close(); }
void TF_Print_Form::B_VisualizaClick(TObject* /*Sender*/) {}
void TF_Print_Form::B_ImprimeClick(TObject* /*Sender*/) {}
void TF_Print_Form::B_ConfiguraClick(TObject* /*Sender*/) { PrintDialog1->Execute(); }

void TF_Print_Form::VisualizaProtegido(TObject* Sender) {
  ExecutaRelatorioProtegido(this, BotaoClicado, EventoVisualizaFilho, Sender);
}
void TF_Print_Form::ImprimeProtegido(TObject* Sender) {
  ExecutaRelatorioProtegido(this, BotaoClicado, EventoImprimeFilho, Sender);
}
