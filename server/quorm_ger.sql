-- Schema QUORM_GER: management accounting: the cost-object tree and the budget commitments.
CREATE SCHEMA IF NOT EXISTS quorm_ger;

CREATE TABLE IF NOT EXISTS quorm_ger.objeto_custo (
  codigo_objeto_custo numeric(10) PRIMARY KEY,
  descricao varchar(100) NOT NULL,
  codigo_objeto_custo_pai numeric(10) REFERENCES quorm_ger.objeto_custo,
  classificacao varchar(20),
  ativo numeric(1) NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS objeto_custo_pai ON quorm_ger.objeto_custo (codigo_objeto_custo_pai);

CREATE TABLE IF NOT EXISTS quorm_ger.empenho (
  codigo_empenho numeric(10) PRIMARY KEY,
  descricao varchar(100) NOT NULL,
  codigo_objeto_custo numeric(10) REFERENCES quorm_ger.objeto_custo,
  valor numeric(15,2)
);
