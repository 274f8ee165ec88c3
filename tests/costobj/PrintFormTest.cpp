// costobjrep's report-filter base on small descendants of the test's own, bound as the cost-object
// window binds it, driven through the test driver on the demo data: its tool strip and menu, the
// right to print checked on show, the shortcuts, Esc, Enter (memos too) and the guard of the
// report buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "C_Print_Form.h"
#include "U_Datamodule_Library.h"
#include "db/DBTables.h"
#include "framework/quorm/TestDatabase.h"
#include "ui/Registry.h"
#include "ui/StdCtrls.h"
#include "ui/TestDriver.h"
#include "ui/data/DBGrids.h"

namespace {

// A report window as costobjrep builds it: B_Imprime and Ctrl+L reach B_VisualizaClick, Ctrl+P the
// base's empty B_ImprimeClick, Esc B_SairClick; a code field whose exit handling is recorded, the
// cost-object memo and a database grid.
class TF_TesteRelatorio : public TF_Print_Form {
 public:
  explicit TF_TesteRelatorio(TComponent* owner) : TF_Print_Form(owner) {}
  TEdit* Edit1 = nullptr;
  TMemo* Memo1 = nullptr;
  TEdit* Edit2 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TQuery* Q_Teste = nullptr;

  // What happened, in order ("show", "saida", "relatorio:B_Imprime", "imprime:Imprime1", ...).
  std::vector<String> eventos;
  std::function<void(TObject*)> durante;  // runs inside the report handler
  bool emExecucao = false;                // the guard's flag as the report handler saw it
  int enterNaGrade = 0;

  void FormShow(TObject* Sender) {
    TF_Print_Form::FormShow(Sender);
    eventos.push_back("show");
  }
  void B_VisualizaClick(TObject* Sender) {
    TF_Print_Form::B_VisualizaClick(Sender);
    eventos.push_back("relatorio:" + NomeDe(Sender));
    emExecucao = ExecutandoRelatorio();
    if (durante) durante(Sender);
  }
  void B_ImprimeClick(TObject* Sender) {
    TF_Print_Form::B_ImprimeClick(Sender);
    eventos.push_back("imprime:" + NomeDe(Sender));
  }
  void Edit1Exit(TObject*) { eventos.push_back("saida"); }
  void DBGrid1KeyPress(TObject*, char16_t& Key) {
    if (Key == u'\r') ++enterNaGrade;
  }

 private:
  static String NomeDe(TObject* Sender) {
    auto* c = dynamic_cast<TComponent*>(Sender);
    return c ? c->Name() : String("?");
  }
};

// The same window under a component name for which nobody holds the right to print.
class TF_TesteSemDireito : public TF_TesteRelatorio {
 public:
  using TF_TesteRelatorio::TF_TesteRelatorio;
};

const bool registrado = [] {
  TClassRegistration<TF_TesteRelatorio, TF_Print_Form>()
      .Field("Edit1", &TF_TesteRelatorio::Edit1)
      .Field("Memo1", &TF_TesteRelatorio::Memo1)
      .Field("Edit2", &TF_TesteRelatorio::Edit2)
      .Field("DBGrid1", &TF_TesteRelatorio::DBGrid1)
      .Field("Q_Teste", &TF_TesteRelatorio::Q_Teste)
      .Handler("FormShow", &TF_TesteRelatorio::FormShow)
      .Handler("B_VisualizaClick", &TF_TesteRelatorio::B_VisualizaClick)
      .Handler("B_ImprimeClick", &TF_TesteRelatorio::B_ImprimeClick)
      .Handler("Edit1Exit", &TF_TesteRelatorio::Edit1Exit)
      .Handler("DBGrid1KeyPress", &TF_TesteRelatorio::DBGrid1KeyPress)
      .Register();
  TClassRegistration<TF_TesteSemDireito, TF_TesteRelatorio>().Register();
  // Named as the cost-object window, on which the demo user holds the right to print.
  RegisterResource("TF_TesteRelatorio.dfm", R"(inherited F_RConsumoObjetoCusto: TF_TesteRelatorio
  Caption = 'Relat'#243'rio de Teste'
  ClientWidth = 467
  ClientHeight = 300
  inherited Panel_ToolBar: TPanel
    inherited ToolBar1: TToolBar
      inherited B_Imprime: TSpeedButton
        OnClick = B_VisualizaClick
      end
    end
  end
  inherited PopupMenu1: TPopupMenu
    inherited Visualiza1: TMenuItem
      OnClick = B_VisualizaClick
    end
    inherited Imprime1: TMenuItem
      OnClick = B_ImprimeClick
    end
    inherited Sair1: TMenuItem
      OnClick = B_SairClick
    end
  end
  object Edit1: TEdit
    Left = 8
    Top = 48
    Width = 120
    Height = 21
    TabOrder = 1
    OnExit = Edit1Exit
  end
  object Memo1: TMemo
    Left = 8
    Top = 76
    Width = 250
    Height = 50
    ScrollBars = ssVertical
    TabOrder = 2
  end
  object Edit2: TEdit
    Left = 8
    Top = 132
    Width = 120
    Height = 21
    TabOrder = 3
  end
  object DBGrid1: TDBGrid
    Left = 8
    Top = 160
    Width = 450
    Height = 130
    DataSource = DataSource1
    TabOrder = 4
    OnKeyPress = DBGrid1KeyPress
  end
  object DataSource1: TDataSource
    DataSet = Q_Teste
  end
  object Q_Teste: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'select codigo_empresa, razao_social, sif from quorm_fis.empresa order by codigo_empresa')
  end
end
)");
  RegisterResource("TF_TesteSemDireito.dfm", "inherited F_TesteSemDireito: TF_TesteSemDireito\nend\n");
  return true;
}();

class PrintForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    (void)registrado;
    if (DataModule_Library) return;
    DataModule_Library = NewForm<TDataModule_Library>(Application);
    // The plug-in's database adopts a connection prepared as the host prepares its own.
    static TDatabase* host = quorm_test::OpenDatabase("HOST_DB").release();
    quorm_test::Prepare(host, 1);
    DataModule_Library->Database1->SetHandle(host->Handle());
  }
  void SetUp() override {
    Application->OnException = TExceptionEvent::FromFunction(
        this, nullptr, [this](TObject*, Exception* e) { erros.push_back(e->Message()); });
  }
  void TearDown() override {
    Application->OnException = nullptr;
    ui.ProcessEvents();
  }
  template <class W = TF_TesteRelatorio>
  W* Mostra() {
    auto* janela = NewForm<W>(Application);
    janela->Show();
    ui.Focus(janela->Edit2);  // a field without exit handling
    janela->eventos.clear();
    return janela;
  }
  TTestDriver ui;
  std::vector<String> erros;  // what reached the application's exception handler
};

TEST_F(PrintForm, ResourceGivesTheStripTheMenuAndItsShortcuts) {
  auto* janela = NewForm<TF_Print_Form>(Application);
  EXPECT_EQ(janela->Caption(), "Relatorio");
  EXPECT_EQ(janela->ClientWidth(), 467);
  EXPECT_EQ(janela->ClientHeight(), 199);
  EXPECT_TRUE(janela->KeyPreview());
  EXPECT_EQ(janela->PopupMenu(), janela->PopupMenu1);
  struct Botao {
    TSpeedButton* botao;
    const char* legenda;
    const char* dica;
  };
  const Botao botoes[] = {{janela->B_Visualiza, "&Visualiza", "Exibe o relatório no vídeo"},
                          {janela->B_Imprime, "&Imprime", "Imprime o relatório"},
                          {janela->B_Sair, "&Sair", "Fecha a tela"}};
  int esquerda = -1;
  for (const Botao& b : botoes) {
    SCOPED_TRACE(b.legenda);
    EXPECT_EQ(b.botao->Caption(), b.legenda);
    EXPECT_EQ(b.botao->Hint(), b.dica);
    EXPECT_TRUE(b.botao->ShowHint());
    EXPECT_EQ(b.botao->Width(), 80);
    EXPECT_EQ(b.botao->Layout(), blGlyphLeft);
    EXPECT_FALSE(b.botao->Glyph()->Empty());
    EXPECT_GT(b.botao->Left(), esquerda);  // left to right in this order
    esquerda = b.botao->Left();
    EXPECT_EQ(b.botao->Parent(), janela->ToolBar1);
  }
  EXPECT_GT(janela->ToolButton7->Left(), janela->B_Imprime->Left());
  EXPECT_LT(janela->ToolButton7->Left(), janela->B_Sair->Left());

  TMenuItem* itens = janela->PopupMenu1->Items();
  ASSERT_EQ(itens->Count(), 4);
  EXPECT_EQ(itens->Items(0), janela->Visualiza1);
  EXPECT_EQ(janela->Visualiza1->Caption(), "&Visualiza");
  EXPECT_EQ(ShortCutToText(janela->Visualiza1->ShortCut()), "Ctrl+L");
  EXPECT_EQ(itens->Items(1), janela->Imprime1);
  EXPECT_EQ(janela->Imprime1->Caption(), "&Imprime");
  EXPECT_EQ(ShortCutToText(janela->Imprime1->ShortCut()), "Ctrl+P");
  EXPECT_TRUE(itens->Items(2)->IsLine());
  EXPECT_EQ(itens->Items(3), janela->Sair1);
  EXPECT_EQ(janela->Sair1->Caption(), "&Sair");
  EXPECT_EQ(ShortCutToText(janela->Sair1->ShortCut()), "Esc");
  EXPECT_NE(janela->PrintDialog1, nullptr);
  janela->Free();
}

