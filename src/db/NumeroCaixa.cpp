/*
 * Generates box numbers: one query draws the next sequence value and reads the numbering settings
 * of the production line, and the result is laid out by a picture of digit positions. An optional
 * company suffix follows. Failure is reported as an empty string.
 */
#include "NumeroCaixa.h"

#include "Database.h"
#include "Error.h"
#include "Query.h"
#include "Statement.h"

#include <algorithm>
#include <cmath>

namespace desossa::db {

namespace {

// The line's factory code, its company's numbering and the next number, in
// one statement. A company without numbering parameters numbers with the
// default picture.
const Statement Q_NumeroCaixa{
    "NumeroCaixa.gerar",
    "SELECT LP.CODIGO_FABRICA, P.FORMATO_NUMERO_CAIXA, P.IMPRIME_EMPRESA,\n"
    "       NEXTVAL('KALDO_PCP.SQ_NUMERO_CAIXA') SEQUENCIAL\n"
    "  FROM (SELECT 1) X\n"
    "  LEFT JOIN KALDO_PCP.LINHA_PRODUCAO LP\n"
    "    ON LP.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS numeric)\n"
    "  LEFT JOIN (KALDO_PCP.PARAMETRO_NUMERO_ETIQUETA P\n"
    "             JOIN KALDO_FIS.EMPRESA E ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA)\n"
    "    ON E.CODIGO_EMPRESA = LP.CODIGO_EMPRESA"};

} // namespace

// Fills the picture from the right: 1234 in "00.000" gives "01.234". An unused 0 is written as
// zero, while an unused # adds nothing, so 5 in "##0" gives "5". Negative, fractional or
// non-finite values give an empty string.
QString formataNumeroMascara(double valor, const QString& mascara) {
    if (!std::isfinite(valor) || valor < 0 || valor != std::floor(valor))
        return {};
    const QString digitos = QString::number(static_cast<qulonglong>(valor));
    bool temPosicao = false;
    for (const QChar c : mascara)
        temPosicao = temPosicao || c == u'0' || c == u'#';
    if (!temPosicao)
        return digitos;
    QString resultado;
    qsizetype pos = digitos.size();
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        const QChar c = mascara.at(i);
        if (c != u'0' && c != u'#')
            resultado.prepend(c);
        else if (pos > 0)
            resultado.prepend(digitos.at(--pos));
        else if (c == u'0')
            resultado.prepend(u'0');
    }
    // Digits left over: every position took one, so the first position is
    // where it is in the picture.
    if (pos > 0) {
        const auto primeira = std::find_if(mascara.begin(), mascara.end(),
                                           [](QChar c) { return c == u'0' || c == u'#'; });
        // Characters before the first position are copied one for one, so its index is the same in
        // picture and result. 12345 in "A-000" first gives "A-345", then "12" goes in at index 2
        // for "A-12345".
        resultado.insert(primeira - mascara.begin(), digitos.left(pos));
    }
    return resultado;
}

// Sequence 42 with a blank format and suffix "7" gives "00000042007".
QString montaNumeroCaixa(qlonglong sequencial, const QString& formato, bool imprimeEmpresa,
                         const QVariant& sufixo) {
    const QString mascara =
        formato.trimmed().isEmpty() ? QStringLiteral("00000000") : formato.trimmed();
    QString numero = formataNumeroMascara(static_cast<double>(sequencial), mascara);
    if (imprimeEmpresa) {
        bool ok = false;
        const double codigo = sufixo.toString().trimmed().toDouble(&ok);
        const QString escrito =
            ok ? formataNumeroMascara(codigo, QStringLiteral("000")) : QString();
        // A required suffix that is not a whole, non-negative number voids the whole result,
        // rather than giving a number without its company part.
        if (escrito.isEmpty())
            return {};
        numero += escrito;
    }
    return numero;
}

// A sequence value once drawn is not given back on failure, so numbers can have gaps.
QString gerarNumeroCaixa(Database& db, double idLinhaProducao, QString& codigoFabrica) {
    try {
        // A failure gives no number and leaves an open transaction usable.
        return db.isolado([&] {
            Query q(db, Q_NumeroCaixa);
            q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao).exec();
            if (!q.next())
                return QString();
            // Set before the number is built, so the caller gets the code even if the number comes
            // out empty. An unknown line still yields a row with null settings, hence an empty
            // code and the default picture.
            codigoFabrica = q.value(u"CODIGO_FABRICA").toString();
            return montaNumeroCaixa(q.value(u"SEQUENCIAL").toLongLong(),
                                    q.value(u"FORMATO_NUMERO_CAIXA").toString(),
                                    q.value(u"IMPRIME_EMPRESA").toInt() == 1, codigoFabrica);
        });
    } catch (const Error&) {
        return {};
    }
}

} // namespace desossa::db
