/*
 * Answers questions about one station and the plant's boxes with queries on a PostgreSQL
 * connection of its own, which db() finds again by name. conecta() comes first: it opens the
 * connection and notes the highest weighing id of the moment, and pesagens() then reports the
 * station's rows above that mark. codigo() sorts a code by its shape and fills in the boxes it
 * names. A query that fails gives an empty, zero or false answer, except in pesagens(), which
 * gives nullopt.
 */
#include "Fatos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace desossa::plant {

namespace {

constexpr const char* kMaiorPesagem = "SELECT coalesce(max(id_pesagem_desossa), 0)"
                                      "  FROM kaldo_pec.pesagem_desossa";

// The left joins keep a weighing that has no box: its box id reads 0 and its product code is
// empty. The product is the box's.
constexpr const char* kPesagens =
    "SELECT p.id_pesagem_desossa, coalesce(p.id_lote_entrada, 0),"
    "       coalesce(p.etiqueta_rastreabilidade, ''), coalesce(p.forma_entrada, ''),"
    "       coalesce(pc.codigo_produto, ''), p.peso"
    "  FROM kaldo_pec.pesagem_desossa p"
    "  LEFT JOIN kaldo_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada"
    "  LEFT JOIN kaldo_ven.produto pc ON pc.sequencial_produto = le.sequencial_produto"
    " WHERE p.nome_terminal = :estacao AND p.id_pesagem_desossa > :desde";

constexpr const char* kMaiorCaixa = "SELECT coalesce(max(id_lote_entrada), 0)"
                                    "  FROM kaldo_pcp.lote_entrada";

constexpr const char* kCaixasDoNumero = "SELECT id_lote_entrada FROM kaldo_pcp.lote_entrada"
                                        " WHERE numero_caixa = :numero";
constexpr const char* kCaixasDaGancheira = "SELECT id_lote_entrada FROM kaldo_pcp.lote_entrada"
                                           " WHERE id_gancheira = :id";
constexpr const char* kCaixasDoPallet = "SELECT id_lote_entrada FROM kaldo_pcp.lote_entrada"
                                        " WHERE id_pallet = :id";
// The boxes of a grouped lot still in stock: an OP table's or a receipt's, of
// the product.
constexpr const char* kCaixasDoLoteOp =
    "SELECT le.id_lote_entrada FROM kaldo_pcp.lote_entrada le"
    "  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
    " WHERE le.id_tabela_pcp = :id AND ltrim(p.codigo_produto, '0') = :produto";
// The receipt's id sits on the receipt item, so a box reaches it through its item. Leading zeros
// are trimmed from the stored product code because codigo() trims them from the label.
constexpr const char* kCaixasDoLoteRp =
    "SELECT le.id_lote_entrada FROM kaldo_pcp.lote_entrada le"
    "  JOIN kaldo_ven.item_recepcao_produto i"
    "    ON i.id_item_recepcao_produto = le.id_item_recepcao_produto"
    "  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
    " WHERE i.id_recepcao_produto = :id AND ltrim(p.codigo_produto, '0') = :produto";

// A null flag counts as 0, so a box leaves the stock only once it is marked cancelled or
// dispatched.
constexpr const char* kEmEstoque =
    "SELECT 1 FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = :id"
    "   AND coalesce(cancelado, 0) = 0 AND coalesce(expedido, 0) = 0";

// Strictly above :id, so a value taken from maiorCaixa() gives the quarters made since then.
constexpr const char* kQuarteiosDepois =
    "SELECT id_lote_entrada FROM kaldo_pcp.lote_entrada"
    " WHERE origem = 'QA' AND nome_terminal = :estacao AND id_lote_entrada > :id"
    " ORDER BY 1";

QList<qint64> ids(QSqlQuery& q) {
    QList<qint64> r;
    while (q.next())
        r << q.value(0).toLongLong();
    return r;
}

} // namespace

