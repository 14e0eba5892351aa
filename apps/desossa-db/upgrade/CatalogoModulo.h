#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

namespace desossa::upgrade {

// What a plant database holds in the kaldo schemas, object by object: a key
// ("função kaldo.x(bigint)") and what tells two versions of it apart.
struct Catalogo {
    QMap<QString, QString> objetos;
    // Tables and views, so the columns of a new one are not listed one by one.
    QStringList relacoes;

    // The rows of `consulta`.
    static const char* const consulta;
    static Catalogo de(const PGresult* linhas);
};

struct Mudancas {
    QStringList linhas;    // "+ índice …", "~ função …", "- gatilho …"
    QStringList proibidas; // changes to what the plant owns
    bool vazia() const { return linhas.isEmpty(); }
};

// What went from `antes` to `depois`. The plant's tables, columns,
// constraints and sequences may only be added to, never changed or removed.
Mudancas compara(const Catalogo& antes, const Catalogo& depois);

} // namespace desossa::upgrade
