-- A new weighing station, set up as an existing one (the model): its
-- parametrization row under the new station's name, its scales and the orders
-- it may weigh. Change the scales' ports and addresses afterwards.
--   psql CONNINFO -v modelo=DEMO-ESTACAO -v nova=DESOSSA-01 -f nova_estacao.sql
\set ON_ERROR_STOP 1
SELECT set_config('desossa.modelo', :'modelo', false) AS modelo,
       set_config('desossa.nova', :'nova', false) AS nova \gset conferido_
BEGIN;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.parametro_balanca WHERE estacao = current_setting('desossa.modelo')) THEN
        RAISE EXCEPTION 'A estação modelo % não existe.', current_setting('desossa.modelo');
    END IF;
    IF EXISTS (SELECT 1 FROM kaldo_pcp.parametro_balanca WHERE upper(estacao) = upper(current_setting('desossa.nova'))) THEN
        RAISE EXCEPTION 'A estação % já existe.', current_setting('desossa.nova');
    END IF;
END
$$;
-- The row, with its own key and name.
INSERT INTO kaldo_pcp.parametro_balanca
SELECT (jsonb_populate_record(b, jsonb_build_object(
            'id_parametro_balanca', n.id, 'estacao', :'nova'))).*
  FROM kaldo_pcp.parametro_balanca b,
       (SELECT max(id_parametro_balanca) + 1 AS id FROM kaldo_pcp.parametro_balanca) n
 WHERE b.estacao = :'modelo';
-- Its scales, as the model's (change ports and addresses afterwards).
INSERT INTO kaldo_pcp.parametro_balanca_item
SELECT (jsonb_populate_record(i, jsonb_build_object(
            'id_parametro_balanca_item', n.id + row_number() OVER (),
            'id_parametro_balanca', nova.id_parametro_balanca))).*
  FROM kaldo_pcp.parametro_balanca_item i
  JOIN kaldo_pcp.parametro_balanca modelo ON modelo.id_parametro_balanca = i.id_parametro_balanca
  CROSS JOIN (SELECT max(id_parametro_balanca_item) AS id FROM kaldo_pcp.parametro_balanca_item) n
  CROSS JOIN (SELECT id_parametro_balanca FROM kaldo_pcp.parametro_balanca
               WHERE estacao = :'nova') nova
 WHERE modelo.estacao = :'modelo';
-- The orders the model station may weigh (where production is controlled per terminal).
INSERT INTO kaldo_pcp.ordem_producao_terminal
       (id_ordem_producao_terminal, id_ordem_producao, id_parametro_balanca)
SELECT nextval('kaldo_pcp.sq_ordem_producao_terminal'), t.id_ordem_producao,
       nova.id_parametro_balanca
  FROM kaldo_pcp.ordem_producao_terminal t
  JOIN kaldo_pcp.parametro_balanca modelo ON modelo.id_parametro_balanca = t.id_parametro_balanca
  CROSS JOIN (SELECT id_parametro_balanca FROM kaldo_pcp.parametro_balanca
               WHERE estacao = :'nova') nova
 WHERE modelo.estacao = :'modelo';
COMMIT;
