/*
 * Defines the test descendants of the single, consult and print base windows, and the fixture they
 * share. A lambda that runs at static initialisation registers each test class with its fields and
 * handlers. It then registers a form resource for each class, most of them built from one shared
 * block of controls. TF_TesteSingle's constructor names `registrado`, so this registration is
 * linked in and done before the first window is built. SetUpTestSuite makes the data module once.
 * SetUp routes application exceptions into `erros` and resets the language, and TearDown unhooks
 * the handler and drains pending events.
 */
#include "TestWindows.h"

#include "../quorm/TestDatabase.h"
#include "U_QUORM.h"
#include "i18n/siLang.h"
#include "ui/Dialogs.h"

namespace {
// Controls shared by the single and print test windows. TabOrder 1, 2, 3, 4 is the path that Enter
// walks (Edit1, Edit2, Memo1, grid). The query selects three columns, which gives the grid the
// three fields the Enter test counts on.
const char* kCampos = R"(
  object Edit1: TEdit
    Left = 8
    Top = 48
    Width = 120
    Height = 21
    TabOrder = 1
  end
  object Edit2: TEdit
    Left = 140
    Top = 48
    Width = 120
    Height = 21
    TabOrder = 2
  end
  object Memo1: TMemo
    Left = 8
    Top = 76
    Width = 250
    Height = 50
    TabOrder = 3
  end
  object DBGrid1: TDBGrid
    Left = 8
    Top = 132
    Width = 460
    Height = 120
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
)";

// Every TClassRegistration and RegisterResource call is evaluated here, once, when the initialiser
// of this constant runs.
const bool registrado = [] {
  TClassRegistration<TF_TesteSingle, TF_Single_Form5>()
      .Field("Edit1", &TF_TesteSingle::Edit1)
      .Field("Edit2", &TF_TesteSingle::Edit2)
      .Field("Memo1", &TF_TesteSingle::Memo1)
      .Field("DBGrid1", &TF_TesteSingle::DBGrid1)
      .Field("Q_Teste", &TF_TesteSingle::Q_Teste)
      .Handler("MeuSairClick", &TF_TesteSingle::MeuSairClick)
      .Handler("DBGrid1KeyPress", &TF_TesteSingle::DBGrid1KeyPress)
      .Register();
  // Adds no fields of its own and inherits TF_TesteSingle's. Only its resource differs, by
  // rebinding B_Sair.
  TClassRegistration<TF_TesteSairProprio, TF_TesteSingle>().Register();
  TClassRegistration<TF_TesteConsulta, TF_Consult_Form5>()
      .Field("DBGrid1", &TF_TesteConsulta::DBGrid1)
      .Field("Q_Teste", &TF_TesteConsulta::Q_Teste)
      .Register();
  TClassRegistration<TF_TestePrint, TF_Print_Form5>()
      .Field("Edit1", &TF_TestePrint::Edit1)
      .Field("Edit2", &TF_TestePrint::Edit2)
      .Field("Memo1", &TF_TestePrint::Memo1)
      .Field("DBGrid1", &TF_TestePrint::DBGrid1)
      .Field("Q_Teste", &TF_TestePrint::Q_Teste)
      .Handler("B_VisualizaClick", &TF_TestePrint::B_VisualizaClick)
      .Handler("Edit1Exit", &TF_TestePrint::Edit1Exit)
      .Handler("DBGrid1KeyPress", &TF_TestePrint::DBGrid1KeyPress)
      .Register();

  // The single window's resource is a short header with caption and size, then the shared
  // controls, then the closing `end`.
  RegisterResource("TF_TesteSingle.dfm",
                   String("inherited F_TesteSingle: TF_TesteSingle\n  Caption = 'Janela de Teste'\n  ClientWidth = 480\n"
                          "  ClientHeight = 260\n") + kCampos + "end\n");
  RegisterResource("TF_TesteSairProprio.dfm", R"(inherited F_TesteSairProprio: TF_TesteSairProprio
  inherited Panel_ToolBar: TPanel
    inherited ToolBar1: TToolBar
      inherited B_Sair: TSpeedButton
        OnClick = MeuSairClick
      end
    end
  end
end
)");
  // The SQL keeps the WHERE and ORDER BY marker lines. The title-click sort rewrites the text
  // after the ORDER BY marker, and a search can fill in between the two markers. The grid's
  // OnTitleClick is bound to CliqueTitulo.
  RegisterResource("TF_TesteConsulta.dfm", R"(inherited F_TesteConsulta: TF_TesteConsulta
  Caption = 'Consulta de Teste'
  ClientWidth = 480
  ClientHeight = 260
  object DBGrid1: TDBGrid
    Left = 0
    Top = 40
    Width = 480
    Height = 200
    DataSource = DataSource1
    TabOrder = 1
    OnTitleClick = CliqueTitulo
  end
  object DataSource1: TDataSource
    DataSet = Q_Teste
  end
  object Q_Teste: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'SELECT * FROM ('
      'select codigo_empresa, razao_social, sif from quorm_fis.empresa'
      ')'
      '/* Clausula WHERE */'
      '/* Clausula ORDER BY */')
  end
end
)");
  // Binds B_Imprime's OnClick to B_VisualizaClick, so both report buttons go through one override.
  // StringReplace adds OnExit = Edit1Exit after the "TabOrder = 1" line, which in kCampos belongs
  // only to Edit1.
  RegisterResource("TF_TestePrint.dfm",
                   String("inherited F_TestePrint: TF_TestePrint\n  Caption = 'Relat'#243'rio de Teste'\n"
                          "  ClientWidth = 480\n  ClientHeight = 260\n"
                          "  inherited Panel_ToolBar: TPanel\n    inherited ToolBar1: TToolBar\n"
                          "      inherited B_Imprime: TSpeedButton\n        OnClick = B_VisualizaClick\n"
                          "      end\n    end\n  end\n") +
                       StringReplace(kCampos, "    TabOrder = 1\n", "    TabOrder = 1\n    OnExit = Edit1Exit\n", 0) +
                       "end\n");
  return true;
}();
}  // namespace

