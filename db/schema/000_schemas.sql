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
