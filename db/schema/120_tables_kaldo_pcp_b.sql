-- Production planning and stock (kaldo_pcp), second group: boxes of stock and
-- their quarters, pallets and hook racks, industrial containers, barcode
-- layouts, tracked receptions, technical sheets, second copies of labels,
-- printer graphic packages and production stops.
-- Foreign keys of these tables are added by 520_fk_kaldo_pcp_b.sql.

-- Sequences ---------------------------------------------------------------

-- Box numbers: the next value is written with the company's picture
-- (parametro_numero_etiqueta.formato_numero_caixa, '00000000' by default).
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_numero_caixa;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_lote_entrada;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_quarteio;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_pallet;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_segunda_via;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_arquivos_grf_impressao;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_controle_parada_producao;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_item_parametro_codigo_barras;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_ficha_tecnica_item;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_ficha_tecnica_item_sub;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_hist_bloqueio_lote_entrada;

-- Pallets and hook racks --------------------------------------------------

-- A pallet of boxes; its boxes point at it through lote_entrada.id_pallet.
-- Dismantling takes the boxes off and stamps who did it and when.
CREATE TABLE IF NOT EXISTS kaldo_pcp.pallet (
    id_pallet bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_pallet')
);
ALTER TABLE kaldo_pcp.pallet
    ADD COLUMN IF NOT EXISTS desmontar_automatico smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_desmontagem timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_desmontagem varchar(30);

-- A hook rack (gancheira): pieces hung on one rack, each piece a box with its
-- own label, plus one label 'G' + rack id for the whole rack.
CREATE TABLE IF NOT EXISTS kaldo_pcp.gancheira (
    id_gancheira bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.gancheira
    ADD COLUMN IF NOT EXISTS sequencial_produto bigint,
    ADD COLUMN IF NOT EXISTS data_criacao timestamp(0) DEFAULT kaldo.sysdate(),
    ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30) DEFAULT session_user,
    ADD COLUMN IF NOT EXISTS id_idioma bigint,
    ADD COLUMN IF NOT EXISTS data_desmontagem timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_desmontagem varchar(30);

-- Boxes of stock ----------------------------------------------------------

