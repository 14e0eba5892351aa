-- Server routines of the kaldo and kaldo_fis schemas, and the small tables
-- that some server routines read (permissions, shifts, automatic-quartering
-- rules, by-products).

-- ===========================================================================
-- Support tables
-- ===========================================================================

-- What a login may not do on the maintenance screens (1 = not allowed).
-- A login without a row may do everything.
CREATE TABLE IF NOT EXISTS kaldo.usuario_permissao (
    usuario varchar(30) PRIMARY KEY
);
ALTER TABLE kaldo.usuario_permissao
    ADD COLUMN IF NOT EXISTS no_insert smallint NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
    ADD COLUMN IF NOT EXISTS no_update smallint NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
    ADD COLUMN IF NOT EXISTS no_delete smallint NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1));
CREATE UNIQUE INDEX IF NOT EXISTS usuario_permissao_upper_usuario
    ON kaldo.usuario_permissao (upper(usuario));

-- Companies a login may work for: one row per login and company.
CREATE TABLE IF NOT EXISTS kaldo.usuario_empresa (
    usuario        varchar(30) NOT NULL,
    codigo_empresa integer     NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);
CREATE UNIQUE INDEX IF NOT EXISTS usuario_empresa_upper_usuario_codigo_empresa
    ON kaldo.usuario_empresa (upper(usuario), codigo_empresa);

-- Shifts of a production line. A shift that ends before it starts runs over
-- midnight. turno is the shift's code ('M' morning, 'T' afternoon, 'N' night, ...).
CREATE SEQUENCE IF NOT EXISTS kaldo_pcp.sq_turno_linha_producao;
CREATE TABLE IF NOT EXISTS kaldo_pcp.turno_linha_producao (
    id_turno_linha_producao bigint PRIMARY KEY
        DEFAULT nextval('kaldo_pcp.sq_turno_linha_producao')
);
ALTER TABLE kaldo_pcp.turno_linha_producao
    ADD COLUMN IF NOT EXISTS id_linha_producao bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS turno       char(1) NOT NULL,
    ADD COLUMN IF NOT EXISTS descricao   varchar(100),
    ADD COLUMN IF NOT EXISTS hora_inicio time(0) NOT NULL,
    ADD COLUMN IF NOT EXISTS hora_fim    time(0) NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS turno_linha_producao_id_linha_producao_turno
    ON kaldo_pcp.turno_linha_producao (id_linha_producao, turno);

-- Shifts an OP table is planned for; an OP table without rows runs in every shift.
CREATE TABLE IF NOT EXISTS kaldo_pcp.tabela_pcp_turno (
    id_tabela_pcp bigint  NOT NULL,
    turno         char(1) NOT NULL,
    PRIMARY KEY (id_tabela_pcp, turno)
);

-- Products quartered automatically at the deboning station when the plant
-- generates stock at slaughter (config_kaldo.gerar_estoque_abate = 'X').
-- tipo_peca is the carcass piece of the quarter (1 hindquarter, 2 'PA',
-- 3 forequarter); null takes it from the product's family.
CREATE TABLE IF NOT EXISTS kaldo_pcp.regra_quarteio_automatico (
    sequencial_produto bigint PRIMARY KEY
);
ALTER TABLE kaldo_pcp.regra_quarteio_automatico
    ADD COLUMN IF NOT EXISTS tipo_peca smallint CHECK (tipo_peca IN (1, 2, 3)),
    ADD COLUMN IF NOT EXISTS ativo     smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1));

