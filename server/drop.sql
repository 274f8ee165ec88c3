-- Removes every object that server/ creates inside the database (roles are cluster-wide and stay).
DROP SCHEMA IF EXISTS quorm_demo, quorm_ven, quorm_pec, quorm_pcp, quorm_mat, quorm_ger, quorm_fin,
  quorm_fis, quorm, quorm_private, quorm_compat CASCADE;
