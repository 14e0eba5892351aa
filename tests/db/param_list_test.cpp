/*
 * Parses small literals with ParamList::fromText and checks what the list answers for names that
 * are present, repeated, empty or absent, and that toText gives the source back.
 */
#include "db/ParamList.h"

#include <gtest/gtest.h>

using namespace desossa::db;

TEST(ParamList, LookupIgnoresCaseAndTakesTheFirstLine) {
    const ParamList list = ParamList::fromText(
        QStringLiteral("LANGUAGE=2\nDEFAULT COMPANY=7\nlanguage=3\nBROKEN\nEMPTY="));
    EXPECT_EQ(list.value(QStringLiteral("LANGUAGE")), QStringLiteral("2"));
    EXPECT_EQ(list.value(QStringLiteral("Language")), QStringLiteral("2"));
    EXPECT_EQ(list.value(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("7"));
    EXPECT_TRUE(list.value(QStringLiteral("BROKEN")).isNull());
    EXPECT_TRUE(list.value(QStringLiteral("MISSING")).isNull());
    // An empty value differs from an absent one: EMPTY= is not null, while BROKEN, without an
    // equals sign, is.
    EXPECT_FALSE(list.value(QStringLiteral("EMPTY")).isNull());
    EXPECT_EQ(list.lines().size(), 5);
}

TEST(ParamList, TextRoundTrip) {
    const QString text = QStringLiteral("A=1\nB=x=y");
    const ParamList list = ParamList::fromText(text);
    EXPECT_EQ(list.toText(), text);
    // The first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(list.value(QStringLiteral("B")), QStringLiteral("x=y"));
    EXPECT_TRUE(ParamList::fromText(QString()).isEmpty());
}
