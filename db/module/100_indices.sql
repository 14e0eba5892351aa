-- Indexes the stations' lookups need. A plant database may already hold one
-- of them under another name: the copy made here is then dropped again (only
-- indexes this transaction created, never one of the plant's).

-- tables kaldo fis mat rh ven
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_data_especie
    ON kaldo_fis.inconsistencia_contabilizacao (data, especie);
CREATE INDEX IF NOT EXISTS inconsistencia_contabilizacao_sessao
    ON kaldo_fis.inconsistencia_contabilizacao (sessao, inicio_sessao);
CREATE INDEX IF NOT EXISTS almoxarifado_codigo_empresa
    ON kaldo_mat.almoxarifado (codigo_empresa);
CREATE INDEX IF NOT EXISTS endereco_almoxarifado_codigo_almoxarifado_busca
    ON kaldo_mat.endereco_almoxarifado (codigo_almoxarifado, busca);
-- "username LIKE trim(session_user)" needs the pattern operator class.
CREATE INDEX IF NOT EXISTS funcionario_username_pattern
    ON kaldo_rh.funcionario (username varchar_pattern_ops);
CREATE INDEX IF NOT EXISTS produto_codigo_material
    ON kaldo_ven.produto (codigo_material);
CREATE INDEX IF NOT EXISTS produto_id_ficha_tecnica
    ON kaldo_ven.produto (id_ficha_tecnica);
CREATE INDEX IF NOT EXISTS composicao_sequencial_produto_filho
    ON kaldo_ven.composicao (sequencial_produto_filho);
CREATE INDEX IF NOT EXISTS layout_exp_registro_id_layout_exp_ordem
    ON kaldo_ven.layout_exp_registro (id_layout_exp, ordem);
CREATE INDEX IF NOT EXISTS layout_exp_campo_id_layout_exp_registro_ordem
    ON kaldo_ven.layout_exp_campo (id_layout_exp_registro, ordem);
CREATE INDEX IF NOT EXISTS item_recepcao_produto_id_recepcao_produto
    ON kaldo_ven.item_recepcao_produto (id_recepcao_produto, sequencial_produto);
CREATE INDEX IF NOT EXISTS item_recepcao_produto_id_recepcao_item_rastreado
    ON kaldo_ven.item_recepcao_produto (id_recepcao_item_rastreado);
CREATE INDEX IF NOT EXISTS item_recepcao_material_id_recepcao_produto
    ON kaldo_ven.item_recepcao_material (id_recepcao_produto, codigo_material);
CREATE INDEX IF NOT EXISTS item_pedido_lote_sequencial_item_pedido
    ON kaldo_ven.item_pedido_lote (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_id_pesagem_desossa_operacao
    ON kaldo_ven.conta_corrente_produto (id_pesagem_desossa, operacao);
CREATE INDEX IF NOT EXISTS conta_corrente_produto_id_lote_entrada
    ON kaldo_ven.conta_corrente_produto (id_lote_entrada);

-- tables kaldo pcp a
CREATE INDEX IF NOT EXISTS linha_producao_codigo_empresa_tipo_processo
    ON kaldo_pcp.linha_producao (codigo_empresa, tipo_processo);
CREATE INDEX IF NOT EXISTS linha_producao_tipo_processo_ativa
    ON kaldo_pcp.linha_producao (tipo_processo, ativa);
CREATE INDEX IF NOT EXISTS usuario_linha_producao_usuario
    ON kaldo_pcp.usuario_linha_producao (usuario);
CREATE INDEX IF NOT EXISTS linha_producao_processo_id_linha_producao_sequencia
    ON kaldo_pcp.linha_producao_processo (id_linha_producao, sequencia);
CREATE INDEX IF NOT EXISTS linha_producao_processo_id_processo
    ON kaldo_pcp.linha_producao_processo (id_processo);
CREATE INDEX IF NOT EXISTS local_producao_usuario_id_parametros_usuario
    ON kaldo_pcp.local_producao_usuario (id_parametros, upper(usuario));
CREATE INDEX IF NOT EXISTS local_producao_usuario_id_local_producao
    ON kaldo_pcp.local_producao_usuario (id_local_producao);
CREATE INDEX IF NOT EXISTS parametro_balanca_estacao
    ON kaldo_pcp.parametro_balanca (estacao);
CREATE INDEX IF NOT EXISTS parametro_balanca_upper_estacao
    ON kaldo_pcp.parametro_balanca (upper(estacao));
CREATE INDEX IF NOT EXISTS parametro_balanca_item_id_parametro_balanca_porta
    ON kaldo_pcp.parametro_balanca_item (id_parametro_balanca, porta);
CREATE INDEX IF NOT EXISTS parametro_balanca_item_id_balanca
    ON kaldo_pcp.parametro_balanca_item (id_balanca);
CREATE INDEX IF NOT EXISTS familia_materia_prima_codigo_material
    ON kaldo_pcp.familia_materia_prima (codigo_material);
CREATE INDEX IF NOT EXISTS familia_lote_id_parametro_lote
    ON kaldo_pcp.familia_lote (id_parametro_lote);
CREATE INDEX IF NOT EXISTS parametro_lote_usuario_usuario
    ON kaldo_pcp.parametro_lote_usuario (usuario);
CREATE INDEX IF NOT EXISTS parametro_lote_especie_id_especie_gado
    ON kaldo_pcp.parametro_lote_especie (id_especie_gado);
CREATE INDEX IF NOT EXISTS tabela_pcp_id_linha_producao_data_programacao
    ON kaldo_pcp.tabela_pcp (id_linha_producao, data_programacao);
CREATE INDEX IF NOT EXISTS tabela_pcp_data_programacao_origem
    ON kaldo_pcp.tabela_pcp (data_programacao, origem);
CREATE INDEX IF NOT EXISTS tabela_pcp_id_familia
    ON kaldo_pcp.tabela_pcp (id_familia);
CREATE INDEX IF NOT EXISTS item_tabela_pcp_id_tabela_pcp
    ON kaldo_pcp.item_tabela_pcp (id_tabela_pcp);
CREATE INDEX IF NOT EXISTS item_tabela_pcp_id_ordem_venda
    ON kaldo_pcp.item_tabela_pcp (id_ordem_venda);
CREATE INDEX IF NOT EXISTS ordem_producao_id_tabela_pcp_data
    ON kaldo_pcp.ordem_producao (id_tabela_pcp, data);
CREATE INDEX IF NOT EXISTS ordem_producao_data_sequencial_produto
    ON kaldo_pcp.ordem_producao (data, sequencial_produto);
CREATE INDEX IF NOT EXISTS ordem_producao_codigo_empresa_data
    ON kaldo_pcp.ordem_producao (codigo_empresa, data);
CREATE INDEX IF NOT EXISTS ordem_producao_sequencial_produto
    ON kaldo_pcp.ordem_producao (sequencial_produto);
CREATE INDEX IF NOT EXISTS ordem_producao_terminal_id_parametro_balanca
    ON kaldo_pcp.ordem_producao_terminal (id_parametro_balanca);
CREATE INDEX IF NOT EXISTS ordem_producao_lote_id_lote_abate
    ON kaldo_pcp.ordem_producao_lote (id_lote_abate);
CREATE INDEX IF NOT EXISTS ordem_producao_procedencia_id_destino_abate
    ON kaldo_pcp.ordem_producao_procedencia (id_destino_abate);
CREATE INDEX IF NOT EXISTS historico_horas_tabela_pcp_id_tabela_pcp_data_inicio
    ON kaldo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, data_inicio);
CREATE INDEX IF NOT EXISTS historico_horas_tabela_pcp_abertos
    ON kaldo_pcp.historico_horas_tabela_pcp (situacao, id_tabela_pcp)
    WHERE data_fim IS NULL;

-- tables kaldo pcp b
-- The box of a label, within the warehouses of a company.
CREATE INDEX IF NOT EXISTS lote_entrada_numero_caixa_codigo_almoxarifado
    ON kaldo_pcp.lote_entrada (numero_caixa, codigo_almoxarifado);
CREATE INDEX IF NOT EXISTS lote_entrada_id_gancheira
    ON kaldo_pcp.lote_entrada (id_gancheira);
CREATE INDEX IF NOT EXISTS lote_entrada_id_pallet
    ON kaldo_pcp.lote_entrada (id_pallet);
-- Grouped lots of an OP table and product.
CREATE INDEX IF NOT EXISTS lote_entrada_id_tabela_pcp_sequencial_produto
    ON kaldo_pcp.lote_entrada (id_tabela_pcp, sequencial_produto);
CREATE INDEX IF NOT EXISTS lote_entrada_sequencial_produto
    ON kaldo_pcp.lote_entrada (sequencial_produto);
CREATE INDEX IF NOT EXISTS lote_entrada_id_item_recepcao_produto
    ON kaldo_pcp.lote_entrada (id_item_recepcao_produto);
-- The boxes reserved for a sales order's lot: few of all the boxes.
CREATE INDEX IF NOT EXISTS lote_entrada_id_item_pedido_lote
    ON kaldo_pcp.lote_entrada (id_item_pedido_lote) WHERE id_item_pedido_lote IS NOT NULL;
-- Boxes produced by a terminal on a day (active order of production output).
CREATE INDEX IF NOT EXISTS lote_entrada_nome_terminal_data_producao
    ON kaldo_pcp.lote_entrada (nome_terminal, data_producao);
CREATE INDEX IF NOT EXISTS quarteio_id_lote_entrada
    ON kaldo_pcp.quarteio (id_lote_entrada);
-- Live quarter of a carcass side and piece.
CREATE INDEX IF NOT EXISTS quarteio_id_registro_abate_tipo_peca_banda
    ON kaldo_pcp.quarteio (id_registro_abate, tipo_peca, banda)
    WHERE data_estorno IS NULL;
CREATE INDEX IF NOT EXISTS hist_bloqueio_lote_entrada_id_lote_entrada
    ON kaldo_pcp.hist_bloqueio_lote_entrada (id_lote_entrada);
CREATE INDEX IF NOT EXISTS parametro_codigo_barras_campo_chave
    ON kaldo_pcp.parametro_codigo_barras (campo_chave);
CREATE INDEX IF NOT EXISTS item_parametro_codigo_barras_id_parametro_coluna
    ON kaldo_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada);
