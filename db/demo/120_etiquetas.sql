-- Demo plant: label layouts, the printer graphics they need and the barcode
-- layouts by which box numbers are cut out of the codes read at the stations.
--
-- Layouts (kaldo_ven.layout_exp):
--   1  box label, record layout (ZPL lines), parameter NUMERO_CAIXA: the label of
--      the materials of meat products; printed for returned boxes and second copies
--   2  box label, printer template (ZPL, 203/300/600 dpi), parameter NUMERO_CAIXA:
--      the label of the materials of industrialised products
--   3  destination label of the European Union market, record layout, parameters
--      LOTE, DIA, DATA_ABATE, DATA_PRODUCAO: printed after each weighing of an
--      order for that market
--   4  production-line entry label, record layout, parameter ID_ORDEM_PRODUCAO:
--      printed after each weighing on the lines that ask for it
--   5  an old box label kept inactive
-- The data queries name their columns in upper case between double quotes, so
-- that record fields (conteudo) and template placeholders (<<NAME>>) can use the
-- names as written. The record layouts return numbers and dates and let their
-- fields write them (formato: decimal comma, group point); the template layout
-- writes its numbers itself.
BEGIN;

INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma,
                                  sql, ativo, novo_layout,
                                  layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi)
VALUES
(1, 'Etiqueta de caixa - desossa', 'CX', 'prn', 'ZPL', 1,
$sql$SELECT le.numero_caixa AS "NUMERO_CAIXA",
       p.codigo_produto AS "CODIGO_PRODUTO",
       upper(p.descricao) AS "DESCRICAO_PRODUTO",
       le.peso AS "PESO_LIQUIDO",
       le.peso + coalesce(le.tara_total, 0) AS "PESO_BRUTO",
       coalesce(le.quantidade, 1) AS "QUANTIDADE",
       le.data_producao AS "DATA_PRODUCAO",
       le.data_validade AS "DATA_VALIDADE",
       coalesce(le.codigo_sif, e.sif, '') AS "SIF",
       e.razao_social AS "EMPRESA",
       coalesce(p.registro_rotulo, '') AS "REGISTRO_ROTULO",
       CASE WHEN le.segunda_via = 1 THEN '2a VIA' ELSE ' ' END AS "SEGUNDA_VIA"
  FROM kaldo_pcp.lote_entrada le
  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto
  JOIN kaldo_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
  JOIN kaldo_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE le.numero_caixa = CAST(:NUMERO_CAIXA AS varchar)
 ORDER BY le.id_lote_entrada DESC
 LIMIT 1$sql$,
 1, 0, NULL, NULL, NULL),

