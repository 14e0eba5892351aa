#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "db/Formats.h"
#include "db/SessionHelpers.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/GridStyles.h"

#include "db/Statement.h"
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace desossa::reports {

namespace {

const db::Statement kInconsistencias{"Q_Inconsistencia",
                                     "select i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                                     "  from kaldo_fis.inconsistencia_contabilizacao i\n"
                                     " where i.sessao = pg_backend_pid()\n"
                                     "   and i.inicio_sessao = kaldo.inicio_sessao()\n"
                                     " order by data, especie"};

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    db::Database& database, QWidget* parent)
    : ui::TF_Single_Form5(parent)
    , m_inconsistencias(database)
    , m_model(new ui::DatasetModel(this))
    , m_grid(new QTableView(this))
    , m_total(new QLabel(this)) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    m_inconsistencias.setSql(kInconsistencias);
    m_model->setDataset(&m_inconsistencias);
    m_grid->setObjectName(QStringLiteral("cxGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    ui::GridStyles::apply(m_grid, ui::GridStyles::Sheet::Default);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    body()->addWidget(m_grid, 1);
    body()->addWidget(m_total);
    resize(900, 480);
    // Only the printed heading uses these: a session without a company still
    // gets to see the list.
    try {
        sEmpresaContabil = db::NomeEmpresa(database, db::EmpresaAtual(database));
    } catch (const std::exception&) {
    }
    const QString today = db::formatShortDate(db::DataHoraServidor(database).date());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
    retranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi() {
    ui::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    m_model->setColumns({{QStringLiteral("codigo_empresa"), tr("Empresa")},
                         {QStringLiteral("data"), tr("Data")},
                         {QStringLiteral("chave"), tr("Chave")},
                         {QStringLiteral("especie"), tr("Espécie")},
                         {QStringLiteral("documento"), tr("Documento")},
                         {QStringLiteral("descricao"), tr("Descrição")}});
    m_total->setText(tr("Total:") + QLocale().toString(m_inconsistencias.rowCount()));
}

void TF_ProcessarContabilizacaoInconsistencia::abre() {
    m_inconsistencias.open();
    m_model->reset();
    retranslateUi();
}

void TF_ProcessarContabilizacaoInconsistencia::mostra(db::Database& database) {
    TF_ProcessarContabilizacaoInconsistencia screen(database);
    screen.abre();
    if (screen.Q_Inconsistencia().rowCount() == 0)
        return;
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_ProcessarContabilizacaoInconsistencia");
    request.kind = ui::DialogKind::Window;
    request.caption = screen.windowTitle();
    ui::dialogs().exec(screen, request);
}

} // namespace desossa::reports
