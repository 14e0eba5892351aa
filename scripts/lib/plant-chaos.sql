-- The plant of a chaos day (scripts/plant-sim --chaos), on top of the demo
-- plant and the day's shared boxes: what the erratic operators need to meet
-- every kind of raw material and every way it can go wrong.
--   :n  the number of stations
SELECT set_config('plant.n', :'n', false);

DO $$
DECLARE
    n integer := current_setting('plant.n')::integer;
BEGIN
    -- The boxes of order 1012's product are quartered automatically, so a
    -- weighing there makes a quarter and a reversal must take it.
    INSERT INTO kaldo_pcp.regra_quarteio_automatico (sequencial_produto, tipo_peca, ativo)
    SELECT 51010, 1, 1
     WHERE NOT EXISTS (SELECT 1 FROM kaldo_pcp.regra_quarteio_automatico
                        WHERE sequencial_produto = 51010);

    -- The shared boxes entered stock through the stock account, as a plant's
    -- boxes do: a reversal that puts one back twice shows in its balance.
    INSERT INTO kaldo_ven.conta_corrente_produto
           (codigo_empresa, operacao, especie_movimento, tipo_movimento, id_lote_entrada,
            sequencial_produto, id_parametro_lote, id_linha_producao, codigo_almoxarifado,
            quantidade, quantidade2, historico, usuario)
    SELECT 1, 'E', le.especie_movimento, le.tipo_movimento, le.id_lote_entrada,
           le.sequencial_produto, le.id_parametro_lote, le.id_linha_producao,
           le.codigo_almoxarifado, le.peso, le.quantidade, le.numero_caixa, 'supervisor'
      FROM kaldo_pcp.lote_entrada le
     WHERE (le.numero_caixa LIKE '0009%003' OR le.numero_caixa LIKE '0007%003'
            OR le.numero_caixa LIKE '0006%003')
       AND NOT EXISTS (SELECT 1 FROM kaldo_ven.conta_corrente_produto c
                        WHERE c.id_lote_entrada = le.id_lote_entrada);

    -- Quality control blocked a box on every third pallet and let one expire
    -- on the next: a pallet is weighed whole or refused.
    UPDATE kaldo_pcp.lote_entrada le SET bloqueado = 1
     WHERE le.numero_caixa ~ '^0006[0-9]{3}1003$'
       AND substr(le.numero_caixa, 5, 3)::integer % 3 = 0 AND coalesce(le.bloqueado, 0) = 0;
    INSERT INTO kaldo_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, codigo_setor,
                                                      codigo_motivo_bloqueio, observacao)
    SELECT le.id_lote_entrada, 1, 1, 'Bloqueada pela qualidade no dia de caos'
      FROM kaldo_pcp.lote_entrada le
     WHERE le.bloqueado = 1 AND le.numero_caixa ~ '^0006[0-9]{3}1003$'
       AND NOT EXISTS (SELECT 1 FROM kaldo_pcp.hist_bloqueio_lote_entrada h
                        WHERE h.id_lote_entrada = le.id_lote_entrada);
    UPDATE kaldo_pcp.lote_entrada le SET data_validade = current_date - 2
     WHERE le.numero_caixa ~ '^0006[0-9]{3}2003$'
       AND substr(le.numero_caixa, 5, 3)::integer % 3 = 1;

    -- The receipt's grouped lot of trimmings big enough for the day: more
    -- items of receipt 7001 with their boxes; the receipt's first box is
    -- reserved for a sales order.
    INSERT INTO kaldo_ven.item_recepcao_produto
    SELECT (jsonb_populate_record(i, jsonb_build_object(
                'id_item_recepcao_produto', 80000 + g,
                'numero_caixa', format('0005%s001', lpad(g::text, 4, '0')),
                'peso', 15 + (g % 41) / 10.0))).*
      FROM kaldo_ven.item_recepcao_produto i, generate_series(1, 20 * n) g
     WHERE i.id_item_recepcao_produto = 70013
    ON CONFLICT DO NOTHING;
    INSERT INTO kaldo_pcp.lote_entrada
    SELECT (jsonb_populate_record(le, jsonb_build_object(
                'id_lote_entrada', nextval('kaldo_pcp.sq_lote_entrada'),
                'numero_caixa', i.numero_caixa,
                'id_item_recepcao_produto', i.id_item_recepcao_produto,
                'peso', i.peso))).*
      FROM kaldo_pcp.lote_entrada le, kaldo_ven.item_recepcao_produto i
     WHERE le.id_lote_entrada = 50 AND i.id_item_recepcao_produto > 80000
       AND NOT EXISTS (SELECT 1 FROM kaldo_pcp.lote_entrada x
                        WHERE x.id_item_recepcao_produto = i.id_item_recepcao_produto);
    INSERT INTO kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso,
                                            quantidade)
    VALUES (9001, 90001, 19.600, 1)
    ON CONFLICT DO NOTHING;
    UPDATE kaldo_pcp.lote_entrada SET id_item_pedido_lote = 9001
     WHERE id_lote_entrada = 50 AND id_item_pedido_lote IS NULL;
END
$$;

-- Numbers of the boxes quality control hangs on racks during the day.
CREATE SEQUENCE IF NOT EXISTS public.caos_qualidade;