-- A box of stock (stock entry), known on the floor by its box number, which is
-- printed as the barcode of its label. Several entries may share a number;
-- the live one is neither cancelled, nor shipped, nor bound to an order item.
CREATE TABLE IF NOT EXISTS kaldo_pcp.lote_entrada (
    id_lote_entrada bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_lote_entrada')
);
ALTER TABLE kaldo_pcp.lote_entrada
    ADD COLUMN IF NOT EXISTS numero_caixa varchar(30),
    ADD COLUMN IF NOT EXISTS data_producao date,
    ADD COLUMN IF NOT EXISTS sequencial_produto bigint,
    ADD COLUMN IF NOT EXISTS peso numeric(15,3),
    -- Movement type (kaldo_mat.tipo_movimentacao) and its kind ('DEV' = return).
    ADD COLUMN IF NOT EXISTS tipo_movimento bigint,
    ADD COLUMN IF NOT EXISTS especie_movimento varchar(10),
    ADD COLUMN IF NOT EXISTS id_item_pedido_lote bigint,
    ADD COLUMN IF NOT EXISTS data_validade date,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS tipo_embalagem integer,
    ADD COLUMN IF NOT EXISTS tara_total numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_embalagem numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_caixa numeric(15,3),
    ADD COLUMN IF NOT EXISTS exclui_estoque smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS estorno smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS segunda_via smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS reprocessamento smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS reimpressao smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS producao smallint DEFAULT 0,
    -- 'DEV' boxes with liberado = 0 are returns still open.
    ADD COLUMN IF NOT EXISTS liberado smallint,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado bigint,
    ADD COLUMN IF NOT EXISTS id_parametro_lote bigint,
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint,
    ADD COLUMN IF NOT EXISTS id_pallet bigint,
    ADD COLUMN IF NOT EXISTS id_item_recepcao_produto bigint,
    ADD COLUMN IF NOT EXISTS data_etiqueta timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30) DEFAULT session_user,
    ADD COLUMN IF NOT EXISTS id_idioma bigint,
    ADD COLUMN IF NOT EXISTS id_item_tabela_pcp bigint,
    ADD COLUMN IF NOT EXISTS data_impressa date,
    ADD COLUMN IF NOT EXISTS id_camara bigint,
    ADD COLUMN IF NOT EXISTS id_lote_anterior bigint,
    ADD COLUMN IF NOT EXISTS cancelado smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS bloqueado smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS expedido smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_abate date,
    ADD COLUMN IF NOT EXISTS data_congelamento date,
    ADD COLUMN IF NOT EXISTS sexo char(1),
    ADD COLUMN IF NOT EXISTS codigo_sif varchar(10),
    ADD COLUMN IF NOT EXISTS tipo_documento varchar(10),
    ADD COLUMN IF NOT EXISTS numero_documento varchar(30),
    ADD COLUMN IF NOT EXISTS id_local_producao bigint,
    ADD COLUMN IF NOT EXISTS data_montagem_pallet timestamp(0),
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint,
    ADD COLUMN IF NOT EXISTS data_cancelamento date,
    ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar(30),
    ADD COLUMN IF NOT EXISTS quarteio smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desossa smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_requisicao_produto_item bigint,
    ADD COLUMN IF NOT EXISTS usuario_conferencia_pallet varchar(30),
    ADD COLUMN IF NOT EXISTS data_conferencia_pallet timestamp(0),
    ADD COLUMN IF NOT EXISTS id_motivo_estorno bigint,
    ADD COLUMN IF NOT EXISTS id_ordem_venda bigint,
    ADD COLUMN IF NOT EXISTS id_item_lote_devolucao bigint,
    -- Where the box was made ('QA' automatic quarter of a weighing) and on
    -- which station.
    ADD COLUMN IF NOT EXISTS origem varchar(2),
    ADD COLUMN IF NOT EXISTS nome_terminal varchar(100),
    ADD COLUMN IF NOT EXISTS corte_menor smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS item_pedido_lote_armazenagem smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS expedicao smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS quarteio_sem_corte_menor smallint DEFAULT 0,
    -- Tracked reception item the raw material came from (compared with the
    -- order line's id_recepcao_item_rastreado).
    ADD COLUMN IF NOT EXISTS id_rastreio_origem bigint,
    -- Slaughter destination (kaldo_pec.destino_abate) the box comes from.
    ADD COLUMN IF NOT EXISTS procedencia bigint,
    ADD COLUMN IF NOT EXISTS id_gancheira bigint,
    ADD COLUMN IF NOT EXISTS nome_terminal varchar(100),
    -- 'QA' for the box of an automatic quarter; otherwise as labelled.
    ADD COLUMN IF NOT EXISTS origem varchar(10);


-- Quarters of carcasses; each quarter gets its own box.
-- origem: 'D' quartered at the deboning station; 'H', 'A' and 'P' quarters
-- are never reversed from there.
CREATE TABLE IF NOT EXISTS kaldo_pcp.quarteio (
    id_quarteio bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_quarteio')
);
ALTER TABLE kaldo_pcp.quarteio
    ADD COLUMN IF NOT EXISTS id_lote_entrada bigint,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado bigint,
    ADD COLUMN IF NOT EXISTS sequencial_produto bigint,
    ADD COLUMN IF NOT EXISTS id_carcaca_pesagem bigint,
    ADD COLUMN IF NOT EXISTS data_movimentacao timestamp(0),
    ADD COLUMN IF NOT EXISTS peso numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara numeric(15,3),
    ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30),
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint,
    ADD COLUMN IF NOT EXISTS forma_pesagem char(1),
    -- 1 hindquarter, 2 'PA', 3 forequarter; null for quarters without piece type.
    ADD COLUMN IF NOT EXISTS tipo_peca smallint,
    ADD COLUMN IF NOT EXISTS id_registro_abate bigint,
    ADD COLUMN IF NOT EXISTS banda smallint,
    ADD COLUMN IF NOT EXISTS origem char(1),
    ADD COLUMN IF NOT EXISTS nome_terminal varchar(100),
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint,
    ADD COLUMN IF NOT EXISTS data_estorno timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_estorno varchar(30);


-- Block history of boxes: who blocked a box, from which sector and why. A row
-- with no data_desbloqueio is a block in force (lote_entrada.bloqueado = 1).
CREATE TABLE IF NOT EXISTS kaldo_pcp.setor_industria (
    codigo_setor integer PRIMARY KEY
);
ALTER TABLE kaldo_pcp.setor_industria
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE IF NOT EXISTS kaldo_pcp.motivo_bloqueio (
    codigo_motivo_bloqueio integer PRIMARY KEY
);
ALTER TABLE kaldo_pcp.motivo_bloqueio
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- No natural key: id_hist_bloqueio_lote_entrada is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_pcp.hist_bloqueio_lote_entrada (
    id_hist_bloqueio_lote_entrada bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_hist_bloqueio_lote_entrada')
);
ALTER TABLE kaldo_pcp.hist_bloqueio_lote_entrada
    ADD COLUMN IF NOT EXISTS id_lote_entrada bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_setor integer,
    ADD COLUMN IF NOT EXISTS codigo_motivo_bloqueio integer,
    ADD COLUMN IF NOT EXISTS observacao varchar(4000),
    ADD COLUMN IF NOT EXISTS data_bloqueio timestamp(0) DEFAULT kaldo.sysdate(),
    ADD COLUMN IF NOT EXISTS usuario_bloqueio varchar(30) DEFAULT session_user,
    ADD COLUMN IF NOT EXISTS data_desbloqueio timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_desbloqueio varchar(30);


