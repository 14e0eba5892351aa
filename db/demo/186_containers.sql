-- Demo plant: the half carcasses of carcass 9 join those of carcass 10 on
-- tendal pallet 2, so the pallet (label P2) carries four boxes whose load is
-- weighed at once on the tendal line (order 3011) and shared over them.
BEGIN;

INSERT INTO kaldo_pcp.lote_entrada
SELECT (jsonb_populate_record(le, jsonb_build_object(
            'id_lote_entrada', v.id, 'numero_caixa', v.numero, 'peso', v.peso))).*
  FROM kaldo_pcp.lote_entrada le,
       (VALUES (60, 'R100000000000910', 128.600),
               (61, 'R100000000000920', 127.900)) v (id, numero, peso)
 WHERE le.id_lote_entrada = 41
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_lote_entrada',
              greatest((SELECT max(id_lote_entrada) FROM kaldo_pcp.lote_entrada),
                       (SELECT last_value FROM kaldo_pcp.sq_lote_entrada)));

COMMIT;
