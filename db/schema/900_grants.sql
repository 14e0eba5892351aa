-- What the application role may do; runs last so it covers every object.
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['kaldo', 'kaldo_pcp', 'kaldo_pec', 'kaldo_ven', 'kaldo_mat',
                             'kaldo_fis', 'kaldo_rh'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO kaldo_user', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO kaldo_user', s);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO kaldo_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO kaldo_user', s);
    END LOOP;
END
$$;

-- Who may do what is the administrators' business: operators only read it.
REVOKE INSERT, UPDATE, DELETE ON kaldo.usuario_permissao, kaldo.usuario_empresa FROM kaldo_user;

-- Session-private rows are reached through their views alone, which show a
-- session only its own.
REVOKE ALL ON kaldo.kaldo_session_dados, kaldo.clausula_in_dados FROM kaldo_user;
REVOKE EXECUTE ON FUNCTION kaldo.limpa_sessoes_encerradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kaldo.limpa_sessoes_encerradas() TO kaldo_user;
