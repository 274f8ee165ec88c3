// TF_Erro.Translate as the application's exception handler, on a connection prepared as the
// host's and adopted by the data module: the server's text and the technical text on the
// clipboard, the accounting road with its list (grid, printed PDF, the server's clean-up), and
// failures of Translate's own steps.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <memory>

#include "../quorm/TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "report/Report.h"
#include "rtl/DateUtils.h"
#include "ui/Clipbrd.h"
#include "ui/TestDriver.h"
#include "ui/data/cxGrid.h"

using namespace quorm_test;

namespace {

// Pictures of the windows as the tests left them, for a look (the build folder's screenshots/).
void Retrata(TCustomForm* janela, const String& nome) {
  // Pictures are saved only when QUORM_BINARY_DIR is set; without it the function returns at once
  // and the test runs the same, just without a screenshot.
  const char* pasta = std::getenv("QUORM_BINARY_DIR");
  if (!pasta) return;
  std::filesystem::create_directories(std::string(pasta) + "/screenshots");
  TTestDriver::SaveScreenshot(janela, std::string(pasta) + "/screenshots/" + nome + ".png");
}

// Counts UTF-8 characters rather than bytes: every byte that is not a continuation byte (bit
// pattern 10xxxxxx) starts a character, so "ção", at 5 bytes, counts 3. This lets the tests
// measure accented descriptions in characters.
size_t Caracteres(const String& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// One connection serves the whole suite, opened and prepared once. The data module's database
// adopts its handle, so the code under test and the test's own Exec and Scalar calls share one
// session, including its pending batches and current company.
class Erro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
    // The data module and the error window are created only if an earlier suite has not made them,
    // so both outlive a single test.
    if (!DataModule_Library) DataModule_Library = NewForm<TDataModule_Library>(Application);
    DataModule_Library->Database1->SetHandle(host->Handle());
    if (!F_Erro) F_Erro = NewForm<TF_Erro>(Application);
    // DateToStr then gives dd/mm/yyyy, which the period text compared in the accounting test
    // depends on.
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";  // as the plug-in's start-up sets it
  }
  void SetUp() override {
    // As DBSync installs it.
    Application->OnException = TExceptionEvent(F_Erro, &TF_Erro::Translate);
    // The clipboard is emptied so that a read after the popup copy sees only this test's text.
    Clipboard()->Clear();
    // The server's inconsistency package is reset and earlier rows are deleted, so
    // LinhasNoServidor starts at 0 in every test.
    Exec(host, "BEGIN QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; END;");
    Exec(host, "delete from quorm_fis.inconsistencia_contabilizacao");
  }
  void TearDown() override {
    // The handler is removed before pending events run, so windows released late do not send their
    // failures into Translate after the test.
    Application->OnException = nullptr;
    ui.ProcessEvents();
  }

  // A handler of a window that fails as the user clicks.
  static void FalhaNoHandler(const std::function<void()>& f) { Dispatch(nullptr, f); }
  // The query goes through the data module's alias "Data_Base", so it runs on the adopted session
  // like the plug-in's own queries. A server failure propagates as Exception.
  static void ExecutaNoPlugin(const String& sql) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ExecSQL();
  }
  // Leaves batch 1 failed in the session, as a failed online accounting does.
  static void FalhaContabilizacao(int lote) {
    // The exception is swallowed because only the side effect is wanted: a failed batch left
    // pending in the session.
    try {
      ExecutaNoPlugin("BEGIN QUORM_FIS.PKG_CONTABILIZACAO_ONLINE.contabiliza(" + std::to_string(lote) + "); END;");
    } catch (const Exception&) {
    }
  }
  static int LinhasNoServidor() {
    return Scalar(host, "select count(*) from quorm_fis.inconsistencia_contabilizacao").AsInteger();
  }
  // Counts the advisory locks this backend holds under the given class id. The tests read that
  // count as the number of batches still pending in the session.
  static int LotesPendentes() {
    return Scalar(host, "select count(*) from pg_locks where locktype = 'advisory' and classid = 7301 and pid = "
                        "pg_backend_pid() and granted")
        .AsInteger();
  }
  // Asks the server's message function which user text it maps a raw message to. The window's text
  // is then checked against the server's own mapping, not against a literal written in the test.
  static String TextoDoServidor(const String& mensagem) {
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("select quorm.pkg_erro.mensagem_erro(:m) mensagem from dual");
    q.ParamByName("m")->SetAsString(mensagem);
    q.Open();
    return q.Fields()[0]->AsString();
  }

  static TDatabase* host;
  TTestDriver ui;
};
TDatabase* Erro::host = nullptr;

