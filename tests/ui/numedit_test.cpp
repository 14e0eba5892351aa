/*
 * Drives a number-entry line edit with simulated keys, clicks, pastes and focus changes, and
 * checks the resulting text, caret, selection, beeps and signals. The NumEditWindow tests run in a
 * shown, active window where the box already has the focus, since typing, entering and leaving
 * depend on it. The plain NumEdit tests go through the setters and getters of a box on the stack,
 * with no window. Table tests reuse one box for their rows, so a row must overwrite the state the
 * previous one left behind.
 */
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

namespace desossa::ui {

// Reaches the box's beep and what it paints while unfocused.
struct TNumEditTestAccess {
    // Hands out a reference, so assigning to the result replaces the hook itself. No box object is
    // involved, which is why the replacement has to be undone afterwards.
    static std::function<void()>& beep() { return TNumEdit::beepHook(); }
    static QString shown(const TNumEdit& edit) { return edit.shownText(); }
};

} // namespace desossa::ui

namespace {

using desossa::ui::TNumEdit;
using Access = desossa::ui::TNumEditTestAccess;

// Hears the box's beeps while alive.
class BeepListener {
public:
    // The old hook is saved in the initialiser, before the body overwrites it. The new hook
    // captures this, so the listener must stay at one address and outlive any beep.
    BeepListener()
        : m_saved(Access::beep()) {
        Access::beep() = [this] {
            m_heard = true;
        };
    }
    // Without this the hook would go on calling into a destroyed listener.
    ~BeepListener() { Access::beep() = m_saved; }
    // A copy would restore the saved hook a second time, while the installed lambda still pointed
    // at the original. Deleting the copy operations also rules out moving.
    BeepListener(const BeepListener&) = delete;
    BeepListener& operator=(const BeepListener&) = delete;

    bool heard() const { return m_heard; }
    void reset() { m_heard = false; }

private:
    std::function<void()> m_saved;
    // Latches on the first beep and does not count; reset() has to run before the step under test.
    bool m_heard = false;
};

// A station window with the number box and a plain edit after it.
class NumEditWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus only inside the active window, so the focus below depends on
        // this wait. A failed assertion here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
    }

    // The operator's state before a key: text, then a caret or a selection.
    void prepare(int decimals, const QString& text, int start, int length) {
        // The text goes in before the caret or selection, because setText() moves the caret to the
        // end and drops any selection. A selection leaves the caret at start + length.
        box->setDecimals(decimals);
        box->setText(text);
        if (length == 0)
            box->setCursorPosition(start);
        else
            box->setSelection(start, length);
    }

    // Declared first because it is the parent of both edits and deletes them. The listener,
    // declared last, goes first and puts the old hook back before the widgets die.
    QWidget window;
    TNumEdit* box = new TNumEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    BeepListener beeps;
};

struct KeyCase {
    const char* what;
    int decimals;
    QString text;
    int start;  // caret, or selection start
    int length; // selection length, 0 for none
    char key;
    QString after;
    int caretAfter; // -1: not checked
    bool beeps;
};

