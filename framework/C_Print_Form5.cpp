/*
 * Provides the base report window: a toolbar with preview, print, export and exit buttons, plus
 * the helpers the report windows call. The helpers preview a report in a preview form that is
 * released afterwards, export a dataset to a spreadsheet through Excel automation or through an
 * xlsx writer, export a report to PDF, and show the export dialog. A finished spreadsheet opens in
 * whichever office program answers. FormCreate routes the two report buttons through a guard, so
 * their handlers, bound by this form or a descendant, run through ExecutaRelatorioProtegido with
 * the shared BotaoClicado flag. exportar_excel and exportar_pdf ask before overwriting an existing
 * file and let exceptions reach the caller, while exportar_excel2 shows a message for
 * std::exception failures.
 */
#include <sys/stat.h>

#include "C_Print_Form5.h"

#include "C_Form5.h"
#include "U_GuardaRelatorio.h"
#include "U_Export_Excel.h"
#include "U_RelatorioExportar.h"
#include "U_Preview.h"
#include "i18n/siLang.h"
#include "report/Report.h"
#include "xlsx/Workbook.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_Print_Form5, TForm>()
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

}  // namespace

TF_Print_Form5::TF_Print_Form5(TComponent* owner) : TForm(owner) {}

void TF_Print_Form5::FormCreate(TObject* /*Sender*/) {
  Application->ProcessMessages();
  // What the resources of the base and the descendant bound to the two buttons runs only
  // through the guard from now on.
  ProtegeBotaoRelatorio(B_Visualiza, EventoVisualizaFilho, TNotifyEvent(this, &TF_Print_Form5::VisualizaProtegido));
  ProtegeBotaoRelatorio(B_Imprime, EventoImprimeFilho, TNotifyEvent(this, &TF_Print_Form5::ImprimeProtegido));
  // BotaoClicado starts false here and is handed to ExecutaRelatorioProtegido on every guarded
  // click.
  BotaoClicado = false;
}

void TF_Print_Form5::FormKeyPress(TObject* /*Sender*/, char16_t& Key) { TrataEnterDaJanela(this, Key); }

void TF_Print_Form5::FormShow(TObject* /*Sender*/) {}
void TF_Print_Form5::B_VisualizaClick(TObject* /*Sender*/) {}
void TF_Print_Form5::B_ImprimeClick(TObject* /*Sender*/) {}
void TF_Print_Form5::B_SairClick(TObject* /*Sender*/) { Close(); }
void TF_Print_Form5::ToolButton6Click(TObject* /*Sender*/) { Close(); }
void TF_Print_Form5::B_ConfiguraClick(TObject* /*Sender*/) { PrintDialog1->Execute(); }

// Preview and print go through the same guard with the same flag.
void TF_Print_Form5::VisualizaProtegido(TObject* Sender) { ExecutaProtegido(EventoVisualizaFilho, Sender); }
void TF_Print_Form5::ImprimeProtegido(TObject* Sender) { ExecutaProtegido(EventoImprimeFilho, Sender); }

void TF_Print_Form5::ExecutaProtegido(const TNotifyEvent& evento, TObject* Sender) {
  ExecutaRelatorioProtegido(this, BotaoClicado, evento, Sender);
}

// The shared preview form is created and then released by the local destructor, whether Execute
// returns or throws.
void TF_Print_Form5::Preview(TObject* /*Sender*/, TppReport* Report) {
  Application->CreateForm(F_Preview);
  TF_Preview* janela = F_Preview;
  struct Libera {
    TF_Preview* janela;
    ~Libera() { janela->Release(); }
  } libera{janela};
  janela->Execute(Report);
}

namespace {

constexpr int16_t xlWBATWorksheet = -4167;  // the template of a workbook with one worksheet
const char* const kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
const char* const kExportado = "Relatório exportado com sucesso";

// True when the user lets an existing file at the path be replaced (no file: nothing to ask).
bool PodeGravar(const String& caminho) {
  struct stat st;
  // stat failing for any reason, not only a missing file, counts as free to write.
  if (stat(caminho.c_str(), &st) != 0) return true;
  return MessageDlg(kSobrescrever, mtWarning, mbYesNo, 0) == mrYes;
}

// The window's own cursor shows the hourglass while an export runs, and goes back however it ends.
struct CursorDaJanela {
  TForm* janela;
  explicit CursorDaJanela(TForm* j) : janela(j) { janela->SetCursor(crHourGlass); }
  ~CursorDaJanela() { janela->SetCursor(crDefault); }
};

}  // namespace

