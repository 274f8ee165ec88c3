-- Schema QUORM_PCP: production planning: yield families and groups, production lines and their
-- users, lot parameters and production orders.
CREATE SCHEMA IF NOT EXISTS quorm_pcp;

CREATE TABLE IF NOT EXISTS quorm_pcp.familia (
  id_familia numeric(10) PRIMARY KEY,
  codigo_familia numeric(6) NOT NULL UNIQUE,
  descricao varchar(60) NOT NULL,
  ativo numeric(1) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE IF NOT EXISTS quorm_pcp.grupo (
  id_grupo numeric(10) PRIMARY KEY,
  descricao varchar(60) NOT NULL,
  id_familia numeric(10) REFERENCES quorm_pcp.familia
);

CREATE TABLE IF NOT EXISTS quorm_pcp.linha_producao (
  id_linha_producao numeric(10) PRIMARY KEY,
  descricao varchar(60) NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quorm_fis.empresa
);

-- usuario: the database login in upper case, as Oracle's USER gives it.
CREATE TABLE IF NOT EXISTS quorm_pcp.usuario_linha_producao (
  id_linha_producao numeric(10) NOT NULL REFERENCES quorm_pcp.linha_producao,
  usuario varchar(30) NOT NULL,
  PRIMARY KEY (id_linha_producao, usuario)
);

-- sobra_producao: 0 production, 1 leftovers. origem 'M': counted in the product's kind of volume.
CREATE TABLE IF NOT EXISTS quorm_pcp.parametro_lote (
  id_parametro_lote numeric(10) PRIMARY KEY,
  numero_lote numeric(8) NOT NULL,
  descricao varchar(60) NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quorm_fis.empresa,
  sobra_producao numeric(1),
  origem varchar(1),
  UNIQUE (codigo_empresa, numero_lote)
);

-- A production order.
CREATE TABLE IF NOT EXISTS quorm_pcp.tabela_pcp (
  id_tabela_pcp numeric(10) PRIMARY KEY,
  descricao varchar(100) NOT NULL,
  id_linha_producao numeric(10) NOT NULL REFERENCES quorm_pcp.linha_producao,
  id_familia numeric(10) REFERENCES quorm_pcp.familia,
  data_abertura quorm_compat.oradate
);