// Naming `registrado` keeps its initialiser from being dropped from the link.
TF_TesteSingle::TF_TesteSingle(TComponent* owner) : TF_Single_Form5(owner) { (void)registrado; }
TF_TesteConsulta::TF_TesteConsulta(TComponent* owner) : TF_Consult_Form5(owner) {}
TF_TestePrint::TF_TestePrint(TComponent* owner) : TF_Print_Form5(owner) {}

// The base handler runs first, then the click is recorded, then `durante`. The test hook therefore
// runs while the base's report guard is still active, which is what lets the tests click again
// mid-report or throw from inside it.
void TF_TestePrint::B_VisualizaClick(TObject* Sender) {
  TF_Print_Form5::B_VisualizaClick(Sender);
  auto* botao = dynamic_cast<TComponent*>(Sender);
  eventos.push_back("relatorio:" + (botao ? botao->Name() : String("?")));
  if (durante) durante(Sender);
}

// MessageDlg is modal, so the message is shown and answered before the exit handler returns.
void TF_TestePrint::Edit1Exit(TObject*) {
  eventos.push_back("saida");
  if (mensagemNaSaida) MessageDlg("Código não encontrado!", mtInformation, {mbOK}, 0);
}

void BaseWindows::SetUpTestSuite() {
  // The data module is created once per process and survives across suites, so a later suite
  // reuses it.
  if (DataModule_Library) return;
  DataModule_Library = NewForm<TDataModule_Library>(Application);
  // The data module works on a connection prepared as the host prepares its own, adopted by handle.
  static TDatabase* host = quorm_test::OpenDatabase("HOST_DB").release();
  quorm_test::Prepare(host, 1);
  DataModule_Library->Database1->SetHandle(host->Handle());
}

void BaseWindows::TearDownTestSuite() {}

// Tests check `erros` to see which exceptions reached the application handler. Resetting to
// language 1 undoes any language change made by an earlier test.
void BaseWindows::SetUp() {
  Application->OnException = TExceptionEvent::FromFunction(
      this, nullptr, [this](TObject*, Exception* e) { erros.push_back(e->Message()); });
  DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(1);
}

// Drains pending events, such as deferred window releases, before the next test starts.
void BaseWindows::TearDown() {
  Application->OnException = nullptr;
  ui.ProcessEvents();
}
