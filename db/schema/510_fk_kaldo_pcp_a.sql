-- Foreign keys of the production-planning tables of 110_tables_kaldo_pcp_a.sql.

-- Production lines
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao', 'linha_producao_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao', 'linha_producao_codigo_almoxarifado_producao_fk',
    'FOREIGN KEY (codigo_almoxarifado_producao) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao', 'linha_producao_id_endereco_almoxarifado_fk',
    'FOREIGN KEY (id_endereco_almoxarifado) REFERENCES kaldo_mat.endereco_almoxarifado (id_endereco_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao', 'linha_producao_tp_mov_entrada_retorno_des_fk',
    'FOREIGN KEY (tp_mov_entrada_retorno_des) REFERENCES kaldo_mat.tipo_movimentacao (id_tipo_movimentacao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao', 'linha_producao_id_layout_etq_entrada_desossa_fk',
    'FOREIGN KEY (id_layout_etq_entrada_desossa) REFERENCES kaldo_ven.layout_exp (id_layout_exp)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.usuario_linha_producao', 'usuario_linha_producao_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao) ON DELETE CASCADE');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao_processo', 'linha_producao_processo_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.linha_producao_processo', 'linha_producao_processo_id_processo_fk',
    'FOREIGN KEY (id_processo) REFERENCES kaldo_pcp.processo (id_processo)');

-- Company parameters
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametros', 'parametros_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametros', 'parametros_tipo_mov_quarteio_entrada_fk',
    'FOREIGN KEY (tipo_mov_quarteio_entrada) REFERENCES kaldo_mat.tipo_movimentacao (id_tipo_movimentacao)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.local_producao_usuario', 'local_producao_usuario_id_parametros_fk',
    'FOREIGN KEY (id_parametros) REFERENCES kaldo_pcp.parametros (id_parametros) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.local_producao_usuario', 'local_producao_usuario_id_local_producao_fk',
    'FOREIGN KEY (id_local_producao) REFERENCES kaldo_pcp.local_producao (id_local_producao) ON DELETE CASCADE');

-- Weighing stations
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_balanca', 'parametro_balanca_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_balanca_item', 'parametro_balanca_item_id_parametro_balanca_fk',
    'FOREIGN KEY (id_parametro_balanca) REFERENCES kaldo_pcp.parametro_balanca (id_parametro_balanca) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_balanca_item', 'parametro_balanca_item_id_balanca_fk',
    'FOREIGN KEY (id_balanca) REFERENCES kaldo_pcp.balanca (id_balanca)');

-- Families and lot parameters
SELECT kaldo.db_ensure_constraint('kaldo_pcp.familia_materia_prima', 'familia_materia_prima_id_familia_fk',
    'FOREIGN KEY (id_familia) REFERENCES kaldo_pcp.familia (id_familia) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.familia_materia_prima', 'familia_materia_prima_codigo_material_fk',
    'FOREIGN KEY (codigo_material) REFERENCES kaldo_mat.material (codigo_material)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_lote', 'parametro_lote_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.familia_lote', 'familia_lote_id_familia_fk',
    'FOREIGN KEY (id_familia) REFERENCES kaldo_pcp.familia (id_familia) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.familia_lote', 'familia_lote_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote) ON DELETE CASCADE');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_lote_usuario', 'parametro_lote_usuario_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote) ON DELETE CASCADE');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_lote_especie', 'parametro_lote_especie_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_lote_especie', 'parametro_lote_especie_id_especie_gado_fk',
    'FOREIGN KEY (id_especie_gado) REFERENCES kaldo_pec.especie_gado (id_especie_gado)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.parametro_numero_etiqueta', 'parametro_numero_etiqueta_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');

-- Production orders
SELECT kaldo.db_ensure_constraint('kaldo_pcp.tabela_pcp', 'tabela_pcp_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.tabela_pcp', 'tabela_pcp_id_familia_fk',
    'FOREIGN KEY (id_familia) REFERENCES kaldo_pcp.familia (id_familia)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.item_tabela_pcp', 'item_tabela_pcp_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.item_tabela_pcp', 'item_tabela_pcp_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.item_tabela_pcp', 'item_tabela_pcp_id_ordem_venda_fk',
    'FOREIGN KEY (id_ordem_venda) REFERENCES kaldo_ven.ordem_venda (id_ordem_venda)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_procedencia_fk',
    'FOREIGN KEY (id_procedencia) REFERENCES kaldo_pcp.procedencia (id_procedencia)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_processo_fk',
    'FOREIGN KEY (id_processo) REFERENCES kaldo_pcp.processo (id_processo)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_lote_abate_fk',
    'FOREIGN KEY (id_lote_abate) REFERENCES kaldo_pec.lote_abate (id_lote_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_recepcao_produto_fk',
    'FOREIGN KEY (id_recepcao_produto) REFERENCES kaldo_ven.recepcao_produto (id_recepcao_produto)');
-- null means "no traced item" (the station reads it as 0)
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao', 'ordem_producao_id_recepcao_item_rastreado_fk',
    'FOREIGN KEY (id_recepcao_item_rastreado) REFERENCES kaldo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_terminal', 'ordem_producao_terminal_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_terminal', 'ordem_producao_terminal_id_parametro_balanca_fk',
    'FOREIGN KEY (id_parametro_balanca) REFERENCES kaldo_pcp.parametro_balanca (id_parametro_balanca) ON DELETE CASCADE');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_lote', 'ordem_producao_lote_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_lote', 'ordem_producao_lote_id_lote_abate_fk',
    'FOREIGN KEY (id_lote_abate) REFERENCES kaldo_pec.lote_abate (id_lote_abate)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_procedencia', 'ordem_producao_procedencia_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ordem_producao_procedencia', 'ordem_producao_procedencia_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');

SELECT kaldo.db_ensure_constraint('kaldo_pcp.historico_horas_tabela_pcp', 'historico_horas_tabela_pcp_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE');
