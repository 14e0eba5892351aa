-- Demo plant: slaughter destinations (markets) with their requirements, the
-- slaughter lots and the slaughter records of twelve carcasses with their
-- traceability data, inspection anomalies and chill-chamber pH readings.
--
-- Destinations: 1 MI domestic market (no requirements), 2 UE European Union
-- (same slaughter date as the order, pH 5.40-5.80 / matured 5.40-6.00, 24 h of
-- maturation, no disqualifying anomaly, 0-30 months, prints label layout 3),
-- 3 CL Chile (classification V or U for EU carcasses, V for the others),
-- 4 LG general list (a procedence only: carcasses not enabled for the EU).
--
-- Carcasses (slaughter record = the 13 digits of the 'R' labels; a label is
-- 'R' + record + side 1/2 + piece 1 hindquarter, 2 'PA', 3 forequarter):
--   1000000000001..008  lot 1 (UE), slaughtered two days before the demo day,
--                       enabled for the EU; usable for every market except:
--       ...004  Chile classification X (refused for Chile)
--       ...005  a surface bruise (recorded, not disqualifying)
--       ...006  pH 6.20 (refused for the EU)
--       ...007  37-48 months (refused for the EU: chronology)
--       ...008  side 2 only enabled for the general list (refused for the EU)
--   1000000000009..010  lot 2 (MI), same day; 009 has a generalised bruise,
--                       which disqualifies the whole lot for the EU
--   1000000000011..012  lot 3 (LG), slaughtered the day before the demo day,
--                       chamber not matured
BEGIN;

INSERT INTO kaldo_pec.destino_abate
       (id_destino_abate, sigla, descricao, mercado_interno, tipo_destino, data_abate, ph,
        tempo_maturacao, quantidade_tempo, classificado_abate, imprime_etiqueta, layout_etiqueta,
        modelo_rastreabilidade, exigencia_cronologia, mes_minino_cronologia, mes_maximo_cronologia,
        minimo_ph, limite_ph, minimo_ph_maturado, limite_ph_maturado)
