// The four texts of the cost-object report as the window's resource holds them, run as the report
// run binds them through the query layer ("Data_Base"), against figures that SQL written here for PostgreSQL computes from the
// same tables on a connection of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "TextosDoRecurso.h"
#include "U_QUORM.h"
#include "db/DBTables.h"
#include "framework/quorm/TestDatabase.h"
#include "server/PgTestConnection.h"

using namespace quorm_test;
using quorm_server_test::PgTestConnection;

namespace {

// Names the four report statements along two axes: summary or detail, and grouped by family first
// or by cost object first. Detalhe and PorObjeto below read those axes.
enum class Texto { Familia, FamiliaDetalhe, Objeto, ObjetoDetalhe };

// Gives the component name under which the window's resource holds each statement. The same name
// labels failures and traces, so a message points at the query that produced it.
const char* NomeTexto(Texto t) {
  switch (t) {
    case Texto::Familia: return "Q_Relatorio";
    case Texto::FamiliaDetalhe: return "Q_RelatorioDetalhe";
    case Texto::Objeto: return "Q_RelatorioObjetoCusto";
    case Texto::ObjetoDetalhe: return "Q_RelatorioObjetoCustoDetalhe";
  }
  return "";
}

// Only the detail texts key rows by commitment (empenho). The combination test runs these texts
// with TIPO 1 and both show flags at 1 only.
bool Detalhe(Texto t) { return t == Texto::FamiliaDetalhe || t == Texto::ObjetoDetalhe; }
// Decides which show flag a text binds: exibe_familia for the by-object texts, exibe_objeto for
// the by-family ones. In SqlIndependente it also decides which level is always a key and which is
// shown only on demand.
bool PorObjeto(Texto t) { return t == Texto::Objeto || t == Texto::ObjetoDetalhe; }

// The statement as the window's resource holds it.
TStringList Sql(Texto t) { return quorm_costobj::SqlDoRecurso(NomeTexto(t)); }

// The switches of one report run, fed both to Executa as named parameters and to Esperado as
// $-placeholders. The defaults take every item source and every cost object with descendants, at
// average value, folded (TIPO 0), with both show flags on.
struct Opcoes {
  // Each flag at 1 lets one source in: stock movements, direct application of non-service items,
  // direct application of services.
  int estoque = 1, admaterial = 1, adservico = 1;
  // At 1 every cost object passes and lista is ignored; at 0 only the listed codes pass, plus
  // their descendants when filhos is "S".
  int todos = 1;
  String filhos = "S";
  std::vector<int32_t> lista;  // the cost objects typed into the memo
  // At 0 rows are priced at the recorded or average unit cost; at 1 at the last entry price, as
  // the $3 branches of SqlIndependente show.
  int valor = 0;
  // At 0 type, document and user are nulled, so rows differing only in those fold into one group;
  // at 1 they stay apart.
  int tipo = 0;
  int exibe = 1;  // exibe_objeto (family first) or exibe_familia (cost object first)
  int exibeMaterial = 1;
  TDateTime inicio = EncodeDate(2026, 10, 1);
  TDateTime fim = EncodeDate(2026, 11, 30);

  // Renders every switch on one line for SCOPED_TRACE, so a failing combination can be named. Each
  // listed code is followed by a comma, including the last.
  String Descreve() const {
    std::ostringstream s;
    s << "ESTOQUE=" << estoque << " ADMATERIAL=" << admaterial << " ADSERVICO=" << adservico
      << " TODOS_OBJ_CUSTO=" << todos << " INCLUIR_FILHOS=" << filhos << " VALOR=" << valor << " TIPO=" << tipo
      << " EXIBE=" << exibe << " EXIBE_MATERIAL=" << exibeMaterial << " lista=";
    for (auto c : lista) s << c << ",";
    return s.str();
  }
};

// One fetched row keyed by field name. campos.at throws std::out_of_range when the statement lacks
// the field, so a renamed column fails the test loudly.
struct Linha {
  std::map<String, Variant> campos;
  // NULL counts as 0 here, so sums over nullable QUANTIDADE or VALOR columns never fail on an
  // empty value.
  double Num(const char* nome) const { return campos.at(nome).IsNull() ? 0 : campos.at(nome).AsDouble(); }
  bool Nulo(const char* nome) const { return campos.at(nome).IsNull(); }
  String Texto(const char* nome) const { return VarToStr(campos.at(nome)); }
};

// Row count plus quantity and value totals. This is the only thing compared between the query
// layer and the independent SQL.
struct Figuras {
  long linhas = 0;
  double quantidade = 0, valor = 0;
};

// The suite shares one static database opened under the name "Data_Base". Each test instance also
// gets its own PostgreSQL connection for figures computed outside the query layer.
class ReportQueries : public ::testing::Test {
 protected:
  // Opened and prepared once per suite. The TQuery in Executa finds this connection only through
  // the database name it is given.
  static void SetUpTestSuite() {
    db = OpenDatabase("Data_Base").release();
    Prepare(db, 1);
  }
  // Deletes the shared database and nulls the pointer, so no later use can reach a freed object.
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }

