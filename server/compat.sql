-- Oracle's semantics where a server object can carry them. Everything here lives in quorm_compat,
-- which the database puts first on the search path (pg_catalog is still searched before it, so
-- these only add signatures PostgreSQL lacks or give Oracle's meaning to Oracle-only names).
CREATE SCHEMA IF NOT EXISTS quorm_compat;
GRANT USAGE ON SCHEMA quorm_compat TO PUBLIC;

-- Routines that Oracle keeps in packages become schema.package__routine; the rewriter of the
-- database layer reads this list to tell a three-part routine call from a column reference.
CREATE TABLE IF NOT EXISTS quorm_compat.oracle_package (
  schema_name text NOT NULL,
  package_name text NOT NULL,
  PRIMARY KEY (schema_name, package_name)
);
GRANT SELECT ON quorm_compat.oracle_package TO PUBLIC;

-- Oracle's DUAL.
CREATE TABLE IF NOT EXISTS quorm_compat.dual (
  dummy varchar(1) PRIMARY KEY CHECK (dummy = 'X')
);
INSERT INTO quorm_compat.dual VALUES ('X') ON CONFLICT DO NOTHING;
GRANT SELECT ON quorm_compat.dual TO PUBLIC;

-- Oracle's DATE: date and time to the second. The arithmetic below is defined on the domain only,
-- so plain timestamps keep PostgreSQL's own operators.
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_type t JOIN pg_namespace n ON n.oid = t.typnamespace
                 WHERE n.nspname = 'quorm_compat' AND t.typname = 'oradate') THEN
    CREATE DOMAIN quorm_compat.oradate AS timestamp(0) without time zone;
  END IF;
END $$;

CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(d quorm_compat.oradate, n double precision)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(d quorm_compat.oradate, n numeric)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(d quorm_compat.oradate, n integer)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(n double precision, d quorm_compat.oradate)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(n numeric, d quorm_compat.oradate)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_add_days(n integer, d quorm_compat.oradate)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_sub_days(d quorm_compat.oradate, n double precision)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp - n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_sub_days(d quorm_compat.oradate, n numeric)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp - n * interval '1 day')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.oradate_sub_days(d quorm_compat.oradate, n integer)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp - n * interval '1 day')::quorm_compat.oradate;
-- The difference of two dates is a number of days, fractions included.
CREATE OR REPLACE FUNCTION quorm_compat.oradate_diff(a quorm_compat.oradate, b quorm_compat.oradate)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN trim_scale(round(extract(epoch FROM (a::timestamp - b::timestamp)) / 86400, 12));

DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['integer', 'numeric', 'double precision'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                   WHERE n.nspname = 'quorm_compat' AND o.oprname = '+'
                     AND o.oprleft = 'quorm_compat.oradate'::regtype AND o.oprright = t::regtype) THEN
      EXECUTE format('CREATE OPERATOR quorm_compat.+ (LEFTARG = quorm_compat.oradate, RIGHTARG = %s, '
                     'FUNCTION = quorm_compat.oradate_add_days)', t);
      EXECUTE format('CREATE OPERATOR quorm_compat.+ (LEFTARG = %s, RIGHTARG = quorm_compat.oradate, '
                     'FUNCTION = quorm_compat.oradate_add_days)', t);
      EXECUTE format('CREATE OPERATOR quorm_compat.- (LEFTARG = quorm_compat.oradate, RIGHTARG = %s, '
                     'FUNCTION = quorm_compat.oradate_sub_days)', t);
    END IF;
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'quorm_compat' AND o.oprname = '-'
                   AND o.oprleft = 'quorm_compat.oradate'::regtype
                   AND o.oprright = 'quorm_compat.oradate'::regtype) THEN
    CREATE OPERATOR quorm_compat.- (LEFTARG = quorm_compat.oradate, RIGHTARG = quorm_compat.oradate,
                                    FUNCTION = quorm_compat.oradate_diff);
  END IF;
END $$;

-- SYSDATE: the server's clock at the start of the statement, to the second. A session may pin
-- its own clock with the setting quorm.sysdate (a timestamp), as the clock-check tests do; unset
-- or empty, the real clock runs.
CREATE OR REPLACE FUNCTION quorm_compat.sysdate()
RETURNS quorm_compat.oradate LANGUAGE sql STABLE PARALLEL SAFE
RETURN coalesce(nullif(current_setting('quorm.sysdate', true), '')::timestamp(0),
                date_trunc('second', statement_timestamp()::timestamp))::quorm_compat.oradate;

