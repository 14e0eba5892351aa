-- The plant database audited on its own, read-only: what stations recording
-- production at the same time must never leave behind. One row per check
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
    UNION ALL SELECT 'confirmada_ausente', e FROM confirmada_ausente
    UNION ALL SELECT 'confirmada_duas_vezes', e FROM confirmada_duas_vezes
    UNION ALL SELECT 'estornada_presente', e FROM estornada_presente
    UNION ALL SELECT 'movimento_sem_pesagem', e FROM movimento_sem_pesagem
    UNION ALL SELECT 'numero_repetido', e FROM numero_repetido
    UNION ALL SELECT 'retorno_desbalanceado', e FROM retorno_desbalanceado
    UNION ALL SELECT 'total_divergente', e FROM total_divergente
    UNION ALL SELECT 'transacao_aberta', e FROM transacao_aberta
), verificacoes (v) AS (
    VALUES ('caixa_consumida_duas_vezes'), ('caixa_pesada_em_estoque'), ('confirmada_ausente'),
           ('confirmada_duas_vezes'), ('estornada_presente'), ('movimento_sem_pesagem'),
           ('numero_repetido'),
           ('retorno_desbalanceado'), ('total_divergente'), ('transacao_aberta')
), resultado AS (
    SELECT v.v verificacao, count(a.e) achados,
           coalesce(string_agg(a.e, '; ' ORDER BY a.e) FILTER (WHERE a.e IS NOT NULL), '') exemplos
      FROM verificacoes v LEFT JOIN achados a ON a.v = v.v
     GROUP BY v.v
)
SELECT string_agg(format('%-28s %8s  %s', verificacao, achados,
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