(2, 'Etiqueta de caixa - industrializados (modelo ZPL)', 'CXI', 'prn', 'ZPL', 1,
$sql$SELECT le.numero_caixa AS "NUMERO_CAIXA",
       p.codigo_produto AS "CODIGO_PRODUTO",
       upper(p.descricao) AS "DESCRICAO_PRODUTO",
       replace(to_char(le.peso, 'FM999990.000'), '.', ',') AS "PESO_LIQUIDO",
       replace(to_char(le.peso + coalesce(le.tara_total, 0), 'FM999990.000'), '.', ',') AS "PESO_BRUTO",
       to_char(le.data_producao, 'DD/MM/YYYY') AS "DATA_PRODUCAO",
       coalesce(to_char(le.data_validade, 'DD/MM/YYYY'), '') AS "DATA_VALIDADE",
       coalesce(le.codigo_sif, e.sif, '') AS "SIF",
       e.razao_social AS "EMPRESA",
       CASE WHEN le.segunda_via = 1 THEN '2a VIA' ELSE '' END AS "SEGUNDA_VIA"
  FROM kaldo_pcp.lote_entrada le
  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto
  JOIN kaldo_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
  JOIN kaldo_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
 WHERE le.numero_caixa = CAST(:NUMERO_CAIXA AS varchar)
 ORDER BY le.id_lote_entrada DESC
 LIMIT 1$sql$,
 1, 1,
$zpl$^XA^CI28^PW812^LL609
^FO30,20^XGR:LOGOVV.GRF,1,1^FS
^FO140,25^A0N,34,34^FD<<EMPRESA>>^FS
^FO140,65^A0N,26,26^FDSIF <<SIF>>^FS
^FO600,25^A0N,40,40^FD<<SEGUNDA_VIA>>^FS
^FO30,120^A0N,40,40^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO30,180^A0N,30,30^FDPeso liquido <<PESO_LIQUIDO>> kg   Peso bruto <<PESO_BRUTO>> kg^FS
^FO30,225^A0N,30,30^FDProducao <<DATA_PRODUCAO>>   Validade <<DATA_VALIDADE>>^FS
^FO30,280^BY3^BCN,120,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA^CI28^PW1218^LL914
^FO45,30^XGR:LOGOVV.GRF,2,2^FS
^FO210,38^A0N,51,51^FD<<EMPRESA>>^FS
^FO210,98^A0N,39,39^FDSIF <<SIF>>^FS
^FO900,38^A0N,60,60^FD<<SEGUNDA_VIA>>^FS
^FO45,180^A0N,60,60^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO45,270^A0N,45,45^FDPeso liquido <<PESO_LIQUIDO>> kg   Peso bruto <<PESO_BRUTO>> kg^FS
^FO45,338^A0N,45,45^FDProducao <<DATA_PRODUCAO>>   Validade <<DATA_VALIDADE>>^FS
^FO45,420^BY4^BCN,180,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$,
$zpl$^XA^CI28^PW2436^LL1828
^FO90,60^XGR:LOGOVV.GRF,3,3^FS
^FO420,75^A0N,102,102^FD<<EMPRESA>>^FS
^FO420,195^A0N,78,78^FDSIF <<SIF>>^FS
^FO1800,75^A0N,120,120^FD<<SEGUNDA_VIA>>^FS
^FO90,360^A0N,120,120^FD<<CODIGO_PRODUTO>> - <<DESCRICAO_PRODUTO>>^FS
^FO90,540^A0N,90,90^FDPeso liquido <<PESO_LIQUIDO>> kg   Peso bruto <<PESO_BRUTO>> kg^FS
^FO90,675^A0N,90,90^FDProducao <<DATA_PRODUCAO>>   Validade <<DATA_VALIDADE>>^FS
^FO90,840^BY8^BCN,360,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ$zpl$),

(3, 'Etiqueta de destino - União Europeia', 'DST', 'prn', 'ZPL', 3,
$sql$SELECT 'UE - UNIAO EUROPEIA' AS "MERCADO",
       CAST(:LOTE AS varchar(30)) AS "LOTE",
       CAST(:DIA AS varchar(10)) AS "DIA",
       CAST(:DATA_ABATE AS date) AS "DATA_ABATE",
       CAST(:DATA_PRODUCAO AS date) AS "DATA_PRODUCAO"$sql$,
 1, 0, NULL, NULL, NULL),

(4, 'Etiqueta de entrada da desossa - linha de produção', 'ENT', 'prn', 'ZPL', 1,
$sql$SELECT 'OP ' || o.id_tabela_pcp || ' / ORDEM ' || o.id_ordem_producao AS "ORDEM",
       CAST(o.id_ordem_producao AS varchar(20)) AS "CODIGO_ORDEM",
       upper(l.descricao) AS "LINHA",
       coalesce(p.codigo_produto || ' - ' || p.descricao, t.descricao, '') AS "MATERIA_PRIMA",
       to_char(kaldo.sysdate(), 'DD/MM/YYYY') || ' ' || to_char(kaldo.sysdate(), 'HH24')
           || 'h' || to_char(kaldo.sysdate(), 'MI') AS "DATA_HORA"
  FROM kaldo_pcp.ordem_producao o
  JOIN kaldo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
  JOIN kaldo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
  LEFT JOIN kaldo_ven.produto p ON p.sequencial_produto = o.sequencial_produto
 WHERE o.id_ordem_producao = CAST(CAST(:ID_ORDEM_PRODUCAO AS numeric) AS bigint)$sql$,
 1, 0, NULL, NULL, NULL),

(5, 'Etiqueta de caixa - modelo antigo (inativo)', 'CXA', 'txt', 'TXT', 1,
$sql$SELECT le.numero_caixa AS "NUMERO_CAIXA"
  FROM kaldo_pcp.lote_entrada le
 WHERE le.numero_caixa = CAST(:NUMERO_CAIXA AS varchar)$sql$,
 0, 0, NULL, NULL, NULL)
ON CONFLICT (id_layout_exp) DO UPDATE
   SET descricao = EXCLUDED.descricao, prefixo = EXCLUDED.prefixo, extensao = EXCLUDED.extensao,
       tipo = EXCLUDED.tipo, id_idioma = EXCLUDED.id_idioma, sql = EXCLUDED.sql,
       ativo = EXCLUDED.ativo, novo_layout = EXCLUDED.novo_layout,
       layout_etiqueta = EXCLUDED.layout_etiqueta,
       layout_etiqueta_300dpi = EXCLUDED.layout_etiqueta_300dpi,
       layout_etiqueta_600dpi = EXCLUDED.layout_etiqueta_600dpi;