TEST_F(NumEditWindow, TypedKeysFollowTheNumberRules) {
    const QString longText(32, u'1');
    // Examples: a point at caret 1 of "12345" gives "1." plus "2345", cut to two decimals, so
    // "1.23". Selecting "2.5" in "12.50" and typing a point leaves "1" and "0" around the new one,
    // so "1.0". A minus shifts the caret with its digit: 2 in "12.5" becomes 3 in "-12.5". With
    // the decimals full and the caret inside them, the last digit gives way, not the one at the
    // caret: "1.234" becomes "1.239".
    const KeyCase cases[] = {
        {"digit at the caret", 2, "12", 1, 0, '5', "152", 2, false},
        {"digit over a selection", 2, "12.50", 0, 5, '7', "7", 1, false},
        {"letter refused", 2, "12", 2, 0, 'a', "12", 2, true},
        {"space refused", 2, "12", 2, 0, ' ', "12", 2, true},
        {"digit in front of the minus refused", 2, "-12", 0, 0, '3', "-12", 0, true},
        {"separator in front of the minus refused", 2, "-12", 0, 0, '.', "-12", 0, true},
        {"digit behind the minus", 2, "-12", 1, 0, '3', "-312", 2, false},
        {"comma with no decimals refused", 0, "12", 2, 0, ',', "12", 2, true},
        {"point with no decimals refused", 0, "12", 2, 0, '.', "12", 2, true},
        {"comma becomes the separator", 2, "12", 2, 0, ',', "12.", 3, false},
        {"separator already there: caret jumps behind it", 2, "12.50", 0, 0, ',', "12.50", 3,
         false},
        {"separator cuts what follows to the decimals", 2, "12345", 1, 0, '.', "1.23", 2, false},
        {"separator replacing a selection with the old one", 2, "12.50", 1, 3, '.', "1.0", 2,
         false},
        {"minus makes the number negative", 2, "12.5", 2, 0, '-', "-12.5", 3, false},
        {"minus makes the number positive", 2, "-12.5", 3, 0, '-', "12.5", 2, false},
        {"minus at the very front of a negative", 2, "-12.5", 0, 0, '-', "12.5", 0, false},
        {"minus keeps a selection on the same digits", 2, "12.5", 1, 2, '-', "-12.5", 4, false},
        {"minus replaces the whole selected text", 2, "12.5", 0, 4, '-', "-", 1, false},
        {"minus on an empty box", 2, "", 0, 0, '-', "-", 1, false},
        {"decimals full, caret at the end: refused", 3, "1.234", 5, 0, '5', "1.234", 5, true},
        {"decimals full, caret inside: last digit replaced", 3, "1.234", 2, 0, '9', "1.239", 2,
         false},
        {"decimals full, a selected decimal is replaced", 3, "1.234", 3, 1, '9', "1.294", 4, false},
        {"decimals full, digit in the integer part", 2, "1.25", 1, 0, '7', "17.25", 2, false},
        {"decimals full, backspace at the end", 2, "1.25", 4, 0, '\b', "1.2", 3, false},
        {"box full refuses a digit", 2, longText, 32, 0, '1', longText, 32, true},
    };
    for (const KeyCase& c : cases) {
        prepare(c.decimals, c.text, c.start, c.length);
        // Comes after prepare(), so that only the key itself can set the flag.
        beeps.reset();
        QTest::keyClick(box, c.key);
        EXPECT_EQ(box->text(), c.after) << c.what;
        if (c.caretAfter >= 0) {
            EXPECT_EQ(box->cursorPosition(), c.caretAfter) << c.what;
        }
        EXPECT_EQ(beeps.heard(), c.beeps) << c.what;
    }
}

TEST_F(NumEditWindow, ThreeDecimalsTypedThenAFourthBeeps) {
    box->setDecimals(3);
    QTest::keyClicks(box, "7.125"); // replaces the text selected on entry
    EXPECT_EQ(box->text(), QStringLiteral("7.125"));
    EXPECT_FALSE(beeps.heard());
    QTest::keyClick(box, '6');
    EXPECT_EQ(box->text(), QStringLiteral("7.125"));
    EXPECT_TRUE(beeps.heard());
    // Removing the 5 leaves "7.12", which has room for one more decimal, so the same key that was
    // refused is now accepted.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, '6');
    EXPECT_EQ(box->text(), QStringLiteral("7.126"));
}

TEST_F(NumEditWindow, PasteKeepsOnlyANumber) {
    struct PasteCase {
        const char* what;
        QString clipboard;
        int decimals;
        QString text;
        int start;
        int length;
        QString after;
        int caretAfter;
        bool beeps;
    };
    // Surplus decimals are cut, not rounded: "-7.125" gives "-7.12". A comma is the separator when
    // no point follows, as in "12,5", but a group mark in "1,234.5". Pasting "3.7" behind "12.5"
    // drops the second point, giving "12.537", then cut to "12.53". Dropping part of the clipboard
    // stays silent; the beep comes when nothing can be inserted.
    const PasteCase cases[] = {
        {"weight with its unit", " -7.125 kg", 2, "", 0, 0, "-7.12", 5, false},
        {"comma as the separator", "12,5", 2, "", 0, 0, "12.5", 4, false},
        {"thousands groups dropped", "1,234.5", 2, "", 0, 0, "1234.5", 6, false},
        {"no decimals wanted", "12.7", 0, "", 0, 0, "12", 2, false},
        {"second separator dropped", "3.7", 2, "12.5", 4, 0, "12.53", 5, false},
        {"over a selection", "40", 2, "12.50", 0, 2, "40.50", 2, false},
        {"minus inside the text dropped", "-5", 2, "12", 1, 0, "152", 2, false},
        {"nothing numeric refused", "abc", 2, "12", 2, 0, "12", 2, true},
        {"in front of the minus refused", "5", 2, "-12", 0, 0, "-12", 0, true},
    };
    for (const PasteCase& c : cases) {
        // The clipboard is shared by the whole application, so it is filled anew for each row.
        QGuiApplication::clipboard()->setText(c.clipboard);
        prepare(c.decimals, c.text, c.start, c.length);
        beeps.reset();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.after) << c.what;
        EXPECT_EQ(box->cursorPosition(), c.caretAfter) << c.what;
        EXPECT_EQ(beeps.heard(), c.beeps) << c.what;
    }
}

