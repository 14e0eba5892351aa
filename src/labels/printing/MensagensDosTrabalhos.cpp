#include "MensagensDosTrabalhos.h"

#include "TGeraEtiquetaTesteira.h"

#include "ui/common/ExceptionRouter.h"
#include "ui/common/TF_MensagemPadrao.h"

#include <QObject>

#include <utility>

namespace desossa::labels {

namespace {

// What the jobs' messages are posted to: when it goes, messages still
// waiting go with it, before the module's code leaves the process.
QObject*& contexto() {
    static QObject* objeto = nullptr;
    return objeto;
}

} // namespace

void retiraMensagensDosTrabalhos() {
    TGeraEtiquetaTesteira::defineMostrador({});
    delete std::exchange(contexto(), nullptr);
}

void instalaMensagensDosTrabalhos() {
    if (!contexto())
        contexto() = new QObject;
    QObject* alvo = contexto();
    TGeraEtiquetaTesteira::defineMostrador([alvo](const QString& texto, int tamanhoFonte,
                                                  bool somErro, std::function<void()> fechada) {
        // The job goes on however the window ends, also when it fails.
        struct Libera {
            std::function<void()> f;
            ~Libera() { f(); }
        };
        ui::singleShotGuarded(
            0, alvo,
            [texto, tamanhoFonte, somErro, libera = std::make_shared<Libera>(std::move(fechada))] {
                ui::MostraMensagemPadrao(texto, tamanhoFonte, somErro);
            });
    });
}

} // namespace desossa::labels