-- Records of the record layouts: one printed line each, in the order of ordem;
-- fixo = 1 pads every field to its size.
INSERT INTO kaldo_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) VALUES
    (101, 1, 1, 0), (102, 1, 2, 0), (103, 1, 3, 0), (104, 1, 4, 0), (105, 1, 5, 0),
    (106, 1, 6, 1), (107, 1, 7, 0), (108, 1, 8, 0), (109, 1, 9, 0), (110, 1, 10, 0),
    (301, 3, 1, 0), (302, 3, 2, 0), (303, 3, 3, 0), (304, 3, 4, 0), (305, 3, 5, 0),
    (306, 3, 6, 0),
    (401, 4, 1, 0), (402, 4, 2, 0), (403, 4, 3, 0), (404, 4, 4, 0), (405, 4, 5, 0),
    (406, 4, 6, 0), (407, 4, 7, 0),
    (501, 5, 1, 0)
ON CONFLICT DO NOTHING;

-- Fields: tipo 'V' takes the column named in conteudo, any other tipo prints
-- conteudo as it is; formato converts date columns.
INSERT INTO kaldo_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,
                                        conteudo, formato, tamanho, nome, elimina_espaco_vazio) VALUES
    -- layout 1: box label
    (10101, 101, 1, 'F', '^XA^CI28^PW812^LL609', NULL, 20, 'inicio', 0),
    (10201, 102, 1, 'F', '^FO30,20^XGR:LOGOVV.GRF,1,1^FS', NULL, 30, 'logotipo', 0),
    (10301, 103, 1, 'F', '^FO140,25^A0N,34,34^FD', NULL, 22, 'empresa_ini', 0),
    (10302, 103, 2, 'V', 'EMPRESA', NULL, 60, 'empresa', 0),
    (10303, 103, 3, 'F', '^FS', NULL, 3, 'empresa_fim', 0),
    (10401, 104, 1, 'F', '^FO140,65^A0N,26,26^FDSIF ', NULL, 26, 'sif_ini', 0),
    (10402, 104, 2, 'V', 'SIF', NULL, 10, 'sif', 1),
    (10403, 104, 3, 'F', '  Reg. ', NULL, 7, 'registro_ini', 0),
    (10404, 104, 4, 'V', 'REGISTRO_ROTULO', NULL, 40, 'registro_rotulo', 1),
    (10405, 104, 5, 'F', '^FS', NULL, 3, 'sif_fim', 0),
    (10501, 105, 1, 'F', '^FO30,120^A0N,40,40^FD', NULL, 21, 'produto_ini', 0),
    (10502, 105, 2, 'V', 'CODIGO_PRODUTO', NULL, 8, 'codigo_produto', 1),
    (10503, 105, 3, 'F', ' - ', NULL, 3, 'separador', 0),
    (10504, 105, 4, 'V', 'DESCRICAO_PRODUTO', NULL, 60, 'descricao_produto', 1),
    (10505, 105, 5, 'F', '^FS', NULL, 3, 'produto_fim', 0),
    (10601, 106, 1, 'F', '^FO30,180^A0N,30,30^FDPeso liquido', NULL, 35, 'peso_ini', 0),
    (10602, 106, 2, 'V', 'PESO_LIQUIDO', 'FM999G990D000', 11, 'peso_liquido', 0),
    (10603, 106, 3, 'F', 'kg  Peso bruto', NULL, 16, 'bruto_ini', 0),
    (10604, 106, 4, 'V', 'PESO_BRUTO', 'FM999G990D000', 11, 'peso_bruto', 0),
    (10605, 106, 5, 'F', 'kg  Pecas', NULL, 10, 'pecas_ini', 0),
    (10606, 106, 6, 'V', 'QUANTIDADE', 'FM99990', 6, 'quantidade', 0),
    (10607, 106, 7, 'F', '^FS', NULL, 3, 'peso_fim', 0),
    (10701, 107, 1, 'F', '^FO30,225^A0N,30,30^FDProducao ', NULL, 30, 'datas_ini', 0),
    (10702, 107, 2, 'V', 'DATA_PRODUCAO', 'DD/MM/YYYY', 10, 'data_producao', 0),
    (10703, 107, 3, 'F', '   Validade ', NULL, 12, 'validade_ini', 0),
    (10704, 107, 4, 'V', 'DATA_VALIDADE', 'DD/MM/YYYY', 10, 'data_validade', 0),
    (10705, 107, 5, 'F', '^FS', NULL, 3, 'datas_fim', 0),
    (10801, 108, 1, 'F', '^FO30,280^BY3^BCN,120,Y,N,N^FD', NULL, 30, 'codigo_barras_ini', 0),
    (10802, 108, 2, 'V', 'NUMERO_CAIXA', NULL, 30, 'numero_caixa', 1),
    (10803, 108, 3, 'F', '^FS', NULL, 3, 'codigo_barras_fim', 0),
    (10901, 109, 1, 'F', '^FO600,25^A0N,40,40^FD', NULL, 22, 'segunda_via_ini', 0),
    (10902, 109, 2, 'V', 'SEGUNDA_VIA', NULL, 6, 'segunda_via', 0),
    (10903, 109, 3, 'F', '^FS', NULL, 3, 'segunda_via_fim', 0),
    (11001, 110, 1, 'F', '^XZ', NULL, 3, 'fim', 0),
    -- layout 3: destination label
    (30101, 301, 1, 'F', '^XA^CI28^PW812^LL406', NULL, 20, 'inicio', 0),
    (30201, 302, 1, 'F', '^FO30,30^A0N,60,60^FD', NULL, 21, 'mercado_ini', 0),
    (30202, 302, 2, 'V', 'MERCADO', NULL, 30, 'mercado', 0),
    (30203, 302, 3, 'F', '^FS', NULL, 3, 'mercado_fim', 0),
    (30301, 303, 1, 'F', '^FO30,110^A0N,40,40^FDLOTE ', NULL, 26, 'lote_ini', 0),
    (30302, 303, 2, 'V', 'LOTE', NULL, 10, 'lote', 0),
    (30303, 303, 3, 'F', '  DIA ', NULL, 6, 'dia_ini', 0),
    (30304, 303, 4, 'V', 'DIA', NULL, 5, 'dia', 0),
    (30305, 303, 5, 'F', '^FS', NULL, 3, 'lote_fim', 0),
    (30401, 304, 1, 'F', '^FO30,160^A0N,34,34^FDABATE ', NULL, 27, 'abate_ini', 0),
    (30402, 304, 2, 'V', 'DATA_ABATE', 'DD/MM/YYYY', 10, 'data_abate', 0),
    (30403, 304, 3, 'F', '  PRODUCAO ', NULL, 11, 'producao_ini', 0),
    (30404, 304, 4, 'V', 'DATA_PRODUCAO', 'DD/MM/YYYY', 10, 'data_producao', 0),
    (30405, 304, 5, 'F', '^FS', NULL, 3, 'datas_fim', 0),
    (30501, 305, 1, 'F', '^FO30,210^XGR:SIF1234.GRF,1,1^FS', NULL, 31, 'carimbo_sif', 0),
    (30601, 306, 1, 'F', '^XZ', NULL, 3, 'fim', 0),
    -- layout 4: production-line entry label
    (40101, 401, 1, 'F', '^XA^CI28^PW812^LL406', NULL, 20, 'inicio', 0),
    (40201, 402, 1, 'F', '^FO30,30^A0N,36,36^FD', NULL, 21, 'linha_ini', 0),
    (40202, 402, 2, 'V', 'LINHA', NULL, 60, 'linha', 0),
    (40203, 402, 3, 'F', '^FS', NULL, 3, 'linha_fim', 0),
    (40301, 403, 1, 'F', '^FO30,80^A0N,40,40^FD', NULL, 21, 'ordem_ini', 0),
    (40302, 403, 2, 'V', 'ORDEM', NULL, 40, 'ordem', 0),
    (40303, 403, 3, 'F', '^FS', NULL, 3, 'ordem_fim', 0),
    (40401, 404, 1, 'F', '^FO30,130^A0N,30,30^FD', NULL, 21, 'materia_prima_ini', 0),
    (40402, 404, 2, 'V', 'MATERIA_PRIMA', NULL, 80, 'materia_prima', 0),
    (40403, 404, 3, 'F', '^FS', NULL, 3, 'materia_prima_fim', 0),
    (40501, 405, 1, 'F', '^FO30,175^A0N,26,26^FDEntrada ', NULL, 29, 'data_hora_ini', 0),
    (40502, 405, 2, 'V', 'DATA_HORA', NULL, 20, 'data_hora', 0),
    (40503, 405, 3, 'F', '^FS', NULL, 3, 'data_hora_fim', 0),
    (40601, 406, 1, 'F', '^FO30,220^BY2^BCN,80,Y,N,N^FD', NULL, 29, 'codigo_barras_ini', 0),
    (40602, 406, 2, 'V', 'CODIGO_ORDEM', NULL, 20, 'codigo_ordem', 0),
    (40603, 406, 3, 'F', '^FS', NULL, 3, 'codigo_barras_fim', 0),
    (40701, 407, 1, 'F', '^XZ', NULL, 3, 'fim', 0),
    -- layout 5: inactive
    (50101, 501, 1, 'V', 'NUMERO_CAIXA', NULL, 30, 'numero_caixa', 0)
