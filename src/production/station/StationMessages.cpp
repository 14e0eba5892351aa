/*
 * Shows the station's refusals in a modal message window; a refused tare also sounds the error,
 * gets the focus back if possible and leaves v_erro set.
 */
#include "StationMessages.h"

#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TNumEdit.h"

#include <QFrame>
#include <QPushButton>

namespace desossa::production {

void mostraRecusa(QWidget& station, const QString& text, int fontSize) {
    ui::TF_Mensagem janela(&station);
    janela.setPanelText(text, fontSize);
    janela.SpeedButton2()->hide();
    janela.SpeedButton3()->hide();
    janela.pnlMsgLinhas()->hide();
    janela.showModal();
}

void recusaTara(TF_PesagemDesossaDetalhe& station, const QString& text, ui::TNumEdit* field) {
    station.TocarSom(1);
    mostraRecusa(station, text, 20);
    if (podeFocar(field))
        field->setFocus();
    station.state().v_erro = true;
}

// The pointer must not be null. A hidden or disabled parent also makes the answer false.
bool podeFocar(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace desossa::production
