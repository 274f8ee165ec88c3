/*
 * Previews a report on screen. Execute sets the viewer's status texts for the session's language,
 * binds the report and shows the window modally. Each showing clears Executed, and the first time
 * the page field gets the focus the report is generated into the viewer. From then on, page
 * changes write the page number back into the field and status changes go into the label. Keys
 * pressed in the field scroll or turn pages, so one field serves for both page entry and keyboard
 * control, while the menu items reach the same calls as the buttons.
 */
#include "U_Preview.h"

#include <cstdint>

#include "U_Datamodule_Library.h"
#include "i18n/siLang.h"

TF_Preview* F_Preview = nullptr;

namespace {

// Binds the names used by the window's stored layout to these fields and handlers when the file's
// statics are initialised; the value itself is never read.
const bool kRegistered = TClassRegistration<TF_Preview, TForm>()
                      .Field("ppViewer1", &TF_Preview::ppViewer1)
                      .Field("NumEdit1", &TF_Preview::NumEdit1)
                      .Field("AdrockComboBox1", &TF_Preview::AdrockComboBox1)
                      .Field("L_Status", &TF_Preview::L_Status)
                      .Field("B_Imprime", &TF_Preview::B_Imprime)
                      .Field("B_Sair", &TF_Preview::B_Sair)
                      .Handler("FormShow", &TF_Preview::FormShow)
                      .Handler("NumEdit1Enter", &TF_Preview::NumEdit1Enter)
                      .Handler("NumEdit1Exit", &TF_Preview::NumEdit1Exit)
                      .Handler("NumEdit1KeyDown", &TF_Preview::NumEdit1KeyDown)
                      .Handler("ppViewer1PageChange", &TF_Preview::ppViewer1PageChange)
                      .Handler("ppViewer1StatusChange", &TF_Preview::ppViewer1StatusChange)
                      .Handler("SpeedButton1Click", &TF_Preview::SpeedButton1Click)
                      .Handler("SpeedButton2Click", &TF_Preview::SpeedButton2Click)
                      .Handler("SpeedButton3Click", &TF_Preview::SpeedButton3Click)
                      .Handler("SpeedButton4Click", &TF_Preview::SpeedButton4Click)
                      .Handler("SpeedButton5Click", &TF_Preview::SpeedButton5Click)
                      .Handler("SpeedButton6Click", &TF_Preview::SpeedButton6Click)
                      .Handler("AdrockComboBox1Change", &TF_Preview::AdrockComboBox1Change)
                      .Handler("B_ImprimeClick", &TF_Preview::B_ImprimeClick)
                      .Handler("B_SairClick", &TF_Preview::B_SairClick)
                      .Handler("Imprime1Click", &TF_Preview::Imprime1Click)
                      .Handler("Irparapgina1Click", &TF_Preview::Irparapgina1Click)
                      .Handler("Zoom1Click", &TF_Preview::Zoom1Click)
                      .Handler("Sair1Click", &TF_Preview::Sair1Click)
                      .Register();

// Only the Ctrl key held: Ctrl+Shift+Home scrolls like Home.
bool CtrlAlone(TShiftState Shift) { return (Shift & (ssShift | ssAlt | ssCtrl)) == ssCtrl; }

// The viewer's status texts in the session's language: 2 Spanish, 3 English, Portuguese otherwise.
TppViewerTexts ViewerTexts() {
  // With no data module or no language dispatcher the language falls back to 1, which takes the
  // Portuguese texts below.
  int language = DataModule_Library && DataModule_Library->siLangDispatcher_Main
                     ? DataModule_Library->siLangDispatcher_Main->ActiveLanguage()
                     : 1;
  if (language == 3) return TppViewerTexts{};
  if (language == 2) return {"Generando páginas...", "Página {page} de {count}", "Ninguna página", "Imprimiendo..."};
  return {"Gerando páginas...", "Página {page} de {count}", "Nenhuma página", "Imprimindo..."};
}

}  // namespace

TF_Preview::TF_Preview(TComponent* owner) : TForm(owner) {}

void TF_Preview::Execute(TppReport* Report) {
  ppViewer1->SetTexts(ViewerTexts());
  ppViewer1->SetReport(Report);
  ShowModal();
}

void TF_Preview::FormShow(TObject* /*Sender*/) {
  // Cleared on each showing, so a window shown again generates the report again on the page
  // field's first entry.
  Executed = false;
  AdrockComboBox1->SetItemIndex(0);  // from code: the change handler does not run
}

void TF_Preview::NumEdit1Enter(TObject* /*Sender*/) {
  if (Executed) return;
  // A failed generation leaves Executed alone, so the next entry tries again.
  ppViewer1->Report()->PrintToDevices();
  Executed = true;
}

void TF_Preview::NumEdit1Exit(TObject* /*Sender*/) { GoToTypedPage(); }

