/*
 * Runs the export dialog. FormCreate creates a hidden report-filter base and points ExportarExcel
 * and ExportarPdf at its exports. B_LocalizaClick checks the path and calls one of them.
 * FormDestroy clears both before freeing that window, so neither can reach it afterwards.
 */
#include "U_RelatorioExportar.h"

#include "C_Print_Form5.h"

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

namespace {

const bool kRegistered = TClassRegistration<TF_RelatorioExportar, TF_Consult_Form5>()
                             .Field("Label1", &TF_RelatorioExportar::Label1)
                             .Field("cxComboFormaExportar", &TF_RelatorioExportar::cxComboFormaExportar)
                             .Field("Label11", &TF_RelatorioExportar::Label11)
                             .Field("caminho", &TF_RelatorioExportar::caminho)
                             .Field("b_arquivo", &TF_RelatorioExportar::b_arquivo)
                             .Field("SaveDialog1", &TF_RelatorioExportar::SaveDialog1)
                             .Handler("FormCreate", &TF_RelatorioExportar::FormCreate)
                             .Handler("FormShow", &TF_RelatorioExportar::FormShow)
                             .Handler("FormDestroy", &TF_RelatorioExportar::FormDestroy)
                             .Handler("b_arquivoClick", &TF_RelatorioExportar::b_arquivoClick)
                             .Handler("B_LocalizaClick", &TF_RelatorioExportar::B_LocalizaClick)
                             .Register();

// A case-insensitive test of the ending: "REL.PDF" ends with ".pdf".
bool EndsWithText(const String& s, const String& tail) {
  return s.size() >= tail.size() && SameText(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

TF_RelatorioExportar::TF_RelatorioExportar(TComponent* owner) : TF_Consult_Form5(owner) {}

String TF_RelatorioExportar::CaminhoPdf(const String& Caminho) {
  if (EndsWithText(Caminho, ".pdf")) return Caminho;
  // Five characters is the length of ".xlsx": "rel.xlsx" gives "rel.pdf", while "rel.txt" gives
  // "rel.txt.pdf".
  if (EndsWithText(Caminho, ".xlsx")) return Caminho.substr(0, Caminho.size() - 5) + ".pdf";
  return Caminho + ".pdf";
}

void TF_RelatorioExportar::FormCreate(TObject* Sender) {
  TF_Consult_Form5::FormCreate(Sender);
  // The exports run on a report-filter base of the dialog's own, never shown.
  Application->CreateForm(F_Print_Form5);
  auxiliar_ = F_Print_Form5;
  TF_Print_Form5* auxiliar = auxiliar_;
  // The lambdas hold the pointer taken now, so a later change to the global F_Print_Form5 does not
  // redirect them.
  ExportarExcel = [auxiliar](TDataSet* q, const String& c) { auxiliar->exportar_excel2(q, c); };
  ExportarPdf = [auxiliar](TppReport* r, const String& c) { auxiliar->exportar_pdf(r, c); };
}

void TF_RelatorioExportar::FormDestroy(TObject* Sender) {
  TF_Consult_Form5::FormDestroy(Sender);
  ExportarExcel = nullptr;
  ExportarPdf = nullptr;
  if (auxiliar_) {
    // The global is cleared only while it still points at this dialog's window, so a window
    // created elsewhere since then keeps its reference.
    if (F_Print_Form5 == auxiliar_) F_Print_Form5 = nullptr;
    TF_Print_Form5* auxiliar = auxiliar_;
    auxiliar_ = nullptr;
    auxiliar->Free();
  }
}

void TF_RelatorioExportar::FormShow(TObject* Sender) {
  TF_Consult_Form5::FormShow(Sender);
  cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(TObject* /*Sender*/) {
  if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName());
}

void TF_RelatorioExportar::B_LocalizaClick(TObject* Sender) {
  // The focused field commits its edit first.
  TF_Consult_Form5::B_LocalizaClick(Sender);
  // A path of blanks names no file either.
  if (Trim(caminho->Text()).empty()) {
    MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", mtInformation, mbOK, 0);
    if (caminho->CanFocus()) caminho->SetFocus();
    return;
  }
  // Item 0 is the spreadsheet and any other item exports a PDF. The spreadsheet gets the path as
  // typed, the PDF the adjusted name.
  if (cxComboFormaExportar->ItemIndex() == 0) {
    // An empty function means FormCreate has not run or FormDestroy already has; the exception
    // stops the click.
    if (!ExportarExcel) throw Exception("A exportação para planilha não está disponível nesta janela.");
    ExportarExcel(Q_Registro, caminho->Text());
  } else {
    if (!ExportarPdf) throw Exception("A exportação para PDF não está disponível nesta janela.");
    ExportarPdf(ppRelatorio, CaminhoPdf(caminho->Text()));
  }
}
