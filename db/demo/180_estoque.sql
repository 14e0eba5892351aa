-- Demo plant: boxes of stock and what happened to them - pallets, a hook rack,
-- a goods receipt from another plant, the quarter boxes of the slaughter floor,
-- the weighings already recorded today (and the day before), a raw-material
-- return with its second-copy label, a blocked box and the stock account.
--
-- Box numbers are the 8 digits of kaldo_pcp.sq_numero_caixa followed by the
-- factory code of the line that made them ('003' tendal, '001' deboning line 1
-- or the company for receipts); quarter boxes of the slaughter floor are
-- numbered with their traceability label 'R' + record + side + piece.
--
-- Free boxes (kaldo_pcp.lote_entrada id: number, product):
--    1-3  00010001003..003003  1010 traseiro em caixa, ready to weigh
--    4    00010004003          1010, in the returns store 90 (refused)
--    5    00010005003          1010, blocked by quality control (refused)
--    6    00010006003          1010, expired the day before (refused on lines 1 and 4)
--    7-9  00010007003..009003  1010, on pallet 1 (label P1)
--   10-12 00010010003..012003  1010, on hook rack 10000000001 (label G10000000001)
--   13    00010013003          1010, an open customer return 'DEV' (refused)
--   14    00010014003          1010, on pallet 3, which dismantles itself when read
--   15    00010015001          1010, received from the plant of SIF 1234 with
--                              tracked traceability (receipt 7001)
--   16    00010016001          1010, third-party composite (kit 1016) of receipt 7001
--   50-51 00010050001, 00010051001  2003 retalho 90/10 of receipt 7001: the
--                              grouped lot RP00000700100002003 (40.8 kg)
--   17-20 00010017001..020001  2001 retalho made by OP 100 the day before: the
--                              grouped lot OP00000010000002001 (80.8 kg)
--   21    00010021003          1010, of another establishment (SIF 4321, refused)
--   22    00010022003          1010, reserved for a sales order item (not in stock)
--   23    00010023003          1010, shipped (not in stock)
--   24-39 R10000000000{01-08}{1,2}3  1003 quarto dianteiro of carcasses 1-8, both
--                              sides, quartered on the slaughter floor (quarters 1-16);
--                              R100000000000823 is enabled only for the general list
--   40    R100000000000913     1003 of carcass 9 (lot disqualified for the EU)
--   41-42 R10000000000101{1,2}0  1000 meia carcaça of carcass 10, on tendal pallet 2
-- Consumed boxes and results:
--   43-44 00010043001, 00010044001  hindquarters of carcass 1 quartered
--                              automatically by today's weighings 1 and 2
--   45    00010045003          consumed by today's weighing 3 (order 1012)
--   46-48 00010046003..048003  consumed by weighings 4-6 of the day before
--   49    00010049001          5.3 kg returned from box 45, printed a second time
BEGIN;

INSERT INTO kaldo_pcp.pallet (id_pallet, desmontar_automatico, data_desmontagem, usuario_desmontagem) VALUES
    (1, 0, NULL, NULL),
    (2, 0, NULL, NULL),
    (3, 1, NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.gancheira (id_gancheira, sequencial_produto, data_criacao, usuario_criacao, id_idioma)
VALUES (10000000001, 51010, current_date - 1 + time '16:00', 'supervisor', 1)
ON CONFLICT DO NOTHING;

-- Goods receipt 7001 from the company's slaughter unit: one tracked box, one
-- third-party composite box and two boxes of trimmings (a grouped lot).
INSERT INTO kaldo_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, tipo_recepcao,
                                        id_destino_abate, data_recepcao)
VALUES (7001, 1, 'R', 1, current_date - 1 + time '10:30')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado, data_abate,
                                               maturacao_sanitaria, valor_ph)
