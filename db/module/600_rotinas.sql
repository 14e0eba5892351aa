-- Server routines the stations call while recording.

-- Stops the statement that did not touch the rows it had to; the message is
-- the one the operator reads.
CREATE OR REPLACE FUNCTION kaldo.exige_linhas(p_linhas bigint, p_esperadas bigint,
                                              p_mensagem text) RETURNS bigint
    LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    IF p_linhas IS DISTINCT FROM p_esperadas THEN
        RAISE EXCEPTION USING MESSAGE = p_mensagem, ERRCODE = 'no_data_found';
    END IF;
    RETURN p_linhas;
END
$$;

-- Takes a key for the rest of the transaction, waiting at most 10 seconds
-- for a station that holds it: false when it waited in vain, so the caller
-- refuses with its own message instead of hanging.
CREATE OR REPLACE FUNCTION kaldo.trava_transacao(p_chave text) RETURNS boolean
    LANGUAGE plpgsql
AS $$
DECLARE
    v_espera text := current_setting('lock_timeout');
BEGIN
    PERFORM set_config('lock_timeout', '10s', true);
    PERFORM pg_advisory_xact_lock(hashtextextended(p_chave, 0));
    PERFORM set_config('lock_timeout', v_espera, true);
    RETURN true;
EXCEPTION WHEN lock_not_available THEN
    RETURN false;
END
$$;

-- Takes the carcass numbering of an order for the rest of the transaction:
-- stations recording on the same order take their numbers one after the
-- other (the number is the order's highest plus one, read after this). A
-- station that waits more than 10 seconds (another one holds a long reading
-- open) is refused instead of hanging.
CREATE OR REPLACE FUNCTION kaldo_pec.pkg_pesagem_desossa_trava_numeracao(p_id_ordem_producao numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NOT kaldo.trava_transacao('kaldo_pec.pesagem_desossa.numero:' || p_id_ordem_producao::bigint) THEN
        RAISE EXCEPTION 'Outra estação está gravando pesagens nesta ordem de produção (%). Tente novamente.',
            p_id_ordem_producao USING ERRCODE = 'lock_not_available';
    END IF;
END
$$;
