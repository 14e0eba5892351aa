-- Demo plant: catalogues that everything else points at. Warehouses and their
-- addresses, stock movement types, cold chambers, packagings, product lines,
-- origins and process steps of production orders, cattle classification,
-- block reasons, industrial containers, second-copy reasons, scale models and
-- production places. Fixed keys; loading again changes nothing.
BEGIN;

-- Warehouses ------------------------------------------------------------------
-- 10 raw-material chamber, 20 deboning production, 30 industrialised
-- production, 90 the store that receives returned goods (quality control).
INSERT INTO kaldo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome, devolucao) VALUES
    (10, 1, 'Câmara de Matéria-Prima', 0),
    (20, 1, 'Produção Desossa', 0),
    (30, 1, 'Produção Industrializados', 0),
    (90, 1, 'Devolução - Controle de Qualidade', 1)
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_mat.endereco_almoxarifado
       (id_endereco_almoxarifado, codigo_almoxarifado, descricao, busca) VALUES
    (101, 10, 'Câmara 1 - Rua A (caixas)', 'C1-A'),
    (102, 10, 'Câmara 1 - Trilho de quartos', 'C1-T'),
    (103, 10, 'Câmara 1 - Rua B (pallets)', 'C1-B'),
    (201, 20, 'Desossa - Doca 1', 'D-01'),
    (202, 20, 'Desossa - Doca 2 (exportação)', 'D-02'),
    (203, 20, 'Desossa - Estoque de retorno', 'D-03'),
    (301, 30, 'Industrializados - Túnel de congelamento', 'I-01'),
    (302, 30, 'Industrializados - Expedição', 'I-02'),
    (901, 90, 'Devolução - Box 1', 'Q-01')
ON CONFLICT DO NOTHING;

-- Stock movement types: especie_relacionada is the kind a box of the type
-- must carry (the on-line accounting refuses any other).
INSERT INTO kaldo_mat.tipo_movimentacao (id_tipo_movimentacao, descricao, especie_relacionada) VALUES
    (1, 'Entrada de produção', 'PRO'),
    (2, 'Entrada de quarteio', 'QUA'),
    (3, 'Retorno de matéria-prima da desossa', 'RET'),
    (4, 'Devolução de cliente', 'DEV'),
    (5, 'Recepção de matéria-prima', 'REC'),
    (6, 'Entrada de subproduto', 'CAP')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_mat.camara (id_camara, numero, descricao) VALUES
    (1, 1, 'Câmara de Maturação'),
    (2, 2, 'Câmara de Resfriamento Rápido')
ON CONFLICT DO NOTHING;

-- Packagings and product lines -----------------------------------------------
INSERT INTO kaldo_ven.embalagem (id_embalagem, descricao, peso) VALUES
    (1, 'Caixa de papelão 30 kg', 1.200),
    (2, 'Saco plástico a vácuo', 0.050),
    (3, 'Sem embalagem', 0.000),
    (4, 'Caixa plástica retornável', 2.100)
ON CONFLICT DO NOTHING;

-- Origin 'T' marks the carcass (tendal) line.
INSERT INTO kaldo_ven.linha (id_linha, descricao, origem) VALUES
    (1, 'Carcaças e meias-carcaças', 'T'),
    (2, 'Quartos e cortes primários', 'D'),
    (3, 'Cortes bovinos embalados', 'D'),
    (4, 'Industrializados', 'I'),
    (5, 'Subprodutos', 'S')
ON CONFLICT DO NOTHING;

-- Production orders: origins and process steps ---------------------------------
INSERT INTO kaldo_pcp.procedencia (id_procedencia, descricao) VALUES
    (1, 'Abate próprio'),
    (2, 'Recepção de terceiros'),
    (3, 'Produção interna')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.processo (id_processo, descricao) VALUES
    (1, 'Moagem'),
    (2, 'Mistura e tempero'),
    (3, 'Formatação e congelamento')
ON CONFLICT DO NOTHING;