// The modal callback runs while F_Erro is shown. It reads the memo, copies the technical text
// through the popup item named by its component name, and checks that Esc leaves ModalResult at
// mrNone while Enter sets mrOk.
TEST_F(Erro, AServerErrorShowsTheServersTextAndTheMenuCopiesTheTechnicalText) {
  String raw, mostrado, area;
  ui.OnNextModal([&](TCustomForm* f) {
    ASSERT_EQ(f, F_Erro);
    mostrado = F_Erro->Memo1->Lines()->Text();
    EXPECT_TRUE(TTestDriver::HasFocus(F_Erro->Memo1));
    Retrata(F_Erro, "erro");
    ui.ChoosePopupItem(F_Erro->Memo1, "Copiarinformaestcnicas1");
    area = Clipboard()->AsText();
    ui.PressKey(VK_ESCAPE);  // no Esc key
    EXPECT_EQ(F_Erro->ModalResult(), mrNone);
    ui.PressKey(VK_RETURN);  // Enter closes it like OK
    EXPECT_EQ(F_Erro->ModalResult(), mrOk);
  });
  // The raw text is recorded and the exception rethrown, so Translate receives the very exception
  // whose message the test compares.
  FalhaNoHandler([&] {
    try {
      ExecutaNoPlugin("delete from quorm_fis.empresa where codigo_empresa = -1");
    } catch (const Exception& e) {
      raw = e.Message();
      throw;
    }
  });
  ASSERT_FALSE(raw.empty());
  const String esperado = TextoDoServidor(raw);
  EXPECT_EQ(esperado, "Você não possui permissão para executar esta operação. Procure o administrador do sistema.");
  EXPECT_EQ(mostrado, esperado + "\r\n");
  // Clipboard layout: a header, the shown text, a blank line, a second header, then the raw
  // message, with every line ended by CRLF.
  EXPECT_EQ(area, "****** Mensagem Exibida ******\r\n" + esperado + "\r\n\r\n****** Mensagem Técnica ******\r\n" + raw + "\r\n");
  EXPECT_EQ(F_Erro->MensagemTecnica(), raw);
}

// For "ERROR:  " the server's text is Null. The memo stays at 0 lines, yet the copy still holds
// both sections with an empty shown part. This time the popup item is chosen by its caption.
TEST_F(Erro, ANullServerTextShowsAnEmptyMessage) {
  String area;
  bool aberta = false;
  ui.OnNextModal([&](TCustomForm*) {
    aberta = true;
    EXPECT_EQ(F_Erro->Memo1->Lines()->Count(), 0);
    ui.ChoosePopupItem(F_Erro->Memo1, "Copiar informações técnicas");
    area = Clipboard()->AsText();
    // SpeedButton1 closes the window so that the failing handler can return.
    ui.Click(F_Erro->SpeedButton1);
  });
  FalhaNoHandler([] { throw Exception("ERROR:  "); });
  Retrata(F_Erro, "erro-vazio");  // the server's text for it is empty, read as Null
  EXPECT_TRUE(aberta);
  EXPECT_EQ(area, "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nERROR:  \r\n");
}

