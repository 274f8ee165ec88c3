// The report-filter base: the guard of the report buttons, Esc, the translation table by language,
// the members the exports will fill in.
#include <sys/stat.h>

#include <QCoreApplication>

#include "TestWindows.h"
#include "U_Preview.h"
#include "i18n/siLang.h"
#include "report/Pipeline.h"
#include "report/Render.h"
#include "report/Report.h"

namespace {

// Both clicks reach the single override, with the clicked button as Sender, recorded by name. The
// first entry comes from Edit1Exit, which runs when focus leaves the field for the first click.
TEST_F(BaseWindows, BothReportButtonsReachTheBoundHandlerWithTheButtonAsSender) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  janela->Show();
  ui.Click(janela->B_Visualiza);
  ui.Click(janela->B_Imprime);
  EXPECT_EQ(janela->eventos, (std::vector<String>{"saida", "relatorio:B_Visualiza", "relatorio:B_Imprime"}));
  janela->Free();
}

// `mensagensNoRelatorio` starts at 99, so a report handler that never ran fails the check. A count
// of 1 inside the handler means Edit1Exit's dialog was already shown and answered before the
// report started.
TEST_F(BaseWindows, TheFocusedFieldsExitMessageComesBeforeTheReport) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  janela->Show();
  janela->mensagemNaSaida = true;
  size_t mensagensNoRelatorio = 99;
  janela->durante = [&](TObject*) { mensagensNoRelatorio = ui.Messages().size(); };
  ui.Type(janela->Edit1, "999");
  ui.Click(janela->B_Visualiza);
  ASSERT_EQ(janela->eventos.size(), 2u);
  EXPECT_EQ(janela->eventos[0], "saida");
  EXPECT_EQ(janela->eventos[1], "relatorio:B_Visualiza");
  EXPECT_EQ(mensagensNoRelatorio, 1u);  // shown and answered before the handler started
  EXPECT_EQ(ui.LastMessage().text, "Código não encontrado!");
  EXPECT_FALSE(TTestDriver::HasFocus(janela->Edit1));
  janela->Free();
}

// `durante` runs inside the report handler while ExecutandoRelatorio is true. Both clicks
// delivered then are dropped: the hook runs once, with no message and no error. The flag is
// cleared afterwards, so the next click runs again.
TEST_F(BaseWindows, ASecondClickWhileTheReportRunsIsDroppedSilently) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  janela->Show();
  int dentro = 0;
  janela->durante = [&](TObject*) {
    ++dentro;
    EXPECT_TRUE(janela->ExecutandoRelatorio());
    // The handler lets the window system deliver more clicks meanwhile.
    ui.Click(janela->B_Imprime);
    ui.Click(janela->B_Visualiza);
  };
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(dentro, 1);
  EXPECT_EQ(ui.MessageCount(), 0);
  EXPECT_TRUE(erros.empty());
  EXPECT_FALSE(janela->ExecutandoRelatorio());
  janela->durante = nullptr;
  ui.Click(janela->B_Imprime);  // after it, the next click runs
  EXPECT_EQ(janela->eventos.back(), "relatorio:B_Imprime");
  janela->Free();
}

TEST_F(BaseWindows, AFailingReportReachesTheErrorHandlerAndTheNextClickRunsAgain) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  janela->Show();
  // An exception from the report reaches the application handler with its message unchanged. The
  // running flag is still cleared, so the second click runs and adds a second error.
  janela->durante = [](TObject*) { throw Exception("ORA-00942: a tabela ou view não existe"); };
  ui.Click(janela->B_Visualiza);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0], "ORA-00942: a tabela ou view não existe");
  EXPECT_FALSE(janela->ExecutandoRelatorio());
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(erros.size(), 2u);
  // Abort raises the silent exception, which the application handler never sees, so the error
  // count stays at 2.
  janela->durante = [](TObject*) { Abort(); };  // a validation's silent end reaches nobody
  ui.Click(janela->B_Imprime);
  EXPECT_EQ(erros.size(), 2u);
  EXPECT_EQ(std::count(janela->eventos.begin(), janela->eventos.end(), "relatorio:B_Visualiza"), 2);
  EXPECT_EQ(janela->eventos.back(), "relatorio:B_Imprime");
  janela->Free();
}