// The field's numeric value goes through its text form to an integer: 3 becomes "3" and then page
// 3.
void TF_Preview::GoToTypedPage() { ppViewer1->GotoPage(StrToInt(FloatToStr(NumEdit1->Value()))); }

void TF_Preview::NumEdit1KeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
  TppViewerScrollBar& vert = ppViewer1->VertScrollBar();
  TppViewerScrollBar& horz = ppViewer1->HorzScrollBar();
  // The scroll position that shows the page's lower edge: with Range 1000 and VisibleHeight 600 it
  // is 400.
  auto bottom = [&] { return vert.Range() - ppViewer1->VisibleHeight(); };
  switch (Key) {
    case VK_RETURN:
      GoToTypedPage();
      break;
    case VK_PRIOR:
      // At the top of a page, Page Up opens the previous page at its bottom, so reading runs on
      // without a jump; elsewhere it scrolls ten increments, e.g. 80 with an increment of 8.
      if (vert.Position() == 0) {
        ppViewer1->PriorPage();
        vert.SetPosition(bottom());
      } else {
        vert.SetPosition(vert.Position() - 10 * vert.Increment());
      }
      break;
    case VK_NEXT:
      // The mirror of Page Up: at the page's bottom it opens the next page at its top, otherwise
      // it scrolls ten increments down.
      if (vert.Position() == bottom()) {
        ppViewer1->NextPage();
        vert.SetPosition(0);
      } else {
        vert.SetPosition(vert.Position() + 10 * vert.Increment());
      }
      break;
    case VK_HOME:
      // Ctrl with Home or End turns to the first or last page; a plain Home or End only scrolls
      // within the current page.
      if (CtrlAlone(Shift))
        ppViewer1->FirstPage();
      else
        vert.SetPosition(0);
      break;
    case VK_END:
      if (CtrlAlone(Shift))
        ppViewer1->LastPage();
      else
        vert.SetPosition(bottom());
      break;
    case VK_UP:
      vert.SetPosition(vert.Position() - vert.Increment());
      break;
    case VK_DOWN:
      vert.SetPosition(vert.Position() + vert.Increment());
      break;
    case VK_LEFT:
      horz.SetPosition(horz.Position() - horz.Increment());
      break;
    case VK_RIGHT:
      horz.SetPosition(horz.Position() + horz.Increment());
      break;
    default:
      break;
  }
}

// Keeps the page field in step with pages turned by buttons, keys or menus.
void TF_Preview::ppViewer1PageChange(TObject* /*Sender*/) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(TObject* /*Sender*/) { L_Status->SetCaption(ppViewer1->Status()); }

void TF_Preview::SpeedButton1Click(TObject* /*Sender*/) { ppViewer1->Print(); }

void TF_Preview::SpeedButton2Click(TObject* /*Sender*/) { Close(); }

void TF_Preview::SpeedButton3Click(TObject* /*Sender*/) { ppViewer1->FirstPage(); }

void TF_Preview::SpeedButton4Click(TObject* /*Sender*/) { ppViewer1->PriorPage(); }

void TF_Preview::SpeedButton5Click(TObject* /*Sender*/) { ppViewer1->NextPage(); }

void TF_Preview::SpeedButton6Click(TObject* /*Sender*/) { ppViewer1->LastPage(); }

void TF_Preview::AdrockComboBox1Change(TObject* /*Sender*/) {
  const String item = AdrockComboBox1->Text();
  static const struct {
    const char* text;
    int percentage;
  } kPercentages[] = {{"Tamanho Normal", 100}, {"10%", 10},  {"25%", 25},   {"50%", 50},
                      {"75%", 75},             {"100%", 100}, {"150%", 150}};
  // The two fit modes are matched by text; every other entry is looked up in the table, where
  // "Tamanho Normal" means 100%, and a text that is not found leaves the zoom as it is.
  if (item == "Largura da Página") {
    ppViewer1->SetZoomSetting(zsPageWidth);
  } else if (item == "Página Inteira") {
    ppViewer1->SetZoomSetting(zsWholePage);
  } else {
    for (const auto& p : kPercentages)
      if (item == p.text) ppViewer1->SetZoomPercentage(p.percentage);
  }
  // The focus goes back to the page field so the arrow and page keys keep acting on the viewer.
  NumEdit1->SetFocus();
}

void TF_Preview::B_ImprimeClick(TObject* /*Sender*/) { ppViewer1->Print(); }

void TF_Preview::B_SairClick(TObject* /*Sender*/) { Close(); }

// The menu items click the buttons, so each menu item and its button share one handler.
void TF_Preview::Imprime1Click(TObject* /*Sender*/) { B_Imprime->Click(); }

void TF_Preview::Irparapgina1Click(TObject* /*Sender*/) { NumEdit1->SetFocus(); }

void TF_Preview::Zoom1Click(TObject* /*Sender*/) { AdrockComboBox1->SetFocus(); }

void TF_Preview::Sair1Click(TObject* /*Sender*/) { B_Sair->Click(); }
