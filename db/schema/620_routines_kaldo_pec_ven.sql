-- Server routines of the sales (kaldo_ven) and livestock (kaldo_pec) schemas.

-- ===========================================================================
-- kaldo_ven
-- ===========================================================================

-- New box number for a goods-receipt item of a company: the next value of
-- kaldo_pcp.sq_numero_caixa written with the company's picture
-- (parametro_numero_etiqueta.formato_numero_caixa, '00000000' when empty),
-- followed, when the company prints its code (imprime_empresa = 1), by the
-- company code written '000'.
CREATE OR REPLACE FUNCTION kaldo_ven.pkg_item_recepcao_produto_gera_numero_caixa(p_codigo_empresa numeric)
    RETURNS varchar
    LANGUAGE plpgsql
AS $$
DECLARE
    v_formato varchar;
    v_imprime smallint;
    v_numero  text;
BEGIN
    IF p_codigo_empresa IS NULL
       OR NOT EXISTS (SELECT 1 FROM kaldo_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', coalesce(p_codigo_empresa::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.formato_numero_caixa, p.imprime_empresa INTO v_formato, v_imprime
      FROM kaldo_pcp.parametro_numero_etiqueta p
     WHERE p.codigo_empresa = p_codigo_empresa;
    v_numero := kaldo.formatar_numero_mascara(nextval('kaldo_pcp.sq_numero_caixa'),
                                              coalesce(nullif(btrim(v_formato), ''), '00000000'));
    IF v_imprime = 1 THEN
        v_numero := v_numero || kaldo.formatar_numero_mascara(p_codigo_empresa, '000');
    END IF;
    IF length(v_numero) > 30 THEN
        RAISE EXCEPTION 'O número de caixa % passa de 30 caracteres: revise o formato do número de caixa da empresa %.',
            v_numero, p_codigo_empresa;
    END IF;
    RETURN v_numero;
END
$$;

-- Brings the order-lot rows of an order item up to date after some of them
-- were deleted: boxes still reserved through an order-lot row that no longer
-- exists are released (unless shipped), and each remaining row of the item
-- takes the weight and pieces of its boxes still in stock.
CREATE OR REPLACE FUNCTION kaldo_ven.pkg_item_pedido_lote_atualiza_item_pedido(p_sequencial_item_pedido numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_sequencial_item_pedido IS NULL THEN
        RAISE EXCEPTION 'Item do pedido não informado.' USING ERRCODE = 'no_data_found';
    END IF;
    -- Only reserved boxes are looked at (a partial index holds them).
    UPDATE kaldo_pcp.lote_entrada le
       SET id_item_pedido_lote = NULL
     WHERE le.id_item_pedido_lote IS NOT NULL
       AND coalesce(le.expedido, 0) = 0
       AND NOT EXISTS (SELECT 1 FROM kaldo_ven.item_pedido_lote i
                        WHERE i.id_item_pedido_lote = le.id_item_pedido_lote);
    -- Each row of the item sums its own boxes; a row whose boxes are all gone
    -- or cancelled weighs nothing.
    UPDATE kaldo_ven.item_pedido_lote i
       SET (peso, quantidade) =
           (SELECT coalesce(sum(coalesce(le.peso, 0)), 0), coalesce(sum(coalesce(le.quantidade, 0)), 0)
              FROM kaldo_pcp.lote_entrada le
             WHERE le.id_item_pedido_lote = i.id_item_pedido_lote
               AND coalesce(le.cancelado, 0) = 0)
     WHERE i.sequencial_item_pedido = p_sequencial_item_pedido::bigint;
END
$$;

-- Gross weight of a product: p_peso plus the tare of its packaging for
-- p_qtd_pc pieces (produto.embalagem_individual each) and p_qtd_cx boxes
-- (produto.embalagem_coletiva each). With p_peso 0 it is the packaging tare;
-- a negative result shows wrongly registered packagings.
CREATE OR REPLACE FUNCTION kaldo_ven.peso_bruto_produto(p_sequencial_produto numeric, p_peso numeric,
                                                        p_qtd_pc numeric, p_qtd_cx numeric)
    RETURNS numeric
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_individual numeric;
    v_coletiva   numeric;
BEGIN
    SELECT coalesce(p.embalagem_individual, 0), coalesce(p.embalagem_coletiva, 0)
      INTO v_individual, v_coletiva
      FROM kaldo_ven.produto p
     WHERE p.sequencial_produto = p_sequencial_produto::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Produto % não cadastrado.', coalesce(p_sequencial_produto::text, '(nulo)')
            USING ERRCODE = 'no_data_found';
    END IF;
    RETURN round(coalesce(p_peso, 0)
                 + v_individual * coalesce(p_qtd_pc, 0)
                 + v_coletiva * coalesce(p_qtd_cx, 0), 3);
END
$$;

-- ===========================================================================
-- kaldo_pec
-- ===========================================================================

-- The destination (market) for which a slaughter lot is disqualified, as
-- "SIGLA - Descrição", or null when it is not. A lot is disqualified for a
-- destination when one of its carcasses has a whole-carcass anomaly
-- (historico_anomalia.banda 'AB') that the destination marks as disqualifying
-- (destino_abate_motivo.desclassifica = 1). The destinations looked at are
-- those of the sales orders of the order's OP table plus the domestic market
-- (mercado_interno = 1, tipo_destino 'D'). A null lot is never disqualified.
CREATE OR REPLACE FUNCTION kaldo_pec.desclassifica_destino_abate(p_id_lote_abate numeric,
                                                                 p_id_ordem_producao numeric)
    RETURNS varchar
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_tabela  bigint;
    v_destino varchar;
BEGIN
    SELECT o.id_tabela_pcp INTO v_tabela
      FROM kaldo_pcp.ordem_producao o
     WHERE o.id_ordem_producao = p_id_ordem_producao::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Ordem de produção % não cadastrada.', coalesce(p_id_ordem_producao::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_id_lote_abate IS NULL THEN
        RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kaldo_pec.lote_abate la WHERE la.id_lote_abate = p_id_lote_abate::bigint) THEN
        RAISE EXCEPTION 'Lote de abate % não cadastrado.', p_id_lote_abate USING ERRCODE = 'no_data_found';
    END IF;
    SELECT concat_ws(' - ', nullif(btrim(d.sigla), ''), d.descricao) INTO v_destino
      FROM kaldo_pec.destino_abate d
     WHERE (d.id_destino_abate IN (SELECT ov.id_destino_abate
                                     FROM kaldo_pcp.item_tabela_pcp i
                                     JOIN kaldo_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda
                                    WHERE i.id_tabela_pcp = v_tabela)
            OR (d.mercado_interno = 1 AND d.tipo_destino = 'D'))
       AND EXISTS (SELECT 1
                     FROM kaldo_pec.destino_abate_motivo dm
                     JOIN kaldo_pec.historico_anomalia h ON h.codigo_anomalia = dm.codigo_anomalia
                     JOIN kaldo_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate
                    WHERE dm.id_destino_abate = d.id_destino_abate
                      AND dm.desclassifica = 1
                      AND h.banda = 'AB'
                      AND r.id_lote_abate = p_id_lote_abate::bigint)
     ORDER BY d.id_destino_abate
     LIMIT 1;
    RETURN v_destino;
END
$$;

-- By-product entry of a weighing: when the weighed product has a by-product
-- (kaldo_ven.produto_capote), its share of the weighing (percentual % of the
-- weight, to the gram) enters the stock account as a movement 'E' of the
-- by-product linked to the weighing, in the rule's warehouse or the line's
-- production warehouse. Running it again for the same weighing replaces the
-- entry; reversing the weighing deletes it with the weighing's other movements.
CREATE OR REPLACE FUNCTION kaldo_pec.pkg_pesagem_desossa_inserir_registro_capote(p_id_pesagem_desossa numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_pd      kaldo_pec.pesagem_desossa%ROWTYPE;
    v_regra   kaldo_ven.produto_capote%ROWTYPE;
    v_empresa integer;
    v_linha   bigint;
    v_almox   integer;
    v_especie varchar(10);
    v_peso    numeric(15,3);
BEGIN
    SELECT * INTO v_pd FROM kaldo_pec.pesagem_desossa pd WHERE pd.id_pesagem_desossa = p_id_pesagem_desossa::bigint;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pesagem % não encontrada.', coalesce(p_id_pesagem_desossa::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT * INTO v_regra FROM kaldo_ven.produto_capote c WHERE c.sequencial_produto = v_pd.sequencial_produto;
    IF NOT FOUND THEN
        RETURN;
    END IF;

    SELECT o.codigo_empresa, t.id_linha_producao, l.codigo_almoxarifado_producao
      INTO v_empresa, v_linha, v_almox
      FROM kaldo_pcp.ordem_producao o
      JOIN kaldo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp
      JOIN kaldo_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao
     WHERE o.id_ordem_producao = v_pd.id_ordem_producao;
    v_almox := coalesce(v_regra.codigo_almoxarifado, v_almox);
    IF v_almox IS NULL THEN
        RAISE EXCEPTION 'Almoxarifado do subproduto % não definido: informe-o no subproduto do produto % ou na linha de produção %.',
            v_regra.sequencial_produto_capote, v_pd.sequencial_produto, coalesce(v_linha::text, '(sem linha)');
    END IF;
    SELECT tm.especie_relacionada INTO v_especie
      FROM kaldo_mat.tipo_movimentacao tm
     WHERE tm.id_tipo_movimentacao = v_regra.tipo_movimento;

    DELETE FROM kaldo_ven.conta_corrente_produto c
     WHERE c.id_pesagem_desossa = v_pd.id_pesagem_desossa
       AND c.operacao = 'E'
       AND c.id_lote_entrada IS NULL
       AND c.sequencial_produto = v_regra.sequencial_produto_capote;

    v_peso := round(v_pd.peso * v_regra.percentual / 100, 3);
    IF v_peso <= 0 THEN
        RETURN;
    END IF;
    INSERT INTO kaldo_ven.conta_corrente_produto
           (codigo_empresa, data_movimento, operacao, especie_movimento, tipo_movimento,
            id_lote_entrada, id_pesagem_desossa, sequencial_produto, id_parametro_lote,
            id_linha_producao, codigo_almoxarifado, quantidade, quantidade2, historico, usuario)
    VALUES (v_empresa, coalesce(v_pd.data_movimento, kaldo.sysdate()), 'E',
            coalesce(v_especie, 'CAP'), v_regra.tipo_movimento, NULL, v_pd.id_pesagem_desossa,
            v_regra.sequencial_produto_capote, v_pd.id_parametro_lote, v_linha, v_almox,
            v_peso, 1, 'SUBPRODUTO DA PESAGEM ' || v_pd.id_pesagem_desossa, session_user);
END
$$;
