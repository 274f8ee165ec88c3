-- What the ERP users may do: through the role quorm_user, read every table and view, write the
-- tables that the plug-ins and the host write, run every routine.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['quorm', 'quorm_fin', 'quorm_fis', 'quorm_ger', 'quorm_mat', 'quorm_pcp',
                           'quorm_pec', 'quorm_ven'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO quorm_user', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO quorm_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO quorm_user', s);
  END LOOP;
END $$;
GRANT INSERT, DELETE ON quorm.quorm_session, quorm.clausula_in TO quorm_user;
GRANT UPDATE (c_value, n_value) ON quorm.quorm_session TO quorm_user;
GRANT INSERT, DELETE ON quorm_fis.inconsistencia_contabilizacao TO quorm_user;
