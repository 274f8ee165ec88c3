#include "U_RelatorioExportar.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

bool registered = TClassRegistration<TF_RelatorioExportar, TForm>()
                      .Field("Label1", &TF_RelatorioExportar::Label1)
                      .Field("cxComboFormaExportar", &TF_RelatorioExportar::cxComboFormaExportar)
                      .Field("Label11", &TF_RelatorioExportar::Label11)
                      .Field("caminho", &TF_RelatorioExportar::caminho)
                      .Field("b_arquivo", &TF_RelatorioExportar::b_arquivo)
                      .Field("SaveDialog1", &TF_RelatorioExportar::SaveDialog1)
                      .Field("B_Sair", &TF_RelatorioExportar::B_Sair)
                      .Field("B_Localiza", &TF_RelatorioExportar::B_Localiza)
                      .Field("b_detalhe", &TF_RelatorioExportar::b_detalhe)
                      .Field("b_imprime", &TF_RelatorioExportar::b_imprime)
                      .Field("b_grafico", &TF_RelatorioExportar::b_grafico)
                      .Handler("FormShow", &TF_RelatorioExportar::FormShow)
                      .Handler("b_arquivoClick", &TF_RelatorioExportar::b_arquivoClick)
                      .Handler("B_LocalizaClick", &TF_RelatorioExportar::B_LocalizaClick)
                      .Handler("B_SairClick", &TF_RelatorioExportar::B_SairClick)
                      .Register();

bool EndsWithText(const String& s, const String& tail) {
  return s.size() >= tail.size() && SameText(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(TComponent* owner) : TForm(owner) { (void)registered; }

String TF_RelatorioExportar::CaminhoPdf(const String& Caminho) {
  if (EndsWithText(Caminho, ".pdf")) return Caminho;
  if (EndsWithText(Caminho, ".xlsx")) return Caminho.substr(0, Caminho.size() - 5) + ".pdf";
  return Caminho + ".pdf";
}

void TF_RelatorioExportar::FormShow(TObject* /*Sender*/) { cxComboFormaExportar->SetItemIndex(0); }

void TF_RelatorioExportar::b_arquivoClick(TObject* /*Sender*/) {
  if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName());
}

void TF_RelatorioExportar::B_SairClick(TObject* /*Sender*/) { Close(); }

void TF_RelatorioExportar::B_LocalizaClick(TObject* /*Sender*/) {
  // The focused field commits its edit first.
  SetActiveControl(nullptr);
  // A path of blanks names no file either.
  if (Trim(caminho->Text()).empty()) {
    MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", mtInformation, mbOK, 0);
    if (caminho->CanFocus()) caminho->SetFocus();
    return;
  }
  if (cxComboFormaExportar->ItemIndex() == 0) {
    if (!ExportarExcel) throw Exception("A exportação para planilha não está disponível nesta janela.");
    ExportarExcel(Q_Registro, caminho->Text());
  } else {
    if (!ExportarPdf) throw Exception("A exportação para PDF não está disponível nesta janela.");
    ExportarPdf(ppRelatorio, CaminhoPdf(caminho->Text()));
  }
}