-- USER: the login, also after SET ROLE (current_user would then name the role).
CREATE OR REPLACE FUNCTION quorm_compat.oracle_user()
RETURNS text LANGUAGE sql STABLE PARALLEL SAFE
RETURN upper(session_user::text);

-- NVL / NVL2 for any pair of compatible types (numeric with integer, text with varchar, ...).
CREATE OR REPLACE FUNCTION quorm_compat.nvl(a anycompatible, b anycompatible)
RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS 'SELECT coalesce(a, b)';
CREATE OR REPLACE FUNCTION quorm_compat.nvl2(x anyelement, a anycompatible, b anycompatible)
RETURNS anycompatible LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS 'SELECT CASE WHEN x IS NOT NULL THEN a ELSE b END';

-- TRUNC of a date: midnight of its day, or the start of the unit a format names.
CREATE OR REPLACE FUNCTION quorm_compat.trunc(d quorm_compat.oradate)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN date_trunc('day', d::timestamp)::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.trunc(d timestamp without time zone)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN date_trunc('day', d)::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.trunc(d quorm_compat.oradate, fmt text)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN date_trunc(CASE upper(fmt)
                    WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'Y' THEN 'year'
                    WHEN 'MM' THEN 'month' WHEN 'MONTH' THEN 'month' WHEN 'MON' THEN 'month'
                    WHEN 'HH' THEN 'hour' WHEN 'HH24' THEN 'hour' WHEN 'MI' THEN 'minute'
                    ELSE 'day' END, d::timestamp)::quorm_compat.oradate;

-- One-argument TO_CHAR: the shortest text of a number, a date in the session's short format.
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x numeric)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN trim_scale(x)::text;
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x double precision)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x::text;
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x integer)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x::text;
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x bigint)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x::text;
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x text)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x;
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x quorm_compat.oradate)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN to_char(x::timestamp, 'DD/MM/YYYY');
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x timestamp without time zone)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN to_char(x, 'DD/MM/YYYY');
CREATE OR REPLACE FUNCTION quorm_compat.to_char(x quorm_compat.oradate, fmt text)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN to_char(x::timestamp, fmt);

-- TO_DATE: Oracle's format letters are PostgreSQL's for the formats the system uses.
CREATE OR REPLACE FUNCTION quorm_compat.to_date(x text, fmt text)
RETURNS quorm_compat.oradate LANGUAGE sql STABLE STRICT PARALLEL SAFE
RETURN to_timestamp(x, fmt)::timestamp::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.to_date(x text)
RETURNS quorm_compat.oradate LANGUAGE sql STABLE STRICT PARALLEL SAFE
RETURN x::timestamp::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.to_date(x timestamp without time zone)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x::quorm_compat.oradate;

