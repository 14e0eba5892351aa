#pragma once

#include <QString>

#include <utility>

namespace desossa::production::station {

// What is on the scale now: the one thing the next confirmation records.
// Only an accepted reading or the operator's entry puts something there; a
// new code, a refusal, a cancel or a change of entry mode, order, product or
// lot empties it; the recording takes it, once.
struct NaBalanca {
    enum class Tipo {
        Nada,         // nothing to record
        Peso,         // a weight typed since the last weighing, no box
        Caixa,        // one raw-material box accepted
        Etiqueta,     // a carcass label accepted (its quarter's box, if any, at recording)
        Gancheira,    // the carcass labels of a hook rack being collected
        PalletTendal, // a tendal pallet loaded, weighed as one load over its boxes
        LoteAgrupado, // a grouped lot loaded, its boxes merged into the weight taken
    };

    Tipo tipo = Tipo::Nada;
    // The code read (box, carcass label or container).
    QString codigo;
    // The accepted box's stock entry (Caixa; Etiqueta when its quarter is known).
    qlonglong caixa = 0;
    // What it was put there for: another order, product or lot is another
    // weighing.
    qlonglong ordem = 0;
    QString produto;
    QString lote;

    // A reading of that kind, with its code and box.
    static NaBalanca daLeitura(Tipo tipo, QString codigo, qlonglong caixa = 0) {
        NaBalanca n;
        n.tipo = tipo;
        n.codigo = std::move(codigo);
        n.caixa = caixa;
        return n;
    }
    static NaBalanca digitado() {
        NaBalanca n;
        n.tipo = Tipo::Peso;
        return n;
    }

    bool vazia() const { return tipo == Tipo::Nada; }
    bool container() const { return tipo == Tipo::PalletTendal || tipo == Tipo::LoteAgrupado; }
    // Something read: a box, a label, a collection or a container.
    bool lida() const { return tipo != Tipo::Nada && tipo != Tipo::Peso; }
};

} // namespace desossa::production::station
