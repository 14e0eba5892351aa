#pragma once

#include "db/Dataset.h"
#include "db/Query.h"
#include "labels/printing/TGeraEtiquetaTesteira.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace desossa::db {
class Database;
}
namespace desossa::production {
class ProductionEntryContext;
namespace station {
class Estacao;
}
} // namespace desossa::production

namespace desossa::reversals {

// A refusal of the return screen: the text and the window that shows it.
struct RecusaRetorno {
    enum class Janela {
        Mensagem, // the large message window, OK only
        Padrao,   // the standard message window with the error sound
    };
    QString texto;
    Janela janela = Janela::Padrao;
    int tamanhoFonte = 24;
    // The label must be read again.
    bool releEtiqueta = true;
};

// What the operator has on the return screen when confirming.
struct EntradaRetorno {
    QString etiqueta; // the code read (normalised)
    QString produto;
    double tara = 0;
    double liquido = 0; // the current net weight
    int pecas = 1;
};

// Raw material weighed back into stock: the returns of the order line, the
// label read and checked, the new box with its return record and label, and
// a return undone while its box is in stock. The return screen's rules,
// without the screen.
class Retorno {
public:
    // The station's order list, connection and barcode layouts; `porta` gives
    // the station's printer port.
    Retorno(production::station::Estacao& estacao, std::function<QString()> porta);
    ~Retorno();

    db::Database& database() const { return m_db; }
    production::ProductionEntryContext& contexto() const { return m_contexto; }
    QVariant ordemAtual() const;

    // --- The returns of the current order line (Q_PesagemRetorno) ---------
    db::Dataset& Q_PesagemRetorno() { return *m_lista; }
    void Atualiza_Grids();

    // --- The product --------------------------------------------------------
    // The product weighed in the current production order: its description,
    // and the order line it was weighed in becomes the current one.
    std::optional<QString> validaProduto(const QString& codigo);
    QString sqlBuscaProduto() const;
    std::vector<std::pair<QString, QVariant>> parametrosBuscaProduto() const;
    // The boxes weighed into the current order line with the product.
    QString sqlBuscaEtiqueta() const;
    std::vector<std::pair<QString, QVariant>> parametrosBuscaEtiqueta(const QString& produto) const;

    // --- The label ----------------------------------------------------------
    // A typed code made 16 characters long, unless the barcode layouts know
    // its length.
    QString normaliza(const QString& codigo);
    // The label's data for the current order line; a refusal when it did not
    // enter this order's deboning or its order is not running.
    std::optional<RecusaRetorno> validaEtiqueta(const QString& codigo);
    // The label read last (Q_DadosEtiqueta), while it is valid.
    const db::Query* etiqueta() const { return m_etiqueta.get(); }
    void fechaEtiqueta() { m_etiqueta.reset(); }
    // Weight the read box returned so far.
    double pesoRetornado(const QVariant& idLoteEntradaLido);

    // --- The confirmation ---------------------------------------------------
    // The first check that fails.
    std::optional<RecusaRetorno> confere(const EntradaRetorno& e);
    // Records the return in one transaction (joining one that is open),
    // starts the new box's label job and gives the message line's text.
    // Throws with the database's reason; nothing is kept then.
    QString grava(const EntradaRetorno& e);
    // `IMPRIMIR_ETIQUETA_PRODUCAO` of the product.
    bool ImprimirEtiqueta(const QVariant& codigoProduto);

    // --- Second copy ------------------------------------------------------
    // The user may print second copies.
    bool permiteSegundaVia(const QString& usuario);
    // The label job of a second copy of the selected return's box.
    labels::TEtiqueta segundaVia(const QVariant& idLoteEntrada, const QVariant& idMotivo);

    // --- Return reversal ----------------------------------------------------
    // The returns of the current order line, newest first.
    db::Dataset& Q_Retornos() { return *m_retornos; }
    // Reopens them and selects the one of that box (the newest when empty);
    // the box number selected, or nothing.
    std::optional<QString> localizaRetorno(const QString& numeroCaixa);
    // Undoes the selected return: its record and its box, when the box is
    // neither shipped nor cancelled; otherwise the refusal.
    std::optional<QString> estorna();

private:
    labels::TEtiqueta trabalho(const QVariant& codigoProduto);
    // The refusal when the label read would return more than it brought in.
    std::optional<QString> excedeEntrada(double liquido);

    production::station::Estacao& m_estacao;
    db::Database& m_db;
    production::ProductionEntryContext& m_contexto;
    std::function<QString()> m_porta;
    std::unique_ptr<db::Dataset> m_lista;
    std::unique_ptr<db::Dataset> m_retornos;
    std::unique_ptr<db::Query> m_etiqueta;
};

} // namespace desossa::reversals
