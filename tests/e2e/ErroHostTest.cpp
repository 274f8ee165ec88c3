// The error window and the accounting-inconsistency list end to end: the real host drives the SIF
// report window of the real prodsifrep.so on the suite's cluster, and a server routine that the
// report's statement calls fails as the test asks. The test puts a guard in front of
// QUORM.PERMISSAO_EMPRESA and of the server's text routine for the whole run; the guards act only
// on a connection that set the session settings teste_e2e.* (so the other tests sharing the
// cluster see the routines as they were), and the original definitions are put back at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostRun.h"

using namespace quorm_e2e;

namespace {

// psql as the cluster's owner (its password is in the suite's PGPASSFILE).
std::string Psql(const std::string& args) {
  return "psql -X -q -v ON_ERROR_STOP=1 -h '" + Env("QUORM_PG_DIR") + "/socket' -U quorm_admin -d quorm " + args;
}

// Runs a script file; false when psql failed.
bool RunSqlFile(const std::string& file) { return std::system((Psql("-f '" + file + "'") + " >/dev/null").c_str()) == 0; }

// Rows of a query, one line each, columns split by "|".
std::vector<std::string> AdminRows(const std::string& sql) {
  std::vector<std::string> out;
  FILE* p = popen((Psql("-At -c \"" + sql + "\"")).c_str(), "r");
  if (!p) return out;
  std::string text;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
  pclose(p);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The failure a session asks for: with teste_e2e.lote the batch's online accounting is run (it
// fails and leaves the batch pending in the session); with teste_e2e.falha that message is raised
// (SQLSTATE teste_e2e.sqlstate, P0001 by default) instead of the accounting's own. The text
// routine gives Null for teste_e2e.texto = 'nulo' and fails with any other value of it.
const char* const kGuards = R"SQL(
CREATE SCHEMA teste_e2e;
GRANT USAGE ON SCHEMA teste_e2e TO PUBLIC;
CREATE TABLE teste_e2e.original (assinatura text PRIMARY KEY, definicao text NOT NULL);
INSERT INTO teste_e2e.original
  SELECT a, pg_get_functiondef(a::regprocedure)
    FROM unnest(ARRAY['quorm.permissao_empresa(numeric)', 'quorm.pkg_erro__mensagem_erro(text)']) a;
DO $d$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT definicao FROM teste_e2e.original LOOP
    EXECUTE replace(r.definicao, 'FUNCTION quorm.', 'FUNCTION teste_e2e.');
  END LOOP;
END $d$;

CREATE FUNCTION teste_e2e.falha_pedida() RETURNS void LANGUAGE plpgsql VOLATILE AS $f$
DECLARE
  msg text := nullif(current_setting('teste_e2e.falha', true), '');
  lote text := nullif(current_setting('teste_e2e.lote', true), '');
BEGIN
  IF lote IS NOT NULL THEN
    IF msg IS NULL THEN
      PERFORM quorm_fis.pkg_contabilizacao_online__contabiliza(lote::numeric);
    ELSE
      BEGIN
        PERFORM quorm_fis.pkg_contabilizacao_online__contabiliza(lote::numeric);
      EXCEPTION WHEN raise_exception THEN NULL;
      END;
    END IF;
  END IF;
  IF msg IS NOT NULL THEN
    RAISE EXCEPTION USING MESSAGE = msg,
      ERRCODE = coalesce(nullif(current_setting('teste_e2e.sqlstate', true), ''), 'P0001');
  END IF;
END $f$;

CREATE OR REPLACE FUNCTION quorm.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE SECURITY DEFINER SET search_path TO 'pg_catalog' AS $f$
BEGIN
  PERFORM teste_e2e.falha_pedida();
  RETURN teste_e2e.permissao_empresa(p_codigo_empresa);
END $f$;

CREATE OR REPLACE FUNCTION quorm.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $f$
DECLARE
  pedido text := nullif(current_setting('teste_e2e.texto', true), '');
BEGIN
  IF pedido = 'nulo' THEN
    RETURN NULL;
  ELSIF pedido IS NOT NULL THEN
    RAISE EXCEPTION USING MESSAGE = pedido;
  END IF;
  RETURN teste_e2e.pkg_erro__mensagem_erro(p_mensagem);
END $f$;
)SQL";

const char* const kRestore = R"SQL(
DO $d$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT definicao FROM teste_e2e.original LOOP
    EXECUTE r.definicao;
  END LOOP;
END $d$;
DROP SCHEMA teste_e2e CASCADE;
)SQL";

