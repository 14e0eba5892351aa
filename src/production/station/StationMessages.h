#pragma once

#include <QString>

class QWidget;

namespace desossa::production {

// A refusal in the station's large message window: the text at that size and
// only its OK button.
void mostraRecusa(QWidget& station, const QString& text, int fontSize);

} // namespace desossa::production
