-- ===========================================================================
-- Weighed totals per order line
-- ===========================================================================
-- The production-entry list shows, for every order of a line and day, how
-- many pieces and kilograms were weighed, per production place. Summing the
-- weighings themselves costs a few hundred rows per order on every refresh,
-- so the sums are kept here by triggers on kaldo_pec.pesagem_desossa.
--
-- Each database session adds its changes to its own rows (sessao = backend
-- pid): a station that keeps a transaction open while it reads a hook rack
-- never makes another station weighing the same order wait for a row lock.
-- The totals of an order are the sum of its rows. A pid used again by a later
-- session simply goes on adding to the same rows.

CREATE TABLE IF NOT EXISTS kaldo_pec.pesagem_desossa_total (
    id_ordem_producao bigint        NOT NULL,
    id_local_producao bigint,
    sessao            integer       NOT NULL,
    quantidade        bigint        NOT NULL DEFAULT 0,
    peso              numeric(18,3) NOT NULL DEFAULT 0,
    CONSTRAINT pesagem_desossa_total_chave
        UNIQUE NULLS NOT DISTINCT (id_ordem_producao, id_local_producao, sessao)
);

-- Each event sees only its own transition tables, hence one statement per
-- event. An update that moves nothing between orders or places writes
-- nothing.
CREATE OR REPLACE FUNCTION kaldo_pec.pesagem_desossa_total_aplica() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO kaldo_pec.pesagem_desossa_total AS t
               (id_ordem_producao, id_local_producao, sessao, quantidade, peso)
        SELECT n.id_ordem_producao, n.id_local_producao, pg_backend_pid(), count(*), sum(n.peso)
          FROM novas n
         GROUP BY n.id_ordem_producao, n.id_local_producao
            ON CONFLICT (id_ordem_producao, id_local_producao, sessao) DO UPDATE
           SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO kaldo_pec.pesagem_desossa_total AS t
               (id_ordem_producao, id_local_producao, sessao, quantidade, peso)
        SELECT o.id_ordem_producao, o.id_local_producao, pg_backend_pid(), -count(*), -sum(o.peso)
          FROM antigas o
         GROUP BY o.id_ordem_producao, o.id_local_producao
            ON CONFLICT (id_ordem_producao, id_local_producao, sessao) DO UPDATE
           SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'UPDATE' THEN
        INSERT INTO kaldo_pec.pesagem_desossa_total AS t
               (id_ordem_producao, id_local_producao, sessao, quantidade, peso)
        SELECT d.id_ordem_producao, d.id_local_producao, pg_backend_pid(), sum(d.n), sum(d.p)
          FROM (SELECT n.id_ordem_producao, n.id_local_producao, 1 AS n, n.peso AS p
                  FROM novas n
                UNION ALL
                SELECT o.id_ordem_producao, o.id_local_producao, -1, -o.peso
                  FROM antigas o) d
         GROUP BY d.id_ordem_producao, d.id_local_producao
        HAVING sum(d.n) <> 0 OR sum(d.p) <> 0
            ON CONFLICT (id_ordem_producao, id_local_producao, sessao) DO UPDATE
           SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    ELSE
        DELETE FROM kaldo_pec.pesagem_desossa_total;
    END IF;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER pesagem_desossa_total_insere
    AFTER INSERT ON kaldo_pec.pesagem_desossa
    REFERENCING NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION kaldo_pec.pesagem_desossa_total_aplica();
CREATE OR REPLACE TRIGGER pesagem_desossa_total_altera
    AFTER UPDATE ON kaldo_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
    FOR EACH STATEMENT EXECUTE FUNCTION kaldo_pec.pesagem_desossa_total_aplica();
CREATE OR REPLACE TRIGGER pesagem_desossa_total_exclui
    AFTER DELETE ON kaldo_pec.pesagem_desossa
    REFERENCING OLD TABLE AS antigas
    FOR EACH STATEMENT EXECUTE FUNCTION kaldo_pec.pesagem_desossa_total_aplica();
CREATE OR REPLACE TRIGGER pesagem_desossa_total_esvazia
    AFTER TRUNCATE ON kaldo_pec.pesagem_desossa
    FOR EACH STATEMENT EXECUTE FUNCTION kaldo_pec.pesagem_desossa_total_aplica();
-- Replicated changes (session_replication_role = replica) count too.
ALTER TABLE kaldo_pec.pesagem_desossa ENABLE ALWAYS TRIGGER pesagem_desossa_total_insere;
ALTER TABLE kaldo_pec.pesagem_desossa ENABLE ALWAYS TRIGGER pesagem_desossa_total_altera;
ALTER TABLE kaldo_pec.pesagem_desossa ENABLE ALWAYS TRIGGER pesagem_desossa_total_exclui;
ALTER TABLE kaldo_pec.pesagem_desossa ENABLE ALWAYS TRIGGER pesagem_desossa_total_esvazia;

-- Work out the totals again from the weighings (a database loaded before the
-- totals existed, or a repair). Writers wait meanwhile; the sums end up
-- compacted into one row per order and place.
CREATE OR REPLACE FUNCTION kaldo_pec.pesagem_desossa_total_refaz() RETURNS void
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    LOCK TABLE kaldo_pec.pesagem_desossa IN SHARE MODE;
    LOCK TABLE kaldo_pec.pesagem_desossa_total IN EXCLUSIVE MODE;
    DELETE FROM kaldo_pec.pesagem_desossa_total;
    INSERT INTO kaldo_pec.pesagem_desossa_total
           (id_ordem_producao, id_local_producao, sessao, quantidade, peso)
    SELECT w.id_ordem_producao, w.id_local_producao, 0, count(*), sum(w.peso)
      FROM kaldo_pec.pesagem_desossa w
     GROUP BY w.id_ordem_producao, w.id_local_producao;
END
$$;
SELECT kaldo_pec.pesagem_desossa_total_refaz();
