#include "StationMessages.h"

#include "ui/common/TF_Mensagem.h"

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

} // namespace desossa::production
