-- Demo plant: materials, product families and products.
--
-- Each product's sequencial_produto is its code plus 50000 (code 1001 is
-- product 51001), and its material carries the code as number.
--   raw materials weighed into the deboning:
--     1000 meia carcaça (tendal line, product line of origin 'T')
--     1001 quarto traseiro, 1002 ponta de agulha: quartered automatically at the
--          station from carcass labels (hindquarter / 'PA' piece)
--     1003 quarto dianteiro: comes in quarter boxes from the slaughter floor
--     1010 traseiro desossado em caixa: boxes of about 25 kg
--     1016 kit traseiro de terceiros: composed of 1010 (third-party composite)
--   raw materials of the industrialised line: 2001 and 2003 retalho (moved in
--     grouped lots), 2002 gordura (weighed in industrial containers with rods)
--   by-product 2004 (2.5 % of every hindquarter weighed); cuts 3001-3006;
--   industrialised products 4001-4003 with technical sheets.
BEGIN;

INSERT INTO kaldo_mat.material (codigo_material, descricao, id_layout_exp, codigo_almoxarifado) VALUES
    (1000, 'MEIA CARCAÇA BOVINA', 1, 10),
    (1001, 'QUARTO TRASEIRO BOVINO', 1, 10),
    (1002, 'PONTA DE AGULHA BOVINA', 1, 10),
    (1003, 'QUARTO DIANTEIRO BOVINO', 1, 10),
    (1010, 'TRASEIRO DESOSSADO EM CAIXA', 1, 10),
    (1016, 'KIT TRASEIRO DESOSSADO (TERCEIROS)', 1, 10),
    (2001, 'RETALHO BOVINO 80/20', 2, 20),
    (2002, 'GORDURA BOVINA', 2, 20),
    (2003, 'RETALHO BOVINO 90/10', 2, 20),
    (2004, 'APARAS E SEBO', 1, 20),
    (3001, 'PICANHA BOVINA', 1, 20),
    (3002, 'ALCATRA BOVINA', 1, 20),
    (3003, 'CONTRAFILÉ BOVINO', 1, 20),
    (3004, 'ACÉM BOVINO', 1, 20),
    (3005, 'MÚSCULO BOVINO', 1, 20),
    (3006, 'COSTELA DO DIANTEIRO', 1, 20),
    (4001, 'HAMBÚRGUER BOVINO 120 G', 2, 30),
    (4002, 'ALMÔNDEGA BOVINA 25 G', 2, 30),
    (4003, 'KAFTA BOVINA', 2, 30)
ON CONFLICT DO NOTHING;

