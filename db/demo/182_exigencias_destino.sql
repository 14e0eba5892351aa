-- Demo plant: carcasses of slaughter lot 1 whose forequarter boxes fail one
-- requirement of the EU market each, for order 1021 (EU and Chile). With the
-- carcasses of 160_abate every requirement has a carcass that passes it and
-- one that fails it. Quarter boxes: 'R' + record + side + '3'.
--   1000000000013  slaughtered three days before the demo day (the order's
--                  slaughter date is two days before): refused, slaughter date
--   1000000000014  chilled in the quick-chill chamber, a cycle not marked as
--                  maturation: refused, maturation
--   1000000000015  matured 12 hours only (the EU asks 24): refused, maturation time
--   1000000000016  calcified cysticercosis on side 1 (disqualifying for the EU
--                  and Chile): side 1 refused, side 2 passes; its pH 6.00 is
--                  the upper bound for matured carcasses
--   1000000000017  no pH reading: refused, pH
BEGIN;

INSERT INTO kaldo_pec.registro_abate
       (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
        numero_brinco, id_idade, id_dia, id_especie, id_tipificacao, id_qualidade,
        id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
        classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
VALUES
    (1000000000013, 500013, 1, current_date - 3, 13, 'BR105001234560013', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000014, 500014, 1, current_date - 2, 14, 'BR105001234560014', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000015, 500015, 1, current_date - 2, 15, 'BR105001234560015', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000016, 500016, 1, current_date - 2, 16, 'BR105001234560016', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000017, 500017, 1, current_date - 2, 17, 'BR105001234560017', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, banda, codigo_anomalia) VALUES
    (3, 1000000000016, 'A', 40)
ON CONFLICT DO NOTHING;

-- Cycles: 3 the maturation chamber with the carcass of three days ago (56 h),
-- 4 the quick-chill chamber (not maturation), 5 the maturation chamber opened
-- after 12 hours.
INSERT INTO kaldo_pec.historico_abertura_camara
       (id_historico_abertura_camara, id_camara, data_fechamento_camara, data_abertura_camara,
        maturacao, data_abate) VALUES
    (3, 1, current_date - 3 + time '20:00', current_date + time '04:00', 1, current_date - 3),
    (4, 2, current_date - 2 + time '21:00', current_date - 1 + time '05:00', 0, current_date - 2),
    (5, 1, current_date - 1 + time '16:00', current_date + time '04:00', 1, current_date - 2)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.historico_abertura_camara_item
       (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate,
        resultado_classificacao, valor_ph) VALUES
    (13, 3, 1000000000013, 'EX', 5.60),
    (14, 4, 1000000000014, 'EX', 5.55),
    (15, 5, 1000000000015, 'EX', 5.65),
    (16, 1, 1000000000016, 'EX', 6.00)
ON CONFLICT DO NOTHING;

-- Both forequarters of each carcass, quartered on the slaughter floor.
INSERT INTO kaldo_pcp.lote_entrada
       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
        especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, tara_embalagem,
        tara_caixa, exclui_estoque, estorno, segunda_via, reprocessamento, reimpressao, producao,
        liberado, codigo_almoxarifado, id_endereco_almoxarifado, id_parametro_lote, data_etiqueta,
        usuario_criacao, id_idioma, data_impressa, id_camara, cancelado, bloqueado, expedido,
        data_abate, codigo_sif, id_linha_producao, quarteio, desossa, procedencia, nome_terminal,
        origem)
SELECT 90 + q.n, 'R' || r.id_registro_abate || q.banda || '3', r.data_abate, 51003, q.peso, 2,
       'QUA', r.data_abate + 10, 1, 1, 0, 0,
       0, 0, 0, 0, 0, 0, 1,
       1, 10, 102, 2, r.data_abate + time '15:00',
       'supervisor', 1, r.data_abate, 1, 0, 0, 0,
       r.data_abate, '1234', 3, 1, 0,
       CASE WHEN q.banda = 2 THEN r.procedencia_final_b ELSE r.procedencia_final END, 'TENDAL-01',
       'Q'
  FROM (SELECT (c - 13) * 2 + s AS n, 1000000000000 + c AS registro, s AS banda,
               round(47 + c * 0.410 + s * 1.070, 3) AS peso
          FROM generate_series(13, 17) c CROSS JOIN generate_series(1, 2) s) q
  JOIN kaldo_pec.registro_abate r ON r.id_registro_abate = q.registro
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.quarteio
       (id_quarteio, id_lote_entrada, codigo_almoxarifado, id_endereco_almoxarifado,
        sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao,
        id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem,
        nome_terminal, id_tabela_pcp)
SELECT le.id_lote_entrada, le.id_lote_entrada, 10, 102,
       51003, r.id_carcaca_pesagem, r.data_abate + time '14:30', le.peso, 0, 'supervisor',
       3, 'Q', 3, r.id_registro_abate, substr(le.numero_caixa, 15, 1)::smallint, 'H',
       'TENDAL-01', NULL
  FROM kaldo_pcp.lote_entrada le
  JOIN kaldo_pec.registro_abate r ON r.id_registro_abate = substr(le.numero_caixa, 2, 13)::bigint
 WHERE le.id_lote_entrada BETWEEN 91 AND 100
ON CONFLICT DO NOTHING;

-- Their stock entries (key = box id * 10 + 1).
INSERT INTO kaldo_ven.conta_corrente_produto
       (id_conta_corrente_produto, codigo_empresa, data_movimento, operacao, especie_movimento,
        tipo_movimento, id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
        id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
SELECT le.id_lote_entrada * 10 + 1, 1, le.data_etiqueta, 'E', le.especie_movimento,
       le.tipo_movimento, le.id_lote_entrada, NULL, le.sequencial_produto, le.id_parametro_lote,
       le.id_linha_producao, le.codigo_almoxarifado, le.peso, le.quantidade, le.numero_caixa,
       le.usuario_criacao
  FROM kaldo_pcp.lote_entrada le
 WHERE le.id_lote_entrada BETWEEN 91 AND 100
ON CONFLICT DO NOTHING;

COMMIT;
