-- Session routines, access rights, error texts, prices and indexes.
\ir assert.inc
BEGIN;

-- Current company, per session: Null until set.
SELECT pg_temp.eq(quorm.pkg_quorm__get_empresa(), NULL::numeric, 'no company before SET_EMPRESA');
SELECT quorm.pkg_quorm__set_empresa(3);
SELECT pg_temp.eq(quorm.pkg_quorm__get_empresa(), 3::numeric, 'company after SET_EMPRESA');
SELECT quorm.pkg_quorm__set_empresa(1::float8);
SELECT pg_temp.eq(quorm.pkg_quorm__get_empresa(), 1::numeric, 'company bound as a float');

-- Language settings: dates typed dd/mm/yyyy.
SET datestyle = 'ISO, MDY';
SELECT quorm.set_nls_parameters();
SELECT pg_temp.eq('05/11/2026'::timestamp, timestamp '2026-11-05', 'dd/mm/yyyy after SET_NLS_PARAMETERS');

-- Companies and rights by login (demo sees 1 to 3, demo2 only 1), with the role enabled (the
-- membership granted for this transaction only, as enable_role grants it).
GRANT quorm_user TO demo, demo2;
SET SESSION AUTHORIZATION demo;
SET ROLE quorm_user;
SELECT pg_temp.eq(string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa), '1,2,3', 'companies of demo')
  FROM quorm_fis.empresa WHERE quorm.permissao_empresa(codigo_empresa) = 1;
SELECT pg_temp.eq(quorm.permite_acesso('print', 'F_RConsumoObjetoCusto'), 1::numeric, 'demo may print');
SELECT pg_temp.eq(quorm.permite_acesso('PRINT', 'f_rconsumoobjetocusto'), 1::numeric, 'rights ignore case');
SELECT pg_temp.eq(quorm.permite_acesso('export', 'F_RConsumoObjetoCusto'), 0::numeric, 'other action');
RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION demo2;
SET ROLE quorm_user;
SELECT pg_temp.eq(string_agg(codigo_empresa::text, ',' ORDER BY codigo_empresa), '1', 'companies of demo2')
  FROM quorm_fis.empresa WHERE quorm.permissao_empresa(codigo_empresa) = 1;
SELECT pg_temp.eq(quorm.permite_acesso('print', 'F_RConsumoObjetoCusto'), 0::numeric, 'demo2 may not print');
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- Error texts: a table of server messages and what the user reads.
SELECT pg_temp.eq(quorm.pkg_erro__mensagem_erro(msg), expected, msg)
  FROM (VALUES
    ('ERROR:  permission denied for table empresa', 'Você não possui permissão para executar esta operação. Procure o administrador do sistema.'),
    ('ORA-01031: insufficient privileges', 'Você não possui permissão para executar esta operação. Procure o administrador do sistema.'),
    (E'ERROR:  duplicate key value violates unique constraint "empresa_pkey"\nDETAIL:  Key (codigo_empresa)=(1) already exists.',
     'Já existe um registro com estes dados. Verifique as informações que não podem se repetir.'),
    ('ERROR:  update or delete on table "familia" violates foreign key constraint "grupo_fk" on table "grupo"' || E'\nDETAIL:  Key (codigo_familia)=(10) is still referenced from table "grupo".',
     'Este registro não pode ser excluído ou alterado, pois está sendo utilizado em outro cadastro.'),
    ('ERROR:  insert or update on table "grupo" violates foreign key constraint "grupo_fk"' || E'\nDETAIL:  Key (codigo_familia)=(99) is not present in table "familia".',
     'Registro relacionado não encontrado. Verifique os códigos informados.'),
    ('update or delete on table "familia" violates foreign key constraint "grupo_fk" on table "grupo"',
     'Este registro não pode ser excluído ou alterado, pois está sendo utilizado em outro cadastro.'),
    ('insert or update on table "grupo" violates foreign key constraint "grupo_fk"',
     'Registro relacionado não encontrado. Verifique os códigos informados.'),
    ('Database connection is closed', 'A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.'),
    ('ERROR:  value too long for type character varying(2)', 'O valor informado é maior que o permitido para o campo.'),
    ('ERROR:  numeric field overflow', 'O valor informado é maior que o permitido para o campo.'),
    (E'server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally',
     'A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.'),
    ('no connection to the server', 'A conexão com o banco de dados foi perdida. Feche o sistema e conecte-se novamente.'),
    (E'ERROR:  Objeto de custo bloqueado\nCONTEXT:  PL/pgSQL function f() line 3 at RAISE', 'Objeto de custo bloqueado'),
    (E'ORA-20001: Lote fechado\nORA-06512: at line 1', 'Lote fechado'),
    ('Mensagem sem prefixo', 'Mensagem sem prefixo'),
    ('', '')) AS t(msg, expected);
SELECT pg_temp.eq(quorm.pkg_erro__mensagem_erro(NULL), '', 'no message');

-- Accounting inconsistencies: a failed batch leaves its inconsistencies in the session, also
-- through the rollback of the failing statement; the reset forgets them.
INSERT INTO quorm_fis.pendencia_contabil VALUES
  (90, 1, 1, '2026-11-05', 1, 'NOTA FISCAL ENTRADA', 'NF 1', 'Conta sem centro de custo'),
  (90, 2, 1, '2026-11-04', 2, 'REQUISIÇÃO', 'REQ 1', 'Período fechado');
