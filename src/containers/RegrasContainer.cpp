/*
 * Reads ids out of label texts, splits a pallet's load over its boxes and picks the boxes a
 * weighing consumes. Nothing here touches the database or keeps state, so each result depends on
 * the arguments alone. Weights are whole grams inside, and only emGramas and emQuilos cross over
 * to kilograms.
 */
#include "RegrasContainer.h"

#include <QHash>

#include <cmath>

namespace desossa::containers {

namespace {
// Weight times load in grams passes 64 bits only for absurd loads; the
// product is taken exactly anyway.
__extension__ using Produto = __int128;
} // namespace

qint64 emGramas(double kg) {
    return std::llround(kg * 1000.0);
}

double emQuilos(qint64 gramas) {
    return static_cast<double>(gramas) / 1000.0;
}

std::optional<qlonglong> idPalletDoRotulo(const QString& codigo) {
    const QString aparado = codigo.trimmed();
    if (!aparado.startsWith(u'P'))
        return std::nullopt;
    bool ok = false;
    // The whole remainder must be a number: "P123" gives 123, while "P" alone or "P12X" gives
    // nothing.
    const qlonglong id = aparado.mid(1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

QString idGancheiraDoRotulo(const QString& codigo) {
    // Positions count from the text as received, since trimming comes after the cut; the first
    // character is not checked.
    return codigo.mid(1, 15).trimmed();
}

std::optional<RotuloAgrupado> rotuloAgrupado(const QString& codigo) {
    const QString aparado = codigo.trimmed();
    const QString tipo = aparado.left(2);
    if (tipo != u"OP" && tipo != u"RP")
        return std::nullopt;
    bool okChave = false;
    bool okProduto = false;
    const qlonglong chave = aparado.mid(2, 9).toLongLong(&okChave);
    const qlonglong produto = aparado.mid(11, 8).toLongLong(&okProduto);
    // The length is tested because mid() returns a shorter piece at the end of the text, and a cut
    // product code would still parse. "OP00000001200000345" gives key 12 and product "345".
    if (!okChave || !okProduto || aparado.size() < 19)
        return std::nullopt;
    return RotuloAgrupado{tipo, chave, QString::number(produto)};
}

std::optional<qlonglong> registroDaCaixa(const QString& numero) {
    const QString aparado = numero.trimmed();
    if (!aparado.startsWith(u'R'))
        return std::nullopt;
    bool ok = false;
    const qlonglong registro = aparado.mid(1, 13).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return registro;
}

QString ladoDaCaixa(const QString& numero) {
    // Any other character is returned as it stands, and a number too short gives an empty text.
    const QString lado = numero.trimmed().mid(14, 1);
    if (lado == u"A")
        return QStringLiteral("1");
    if (lado == u"B")
        return QStringLiteral("2");
    return lado;
}

std::vector<qint64> partilhaDoPallet(const std::vector<qint64>& pesos, qint64 carga) {
    std::vector<qint64> partes(pesos.size(), 0);
    if (pesos.empty())
        return partes;
    qint64 total = 0;
    for (const qint64 p : pesos)
        total += p;
    if (total <= 0)
        return partes;
    qint64 somadas = 0;
    for (size_t i = 0; i + 1 < pesos.size(); ++i) {
        // p / total * carga, to the gram, half to even.
        const Produto numerador = static_cast<Produto>(pesos[i]) * carga;
        qint64 parte = static_cast<qint64>(numerador / total);
        Produto resto = numerador % total;
        // Division truncates towards zero, so a negative load leaves a negative remainder; this
        // moves it to the floor so the rounding below holds: -5/2 becomes -3 with remainder 1,
        // then rounds to -2.
        if (resto < 0) {
            resto += total;
            --parte;
        }
        // Two equal boxes with a load of 7 g give 3 with remainder 1, a tie on an odd number, so
        // the first takes 4 and the last 3.
        if (2 * resto > total || (2 * resto == total && (parte % 2) != 0))
            ++parte;
        partes[i] = parte;
        somadas += parte;
    }
    partes.back() = carga - somadas;
    return partes;
}

Consumo consumoDoLote(const std::vector<CaixaDoLote>& lote, qint64 peso) {
    Consumo c;
    // The whole lot is searched first, so an exact box wins even over older ones; palletsUsados
    // then stays empty.
    for (const CaixaDoLote& caixa : lote) {
        if (caixa.peso == peso) {
            c.exata = caixa.id;
            c.caixas = {caixa.id};
            c.soma = caixa.peso;
            return c;
        }
    }
    QHash<qlonglong, qint64> doPallet;
    for (const CaixaDoLote& caixa : lote) {
        c.soma += caixa.peso;
        if (caixa.pallet > 0) {
            qint64& soma = doPallet[caixa.pallet];
            // A pallet counts as used once its boxes taken so far reach its listed weight: with
            // boxes of 10 and 20 and pesoDoPallet 30, the second completes it.
            if (soma + caixa.peso >= caixa.pesoDoPallet) {
                c.palletsUsados.push_back(caixa.pallet);
                soma = 0;
            } else {
                soma += caixa.peso;
            }
        }
        c.caixas.push_back(caixa.id);
        // Tested after the box is added: boxes of 10, 20 and 15 for a weighing of 25 stop at the
        // second, with soma 30. A lot that is too small ends with soma below peso.
        if (peso <= c.soma)
            break;
    }
    return c;
}

} // namespace desossa::containers
