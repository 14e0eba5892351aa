-- The plant database audited on its own, read-only: what stations recording
-- production at the same time must never leave behind, and the stock they
-- must conserve to the gram (README: "Stock conservation"). One row per check
-- with the number of findings and examples; psql ends with status 3 when any
-- check found something.
--   :confirmados  the weighing ids the stations reported as confirmed, as an
--                 array literal ('{1,2,3}'), or '' to skip those checks
--   :estornados   the weighing ids the stations reported as reversed, likewise:
--                 they must be gone, and a reported weighing that was later
--                 reversed is not missing
--   :desde        only weighings recorded since this time ('' for all)
\set ON_ERROR_STOP 1
BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY;

WITH pesagens AS (
    SELECT pd.* FROM kaldo_pec.pesagem_desossa pd
     WHERE :'desde' = '' OR pd.data_movimento >= CAST(NULLIF(:'desde', '') AS timestamp)
), confirmados AS (
    SELECT unnest(CAST(NULLIF(:'confirmados', '') AS bigint[])) id_pesagem_desossa
), estornados AS (
    SELECT unnest(CAST(NULLIF(:'estornados', '') AS bigint[])) id_pesagem_desossa
),
-- Two weighings of one order with one number.
numero_repetido AS (
    SELECT 'ordem ' || id_ordem_producao || ' número ' || numero || ' (' || count(*) || 'x)' e
      FROM pesagens GROUP BY id_ordem_producao, numero HAVING count(*) > 1
),
-- A box weighed into more pieces than it holds, or into two orders.
caixa_consumida_duas_vezes AS (
    SELECT 'caixa ' || p.id_lote_entrada || ': ' || count(*) || ' pesagens de '
           || max(coalesce(le.quantidade, 1)) || ' peça(s)' e
      FROM pesagens p
      JOIN kaldo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
     WHERE coalesce(le.origem, '') <> 'QA'
     GROUP BY p.id_lote_entrada
    HAVING count(*) > greatest(max(coalesce(le.quantidade, 1)), 1)
        OR count(DISTINCT p.id_ordem_producao) > 1
),
-- A box a weighing consumed that is still in stock (the box of a quarter the
-- weighing made is its product, not its raw material).
caixa_pesada_em_estoque AS (
    SELECT DISTINCT 'caixa ' || le.id_lote_entrada e
      FROM pesagens p
      JOIN kaldo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
     WHERE coalesce(le.cancelado, 0) = 0 AND coalesce(le.origem, '') <> 'QA'
),
-- A stock movement of a weighing that is gone (a reversal takes its
-- movements with it; the reference database's key refuses it, a plant's
-- database may not have that key).
movimento_sem_pesagem AS (
    SELECT 'movimento ' || c.id_conta_corrente_produto || ' da pesagem ' || c.id_pesagem_desossa e
      FROM kaldo_ven.conta_corrente_produto c
     WHERE c.id_pesagem_desossa IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                        WHERE p.id_pesagem_desossa = c.id_pesagem_desossa)
),
-- Returns against weighings: a return's box weighs what was returned, and a
-- box read for returns never gives back more than was weighed from it.
retorno_desbalanceado AS (
    SELECT 'retorno ' || r.id_entrada_desossa_retorno || ' (' || r.peso_retorno || ' kg)' e
      FROM kaldo_pec.entrada_desossa_retorno r
      LEFT JOIN kaldo_pcp.lote_entrada b ON b.id_lote_entrada = r.id_lote_entrada_retorno
     WHERE b.id_lote_entrada IS NULL OR b.peso IS DISTINCT FROM r.peso_retorno
        OR (SELECT sum(r2.peso_retorno) FROM kaldo_pec.entrada_desossa_retorno r2
             WHERE r2.id_lote_entrada_lido = r.id_lote_entrada_lido
               AND r2.id_ordem_producao = r.id_ordem_producao)
           > (SELECT coalesce(sum(p.peso), 0) FROM kaldo_pec.pesagem_desossa p
               WHERE p.id_lote_entrada = r.id_lote_entrada_lido
                 AND p.id_ordem_producao = r.id_ordem_producao)
),
-- Stock conservation. A box is in stock while it is neither cancelled nor
-- shipped, and consumed while a weighing names it; every box is in exactly one
-- of these states or was taken out by a stock movement (shipped, written off).
-- The checks look at every box of the database, whatever :desde says.
movimentos AS (
    SELECT c.id_lote_entrada,
           sum(CASE c.operacao WHEN 'E' THEN c.quantidade ELSE -c.quantidade END) saldo,
           bool_or(c.operacao = 'S') com_saida
      FROM kaldo_ven.conta_corrente_produto c
     WHERE c.id_lote_entrada IS NOT NULL
     GROUP BY c.id_lote_entrada
),
-- A box in stock whose stock account does not hold its weight: a reversal
-- that entered it again beside its old entry, or put back a box the plant
-- had written off.
saldo_divergente AS (
    SELECT 'caixa ' || le.id_lote_entrada || ': ' || le.peso || ' kg em estoque, saldo '
           || m.saldo e
      FROM kaldo_pcp.lote_entrada le
      JOIN movimentos m ON m.id_lote_entrada = le.id_lote_entrada
     WHERE coalesce(le.cancelado, 0) = 0 AND coalesce(le.expedido, 0) = 0
       AND m.saldo IS DISTINCT FROM le.peso
),
-- A box out of stock that nothing took: no weighing consumes it and no
-- movement wrote it off (a reversal that left its box cancelled).
caixa_sem_destino AS (
    SELECT 'caixa ' || le.id_lote_entrada e
      FROM kaldo_pcp.lote_entrada le
      LEFT JOIN movimentos m ON m.id_lote_entrada = le.id_lote_entrada
     WHERE coalesce(le.cancelado, 0) = 1 AND coalesce(le.expedido, 0) = 0
       AND NOT coalesce(m.com_saida, false)
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                        WHERE p.id_lote_entrada = le.id_lote_entrada)
),
-- An automatic quarter a station made lives as long as the weighing that
-- made it. No column links the two: the weighing is the one recorded against
-- the quarter's box (on the scale), or of its carcass side and product, or,
-- for a box read without carcass, of the same station and product within 5
-- seconds of the quarter.
quarteio_sem_pesagem AS (
    SELECT 'quarteio ' || q.id_quarteio || ' (caixa ' || q.id_lote_entrada || ')' e
      FROM kaldo_pcp.quarteio q
     WHERE q.origem = 'D' AND q.data_estorno IS NULL AND q.id_lote_entrada IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                        WHERE p.id_lote_entrada = q.id_lote_entrada)
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                        WHERE p.id_registro_abate = q.id_registro_abate
                          AND p.banda IS NOT DISTINCT FROM q.banda
                          AND p.sequencial_produto = q.sequencial_produto)
       AND NOT (q.id_registro_abate IS NULL
                AND EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                             WHERE p.nome_terminal = q.nome_terminal
                               AND p.data_movimento BETWEEN q.data_movimentacao - interval '5 seconds'
                                                        AND q.data_movimentacao + interval '5 seconds'
                               AND p.sequencial_produto = q.sequencial_produto))
),
-- A box a return made (a station's box of a line's return movement type)
-- lives as long as its return.
caixa_de_retorno_sem_retorno AS (
    SELECT 'caixa ' || le.id_lote_entrada e
      FROM kaldo_pcp.lote_entrada le
     WHERE le.desossa = 1
       AND le.tipo_movimento IN (SELECT l.tp_mov_entrada_retorno_des FROM kaldo_pcp.linha_producao l
                                  WHERE l.utiliza_retorno_materia_prima = 1)
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.entrada_desossa_retorno r
                        WHERE r.id_lote_entrada_retorno = le.id_lote_entrada)
),
-- A weighing (since :desde, as the weighing checks) never consumes a box
-- quality control blocked, nor one expired on a line that refuses expired raw
-- material.
caixa_impropria_consumida AS (
    SELECT DISTINCT 'caixa ' || le.id_lote_entrada || ' pela pesagem ' || p.id_pesagem_desossa
           || CASE WHEN le.bloqueado = 1 THEN ' (bloqueada)' ELSE ' (vencida)' END e
      FROM pesagens p
      JOIN kaldo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada
      JOIN kaldo_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao
      JOIN kaldo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN kaldo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE coalesce(le.origem, '') <> 'QA'
       AND (coalesce(le.bloqueado, 0) = 1
            OR (l.bloqueia_materia_prima_vencida = 1
                AND le.data_validade < CAST(p.data_movimento AS date)))
),
-- A sales order's reservation holds a box that exists.
reserva_sem_caixa AS (
    SELECT 'reserva ' || ipl.id_item_pedido_lote || ' (' || coalesce(ipl.peso, 0) || ' kg)' e
      FROM kaldo_ven.item_pedido_lote ipl
     WHERE NOT EXISTS (SELECT 1 FROM kaldo_pcp.lote_entrada le
                        WHERE le.id_item_pedido_lote = ipl.id_item_pedido_lote)
),
-- The kept totals of each order against a recount of its weighings.
total_divergente AS (
    SELECT 'ordem ' || coalesce(k.id_ordem_producao, c.id_ordem_producao) || ': '
           || coalesce(k.q, 0) || ' peças/' || coalesce(k.p, 0) || ' kg mantidos, '
           || coalesce(c.q, 0) || '/' || coalesce(c.p, 0) || ' recontados' e
      FROM (SELECT id_ordem_producao, id_local_producao, sum(quantidade) q, sum(peso) p
              FROM kaldo_pec.pesagem_desossa_total
             GROUP BY id_ordem_producao, id_local_producao) k
      FULL JOIN (SELECT id_ordem_producao, id_local_producao, count(*) q, coalesce(sum(peso), 0) p
                   FROM kaldo_pec.pesagem_desossa
                  GROUP BY id_ordem_producao, id_local_producao) c
        ON c.id_ordem_producao = k.id_ordem_producao
       AND c.id_local_producao IS NOT DISTINCT FROM k.id_local_producao
     WHERE coalesce(k.q, 0) <> coalesce(c.q, 0) OR coalesce(k.p, 0) <> coalesce(c.p, 0)
),
-- Every weighing a station reported as confirmed is there, and reported once.
confirmada_ausente AS (
    SELECT DISTINCT 'pesagem ' || x.id_pesagem_desossa e
      FROM confirmados x
     WHERE NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                        WHERE p.id_pesagem_desossa = x.id_pesagem_desossa)
       AND NOT EXISTS (SELECT 1 FROM estornados r
                        WHERE r.id_pesagem_desossa = x.id_pesagem_desossa)
),
-- A weighing a station reported reversed is gone, and was reported confirmed.
estornada_presente AS (
    SELECT DISTINCT 'pesagem ' || r.id_pesagem_desossa e
      FROM estornados r
     WHERE EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                    WHERE p.id_pesagem_desossa = r.id_pesagem_desossa)
        OR NOT EXISTS (SELECT 1 FROM confirmados x
                        WHERE x.id_pesagem_desossa = r.id_pesagem_desossa)
),
confirmada_duas_vezes AS (
    SELECT 'pesagem ' || id_pesagem_desossa e
      FROM confirmados GROUP BY id_pesagem_desossa HAVING count(*) > 1
),
-- Transactions left open for over a minute.
transacao_aberta AS (
    SELECT coalesce(application_name, '') || ' pid ' || pid || ' desde ' || xact_start e
      FROM pg_stat_activity
     WHERE pid <> pg_backend_pid()
       AND datname = current_database()
       AND state LIKE 'idle in transaction%'
       AND now() - state_change > interval '1 minute'
),
achados AS (
    SELECT 'caixa_consumida_duas_vezes' v, e FROM caixa_consumida_duas_vezes
    UNION ALL SELECT 'caixa_pesada_em_estoque', e FROM caixa_pesada_em_estoque
    UNION ALL SELECT 'caixa_de_retorno_sem_retorno', e FROM caixa_de_retorno_sem_retorno
    UNION ALL SELECT 'caixa_impropria_consumida', e FROM caixa_impropria_consumida
    UNION ALL SELECT 'caixa_sem_destino', e FROM caixa_sem_destino
    UNION ALL SELECT 'confirmada_ausente', e FROM confirmada_ausente
    UNION ALL SELECT 'confirmada_duas_vezes', e FROM confirmada_duas_vezes
    UNION ALL SELECT 'estornada_presente', e FROM estornada_presente
    UNION ALL SELECT 'movimento_sem_pesagem', e FROM movimento_sem_pesagem
    UNION ALL SELECT 'numero_repetido', e FROM numero_repetido
    UNION ALL SELECT 'quarteio_sem_pesagem', e FROM quarteio_sem_pesagem
    UNION ALL SELECT 'reserva_sem_caixa', e FROM reserva_sem_caixa
    UNION ALL SELECT 'retorno_desbalanceado', e FROM retorno_desbalanceado
    UNION ALL SELECT 'saldo_divergente', e FROM saldo_divergente
    UNION ALL SELECT 'total_divergente', e FROM total_divergente
    UNION ALL SELECT 'transacao_aberta', e FROM transacao_aberta
), verificacoes (v) AS (
    VALUES ('caixa_consumida_duas_vezes'), ('caixa_de_retorno_sem_retorno'),
           ('caixa_impropria_consumida'),
           ('caixa_pesada_em_estoque'), ('caixa_sem_destino'), ('confirmada_ausente'),
           ('confirmada_duas_vezes'), ('estornada_presente'), ('movimento_sem_pesagem'),
           ('numero_repetido'), ('quarteio_sem_pesagem'), ('reserva_sem_caixa'),
           ('retorno_desbalanceado'), ('saldo_divergente'), ('total_divergente'),
           ('transacao_aberta')
), resultado AS (
    SELECT v.v verificacao, count(a.e) achados,
           coalesce(string_agg(a.e, '; ' ORDER BY a.e) FILTER (WHERE a.e IS NOT NULL), '') exemplos
      FROM verificacoes v LEFT JOIN achados a ON a.v = v.v
     GROUP BY v.v
)
SELECT string_agg(format('%-30s %8s  %s', verificacao, achados,
                         CASE WHEN length(exemplos) > 300 THEN left(exemplos, 300) || '...'
                              ELSE exemplos END), E'\n' ORDER BY verificacao) tabela,
       coalesce(sum(achados), 0) = 0 limpa
  FROM resultado
 WHERE :'confirmados' <> '' OR verificacao NOT IN ('confirmada_ausente',
                                                    'confirmada_duas_vezes',
                                                    'estornada_presente')
\gset
COMMIT;
\echo :tabela
\if :limpa
\echo 'Auditoria limpa.'
\else
-- psql's status 3: a script stopped by an error.
DO $$BEGIN RAISE EXCEPTION 'Auditoria encontrou problemas.'; END$$;
\endif
