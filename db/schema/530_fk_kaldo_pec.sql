-- Foreign keys leaving the tables of schema kaldo_pec (loaded after every table).

-- Slaughter records and lots.
SELECT kaldo.db_ensure_constraint('kaldo_pec.lote_abate', 'lote_abate_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');

SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_lote_abate_fk',
    'FOREIGN KEY (id_lote_abate) REFERENCES kaldo_pec.lote_abate (id_lote_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_idade_fk',
    'FOREIGN KEY (id_idade) REFERENCES kaldo_pec.idade (id_idade)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_dia_fk',
    'FOREIGN KEY (id_dia) REFERENCES kaldo_pec.dia (id_dia)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_especie_fk',
    'FOREIGN KEY (id_especie) REFERENCES kaldo_pec.especie_gado (id_especie_gado)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_tipificacao_fk',
    'FOREIGN KEY (id_tipificacao) REFERENCES kaldo_pec.tipificacao_gado (id_tipificacao_gado)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_qualidade_fk',
    'FOREIGN KEY (id_qualidade) REFERENCES kaldo_pec.qualidade_carcaca (id_qualidade_carcaca)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_procedencia_final_fk',
    'FOREIGN KEY (procedencia_final) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_procedencia_final_b_fk',
    'FOREIGN KEY (procedencia_final_b) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.registro_abate', 'registro_abate_id_endereco_almoxarifado_fk',
    'FOREIGN KEY (id_endereco_almoxarifado) REFERENCES kaldo_mat.endereco_almoxarifado (id_endereco_almoxarifado)');

SELECT kaldo.db_ensure_constraint('kaldo_pec.historico_anomalia', 'historico_anomalia_id_registro_abate_fk',
    'FOREIGN KEY (id_registro_abate) REFERENCES kaldo_pec.registro_abate (id_registro_abate)');

-- Chill chamber cycles; the carcass lines are parts of their cycle.
SELECT kaldo.db_ensure_constraint('kaldo_pec.historico_abertura_camara', 'historico_abertura_camara_id_camara_fk',
    'FOREIGN KEY (id_camara) REFERENCES kaldo_mat.camara (id_camara)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.historico_abertura_camara_item',
    'historico_abertura_camara_item_id_historico_abertura_camara_fk',
    'FOREIGN KEY (id_historico_abertura_camara) REFERENCES kaldo_pec.historico_abertura_camara (id_historico_abertura_camara) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pec.historico_abertura_camara_item',
    'historico_abertura_camara_item_id_registro_abate_fk',
    'FOREIGN KEY (id_registro_abate) REFERENCES kaldo_pec.registro_abate (id_registro_abate)');

-- Destinations; procedences and disqualifying anomalies are part of their destination.
SELECT kaldo.db_ensure_constraint('kaldo_pec.destino_abate', 'destino_abate_layout_etiqueta_fk',
    'FOREIGN KEY (layout_etiqueta) REFERENCES kaldo_ven.layout_exp (id_layout_exp)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.destino_abate_procedencia', 'destino_abate_procedencia_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pec.destino_abate_procedencia', 'destino_abate_procedencia_id_destino_procedencia_fk',
    'FOREIGN KEY (id_destino_procedencia) REFERENCES kaldo_pec.destino_abate (id_destino_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.destino_abate_motivo', 'destino_abate_motivo_id_destino_abate_fk',
    'FOREIGN KEY (id_destino_abate) REFERENCES kaldo_pec.destino_abate (id_destino_abate) ON DELETE CASCADE');

SELECT kaldo.db_ensure_constraint('kaldo_pec.parametros', 'parametros_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa)');

-- Weighings.
-- Not constrained:
--   id_lote_entrada: grouped-lot merging deletes the boxes it lists (any box
--     not cancelled, among them boxes that a weighing made by an automatic
--     process stands for); a constraint would stop the merge.
--   sq_conta_corrente_entrada / sq_conta_corrente_saida (stock-account rows,
--     kaldo_ven.conta_corrente_produto): a box's movements are deleted with
--     the box when grouped lots are merged, which a constraint here would
--     stop; the reversal clears these columns itself before deleting the rows.
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_especie_gado_fk',
    'FOREIGN KEY (id_especie_gado) REFERENCES kaldo_pec.especie_gado (id_especie_gado)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_tipificacao_gado_fk',
    'FOREIGN KEY (id_tipificacao_gado) REFERENCES kaldo_pec.tipificacao_gado (id_tipificacao_gado)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_qualidade_carcaca_fk',
    'FOREIGN KEY (id_qualidade_carcaca) REFERENCES kaldo_pec.qualidade_carcaca (id_qualidade_carcaca)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_parametro_lote_fk',
    'FOREIGN KEY (id_parametro_lote) REFERENCES kaldo_pcp.parametro_lote (id_parametro_lote)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_local_producao_fk',
    'FOREIGN KEY (id_local_producao) REFERENCES kaldo_pcp.local_producao (id_local_producao)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_endereco_almoxarifado_fk',
    'FOREIGN KEY (id_endereco_almoxarifado) REFERENCES kaldo_mat.endereco_almoxarifado (id_endereco_almoxarifado)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_registro_abate_fk',
    'FOREIGN KEY (id_registro_abate) REFERENCES kaldo_pec.registro_abate (id_registro_abate)');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa', 'pesagem_desossa_id_recipiente_industrial_fk',
    'FOREIGN KEY (id_recipiente_industrial) REFERENCES kaldo_pcp.recipiente_industrial (id_recipiente_industrial)');

-- id_pesagem_desossa of the log holds 0 for manual closes: not constrained.
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa_log', 'pesagem_desossa_log_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao)');

-- A link belongs to both its weighing and its box and means nothing without
-- either: reversing the weighing, or deleting the box (grouped-lot merging of
-- receipt boxes deletes the boxes without touching their links), drops it.
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa_saida_auto', 'pesagem_desossa_saida_auto_id_pesagem_desossa_fk',
    'FOREIGN KEY (id_pesagem_desossa) REFERENCES kaldo_pec.pesagem_desossa (id_pesagem_desossa) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pec.pesagem_desossa_saida_auto', 'pesagem_desossa_saida_auto_id_lote_entrada_fk',
    'FOREIGN KEY (id_lote_entrada) REFERENCES kaldo_pcp.lote_entrada (id_lote_entrada) ON DELETE CASCADE');

-- Returns. Not constrained: id_lote_entrada_lido, id_lote_entrada_retorno and
-- id_item_recepcao_produto. The return box stays in stock under the label's
-- production order and receipt item, so grouped-lot merging may delete it
-- (and, for receipts, the receipt item) while the return record remains; the
-- read box likewise goes back to stock when its weighing is reversed.
SELECT kaldo.db_ensure_constraint('kaldo_pec.entrada_desossa_retorno', 'entrada_desossa_retorno_id_ordem_producao_fk',
    'FOREIGN KEY (id_ordem_producao) REFERENCES kaldo_pcp.ordem_producao (id_ordem_producao)');
