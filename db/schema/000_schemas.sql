-- Schemas of the plant database and the application role. The schemas carry
-- a mark, so the scripts never load over schemas of the same name that
-- something else created.
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['kaldo', 'kaldo_pcp', 'kaldo_pec', 'kaldo_ven', 'kaldo_mat',
                             'kaldo_fis', 'kaldo_rh'] LOOP
        IF EXISTS (SELECT 1 FROM pg_namespace n
                    WHERE n.nspname = s
                      AND coalesce(obj_description(n.oid, 'pg_namespace'), '') NOT LIKE 'desossa:%') THEN
            RAISE EXCEPTION 'O esquema % já existe nesta base e não foi criado pela base de referência do desossa; nada foi carregado.', s
                USING HINT = 'Use uma base de dados vazia ou remova o esquema.';
        END IF;
        EXECUTE format('CREATE SCHEMA IF NOT EXISTS %I', s);
        EXECUTE format('COMMENT ON SCHEMA %I IS %L', s, 'desossa: base de referência da planta');
    END LOOP;
END
$$;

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
