-- Schema QUORM_FIS: companies and the online accounting's inconsistencies.
CREATE SCHEMA IF NOT EXISTS quorm_fis;

INSERT INTO quorm_compat.oracle_package VALUES ('quorm_fis', 'pkg_inconsistencia_contabil'),
  ('quorm_fis', 'pkg_contabilizacao_online')
ON CONFLICT DO NOTHING;

CREATE TABLE IF NOT EXISTS quorm_fis.empresa (
  codigo_empresa numeric(4) PRIMARY KEY,
  razao_social varchar(100) NOT NULL,
  nome_fantasia varchar(60),
  cnpj varchar(18),
  cidade varchar(60),
  uf varchar(2),
  sif varchar(10),
  logotipo bytea
);
COMMENT ON COLUMN quorm_fis.empresa.logotipo IS 'company logo, a Windows bitmap (BMP) image';

-- Inconsistencies of a failed online accounting, as the list of the error window reads them.
-- Per connection, as Oracle's temporary table: each session sees and clears only its own.
CREATE TABLE IF NOT EXISTS quorm_private.inconsistencia_contabilizacao (
  conexao text NOT NULL DEFAULT quorm_compat.connection_id(),
  codigo_empresa numeric(4),
  data quorm_compat.oradate,
  chave numeric,
  especie varchar(40),
  documento varchar(40),
  descricao_erro text
);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_conexao
  ON quorm_private.inconsistencia_contabilizacao (conexao);
CREATE OR REPLACE VIEW quorm_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM quorm_private.inconsistencia_contabilizacao
   WHERE conexao = quorm_compat.connection_id()
  WITH CASCADED CHECK OPTION;

-- What the accounting of a batch of documents finds wrong; the demo's failing batches live here.
CREATE TABLE IF NOT EXISTS quorm_fis.pendencia_contabil (
  lote numeric NOT NULL,
  item numeric NOT NULL,
  codigo_empresa numeric(4) NOT NULL REFERENCES quorm_fis.empresa,
  data quorm_compat.oradate NOT NULL,
  chave numeric NOT NULL,
  especie varchar(40) NOT NULL,
  documento varchar(40) NOT NULL,
  descricao_erro text NOT NULL,
  PRIMARY KEY (lote, item)
);

-- A failed accounting must leave its batch behind in the session although its transaction rolls
-- back. A session-level advisory lock survives the rollback: class 7301, the batch as object,
-- shared so that sessions failing the same batch never wait for each other.
CREATE OR REPLACE FUNCTION quorm_fis.pkg_contabilizacao_online__contabiliza(p_lote numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  SELECT count(*) INTO n FROM quorm_fis.pendencia_contabil WHERE lote = p_lote;
  IF n > 0 THEN
    -- Held once however often the batch fails, so that one unlock forgets it.
    IF NOT EXISTS (SELECT 1 FROM pg_locks l
                    WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.classid = 7301
                      AND l.objid = p_lote::integer::oid AND l.objsubid = 2 AND l.granted) THEN
      PERFORM pg_advisory_lock_shared(7301, p_lote::integer);
    END IF;
    RAISE EXCEPTION 'CTB_ONLINE: a contabilização on-line do lote % encontrou % inconsistência(s)', p_lote, n
      USING ERRCODE = 'P0001';
  END IF;
END $$;

CREATE OR REPLACE FUNCTION quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia()
RETURNS void LANGUAGE sql VOLATILE
BEGIN ATOMIC
  INSERT INTO quorm_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
    FROM quorm_fis.pendencia_contabil p
   WHERE p.lote IN (SELECT l.objid::text::numeric FROM pg_locks l
                     WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid()
                       AND l.classid = 7301 AND l.objsubid = 2 AND l.granted)
   ORDER BY p.lote, p.item;
END;

CREATE OR REPLACE FUNCTION quorm_fis.pkg_inconsistencia_contabil__zera_inconsistencia()
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT l.objid FROM pg_locks l
            WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid()
              AND l.classid = 7301 AND l.objsubid = 2 AND l.granted LOOP
    PERFORM pg_advisory_unlock_shared(7301, r.objid::text::integer);
  END LOOP;
END $$;
