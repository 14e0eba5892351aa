-- Carcass numbers of an order, taken once each.

-- The order line's weighings, newest carcass number first; max(numero). A
-- carcass number is taken once per order: two stations racing for it get a
-- refusal, never the same number. Where older weighings already repeat a
-- number, the rule holds from the weighings recorded after this upgrade on.
DO $$
DECLARE
    v_repetidos bigint;
    v_desde     bigint;
BEGIN
    IF to_regclass('kaldo_pec.pesagem_desossa_ordem_numero') IS NOT NULL THEN
        RETURN;
    END IF;
    SELECT count(*) INTO v_repetidos
      FROM (SELECT 1 FROM kaldo_pec.pesagem_desossa WHERE numero IS NOT NULL
             GROUP BY id_ordem_producao, numero HAVING count(*) > 1) r;
    IF v_repetidos = 0 THEN
        CREATE UNIQUE INDEX pesagem_desossa_ordem_numero
            ON kaldo_pec.pesagem_desossa (id_ordem_producao, numero);
    ELSE
        SELECT coalesce(max(id_pesagem_desossa), 0) INTO v_desde FROM kaldo_pec.pesagem_desossa;
        RAISE WARNING '% carcass numbers repeat within their order: unique from weighing % on',
            v_repetidos, v_desde;
        EXECUTE format('CREATE UNIQUE INDEX pesagem_desossa_ordem_numero'
                       ' ON kaldo_pec.pesagem_desossa (id_ordem_producao, numero)'
                       ' WHERE id_pesagem_desossa > %s', v_desde);
        CREATE INDEX IF NOT EXISTS pesagem_desossa_id_ordem_producao_numero
            ON kaldo_pec.pesagem_desossa (id_ordem_producao, numero);
    END IF;
END
$$;
-- The unique index serves what the plain one did.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_index i
                WHERE i.indexrelid = 'kaldo_pec.pesagem_desossa_ordem_numero'::regclass
                  AND i.indpred IS NULL) THEN
        DROP INDEX IF EXISTS kaldo_pec.pesagem_desossa_id_ordem_producao_numero;
    END IF;
END
$$;
