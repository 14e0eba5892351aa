#include "db/Error.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/ModuleDialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace desossa;

namespace {

class ThrowingScreen : public ui::ModuleDialog {
protected:
    void keyPressEvent(QKeyEvent*) override { throw Error(QStringLiteral("tecla recusada")); }
};

struct HandlerScope {
    explicit HandlerScope(QStringList& seen) {
        ui::setExceptionHandler(
            [&seen](std::exception_ptr e) { seen.append(ui::exceptionText(e)); });
    }
    ~HandlerScope() { ui::setExceptionHandler({}); }
};

} // namespace

TEST(ExceptionRouter, SlotsAndEventHandlersReportInsteadOfUnwinding) {
    QStringList seen;
    HandlerScope scope(seen);

    QPushButton button;
    ui::connectGuarded(&button, &QPushButton::clicked, &button,
                       [](bool) { throw std::runtime_error("slot failed"); });
    button.click();

    ThrowingScreen screen;
    QTest::keyClick(&screen, Qt::Key_F5);

    EXPECT_EQ(seen, (QStringList{"slot failed", "tecla recusada"}));
}

TEST(ExceptionRouter, WithoutHandlerOrWhenItFailsAPlainMessageIsShown) {
    test::ScriptedDialogs dialogs;
    ui::guard([] { throw Error(QStringLiteral("sem tratador")); });

    ui::setExceptionHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    ui::guard([] { throw Error(QStringLiteral("original")); });
    ui::setExceptionHandler({});

    EXPECT_EQ(dialogs.texts(), (QStringList{"sem tratador", "handler broke"}));
}
