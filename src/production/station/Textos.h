#pragma once

#include <QCoreApplication>

namespace desossa::production::station {

// The station's texts keep the translations of the station screen, which
// showed them first: Textos::tr("...").
class Textos {
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)
};

} // namespace desossa::production::station
