-- Server clock, session state and the per-session work tables.

-- The statement's start time to the second, in the session's time zone.
CREATE OR REPLACE FUNCTION kaldo.sysdate() RETURNS timestamp
    LANGUAGE sql STABLE
AS $$ SELECT date_trunc('second', statement_timestamp())::timestamp $$;

-- When this session's backend started. With the backend pid it names the
-- session for good: a later session that gets the same pid has another start.
-- The start of a backend is shown only to its own login (or to readers of all
-- statistics), not to the application role a session may SET ROLE to, so it
-- is read with the owner's rights.
CREATE OR REPLACE FUNCTION kaldo.inicio_sessao() RETURNS timestamptz
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_inicio timestamptz;
BEGIN
    SELECT a.backend_start INTO v_inicio FROM pg_stat_get_activity(pg_backend_pid()) a;
    IF v_inicio IS NULL THEN
        RAISE EXCEPTION 'O início da sessão % não pode ser lido: o dono de kaldo.inicio_sessao() precisa do papel pg_read_all_stats.',
            pg_backend_pid() USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN v_inicio;
END
$$;

-- The owner of the schema reads the starts of every backend: the function
-- above needs it when the owner is not a superuser, the clean-up below to tell
-- ended sessions from running ones.
DO $$
BEGIN
    IF NOT pg_has_role(current_user, 'pg_read_all_stats', 'USAGE') THEN
        EXECUTE format('GRANT pg_read_all_stats TO %I', current_user);
    END IF;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE WARNING 'grant pg_read_all_stats to %: the session-private tables need it', current_user;
END
$$;

-- Rows private to the session that wrote them: each session sees and deletes
-- only its own, so stations never consume each other's hand-over parameters
-- or IN lists, and a later session never sees an earlier one's. The views
-- are the only way in for the application role.
CREATE TABLE IF NOT EXISTS kaldo.kaldo_session_dados (
    sessao  integer       NOT NULL DEFAULT pg_backend_pid(),
    name    varchar(100)  NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE TABLE IF NOT EXISTS kaldo.clausula_in_dados (
    sessao   integer NOT NULL DEFAULT pg_backend_pid(),
    chave    integer NOT NULL,
    numero   numeric,
    data     timestamp(0),
    caracter varchar(4000)
);

-- Rows written before sessions were told apart by their start belong to no
-- session that can be named: they go.
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['kaldo.kaldo_session_dados', 'kaldo.clausula_in_dados'] LOOP
        EXECUTE format('ALTER TABLE %s ADD COLUMN IF NOT EXISTS inicio_sessao timestamptz', t);
        EXECUTE format('DELETE FROM %s WHERE inicio_sessao IS NULL', t);
        EXECUTE format('ALTER TABLE %s ALTER COLUMN inicio_sessao SET DEFAULT kaldo.inicio_sessao(), '
                       'ALTER COLUMN inicio_sessao SET NOT NULL', t);
    END LOOP;
END
$$;
DROP INDEX IF EXISTS kaldo.kaldo_session_dados_sessao;
DROP INDEX IF EXISTS kaldo.clausula_in_dados_chave;
CREATE INDEX IF NOT EXISTS kaldo_session_dados_sessao_nome
    ON kaldo.kaldo_session_dados (sessao, inicio_sessao, name);
CREATE INDEX IF NOT EXISTS clausula_in_dados_sessao_chave
    ON kaldo.clausula_in_dados (sessao, inicio_sessao, chave);

-- security_barrier: a function of the caller's in a filter on the view never
-- sees other sessions' rows.
CREATE OR REPLACE VIEW kaldo.kaldo_session WITH (security_barrier) AS
    SELECT name, c_value, n_value
      FROM kaldo.kaldo_session_dados
     WHERE sessao = pg_backend_pid() AND inicio_sessao = kaldo.inicio_sessao()
    WITH CHECK OPTION;

CREATE OR REPLACE VIEW kaldo.clausula_in WITH (security_barrier) AS
    SELECT chave, numero, data, caracter
      FROM kaldo.clausula_in_dados
     WHERE sessao = pg_backend_pid() AND inicio_sessao = kaldo.inicio_sessao()
    WITH CHECK OPTION;

-- National settings of the session: numbers written for labels use ',' as the
-- decimal separator and '.' for thousands.
CREATE OR REPLACE FUNCTION kaldo.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('kaldo.nls_numeric_characters', ',.', false);
END
$$;
