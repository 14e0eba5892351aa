/*
 * Checks how the host's command line becomes options and how a connection string, in URI or
 * keyword form, becomes quoted keywords. Both functions return an optional and explain a refusal
 * through the error argument.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

TEST(HostOptions, ParsesOptions) {
    QString error;
    const auto options = parseHostOptions(
        {"--db", "dbname=plant", "--language", "3", "--company", "2", "--non-modal"}, error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->connection, QStringLiteral("dbname=plant"));
    EXPECT_EQ(options->language, 3);
    EXPECT_EQ(options->company, 2);
    EXPECT_FALSE(options->modal);

    EXPECT_FALSE(parseHostOptions({"--language", "two"}, error));
    EXPECT_TRUE(error.contains("--language"));
    EXPECT_FALSE(parseHostOptions({"--bogus"}, error));
    EXPECT_TRUE(error.contains("--bogus"));
    EXPECT_FALSE(parseHostOptions({"--db"}, error));
    // Help yields no options but also no error, which lets a caller tell it from a mistake. The
    // string is reused, so an earlier message must not survive.
    EXPECT_FALSE(parseHostOptions({"--help"}, error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(HostOptions, ConnectionStringsBecomeKeywordsWithoutPasswords) {
    QString error;
    auto kw = connectionKeywords(QStringLiteral("postgresql://op@db.plant:6543/kaldo"), error);
    ASSERT_TRUE(kw) << error.toStdString();
    EXPECT_TRUE(kw->contains("host='db.plant'"));
    EXPECT_TRUE(kw->contains("port='6543'"));
    EXPECT_TRUE(kw->contains("dbname='kaldo'"));
    EXPECT_TRUE(kw->contains("user='op'"));

    // The value is it's; its quote must be escaped again on output.
    kw = connectionKeywords(QStringLiteral("host=/tmp/x dbname='it\\'s'"), error);
    ASSERT_TRUE(kw) << error.toStdString();
    EXPECT_TRUE(kw->contains("dbname='it\\'s'"));

    // Empty input is no failure: the optional holds an empty string.
    EXPECT_EQ(connectionKeywords(QString(), error), QString());

    for (const char* withPassword : {"dbname=x password=secret", "postgresql://op:secret@h/db"}) {
        error.clear();
        EXPECT_FALSE(connectionKeywords(QString::fromLatin1(withPassword), error));
        EXPECT_TRUE(error.contains("PGPASSWORD"));
        EXPECT_FALSE(error.contains("secret"));
    }
    EXPECT_FALSE(connectionKeywords(QStringLiteral("nonsense"), error));
}