// A second failure while the error window is modal does not open it again. It goes to a message
// box showing "segunda falha", and the technical text stays that of the first failure.
TEST_F(Erro, AFailureWhileTheErrorWindowIsShownGoesToAMessageBox) {
  ui.OnNextModal([&](TCustomForm*) {
    FalhaNoHandler([] { throw Exception("ORA-20001: segunda falha"); });
    EXPECT_TRUE(F_Erro->Modal());
  });
  FalhaNoHandler([] { throw Exception("ORA-20001: primeira falha"); });
  ASSERT_EQ(ui.MessageCount(), 1);
  EXPECT_EQ(ui.LastMessage().text, "segunda falha");
  EXPECT_EQ(F_Erro->MensagemTecnica(), "ORA-20001: primeira falha");
}

TEST_F(Erro, TheSilentAbortShowsNothing) {
  // Abort raises the silent exception, for which Translate shows no dialog at all.
  FalhaNoHandler([] { Abort(); });
  EXPECT_TRUE(ui.Dialogs().empty());
}

// With the marker in lower case, "ctb_online" opens the ordinary error window, and the batch that
// FalhaContabilizacao left stays pending (count 1).
TEST_F(Erro, TheMarkerInLowerCaseTakesTheOrdinaryRoad) {
  FalhaContabilizacao(1);
  bool erro = false;
  ui.OnNextModal([&](TCustomForm* f) { erro = (f == F_Erro); });
  FalhaNoHandler([] { throw Exception("ctb_online: falhou"); });
  EXPECT_TRUE(erro);
  EXPECT_EQ(LotesPendentes(), 1);  // untouched: no accounting road
}