  // Opens the text as the run does: the code list first, then every parameter by name (the run
  // writes some in lower case), then the before-open handler's three codes.
  std::vector<Linha> Executa(Texto t, const Opcoes& o) {
    LimpaClausulaIn(1);
    for (int32_t c : o.lista) InsereClausulaIn(1, Variant(c));
    // The parameters are set after SetSQL, because ParamByName can only find the names the
    // statement declares.
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SetSQL(Sql(t));
    // Company and material are bound as 0, as are the warehouse, family and group codes further
    // down.
    q.ParamByName("CODIGO_EMPRESA")->SetAsFloat(0);
    q.ParamByName("DATA_INICIAL")->SetAsDate(o.inicio);
    q.ParamByName("DATA_FINAL")->SetAsDate(o.fim);
    q.ParamByName("CODIGO_MATERIAL")->SetAsFloat(0);
    q.ParamByName("ESTOQUE")->SetAsFloat(o.estoque);
    q.ParamByName("ADMATERIAL")->SetAsFloat(o.admaterial);
    q.ParamByName("ADSERVICO")->SetAsFloat(o.adservico);
    q.ParamByName("incluir_filhos")->SetAsString(o.filhos);
    // Only one of the two show flags is bound, because each text declares just the one that
    // matches its grouping.
    q.ParamByName(PorObjeto(t) ? "exibe_familia" : "exibe_objeto")->SetAsFloat(o.exibe);
    q.ParamByName("exibe_material")->SetAsFloat(o.exibeMaterial);
    q.ParamByName("tipo")->SetAsFloat(o.tipo);
    q.ParamByName("TODOS_OBJ_CUSTO")->SetAsFloat(o.todos);
    // VALOR is the one switch bound as an integer; the other numeric switches go in as floats.
    q.ParamByName("VALOR")->SetAsInteger(o.valor);
    q.ParamByName("codigo_almoxarifado")->SetAsFloat(0);
    q.ParamByName("codigo_familia")->SetAsFloat(0);
    q.ParamByName("codigo_grupo")->SetAsFloat(0);
    std::vector<Linha> out;
    // A failing open becomes a nonfatal failure that prints the rewritten SQL. An empty vector
    // comes back, so the combination loop goes on and also reports the mismatch in figures.
    try {
      q.Open();
    } catch (const std::exception& e) {
      ADD_FAILURE() << NomeTexto(t) << ": " << e.what() << "\n" << q.RewrittenSQL();
      return out;
    }
    // Every field is copied under its name, so the tests read columns by name whatever order the
    // statement selects them in.
    for (; !q.Eof(); q.Next()) {
      Linha l;
      for (int i = 0; i < q.FieldCount(); ++i) l.campos[q.Fields()[i]->FieldName()] = q.Fields()[i]->AsVariant();
      out.push_back(std::move(l));
    }
    return out;
  }

  // Counts the rows and adds up QUANTIDADE and VALOR, with NULL taken as zero through Num.
  static Figuras Soma(const std::vector<Linha>& linhas) {
    Figuras f;
    for (const auto& l : linhas) {
      ++f.linhas;
      f.quantidade += l.Num("QUANTIDADE");
      f.valor += l.Num("VALOR");
    }
    return f;
  }

  // The same figures by SQL of PostgreSQL's own, straight from the tables.
  Figuras Esperado(Texto t, const Opcoes& o) {
    // Turns a TDateTime into yyyy-mm-dd text, which the server casts with $1::timestamp or
    // $2::timestamp.
    auto data = [](TDateTime d) {
      Word a, m, dd;
      DecodeDate(d, a, m, dd);
      char buf[32];
      snprintf(buf, sizeof buf, "%04d-%02d-%02d", static_cast<int>(a), static_cast<int>(m), static_cast<int>(dd));
      return std::string(buf);
    };
    // Builds an array literal such as {120,213,999} for $9. An empty list gives {}, which ANY
    // never matches.
    std::string lista = "{";
    for (size_t i = 0; i < o.lista.size(); ++i) lista += (i ? "," : "") + std::to_string(o.lista[i]);
    lista += "}";
    // Passes all values as text in the $1..$12 order listed at the top of SqlIndependente; the
    // statement casts each one itself.
    auto r = pg.exec(SqlIndependente(t),
                     {data(o.inicio), data(o.fim), std::to_string(o.valor), std::to_string(o.estoque),
                      std::to_string(o.admaterial), std::to_string(o.adservico), std::to_string(o.todos),
                      std::string(o.filhos), lista, std::to_string(o.tipo), std::to_string(o.exibe),
                      std::to_string(o.exibeMaterial)});
    Figuras f;
    // If the independent query fails, the failure is reported and zero figures are returned, so
    // ConfereFiguras fails as well rather than passing silently.
    EXPECT_TRUE(r.ok()) << r.error();
    if (!r.ok()) return f;
    // The statement returns a single row: the group count, the summed quantity and the summed
    // value.
    f.linhas = std::stol(r.value(0, 0));
    f.quantidade = std::stod(r.value(0, 1));
    f.valor = std::stod(r.value(0, 2));
    return f;
  }

