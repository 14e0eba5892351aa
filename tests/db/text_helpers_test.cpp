/*
 * Checks the text helpers of the db layer by feeding them literal inputs and comparing the
 * returned or modified string. No database is opened, and the tests share no state. Three of the
 * helpers return their result, while SubstituiNaLista changes the statement passed to it in place.
 */
#include "db/Dataset.h"
#include "db/TextHelpers.h"

#include <gtest/gtest.h>

using namespace desossa::db;

TEST(HexParaTexto, ReadsUtf16LittleEndianPairs) {
    struct Case {
        const char* hex;
        QString expected;
    };
    // Four hex digits make one character, low byte first: "AC20" is the bytes AC and 20, read as
    // 0x20AC. An incomplete group at the end is dropped.
    const Case cases[] = {
        {"4100", QStringLiteral("A")},
        {"41004200", QStringLiteral("AB")},
        {"410042", QStringLiteral("A")},  // trailing odd byte ignored
        {"41004", QStringLiteral("A")},   // trailing odd digit ignored
        {"e900", QString(QChar(0x00E9))}, // lower-case digits
        {"E900", QString(QChar(0x00E9))},
        {"AC20", QString(QChar(0x20AC))}, // euro sign, high byte second
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexParaTexto(QString::fromLatin1(c.hex)), c.expected) << c.hex;
}

TEST(SubstituiTexto, ReplacesLeftToRightWithoutOverlap) {
    // The search goes on behind each match: "aa" at the start becomes "b", and the single "a" left
    // over cannot match again.
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), QStringLiteral("ba"));
    EXPECT_EQ(SubstituiTexto("Lote lote", "lote", "X"), QStringLiteral("Lote X"));
    EXPECT_EQ(SubstituiTexto("abc", "", "X"), QStringLiteral("abc"));
    EXPECT_EQ(SubstituiTexto(":A and :A", ":A", ":B"), QStringLiteral(":B and :B"));
}

TEST(SubstituiNaLista, AppliesToEveryLineOfTheStatement) {
    QString sql = QStringLiteral("SELECT #COL#\nFROM t\nWHERE #COL# = 1");
    SubstituiNaLista(sql, QStringLiteral("#COL#"), QStringLiteral("x"));
    EXPECT_EQ(sql, QStringLiteral("SELECT x\nFROM t\nWHERE x = 1"));
}

TEST(NomeEstacao, ChoosesClientOrComputerName) {
    struct Case {
        std::optional<QString> client;
        QString expected;
    };
    const QString computer = QStringLiteral("balanca-07");
    // The tests for a usable name look at the trimmed text, so " ab " falls back although it has
    // four characters. An accepted name keeps its blanks and is only upper-cased, as " DESOSSA01 "
    // shows.
    const Case cases[] = {
        {std::nullopt, QStringLiteral("BALANCA-07")},
        {QString(), QStringLiteral("BALANCA-07")},
        {QStringLiteral("   "), QStringLiteral("BALANCA-07")},
        {QStringLiteral("Console"), QStringLiteral("BALANCA-07")},
        {QStringLiteral(" Console "), QStringLiteral("BALANCA-07")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("BALANCA-07")},
        {QStringLiteral("abc"), QStringLiteral("BALANCA-07")},
        {QStringLiteral(" ab "), QStringLiteral("BALANCA-07")},
        {QStringLiteral("desk?01"), QStringLiteral("BALANCA-07")},
        {QStringLiteral("desk") + QChar(0x00FF), QStringLiteral("BALANCA-07")},
        {QStringLiteral("abcd"), QStringLiteral("ABCD")},
        {QStringLiteral(" desossa01 "), QStringLiteral(" DESOSSA01 ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nomeEstacao(c.client, computer), c.expected)
            << c.client.value_or("<unset>").toStdString();
}
