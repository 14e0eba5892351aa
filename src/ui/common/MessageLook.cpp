#include "MessageLook.h"

#include <QLabel>

namespace desossa::ui {

void setMessageLook(QLabel* label, const QString& family, int pixelSize, const QColor& colour) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
}

} // namespace desossa::ui
