#include "MessageLook.h"

#include <QLabel>

namespace desossa::ui {

void setMessageLook(QLabel* label, const QString& family, int pointSize, const QColor& colour) {
    QFont font(family);
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // On a window painted in the menu colour a label would take the button
    // text colour: the message is drawn in its own.
    label->setForegroundRole(QPalette::WindowText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
}

} // namespace desossa::ui
