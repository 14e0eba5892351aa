#pragma once

#include "TEtiqueta.h"
#include "production/station/Parte.h"

#include <functional>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::reversals {

class LeituraEstorno;

// The station's reversals: "F10-&Ultima" undoes the order's last weighing,
// "Alt+F10-Et&iq." the weighings of a label chosen on the label reversal
// screen. Both fill the station's label record (Etiqueta) and run
// estornarEtiquetas.
class ParteEstorno final : public production::station::Parte {
public:
    struct Janelas {
        // The label reversal screen, shown modally over the reading; without
        // it nothing is chosen.
        std::function<void(LeituraEstorno&)> estornoEtiqueta;
    };
    ParteEstorno(production::station::Estacao& estacao, Janelas janelas = {});

    QString nome() const override;
    std::vector<production::station::Acao> acoes() override;

    // F10 and Alt+F10.
    void SpeedButton11Click();
    void btnEstornarEtiquetasClick();

    // Undoes the weighing the record names, when the operator confirmed it, in
    // one transaction; then the station's grids are read again. The station's
    // record is cleared however it ends.
    void estornarEtiquetas(TEtiqueta etiqueta);

    TEtiqueta Etiqueta;

private:
    // A reading under way holds the station's transaction: a reversal would
    // commit its half-done work. True, after saying so, when one does.
    bool leituraEmAndamento();
    // F10 for the boxes of a hook rack, each in its own transaction with its
    // own weighings; the weighing's quarter for boxes without their own.
    void estornaGancheira(const QVariant& idGancheira, const TEtiqueta& daPesagem,
                          const QVariant& caixaDaPesagem);

    production::station::Estacao& m_estacao;
    Janelas m_janelas;
};

} // namespace desossa::reversals