-- By-product ("capote") that comes with every weighing of a product: its
-- weight is percentual % of the weighing and it enters the stock account of
-- codigo_almoxarifado (null: the line's production warehouse).
CREATE TABLE IF NOT EXISTS kaldo_ven.produto_capote (
    sequencial_produto bigint PRIMARY KEY
);
ALTER TABLE kaldo_ven.produto_capote
    ADD COLUMN IF NOT EXISTS sequencial_produto_capote bigint NOT NULL,
    ADD COLUMN IF NOT EXISTS percentual numeric(7,3) NOT NULL
        CHECK (percentual > 0 AND percentual <= 100),
    ADD COLUMN IF NOT EXISTS tipo_movimento bigint,
    ADD COLUMN IF NOT EXISTS codigo_almoxarifado integer;

-- Foreign keys of the tables above (their parents are loaded before this file).
SELECT kaldo.db_ensure_constraint('kaldo.usuario_empresa', 'usuario_empresa_codigo_empresa_fk',
    'FOREIGN KEY (codigo_empresa) REFERENCES kaldo_fis.empresa (codigo_empresa) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.turno_linha_producao', 'turno_linha_producao_id_linha_producao_fk',
    'FOREIGN KEY (id_linha_producao) REFERENCES kaldo_pcp.linha_producao (id_linha_producao) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.tabela_pcp_turno', 'tabela_pcp_turno_id_tabela_pcp_fk',
    'FOREIGN KEY (id_tabela_pcp) REFERENCES kaldo_pcp.tabela_pcp (id_tabela_pcp) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_pcp.regra_quarteio_automatico', 'regra_quarteio_automatico_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto_capote', 'produto_capote_sequencial_produto_fk',
    'FOREIGN KEY (sequencial_produto) REFERENCES kaldo_ven.produto (sequencial_produto) ON DELETE CASCADE');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto_capote', 'produto_capote_sequencial_produto_capote_fk',
    'FOREIGN KEY (sequencial_produto_capote) REFERENCES kaldo_ven.produto (sequencial_produto)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto_capote', 'produto_capote_tipo_movimento_fk',
    'FOREIGN KEY (tipo_movimento) REFERENCES kaldo_mat.tipo_movimentacao (id_tipo_movimentacao)');
SELECT kaldo.db_ensure_constraint('kaldo_ven.produto_capote', 'produto_capote_codigo_almoxarifado_fk',
    'FOREIGN KEY (codigo_almoxarifado) REFERENCES kaldo_mat.almoxarifado (codigo_almoxarifado)');

-- ===========================================================================
-- Logins
-- ===========================================================================

-- The server's login roles with their numeric id.
CREATE OR REPLACE VIEW kaldo.all_users AS
    SELECT r.rolname::varchar(63) AS username,
           r.oid::bigint          AS user_id
      FROM pg_catalog.pg_roles r
     WHERE r.rolcanlogin;

-- ===========================================================================
-- Permissions (package pkg_kaldo)
-- ===========================================================================

CREATE OR REPLACE FUNCTION kaldo.pkg_kaldo_get_no_insert() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT p.no_insert FROM kaldo.usuario_permissao p
                      WHERE upper(p.usuario) = upper(session_user)), 0)::integer
$$;

CREATE OR REPLACE FUNCTION kaldo.pkg_kaldo_get_no_update() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT p.no_update FROM kaldo.usuario_permissao p
                      WHERE upper(p.usuario) = upper(session_user)), 0)::integer
$$;

CREATE OR REPLACE FUNCTION kaldo.pkg_kaldo_get_no_delete() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT p.no_delete FROM kaldo.usuario_permissao p
                      WHERE upper(p.usuario) = upper(session_user)), 0)::integer
$$;

-- 1 when the login may work for the company, 0 otherwise (also for a null
-- company, as an outer join may pass).
CREATE OR REPLACE FUNCTION kaldo.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    IF p_codigo_empresa IS NULL THEN
        RETURN 0;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kaldo_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', p_codigo_empresa
            USING ERRCODE = 'no_data_found';
    END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM kaldo.usuario_empresa u
                              WHERE upper(u.usuario) = upper(session_user)
                                AND u.codigo_empresa = p_codigo_empresa)
                THEN 1 ELSE 0 END;
END
$$;

-- ===========================================================================
-- Replication mode (package pkg_rpl)
-- ===========================================================================
-- A flag of the session that data triggers read to tell replicated changes
-- from the operator's own (kaldo.pkg_rpl_replication_mode() = 1). Like any
-- session setting it returns to its previous value when the transaction
-- that changed it is rolled back.

CREATE OR REPLACE FUNCTION kaldo.pkg_rpl_enable_replication_mode() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('kaldo.replication_mode', '1', false);
END
$$;