TEST_F(Erro, TheAccountingRoadListsPrintsAndClearsTheInconsistencies) {
  // The temporary folder holds the printed PDF and its text conversion and is removed with the
  // test.
  QTemporaryDir pasta;
  const String pdf = pasta.filePath("inconsistencias.pdf").toStdString();
  // There are three ways into the accounting road. The empty entry lets the server raise its own
  // failure; the other two carry the upper-case marker, once at the start and once inside a longer
  // sentence.
  const String mensagens[] = {
      "",  // the server's own failure, below
      "ERRO: P0001: CTB_ONLINE: a contabilização on-line do lote 1 encontrou 3 inconsistência(s)",
      "Não foi possível gravar a nota: CTB_ONLINE falhou no lote 1.",
  };
  for (const String& mensagem : mensagens) {
    SCOPED_TRACE(mensagem);
    ui.ClearDialogs();
    // The PDF is removed on every pass, so exists() below proves that this pass printed.
    std::filesystem::remove(pdf);
    int linhas = 0;
    String total, descricao, primeiraData;
    String empresa, periodo;
    ui.OnNextModal([&](TCustomForm* f) {
      auto* lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(f);
      ASSERT_NE(lista, nullptr);
      EXPECT_EQ(lista->Caption(), "Inconsistências Contábeis");
      Retrata(lista, "inconsistencias");
      TQuery* q = lista->Q_Inconsistencia;
      linhas = q->RecordCount();
      total = lista->cxGrid1->FooterText(0);
      q->Last();  // the long description comes last (ordered by date)
      descricao = q->FieldByName("DESCRICAO")->AsString();
      // The full error text is longer than 250 characters, while DESCRICAO is checked after the
      // window closes to hold exactly 250.
      EXPECT_GT(Caracteres(q->FieldByName("DESCRICAO_ERRO")->AsString()), 250u);
      empresa = lista->sEmpresaContabil;
      periodo = lista->sPeriodoContabil;
      // The print dialog is answered with print-to-file, so B_Imprime writes the PDF at pdf
      // instead of printing.
      ui.AnswerNextPrint([&](TDialogRequest& r) {
        r.printToFile = true;
        r.fileName = pdf;
        return mrOk;
      });
      ui.Click(lista->B_Imprime);
    });
    // The empty entry fails on the server inside the handler. The other entries first leave batch
    // 1 failed and then throw the message themselves.
    if (mensagem.empty()) {
      FalhaNoHandler([] { ExecutaNoPlugin("BEGIN QUORM_FIS.PKG_CONTABILIZACAO_ONLINE.contabiliza(1); END;"); });
    } else {
      FalhaContabilizacao(1);
      FalhaNoHandler([&] { throw Exception(mensagem); });
    }
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(total, "Total:3");
    EXPECT_EQ(Caracteres(descricao), 250u);
    // The header names the current company in upper case, and the period runs from the server's
    // date to the same date.
    EXPECT_EQ(empresa, UpperCase(NomeEmpresa(1)));
    const String hoje = DateToStr(DataHoraServidor());
    EXPECT_EQ(periodo, hoje + " a " + hoje);
    // Nothing is left on the server, and the batch is forgotten.
    EXPECT_EQ(LinhasNoServidor(), 0);
    EXPECT_EQ(LotesPendentes(), 0);
    EXPECT_EQ(ui.MessageCount(), 0);

    // The printed list holds the whole description and the header's texts.
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const String txt = pasta.filePath("inconsistencias.txt").toStdString();
    // The PDF is converted to text with its layout kept; a nonzero exit status fails the test.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    if (const char* build = std::getenv("QUORM_BINARY_DIR"))
      std::system(("pdftoppm -png -r 70 -singlefile '" + pdf + "' '" + build + "/screenshots/inconsistencias-impresso'").c_str());
    std::ifstream in(txt);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string junto;  // the text without line breaks and runs of blanks
    // Newlines and blanks collapse to a single space, so "a\n  b" becomes "a b". Phrases the PDF
    // wrapped across lines are then found whole.
    for (char c : texto) {
      if (c == '\n' || c == ' ') {
        if (!junto.empty() && junto.back() != ' ') junto += ' ';
      } else {
        junto += c;
      }
    }
    EXPECT_NE(junto.find("Relação Inconsistências Contabilização"), std::string::npos);
    EXPECT_NE(junto.find(UpperCase(NomeEmpresa(1))), std::string::npos) << junto;
    EXPECT_NE(junto.find(hoje + " a " + hoje), std::string::npos);
    // This tail lies past the 250 characters of DESCRICAO, so finding it shows that the print used
    // the full error text.
    EXPECT_NE(junto.find("reabra o período antes de contabilizar novamente. Verifique o calendário contábil e reabra o "
                         "período antes de contabilizar novamente."),
              std::string::npos)
        << junto;
  }
}

TEST_F(Erro, WithoutACurrentCompanyTheListsHeaderNamesAllCompanies) {
  // Company 0 makes the header read "<Todas>". Company 1 is set back before the expectations, so a
  // failed expectation cannot skip the restore.
  Exec(host, "BEGIN QUORM.PKG_QUORM.SET_EMPRESA(0); END;");
  FalhaContabilizacao(1);
  String empresa;
  ui.OnNextModal([&](TCustomForm* f) { empresa = static_cast<TF_ProcessarContabilizacaoInconsistencia*>(f)->sEmpresaContabil; });
  FalhaNoHandler([] { throw Exception("CTB_ONLINE: lote 1"); });
  Exec(host, "BEGIN QUORM.PKG_QUORM.SET_EMPRESA(1); END;");
  EXPECT_EQ(empresa, "<Todas>");
  EXPECT_EQ(LinhasNoServidor(), 0);
}

// With no pending batch, Translate shows no window but still clears the server. The next failure,
// for batch 2, then lists its 1 row only.
TEST_F(Erro, AnEmptyListShowsNoWindowAndStillCleansUp) {
  FalhaNoHandler([] { throw Exception("CTB_ONLINE sem lote pendente"); });
  EXPECT_TRUE(ui.Dialogs().empty());
  EXPECT_EQ(LinhasNoServidor(), 0);
  // The next failure lists only its own batch.
  FalhaContabilizacao(2);
  int linhas = 0;
  ui.OnNextModal([&](TCustomForm* f) {
    linhas = static_cast<TF_ProcessarContabilizacaoInconsistencia*>(f)->Q_Inconsistencia->RecordCount();
  });
  FalhaNoHandler([] { throw Exception("CTB_ONLINE: lote 2"); });
  EXPECT_EQ(linhas, 1);
  EXPECT_EQ(LinhasNoServidor(), 0);
}

