-- Company-wide settings of the plant system: a single row.
CREATE TABLE IF NOT EXISTS kaldo.config_kaldo (
    id integer PRIMARY KEY DEFAULT 1 CHECK (id = 1)
);
ALTER TABLE kaldo.config_kaldo
    ADD COLUMN IF NOT EXISTS utiliza_rendimento smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS versao_controle_estoque smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS arquivo_balanca_desossa varchar(255),
    ADD COLUMN IF NOT EXISTS imprimir_etq_quarteio smallint,
    ADD COLUMN IF NOT EXISTS gerar_estoque_abate char(1);