VALUES (1, current_date - 3, 30.00, 5.70)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_ven.item_recepcao_produto
       (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sequencial_produto_origem,
        id_recepcao_item_rastreado, numero_caixa, codigo_almoxarifado, peso, peso_bruto, quantidade,
        forma_entrada, data_producao, id_destino_abate, tara_total, tara_embalagem, tara_caixa,
        id_idioma, data_abate, data_validade, numero_lote, codigo_sif, nome_terminal, usuario)
VALUES
    (70011, 7001, 51010, NULL, 1, '00010015001', 10, 26.100, 27.350, 1,
     'L', current_date - 3, 1, 1.250, 0.050, 1.200,
     1, current_date - 3, current_date + 27, '7001', '1234', 'RECEPCAO-01', 'supervisor'),
    (70012, 7001, 51010, 51016, NULL, '00010016001', 10, 26.500, 27.750, 1,
     'L', current_date - 3, 1, 1.250, 0.050, 1.200,
     1, current_date - 3, current_date + 27, '7001', '1234', 'RECEPCAO-01', 'supervisor'),
    (70013, 7001, 52003, NULL, NULL, '00010050001', 10, 19.600, 21.700, 1,
     'L', current_date - 2, 1, 2.100, 0.000, 2.100,
     1, current_date - 4, current_date + 58, '7001', '1234', 'RECEPCAO-01', 'supervisor'),
    (70014, 7001, 52003, NULL, NULL, '00010051001', 10, 21.200, 23.300, 1,
     'L', current_date - 2, 1, 2.100, 0.000, 2.100,
     1, current_date - 4, current_date + 58, '7001', '1234', 'RECEPCAO-01', 'supervisor')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_ven.item_recepcao_material (id_item_recepcao_material, id_recepcao_produto,
                                              codigo_material, quantidade)
VALUES (1, 7001, 1010, 52.600),
       (2, 7001, 2003, 40.800)
ON CONFLICT DO NOTHING;

-- A sales order item holds box 22.
INSERT INTO kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso, quantidade)
VALUES (1, 90001, 24.400, 1)
ON CONFLICT DO NOTHING;

-- Boxes -----------------------------------------------------------------------------
-- dp: days before the demo day the box was made; dv: days from the demo day to
-- its expiry; da: days before the demo day of the slaughter. The kind of
-- movement is always the one of its movement type.
INSERT INTO kaldo_pcp.lote_entrada
       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
        especie_movimento, id_item_pedido_lote, data_validade, quantidade, tipo_embalagem,
        tara_total, tara_embalagem, tara_caixa, exclui_estoque, estorno, segunda_via,
        reprocessamento, reimpressao, producao, liberado, codigo_almoxarifado,
        id_endereco_almoxarifado, id_parametro_lote, id_tabela_pcp, id_pallet,
        id_item_recepcao_produto, data_etiqueta, usuario_criacao, id_idioma, id_item_tabela_pcp,
        data_impressa, id_camara, cancelado, bloqueado, expedido, data_abate, codigo_sif,
        id_linha_producao, data_cancelamento, usuario_cancelamento, quarteio, desossa,
        procedencia, id_gancheira, nome_terminal, origem, id_rastreio_origem, data_montagem_pallet)
