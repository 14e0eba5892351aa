-- Tables of the fiscal, materials, personnel and sales schemas that the
-- deboning module reads and writes. kaldo_fis.empresa, kaldo.config_kaldo and
-- kaldo_ven.layout_exp live in their own files.

------------------------------------------------------------------------------
-- Sequences
------------------------------------------------------------------------------
-- Receipt items created when a grouped receipt lot is split by a weighing.
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_item_recepcao_produto;
-- Stock account rows (also the copies made for split boxes).
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_conta_corrente_produto;
-- Keys added to tables that have no natural key of their own.
CREATE SEQUENCE IF NOT EXISTS kaldo_fis.sq_inconsistencia_contabilizacao;
CREATE SEQUENCE IF NOT EXISTS kaldo_mat.sq_tipo_movimentacao;
CREATE SEQUENCE IF NOT EXISTS kaldo_rh.sq_funcionario;
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_layout_exp_grf;
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_item_recepcao_material;
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_composicao;
CREATE SEQUENCE IF NOT EXISTS kaldo_ven.sq_composicao_rastreabilidade;

------------------------------------------------------------------------------
-- kaldo_fis
------------------------------------------------------------------------------
-- Problems found by the on-line accounting integration; the server routine
-- fills the table, the operator sees the list, then it is emptied.
-- No natural key: id_inconsistencia_contabilizacao is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_fis.inconsistencia_contabilizacao (
    id_inconsistencia_contabilizacao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_fis.sq_inconsistencia_contabilizacao')
);
ALTER TABLE kaldo_fis.inconsistencia_contabilizacao
    ADD COLUMN IF NOT EXISTS codigo_empresa integer,
    ADD COLUMN IF NOT EXISTS data           timestamp(0),
    ADD COLUMN IF NOT EXISTS chave          varchar(100),
    ADD COLUMN IF NOT EXISTS especie        varchar(30),
    ADD COLUMN IF NOT EXISTS documento      varchar(50),
    ADD COLUMN IF NOT EXISTS descricao_erro varchar(4000);
-- The session that listed them: each station shows and clears its own.
-- Rows of no named session (older ones) are listed by none and go.
ALTER TABLE kaldo_fis.inconsistencia_contabilizacao
    ADD COLUMN IF NOT EXISTS sessao        integer DEFAULT pg_backend_pid(),
    ADD COLUMN IF NOT EXISTS inicio_sessao timestamptz DEFAULT kaldo.inicio_sessao();
DELETE FROM kaldo_fis.inconsistencia_contabilizacao WHERE sessao IS NULL OR inicio_sessao IS NULL;
ALTER TABLE kaldo_fis.inconsistencia_contabilizacao
    ALTER COLUMN sessao SET NOT NULL,
    ALTER COLUMN inicio_sessao SET NOT NULL;

------------------------------------------------------------------------------
-- kaldo_mat
------------------------------------------------------------------------------
-- Warehouses (stores) of a company.
CREATE TABLE IF NOT EXISTS kaldo_mat.almoxarifado (
    codigo_almoxarifado integer PRIMARY KEY
);
ALTER TABLE kaldo_mat.almoxarifado
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS nome           varchar(100) NOT NULL,
    -- 1 = the store that receives returned goods.
    ADD COLUMN IF NOT EXISTS devolucao      smallint NOT NULL DEFAULT 0;

-- Storage addresses inside a warehouse; listed in the order of "busca".
CREATE TABLE IF NOT EXISTS kaldo_mat.endereco_almoxarifado (
    id_endereco_almoxarifado bigint PRIMARY KEY
);
ALTER TABLE kaldo_mat.endereco_almoxarifado
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao           varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS busca               varchar(100);

-- Stock movement types. A box's tipo_movimento, the line's
-- tp_mov_entrada_retorno_des and the company's tipo_mov_quarteio_entrada hold
-- id_tipo_movimentacao; especie_relacionada is the movement kind written with it.
-- No natural key: id_tipo_movimentacao is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_mat.tipo_movimentacao (
    id_tipo_movimentacao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_mat.sq_tipo_movimentacao')
);
ALTER TABLE kaldo_mat.tipo_movimentacao
    ADD COLUMN IF NOT EXISTS descricao           varchar(100),
    ADD COLUMN IF NOT EXISTS especie_relacionada varchar(10);

