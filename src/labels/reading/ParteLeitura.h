#pragma once

#include "production/station/Parte.h"

#include <QStringList>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

// The station's label reading: every code that reaches it (serial reader,
// keyboard-wedge reader or typing, the code box) is screened, told apart by
// its first characters and read; a raw-material box goes through the box
// reading of the station (Estacao::LerEtiquetaCaixa). The scale is not read
// while a code is processed.
class ParteLeitura final : public production::station::Parte {
public:
    explicit ParteLeitura(production::station::Estacao& estacao);

    QString nome() const override;
    bool leEtiqueta(const QString& codigo) override;
    void confirmacaoTerminada() override;

private:
    void leFila();

    production::station::Estacao& m_estacao;
    bool m_lendo = false;
    QString m_emLeitura;
    QStringList m_fila;
};

} // namespace desossa::labels
