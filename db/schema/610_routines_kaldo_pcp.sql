-- Server routines of the production planning schema (kaldo_pcp).

-- ===========================================================================
-- Working periods of an OP table (package pkg_historico_horas_tabela_pcp)
-- ===========================================================================
-- Production control starts and stops the two phases of an OP table: the
-- production entry (raw material weighed in at the deboning station) and the
-- production output. kaldo_pcp.historico_horas_tabela_pcp keeps one row per
-- period; the open period (data_fim null) tells what is running:
--   'A' entry and output, 'E' entry only, 'S' output only.

-- 'Concluída' for a concluded OP table, 'Iniciada' once production control
-- has started it, 'Programada' before that.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(
    p_id_tabela_pcp numeric) RETURNS varchar
    LANGUAGE plpgsql STABLE STRICT
AS $$
DECLARE
    v_situacao char(1);
BEGIN
    SELECT t.situacao INTO v_situacao
      FROM kaldo_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de produção (tabela PCP) % não cadastrada.', p_id_tabela_pcp
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_situacao = 'C' THEN
        RETURN 'Concluída';
    END IF;
    IF EXISTS (SELECT 1 FROM kaldo_pcp.historico_horas_tabela_pcp h
                WHERE h.id_tabela_pcp = p_id_tabela_pcp::bigint) THEN
        RETURN 'Iniciada';
    END IF;
    RETURN 'Programada';
END
$$;

-- Code of the open period: 'A', 'E' or 'S' (see above); 'D' when the OP table
-- was started but nothing runs now, 'P' when it was never started.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(
    p_id_tabela_pcp numeric) RETURNS varchar
    LANGUAGE plpgsql STABLE STRICT
AS $$
DECLARE
    v_situacao char(1);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.tabela_pcp t WHERE t.id_tabela_pcp = p_id_tabela_pcp::bigint) THEN
        RAISE EXCEPTION 'Ordem de produção (tabela PCP) % não cadastrada.', p_id_tabela_pcp
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT h.situacao INTO v_situacao
      FROM kaldo_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp::bigint
       AND h.data_fim IS NULL
     ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1;
    IF FOUND THEN
        RETURN v_situacao;
    END IF;
    IF EXISTS (SELECT 1 FROM kaldo_pcp.historico_horas_tabela_pcp h
                WHERE h.id_tabela_pcp = p_id_tabela_pcp::bigint) THEN
        RETURN 'D';
    END IF;
    RETURN 'P';
END
$$;

-- Switches one phase of an OP table on or off: p_tipo 'E' production entry,
-- 'S' production output, 'A' both. A running phase is stopped (the open
-- period is closed with the reason p_motivo_parada, and a period for the
-- phase that goes on is opened); a stopped phase is started (a new period
-- with the phases that then run). Finishing the deboning entry is
-- ('Produção Finalizada', 'E').
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(
    p_id_tabela_pcp numeric, p_motivo_parada text, p_tipo text) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_tipo     char(1) := upper(btrim(coalesce(p_tipo, '')));
    v_situacao char(1);
    v_aberto   char(1);
    v_novo     char(1);
    v_agora    timestamp := kaldo.sysdate();