CREATE OR REPLACE FUNCTION kaldo.pkg_rpl_disable_replication_mode() RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    PERFORM set_config('kaldo.replication_mode', '0', false);
END
$$;

CREATE OR REPLACE FUNCTION kaldo.pkg_rpl_replication_mode() RETURNS integer
    LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN current_setting('kaldo.replication_mode', true) = '1' THEN 1 ELSE 0 END $$;

-- ===========================================================================
-- Date and time
-- ===========================================================================

-- Time from p_data_inicial to p_data_final (negative when the final one is earlier).
CREATE OR REPLACE FUNCTION kaldo.diferenca_data_hora(p_data_inicial timestamp,
                                                     p_data_final timestamp) RETURNS interval
    LANGUAGE sql IMMUTABLE
AS $$ SELECT p_data_final - p_data_inicial $$;

-- Whole hours of a time span, whatever its sign (null for null).
CREATE OR REPLACE FUNCTION kaldo.horas(p_intervalo interval) RETURNS numeric
    LANGUAGE sql IMMUTABLE
AS $$ SELECT floor(abs(extract(epoch FROM p_intervalo)) / 3600) $$;

-- ===========================================================================
-- Number pictures
-- ===========================================================================

-- Oracle's TO_CHAR(number, format, 'NLS_NUMERIC_CHARACTERS=''dg'''): the
-- format's D and G elements write the given decimal and group characters
-- whatever the server's locale. A format without D or G writes its own '.'
-- and ',' as they are; one that mixes them is written as if all were D and G.
-- Label layouts call it to write their numbers the plant's way.
CREATE OR REPLACE FUNCTION kaldo.to_char(p_valor numeric, p_formato text, p_nls text)
    RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    v_chars   text := substring(p_nls FROM '(?i)NLS_NUMERIC_CHARACTERS\s*=\s*''(.{2})''');
    v_formato text := '';
    v_aspas   boolean := false;
    v_dg      boolean := false;
    c         text;
BEGIN
    IF p_valor IS NULL OR p_formato IS NULL THEN
        RETURN NULL;
    END IF;
    -- D and G outside quoted text become the fixed '.' and ','; the locale
    -- then has no say.
    FOR i IN 1 .. length(p_formato) LOOP
        c := substr(p_formato, i, 1);
        IF c = '"' THEN
            v_aspas := NOT v_aspas;
        ELSIF NOT v_aspas AND upper(c) = 'D' THEN
            c := '.';
            v_dg := true;
        ELSIF NOT v_aspas AND upper(c) = 'G' THEN
            c := ',';
            v_dg := true;
        END IF;
        v_formato := v_formato || c;
    END LOOP;
    IF NOT v_dg OR v_chars IS NULL THEN
        RETURN to_char(p_valor, v_formato);
    END IF;
    RETURN translate(to_char(p_valor, v_formato), '.,', v_chars);
END
$$;

CREATE OR REPLACE FUNCTION kaldo.to_char(p_valor double precision, p_formato text, p_nls text)
    RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$ SELECT kaldo.to_char(p_valor::numeric, p_formato, p_nls) $$;

-- Writes a whole number with a picture: each '0' is a digit (zero when the
-- number is shorter), each '#' an optional digit, anything else is copied.
-- Digits that do not fit go in front. A picture without digits gives the
-- number as it is. Examples: (123, '00000000') -> '00000123', (7, '000') -> '007'.
CREATE OR REPLACE FUNCTION kaldo.formatar_numero_mascara(p_valor numeric, p_mascara text)
    RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    v_digitos text;
    v_pos     integer;
    v_res     text := '';
    c         text;
    i         integer;
