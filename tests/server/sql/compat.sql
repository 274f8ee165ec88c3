-- Oracle semantics carried by quorm_compat.
\ir assert.inc
BEGIN;

SELECT pg_temp.eq((SELECT count(*) FROM dual), 1::bigint, 'dual has one row');
SELECT pg_temp.eq((SELECT dummy FROM dual), 'X', 'dual.dummy');

-- NVL over mixed but compatible types, NVL2.
SELECT pg_temp.eq(nvl(NULL::numeric, 0), 0::numeric, 'nvl numeric, integer');
SELECT pg_temp.eq(nvl(2.5::numeric, 0), 2.5::numeric, 'nvl keeps a value');
SELECT pg_temp.eq(nvl(NULL::varchar, 'x'), 'x'::text, 'nvl varchar, unknown');
SELECT pg_temp.eq(nvl(NULL::quorm_compat.oradate, timestamp '2026-01-02 03:04:05')::timestamp,
                  timestamp '2026-01-02 03:04:05', 'nvl date, timestamp');
SELECT pg_temp.eq(nvl2(NULL::integer, 'a', 'b'), 'b', 'nvl2 null');
SELECT pg_temp.eq(nvl2(0, 'a', 'b'), 'a', 'nvl2 value');

-- Dates: the domain drops fractional seconds; arithmetic in days on the domain only.
CREATE TEMP TABLE d (v quorm_compat.oradate);
INSERT INTO d VALUES ('2026-11-30 23:59:51.4');
SELECT pg_temp.eq((SELECT v::timestamp FROM d), timestamp '2026-11-30 23:59:51', 'no fractional seconds');
SELECT pg_temp.eq((SELECT (v + 1)::timestamp FROM d), timestamp '2026-12-01 23:59:51', 'date + integer');
SELECT pg_temp.eq((SELECT (v - 1)::timestamp FROM d), timestamp '2026-11-29 23:59:51', 'date - integer');
SELECT pg_temp.eq((SELECT (v + 0.5)::timestamp FROM d), timestamp '2026-12-01 11:59:51', 'date + numeric');
SELECT pg_temp.eq((SELECT (v + 0.25::float8)::timestamp FROM d), timestamp '2026-12-01 05:59:51', 'date + float');
SELECT pg_temp.eq((SELECT (2 + v)::timestamp FROM d), timestamp '2026-12-02 23:59:51', 'integer + date');
SELECT pg_temp.eq((SELECT pg_typeof(v + 1) FROM d), 'quorm_compat.oradate'::regtype, 'date + n stays a date');
SELECT pg_temp.eq((SELECT v - '2026-11-29 11:59:51'::quorm_compat.oradate FROM d), 1.5::numeric, 'date - date in days');
-- The last day of a period up to 0.99999 of a day after midnight (23:59:59).
SELECT pg_temp.eq((trunc(timestamp '2026-11-30 17:00') + 0.99999)::timestamp, timestamp '2026-11-30 23:59:59',
                  'trunc(date) + 0.99999');
SELECT pg_temp.eq(('2026-11-30'::quorm_compat.oradate + 0.9999)::timestamp, timestamp '2026-11-30 23:59:51',
                  'date + 0.9999');
-- Plain timestamps keep PostgreSQL's arithmetic.
SELECT pg_temp.eq(pg_typeof(timestamp '2026-01-02' - timestamp '2026-01-01'), 'interval'::regtype, 'timestamp - timestamp');
SELECT pg_temp.eq(timestamp '2026-01-01' + interval '1 day', timestamp '2026-01-02', 'timestamp + interval');
-- A parameter bound as a timestamp plus a number of days (:DATA_FINAL + 0.9999) becomes a date.
SELECT pg_temp.eq((timestamp '2026-01-01' + 0.5)::timestamp, timestamp '2026-01-01 12:00', 'timestamp + days');
-- A parameter bound as a timestamp compares with a date column.
SELECT pg_temp.eq((SELECT count(*) FROM d WHERE v BETWEEN timestamp '2026-11-30' AND timestamp '2026-11-30 23:59:51'),
                  1::bigint, 'timestamp bounds');
SELECT pg_temp.eq((SELECT count(*) FROM d WHERE v BETWEEN timestamp '2026-11-30' AND timestamp '2026-11-30 23:59:50'),
                  0::bigint, 'timestamp bounds, one second short');