SELECT v.id, v.numero, current_date - v.dp, v.produto, v.peso, v.tipo,
       tm.especie_relacionada, v.pedido, current_date + v.dv, 1, 1,
       v.tt, v.te, v.tc, 0, 0, v.sv,
       0, 0, 1, v.liberado, v.almox,
       v.endereco, v.lote, v.tabela, v.pallet,
       v.item_rec,
       CASE WHEN v.dp = 0
            THEN greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - v.antes)
            ELSE current_date - v.dp + time '10:00' END,
       v.usuario, 1, v.item_tabela,
       current_date - v.dp, v.camara, v.cancelado, v.bloqueado, v.expedido,
       current_date - v.da, v.sif,
       v.linha, CASE WHEN v.cancelado = 1 THEN current_date - v.dc END,
       CASE WHEN v.cancelado = 1 THEN 'operador' END, v.quarteio, v.desossa,
       v.procedencia, v.gancheira, v.terminal, v.origem, v.rastreio,
       CASE WHEN v.pallet IS NOT NULL THEN current_date - v.dp + time '11:00' END
  FROM (VALUES
    -- id, numero, produto, peso, tipo, dp, dv, almox, endereco, lote, tabela, item_tabela,
    -- pallet, gancheira, item_rec, pedido, linha, sif, da, procedencia, quarteio, desossa,
    -- origem, cancelado, dc, expedido, bloqueado, sv, liberado, tt, te, tc, terminal,
    -- usuario, camara, rastreio, antes
    (1, '00010001003', 51010, 25.420, 1, 1, 29, 10, 101, 1, NULL::bigint, NULL::bigint,
     NULL::bigint, NULL::bigint, NULL::bigint, NULL::bigint, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL::int, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01',
     'supervisor', 1, NULL::bigint, interval '0'),
    (2, '00010002003', 51010, 26.180, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (3, '00010003003', 51010, 24.950, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (4, '00010004003', 51010, 25.600, 1, 1, 29, 90, 901, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', NULL, NULL, '0'),
    (5, '00010005003', 51010, 27.030, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 1, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (6, '00010006003', 51010, 25.310, 1, 31, -1, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 32, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (7, '00010007003', 51010, 24.800, 1, 1, 29, 10, 103, 1, NULL, NULL,
     1, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (8, '00010008003', 51010, 25.900, 1, 1, 29, 10, 103, 1, NULL, NULL,
     1, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (9, '00010009003', 51010, 26.400, 1, 1, 29, 10, 103, 1, NULL, NULL,
     1, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (10, '00010010003', 51010, 25.100, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, 10000000001, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (11, '00010011003', 51010, 24.700, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, 10000000001, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (12, '00010012003', 51010, 26.000, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, 10000000001, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (13, '00010013003', 51010, 23.900, 4, 5, 25, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 6, 2, 0, 0,
     'D', 0, NULL, 0, 0, 0, 0, 1.250, 0.050, 1.200, 'EXPEDICAO-01', 'supervisor', 1, NULL, '0'),
    (14, '00010014003', 51010, 25.750, 1, 1, 29, 10, 103, 1, NULL, NULL,
     3, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (15, '00010015001', 51010, 26.100, 5, 1, 27, 10, 101, 1, NULL, NULL,
     NULL, NULL, 70011, NULL, NULL, '1234', 3, 1, 0, 0,
     'R', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'RECEPCAO-01', 'supervisor', 1, 1, '0'),
    (16, '00010016001', 51010, 26.500, 5, 1, 27, 10, 101, 1, NULL, NULL,
     NULL, NULL, 70012, NULL, NULL, '1234', 3, 1, 0, 0,
     'R', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'RECEPCAO-01', 'supervisor', 1, NULL, '0'),
    (17, '00010017001', 52001, 20.000, 1, 1, 59, 20, 201, 1, 100, 10001,
     NULL, NULL, NULL, NULL, 1, '1234', 3, 1, 0, 1,
     'P', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'DEMO-ESTACAO', 'operador', NULL, NULL, '0'),
    (18, '00010018001', 52001, 20.000, 1, 1, 59, 20, 201, 1, 100, 10001,
     NULL, NULL, NULL, NULL, 1, '1234', 3, 1, 0, 1,
     'P', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'DEMO-ESTACAO', 'operador', NULL, NULL, '0'),
    (19, '00010019001', 52001, 18.500, 1, 1, 59, 20, 201, 1, 100, 10001,
     NULL, NULL, NULL, NULL, 1, '1234', 3, 1, 0, 1,
     'P', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'DEMO-ESTACAO', 'operador', NULL, NULL, '0'),
    (20, '00010020001', 52001, 22.300, 1, 1, 59, 20, 201, 1, 100, 10001,
     NULL, NULL, NULL, NULL, 1, '1234', 3, 1, 0, 1,
     'P', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'DEMO-ESTACAO', 'operador', NULL, NULL, '0'),
    (21, '00010021003', 51010, 25.000, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '4321', 2, 4, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (22, '00010022003', 51010, 24.400, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, 1, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (23, '00010023003', 51010, 25.200, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 0, NULL, 1, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (41, 'R100000000001010', 51000, 131.400, 2, 1, 9, 10, 102, 5, NULL, NULL,
     2, NULL, NULL, NULL, 3, '1234', 2, 1, 0, 0,
     'Q', 0, NULL, 0, 0, 0, 1, 0.000, 0.000, 0.000, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (42, 'R100000000001020', 51000, 129.800, 2, 1, 9, 10, 102, 5, NULL, NULL,
     2, NULL, NULL, NULL, 3, '1234', 2, 1, 0, 0,
     'Q', 0, NULL, 0, 0, 0, 1, 0.000, 0.000, 0.000, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (43, '00010043001', 51001, 98.450, 2, 0, 10, 20, 201, NULL, 301, NULL,
     NULL, NULL, NULL, NULL, 1, '1234', 2, 2, 1, 1,
     'QA', 1, 0, 0, 0, 0, 0, 0.000, 0.000, 0.000, 'DEMO-ESTACAO', 'operador', NULL, NULL, '50 minutes'),
    (44, '00010044001', 51001, 101.200, 2, 0, 10, 20, 201, NULL, 301, NULL,
     NULL, NULL, NULL, NULL, 1, '1234', 2, 2, 1, 1,
     'QA', 1, 0, 0, 0, 0, 0, 0.000, 0.000, 0.000, 'DEMO-ESTACAO', 'operador', NULL, NULL, '45 minutes'),
    (45, '00010045003', 51010, 24.870, 1, 1, 29, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 2, 2, 0, 0,
     'P', 1, 0, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (46, '00010046003', 51010, 25.500, 1, 2, 28, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 3, 2, 0, 0,
     'P', 1, 1, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (47, '00010047003', 51010, 26.200, 1, 2, 28, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 3, 2, 0, 0,
     'P', 1, 1, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (48, '00010048003', 51010, 24.900, 1, 2, 28, 10, 101, 1, NULL, NULL,
     NULL, NULL, NULL, NULL, 3, '1234', 3, 2, 0, 0,
     'P', 1, 1, 0, 0, 0, 1, 1.250, 0.050, 1.200, 'TENDAL-01', 'supervisor', 1, NULL, '0'),
    (49, '00010049001', 51010, 5.300, 3, 1, 29, 20, 203, NULL, 101, NULL,
     NULL, NULL, NULL, NULL, NULL, '1234', 2, NULL, 1, 1,
     'P', 0, NULL, 0, 0, 1, 1, 0.000, 0.000, 0.000, 'DEMO-ESTACAO', 'operador', NULL, NULL, '0'),
    (50, '00010050001', 52003, 19.600, 5, 2, 58, 10, 101, 4, NULL, NULL,
     NULL, NULL, 70013, NULL, NULL, '1234', 4, 1, 0, 0,
     'R', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'RECEPCAO-01', 'supervisor', 1, NULL, '0'),
    (51, '00010051001', 52003, 21.200, 5, 2, 58, 10, 101, 4, NULL, NULL,
     NULL, NULL, 70014, NULL, NULL, '1234', 4, 1, 0, 0,
     'R', 0, NULL, 0, 0, 0, 1, 2.100, 0.000, 2.100, 'RECEPCAO-01', 'supervisor', 1, NULL, '0')
  ) AS v(id, numero, produto, peso, tipo, dp, dv, almox, endereco, lote, tabela, item_tabela,
         pallet, gancheira, item_rec, pedido, linha, sif, da, procedencia, quarteio, desossa,
         origem, cancelado, dc, expedido, bloqueado, sv, liberado, tt, te, tc, terminal,
         usuario, camara, rastreio, antes)
  JOIN kaldo_mat.tipo_movimentacao tm ON tm.id_tipo_movimentacao = v.tipo
ON CONFLICT DO NOTHING;

-- Quarter boxes of the forequarters quartered on the slaughter floor: carcasses
-- 1-8, both sides, and side 1 of carcass 9. Their procedence is the one the
-- side of the carcass was enabled for.
INSERT INTO kaldo_pcp.lote_entrada
       (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
        especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, tara_embalagem,
        tara_caixa, exclui_estoque, estorno, segunda_via, reprocessamento, reimpressao, producao,
        liberado, codigo_almoxarifado, id_endereco_almoxarifado, id_parametro_lote, data_etiqueta,
        usuario_criacao, id_idioma, data_impressa, id_camara, cancelado, bloqueado, expedido,
        data_abate, codigo_sif, id_linha_producao, quarteio, desossa, procedencia, nome_terminal,
        origem)
SELECT 23 + q.n, 'R' || r.id_registro_abate || q.banda || '3', r.data_abate, 51003, q.peso, 2,
       'QUA', r.data_abate + 10, 1, 1, 0, 0,
       0, 0, 0, 0, 0, 0, 1,
       1, 10, 102, 2, r.data_abate + time '15:00',
       'supervisor', 1, r.data_abate, 1, 0, 0, 0,
       r.data_abate, '1234', 3, 1, 0,
       CASE WHEN q.banda = 2 THEN r.procedencia_final_b ELSE r.procedencia_final END, 'TENDAL-01',
       'Q'
  FROM (SELECT (c - 1) * 2 + s AS n, 1000000000000 + c AS registro, s AS banda,
               round(46 + c * 0.830 + s * 1.120, 3) AS peso
          FROM generate_series(1, 8) c CROSS JOIN generate_series(1, 2) s
        UNION ALL
        SELECT 17, 1000000000009, 1, 49.800) q
  JOIN kaldo_pec.registro_abate r ON r.id_registro_abate = q.registro
ON CONFLICT DO NOTHING;

-- Quarters ----------------------------------------------------------------------------
-- 1-17: the forequarters above ('H', quartered on the slaughter floor; never
-- reversed from the deboning); 18-19: hindquarters quartered automatically at
-- the demo station by today's weighings 1 and 2 ('D').
INSERT INTO kaldo_pcp.quarteio
       (id_quarteio, id_lote_entrada, codigo_almoxarifado, id_endereco_almoxarifado,
        sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao,
        id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem,
        nome_terminal, id_tabela_pcp)
SELECT le.id_lote_entrada - 23, le.id_lote_entrada, 10, 102,
       51003, r.id_carcaca_pesagem, r.data_abate + time '14:30', le.peso, 0, 'supervisor',
       3, 'Q', 3, r.id_registro_abate, substr(le.numero_caixa, 15, 1)::smallint, 'H',
       'TENDAL-01', NULL
  FROM kaldo_pcp.lote_entrada le
  JOIN kaldo_pec.registro_abate r ON r.id_registro_abate = substr(le.numero_caixa, 2, 13)::bigint
 WHERE le.id_lote_entrada BETWEEN 24 AND 40
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.quarteio
       (id_quarteio, id_lote_entrada, codigo_almoxarifado, id_endereco_almoxarifado,
        sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao,
        id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate, banda, origem,
        nome_terminal, id_tabela_pcp)
SELECT 18, 43, 20, 201, 51001, 500001, le.data_etiqueta, 98.450, -3.300, 'operador',
       1, 'Q', 1, 1000000000001, 1, 'D', 'DEMO-ESTACAO', 301
  FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = 43
UNION ALL
SELECT 19, 44, 20, 201, 51001, 500001, le.data_etiqueta, 101.200, -3.300, 'operador',
       1, 'Q', 1, 1000000000001, 2, 'D', 'DEMO-ESTACAO', 301
  FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = 44
ON CONFLICT DO NOTHING;

-- Block of box 5 by quality control.
INSERT INTO kaldo_pcp.hist_bloqueio_lote_entrada
       (id_hist_bloqueio_lote_entrada, id_lote_entrada, codigo_setor, codigo_motivo_bloqueio,
        observacao, data_bloqueio, usuario_bloqueio)
VALUES (1, 5, 1, 1, 'Temperatura de 9 °C medida na entrada da câmara.',
        current_date - 1 + time '15:00', 'supervisor')
ON CONFLICT DO NOTHING;

-- Weighings ------------------------------------------------------------------------------
--   1, 2  order 1011: hindquarters of carcass 1 (labels R100000000000111 and
--         R100000000000121) read and weighed in "Leitor e Balança"
--   3     order 1012: box 00010045003 read in "Leitor"
--   4-6   order 1001 of the day before: boxes 00010046003..048003
INSERT INTO kaldo_pec.pesagem_desossa
       (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto, id_especie_gado,
        id_tipificacao_gado, id_qualidade_carcaca, id_parametro_lote, usuario, data_movimento,
        id_local_producao, forma_entrada, id_lote_entrada, id_endereco_almoxarifado,
        id_registro_abate, etiqueta_rastreabilidade, banda, tara_gancheira, tara_carretilha,
        tara_gancheira_produto, tara_carretilha_produto, tara_balancim, nome_terminal,
        id_recipiente_industrial, peso_recipiente, qtde_vara, tara_total_vara,
        pesagem_gerada_processo_autom)
SELECT v.id, v.ordem, v.numero, v.peso, v.produto, v.especie, v.tipificacao, v.qualidade, 1,
       'operador', v.momento, NULL, v.forma, v.caixa, v.endereco, v.registro, v.etiqueta, v.banda,
       0, v.carretilha, 0, v.carretilha, 0, 'DEMO-ESTACAO', NULL, NULL, 0, 0, 0
  FROM (VALUES
    (1, 1011, 1, 98.450, 51001, 1, 1, 1,
     greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '50 minutes'),
     'A', 43, 102, 1000000000001, 'R100000000000111', 1, 3.300),
    (2, 1011, 2, 101.200, 51001, 1, 1, 1,
     greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '45 minutes'),
     'A', 44, 102, 1000000000001, 'R100000000000121', 2, 3.300),
    (3, 1012, 1, 24.870, 51010, 1, 1, 1,
     greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '30 minutes'),
     'L', 45, 101, NULL, '00010045003', NULL, 0.000),
    (4, 1001, 1, 25.500, 51010, 1, 1, 1, current_date - 1 + time '08:10',
     'L', 46, 101, NULL, '00010046003', NULL, 0.000),
    (5, 1001, 2, 26.200, 51010, 1, 1, 1, current_date - 1 + time '08:25',
     'L', 47, 101, NULL, '00010047003', NULL, 0.000),
    (6, 1001, 3, 24.900, 51010, 2, 3, 1, current_date - 1 + time '08:40',
     'L', 48, 101, NULL, '00010048003', NULL, 0.000)
  ) AS v(id, ordem, numero, peso, produto, especie, tipificacao, qualidade, momento, forma, caixa,
         endereco, registro, etiqueta, banda, carretilha)
ON CONFLICT DO NOTHING;

-- Refusal and manual-close log.
INSERT INTO kaldo_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, username,
                                           descricao, liberacao, id_ordem_producao) VALUES
    (1, 2, greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '40 minutes'),
     'operador', 'PESO INVÁLIDO - ID_PESAGEM: 7 NÚMERO: 3 PESO: 152.3 ', 1, 1011),
    (2, 0, current_date - 1 + time '17:20', 'supervisor',
     'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0, 1001)
ON CONFLICT DO NOTHING;

-- Raw-material return: 5.3 kg of box 00010045003 came back and became box
-- 00010049001, whose label was printed a second time.
INSERT INTO kaldo_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,
                                               id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno,
                                               id_lote_entrada_retorno, id_item_recepcao_produto)
VALUES (1, 1012, 45, 5.300, 1, 49, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.segunda_via (id_segunda_via, id_lote_entrada, id_motivo_segunda_via, estacao,
                                   data_segunda_via, usuario)
VALUES (1, 49, 1, 'DEMO-ESTACAO',
        greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '15 minutes'),
        'supervisor')
ON CONFLICT DO NOTHING;

-- The logo package was sent to the station's printer the day before.
INSERT INTO kaldo_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf,
                                              descricao_pacote, nome_arquivo, data_impressao,
                                              usuario_impressao, estacao_trabalho, porta_impressao)
VALUES (1, 1, 'Logotipo Frigorífico Vale Verde', 'LOGOVV.GRF', current_date - 1 + time '06:00',
        'supervisor', 'DEMO-ESTACAO', 'TSPRN')
ON CONFLICT DO NOTHING;

-- Stock account -----------------------------------------------------------------------
-- The entry of every box (key = box id * 10 + 1), the exit of every consumed
-- or shipped box (key = box id * 10 + 2, linked to the weighing that consumed
-- it) and the by-product entries of the two hindquarter weighings.
INSERT INTO kaldo_ven.conta_corrente_produto
       (id_conta_corrente_produto, codigo_empresa, data_movimento, operacao, especie_movimento,
        tipo_movimento, id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
        id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
SELECT le.id_lote_entrada * 10 + 1, 1, le.data_etiqueta, 'E', le.especie_movimento,
       le.tipo_movimento, le.id_lote_entrada, NULL, le.sequencial_produto, le.id_parametro_lote,
       le.id_linha_producao, le.codigo_almoxarifado, le.peso, le.quantidade, le.numero_caixa,
       le.usuario_criacao
  FROM kaldo_pcp.lote_entrada le
 WHERE le.id_lote_entrada BETWEEN 1 AND 51
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_ven.conta_corrente_produto
       (id_conta_corrente_produto, codigo_empresa, data_movimento, operacao, especie_movimento,
        tipo_movimento, id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
        id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
SELECT le.id_lote_entrada * 10 + 2, 1, coalesce(pd.data_movimento, le.data_etiqueta + interval '6 hours'),
       'S', CASE WHEN pd.id_pesagem_desossa IS NULL THEN 'EXP' ELSE le.especie_movimento END,
       CASE WHEN pd.id_pesagem_desossa IS NULL THEN NULL ELSE le.tipo_movimento END,
       le.id_lote_entrada, pd.id_pesagem_desossa, le.sequencial_produto,
       le.id_parametro_lote, le.id_linha_producao, le.codigo_almoxarifado, le.peso, le.quantidade,
       le.numero_caixa, coalesce(pd.usuario, 'supervisor')
  FROM kaldo_pcp.lote_entrada le
  LEFT JOIN kaldo_pec.pesagem_desossa pd ON pd.id_lote_entrada = le.id_lote_entrada
 WHERE le.id_lote_entrada IN (23, 43, 44, 45, 46, 47, 48)
ON CONFLICT DO NOTHING;

UPDATE kaldo_pec.pesagem_desossa pd
   SET sq_conta_corrente_saida = pd.id_lote_entrada * 10 + 2
 WHERE pd.id_pesagem_desossa BETWEEN 1 AND 6
   AND pd.sq_conta_corrente_saida IS NULL
   AND EXISTS (SELECT 1 FROM kaldo_ven.conta_corrente_produto c
                WHERE c.id_conta_corrente_produto = pd.id_lote_entrada * 10 + 2);

INSERT INTO kaldo_ven.conta_corrente_produto
       (id_conta_corrente_produto, codigo_empresa, data_movimento, operacao, especie_movimento,
        tipo_movimento, id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
        id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
SELECT 90000 + pd.id_pesagem_desossa, 1, pd.data_movimento, 'E', 'CAP', 6, NULL,
       pd.id_pesagem_desossa, 52004, pd.id_parametro_lote, 1, 20, round(pd.peso * 0.025, 3), 1,
       'SUBPRODUTO DA PESAGEM ' || pd.id_pesagem_desossa, pd.usuario
  FROM kaldo_pec.pesagem_desossa pd
 WHERE pd.id_pesagem_desossa IN (1, 2)
ON CONFLICT DO NOTHING;

-- Sequences: later keys and box numbers continue after the demo's.
SELECT setval('kaldo_pcp.sq_numero_caixa',
              greatest(20000, (SELECT last_value FROM kaldo_pcp.sq_numero_caixa)));
SELECT setval('kaldo_pcp.sq_lote_entrada',
              greatest(1000, (SELECT max(id_lote_entrada) FROM kaldo_pcp.lote_entrada),
                       (SELECT last_value FROM kaldo_pcp.sq_lote_entrada)));
SELECT setval('kaldo_pcp.sq_quarteio',
              greatest(1000, (SELECT max(id_quarteio) FROM kaldo_pcp.quarteio),
                       (SELECT last_value FROM kaldo_pcp.sq_quarteio)));
SELECT setval('kaldo_pcp.sq_pallet',
              greatest(100, (SELECT max(id_pallet) FROM kaldo_pcp.pallet),
                       (SELECT last_value FROM kaldo_pcp.sq_pallet)));
SELECT setval('kaldo_pcp.sq_hist_bloqueio_lote_entrada',
              greatest(100, (SELECT max(id_hist_bloqueio_lote_entrada) FROM kaldo_pcp.hist_bloqueio_lote_entrada),
                       (SELECT last_value FROM kaldo_pcp.sq_hist_bloqueio_lote_entrada)));
SELECT setval('kaldo_pcp.sq_segunda_via',
              greatest(100, (SELECT max(id_segunda_via) FROM kaldo_pcp.segunda_via),
                       (SELECT last_value FROM kaldo_pcp.sq_segunda_via)));
SELECT setval('kaldo_pcp.sq_arquivos_grf_impressao',
              greatest(100, (SELECT max(id_arquivos_grf_impressao) FROM kaldo_pcp.arquivos_grf_impressao),
                       (SELECT last_value FROM kaldo_pcp.sq_arquivos_grf_impressao)));
SELECT setval('kaldo_pec.sq_pesagem_desossa',
              greatest(1000, (SELECT max(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa),
                       (SELECT last_value FROM kaldo_pec.sq_pesagem_desossa)));
SELECT setval('kaldo_pec.sq_pesagem_desossa_log',
              greatest(100, (SELECT max(id_pesagem_desossa_log) FROM kaldo_pec.pesagem_desossa_log),
                       (SELECT last_value FROM kaldo_pec.sq_pesagem_desossa_log)));
SELECT setval('kaldo_pec.sq_entrada_desossa_retorno',
              greatest(100, (SELECT max(id_entrada_desossa_retorno) FROM kaldo_pec.entrada_desossa_retorno),
                       (SELECT last_value FROM kaldo_pec.sq_entrada_desossa_retorno)));
SELECT setval('kaldo_ven.sq_conta_corrente_produto',
              greatest(100000, (SELECT max(id_conta_corrente_produto) FROM kaldo_ven.conta_corrente_produto),
                       (SELECT last_value FROM kaldo_ven.sq_conta_corrente_produto)));
SELECT setval('kaldo_ven.sq_item_recepcao_produto',
              greatest(100000, (SELECT max(id_item_recepcao_produto) FROM kaldo_ven.item_recepcao_produto),
                       (SELECT last_value FROM kaldo_ven.sq_item_recepcao_produto)));
SELECT setval('kaldo_ven.sq_item_recepcao_material',
              greatest(100, (SELECT max(id_item_recepcao_material) FROM kaldo_ven.item_recepcao_material),
                       (SELECT last_value FROM kaldo_ven.sq_item_recepcao_material)));

COMMIT;
