-- Demo plant: the people. Two demo logins of the database server, members of
-- the application role kaldo_user:
--   operador / operador      weighs at the station: manual and reader weighing,
--                            automatic confirmation; no second copies; may not
--                            delete on the maintenance screens
--   supervisor / supervisor  releases operations (closing orders by hand,
--                            second copies of labels) and may do everything
-- The cluster administrator (postgres), as whom the demo script connects, gets
-- the supervisor's rights in the plant. Roles belong to the whole server, so a
-- login that already exists keeps its password; it only gets LOGIN and the
-- membership of kaldo_user.
BEGIN;

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES ('operador', 'operador'), ('supervisor', 'supervisor')) AS t(login, senha)
    LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = r.login) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE kaldo_user', r.login, r.senha);
            EXCEPTION WHEN duplicate_object THEN
                NULL; -- created at the same moment by another load
            END;
        END IF;
        IF NOT (SELECT rolcanlogin FROM pg_roles WHERE rolname = r.login) THEN
            EXECUTE format('ALTER ROLE %I LOGIN', r.login);
        END IF;
        IF NOT EXISTS (SELECT 1
                         FROM pg_auth_members m
                         JOIN pg_roles g ON g.oid = m.roleid
                         JOIN pg_roles u ON u.oid = m.member
                        WHERE g.rolname = 'kaldo_user' AND u.rolname = r.login) THEN
            EXECUTE format('GRANT kaldo_user TO %I', r.login);
        END IF;
    END LOOP;
END
$$;

-- Companies each login may work for.
INSERT INTO kaldo.usuario_empresa (usuario, codigo_empresa) VALUES
    ('operador', 1),
    ('supervisor', 1),
    ('postgres', 1)
ON CONFLICT DO NOTHING;

-- The operator may not delete on the maintenance screens (no row: no limits).
INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete)
VALUES ('operador', 0, 0, 1)
ON CONFLICT DO NOTHING;

-- Employees and their deboning permissions, found by their login.
INSERT INTO kaldo_rh.funcionario (id_funcionario, username, nome, permite_pesagem_desossa_manual,
                                  permitir_pesagem_desossa_aut, pesagem_desossa_manual,
                                  pesagem_desossa_leitor, permite_impressao_2_via) VALUES
    (1, 'operador', 'João Operador da Silva', 1, 1, 1, 1, 0),
    (2, 'supervisor', 'Maria Supervisora Souza', 1, 1, 1, 1, 1),
    (3, 'postgres', 'Administrador do Sistema', 1, 1, 1, 1, 1)
ON CONFLICT DO NOTHING;

SELECT setval('kaldo_rh.sq_funcionario',
              greatest(100, (SELECT max(id_funcionario) FROM kaldo_rh.funcionario),
                       (SELECT last_value FROM kaldo_rh.sq_funcionario)));

COMMIT;