// Unlike the single base, Esc here neither closes the window nor runs any handler. ProcessEvents
// flushes any deferred reaction before the checks. Only a click on B_Sair closes the window.
TEST_F(BaseWindows, EscDoesNothingInTheReportWindow) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  janela->Show();
  ui.Focus(janela->Edit2);
  janela->eventos.clear();
  ui.PressKey(VK_ESCAPE);
  ui.ProcessEvents();
  EXPECT_TRUE(janela->Visible());
  EXPECT_TRUE(janela->eventos.empty());
  ui.Click(janela->B_Sair);
  EXPECT_FALSE(janela->Visible());
  janela->Free();
}

// Holds the texts expected after SetActiveLanguage with `language`, one row per language.
struct Idioma {
  int language;
  const char* visualiza;
  const char* imprime;
  const char* sair;
  const char* dicaVisualiza;
  const char* dicaSair;
  const char* titulo;  // of a plain TF_Print_Form5
  const char* aviso;   // the table's own dialog text for the warning title
};
// Rows 1 and 7 are identical because language 7 falls back to the design texts.
const Idioma kIdiomas[] = {
    {1, "&Visualiza", "&Imprime", "&Sair", "Exibir o relatório em vídeo", "Fechar a janela", "Relatorio", "Warning"},
    {2, "&Ver", "&Imprime", "&Salir", "Vea el informe en video", "Cierre la ventana", "Reporte", "Advertencia"},
    {3, "&View", "&Print", "E&xit", "View the report on video", "Close the window", "Report", "Warning"},
    // A language the table has no column for keeps the design language.
    {7, "&Visualiza", "&Imprime", "&Sair", "Exibir o relatório em vídeo", "Fechar a janela", "Relatorio", "Warning"},
};

// For each language, the base form's caption is translated, but a descendant's own caption is not.
// Both windows' buttons and the warning dialog title follow the language, while B_Exportar stays
// untranslated in every language. Switching to 3 afterwards shows that a window that already
// exists is updated too.
TEST_F(BaseWindows, TheSessionsLanguageRenamesTheButtonsAndOnlyTheBaseClassCaption) {
  for (const Idioma& c : kIdiomas) {
    SCOPED_TRACE(c.language);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
    auto* base = NewForm<TF_Print_Form5>(Application);
    auto* descendente = NewForm<TF_TestePrint>(Application);
    EXPECT_EQ(base->Caption(), c.titulo);
    EXPECT_EQ(descendente->Caption(), "Relatório de Teste");
    for (TF_Print_Form5* j : {base, static_cast<TF_Print_Form5*>(descendente)}) {
      EXPECT_EQ(j->B_Visualiza->Caption(), c.visualiza);
      EXPECT_EQ(j->B_Imprime->Caption(), c.imprime);
      EXPECT_EQ(j->B_Sair->Caption(), c.sair);
      EXPECT_EQ(j->B_Visualiza->Hint(), c.dicaVisualiza);
      EXPECT_EQ(j->B_Sair->Hint(), c.dicaSair);
      EXPECT_EQ(j->B_Exportar->Caption(), "E&xportar");  // no row of its own
      EXPECT_EQ(j->B_Exportar->Hint(), "Exportar");
      EXPECT_EQ(j->siLang_F_Print_Form5->DialogText("mtWarning"), c.aviso);
    }
    // A window that exists follows a later change too.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    EXPECT_EQ(descendente->B_Sair->Caption(), "E&xit");
    EXPECT_EQ(descendente->Caption(), "Relatório de Teste");
    base->Free();
    descendente->Free();
  }
}

