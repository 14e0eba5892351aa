#pragma once

#include "RegrasContainer.h"
#include "production/station/Parte.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::containers {

class TransacaoContainer;

// A box of a tendal pallet waiting for its load to be weighed (cdsPalletTendal).
struct CaixaPalletTendal {
    QString codigoProduto;
    QString codbarEtiqueta; // the box number
    double pesoLoteEntrada = 0;
    double pesoTotal = 0;
    qlonglong idEtiqueta = 0; // the box's stock entry
    qlonglong idPallet = 0;
};

// A box of a grouped lot waiting for a weighing (cdsPalletAgrupadoPorLote).
struct CaixaLoteAgrupado {
    QString codigoProduto;
    QString codbarEtiqueta;
    double pesoLoteEntrada = 0;
    double pesoTotal = 0;       // all listed boxes
    double pesoTotalPallet = 0; // the listed boxes of its pallet or receipt
    qlonglong idEtiqueta = 0;
    qlonglong idPallet = 0;
};

// Raw material that comes as a container: a hook rack or a pallet whose boxes
// are all taken in one transaction, a tendal pallet weighed as one load shared
// over its boxes, and a grouped lot whose boxes covering the weighed amount
// are merged into one box of exactly that weight.
class ParteContainers final : public production::station::Parte {
public:
    explicit ParteContainers(production::station::Estacao& estacao);

    QString nome() const override;
    bool leContainer(production::station::Container container) override;
    bool confirmaPalletTendal(const QString& etiqueta, double peso) override;
    bool consomeLoteAgrupado(const QString& etiqueta, double peso) override;

    // The loaded lists.
    const std::vector<CaixaPalletTendal>& cdsPalletTendal() const { return m_palletTendal; }
    const std::vector<CaixaLoteAgrupado>& cdsPalletAgrupadoPorLote() const {
        return m_palletAgrupado;
    }

    // --- The operations, as the station's reading and confirmation call them --
    // The hook rack of the label in CodBarra ("Leitor").
    void leGancheira();
    // The pallet of the label: a tendal pallet is loaded, the boxes of any
    // other are read one by one.
    void lePallet();
    bool alimentarPalletTendal();
    bool alimentarPalletAgrupadoPorLote();
    void confirmarPalletTendal(const QString& etiqueta, double peso);
    void consumirLoteAgrupado(const QString& etiqueta, double peso);

private:
    void termina(TransacaoContainer& transacao);

    production::station::Estacao& m_estacao;
    std::vector<CaixaPalletTendal> m_palletTendal;
    std::vector<CaixaLoteAgrupado> m_palletAgrupado;
    // What the loaded lot is (its type: vTipoEtqAgrupadaPorLote), to read it
    // again when it is weighed.
    RotuloAgrupado m_rotuloAgrupado;
    qlonglong m_rastreioAgrupado = 0;
};

} // namespace desossa::containers
