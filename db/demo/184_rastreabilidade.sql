-- Demo plant: a carcass of slaughter lot 1 whose carcass weighing is missing,
-- for the traceability labels of order 1011 (hindquarters: 'R' + record +
-- side + '1'): R100000000001811 is refused, "Não foi encontrada a pesagem da
-- carcaça para esta etiqueta lida!".
BEGIN;

INSERT INTO kaldo_pec.registro_abate
       (id_registro_abate, id_carcaca_pesagem, id_lote_abate, data_abate, sequencia_abate,
        numero_brinco, id_idade, id_dia, id_especie, id_tipificacao, id_qualidade,
        id_endereco_almoxarifado, procedencia_final, procedencia_final_b,
        classificacao_chile_a, classificacao_chile_b, resultado_classificacao)
VALUES
    (1000000000018, NULL, 1, current_date - 2, 18, 'BR105001234560018', 2, 1, 1, 1, 1, 102, 2, 2,
     'V', 'V', 'EX')
ON CONFLICT DO NOTHING;

COMMIT;
