-- ===========================================================================
-- Edits of the label layouts
-- ===========================================================================
-- A station keeps a label layout once it used it, and asks with each label's
-- data whether the layout was edited since: a number per layout that goes up
-- with every edit of its data query, templates or activity and of its records
-- and fields. The day of its last use, written on every print, is no edit.

CREATE TABLE IF NOT EXISTS kaldo_ven.layout_exp_edicao (
    id_layout_exp bigint PRIMARY KEY,
    edicao        bigint NOT NULL DEFAULT 0
);

CREATE OR REPLACE FUNCTION kaldo_ven.layout_exp_edicao_conta(p_ids bigint[]) RETURNS void
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO kaldo_ven.layout_exp_edicao AS e (id_layout_exp, edicao)
    SELECT DISTINCT i, 1 FROM unnest(p_ids) i WHERE i IS NOT NULL
        ON CONFLICT (id_layout_exp) DO UPDATE SET edicao = e.edicao + 1
$$;

CREATE OR REPLACE FUNCTION kaldo_ven.layout_exp_editado() RETURNS trigger
    LANGUAGE plpgsql
    SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    v_antes  bigint;
    v_depois bigint;
BEGIN
    IF TG_TABLE_NAME = 'layout_exp_campo' THEN
        IF TG_OP <> 'INSERT' THEN
            SELECT r.id_layout_exp INTO v_antes FROM kaldo_ven.layout_exp_registro r
             WHERE r.id_layout_exp_registro = OLD.id_layout_exp_registro;
        END IF;
        IF TG_OP <> 'DELETE' THEN
            SELECT r.id_layout_exp INTO v_depois FROM kaldo_ven.layout_exp_registro r
             WHERE r.id_layout_exp_registro = NEW.id_layout_exp_registro;
        END IF;
    ELSE
        IF TG_OP <> 'INSERT' THEN
            v_antes := OLD.id_layout_exp;
        END IF;
        IF TG_OP <> 'DELETE' THEN
            v_depois := NEW.id_layout_exp;
        END IF;
    END IF;
    PERFORM kaldo_ven.layout_exp_edicao_conta(ARRAY[v_antes, v_depois]);
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER layout_exp_editado
    AFTER INSERT OR DELETE OR UPDATE OF id_layout_exp, sql, ativo, novo_layout, layout_etiqueta,
                                        layout_etiqueta_300dpi, layout_etiqueta_600dpi
    ON kaldo_ven.layout_exp FOR EACH ROW EXECUTE FUNCTION kaldo_ven.layout_exp_editado();
CREATE OR REPLACE TRIGGER layout_exp_registro_editado
    AFTER INSERT OR DELETE OR UPDATE
    ON kaldo_ven.layout_exp_registro FOR EACH ROW EXECUTE FUNCTION kaldo_ven.layout_exp_editado();
CREATE OR REPLACE TRIGGER layout_exp_campo_editado
    AFTER INSERT OR DELETE OR UPDATE
    ON kaldo_ven.layout_exp_campo FOR EACH ROW EXECUTE FUNCTION kaldo_ven.layout_exp_editado();
ALTER TABLE kaldo_ven.layout_exp ENABLE ALWAYS TRIGGER layout_exp_editado;
ALTER TABLE kaldo_ven.layout_exp_registro ENABLE ALWAYS TRIGGER layout_exp_registro_editado;
ALTER TABLE kaldo_ven.layout_exp_campo ENABLE ALWAYS TRIGGER layout_exp_campo_editado;
