-- Server clock, session state and the per-session work tables.

-- The statement's start time to the second, in the session's time zone.
CREATE OR REPLACE FUNCTION kaldo.sysdate() RETURNS timestamp
    LANGUAGE sql STABLE
AS $$ SELECT date_trunc('second', statement_timestamp())::timestamp $$;

-- Rows private to the connection that wrote them: each session sees and
-- deletes only its own, so stations never consume each other's hand-over
-- parameters or IN lists.
CREATE TABLE IF NOT EXISTS kaldo.kaldo_session_dados (
    sessao  integer       NOT NULL DEFAULT pg_backend_pid(),
    name    varchar(100)  NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX IF NOT EXISTS kaldo_session_dados_sessao ON kaldo.kaldo_session_dados (sessao, name);

CREATE OR REPLACE VIEW kaldo.kaldo_session AS
    SELECT name, c_value, n_value
      FROM kaldo.kaldo_session_dados
     WHERE sessao = pg_backend_pid();

CREATE TABLE IF NOT EXISTS kaldo.clausula_in_dados (
    sessao   integer NOT NULL DEFAULT pg_backend_pid(),
    chave    integer NOT NULL,
    numero   numeric,
    data     timestamp(0),
    caracter varchar(4000)
);
CREATE INDEX IF NOT EXISTS clausula_in_dados_chave ON kaldo.clausula_in_dados (sessao, chave);

CREATE OR REPLACE VIEW kaldo.clausula_in AS
    SELECT chave, numero, data, caracter
      FROM kaldo.clausula_in_dados
     WHERE sessao = pg_backend_pid();

-- National settings of the session: numbers written for labels use ',' as the
-- decimal separator and '.' for thousands.
CREATE OR REPLACE FUNCTION kaldo.set_nls_parameters() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('kaldo.nls_numeric_characters', ',.', false);
END
$$;