void TF_Print_Form5::exportar_excel(TDataSet* Q_Registro, const String& caminho, int NumeroTotalColunas) {
  if (!Q_Registro) throw Exception("Não há consulta para exportar.");
  if (!PodeGravar(caminho)) return;
  const int campos = Q_Registro->FieldCount();
  // A count above the query's fields names columns that do not exist: refused before anything
  // is started or written.
  if (NumeroTotalColunas < 0 || NumeroTotalColunas > campos)
    throw Exception("A consulta tem " + IntToStr(campos) + " campos; não é possível exportar " +
                    IntToStr(NumeroTotalColunas) + " colunas.");
  // The automation objects start only after every check has passed, so a refusal or a cancelled
  // overwrite leaves no spreadsheet application running.
  OleVariant excel = CreateOleObject("Excel.Application");
  OleVariant pasta = excel.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet);
  OleVariant planilha = pasta.OlePropertyGet("WorkSheets", int32_t(1));
  // 0 means every field. Example: with 5 fields, 0 exports all 5, while 3 exports the first three.
  const int n = NumeroTotalColunas == 0 ? campos : NumeroTotalColunas;
  {
    Q_Registro->First();
    CursorDaJanela cursor(this);
    // j counts records from 1. Sheet row 1 holds the titles, so record j goes to sheet row j + 1.
    int j = 1;
    while (!Q_Registro->Eof()) {
      for (int i = 1; i <= n; ++i) {
        TField* campo = Q_Registro->Fields()[i - 1];
        OleVariant coluna = planilha.OlePropertyGet("Columns", int32_t(i));
        // Titles are written only while the first record is handled, so an empty dataset saves a
        // workbook with no titles.
        if (j == 1) {
          const int titulo = TextLength(campo->DisplayLabel());
          // A column narrower than its title widens to the title length + 3. Example: an
          // 8-character title on a width below 8 gives 11.
          if (coluna.OlePropertyGet("ColumnWidth").Value().AsDouble() < titulo)
            coluna.OlePropertySet("ColumnWidth", int32_t(titulo + 3));
          planilha.OlePropertySet("Cells", int32_t(1), int32_t(i), campo->DisplayLabel());
        }
        if (!campo->IsNull()) {
          // A value longer than the current width widens the column to its length + 10. Widths
          // only ever grow.
          const int largura = TextLength(campo->AsVariant().AsString());
          if (coluna.OlePropertyGet("ColumnWidth").Value().AsDouble() < largura)
            coluna.OlePropertySet("ColumnWidth", int32_t(largura + 10));
        }
        // A text that reads as a number becomes a number, one that reads as a date alone a date.
        const String texto = campo->AsString();
        double numero = 0;
        TDateTime data = 0;
        OleVariant valor;
        if (campo->IsNull()) valor = OleVariant(String());
        else if (TryStrToFloat(texto, numero)) valor = OleVariant(campo->AsFloat());
        else if (TryStrToDate(texto, data)) valor = OleVariant(Variant::FromDate(campo->AsDateTime()));
        else valor = OleVariant(texto);
        planilha.OlePropertySet("Cells", int32_t(j + 1), int32_t(i), valor);
      }
      ++j;
      Q_Registro->Next();
    }
  }
  // The first workbook is saved at caminho, and Quit then ends the instance that CreateOleObject
  // started.
  excel.OlePropertyGet("WorkBooks", int32_t(1)).OleProcedure("SaveAs", caminho);
  excel.OleProcedure("Quit");
  MessageDlg(kExportado, mtInformation, mbOK, 0);
}