TEST_F(Erro, AListWindowThatFailsWhileOpenIsReleasedAndTheServerCleanedUp) {
  FalhaContabilizacao(1);
  String mostrado;
  // Queued callbacks run in order. The first makes the list window throw as it opens; the second
  // catches the error window that follows, whose text carries both the accounting message and the
  // list's failure.
  ui.OnNextModal([&](TCustomForm*) { throw Exception("a impressora sumiu"); });
  ui.OnNextModal([&](TCustomForm* f) {
    EXPECT_EQ(f, F_Erro);
    mostrado = F_Erro->Memo1->Lines()->Text();
  });
  FalhaNoHandler([] { throw Exception("CTB_ONLINE: lote 1"); });
  EXPECT_EQ(LinhasNoServidor(), 0);
  EXPECT_EQ(LotesPendentes(), 0);
  EXPECT_NE(mostrado.find("CTB_ONLINE: lote 1"), String::npos) << mostrado;
  EXPECT_NE(mostrado.find("a impressora sumiu"), String::npos) << mostrado;
  ui.ProcessEvents();  // the released list goes
  // After events are processed, no list window remains among the forms.
  for (TCustomForm* f : AllForms()) EXPECT_EQ(dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(f), nullptr);
}

TEST_F(Erro, WithTheServerGoneTheRawMessageIsShownAndThePluginStaysUsable) {
  TDatabase* db = DataModule_Library->Database1;
  // The handle is dropped and the params point at a socket that does not exist. Translate cannot
  // ask the server for a mapping, so the raw text is shown both as the message and as the
  // technical text.
  db->SetHandle(0);
  TStringList semServidor;
  semServidor.Add("SERVER NAME=host=/nonexistent/socket dbname=quorm connect_timeout=2");
  semServidor.Add("USER NAME=demo");
  // The params are kept by value so they can be restored below.
  const TStringList antes = db->Params();
  db->SetParams(semServidor);

  String mostrado, tecnico;
  ui.OnNextModal([&](TCustomForm*) {
    mostrado = F_Erro->Memo1->Lines()->Text();
    tecnico = F_Erro->MensagemTecnica();
  });
  FalhaNoHandler([] { throw Exception("ORA-00001: unique constraint violated"); });
  EXPECT_EQ(mostrado, "ORA-00001: unique constraint violated\r\n");
  EXPECT_EQ(tecnico, "ORA-00001: unique constraint violated");

  // The accounting road cannot even record: the window tells both what happened and why no list.
  ui.OnNextModal([&](TCustomForm*) { mostrado = F_Erro->Memo1->Lines()->Text(); });
  FalhaNoHandler([] { throw Exception("CTB_ONLINE: lote 2"); });
  // The text starts with the original message and then adds why no list could be shown.
  EXPECT_EQ(mostrado.rfind("CTB_ONLINE: lote 2", 0), 0u) << mostrado;
  EXPECT_NE(mostrado.find("Não foi possível listar as inconsistências contábeis"), String::npos);

  // The database is closed, its params restored and host's handle adopted again. The same raw
  // error is then mapped to the server's text, showing that the plug-in works again.
  db->Close();
  db->SetParams(antes);
  db->SetHandle(host->Handle());
  ui.OnNextModal([&](TCustomForm*) { mostrado = F_Erro->Memo1->Lines()->Text(); });
  FalhaNoHandler([] { throw Exception("ORA-00001: unique constraint violated"); });
  EXPECT_EQ(mostrado, "Já existe um registro com estes dados. Verifique as informações que não podem se repetir.\r\n");
}

}  // namespace