CREATE INDEX IF NOT EXISTS ficha_tecnica_item_id_ficha_tecnica_codigo_material
    ON kaldo_pcp.ficha_tecnica_item (id_ficha_tecnica, codigo_material);
CREATE INDEX IF NOT EXISTS ficha_tecnica_item_sub_id_ficha_tecnica_item
    ON kaldo_pcp.ficha_tecnica_item_sub (id_ficha_tecnica_item);
CREATE INDEX IF NOT EXISTS ficha_tecnica_item_sub_codigo_material
    ON kaldo_pcp.ficha_tecnica_item_sub (codigo_material);
CREATE INDEX IF NOT EXISTS segunda_via_id_lote_entrada
    ON kaldo_pcp.segunda_via (id_lote_entrada);
CREATE INDEX IF NOT EXISTS arquivos_grf_id_pacote_grf
    ON kaldo_pcp.arquivos_grf (id_pacote_grf);
CREATE INDEX IF NOT EXISTS arquivos_grf_impressao_id_arquivos_grf
    ON kaldo_pcp.arquivos_grf_impressao (id_arquivos_grf);
CREATE INDEX IF NOT EXISTS categoria_parada_motivo_id_categoria_parada_descricao
    ON kaldo_pcp.categoria_parada_motivo (id_categoria_parada, descricao);
