/*
 * Drives two kinds of screen with real key presses and clicks. The first test shows a form
 * directly and checks that Enter means something different in an edit, a grid and a memo, and that
 * Esc closes the form. The second runs a filter dialog through ScriptedDialogs, once for each
 * button, and compares the modal results.
 */
#include "support/ScriptedDialogs.h"
#include "ui/common/BaseScreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace desossa::ui;

namespace {

struct Form : TF_Single_Form5 {
    Form() {
        first->setObjectName("edtPrimeiro");
        second->setObjectName("edtSegundo");
        grid->setObjectName("grdItens");
        memo->setObjectName("mmoObs");
        model.setColumnCount(3);
        model.setRowCount(2);
        grid->setModel(&model);
        grid->setColumnHidden(1, true);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, grid, memo})
            body()->addWidget(w);
    }
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QTableView* grid = new QTableView(this);
    QPlainTextEdit* memo = new QPlainTextEdit(this);
    QStandardItemModel model;
};

} // namespace

TEST(BaseScreens, EnterMovesOnAndEscCloses) {
    Form form;
    form.show();
    form.activateWindow();
    // Keyboard focus needs an active window; without one the focusWidget() check below would fail
    // for reasons unrelated to Enter.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.B_Sair()->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair()->toolTip(), QStringLiteral("Fechar a tela"));

    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.second);

    // In a grid Enter goes to the next visible column, wrapping to the first.
    form.grid->setFocus();
    // With column 1 hidden, the first Enter goes from column 0 to 2 and the second wraps to 0. The
    // row stays 1.
    form.grid->setCurrentIndex(form.model.index(1, 0));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex().column(), 2);
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex().column(), 0);
    EXPECT_EQ(form.grid->currentIndex().row(), 1);

    // A memo takes Enter as a new line.
    form.memo->setFocus();
    QTest::keyClicks(form.memo, "a");
    QTest::keyClick(form.memo, Qt::Key_Return);
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("a\n"));

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(BaseScreens, FilterDialogAppliesThePendingEditBeforeClosing) {
    desossa::test::ScriptedDialogs dialogs;
    for (const char* button : {"SpeedButton2", "SpeedButton1"}) {
        TFilter5 dialog;
        auto* edit = new QLineEdit(&dialog);
        dialog.body()->addWidget(edit);
        QString seen;
        QObject::connect(edit, &QLineEdit::editingFinished, [&] { seen = edit->text(); });
        dialogs.answerWindow([&](QDialog& w) {
            edit->setFocus();
            QTest::keyClicks(edit, "12");
            // click() does not move the focus, so the typed "12" is still pending when the
            // button's handler runs.
            w.findChild<QPushButton*>(button)->click();
            // exec() zeroed the result before calling this function, so a value other than 0 was
            // set while the dialog was being driven.
            return w.result();
        });
        desossa::ui::DialogRequest request;
        const int result = dialogs.exec(dialog, request);
        EXPECT_EQ(result, QString(button) == "SpeedButton2" ? int(mrOk) : int(mrCancel));
        EXPECT_EQ(seen, QStringLiteral("12")) << button;
    }
}
