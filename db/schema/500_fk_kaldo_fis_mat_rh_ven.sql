-- Foreign keys of the fiscal, materials and sales tables. Loaded after every
-- table exists, including those of kaldo_pcp and kaldo_pec.

-- kaldo_fis
SELECT kaldo.db_ensure_constraint('kaldo_fis.inconsistencia_contabilizacao',
    'inconsistencia_contabilizacao_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');

-- kaldo_mat
SELECT kaldo.db_ensure_constraint('kaldo_mat.almoxarifado', 'almoxarifado_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_mat.endereco_almoxarifado',
    'endereco_almoxarifado_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_mat.material', 'material_id_layout_exp_fk',
    'FOREIGN KEY (id_layout_exp) REFERENCES kaldo_ven.layout_exp (id_layout_exp)');
SELECT kaldo.db_ensure_constraint('kaldo_mat.material', 'material_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');

-- kaldo_ven: products
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto', 'produto_codigo_material_fk',
    'FOREIGN KEY (codigo_material) REFERENCES kaldo_mat.material (codigo_material)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto', 'produto_id_linha_fk',
    'FOREIGN KEY (id_linha) REFERENCES kaldo_ven.linha (id_linha)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto', 'produto_id_embalagem_fk',
    'FOREIGN KEY (id_embalagem) REFERENCES kaldo_ven.embalagem (id_embalagem)');

-- Composition rows belong to their parent product.
SELECT kaldo.db_ensure_constraint('kaldo_ven.composicao', 'composicao_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.composicao', 'composicao_sequencial_produto_filho_fk',
    'FOREIGN KEY (sequencial_produto_filho) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.composicao_rastreabilidade',
    'composicao_rastreabilidade_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.composicao_rastreabilidade',
    'composicao_rastreabilidade_sequencial_produto_filho_fk',
    'FOREIGN KEY (sequencial_produto_filho) REFERENCES kaldo_ven.produto (sequencial_produto)');

-- kaldo_ven: layouts (records and fields are parts of their layout)
SELECT kaldo.db_ensure_constraint('kaldo_ven.layout_exp_registro', 'layout_exp_registro_id_layout_exp_fk',
    'FOREIGN KEY (id_layout_exp) REFERENCES kaldo_ven.layout_exp (id_layout_exp) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.layout_exp_campo', 'layout_exp_campo_id_layout_exp_registro_fk',
    'FOREIGN KEY (id_layout_exp_registro) REFERENCES kaldo_ven.layout_exp_registro (id_layout_exp_registro) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.layout_exp_grf', 'layout_exp_grf_id_layout_exp_fk',
    'FOREIGN KEY (id_layout_exp) REFERENCES kaldo_ven.layout_exp (id_layout_exp) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.layout_exp_grf', 'layout_exp_grf_id_pacote_grf_fk',
    'FOREIGN KEY (id_pacote_grf) REFERENCES kaldo_pcp.pacote_grf (id_pacote_grf)');

-- kaldo_ven: sales
SELECT kaldo.db_ensure_constraint('kaldo_ven.ordem_venda', 'ordem_venda_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.ordem_venda', 'ordem_venda_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.parametros', 'parametros_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.parametros', 'parametros_almoxarifado_devolucao_fk',
    'FOREIGN KEY (almoxarifado_devolucao) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');

-- kaldo_ven: goods receipts (items are parts of their receipt)
SELECT kaldo.db_ensure_constraint('kaldo_ven.recepcao_produto', 'recepcao_produto_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.recepcao_produto', 'recepcao_produto_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_id_recepcao_produto_fk',
    'FOREIGN KEY (id_recepcao_produto) REFERENCES kaldo_ven.recepcao_produto (id_recepcao_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_sequencial_produto_origem_fk',
    'FOREIGN KEY (sequencial_produto_origem) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_id_recepcao_item_rastreado_fk',
    'FOREIGN KEY (id_recepcao_item_rastreado) REFERENCES kaldo_pcp.recepcao_item_rastreado (id_recepcao_item_rastreado)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_id_pallet_fk',
    'FOREIGN KEY (id_pallet) REFERENCES kaldo_pcp.pallet (id_pallet)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_produto',
    'item_recepcao_produto_id_gancheira_fk',
    'FOREIGN KEY (id_gancheira) REFERENCES kaldo_pcp.gancheira (id_gancheira)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_material',
    'item_recepcao_material_id_recepcao_produto_fk',
    'FOREIGN KEY (id_recepcao_produto) REFERENCES kaldo_ven.recepcao_produto (id_recepcao_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.item_recepcao_material',
    'item_recepcao_material_codigo_material_fk',
    'FOREIGN KEY (codigo_material) REFERENCES kaldo_mat.material (codigo_material)');

-- kaldo_ven: stock account. A box's movements go with the box: when grouped
-- boxes are merged into a new one (or a return box is reversed) the old boxes
-- are deleted and their movements with them; the new boxes get copies.
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_id_lote_entrada_fk',
    'FOREIGN KEY (id_lote_entrada) REFERENCES kaldo_pcp.lote_entrada (id_lote_entrada) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_id_pesagem_desossa_fk',
    'FOREIGN KEY (id_pesagem_desossa) REFERENCES kaldo_pec.pesagem_desossa (id_pesagem_desossa)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_tipo_movimento_fk',
    'FOREIGN KEY (tipo_movimento) REFERENCES kaldo_mat.tipo_movimentacao (id_tipo_movimentacao)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.conta_corrente_produto',
    'conta_corrente_produto_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');
