#pragma once
// What the cost-object report must show, for its tests: the rows of its layout table with the
// texts each layout prints, and the figures computed by SQL of PostgreSQL's own straight from the
// base tables (for libpq, $1 and $2 the first and last day as 'yyyy-mm-dd').
#include <algorithm>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace quorm_costobj {

// The stock movements of the period at average cost, every cost object, from the base tables: a
// requisition served up to 23:59:51 of the last day counts, a return counts negative, a product
// requisition typed in kilograms counts its weight.
inline const char* const kMovimentosDeEstoque = R"(
WITH base AS (
  SELECT 'R'::text tipo, coalesce(r.documento, c.documento)::text documento,
         coalesce(r.solicitante, r.usuario_criacao)::text usuario, i.codigo_objeto_custo obj, m.codigo_familia fam,
         m.codigo_material mat, i.codigo_empenho emp, i.quantidade_retirada qtd,
         round(i.quantidade_retirada * coalesce(c.valor_unitario, i.valor_unitario), 2) valor,
         c.data_digitacao::timestamp entrada
    FROM quorm_mat.item_requisicao i
    JOIN quorm_mat.requisicao r ON r.ano_requisicao = i.ano_requisicao AND r.numero_requisicao = i.numero_requisicao
    JOIN quorm_mat.tipo_movimentacao t ON t.codigo_tipo_movimentacao = r.codigo_tipo_movimentacao
    JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material
    LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = i.sequencial_material
   WHERE t.classificacao <> 'T'
     AND i.data_atendimento >= $1::timestamp AND i.data_atendimento < $2::timestamp + interval '86392 seconds'
  UNION ALL
  SELECT 'R', coalesce(rp.documento, c.documento), ip.usuario, ip.codigo_objeto_custo, m.codigo_familia,
         m.codigo_material, NULL::numeric,
         CASE WHEN upper(ip.codigo_unidade_digitada) = 'KG' THEN ip.peso ELSE ip.quantidade END,
         round(CASE WHEN upper(ip.codigo_unidade_digitada) = 'KG' THEN ip.peso ELSE ip.quantidade END
               * coalesce(c.valor_unitario, ip.valor_unitario), 2),
         c.data_digitacao::timestamp
    FROM quorm_ven.requisicao_produto_item ip
    JOIN quorm_ven.requisicao_produto rp ON rp.id_requisicao_produto = ip.id_requisicao_produto
    JOIN quorm_mat.tipo_movimentacao t ON t.codigo_tipo_movimentacao = rp.codigo_tipo_movimentacao
    JOIN quorm_ven.produto p ON p.sequencial_produto = ip.sequencial_produto
    JOIN quorm_mat.material m ON m.codigo_material = p.codigo_material
    LEFT JOIN quorm_ven.conta_corrente_produto cp ON cp.sequencial_conta_corrente = ip.sequencial_conta_corrente
    LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = cp.conta_corrente_estoque
   WHERE t.classificacao = 'R'
     AND rp.data_movimento >= $1::timestamp AND rp.data_movimento < $2::timestamp + interval '86392 seconds'
  UNION ALL
  SELECT 'D', c.documento, c.usuario_devolucao, i.codigo_objeto_custo, m.codigo_familia, m.codigo_material,
         i.codigo_empenho, -i.quantidade_devolvida,
         -round(i.quantidade_devolvida * coalesce(c.valor_unitario,
                round(coalesce(quorm_mat.custo_medio(m.codigo_material, d.data::timestamp, a.codigo_empresa), 0), 3)), 2),
         c.data_digitacao::timestamp
    FROM quorm_mat.item_devolucao i
    JOIN quorm_mat.devolucao d ON d.ano_devolucao = i.ano_devolucao AND d.numero_devolucao = i.numero_devolucao
    JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material
    JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = d.codigo_almoxarifado
    LEFT JOIN quorm_mat.conta_corrente_estoque c ON c.sequencial_material = i.sequencial_material
   WHERE d.data >= $1::timestamp AND d.data < $2::timestamp + interval '86392 seconds')
)";

// The summed quantity and value of the groups of the given key whose quantity is not zero, as the
// report drops the others: one row, two columns.
inline std::string TotaisDosGrupos(const std::string& chave) {
  return std::string(kMovimentosDeEstoque) +
         "SELECT coalesce(sum(q), 0), coalesce(sum(v), 0) FROM (SELECT sum(qtd) q, sum(valor) v FROM base GROUP BY " + chave +
         " HAVING sum(qtd) <> 0) g";
}