-- Families of OP tables: referencia_rastreabilidade is the carcass piece their
-- raw materials come from (1 hindquarter, 2 'PA', 3 forequarter).
INSERT INTO kaldo_pcp.familia (id_familia, descricao, referencia_rastreabilidade) VALUES
    (1, 'Traseiro', 1),
    (2, 'Ponta de Agulha', 2),
    (3, 'Dianteiro', 3),
    (4, 'Carne Industrial', NULL),
    (5, 'Carcaça (Tendal)', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES
    (1, 1, 1001),
    (2, 1, 1010),
    (3, 1, 1016),
    (4, 2, 1002),
    (5, 3, 1003),
    (6, 4, 2001),
    (7, 4, 2002),
    (8, 4, 2003),
    (9, 5, 1000)
ON CONFLICT DO NOTHING;

-- Products. peso_bruto is the average weight of one piece (the weight limits
-- of the station are percentages of it); embalagem_individual and
-- embalagem_coletiva are the packaging tares per piece and per box.
INSERT INTO kaldo_ven.produto
       (sequencial_produto, codigo_produto, descricao, forma_movimentacao, movimentacao_producao,
        codigo_material, id_linha, id_embalagem, id_ficha_tecnica, peso_bruto,
        tara_carretilha, tara_gancheira, tara_balancim, tara_vara, utiliza_gancheira,
        embalagem_individual, embalagem_coletiva, quantidade_embalagem,
        apuracao_quantidade_expedida, romaneio_composicao, dias_validade,
        utiliza_recipiente_industrial, tipo_classificacao, imprimir_etiqueta_producao,
        registro_rotulo, descricao_ministerio)
VALUES
    (51000, '1000', 'Meia carcaça bovina', NULL, NULL, 1000, 1, 3, NULL, 130.000,
     3.300, 0.000, 0.000, 0.000, 0, 0.000, 0.000, 1, 0, 0, 10, 0, NULL, 0,
     'SIF/DIPOA 1234/0001', 'Meia carcaça bovina resfriada'),
    (51001, '1001', 'Quarto traseiro bovino', NULL, NULL, 1001, 2, 3, NULL, 100.000,
     3.300, 1.200, 0.800, 0.000, 1, 0.000, 0.000, 1, 0, 0, 10, 0, NULL, 1,
     'SIF/DIPOA 1234/0002', 'Quarto traseiro bovino resfriado'),
    (51002, '1002', 'Ponta de agulha bovina', NULL, NULL, 1002, 2, 3, NULL, 30.000,
     3.300, 1.200, 0.000, 0.000, 1, 0.000, 0.000, 1, 0, 0, 10, 0, NULL, 1,
     'SIF/DIPOA 1234/0003', 'Ponta de agulha bovina resfriada'),
    (51003, '1003', 'Quarto dianteiro bovino', NULL, NULL, 1003, 2, 3, NULL, 50.000,
     3.300, 1.200, 0.000, 0.000, 1, 0.000, 0.000, 1, 0, 0, 10, 0, NULL, 1,
     'SIF/DIPOA 1234/0004', 'Quarto dianteiro bovino resfriado'),
    (51010, '1010', 'Traseiro desossado em caixa', NULL, NULL, 1010, 3, 1, NULL, 25.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 1, 0, 0, 30, 0, NULL, 1,
     'SIF/DIPOA 1234/0010', 'Cortes do traseiro bovino resfriados'),
    (51016, '1016', 'Kit traseiro desossado (terceiros)', NULL, NULL, 1016, 3, 1, NULL, 25.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 1, 0, 0, 30, 0, NULL, 1,
     'SIF/DIPOA 4321/0016', 'Kit de cortes do traseiro bovino resfriados'),
    (52001, '2001', 'Retalho bovino 80/20', 'L', NULL, 2001, 4, 4, NULL, 20.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.000, 2.100, 1, 0, 0, 60, 0, NULL, 1,
     'SIF/DIPOA 1234/0201', 'Carne bovina industrial 80/20 resfriada'),
    (52002, '2002', 'Gordura bovina', NULL, NULL, 2002, 4, 3, NULL, 60.000,
     0.000, 0.000, 0.000, 0.350, 0, 0.000, 0.000, 1, 0, 0, 30, 1, NULL, 1,
     'SIF/DIPOA 1234/0202', 'Gordura bovina resfriada'),
    (52003, '2003', 'Retalho bovino 90/10', 'L', NULL, 2003, 4, 4, NULL, 20.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.000, 2.100, 1, 0, 0, 60, 0, NULL, 1,
     'SIF/DIPOA 1234/0203', 'Carne bovina industrial 90/10 resfriada'),
    (52004, '2004', 'Aparas e sebo (subproduto)', NULL, NULL, 2004, 5, 3, NULL, 1.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.000, 0.000, 1, 0, 0, 5, 0, NULL, 0,
     NULL, 'Subproduto não comestível'),
    (53001, '3001', 'Picanha bovina', NULL, NULL, 3001, 3, 2, NULL, 1.200,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 10, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0301', 'Picanha bovina resfriada embalada a vácuo'),
    (53002, '3002', 'Alcatra bovina', NULL, NULL, 3002, 3, 2, NULL, 4.500,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 5, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0302', 'Alcatra bovina resfriada embalada a vácuo'),
    (53003, '3003', 'Contrafilé bovino', NULL, NULL, 3003, 3, 2, NULL, 5.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 5, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0303', 'Contrafilé bovino resfriado embalado a vácuo'),
    (53004, '3004', 'Acém bovino', NULL, NULL, 3004, 3, 2, NULL, 6.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 4, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0304', 'Acém bovino resfriado embalado a vácuo'),
    (53005, '3005', 'Músculo bovino', NULL, NULL, 3005, 3, 2, NULL, 3.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 8, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0305', 'Músculo bovino resfriado embalado a vácuo'),
    (53006, '3006', 'Costela do dianteiro', NULL, NULL, 3006, 3, 2, NULL, 8.000,
     0.000, 0.000, 0.000, 0.000, 0, 0.050, 1.200, 3, 0, 0, 45, 0, NULL, 1,
     'SIF/DIPOA 1234/0306', 'Costela bovina resfriada embalada a vácuo'),
    (54001, '4001', 'Hambúrguer bovino 120 g', NULL, NULL, 4001, 4, 1, 1, 0.120,
     0.000, 0.000, 0.000, 0.000, 0, 0.002, 0.800, 36, 1, 0, 180, 0, NULL, 1,
     'SIF/DIPOA 1234/0401', 'Hambúrguer bovino congelado'),
    (54002, '4002', 'Almôndega bovina 25 g', NULL, NULL, 4002, 4, 1, 2, 0.025,
     0.000, 0.000, 0.000, 0.000, 0, 0.000, 0.800, 200, 1, 0, 180, 0, NULL, 1,
     'SIF/DIPOA 1234/0402', 'Almôndega bovina congelada'),
    (54003, '4003', 'Kafta bovina', NULL, NULL, 4003, 4, 1, 3, 0.080,
     0.000, 0.000, 0.000, 0.000, 0, 0.002, 0.800, 48, 1, 0, 180, 0, NULL, 1,
     'SIF/DIPOA 1234/0403', 'Kafta bovina congelada')
ON CONFLICT DO NOTHING;

-- The third-party kit is composed of one product (the boxed hindquarter cuts).
INSERT INTO kaldo_ven.composicao (id_composicao, sequencial_produto, sequencial_produto_filho, quantidade)
VALUES (1, 51016, 51010, 1.000)
ON CONFLICT DO NOTHING;

-- A half carcass is made of the three carcass pieces.
INSERT INTO kaldo_ven.composicao_rastreabilidade
       (id_composicao_rastreabilidade, sequencial_produto, sequencial_produto_filho) VALUES
    (1, 51000, 51001),
    (2, 51000, 51002),
    (3, 51000, 51003)
ON CONFLICT DO NOTHING;

-- Technical sheets of the industrialised products; production may replace
-- the 80/20 trimmings by the 90/10 ones.
INSERT INTO kaldo_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, codigo_material,
                                          alteracao_producao) VALUES
    (1, 1, 2001, 1),
    (2, 1, 2002, 0),
    (3, 2, 2001, 1),
    (4, 3, 2001, 0),
    (5, 3, 2002, 0)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item_sub, id_ficha_tecnica_item,
                                              codigo_material) VALUES
    (1, 1, 2003),
    (2, 3, 2003)
ON CONFLICT DO NOTHING;

-- Every hindquarter weighed brings 2.5 % of trimmings into the production store.
INSERT INTO kaldo_ven.produto_capote (sequencial_produto, sequencial_produto_capote, percentual,
                                      tipo_movimento, codigo_almoxarifado)
VALUES (51001, 52004, 2.500, 6, 20)
ON CONFLICT DO NOTHING;

-- Products quartered automatically at the station (the company generates stock
-- at slaughter: config_kaldo.gerar_estoque_abate = 'X').
INSERT INTO kaldo_pcp.regra_quarteio_automatico (sequencial_produto, tipo_peca, ativo) VALUES
    (51001, 1, 1),
    (51002, 2, 1)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_familia_materia_prima',
              greatest(100, (SELECT max(id_familia_materia_prima) FROM kaldo_pcp.familia_materia_prima),
                       (SELECT last_value FROM kaldo_pcp.sq_familia_materia_prima)));
SELECT setval('kaldo_ven.sq_composicao',
              greatest(100, (SELECT max(id_composicao) FROM kaldo_ven.composicao),
                       (SELECT last_value FROM kaldo_ven.sq_composicao)));
SELECT setval('kaldo_ven.sq_composicao_rastreabilidade',
              greatest(100, (SELECT max(id_composicao_rastreabilidade) FROM kaldo_ven.composicao_rastreabilidade),
                       (SELECT last_value FROM kaldo_ven.sq_composicao_rastreabilidade)));
SELECT setval('kaldo_pcp.sq_ficha_tecnica_item',
              greatest(100, (SELECT max(id_ficha_tecnica_item) FROM kaldo_pcp.ficha_tecnica_item),
                       (SELECT last_value FROM kaldo_pcp.sq_ficha_tecnica_item)));
SELECT setval('kaldo_pcp.sq_ficha_tecnica_item_sub',
              greatest(100, (SELECT max(id_ficha_tecnica_item_sub) FROM kaldo_pcp.ficha_tecnica_item_sub),
                       (SELECT last_value FROM kaldo_pcp.sq_ficha_tecnica_item_sub)));

COMMIT;