-- TRUNC of a date, with and without a format.
SELECT pg_temp.eq(trunc('2026-11-30 17:45:12'::quorm_compat.oradate)::timestamp, timestamp '2026-11-30', 'trunc date');
SELECT pg_temp.eq(trunc('2026-11-30 17:45:12'::quorm_compat.oradate, 'MM')::timestamp, timestamp '2026-11-01', 'trunc MM');
SELECT pg_temp.eq(trunc(12.7::numeric), 12::numeric, 'trunc of a number is untouched');
SELECT pg_temp.eq(round(2.675::float8 * 3, 2), 8.03::numeric, 'round of a float to places');
SELECT pg_temp.eq(trunc(2.679::float8, 2), 2.67::numeric, 'trunc of a float to places');

-- SYSDATE: a date without fractional seconds, close to now.
SELECT pg_temp.eq(pg_typeof(sysdate()), 'quorm_compat.oradate'::regtype, 'sysdate type');
SELECT pg_temp.eq(abs(extract(epoch FROM sysdate()::timestamp - localtimestamp)) < 2, true, 'sysdate is now');
SELECT pg_temp.eq(extract(microseconds FROM sysdate()::timestamp)::integer % 1000000, 0, 'sysdate whole seconds');

-- One-argument TO_CHAR and friends.
SELECT pg_temp.eq(to_char(12.50::numeric), '12.5', 'to_char numeric');
SELECT pg_temp.eq(to_char(7), '7', 'to_char integer');
SELECT pg_temp.eq(to_char('abc'), 'abc', 'to_char text');
SELECT pg_temp.eq(to_char('2026-03-04 05:06:07'::quorm_compat.oradate), '04/03/2026', 'to_char date');
SELECT pg_temp.eq(to_char(5::numeric, '09'), ' 05', 'to_char with a format is PostgreSQL''s (sign position)');
SELECT pg_temp.eq(to_date('25/12/2026', 'DD/MM/YYYY')::timestamp, timestamp '2026-12-25', 'to_date');
SELECT pg_temp.eq(to_number('12.5'), 12.5::numeric, 'to_number');
SELECT pg_temp.eq(lpad(7::numeric, 3, '0'), '007', 'lpad of a number');
SELECT pg_temp.eq(substr(12345::numeric, 2, 3), '234', 'substr of a number');
SELECT pg_temp.eq(add_months('2026-01-31'::quorm_compat.oradate, 1)::timestamp, timestamp '2026-02-28', 'add_months');
SELECT pg_temp.eq(last_day('2026-02-10 08:00'::quorm_compat.oradate)::timestamp, timestamp '2026-02-28 08:00', 'last_day');

-- INSTR, a table of cases: text, search, start, occurrence, expected.
SELECT pg_temp.eq(instr(s, sub, st, nth), expected, format('instr(%L, %L, %s, %s)', s, sub, st, nth))
  FROM (VALUES ('CORPORATE FLOOR', 'OR', 1, 1, 2),
               ('CORPORATE FLOOR', 'OR', 3, 2, 14),
               ('CORPORATE FLOOR', 'OR', -3, 2, 2),
               ('CORPORATE FLOOR', 'OR', -1, 1, 14),
               ('CORPORATE FLOOR', 'XY', 1, 1, 0),
               ('AAA', 'AA', 1, 2, 2),
               ('ABC', 'C', 0, 1, 0)) AS t(s, sub, st, nth, expected);
SELECT pg_temp.eq(instr('a;b', ';'), 2, 'instr two arguments');

-- USER is the login even after SET ROLE (the membership is granted as enable_role grants it, for
-- this transaction only).
GRANT quorm_user TO demo;
SET SESSION AUTHORIZATION demo;
SET ROLE quorm_user;
SELECT pg_temp.eq(oracle_user(), 'DEMO', 'oracle_user after SET ROLE');
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- Package routines are listed for the statement rewriter.
SELECT pg_temp.eq((SELECT count(*) FROM quorm_compat.oracle_package p
                    WHERE NOT EXISTS (SELECT 1 FROM pg_proc f JOIN pg_namespace n ON n.oid = f.pronamespace
                                       WHERE n.nspname = p.schema_name
                                         AND f.proname LIKE p.package_name || '\_\_%')), 0::bigint,
                  'every listed package has routines');
SELECT pg_temp.eq((SELECT count(*) FROM pg_proc f JOIN pg_namespace n ON n.oid = f.pronamespace
                    WHERE n.nspname LIKE 'quorm%' AND f.proname LIKE '%\_\_%'
                      AND NOT EXISTS (SELECT 1 FROM quorm_compat.oracle_package p
                                       WHERE p.schema_name = n.nspname
                                         AND f.proname LIKE p.package_name || '\_\_%')), 0::bigint,
                  'every package routine is listed');
ROLLBACK;