// One row of the layout table: the options, the layout they choose and what its pages show.
struct Linha {
  int opcao;  // group_opcao
  bool detalhe, familia, material;
  const char* layout;
  const char* objetos;  // its cost-object label
  std::vector<const char*> textos;  // group captions and column headings
  const char* chave;  // the rows' key in the independent SQL
};

inline const std::vector<const char*> kMateriais = {"Código", "Material", "Und", "Quantidade", "Valor Unitário", "Valor"};
inline std::vector<const char*> Mais(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline const std::vector<Linha>& TabelaDeLayouts() {
  static const std::vector<const char*> analitico = {"Data", "Documento", "Usuário", "Código", "Material", "Und",
                                                     "Conta Contábil", "Quantidade", "Vlr. Unitário", "Valor", "Tipo:",
                                                     "Família:", "Objeto Custo:"};
  static const std::vector<Linha> t = {
      {0, true, true, true, "ppReport_FAnalitico", "lblObjetoCusto9", analitico, "tipo, documento, usuario, fam, obj, mat, emp, entrada"},
      {0, false, true, true, "ppReport_FOM", "lblObjetoCusto4", Mais({"Família:", "Objeto Custo:"}, kMateriais), "fam, obj, mat, entrada"},
      {0, false, true, false, "ppReport_FO", "LblObjetoCusto2", {"Família:", "Objeto Custo", "Quantidade", "Valor Unitário", "Valor"}, "fam, obj, entrada"},
      {0, false, false, true, "ppReport_FM", "lblObjetoCusto3", Mais({"Família:"}, kMateriais), "fam, mat, entrada"},
      {0, false, false, false, "ppReport_F", "LblObjetosCusto1", {"Família", "Quantidade", "Valor Unitário", "Valor"}, "fam, entrada"},
      {1, true, false, false, "ppReport_OAnalitico", "lblObjetoCusto10", analitico, "tipo, documento, usuario, obj, fam, mat, emp"},
      {1, false, true, true, "ppReport_OFM", "lblObjetoCusto5", Mais({"Objeto Custo:", "Família:"}, kMateriais), "obj, fam, mat, entrada"},
      {1, false, true, false, "ppReport_OF", "lblObjetoCusto7", {"Objeto Custo:", "Objeto Custo", "Família", "Quantidade", "Valor Unitário", "Valor"}, "obj, fam, entrada"},
      {1, false, false, true, "ppReport_OM", "lblObjetoCusto8", Mais({"Objeto Custo:"}, kMateriais), "obj, mat, entrada"},
      {1, false, false, false, "ppReport_O", "lblObjetoCusto6", {"Objeto Custo", "Quantidade", "Valor Unitário", "Valor"}, "obj, entrada"},
  };
  return t;
}

// The grand sums of quantity and value that the summary band printed: the line "Total" and the
// two numbers as the layouts format them under the C locale, as pdftotext -layout reads them.
inline std::optional<std::pair<double, double>> TotaisImpressos(const std::string& texto) {
  for (size_t inicio = 0; inicio < texto.size();) {
    size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    inicio = fim + 1;
    const size_t p = linha.find_first_not_of(" \f");
    if (p == std::string::npos || linha.compare(p, 6, "Total ") != 0) continue;
    linha.erase(std::remove(linha.begin(), linha.end(), ','), linha.end());
    const char* c = linha.c_str() + p + 6;
    char* resto = nullptr;
    const double quantidade = std::strtod(c, &resto);
    if (resto == c) continue;
    c = resto;
    const double valor = std::strtod(c, &resto);
    if (resto == c) continue;
    return std::make_pair(quantidade, valor);
  }
  return std::nullopt;
}

// What a shell command prints (the PDF tools: pdftotext, pdftoppm).
inline std::string SaidaDe(const std::string& comando) {
  std::string saida;
  if (FILE* f = popen(comando.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) saida.append(buf, n);
    pclose(f);
  }
  return saida;
}

// The text of a PDF file as pdftotext -layout reads it ("" when there is no such file).
inline std::string TextoDoPdf(const std::string& pdf) { return SaidaDe("pdftotext -layout '" + pdf + "' - 2>/dev/null"); }

}  // namespace quorm_costobj
