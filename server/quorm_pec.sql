-- Schema QUORM_PEC: livestock and deboning; the federal inspection (SIF) groups.
CREATE SCHEMA IF NOT EXISTS quorm_pec;

CREATE TABLE IF NOT EXISTS quorm_pec.inspecao_federal (
  id_inspecao_federal numeric(10) PRIMARY KEY,
  codigo_inspecao numeric(6) NOT NULL UNIQUE,
  descricao varchar(100) NOT NULL
);
