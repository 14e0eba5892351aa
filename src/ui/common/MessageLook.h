#pragma once

#include <QColor>
#include <QString>

class QLabel;

namespace desossa::ui {

// The station messages' colour: dark red, readable from a distance.
inline const QColor kMessageRed{191, 0, 0};

// Bold text of a message window in that family, size and colour.
void setMessageLook(QLabel* label, const QString& family, int pointSize,
                    const QColor& colour = kMessageRed);

} // namespace desossa::ui
