#pragma once

#include "production/station/Parte.h"

#include <QObject>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::stops {

// The station's side of stop control: "Alt+F12-Parar" stops the weighing and
// starts a stop of the station's order; a confirmed weighing is activity;
// the station's order is the one a stop belongs to.
class ParteParada final : public production::station::Parte {
public:
    explicit ParteParada(production::station::Estacao& estacao);
    ~ParteParada() override;

    QString nome() const override;
    void estacaoAberta() override;
    void confirmacaoTerminada() override;
    std::vector<production::station::Acao> acoes() override;
    void b_pararClick();

private:
    void informaOrdem();

    production::station::Estacao& m_estacao;
    QObject m_contexto; // the activity connection goes with the part
};

} // namespace desossa::stops
