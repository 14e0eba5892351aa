-- Demo plant: lot parameters (the lots weighings are recorded into), the
-- families that may use them, the logins that may weigh into them and the
-- cattle species they accept.
--   lot 101 Traseiro (family Traseiro), 102 Dianteiro exportação (family
--   Dianteiro; male and female cattle only), 103 Ponta de agulha, 201 Carne
--   industrial, 301 Carcaças do tendal, 901 Sobra de produção (surplus; only the
--   supervisor may weigh into it, so the operator is refused).
BEGIN;

INSERT INTO kaldo_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao,
                                      origem, operacao, sobra_producao) VALUES
    (1, 1, 101, 'Traseiro - mercado interno', 'D', 'E', 0),
    (2, 1, 102, 'Dianteiro - exportação UE / Chile', 'D', 'E', 0),
    (3, 1, 103, 'Ponta de agulha', 'D', 'E', 0),
    (4, 1, 201, 'Carne industrial', 'I', 'E', 0),
    (5, 1, 301, 'Carcaças do tendal', 'T', 'E', 0),
    (6, 1, 901, 'Sobra de produção', 'D', 'E', 1)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.familia_lote (id_familia_lote, id_familia, id_parametro_lote) VALUES
    (1, 1, 1),
    (2, 3, 2),
    (3, 2, 3),
    (4, 4, 4),
    (5, 5, 5),
    (6, 1, 6),
    (7, 3, 6),
    (8, 4, 6)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.parametro_lote_usuario (id_parametro_lote_usuario, id_parametro_lote, usuario)
SELECT l.id * 10 + u.n, l.id, u.usuario
  FROM (VALUES (1), (2), (3), (4), (5)) AS l(id)
 CROSS JOIN (VALUES (1, 'operador'), (2, 'supervisor'), (3, 'postgres')) AS u(n, usuario)
ON CONFLICT DO NOTHING;
INSERT INTO kaldo_pcp.parametro_lote_usuario (id_parametro_lote_usuario, id_parametro_lote, usuario) VALUES
    (62, 6, 'supervisor'),
    (63, 6, 'postgres')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.parametro_lote_especie (id_parametro_lote_especie, id_parametro_lote, id_especie_gado)
SELECT l.id * 10 + e.id, l.id, e.id
  FROM (VALUES (1), (2), (3), (4), (5), (6)) AS l(id)
 CROSS JOIN (VALUES (1), (2), (3)) AS e(id)
 WHERE NOT (l.id = 2 AND e.id = 3)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_familia_lote',
              greatest(100, (SELECT max(id_familia_lote) FROM kaldo_pcp.familia_lote),
                       (SELECT last_value FROM kaldo_pcp.sq_familia_lote)));
SELECT setval('kaldo_pcp.sq_parametro_lote_usuario',
              greatest(1000, (SELECT max(id_parametro_lote_usuario) FROM kaldo_pcp.parametro_lote_usuario),
                       (SELECT last_value FROM kaldo_pcp.sq_parametro_lote_usuario)));
SELECT setval('kaldo_pcp.sq_parametro_lote_especie',
              greatest(1000, (SELECT max(id_parametro_lote_especie) FROM kaldo_pcp.parametro_lote_especie),
                       (SELECT last_value FROM kaldo_pcp.sq_parametro_lote_especie)));

COMMIT;
