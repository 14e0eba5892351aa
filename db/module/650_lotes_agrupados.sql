-- ===========================================================================
-- Grouped lots (package pkg_lote_agrupado)
-- ===========================================================================
-- A grouped lot (the boxes of one OP table, or of one goods receipt, for a
-- product) is consumed at the deboning station by the weighed amount: the
-- boxes that cover it are merged into one new box of exactly that amount and,
-- when they weigh more, one box for the rest. The station then records its
-- weighing against the new box. The listed boxes go, with their stock
-- movements (cascade); the new boxes get copies of the newest box's movement.
-- The box ids are bound as an array: nothing of the call is text.

-- Takes a grouped lot (its type, OP table or receipt, and product) for the
-- rest of the transaction: stations weighing from the same lot merge its
-- boxes one after the other, each from the boxes the one before left. A
-- station that waits more than 10 seconds is refused instead of hanging.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_agrupado_trava_lote(p_tipo text, p_chave numeric,
                                                                  p_codigo_produto text)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF NOT kaldo.trava_transacao('kaldo_pcp.lote_agrupado:' || p_tipo || ':' || p_chave::bigint
                                 || ':' || p_codigo_produto) THEN
        RAISE EXCEPTION 'Outra estação está pesando deste lote agrupado (% %). Tente novamente.',
            p_tipo, p_chave::bigint USING ERRCODE = 'lock_not_available';
    END IF;
END
$$;

-- The listed boxes, locked, all still in stock and covering the weight the
-- merge makes; their total weight.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_agrupado_trava_caixas(p_ids bigint[], p_novo_peso numeric)
    RETURNS numeric
    LANGUAGE plpgsql
AS $$
DECLARE
    v_ids    bigint[] := ARRAY(SELECT DISTINCT i FROM unnest(p_ids) i WHERE i IS NOT NULL);
    v_achadas integer;
    v_total  numeric;
    v_fora   varchar;
BEGIN
    PERFORM 1 FROM kaldo_pcp.lote_entrada le
      WHERE le.id_lote_entrada = ANY (v_ids)
      ORDER BY le.id_lote_entrada
        FOR UPDATE;
    SELECT count(*), sum(coalesce(le.peso, 0)) INTO v_achadas, v_total
      FROM kaldo_pcp.lote_entrada le
     WHERE le.id_lote_entrada = ANY (v_ids);
    IF v_achadas <> cardinality(v_ids) THEN
        RAISE EXCEPTION 'Uma caixa do lote agrupado não existe mais: outra estação já a consumiu.'
            USING ERRCODE = 'serialization_failure';
    END IF;
    SELECT min(le.numero_caixa) INTO v_fora
      FROM kaldo_pcp.lote_entrada le
     WHERE le.id_lote_entrada = ANY (v_ids)
       AND (coalesce(le.cancelado, 0) = 1 OR coalesce(le.expedido, 0) = 1
            OR EXISTS (SELECT 1 FROM kaldo_pec.pesagem_desossa pd
                        WHERE pd.id_lote_entrada = le.id_lote_entrada));
    IF v_fora IS NOT NULL THEN
        RAISE EXCEPTION 'A caixa % do lote agrupado já saiu do estoque.', v_fora
            USING ERRCODE = 'serialization_failure';
    END IF;
    IF p_novo_peso IS NULL OR p_novo_peso <= 0 OR p_novo_peso > v_total THEN
        RAISE EXCEPTION 'Peso % inválido para as caixas do lote agrupado (% kg).',
            coalesce(p_novo_peso::text, '(nulo)'), v_total;
    END IF;
    RETURN v_total;
END
$$;

