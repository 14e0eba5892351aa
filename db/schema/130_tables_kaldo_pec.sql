-- Livestock side of the plant (schema kaldo_pec): slaughter records and their
-- lots, destinations (markets) with their requirements, chill-chamber history,
-- and the deboning weighings with their logs, links and raw-material returns.
-- Foreign keys are in 530_fk_kaldo_pec.sql.

-- Sequences -------------------------------------------------------------------

-- Keys drawn by the weighing station before it writes (ProximoSequencial).
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_pesagem_desossa;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_pesagem_desossa_log;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_pesagem_desossa_saida_auto;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_entrada_desossa_retorno;
-- Keys of tables whose rows carry no natural identifier.
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_destino_abate_procedencia;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_destino_abate_motivo;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_historico_anomalia;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_historico_abertura_camara;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_historico_abertura_camara_item;
CREATE SEQUENCE IF NOT EXISTS kaldo_pec.sq_parametros;

-- Cattle classification --------------------------------------------------------

CREATE TABLE IF NOT EXISTS kaldo_pec.especie_gado (
    id_especie_gado bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.especie_gado
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Carcass typification; desconto is the price discount of the class (percent).
CREATE TABLE IF NOT EXISTS kaldo_pec.tipificacao_gado (
    id_tipificacao_gado bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.tipificacao_gado
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS desconto  numeric(7,3),
    ADD COLUMN IF NOT EXISTS sigla     varchar(10);

CREATE TABLE IF NOT EXISTS kaldo_pec.qualidade_carcaca (
    id_qualidade_carcaca bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.qualidade_carcaca
    ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Age class of the animal (dentition chronology), in months.
CREATE TABLE IF NOT EXISTS kaldo_pec.idade (
    id_idade bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.idade
    ADD COLUMN IF NOT EXISTS meses_inicio integer,
    ADD COLUMN IF NOT EXISTS meses_fim    integer;

-- Slaughter day code printed on labels (shown instead of the ear tag).
CREATE TABLE IF NOT EXISTS kaldo_pec.dia (
    id_dia bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.dia
    ADD COLUMN IF NOT EXISTS numero_dia varchar(10);

-- Slaughter destinations (markets) -----------------------------------------------

-- A market the meat may go to (domestic, EU, Chile, ...). The same rows serve
-- as the procedence a carcass is enabled for. The 0/1 flags say what the
-- market requires of the carcass: same slaughter date as the order
-- (data_abate), pH within [minimo_ph, limite_ph] or, for matured chambers,
-- [minimo_ph_maturado, limite_ph_maturado] (ph), at least quantidade_tempo
-- hours of maturation (tempo_maturacao), no disqualifying anomaly
-- (classificado_abate), an age range in months (exigencia_cronologia with
-- mes_minino_cronologia .. mes_maximo_cronologia), and whether the weighing
-- prints the destination label layout_etiqueta (imprime_etiqueta).
-- modelo_rastreabilidade: 'S', 'B' or 'N'. tipo_destino 'D' with
-- mercado_interno = 1 is the domestic market.
CREATE TABLE IF NOT EXISTS kaldo_pec.destino_abate (
    id_destino_abate bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.destino_abate
    ADD COLUMN IF NOT EXISTS sigla                  varchar(10),
    ADD COLUMN IF NOT EXISTS descricao              varchar(100),
    ADD COLUMN IF NOT EXISTS mercado_interno        smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_destino           char(1),
    ADD COLUMN IF NOT EXISTS data_abate             smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ph                     smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tempo_maturacao        smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS quantidade_tempo       numeric(9,2),
    ADD COLUMN IF NOT EXISTS classificado_abate     smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprime_etiqueta       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS layout_etiqueta        bigint,
    ADD COLUMN IF NOT EXISTS modelo_rastreabilidade char(1),
    ADD COLUMN IF NOT EXISTS exigencia_cronologia   smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS mes_minino_cronologia  integer,
    ADD COLUMN IF NOT EXISTS mes_maximo_cronologia  integer,
    ADD COLUMN IF NOT EXISTS minimo_ph              numeric(5,2),
    ADD COLUMN IF NOT EXISTS limite_ph              numeric(5,2),
    ADD COLUMN IF NOT EXISTS minimo_ph_maturado     numeric(5,2),
    ADD COLUMN IF NOT EXISTS limite_ph_maturado     numeric(5,2);

-- Procedences a destination accepts: carcasses enabled for id_destino_procedencia
-- may go to id_destino_abate when permitir = 1; with exige_classificacao_chile = 1
-- the carcass's Chile classification must be one of classificacoes_permitidas
-- (a ';'-separated list). Keyed by its own id_destino_abate_procedencia.
CREATE TABLE IF NOT EXISTS kaldo_pec.destino_abate_procedencia (
    id_destino_abate_procedencia bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_destino_abate_procedencia')
);
ALTER TABLE kaldo_pec.destino_abate_procedencia
    ADD COLUMN IF NOT EXISTS id_destino_abate          bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_destino_procedencia    bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS permitir                  smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exige_classificacao_chile smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS classificacoes_permitidas varchar(200);
CREATE UNIQUE INDEX IF NOT EXISTS destino_abate_procedencia_destino_procedencia
    ON kaldo_pec.destino_abate_procedencia (id_destino_abate, id_destino_procedencia);

-- Anomalies a destination cares about: a carcass with the anomaly
-- codigo_anomalia (recorded in historico_anomalia) is disqualified for the
-- destination when desclassifica = 1; motivo_desclassificacao is the reason
-- shown to the operator. Keyed by its own id_destino_abate_motivo.
CREATE TABLE IF NOT EXISTS kaldo_pec.destino_abate_motivo (
    id_destino_abate_motivo bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_destino_abate_motivo')
);
ALTER TABLE kaldo_pec.destino_abate_motivo
    ADD COLUMN IF NOT EXISTS id_destino_abate        bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_anomalia         integer NOT NULL,
    ADD COLUMN IF NOT EXISTS motivo_desclassificacao varchar(100),
    ADD COLUMN IF NOT EXISTS desclassifica           smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS destino_abate_motivo_id_destino_abate_codigo_anomalia
    ON kaldo_pec.destino_abate_motivo (id_destino_abate, codigo_anomalia);

-- Slaughter -----------------------------------------------------------------------

-- A slaughter lot (the animals of one supplier delivery); id_destino_abate is
-- the destination the lot was slaughtered for.
CREATE TABLE IF NOT EXISTS kaldo_pec.lote_abate (
    id_lote_abate bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.lote_abate
    ADD COLUMN IF NOT EXISTS id_destino_abate bigint,
    ADD COLUMN IF NOT EXISTS numero_lote      integer,
    ADD COLUMN IF NOT EXISTS sequencia        integer;

-- The slaughter record of one animal. Its key is the 13 digits after the 'R'
-- of a carcass traceability label. procedencia_final / procedencia_final_b:
-- the procedence (a destino_abate) each side of the carcass ended up enabled
-- for; classificacao_chile_a / _b likewise per side. resultado_classificacao:
-- pH classification 'EX', 'NE' or 'NR' (null read as 'AA'). The flags a1..b3
-- mark pieces (side letter + piece 1..3) of the carcass.
CREATE TABLE IF NOT EXISTS kaldo_pec.registro_abate (
    id_registro_abate bigint PRIMARY KEY
);
ALTER TABLE kaldo_pec.registro_abate
    ADD COLUMN IF NOT EXISTS id_carcaca_pesagem       bigint,
    ADD COLUMN IF NOT EXISTS id_lote_abate            bigint,
    ADD COLUMN IF NOT EXISTS data_abate               date,
    ADD COLUMN IF NOT EXISTS sequencia_abate          integer,
    ADD COLUMN IF NOT EXISTS numero_brinco            varchar(30),
    ADD COLUMN IF NOT EXISTS id_idade                 bigint,
    ADD COLUMN IF NOT EXISTS id_dia                   bigint,
    ADD COLUMN IF NOT EXISTS id_especie               bigint,
    ADD COLUMN IF NOT EXISTS id_tipificacao           bigint,
    ADD COLUMN IF NOT EXISTS id_qualidade             bigint,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado bigint,
    ADD COLUMN IF NOT EXISTS procedencia_final        bigint,
    ADD COLUMN IF NOT EXISTS procedencia_final_b      bigint,
    ADD COLUMN IF NOT EXISTS classificacao_chile_a    varchar(10),
    ADD COLUMN IF NOT EXISTS classificacao_chile_b    varchar(10),
    ADD COLUMN IF NOT EXISTS resultado_classificacao  varchar(2),
    ADD COLUMN IF NOT EXISTS a1                       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS a2                       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS a3                       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS b1                       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS b2                       smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS b3                       smallint DEFAULT 0;

-- Anomalies found on a carcass at inspection, per side: banda 'A', 'B', or
-- 'AB' for the whole carcass. Keyed by its own id_historico_anomalia.
CREATE TABLE IF NOT EXISTS kaldo_pec.historico_anomalia (
    id_historico_anomalia bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_historico_anomalia')
);
ALTER TABLE kaldo_pec.historico_anomalia
    ADD COLUMN IF NOT EXISTS id_registro_abate bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS banda             varchar(2) NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_anomalia   integer NOT NULL;

-- Chill chamber cycles: when the chamber was closed and opened again, whether
-- the cycle counts as maturation, and the slaughter day of its carcasses.
-- Keyed by its own id_historico_abertura_camara.
CREATE TABLE IF NOT EXISTS kaldo_pec.historico_abertura_camara (
    id_historico_abertura_camara bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_historico_abertura_camara')
);
ALTER TABLE kaldo_pec.historico_abertura_camara
    ADD COLUMN IF NOT EXISTS id_camara              bigint,
    ADD COLUMN IF NOT EXISTS data_fechamento_camara timestamp(0),
    ADD COLUMN IF NOT EXISTS data_abertura_camara   timestamp(0),
    ADD COLUMN IF NOT EXISTS maturacao              smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_abate             date;

-- The carcasses of a chamber cycle with their pH reading and classification
-- ('EX', 'NE', 'NR'). Keyed by its own id_historico_abertura_camara_item.
CREATE TABLE IF NOT EXISTS kaldo_pec.historico_abertura_camara_item (
    id_historico_abertura_camara_item bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_historico_abertura_camara_item')
);
ALTER TABLE kaldo_pec.historico_abertura_camara_item
    ADD COLUMN IF NOT EXISTS id_historico_abertura_camara bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_registro_abate            bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS resultado_classificacao      varchar(2),
    ADD COLUMN IF NOT EXISTS valor_ph                     numeric(5,2);

-- Livestock parameters of a company (one row per company):
-- habilitado_ue = 1 when its carcasses are enabled for the EU market.
-- Keyed by its own id_parametros; looked up by codigo_empresa.
CREATE TABLE IF NOT EXISTS kaldo_pec.parametros (
    id_parametros bigint PRIMARY KEY DEFAULT nextval('kaldo_pec.sq_parametros')
);
ALTER TABLE kaldo_pec.parametros
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS habilitado_ue  smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS parametros_codigo_empresa
    ON kaldo_pec.parametros (codigo_empresa);

-- Deboning weighings ------------------------------------------------------------------

-- One row per weighed piece of a production order line. numero is the running
-- carcass number within the order line. forma_entrada: 'B' scale, 'M' manual,
-- 'L' reader, 'A' reader and scale. id_lote_entrada is the box the weighing
-- consumed (or, for weighings made by automatic processes
-- (pesagem_gerada_processo_autom = 1), the box they stand for); banda is the
-- carcass side 1 or 2. sq_conta_corrente_entrada / _saida point at the stock
-- account movements posted for the weighing and are cleared when it is reversed.
CREATE TABLE IF NOT EXISTS kaldo_pec.pesagem_desossa (
    id_pesagem_desossa bigint PRIMARY KEY DEFAULT nextval('kaldo_pec.sq_pesagem_desossa')
);
ALTER TABLE kaldo_pec.pesagem_desossa
    ADD COLUMN IF NOT EXISTS id_ordem_producao             bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS numero                        integer,
    ADD COLUMN IF NOT EXISTS peso                          numeric(15,3) NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto            bigint,
    ADD COLUMN IF NOT EXISTS id_especie_gado               bigint,
    ADD COLUMN IF NOT EXISTS id_tipificacao_gado           bigint,
    ADD COLUMN IF NOT EXISTS id_qualidade_carcaca          bigint,
    ADD COLUMN IF NOT EXISTS id_parametro_lote             bigint,
    ADD COLUMN IF NOT EXISTS usuario                       varchar(30),
    ADD COLUMN IF NOT EXISTS data_movimento                timestamp(0),
    ADD COLUMN IF NOT EXISTS id_local_producao             bigint,
    ADD COLUMN IF NOT EXISTS forma_entrada                 char(1) DEFAULT 'B',
    ADD COLUMN IF NOT EXISTS id_lote_entrada               bigint,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado      bigint,
    ADD COLUMN IF NOT EXISTS id_registro_abate             bigint,
    ADD COLUMN IF NOT EXISTS etiqueta_rastreabilidade      varchar(100),
    ADD COLUMN IF NOT EXISTS banda                         smallint,
    ADD COLUMN IF NOT EXISTS tara_gancheira                numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_carretilha               numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_gancheira_produto        numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_carretilha_produto       numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_balancim                 numeric(15,3),
    ADD COLUMN IF NOT EXISTS nome_terminal                 varchar(100),
    ADD COLUMN IF NOT EXISTS id_recipiente_industrial      bigint,
    ADD COLUMN IF NOT EXISTS peso_recipiente               numeric(15,3),
    ADD COLUMN IF NOT EXISTS qtde_vara                     integer,
    ADD COLUMN IF NOT EXISTS tara_total_vara               numeric(15,3),
    ADD COLUMN IF NOT EXISTS sq_conta_corrente_entrada     bigint,
    ADD COLUMN IF NOT EXISTS sq_conta_corrente_saida       bigint,
    ADD COLUMN IF NOT EXISTS pesagem_gerada_processo_autom smallint DEFAULT 0;

-- Supervisor releases and manual closes of an order line. id_pesagem_desossa is
-- the order line's latest weighing at the time (0 for a manual close, null when
-- there was none), so it carries no constraint. liberacao: 1 weight release,
-- 0 manual close.
CREATE TABLE IF NOT EXISTS kaldo_pec.pesagem_desossa_log (
    id_pesagem_desossa_log bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_pesagem_desossa_log')
);
ALTER TABLE kaldo_pec.pesagem_desossa_log
    ADD COLUMN IF NOT EXISTS id_pesagem_desossa bigint,
    ADD COLUMN IF NOT EXISTS data               timestamp(0),
    ADD COLUMN IF NOT EXISTS username           varchar(30),
    ADD COLUMN IF NOT EXISTS descricao          varchar(250),
    ADD COLUMN IF NOT EXISTS liberacao          smallint,
    ADD COLUMN IF NOT EXISTS id_ordem_producao  bigint;

-- Boxes produced automatically by a weighing (automatic output): links the
-- weighing to each box it stands for. When grouped lots are merged the links
-- move to the new boxes.
CREATE TABLE IF NOT EXISTS kaldo_pec.pesagem_desossa_saida_auto (
    id_pesagem_desossa_saida_auto bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_pesagem_desossa_saida_auto')
);
ALTER TABLE kaldo_pec.pesagem_desossa_saida_auto
    ADD COLUMN IF NOT EXISTS id_pesagem_desossa bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_lote_entrada    bigint NOT NULL;

-- Raw material returned unused from the deboning room: the box whose label was
-- read (id_lote_entrada_lido), the returned weight and pieces, and the new box
-- created for them (id_lote_entrada_retorno).
CREATE TABLE IF NOT EXISTS kaldo_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pec.sq_entrada_desossa_retorno')
);
ALTER TABLE kaldo_pec.entrada_desossa_retorno
    ADD COLUMN IF NOT EXISTS id_ordem_producao        bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_lote_entrada_lido     bigint,
    ADD COLUMN IF NOT EXISTS peso_retorno             numeric(15,3),
    ADD COLUMN IF NOT EXISTS qtde_pecas_retorno       integer,
    ADD COLUMN IF NOT EXISTS id_lote_entrada_retorno  bigint,
    ADD COLUMN IF NOT EXISTS id_item_recepcao_produto bigint;

-- The list reads kaldo_pec.pesagem_desossa_total instead.
DROP INDEX IF EXISTS kaldo_pec.pesagem_desossa_id_ordem_producao_peso;