BEGIN
    IF p_valor IS NULL THEN
        RETURN NULL;
    END IF;
    IF p_valor < 0 OR p_valor <> trunc(p_valor) THEN
        RAISE EXCEPTION 'Número % inválido para a máscara "%": use um inteiro não negativo.',
            p_valor, p_mascara;
    END IF;
    v_digitos := trunc(p_valor)::text;
    IF coalesce(p_mascara, '') !~ '[0#]' THEN
        RETURN v_digitos;
    END IF;
    v_pos := length(v_digitos);
    FOR i IN REVERSE length(p_mascara)..1 LOOP
        c := substr(p_mascara, i, 1);
        IF c IN ('0', '#') THEN
            IF v_pos >= 1 THEN
                v_res := substr(v_digitos, v_pos, 1) || v_res;
                v_pos := v_pos - 1;
            ELSIF c = '0' THEN
                v_res := '0' || v_res;
            END IF;
        ELSE
            v_res := c || v_res;
        END IF;
    END LOOP;
    IF v_pos >= 1 THEN
        -- The number is longer than the picture: its leading digits go before
        -- the first digit position.
        i := strpos(translate(p_mascara, '#', '0'), '0');
        v_res := substr(v_res, 1, i - 1) || substr(v_digitos, 1, v_pos) || substr(v_res, i);
    END IF;
    RETURN v_res;
END
$$;

