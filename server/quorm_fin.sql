-- Schema QUORM_FIN: finance: price indexes and their values.
CREATE SCHEMA IF NOT EXISTS quorm_fin;

CREATE TABLE IF NOT EXISTS quorm_fin.indice (
  codigo_indice numeric(6) PRIMARY KEY,
  descricao varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS quorm_fin.cotacao_indice (
  codigo_indice numeric(6) NOT NULL REFERENCES quorm_fin.indice,
  data quorm_compat.oradate NOT NULL,
  valor numeric(18,6) NOT NULL,
  PRIMARY KEY (codigo_indice, data)
);

-- QUORM_FIN.VALOR_INDICE: the index's value in force at the date (its latest quote up to that
-- day); Null when the index has no quote by then.
CREATE OR REPLACE FUNCTION quorm_fin.valor_indice(p_codigo_indice numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE PARALLEL SAFE
RETURN (SELECT c.valor FROM quorm_fin.cotacao_indice c
         WHERE c.codigo_indice = p_codigo_indice
           AND c.data < date_trunc('day', p_data) + interval '1 day'
         ORDER BY c.data DESC LIMIT 1);