  // Computes expected figures straight from the tables. It unions stock movements with direct
  // applications, keeps only rows whose object passes the object filter, nulls the columns the
  // switches fold, and groups as the report does. Groups whose quantity sums to zero are dropped
  // before counting and summing.
  static std::string SqlIndependente(Texto t) {
    // $1 first day, $2 last day, $3 VALOR, $4 ESTOQUE, $5 ADMATERIAL, $6 ADSERVICO, $7 all objects,
    // $8 descendants, $9 the listed codes, $10 TIPO, $11 the second level shown, $12 materials shown
    const std::string fimEstoque = "$2::timestamp + interval '86392 seconds'";  // up to 23:59:51
    // At last-entry value ($3 = 1) every stock branch prices at this function, evaluated at the
    // last day.
    const std::string ultima = "quorm_mat.f_valor_ultima_entrada(m.codigo_material, $2::timestamp)";
    // Three stock branches, each gated by $4: material requisitions whose movement is not
    // classified 'T'; product requisitions classified 'R', counting weight when the typed unit is
    // KG in any case; and returns, with quantity and value negated. With no ledger unit value, a
    // return is priced at average cost rounded to three places.
    std::string estoque =
        "SELECT 'R'::text tipo, coalesce(r.documento, c.documento)::text documento, "
        "       coalesce(r.solicitante, r.usuario_criacao)::text usuario, i.codigo_objeto_custo obj, "
        "       m.codigo_familia fam, m.codigo_material mat, i.codigo_empenho emp, i.quantidade_retirada qtd, "
        "       round(i.quantidade_retirada * CASE WHEN $3::int = 0 THEN coalesce(c.valor_unitario, i.valor_unitario) "
        "             ELSE " + ultima + " END, 2) valor, c.data_digitacao::timestamp data_entrada "
        "  FROM quorm_mat.item_requisicao i "
        "  JOIN quorm_mat.requisicao r ON r.ano_requisicao = i.ano_requisicao AND r.numero_requisicao = i.numero_requisicao "
        "  JOIN quorm_mat.tipo_movimentacao t ON t.codigo_tipo_movimentacao = r.codigo_tipo_movimentacao "
        "  JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material "
        "  LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = i.sequencial_material "
        " WHERE t.classificacao <> 'T' AND $4::int = 1 "
        "   AND i.data_atendimento >= $1::timestamp AND i.data_atendimento < " + fimEstoque +
        " UNION ALL "
        "SELECT 'R', coalesce(rp.documento, c.documento), ip.usuario, ip.codigo_objeto_custo, m.codigo_familia, "
        "       m.codigo_material, NULL::numeric, "
        "       CASE WHEN upper(ip.codigo_unidade_digitada) = 'KG' THEN ip.peso ELSE ip.quantidade END, "
        "       round(CASE WHEN upper(ip.codigo_unidade_digitada) = 'KG' THEN ip.peso ELSE ip.quantidade END * "
        "             CASE WHEN $3::int = 0 THEN coalesce(c.valor_unitario, ip.valor_unitario) ELSE " + ultima + " END, 2), "
        "       c.data_digitacao::timestamp "
        "  FROM quorm_ven.requisicao_produto_item ip "
        "  JOIN quorm_ven.requisicao_produto rp ON rp.id_requisicao_produto = ip.id_requisicao_produto "
        "  JOIN quorm_mat.tipo_movimentacao t ON t.codigo_tipo_movimentacao = rp.codigo_tipo_movimentacao "
        "  JOIN quorm_ven.produto p ON p.sequencial_produto = ip.sequencial_produto "
        "  JOIN quorm_mat.material m ON m.codigo_material = p.codigo_material "
        "  LEFT JOIN quorm_ven.conta_corrente_produto cp ON cp.sequencial_conta_corrente = ip.sequencial_conta_corrente "
        "  LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = cp.conta_corrente_estoque "
        " WHERE t.classificacao = 'R' AND $4::int = 1 "
        "   AND rp.data_movimento >= $1::timestamp AND rp.data_movimento < " + fimEstoque +
        " UNION ALL "
        "SELECT 'D', c.documento, c.usuario_devolucao, i.codigo_objeto_custo, m.codigo_familia, m.codigo_material, "
        "       i.codigo_empenho, -i.quantidade_devolvida, "
        "       -round(i.quantidade_devolvida * CASE WHEN $3::int = 0 THEN coalesce(c.valor_unitario, "
        "             round(coalesce(quorm_mat.custo_medio(m.codigo_material, d.data::timestamp, a.codigo_empresa), 0), 3)) "
        "             ELSE " + ultima + " END, 2), c.data_digitacao::timestamp "
        "  FROM quorm_mat.item_devolucao i "
        "  JOIN quorm_mat.devolucao d ON d.ano_devolucao = i.ano_devolucao AND d.numero_devolucao = i.numero_devolucao "
        "  JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material "
        "  JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = d.codigo_almoxarifado "
        "  LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = i.sequencial_material "
        " WHERE $4::int = 1 AND d.data >= $1::timestamp AND d.data < " + fimEstoque;

    // Direct application: which warehouse links the item to its cost objects, which last price.
    const std::string ligaMaterial =
        "JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material "
        "JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado "
        "JOIN quorm_mat.objeto_custo_item_entrada oc ON oc.sequencial_nota_entrada = n.sequencial_nota_entrada "
        " AND oc.codigo_material = m.codigo_material AND oc.codigo_almoxarifado = m.codigo_almoxarifado ";
    // Unlike ligaMaterial, this joins the warehouse and the cost-object entry row through the
    // item's own warehouse, and reaches the material through the entry row.
    const std::string ligaItem =
        "JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = i.codigo_almoxarifado "
        "JOIN quorm_mat.objeto_custo_item_entrada oc ON oc.sequencial_nota_entrada = i.sequencial_nota_entrada "
        " AND oc.codigo_material = i.codigo_material AND oc.codigo_almoxarifado = i.codigo_almoxarifado "
        "JOIN quorm_mat.material m ON m.codigo_material = oc.codigo_material ";
    // The last entry price with company and warehouse given as 0.
    const std::string simples = "quorm_mat.f_valor_ultima_entrada(oc.codigo_material, $2::timestamp, 0, 0, 'A')";
    // Tries the company-and-warehouse price first. nullif turns a zero into NULL, so both NULL and
    // 0 fall back to the simple price.
    const std::string daEmpresa =
        "coalesce(nullif(quorm_mat.f_valor_ultima_entrada(m.codigo_material, $2::timestamp, n.codigo_empresa, "
        "a.codigo_almoxarifado, 'A'), 0), " + simples + ")";
    // One direct-application branch: invoice items with aplicacao_direta = 1 whose entry date lies
    // between $1 and $2. $2 is midnight, so on the last day only entries with no time of day
    // qualify. The price is today's index value at $3 = 0, the given last price otherwise, and
    // rows with a NULL price are left out. Values here are not rounded.
    auto aplicacao = [](const std::string& liga, const std::string& ultimaCompra, const std::string& tipoMaterial) {
      std::string preco = "CASE WHEN $3::int = 0 THEN quorm_fin.valor_indice(n.codigo_indice, "
                          "date_trunc('day', localtimestamp)) ELSE " + ultimaCompra + " END";
      return "SELECT 'A', n.nota_entrada::text, n.usuario, oc.codigo_objeto_custo, m.codigo_familia, "
             "       oc.codigo_material, oc.codigo_empenho, i.quantidade, i.quantidade * " + preco + ", "
             "       n.data_entrada::timestamp "
             "  FROM quorm_mat.nota_entrada n "
             "  JOIN quorm_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada " + liga +
             " WHERE i.aplicacao_direta = 1 AND n.data_entrada BETWEEN $1::timestamp AND $2::timestamp "
             "   AND " + preco + " IS NOT NULL AND " + tipoMaterial;
    };
    // Summary texts split services (gated by $6) from every type other than S (gated by $5).
    // Detail texts take only M or S.
    const std::string servicos = "m.tipo_material = 'S' AND $6::int = 1";
    const std::string outros = "m.tipo_material <> 'S' AND $5::int = 1";
    const std::string detalheTipos = "(($5::int = 1 AND m.tipo_material = 'M') OR ($6::int = 1 AND m.tipo_material = 'S'))";
    std::string diretas;
    // Each text links and prices its applications differently. Familia sends services through the
    // material's warehouse and everything else through the item's. Objeto sends both through the
    // material's warehouse at the company price. The detail texts use a single branch at the
    // simple price.
    switch (t) {
      case Texto::Familia:
        diretas = aplicacao(ligaMaterial, simples, servicos) + " UNION ALL " + aplicacao(ligaItem, simples, outros);
        break;
      case Texto::Objeto:
        diretas = aplicacao(ligaMaterial, daEmpresa, servicos) + " UNION ALL " + aplicacao(ligaMaterial, daEmpresa, outros);
        break;
      case Texto::FamiliaDetalhe: diretas = aplicacao(ligaItem, simples, detalheTipos); break;
      case Texto::ObjetoDetalhe: diretas = aplicacao(ligaMaterial, simples, detalheTipos); break;
    }

    // The level a text groups by first is always a key; the other level is a key only when $11 is
    // 1.
    const std::string familia = PorObjeto(t) ? "CASE WHEN $11::int = 1 THEN b.fam END" : "b.fam";
    const std::string objeto = PorObjeto(t) ? "b.obj" : "CASE WHEN $11::int = 1 THEN b.obj END";
    // Only the detail texts keep commitments apart.
    const std::string empenho = Detalhe(t) ? "b.emp" : "NULL::numeric";
    // The by-object detail text does not split rows by entry date; the other three do.
    const std::string entrada = t == Texto::ObjetoDetalhe ? "NULL::timestamp" : "b.data_entrada";
    // objs walks down from the listed codes through parent links only when $8 is 'S', and UNION
    // removes repeated codes. passa is that set when $7 is 0, or every object when $7 is 1. The
    // material stays a key unless both $3 and $12 are 0. HAVING drops cancelled groups: a
    // requisition of 5 and a return of -5 under one key leave nothing.
    return "WITH RECURSIVE objs(codigo) AS ("
           "  SELECT o.codigo_objeto_custo FROM quorm_ger.objeto_custo o WHERE o.codigo_objeto_custo = ANY($9::numeric[]) "
           "  UNION SELECT o.codigo_objeto_custo FROM quorm_ger.objeto_custo o JOIN objs ON o.codigo_objeto_custo_pai = objs.codigo "
           "   WHERE $8::text = 'S'), "
           "passa(codigo) AS (SELECT codigo FROM objs WHERE $7::int = 0 "
           "  UNION SELECT codigo_objeto_custo FROM quorm_ger.objeto_custo WHERE $7::int = 1), "
           "base AS (" + estoque + " UNION ALL " + diretas + "), "
           "chave AS (SELECT CASE WHEN $10::int = 0 THEN NULL ELSE b.tipo END tipo, "
           "  CASE WHEN $10::int = 0 THEN NULL ELSE b.documento END documento, "
           "  CASE WHEN $10::int = 0 THEN NULL ELSE b.usuario END usuario, " +
           familia + " fam, " + objeto + " obj, "
           "  CASE WHEN $3::int = 0 AND $12::int = 0 THEN NULL ELSE b.mat END mat, "
           "  CASE WHEN $12::int = 1 THEN b.mat END nome_material, " +
           empenho + " emp, " + entrada + " entrada, b.qtd, b.valor "
           "  FROM base b JOIN passa ON passa.codigo = b.obj) "
           "SELECT count(*), coalesce(sum(q), 0), coalesce(sum(v), 0) FROM ("
           "  SELECT sum(qtd) q, sum(valor) v FROM chave "
           "   GROUP BY tipo, documento, usuario, fam, obj, mat, nome_material, emp, entrada "
           "  HAVING sum(qtd) <> 0) g";
  }

