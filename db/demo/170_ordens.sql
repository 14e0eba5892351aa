-- Demo plant: sales orders, the OP tables of the demo day (and one of the day
-- before), their items, their order lines and the working periods that
-- production control recorded for them. All dates are relative to the day the
-- demo is loaded.
--
-- OP tables (kaldo_pcp.tabela_pcp) and their order lines (ordem_producao):
--   100 line 1, the day before, concluded: 1001 traseiro em caixa (closed,
--       with three weighings; its trimmings boxes feed OP 201 as a grouped lot)
--   101 line 1, started: 1011 quarto traseiro from carcass labels (slaughter
--       lot 1 and 2, quartered automatically), 1012 traseiro em caixa (boxes,
--       hook rack, pallets)
--   102 line 4, started, for the EU and Chile: 1021 quarto dianteiro from the
--       quarter boxes of slaughter lot 1 (only EU procedence allowed)
--   103 line 1, programmed only (not started): 1031 ponta de agulha
--   201 line 2, started: 2011 retalho 80/20 (Moagem, grouped lots), 2012
--       gordura (Mistura, industrial containers), 2013 retalho 90/10 (Moagem)
--   202 line 2, started and then finalised (production entry deactivated): 2021
--   203 line 2, programmed only: 2031
--   301 line 3 (tendal), started: 3011 meia carcaça; the active tendal order
--       that automatic quartering needs
BEGIN;

INSERT INTO kaldo_ven.ordem_venda (id_ordem_venda, codigo_empresa, data, id_destino_abate) VALUES
    (5001, 1, current_date - 1, 1),
    (5002, 1, current_date - 3, 2),
    (5003, 1, current_date - 3, 3)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.tabela_pcp
       (id_tabela_pcp, id_linha_producao, descricao, prioridade, id_familia, data_programacao,
        operacao, origem, situacao, lote_abate_etiqueta, data_encerramento) VALUES
    (100, 1, 'Desossa de traseiros em caixa (dia anterior)', 1, 1, current_date - 1,
     'C', 'P', 'C', 0, current_date - 1 + time '18:00'),
    (101, 1, 'Desossa de traseiros - mercado interno', 1, 1, current_date,
     'C', 'P', 'A', 1, NULL),
    (102, 4, 'Desossa de dianteiros - exportação UE e Chile', 1, 3, current_date,
     'C', 'P', 'A', 1, NULL),
    (103, 1, 'Desossa de ponta de agulha', 2, 2, current_date,
     'C', 'P', 'A', 1, NULL),
    (201, 2, 'Hambúrguer bovino 120 g', 1, 4, current_date,
     'C', 'I', 'A', 0, NULL),
    (202, 2, 'Almôndega bovina 25 g', 2, 4, current_date,
     'C', 'I', 'A', 0, NULL),
    (203, 2, 'Kafta bovina', 3, 4, current_date,
     'C', 'I', 'A', 0, NULL),
    (301, 3, 'Tendal - quarteio de carcaças', 1, 5, current_date,
     'R', 'T', 'A', 1, NULL)
ON CONFLICT DO NOTHING;

-- Items: what the OP tables make, for a sales order or for stock.
INSERT INTO kaldo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto,
                                       id_ordem_venda, id_idioma) VALUES
    (10001, 100, 52001, NULL, 1),
    (10002, 100, 53002, 5001, 1),
    (10101, 101, 53001, NULL, 1),
    (10102, 101, 53002, 5001, 1),
    (10103, 101, 53003, NULL, 1),
    (10201, 102, 53004, 5002, 3),
    (10202, 102, 53005, 5003, 2),
    (10203, 102, 53006, 5002, 3),
    (10301, 103, 53006, NULL, 1),
    (20101, 201, 54001, 5001, 1),
    (20201, 202, 54002, 5001, 1),
    (20301, 203, 54003, NULL, 1)
ON CONFLICT DO NOTHING;

-- Order lines: the raw material of each OP table. situacao 'A' closed, 'P' in
-- production, null programmed; 'UN' orders count pieces, 'KG' orders weight.
INSERT INTO kaldo_pcp.ordem_producao
       (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, id_procedencia, id_processo,
        sequencial_produto, id_parametro_lote, id_lote_abate, data_abate, quantidade,
        codigo_unidade_medida, situacao, placa, numero_certificado, sif, observacao,
        ignora_pesagem_conferencia, ignora_leitura_etiqueta, sobra)
