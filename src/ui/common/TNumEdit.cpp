#include "ui/common/TNumEdit.h"
#include "ExceptionRouter.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace desossa::ui {

namespace {

constexpr int kMaxDecimals = 10;
// Any weight, tare or count of a station fits, with sign and decimals.
constexpr int kMaxLength = 32;
// The padding QLineEdit keeps between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The box taking its focus back after leaving out of range. The box it left
// for loses the focus on the way; checking that one too would make two boxes
// out of range pull the focus from each other forever.
const TNumEdit* g_reclaiming = nullptr;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString fixedText(double value, int decimals) {
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    // -0.001 with two decimals is zero, not "-0.00".
    if (text.startsWith(u'-') && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return isDigit(c) && c != u'0';
        }))
        text.remove(0, 1);
    return text;
}

QString withThousands(const QString& fixed) {
    const qsizetype signLength = fixed.startsWith(u'-') ? 1 : 0;
    qsizetype point = fixed.indexOf(TNumEdit::decimalSeparator());
    if (point < 0)
        point = fixed.size();
    QString integer = fixed.mid(signLength, point - signLength);
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
        integer.insert(i, u',');
    return fixed.left(signLength) + integer + fixed.mid(point);
}

// Text as the box would have taken it when typed: a minus only in front, the
// digits, the first separator and no more than `decimals` digits behind it.
QString acceptableNumber(const QString& raw, int decimals) {
    const QChar separator = TNumEdit::decimalSeparator();
    QString out;
    bool afterSeparator = false;
    int decimalsKept = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == u'-' && i == 0) {
            out += c;
        } else if (isDigit(c)) {
            if (afterSeparator && decimalsKept++ >= decimals)
                continue;
            out += c;
        } else if (c == separator && !afterSeparator) {
            afterSeparator = true;
            if (decimals > 0)
                out += c;
        }
    }
    return out.left(kMaxLength);
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent)
    : Guarded<QLineEdit>(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(kMaxLength);
    // Drops would slip any text past the key rules.
    setAcceptDrops(false);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

QChar TNumEdit::decimalSeparator() {
    return u'.';
}

std::function<void()>& TNumEdit::beepHook() {
    static std::function<void()> hook = [] {
        QApplication::beep();
    };
    return hook;
}

void TNumEdit::refuse() {
    if (beepHook())
        beepHook()();
}

double TNumEdit::Value() const {
    const QString current = text();
    QString number;
    bool separatorSeen = false;
    for (QChar c : current) {
        if (isDigit(c)) {
            number += c;
        } else if (c == decimalSeparator() && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
        }
    }
    bool ok = false;
    const double magnitude = number.toDouble(&ok);
    if (!ok || magnitude == 0)
        return 0;
    return current.startsWith(u'-') ? -magnitude : magnitude;
}

void TNumEdit::setValue(double value) {
    setText(fixedText(value, m_decimals));
}

void TNumEdit::setDecimals(int decimals) {
    m_decimals = std::clamp(decimals, 0, kMaxDecimals);
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    m_showSeparator = show;
    update();
}

void TNumEdit::setRange(double minValue, double maxValue) {
    m_min = minValue;
    m_max = maxValue;
}

QString TNumEdit::shownText() const {
    const QString fixed = fixedText(Value(), m_decimals);
    return m_showSeparator ? withThousands(fixed) : fixed;
}

bool TNumEdit::editing() const {
    // The window's focus box keeps its caret look while a popup or another
    // window is in front.
    return hasFocus() || window()->focusWidget() == this;
}

bool TNumEdit::inFrontOfMinus() const {
    return !hasSelectedText() && cursorPosition() == 0 && text().startsWith(u'-');
}

bool TNumEdit::roomFor(int added) const {
    return text().size() - selectedText().size() + added <= maxLength();
}

void TNumEdit::replaceText(int start, int length, const QString& with) {
    // Through the edit's own operations, so undo and textEdited keep working.
    setSelection(start, length);
    if (with.isEmpty())
        del();
    else
        insert(with);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = event->text();
    const Qt::KeyboardModifiers chord =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        // Backspace, Delete, arrows, Home/End, Tab, Enter and the like.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (chord != Qt::NoModifier) {
        // The edit's own Ctrl shortcuts never insert text; any other chord is
        // left to the screen (its accelerators), not typed into the number.
        static const QKeySequence::StandardKey editKeys[] = {QKeySequence::Copy,
                                                             QKeySequence::Cut,
                                                             QKeySequence::Undo,
                                                             QKeySequence::Redo,
                                                             QKeySequence::SelectAll,
                                                             QKeySequence::DeleteEndOfLine,
                                                             QKeySequence::DeleteCompleteLine};
        if (std::any_of(std::begin(editKeys), std::end(editKeys),
                        [event](QKeySequence::StandardKey key) { return event->matches(key); }))
            QLineEdit::keyPressEvent(event);
        else
            event->ignore();
        return;
    }
    event->accept();
    if (typed.size() != 1) {
        refuse();
        return;
    }
    typeChar(typed.at(0));
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    // An input method commits whole strings; each character still has to pass
    // the key rules. Compositions in progress have nothing to show here.
    event->accept();
    if (isReadOnly())
        return;
    for (QChar c : event->commitString())
        typeChar(c);
}

