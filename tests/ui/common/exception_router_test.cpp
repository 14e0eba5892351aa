/*
 * Throws from a slot, a key handler, a list search, an event filter and a timer, and checks that
 * each exception reaches the installed handler as text instead of unwinding through Qt. The helper
 * classes each override one virtual hook with a body that throws, and HandlerScope collects the
 * texts in the order they arrive. The second test covers the fallback: no handler, then a handler
 * that throws. The handler is not tied to a widget, so both tests end by clearing it.
 */
#include "db/Error.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/BaseScreens.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/ModuleDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace desossa;

namespace {

class ThrowingScreen : public ui::ModuleDialog {
protected:
    void keyPressEvent(QKeyEvent*) override { throw Error(QStringLiteral("tecla recusada")); }
};

// A list whose search loses the connection.
class ThrowingList : public ui::TF_Consult_Form5 {
protected:
    void Localizar() override { throw Error(QStringLiteral("conexão perdida")); }
};

// A screen whose filter on a child control fails.
class ThrowingFilter : public ui::TFilter5 {
public:
    ThrowingFilter() {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("campo"));
        body()->addWidget(edit);
        edit->installEventFilter(this);
    }

protected:
    bool filterEvent(QObject* watched, QEvent* event) override {
        // Only F2 fails; other events take the base class path, so the field still works normally
        // until the test sends that key.
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
            throw Error(QStringLiteral("filtro recusou"));
        return ui::TFilter5::filterEvent(watched, event);
    }
};

struct HandlerScope {
    explicit HandlerScope(QStringList& seen) {
        ui::setExceptionHandler(
            [&seen](std::exception_ptr e) { seen.append(ui::exceptionText(e)); });
    }
    // The handler holds a reference to the test's local list, so it must be gone before that list
    // is destroyed.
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

    ThrowingList list;
    list.B_Localiza()->click();

    ThrowingFilter filtered;
    QTest::keyClick(filtered.findChild<QLineEdit*>(QStringLiteral("campo")), Qt::Key_F2);

    bool fired = false;
    // Even a zero delay needs a running event loop, hence the wait below. The flag tells a
    // callback that never ran from one whose exception was lost.
    ui::singleShotGuarded(0, &button, [&fired] {
        fired = true;
        throw std::runtime_error("timer failed");
    });
    QTest::qWait(20);
    EXPECT_TRUE(fired);

    EXPECT_EQ(seen, (QStringList{"slot failed", "tecla recusada", "conexão perdida",
                                 "filtro recusou", "timer failed"}));
}

TEST(ExceptionRouter, WithoutHandlerOrWhenItFailsAPlainMessageIsShown) {
    test::ScriptedDialogs dialogs;
    ui::guard([] { throw Error(QStringLiteral("sem tratador")); });

    ui::setExceptionHandler([](std::exception_ptr) { throw std::runtime_error("handler broke"); });
    ui::guard([] { throw Error(QStringLiteral("original")); });
    ui::setExceptionHandler({});

    // When the handler itself fails, its own error is what gets shown; the text "original" does
    // not appear.
    EXPECT_EQ(dialogs.texts(), (QStringList{"sem tratador", "handler broke"}));
}