VALUES
    (1001, 100, 1, current_date - 1, 1, NULL, 51010, 1, NULL, NULL, 300, 'KG', 'A',
     'RVV3A21', 'GTA 045-000118', '1234',
     'Ordem encerrada pelo supervisor ao fim do turno.', 0, 0, 0),
    (1011, 101, 1, current_date, 1, NULL, 51001, 1, 1, current_date - 2, 40, 'UN', 'P',
     'RVV3A21', 'GTA 045-000121', '1234',
     'Quartos traseiros dos lotes de abate 1 e 2: na forma "Leitor e Balança" leia a etiqueta '
     || 'de rastreabilidade da carcaça (R + registro + banda + peça 1) e pese o quarto.', 0, 0, 0),
    (1012, 101, 1, current_date, 2, NULL, 51010, 1, NULL, NULL, 500, 'KG', 'P',
     NULL, NULL, '1234',
     'Caixas de traseiro desossado: leia a etiqueta da caixa, da gancheira (G...) ou do pallet (P...).',
     0, 0, 0),
    (1021, 102, 1, current_date, 1, NULL, 51003, 2, 1, current_date - 2, 24, 'UN', NULL,
     'RVV3A21', 'GTA 045-000121', '1234',
     'Quartos dianteiros do lote de abate 1 para União Europeia e Chile: leia a etiqueta do '
     || 'quarto (R + registro + banda + 3). Só a procedência UE é aceita.', 0, 0, 0),
    (1031, 103, 1, current_date, 1, NULL, 51002, 3, 1, current_date - 2, 20, 'UN', NULL,
     NULL, NULL, '1234', NULL, 0, 0, 0),
    (2011, 201, 1, current_date, 3, 1, 52001, 4, NULL, NULL, 300, 'KG', NULL,
     NULL, NULL, NULL,
     'Retalho da desossa do dia anterior: na forma "Leitor e Balança" leia o lote agrupado '
     || 'OP00000010000002001 e pese a quantidade a moer.', 0, 0, 0),
    (2012, 201, 1, current_date, 3, 2, 52002, 4, NULL, NULL, 60, 'KG', NULL,
     NULL, NULL, NULL, 'Gordura pesada no carrinho de inox com varas.', 0, 0, 0),
    (2013, 201, 1, current_date, 3, 1, 52003, 4, NULL, NULL, 50, 'KG', NULL,
     NULL, NULL, NULL,
     'Retalho 90/10 recebido: na forma "Leitor e Balança" leia o lote agrupado '
     || 'RP00000700100002003.', 0, 0, 0),
    (2021, 202, 1, current_date, 3, 1, 52001, 4, NULL, NULL, 150, 'KG', NULL,
     NULL, NULL, NULL, NULL, 0, 0, 0),
    (2031, 203, 1, current_date, 3, 1, 52001, 4, NULL, NULL, 100, 'KG', NULL,
     NULL, NULL, NULL, NULL, 0, 0, 0),
    (3011, 301, 1, current_date, 1, NULL, 51000, 5, 2, current_date - 2, 20, 'UN', NULL,
     'RVV3A21', 'GTA 045-000121', '1234', NULL, 0, 0, 0)
ON CONFLICT DO NOTHING;

-- Every order line of the demo day is assigned to the demo station.
INSERT INTO kaldo_pcp.ordem_producao_terminal (id_ordem_producao_terminal, id_ordem_producao,
                                               id_parametro_balanca)
SELECT o.id_ordem_producao, o.id_ordem_producao, 1
  FROM kaldo_pcp.ordem_producao o
 WHERE o.id_ordem_producao IN (1011, 1012, 1021, 1031, 2011, 2012, 2013, 2021, 2031, 3011)
ON CONFLICT DO NOTHING;

-- Slaughter lots whose carcasses the order lines take.
INSERT INTO kaldo_pcp.ordem_producao_lote (id_ordem_producao_lote, id_ordem_producao, id_lote_abate) VALUES
    (1, 1011, 1),
    (2, 1011, 2),
    (3, 1021, 1),
    (4, 1031, 1),
    (5, 3011, 2)
ON CONFLICT DO NOTHING;

-- Procedences accepted by the order line of the line that validates them.
INSERT INTO kaldo_pcp.ordem_producao_procedencia (id_ordem_producao_procedencia, id_ordem_producao,
                                                  id_destino_abate)
VALUES (1, 1021, 2)
ON CONFLICT DO NOTHING;

-- Working periods recorded by production control: an open period 'A' means
-- entry and output are running (the OP table is started); OP 202 ran its
-- entry and was finalised; OP 100 ran the day before.
INSERT INTO kaldo_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp,
                                                  situacao, data_inicio, data_fim, motivo_parada,
                                                  usuario) VALUES
    (1, 100, 'A', current_date - 1 + time '05:00', current_date - 1 + time '17:30',
     'Produção Finalizada', 'supervisor'),
    (2, 101, 'A', greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '3 hours'),
     NULL, NULL, 'supervisor'),
    (3, 102, 'A', greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '3 hours'),
     NULL, NULL, 'supervisor'),
    (4, 201, 'A', greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '3 hours'),
     NULL, NULL, 'supervisor'),
    (5, 202, 'E', greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '3 hours'),
     greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '1 hour'),
     'Produção Finalizada', 'supervisor'),
    (6, 301, 'A', greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '3 hours'),
     NULL, NULL, 'supervisor')
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_ordem_producao_terminal',
              greatest(10000, (SELECT max(id_ordem_producao_terminal) FROM kaldo_pcp.ordem_producao_terminal),
                       (SELECT last_value FROM kaldo_pcp.sq_ordem_producao_terminal)));
SELECT setval('kaldo_pcp.sq_ordem_producao_lote',
              greatest(100, (SELECT max(id_ordem_producao_lote) FROM kaldo_pcp.ordem_producao_lote),
                       (SELECT last_value FROM kaldo_pcp.sq_ordem_producao_lote)));
SELECT setval('kaldo_pcp.sq_ordem_producao_procedencia',
              greatest(100, (SELECT max(id_ordem_producao_procedencia) FROM kaldo_pcp.ordem_producao_procedencia),
                       (SELECT last_value FROM kaldo_pcp.sq_ordem_producao_procedencia)));
SELECT setval('kaldo_pcp.sq_historico_horas_tabela_pcp',
              greatest(100, (SELECT max(id_historico_horas_tabela_pcp) FROM kaldo_pcp.historico_horas_tabela_pcp),
                       (SELECT last_value FROM kaldo_pcp.sq_historico_horas_tabela_pcp)));

COMMIT;