ON CONFLICT (id_layout_exp_campo) DO UPDATE
   SET tipo = EXCLUDED.tipo, conteudo = EXCLUDED.conteudo, formato = EXCLUDED.formato,
       tamanho = EXCLUDED.tamanho, elimina_espaco_vazio = EXCLUDED.elimina_espaco_vazio;

-- Printer graphics ------------------------------------------------------------------
-- Each file holds the printer command that stores the image in the printer's
-- memory (R:), sent to the printer exactly as stored.
INSERT INTO kaldo_pcp.pacote_grf (id_pacote_grf, descricao) VALUES
    (1, 'Logotipo Frigorífico Vale Verde'),
    (2, 'Carimbo da Inspeção Federal - SIF 1234')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES
    (1, 1, 'LOGOVV.GRF',
     convert_to('~DGR:LOGOVV.GRF,00032,004,'
                || 'FFFFFFFF80000001BFFFFFFDA0000005A4924925BFFFFFFD80000001FFFFFFFF', 'UTF8')),
    (2, 1, 'LOGOVV_PEQ.GRF',
     convert_to('~DGR:LOGOVV_PEQ.GRF,00008,001,FF8181BDBD8181FF', 'UTF8')),
    (3, 2, 'SIF1234.GRF',
     convert_to('~DGR:SIF1234.GRF,00032,004,'
                || '0FFFFFF03000000847BDFE0444A4020447A47C0440A4040437BC44080FFFFFF0', 'UTF8'))
