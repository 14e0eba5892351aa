-- Demo plant: the catalogue of production stops (category, then reason) and a
-- stop of the demo station earlier today, already closed with its reason.
BEGIN;

INSERT INTO kaldo_pcp.categoria_parada (id_categoria_parada, descricao) VALUES
    (1, 'Manutenção'),
    (2, 'Matéria-prima'),
    (3, 'Pessoal'),
    (4, 'Qualidade e higiene')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) VALUES
    (1, 1, 'Quebra de serra'),
    (2, 1, 'Falha na balança'),
    (3, 1, 'Falha na esteira'),
    (4, 2, 'Falta de matéria-prima'),
    (5, 2, 'Aguardando abertura da câmara'),
    (6, 3, 'Intervalo de refeição'),
    (7, 3, 'Troca de turno'),
    (8, 3, 'Ginástica laboral'),
    (9, 4, 'Inspeção do SIF'),
    (10, 4, 'Higienização da sala')
ON CONFLICT DO NOTHING;

-- Closed stop: 15 minutes without raw material on line 1, OP 101, at the
-- production entry (origem_parada 0).
INSERT INTO kaldo_pcp.controle_parada_producao
       (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho,
        data_hora_inicio, operador, origem_parada, data_hora_final, id_categoria_parada_motivo)
VALUES (1, 1, 101, 'DEMO-ESTACAO',
        greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '90 minutes'),
        'operador', 0,
        greatest(current_date::timestamp, date_trunc('minute', kaldo.sysdate()) - interval '75 minutes'),
        4)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_controle_parada_producao',
              greatest(100, (SELECT max(id_controle_parada_producao) FROM kaldo_pcp.controle_parada_producao),
                       (SELECT last_value FROM kaldo_pcp.sq_controle_parada_producao)));

COMMIT;