-- Cattle classification ---------------------------------------------------------
INSERT INTO kaldo_pec.especie_gado (id_especie_gado, descricao) VALUES
    (1, 'Bovino - Macho'),
    (2, 'Bovino - Fêmea'),
    (3, 'Bubalino')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.tipificacao_gado (id_tipificacao_gado, descricao, desconto, sigla) VALUES
    (1, 'Macho castrado', 0.000, 'C'),
    (2, 'Macho inteiro', 1.500, 'M'),
    (3, 'Novilha', 0.000, 'N'),
    (4, 'Vaca', 3.500, 'F')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (1, 'Padrão'),
    (2, 'Especial (acabamento uniforme)'),
    (3, 'DFD - corte escuro')
ON CONFLICT DO NOTHING;

-- Age classes by dentition, in months.
INSERT INTO kaldo_pec.idade (id_idade, meses_inicio, meses_fim) VALUES
    (1, 0, 12),
    (2, 13, 24),
    (3, 25, 36),
    (4, 37, 48),
    (5, 49, 120)
ON CONFLICT DO NOTHING;

-- Slaughter day codes printed on labels (day of the year of the slaughter).
INSERT INTO kaldo_pec.dia (id_dia, numero_dia) VALUES
    (1, to_char(current_date - 2, 'DDD')),
    (2, to_char(current_date - 1, 'DDD'))
ON CONFLICT DO NOTHING;

-- Blocks of boxes ------------------------------------------------------------------
INSERT INTO kaldo_pcp.setor_industria (codigo_setor, descricao) VALUES
    (1, 'Controle de Qualidade'),
    (2, 'Inspeção Federal (SIF)')
ON CONFLICT DO NOTHING;

INSERT INTO kaldo_pcp.motivo_bloqueio (codigo_motivo_bloqueio, descricao) VALUES
    (1, 'Temperatura acima do padrão'),
    (2, 'Suspeita de contaminação'),
    (3, 'Aguardando laudo laboratorial')
ON CONFLICT DO NOTHING;

-- Industrial containers (peso = the container's own weight).
INSERT INTO kaldo_pcp.recipiente_industrial (id_recipiente_industrial, codigo, descricao, peso) VALUES
    (1, 10, 'Carrinho inox 200 L', 38.500),
    (2, 20, 'Caixa plástica vazada 60 L', 2.100),
    (3, 30, 'Tambor plástico 100 L', 6.800)
ON CONFLICT DO NOTHING;

-- Reasons for printing a label again (0 means none, so codes start at 1).
INSERT INTO kaldo_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES
    (1, 'Etiqueta danificada'),
    (2, 'Etiqueta ilegível (código de barras)'),
    (3, 'Etiqueta extraviada'),
    (4, 'Reembalagem da caixa')
ON CONFLICT DO NOTHING;

-- Scale models: 'G' reads any fixed-position frame through the generic parser;
-- the others are the fixed routines of their models.
INSERT INTO kaldo_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
                               posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES
    (1, 'GENERICA', 'G', 0, NULL, NULL),
    (2, 'TOLEDO', 'F', 0, NULL, NULL),
    (3, 'LIDER', 'F', 0, NULL, NULL),
    (4, 'DIGITRON', 'F', 0, NULL, NULL)
ON CONFLICT DO NOTHING;

-- Production places (used when the company works per place).
INSERT INTO kaldo_pcp.local_producao (id_local_producao, descricao) VALUES
    (1, 'Sala de desossa 1'),
    (2, 'Sala de desossa 2 (exportação)'),
    (3, 'Sala de industrializados')
ON CONFLICT DO NOTHING;

-- Keys drawn from sequences later must not collide with the fixed ones.
SELECT setval('kaldo_mat.sq_tipo_movimentacao',
              greatest(100, (SELECT max(id_tipo_movimentacao) FROM kaldo_mat.tipo_movimentacao),
                       (SELECT last_value FROM kaldo_mat.sq_tipo_movimentacao)));

COMMIT;