ON CONFLICT DO NOTHING;

-- Packages each layout needs in the printer.
INSERT INTO kaldo_ven.layout_exp_grf (id_layout_exp_grf, id_layout_exp, id_pacote_grf) VALUES
    (1, 1, 1),
    (2, 2, 1),
    (3, 2, 2),
    (4, 3, 2),
    (5, 4, 1)
ON CONFLICT DO NOTHING;

-- Barcode layouts -------------------------------------------------------------------
-- A code finds its layout by its length (campo_chave). The box numbers of the
-- plant carry the line's factory code at their end (00010001 + 003), so the
-- NUMERO_CAIXA item takes the whole stored number.
--   11 characters: a box label, the box number itself ('00010001003')
--   16 characters: a quarter label, 'R' + slaughter record + side + piece
--   22 characters: the plant's internal code '90' + product (6) + box number (11)
--                  + 3 check characters ('9000101000010001003000')
INSERT INTO kaldo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave, descricao) VALUES
    (1, 11, 'Etiqueta de caixa (número com código da fábrica)'),
    (2, 16, 'Etiqueta de quarteio / rastreabilidade da carcaça'),
    (3, 22, 'Código interno com produto e número da caixa')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.item_parametro_codigo_barras
       (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada,
        posicao, qtd_digitos) VALUES
    (1, 1, 'NUMERO_CAIXA', 1, 11),
    (2, 2, 'NUMERO_CAIXA', 1, 16),
    (3, 3, 'CODIGO_PRODUTO', 3, 6),
    (4, 3, 'NUMERO_CAIXA', 9, 11)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_ven.sq_layout_exp_grf',
              greatest(100, (SELECT max(id_layout_exp_grf) FROM kaldo_ven.layout_exp_grf),
                       (SELECT last_value FROM kaldo_ven.sq_layout_exp_grf)));
SELECT setval('kaldo_pcp.sq_item_parametro_codigo_barras',
              greatest(100, (SELECT max(id_item_parametro_codigo_barras)
                               FROM kaldo_pcp.item_parametro_codigo_barras),
                       (SELECT last_value FROM kaldo_pcp.sq_item_parametro_codigo_barras)));

COMMIT;