void TF_Print_Form5::exportar_excel2(TDataSet* Q_Registro, const String& caminho) {
  try {
    if (!Q_Registro) throw Exception("Não há consulta para exportar.");
    // Each export of this window appends one more empty sheet after the data sheet.
    ++FolhasVazias;
    TXlsxWorkbook pasta(caminho, TXlsxWorkbook::TOptions{true});
    // The data sheet comes first, then FolhasVazias empty sheets. With FolhasVazias at 3 after the
    // increment, the workbook holds Relatório and Planilha2 to Planilha4.
    const int folha = pasta.AddSheet("Relatório");
    for (int k = 1; k <= FolhasVazias; ++k) pasta.AddSheet("Planilha" + IntToStr(k + 1));
    const int campos = Q_Registro->FieldCount();
    // The column cap is checked before anything is written.
    if (campos > TXlsxWorkbook::kMaxColumns)
      throw Exception("A consulta tem " + IntToStr(campos) + " campos; uma planilha comporta " +
                      IntToStr(TXlsxWorkbook::kMaxColumns) + " colunas.");
    Q_Registro->First();
    // Sheet row 0 holds the display labels, and the records start at row 1.
    for (int i = 0; i < campos; ++i) pasta.WriteText(folha, 0, i, Q_Registro->Fields()[i]->DisplayLabel());
    int linha = 1;
    for (; !Q_Registro->Eof(); Q_Registro->Next(), ++linha) {
      // linha is the sheet row of the record about to be written. Reaching kMaxRows stops the
      // export, so at most kMaxRows - 1 records fit under the titles.
      if (linha >= TXlsxWorkbook::kMaxRows)
        throw Exception("A consulta tem mais linhas do que uma planilha comporta (" +
                        IntToStr(TXlsxWorkbook::kMaxRows - 1) + " além do título). Restrinja os filtros.");
      for (int i = 0; i < campos; ++i) {
        TField* campo = Q_Registro->Fields()[i];
        // Null numbers and dates are written as 0, as their values read.
        switch (campo->DataType()) {
          case ftFloat: pasta.WriteNumber(folha, linha, i, campo->IsNull() ? 0.0 : campo->AsFloat()); break;
          case ftInteger: pasta.WriteNumber(folha, linha, i, campo->IsNull() ? 0 : campo->AsInteger()); break;
          case ftDate:
          case ftDateTime: pasta.WriteDateTime(folha, linha, i, campo->IsNull() ? TDateTime(0) : campo->AsDateTime()); break;
          // Any other field type goes in as its display text.
          default: pasta.WriteText(folha, linha, i, campo->DisplayText()); break;
        }
      }
    }
    pasta.Close();
  } catch (const std::exception& e) {
    // The reason goes with the message: a full disk or a folder without rights is no missing
    // program.
    MessageDlg(String("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.") +
                   "\r\n\r\n" + e.what(),
               mtInformation, mbOK, 0);
    return;
  }
  // The question comes only after the workbook was closed without error. Yes tries the spreadsheet
  // programs in turn.
  if (Application->MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                              MB_ICONQUESTION | MB_YESNO) == IDYES)
    AbrePlanilha(caminho);
}

void TF_Print_Form5::exportar_pdf(TppReport* ppRelatorio, const String& caminho) {
  if (!ppRelatorio) throw Exception("Não há relatório para exportar.");
  if (!PodeGravar(caminho)) return;
  // The report's device, file name and print-dialog settings remain changed after the call.
  ppRelatorio->SetDeviceType("PDFFile");
  ppRelatorio->SetTextFileName(caminho);
  ppRelatorio->SetShowPrintDialog(false);
  ppRelatorio->Print();
  MessageDlg(kExportado, mtInformation, mbOK, 0);
}

void TF_Print_Form5::exportar_relatorio(TDataSet* Q_Registro, TppReport* ppRelatorio, int NumeroTotalColunas) {
  // The export dialog receives the dataset, the report and the column count through its fields,
  // and it is released once ShowModal returns.
  Application->CreateForm(F_RelatorioExportar);
  TF_RelatorioExportar* dialogo = F_RelatorioExportar;
  dialogo->Q_Registro = Q_Registro;
  dialogo->ppRelatorio = ppRelatorio;
  dialogo->NumeroTotalColunas = NumeroTotalColunas;
  dialogo->ShowModal();
  dialogo->Release();
}

void TF_Print_Form5::AbrePlanilha(const String& caminho) {
  // The exception from each attempt is swallowed, and the warning shows only when both attempts
  // fail.
  try {
    AbreNoExcel(caminho);
    return;
  } catch (...) {
  }
  try {
    AbreNoOpenOffice(caminho);
    return;
  } catch (...) {
  }
  Application->MessageBox(
      "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!",
      ".:: Advertência ::.", MB_ICONWARNING | MB_OK);
}

void TF_Print_Form5::AbreNoExcel(const String& caminho) {
  try {
    // A running instance is reused when one answers; otherwise a new one is started and made
    // visible once the workbook is open.
    ExcelApp = GetActiveOleObject("Excel.Application");
  } catch (...) {
    ExcelApp = CreateOleObject("Excel.Application");
  }
  ExcelApp.OlePropertyGet("Workbooks").OleProcedure("Open", caminho);
  ExcelApp.OlePropertySet("Visible", true);
}

void TF_Print_Form5::AbreNoOpenOffice(const String& caminho) {
  try {
    // The service manager and the desktop are each taken from a running instance when possible,
    // and created otherwise.
    OpenOffice = GetActiveOleObject("com.sun.star.ServiceManager");
  } catch (...) {
    OpenOffice = CreateOleObject("com.sun.star.ServiceManager");
  }
  try {
    OpenDesktop = GetActiveOleObject("com.sun.star.frame.Desktop");
  } catch (...) {
    OpenDesktop = OpenOffice.OleFunction("createInstance", String("com.sun.star.frame.Desktop"));
  }
  String url = caminho;
  for (auto& c : url)
    if (c == '\\') c = '/';
  url = "file:///" + url;
  // "_blank" asks for a new frame, and the empty property list opens the document with default
  // options.
  DocOpenOffice = OpenDesktop.OleFunction("LoadComponentFromURL", url, String("_blank"), int32_t(0),
                                          Variant(std::vector<Variant>{}));
}