  // Row counts must match exactly. Quantity and value may differ by a relative 1e-6, with at least
  // 1e-6 absolute near zero; an expected value of 10000, for example, allows 0.01.
  static void ConfereFiguras(const Figuras& obtido, const Figuras& esperado) {
    EXPECT_EQ(obtido.linhas, esperado.linhas);
    EXPECT_NEAR(obtido.quantidade, esperado.quantidade, 1e-6 * std::max(1.0, std::fabs(esperado.quantidade)));
    EXPECT_NEAR(obtido.valor, esperado.valor, 1e-6 * std::max(1.0, std::fabs(esperado.valor)));
  }

  // Static, so every test reuses the suite's connection. pg, by contrast, is opened afresh for
  // each test instance.
  static TDatabase* db;
  PgTestConnection pg;
};
TDatabase* ReportQueries::db = nullptr;

// Every combination the run can bind: at least one kind of item; every object (the memo left
// empty, so descendants stay ticked) or a list with or without descendants; both values; in the
// summary texts both show flags, in the detail texts both at 1 with TIPO 1.
TEST_F(ReportQueries, EveryCombinationOfTheSwitchesAgreesWithIndependentSums) {
  // Every expected figure comes from this connection, so the test stops at once without it.
  ASSERT_TRUE(pg.connected()) << pg.error();
  int executadas = 0;
  for (Texto t : {Texto::Familia, Texto::Objeto, Texto::FamiliaDetalhe, Texto::ObjetoDetalhe}) {
    bool detalhe = Detalhe(t);
    long linhasVistas = 0;
    // itens is a three-bit mask and 0 is skipped, so at least one source is always on. For
    // example, itens 5 gives estoque 1, admaterial 0, adservico 1.
    for (int itens = 1; itens < 8; ++itens)
      for (int objetos = 0; objetos < 3; ++objetos)
        for (int valor = 0; valor < 2; ++valor)
          for (int exibe = detalhe ? 1 : 0; exibe < 2; ++exibe)
            for (int exibeMaterial = detalhe ? 1 : 0; exibeMaterial < 2; ++exibeMaterial) {
              Opcoes o;
              o.estoque = itens & 1;
              o.admaterial = (itens >> 1) & 1;
              o.adservico = (itens >> 2) & 1;
              // objetos 0 means every object, 1 the list with descendants, 2 the list alone.
              o.todos = objetos == 0 ? 1 : 0;
              o.filhos = objetos == 2 ? "N" : "S";
              if (!o.todos) o.lista = {120, 213, 999};  // 999 is not registered
              o.valor = valor;
              o.tipo = detalhe ? 1 : 0;
              o.exibe = exibe;
              o.exibeMaterial = exibeMaterial;
              SCOPED_TRACE(String(NomeTexto(t)) + " " + o.Descreve());
              auto linhas = Executa(t, o);
              // The report never shows a zero-quantity row, which matches the HAVING clause of the
              // independent SQL.
              for (const auto& l : linhas) ASSERT_NE(l.Num("QUANTIDADE"), 0);
              ConfereFiguras(Soma(linhas), Esperado(t, o));
              linhasVistas += static_cast<long>(linhas.size());
              ++executadas;
              // One fatal failure would repeat across hundreds of combinations, so the test stops
              // there.
              if (HasFatalFailure()) return;
            }
    // Each text must return rows in at least one combination; otherwise agreeing zeros would prove
    // nothing.
    EXPECT_GT(linhasVistas, 0) << NomeTexto(t);
  }
  // The summary texts run 7 × 3 × 2 × 2 × 2 = 168 combinations each, and the detail texts 7 × 3 ×
  // 2 = 42 each. The total is 336 + 84 = 420.
  EXPECT_EQ(executadas, 2 * 7 * 3 * 2 * 4 + 2 * 7 * 3 * 2);
}

