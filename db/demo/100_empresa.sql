-- Demo plant: the company and its settings.
--
-- The demo plant works in yield mode (utiliza_rendimento = 1: every weighing
-- belongs to a lot of the OP table's family, and orders can be closed by hand
-- with a supervisor's release), with stock control version 1, prints its own
-- quarter labels and generates stock at slaughter ('X': products with an
-- automatic-quartering rule are quartered at the station). Its production,
-- livestock and sales parameters are in 130_linhas_estacoes.sql.
BEGIN;

INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social, sif)
VALUES (1, 'Frigorífico Vale Verde Ltda', '1234')
ON CONFLICT (codigo_empresa) DO UPDATE
   SET razao_social = EXCLUDED.razao_social,
       sif = coalesce(kaldo_fis.empresa.sif, EXCLUDED.sif);

INSERT INTO kaldo.config_kaldo (id, utiliza_rendimento, versao_controle_estoque,
                                arquivo_balanca_desossa, imprimir_etq_quarteio, gerar_estoque_abate)
VALUES (1, 1, 1, NULL, 1, 'X')
ON CONFLICT (id) DO NOTHING;

INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao)
VALUES (1, 'Etiqueta de caixa - desossa')
ON CONFLICT (id_layout_exp) DO NOTHING;

COMMIT;
