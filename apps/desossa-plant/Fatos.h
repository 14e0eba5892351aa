#pragma once

#include "Expectativa.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace desossa::plant {

// What the database says about one station, read on a connection of the
// driver's own (never the station's, so nothing it reads waits on or joins
// the station's transaction).
class Fatos {
public:
    Fatos(QString conninfo, QString estacao);
    ~Fatos();
    Fatos(const Fatos&) = delete;
    Fatos& operator=(const Fatos&) = delete;

    // False while the server cannot be reached; everything below then
    // answers empty.
    bool conecta();

    // The station's weighings recorded since the driver started; nothing
    // when the server could not answer.
    std::optional<QMap<qint64, FatosDoPasso::Pesagem>> pesagens();
    qint64 maiorCaixa();
    // The boxes a code names (a box number, a hook rack "G…", a pallet
    // "P…", a grouped lot "OP…"/"RP…"); the lot's product for a lot.
    FatosDoPasso::Codigo codigo(const QString& texto);
    bool emEstoque(qint64 caixa);
    // Boxes of automatic quarters this station made after that box.
    QList<qint64> quarteiosDepoisDe(qint64 caixa);
    // The first column of a query on the plant (the codes an operator may
    // read, say).
    QStringList codigosDaPlanta(const QString& sql);

private:
    QSqlDatabase db() const;

    QString m_conexao;
    QString m_conninfo;
    QString m_estacao;
    qint64 m_desde = -1;
};

} // namespace desossa::plant
