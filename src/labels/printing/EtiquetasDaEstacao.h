#pragma once

#include "production/station/Parte.h"

#include <QString>

#include <functional>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

// The two labels the station prints straight to its label printer after the
// last piece of a weighing, before its commit: the destination label of the
// order's market and the production line's entry label. Both are record
// layouts. A layout missing or inactive is shown to the operator and marks
// the weighing; a port or database failure is thrown to the confirmation,
// which takes the weighing back.
class EtiquetasDaEstacao {
public:
    // `porta` gives the station's printer port as its printer screen holds it.
    EtiquetasDaEstacao(production::station::Estacao& estacao, std::function<QString()> porta);

    void imprimirEtiquetaDestino();
    void imprimirEtiquetaLinha();

private:
    struct Layout {
        QVariant id;
        bool ativo = false;
        QString semLayout;
        QString inativo;
    };
    void imprime(const Layout& layout, const std::vector<std::pair<QString, QVariant>>& parametros);
    void recusa(const QString& texto);

    production::station::Estacao& m_estacao;
    std::function<QString()> m_porta;
};

} // namespace desossa::labels
