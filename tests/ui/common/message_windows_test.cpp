#include "support/ScriptedDialogs.h"
#include "ui/common/Sounds.h"
#include "ui/common/TF_ImpressaoEtiquetasMensagem.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TF_MensagemPadrao.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace desossa;
using namespace desossa::ui;

TEST(MessageWindows, MostraMensagemShowsTheTextInTheMessagePanel) {
    test::ScriptedDialogs dialogs;
    bool panelHidden = false;
    bool messageShown = false;
    dialogs.answerWindow([&](QDialog& w) {
        panelHidden = w.findChild<QLabel*>("Panel1")->isHidden();
        messageShown = w.findChild<QWidget*>("pnlMsgLinhas")->isVisible();
        QTest::keyClick(&w, Qt::Key_F5); // F5 is the OK key
        return w.result();
    });
    MostraMensagem(QStringLiteral("Caixa já expedida!"), 25);
    ASSERT_EQ(dialogs.shown().size(), 1);
    const DialogRequest& shown = dialogs.shown().first();
    EXPECT_EQ(shown.window, QStringLiteral("TF_Mensagem"));
    EXPECT_EQ(shown.text, QStringLiteral("Caixa já expedida!"));
    EXPECT_EQ(shown.fontSize, 25);
    EXPECT_EQ(shown.buttons, Ok);
    EXPECT_TRUE(panelHidden);
    EXPECT_TRUE(messageShown);
}

TEST(MessageWindows, TextPanelQuestionAnswersOkOrCancel) {
    struct Case {
        const char* button;
        int result;
    };
    for (const Case c : {Case{"SpeedButton2", mrOk}, Case{"SpeedButton3", mrCancel}}) {
        test::ScriptedDialogs dialogs;
        bool messagePanelHidden = false;
        dialogs.answerWindow([&](QDialog& w) {
            messagePanelHidden = w.findChild<QWidget*>("pnlMsgLinhas")->isHidden();
            QTest::keyClick(&w, Qt::Key_Escape); // ignored: only the buttons answer
            EXPECT_TRUE(w.isVisible());
            w.findChild<QPushButton*>(c.button)->click();
            return w.result();
        });
        TF_Mensagem window;
        window.setPanelText(QStringLiteral("Deseja estornar?"), 20);
        window.SpeedButton1()->hide();
        EXPECT_EQ(window.showModal(), c.result) << c.button;
        EXPECT_TRUE(messagePanelHidden);
        EXPECT_EQ(dialogs.shown().first().buttons, Yes | No);
        EXPECT_EQ(dialogs.shown().first().fontSize, 20);
    }
}

TEST(MessageWindows, MostraMensagemPadraoTrimsAndShowsOkOnly) {
    test::ScriptedDialogs dialogs;
    dialogs.answerWindow([](QDialog& w) {
        EXPECT_TRUE(w.findChild<QPushButton*>("btnSim")->isHidden());
        w.findChild<QPushButton*>("btnOk")->click();
        return w.result();
    });
    MostraMensagemPadrao(QStringLiteral("  Peso acima do limite.  "), 24, true);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Peso acima do limite."));
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(dialogs.shown().first().fontSize, 24);
    EXPECT_EQ(dialogs.shown().first().buttons, Ok);
    EXPECT_TRUE(dialogs.shown().first().sound);
}

TEST(MessageWindows, LabelPrintingWindowReportsItsAnswer) {
    struct Case {
        int key; // 0: click `button`
        const char* button;
        int resultado;
        int modalResult;
    };
    const Case cases[] = {{0, "SpeedButton2", mrYes, mrOk},
                          {0, "SpeedButton3", mrNo, mrCancel},
                          {0, "SpeedButton1", mrOk, mrOk},
                          {Qt::Key_Escape, nullptr, mrNo, mrCancel}};
    for (const Case& c : cases) {
        test::ScriptedDialogs dialogs;
        dialogs.answerWindow([&](QDialog& w) {
            if (c.key)
                QTest::keyClick(&w, Qt::Key(c.key));
            else
                w.findChild<QPushButton*>(c.button)->click();
            return w.result();
        });
        TF_ImpressaoEtiquetasMensagem window;
        window.Label1()->setText(QStringLiteral("Imprimir a segunda via?"));
        EXPECT_EQ(window.showModal(), c.modalResult);
        EXPECT_EQ(window.resultado, c.resultado);
        EXPECT_EQ(dialogs.shown().first().fontSize, 21);
    }
}

TEST(Sounds, MissingFileOrNoPlayerGivesTheBeep) {
    EXPECT_EQ(playSound(QStringLiteral("/nonexistent/erro.wav")), SoundResult::Beeped);
    SoundPlayer player;
    setSoundPlayer(&player);
    EXPECT_EQ(player.play(QStringLiteral("/nonexistent/erro.wav")), SoundResult::Beeped);
    setSoundPlayer(nullptr);
}

TEST(Sounds, PathsComeFromTheSettingsFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("desossa.ini"));
    {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Sons/Erro"), QStringLiteral("/plant/sounds/alarme.wav"));
    }
    qputenv("DESOSSA_CONFIG", ini.toLocal8Bit());
    EXPECT_EQ(errorSoundPath(), QStringLiteral("/plant/sounds/alarme.wav"));
    EXPECT_TRUE(okSoundPath().endsWith(QStringLiteral("sounds/ok.wav")));
    qunsetenv("DESOSSA_CONFIG");
}
