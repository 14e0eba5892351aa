-- Companies and the company the session works for.
CREATE TABLE IF NOT EXISTS kaldo_fis.empresa (
    codigo_empresa integer      PRIMARY KEY,
    razao_social   varchar(100) NOT NULL,
    logotipo       bytea
);
ALTER TABLE kaldo_fis.empresa
    -- Federal inspection (SIF) number printed on the labels.
    ADD COLUMN IF NOT EXISTS sif varchar(10);

CREATE OR REPLACE FUNCTION kaldo.pkg_kaldo_set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE plpgsql
AS $$
BEGIN
    IF p_empresa IS NULL
       OR NOT EXISTS (SELECT 1 FROM kaldo_fis.empresa WHERE codigo_empresa = p_empresa) THEN
        RAISE EXCEPTION 'Empresa % não cadastrada.', coalesce(p_empresa::text, '(nula)')
            USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM set_config('kaldo.empresa', p_empresa::integer::text, false);
END
$$;

CREATE OR REPLACE FUNCTION kaldo.pkg_kaldo_get_empresa() RETURNS integer
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v text := current_setting('kaldo.empresa', true);
BEGIN
    IF v IS NULL OR v = '' THEN
        RAISE EXCEPTION 'Empresa da sessão não definida.'
            USING ERRCODE = 'no_data_found',
                  HINT = 'Chame kaldo.pkg_kaldo_set_empresa ao abrir a sessão.';
    END IF;
    RETURN v::integer;
END
$$;
