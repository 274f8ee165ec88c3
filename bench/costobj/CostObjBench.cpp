// The four report texts of the cost-object window, as its form resource holds them, over a
// generated year of movements, each run through the query layer (TQuery on "Data_Base" with a
// report pipeline on its data source, as the window's resource links it; every row and column
// read) and, side by side, as the same rewritten text with the same typed values through raw
// libpq:
//   costobj_movement_rows            requisition, product, return and direct-application items
//   costobj_<text>_query_s / _libpq_s  best of the rounds
//   costobj_<text>_libpq_cursor_s    raw libpq reading through a cursor as the layer does (shows
//                                    how much of a gap is the server's planning for a cursor)
//   costobj_query_vs_libpq_ratio     the worst of the four (time through the layer / raw time)
// The year is generated on a cluster folder of its own (scripts/db with the demo, then the
// generator's materials side for 2026 at the given scale, default 340), removed afterwards.
#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "costobj/TextosDoRecurso.h"
#include "db/DBTables.h"
#include "db/OracleDialect.h"
#include "framework/quorm/TestDatabase.h"
#include "report/DBPipeline.h"
#include "rtl/DateUtils.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The cluster folder of the run: stopped and removed however the benchmark ends.
std::string gParaCluster;
std::filesystem::path gPastaCluster;
void ParaCluster() {
  if (gParaCluster.empty()) return;
  if (std::system(gParaCluster.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", gParaCluster.c_str());
  gParaCluster.clear();
  std::error_code ec;
  std::filesystem::remove_all(gPastaCluster, ec);
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// The run's values: the whole year, every item kind, every cost object, average cost, every
// level shown.
struct Valor {
  const char* nome;
  enum { Float, Integer, Date, Text } tipo;
  double numero;
  const char* texto;
};
const Valor kValores[] = {
    {"DATA_INICIAL", Valor::Date, 0, "2026-01-01 00:00:00"}, {"DATA_FINAL", Valor::Date, 0, "2026-12-31 00:00:00"},
    {"CODIGO_EMPRESA", Valor::Float, 0, ""},  {"CODIGO_MATERIAL", Valor::Float, 0, ""},
    {"CODIGO_ALMOXARIFADO", Valor::Float, 0, ""}, {"CODIGO_FAMILIA", Valor::Float, 0, ""},
    {"CODIGO_GRUPO", Valor::Float, 0, ""},    {"ESTOQUE", Valor::Float, 1, ""},
    {"ADMATERIAL", Valor::Float, 1, ""},      {"ADSERVICO", Valor::Float, 1, ""},
    {"TODOS_OBJ_CUSTO", Valor::Float, 1, ""}, {"INCLUIR_FILHOS", Valor::Text, 0, "S"},
    {"VALOR", Valor::Integer, 0, ""},         {"TIPO", Valor::Float, 0, ""},
    {"EXIBE_OBJETO", Valor::Float, 1, ""},    {"EXIBE_FAMILIA", Valor::Float, 1, ""},
    {"EXIBE_MATERIAL", Valor::Float, 1, ""},
};

// The detail texts run with TIPO 1, as the run binds them in detail mode.
bool gDetalhe = false;
const Valor kTipoDetalhe = {"TIPO", Valor::Float, 1, ""};

const Valor* Procura(const String& nome) {
  if (gDetalhe && quorm::db::OracleDialect::UpperName(nome) == "TIPO") return &kTipoDetalhe;
  for (const auto& v : kValores)
    if (quorm::db::OracleDialect::UpperName(nome) == v.nome) return &v;
  std::fprintf(stderr, "no value for parameter %s\n", nome.c_str());
  std::exit(1);
}

// Through the layer: bind as the run does, read every column of every row.
double PelaCamada(TQuery* q, long* linhas) {
  q->Close();
  for (int i = 0; i < q->Params().Count(); ++i) {
    TParam* p = q->Params()[i];
    const Valor* v = Procura(p->Name());
    switch (v->tipo) {
      case Valor::Float: p->SetAsFloat(v->numero); break;
      case Valor::Integer: p->SetAsInteger(static_cast<int32_t>(v->numero)); break;
      case Valor::Date: {
        std::string t = v->texto;
        p->SetAsDate(EncodeDate(static_cast<Word>(std::stoi(t.substr(0, 4))), static_cast<Word>(std::stoi(t.substr(5, 2))),
                                static_cast<Word>(std::stoi(t.substr(8, 2)))));
        break;
      }
      case Valor::Text: p->SetAsString(v->texto); break;
    }
  }
  q->Open();
  double soma = 0;
  long n = 0;
  int campos = q->FieldCount();
  for (; !q->Eof(); q->Next(), ++n)
    for (int i = 0; i < campos; ++i) {
      TField* f = q->Fields()[i];
      if (f->IsNull()) continue;
      if (f->DataType() == ftFloat) soma += f->AsFloat();
      else if (f->DataType() == ftDateTime) soma += f->AsDateTime();
      else soma += static_cast<double>(f->AsString().size());
    }
  q->Close();
  *linhas = n;
  return soma;
}

PGresult* Executa(PGconn* c, const std::string& sql, ExecStatusType esperado) {
  PGresult* r = PQexec(c, sql.c_str());
  if (PQresultStatus(r) != esperado) {
    std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(r));
    std::exit(1);
  }
  return r;
}

double SomaResultado(PGresult* r, long* linhas) {
  double soma = 0;
  int n = PQntuples(r), campos = PQnfields(r);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < campos; ++j) {
      if (PQgetisnull(r, i, j)) continue;
      const char* s = PQgetvalue(r, i, j);
      if (PQftype(r, j) == 1700) soma += std::strtod(s, nullptr);
      else soma += PQgetlength(r, i, j);
    }
  *linhas += n;
  return soma;
}

// Raw: the same server text and typed values, every value of every row read as text. With
// cursor, as the layer reads: a cursor declared in a transaction, fetched in rowsets (which the
// server plans for its first rows).
double Cru(PGconn* c, const quorm::db::SqlStatement& st, long* linhas, bool cursor = false) {
  std::vector<Oid> tipos;
  std::vector<std::string> textos;
  for (const auto& nome : st.params) {
    const Valor* v = Procura(nome);
    char buf[32];
    switch (v->tipo) {
      case Valor::Float:
      case Valor::Integer:
        snprintf(buf, sizeof buf, "%d", static_cast<int>(v->numero));
        tipos.push_back(1700);  // numeric
        textos.push_back(buf);
        break;
      case Valor::Date:
        tipos.push_back(1114);  // timestamp
        textos.push_back(v->texto);
        break;
      case Valor::Text:
        tipos.push_back(0);
        textos.push_back(v->texto);
        break;
    }
  }
  std::vector<const char*> valores;
  for (auto& t : textos) valores.push_back(t.c_str());
  *linhas = 0;
  if (!cursor) {
    PGresult* r = PQexecParams(c, st.text.c_str(), static_cast<int>(valores.size()), tipos.data(), valores.data(),
                               nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(r));
      std::exit(1);
    }
    double soma = SomaResultado(r, linhas);
    PQclear(r);
    return soma;
  }
  PQclear(Executa(c, "BEGIN", PGRES_COMMAND_OK));
  std::string declare = "DECLARE bench_c NO SCROLL CURSOR WITH HOLD FOR " + st.text;
  PGresult* d = PQexecParams(c, declare.c_str(), static_cast<int>(valores.size()), tipos.data(), valores.data(),
                             nullptr, nullptr, 0);
  if (PQresultStatus(d) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(d));
    std::exit(1);
  }
  PQclear(d);
  double soma = 0;
  for (;;) {
    PGresult* r = Executa(c, "FETCH 1000 FROM bench_c", PGRES_TUPLES_OK);
    int n = PQntuples(r);
    soma += SomaResultado(r, linhas);
    PQclear(r);
    if (n == 0) break;
  }
  PQclear(Executa(c, "CLOSE bench_c", PGRES_COMMAND_OK));
  PQclear(Executa(c, "COMMIT", PGRES_COMMAND_OK));
  return soma;
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 340;
  const char* rootEnv = std::getenv("QUORM_SOURCE_ROOT");
  const std::string root = rootEnv ? rootEnv : QUORM_SOURCE_DIR;
  const std::string db = root + "/scripts/db";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quorm-bench-costobj-" + std::to_string(getpid()));
  const std::string env = "QUORM_PG_DIR='" + dir.string() + "' ";
  gParaCluster = env + db + " stop >/dev/null";
  gPastaCluster = dir;
  std::atexit(ParaCluster);
  Run(env + db + " start --fresh --demo >/dev/null");
  Run(env + db + " psql --admin -q -c \"SELECT quorm_demo.gera_consumo(" + std::to_string(scale) +
      ", timestamp '2026-01-01', timestamp '2026-12-31')\" >/dev/null");
  Run(env + db + " psql --admin -q -c \"VACUUM ANALYZE\" >/dev/null");
  setenv("PGHOST", (dir / "socket").c_str(), 1);
  setenv("PGPASSFILE", (dir / "pgpass").c_str(), 1);
  setenv("PGDATABASE", "quorm", 1);
  setenv("PGUSER", "demo", 1);
  unsetenv("PGPORT");

  int status = 0;
  {
    TComponent owner(nullptr);
    auto* database = new TDatabase(&owner);
    database->SetDatabaseName("Data_Base");
    database->Open();
    // Both roads with the role enabled and the session prepared as the host prepares its own.
    setenv("QUORM_PG_DIR", dir.c_str(), 1);
    quorm_test::Prepare(database, 1);
    std::string erro;
    PGconn* raw = quorm_test::ConnectAsUser(&erro);
    if (!raw) {
      std::fprintf(stderr, "libpq: %s", erro.c_str());
      return 1;
    }
    PQclear(Executa(raw, "SELECT quorm.set_nls_parameters(), quorm.pkg_quorm__set_empresa(1::numeric)", PGRES_TUPLES_OK));
    PGresult* cnt = PQexec(raw,
                           "select (select count(*) from quorm_mat.item_requisicao) + "
                           "(select count(*) from quorm_ven.requisicao_produto_item) + "
                           "(select count(*) from quorm_mat.item_devolucao) + "
                           "(select count(*) from quorm_mat.item_entrada where aplicacao_direta = 1)");
    long movimentos = PQresultStatus(cnt) == PGRES_TUPLES_OK ? std::atol(PQgetvalue(cnt, 0, 0)) : -1;
    PQclear(cnt);
    std::printf("costobj_movement_rows: %ld rows\n", movimentos);

    const std::pair<const char*, const char*> textos[] = {
        {"familia", "Q_Relatorio"},
        {"familia_detalhe", "Q_RelatorioDetalhe"},
        {"objeto", "Q_RelatorioObjetoCusto"},
        {"objeto_detalhe", "Q_RelatorioObjetoCustoDetalhe"},
    };
    double pior = 0;
    for (const auto& [nome, consulta] : textos) {
      gDetalhe = String(nome).find("detalhe") != String::npos;
      auto* q = new TQuery(&owner);
      q->SetDatabaseName("Data_Base");
      q->SetSQL(quorm_costobj::SqlDoRecurso(consulta));
      auto* fonte = new TDataSource(&owner);
      fonte->SetDataSet(q);
      auto* pipeline = new TppDBPipeline(&owner);
      pipeline->SetDataSource(fonte);
      auto rw = quorm::db::OracleDialect::Rewrite(q->SQL().Text());
      if (!rw.ReturnsRows() || rw.statements[0].text != q->RewrittenSQL()) {
        std::fprintf(stderr, "%s: the layer sends another text than the rewriting gives\n", nome);
        status = 1;
        continue;
      }
      long linhasCru = 0, linhasCamada = 0, linhasCursor = 0;
      double melhorCru = 1e30, melhorCamada = 1e30, melhorCursor = 1e30;
      for (int rodada = 0; rodada < 3; ++rodada) {  // the first warms every road
        auto t0 = Clock::now();
        Cru(raw, rw.statements[0], &linhasCru);
        auto t1 = Clock::now();
        PelaCamada(q, &linhasCamada);
        auto t2 = Clock::now();
        Cru(raw, rw.statements[0], &linhasCursor, true);
        auto t3 = Clock::now();
        if (linhasCru != linhasCamada || linhasCru != linhasCursor) {
          std::fprintf(stderr, "%s: row counts differ: %ld, %ld and %ld\n", nome, linhasCamada, linhasCru, linhasCursor);
          status = 1;
        }
        if (rodada == 0) continue;
        melhorCru = std::min(melhorCru, Seconds(t0, t1));
        melhorCamada = std::min(melhorCamada, Seconds(t1, t2));
        melhorCursor = std::min(melhorCursor, Seconds(t2, t3));
      }
      double razao = melhorCamada / melhorCru;
      pior = std::max(pior, razao);
      std::printf("costobj_%s_rows: %ld rows\n", nome, linhasCamada);
      std::printf("costobj_%s_libpq_s: %.2f s\n", nome, melhorCru);
      std::printf("costobj_%s_query_s: %.2f s\n", nome, melhorCamada);
      std::printf("costobj_%s_libpq_cursor_s: %.2f s\n", nome, melhorCursor);
      std::printf("costobj_%s_query_vs_libpq_ratio: %.3f ratio\n", nome, razao);
      std::fflush(stdout);
    }
    std::printf("costobj_query_vs_libpq_ratio: %.3f ratio\n", pior);
    PQfinish(raw);
  }
  ParaCluster();
  return status;
}