-- Cold chambers; shown as "numero - descricao".
CREATE TABLE IF NOT EXISTS kaldo_mat.camara (
    id_camara bigint PRIMARY KEY
);
ALTER TABLE kaldo_mat.camara
    ADD COLUMN IF NOT EXISTS numero    integer,
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Materials: the stock item behind one or more products. id_layout_exp is the
-- label layout of the material; codigo_almoxarifado its default warehouse.
CREATE TABLE IF NOT EXISTS kaldo_mat.material (
    codigo_material integer PRIMARY KEY
);
ALTER TABLE kaldo_mat.material
    ADD COLUMN IF NOT EXISTS descricao           varchar(100),
    ADD COLUMN IF NOT EXISTS id_layout_exp       bigint,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer;

------------------------------------------------------------------------------
-- kaldo_rh
------------------------------------------------------------------------------
-- Employees and their deboning permissions, found by their database login.
-- No natural key: id_funcionario is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_rh.funcionario (
    id_funcionario bigint PRIMARY KEY DEFAULT nextval('kaldo_rh.sq_funcionario')
);
ALTER TABLE kaldo_rh.funcionario
    ADD COLUMN IF NOT EXISTS username                       varchar(30) NOT NULL,
    ADD COLUMN IF NOT EXISTS nome                           varchar(100),
    ADD COLUMN IF NOT EXISTS permite_pesagem_desossa_manual smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permitir_pesagem_desossa_aut   smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pesagem_desossa_manual         smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pesagem_desossa_leitor         smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_impressao_2_via        smallint NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS funcionario_username
    ON kaldo_rh.funcionario (username);