// Qt keeps connections in one registry by name, and adding a name twice replaces the first, hence
// the UUID for each object.
Fatos::Fatos(QString conninfo, QString estacao)
    : m_conexao(QStringLiteral("fatos-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_conninfo(std::move(conninfo))
    , m_estacao(std::move(estacao)) {}

Fatos::~Fatos() {
    {
        // The inner block ends this handle's life before removeDatabase(), which expects no handle
        // to the connection to be left.
        QSqlDatabase c = QSqlDatabase::database(m_conexao, false);
        if (c.isValid())
            c.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

QSqlDatabase Fatos::db() const {
    return QSqlDatabase::database(m_conexao, false);
}

bool Fatos::conecta() {
    QSqlDatabase c = QSqlDatabase::database(m_conexao, false);
    if (!c.isValid()) {
        c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_conexao);
        // QPSQL hands the connect options on to libpq, so the whole conninfo can go in here.
        c.setConnectOptions(m_conninfo + QStringLiteral(" application_name=desossa-caos"));
    }
    if (c.isOpen()) {
        // isOpen() does not notice a server that went away. A round trip does, and when it fails
        // the connection is closed and opened anew.
        QSqlQuery q(c);
        if (q.exec(QStringLiteral("SELECT 1")))
            return true;
        c.close();
    }
    if (!c.open())
        return false;
    // A mark already taken is kept across reconnections, so weighings committed while the
    // connection was down are still reported.
    if (m_desde < 0) {
        QSqlQuery q(c);
        if (!q.exec(QLatin1String(kMaiorPesagem)) || !q.next())
            return false;
        m_desde = q.value(0).toLongLong();
    }
    return true;
}

// Each call reads the whole set since the mark, ordered by id. An empty map means no weighings,
// which a failed query must not be mistaken for. produto and caixaNova keep their defaults here.
std::optional<QMap<qint64, FatosDoPasso::Pesagem>> Fatos::pesagens() {
    QMap<qint64, FatosDoPasso::Pesagem> r;
    QSqlQuery q(db());
    q.prepare(QLatin1String(kPesagens));
    q.bindValue(QStringLiteral(":estacao"), m_estacao);
    q.bindValue(QStringLiteral(":desde"), m_desde);
    if (!q.exec())
        return std::nullopt;
    while (q.next()) {
        FatosDoPasso::Pesagem p;
        p.id = q.value(0).toLongLong();
        p.caixa = q.value(1).toLongLong();
        p.etiqueta = q.value(2).toString().trimmed();
        const QString forma = q.value(3).toString();
        // at(0) needs a non-empty string. The null QChar counts as no reader mode in Expectativa.
        p.forma = forma.isEmpty() ? QChar() : forma.at(0);
        p.produtoDaCaixa = q.value(4).toString();
        p.peso = q.value(5).toDouble();
        r.insert(p.id, p);
    }
    return r;
}

qint64 Fatos::maiorCaixa() {
    QSqlQuery q(db());
    if (!q.exec(QLatin1String(kMaiorCaixa)) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// For example "OP00000012300001010" is a lot: table id 000000123, read as 123, and product
// 00001010, kept as "1010".
FatosDoPasso::Codigo Fatos::codigo(const QString& texto) {
    using Tipo = FatosDoPasso::Codigo::Tipo;
    FatosDoPasso::Codigo c;
    c.texto = texto;
    static const QRegularExpression numero(QStringLiteral("^[0-9]+$"));
    // Eighteen digits fit a 64-bit integer, so toLongLong() cannot overflow; a longer number ends
    // up as Outro.
    static const QRegularExpression container(QStringLiteral("^([GP])([0-9]{1,18})$"));
    static const QRegularExpression lote(QStringLiteral("^(OP|RP)([0-9]{9})([0-9]{8})$"));
    static const QRegularExpression carcaca(QStringLiteral("^R[0-9]{13}[12AB][0-9]$"));
    QSqlQuery q(db());
    if (numero.match(texto).hasMatch()) {
        c.tipo = Tipo::Caixa;
        q.prepare(QLatin1String(kCaixasDoNumero));
        q.bindValue(QStringLiteral(":numero"), texto);
    } else if (const auto m = container.match(texto); m.hasMatch()) {
        c.tipo = Tipo::Container;
        q.prepare(QLatin1String(m.captured(1) == u"G" ? kCaixasDaGancheira : kCaixasDoPallet));
        q.bindValue(QStringLiteral(":id"), m.captured(2).toLongLong());
    } else if (const auto l = lote.match(texto); l.hasMatch()) {
        c.tipo = Tipo::Lote;
        c.produtoDoLote = l.captured(3);
        while (c.produtoDoLote.startsWith(u'0'))
            c.produtoDoLote.remove(0, 1);
        q.prepare(QLatin1String(l.captured(1) == u"OP" ? kCaixasDoLoteOp : kCaixasDoLoteRp));
        q.bindValue(QStringLiteral(":id"), l.captured(2).toLongLong());
        q.bindValue(QStringLiteral(":produto"), c.produtoDoLote);
    } else {
        c.tipo = carcaca.match(texto).hasMatch() ? Tipo::Carcaca : Tipo::Outro;
        return c;
    }
    // When the query fails the code keeps its type with no boxes, just like a code that names
    // none.
    if (q.exec())
        for (qint64 id : ids(q))
            c.caixas.insert(id);
    return c;
}

// False also when the query fails.
bool Fatos::emEstoque(qint64 caixa) {
    QSqlQuery q(db());
    q.prepare(QLatin1String(kEmEstoque));
    q.bindValue(QStringLiteral(":id"), caixa);
    return q.exec() && q.next();
}

QList<qint64> Fatos::quarteiosDepoisDe(qint64 caixa) {
    QSqlQuery q(db());
    q.prepare(QLatin1String(kQuarteiosDepois));
    q.bindValue(QStringLiteral(":estacao"), m_estacao);
    q.bindValue(QStringLiteral(":id"), caixa);
    return q.exec() ? ids(q) : QList<qint64>{};
}

QStringList Fatos::codigosDaPlanta(const QString& sql) {
    QStringList r;
    QSqlQuery q(db());
    if (q.exec(sql))
        while (q.next())
            r << q.value(0).toString();
    return r;
}

} // namespace desossa::plant
