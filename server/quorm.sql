-- Schema QUORM: session hand-off, code lists, configuration, users' companies and access rights,
-- and the session routines (current company, language settings, error texts).
CREATE SCHEMA IF NOT EXISTS quorm;
CREATE SCHEMA IF NOT EXISTS quorm_private;
REVOKE ALL ON SCHEMA quorm_private FROM PUBLIC;

INSERT INTO quorm_compat.oracle_package VALUES ('quorm', 'pkg_quorm'), ('quorm', 'pkg_erro')
ON CONFLICT DO NOTHING;

-- Per-connection rows: the base tables carry the writer's connection id; the views in quorm show
-- and change only the rows of the connection that reads them, as Oracle's temporary tables do.
CREATE TABLE IF NOT EXISTS quorm_private.quorm_session (
  conexao text NOT NULL DEFAULT quorm_compat.connection_id(),
  name varchar(200) NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX IF NOT EXISTS quorm_session_conexao ON quorm_private.quorm_session (conexao, n_value);
CREATE OR REPLACE VIEW quorm.quorm_session WITH (security_barrier) AS
  SELECT name, c_value, n_value FROM quorm_private.quorm_session
   WHERE conexao = quorm_compat.connection_id()
  WITH CASCADED CHECK OPTION;

CREATE TABLE IF NOT EXISTS quorm_private.clausula_in (
  conexao text NOT NULL DEFAULT quorm_compat.connection_id(),
  chave numeric NOT NULL,
  numero numeric,
  data quorm_compat.oradate,
  caracter varchar(4000)
);
CREATE INDEX IF NOT EXISTS clausula_in_conexao ON quorm_private.clausula_in (conexao, chave, numero);
CREATE OR REPLACE VIEW quorm.clausula_in WITH (security_barrier) AS
  SELECT chave, numero, data, caracter FROM quorm_private.clausula_in
   WHERE conexao = quorm_compat.connection_id()
  WITH CASCADED CHECK OPTION;

-- The system's configuration: one row, one column per setting.
CREATE TABLE IF NOT EXISTS quorm.config_quorm (
  id numeric PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  plano_contas_unificado numeric,
  nome_sistema varchar(60)
);

-- Which companies each database user may see.
CREATE TABLE IF NOT EXISTS quorm.usuario_empresa (
  usuario varchar(30) NOT NULL,
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Rights of a user to an action (such as 'print') on a window, by the window's component name.
CREATE TABLE IF NOT EXISTS quorm.direito_acesso (
  usuario varchar(30) NOT NULL,
  nome_form varchar(100) NOT NULL,
  acao varchar(30) NOT NULL,
  PRIMARY KEY (usuario, nome_form, acao)
);

-- 1 when the login holds the right to the action on the window, else 0 (names match in any case).
CREATE OR REPLACE FUNCTION quorm.permite_acesso(p_acao text, p_nome_form text)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog
RETURN CASE WHEN EXISTS (SELECT 1 FROM quorm.direito_acesso d
                          WHERE upper(d.usuario) = upper(session_user::text)
                            AND upper(d.nome_form) = upper(p_nome_form)
                            AND upper(d.acao) = upper(p_acao)) THEN 1 ELSE 0 END;

-- QUORM.PKG_QUORM: the session's current company, kept per connection.
CREATE OR REPLACE FUNCTION quorm.pkg_quorm__set_empresa(p_codigo_empresa numeric)
RETURNS void LANGUAGE sql VOLATILE
BEGIN ATOMIC
  SELECT set_config('quorm.empresa', coalesce(p_codigo_empresa::text, ''), false);
END;
CREATE OR REPLACE FUNCTION quorm.pkg_quorm__get_empresa()
RETURNS numeric LANGUAGE sql STABLE
RETURN nullif(current_setting('quorm.empresa', true), '')::numeric;

-- QUORM.SET_NLS_PARAMETERS: the Brazilian session settings (dates as dd/mm/yyyy).
CREATE OR REPLACE FUNCTION quorm.set_nls_parameters()
RETURNS void LANGUAGE sql VOLATILE
BEGIN ATOMIC
  SELECT set_config('datestyle', 'ISO, DMY', false);
  SELECT set_config('quorm.nls_language', 'BRAZILIAN PORTUGUESE', false);
  SELECT set_config('quorm.nls_territory', 'BRAZIL', false);
END;

-- QUORM.PERMISSAO_EMPRESA: 1 when the login may see the company, else 0.
CREATE OR REPLACE FUNCTION quorm.permissao_empresa(p_codigo_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER PARALLEL SAFE
SET search_path = pg_catalog
RETURN CASE WHEN EXISTS (SELECT 1 FROM quorm.usuario_empresa u
                          WHERE upper(u.usuario) = upper(session_user::text)
                            AND u.codigo_empresa = p_codigo_empresa) THEN 1 ELSE 0 END;

-- QUORM.PKG_ERRO.MENSAGEM_ERRO: the text shown to the user for a server failure.
CREATE OR REPLACE FUNCTION quorm.pkg_erro__mensagem_erro(p_mensagem text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text := coalesce(p_mensagem, '');
  l text := lower(coalesce(p_mensagem, ''));
BEGIN
  IF l ~ '(permission denied|must be owner|insufficient privilege|ora-01031|ora-00942|ora-01749)' THEN
    RETURN 'Você não possui permissão para executar esta operação. Procure o administrador do sistema.';
  ELSIF l ~ '(duplicate key value|violates unique constraint|ora-00001)' THEN
    RETURN 'Já existe um registro com estes dados. Verifique as informações que não podem se repetir.';
  ELSIF l ~ '(is still referenced from table|update or delete on table .* violates foreign key|ora-02292)' THEN
    RETURN 'Este registro não pode ser excluído ou alterado, pois está sendo utilizado em outro cadastro.';
  ELSIF l ~ '(violates foreign key constraint|is not present in table|ora-02291)' THEN
    RETURN 'Registro relacionado não encontrado. Verifique os códigos informados.';
  ELSIF l ~ '(value too long|numeric field overflow|out of range|ora-12899|ora-01438|ora-01401)' THEN
    RETURN 'O valor informado é maior que o permitido para o campo.';
  ELSIF l ~ '(server closed the connection|terminating connection|no connection to the server|connection to server|could not connect|could not receive data|could not send data|connection is closed|connection closed|ora-03113|ora-03114|ora-12541|ora-03135)' THEN
    RETURN 'A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.';
  END IF;
  -- Anything else: the message itself, without the server's prefixes and trailing detail lines.
  m := regexp_replace(m, E'\\n(DETAIL|HINT|CONTEXT|DETALHE|DICA|CONTEXTO|QUERY|LINE \\d+):.*$', '', 's');
  m := regexp_replace(m, E'\\nORA-06512:.*$', '', 's');
  LOOP
    EXIT WHEN m !~* '^\s*(ERROR|ERRO|FATAL|PANIC|ORA-\d{5}|[A-Z0-9]{5}):\s*';
    m := regexp_replace(m, '^\s*(ERROR|ERRO|FATAL|PANIC|ORA-\d{5}|[A-Z0-9]{5}):\s*', '', 'i');
  END LOOP;
  RETURN btrim(m, E' \t\r\n');
END $$;

-- The data module binds the company as a floating-point number.
CREATE OR REPLACE FUNCTION quorm.pkg_quorm__set_empresa(p_codigo_empresa double precision)
RETURNS void LANGUAGE sql VOLATILE
RETURN quorm.pkg_quorm__set_empresa(p_codigo_empresa::numeric);
