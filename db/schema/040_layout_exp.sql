-- Label layouts; the module stamps the day a layout was last used.
CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp (
    id_layout_exp    integer      PRIMARY KEY,
    descricao        varchar(100) NOT NULL,
    data_utilizacao  timestamp(0)
);

CREATE OR REPLACE FUNCTION kaldo_ven.pkg_layout_exp_setar_data_utilizacao(p_id_layout_exp numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    UPDATE kaldo_ven.layout_exp
       SET data_utilizacao = kaldo.sysdate()
     WHERE id_layout_exp = p_id_layout_exp;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Layout % não cadastrado.', p_id_layout_exp USING ERRCODE = 'no_data_found';
    END IF;
END
$$;