-- The block in force on a box (the newest one when there are several), with
-- the texts shown to the operator who reads the box alone or on a pallet.
CREATE OR REPLACE VIEW kaldo_pcp.v_hist_bloqueio_lote_entrada AS
    SELECT DISTINCT ON (h.id_lote_entrada)
           h.id_lote_entrada,
           h.codigo_setor,
           s.descricao AS descricao_setor_industria,
           h.codigo_motivo_bloqueio,
           m.descricao AS descricao_motivo_bloqueio,
           ('Operação não permitida! Esse produto foi bloqueado pelo Setor: '
            || coalesce(h.codigo_setor::text, '') || '-' || coalesce(s.descricao, '')
            || '! Pelo motivo: '
            || coalesce(h.codigo_motivo_bloqueio::text, '') || '-' || coalesce(m.descricao, '')
            || '! Verifique!')::varchar(4000) AS mensagem_erro,
           ('Operação não permitida! Existem etiquetas bloqueadas pelo Setor: '
            || coalesce(h.codigo_setor::text, '') || '-' || coalesce(s.descricao, '')
            || '! Pelo motivo: '
            || coalesce(h.codigo_motivo_bloqueio::text, '') || '-' || coalesce(m.descricao, '')
            || ' dentro deste Pallet! Verifique!')::varchar(4000) AS mensagem_erro_pallet,
           h.data_bloqueio,
           h.usuario_bloqueio
      FROM kaldo_pcp.hist_bloqueio_lote_entrada h
      LEFT JOIN kaldo_pcp.setor_industria s ON s.codigo_setor = h.codigo_setor
      LEFT JOIN kaldo_pcp.motivo_bloqueio m ON m.codigo_motivo_bloqueio = h.codigo_motivo_bloqueio
     WHERE h.data_desbloqueio IS NULL
     ORDER BY h.id_lote_entrada, h.data_bloqueio DESC NULLS LAST,
              h.id_hist_bloqueio_lote_entrada DESC;

-- Industrial containers ---------------------------------------------------