TEST_F(NumEditWindow, MenuPasteFollowsTheSameRules) {
    QGuiApplication::clipboard()->setText("1,5 kg");
    box->setText("2");
    box->setCursorPosition(1);
    // What the window makes of a right click.
    const QPoint inside(box->width() / 2, box->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, box->mapToGlobal(inside));
    // sendEvent() delivers at once, so the menu must open without blocking for the test to go on
    // and find it as the active popup.
    QApplication::sendEvent(box, &rightClick);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    // Matched by prefix, since an action's text may carry its shortcut behind the name; the
    // ampersand marks the mnemonic.
    const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](const QAction* action) {
        return action->text().startsWith(QStringLiteral("&Paste"));
    });
    ASSERT_NE(paste, actions.cend());
    (*paste)->trigger();
    menu->close();
    EXPECT_EQ(box->text(), QStringLiteral("21.5"));
    EXPECT_EQ(box->cursorPosition(), 4);
}

// A minus counts only as the very first character, so " -5" reads as 5. Commas are skipped here,
// unlike in a paste: "12,5" is 125. Later points are skipped too, so "1.2.3" is 1.23, and text
// without digits is 0.
TEST(NumEdit, ValueReadsDigitsAndTheFirstSeparator) {
    const struct {
        QString text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"-12.5", -12.5}, {"1,234.5", 1234.5}, {"", 0},       {"-", 0},
        {".", 0},       {"1.2.3", 1.23},  {"7 kg", 7},         {" -5", 5},    {"5-", 5},
        {".5", 0.5},    {"12.", 12},      {"-0.00", 0},        {"12,5", 125},
    };
    TNumEdit box;
    for (const auto& c : cases) {
        box.setText(c.text);
        EXPECT_DOUBLE_EQ(box.Value(), c.value) << c.text.toStdString();
    }
}

// Here the value is rounded, where typing and pasting cut: 1234.5678 with three decimals becomes
// "1234.568". No group marks are written, and a negative that rounds to zero loses its minus.
TEST(NumEdit, SetValueWritesFixedNotation) {
    const struct {
        double value;
        int decimals;
        QString text;
    } cases[] = {
        {12.5, 2, "12.50"},       {1234.5678, 3, "1234.568"}, {7, 0, "7"},
        {-3.14159, 4, "-3.1416"}, {-0.001, 2, "0.00"},        {0, 2, "0.00"},
    };
    TNumEdit box;
    for (const auto& c : cases) {
        box.setDecimals(c.decimals);
        box.setValue(c.value);
        EXPECT_EQ(box.text(), c.text) << c.value << " with " << c.decimals;
        // Value() reads the rounded text back, so the expectation comes from the text and not from
        // the number passed in.
        EXPECT_DOUBLE_EQ(box.Value(), c.text.toDouble()) << c.value;
    }
}