BEGIN
    IF v_tipo NOT IN ('A', 'E', 'S') THEN
        RAISE EXCEPTION 'Tipo "%" inválido para ativar ou desativar a ordem de produção: use E (entrada), S (saída) ou A (entrada e saída).',
            coalesce(p_tipo, '');
    END IF;
    SELECT t.situacao INTO v_situacao
      FROM kaldo_pcp.tabela_pcp t
     WHERE t.id_tabela_pcp = p_id_tabela_pcp::bigint
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de produção (tabela PCP) % não cadastrada.', coalesce(p_id_tabela_pcp::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT h.situacao INTO v_aberto
      FROM kaldo_pcp.historico_horas_tabela_pcp h
     WHERE h.id_tabela_pcp = p_id_tabela_pcp::bigint
       AND h.data_fim IS NULL
     ORDER BY h.data_inicio DESC, h.id_historico_horas_tabela_pcp DESC
     LIMIT 1;

    IF v_aberto = 'A' OR v_aberto = v_tipo THEN
        -- The phase runs: stop it; the other phase goes on when it ran too.
        v_novo := CASE
                      WHEN v_tipo = 'A' OR v_aberto <> 'A' THEN NULL
                      WHEN v_tipo = 'E' THEN 'S'
                      ELSE 'E'
                  END;
    ELSE
        IF v_situacao = 'C' THEN
            RAISE EXCEPTION 'A ordem de produção % está concluída e não pode ser ativada.', p_id_tabela_pcp;
        END IF;
        v_novo := CASE WHEN v_aberto IS NULL THEN v_tipo ELSE 'A' END;
    END IF;

    UPDATE kaldo_pcp.historico_horas_tabela_pcp h
       SET data_fim = v_agora,
           motivo_parada = coalesce(left(nullif(btrim(p_motivo_parada), ''), 100), h.motivo_parada)
     WHERE h.id_tabela_pcp = p_id_tabela_pcp::bigint
       AND h.data_fim IS NULL;
    IF v_novo IS NOT NULL THEN
        INSERT INTO kaldo_pcp.historico_horas_tabela_pcp
               (id_tabela_pcp, situacao, data_inicio, usuario)
        VALUES (p_id_tabela_pcp, v_novo, v_agora, session_user);
    END IF;
END
$$;

-- ===========================================================================
-- Shifts (package pkg_linha_producao)
-- ===========================================================================
-- Whether an OP table is shown on the line now. p_tipo 'M': by the shift that
-- runs at this moment (kaldo_pcp.turno_linha_producao); 'T': in any shift.
-- Result: null when the line has no shifts (nothing to filter) or the OP
-- table is null; 1 when the OP table is planned for a shift that runs now or
-- for no shift at all (kaldo_pcp.tabela_pcp_turno); 0 otherwise.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_linha_producao_visualizaopturno(
    p_id_tabela_pcp numeric, p_id_linha_producao numeric, p_tipo text) RETURNS integer
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_tipo  char(1) := upper(btrim(coalesce(p_tipo, '')));
    v_agora time := kaldo.sysdate()::time;
BEGIN
    IF v_tipo NOT IN ('M', 'T') THEN
        RAISE EXCEPTION 'Tipo "%" inválido para a visualização por turno: use M (turno atual) ou T (todos os turnos).',
            coalesce(p_tipo, '');
    END IF;
    IF p_id_tabela_pcp IS NULL THEN
        RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.tabela_pcp t WHERE t.id_tabela_pcp = p_id_tabela_pcp::bigint) THEN
        RAISE EXCEPTION 'Ordem de produção (tabela PCP) % não cadastrada.', p_id_tabela_pcp
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_id_linha_producao IS NULL
       OR NOT EXISTS (SELECT 1 FROM kaldo_pcp.linha_producao l
                       WHERE l.id_linha_producao = p_id_linha_producao::bigint) THEN
        RAISE EXCEPTION 'Linha de produção % não cadastrada.', coalesce(p_id_linha_producao::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_tipo = 'T' THEN
        RETURN 1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.turno_linha_producao tl
                    WHERE tl.id_linha_producao = p_id_linha_producao::bigint) THEN
        RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.tabela_pcp_turno tt
                    WHERE tt.id_tabela_pcp = p_id_tabela_pcp::bigint) THEN
        RETURN 1;
    END IF;
    RETURN CASE WHEN EXISTS (
                    SELECT 1
                      FROM kaldo_pcp.turno_linha_producao tl
                      JOIN kaldo_pcp.tabela_pcp_turno tt ON tt.turno = tl.turno
                     WHERE tl.id_linha_producao = p_id_linha_producao::bigint
                       AND tt.id_tabela_pcp = p_id_tabela_pcp::bigint
                       AND CASE WHEN tl.hora_inicio <= tl.hora_fim
                                THEN v_agora >= tl.hora_inicio AND v_agora < tl.hora_fim
                                ELSE v_agora >= tl.hora_inicio OR v_agora < tl.hora_fim
                           END)
                THEN 1 ELSE 0 END;