-- Containers some products are weighed in; peso is the container's own weight.
CREATE TABLE IF NOT EXISTS kaldo_pcp.recipiente_industrial (
    id_recipiente_industrial bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.recipiente_industrial
    ADD COLUMN IF NOT EXISTS codigo integer,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS peso numeric(15,3);

CREATE UNIQUE INDEX IF NOT EXISTS recipiente_industrial_codigo
    ON kaldo_pcp.recipiente_industrial (codigo);

-- Barcode layouts ---------------------------------------------------------

-- A barcode layout; campo_chave is the length of the codes that follow it.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.parametro_codigo_barras
    ADD COLUMN IF NOT EXISTS campo_chave integer,
    ADD COLUMN IF NOT EXISTS descricao varchar(100);


-- Items of a layout: where a datum ('NUMERO_CAIXA', 'CODIGO_FABRICA', ...)
-- sits in the code (posicao counts from 1) and how many characters it has.
-- No key of its own in the layout: id_item_parametro_codigo_barras is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_pcp.item_parametro_codigo_barras (
    id_item_parametro_codigo_barras bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_item_parametro_codigo_barras')
);
ALTER TABLE kaldo_pcp.item_parametro_codigo_barras
    ADD COLUMN IF NOT EXISTS id_parametro_codigo_barras bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS coluna_relacionada varchar(30),
    ADD COLUMN IF NOT EXISTS posicao integer,
    ADD COLUMN IF NOT EXISTS qtd_digitos integer;


-- Tracked receptions ------------------------------------------------------

-- Traceability data of raw material received from another plant: slaughter
-- date, sanitary maturation (hours) and pH of the carcass.
CREATE TABLE IF NOT EXISTS kaldo_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.recepcao_item_rastreado
    ADD COLUMN IF NOT EXISTS data_abate date,
    ADD COLUMN IF NOT EXISTS maturacao_sanitaria numeric(9,2),
    ADD COLUMN IF NOT EXISTS valor_ph numeric(4,2);

-- Technical sheets --------------------------------------------------------

-- Materials of a product's technical sheet (produto.id_ficha_tecnica).
-- alteracao_producao = 1: production may replace the material by one of its
-- substitutes (ficha_tecnica_item_sub). Surrogate key id_ficha_tecnica_item.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ficha_tecnica_item (
    id_ficha_tecnica_item bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_ficha_tecnica_item')
);
ALTER TABLE kaldo_pcp.ficha_tecnica_item
    ADD COLUMN IF NOT EXISTS id_ficha_tecnica bigint,
    ADD COLUMN IF NOT EXISTS codigo_material integer,
    ADD COLUMN IF NOT EXISTS alteracao_producao smallint DEFAULT 0;


-- Substitute materials of a technical-sheet item. Surrogate key
-- id_ficha_tecnica_item_sub.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ficha_tecnica_item_sub (
    id_ficha_tecnica_item_sub bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_ficha_tecnica_item_sub')
);
ALTER TABLE kaldo_pcp.ficha_tecnica_item_sub
    ADD COLUMN IF NOT EXISTS id_ficha_tecnica_item bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_material integer;


-- Second copies of labels -------------------------------------------------

-- Reasons for printing a label again; the code is typed by the operator
-- (0 means none, so real reasons start at 1).
CREATE TABLE IF NOT EXISTS kaldo_pcp.motivo_segunda_via (
    id_motivo_segunda_via bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.motivo_segunda_via
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- One row per second copy printed. The label job writes only the box, the
-- reason and the station, so the key, the time and the user come from
-- defaults. The row stays when the printing fails and also when the box is
-- deleted later (no foreign key to the box).
CREATE TABLE IF NOT EXISTS kaldo_pcp.segunda_via (
    id_segunda_via bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_segunda_via')
);
ALTER TABLE kaldo_pcp.segunda_via
    ADD COLUMN IF NOT EXISTS id_lote_entrada bigint,
    ADD COLUMN IF NOT EXISTS id_motivo_segunda_via bigint,
    ADD COLUMN IF NOT EXISTS estacao varchar(100),
    ADD COLUMN IF NOT EXISTS data_segunda_via timestamp(0) DEFAULT kaldo.sysdate(),
    ADD COLUMN IF NOT EXISTS usuario varchar(30) DEFAULT session_user;


-- Printer graphic packages ------------------------------------------------

-- A package of graphic files (.GRF) that label layouts need in the printer.
CREATE TABLE IF NOT EXISTS kaldo_pcp.pacote_grf (
    id_pacote_grf bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.pacote_grf
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- The files of a package; arquivo holds the file exactly as it is sent to the
-- printer.
CREATE TABLE IF NOT EXISTS kaldo_pcp.arquivos_grf (
    id_arquivos_grf bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.arquivos_grf
    ADD COLUMN IF NOT EXISTS id_pacote_grf bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS nome_arquivo varchar(255),
    ADD COLUMN IF NOT EXISTS arquivo bytea;


-- Log of the graphic files sent to printers; package description and file
-- name are copied so the log still reads after the file is removed.
CREATE TABLE IF NOT EXISTS kaldo_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_arquivos_grf_impressao')
);
ALTER TABLE kaldo_pcp.arquivos_grf_impressao
    ADD COLUMN IF NOT EXISTS id_arquivos_grf bigint,
    ADD COLUMN IF NOT EXISTS descricao_pacote varchar(100),
    ADD COLUMN IF NOT EXISTS nome_arquivo varchar(255),
    ADD COLUMN IF NOT EXISTS data_impressao timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_impressao varchar(30),
    ADD COLUMN IF NOT EXISTS estacao_trabalho varchar(100),
    ADD COLUMN IF NOT EXISTS porta_impressao varchar(100);


-- Production stops --------------------------------------------------------

-- Two-level catalogue of stop reasons: category, then reason.
CREATE TABLE IF NOT EXISTS kaldo_pcp.categoria_parada (
    id_categoria_parada bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.categoria_parada
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

CREATE TABLE IF NOT EXISTS kaldo_pcp.categoria_parada_motivo (
    id_categoria_parada_motivo bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.categoria_parada_motivo
    ADD COLUMN IF NOT EXISTS id_categoria_parada bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao varchar(100);


-- Stops of a work station. A stop is open while data_hora_final is null;
-- origem_parada 0 = production entry, 1 = production output. The duration is
-- data_hora_final - data_hora_inicio.
CREATE TABLE IF NOT EXISTS kaldo_pcp.controle_parada_producao (
    id_controle_parada_producao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_controle_parada_producao')
);
ALTER TABLE kaldo_pcp.controle_parada_producao
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint,
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint,
    ADD COLUMN IF NOT EXISTS estacao_trabalho varchar(100),
    ADD COLUMN IF NOT EXISTS data_hora_inicio timestamp(0),
    ADD COLUMN IF NOT EXISTS operador varchar(30),
    ADD COLUMN IF NOT EXISTS origem_parada smallint,
    ADD COLUMN IF NOT EXISTS data_hora_final timestamp(0),
    ADD COLUMN IF NOT EXISTS id_categoria_parada_motivo bigint;

