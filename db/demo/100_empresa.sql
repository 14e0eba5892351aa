-- Demo plant: the company and its settings.
INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social)
VALUES (1, 'Frigorífico Vale Verde Ltda')
ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social;

INSERT INTO kaldo.config_kaldo (id, utiliza_rendimento, versao_controle_estoque)
VALUES (1, 0, 1)
ON CONFLICT (id) DO NOTHING;

INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao)
VALUES (1, 'Etiqueta de caixa - desossa')
ON CONFLICT (id_layout_exp) DO NOTHING;