VALUES
    (1, 'MI', 'Mercado Interno', 1, 'D', 0, 0, 0, 0, 0, 0, NULL, 'N', 0, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (2, 'UE', 'União Europeia', 0, 'E', 1, 1, 1, 24, 1, 1, 3, 'S', 1, 0, 30,
     5.40, 5.80, 5.40, 6.00),
    (3, 'CL', 'Chile', 0, 'E', 0, 0, 0, 0, 1, 0, NULL, 'B', 0, NULL, NULL,
     NULL, NULL, NULL, NULL),
    (4, 'LG', 'Lista Geral (sem habilitação UE)', 0, 'E', 0, 0, 0, 0, 0, 0, NULL, 'N', 0, NULL, NULL,
     NULL, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;

-- Which procedences each market accepts.
INSERT INTO kaldo_pec.destino_abate_procedencia
       (id_destino_abate_procedencia, id_destino_abate, id_destino_procedencia, permitir,
        exige_classificacao_chile, classificacoes_permitidas) VALUES
    (1, 1, 1, 1, 0, NULL),
    (2, 1, 2, 1, 0, NULL),
    (3, 1, 4, 1, 0, NULL),
    (4, 2, 2, 1, 0, NULL),
    (5, 2, 4, 0, 0, NULL),
    (6, 3, 2, 1, 1, 'V;U'),
    (7, 3, 4, 1, 1, 'V'),
    (8, 3, 1, 1, 1, 'V')
ON CONFLICT DO NOTHING;

-- Anomalies each market cares about; desclassifica = 1 disqualifies.
INSERT INTO kaldo_pec.destino_abate_motivo
       (id_destino_abate_motivo, id_destino_abate, codigo_anomalia, motivo_desclassificacao,
        desclassifica) VALUES
    (1, 2, 15, 'Contusão generalizada', 1),
    (2, 2, 31, 'Hematoma superficial', 0),
    (3, 2, 40, 'Cisticercose calcificada', 1),
    (4, 3, 40, 'Cisticercose calcificada', 1),
    (5, 3, 15, 'Contusão generalizada', 1)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.lote_abate (id_lote_abate, id_destino_abate, numero_lote, sequencia) VALUES
    (1, 2, 1, 1),
    (2, 1, 2, 2),
    (3, 4, 3, 1)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.registro_abate
       (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
        numero_brinco, id_idade, id_dia, id_especie, id_tipificacao, id_qualidade,
        id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
        classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
VALUES
    (1000000000001, 500001, 1, current_date - 2, 1, 'BR105001234560001', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000002, 500002, 1, current_date - 2, 2, 'BR105001234560002', 2, 1, 2, 3, 2, 102, 2, 2, 'V', 'U', 'EX'),
    (1000000000003, 500003, 1, current_date - 2, 3, 'BR105001234560003', 2, 1, 1, 1, 1, 102, 2, 2, 'U', 'U', 'EX'),
    (1000000000004, 500004, 1, current_date - 2, 4, 'BR105001234560004', 2, 1, 1, 2, 1, 102, 2, 2, 'X', 'X', 'EX'),
    (1000000000005, 500005, 1, current_date - 2, 5, 'BR105001234560005', 2, 1, 1, 1, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000006, 500006, 1, current_date - 2, 6, 'BR105001234560006', 2, 1, 1, 1, 3, 102, 2, 2, 'V', 'V', 'NE'),
    (1000000000007, 500007, 1, current_date - 2, 7, 'BR105001234560007', 4, 1, 2, 4, 1, 102, 2, 2, 'V', 'V', 'EX'),
    (1000000000008, 500008, 1, current_date - 2, 8, 'BR105001234560008', 2, 1, 1, 1, 1, 102, 2, 4, 'V', 'V', 'EX'),
    (1000000000009, 500009, 2, current_date - 2, 9, 'BR105001234560009', 2, 1, 1, 2, 1, 102, 1, 1, 'V', 'V', 'EX'),
    (1000000000010, 500010, 2, current_date - 2, 10, 'BR105001234560010', 3, 1, 2, 3, 1, 102, 1, 1, 'V', 'V', 'EX'),
    (1000000000011, 500011, 3, current_date - 1, 1, 'BR105001234560011', 2, 2, 1, 1, 1, 102, 4, 4, 'V', 'V', 'EX'),
    (1000000000012, 500012, 3, current_date - 1, 2, 'BR105001234560012', 5, 2, 2, 4, 1, 102, 4, 4, 'U', 'U', 'NR')
ON CONFLICT DO NOTHING;

-- Inspection anomalies ('AB' = the whole carcass).
INSERT INTO kaldo_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, banda, codigo_anomalia) VALUES
    (1, 1000000000009, 'AB', 15),
    (2, 1000000000005, 'AB', 31)
ON CONFLICT DO NOTHING;

-- Chill-chamber cycles: the maturation chamber held lot 1 and 2 for 32 hours
-- (closed at 20:00 on the slaughter day, opened at 04:00 on the demo day); the
-- quick-chill chamber held lot 3 for 8 hours, not as maturation.
INSERT INTO kaldo_pec.historico_abertura_camara
       (id_historico_abertura_camara, id_camara, data_fechamento_camara, data_abertura_camara,
        maturacao, data_abate) VALUES
    (1, 1, current_date - 2 + time '20:00', current_date + time '04:00', 1, current_date - 2),
    (2, 2, current_date - 1 + time '21:00', current_date + time '05:00', 0, current_date - 1)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.historico_abertura_camara_item
       (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate,
        resultado_classificacao, valor_ph) VALUES
    (1, 1, 1000000000001, 'EX', 5.62),
    (2, 1, 1000000000002, 'EX', 5.58),
    (3, 1, 1000000000003, 'EX', 5.71),
    (4, 1, 1000000000004, 'EX', 5.66),
    (5, 1, 1000000000005, 'EX', 5.74),
    (6, 1, 1000000000006, 'NE', 6.20),
    (7, 1, 1000000000007, 'EX', 5.69),
    (8, 1, 1000000000008, 'EX', 5.60),
    (9, 1, 1000000000009, 'EX', 5.77),
    (10, 1, 1000000000010, 'EX', 5.65),
    (11, 2, 1000000000011, 'EX', 5.81),
    (12, 2, 1000000000012, 'NR', 5.92)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pec.sq_destino_abate_procedencia',
              greatest(100, (SELECT max(id_destino_abate_procedencia) FROM kaldo_pec.destino_abate_procedencia),
                       (SELECT last_value FROM kaldo_pec.sq_destino_abate_procedencia)));
SELECT setval('kaldo_pec.sq_destino_abate_motivo',
              greatest(100, (SELECT max(id_destino_abate_motivo) FROM kaldo_pec.destino_abate_motivo),
                       (SELECT last_value FROM kaldo_pec.sq_destino_abate_motivo)));
SELECT setval('kaldo_pec.sq_historico_anomalia',
              greatest(100, (SELECT max(id_historico_anomalia) FROM kaldo_pec.historico_anomalia),
                       (SELECT last_value FROM kaldo_pec.sq_historico_anomalia)));
SELECT setval('kaldo_pec.sq_historico_abertura_camara',
              greatest(100, (SELECT max(id_historico_abertura_camara) FROM kaldo_pec.historico_abertura_camara),
                       (SELECT last_value FROM kaldo_pec.sq_historico_abertura_camara)));
SELECT setval('kaldo_pec.sq_historico_abertura_camara_item',
              greatest(1000, (SELECT max(id_historico_abertura_camara_item) FROM kaldo_pec.historico_abertura_camara_item),
                       (SELECT last_value FROM kaldo_pec.sq_historico_abertura_camara_item)));

COMMIT;
