#include "MensagensDosTrabalhos.h"

#include "TGeraEtiquetaTesteira.h"

#include "ui/common/ExceptionRouter.h"
#include "ui/common/TF_MensagemPadrao.h"

#include <QCoreApplication>

namespace desossa::labels {

void instalaMensagensDosTrabalhos() {
    TGeraEtiquetaTesteira::defineMostrador(
        [](const QString& texto, int tamanhoFonte, bool somErro, std::function<void()> fechada) {
            // The job goes on however the window ends, also when it fails.
            struct Libera {
                std::function<void()> f;
                ~Libera() { f(); }
            };
            ui::singleShotGuarded(0, QCoreApplication::instance(),
                                  [texto, tamanhoFonte, somErro,
                                   libera = std::make_shared<Libera>(std::move(fechada))] {
                                      ui::MostraMensagemPadrao(texto, tamanhoFonte, somErro);
                                  });
        });
}

} // namespace desossa::labels