// The window open on a day of the demo's production (the report's statement reaches the
// company check), the focus on a field whose exit runs no statement.
const char* const kOpen =
    "load\n"
    "rows\n"
    "dbsync\n"
    "server-clock 2026-11-10 10:00:00\n"
    "local-clock 0\n"
    "report modeless\n"
    "focus NumOrdem\n";

std::string Set(const std::string& name, const std::string& value) {
  return "exec SELECT set_config('teste_e2e." + name + "', '" + value + "', false) FROM DUAL\n";
}

// Rows and pending batches of the host's connection, as the plug-in's connection sees them.
const char* const kLeftOnServer =
    "query select (select count(*) from quorm_fis.inconsistencia_contabilizacao), (select count(*) from pg_locks "
    "where locktype = 'advisory' and classid = 7301 and pid = pg_backend_pid()) from dual\n";

const std::string kErrorWindow = "modal: Mensagem";
const std::string kListWindow = "modal: Inconsist\xC3\xAA" "ncias Cont\xC3\xA1" "beis";
const std::string kCopy = "menu Memo1 Copiar informa\xC3\xA7\xC3\xB5" "es t\xC3\xA9" "cnicas\n";
const std::string kDuplicate = "duplicate key value violates unique constraint \"pk_lote\"";
const std::string kDuplicateText =
    "J\xC3\xA1 existe um registro com estes dados. Verifique as informa\xC3\xA7\xC3\xB5" "es que n\xC3\xA3o podem se repetir.";


// Characters of a UTF-8 text.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// The text with every run of blanks, line and page breaks made one blank.
std::string Normalised(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\n' || c == '\f') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The words of a PDF as pdftotext reads them, normalised ("" when it cannot be read).
std::string PdfWords(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return "";
  std::ifstream in(txt);
  return Normalised(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

class ErroHost : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string file = std::filesystem::temp_directory_path() / ("quorm-e2e-guards-" + std::to_string(getpid()) + ".sql");
    std::ofstream(file) << kGuards;
    guarded = RunSqlFile(file);
    std::filesystem::remove(file);
  }
  static void TearDownTestSuite() {
    const std::string file = std::filesystem::temp_directory_path() / ("quorm-e2e-restore-" + std::to_string(getpid()) + ".sql");
    std::ofstream(file) << kRestore;
    EXPECT_TRUE(RunSqlFile(file)) << "the guarded routines could not be put back";
    std::filesystem::remove(file);
  }
  void SetUp() override { ASSERT_TRUE(guarded) << "the guards could not be installed"; }

  // Runs the script in the open window; the run must succeed.
  HostResult Drive(const std::string& script) {
    HostResult r = host.Run(std::string(kOpen) + script + "close-windows\nclose\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r;
  }
  static std::string Shots() { return Env("QUORM_BINARY_DIR") + "/screenshots/erro-host"; }

  static bool guarded;
  HostFixture host;
};
bool ErroHost::guarded = false;

TEST_F(ErroHost, AServerErrorInAReportHandlerShowsTheServersTextAndTheMenuCopiesTheTechnicalText) {
  std::filesystem::remove_all(Shots());
  HostResult r = Drive("grab-modal " + Shots() + "\n" + Set("falha", kDuplicate) + Set("sqlstate", "23505") +
                       "on-next-modal\n"
                       "read Memo1\n"
                       "focused\n" +
                       kCopy +
                       "clipboard\n"
                       "key Enter\n"
                       "end-modal\n"
                       "click B_Visualiza\n");
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "focused: ", "clipboard: ", "message: "})),
            Join({kErrorWindow, "read Memo1: " + kDuplicateText, "focused: Memo1",
                  "clipboard: ****** Mensagem Exibida ******\\r\\n" + kDuplicateText +
                      "\\r\\n\\r\\n****** Mensagem T\xC3\xA9" "cnica ******\\r\\n" + kDuplicate + "\\r\\n"}))
      << r.output;
  EXPECT_TRUE(std::filesystem::exists(Shots() + "/Mensagem.png")) << r.output;
}

