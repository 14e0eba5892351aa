/*
 * Takes a snapshot of the database objects in the schemas whose name starts with kaldo and works
 * out what differs between two snapshots. The query gives three texts a row: a type, a name and a
 * value that describes the object. Catalogo::de folds the rows into a map keyed by type and name;
 * compara walks both maps, lists additions, changes and removals, and sets aside those that touch
 * the plant's own objects. Both snapshots must be read under the same search_path, or one object
 * would get two different keys.
 */
#include "CatalogoModulo.h"

using namespace Qt::StringLiterals;

namespace desossa::upgrade {

// Names come out qualified: the caller reads this under search_path = pg_catalog.
const char* const Catalogo::consulta = R"(
WITH esquemas AS (SELECT oid FROM pg_namespace WHERE nspname LIKE 'kaldo%'),
relacoes AS (
    SELECT c.oid, c.relkind, c.relacl,
           CASE WHEN c.relkind IN ('r', 'p') THEN 'tabela'
                WHEN c.relkind IN ('v', 'm') THEN 'visão'
                WHEN c.relkind = 'S' THEN 'sequência'
                ELSE 'índice' END AS tipo
      FROM pg_class c
     WHERE c.relnamespace IN (SELECT oid FROM esquemas)
       AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'i'))
SELECT r.tipo, r.oid::regclass::text,
       CASE WHEN r.relkind = 'i' THEN pg_get_indexdef(r.oid)
            WHEN r.relkind IN ('v', 'm') THEN md5(pg_get_viewdef(r.oid))
            ELSE '' END
  FROM relacoes r
UNION ALL
SELECT 'direitos', r.tipo || ' ' || r.oid::regclass::text, coalesce(r.relacl::text, '')
  FROM relacoes r WHERE r.relkind <> 'i'
UNION ALL
SELECT 'coluna', a.attrelid::regclass::text || '.' || a.attname,
       format_type(a.atttypid, a.atttypmod)
       || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END
       || coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '')
  FROM pg_attribute a
  JOIN relacoes r ON r.oid = a.attrelid AND r.relkind IN ('r', 'p', 'v', 'm')
  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
 WHERE a.attnum > 0 AND NOT a.attisdropped
UNION ALL
SELECT 'restrição', c.conrelid::regclass::text || '.' || c.conname, pg_get_constraintdef(c.oid)
  FROM pg_constraint c
 WHERE c.connamespace IN (SELECT oid FROM esquemas) AND c.conrelid <> 0
UNION ALL
SELECT 'função', p.oid::regprocedure::text, md5(pg_get_functiondef(p.oid))
  FROM pg_proc p
 WHERE p.pronamespace IN (SELECT oid FROM esquemas) AND p.prokind IN ('f', 'p')
UNION ALL
SELECT 'direitos', 'função ' || p.oid::regprocedure::text, coalesce(p.proacl::text, '')
  FROM pg_proc p
 WHERE p.pronamespace IN (SELECT oid FROM esquemas) AND p.prokind IN ('f', 'p')
UNION ALL
SELECT 'gatilho', t.tgrelid::regclass::text || '.' || t.tgname,
       pg_get_triggerdef(t.oid) || ' ' || t.tgenabled::text
  FROM pg_trigger t
  JOIN pg_class c ON c.oid = t.tgrelid
 WHERE c.relnamespace IN (SELECT oid FROM esquemas) AND NOT t.tgisinternal
UNION ALL
SELECT 'direitos', 'esquema ' || n.nspname, coalesce(n.nspacl::text, '')
  FROM pg_namespace n WHERE n.oid IN (SELECT oid FROM esquemas)
UNION ALL
SELECT 'papel', rolname, '' FROM pg_roles WHERE rolname = 'kaldo_user'
)";

namespace {

// Rights, indexes, functions and triggers are not among these, so a change to them is listed but
// not forbidden. Tables and sequences have an empty value in the query, so for them only a removal
// can count as forbidden.
bool daPlanta(const QString& tipo) {
    return tipo == u"tabela" || tipo == u"coluna" || tipo == u"restrição" || tipo == u"sequência"
           || tipo == u"visão";
}

// A type is one word, so the first space ends it: "coluna kaldo.x.peso" gives "coluna".
QString tipoDe(const QString& chave) {
    return chave.section(u' ', 0, 0);
}
// Later spaces stay in the name: "direitos tabela kaldo.x" gives "tabela kaldo.x".
QString nomeDe(const QString& chave) {
    return chave.section(u' ', 1);
}

} // namespace

// PQgetvalue gives an empty string for a null, so the rows need no null test. The result stays the
// caller's to clear.
Catalogo Catalogo::de(const PGresult* r) {
    Catalogo c;
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString tipo = QString::fromUtf8(PQgetvalue(r, i, 0));
        const QString nome = QString::fromUtf8(PQgetvalue(r, i, 1));
        c.objetos.insert(tipo + u' ' + nome, QString::fromUtf8(PQgetvalue(r, i, 2)));
        if (tipo == u"tabela" || tipo == u"visão")
            c.relacoes << nome;
    }
    return c;
}

// Additions and changes come first, in key order because a QMap is sorted; removals follow them.
Mudancas compara(const Catalogo& antes, const Catalogo& depois) {
    Mudancas m;
    // A new table's columns and keys come with it; its rights are listed.
    auto relacaoNova = [&](const QString& chave) {
        // Names of columns and constraints read schema.relation.name, so their first two parts are
        // the relation: kaldo.x.peso gives kaldo.x. Other types leave relacao empty and are not
        // skipped.
        const QString tipo = tipoDe(chave);
        QString relacao;
        if (tipo == u"coluna" || tipo == u"restrição")
            relacao = nomeDe(chave).section(u'.', 0, 1);
        return !relacao.isEmpty() && depois.relacoes.contains(relacao)
               && !antes.relacoes.contains(relacao);
    };
    for (auto it = depois.objetos.cbegin(); it != depois.objetos.cend(); ++it) {
        const auto velho = antes.objetos.constFind(it.key());
        if (velho == antes.objetos.cend()) {
            if (relacaoNova(it.key()))
                continue;
            // Empty rights on a new object mean it has the server's defaults, so there is nothing
            // to report.
            if (tipoDe(it.key()) != u"direitos")
                m.linhas << u"+ "_s + it.key();
            else if (!it.value().isEmpty())
                m.linhas << u"+ %1: %2"_s.arg(it.key(), it.value());
        } else if (velho.value() != it.value()) {
            // The arg call with several strings replaces them in one pass, so a percent sign
            // inside a rights text is not taken for a placeholder.
            if (tipoDe(it.key()) == u"direitos")
                m.linhas << u"~ %1: %2 -> %3"_s.arg(it.key(), velho.value(), it.value());
            else
                m.linhas << u"~ "_s + it.key();
            // Copies the line just added, so this has to come after it.
            if (daPlanta(tipoDe(it.key())))
                m.proibidas << m.linhas.constLast();
        }
    }
    // Nothing is folded here: a dropped table gives a line for itself and one for each of its
    // columns, constraints and rights.
    for (auto it = antes.objetos.cbegin(); it != antes.objetos.cend(); ++it) {
        if (!depois.objetos.contains(it.key())) {
            m.linhas << u"- "_s + it.key();
            if (daPlanta(tipoDe(it.key())))
                m.proibidas << m.linhas.constLast();
        }
    }
    return m;
}

} // namespace desossa::upgrade
