/*
 * Keeps layouts in one process-wide map, so that a label needs only the count of the layout's
 * edits to know whether the kept one is current. le reads a layout with its fields but does not
 * keep it; that takes a call to guarda, after which guardaComando can add the statements built for
 * it. Entries are read-only snapshots behind shared pointers: a change swaps the entry, so a
 * thread that got one from busca goes on using it without the lock.
 */
#include "LayoutsGuardados.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"

#include <QLocale>

#include <mutex>

namespace desossa::labels {

namespace {

// The count of the layout's edits (kept by the database's triggers).
#define EDICAO_DO_LAYOUT(id)                                                                       \
    "(SELECT COALESCE(MAX(E.EDICAO), 0) FROM KALDO_VEN.LAYOUT_EXP_EDICAO E\n"                      \
    "  WHERE E.ID_LAYOUT_EXP = " id ")"

// MAX with COALESCE gives one row in any case: a layout without edit rows, or an unknown id,
// counts as 0.
const db::Statement Q_VersaoLayout{
    "Etiqueta.Q_VersaoLayout",
    "SELECT " EDICAO_DO_LAYOUT("CAST(:ID_LAYOUT_EXP AS bigint)") " VERSAO"};

// The three templates must stay at column positions 3 to 5, because le reads them by index.
const db::Statement Q_LayoutGuardado{
    "Etiqueta.Q_LayoutGuardado",
    "SELECT " EDICAO_DO_LAYOUT(
        "L.ID_LAYOUT_EXP") " VERSAO, L.SQL,\n"
                           "       COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT, L.LAYOUT_ETIQUETA, "
                           "L.LAYOUT_ETIQUETA_300dpi,\n"
                           "       L.LAYOUT_ETIQUETA_600dpi\n"
                           "  FROM KALDO_VEN.LAYOUT_EXP L\n"
                           " WHERE L.ID_LAYOUT_EXP = CAST(:ID_LAYOUT_EXP AS bigint)"};

// The fields of a layout with their record's order and width rule.
const db::Statement Q_CamposGuardados{
    "Etiqueta.Q_CamposGuardados",
    "SELECT r.ordem ordem_registro, l.tipo, l.formato, l.tamanho, l.conteudo,\n"
    "       l.elimina_espaco_vazio, r.fixo\n"
    "  FROM kaldo_ven.layout_exp_campo l\n"
    "  JOIN kaldo_ven.layout_exp_registro r\n"
    "    ON l.id_layout_exp_registro = r.id_layout_exp_registro\n"
    " WHERE r.id_layout_exp = CAST(:id_layout_exp AS bigint)\n"
    " ORDER BY r.ordem, l.ordem"};

using Chave = std::pair<const db::Database*, qlonglong>;

// Guards itens. It is held for the map step alone; le talks to the server without it.
std::mutex& trava() {
    static std::mutex m;
    return m;
}

// Call with trava held. The key is the connection's address with the layout id, so a layout read
// over two connections is kept twice.
std::map<Chave, std::shared_ptr<const LayoutGuardado>>& itens() {
    static std::map<Chave, std::shared_ptr<const LayoutGuardado>> m;
    return m;
}

} // namespace

// Changes a copy, so the shared snapshot keeps the trim flags for the other variant.
std::vector<CampoLayout> LayoutGuardado::camposDa(Variante variante) const {
    std::vector<CampoLayout> out = campos;
    if (variante == Variante::Estacao)
        for (CampoLayout& c : out)
            c.eliminaEspacoVazio = 0;
    return out;
}

LayoutsGuardados& LayoutsGuardados::instancia() {
    static LayoutsGuardados c;
    return c;
}

// The result shares ownership, so it stays valid after a later guarda or esquece of the same key.
std::shared_ptr<const LayoutGuardado> LayoutsGuardados::busca(const db::Database& db,
                                                              qlonglong id) const {
    const std::lock_guard g(trava());
    const auto it = itens().find({&db, id});
    return it == itens().end() ? nullptr : it->second;
}

void LayoutsGuardados::guarda(const db::Database& db, qlonglong id,
                              std::shared_ptr<const LayoutGuardado> layout) {
    const std::lock_guard g(trava());
    itens()[{&db, id}] = std::move(layout);
}

void LayoutsGuardados::esquece(const db::Database& db, qlonglong id) {
    const std::lock_guard g(trava());
    itens().erase({&db, id});
}

void LayoutsGuardados::guardaComando(const db::Database& db, qlonglong id, const QString& versao,
                                     std::pair<Variante, QString> chave,
                                     LayoutGuardado::Comando comando) {
    const std::lock_guard g(trava());
    const auto it = itens().find({&db, id});
    // A statement built at count 4 is dropped when the entry is gone or already at 5, since its
    // fields may have changed.
    if (it == itens().end() || it->second->versao != versao)
        return;
    // Other threads may be reading the old snapshot's map, so the statement goes into a copy that
    // then takes its place. The same key again replaces the earlier statement.
    auto novo = std::make_shared<LayoutGuardado>(*it->second);
    novo->comandos[std::move(chave)] = std::move(comando);
    it->second = std::move(novo);
}

std::shared_ptr<const LayoutGuardado> LayoutsGuardados::le(db::Database& db, qlonglong id) {
    db::Query layout(db, Q_LayoutGuardado);
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), id);
    db::Query campos(db, Q_CamposGuardados);
    campos.bind(QStringLiteral("id_layout_exp"), id);
    db::Batch(db).add(layout).add(campos).exec();
    auto l = std::make_shared<LayoutGuardado>();
    // An unknown id gives an empty layout with existe false, not a null pointer.
    if (!layout.next())
        return l;
    l->existe = true;
    l->versao = layout.value(u"VERSAO").toString();
    l->sql = layout.value(u"SQL").toString();
    l->novo = layout.value(u"NOVO_LAYOUT").toInt() == 1;
    for (int i = 0; i < 3; ++i)
        l->modelos[i] = layout.value(3 + i).toString();
    while (campos.next()) {
        CampoLayout c;
        c.ordemRegistro = campos.value(u"ordem_registro").toInt();
        c.tipo = campos.value(u"tipo").toString();
        c.formato = campos.value(u"formato").toString();
        // A null width becomes "0"; others take the shortest decimal form without exponent, so
        // 12.0 gives "12" and 2.5 gives "2.5".
        const QVariant tamanho = campos.value(u"tamanho");
        c.tamanho = tamanho.isNull()
                        ? QStringLiteral("0")
                        : QString::number(tamanho.toDouble(), 'f', QLocale::FloatingPointShortest);
        c.conteudo = campos.value(u"conteudo").toString();
        c.eliminaEspacoVazio = campos.value(u"elimina_espaco_vazio").toInt();
        c.fixo = campos.value(u"fixo").toInt();
        l->campos.push_back(c);
    }
    return l;
}

// The query is bound but not run, which lets the caller put it in a batch.
db::Query LayoutsGuardados::versao(db::Database& db, qlonglong id) {
    db::Query q(db, Q_VersaoLayout);
    q.bind(QStringLiteral("ID_LAYOUT_EXP"), id);
    return q;
}

} // namespace desossa::labels
