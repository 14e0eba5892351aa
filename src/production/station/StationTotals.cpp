// Running totals of the order, the product and the day, and the order's
// weighings.
#include "StationQueries.h"
#include "db/Query.h"
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DatasetModel.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace desossa::production {

namespace {

QString quantidade(const QVariant& v) {
    return QStringLiteral("%1").arg(qRound64(v.toDouble()), 4, 10, QLatin1Char('0'));
}

// "##,###,##0.00"
QString peso(const QVariant& v) {
    return QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
}

} // namespace

void TF_PesagemDesossaDetalhe::AtualizaGrids(db::Query* antes) {
    const QString produto = Edit3->text().trimmed();
    const QVariant principal = Q_OrdemProducao.value(u"CODIGO_PRODUTO");
    Q_Total.close();
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), Q_OrdemProducao.value(u"ID_TABELA_PCP"));
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), produto.isEmpty() ? principal : produto);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), principal);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), m_context.ordem(u"ORIGEM"));
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), m_context.data());
    vinculaPrincipal();
    // Both in one exchange: they follow every weighing.
    db::Query total = Q_Total.query();
    db::Query pesagens = Q_Principal.query();
    db::Batch batch(m_db);
    if (antes)
        batch.add(*antes);
    try {
        batch.add(total).add(pesagens).exec();
    } catch (...) {
        m_principalModel->reset(); // the list was closed
        if (antes && batch.failedAt() == 0)
            throw FalhaAntes{std::current_exception()};
        throw;
    }
    Q_Total.open(total.result());
    mostraTotais();
    Q_Principal.open(pesagens.result());
    m_principalModel->reset();

    SpeedButton11->setEnabled(Q_Principal.rowCount() > 0);
    txtOrdemProducao->setText(Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
}

void TF_PesagemDesossaDetalhe::vinculaPrincipal() {
    Q_Principal.close();
    Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                     Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    Q_Principal.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), m_context.LocalProducao());
}

void TF_PesagemDesossaDetalhe::reabrePrincipal() {
    vinculaPrincipal();
    Q_Principal.open();
    m_principalModel->reset();
}

void TF_PesagemDesossaDetalhe::mostraTotais() {
    const QString origem = m_context.ordem(u"ORIGEM").toString();
    const bool industrial = origem == u"I";
    const struct {
        QFrame* panel;
        const char* suffix;
    } panels[] = {{pnlTotalOP, "OP"}, {pnlTotalProduto, "PRODUTO"}, {pnlTotalDIA, "DIA"}};
    for (const auto& p : panels) {
        const QString s = QString::fromLatin1(p.suffix);
        auto col = [&](const char* name) {
            return Q_Total.value(QString::fromLatin1(name) + s);
        };
        const bool produto = p.panel == pnlTotalProduto;
        // An industrialised order counts in the product's own unit.
        const QString pesoUnidade =
            produto && industrial ? col("UNIDADE_REGISTRADA_").toString() : QStringLiteral("KG");
        const bool mostraQuantidade = !(produto && industrial);
        QString registrado = peso(col("PESO_REGISTRADO_")) + QLatin1Char(' ') + pesoUnidade;
        QString restante = peso(col("PESO_RESTANTE_")) + QLatin1Char(' ') + pesoUnidade;
        if (mostraQuantidade) {
            const QString unidade = col("UNIDADE_REGISTRADA_").toString();
            registrado = quantidade(col("QTDE_REGISTRADA_")) + QLatin1Char(' ') + unidade
                         + QStringLiteral("  ") + registrado;
            restante = quantidade(col("QTDE_RESTANTE_")) + QLatin1Char(' ') + unidade
                       + QStringLiteral("  ") + restante;
        }
        p.panel->findChild<QLabel*>(p.panel->objectName() + QStringLiteral("_registrado"))
            ->setText(tr("Registrado") + QLatin1Char('\n') + registrado);
        p.panel->findChild<QLabel*>(p.panel->objectName() + QStringLiteral("_restante"))
            ->setText(tr("Restante") + QLatin1Char('\n') + restante);
    }
    pnlTotalOP->setVisible(!industrial);
    pnlTotalProduto->setVisible(true);
    pnlTotalDIA->setVisible(!industrial && origem == u"P");
}

void TF_PesagemDesossaDetalhe::TestaNumeracaoPecas(db::Query* antes) {
    AtualizaGrids(antes);
    if (Q_Total.value(u"RESTANTES").toDouble() == 0)
        return;
    if (!m_state.AtualizouOrdem && Q_Principal.rowCount() > 0) {
        const QVariant ordem =
            Q_Principal.rowValue(0, Q_Principal.fieldIndex(u"ID_ORDEM_PRODUCAO"));
        db::Query q(m_db, station::Q_AtualizaSituacaoOrdem);
        q.bind(QStringLiteral("SITUACAO"), QStringLiteral("P"))
            .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem)
            .exec();
        m_state.AtualizouOrdem = true;
    }
    for (QWidget* w :
         {static_cast<QWidget*>(DBLookupComboBox1), static_cast<QWidget*>(DBLookupComboBox2),
          static_cast<QWidget*>(DBLookupComboBox3)})
        w->setEnabled(true);
}

} // namespace desossa::production
