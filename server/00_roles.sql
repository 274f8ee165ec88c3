-- Logins and roles. Passwords arrive in psql's environment from scripts/db (generated per
-- cluster); statements are kept out of the server log so that no password lands there.
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
\getenv demo_password QUORM_DEMO_PASSWORD
\getenv demo2_password QUORM_DEMO2_PASSWORD
\getenv role_password QUORM_USER_ROLE_PASSWORD

SELECT 'CREATE ROLE demo LOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'demo') \gexec
SELECT 'CREATE ROLE demo2 LOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'demo2') \gexec
SELECT 'CREATE ROLE quorm_user NOLOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quorm_user') \gexec

ALTER ROLE demo LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD :'demo_password';
ALTER ROLE demo2 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD :'demo2_password';
ALTER ROLE quorm_user NOLOGIN NOSUPERUSER;
-- The logins are not members of quorm_user: without the role enabled by its password (Oracle's
-- password-protected role) they hold none of its privileges, and a plain SET ROLE is refused.
-- Who may enable the role is listed in quorm_private.role_grantee (below).
SELECT format('REVOKE quorm_user FROM %I', r.rolname)
  FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member
 WHERE m.roleid = 'quorm_user'::regrole AND r.rolname IN ('demo', 'demo2') \gexec

REVOKE ALL ON DATABASE quorm FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE quorm TO demo, demo2, quorm_user;
REVOKE CREATE ON SCHEMA public FROM PUBLIC;

-- Oracle resolves unqualified names of its built-in functions first; quorm_compat carries ours.
ALTER DATABASE quorm SET search_path = quorm_compat, public;
ALTER ROLE demo IN DATABASE quorm SET search_path = quorm_compat, public;
ALTER ROLE demo2 IN DATABASE quorm SET search_path = quorm_compat, public;
ALTER ROLE quorm_user IN DATABASE quorm SET search_path = quorm_compat, public;
-- Dates typed as dd/mm/yyyy (the plug-ins' short date format) convert as the Brazilian server does.
ALTER DATABASE quorm SET datestyle = 'ISO, DMY';

CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;

-- Role passwords of Oracle's SET ROLE ... IDENTIFIED BY, kept only as hashes.
CREATE SCHEMA IF NOT EXISTS quorm_private;
REVOKE ALL ON SCHEMA quorm_private FROM PUBLIC;
CREATE TABLE IF NOT EXISTS quorm_private.role_password (
  role_name text PRIMARY KEY,
  password_hash text NOT NULL
);
INSERT INTO quorm_private.role_password (role_name, password_hash)
VALUES ('quorm_user', public.crypt(:'role_password', public.gen_salt('bf', 6)))
ON CONFLICT (role_name) DO UPDATE SET password_hash = excluded.password_hash;

-- The logins that may enable a password-protected role with its password.
CREATE TABLE IF NOT EXISTS quorm_private.role_grantee (
  role_name text NOT NULL,
  login text NOT NULL,
  PRIMARY KEY (role_name, login)
);
INSERT INTO quorm_private.role_grantee VALUES ('quorm_user', 'demo'), ('quorm_user', 'demo2')
ON CONFLICT DO NOTHING;

-- Failed password checks, for slowing down and refusing guesses (never the password tried).
CREATE TABLE IF NOT EXISTS quorm_private.role_password_failure (
  login text NOT NULL,
  role_name text NOT NULL,
  checked_by text NOT NULL,  -- the connection that tried
  failed_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX IF NOT EXISTS role_password_failure_login ON quorm_private.role_password_failure (login, failed_at);

-- A membership granted for SET ROLE lives only inside the transaction that enables the role: the
-- row noted here revokes it when that transaction commits.
CREATE TABLE IF NOT EXISTS quorm_private.role_grant_pending (
  role_name text NOT NULL,
  login text NOT NULL
);
