#pragma once

#include <QKeyCombination>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace desossa::db {
class Dataset;
}

namespace desossa::production::station {

// The containers a label stands for: a hook rack ("G"), a pallet ("P") and a
// grouped lot ("OP"/"RP").
enum class Container { Gancheira, Pallet, Agrupado };

// A key or button of the station that a part provides.
struct Acao {
    QString botao;                    // objectName of the station's button
    QKeyCombination tecla;            // its key; none when it has no key of its own
    std::function<void()> executa;    // what it does
    std::function<bool()> habilitada; // the part's rule; always when empty
};

// A behaviour of the station that lives in a library of its own (label
// reading, label printing, reversals, returns, containers, stops). It is
// registered with the station, which asks it where it takes part; each
// question's default is what the station does without that part.
class Parte {
public:
    virtual ~Parte() = default;
    virtual QString nome() const = 0;

    // --- Operations the station hands over: true when this part did it -------
    virtual bool confirmaPalletTendal(const QString& etiqueta, double peso) {
        Q_UNUSED(etiqueta)
        Q_UNUSED(peso)
        return false;
    }
    virtual bool consomeLoteAgrupado(const QString& etiqueta, double peso) {
        Q_UNUSED(etiqueta)
        Q_UNUSED(peso)
        return false;
    }
    // The container label in the station's CodBarra, its entry mode checked.
    virtual bool leContainer(Container container) {
        Q_UNUSED(container)
        return false;
    }
    // A label code from the reader or the label field.
    virtual bool leEtiqueta(const QString& codigo) {
        Q_UNUSED(codigo)
        return false;
    }

    // --- The station opened (its screen about to be shown) -------------------
    virtual void estacaoAberta() {}
    // --- A confirmation ended ---------------------------------------------------
    virtual void confirmacaoTerminada() {}
    // --- The operator's windows closed: held inputs may go on ------------------
    virtual void entradaLiberada() {}

    // --- After the last piece of a weighing, before its commit ---------------
    virtual void imprimeEtiquetaDestino() {}
    virtual void imprimeEtiquetaLinha() {}

    // --- A hook rack being read -----------------------------------------------
    // Its labels (one row per piece), or nullptr.
    virtual db::Dataset* etiquetasDaGancheira() { return nullptr; }
    virtual bool leituraEtiquetasAberta() const { return false; }
    virtual int etiquetasLidas() const { return 0; }
    // The pieces the reading expects, and the station's piece count changed.
    virtual int pecasAnunciadas() const { return 0; }
    virtual void anunciaPecas(int pecas) { Q_UNUSED(pecas) }
    // The weighing goes on: the reading's window steps aside.
    virtual void escondeLeituraEtiquetas() {}
    virtual void fechaLeituraEtiquetas() {}

    // --- Its keys and buttons --------------------------------------------------
    virtual std::vector<Acao> acoes() { return {}; }
};

} // namespace desossa::production::station
