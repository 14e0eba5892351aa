-- Quality control during a chaos day: a box is hung on a hook rack that was
-- weighed and cancelled at once, its stock written off (an entry and an
-- exit). A reversal of the rack's weighings must leave it as it is.
WITH gancheira AS (
    SELECT le.id_gancheira
      FROM kaldo_pcp.lote_entrada le
     WHERE le.id_gancheira IS NOT NULL
       AND EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa p
                    WHERE p.id_lote_entrada = le.id_lote_entrada)
     ORDER BY random()
     LIMIT 1
), nova AS (
    INSERT INTO kaldo_pcp.lote_entrada
    SELECT (jsonb_populate_record(le, jsonb_build_object(
                'id_lote_entrada', nextval('kaldo_pcp.sq_lote_entrada'),
                'numero_caixa', '0004' || lpad(nextval('public.caos_qualidade')::text, 4, '0') || '003',
                'id_gancheira', g.id_gancheira,
                'cancelado', 1,
                'data_cancelamento', current_date,
                'usuario_cancelamento', 'supervisor'))).*
      FROM kaldo_pcp.lote_entrada le, gancheira g
     WHERE le.id_lote_entrada = 1
    RETURNING *
)
INSERT INTO kaldo_ven.conta_corrente_produto
       (codigo_empresa, operacao, id_lote_entrada, sequencial_produto, codigo_almoxarifado,
        quantidade, quantidade2, historico, usuario)
SELECT 1, o.operacao, n.id_lote_entrada, n.sequencial_produto, n.codigo_almoxarifado, n.peso,
       n.quantidade, n.numero_caixa, 'supervisor'
  FROM nova n, (VALUES ('E'), ('S')) o (operacao);
