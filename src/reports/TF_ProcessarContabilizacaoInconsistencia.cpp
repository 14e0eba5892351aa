/*
 * Lists the accounting inconsistencies of the current database session in a grid and prints them
 * as a banded report. The constructor wires the dataset to the grid and prepares the heading
 * texts, but reads no rows: abre must run before the list, the total or the report has content.
 * mostra does the whole sequence and stays silent when nothing was recorded. Grid and report read
 * the same dataset, so the paper shows the rows that were read for the screen.
 */
#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "RelatorioBandas.h"
#include "Saida.h"

#include "db/Formats.h"
#include "db/SessionHelpers.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/GridStyles.h"

#include "db/Statement.h"
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace desossa::reports {

namespace {

// The process id alone could match rows of an earlier session, since the server reuses ids; the
// session start tells them apart. The shortened descricao is for the grid, while i.* still brings
// the full descricao_erro for the report.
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
    , m_total(new QLabel(this))
    , m_imprime(addToolButton(QStringLiteral("B_Imprime"))) {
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
    ui::connectGuarded(m_imprime, &QPushButton::clicked, this,
                       [this] { imprime(relatorio(), this); });
    // Only the printed heading uses these: a session without a company still
    // gets to see the list.
    try {
        // On failure the name stays empty and the heading prints its label alone.
        sEmpresaContabil = db::NomeEmpresa(database, db::EmpresaAtual(database));
    } catch (const std::exception&) {
    }
    // The day comes from the database server, not from the workstation clock. It serves as both
    // ends of the period; the field is public, so a caller can set another period before printing.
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
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir o relatório"));
    // The total depends on the rows, so this method also has to run after each read and not just
    // on a language change.
    m_total->setText(tr("Total:") + QLocale().toString(m_inconsistencias.rowCount()));
}

// The order matters: the model is reset once the new rows are there, and retranslateUi then counts
// them.
void TF_ProcessarContabilizacaoInconsistencia::abre() {
    m_inconsistencias.open();
    m_model->reset();
    retranslateUi();
}

namespace {

// One printed column: the field it reads, its left edge and its width. Each column starts where
// the one before it ends, for example 35 + 25 = 60 for especie, so changing a width means moving
// the columns to its right.
struct Coluna {
    const char16_t* campo;
    double x;
    double largura;
};
// The description takes what is left of the line and wraps.
constexpr Coluna kColunas[] = {{u"codigo_empresa", 0, 15}, {u"data", 15, 20},
                               {u"chave", 35, 25},         {u"especie", 60, 18},
                               {u"documento", 78, 25},     {u"descricao_erro", 103, 0}};

// Dates print in the short format and lose their time of day; other values print as their plain
// text.
QString textoDe(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDate)
        return db::formatShortDate(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime)
        return db::formatShortDate(v.toDateTime().date());
    return v.toString();
}

} // namespace

// Builds the report from the rows already read, without querying again. Cell values are turned
// into text here, so later changes to the dataset do not alter a finished report.
RelatorioBandas TF_ProcessarContabilizacaoInconsistencia::relatorio() const {
    RelatorioBandas r;
    // The height covers the title (0 to 8), the company line at 9, the period at 14 and the column
    // titles at 19, which are 5 high and end at 24.
    Banda cabecalho{.altura = 24, .linhaAbaixo = true};
    cabecalho.textos = {
        {.texto = tr("Relação Inconsistências Contabilização"),
         .pontos = 12,
         .negrito = true,
         .altura = 8},
        {.texto = tr("Empresa:"), .largura = 20, .negrito = true, .y = 9, .altura = 5},
        {.texto = sEmpresaContabil, .x = 20, .y = 9, .altura = 5},
        {.texto = tr("Período:"), .largura = 20, .negrito = true, .y = 14, .altura = 5},
        {.texto = sPeriodoContabil, .x = 20, .y = 14, .altura = 5}};
    // Paired with kColunas by position: a column added or moved there needs the same change here.
    const QString titulos[] = {tr("Empresa"), tr("Data"),      tr("Chave"),
                               tr("Espécie"), tr("Documento"), tr("Descrição")};
    for (size_t c = 0; c < std::size(kColunas); ++c)
        cabecalho.textos.push_back({.texto = titulos[c],
                                    .x = kColunas[c].x,
                                    .largura = kColunas[c].largura,
                                    .negrito = true,
                                    .y = 19,
                                    .altura = 5});
    // The band is captured by value because the report calls this after the local variable is
    // gone.
    r.cabecalho = [cabecalho](const Pagina&) {
        return cabecalho;
    };
    r.rodape = rodapePadrao;
    for (int i = 0; i < m_inconsistencias.rowCount(); ++i) {
        Banda linha{.altura = 5};
        // Fields are found by name, so the column order of the query does not matter. The 5 of the
        // band is the height of a single line; wrapping lets a long description continue below it.
        for (const Coluna& c : kColunas)
            linha.textos.push_back({.texto = textoDe(m_inconsistencias.rowValue(
                                        i, m_inconsistencias.fieldIndex(c.campo))),
                                    .x = c.x,
                                    .largura = c.largura,
                                    .pontos = 8,
                                    .quebra = true});
        r.adiciona(std::move(linha));
    }
    return r;
}

// Must be given the connection on which the failure was recorded, since the query filters by
// session. Without rows no window opens.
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