TEST_F(ErroHost, ANullServerTextShowsAnEmptyMessageAndTheClipboardKeepsItsFiveLines) {
  HostResult r = Drive(Set("falha", kDuplicate) + Set("texto", "nulo") +
                       "on-next-modal\n"
                       "read Memo1\n" +
                       kCopy +
                       "clipboard\n"
                       "end-modal\n"
                       "click B_Visualiza\n");
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "clipboard: "})),
            Join({kErrorWindow, "read Memo1: ",
                  "clipboard: ****** Mensagem Exibida ******\\r\\n\\r\\n\\r\\n****** Mensagem T\xC3\xA9" "cnica ******\\r\\n" +
                      kDuplicate + "\\r\\n"}))
      << r.output;
}

TEST_F(ErroHost, TheSilentAbortOfAValidationShowsNothingButItsOwnMessage) {
  HostResult r = Drive(
      "focus NumGrupo\n"
      "type 2\n"
      "key Tab\n"
      "focused\n");
  EXPECT_EQ(Join(Lines(r, {"modal: ", "message: ", "focused: "})),
            Join({"message: \xC3\x89 necess\xC3\xA1rio informar a fam\xC3\xADlia! ", "focused: NumFamilia"}))
      << r.output;
}

TEST_F(ErroHost, TheMarkerAnywhereInTheMessageListsPrintsAndClearsTheInconsistencies) {
  const std::vector<std::string> descriptions =
      AdminRows("select descricao_erro from quorm_fis.pendencia_contabil where lote = 1 order by item");
  ASSERT_EQ(descriptions.size(), 3u);
  // Raised instead of the accounting's own failure ("" keeps its own, "CTB_ONLINE: a
  // contabilização on-line do lote 1 encontrou 3 inconsistência(s)").
  const std::string messages[] = {
      "",
      "ORA-20100: CTB_ONLINE - a nota 45.210 n\xC3\xA3o foi contabilizada",
      "N\xC3\xA3o foi poss\xC3\xADvel gravar a nota: CTB_ONLINE falhou no lote 1.",
  };
  for (const std::string& message : messages) {
    SCOPED_TRACE(message);
    const std::string pdf = (host.Dir() / "inconsistencias.pdf").string();
    std::filesystem::remove(pdf);
    HostResult r = Drive("grab-modal " + Shots() + "\n" + Set("lote", "1") + Set("falha", message) +
                         "answer-print " + pdf + "\n"
                         "on-next-modal\n"
                         "grid cxGrid1\n"
                         "click B_Imprime\n"
                         "end-modal\n"
                         "click B_Visualiza\n" +
                         kLeftOnServer);
    EXPECT_EQ(r.Count(kListWindow), 1u) << r.output;
    EXPECT_FALSE(r.Has(kErrorWindow)) << r.output;
    std::vector<std::string> rows = Lines(r, {"grid ", "columns ", "row "});
    ASSERT_EQ(rows.size(), 5u) << r.output;
    EXPECT_EQ(rows[0], "grid cxGrid1: 3 rows");
    EXPECT_EQ(rows[1], "columns cxGrid1: Empresa | Data | Chave | Esp\xC3\xA9" "cie | Documento | Descri\xC3\xA7\xC3\xA3o");
    EXPECT_EQ(rows[2].rfind("row cxGrid1: 1 | 03/11/2026 | 4501 | NOTA FISCAL ENTRADA | NF 45.210 | ", 0), 0u) << rows[2];
    // The grid shows the first 250 characters of the long description.
    const std::string last = rows[4].substr(rows[4].rfind(" | ") + 3);
    EXPECT_EQ(Characters(last), 250u) << last;
    EXPECT_EQ(descriptions[2].rfind(last, 0), 0u) << last;
    EXPECT_TRUE(r.Has("answered: print to " + pdf)) << r.output;
    EXPECT_TRUE(r.Has("query: 0 | 0")) << r.output;

    // The printed list: its header's company and period, and every description whole.
    const std::string words = PdfWords(pdf);
    ASSERT_FALSE(words.empty()) << r.output;
    EXPECT_NE(words.find("Rela\xC3\xA7\xC3\xA3o Inconsist\xC3\xAA" "ncias Contabiliza\xC3\xA7\xC3\xA3o"), std::string::npos) << words;
    // The company's name in capitals, a to z only (its accented letter stays as it is).
    EXPECT_NE(words.find("Empresa: FRIGOR\xC3\xAD" "FICO VALE DO TAQUARI LTDA"), std::string::npos) << words;
    EXPECT_NE(words.find("Per\xC3\xAD" "odo: 10/11/2026 a 10/11/2026"), std::string::npos) << words;
    for (const std::string& d : descriptions) EXPECT_NE(words.find(Normalised(d)), std::string::npos) << d << "\n" << words;
  }
  std::filesystem::copy_file(host.Dir() / "inconsistencias.pdf", Shots() + "/inconsistencias.pdf",
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ErroHost, TheMarkerInLowerCaseTakesTheOrdinaryRoadAndLeavesTheBatchAlone) {
  HostResult r = Drive(Set("lote", "1") + Set("falha", "ctb_online: a nota 45.210 n\xC3\xA3o foi contabilizada") +
                       "on-next-modal\n"
                       "read Memo1\n"
                       "end-modal\n"
                       "click B_Visualiza\n" +
                       kLeftOnServer);
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "query: "})),
            Join({kErrorWindow, "read Memo1: ctb_online: a nota 45.210 n\xC3\xA3o foi contabilizada", "query: 0 | 1"}))
      << r.output;
}