void TNumEdit::typeChar(QChar c) {
    if (c == u'-')
        typeMinus();
    else if (c == u',' || c == u'.')
        typeSeparator();
    else if (isDigit(c))
        typeDigit(c);
    else
        refuse();
}

void TNumEdit::typeMinus() {
    const QString current = text();
    if (hasSelectedText() && selectedText() == current) {
        insert(QStringLiteral("-"));
        return;
    }
    // Keep the caret (and any selection) beside the same digits.
    const int anchor = hasSelectedText() ? (cursorPosition() == selectionStart() ? selectionEnd()
                                                                                 : selectionStart())
                                         : cursorPosition();
    const int caret = cursorPosition();
    int shift = 0;
    if (current.startsWith(u'-')) {
        replaceText(0, 1, {});
        shift = -1;
    } else {
        if (current.size() + 1 > maxLength()) {
            refuse();
            return;
        }
        replaceText(0, 0, QStringLiteral("-"));
        shift = 1;
    }
    const int newAnchor = std::max(0, anchor + shift);
    const int newCaret = std::max(0, caret + shift);
    if (newAnchor == newCaret)
        setCursorPosition(newCaret);
    else
        setSelection(newAnchor, newCaret - newAnchor);
}

void TNumEdit::typeSeparator() {
    if (m_decimals == 0 || inFrontOfMinus()) {
        refuse();
        return;
    }
    const QString current = text();
    const QChar separator = decimalSeparator();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    const qsizetype existing = current.indexOf(separator);
    const bool separatorStays = existing >= 0 && (existing < start || existing >= end);
    if (separatorStays) {
        setCursorPosition(int(existing) + 1);
        return;
    }
    if (!roomFor(1)) {
        refuse();
        return;
    }
    // Whatever follows the new separator becomes decimals: at most Decimals of them.
    const QString decimals = current.mid(end).left(m_decimals);
    replaceText(start, int(current.size()) - start, separator + decimals);
    setCursorPosition(start + 1);
}

void TNumEdit::typeDigit(QChar digit) {
    if (inFrontOfMinus() || !roomFor(1)) {
        refuse();
        return;
    }
    const QString current = text();
    const qsizetype separator = current.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    const bool decimalsFull = !hasSelectedText() && separator >= 0 && caret > separator
                              && current.size() - separator - 1 >= m_decimals;
    if (!decimalsFull) {
        insert(QString(digit));
        return;
    }
    if (caret == current.size()) {
        refuse();
        return;
    }
    replaceText(int(current.size()) - 1, 1, QString(digit));
    setCursorPosition(caret);
}

void TNumEdit::pasteNumber(QClipboard::Mode mode) {
    if (isReadOnly())
        return;
    QString pasted = QGuiApplication::clipboard()->text(mode).trimmed();
    // "12,5" means 12.5; in "1,234.5" the comma only groups thousands.
    if (!pasted.contains(decimalSeparator()))
        pasted.replace(u',', decimalSeparator());
    if (inFrontOfMinus() || acceptableNumber(pasted, m_decimals).isEmpty()) {
        refuse();
        return;
    }
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    const QString leading = current.left(start) + pasted;
    const QString number = acceptableNumber(leading + current.mid(end), m_decimals);
    replaceText(0, int(current.size()), number);
    setCursorPosition(int(acceptableNumber(leading, m_decimals).size()));
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from a popup or another window the edit goes on where it was.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    setText(fixedText(Value(), m_decimals));
    selectAll();
    // The click that gave the focus would put the caret down instead.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_selectOnClick = false;
    update();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (g_reclaiming != nullptr && g_reclaiming != this)
        return;
    if (m_min == 0 && m_max == 0)
        return;
    const double value = Value();
    if (value >= m_min && value <= m_max)
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange();
    else
        refuse();
    selectAll();
    // Qt is still moving the focus; take it back once that is over.
    singleShotGuarded(0, this, [this] {
        if (!isVisible() || !isEnabled())
            return;
        g_reclaiming = this;
        setFocus(Qt::OtherFocusReason);
        g_reclaiming = nullptr;
    });
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    if (m_selectOnClick && event->button() != Qt::RightButton) {
        m_selectOnClick = false;
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection clipboard: same rules as Ctrl+V.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()
        && rect().contains(event->position().toPoint())) {
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste goes through the same rules as Ctrl+V.
    for (QAction* action : menu->actions()) {
        // Qt wires it by name, so only a by-name disconnect finds it.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connectGuarded(action, &QAction::triggered, this,
                           [this] { pasteNumber(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (editing()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area =
        style()
            ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
            .marginsRemoved(textMargins())
            .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    painter.setClipRect(area);
    // The palette is in its disabled (grey) group while the box is disabled.
    painter.setPen(palette().color(QPalette::Text));
    Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    painter.drawText(area, align.toInt(), shownText());
}

} // namespace desossa::ui
