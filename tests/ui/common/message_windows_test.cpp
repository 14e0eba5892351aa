/*
 * Opens the message windows for real and lets a scripted operator answer them, then compares what
 * was shown (text, size, buttons, sound) and what came back. In each window test a lambda goes to
 * ScriptedDialogs before the window opens, acts on the live window while the modal call is
 * waiting, and copies out what can only be seen then. The expectations on the recorded requests
 * follow once the call has returned. The last two tests cover the sound fallback and the sound
 * paths, and undo the shared player and environment variable they set.
 */
#include "support/ScriptedDialogs.h"
#include "ui/common/Sounds.h"
#include "ui/common/TF_ImpressaoEtiquetasMensagem.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TF_MensagemPadrao.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace desossa;
using namespace desossa::ui;

TEST(MessageWindows, MostraMensagemShowsTheTextInTheMessagePanel) {
    test::ScriptedDialogs dialogs;
    bool panelHidden = false;
    bool messageShown = false;
    dialogs.answerWindow([&](QDialog& w) {
        // isHidden() looks at the widget's own hidden state, while isVisible() also needs every
        // ancestor to be shown. The pair proves that one panel gave way to the other on an open
        // window.
        panelHidden = w.findChild<QLabel*>("Panel1")->isHidden();
        messageShown = w.findChild<QWidget*>("pnlMsgLinhas")->isVisible();
        QTest::keyClick(&w, Qt::Key_F5); // F5 is the OK key
        return w.result();
    });
    MostraMensagem(QStringLiteral("Caixa já expedida!"), 25);
    // Fatal on purpose: first() on an empty list would be undefined behaviour, so the test must
    // stop here if no window was recorded.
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
    // Each round builds its own ScriptedDialogs, so shown().first() below belongs to this round's
    // window and not to an earlier one.
    for (const Case c : {Case{"SpeedButton2", mrOk}, Case{"SpeedButton3", mrCancel}}) {
        test::ScriptedDialogs dialogs;
        bool messagePanelHidden = false;
        dialogs.answerWindow([&](QDialog& w) {
            messagePanelHidden = w.findChild<QWidget*>("pnlMsgLinhas")->isHidden();
            // A plain QDialog closes on Escape, so this proves the window overrides that default
            // before a button gives the real answer.
            QTest::keyClick(&w, Qt::Key_Escape); // ignored: only the buttons answer
            EXPECT_TRUE(w.isVisible());
            w.findChild<QPushButton*>(c.button)->click();
            return w.result();
        });
        TF_Mensagem window;
        window.setPanelText(QStringLiteral("Deseja estornar?"), 20);
        // The buttons left visible decide the kind of question: without SpeedButton1 the request
        // is recorded as Yes | No, although the modal results are still mrOk and mrCancel.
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
    // The two results are checked apart because the modal result alone is ambiguous: SpeedButton2
    // and SpeedButton1 both close with mrOk, and only resultado tells mrYes from mrOk.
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
            // A non-zero key wins, so the null button name in the Escape row is never
            // dereferenced.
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
        // The test sets no size on this window, so 21 is the window's own default.
        EXPECT_EQ(dialogs.shown().first().fontSize, 21);
    }
}

// A keyboard-wedge reader ends every code with Enter: a message the operator
// has not read yet must stay on the screen, whatever has the focus.
TEST(MessageWindows, EnterFromAReaderAnswersNoMessage) {
    struct Case {
        const char* name;
        std::function<int()> show;
        const char* answer; // the button that answers afterwards
        int result;
    };
    const Case cases[] = {
        {"MostraMensagem",
         [] {
             MostraMensagem(QStringLiteral("Caixa recusada"), 27);
             // A filler value: this row gives no result of its own to compare, and the check on
             // the result below skips it by name.
             return 0;
         },
         "btnOkMsg", mrOk},
        {"TF_Mensagem Ok",
         [] {
             TF_Mensagem window;
             window.setPanelText(QStringLiteral("Caixa recusada"), 20);
             window.SpeedButton2()->hide();
             window.SpeedButton3()->hide();
             return window.showModal();
         },
         "SpeedButton1", mrOk},
        {"TF_Mensagem Sim/Não",
         [] {
             TF_Mensagem window;
             window.setPanelText(QStringLiteral("Deseja estornar?"), 20);
             window.SpeedButton1()->hide();
             return window.showModal();
         },
         "SpeedButton3", mrCancel},
        {"TF_ImpressaoEtiquetasMensagem",
         [] {
             TF_ImpressaoEtiquetasMensagem window;
             window.Label1()->setText(QStringLiteral("Imprimir a segunda via?"));
             return window.showModal();
         },
         "SpeedButton3", mrCancel},
    };
    for (const Case& c : cases) {
        test::ScriptedDialogs dialogs;
        bool stayed = true;
        dialogs.answerWindow([&](QDialog& w) {
            // focusWidget() is null when no widget of the application has the focus; the window
            // itself then takes the keys.
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            // Qt has separate codes for the main Return key and the keypad Enter, so both are
            // tried. Each goes to the focused widget, to the window, and to each visible button,
            // since a dialog can turn Enter into a click on a default button at any of these
            // places.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                QTest::keyClick(focused, key);
                QTest::keyClick(&w, key);
                for (QPushButton* b : w.findChildren<QPushButton*>()) {
                    if (b->isVisible())
                        QTest::keyClick(b, key);
                }
            }
            // Both conditions are needed. QDialog::Rejected is 0, so a window closed by reject()
            // would still have result 0, and only its visibility gives that away.
            stayed = w.isVisible() && w.result() == 0;
            // A real click must still work after the ignored keys; it also ends the modal call,
            // which would otherwise keep waiting.
            w.findChild<QPushButton*>(c.answer)->click();
            return w.result();
        });
        const int result = c.show();
        EXPECT_TRUE(stayed) << c.name;
        if (std::string(c.name) != "MostraMensagem") {
            EXPECT_EQ(result, c.result) << c.name;
        }
        EXPECT_EQ(dialogs.shown().size(), 1) << c.name;
    }
}

