#include "access/TF_LoginLiberacaoPesagemDesossa.h"
#include "access/TF_VerificaSenha.h"
#include "db/DataModuleLibrary.h"
#include "db/Query.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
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

// What a supervisor, or an operator trying to pass for one, can type. Only a
// password the server itself checked releases anything: not a login the
// server lets in without one, not an empty password that libpq would fill
// from the environment or a password file.
TEST_F(LoginTest, ReleaseLoginAcceptsOnlyAPasswordTheServerChecked) {
    QTemporaryDir home;
    const QString passfile = home.filePath(QStringLiteral("pgpass"));
    {
        QFile f(passfile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("*:*:*:supervisor:supervisor\n*:*:*:operador:operador\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    struct Case {
        const char* user;
        const char* typed;
        const char* environment; // set while the login is tried
        bool accepted;
    };
    const Case cases[] = {
        {"supervisor", "supervisor", nullptr, true},
        {"supervisor", "SUPERVISOR", nullptr, true}, // typed in capitals, sent in lower case
        {"SUPERVISOR", "supervisor", nullptr, true}, // the name in capitals, too
        {"supervisor", "errada", nullptr, false},
        {"ninguem", "supervisor", nullptr, false},
        {"postgres", "qualquer", nullptr, false}, // let in without a password
        {"supervisor", "", "PGPASSWORD=supervisor", false},
        {"supervisor", "", "PGPASSFILE", false},
        {"supervisor", "errada", "PGPASSFILE", false},
        {"supervisor", "supervisor", "PGSSLMODE=require", true}, // the main session's sslmode
    };
    for (const Case& c : cases) {
        const QByteArray env = c.environment ? QByteArray(c.environment) : QByteArray();
        const QByteArray name = env.split('=').value(0);
        if (name == "PGPASSFILE")
            qputenv(name, passfile.toLocal8Bit());
        else if (!name.isEmpty())
            qputenv(name, env.split('=').value(1));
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
        EXPECT_EQ(screen->showModal(), ui::mrOk);
        if (!name.isEmpty())
            qunsetenv(name);
        const std::string label = std::string(c.user) + "/" + c.typed + " " + env.toStdString();
        EXPECT_EQ(proposed, QStringLiteral("postgres")); // the connection's own user
        EXPECT_EQ(screen->Conected, c.accepted) << label;
        EXPECT_EQ(dialogs.shown().size(), 1) << label; // a refusal closes silently
        if (c.accepted) {
            EXPECT_EQ(screen->Username, QStringLiteral("supervisor"));
            EXPECT_EQ(
                screen->UserCode,
                sql("SELECT user_id FROM kaldo.all_users WHERE username = 'supervisor'").toInt());
            EXPECT_EQ(releaseSessions(1), 1) << label; // open while the screen lives
        } else {
            EXPECT_EQ(screen->UserCode, 0) << label;
            EXPECT_EQ(releaseSessions(0), 0) << label;
        }
        screen.reset();
        EXPECT_EQ(releaseSessions(0), 0);
    }
}

// The keys of the release login, as a supervisor uses them.
TEST_F(LoginTest, ReleaseLoginEnterIsOkAndEscIsCancel) {
    struct Case {
        Qt::Key key;
        const char* typed;
        int result;
        bool accepted;
    };
    for (const Case& c : {Case{Qt::Key_Return, "supervisor", ui::mrOk, true},
                          Case{Qt::Key_Enter, "errada", ui::mrOk, false},
                          Case{Qt::Key_Escape, "supervisor", ui::mrCancel, false}}) {
        test::ScriptedDialogs dialogs;
        access::TF_LoginLiberacaoPesagemDesossa screen;
        bool closedByTheKey = false;
        dialogs.answerWindow([&](QDialog& w) {
            w.findChild<QLineEdit*>("Edit1")->setText("supervisor");
            auto* password = w.findChild<QLineEdit*>("Edit2");
            QTest::keyClicks(password, c.typed);
            QTest::keyClick(password, c.key);
            closedByTheKey = !w.isVisible();
            return w.result();
        });
        EXPECT_EQ(screen.showModal(), c.result) << c.key;
        EXPECT_TRUE(closedByTheKey) << c.key;
        EXPECT_EQ(screen.Conected, c.accepted) << c.key;
    }
    // Esc on the screen itself (no field focused) cancels too.
    test::ScriptedDialogs dialogs;
    access::TF_LoginLiberacaoPesagemDesossa screen;
    dialogs.answerWindow([&](QDialog& w) {
        QTest::keyClicks(w.findChild<QLineEdit*>("Edit2"), "supervisor");
        w.setFocus();
        QTest::keyClick(&w, Qt::Key_Escape);
        return w.result();
    });
    EXPECT_EQ(screen.showModal(), ui::mrCancel);
    EXPECT_FALSE(screen.Conected);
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