-- ===========================================================================
-- Operator text of a database error (package pkg_erro)
-- ===========================================================================
-- Turns the raw error text of the server (as the client library reports it,
-- English or Portuguese server messages, with or without the SQLSTATE code)
-- into a sentence for the operator. Texts it does not recognise are returned
-- unchanged; raised business messages are returned without the technical
-- prefix and context lines.
CREATE OR REPLACE FUNCTION kaldo.pkg_erro_mensagem_erro(p_erro text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    v   text := coalesce(p_erro, '');
    m   text[];
    d   text[];
    obj text;
BEGIN
    IF btrim(v, E' \t\r\n') = '' THEN
        RETURN 'Erro não identificado: o banco de dados não informou a causa.';
    END IF;

    -- Error codes count only where the text names them as SQLSTATE: a bare
    -- five-character word may be the number of a record in a refusal.

    -- Unique violation.
    IF v ~* 'duplicate key value violates unique constraint'
       OR v ~* 'duplicar valor da chave viola a restrição de unicidade'
       OR v ~* 'SQLSTATE:? *23505\M' THEN
        d := regexp_match(v, '(?:Key|Chave) \((.+?)\)=\((.*?)\) (?:already exists|já existe)');
        IF d IS NOT NULL THEN
            RETURN 'Registro já cadastrado: já existe um registro com ' || d[1] || ' = ' || d[2]
                   || '. Verifique os dados informados.';
        END IF;
        m := regexp_match(v, '(?:constraint|unicidade) "([^"]+)"');
        RETURN 'Registro já cadastrado'
               || coalesce(' (regra ' || m[1] || ')', '')
               || '. Verifique os dados informados.';
    END IF;

    -- Foreign key: the row points at a missing parent.
    m := regexp_match(v, '(?:insert or update on table|inserção ou atualização em tabela) "([^"]+)" (?:violates foreign key constraint|viola restrição de chave estrangeira) "([^"]+)"');
    IF m IS NOT NULL THEN
        d := regexp_match(v, '(?:Key|Chave) \((.+?)\)=\((.*?)\) (?:is not present in table|não está presente na tabela) "([^"]+)"');
        IF d IS NOT NULL THEN
            RETURN 'O valor ' || d[2] || ' informado em ' || d[1]
                   || ' não está cadastrado (' || d[3] || '). Verifique os dados informados.';
        END IF;
        RETURN 'Um dos valores informados em ' || m[1]
               || ' não está cadastrado (regra ' || m[2] || '). Verifique os dados informados.';
    END IF;

    -- Foreign key: the row is still used by another table.
    m := regexp_match(v, '(?:update or delete on table|atualização ou exclusão em tabela) "([^"]+)" (?:violates foreign key constraint|viola restrição de chave estrangeira) "([^"]+)" (?:on table|em) "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN 'Este registro de ' || m[1] || ' não pode ser excluído nem alterado porque está '
               || 'sendo usado em ' || m[3] || '.';
    END IF;
    IF v ~* 'SQLSTATE:? *23503\M' THEN
        RETURN 'Operação não permitida: o registro depende de outro cadastro ou é usado por ele.';
    END IF;

    -- Not-null violation.
    m := regexp_match(v, '(?:null value in column|valor nulo na coluna) "([^"]+)"(?: (?:of relation|da relação) "([^"]+)")?');
    IF m IS NOT NULL AND (v ~* 'not-null' OR v ~* 'não-nulo' OR v ~* 'nao-nulo') THEN
        RETURN 'O campo ' || m[1] || ' é obrigatório e não foi informado'
               || coalesce(' (' || m[2] || ')', '') || '.';
    END IF;
    IF v ~* 'SQLSTATE:? *23502\M' THEN
        RETURN 'Um campo obrigatório não foi informado.';
    END IF;

    -- Value too long.
    m := regexp_match(v, '(?:value too long for type|valor é muito longo para tipo) character(?: varying)?\((\d+)\)');
    IF m IS NOT NULL THEN
        RETURN 'O texto informado é maior que o permitido: no máximo ' || m[1] || ' caracteres.';
    END IF;
    IF v ~* 'SQLSTATE:? *22001\M' THEN
        RETURN 'O texto informado é maior que o permitido.';
    END IF;

    -- Check constraint.
    m := regexp_match(v, '(?:new row for relation|nova linha da relação) "([^"]+)" (?:violates check constraint|viola restrição de verificação) "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN 'Valor não permitido em ' || m[1] || ' (regra ' || m[2] || '). Verifique os dados informados.';
    END IF;
    IF v ~* 'SQLSTATE:? *23514\M' THEN
        RETURN 'Valor não permitido pelas regras do cadastro. Verifique os dados informados.';
    END IF;

    -- Numbers and dates.
    IF v ~* 'numeric field overflow' OR v ~* 'estouro de campo numérico' OR v ~* 'SQLSTATE:? *22003\M'
       OR v ~* 'out of range for type' OR v ~* 'integer out of range' THEN
        RETURN 'O número informado é maior que o permitido para o campo.';
    END IF;
    IF v ~* 'division by zero' OR v ~* 'divisão por zero' OR v ~* 'SQLSTATE:? *22012\M' THEN
        RETURN 'Cálculo inválido: divisão por zero. Verifique as quantidades e os pesos informados.';
    END IF;
    m := regexp_match(v, '(?:invalid input syntax for type|sintaxe de entrada é inválida para tipo) ([a-z ]+?): "(.*?)"');
    IF m IS NOT NULL THEN
        obj := CASE
                   WHEN m[1] ~ 'timestamp|date|time' THEN 'uma data ou hora'
                   WHEN m[1] ~ 'integer|numeric|bigint|smallint|real|double' THEN 'um número'
                   ELSE 'um valor do tipo ' || m[1]
               END;
        RETURN 'Valor inválido: "' || m[2] || '" não é ' || obj || '.';
    END IF;
    m := regexp_match(v, '(?:date/time field value out of range|valor do campo date/time está fora do intervalo): "(.*?)"');
    IF m IS NOT NULL THEN
        RETURN 'Data inválida: "' || m[1] || '".';
    END IF;

    -- Concurrency.
    IF v ~* 'deadlock detected' OR v ~* 'impasse detectado' OR v ~* 'SQLSTATE:? *40P01\M' THEN
        RETURN 'Outra estação estava gravando os mesmos dados ao mesmo tempo. Repita a operação.';
    END IF;
    IF v ~* 'could not serialize access' OR v ~* 'SQLSTATE:? *40001\M' THEN
        RETURN 'Os dados foram alterados por outra estação durante a operação. Repita a operação.';
    END IF;
    IF v ~* 'could not obtain lock' OR v ~* 'lock timeout' OR v ~* 'SQLSTATE:? *55P03\M' THEN
        RETURN 'O registro está em uso por outra estação. Tente novamente em instantes.';
    END IF;
    IF v ~* 'statement timeout' OR v ~* 'canceling statement due to user request' OR v ~* 'SQLSTATE:? *57014\M' THEN
        RETURN 'A operação foi interrompida antes de terminar. Repita a operação.';
    END IF;
    IF v ~* 'current transaction is aborted' OR v ~* 'SQLSTATE:? *25P02\M' THEN
        RETURN 'A operação anterior falhou e precisa ser desfeita antes de continuar. Repita a operação.';
    END IF;

    -- Permissions.
    m := regexp_match(v, '(?:permission denied for|permissão negada para) (?:table|relation|schema|function|sequence|view|tabela|relação|esquema|função|sequência|visão) ([^ \n]+)');
    IF m IS NOT NULL THEN
        RETURN 'O usuário não tem permissão de acesso a ' || m[1] || '. Procure o administrador do sistema.';
    END IF;
    IF v ~* 'SQLSTATE:? *42501\M' THEN
        RETURN 'O usuário não tem permissão para esta operação. Procure o administrador do sistema.';
    END IF;

    -- Lost connection.
    IF v ~* 'server closed the connection unexpectedly' OR v ~* 'no connection to the server'
       OR v ~* 'could not connect to server' OR v ~* 'connection to server .* failed'
       OR v ~* 'terminating connection' OR v ~* 'SQLSTATE:? *08[0-9A-Z]{3}\M' THEN
        RETURN 'A conexão com o banco de dados foi perdida. Feche o programa e entre novamente.';
    END IF;

    -- A business rule refused the operation: its message is already meant for
    -- the operator; drop the severity prefix, the code and the context lines.
    IF v ~ '\mP000[1-4]\M' THEN
        obj := split_part(btrim(v, E' \t\r\n'), E'\n', 1);
        obj := regexp_replace(obj, '^(ERROR|ERRO|FATAL):\s+', '');
        obj := btrim(regexp_replace(obj, '\(P000[1-4]\).*$', ''), E' \t\r');
        IF obj <> '' THEN
            RETURN obj;
        END IF;
    END IF;

    RETURN p_erro;
END
$$;

-- ===========================================================================
-- Accounting inconsistencies (package pkg_inconsistencia_contabil)
-- ===========================================================================
-- The on-line accounting integration posts every stock movement to the books
-- of one company. A box cannot be posted when
--   1. it was produced on a line of one company and stored in a warehouse of
--      another one (the books are ambiguous), or
--   2. its movement kind (especie_movimento) is not the one its movement type
--      (kaldo_mat.tipo_movimentacao.especie_relacionada) posts.
-- kaldo_pcp.pkg_lote_entrada_incluir_conta_corrente refuses such a box with an
-- error containing CTB_ONLINE; the error window then asks
-- grava_inconsistencia to list the problems, shows them, and clears them with
-- zera_inconsistencia.

-- The accounting problems of the boxes of a company (null: every company) or
-- of one box (p_id_lote_entrada not null).
CREATE OR REPLACE FUNCTION kaldo_fis.pkg_inconsistencia_contabil_lista(p_codigo_empresa numeric,
                                                                       p_id_lote_entrada numeric)
    RETURNS TABLE (codigo_empresa integer, data timestamp, especie varchar, chave varchar,
                   documento varchar, descricao_erro varchar)
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    RETURN QUERY
    -- Listed under the company asked for, so that company's reset finds it.
    SELECT coalesce(p_codigo_empresa::integer, lp.codigo_empresa),
           coalesce(le.data_etiqueta, le.data_producao::timestamp, kaldo.sysdate())::timestamp,
           coalesce(le.especie_movimento, 'ESTOQUE')::varchar,
           ('LOTE_ENTRADA ' || le.id_lote_entrada)::varchar,
           le.numero_caixa::varchar,
           ('CTB_ONLINE: a caixa ' || coalesce(le.numero_caixa, le.id_lote_entrada::text)
            || ' foi produzida na linha ' || lp.id_linha_producao || ' da empresa '
            || lp.codigo_empresa || ', mas está no almoxarifado ' || a.codigo_almoxarifado
            || ' da empresa ' || a.codigo_empresa
            || '. O estoque não pode ser contabilizado em duas empresas.')::varchar
      FROM kaldo_pcp.lote_entrada le
      JOIN kaldo_pcp.linha_producao lp ON lp.id_linha_producao = le.id_linha_producao
      JOIN kaldo_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
     WHERE a.codigo_empresa <> lp.codigo_empresa
       AND (p_codigo_empresa IS NULL OR lp.codigo_empresa = p_codigo_empresa
            OR a.codigo_empresa = p_codigo_empresa)
       AND (p_id_lote_entrada IS NULL OR le.id_lote_entrada = p_id_lote_entrada::bigint)
    UNION ALL
    SELECT a.codigo_empresa,
           coalesce(le.data_etiqueta, le.data_producao::timestamp, kaldo.sysdate())::timestamp,
           coalesce(le.especie_movimento, 'ESTOQUE')::varchar,
           ('LOTE_ENTRADA ' || le.id_lote_entrada)::varchar,
           le.numero_caixa::varchar,
           ('CTB_ONLINE: a caixa ' || coalesce(le.numero_caixa, le.id_lote_entrada::text)
            || ' tem a espécie de movimento "' || coalesce(le.especie_movimento, '')
            || '", mas o tipo de movimento ' || tm.id_tipo_movimentacao
            || coalesce(' (' || tm.descricao || ')', '') || ' contabiliza a espécie "'
            || tm.especie_relacionada || '".')::varchar
      FROM kaldo_pcp.lote_entrada le
      JOIN kaldo_mat.tipo_movimentacao tm ON tm.id_tipo_movimentacao = le.tipo_movimento
      LEFT JOIN kaldo_mat.almoxarifado a ON a.codigo_almoxarifado = le.codigo_almoxarifado
     WHERE coalesce(tm.especie_relacionada, '') <> ''
       AND coalesce(le.especie_movimento, '') <> tm.especie_relacionada
       AND (p_codigo_empresa IS NULL OR a.codigo_empresa = p_codigo_empresa)
       AND (p_id_lote_entrada IS NULL OR le.id_lote_entrada = p_id_lote_entrada::bigint);
END
$$;

-- Fills kaldo_fis.inconsistencia_contabilizacao with the accounting problems
-- of the session's company (of every company when the session has none); the
-- rows written before for that company are replaced.
CREATE OR REPLACE FUNCTION kaldo_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa integer := nullif(current_setting('kaldo.empresa', true), '')::integer;
BEGIN
    DELETE FROM kaldo_fis.inconsistencia_contabilizacao i
     WHERE (v_empresa IS NULL OR i.codigo_empresa = v_empresa)
       AND i.sessao = pg_backend_pid() AND i.inicio_sessao = kaldo.inicio_sessao();
    INSERT INTO kaldo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, especie, chave, documento, descricao_erro)
    SELECT l.codigo_empresa, l.data, left(l.especie, 30), left(l.chave, 100),
           left(l.documento, 50), l.descricao_erro
      FROM kaldo_fis.pkg_inconsistencia_contabil_lista(v_empresa, NULL) l;
END
$$;

-- Clears the accounting problems of the session's company (of every company
-- when the session has none).
CREATE OR REPLACE FUNCTION kaldo_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa integer := nullif(current_setting('kaldo.empresa', true), '')::integer;
BEGIN
    DELETE FROM kaldo_fis.inconsistencia_contabilizacao i
     WHERE (v_empresa IS NULL OR i.codigo_empresa = v_empresa)
       AND i.sessao = pg_backend_pid() AND i.inicio_sessao = kaldo.inicio_sessao();
END
$$;

-- Removes the session-private rows (hand-over parameters, IN lists, listed
-- accounting problems) of sessions that have ended. A backend whose start
-- cannot be read counts as running.
CREATE OR REPLACE FUNCTION kaldo.limpa_sessoes_encerradas() RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    -- The list of backends is kept for the rest of a transaction once read: a
    -- backend started since then must not be taken for ended.
    PERFORM pg_stat_clear_snapshot();
    DELETE FROM kaldo.kaldo_session_dados d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                        WHERE a.pid = d.sessao
                          AND (a.backend_start IS NULL OR a.backend_start = d.inicio_sessao));
    DELETE FROM kaldo.clausula_in_dados d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                        WHERE a.pid = d.sessao
                          AND (a.backend_start IS NULL OR a.backend_start = d.inicio_sessao));
    DELETE FROM kaldo_fis.inconsistencia_contabilizacao d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a
                        WHERE a.pid = d.sessao
                          AND (a.backend_start IS NULL OR a.backend_start = d.inicio_sessao));
END
$$;
