#pragma once

#include "production/station/Parte.h"

#include <functional>
#include <memory>

namespace desossa::devices {
struct TParametrizacaoPeriferico;
}
namespace desossa::production::station {
class Estacao;
}

namespace desossa::reversals {

class Retorno;

// The station's raw-material return ("&Retornar Matéria-Prima"): the
// station's scale and reader are handed to the return screen and taken back
// afterwards, however the screen ends.
class ParteRetorno final : public production::station::Parte {
public:
    struct Janelas {
        // The return screen, shown modally with the station's peripheral
        // settings and trolley tare.
        std::function<void(Retorno&, const devices::TParametrizacaoPeriferico&, double)> retorno;
    };
    // `porta` gives the station's printer port.
    ParteRetorno(production::station::Estacao& estacao, std::function<QString()> porta,
                 Janelas janelas);
    ~ParteRetorno() override;

    QString nome() const override;
    std::vector<production::station::Acao> acoes() override;
    void btnRetornarMateriaPrimaClick();
    Retorno& retorno() { return *m_retorno; }

private:
    production::station::Estacao& m_estacao;
    std::unique_ptr<Retorno> m_retorno;
    Janelas m_janelas;
};

} // namespace desossa::reversals
