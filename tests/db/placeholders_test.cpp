/*
 * Runs a table of SQL texts through toPositional and compares both results: the rewritten text and
 * the names that stand behind its $n parameters.
 */
#include "db/Placeholders.h"

#include <gtest/gtest.h>

using namespace desossa::db;

TEST(Placeholders, RewritesNamesAndLeavesTheRestAlone) {
    struct Case {
        const char* sql;
        const char* expected;
        // Upper case, without repeats, in order of first use: :A, :b, :a gives A, B, so both
        // spellings of a become $1.
        QStringList names;
    };
    // Colons in quotes, comments, dollar-quoted bodies, casts and := stay; a doubled quote does
    // not end its literal.
    const Case cases[] = {
        {"select :A, :b, :a", "select $1, $2, $1", {"A", "B"}},
        {"where x = :1", "where x = $1", {"1"}},
        {"select x::numeric from t where y = :Y", "select x::numeric from t where y = $1", {"Y"}},
        {"select ':NAO' , \":nao\" from t where a=:SIM",
         "select ':NAO' , \":nao\" from t where a=$1",
         {"SIM"}},
        {"select 'it''s :X' || :Y", "select 'it''s :X' || $1", {"Y"}},
        {"select 1 -- :X\n, :Y", "select 1 -- :X\n, $1", {"Y"}},
        {"select /*PRG #5107*/ :X", "select /*PRG #5107*/ $1", {"X"}},
        {"do $$ begin v := :x; end $$", "do $$ begin v := :x; end $$", {}},
        {"select to_char(d, 'HH24:MI') from t where id = :ID_ORDEM_PRODUCAO",
         "select to_char(d, 'HH24:MI') from t where id = $1",
         {"ID_ORDEM_PRODUCAO"}},
        {"a := b", "a := b", {}},
    };
    for (const Case& c : cases) {
        const PositionalStatement out = toPositional(QString::fromUtf8(c.sql));
        EXPECT_EQ(QString::fromUtf8(out.text), QString::fromUtf8(c.expected)) << c.sql;
        EXPECT_EQ(out.names, c.names) << c.sql;
    }
}
