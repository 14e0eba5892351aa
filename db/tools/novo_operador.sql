-- What the module reads about a new operator login, as an existing operator
-- (the model) has it: the employee record with its weighing permissions, the
-- companies, production lines, lots and production places. The login itself is
-- the DBA's (CREATE ROLE … LOGIN PASSWORD … IN ROLE kaldo_user).
--   psql CONNINFO -v modelo=operador -v novo=op01 -v nome='Maria Souza' -f novo_operador.sql
\set ON_ERROR_STOP 1
SELECT set_config('desossa.modelo', :'modelo', false) AS modelo,
       set_config('desossa.novo', :'novo', false) AS novo \gset conferido_
BEGIN;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM kaldo_rh.funcionario
                    WHERE username = current_setting('desossa.modelo')) THEN
        RAISE EXCEPTION 'O operador modelo % não tem registro de funcionário.',
            current_setting('desossa.modelo');
    END IF;
    IF EXISTS (SELECT 1 FROM kaldo_rh.funcionario WHERE username = current_setting('desossa.novo')) THEN
        RAISE EXCEPTION 'O operador % já tem registro de funcionário.', current_setting('desossa.novo');
    END IF;
END
$$;
INSERT INTO kaldo_rh.funcionario
SELECT (jsonb_populate_record(f, jsonb_build_object(
            'id_funcionario', nextval('kaldo_rh.sq_funcionario'), 'username', :'novo',
            'nome', :'nome'))).*
  FROM kaldo_rh.funcionario f WHERE f.username = :'modelo';
INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete)
SELECT :'novo', no_insert, no_update, no_delete FROM kaldo.usuario_permissao
 WHERE upper(usuario) = upper(:'modelo')
    ON CONFLICT DO NOTHING;
INSERT INTO kaldo.usuario_empresa (usuario, codigo_empresa)
SELECT :'novo', codigo_empresa FROM kaldo.usuario_empresa WHERE usuario = :'modelo'
    ON CONFLICT DO NOTHING;
INSERT INTO kaldo_pcp.usuario_linha_producao (id_linha_producao, usuario)
SELECT id_linha_producao, :'novo' FROM kaldo_pcp.usuario_linha_producao WHERE usuario = :'modelo';
INSERT INTO kaldo_pcp.parametro_lote_usuario (id_parametro_lote_usuario, id_parametro_lote, usuario)
SELECT nextval('kaldo_pcp.sq_parametro_lote_usuario'), id_parametro_lote, :'novo'
  FROM kaldo_pcp.parametro_lote_usuario WHERE usuario = :'modelo';
INSERT INTO kaldo_pcp.local_producao_usuario (id_local_producao_usuario, id_parametros,
                                              id_local_producao, usuario)
SELECT nextval('kaldo_pcp.sq_local_producao_usuario'), id_parametros, id_local_producao, :'novo'
  FROM kaldo_pcp.local_producao_usuario WHERE usuario = :'modelo';
COMMIT;