-- Open stop of a terminal.
CREATE INDEX IF NOT EXISTS controle_parada_producao_estacao_trabalho
    ON kaldo_pcp.controle_parada_producao (estacao_trabalho)
    WHERE data_hora_final IS NULL;

-- tables kaldo pec
CREATE INDEX IF NOT EXISTS destino_abate_mercado_interno_tipo_destino
    ON kaldo_pec.destino_abate (mercado_interno, tipo_destino);
CREATE INDEX IF NOT EXISTS destino_abate_procedencia_id_destino_procedencia
    ON kaldo_pec.destino_abate_procedencia (id_destino_procedencia);
CREATE INDEX IF NOT EXISTS destino_abate_motivo_codigo_anomalia
    ON kaldo_pec.destino_abate_motivo (codigo_anomalia);
CREATE INDEX IF NOT EXISTS registro_abate_id_carcaca_pesagem
    ON kaldo_pec.registro_abate (id_carcaca_pesagem);
CREATE INDEX IF NOT EXISTS registro_abate_id_lote_abate
    ON kaldo_pec.registro_abate (id_lote_abate);
CREATE INDEX IF NOT EXISTS historico_anomalia_id_registro_abate_banda
    ON kaldo_pec.historico_anomalia (id_registro_abate, banda);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_id_camara
    ON kaldo_pec.historico_abertura_camara (id_camara);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_item_id_historico_abertura_camara
    ON kaldo_pec.historico_abertura_camara_item (id_historico_abertura_camara);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_item_id_registro_abate
    ON kaldo_pec.historico_abertura_camara_item (id_registro_abate);