TEST_F(ReportQueries, LastPurchaseKeepsMaterialsApartEvenWhenTheyAreNotShown) {
  Opcoes o;
  o.valor = 1;
  o.exibeMaterial = 0;
  auto linhas = Executa(Texto::Familia, o);
  ASSERT_FALSE(linhas.empty());
  std::map<std::pair<String, String>, std::set<double>> materiais;  // family, object -> materials
  for (const auto& l : linhas) {
    // With materials hidden, the code still comes back while its description and unit stay NULL.
    EXPECT_FALSE(l.Nulo("CODIGO_MATERIAL"));
    EXPECT_TRUE(l.Nulo("DESC_MATERIAL"));
    EXPECT_TRUE(l.Nulo("UND_MATERIAL"));
    materiais[{l.Texto("DESC_FAMILIA"), l.Texto("DESC_OBJETO_CUSTO")}].insert(l.Num("CODIGO_MATERIAL"));
  }
  // At least one family and object pair must hold more than one material. That shows the rows were
  // kept apart by material rather than merged.
  size_t maior = 0;
  for (auto& [k, v] : materiais) maior = std::max(maior, v.size());
  EXPECT_GT(maior, 1u);
  o.valor = 0;  // at average cost the material folds away
  for (const auto& l : Executa(Texto::Familia, o)) EXPECT_TRUE(l.Nulo("CODIGO_MATERIAL"));
}

