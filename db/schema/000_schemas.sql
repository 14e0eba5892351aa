-- Schemas of the plant database and the application role.
CREATE SCHEMA IF NOT EXISTS kaldo;
CREATE SCHEMA IF NOT EXISTS kaldo_pcp;
CREATE SCHEMA IF NOT EXISTS kaldo_pec;
CREATE SCHEMA IF NOT EXISTS kaldo_ven;
CREATE SCHEMA IF NOT EXISTS kaldo_mat;
CREATE SCHEMA IF NOT EXISTS kaldo_fis;
CREATE SCHEMA IF NOT EXISTS kaldo_rh;

-- Granted to every operator login; roles are shared by all databases of a cluster.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kaldo_user') THEN
        CREATE ROLE kaldo_user NOLOGIN;
    END IF;
END
$$;

-- Adds a constraint when the table does not have one of that name yet, so the
-- scripts can run again on a loaded database.
CREATE OR REPLACE FUNCTION kaldo.db_ensure_constraint(p_table regclass, p_name text,
                                                      p_definition text) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint
                    WHERE conrelid = p_table AND conname = p_name) THEN
        EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s', p_table, p_name, p_definition);
    END IF;
END
$$;
