-- Demo plant: production lines, who may work on them, their process steps and
-- shifts, the company's production, livestock and sales parameters, box
-- numbering, and the weighing station DEMO-ESTACAO with its scales and reader.
--
-- Lines (kaldo_pcp.linha_producao):
--   1 Desossa Bovinos - Linha 1      deboning ('D'), domestic market; boxes,
--                                    hook racks, pallets and carcass labels
--   2 Industrializados               industrialised ('I') with process steps
--                                    Moagem, Mistura, Formatação and shifts
--   3 Tendal - Quarteio de Carcaças  carcass rail ('T'); its running OP table is
--                                    the active tendal order that automatic
--                                    quartering needs
--   4 Desossa Exportação - Linha 2   deboning ('D') for the European Union and
--                                    Chile, with procedence validation; prints
--                                    the destination and entry labels
-- The factory code of each line (printed after box numbers) is its id.
BEGIN;

INSERT INTO kaldo_pcp.linha_producao
       (id_linha_producao, codigo_empresa, descricao, codigo_almoxarifado_producao,
        id_endereco_almoxarifado, forma_entrada_padrao, codigo_fabrica,
        utiliza_retorno_materia_prima, tp_mov_entrada_retorno_des, possui_etapas_producao,
        localiza_op_said_prod_codbarra, id_layout_etq_entrada_desossa,
        gera_materia_prima_produto, exibir_qntd_prog_ent_prod, permitir_subst_mp_ent_prod,
        tipo_processo, bloqueia_materia_prima_vencida, ativa, ativar_validacao_procedencia)
VALUES
    (1, 1, 'Desossa Bovinos - Linha 1', 20, 201, 'B', 1,
     1, 3, 0, 0, 4, 0, 1, 0, 'D', 1, 1, 0),
    (2, 1, 'Industrializados - Hambúrguer e Almôndega', 30, 301, 'B', 2,
     0, 3, 1, 0, 4, 1, 1, 1, 'I', 0, 1, 0),
    (3, 1, 'Tendal - Quarteio de Carcaças', 10, 102, 'A', 3,
     0, 3, 0, 0, 4, 0, 0, 0, 'T', 0, 1, 0),
    (4, 1, 'Desossa Exportação - Linha 2', 20, 202, 'A', 4,
     1, 3, 0, 1, 4, 0, 1, 0, 'D', 1, 1, 1)
ON CONFLICT DO NOTHING;

-- Logins allowed on the lines: the demo logins and the cluster administrator
-- that the demo script connects as.
INSERT INTO kaldo_pcp.usuario_linha_producao (id_usuario_linha_producao, id_linha_producao, usuario)
SELECT l.id * 10 + u.n, l.id, u.usuario
  FROM (VALUES (1), (2), (3), (4)) AS l(id)
 CROSS JOIN (VALUES (1, 'operador'), (2, 'supervisor'), (3, 'postgres')) AS u(n, usuario)
ON CONFLICT DO NOTHING;

-- Process steps of the industrialised line; 'A' = automatic weighing.
INSERT INTO kaldo_pcp.linha_producao_processo
       (id_linha_producao_processo, id_linha_producao, id_processo, sequencia,
        pesagem_entrada, pesagem_saida, agrupar, imprimir_etiqueta) VALUES
    (1, 2, 1, 1, 'A', 'M', 0, 1),
    (2, 2, 2, 2, 'M', 'A', 1, 1),
    (3, 2, 3, 3, 'M', 'A', 0, 1)
ON CONFLICT DO NOTHING;

-- Shifts of the industrialised line (the night shift runs over midnight). Its
-- OP tables name no shift, so they are shown in every shift.
INSERT INTO kaldo_pcp.turno_linha_producao
       (id_turno_linha_producao, id_linha_producao, turno, descricao, hora_inicio, hora_fim) VALUES
    (1, 2, 'M', 'Manhã', '05:00', '13:20'),
    (2, 2, 'T', 'Tarde', '13:20', '21:40'),
    (3, 2, 'N', 'Noite', '21:40', '05:00')
ON CONFLICT DO NOTHING;

-- Company parameters ------------------------------------------------------------------
-- Weight limits: minimum 60 % of the product's average weight, maximum the
-- average plus 40 %. The production day starts at 04:00. Stops are controlled
-- (a station idle for 15 minutes registers a stop). Orders are not tied to
-- stations (controla_producao_terminal 0), but every order of the day is
-- assigned to DEMO-ESTACAO so that switching the control on keeps them shown.
INSERT INTO kaldo_pcp.parametros
       (id_parametros, codigo_empresa, controla_producao_terminal, reclas_produtos_entr_desossa,
        localiza_materia_prima_desossa, utiliza_controle_paradas, tempo_ocioso_ctrl_paradas,
        producao_por_local, exige_produto_materia_prima_op, utiliza_controle_producao,
        hora_inicio_dia, limite_peso_minimo, limite_peso_maximo, pecas_maxima_gancheira,
        tipo_mov_quarteio_entrada, utiliza_quebra_frio_desossa, data_abate_mercado_destino,
        tara_fixa_desossa, tara_carretilha, tara_gancheira)
VALUES
    (1, 1, 0, 0,
     1, 1, 15,
     0, 0, 1,
     '2000-01-01 04:00:00', 60.000, 40.000, 12,
     2, 0, 1,
     0, 3.300, 1.500)
ON CONFLICT DO NOTHING;

-- Production places of the logins (only used when producao_por_local = 1).
INSERT INTO kaldo_pcp.local_producao_usuario (id_local_producao_usuario, id_parametros,
                                              id_local_producao, usuario) VALUES
    (1, 1, 1, 'operador'),
    (2, 1, 1, 'supervisor'),
    (3, 1, 1, 'postgres')