-- Stock-entry variant ('OP'): the new boxes are made like the newest listed
-- box, numbered for the production line of its OP table.
CREATE OR REPLACE FUNCTION kaldo_pcp.pkg_lote_agrupado_junta_lote_entrada(
    p_ids bigint[], p_id_novo numeric, p_novo_peso numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_total    numeric;
    v_modelo   kaldo_pcp.lote_entrada%ROWTYPE;
    v_linha    bigint;
    v_conta    kaldo_ven.conta_corrente_produto%ROWTYPE;
    v_com_conta boolean;
    v_saidas   bigint[];
    v_saida    bigint;
    v_resto    numeric;
    v_id       bigint;
    v_peso     numeric;
    v_n        integer := 0;
BEGIN
    IF coalesce(cardinality(p_ids), 0) = 0 THEN
        RETURN;
    END IF;
    v_total := kaldo_pcp.pkg_lote_agrupado_trava_caixas(p_ids, p_novo_peso);
    SELECT le.* INTO v_modelo FROM kaldo_pcp.lote_entrada le
     WHERE le.id_lote_entrada = ANY (p_ids)
     ORDER BY le.id_lote_entrada DESC
     LIMIT 1;
    SELECT t.id_linha_producao INTO v_linha
      FROM kaldo_pcp.tabela_pcp t WHERE t.id_tabela_pcp = v_modelo.id_tabela_pcp;
    v_linha := coalesce(v_linha, v_modelo.id_linha_producao);
    SELECT c.* INTO v_conta FROM kaldo_ven.conta_corrente_produto c
     WHERE c.id_lote_entrada = v_modelo.id_lote_entrada
     ORDER BY c.id_conta_corrente_produto
     LIMIT 1;
    v_com_conta := FOUND;
    v_saidas := ARRAY(SELECT DISTINCT s.id_pesagem_desossa
                        FROM kaldo_pec.pesagem_desossa_saida_auto s
                        JOIN kaldo_pec.pesagem_desossa p ON p.id_pesagem_desossa = s.id_pesagem_desossa
                       WHERE s.id_lote_entrada = ANY (p_ids)
                       ORDER BY 1);
    DELETE FROM kaldo_pec.pesagem_desossa_saida_auto s WHERE s.id_lote_entrada = ANY (p_ids);
    DELETE FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = ANY (p_ids);

    v_resto := v_total;
    WHILE v_resto > 0 AND v_n < 2 LOOP
        v_n := v_n + 1;
        IF v_n = 1 THEN
            v_id := p_id_novo::bigint;
            v_peso := p_novo_peso;
        ELSE
            v_id := nextval('kaldo_pcp.sq_lote_entrada');
            v_peso := v_resto;
        END IF;
        v_modelo.id_lote_entrada := v_id;
        v_modelo.peso := v_peso;
        v_modelo.quantidade := 1;
        v_modelo.numero_caixa := kaldo_pcp.pkg_lote_entrada_gera_numero_caixa(v_linha);
        v_modelo.usuario_criacao := session_user;
        v_modelo.id_item_pedido_lote := NULL;
        INSERT INTO kaldo_pcp.lote_entrada SELECT v_modelo.*;
        v_resto := v_resto - v_peso;

        v_saida := coalesce(v_saidas[v_n], v_saidas[cardinality(v_saidas)]);
        IF v_saida IS NOT NULL THEN
            INSERT INTO kaldo_pec.pesagem_desossa_saida_auto
                   (id_pesagem_desossa_saida_auto, id_pesagem_desossa, id_lote_entrada)
            VALUES (nextval('kaldo_pec.sq_pesagem_desossa_saida_auto'), v_saida, v_id);
        END IF;
        IF v_com_conta THEN
            v_conta.id_conta_corrente_produto := nextval('kaldo_ven.sq_conta_corrente_produto');
            v_conta.quantidade := v_peso;
            v_conta.quantidade2 := 1;
            v_conta.usuario := session_user;
            v_conta.id_lote_entrada := v_id;
            v_conta.historico := v_modelo.numero_caixa;
            INSERT INTO kaldo_ven.conta_corrente_produto SELECT v_conta.*;
        END IF;
    END LOOP;
END
$$;

-- The box of a goods-receipt item, made like a model box (a row of
-- kaldo_pcp.lote_entrada): its number, product, weight, quantity, store,
-- pallet and hook rack are the item's. Returns the new box's id.
CREATE OR REPLACE FUNCTION kaldo_ven.pkg_item_recepcao_produto_gera_lote_entrada(
    p_id_item_recepcao_produto numeric, p_modelo kaldo_pcp.lote_entrada)
    RETURNS bigint
    LANGUAGE plpgsql
AS $$
DECLARE
    v_item  kaldo_ven.item_recepcao_produto%ROWTYPE;
    v_caixa kaldo_pcp.lote_entrada%ROWTYPE := p_modelo;
BEGIN
    SELECT i.* INTO v_item FROM kaldo_ven.item_recepcao_produto i
     WHERE i.id_item_recepcao_produto = p_id_item_recepcao_produto::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Item de recepção % não cadastrado.', p_id_item_recepcao_produto
            USING ERRCODE = 'no_data_found';
    END IF;
    v_caixa.id_lote_entrada := nextval('kaldo_pcp.sq_lote_entrada');
    v_caixa.id_item_recepcao_produto := v_item.id_item_recepcao_produto;
    v_caixa.numero_caixa := v_item.numero_caixa;
    v_caixa.sequencial_produto := v_item.sequencial_produto;
    v_caixa.peso := v_item.peso;
    v_caixa.quantidade := coalesce(v_item.quantidade, 1);
    v_caixa.codigo_almoxarifado := coalesce(v_item.codigo_almoxarifado, v_caixa.codigo_almoxarifado);
    v_caixa.id_pallet := v_item.id_pallet;
    v_caixa.id_gancheira := v_item.id_gancheira;
    v_caixa.usuario_criacao := session_user;
    v_caixa.cancelado := 0;
    v_caixa.expedido := 0;
    -- The reservation of a merged box does not pass to the new one.
    v_caixa.id_item_pedido_lote := NULL;
    INSERT INTO kaldo_pcp.lote_entrada SELECT v_caixa.*;
    RETURN v_caixa.id_lote_entrada;
END
$$;

-- Receipt variant ('RP'): the receipt items of the listed boxes give way to
-- new items of the same receipt (the first with id p_id_novo), each with its
-- box; order-lot reservations of an export receipt are released first.
CREATE OR REPLACE FUNCTION kaldo_ven.pkg_lote_agrupado_junta_itens_recepcao(
    p_ids bigint[], p_id_novo numeric, p_novo_peso numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_total    numeric;
    v_modelo   kaldo_pcp.lote_entrada%ROWTYPE;
    v_item     kaldo_ven.item_recepcao_produto%ROWTYPE;
    v_empresa  integer;
    v_conta    kaldo_ven.conta_corrente_produto%ROWTYPE;
    v_com_conta boolean;
    v_itens    bigint[];
    v_reserva  record;
    v_resto    numeric;
    v_peso     numeric;
    v_caixa    bigint;
    v_n        integer := 0;
BEGIN
    IF coalesce(cardinality(p_ids), 0) = 0 THEN
        RETURN;
    END IF;
    v_total := kaldo_pcp.pkg_lote_agrupado_trava_caixas(p_ids, p_novo_peso);
    SELECT le.* INTO v_modelo FROM kaldo_pcp.lote_entrada le
     WHERE le.id_lote_entrada = ANY (p_ids) AND le.id_item_recepcao_produto IS NOT NULL
     ORDER BY le.id_lote_entrada DESC
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'As caixas do lote agrupado não são de uma recepção.';
    END IF;
    SELECT i.* INTO v_item FROM kaldo_ven.item_recepcao_produto i
     WHERE i.id_item_recepcao_produto = v_modelo.id_item_recepcao_produto;
    SELECT r.codigo_empresa INTO v_empresa FROM kaldo_ven.recepcao_produto r
     WHERE r.id_recepcao_produto = v_item.id_recepcao_produto;
    SELECT c.* INTO v_conta FROM kaldo_ven.conta_corrente_produto c
     WHERE c.id_lote_entrada = v_modelo.id_lote_entrada
     ORDER BY c.id_conta_corrente_produto
     LIMIT 1;
    v_com_conta := FOUND;

    -- Export receipts: the boxes' order-lot rows go and their order items
    -- are brought up to date.
    FOR v_reserva IN
        SELECT DISTINCT ipl.id_item_pedido_lote, ipl.sequencial_item_pedido
          FROM kaldo_pcp.lote_entrada le
          JOIN kaldo_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = le.id_item_recepcao_produto
          JOIN kaldo_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto
          JOIN kaldo_ven.item_pedido_lote ipl ON ipl.id_item_pedido_lote = le.id_item_pedido_lote
         WHERE le.id_lote_entrada = ANY (p_ids) AND r.tipo_recepcao = 'X'
    LOOP
        DELETE FROM kaldo_ven.item_pedido_lote WHERE id_item_pedido_lote = v_reserva.id_item_pedido_lote;
        PERFORM kaldo_ven.pkg_item_pedido_lote_atualiza_item_pedido(v_reserva.sequencial_item_pedido);
    END LOOP;

    v_itens := ARRAY(SELECT DISTINCT le.id_item_recepcao_produto FROM kaldo_pcp.lote_entrada le
                      WHERE le.id_lote_entrada = ANY (p_ids) AND le.id_item_recepcao_produto IS NOT NULL);
    DELETE FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = ANY (p_ids);
    DELETE FROM kaldo_ven.item_recepcao_produto i WHERE i.id_item_recepcao_produto = ANY (v_itens);

    v_resto := v_total;
    WHILE v_resto > 0 AND v_n < 2 LOOP
        v_n := v_n + 1;
        IF v_n = 1 THEN
            v_item.id_item_recepcao_produto := p_id_novo::bigint;
            v_peso := p_novo_peso;
        ELSE
            v_item.id_item_recepcao_produto := nextval('kaldo_ven.sq_item_recepcao_produto');
            v_peso := v_resto;
        END IF;
        v_item.peso := v_peso;
        v_item.peso_bruto := v_peso;
        v_item.numero_caixa := kaldo_ven.pkg_item_recepcao_produto_gera_numero_caixa(v_empresa);
        v_item.usuario := session_user;
        INSERT INTO kaldo_ven.item_recepcao_produto SELECT v_item.*;
        v_caixa := kaldo_ven.pkg_item_recepcao_produto_gera_lote_entrada(
            v_item.id_item_recepcao_produto, v_modelo);
        v_resto := v_resto - v_peso;
        IF v_com_conta THEN
            v_conta.id_conta_corrente_produto := nextval('kaldo_ven.sq_conta_corrente_produto');
            v_conta.quantidade := v_peso;
            v_conta.quantidade2 := 1;
            v_conta.usuario := session_user;
            v_conta.id_lote_entrada := v_caixa;
            v_conta.historico := v_item.numero_caixa;
            INSERT INTO kaldo_ven.conta_corrente_produto SELECT v_conta.*;
        END IF;
    END LOOP;
END
$$;