TEST_F(ReportQueries, AReturnCountsNegativeAndCancelsAnEqualRequisitionOfTheSameKey) {
  // 5 knives (material 2303) for cost object 121, requested on 16/11 and returned on 17/11, both
  // ledger rows entered at 16/11 09:00
  Opcoes o;
  // A two-day period that covers both the requisition and the return.
  o.inicio = EncodeDate(2026, 11, 16);
  o.fim = EncodeDate(2026, 11, 17);
  o.todos = 0;
  o.lista = {121};
  o.tipo = 1;
  // Stock movements only, so direct applications of the same material cannot mix in.
  o.admaterial = o.adservico = 0;
  bool requisicao = false, devolucao = false;
  for (const auto& l : Executa(Texto::FamiliaDetalhe, o)) {
    // Only the material of the test case matters here; other rows are skipped.
    if (l.Num("CODIGO_MATERIAL") != 2303) continue;
    if (l.Texto("DOCUMENTO") == "RQ-ESTORNO") {
      requisicao = true;
      EXPECT_EQ(l.Num("QUANTIDADE"), 5);
      EXPECT_NEAR(l.Num("VALOR"), 192.5, 1e-9);
    }
    // The return shows with type "D", and its quantity and value mirror the requisition's with the
    // sign flipped.
    if (l.Texto("DOCUMENTO") == "DEV 2026/999001") {
      devolucao = true;
      EXPECT_EQ(l.Texto("TIPO"), "D");
      EXPECT_EQ(l.Texto("DESC_TIPO"), "DEVOLUÇÃO");
      EXPECT_EQ(l.Num("QUANTIDADE"), -5);
      EXPECT_NEAR(l.Num("VALOR"), -192.5, 1e-9);
    }
  }
  EXPECT_TRUE(requisicao);
  EXPECT_TRUE(devolucao);
  // folded (TIPO 0), the two fall under one key and the group goes
  o.tipo = 0;
  // Both summary texts run at TIPO 0 and must lose the material for this object and period.
  for (Texto t : {Texto::Familia, Texto::Objeto}) {
    SCOPED_TRACE(NomeTexto(t));
    for (const auto& l : Executa(t, o)) EXPECT_NE(l.Num("CODIGO_MATERIAL"), 2303);
  }
}

TEST_F(ReportQueries, AProductRequisitionInKgInAnyCaseCountsTheWeight) {
  ASSERT_TRUE(pg.connected()) << pg.error();
  // one item of each typed unit whose requisition carries its own document
  auto r = pg.exec(
      "SELECT DISTINCT ON (ip.codigo_unidade_digitada) ip.codigo_unidade_digitada, rp.documento, p.codigo_material, "
      "       ip.quantidade, ip.peso, rp.data_movimento::date "
      "  FROM quorm_ven.requisicao_produto_item ip "
      "  JOIN quorm_ven.requisicao_produto rp ON rp.id_requisicao_produto = ip.id_requisicao_produto "
      "  JOIN quorm_ven.produto p ON p.sequencial_produto = ip.sequencial_produto "
      " WHERE rp.documento IS NOT NULL AND rp.codigo_tipo_movimentacao = 4 AND ip.peso <> ip.quantidade "
      "   AND NOT EXISTS (SELECT 1 FROM quorm_ven.requisicao_produto_item o JOIN quorm_ven.produto op "
      "                    ON op.sequencial_produto = o.sequencial_produto "
      "                   WHERE o.id_requisicao_produto = ip.id_requisicao_produto "
      "                     AND o.id_requisicao_produto_item <> ip.id_requisicao_produto_item "
      "                     AND op.codigo_material = p.codigo_material) "
      " ORDER BY ip.codigo_unidade_digitada, ip.id_requisicao_produto_item");
  // The query picks items whose weight differs from their quantity, so the summed column shows
  // which of the two was counted. It also excludes other items of the same material on the same
  // requisition, so a matching row is unambiguous.
  ASSERT_TRUE(r.ok()) << r.error();
  std::set<std::string> unidades;
  for (int i = 0; i < r.rows(); ++i) {
    std::string unidade = r.value(i, 0);
    SCOPED_TRACE(unidade);
    unidades.insert(unidade);
    // Every case spelling of KG counts the weight, as upper() does in the independent SQL.
    bool kg = unidade == "KG" || unidade == "kg" || unidade == "Kg" || unidade == "kG";
    double esperado = std::stod(kg ? r.value(i, 4) : r.value(i, 3));
    // The date column is cast to date and read as yyyy-mm-dd text, so fixed offsets pick out year,
    // month and day.
    int a = std::stoi(r.value(i, 5).substr(0, 4)), m = std::stoi(r.value(i, 5).substr(5, 2)),
        d = std::stoi(r.value(i, 5).substr(8, 2));
    Opcoes o;
    // A single-day period around the requisition's movement date.
    o.inicio = o.fim = EncodeDate(static_cast<Word>(a), static_cast<Word>(m), static_cast<Word>(d));
    o.tipo = 1;
    o.admaterial = o.adservico = 0;
    bool achou = false;
    for (const auto& l : Executa(Texto::FamiliaDetalhe, o)) {
      if (l.Texto("DOCUMENTO") != r.value(i, 1) || l.Num("CODIGO_MATERIAL") != std::stod(r.value(i, 2))) continue;
      achou = true;
      EXPECT_DOUBLE_EQ(l.Num("QUANTIDADE"), esperado);
    }
    EXPECT_TRUE(achou);
  }
  // The demo holds exactly these units, so two spellings of KG and several other units are all
  // covered.
  EXPECT_EQ(unidades, (std::set<std::string>{"CX", "KG", "Kg", "UN", "kg"}));
}

