#pragma once

#include <QString>
#include <QVariant>

namespace desossa::db {

class Database;

// A whole number written with a numeric picture: each '0' is a digit written
// even as a leading zero, each '#' a digit written only when significant,
// anything else is copied. Digits that do not fit go in front of the first
// digit position; a picture without digit positions gives the number as it
// is. Empty for a negative or fractional number.
QString formataNumeroMascara(double valor, const QString& mascara);

// The plant's box number: the sequence value `sequencial` with the company's
// picture ("00000000" when it has none), followed, when the company prints
// its code, by `sufixo` written "000". Empty when `sufixo` is needed and is
// not a whole number.
QString montaNumeroCaixa(qlonglong sequencial, const QString& formato, bool imprimeEmpresa,
                         const QVariant& sufixo);

// A new box number for a box of the production line: its company's picture
// and the next value of KALDO_PCP.SQ_NUMERO_CAIXA, followed, when the company
// prints its code, by the line's factory code. `codigoFabrica` receives the
// line's factory code. Empty when numbering fails; a sequence value drawn is
// not given back. One exchange with the server.
QString gerarNumeroCaixa(Database& db, double idLinhaProducao, QString& codigoFabrica);

} // namespace desossa::db
