-- Label layouts; the module stamps the day a layout was last used.
CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp (
    id_layout_exp    bigint       PRIMARY KEY,
    descricao        varchar(100) NOT NULL,
    data_utilizacao  timestamp(0)
);
ALTER TABLE kaldo_ven.layout_exp
    ADD COLUMN IF NOT EXISTS prefixo                varchar(20),
    ADD COLUMN IF NOT EXISTS extensao               varchar(10),
    ADD COLUMN IF NOT EXISTS tipo                   varchar(10),
    ADD COLUMN IF NOT EXISTS id_idioma              bigint,
    -- The label's data query, with :NAME parameters.
    ADD COLUMN IF NOT EXISTS sql                    text,
    -- 0 or null = inactive.
    ADD COLUMN IF NOT EXISTS ativo                  smallint DEFAULT 1,
    -- 1 = printer template with <<COLUMN>> placeholders; 0 or null = record layout.
    ADD COLUMN IF NOT EXISTS novo_layout            smallint DEFAULT 0,
    -- Printer templates for 203, 300 and 600 dpi printers.
    ADD COLUMN IF NOT EXISTS layout_etiqueta        text,
    ADD COLUMN IF NOT EXISTS layout_etiqueta_300dpi text,
    ADD COLUMN IF NOT EXISTS layout_etiqueta_600dpi text;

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