SELECT pg_temp.eq(pg_temp.error_of('SELECT quorm_fis.pkg_contabilizacao_online__contabiliza(90)') LIKE 'CTB_ONLINE%',
                  true, 'a failing accounting names CTB_ONLINE');
SELECT pg_temp.eq(pg_temp.error_of('SELECT quorm_fis.pkg_contabilizacao_online__contabiliza(90)') LIKE 'CTB_ONLINE%',
                  true, 'the same batch failing again');
SELECT pg_temp.eq(pg_temp.error_of('SELECT quorm_fis.pkg_contabilizacao_online__contabiliza(91)'), NULL,
                  'a batch without inconsistencies is accounted');
SELECT quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia();
SELECT pg_temp.eq(string_agg(documento, ',' ORDER BY data), 'REQ 1,NF 1', 'inconsistencies written')
  FROM quorm_fis.inconsistencia_contabilizacao;
SELECT quorm_fis.pkg_inconsistencia_contabil__zera_inconsistencia();
DELETE FROM quorm_fis.inconsistencia_contabilizacao;
SELECT quorm_fis.pkg_inconsistencia_contabil__grava_inconsistencia();
SELECT pg_temp.eq((SELECT count(*) FROM quorm_fis.inconsistencia_contabilizacao), 0::bigint, 'nothing after the reset');

-- Last entry price and average cost, on a material of its own: entries in two companies and
-- warehouses, one of them a direct application.
INSERT INTO quorm_mat.material VALUES (99001, 'MATERIAL DE TESTE', 20, 1, 'UN', 'M', 1);
INSERT INTO quorm_mat.nota_entrada VALUES
  (990001, 1, 1, 1, NULL, 'F', '2026-10-01', 'T'),
  (990002, 2, 3, 1, NULL, 'F', '2026-10-10', 'T'),
  (990003, 3, 1, 2, NULL, 'F', '2026-10-20 15:00', 'T');
INSERT INTO quorm_mat.conta_corrente_estoque VALUES
  (99000101, 99001, 1, 'E', '2026-10-01', '2026-10-01', 10, 2.00, 'NF 1', 'T', NULL),
  (99000201, 99001, 5, 'E', '2026-10-10', '2026-10-10', 30, 3.00, 'NF 2', 'T', NULL);
INSERT INTO quorm_mat.item_entrada VALUES
  (990001, 1, 99001, 1, 10, 2.00, 0, 99000101),
  (990002, 1, 99001, 5, 30, 3.00, 0, 99000201),
  (990003, 1, 99001, 2, 1, 9.00, 1, NULL);
SELECT pg_temp.eq(quorm_mat.f_valor_ultima_entrada(99001, dt::timestamp, emp, alm, tipo), expected,
                  format('last entry %s %s %s %s', dt, emp, alm, tipo))
  FROM (VALUES ('2026-09-30', 0, 0, 'A', 0.00),
               ('2026-10-01', 0, 0, 'A', 2.00),
               ('2026-10-15', 0, 0, 'A', 3.00),
               ('2026-10-15', 1, 0, 'A', 2.00),
               ('2026-10-15', 0, 1, 'A', 2.00),
               ('2026-10-15', 3, 1, 'A', 0.00),
               ('2026-10-20', 0, 0, 'A', 9.00),
               ('2026-10-20', 0, 0, 'E', 3.00),
               ('2026-10-20', 1, 2, 'A', 9.00)) AS t(dt, emp, alm, tipo, expected);
SELECT pg_temp.eq(quorm_mat.f_valor_ultima_entrada(99001, timestamp '2026-10-20'), 9.00::numeric, 'two arguments');
SELECT pg_temp.eq(quorm_mat.f_valor_ultima_entrada(99001, '2026-10-20'::quorm_compat.oradate, 0, 0, 'A'), 9.00::numeric,
                  'a date column as the date');
SELECT pg_temp.eq(quorm_mat.custo_medio(99001, timestamp '2026-10-15', 0), 2.7500::numeric, 'average of both companies');
SELECT pg_temp.eq(quorm_mat.custo_medio(99001, timestamp '2026-10-15', 1), 2.0000::numeric, 'average of company 1');
SELECT pg_temp.eq(quorm_mat.custo_medio(99001, timestamp '2026-09-15', 0), NULL::numeric, 'no entry yet');

-- Index values: the latest quote up to the day; none before the first quote.
INSERT INTO quorm_fin.indice VALUES (99, 'ÍNDICE DE TESTE');
INSERT INTO quorm_fin.cotacao_indice VALUES (99, '2026-10-01', 1.5), (99, '2026-10-05', 1.75);
SELECT pg_temp.eq(quorm_fin.valor_indice(99, dt::timestamp), expected, 'index at ' || dt)
  FROM (VALUES ('2026-09-30', NULL), ('2026-10-01', 1.5), ('2026-10-04 23:00', 1.5),
               ('2026-10-05', 1.75), ('2027-01-01', 1.75)) AS t(dt, expected);
SELECT pg_temp.eq(quorm_fin.valor_indice(NULL, timestamp '2026-10-05'), NULL::numeric, 'no index');

-- The role password is checked against its hash only.
SELECT pg_temp.eq(quorm_compat.check_role_password('quorm_user', 'wrong'), false, 'wrong role password');
SELECT pg_temp.eq(quorm_compat.check_role_password('no_such_role', ''), false, 'unknown role');
SELECT pg_temp.eq((SELECT password_hash LIKE '$2a$%' FROM quorm_private.role_password WHERE role_name = 'quorm_user'),
                  true, 'role password stored as a bcrypt hash');
ROLLBACK;
