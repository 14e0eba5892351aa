#pragma once

#include "TEtiqueta.h"

#include <QStringList>
#include <QVariant>

namespace desossa::db {
class Query;
}
namespace desossa::production::station {
class Estacao;
}

namespace desossa::reversals {

// The boxes a reversal looks up: the hook rack of a label, the boxes of a
// rack, and the box of a weighing, also once the weighing has consumed
// (cancelled) it.
class CaixaEstorno {
public:
    explicit CaixaEstorno(production::station::Estacao& estacao)
        : m_estacao(estacao) {}

    // The rack of the box with that number; null when it is on none.
    QVariant gancheiraDaEtiqueta(const QString& numeroCaixa);
    // The box numbers of a rack.
    QStringList caixasDaGancheira(const QVariant& idGancheira);
    // The record takes the box's values; a box not found leaves them empty.
    void preencheDaPesagem(TEtiqueta& etiqueta, const QVariant& idLoteEntrada);
    // The same for a rack's box by number; its own quarter when it has one.
    void preencheDaGancheira(TEtiqueta& etiqueta, const QString& numeroCaixa);

    // The box's values of a row that names them as the box statements do.
    static void preenche(TEtiqueta& etiqueta, const db::Query& linha);

private:
    bool leCaixa(TEtiqueta& etiqueta, const QVariant& idLoteEntrada, const QString& numero);

    production::station::Estacao& m_estacao;
};

} // namespace desossa::reversals
