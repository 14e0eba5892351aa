// Checks of the product against the order line: its family and whether the
// line is a surplus line.
#include "Estacao.h"

#include "db/Query.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"

#include <QCoreApplication>

namespace desossa::production::station {

namespace {

// The product of the product search, within the family when asked to; also
// the family check of the confirmation.
const db::Statement Q_ProdutoFamilia{
    "Estacao.Q_ProdutoFamilia",
    "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA,\n"
    "       P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA\n"
    "  FROM KALDO_VEN.PRODUTO P\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND (CAST(:FILTRA_FAMILIA AS integer) = 0\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"
    "                    WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"
    "                      AND F.CODIGO_MATERIAL = P.CODIGO_MATERIAL))"};

// The order line of the product on the OP table: surplus and reading flags.
const db::Statement Q_OrdemDoProduto{
    "Estacao.Q_OrdemDoProduto",
    "SELECT OP.SOBRA, OP.IGNORA_PESAGEM_CONFERENCIA, OP.IGNORA_LEITURA_ETIQUETA\n"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
    " WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    " ORDER BY OP.ID_ORDEM_PRODUCAO"};

bool temTexto(const QVariant& v) {
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

} // namespace

QString Estacao::descricaoProduto(const QString& codigoProduto) {
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    db::Query q(m_db, Q_ProdutoFamilia);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .bind(QStringLiteral("FILTRA_FAMILIA"),
              m_state.utiliza_rendimento == 1 && temTexto(familia) ? 1 : 0)
        .bind(QStringLiteral("ID_FAMILIA"), familia)
        .exec();
    return q.next() ? q.value(u"DESCRICAO").toString() : QString();
}

bool Estacao::VerificaFamiliaProduto(const QString& codigoProduto) {
    std::optional<db::Query> q = consultaFamiliaProduto(codigoProduto);
    if (q)
        q->exec();
    return familiaProdutoConfere(codigoProduto, q);
}

std::optional<db::Query> Estacao::consultaFamiliaProduto(const QString& codigoProduto) {
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    const bool aplica =
        m_state.versaoControleEstoque == 1
        && ((m_state.utiliza_rendimento == 1 && temTexto(familia)) || !ProdutoSobra());
    if (!aplica)
        return std::nullopt;
    db::Query q(m_db, Q_ProdutoFamilia);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .bind(QStringLiteral("FILTRA_FAMILIA"), 1)
        .bind(QStringLiteral("ID_FAMILIA"), familia);
    return q;
}

bool Estacao::familiaProdutoConfere(const QString& codigoProduto, std::optional<db::Query>& lida) {
    if (!lida || lida->next())
        return true;
    Recusa r;
    r.texto = QCoreApplication::translate("desossa::production::TF_PesagemDesossaDetalhe",
                                          "O Produto %1 não pertence à Família %2")
                  .arg(codigoProduto, m_context.ordem(u"DESC_FAMILIA").toString());
    r.som = false;
    m_vista->mostra(r);
    return false;
}

bool Estacao::ProdutoSobra() {
    return ordemDoProduto(m_vista->entrada().produto).sobra;
}

Estacao::OrdemDoProduto Estacao::ordemDoProduto(const QString& codigoProduto) {
    db::Query q(m_db, Q_OrdemDoProduto);
    q.bind(QStringLiteral("ID_TABELA_PCP"), m_context.ordem(u"ID_TABELA_PCP"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .exec();
    OrdemDoProduto o;
    if (q.next()) {
        o.sobra = q.value(u"SOBRA").toInt() == 1;
        o.ignoraPesagem = q.value(u"IGNORA_PESAGEM_CONFERENCIA").toInt() == 1;
        o.ignoraLeitura = q.value(u"IGNORA_LEITURA_ETIQUETA").toInt() == 1;
    }
    return o;
}

} // namespace desossa::production::station
