// The running totals of the order, the product and the day as the screen
// shows them.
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

// Rounds to a whole count and pads it with zeros to four digits: 7.6 shows as "0008", while 12345
// keeps its five digits. A null value converts to 0 and shows as "0000".
QString quantidade(const QVariant& v) {
    return QStringLiteral("%1").arg(qRound64(v.toDouble()), 4, 10, QLatin1Char('0'));
}

// "##,###,##0.00"
QString peso(const QVariant& v) {
    // The English locale is fixed so that the separators don't follow the terminal's settings:
    // 1234.5 gives "1,234.50" everywhere.
    return QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
}

} // namespace

// Only reads Q_Total and never opens it, so its row must be loaded before the call.
void TF_PesagemDesossaDetalhe::mostraTotais() {
    const QString origem = m_context.ordem(u"ORIGEM").toString();
    const bool industrial = origem == u"I";
    const struct {
        QFrame* panel;
        const char* suffix;
    } panels[] = {{pnlTotalOP, "OP"}, {pnlTotalProduto, "PRODUTO"}, {pnlTotalDIA, "DIA"}};
    for (const auto& p : panels) {
        const QString s = QString::fromLatin1(p.suffix);
        // Column names are the given stem plus the panel's suffix, as in PESO_REGISTRADO_DIA;
        // another panel needs its own set of these columns in Q_Total.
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
            // The count goes before the weight, giving for example "0012 UN  345.60 KG" when the
            // registered unit is UN.
            registrado = quantidade(col("QTDE_REGISTRADA_")) + QLatin1Char(' ') + unidade
                         + QStringLiteral("  ") + registrado;
            restante = quantidade(col("QTDE_RESTANTE_")) + QLatin1Char(' ') + unidade
                       + QStringLiteral("  ") + restante;
        }
        // The labels are found through the panel's object name, so renaming a panel means renaming
        // its two labels as well.
        p.panel->findChild<QLabel*>(p.panel->objectName() + QStringLiteral("_registrado"))
            ->setText(tr("Registrado") + QLatin1Char('\n') + registrado);
        p.panel->findChild<QLabel*>(p.panel->objectName() + QStringLiteral("_restante"))
            ->setText(tr("Restante") + QLatin1Char('\n') + restante);
    }
    // Origin "I" leaves just the product panel, "P" shows all three, and other origins hide the
    // day panel.
    pnlTotalOP->setVisible(!industrial);
    pnlTotalProduto->setVisible(true);
    pnlTotalDIA->setVisible(!industrial && origem == u"P");
}

} // namespace desossa::production