TEST_F(ErroHost, AnEmptyListShowsNoWindowAndTheNextFailureListsOnlyItsOwnBatch) {
  HostResult r = Drive(Set("falha", "CTB_ONLINE: nenhuma inconsist\xC3\xAAncia pendente") + "click B_Visualiza\n" +
                       kLeftOnServer + Set("falha", "") + Set("lote", "2") +
                       "on-next-modal\n"
                       "grid cxGrid1\n"
                       "end-modal\n"
                       "click B_Visualiza\n" +
                       kLeftOnServer);
  EXPECT_EQ(Join(Lines(r, {"modal: ", "message", "grid ", "query: "})),
            Join({"query: 0 | 0", kListWindow, "grid cxGrid1: 1 rows", "query: 0 | 0"}))
      << r.output;
}

TEST_F(ErroHost, AListThatCannotBeMadeOrFailsWhileOpenStillLeavesNothingOnTheServer) {
  // Creating the list fails: its period reads the server's clock, which is broken here.
  HostResult r = Drive(Set("lote", "1") + "exec SELECT set_config('quorm.sysdate', 'ontem', false) FROM DUAL\n"
                       "on-next-modal\n"
                       "read Memo1\n"
                       "end-modal\n"
                       "click B_Visualiza\n"
                       "server-clock 2026-11-10 10:00:00\n" +
                       kLeftOnServer);
  EXPECT_FALSE(r.Has(kListWindow)) << r.output;
  EXPECT_EQ(r.Count(kErrorWindow), 1u) << r.output;
  EXPECT_TRUE(r.Has("read Memo1: CTB_ONLINE: a contabiliza\xC3\xA7\xC3\xA3o on-line do lote 1")) << r.output;
  EXPECT_TRUE(r.Has("N\xC3\xA3o foi poss\xC3\xADvel listar as inconsist\xC3\xAAncias cont\xC3\xA1" "beis: ")) << r.output;
  EXPECT_TRUE(r.Has("query: 0 | 0")) << r.output;

  // Printing fails while the list is open (a device is no PDF file): the failure is shown over
  // the list, and closing the list still clears the server.
  r = Drive(Set("lote", "1") +
            "answer-print /dev/full\n"
            "answer Yes\n"  // the print dialog asks before it writes over what exists
            "on-next-modal\n"
            "click B_Imprime\n"
            "windows\n"
            "end-modal\n"
            "on-next-modal\n"
            "read Memo1\n"
            "end-modal\n"
            "click B_Visualiza\n"
            "windows\n" +
            kLeftOnServer);
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "query: ", "window: Inconsist"})),
            Join({kListWindow, kErrorWindow, "read Memo1: N\xC3\xA3o foi poss\xC3\xADvel gravar o arquivo PDF /dev/full: esse nome n\xC3\xA3o \xC3\xA9 de um "
                  "arquivo comum (\xC3\xA9 uma pasta ou um dispositivo). Escolha outra pasta ou libere espa\xC3\xA7o no "
                  "disco e tente de novo.",
                  "window: Inconsist\xC3\xAA" "ncias Cont\xC3\xA1" "beis", "query: 0 | 0"}))
      << r.output;
}

