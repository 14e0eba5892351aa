#pragma once

#include <QString>

class QWidget;

namespace desossa::ui {
class TNumEdit;
}

namespace desossa::production {

class TF_PesagemDesossaDetalhe;

// A refusal in the station's large message window: the text at that size and
// only its OK button.
void mostraRecusa(QWidget& station, const QString& text, int fontSize);

// A negative tare refused: error sound, the refusal at size 20, the focus on
// the tare's field when it can take it, and the station's error flag.
void recusaTara(TF_PesagemDesossaDetalhe& station, const QString& text, ui::TNumEdit* field);

// The control is shown, enabled and takes the focus.
bool podeFocar(const QWidget* w);

} // namespace desossa::production
