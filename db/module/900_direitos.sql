-- What the application role may do with what the module adds. The plant's
-- own tables keep the rights the plant gave; this grants nothing on them.
DO $$
DECLARE
    s text;
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'kaldo_user') THEN
        CREATE ROLE kaldo_user NOLOGIN;
    END IF;
    FOREACH s IN ARRAY ARRAY['kaldo', 'kaldo_pcp', 'kaldo_pec', 'kaldo_ven', 'kaldo_mat',
                             'kaldo_fis', 'kaldo_rh'] LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO kaldo_user', s);
    END LOOP;
END
$$;

GRANT EXECUTE ON FUNCTION kaldo.exige_linhas(bigint, bigint, text),
                          kaldo.trava_transacao(text),
                          kaldo_pec.pkg_pesagem_desossa_trava_numeracao(numeric),
                          kaldo_pcp.pkg_lote_agrupado_trava_lote(text, numeric, text),
                          kaldo_pcp.pkg_lote_agrupado_trava_caixas(bigint[], numeric),
                          kaldo_pcp.pkg_lote_agrupado_junta_lote_entrada(bigint[], numeric, numeric),
                          kaldo_ven.pkg_item_recepcao_produto_gera_lote_entrada(numeric, kaldo_pcp.lote_entrada),
                          kaldo_ven.pkg_lote_agrupado_junta_itens_recepcao(bigint[], numeric, numeric)
    TO kaldo_user;

-- The weighed totals follow the weighings through their triggers alone.
GRANT SELECT ON kaldo_pec.pesagem_desossa_total TO kaldo_user;
REVOKE INSERT, UPDATE, DELETE ON kaldo_pec.pesagem_desossa_total FROM kaldo_user;
REVOKE EXECUTE ON FUNCTION kaldo_pec.pesagem_desossa_total_refaz() FROM PUBLIC, kaldo_user;

-- So do the edit counts of the label layouts.
GRANT SELECT ON kaldo_ven.layout_exp_edicao TO kaldo_user;
REVOKE INSERT, UPDATE, DELETE ON kaldo_ven.layout_exp_edicao FROM kaldo_user;
REVOKE EXECUTE ON FUNCTION kaldo_ven.layout_exp_edicao_conta(bigint[]) FROM PUBLIC, kaldo_user;
