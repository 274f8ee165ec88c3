-- Schema QUORM_VEN: sales: product lines, products, sales orders, product requisitions.
CREATE SCHEMA IF NOT EXISTS quorm_ven;

CREATE TABLE IF NOT EXISTS quorm_ven.linha (
  sequencial_linha numeric(10) PRIMARY KEY,
  codigo_linha varchar(10) NOT NULL UNIQUE,
  descricao varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS quorm_ven.produto (
  sequencial_produto numeric(10) PRIMARY KEY,
  codigo_produto numeric(8) NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL,
  codigo_material numeric(10) NOT NULL REFERENCES quorm_mat.material,
  sequencial_linha numeric(10) NOT NULL REFERENCES quorm_ven.linha,
  id_grupo numeric(10) REFERENCES quorm_pcp.grupo,
  id_inspecao_federal numeric(10) REFERENCES quorm_pec.inspecao_federal,
  sif varchar(10),
  especie_volume varchar(20),
  codigo_unidade_medida varchar(6)
);
CREATE INDEX IF NOT EXISTS produto_material ON quorm_ven.produto (codigo_material);

CREATE TABLE IF NOT EXISTS quorm_ven.ordem_venda (
  id_ordem_venda numeric(10) PRIMARY KEY,
  numero_pedido numeric(10) NOT NULL,
  nome_cliente varchar(100),
  data_emissao quorm_compat.oradate
);

-- The product's stock account: the link from a product movement to the material stock ledger.
CREATE TABLE IF NOT EXISTS quorm_ven.conta_corrente_produto (
  sequencial_conta_corrente numeric(12) PRIMARY KEY,
  sequencial_produto numeric(10) NOT NULL REFERENCES quorm_ven.produto,
  conta_corrente_estoque numeric(12) REFERENCES quorm_mat.conta_corrente_estoque,
  data_movimento quorm_compat.oradate NOT NULL,
  quantidade numeric(15,3),
  peso numeric(15,3)
);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_estoque ON quorm_ven.conta_corrente_produto (conta_corrente_estoque);

CREATE TABLE IF NOT EXISTS quorm_ven.requisicao_produto (
  id_requisicao_produto numeric(10) PRIMARY KEY,
  codigo_tipo_movimentacao numeric(4) NOT NULL REFERENCES quorm_mat.tipo_movimentacao,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quorm_mat.almoxarifado,
  documento varchar(20),
  data_movimento quorm_compat.oradate NOT NULL
);
CREATE INDEX IF NOT EXISTS requisicao_produto_data ON quorm_ven.requisicao_produto (data_movimento);

CREATE TABLE IF NOT EXISTS quorm_ven.requisicao_produto_item (
  id_requisicao_produto_item numeric(12) PRIMARY KEY,
  id_requisicao_produto numeric(10) NOT NULL REFERENCES quorm_ven.requisicao_produto,
  sequencial_produto numeric(10) NOT NULL REFERENCES quorm_ven.produto,
  sequencial_conta_corrente numeric(12) REFERENCES quorm_ven.conta_corrente_produto,
  codigo_objeto_custo numeric(10) NOT NULL REFERENCES quorm_ger.objeto_custo,
  codigo_unidade_digitada varchar(6),
  quantidade numeric(15,3),
  peso numeric(15,3),
  valor_unitario numeric(15,4),
  usuario varchar(30)
);
CREATE INDEX IF NOT EXISTS requisicao_produto_item_req ON quorm_ven.requisicao_produto_item (id_requisicao_produto);
