-- Production planning: lines, company parameters, weighing stations and their
-- devices, production orders and the lot parameters used while weighing.
-- Foreign keys are added after all tables exist (510_fk_kaldo_pcp_a.sql).

-- Keys of the link and history tables that have no key of their own.
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_usuario_linha_producao;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_local_producao_usuario;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_ordem_producao_terminal;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_ordem_producao_lote;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_ordem_producao_procedencia;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_familia_materia_prima;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_familia_lote;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_parametro_lote_usuario;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_parametro_lote_especie;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_parametro_numero_etiqueta;
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_historico_horas_tabela_pcp;

-- ---------------------------------------------------------------------------
-- Production lines
-- ---------------------------------------------------------------------------

-- A production line of a company. tipo_processo: 'D' deboning, 'T' tendal,
-- 'I' industrialised, 'M' mixed. forma_entrada_padrao: 'B' scale, 'M' manual,
-- 'L' reader, 'A' reader and scale (null: scale).
CREATE TABLE IF NOT EXISTS kaldo_pcp.linha_producao (
    id_linha_producao bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.linha_producao
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado_producao integer,
    ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado bigint,
    ADD COLUMN IF NOT EXISTS forma_entrada_padrao char(1),
    -- factory code printed after box numbers (formatted '000')
    ADD COLUMN IF NOT EXISTS codigo_fabrica integer,
    ADD COLUMN IF NOT EXISTS utiliza_retorno_materia_prima smallint DEFAULT 0,
    -- movement type and kind of the boxes created by raw-material returns
    ADD COLUMN IF NOT EXISTS tp_mov_entrada_retorno_des bigint,
    ADD COLUMN IF NOT EXISTS possui_etapas_producao smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS localiza_op_said_prod_codbarra smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_layout_etq_entrada_desossa bigint,
    ADD COLUMN IF NOT EXISTS gera_materia_prima_produto smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exibir_qntd_prog_ent_prod smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permitir_subst_mp_ent_prod smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_processo char(1) NOT NULL DEFAULT 'D',
    ADD COLUMN IF NOT EXISTS bloqueia_materia_prima_vencida smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ativa smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ativar_validacao_procedencia smallint DEFAULT 0;

-- Logins allowed to work on a line. Key id_usuario_linha_producao from
-- kaldo_pcp.sq_usuario_linha_producao (the pair is the natural key).
CREATE TABLE IF NOT EXISTS kaldo_pcp.usuario_linha_producao (
    id_usuario_linha_producao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_usuario_linha_producao')
);
ALTER TABLE kaldo_pcp.usuario_linha_producao
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS usuario varchar(30) NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS usuario_linha_producao_id_linha_producao_usuario
    ON kaldo_pcp.usuario_linha_producao (id_linha_producao, usuario);

-- Process steps that a line may run, in order.
CREATE TABLE IF NOT EXISTS kaldo_pcp.processo (
    id_processo bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.processo
    ADD COLUMN IF NOT EXISTS descricao varchar(100) NOT NULL;

-- pesagem_entrada / pesagem_saida: 'A' automatic weighing, anything else manual.
CREATE TABLE IF NOT EXISTS kaldo_pcp.linha_producao_processo (
    id_linha_producao_processo bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.linha_producao_processo
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_processo bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencia integer,
    ADD COLUMN IF NOT EXISTS pesagem_entrada char(1),
    ADD COLUMN IF NOT EXISTS pesagem_saida char(1),
    ADD COLUMN IF NOT EXISTS agrupar smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta smallint DEFAULT 0;

-- ---------------------------------------------------------------------------
-- Company production parameters
-- ---------------------------------------------------------------------------

-- One row per company.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametros (
    id_parametros bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.parametros
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    -- orders are shown only on the stations they are assigned to
    ADD COLUMN IF NOT EXISTS controla_producao_terminal smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS reclas_produtos_entr_desossa smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS localiza_materia_prima_desossa smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_controle_paradas smallint DEFAULT 0,
    -- minutes without activity before a stop is registered (0/null: 30 s)
    ADD COLUMN IF NOT EXISTS tempo_ocioso_ctrl_paradas integer,
    ADD COLUMN IF NOT EXISTS producao_por_local smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exige_produto_materia_prima_op smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_controle_producao smallint DEFAULT 0,
    -- start of the production day; only the time of day is used
    ADD COLUMN IF NOT EXISTS hora_inicio_dia timestamp(0),
    -- percentages of the product's average weight
    ADD COLUMN IF NOT EXISTS limite_peso_minimo numeric(7,3),
    ADD COLUMN IF NOT EXISTS limite_peso_maximo numeric(7,3),
    ADD COLUMN IF NOT EXISTS pecas_maxima_gancheira integer,
    -- movement type of the boxes of automatic quarters
    ADD COLUMN IF NOT EXISTS tipo_mov_quarteio_entrada bigint,
    ADD COLUMN IF NOT EXISTS utiliza_quebra_frio_desossa smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_abate_mercado_destino smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_fixa_desossa smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tara_carretilha numeric(15,3),
    ADD COLUMN IF NOT EXISTS tara_gancheira numeric(15,3);
CREATE UNIQUE INDEX IF NOT EXISTS parametros_codigo_empresa
    ON kaldo_pcp.parametros (codigo_empresa);

-- Production places (used when parametros.producao_por_local = 1).
CREATE TABLE IF NOT EXISTS kaldo_pcp.local_producao (
    id_local_producao bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.local_producao
    ADD COLUMN IF NOT EXISTS descricao varchar(100) NOT NULL;

-- The production place of each login, per company parameters row. Key
-- id_local_producao_usuario from kaldo_pcp.sq_local_producao_usuario.
CREATE TABLE IF NOT EXISTS kaldo_pcp.local_producao_usuario (
    id_local_producao_usuario bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_local_producao_usuario')
);
ALTER TABLE kaldo_pcp.local_producao_usuario
    ADD COLUMN IF NOT EXISTS id_parametros bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_local_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS usuario varchar(30) NOT NULL;

-- ---------------------------------------------------------------------------
-- Weighing stations and their devices
-- ---------------------------------------------------------------------------

-- Scale models. rotina: 'G' generic frame reading, anything else a fixed
-- routine for the model named in nome_modelo_balanca ('TOLEDO', 'LIDER',
-- 'DIGITRON'). The last three columns are the weighing-sequence defaults.
CREATE TABLE IF NOT EXISTS kaldo_pcp.balanca (
    id_balanca bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.balanca
    ADD COLUMN IF NOT EXISTS nome_modelo_balanca varchar(60),
    ADD COLUMN IF NOT EXISTS rotina char(1),
    ADD COLUMN IF NOT EXISTS forma_envio_peso smallint,
    ADD COLUMN IF NOT EXISTS posicao_inicio_seq_pesagem integer,
    ADD COLUMN IF NOT EXISTS tamanho_seq_pesagem integer;

-- Peripheral parametrization of a weighing station: one row per company and
-- station name (upper case). Holds the station's scale defaults (overridable
-- per scale in parametro_balanca_item), the barcode readers, the pH meter, the
-- classification equipment and the label printers.
-- Parity texts: 'NENHUM', 'PAR', 'ÍMPAR', 'MARCA' (other: space).
-- Flow-control texts: 'NENHUM', 'HARDWARE', 'SOFTWARE'.
-- Stop bits: 1, 1.5 or 2. inicio_string / fim_string: character codes, 0 = none.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_balanca (
    id_parametro_balanca bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.parametro_balanca
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS estacao varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS nome_alias varchar(100),
    -- scale defaults of the station
    ADD COLUMN IF NOT EXISTS balanca varchar(60),
    ADD COLUMN IF NOT EXISTS armazena_buffer smallint,
    ADD COLUMN IF NOT EXISTS bits_dados integer,
    ADD COLUMN IF NOT EXISTS bits_parada numeric(2,1),
    ADD COLUMN IF NOT EXISTS bits_segundos integer,
    ADD COLUMN IF NOT EXISTS caracter_estab varchar(5),
    ADD COLUMN IF NOT EXISTS caracter_zerada varchar(5),
    ADD COLUMN IF NOT EXISTS casas_decimais_arredonda_peso integer,
    ADD COLUMN IF NOT EXISTS controle_fluxo varchar(20),
    ADD COLUMN IF NOT EXISTS fim_string integer,
    ADD COLUMN IF NOT EXISTS inicio_string integer,
    ADD COLUMN IF NOT EXISTS intervalo_peso integer,
    ADD COLUMN IF NOT EXISTS mascara_string_peso varchar(40),
    ADD COLUMN IF NOT EXISTS numero_decimais integer,
    ADD COLUMN IF NOT EXISTS paridade varchar(20),
    ADD COLUMN IF NOT EXISTS porta varchar(100),
    ADD COLUMN IF NOT EXISTS posicoes_estab integer,
    ADD COLUMN IF NOT EXISTS posicoes_peso integer,
    ADD COLUMN IF NOT EXISTS quantidade_verificacao_peso integer,
    -- pause in milliseconds before a reading is processed
    ADD COLUMN IF NOT EXISTS sleep integer,
    ADD COLUMN IF NOT EXISTS tamanho_string integer,
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balanca smallint,
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balancao smallint,
    ADD COLUMN IF NOT EXISTS variacao_verificacao_peso numeric(15,3),
    -- barcode reader; tipo_leitor 'S' serial, 'L' keyboard
    ADD COLUMN IF NOT EXISTS porta_leitor varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_leitor char(1),
    ADD COLUMN IF NOT EXISTS string_inicio_leitor varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor varchar(20),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor integer,
    ADD COLUMN IF NOT EXISTS bits_parada_leitor numeric(2,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor varchar(20),
    ADD COLUMN IF NOT EXISTS enviar_feedback_leitor_serial smallint,
    -- second barcode reader
    ADD COLUMN IF NOT EXISTS ativa_leitor_2 smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porta_leitor_2 varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_leitor_2 char(1),
    ADD COLUMN IF NOT EXISTS string_inicio_leitor_2 varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor_2 varchar(20),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor_2 integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor_2 integer,
    ADD COLUMN IF NOT EXISTS bits_parada_leitor_2 numeric(2,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor_2 varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor_2 varchar(20),
    ADD COLUMN IF NOT EXISTS env_feedback_leitor_serial_2 smallint,
    -- pH meter
    ADD COLUMN IF NOT EXISTS utiliza_leitor_ph smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porta_leitor_ph varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_leitor_ph char(1),
    ADD COLUMN IF NOT EXISTS string_inicio_leitor_ph varchar(20),
    ADD COLUMN IF NOT EXISTS string_fim_leitor_ph varchar(20),
    ADD COLUMN IF NOT EXISTS bits_segundos_leitor_ph integer,
    ADD COLUMN IF NOT EXISTS bits_dados_leitor_ph integer,
    ADD COLUMN IF NOT EXISTS bits_parada_leitor_ph numeric(2,1),
    ADD COLUMN IF NOT EXISTS paridade_leitor_ph varchar(20),
    ADD COLUMN IF NOT EXISTS controle_fluxo_leitor_ph varchar(20),
    ADD COLUMN IF NOT EXISTS tamanho_medicao_ph integer,
    ADD COLUMN IF NOT EXISTS posicao_inicio_medicao_ph integer,
    ADD COLUMN IF NOT EXISTS numero_decimais_medicao_ph integer,
    -- carcass classification equipment (fat, loin and lean-meat fields)
    ADD COLUMN IF NOT EXISTS equip_clas_confirmacao_auto smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS equip_clas_carc_ini_str varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_carc_fim_str varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_porta varchar(100),
    ADD COLUMN IF NOT EXISTS equip_clas_bits_segundos integer,
    ADD COLUMN IF NOT EXISTS equip_clas_bits_dados integer,
    ADD COLUMN IF NOT EXISTS equip_clas_bits_parada numeric(2,1),
    ADD COLUMN IF NOT EXISTS equip_clas_paridade varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_controle_fluxo varchar(20),
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_toucinho smallint,
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_toucinho smallint,
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_lombo smallint,
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_lombo smallint,
    ADD COLUMN IF NOT EXISTS equip_clas_inicio_pcm smallint,
    ADD COLUMN IF NOT EXISTS equip_clas_tamanho_pcm smallint,
    -- label printers; resolution '1' 203 dpi, '2' 300 dpi, '3' 600 dpi
    ADD COLUMN IF NOT EXISTS usa_spool_impressao_etiqueta smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS porta_impressora_1 varchar(200),
    ADD COLUMN IF NOT EXISTS porta_impressora_2 varchar(200),
    ADD COLUMN IF NOT EXISTS resolucao_impressora_zebra char(1) DEFAULT '1',
    -- station switches
    ADD COLUMN IF NOT EXISTS terminal_sem_porta_serial smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_rfid smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS trocar_prod_balanca_zerada smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS terminal_dif smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS parametro_balanca_codigo_empresa_estacao
    ON kaldo_pcp.parametro_balanca (codigo_empresa, estacao);

-- One row per scale of a station. padrao = 1 (or null) marks the default
-- scale. comunicacao: 'S' serial port (porta), 'I' TCP (ip, ip_porta).
-- protocolo_captura_peso 1: the scale sends one settled weight per weighing;
-- comando_leitura_balanca is the character code that asks for it.
-- The scale columns shared with parametro_balanca override the station's
-- value when not null; the sequence columns override the model's.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_balanca_item (
    id_parametro_balanca_item bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.parametro_balanca_item
    ADD COLUMN IF NOT EXISTS id_parametro_balanca bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_balanca bigint,
    ADD COLUMN IF NOT EXISTS descricao_balanca varchar(100),
    ADD COLUMN IF NOT EXISTS padrao smallint DEFAULT 1,
    ADD COLUMN IF NOT EXISTS comunicacao char(1) DEFAULT 'S',
    ADD COLUMN IF NOT EXISTS porta varchar(100),
    ADD COLUMN IF NOT EXISTS ip varchar(60),
    ADD COLUMN IF NOT EXISTS ip_porta integer,
    ADD COLUMN IF NOT EXISTS detectar_porta_serial smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tamanho_buffer integer,
    ADD COLUMN IF NOT EXISTS comando_leitura_balanca smallint,
    ADD COLUMN IF NOT EXISTS protocolo_captura_peso smallint,
    ADD COLUMN IF NOT EXISTS forma_envio_peso smallint,
    ADD COLUMN IF NOT EXISTS posicao_inicio_seq_pesagem integer,
    ADD COLUMN IF NOT EXISTS tamanho_seq_pesagem integer,
    -- overrides of the station's scale defaults
    ADD COLUMN IF NOT EXISTS armazena_buffer smallint,
    ADD COLUMN IF NOT EXISTS bits_dados integer,
    ADD COLUMN IF NOT EXISTS bits_parada numeric(2,1),
    ADD COLUMN IF NOT EXISTS bits_segundos integer,
    ADD COLUMN IF NOT EXISTS caracter_estab varchar(5),
    ADD COLUMN IF NOT EXISTS caracter_zerada varchar(5),
    ADD COLUMN IF NOT EXISTS casas_decimais_arredonda_peso integer,
    ADD COLUMN IF NOT EXISTS controle_fluxo varchar(20),
    ADD COLUMN IF NOT EXISTS fim_string integer,
    ADD COLUMN IF NOT EXISTS inicio_string integer,
    ADD COLUMN IF NOT EXISTS intervalo_peso integer,
    ADD COLUMN IF NOT EXISTS mascara_string_peso varchar(40),
    ADD COLUMN IF NOT EXISTS numero_decimais integer,
    ADD COLUMN IF NOT EXISTS paridade varchar(20),
    ADD COLUMN IF NOT EXISTS posicoes_estab integer,
    ADD COLUMN IF NOT EXISTS posicoes_peso integer,
    ADD COLUMN IF NOT EXISTS quantidade_verificacao_peso integer,
    ADD COLUMN IF NOT EXISTS sleep integer,
    ADD COLUMN IF NOT EXISTS tamanho_string integer,
    ADD COLUMN IF NOT EXISTS utiliza_estabilizacao_balanca smallint,
    ADD COLUMN IF NOT EXISTS variacao_verificacao_peso numeric(15,3);

-- ---------------------------------------------------------------------------
-- Families and lot parameters
-- ---------------------------------------------------------------------------

-- Product family of an OP table. referencia_rastreabilidade: the carcass piece
-- the family's raw materials come from (1 hindquarter, 2 PA, 3 forequarter;
-- 9 counts as 2).
CREATE TABLE IF NOT EXISTS kaldo_pcp.familia (
    id_familia bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.familia
    ADD COLUMN IF NOT EXISTS descricao varchar(100) NOT NULL,
    ADD COLUMN IF NOT EXISTS referencia_rastreabilidade smallint;

-- Raw materials of a family. Key id_familia_materia_prima from
-- kaldo_pcp.sq_familia_materia_prima.
CREATE TABLE IF NOT EXISTS kaldo_pcp.familia_materia_prima (
    id_familia_materia_prima bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_familia_materia_prima')
);
ALTER TABLE kaldo_pcp.familia_materia_prima
    ADD COLUMN IF NOT EXISTS id_familia bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_material integer NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS familia_materia_prima_id_familia_codigo_material
    ON kaldo_pcp.familia_materia_prima (id_familia, codigo_material);

-- Lot parameters: the lots a company weighs into (numero_lote 0 = none).
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_lote (
    id_parametro_lote bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.parametro_lote
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS numero_lote bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS origem char(1),
    ADD COLUMN IF NOT EXISTS operacao char(1),
    -- 1: the lot holds production surplus
    ADD COLUMN IF NOT EXISTS sobra_producao smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS parametro_lote_codigo_empresa_numero_lote
    ON kaldo_pcp.parametro_lote (codigo_empresa, numero_lote);

-- Lots a family may use. Key id_familia_lote from kaldo_pcp.sq_familia_lote.
CREATE TABLE IF NOT EXISTS kaldo_pcp.familia_lote (
    id_familia_lote bigint PRIMARY KEY DEFAULT nextval('kaldo_pcp.sq_familia_lote')
);
ALTER TABLE kaldo_pcp.familia_lote
    ADD COLUMN IF NOT EXISTS id_familia bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_parametro_lote bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS familia_lote_id_familia_id_parametro_lote
    ON kaldo_pcp.familia_lote (id_familia, id_parametro_lote);

-- Logins allowed to weigh into a lot. Key id_parametro_lote_usuario from
-- kaldo_pcp.sq_parametro_lote_usuario.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_lote_usuario (
    id_parametro_lote_usuario bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_parametro_lote_usuario')
);
ALTER TABLE kaldo_pcp.parametro_lote_usuario
    ADD COLUMN IF NOT EXISTS id_parametro_lote bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS usuario varchar(30) NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS parametro_lote_usuario_id_parametro_lote_usuario
    ON kaldo_pcp.parametro_lote_usuario (id_parametro_lote, usuario);

-- Cattle species a lot accepts. Key id_parametro_lote_especie from
-- kaldo_pcp.sq_parametro_lote_especie.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_lote_especie (
    id_parametro_lote_especie bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_parametro_lote_especie')
);
ALTER TABLE kaldo_pcp.parametro_lote_especie
    ADD COLUMN IF NOT EXISTS id_parametro_lote bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_especie_gado bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS parametro_lote_especie_id_parametro_lote_id_especie_gado
    ON kaldo_pcp.parametro_lote_especie (id_parametro_lote, id_especie_gado);

-- Box numbering of a company: formato_numero_caixa is the picture of the
-- sequence number (empty: '00000000'); imprime_empresa = 1 appends the line's
-- factory code. One row per company; key id_parametro_numero_etiqueta from
-- kaldo_pcp.sq_parametro_numero_etiqueta.
CREATE TABLE IF NOT EXISTS kaldo_pcp.parametro_numero_etiqueta (
    id_parametro_numero_etiqueta bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_parametro_numero_etiqueta')
);
ALTER TABLE kaldo_pcp.parametro_numero_etiqueta
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS formato_numero_caixa varchar(30),
    ADD COLUMN IF NOT EXISTS imprime_empresa smallint DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS parametro_numero_etiqueta_codigo_empresa
    ON kaldo_pcp.parametro_numero_etiqueta (codigo_empresa);

-- ---------------------------------------------------------------------------
-- Production orders
-- ---------------------------------------------------------------------------

-- Origin of the raw material of an order line.
CREATE TABLE IF NOT EXISTS kaldo_pcp.procedencia (
    id_procedencia bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.procedencia
    ADD COLUMN IF NOT EXISTS descricao varchar(100) NOT NULL;

-- The production order (OP table) of a line for a day.
-- situacao: 'A' active, 'C' concluded. operacao: 'R' reprocessing, 'C', ...
-- origem: 'I', 'P' (counted in the day totals), 'T' tendal, ...
CREATE TABLE IF NOT EXISTS kaldo_pcp.tabela_pcp (
    id_tabela_pcp bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.tabela_pcp
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao varchar(100),
    ADD COLUMN IF NOT EXISTS prioridade integer,
    ADD COLUMN IF NOT EXISTS id_familia bigint,
    ADD COLUMN IF NOT EXISTS data_programacao date,
    ADD COLUMN IF NOT EXISTS operacao char(1),
    ADD COLUMN IF NOT EXISTS origem char(1),
    ADD COLUMN IF NOT EXISTS situacao char(1) DEFAULT 'A',
    -- 1: the slaughter lot goes on the labels (slaughter-date checks apply)
    ADD COLUMN IF NOT EXISTS lote_abate_etiqueta smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_encerramento timestamp(0);

-- Items of an OP table: the products to make, for a sales order or not.
CREATE TABLE IF NOT EXISTS kaldo_pcp.item_tabela_pcp (
    id_item_tabela_pcp bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.item_tabela_pcp
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS sequencial_produto bigint,
    ADD COLUMN IF NOT EXISTS id_ordem_venda bigint,
    -- label language of the item
    ADD COLUMN IF NOT EXISTS id_idioma bigint;

-- Production order line: one raw material (product) of an OP table.
-- situacao: 'A' closed, 'P' in production, anything else programmed.
-- codigo_unidade_medida: 'KG' counts weight, anything else (null: 'UN') pieces.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ordem_producao (
    id_ordem_producao bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.ordem_producao
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_empresa integer NOT NULL,
    ADD COLUMN IF NOT EXISTS data date NOT NULL,
    ADD COLUMN IF NOT EXISTS id_procedencia bigint,
    ADD COLUMN IF NOT EXISTS id_processo bigint,
    ADD COLUMN IF NOT EXISTS sequencial_produto bigint,
    ADD COLUMN IF NOT EXISTS id_parametro_lote bigint,
    ADD COLUMN IF NOT EXISTS id_lote_abate bigint,
    ADD COLUMN IF NOT EXISTS data_abate date,
    ADD COLUMN IF NOT EXISTS quantidade numeric(15,3),
    ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6),
    ADD COLUMN IF NOT EXISTS situacao char(1),
    ADD COLUMN IF NOT EXISTS placa varchar(10),
    ADD COLUMN IF NOT EXISTS numero_certificado varchar(30),
    ADD COLUMN IF NOT EXISTS sif varchar(20),
    ADD COLUMN IF NOT EXISTS observacao varchar(4000),
    ADD COLUMN IF NOT EXISTS ignora_pesagem_conferencia smallint DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ignora_leitura_etiqueta smallint DEFAULT 0,
    -- 1: the raw material must be production surplus
    ADD COLUMN IF NOT EXISTS sobra smallint DEFAULT 0,
    -- goods receipt the raw material comes from, and its traced item
    ADD COLUMN IF NOT EXISTS id_recepcao_produto bigint,
    ADD COLUMN IF NOT EXISTS id_recepcao_item_rastreado bigint;

-- Stations an order line is assigned to (parametros.controla_producao_terminal).
-- Key id_ordem_producao_terminal from kaldo_pcp.sq_ordem_producao_terminal.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ordem_producao_terminal (
    id_ordem_producao_terminal bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_ordem_producao_terminal')
);
ALTER TABLE kaldo_pcp.ordem_producao_terminal
    ADD COLUMN IF NOT EXISTS id_ordem_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_parametro_balanca bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS ordem_producao_terminal_id_ordem_producao_id_parametro_balanca
    ON kaldo_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca);

-- Slaughter lots whose carcasses an order line takes. Key
-- id_ordem_producao_lote from kaldo_pcp.sq_ordem_producao_lote.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ordem_producao_lote (
    id_ordem_producao_lote bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_ordem_producao_lote')
);
ALTER TABLE kaldo_pcp.ordem_producao_lote
    ADD COLUMN IF NOT EXISTS id_ordem_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_lote_abate bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS ordem_producao_lote_id_ordem_producao_id_lote_abate
    ON kaldo_pcp.ordem_producao_lote (id_ordem_producao, id_lote_abate);

-- Carcass procedences (slaughter destinations) an order line accepts when the
-- line validates procedences. Key id_ordem_producao_procedencia from
-- kaldo_pcp.sq_ordem_producao_procedencia.
CREATE TABLE IF NOT EXISTS kaldo_pcp.ordem_producao_procedencia (
    id_ordem_producao_procedencia bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_ordem_producao_procedencia')
);
ALTER TABLE kaldo_pcp.ordem_producao_procedencia
    ADD COLUMN IF NOT EXISTS id_ordem_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS id_destino_abate bigint NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS ordem_producao_procedencia_id_ordem_producao_id_destino_abate
    ON kaldo_pcp.ordem_producao_procedencia (id_ordem_producao, id_destino_abate);

-- Working periods of an OP table in production control. situacao of the open
-- period: 'A' entry and output running, 'E' entry only, 'S' output only;
-- data_fim is null while the period is open.
-- Key id_historico_horas_tabela_pcp from kaldo_pcp.sq_historico_horas_tabela_pcp.
CREATE TABLE IF NOT EXISTS kaldo_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_historico_horas_tabela_pcp')
);
ALTER TABLE kaldo_pcp.historico_horas_tabela_pcp
    ADD COLUMN IF NOT EXISTS id_tabela_pcp bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS situacao char(1) NOT NULL,
    ADD COLUMN IF NOT EXISTS data_inicio timestamp(0) NOT NULL DEFAULT kaldo.sysdate(),
    ADD COLUMN IF NOT EXISTS data_fim timestamp(0),
    ADD COLUMN IF NOT EXISTS motivo_parada varchar(100),
    ADD COLUMN IF NOT EXISTS usuario varchar(30) DEFAULT session_user;
