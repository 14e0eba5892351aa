#pragma once

#include "LayoutEtiqueta.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace desossa::db {
class Database;
class Query;
} // namespace desossa::db

namespace desossa::labels {

// A layout as a connection read it last, with the count of its edits
// (kaldo_ven.layout_exp_edicao): a label asks the server for the count in the
// same exchange as its data and uses what is kept while it is the same.
struct LayoutGuardado {
    QString versao;
    bool existe = false;
    bool novo = false; // a template layout
    QString sql;
    QString modelos[3];              // templates for 203, 300 and 600 dpi
    std::vector<CampoLayout> campos; // label job's variant; the station's drops the trim
    // The statement built around a data query for a variant, and whether it
    // writes Unicode.
    struct Comando {
        QString texto;
        bool unicode = false;
    };
    std::map<std::pair<Variante, QString>, Comando> comandos;

    std::vector<CampoLayout> camposDa(Variante variante) const;
};

// The layouts kept, per connection; shared by the threads that print.
class LayoutsGuardados {
public:
    static LayoutsGuardados& instancia();

    // The layout as kept, or nullptr.
    std::shared_ptr<const LayoutGuardado> busca(const db::Database& db, qlonglong id) const;
    void guarda(const db::Database& db, qlonglong id, std::shared_ptr<const LayoutGuardado> layout);
    void esquece(const db::Database& db, qlonglong id);
    // Adds a built statement to the layout kept at that count of edits.
    void guardaComando(const db::Database& db, qlonglong id, const QString& versao,
                       std::pair<Variante, QString> chave, LayoutGuardado::Comando comando);

    // The layout read from the database (one exchange); `existe` false when
    // there is none.
    static std::shared_ptr<const LayoutGuardado> le(db::Database& db, qlonglong id);
    // A query for the count of the layout's edits, to go with the label's data.
    static db::Query versao(db::Database& db, qlonglong id);
};

} // namespace desossa::labels