-- TO_NUMBER of a text (pg_catalog has only the two-argument form).
CREATE OR REPLACE FUNCTION quorm_compat.to_number(x text)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x::numeric;
CREATE OR REPLACE FUNCTION quorm_compat.to_number(x numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN x;

-- INSTR: position of the n-th occurrence from a start position (negative start: from the end).
CREATE OR REPLACE FUNCTION quorm_compat.instr(s text, sub text, start integer DEFAULT 1, nth integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  pos integer;
  found integer := 0;
  len integer := length(s);
  sublen integer := length(sub);
BEGIN
  IF start = 0 OR nth < 1 OR sublen = 0 THEN RETURN 0; END IF;
  IF start > 0 THEN
    pos := start;
    WHILE pos + sublen - 1 <= len LOOP
      IF substr(s, pos, sublen) = sub THEN
        found := found + 1;
        IF found = nth THEN RETURN pos; END IF;
      END IF;
      pos := pos + 1;
    END LOOP;
  ELSE
    pos := len + start + 1;
    IF pos + sublen - 1 > len THEN pos := len - sublen + 1; END IF;
    WHILE pos >= 1 LOOP
      IF substr(s, pos, sublen) = sub THEN
        found := found + 1;
        IF found = nth THEN RETURN pos; END IF;
      END IF;
      pos := pos - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;
CREATE OR REPLACE FUNCTION quorm_compat.instr(s numeric, sub text, start integer DEFAULT 1, nth integer DEFAULT 1)
RETURNS integer LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN quorm_compat.instr(trim_scale(s)::text, sub, start, nth);

-- SUBSTR and LPAD of a number: Oracle converts the number to text first.
CREATE OR REPLACE FUNCTION quorm_compat.substr(x numeric, start integer, len integer)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN substr(trim_scale(x)::text, start, len);
CREATE OR REPLACE FUNCTION quorm_compat.substr(x numeric, start integer)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN substr(trim_scale(x)::text, start);
CREATE OR REPLACE FUNCTION quorm_compat.lpad(x numeric, len integer, fill text DEFAULT ' ')
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN lpad(trim_scale(x)::text, len, fill);
CREATE OR REPLACE FUNCTION quorm_compat.rpad(x numeric, len integer, fill text DEFAULT ' ')
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN rpad(trim_scale(x)::text, len, fill);

-- ROUND and TRUNC to a number of places of a value that arrived as a floating-point parameter
-- (pg_catalog has them for numeric only).
CREATE OR REPLACE FUNCTION quorm_compat.round(x double precision, places integer)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN round(x::numeric, places);
CREATE OR REPLACE FUNCTION quorm_compat.trunc(x double precision, places integer)
RETURNS numeric LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN trunc(x::numeric, places);

-- Date helpers Oracle has and PostgreSQL lacks.
CREATE OR REPLACE FUNCTION quorm_compat.add_months(d quorm_compat.oradate, n integer)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (d::timestamp + n * interval '1 month')::quorm_compat.oradate;
CREATE OR REPLACE FUNCTION quorm_compat.last_day(d quorm_compat.oradate)
RETURNS quorm_compat.oradate LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN (date_trunc('month', d::timestamp) + interval '1 month - 1 day'
        + (d::timestamp - date_trunc('day', d::timestamp)))::quorm_compat.oradate;

-- Identity of a connection: a reused process id never matches an ended connection, because the
-- backend's start time is part of it.
CREATE OR REPLACE FUNCTION quorm_compat.connection_key(pid integer, backend_start timestamptz)
RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
SET search_path = pg_catalog
RETURN pid::text || '@' || to_char(backend_start AT TIME ZONE 'UTC', 'YYYYMMDDHH24MISS.US');
GRANT EXECUTE ON FUNCTION quorm_compat.connection_key(integer, timestamptz) TO PUBLIC;

-- This connection's identity. SECURITY DEFINER so that it also works after SET ROLE, where the
-- statistics view would hide the login's own backend from the role.
CREATE OR REPLACE FUNCTION quorm_compat.connection_id()
RETURNS text LANGUAGE sql STABLE PARALLEL RESTRICTED SECURITY DEFINER
SET search_path = pg_catalog
RETURN (SELECT quorm_compat.connection_key(pg_backend_pid(), a.backend_start)
          FROM pg_stat_get_activity(pg_backend_pid()) a);
GRANT EXECUTE ON FUNCTION quorm_compat.connection_id() TO PUBLIC;

-- Deletes the rows that ended connections left in the per-connection tables (every table of
-- quorm_private with a column conexao). A live connection's rows are never touched: each delete
-- reads the list of live backends afresh after its own snapshot, so a row it sees was written by
-- a backend that either is in that list or has ended.
CREATE OR REPLACE FUNCTION quorm_compat.purge_ended_connections()
RETURNS bigint LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
DECLARE
  t regclass;
  n bigint;
  total bigint := 0;
BEGIN
  FOR t IN SELECT c.oid::regclass FROM pg_class c
             JOIN pg_namespace s ON s.oid = c.relnamespace
             JOIN pg_attribute a ON a.attrelid = c.oid AND a.attname = 'conexao' AND NOT a.attisdropped
            WHERE s.nspname = 'quorm_private' AND c.relkind = 'r' LOOP
    PERFORM pg_stat_clear_snapshot();
    EXECUTE format('DELETE FROM %s p WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a '
                   'WHERE a.pid IS NOT NULL AND a.backend_start IS NOT NULL '
                   'AND quorm_compat.connection_key(a.pid, a.backend_start) = p.conexao)', t);
    GET DIAGNOSTICS n = ROW_COUNT;
    total := total + n;
  END LOOP;
  RETURN total;
END $$;
REVOKE ALL ON FUNCTION quorm_compat.purge_ended_connections() FROM PUBLIC;

-- SET ROLE ... IDENTIFIED BY. The check of a role's password: true only for the right password of
-- a role the login may enable. Failures are logged (login, role, connection; never the password)
-- and slowed down; after 5 failures of a login in 15 minutes every check of that login is refused
-- until they are 15 minutes old. A right password forgets the login's failures.
CREATE OR REPLACE FUNCTION quorm_compat.check_role_password(role_name text, password text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
DECLARE
  v_role text := lower(check_role_password.role_name);
  v_login text := session_user;
  v_recent integer;
  v_ok boolean;
BEGIN
  SELECT count(*) INTO v_recent FROM quorm_private.role_password_failure f
   WHERE f.login = v_login AND f.failed_at > clock_timestamp() - interval '15 minutes';
  IF v_recent >= 5 THEN
    RAISE LOG 'role password check refused: role %, login %, connection %: % failed checks in 15 minutes',
      v_role, v_login, quorm_compat.connection_id(), v_recent;
    RAISE EXCEPTION 'ORA-28000: too many failed password checks of the role % by %; try again in 15 minutes',
      upper(v_role), upper(v_login) USING ERRCODE = '28000';
  END IF;
  v_ok := coalesce((SELECT r.password_hash = public.crypt(password, r.password_hash)
                      FROM quorm_private.role_password r
                     WHERE r.role_name = v_role
                       AND (EXISTS (SELECT 1 FROM quorm_private.role_grantee g
                                     WHERE g.role_name = v_role AND g.login = v_login)
                            OR pg_has_role(v_login, r.role_name, 'MEMBER'))), false);
  IF v_ok THEN
    DELETE FROM quorm_private.role_password_failure f WHERE f.login = v_login;
    RETURN true;
  END IF;
  INSERT INTO quorm_private.role_password_failure (login, role_name, checked_by)
  VALUES (v_login, v_role, quorm_compat.connection_id());
  RAISE LOG 'role password check failed: role %, login %, connection %, failure % in 15 minutes',
    v_role, v_login, quorm_compat.connection_id(), v_recent + 1;
  PERFORM pg_sleep(least(0.2 * (v_recent + 1), 2.0));
  RETURN false;
END $$;
REVOKE ALL ON FUNCTION quorm_compat.check_role_password(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION quorm_compat.check_role_password(text, text) TO demo, demo2, quorm_user;

-- Revokes at commit the memberships that enable_role granted in the transaction.
CREATE OR REPLACE FUNCTION quorm_compat.revoke_pending_role_grant()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog
AS $$
BEGIN
  EXECUTE format('REVOKE %I FROM %I', NEW.role_name, NEW.login);
  DELETE FROM quorm_private.role_grant_pending p WHERE p.role_name = NEW.role_name AND p.login = NEW.login;
  RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION quorm_compat.revoke_pending_role_grant() FROM PUBLIC;
DROP TRIGGER IF EXISTS revoke_at_commit ON quorm_private.role_grant_pending;
CREATE CONSTRAINT TRIGGER revoke_at_commit AFTER INSERT ON quorm_private.role_grant_pending
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION quorm_compat.revoke_pending_role_grant();

-- Enables a password-protected role for this connection, inside one transaction: checks the
-- password, makes the login a member for as long as the transaction lasts (the SET ROLE that
-- follows in it needs that) and purges what ended connections left behind. The membership is
-- revoked when the transaction commits, so no other connection ever sees it; the role stays set on
-- this connection. False for a wrong password.
CREATE OR REPLACE FUNCTION quorm_compat.enable_role(role_name text, password text)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog
AS $$
DECLARE
  v_role text := lower(enable_role.role_name);
BEGIN
  IF NOT quorm_compat.check_role_password(v_role, password) THEN
    RETURN false;
  END IF;
  PERFORM quorm_compat.purge_ended_connections();
  IF NOT pg_has_role(session_user, v_role, 'MEMBER') THEN
    EXECUTE format('GRANT %I TO %I', v_role, session_user);
    INSERT INTO quorm_private.role_grant_pending VALUES (v_role, session_user);
  END IF;
  RETURN true;
END $$;
REVOKE ALL ON FUNCTION quorm_compat.enable_role(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION quorm_compat.enable_role(text, text) TO demo, demo2, quorm_user;
