-- Fills a loaded plant (demo master data of company 1) with past production at
-- plant scale: OP tables and their orders for each of the last :dias days and
-- every line of the company, raw-material boxes, and :pesagens weighings
-- spread over those orders. Run by `desossa-db generate`.
\set ON_ERROR_STOP on
SELECT set_config('gerador.pesagens', :'pesagens', false),
       set_config('gerador.dias', :'dias', false) \g /dev/null

DO $$
DECLARE
    v_pesagens   bigint := current_setting('gerador.pesagens')::bigint;
    v_dias       integer := current_setting('gerador.dias')::integer;
    v_linhas     bigint[];
    v_produtos   bigint[];
    v_lotes      bigint[];
    v_almox      integer;
    v_procedencia bigint;
    v_ops        constant integer := 4;   -- OP tables per line and day
    v_ordens     constant integer := 5;   -- orders per OP table
    v_total      bigint;
    v_por_ordem  integer;
    v_base_tab   bigint;
    v_base_ord   bigint;
    v_base_cx    bigint;
BEGIN
    IF v_pesagens < 1 OR v_dias < 1 THEN
        RAISE EXCEPTION 'Informe pesagens e dias maiores que zero.';
    END IF;
    SELECT array_agg(id_linha_producao ORDER BY id_linha_producao) INTO v_linhas
      FROM kaldo_pcp.linha_producao WHERE codigo_empresa = 1;
    SELECT array_agg(sequencial_produto ORDER BY sequencial_produto) INTO v_produtos
      FROM kaldo_ven.produto;
    SELECT array_agg(id_parametro_lote ORDER BY id_parametro_lote) INTO v_lotes
      FROM kaldo_pcp.parametro_lote WHERE codigo_empresa = 1;
    SELECT min(id_procedencia) INTO v_procedencia FROM kaldo_pcp.procedencia;
    SELECT min(codigo_almoxarifado) INTO v_almox
      FROM kaldo_mat.almoxarifado WHERE codigo_empresa = 1;
    IF v_linhas IS NULL OR v_produtos IS NULL OR v_lotes IS NULL OR v_almox IS NULL
       OR v_procedencia IS NULL THEN
        RAISE EXCEPTION 'A planta de demonstração (empresa 1) não está carregada: rode desossa-db demo antes.';
    END IF;

    v_total := v_dias::bigint * cardinality(v_linhas) * v_ops * v_ordens;
    v_por_ordem := ceil(v_pesagens::numeric / v_total);
    SELECT coalesce(max(id_tabela_pcp), 0) + 1 INTO v_base_tab FROM kaldo_pcp.tabela_pcp;
    SELECT coalesce(max(id_ordem_producao), 0) + 1 INTO v_base_ord FROM kaldo_pcp.ordem_producao;
    SELECT coalesce(max(id_lote_entrada), 0) + 1 INTO v_base_cx FROM kaldo_pcp.lote_entrada;

    -- One OP table per line, day and slot, all closed: this is history.
    CREATE TEMP TABLE g_tab ON COMMIT DROP AS
    SELECT v_base_tab + row_number() OVER (ORDER BY d, l, k) - 1 AS id,
           current_date - d AS dia, l AS linha, k AS slot
      FROM generate_series(1, v_dias) d, unnest(v_linhas) l, generate_series(1, v_ops) k;

    INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, descricao, prioridade,
                                      data_programacao, operacao, origem, situacao)
    SELECT id, linha, 'Gerada ' || to_char(dia, 'DD/MM/YYYY') || ' #' || slot, slot,
           dia, 'R', 'P', 'F'
      FROM g_tab;

    CREATE TEMP TABLE g_ord ON COMMIT DROP AS
    SELECT v_base_ord + row_number() OVER (ORDER BY t.id, o) - 1 AS id,
           t.id AS tabela, t.dia, t.linha,
           v_produtos[1 + ((t.id + o) % cardinality(v_produtos))] AS produto,
           v_lotes[1 + ((t.id + o) % cardinality(v_lotes))] AS lote
      FROM g_tab t, generate_series(1, v_ordens) o;

    INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data,
                                          id_procedencia, sequencial_produto, id_parametro_lote,
                                          quantidade, codigo_unidade_medida, situacao)
    SELECT id, tabela, 1, dia, v_procedencia, produto, lote, v_por_ordem * 25, 'KG', 'A' FROM g_ord;

    -- The weighings, v_por_ordem per order until the total is reached; one in
    -- three consumed a raw-material box read by its label.
    CREATE TEMP TABLE g_pes ON COMMIT DROP AS
    SELECT row_number() OVER (ORDER BY o.id, n) AS seq, o.id AS ordem, o.dia, o.linha, o.produto,
           o.lote, n
      FROM g_ord o, generate_series(1, v_por_ordem) n;
    DELETE FROM g_pes WHERE seq > v_pesagens;

    INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao,
                                        sequencial_produto, peso, quantidade, codigo_almoxarifado,
                                        id_parametro_lote, id_linha_producao, data_etiqueta,
                                        usuario_criacao, cancelado, expedido, origem)
    SELECT v_base_cx + seq / 3, lpad((v_base_cx + seq / 3)::text, 8, '0') || '001', dia,
           produto, 20 + (seq % 97) / 10.0, 1, v_almox, lote, linha,
           dia + time '06:00' + (n || ' minutes')::interval, 'operador', 0, 0, 'G'
      FROM g_pes WHERE seq % 3 = 0;

    INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, numero, peso, sequencial_produto,
                                           id_parametro_lote, usuario, data_movimento,
                                           forma_entrada, id_lote_entrada, nome_terminal, banda)
    SELECT ordem, n, 18 + (seq % 113) / 10.0, produto, lote, 'operador',
           dia + time '06:00' + (n || ' minutes')::interval,
           CASE WHEN seq % 3 = 0 THEN 'L' ELSE 'B' END,
           CASE WHEN seq % 3 = 0 THEN v_base_cx + seq / 3 END,
           'ESTACAO-' || (1 + seq % 6), 1 + (seq % 2)::smallint
      FROM g_pes;

    RAISE NOTICE 'Geradas % tabelas OP, % ordens, % caixas e % pesagens.',
        (SELECT count(*) FROM g_tab), (SELECT count(*) FROM g_ord),
        (SELECT count(*) FROM g_pes WHERE seq % 3 = 0), (SELECT count(*) FROM g_pes);
END
$$;

-- Later boxes take their ids from the sequence: move it past the generated ones.
SELECT setval('kaldo_pcp.sq_lote_entrada',
              greatest((SELECT max(id_lote_entrada) FROM kaldo_pcp.lote_entrada),
                       (SELECT last_value FROM kaldo_pcp.sq_lote_entrada))) \g /dev/null

-- Statistics and the visibility map, so the lists plan well at once.
VACUUM ANALYZE kaldo_pcp.tabela_pcp;
VACUUM ANALYZE kaldo_pcp.ordem_producao;
VACUUM ANALYZE kaldo_pcp.lote_entrada;
VACUUM ANALYZE kaldo_pec.pesagem_desossa;