TEST_F(ErroHost, AFailingTextRoutineOrALostServerShowsTheRawMessageAndThePluginGoesOn) {
  // The text routine fails: the raw message; once it works again, its text.
  HostResult r = Drive(Set("falha", kDuplicate) + Set("texto", "a rotina de textos falhou") +
                       "on-next-modal\n"
                       "read Memo1\n" +
                       kCopy +
                       "clipboard\n"
                       "end-modal\n"
                       "click B_Visualiza\n" +
                       Set("texto", "") +
                       "on-next-modal\n"
                       "read Memo1\n"
                       "end-modal\n"
                       "click B_Visualiza\n");
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "clipboard: "})),
            Join({kErrorWindow, "read Memo1: " + kDuplicate,
                  "clipboard: ****** Mensagem Exibida ******\\r\\n" + kDuplicate +
                      "\\r\\n\\r\\n****** Mensagem T\xC3\xA9" "cnica ******\\r\\n" + kDuplicate + "\\r\\n",
                  kErrorWindow, "read Memo1: " + kDuplicateText}))
      << r.output;

  // The server goes away under the report: the raw message; a new report window on the
  // connection the host opens again works and still gets the server's texts.
  r = Drive(
      "kill-connection\n"
      "on-next-modal\n"
      "read Memo1\n"
      "end-modal\n"
      "click B_Visualiza\n"
      "close-windows\n"
      "report modeless\n"
      "focus NumOrdem\n" +
      Set("falha", kDuplicate) + Set("sqlstate", "23505") +
      "on-next-modal\n"
      "read Memo1\n"
      "end-modal\n"
      "click B_Visualiza\n" +
      kLeftOnServer + "session-rows\n");
  EXPECT_EQ(Join(Lines(r, {"modal: ", "read ", "query: ", "session rows: "})),
            Join({kErrorWindow, "read Memo1: terminating connection due to administrator command", kErrorWindow,
                  "read Memo1: " + kDuplicateText, "query: 0 | 0", "session rows: 0"}))
      << r.output;
}

TEST_F(ErroHost, BatchModeReadsGridsMenusAndTheClipboardAndAnswersPrintDialogsAndReshownWindows) {
  // Without the focus on a quiet field, leaving the company list runs a statement that fails as
  // well: the error window opens twice within one click and is answered both times.
  HostResult r = host.Run(
      "load\nrows\ndbsync\nserver-clock 2026-11-10 10:00:00\nlocal-clock 0\nreport modeless\nfocus dbLookEmpresa\n" +
      Set("falha", kDuplicate) +
      "on-next-modal\n"
      "menu Memo1 Colar\n"
      "expect-error the menu of Memo1 has no entry Colar (it has Copiar informa\xC3\xA7\xC3\xB5" "es t\xC3\xA9" "cnicas, Fechar)\n"
      "grid Memo1\n"
      "expect-error Memo1 is not a grid\n"
      "end-modal\n"
      "click B_Visualiza\n" +
      Set("falha", "") + Set("lote", "1") +
      "answer-print cancel\n"
      "on-next-modal\n"
      "click B_Imprime\n"
      "end-modal\n"
      "click B_Visualiza\n" +
      // A folder is no file to print to: the dialog says so and stays open.
      Set("lote", "1") + "answer-print " + host.Dir().string() + "\n"
      "on-next-modal\n"
      "click B_Imprime\n"
      "end-modal\n"
      "click B_Visualiza\n"
      "expect-error the print dialog did not take the file " + host.Dir().string() + "\n"
      "query select 'a|b', null, 'x' || chr(13) || chr(10) || 'y\\z' from dual\n"
      "close-windows\nclose\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.Count(kErrorWindow), 2u) << r.output;
  EXPECT_TRUE(r.Has("print-dialog: ")) << r.output;
  EXPECT_TRUE(r.Has("answered: Cancel")) << r.output;
  EXPECT_TRUE(r.Has("is a directory")) << r.output;
  EXPECT_FALSE(r.Has("answered: print to")) << r.output;
  EXPECT_TRUE(r.Has("query: a|b | <null> | x\\r\\ny\\\\z")) << r.output;
}

}  // namespace
