-- Schema QUORM_MAT: materials: families, groups, materials, warehouses, the stock ledger,
-- requisitions, returns and incoming invoices; average cost and last entry price.
CREATE SCHEMA IF NOT EXISTS quorm_mat;

CREATE TABLE IF NOT EXISTS quorm_mat.familia (
  codigo_familia numeric(6) PRIMARY KEY,
  nome varchar(60) NOT NULL
);

-- Group codes repeat across families: a group is known by its family and its code.
CREATE TABLE IF NOT EXISTS quorm_mat.grupo (
  codigo_familia numeric(6) NOT NULL REFERENCES quorm_mat.familia,
  codigo_grupo numeric(6) NOT NULL,
  nome varchar(60) NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo)
);
CREATE INDEX IF NOT EXISTS grupo_codigo ON quorm_mat.grupo (codigo_grupo);

CREATE TABLE IF NOT EXISTS quorm_mat.almoxarifado (
  codigo_almoxarifado numeric(6) PRIMARY KEY,
  nome varchar(60) NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quorm_fis.empresa,
  ativo numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE INDEX IF NOT EXISTS almoxarifado_empresa ON quorm_mat.almoxarifado (codigo_empresa);

-- tipo_material: 'M' material, 'S' service, other letters for other kinds (such as 'P' packaging).
CREATE TABLE IF NOT EXISTS quorm_mat.material (
  codigo_material numeric(10) PRIMARY KEY,
  nome varchar(100) NOT NULL,
  codigo_familia numeric(6) NOT NULL REFERENCES quorm_mat.familia,
  codigo_grupo numeric(6) NOT NULL,
  codigo_unidade_medida varchar(6) NOT NULL,
  tipo_material varchar(1) NOT NULL DEFAULT 'M',
  codigo_almoxarifado numeric(6) REFERENCES quorm_mat.almoxarifado,
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES quorm_mat.grupo
);
CREATE INDEX IF NOT EXISTS material_familia_grupo ON quorm_mat.material (codigo_familia, codigo_grupo);

-- classificacao: 'R' requisition, 'T' transfer between warehouses, 'C' internal consumption.
CREATE TABLE IF NOT EXISTS quorm_mat.tipo_movimentacao (
  codigo_tipo_movimentacao numeric(4) PRIMARY KEY,
  descricao varchar(60) NOT NULL,
  classificacao varchar(1) NOT NULL
);

-- The stock ledger: one row per movement of a material in a warehouse.
-- tipo_movimento: 'E' entry, 'S' issue, 'D' return to stock.
CREATE TABLE IF NOT EXISTS quorm_mat.conta_corrente_estoque (
  sequencial_material numeric(12) PRIMARY KEY,
  codigo_material numeric(10) NOT NULL REFERENCES quorm_mat.material,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quorm_mat.almoxarifado,
  tipo_movimento varchar(1) NOT NULL CHECK (tipo_movimento IN ('E', 'S', 'D')),
  data_movimento quorm_compat.oradate NOT NULL,
  data_digitacao quorm_compat.oradate NOT NULL,
  quantidade numeric(15,3) NOT NULL,
  valor_unitario numeric(15,4),
  documento varchar(20),
  usuario varchar(30),
  usuario_devolucao varchar(30)
);
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_material
  ON quorm_mat.conta_corrente_estoque (codigo_material, tipo_movimento, data_movimento);

CREATE TABLE IF NOT EXISTS quorm_mat.requisicao (
  ano_requisicao numeric(4) NOT NULL,
  numero_requisicao numeric(8) NOT NULL,
  codigo_tipo_movimentacao numeric(4) NOT NULL REFERENCES quorm_mat.tipo_movimentacao,
  data_requisicao quorm_compat.oradate NOT NULL,
  documento varchar(20),
  solicitante varchar(30),
  usuario_criacao varchar(30) NOT NULL,
  PRIMARY KEY (ano_requisicao, numero_requisicao)
);

CREATE TABLE IF NOT EXISTS quorm_mat.item_requisicao (
  ano_requisicao numeric(4) NOT NULL,
  numero_requisicao numeric(8) NOT NULL,
  item numeric(4) NOT NULL,
  codigo_material numeric(10) NOT NULL REFERENCES quorm_mat.material,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quorm_mat.almoxarifado,
  codigo_objeto_custo numeric(10) NOT NULL REFERENCES quorm_ger.objeto_custo,
  codigo_empenho numeric(10) REFERENCES quorm_ger.empenho,
  quantidade_retirada numeric(15,3) NOT NULL,
  valor_unitario numeric(15,4),
  data_atendimento quorm_compat.oradate,
  sequencial_material numeric(12) REFERENCES quorm_mat.conta_corrente_estoque,
  PRIMARY KEY (ano_requisicao, numero_requisicao, item),
  FOREIGN KEY (ano_requisicao, numero_requisicao) REFERENCES quorm_mat.requisicao
);
CREATE INDEX IF NOT EXISTS item_requisicao_atendimento ON quorm_mat.item_requisicao (data_atendimento);
CREATE INDEX IF NOT EXISTS item_requisicao_estoque ON quorm_mat.item_requisicao (sequencial_material);

CREATE TABLE IF NOT EXISTS quorm_mat.devolucao (
  ano_devolucao numeric(4) NOT NULL,
  numero_devolucao numeric(8) NOT NULL,
  data quorm_compat.oradate NOT NULL,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quorm_mat.almoxarifado,
  usuario varchar(30),
  PRIMARY KEY (ano_devolucao, numero_devolucao)
);
CREATE INDEX IF NOT EXISTS devolucao_data ON quorm_mat.devolucao (data);

CREATE TABLE IF NOT EXISTS quorm_mat.item_devolucao (
  ano_devolucao numeric(4) NOT NULL,
  numero_devolucao numeric(8) NOT NULL,
  item numeric(4) NOT NULL,
  codigo_material numeric(10) NOT NULL REFERENCES quorm_mat.material,
  codigo_objeto_custo numeric(10) NOT NULL REFERENCES quorm_ger.objeto_custo,
  codigo_empenho numeric(10) REFERENCES quorm_ger.empenho,
  quantidade_devolvida numeric(15,3) NOT NULL,
  sequencial_material numeric(12) REFERENCES quorm_mat.conta_corrente_estoque,
  PRIMARY KEY (ano_devolucao, numero_devolucao, item),
  FOREIGN KEY (ano_devolucao, numero_devolucao) REFERENCES quorm_mat.devolucao
);
CREATE INDEX IF NOT EXISTS item_devolucao_estoque ON quorm_mat.item_devolucao (sequencial_material);

CREATE TABLE IF NOT EXISTS quorm_mat.categoria_nota_entrada (
  sequencial_categoria_entrada numeric(6) PRIMARY KEY,
  descricao varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS quorm_mat.nota_entrada (
  sequencial_nota_entrada numeric(12) PRIMARY KEY,
  nota_entrada numeric(10) NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quorm_fis.empresa,
  sequencial_categoria_entrada numeric(6) NOT NULL REFERENCES quorm_mat.categoria_nota_entrada,
  codigo_indice numeric(6) REFERENCES quorm_fin.indice,
  fornecedor varchar(100),
  data_entrada quorm_compat.oradate NOT NULL,
  usuario varchar(30) NOT NULL
);
CREATE INDEX IF NOT EXISTS nota_entrada_data ON quorm_mat.nota_entrada (data_entrada);

-- aplicacao_direta 1: the item goes straight to cost objects instead of into stock.
CREATE TABLE IF NOT EXISTS quorm_mat.item_entrada (
  sequencial_nota_entrada numeric(12) NOT NULL REFERENCES quorm_mat.nota_entrada,
  item numeric(4) NOT NULL,
  codigo_material numeric(10) NOT NULL REFERENCES quorm_mat.material,
  codigo_almoxarifado numeric(6) NOT NULL REFERENCES quorm_mat.almoxarifado,
  quantidade numeric(15,3) NOT NULL,
  valor_unitario numeric(15,4) NOT NULL,
  aplicacao_direta numeric(1) NOT NULL DEFAULT 0 CHECK (aplicacao_direta IN (0, 1)),
  sequencial_material numeric(12) REFERENCES quorm_mat.conta_corrente_estoque,
  PRIMARY KEY (sequencial_nota_entrada, item),
  UNIQUE (sequencial_nota_entrada, codigo_material, codigo_almoxarifado)
);
CREATE INDEX IF NOT EXISTS item_entrada_material ON quorm_mat.item_entrada (codigo_material);
CREATE INDEX IF NOT EXISTS item_entrada_estoque ON quorm_mat.item_entrada (sequencial_material);

-- How a direct-application item is shared out among cost objects.
CREATE TABLE IF NOT EXISTS quorm_mat.objeto_custo_item_entrada (
  sequencial_nota_entrada numeric(12) NOT NULL,
  codigo_material numeric(10) NOT NULL,
  codigo_almoxarifado numeric(6) NOT NULL,
  codigo_objeto_custo numeric(10) NOT NULL REFERENCES quorm_ger.objeto_custo,
  codigo_empenho numeric(10) REFERENCES quorm_ger.empenho,
  PRIMARY KEY (sequencial_nota_entrada, codigo_material, codigo_almoxarifado, codigo_objeto_custo),
  FOREIGN KEY (sequencial_nota_entrada, codigo_material, codigo_almoxarifado)
    REFERENCES quorm_mat.item_entrada (sequencial_nota_entrada, codigo_material, codigo_almoxarifado)
);

-- QUORM_MAT.F_VALOR_ULTIMA_ENTRADA: unit price of the material's last invoice entry up to the day
-- of the date; company and warehouse 0 mean any. Kind 'A' takes every entry, stock and direct
-- application; any other kind only entries into stock. 0 when there is none.
CREATE OR REPLACE FUNCTION quorm_mat.f_valor_ultima_entrada(
  p_codigo_material numeric, p_data timestamp, p_codigo_empresa numeric,
  p_codigo_almoxarifado numeric, p_tipo text)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
RETURN coalesce((
  SELECT i.valor_unitario
    FROM quorm_mat.item_entrada i
    JOIN quorm_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada
   WHERE i.codigo_material = p_codigo_material
     AND n.data_entrada < date_trunc('day', p_data) + interval '1 day'
     AND (coalesce(p_codigo_empresa, 0) = 0 OR n.codigo_empresa = p_codigo_empresa)
     AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR i.codigo_almoxarifado = p_codigo_almoxarifado)
     AND (upper(p_tipo) = 'A' OR i.aplicacao_direta = 0)
   ORDER BY n.data_entrada DESC, i.sequencial_nota_entrada DESC, i.item DESC
   LIMIT 1), 0);

CREATE OR REPLACE FUNCTION quorm_mat.f_valor_ultima_entrada(p_codigo_material numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
RETURN quorm_mat.f_valor_ultima_entrada(p_codigo_material, p_data, 0, 0, 'A');

-- QUORM_MAT.CUSTO_MEDIO: the weighted average unit price of the material's stock entries up to
-- the day of the date in the company's warehouses (company 0: every company); Null when none.
CREATE OR REPLACE FUNCTION quorm_mat.custo_medio(p_codigo_material numeric, p_data timestamp,
                                                 p_codigo_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
RETURN (SELECT round(sum(c.quantidade * c.valor_unitario) / nullif(sum(c.quantidade), 0), 4)
          FROM quorm_mat.conta_corrente_estoque c
          JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado
         WHERE c.codigo_material = p_codigo_material
           AND c.tipo_movimento = 'E'
           AND c.data_movimento < date_trunc('day', p_data) + interval '1 day'
           AND (coalesce(p_codigo_empresa, 0) = 0 OR a.codigo_empresa = p_codigo_empresa));

-- The ledger as the reports read it, with the company of each warehouse.
CREATE OR REPLACE VIEW quorm_mat.v_conta_corrente_estoque AS
  SELECT c.sequencial_material, c.codigo_material, c.codigo_almoxarifado, a.codigo_empresa,
         c.tipo_movimento, c.data_movimento, c.data_digitacao, c.quantidade, c.valor_unitario,
         c.documento, c.usuario, c.usuario_devolucao
    FROM quorm_mat.conta_corrente_estoque c
    JOIN quorm_mat.almoxarifado a ON a.codigo_almoxarifado = c.codigo_almoxarifado;