// /dev/full is a device, not a regular file, so ppWritePDF must refuse it and explain why in the
// active language. FAIL() returns from the test at the first write that succeeds.
TEST_F(BaseWindows, AFailedPdfFileIsToldInTheSessionsLanguageWithWhatToDo) {
  struct Caso {
    int language;
    const char* message;
  } casos[] = {
      {3, "Cannot write the PDF file /dev/full: it is not a regular file. Choose another folder or free some disk "
          "space and try again."},
      {1, "Não foi possível gravar o arquivo PDF /dev/full: esse nome não é de um arquivo comum (é uma pasta ou um "
          "dispositivo). Escolha outra pasta ou libere espaço no disco e tente de novo."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.language);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
    try {
      ppWritePDF(TppPageSet{}, "/dev/full", "Relatorio");
      FAIL() << "wrote a PDF file onto a device";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// No device named "Fax" exists, so Print throws with a message in the active language. ADD_FAILURE
// lets the loop go on to the other language.
TEST_F(BaseWindows, AFailedPrintIsToldInTheSessionsLanguage) {
  struct Caso {
    int language;
    const char* message;
  } casos[] = {
      {3, "Unknown device type: Fax"},
      {1, "Dispositivo de impress\xC3\xA3o desconhecido: Fax"},
  };
  // The window owns the report and the pipeline, so freeing it at the end releases both.
  auto* janela = NewForm<TF_Print_Form5>(Application);
  auto* relatorio = new TppReport(janela);
  auto* dados = new TppMemoryPipeline(janela);
  dados->SetFieldNames({"N"});
  dados->AddRow({1.0});
  relatorio->SetDataPipeline(dados);
  relatorio->SetDeviceType("Fax");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.language);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(c.language);
    try {
      relatorio->Print();
      ADD_FAILURE() << "printed to an unknown device";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  janela->Free();
}

TEST_F(BaseWindows, PreviewShowsTheReportModallyAndReleasesThePreviewWindow) {
  auto* janela = NewForm<TF_Print_Form5>(Application);
  auto* relatorio = new TppReport(janela);
  auto* dados = new TppMemoryPipeline(janela);
  dados->SetFieldNames({"N"});
  dados->AddRow({1.0});
  relatorio->SetDataPipeline(dados);
  relatorio->SetDeviceType("Screen");
  TppReport* mostrado = nullptr;
  // The callback runs inside the modal loop that Preview starts. It checks that the preview window
  // is the global F_Preview showing this report, and clicking B_Sair ends the loop so Preview can
  // return.
  ui.OnNextModal([&](TCustomForm* f) {
    auto* previa = dynamic_cast<TF_Preview*>(f);
    ASSERT_NE(previa, nullptr);
    EXPECT_EQ(previa, F_Preview);
    mostrado = previa->ppViewer1->Report();
    ui.Click(previa->B_Sair);
  });
  janela->Preview(janela, relatorio);
  EXPECT_EQ(mostrado, relatorio);
  // The preview window is released rather than freed at once, so no TF_Preview may remain only
  // after the pending events are processed.
  ui.ProcessEvents();  // released: gone once the pending messages are handled
  for (TCustomForm* f : AllForms()) EXPECT_EQ(dynamic_cast<TF_Preview*>(f), nullptr);
  janela->Free();
}

TEST_F(BaseWindows, ExportsWithoutAQueryOrAReportSaySoAndWriteNothing) {
  auto* janela = NewForm<TF_Print_Form5>(Application);
  // The direct Excel and PDF exports throw when the query or report is null. exportar_excel2
  // instead catches the failure and shows exactly one message naming the cause. A failed stat on
  // both paths shows no file was created.
  EXPECT_THROW(janela->exportar_excel(nullptr, "/tmp/x-sem-consulta.xlsx", 0), Exception);
  EXPECT_THROW(janela->exportar_pdf(nullptr, "/tmp/x-sem-relatorio.pdf"), Exception);
  // The file export reports its failures itself.
  janela->exportar_excel2(nullptr, "/tmp/x-sem-consulta.xlsx");
  ASSERT_EQ(ui.MessageCount(), 1);
  EXPECT_NE(ui.LastMessage().text.find("Erro ao Gerar Arquivo!"), String::npos);
  EXPECT_NE(ui.LastMessage().text.find("Não há consulta"), String::npos);
  struct stat st;
  EXPECT_NE(stat("/tmp/x-sem-consulta.xlsx", &st), 0);
  EXPECT_NE(stat("/tmp/x-sem-relatorio.pdf", &st), 0);
  janela->Free();
}

}  // namespace