-- Was the box weighed already; the weighings of a box to reverse.
CREATE INDEX IF NOT EXISTS pesagem_desossa_id_lote_entrada_forma_entrada
    ON kaldo_pec.pesagem_desossa (id_lote_entrada, forma_entrada);
-- Was this traceability label already weighed in the order line.
CREATE INDEX IF NOT EXISTS pesagem_desossa_etiqueta_rastreabilidade_id_ordem_producao
    ON kaldo_pec.pesagem_desossa (etiqueta_rastreabilidade, id_ordem_producao);
CREATE INDEX IF NOT EXISTS pesagem_desossa_id_registro_abate
    ON kaldo_pec.pesagem_desossa (id_registro_abate);
-- Orders a terminal weighed for today (production stops).
CREATE INDEX IF NOT EXISTS pesagem_desossa_nome_terminal_data_movimento
    ON kaldo_pec.pesagem_desossa (nome_terminal, data_movimento);
-- The product's latest container and rods of the day.
CREATE INDEX IF NOT EXISTS pesagem_desossa_sequencial_produto_data_movimento
    ON kaldo_pec.pesagem_desossa (sequencial_produto, data_movimento);
CREATE INDEX IF NOT EXISTS pesagem_desossa_log_id_ordem_producao
    ON kaldo_pec.pesagem_desossa_log (id_ordem_producao);
CREATE INDEX IF NOT EXISTS pesagem_desossa_saida_auto_id_pesagem_desossa
    ON kaldo_pec.pesagem_desossa_saida_auto (id_pesagem_desossa);
CREATE INDEX IF NOT EXISTS pesagem_desossa_saida_auto_id_lote_entrada
    ON kaldo_pec.pesagem_desossa_saida_auto (id_lote_entrada);
CREATE INDEX IF NOT EXISTS entrada_desossa_retorno_id_ordem_producao
    ON kaldo_pec.entrada_desossa_retorno (id_ordem_producao, id_entrada_desossa_retorno);
CREATE INDEX IF NOT EXISTS entrada_desossa_retorno_id_lote_entrada_lido
    ON kaldo_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX IF NOT EXISTS entrada_desossa_retorno_id_lote_entrada_retorno
    ON kaldo_pec.entrada_desossa_retorno (id_lote_entrada_retorno);

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT nova.indexrelid::regclass::text AS nome, antiga.indexrelid::regclass::text AS existente
          FROM pg_index nova
          JOIN pg_class c ON c.oid = nova.indexrelid
          JOIN pg_index antiga ON antiga.indrelid = nova.indrelid
                              AND antiga.indexrelid <> nova.indexrelid
          JOIN pg_class ca ON ca.oid = antiga.indexrelid
         WHERE c.relnamespace::regnamespace::text LIKE 'kaldo%'
           AND c.xmin::text = pg_current_xact_id()::xid::text
           AND ca.xmin::text <> pg_current_xact_id()::xid::text
           AND regexp_replace(pg_get_indexdef(nova.indexrelid), '^CREATE INDEX \S+ ', '')
             = regexp_replace(pg_get_indexdef(antiga.indexrelid), '^CREATE (UNIQUE )?INDEX \S+ ', '')
    LOOP
        EXECUTE format('DROP INDEX %s', r.nome);
        RAISE WARNING 'índice % não criado: % já indexa o mesmo', r.nome, r.existente;
    END LOOP;
END
$$;