END
$$;

-- ===========================================================================
-- Boxes of stock (package pkg_lote_entrada)
-- ===========================================================================

-- Package variable v_setando_expedido_cancelado: 1 while the module cancels a
-- consumed box, so that data triggers know the change comes from a weighing.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_entrada_set_v_setando_expedido_cancelado(p_valor numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_valor IS NULL OR p_valor NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Valor % inválido para v_setando_expedido_cancelado: use 0 ou 1.',
            coalesce(p_valor::text, '(nulo)');
    END IF;
    PERFORM set_config('kaldo_pcp.v_setando_expedido_cancelado', p_valor::integer::text, false);
END
$$;

CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_entrada_get_v_setando_expedido_cancelado() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN current_setting('kaldo_pcp.v_setando_expedido_cancelado', true) = '1'
                THEN 1 ELSE 0 END
$$;

-- Posts one movement of a box to the stock account (kaldo_ven.conta_corrente_produto):
-- p_operacao 'S' writes the box off, 'E' enters it. Arguments that are 0 or
-- null mean "none" and fall back to the box's own data where it has them:
--   p_data, p_especie_movimento, p_id_lote_entrada (the box, required),
--   p_peso (weight: quantidade), p_sequencial_produto (used when the box has
--   no product), p_tipo_movimento, p_numero_caixa, p_valor_unitario and
--   p_valor_total (value of the movement: never negative), p_id_pesagem_desossa
--   (the weighing that caused it; its sq_conta_corrente_entrada/_saida then
--   points at the new row), p_codigo_empresa (required; the warehouse must be
--   the company's), p_id_parametro_lote, p_quantidade (pieces: quantidade2),
--   p_id_linha_producao, p_codigo_almoxarifado, p_id_endereco_almoxarifado
--   (must lie in the warehouse), p_id_local_producao, p_operacao, p_historico
--   (text of the row; default the box number).
-- A box the on-line accounting cannot post is refused with a CTB_ONLINE error.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_entrada_incluir_conta_corrente(
    p_data timestamp, p_especie_movimento text, p_id_lote_entrada numeric, p_peso numeric,
    p_sequencial_produto numeric, p_tipo_movimento numeric, p_numero_caixa text,
    p_valor_unitario numeric, p_valor_total numeric, p_id_pesagem_desossa numeric,
    p_codigo_empresa numeric, p_id_parametro_lote numeric, p_quantidade numeric,
    p_id_linha_producao numeric, p_codigo_almoxarifado numeric,
    p_id_endereco_almoxarifado numeric, p_id_local_producao numeric,
    p_operacao text, p_historico text) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_operacao  char(1) := upper(btrim(coalesce(p_operacao, '')));
    v_caixa     kaldo_pcp.lote_entrada%ROWTYPE;
    v_produto   bigint;
    v_tipo      bigint := nullif(p_tipo_movimento, 0);
    v_almox     integer := nullif(p_codigo_almoxarifado, 0);
    v_linha     bigint := nullif(p_id_linha_producao, 0);
    v_lote      bigint := nullif(p_id_parametro_lote, 0);
    v_pesagem   bigint := nullif(p_id_pesagem_desossa, 0);
    v_endereco  bigint := nullif(p_id_endereco_almoxarifado, 0);
    v_local     bigint := nullif(p_id_local_producao, 0);
    v_empresa_almox integer;
    v_ctb       text;
    v_id        bigint;
BEGIN
    IF v_operacao NOT IN ('E', 'S') THEN
        RAISE EXCEPTION 'Operação "%" inválida para o estoque: use E (entrada) ou S (saída).',
            coalesce(p_operacao, '');
    END IF;
    SELECT * INTO v_caixa FROM kaldo_pcp.lote_entrada le
     WHERE le.id_lote_entrada = nullif(p_id_lote_entrada, 0);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Caixa (lote de entrada) % não encontrada.', coalesce(p_id_lote_entrada::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_codigo_empresa IS NULL
       OR NOT EXISTS (SELECT 1 FROM kaldo_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', coalesce(p_codigo_empresa::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF nullif(p_sequencial_produto, 0) IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_ven.produto p
                        WHERE p.sequencial_produto = p_sequencial_produto::bigint) THEN
        RAISE EXCEPTION 'Produto % não cadastrado.', p_sequencial_produto USING ERRCODE = 'no_data_found';
    END IF;
    v_produto := coalesce(v_caixa.sequencial_produto, nullif(p_sequencial_produto, 0));
    IF v_produto IS NULL THEN
        RAISE EXCEPTION 'A caixa % não tem produto e nenhum produto foi informado para o movimento.',
            coalesce(v_caixa.numero_caixa, v_caixa.id_lote_entrada::text);
    END IF;
    v_tipo  := coalesce(v_tipo, v_caixa.tipo_movimento);
    IF v_tipo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_mat.tipo_movimentacao tm
                        WHERE tm.id_tipo_movimentacao = v_tipo) THEN
        RAISE EXCEPTION 'Tipo de movimento % não cadastrado.', v_tipo USING ERRCODE = 'no_data_found';
    END IF;
    v_almox := coalesce(v_almox, v_caixa.codigo_almoxarifado);
    IF v_almox IS NULL THEN
        RAISE EXCEPTION 'Almoxarifado não informado para o movimento da caixa %.',
            coalesce(v_caixa.numero_caixa, v_caixa.id_lote_entrada::text);
    END IF;
    SELECT a.codigo_empresa INTO v_empresa_almox
      FROM kaldo_mat.almoxarifado a WHERE a.codigo_almoxarifado = v_almox;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Almoxarifado % não cadastrado.', v_almox USING ERRCODE = 'no_data_found';
    END IF;
    IF v_empresa_almox <> p_codigo_empresa THEN
        RAISE EXCEPTION 'O almoxarifado % pertence à empresa %, não à empresa % do movimento.',
            v_almox, v_empresa_almox, p_codigo_empresa::integer;
    END IF;
    v_linha := coalesce(v_linha, v_caixa.id_linha_producao);
    IF v_linha IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pcp.linha_producao l WHERE l.id_linha_producao = v_linha) THEN
        RAISE EXCEPTION 'Linha de produção % não cadastrada.', v_linha USING ERRCODE = 'no_data_found';
    END IF;
    v_lote := coalesce(v_lote, v_caixa.id_parametro_lote);
    IF v_lote IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pcp.parametro_lote pl WHERE pl.id_parametro_lote = v_lote) THEN
        RAISE EXCEPTION 'Parâmetro de lote % não cadastrado.', v_lote USING ERRCODE = 'no_data_found';
    END IF;
    IF v_endereco IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_mat.endereco_almoxarifado ea
                        WHERE ea.id_endereco_almoxarifado = v_endereco
                          AND ea.codigo_almoxarifado = v_almox) THEN
        RAISE EXCEPTION 'Endereço % não cadastrado no almoxarifado %.', v_endereco, v_almox
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_local IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pcp.local_producao lp WHERE lp.id_local_producao = v_local) THEN
        RAISE EXCEPTION 'Local de produção % não cadastrado.', v_local USING ERRCODE = 'no_data_found';
    END IF;
    IF v_pesagem IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa pd WHERE pd.id_pesagem_desossa = v_pesagem) THEN
        RAISE EXCEPTION 'Pesagem % não encontrada.', v_pesagem USING ERRCODE = 'no_data_found';
    END IF;
    IF coalesce(p_valor_unitario, 0) < 0 OR coalesce(p_valor_total, 0) < 0 THEN
        RAISE EXCEPTION 'O valor do movimento de estoque não pode ser negativo.';
    END IF;
    IF coalesce(p_peso, v_caixa.peso) IS NULL OR coalesce(p_peso, v_caixa.peso) < 0 THEN
        RAISE EXCEPTION 'Peso inválido (%) para o movimento da caixa %.',
            coalesce(coalesce(p_peso, v_caixa.peso)::text, 'nulo'),
            coalesce(v_caixa.numero_caixa, v_caixa.id_lote_entrada::text);
    END IF;

    -- On-line accounting: the box must be postable.
    SELECT l.descricao_erro INTO v_ctb
      FROM kaldo_fis.pkg_inconsistencia_contabil_lista(NULL, v_caixa.id_lote_entrada) l
     LIMIT 1;
    IF v_ctb IS NOT NULL THEN
        RAISE EXCEPTION '%', v_ctb;
    END IF;

    INSERT INTO kaldo_ven.conta_corrente_produto
           (codigo_empresa, data_movimento, operacao, especie_movimento, tipo_movimento,
            id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
            id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
    VALUES (p_codigo_empresa, coalesce(p_data, kaldo.sysdate()), v_operacao,
            coalesce(nullif(btrim(p_especie_movimento), ''), v_caixa.especie_movimento),
            v_tipo, v_caixa.id_lote_entrada, v_pesagem, v_produto, v_lote, v_linha, v_almox,
            coalesce(p_peso, v_caixa.peso), coalesce(p_quantidade, v_caixa.quantidade),
            left(coalesce(nullif(btrim(p_historico), ''), nullif(btrim(p_numero_caixa), ''),
                          v_caixa.numero_caixa), 250),
            session_user)
    RETURNING id_conta_corrente_produto INTO v_id;

    IF v_pesagem IS NOT NULL THEN
        IF v_operacao = 'E' THEN
            UPDATE kaldo_pec.pesagem_desossa SET sq_conta_corrente_entrada = v_id
             WHERE id_pesagem_desossa = v_pesagem;
        ELSE
            UPDATE kaldo_pec.pesagem_desossa SET sq_conta_corrente_saida = v_id
             WHERE id_pesagem_desossa = v_pesagem;
        END IF;
    END IF;
END
$$;

-- New box number for a production line: the next value of
-- kaldo_pcp.sq_numero_caixa written with the company's picture
-- (parametro_numero_etiqueta.formato_numero_caixa, '00000000' when empty),
-- followed, when the company prints its code (imprime_empresa = 1), by the
-- line's factory code (the line id when it has none) written '000'.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_entrada_gera_numero_caixa(p_id_linha_producao numeric)
    RETURNS varchar
    LANGUAGE plpgsql
AS $$
DECLARE
    v_empresa  integer;
    v_fabrica  integer;
    v_formato  varchar;
    v_imprime  smallint;
    v_numero   text;
BEGIN
    SELECT l.codigo_empresa, l.codigo_fabrica INTO v_empresa, v_fabrica
      FROM kaldo_pcp.linha_producao l
     WHERE l.id_linha_producao = p_id_linha_producao::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Linha de produção % não cadastrada.', coalesce(p_id_linha_producao::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.formato_numero_caixa, p.imprime_empresa INTO v_formato, v_imprime
      FROM kaldo_pcp.parametro_numero_etiqueta p
     WHERE p.codigo_empresa = v_empresa;
    v_numero := kaldo.formatar_numero_mascara(nextval('kaldo_pcp.sq_numero_caixa'),
                                              coalesce(nullif(btrim(v_formato), ''), '00000000'));
    IF v_imprime = 1 THEN
        v_numero := v_numero || kaldo.formatar_numero_mascara(coalesce(v_fabrica, p_id_linha_producao), '000');
    END IF;
    IF length(v_numero) > 30 THEN
        RAISE EXCEPTION 'O número de caixa % passa de 30 caracteres: revise o formato do número de caixa da empresa %.',
            v_numero, v_empresa;
    END IF;
    RETURN v_numero;
END
$$;

-- ===========================================================================
-- Pallets (package pkg_pallet)
-- ===========================================================================
-- Takes the boxes off a pallet. p_tipo 1: every box; 0: only the boxes that
-- left stock (cancelled or shipped). When no box is left the pallet is
-- stamped as dismantled (date and login of the first dismantling).
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_pallet_desmontar_pallet(p_id_pallet numeric, p_tipo numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_tipo IS NULL OR p_tipo NOT IN (0, 1) THEN
        RAISE EXCEPTION 'Tipo % inválido para desmontar o pallet: use 1 (todas as caixas) ou 0 (só as que saíram do estoque).',
            coalesce(p_tipo::text, '(nulo)');
    END IF;
    PERFORM 1 FROM kaldo_pcp.pallet p WHERE p.id_pallet = p_id_pallet::bigint FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pallet % não cadastrado.', coalesce(p_id_pallet::text, '(nulo)')
            USING ERRCODE = 'no_data_found';
    END IF;
    UPDATE kaldo_pcp.lote_entrada le
       SET id_pallet = NULL
     WHERE le.id_pallet = p_id_pallet::bigint
       AND (p_tipo = 1 OR coalesce(le.cancelado, 0) = 1 OR coalesce(le.expedido, 0) = 1);
    IF NOT EXISTS (SELECT 1 FROM kaldo_pcp.lote_entrada le WHERE le.id_pallet = p_id_pallet::bigint) THEN
        UPDATE kaldo_pcp.pallet p
           SET data_desmontagem = coalesce(p.data_desmontagem, kaldo.sysdate()),
               usuario_desmontagem = coalesce(p.usuario_desmontagem, session_user)
         WHERE p.id_pallet = p_id_pallet::bigint;
    END IF;
END
$$;

-- ===========================================================================
-- Automatic quartering (packages pkg_regra_quarteio_automatico, pkg_quarteio)
-- ===========================================================================

-- 1 when the product is quartered automatically (an active row of
-- kaldo_pcp.regra_quarteio_automatico), 0 otherwise.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(
    p_sequencial_produto numeric) RETURNS integer
    LANGUAGE plpgsql STABLE STRICT
AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM kaldo_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto::bigint) THEN
        RAISE EXCEPTION 'Produto % não cadastrado.', p_sequencial_produto USING ERRCODE = 'no_data_found';
    END IF;
    RETURN CASE WHEN EXISTS (SELECT 1 FROM kaldo_pcp.regra_quarteio_automatico r
                              WHERE r.sequencial_produto = p_sequencial_produto::bigint
                                AND r.ativo = 1)
                THEN 1 ELSE 0 END;
END
$$;

-- Completes a quarter that the deboning station has just created with its
-- box: slaughter record, side and product (checked against the quarter's own
-- values), carcass weighing of the slaughter record, piece type (from the
-- quartering rule, else from the product's family: 9 counts as 2), and the
-- box's slaughter date and procedence (the side's final procedence, else the
-- slaughter lot's destination). Refuses a second live quarter of the same
-- carcass side and piece.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_quarteio_gerar_quarteio_automatico(
    p_id_registro_abate numeric, p_banda numeric, p_id_quarteio numeric,
    p_sequencial_produto numeric) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_q        kaldo_pcp.quarteio%ROWTYPE;
    v_r        kaldo_pec.registro_abate%ROWTYPE;
    v_registro bigint := nullif(p_id_registro_abate, 0);
    v_banda    smallint := nullif(p_banda, 0);
    v_produto  bigint := nullif(p_sequencial_produto, 0);
    v_peca     smallint;
    v_min      smallint;
    v_max      smallint;
    v_proc     bigint;
BEGIN
    SELECT * INTO v_q FROM kaldo_pcp.quarteio q WHERE q.id_quarteio = p_id_quarteio::bigint FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Quarteio % não encontrado.', coalesce(p_id_quarteio::text, '(nulo)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_q.id_lote_entrada IS NULL THEN
        RAISE EXCEPTION 'O quarteio % ainda não tem caixa (lote de entrada).', p_id_quarteio;
    END IF;
    IF v_banda IS NOT NULL AND v_banda NOT IN (1, 2) THEN
        RAISE EXCEPTION 'Banda % inválida: use 1 ou 2.', p_banda;
    END IF;
    IF v_produto IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kaldo_ven.produto p WHERE p.sequencial_produto = v_produto) THEN
        RAISE EXCEPTION 'Produto % não cadastrado.', v_produto USING ERRCODE = 'no_data_found';
    END IF;
    IF v_produto IS NOT NULL AND v_q.sequencial_produto IS NOT NULL
       AND v_q.sequencial_produto <> v_produto THEN
        RAISE EXCEPTION 'O quarteio % é do produto %, não do produto %.',
            p_id_quarteio, v_q.sequencial_produto, v_produto;
    END IF;
    IF v_registro IS NOT NULL AND v_q.id_registro_abate IS NOT NULL
       AND v_q.id_registro_abate <> v_registro THEN
        RAISE EXCEPTION 'O quarteio % é do registro de abate %, não do registro %.',
            p_id_quarteio, v_q.id_registro_abate, v_registro;
    END IF;
    IF v_banda IS NOT NULL AND v_q.banda IS NOT NULL AND v_q.banda <> v_banda THEN
        RAISE EXCEPTION 'O quarteio % é da banda %, não da banda %.', p_id_quarteio, v_q.banda, v_banda;
    END IF;

    v_registro := coalesce(v_q.id_registro_abate, v_registro);
    v_banda    := coalesce(v_q.banda, v_banda);
    v_produto  := coalesce(v_q.sequencial_produto, v_produto);
    IF v_registro IS NOT NULL THEN
        SELECT * INTO v_r FROM kaldo_pec.registro_abate r WHERE r.id_registro_abate = v_registro;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Registro de abate % não encontrado.', v_registro USING ERRCODE = 'no_data_found';
        END IF;
    END IF;

    -- The station writes 0 when the label named no piece.
    v_peca := nullif(v_q.tipo_peca, 0);
    IF v_peca IS NULL AND v_produto IS NOT NULL THEN
        SELECT r.tipo_peca INTO v_peca
          FROM kaldo_pcp.regra_quarteio_automatico r
         WHERE r.sequencial_produto = v_produto;
        IF v_peca IS NULL THEN
            SELECT min(CASE f.referencia_rastreabilidade WHEN 9 THEN 2 ELSE f.referencia_rastreabilidade END),
                   max(CASE f.referencia_rastreabilidade WHEN 9 THEN 2 ELSE f.referencia_rastreabilidade END)
              INTO v_min, v_max
              FROM kaldo_ven.produto p
              JOIN kaldo_pcp.familia_materia_prima fm ON fm.codigo_material = p.codigo_material
              JOIN kaldo_pcp.familia f ON f.id_familia = fm.id_familia
             WHERE p.sequencial_produto = v_produto
               AND f.referencia_rastreabilidade IN (1, 2, 3, 9);
            IF v_min = v_max THEN
                v_peca := v_min;
            END IF;
        END IF;
    END IF;

    IF v_registro IS NOT NULL AND v_banda IS NOT NULL AND v_peca IS NOT NULL
       AND EXISTS (SELECT 1 FROM kaldo_pcp.quarteio q
                    WHERE q.id_registro_abate = v_registro
                      AND q.banda = v_banda
                      AND q.tipo_peca = v_peca
                      AND q.data_estorno IS NULL
                      AND q.id_quarteio <> v_q.id_quarteio) THEN
        RAISE EXCEPTION 'Já existe quarteio ativo do registro de abate %, banda %, peça %.',
            v_registro, v_banda, v_peca;
    END IF;

    UPDATE kaldo_pcp.quarteio q
       SET id_registro_abate  = v_registro,
           banda              = v_banda,
           sequencial_produto = v_produto,
           tipo_peca          = v_peca,
           id_carcaca_pesagem = coalesce(q.id_carcaca_pesagem, v_r.id_carcaca_pesagem)
     WHERE q.id_quarteio = v_q.id_quarteio;

    IF v_registro IS NOT NULL THEN
        SELECT coalesce(CASE WHEN v_banda = 2 THEN v_r.procedencia_final_b ELSE v_r.procedencia_final END,
                        la.id_destino_abate)
          INTO v_proc
          FROM (SELECT 1) x
          LEFT JOIN kaldo_pec.lote_abate la ON la.id_lote_abate = v_r.id_lote_abate;
        UPDATE kaldo_pcp.lote_entrada le
           SET data_abate         = coalesce(le.data_abate, v_r.data_abate),
               procedencia        = coalesce(le.procedencia, v_proc),
               sequencial_produto = coalesce(le.sequencial_produto, v_produto),
               id_linha_producao  = coalesce(le.id_linha_producao, v_q.id_linha_producao)
         WHERE le.id_lote_entrada = v_q.id_lote_entrada;
    ELSE
        UPDATE kaldo_pcp.lote_entrada le
           SET sequencial_produto = coalesce(le.sequencial_produto, v_produto),
               id_linha_producao  = coalesce(le.id_linha_producao, v_q.id_linha_producao)
         WHERE le.id_lote_entrada = v_q.id_lote_entrada;
    END IF;
END
$$;

-- Undoes the automatic quartering of a carcass side: for every quarter made
-- at the deboning station (origem 'D') of that slaughter record and side that
-- has been reversed (data_estorno set), and for the quarter p_id_quarteio when
-- it is such a quarter, the box the quartering created is removed with its
-- stock movements, and the quarter stays as a reversed record without box. A
-- shipped box, or one that a weighing still uses, stops the reversal.
-- The weighing reversal sends what its label gives: a box label or a weighing
-- without label names no carcass (an unknown record, no side), and then only
-- the quarter of the weighing's box is undone.
DROP FUNCTION IF EXISTS kaldo_pcp.pkg_quarteio_estornar_quarteio_automatico(numeric, numeric);
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_quarteio_estornar_quarteio_automatico(
    p_id_registro_abate numeric, p_banda numeric, p_id_quarteio numeric DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    r record;
    v_registro bigint;
BEGIN
    -- An unknown record or a side other than 1 or 2 names no quarter.
    SELECT ra.id_registro_abate INTO v_registro
      FROM kaldo_pec.registro_abate ra
     WHERE ra.id_registro_abate = p_id_registro_abate
       AND p_banda IN (1, 2);
    FOR r IN
        SELECT q.id_quarteio, le.id_lote_entrada, le.numero_caixa, le.expedido
          FROM kaldo_pcp.quarteio q
          JOIN kaldo_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada
         WHERE ((q.id_registro_abate = v_registro AND q.banda = p_banda)
                OR q.id_quarteio = p_id_quarteio)
           AND q.origem = 'D'
           AND q.data_estorno IS NOT NULL
         ORDER BY q.id_quarteio
           FOR UPDATE OF q, le
    LOOP
        IF coalesce(r.expedido, 0) = 1 THEN
            RAISE EXCEPTION 'A caixa % do quarteio % já foi expedida: o quarteio não pode ser estornado.',
                coalesce(r.numero_caixa, r.id_lote_entrada::text), r.id_quarteio;
        END IF;
        IF EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa pd
                    WHERE pd.id_lote_entrada = r.id_lote_entrada) THEN
            RAISE EXCEPTION 'A caixa % do quarteio % ainda tem pesagens de desossa: estorne-as primeiro.',
                coalesce(r.numero_caixa, r.id_lote_entrada::text), r.id_quarteio;
        END IF;
        UPDATE kaldo_pcp.quarteio SET id_lote_entrada = NULL WHERE id_quarteio = r.id_quarteio;
        DELETE FROM kaldo_ven.conta_corrente_produto WHERE id_lote_entrada = r.id_lote_entrada;
        DELETE FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = r.id_lote_entrada;
    END LOOP;
END
$$;

-- ===========================================================================
-- Scales (package pkg_parametro_balanca_item)
-- ===========================================================================
-- Stores the serial port on which the station found the scale.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric, p_porta text) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_porta text := btrim(coalesce(p_porta, ''));
BEGIN
    IF v_porta = '' THEN
        RAISE EXCEPTION 'Porta serial da balança não informada.';
    END IF;
    IF length(v_porta) > 100 THEN
        RAISE EXCEPTION 'Porta serial "%" longa demais (máximo 100 caracteres).', v_porta;
    END IF;
    UPDATE kaldo_pcp.parametro_balanca_item i
       SET porta = v_porta
     WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Balança (item de parâmetro de balança) % não cadastrada.',
            coalesce(p_id_parametro_balanca_item::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
END
$$;