TEST_F(ReportQueries, TheLastDayEndsAt235951ForStockAndTakesTheInvoicesOfThatDay) {
  Opcoes o;
  o.inicio = o.fim = EncodeDate(2026, 11, 30);
  o.tipo = 1;
  // the demo's item served at 23:59:55 on the last day
  auto r = pg.exec(
      "SELECT r.documento, i.codigo_material FROM quorm_mat.item_requisicao i JOIN quorm_mat.requisicao r "
      "USING (ano_requisicao, numero_requisicao) WHERE i.data_atendimento = timestamp '2026-11-30 23:59:55'");
  // Exactly one item must carry that time, or the checks below could match the wrong row.
  ASSERT_TRUE(r.ok() && r.rows() == 1) << r.error();
  o.admaterial = o.adservico = 0;
  // With stock alone, the item served after the bound must not come in.
  for (const auto& l : Executa(Texto::FamiliaDetalhe, o))
    EXPECT_FALSE(l.Num("CODIGO_MATERIAL") == std::stod(r.value(0, 1)) && l.Texto("DOCUMENTO") == r.value(0, 0))
        << "the item served at 23:59:55 came in";
  // the invoices of the last day carry its date without a time of day
  o.estoque = 0;
  o.admaterial = o.adservico = 1;
  // Direct applications only. Each entry date equals the last day exactly, because BETWEEN against
  // midnight keeps only entries without a time of day.
  auto diretas = Executa(Texto::FamiliaDetalhe, o);
  ASSERT_FALSE(diretas.empty());
  for (const auto& l : diretas) EXPECT_EQ(l.campos.at("DATA_ENTRADA").AsDateTime(), EncodeDate(2026, 11, 30));

  // moved to the bound itself and one second past it (in a transaction of the owner's)
  {
    // The shared connection is closed and reopened under another user name. Its parameters are
    // replaced, not merged.
    TStringList params;
    params.Add("SERVER NAME=" + ServerName());
    params.Add("USER NAME=quorm_admin");
    db->Close();
    db->SetParams(params);
    db->Open();
  }
  // Inside a transaction, so the rollback below restores the demo data before other tests run.
  db->StartTransaction();
  Exec(db, "update quorm_mat.item_requisicao set data_atendimento = timestamp '2026-11-30 23:59:51' "
           "where data_atendimento = timestamp '2026-11-30 23:59:55'");
  o.estoque = 1;
  o.admaterial = o.adservico = 0;
  // Counts the rows of the moved item, matched by material and document.
  auto conta = [&]() {
    int n = 0;
    for (const auto& l : Executa(Texto::FamiliaDetalhe, o))
      if (l.Num("CODIGO_MATERIAL") == std::stod(r.value(0, 1)) && l.Texto("DOCUMENTO") == r.value(0, 0)) ++n;
    return n;
  };
  EXPECT_EQ(conta(), 1) << "23:59:51 is inside";
  Exec(db, "update quorm_mat.item_requisicao set data_atendimento = timestamp '2026-11-30 23:59:52' "
           "where data_atendimento = timestamp '2026-11-30 23:59:51'");
  EXPECT_EQ(conta(), 0) << "23:59:52 is outside";
  // Rolled back before switching users, so the updates never outlive this test.
  db->Rollback();
  {
    // The demo user is restored and Prepare runs again as in SetUpTestSuite, since reopening
    // replaced the session.
    TStringList params;
    params.Add("SERVER NAME=" + ServerName());
    params.Add("USER NAME=demo");
    db->Close();
    db->SetParams(params);
    db->Open();
    Prepare(db, 1);
  }
}

TEST_F(ReportQueries, DescendantsComeInWithSAndOnlyTheListedObjectsWithN) {
  ASSERT_TRUE(pg.connected()) << pg.error();
  // the objects under 100 with stock movements, down to the fourth level (100 > 120 > 121 > 1211)
  auto consumidores = [&](const std::string& raiz, bool filhos) {
    auto r = pg.exec(
        "WITH RECURSIVE t(c) AS (SELECT " + raiz + "::numeric UNION SELECT o.codigo_objeto_custo FROM "
        "quorm_ger.objeto_custo o JOIN t ON o.codigo_objeto_custo_pai = t.c WHERE " + (filhos ? "true" : "false") + ") "
        "SELECT c FROM t WHERE EXISTS (SELECT 1 FROM quorm_mat.item_requisicao i WHERE i.codigo_objeto_custo = t.c "
        "  AND i.data_atendimento BETWEEN timestamp '2026-10-01' AND timestamp '2026-11-30 23:59:51') "
        "   OR EXISTS (SELECT 1 FROM quorm_ven.requisicao_produto_item ip JOIN quorm_ven.requisicao_produto rp "
        "  USING (id_requisicao_produto) WHERE ip.codigo_objeto_custo = t.c AND rp.codigo_tipo_movimentacao = 4) "
        "   OR EXISTS (SELECT 1 FROM quorm_mat.item_devolucao i WHERE i.codigo_objeto_custo = t.c) ORDER BY c");
    std::set<double> out;
    for (int i = 0; i < r.rows(); ++i) out.insert(std::stod(r.value(i, 0)));
    return out;
  };
  // Roots at different depths, with and without descendants.
  for (auto [raiz, filhos] :
       std::vector<std::pair<int32_t, bool>>{{100, true}, {100, false}, {120, true}, {121, true}, {121, false}}) {
    Opcoes o;
    o.todos = 0;
    o.lista = {raiz};
    o.filhos = filhos ? "S" : "N";
    o.admaterial = o.adservico = 0;
    SCOPED_TRACE(o.Descreve());
    std::set<double> vistos;
    // Collects the cost-object codes that the by-object text returns for stock movements alone.
    for (const auto& l : Executa(Texto::Objeto, o)) vistos.insert(l.Num("CODIGO_OBJETO_CUSTO"));
    std::set<double> esperado = consumidores(std::to_string(raiz), filhos);
    EXPECT_EQ(vistos, esperado);
    if (raiz == 100 && filhos) {
      EXPECT_TRUE(vistos.count(121) && vistos.count(1211)) << "the walk stopped short of the deeper levels";
    }
  }
  // an empty list with every-object off lets nothing pass
  Opcoes vazio;
  vazio.todos = 0;
  for (Texto t : {Texto::Familia, Texto::Objeto, Texto::FamiliaDetalhe, Texto::ObjetoDetalhe})
    EXPECT_TRUE(Executa(t, vazio).empty()) << NomeTexto(t);
}