TEST_F(PrintForm, TheDescendantLooksAsItsResourceSays) {
  auto* janela = Mostra();
  janela->Q_Teste->Open();
  QString pasta = QString::fromStdString(std::getenv("QUORM_BINARY_DIR") ? std::getenv("QUORM_BINARY_DIR") : ".") +
                  "/screenshots";
  QDir().mkpath(pasta);
  EXPECT_TRUE(TTestDriver::SaveScreenshot(janela, (pasta + "/C_Print_Form.png").toStdString()));
  janela->Free();
}

TEST_F(PrintForm, EnterMovesOnFromFieldsAndTheMemoAndWrapsTheGrid) {
  auto* janela = Mostra();
  janela->Q_Teste->Open();

  ui.Type(janela->Edit1, "12");
  ui.PressKey(VK_RETURN);
  EXPECT_TRUE(TTestDriver::HasFocus(janela->Memo1));
  EXPECT_EQ(janela->Edit1->Text(), "12");

  // The memo gets no line break: Enter leaves it for the next control.
  ui.TypeText("101");
  ui.PressKey(VK_RETURN);
  EXPECT_TRUE(TTestDriver::HasFocus(janela->Edit2));
  ASSERT_EQ(janela->Memo1->Lines()->Count(), 1);  // a line break would have opened a second line
  EXPECT_EQ((*janela->Memo1->Lines())[0], "101");
  // Lines typed in one by one after coming back stay on one line too.
  ui.Focus(janela->Memo1);
  ui.PressKey(VK_RETURN);
  EXPECT_EQ(janela->Memo1->Lines()->Count(), 1);
  EXPECT_TRUE(TTestDriver::HasFocus(janela->Edit2));

  TDBGrid* grade = janela->DBGrid1;
  ui.Focus(grade);
  ASSERT_EQ(grade->FieldCount(), 3);
  grade->SetSelectedIndex(1);
  ui.PressKey(VK_RETURN);
  EXPECT_EQ(grade->SelectedIndex(), 2);
  ui.PressKey(VK_RETURN);  // on the last column: back to the first
  EXPECT_EQ(grade->SelectedIndex(), 0);
  EXPECT_TRUE(TTestDriver::HasFocus(grade));
  EXPECT_EQ(janela->enterNaGrade, 2);  // the grid still saw both keys
  janela->Free();
}

TEST_F(PrintForm, WithTheRightToPrintButtonsAndShortcutsReachTheirHandlers) {
  auto* janela = Mostra();
  EXPECT_TRUE(janela->B_Visualiza->Enabled());
  EXPECT_TRUE(janela->B_Imprime->Enabled());
  EXPECT_TRUE(janela->Visualiza1->Enabled());
  EXPECT_TRUE(janela->Imprime1->Enabled());

  ui.Type(janela->Edit1, "5");
  ui.Click(janela->B_Visualiza);
  ui.Click(janela->B_Imprime);
  // Ctrl+L goes straight to the run, not through the guard; Ctrl+P reaches the base's empty
  // handler through the descendant's.
  ui.Focus(janela->Memo1);
  ui.PressKey('L', ssCtrl);
  EXPECT_FALSE(janela->emExecucao);
  ui.PressKey('P', ssCtrl);
  EXPECT_EQ(janela->eventos, (std::vector<String>{"saida", "relatorio:B_Visualiza", "relatorio:B_Imprime",
                                                  "relatorio:Visualiza1", "imprime:Imprime1"}));
  EXPECT_TRUE(janela->Visible());
  EXPECT_TRUE(erros.empty());
  janela->Free();
}

TEST_F(PrintForm, RefusedRightLeavesBothButtonsAndTheirShortcutsDeadButSairAndEscClose) {
  auto* janela = Mostra<TF_TesteSemDireito>();
  EXPECT_EQ(janela->eventos, std::vector<String>{});  // Mostra cleared the "show"
  EXPECT_FALSE(janela->B_Visualiza->Enabled());
  EXPECT_FALSE(janela->B_Imprime->Enabled());
  EXPECT_FALSE(janela->Visualiza1->Enabled());
  EXPECT_FALSE(janela->Imprime1->Enabled());

  ui.Click(janela->B_Visualiza);
  ui.Click(janela->B_Imprime);
  // The shortcuts act wherever the focus is; none of them may run the report.
  for (TWinControl* foco : {static_cast<TWinControl*>(janela->Edit1), static_cast<TWinControl*>(janela->Memo1)}) {
    ui.Focus(foco);
    ui.PressKey('L', ssCtrl);
    ui.PressKey('P', ssCtrl);
  }
  for (const String& e : janela->eventos) EXPECT_EQ(e.rfind("relatorio", 0), String::npos) << e;
  for (const String& e : janela->eventos) EXPECT_EQ(e.rfind("imprime", 0), String::npos) << e;
  EXPECT_TRUE(janela->Visible());
  EXPECT_TRUE(erros.empty());
  EXPECT_EQ(ui.MessageCount(), 0);

  ui.PressKey(VK_ESCAPE);
  EXPECT_FALSE(janela->Visible());
  janela->Show();
  ui.Click(janela->B_Sair);
  EXPECT_FALSE(janela->Visible());
  janela->Free();
}