TEST(NumEdit, UnfocusedShowsTheFormattedValue) {
    const struct {
        QString text;
        int decimals;
        bool separator;
        QString shown;
    } cases[] = {
        {"12345.678", 3, true, "12,345.678"},
        {"12345.678", 3, false, "12345.678"},
        {"-1234567.5", 2, true, "-1,234,567.50"},
        {"123456", 0, true, "123,456"},
        {"100", 2, true, "100.00"},
        {"1000", 1, true, "1,000.0"},
        {"12.", 2, true, "12.00"},
        {"", 2, true, "0.00"},
    };
    TNumEdit box;
    // The defaults have to be checked before the loop changes them.
    EXPECT_TRUE(box.ShowSeparator());
    EXPECT_EQ(box.Decimals(), 2);
    EXPECT_EQ(box.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // The box has no focus here, so formatting affects what is shown while text() keeps the raw
    // input: "1000" with one decimal shows as "1,000.0", and an empty box as "0.00".
    for (const auto& c : cases) {
        box.setText(c.text);
        box.setDecimals(c.decimals);
        box.setShowSeparator(c.separator);
        EXPECT_EQ(Access::shown(box), c.shown) << c.text.toStdString();
        EXPECT_EQ(box.text(), c.text); // the value itself is never touched
    }
}

TEST_F(NumEditWindow, EnteringRewritesAndSelectsTheValue) {
    // SetUp() left the focus in the box, so it has to leave first for the Tab to count as an
    // entry. Tab from the last edit wraps round to the box.
    next->setFocus();
    box->setText("12.5");
    QTest::keyClick(next, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("12.50"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("12.50"));

    // A click into the unfocused box selects all; once in, a click puts the caret down.
    next->setFocus();
    box->setText("3");
    const QPoint inside(box->width() / 2, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("3.00"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("3.00"));
    QTest::mouseClick(box, Qt::LeftButton, {}, inside);
    EXPECT_FALSE(box->hasSelectedText());
}

TEST_F(NumEditWindow, LeavingOutOfRangeKeepsTheFocus) {
    const struct {
        const char* what;
        double min;
        double max;
        const char* typed;
        bool listened;
        bool stays;
    } cases[] = {
        {"above, handled", 1, 10, "12", true, true},
        {"below, nobody listening", 1, 10, "0.5", false, true},
        {"negative range", -10, -1, "-0.5", true, true},
        {"on the upper bound", 1, 10, "10", true, false},
        {"no range", 0, 0, "-5", false, false},
    };
    for (const auto& c : cases) {
        // A row that stays leaves the box focused with a value out of range, and it would refuse
        // to let go. The range 0 to 0 switches the check off, so the focus can move and the next
        // entry selects the old text.
        box->setRange(0, 0);
        next->setFocus();
        box->setRange(c.min, c.max);
        int raised = 0;
        // Stays empty when nobody listens; disconnecting an empty connection does nothing.
        QMetaObject::Connection listener;
        if (c.listened)
            listener = QObject::connect(box, &TNumEdit::OnOutOfRange, [&raised] { ++raised; });
        box->setFocus();
        QTest::keyClicks(box, c.typed); // over the text selected on entry
        beeps.reset();
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets queued events run, so a focus return that was posted rather than immediate is done
        // before the checks.
        QApplication::processEvents();

        EXPECT_EQ(box->hasFocus(), c.stays) << c.what;
        EXPECT_EQ(raised > 0, c.stays && c.listened) << c.what;
        // Signal and beep exclude each other: a connected handler gets the signal, and the beep
        // stands in when there is none. The bounds belong to the range, so 10 in 1 to 10 leaves
        // quietly.
        EXPECT_EQ(beeps.heard(), c.stays && !c.listened) << c.what;
        if (c.stays) {
            EXPECT_EQ(box->selectedText(), box->text()) << c.what;
            // The rejected value is kept, not clamped: 12 stays 12 with a maximum of 10.
            EXPECT_EQ(box->Value(), QString(c.typed).toDouble()) << c.what;
        }
        QObject::disconnect(listener);
    }
}

TEST_F(NumEditWindow, TwoBoxesOutOfRangeDoNotFightForTheFocus) {
    // Destroyed at the end of the test body, before the window, and so removed from its parent in
    // time not to be deleted twice.
    TNumEdit second(&window);
    window.layout()->addWidget(&second);
    second.show();
    box->setRange(1, 10);
    second.setRange(1, 10);
    second.setText("50");
    int firstRaised = 0;
    int secondRaised = 0;
    QObject::connect(box, &TNumEdit::OnOutOfRange, [&] { ++firstRaised; });
    QObject::connect(&second, &TNumEdit::OnOutOfRange, [&] { ++secondRaised; });

    QTest::keyClicks(box, "12");
    // Both values, 12 and 50, lie outside 1 to 10. When the first box takes the focus back, the
    // second loses it with a bad value of its own and could claim it in turn.
    second.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(second.hasFocus());
    QApplication::processEvents();
    // A second round gives any counter-claim queued during the first the chance to show up.
    QApplication::processEvents();

    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(firstRaised, 1);
    // Losing the focus to a box that reclaims it must not count as leaving, so the second box
    // raises nothing.
    EXPECT_EQ(secondRaised, 0);
}

} // namespace