TEST_F(ReportQueries, TipoZeroFoldsTypeDocumentAndUserButKeepsEntryDatesApart) {
  Opcoes o;
  auto dobrado = Executa(Texto::Familia, o);
  ASSERT_FALSE(dobrado.empty());
  std::map<std::tuple<String, String, double>, std::set<String>> datas;
  for (const auto& l : dobrado) {
    // At TIPO 0, type, document, user and their description all come back NULL.
    EXPECT_TRUE(l.Nulo("TIPO"));
    EXPECT_TRUE(l.Nulo("DOCUMENTO"));
    EXPECT_TRUE(l.Nulo("USUARIO"));
    EXPECT_TRUE(l.Nulo("DESC_TIPO"));
    // Gathers the entry dates seen under each family, object and material key.
    datas[{l.Texto("DESC_FAMILIA"), l.Texto("DESC_OBJETO_CUSTO"), l.Num("CODIGO_MATERIAL")}].insert(
        l.Texto("DATA_ENTRADA"));
  }
  // If some key shows more than one date, the entry date is still a grouping column after folding.
  size_t maior = 0;
  for (auto& [k, v] : datas) maior = std::max(maior, v.size());
  EXPECT_GT(maior, 1u) << "rows of one key should still differ by entry date";
  o.tipo = 1;
  auto separado = Executa(Texto::Familia, o);
  // Unfolding can only split groups, so more rows come back. The value total stays within a
  // relative 1e-6 plus a cent.
  EXPECT_GT(separado.size(), dobrado.size());
  EXPECT_NEAR(Soma(separado).valor, Soma(dobrado).valor, 1e-6 * std::fabs(Soma(dobrado).valor) + 0.01);
}

TEST_F(ReportQueries, MaterialsWithoutServicesTakeTypeMInDetailAndAnyTypeButSInSummary) {
  ASSERT_TRUE(pg.connected()) << pg.error();
  Opcoes o;
  o.estoque = 0;
  o.admaterial = 1;
  o.adservico = 0;
  auto tipos = [&](Texto t) {
    std::set<std::string> out;
    for (const auto& l : Executa(t, o)) {
      // Reads each row's material type straight from the table.
      auto r = pg.exec("SELECT tipo_material FROM quorm_mat.material WHERE codigo_material = $1::numeric",
                       {std::to_string(static_cast<long long>(l.Num("CODIGO_MATERIAL")))});
      if (r.ok() && r.rows() == 1) out.insert(r.value());
    }
    return out;
  };
  // With services off, the summary texts take every type but S, which in the demo means M and P;
  // the detail texts take only M.
  EXPECT_EQ(tipos(Texto::Familia), (std::set<std::string>{"M", "P"}));
  EXPECT_EQ(tipos(Texto::Objeto), (std::set<std::string>{"M", "P"}));
  o.tipo = 1;
  EXPECT_EQ(tipos(Texto::FamiliaDetalhe), (std::set<std::string>{"M"}));
  EXPECT_EQ(tipos(Texto::ObjetoDetalhe), (std::set<std::string>{"M"}));
}

// The statement corpus of the database layer keeps copies of the four texts (its tests run every
// statement of the system through the rewriter and check the server objects they name); they must
// stay the texts the window runs.
TEST(ReportTexts, TheCorpusCopiesAreTheTextsOfTheWindowsResource) {
  // The corpus files are found relative to this root, so it must be set.
  const char* root = std::getenv("QUORM_SOURCE_ROOT");
  ASSERT_NE(root, nullptr);
  // Familia has two corpus copies; each other text has one.
  const std::pair<Texto, std::vector<const char*>> copias[] = {
      {Texto::Familia, {"custo_relatorio_familia.sql", "custo_relatorio_familia_lista.sql"}},
      {Texto::FamiliaDetalhe, {"custo_relatorio_familia_detalhe.sql"}},
      {Texto::Objeto, {"custo_relatorio_objeto.sql"}},
      {Texto::ObjetoDetalhe, {"custo_relatorio_objeto_detalhe.sql"}},
  };
  for (const auto& [t, arquivos] : copias)
    for (const char* arquivo : arquivos) {
      std::ifstream in(String(root) + "/tests/corpus/statements/" + arquivo);
      ASSERT_TRUE(in) << arquivo;
      TStringList linhas;
      for (String linha; std::getline(in, linha);)
        if (!(linhas.Count() == 0 && linha.rfind("--", 0) == 0)) linhas.Add(linha);
      // Trailing whitespace is trimmed on both sides, so a difference in final newlines does not
      // count.
      EXPECT_EQ(TrimRight(linhas.Text()), TrimRight(Sql(t).Text())) << arquivo << " differs from " << NomeTexto(t);
    }
}

}  // namespace
