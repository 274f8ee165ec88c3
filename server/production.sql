-- Production records: the items of production orders, their labels, product weighings and the
-- deboning weighings that use labels.
CREATE TABLE IF NOT EXISTS quorm_pcp.item_tabela_pcp (
  id_item_tabela_pcp numeric(12) PRIMARY KEY,
  id_tabela_pcp numeric(10) NOT NULL REFERENCES quorm_pcp.tabela_pcp,
  sequencial_produto numeric(10) NOT NULL REFERENCES quorm_ven.produto,
  id_ordem_venda numeric(10) REFERENCES quorm_ven.ordem_venda,
  quantidade_prevista numeric(15,3)
);

-- One label of a production order. producao 1: a production label; item_pedido_lote_armazenagem:
-- set on labels made for storage orders, which the production reports leave out.
CREATE TABLE IF NOT EXISTS quorm_pcp.lote_entrada (
  id_lote_entrada numeric(14) PRIMARY KEY,
  id_tabela_pcp numeric(10) NOT NULL REFERENCES quorm_pcp.tabela_pcp,
  id_item_tabela_pcp numeric(12) NOT NULL REFERENCES quorm_pcp.item_tabela_pcp,
  id_linha_producao numeric(10) NOT NULL REFERENCES quorm_pcp.linha_producao,
  id_parametro_lote numeric(10) NOT NULL REFERENCES quorm_pcp.parametro_lote,
  sequencial_produto numeric(10) NOT NULL REFERENCES quorm_ven.produto,
  data_producao quorm_compat.oradate NOT NULL,
  data_etiqueta quorm_compat.oradate NOT NULL,
  peso numeric(15,3) NOT NULL,
  quantidade numeric(15,3) NOT NULL,
  producao numeric(1) NOT NULL DEFAULT 1,
  item_pedido_lote_armazenagem numeric(12),
  cancelado numeric(1) NOT NULL DEFAULT 0,
  data_cancelamento quorm_compat.oradate
);
CREATE INDEX IF NOT EXISTS lote_entrada_data_producao ON quorm_pcp.lote_entrada (data_producao);

CREATE TABLE IF NOT EXISTS quorm_pcp.pesagem_produto (
  id_pesagem_produto numeric(14) PRIMARY KEY,
  sequencial_produto numeric(10) NOT NULL REFERENCES quorm_ven.produto,
  id_parametro_lote numeric(10) NOT NULL REFERENCES quorm_pcp.parametro_lote,
  id_linha_producao numeric(10) REFERENCES quorm_pcp.linha_producao,
  data_movimento quorm_compat.oradate NOT NULL,
  peso numeric(15,3) NOT NULL,
  quantidade_pecas numeric(15,3) NOT NULL,
  data_estorno quorm_compat.oradate
);
CREATE INDEX IF NOT EXISTS pesagem_produto_data ON quorm_pcp.pesagem_produto (data_movimento);

CREATE TABLE IF NOT EXISTS quorm_pec.pesagem_desossa (
  id_pesagem_desossa numeric(14) PRIMARY KEY,
  id_lote_entrada numeric(14) NOT NULL REFERENCES quorm_pcp.lote_entrada,
  data_pesagem quorm_compat.oradate NOT NULL,
  peso numeric(15,3) NOT NULL
);
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote ON quorm_pec.pesagem_desossa (id_lote_entrada);
