#include "access/TF_LoginLiberacaoPesagemDesossa.h"
#include "access/TF_VerificaSenha.h"
#include "db/DataModuleLibrary.h"
#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace desossa;

// The demo's supervisor login authenticates through a second session.
class LoginTest : public test::DemoDbFixture {
protected:
    LoginTest() { module.Database1().attach(testDb().connection()); }
    // A closed session leaves the server's list a moment later: wait for the
    // expected count, up to a few seconds.
    int releaseSessions(int expected) {
        int count = -1;
        for (int i = 0; i < 50; ++i) {
            count = sql("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                        "'desossa-liberacao' AND datname = current_database()")
                        .toInt();
            if (count == expected)
                break;
            QTest::qWait(100);
        }
        return count;
    }
    db::TDataModule_Library module;
};

TEST_F(LoginTest, ReleaseLoginAcceptsOnlyTheRightPassword) {
    struct Case {
        const char* user;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"supervisor", "supervisor", true},
        {"supervisor", "SUPERVISOR", true}, // typed in capitals, sent in lower case
        {"supervisor", "errada", false},
        {"ninguem", "supervisor", false}};
    for (const Case& c : cases) {
        test::ScriptedDialogs dialogs;
        QString proposed;
        auto screen = std::make_unique<access::TF_LoginLiberacaoPesagemDesossa>();
        dialogs.answerWindow([&](QDialog& w) {
            auto* user = w.findChild<QLineEdit*>("Edit1");
            proposed = user->text();
            user->setText(c.user);
            QTest::keyClicks(w.findChild<QLineEdit*>("Edit2"), c.typed);
            w.findChild<QPushButton*>("SpeedButton2")->click();
            return w.result();
        });
        screen->showModal();
        EXPECT_EQ(proposed, QStringLiteral("postgres")); // the connection's own user
        EXPECT_EQ(screen->Conected, c.accepted) << c.user << "/" << c.typed;
        EXPECT_EQ(dialogs.shown().size(), 1); // a refusal closes silently
        if (c.accepted) {
            EXPECT_EQ(screen->Username, QStringLiteral("supervisor"));
            EXPECT_EQ(
                screen->UserCode,
                sql("SELECT user_id FROM kaldo.all_users WHERE username = 'supervisor'").toInt());
            EXPECT_EQ(releaseSessions(1), 1); // open while the screen lives
        }
        screen.reset();
        EXPECT_EQ(releaseSessions(0), 0);
    }
}

TEST_F(LoginTest, ReleaseLoginCancelReleasesNothing) {
    test::ScriptedDialogs dialogs;
    access::TF_LoginLiberacaoPesagemDesossa screen;
    dialogs.answerWindow([&](QDialog& w) {
        QTest::keyClicks(w.findChild<QLineEdit*>("Edit2"), "supervisor");
        w.findChild<QPushButton*>("SpeedButton1")->click();
        return w.result();
    });
    EXPECT_EQ(screen.showModal(), ui::mrCancel);
    EXPECT_FALSE(screen.Conected);
    EXPECT_EQ(releaseSessions(0), 0);
}

TEST_F(LoginTest, PasswordCheckRetriesUntilTheRightPasswordAndEscTries) {
    test::ScriptedDialogs dialogs;
    access::TF_VerificaSenha screen;
    bool stayedAfterWrong = false;
    QString proposed;
    dialogs.answerWindow([&](QDialog& w) {
        auto* user = w.findChild<QLineEdit*>("Usuario");
        auto* password = w.findChild<QLineEdit*>("Senha");
        proposed = user->text();
        user->setText("supervisor");
        QTest::keyClick(user, Qt::Key_Return); // upper case, then the password field
        QTest::keyClicks(password, "errada");
        QTest::keyClick(password, Qt::Key_Return);
        stayedAfterWrong = w.isVisible();
        QTest::keyClicks(password, "supervisor");
        QTest::keyClick(password, Qt::Key_Escape); // Esc also tries the login
        return w.result();
    });
    EXPECT_EQ(screen.showModal(), ui::mrOk);
    EXPECT_EQ(proposed, QStringLiteral("POSTGRES"));
    EXPECT_TRUE(stayedAfterWrong);
    EXPECT_TRUE(screen.Conectou);
    EXPECT_EQ(screen.Usuario()->text(), QStringLiteral("SUPERVISOR"));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("Senha e usuário não combinam !"));
}