ON CONFLICT DO NOTHING;

-- The company's carcasses are enabled for the European Union market.
INSERT INTO kaldo_pec.parametros (id_parametros, codigo_empresa, habilitado_ue)
VALUES (1, 1, 1)
ON CONFLICT DO NOTHING;

-- Returned goods go to the quality-control store.
INSERT INTO kaldo_ven.parametros (codigo_empresa, almoxarifado_devolucao)
VALUES (1, 90)
ON CONFLICT DO NOTHING;

-- Box numbers: 8 digits of kaldo_pcp.sq_numero_caixa followed by the factory
-- code, e.g. 00010001003.
INSERT INTO kaldo_pcp.parametro_numero_etiqueta (id_parametro_numero_etiqueta, codigo_empresa,
                                                 formato_numero_caixa, imprime_empresa)
VALUES (1, 1, '00000000', 1)
ON CONFLICT DO NOTHING;

-- The weighing station DEMO-ESTACAO ---------------------------------------------------
-- Run the module with ClientName=DEMO-ESTACAO (or on a computer of that name).
-- Default scale: a TCP scale at 127.0.0.1:4001 read by the generic routine.
-- Each reading is one fixed-position text: position 1 is 'S' when the weight
-- is settled (anything else, e.g. 'M', means moving), the weight follows in 6
-- digits from position 3 with 3 implied decimals, then the unit:
--     "S 012345 kg\r\n"  = 12.345 kg, settled
--     "M 011900 kg\r\n"  = 11.900 kg, moving
-- A simulator: socat TCP-LISTEN:4001,reuseaddr,fork SYSTEM:'while sleep 1; do printf "S 012345 kg\r\n"; done'
-- The second scale is a serial bench scale (same reading format), not the default.
-- The barcode reader is a keyboard-wedge (USB) reader; labels go to the port
-- chosen on the station's printer screen. The scales end each reading with a
-- line feed (fim_string 10), which cuts their input into readings.
INSERT INTO kaldo_pcp.parametro_balanca
       (id_parametro_balanca, codigo_empresa, estacao, nome_alias, balanca,
        armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada,
        casas_decimais_arredonda_peso, controle_fluxo, fim_string, inicio_string, intervalo_peso,
        mascara_string_peso, numero_decimais, paridade, porta, posicoes_estab, posicoes_peso,
        quantidade_verificacao_peso, sleep, tamanho_string, utiliza_estabilizacao_balanca,
        utiliza_estabilizacao_balancao, variacao_verificacao_peso,
        porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor,
        bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
        enviar_feedback_leitor_serial,
        ativa_leitor_2, utiliza_leitor_ph, equip_clas_confirmacao_auto,
        usa_spool_impressao_etiqueta, porta_impressora_1, porta_impressora_2,
        resolucao_impressora_zebra, terminal_sem_porta_serial, utiliza_rfid,
        trocar_prod_balanca_zerada, terminal_dif)
VALUES
    (1, 1, 'DEMO-ESTACAO', 'Desossa - Balança 01', 'GENERICA',
     0, 8, 1.0, 9600, 'S', 'Z',
     3, 'NENHUM', 10, 0, 0,
     'S 000000 kg', 3, 'NENHUM', NULL, 1, 3,
     3, 0, 6, 1,
     1, 0.000,
     NULL, 'L', NULL, NULL, 9600,
     8, 1.0, 'NENHUM', 'NENHUM',
     0,
     0, 0, 0,
     0, 'TSPRN', 'GENERIC',
     '1', 0, 0,
     0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.parametro_balanca_item
       (id_parametro_balanca_item, id_parametro_balanca, id_balanca, descricao_balanca, padrao,
        comunicacao, porta, ip, ip_porta, detectar_porta_serial, tamanho_buffer,
        comando_leitura_balanca, protocolo_captura_peso, forma_envio_peso)
VALUES
    (1, 1, 1, 'Balança de piso TCP (127.0.0.1:4001)', 1,
     'I', NULL, '127.0.0.1', 4001, 0, 0,
     NULL, 0, 0),
    (2, 1, 1, 'Balança de bancada serial (/dev/ttyUSB0)', 0,
     'S', '/dev/ttyUSB0', NULL, NULL, 0, 0,
     NULL, 0, 0)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_pcp.sq_usuario_linha_producao',
              greatest(1000, (SELECT max(id_usuario_linha_producao) FROM kaldo_pcp.usuario_linha_producao),
                       (SELECT last_value FROM kaldo_pcp.sq_usuario_linha_producao)));
SELECT setval('kaldo_pcp.sq_turno_linha_producao',
              greatest(100, (SELECT max(id_turno_linha_producao) FROM kaldo_pcp.turno_linha_producao),
                       (SELECT last_value FROM kaldo_pcp.sq_turno_linha_producao)));
SELECT setval('kaldo_pcp.sq_local_producao_usuario',
              greatest(100, (SELECT max(id_local_producao_usuario) FROM kaldo_pcp.local_producao_usuario),
                       (SELECT last_value FROM kaldo_pcp.sq_local_producao_usuario)));
SELECT setval('kaldo_pec.sq_parametros',
              greatest(100, (SELECT max(id_parametros) FROM kaldo_pec.parametros),
                       (SELECT last_value FROM kaldo_pec.sq_parametros)));
SELECT setval('kaldo_pcp.sq_parametro_numero_etiqueta',
              greatest(100, (SELECT max(id_parametro_numero_etiqueta) FROM kaldo_pcp.parametro_numero_etiqueta),
                       (SELECT last_value FROM kaldo_pcp.sq_parametro_numero_etiqueta)));

COMMIT;
