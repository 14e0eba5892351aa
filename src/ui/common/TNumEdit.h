#pragma once

#include "Guarded.h"

#include <QClipboard>
#include <QLineEdit>

#include <functional>

namespace desossa::ui {

// A one-line edit for numbers, as the stations' number fields use it: only
// digits, one decimal separator and a leading minus get in; the value shows
// with thousands separators while the box is not focused.
class TNumEdit : public Guarded<QLineEdit> {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The digits and the first decimal separator of the text; negative when
    // the text begins with "-".
    double Value() const;
    // Writes the value in fixed notation with Decimals() decimals.
    void setValue(double value);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double MinValue() const { return m_min; }
    double MaxValue() const { return m_max; }
    // Both 0: no range.
    void setRange(double minValue, double maxValue);

    // The decimal separator the box types and reads ("." at the stations).
    static QChar decimalSeparator();

signals:
    // Leaving the box with a value outside [MinValue, MaxValue].
    void OnOutOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_min = 0;
    double m_max = 0;
    bool m_selectOnClick = false;

    // Every refusal goes through here; tests swap it to hear the beeps.
    static std::function<void()>& beepHook();
    static void refuse();
    friend struct TNumEditTestAccess;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    void typeChar(QChar c);
    void typeMinus();
    void typeSeparator();
    void typeDigit(QChar digit);
    void pasteNumber(QClipboard::Mode mode);
    void replaceText(int start, int length, const QString& with);
    bool inFrontOfMinus() const;
    bool roomFor(int added) const;
    // What the box shows while it is not being edited.
    QString shownText() const;
    bool editing() const;
};

} // namespace desossa::ui