------------------------------------------------------------------------------
-- kaldo_ven
------------------------------------------------------------------------------
-- Product lines; origin 'T' marks the tendal (carcass rail) line.
CREATE TABLE IF NOT EXISTS kaldo_ven.linha (
    id_linha bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.linha
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS origem    char(1);

-- Packagings; peso is the tare of one packaging.
CREATE TABLE IF NOT EXISTS kaldo_ven.embalagem (
    id_embalagem bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.embalagem
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS peso      numeric(15,3) NOT NULL DEFAULT 0;

-- Products. codigo_produto is the code the operator types: digits only.
CREATE TABLE IF NOT EXISTS kaldo_ven.produto (
    sequencial_produto bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.produto
    ADD COLUMN IF NOT EXISTS codigo_produto               varchar(20) NOT NULL
        CHECK (codigo_produto ~ '^[0-9]+$'),
    ADD COLUMN IF NOT EXISTS descricao                    varchar(100) NOT NULL,
    -- 'L' raw material moved in grouped lots, 'S' no quartering / family check.
    ADD COLUMN IF NOT EXISTS forma_movimentacao           char(1),
    ADD COLUMN IF NOT EXISTS movimentacao_producao        char(1),
    ADD COLUMN IF NOT EXISTS codigo_material              integer,
    ADD COLUMN IF NOT EXISTS id_linha                     bigint,
    ADD COLUMN IF NOT EXISTS id_embalagem                 bigint,
    ADD COLUMN IF NOT EXISTS id_ficha_tecnica             bigint,
    -- Average weight of one piece.
    ADD COLUMN IF NOT EXISTS peso_bruto                   numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_carretilha              numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_gancheira               numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_balancim                numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_vara                    numeric(15,3),
    ADD COLUMN IF NOT EXISTS utiliza_gancheira            smallint DEFAULT 0,
    -- Tare of the packaging per piece and per box.
    ADD COLUMN IF NOT EXISTS embalagem_individual         numeric(15,3),
    ADD COLUMN IF NOT EXISTS embalagem_coletiva           numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_embalagem         numeric(15,3),
    ADD COLUMN IF NOT EXISTS apuracao_quantidade_expedida smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS romaneio_composicao          smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS dias_validade                integer,
    ADD COLUMN IF NOT EXISTS utiliza_recipiente_industrial smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_classificacao           varchar(10),
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta_producao   smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS registro_rotulo              varchar(60),
    ADD COLUMN IF NOT EXISTS descricao_ministerio         varchar(200);
CREATE UNIQUE INDEX IF NOT EXISTS produto_codigo_produto
    ON kaldo_ven.produto (codigo_produto);

-- Compositions: the child products a composed product is made of.
-- No natural key: id_composicao is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_ven.composicao (
    id_composicao bigint PRIMARY KEY DEFAULT nextval('kaldo_ven.sq_composicao')
);
ALTER TABLE kaldo_ven.composicao
    ADD COLUMN IF NOT EXISTS sequencial_produto       bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto_filho bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS quantidade               numeric(15,3);
CREATE UNIQUE INDEX IF NOT EXISTS composicao_sequencial_produto_filho_pai
    ON kaldo_ven.composicao (sequencial_produto, sequencial_produto_filho);

-- Traceability composition: the component products (quarters, cuts) whose
-- families tell which carcass pieces a product is made of.
-- No natural key: id_composicao_rastreabilidade is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_ven.composicao_rastreabilidade (
    id_composicao_rastreabilidade bigint PRIMARY KEY
        DEFAULT nextval('kaldo_ven.sq_composicao_rastreabilidade')
);
ALTER TABLE kaldo_ven.composicao_rastreabilidade
    ADD COLUMN IF NOT EXISTS sequencial_produto       bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto_filho bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS composicao_rastreabilidade_produto_filho
    ON kaldo_ven.composicao_rastreabilidade (sequencial_produto, sequencial_produto_filho);

-- Records (lines) of a record layout, in the order of "ordem".
CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp_registro (
    id_layout_exp_registro bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.layout_exp_registro
    ADD COLUMN IF NOT EXISTS id_layout_exp bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS ordem         integer NOT NULL DEFAULT 0,
    -- 1 = fixed-width record (fields padded to their size).
    ADD COLUMN IF NOT EXISTS fixo          smallint NOT NULL DEFAULT 0;

-- Fields of a layout record. tipo 'V' = column of the layout's query,
-- 'U' = column holding hexadecimal Unicode text, other = literal conteudo.
CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp_campo (
    id_layout_exp_campo bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.layout_exp_campo
    ADD COLUMN IF NOT EXISTS id_layout_exp_registro bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS ordem                  integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo                   char(1),
    ADD COLUMN IF NOT EXISTS conteudo               varchar(4000),
    -- Conversion picture for number and date columns.
    ADD COLUMN IF NOT EXISTS formato                varchar(60),
    ADD COLUMN IF NOT EXISTS tamanho                integer,
    ADD COLUMN IF NOT EXISTS nome                   varchar(100),
    ADD COLUMN IF NOT EXISTS elimina_espaco_vazio   smallint DEFAULT 0;

-- Graphic packages (GRF) that a layout needs loaded in the printer.
-- No natural key: id_layout_exp_grf is a surrogate; the pair is unique.
CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp_grf (
    id_layout_exp_grf bigint PRIMARY KEY DEFAULT nextval('kaldo_ven.sq_layout_exp_grf')
);
ALTER TABLE kaldo_ven.layout_exp_grf
    ADD COLUMN IF NOT EXISTS id_layout_exp bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_pacote_grf bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS layout_exp_grf_id_layout_exp_id_pacote_grf
    ON kaldo_ven.layout_exp_grf (id_layout_exp, id_pacote_grf);

-- Sales orders; each names the slaughter destination (market) it ships to.
CREATE TABLE IF NOT EXISTS kaldo_ven.ordem_venda (
    id_ordem_venda bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.ordem_venda
    ADD COLUMN IF NOT EXISTS codigo_empresa   integer,
    ADD COLUMN IF NOT EXISTS data             date,
    ADD COLUMN IF NOT EXISTS id_destino_abate bigint;

-- Sales settings, one row per company.
CREATE TABLE IF NOT EXISTS kaldo_ven.parametros (
    codigo_empresa integer PRIMARY KEY
);
ALTER TABLE kaldo_ven.parametros
    -- Warehouse that receives returned goods.
    ADD COLUMN IF NOT EXISTS almoxarifado_devolucao integer;

-- Goods receipts. tipo_recepcao: 'R', 'E', 'C', 'X' (export receipt).
CREATE TABLE IF NOT EXISTS kaldo_ven.recepcao_produto (
    id_recepcao_produto bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.recepcao_produto
    ADD COLUMN IF NOT EXISTS codigo_empresa   integer NOT NULL,
    ADD COLUMN IF NOT EXISTS tipo_recepcao    char(1),
    ADD COLUMN IF NOT EXISTS id_destino_abate bigint,
    ADD COLUMN IF NOT EXISTS data_recepcao    timestamp(0);

-- Product items of a goods receipt; each item is one box of stock.
-- sequencial_produto_origem is set when the item comes from a composite product.
CREATE TABLE IF NOT EXISTS kaldo_ven.item_recepcao_produto (
    id_item_recepcao_produto bigint PRIMARY KEY
        DEFAULT nextval('kaldo_ven.sq_item_recepcao_produto')
);
ALTER TABLE kaldo_ven.item_recepcao_produto
    ADD COLUMN IF NOT EXISTS id_recepcao_produto        bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto         bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto_origem  bigint,
    ADD COLUMN IF NOT EXISTS id_recepcao_item_rastreado bigint,
    ADD COLUMN IF NOT EXISTS numero_caixa               varchar(30),
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado        integer,
    ADD COLUMN IF NOT EXISTS peso                       numeric(15,3),
    ADD COLUMN IF NOT EXISTS peso_bruto                 numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade                 numeric(15,3),
    ADD COLUMN IF NOT EXISTS forma_entrada              char(1),
    ADD COLUMN IF NOT EXISTS data_producao              date,
    ADD COLUMN IF NOT EXISTS id_destino_abate           bigint,
    ADD COLUMN IF NOT EXISTS tara_total                 numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_embalagem             numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_caixa                 numeric(15,3),
    ADD COLUMN IF NOT EXISTS id_idioma                  bigint,
    ADD COLUMN IF NOT EXISTS sequencia_rastreabilidade  integer,
    ADD COLUMN IF NOT EXISTS banda                      integer,
    ADD COLUMN IF NOT EXISTS data_abate                 date,
    ADD COLUMN IF NOT EXISTS data_validade              date,
    ADD COLUMN IF NOT EXISTS numero_lote                varchar(30),
    ADD COLUMN IF NOT EXISTS id_gancheira               bigint,
    ADD COLUMN IF NOT EXISTS qtde_gancheira             integer,
    ADD COLUMN IF NOT EXISTS codigo_sif                 varchar(10),
    ADD COLUMN IF NOT EXISTS etiqueta_fornecedor        varchar(100),
    ADD COLUMN IF NOT EXISTS id_item_transferencia      bigint,
    ADD COLUMN IF NOT EXISTS id_pallet                  bigint,
    ADD COLUMN IF NOT EXISTS numero_nota_entrada        varchar(30),
    ADD COLUMN IF NOT EXISTS nome_terminal              varchar(60),
    ADD COLUMN IF NOT EXISTS usuario                    varchar(30);

-- Material items of a goods receipt.
-- No natural key: id_item_recepcao_material is a surrogate.
CREATE TABLE IF NOT EXISTS kaldo_ven.item_recepcao_material (
    id_item_recepcao_material bigint PRIMARY KEY
        DEFAULT nextval('kaldo_ven.sq_item_recepcao_material')
);
ALTER TABLE kaldo_ven.item_recepcao_material
    ADD COLUMN IF NOT EXISTS id_recepcao_produto bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_material     integer NOT NULL,
    ADD COLUMN IF NOT EXISTS quantidade          numeric(15,3);

-- Order-lot items: a box reserved for an item of a customer order
-- (kaldo_pcp.lote_entrada.id_item_pedido_lote points here).
CREATE TABLE IF NOT EXISTS kaldo_ven.item_pedido_lote (
    id_item_pedido_lote bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.item_pedido_lote
    ADD COLUMN IF NOT EXISTS sequencial_item_pedido bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS peso                   numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade             numeric(15,3);

-- Stock account: one row per stock movement of a box. operacao 'E' entry,
-- 'S' exit; quantidade is the weight, quantidade2 the pieces; historico holds
-- the box number. Deboning weighings point at their rows through
-- kaldo_pec.pesagem_desossa.sq_conta_corrente_entrada / _saida.
CREATE TABLE IF NOT EXISTS kaldo_ven.conta_corrente_produto (
    id_conta_corrente_produto bigint PRIMARY KEY
        DEFAULT nextval('kaldo_ven.sq_conta_corrente_produto')
);
ALTER TABLE kaldo_ven.conta_corrente_produto
    ADD COLUMN IF NOT EXISTS codigo_empresa      integer,
    ADD COLUMN IF NOT EXISTS data_movimento      timestamp(0) NOT NULL DEFAULT kaldo.sysdate(),
    ADD COLUMN IF NOT EXISTS operacao            char(1) NOT NULL CHECK (operacao IN ('E', 'S')),
    ADD COLUMN IF NOT EXISTS especie_movimento   varchar(10),
    ADD COLUMN IF NOT EXISTS tipo_movimento      bigint,
    ADD COLUMN IF NOT EXISTS id_lote_entrada     bigint,
    ADD COLUMN IF NOT EXISTS id_pesagem_desossa  bigint,
    ADD COLUMN IF NOT EXISTS sequencial_produto  bigint,
    ADD COLUMN IF NOT EXISTS id_parametro_lote   bigint,
    ADD COLUMN IF NOT EXISTS id_linha_producao   bigint,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer,
    ADD COLUMN IF NOT EXISTS quantidade          numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade2         numeric(15,3),
    ADD COLUMN IF NOT EXISTS historico           varchar(250),
    ADD COLUMN IF NOT EXISTS usuario             varchar(30);
