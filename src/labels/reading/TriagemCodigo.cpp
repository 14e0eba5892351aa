/*
 * Classifies a code by its first characters and cuts fixed-position parts out of it, trimming
 * first and keeping no state.
 */
#include "TriagemCodigo.h"

#include <algorithm>

namespace desossa::labels {

Triagem triagem(const QString& recebido) {
    Triagem t;
    t.codigo = recebido.trimmed();
    const QString& c = t.codigo;
    if (c.isEmpty())
        return t;
    const bool agrupado = c.startsWith(u"OP") || c.startsWith(u"RP");
    if (c.startsWith(u'R') && !c.startsWith(u"RP")) {
        t.chegada = Triagem::Chegada::Quarteio;
        bool ok = false;
        // "R0000000000123" gives 123; if these characters are not a number, the code remains
        // Quarteio without a record.
        const qlonglong registro = c.mid(1, 13).toLongLong(&ok);
        if (ok)
            t.registroAbate = registro;
    } else {
        t.chegada = agrupado ? Triagem::Chegada::Agrupado : Triagem::Chegada::Caixa;
    }
    // Independent of chegada: "P1" arrives as Caixa but is read as Pallet, and "R1" arrives as
    // Quarteio but is read as Unica.
    if (c.startsWith(u'G'))
        t.leitura = Triagem::Leitura::Gancheira;
    else if (c.startsWith(u'P'))
        t.leitura = Triagem::Leitura::Pallet;
    else if (agrupado)
        t.leitura = Triagem::Leitura::Agrupado;
    else
        t.leitura = Triagem::Leitura::Unica;
    return t;
}

QString recorteDoCodigo(const QString& codigo, int posicao, int digitos) {
    if (digitos <= 0)
        return {};
    // Position 3 with 2 digits takes "CD" from "ABCDE"; a short code yields fewer characters.
    return codigo.trimmed().mid(std::max(0, posicao - 1), digitos);
}

std::optional<int> digitoDoCodigo(const QString& codigo, int indice) {
    bool ok = false;
    // Past the end the piece is empty and the conversion fails.
    const int valor = codigo.trimmed().mid(indice, 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return valor;
}

std::optional<int> ladoDoCodigo(const QString& codigo) {
    const QString c = codigo.trimmed().mid(14, 1);
    if (c == u"A")
        return 1;
    if (c == u"B")
        return 2;
    return digitoDoCodigo(codigo, 14);
}

} // namespace desossa::labels
