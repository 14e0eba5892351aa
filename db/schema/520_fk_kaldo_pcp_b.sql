-- Foreign keys of the kaldo_pcp tables of 120_tables_kaldo_pcp_b.sql (boxes,
-- quarters, pallets, hook racks, barcode layouts, technical sheets, second
-- copies, graphic packages and production stops).
--
-- Boxes (lote_entrada) are deleted when a raw-material return is reversed and
-- when the boxes of a grouped lot are merged into new boxes. Tables that only
-- record facts about a box therefore carry no foreign key to it:
--   quarteio.id_lote_entrada   - a merged box may be the box of a quarter;
--   segunda_via.id_lote_entrada - a second copy of a return box stays logged
--                                 after the return is reversed;
--   lote_entrada.id_lote_anterior - the earlier box may be merged away.
-- The block history of a box is part of the box and goes with it.

-- Boxes of stock
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_tipo_movimento_fk',
    'FOREIGN KEY (tipo_movimento) REFERENCES kaldo_mat.tipo_movimentacao (id_tipo_movimentacao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_endereco_almoxarifado_fk',
    'FOREIGN KEY (id_endereco_almoxarifado) REFERENCES kaldo_mat.endereco_almoxarifado (id_endereco_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_item_tabela_pcp_fk',
    'FOREIGN KEY (id_item_tabela_pcp) REFERENCES kaldo_pcp.item_tabela_pcp (id_item_tabela_pcp)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_pallet_fk',
    'FOREIGN KEY (id_pallet) REFERENCES kaldo_pcp.pallet (id_pallet)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_gancheira_fk',
    'FOREIGN KEY (id_gancheira) REFERENCES kaldo_pcp.gancheira (id_gancheira)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_local_producao_fk',
    'FOREIGN KEY (id_local_producao) REFERENCES kaldo_pcp.local_producao (id_local_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_camara_fk',
    'FOREIGN KEY (id_camara) REFERENCES kaldo_mat.camara (id_camara)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_id_ordem_venda_fk',
    'FOREIGN KEY (id_ordem_venda) REFERENCES kaldo_ven.ordem_venda (id_ordem_venda)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.lote_entrada', 'lote_entrada_procedencia_fk',
    'FOREIGN KEY (procedencia) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
-- Not linked by a foreign key:
--   id_item_recepcao_produto, id_item_pedido_lote: merging a receipt lot
--     deletes receipt items and their order-lot items while their boxes are
--     still being handled in the same statement;
--   id_rastreio_origem: a plain reference to the tracked reception item, also
--     compared with order lines that use 0 for none;
--   id_idioma, id_requisicao_produto_item, id_motivo_estorno,
--     id_item_lote_devolucao: codes of other modules of the plant system.

-- Quarters (no key to the box: see above)
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_id_registro_abate_fk',
    'FOREIGN KEY (id_registro_abate) REFERENCES kaldo_pec.registro_abate (id_registro_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_id_endereco_almoxarifado_fk',
    'FOREIGN KEY (id_endereco_almoxarifado) REFERENCES kaldo_mat.endereco_almoxarifado (id_endereco_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.quarteio', 'quarteio_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp)');

-- Block history of boxes
SELECT kaldo.db_ensure_constraint('kaldo_pcp.hist_bloqueio_lote_entrada', 'hist_bloqueio_lote_entrada_id_lote_entrada_fk',
    'FOREIGN KEY (id_lote_entrada) REFERENCES kaldo_pcp.lote_entrada (id_lote_entrada) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.hist_bloqueio_lote_entrada', 'hist_bloqueio_lote_entrada_codigo_setor_fk',
    'FOREIGN KEY (codigo_setor) REFERENCES kaldo_pcp.setor_industria (codigo_setor)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.hist_bloqueio_lote_entrada', 'hist_bloqueio_lote_entrada_codigo_motivo_bloqueio_fk',
    'FOREIGN KEY (codigo_motivo_bloqueio) REFERENCES kaldo_pcp.motivo_bloqueio (codigo_motivo_bloqueio)');

-- Hook racks
SELECT kaldo.db_ensure_constraint('kaldo_pcp.gancheira', 'gancheira_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');

-- Barcode layouts
SELECT kaldo.db_ensure_constraint('kaldo_pcp.item_parametro_codigo_barras', 'item_parametro_codigo_barras_id_parametro_codigo_barras_fk',
    'FOREIGN KEY (id_parametro_codigo_barras) REFERENCES kaldo_pcp.parametro_codigo_barras (id_parametro_codigo_barras) ON DELETE CASCADE');

-- Technical sheets
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ficha_tecnica_item', 'ficha_tecnica_item_codigo_material_fk',
    'FOREIGN KEY (codigo_material) REFERENCES kaldo_mat.material (codigo_material)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ficha_tecnica_item_sub', 'ficha_tecnica_item_sub_id_ficha_tecnica_item_fk',
    'FOREIGN KEY (id_ficha_tecnica_item) REFERENCES kaldo_pcp.ficha_tecnica_item (id_ficha_tecnica_item) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.ficha_tecnica_item_sub', 'ficha_tecnica_item_sub_codigo_material_fk',
    'FOREIGN KEY (codigo_material) REFERENCES kaldo_mat.material (codigo_material)');

-- Second copies (no key to the box: see above)
SELECT kaldo.db_ensure_constraint('kaldo_pcp.segunda_via', 'segunda_via_id_motivo_segunda_via_fk',
    'FOREIGN KEY (id_motivo_segunda_via) REFERENCES kaldo_pcp.motivo_segunda_via (id_motivo_segunda_via)');

-- Graphic packages
SELECT kaldo.db_ensure_constraint('kaldo_pcp.arquivos_grf', 'arquivos_grf_id_pacote_grf_fk',
    'FOREIGN KEY (id_pacote_grf) REFERENCES kaldo_pcp.pacote_grf (id_pacote_grf) ON DELETE CASCADE');
-- The sending log keeps its copied names when a file is removed.
SELECT kaldo.db_ensure_constraint('kaldo_pcp.arquivos_grf_impressao', 'arquivos_grf_impressao_id_arquivos_grf_fk',
    'FOREIGN KEY (id_arquivos_grf) REFERENCES kaldo_pcp.arquivos_grf (id_arquivos_grf) ON DELETE SET NULL');

-- Production stops
SELECT kaldo.db_ensure_constraint('kaldo_pcp.categoria_parada_motivo', 'categoria_parada_motivo_id_categoria_parada_fk',
    'FOREIGN KEY (id_categoria_parada) REFERENCES kaldo_pcp.categoria_parada (id_categoria_parada) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.controle_parada_producao', 'controle_parada_producao_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.controle_parada_producao', 'controle_parada_producao_id_categoria_parada_motivo_fk',
    'FOREIGN KEY (id_categoria_parada_motivo) REFERENCES kaldo_pcp.categoria_parada_motivo (id_categoria_parada_motivo)');
-- controle_parada_producao.id_tabela_pcp has no foreign key: the stop log is
-- kept when production order tables are purged.
