#include "C_Print_Form5.h"

#include "C_Form5.h"
#include "U_GuardaRelatorio.h"
#include "U_Preview.h"
#include "i18n/siLang.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {
bool registered = TClassRegistration<TF_Print_Form5, TForm>()
                      .Field("Panel_ToolBar", &TF_Print_Form5::Panel_ToolBar)
                      .Field("Panel_TopToolBar", &TF_Print_Form5::Panel_TopToolBar)
                      .Field("ToolBar1", &TF_Print_Form5::ToolBar1)
                      .Field("Bevel_Panel", &TF_Print_Form5::Bevel_Panel)
                      .Field("B_Visualiza", &TF_Print_Form5::B_Visualiza)
                      .Field("B_Imprime", &TF_Print_Form5::B_Imprime)
                      .Field("B_Exportar", &TF_Print_Form5::B_Exportar)
                      .Field("B_Envia", &TF_Print_Form5::B_Envia)
                      .Field("B_Sair", &TF_Print_Form5::B_Sair)
                      .Field("ToolButton1", &TF_Print_Form5::ToolButton1)
                      .Field("PrintDialog1", &TF_Print_Form5::PrintDialog1)
                      .Field("siLang_F_Print_Form5", &TF_Print_Form5::siLang_F_Print_Form5)
                      .Handler("FormCreate", &TF_Print_Form5::FormCreate)
                      .Handler("FormKeyPress", &TF_Print_Form5::FormKeyPress)
                      .Handler("FormShow", &TF_Print_Form5::FormShow)
                      .Handler("B_VisualizaClick", &TF_Print_Form5::B_VisualizaClick)
                      .Handler("B_ImprimeClick", &TF_Print_Form5::B_ImprimeClick)
                      .Handler("B_SairClick", &TF_Print_Form5::B_SairClick)
                      .Handler("ToolButton6Click", &TF_Print_Form5::ToolButton6Click)
                      .Handler("B_ConfiguraClick", &TF_Print_Form5::B_ConfiguraClick)
                      .Register();

[[noreturn]] void AindaNaoDisponivel(const char* rotina) {
  throw Exception(String("A exportação ainda não está disponível nesta versão (") + rotina + ").");
}
}  // namespace

TF_Print_Form5::TF_Print_Form5(TComponent* owner) : TForm(owner) { (void)registered; }

void TF_Print_Form5::FormCreate(TObject* /*Sender*/) {
  Application->ProcessMessages();
  // What the resources of the base and the descendant bound to the two buttons runs only
  // through the guard from now on.
  ProtegeBotaoRelatorio(B_Visualiza, EventoVisualizaFilho, TNotifyEvent(this, &TF_Print_Form5::VisualizaProtegido));
  ProtegeBotaoRelatorio(B_Imprime, EventoImprimeFilho, TNotifyEvent(this, &TF_Print_Form5::ImprimeProtegido));
  BotaoClicado = false;
}

void TF_Print_Form5::FormKeyPress(TObject* /*Sender*/, char16_t& Key) { TrataEnterDaJanela(this, Key); }

void TF_Print_Form5::FormShow(TObject* /*Sender*/) {}
void TF_Print_Form5::B_VisualizaClick(TObject* /*Sender*/) {}
void TF_Print_Form5::B_ImprimeClick(TObject* /*Sender*/) {}
void TF_Print_Form5::B_SairClick(TObject* /*Sender*/) { Close(); }
void TF_Print_Form5::ToolButton6Click(TObject* /*Sender*/) { Close(); }
void TF_Print_Form5::B_ConfiguraClick(TObject* /*Sender*/) { PrintDialog1->Execute(); }

void TF_Print_Form5::VisualizaProtegido(TObject* Sender) { ExecutaProtegido(EventoVisualizaFilho, Sender); }
void TF_Print_Form5::ImprimeProtegido(TObject* Sender) { ExecutaProtegido(EventoImprimeFilho, Sender); }

void TF_Print_Form5::ExecutaProtegido(const TNotifyEvent& evento, TObject* Sender) {
  ExecutaRelatorioProtegido(this, BotaoClicado, evento, Sender);
}

void TF_Print_Form5::Preview(TObject* /*Sender*/, TppReport* Report) {
  Application->CreateForm(F_Preview);
  TF_Preview* janela = F_Preview;
  struct Libera {
    TF_Preview* janela;
    ~Libera() { janela->Release(); }
  } libera{janela};
  janela->Execute(Report);
}

void TF_Print_Form5::exportar_excel(TQuery*, const String&, int) { AindaNaoDisponivel("exportar_excel"); }
void TF_Print_Form5::exportar_excel2(TQuery*, const String&) { AindaNaoDisponivel("exportar_excel2"); }
void TF_Print_Form5::exportar_pdf(TppReport*, const String&) { AindaNaoDisponivel("exportar_pdf"); }
void TF_Print_Form5::exportar_relatorio(TQuery*, TppReport*, int) { AindaNaoDisponivel("exportar_relatorio"); }
void TF_Print_Form5::AbrePlanilha(const String&) { AindaNaoDisponivel("AbrePlanilha"); }
void TF_Print_Form5::AbreNoExcel(const String&) { AindaNaoDisponivel("AbreNoExcel"); }
void TF_Print_Form5::AbreNoOpenOffice(const String&) { AindaNaoDisponivel("AbreNoOpenOffice"); }