TEST_F(PrintForm, TheRightIsAskedAgainOnEveryShowUnderTheWindowsName) {
  auto* janela = Mostra<TF_TesteSemDireito>();
  EXPECT_FALSE(janela->B_Visualiza->Enabled());
  janela->Close();
  janela->SetName("F_RConsumoObjetoCusto");
  janela->Show();
  EXPECT_TRUE(janela->B_Visualiza->Enabled());
  EXPECT_TRUE(janela->B_Imprime->Enabled());
  EXPECT_TRUE(janela->Imprime1->Enabled());
  EXPECT_TRUE(janela->Visualiza1->Enabled());
  janela->Close();
  janela->SetName("F_TesteSemDireito");
  janela->Show();
  EXPECT_FALSE(janela->B_Imprime->Enabled());
  EXPECT_FALSE(janela->Imprime1->Enabled());
  EXPECT_EQ(janela->eventos, (std::vector<String>{"show", "show"}));  // the descendant's FormShow ran after the base's
  janela->Free();
}

TEST_F(PrintForm, EscClosesOnceTheDescendantBindsSair1AndDoesNothingBefore) {
  auto* base = NewForm<TF_Print_Form>(Application);
  base->Show();
  ui.PressKey(VK_ESCAPE);
  EXPECT_TRUE(base->Visible());  // the base's menu item has no handler
  base->Free();

  for (const char* campo : {"Edit1", "Memo1", "DBGrid1"}) {
    SCOPED_TRACE(campo);
    auto* janela = Mostra();
    ui.Focus(ui.Find<TWinControl>(janela, campo));
    ui.PressKey(VK_ESCAPE);
    EXPECT_FALSE(janela->Visible());
    janela->Free();
  }
  EXPECT_TRUE(erros.empty());
}

TEST_F(PrintForm, ASecondClickWhileTheReportRunsIsDroppedSilently) {
  auto* janela = Mostra();
  int dentro = 0;
  janela->durante = [&](TObject*) {
    ++dentro;
    // The handler lets the window system deliver more clicks meanwhile.
    ui.Click(janela->B_Imprime);
    ui.Click(janela->B_Visualiza);
  };
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(dentro, 1);
  EXPECT_TRUE(janela->emExecucao);
  EXPECT_FALSE(janela->ExecutandoRelatorio());
  EXPECT_EQ(ui.MessageCount(), 0);
  EXPECT_TRUE(erros.empty());
  janela->durante = nullptr;
  ui.Click(janela->B_Imprime);  // after it, the next click runs
  EXPECT_EQ(janela->eventos, (std::vector<String>{"relatorio:B_Visualiza", "relatorio:B_Imprime"}));
  janela->Free();
}

TEST_F(PrintForm, AFailingReportReachesTheErrorHandlerAndTheNextClickRunsAgain) {
  auto* janela = Mostra();
  janela->durante = [](TObject*) { throw Exception("ORA-00942: a tabela ou view não existe"); };
  ui.Click(janela->B_Imprime);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0], "ORA-00942: a tabela ou view não existe");
  EXPECT_FALSE(janela->ExecutandoRelatorio());
  ui.Click(janela->B_Imprime);
  EXPECT_EQ(erros.size(), 2u);
  janela->durante = [](TObject*) { Abort(); };  // a validation's silent end reaches nobody
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(erros.size(), 2u);
  janela->durante = nullptr;
  ui.Click(janela->B_Visualiza);
  EXPECT_EQ(janela->eventos, (std::vector<String>{"relatorio:B_Imprime", "relatorio:B_Imprime",
                                                  "relatorio:B_Visualiza", "relatorio:B_Visualiza"}));
  EXPECT_EQ(ui.MessageCount(), 0);
  janela->Free();
}

TEST_F(PrintForm, TheFocusedFieldIsLeftBeforeTheReportStarts) {
  auto* janela = Mostra();
  bool focoNoCampo = true;
  janela->durante = [&](TObject*) { focoNoCampo = TTestDriver::HasFocus(janela->Edit1); };
  ui.Type(janela->Edit1, "999");
  ui.Click(janela->B_Imprime);
  EXPECT_EQ(janela->eventos, (std::vector<String>{"saida", "relatorio:B_Imprime"}));
  EXPECT_FALSE(focoNoCampo);
  janela->Free();
}

}  // namespace