namespace {

// Height in pixels of what a label draws in its (red) text colour.
int inkHeight(QWidget* label) {
    // The label is painted into an image, so the height measured is that of the actual glyph and
    // not a value taken from font metrics.
    const QImage image = label->grab().toImage();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Clearly red pixels count; a faint edge pixel blended with a light background has too
            // much green and blue and is left out.
            if (c.red() > 120 && c.green() < 80 && c.blue() < 80) {
                // Rows are scanned downwards, so top is fixed at the first red row while bottom
                // moves to the latest. One red pixel settles a row, hence the break.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // Both rows are inclusive: red from row 10 to row 29 gives 29 - 10 + 1 = 20. With no red at
    // all the height is 0, which fails the lower bound in the test below.
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

// Sizes are points on every message window: a capital letter drawn at n
// points is most of n points tall on the screen, whatever the screen's
// density, and drawn in the message's red.
TEST(MessageWindows, FontSizesArePointsOnTheScreen) {
    // points is both the size the message is shown with and the size expected in the recorded
    // request, so it must agree with the number inside show.
    struct Case {
        const char* label;
        int points;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"lblPnlMsg", 27,
         [] {
             MostraMensagem(QStringLiteral("H"), 27);
         }},
        {"Panel1", 20,
         [] {
             TF_Mensagem window;
             window.setPanelText(QStringLiteral("H"), 20);
             window.showModal();
         }},
        {"lblMsg", 24,
         [] {
             MostraMensagemPadrao(QStringLiteral("H"), 24, false);
         }},
        {"Label1", 21,
         [] {
             TF_ImpressaoEtiquetasMensagem window;
             window.Label1()->setText(QStringLiteral("H"));
             window.showModal();
         }},
    };
    for (const Case& c : cases) {
        test::ScriptedDialogs dialogs;
        int ink = 0;
        double em = 0;
        dialogs.answerWindow([&](QDialog& w) {
            auto* label = w.findChild<QLabel*>(c.label);
            // A point is 1/72 inch: 27 points at 96 dpi make 27 * 96 / 72 = 36 pixels, so the ink
            // must measure between 21.6 and 36. Were 27 taken as pixels, a capital would be only
            // about 19 high and fail the lower bound.
            em = c.points * label->logicalDpiY() / 72.0;
            ink = inkHeight(label);
            // No button is pressed; the measurements are already copied out, and the returned code
            // is the answer.
            return int(QDialog::Accepted);
        });
        c.show();
        ASSERT_EQ(dialogs.shown().size(), 1) << c.label;
        EXPECT_EQ(dialogs.shown().first().fontSize, c.points) << c.label;
        // A capital is about 0.7 of the em of common fonts.
        EXPECT_GE(ink, 0.6 * em) << c.label << " " << c.points << " pt drawn " << ink << " px";
        EXPECT_LE(ink, 1.0 * em) << c.label;
    }
}

TEST(Sounds, MissingFileOrNoPlayerGivesTheBeep) {
    EXPECT_EQ(playSound(QStringLiteral("/nonexistent/erro.wav")), SoundResult::Beeped);
    SoundPlayer player;
    setSoundPlayer(&player);
    EXPECT_EQ(player.play(QStringLiteral("/nonexistent/erro.wav")), SoundResult::Beeped);
    // The player is a local object, so the pointer to it must be withdrawn before the test
    // returns.
    setSoundPlayer(nullptr);
}

TEST(Sounds, PathsComeFromTheSettingsFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("desossa.ini"));
    {
        // The inner scope matters: QSettings may hold changes in memory, and its destructor writes
        // them to the file before errorSoundPath() is asked.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Sons/Erro"), QStringLiteral("/plant/sounds/alarme.wav"));
    }
    qputenv("DESOSSA_CONFIG", ini.toLocal8Bit());
    EXPECT_EQ(errorSoundPath(), QStringLiteral("/plant/sounds/alarme.wav"));
    // Only the error sound is set in the file, so this one shows the default path for a missing
    // key.
    EXPECT_TRUE(okSoundPath().endsWith(QStringLiteral("sounds/ok.wav")));
    // The variable belongs to the whole process. Left set, it would point later tests at a file
    // that is deleted together with the temporary directory.
    qunsetenv("DESOSSA_CONFIG");
}
