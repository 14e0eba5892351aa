/*
 * Runs the production-entry list: the user picks a line, a date and, on some lines, a process, and
 * the matching orders fill a grid from which weighing, printing, closing and stops are started.
 * Details of the order, line and parameters are read from the current row of a dataset, so the
 * line combo and the grid selection must keep those rows in step. FormShow loads lines and
 * settings on the first show; after that Localizar reruns when a filter changes. It empties the
 * screen, checks date and place, binds and opens the order query, and has ajustaColunas rebuild
 * the grid. The weighing station receives this object as its context.
 */
#include "TF_PesagemDesossa.h"

#include "stops/TF_ControleParadaProducao.h"

#include "OrderListModel.h"
#include "ProductionEntryQueries.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "access/TF_LoginLiberacaoPesagemDesossa.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/TextHelpers.h"
#include "reports/TF_PesagemDesossaImpressao.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/GridDecorations.h"
#include "ui/common/GridStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace desossa::production {

namespace {

// A closed dataset, or one with no current row, gives an invalid QVariant, which converts to 0 or
// an empty string. Callers lean on this: with no order, SITUACAO compares unequal to "A" and the
// print button is greyed without a separate check.
QVariant current(const db::Dataset& dataset, QStringView field) {
    if (!dataset.isOpen() || dataset.currentRow() < 0)
        return {};
    return dataset.value(field);
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Columns are looked up by object name, so the callers below don't depend on the order in which
// the model lists them.
int column(const char* objectName) {
    return OrderListModel::columnOf(objectName);
}

} // namespace

// Members are initialised in the order the header declares them, whatever this list says, and
// several need earlier ones: m_databaseName feeds the datasets, panels are parents of their
// buttons and check boxes, m_grid goes to the band header and footer, m_ordens to the model.
// Moving a declaration in the header can pass on something not yet built. The datasets only get
// their SQL here; they are opened from FormShow on.
TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent, QString databaseName)
    : ui::TF_Consult_Form5(parent)
    , m_databaseName(std::move(databaseName))
    , m_paradas(new stops::TF_ControleParadaProducao(db::Database::require(m_databaseName), this))
    , m_linhas(db::Database::require(m_databaseName))
    , m_parametros(db::Database::require(m_databaseName))
    , m_processos(db::Database::require(m_databaseName))
    , m_parametroBalancaRow(db::Database::require(m_databaseName))
    , m_ordens(db::Database::require(m_databaseName))
    , m_lblLinha(new QLabel(this))
    , m_linha(new QComboBox(this))
    , m_lblData(new QLabel(this))
    , m_data(new QDateEdit(this))
    , m_lblProcesso(new QLabel(this))
    , m_processo(new QComboBox(this))
    , m_lblTerminal(new QLabel(this))
    , m_txtTerminal(new QLabel(this))
    , m_pnlFiltraSituacao(new QWidget(this))
    , m_chkProgramada(new QCheckBox(m_pnlFiltraSituacao))
    , m_chkIniciado(new QCheckBox(m_pnlFiltraSituacao))
    , m_chkEncerrada(new QCheckBox(m_pnlFiltraSituacao))
    , m_pnlIniciar(new QWidget(toolBar()))
    , m_btnIniciar(new QPushButton(m_pnlIniciar))
    , m_bDetalhe(new QPushButton(m_pnlIniciar))
    , m_pnlParar(new QWidget(toolBar()))
    , m_btnParar(new QPushButton(m_pnlParar))
    , m_bEncerra(addToolButton(QStringLiteral("B_Encerra")))
    , m_bEncerrarOP(addToolButton(QStringLiteral("B_EncerrarOP")))
    , m_bImprime(addToolButton(QStringLiteral("b_imprime")))
    , m_grid(new QTreeView(this))
    , m_bands(new ui::BandHeader(m_grid, this))
    , m_footer(new ui::FooterRow(m_grid, this))
    , m_memo(new QPlainTextEdit(this))
    , m_label7(new QLabel(this))
    , m_label4(new QLabel(this))
    , m_legenda(new QWidget(this))
    , m_model(new OrderListModel(m_ordens, this)) {
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    // The namespace prefix is needed: inside the class, plain Q_Linha and Q_PesagemDesossa name
    // the accessor methods, which hide the query constants.
    m_linhas.setSql(production::Q_Linha);
    m_parametros.setSql(Q_Parametros);
    m_processos.setSql(Q_Processo);
    m_parametroBalancaRow.setSql(Q_Parametro_Balanca);
    m_ordens.setSql(production::Q_PesagemDesossa);
    // Planning the order list costs more than running it.
    m_ordens.setPreferGenericPlan(true);

    m_linha->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_data->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    m_data->setCalendarPopup(true);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_processo->setObjectName(QStringLiteral("cmbProcessos"));
    m_lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    m_txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    m_pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    m_chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    m_chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    m_chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    // Starting state of the status filter: active and deactivated orders ticked, programmed ones
    // not. Localizar reads these boxes only when the line shows the filter panel or binds them for
    // the query to ignore.
    m_chkIniciado->setChecked(true);
    m_chkEncerrada->setChecked(true);
    m_pnlIniciar->setObjectName(QStringLiteral("pnlIniciar"));
    m_btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    m_bDetalhe->setObjectName(QStringLiteral("b_detalhe"));
    m_bDetalhe->hide();
    m_pnlParar->setObjectName(QStringLiteral("pnlParar"));
    m_btnParar->setObjectName(QStringLiteral("btnParar"));
    m_grid->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    ui::GridStyles::apply(m_grid, ui::GridStyles::Sheet::Default2);
    m_memo->setObjectName(QStringLiteral("DBMemo1"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(70);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_legenda->setObjectName(QStringLiteral("pnlLegenda"));
    m_legenda->hide();
    // In a dialog, an auto-default button can be pressed by the Enter key, so Enter in a filter
    // field could start or stop work.
    for (QPushButton* b : {m_btnIniciar, m_bDetalhe, m_btnParar})
        b->setAutoDefault(false);

    // Tool bar, left to right: start, stop, divider, exit, divider, search, report.
    auto* iniciar = new QHBoxLayout(m_pnlIniciar);
    iniciar->setContentsMargins(0, 0, 0, 0);
    iniciar->addWidget(m_btnIniciar);
    iniciar->addWidget(m_bDetalhe);
    auto* pararLayout = new QHBoxLayout(m_pnlParar);
    pararLayout->setContentsMargins(0, 0, 0, 0);
    pararLayout->addWidget(m_btnParar);
    auto* bar = qobject_cast<QHBoxLayout*>(toolBar()->layout());
    // Empties the tool bar layout so that the buttons can be put back in this screen's order.
    // takeAt passes ownership of the layout item to the caller, hence the delete; the widget
    // inside is not deleted with it and remains a child of the tool bar. A widget missing from the
    // list below would stay alive but outside the layout.
    while (QLayoutItem* item = bar->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->setParent(toolBar());
        delete item;
    }
    for (QWidget* w : {static_cast<QWidget*>(m_pnlIniciar), static_cast<QWidget*>(m_pnlParar),
                       static_cast<QWidget*>(divider(toolBar())), static_cast<QWidget*>(B_Sair()),
                       static_cast<QWidget*>(divider(toolBar())),
                       static_cast<QWidget*>(B_Localiza()), static_cast<QWidget*>(m_bImprime),
                       static_cast<QWidget*>(m_bEncerra), static_cast<QWidget*>(m_bEncerrarOP)})
        bar->addWidget(w);
    bar->addStretch();

    auto* filtro = new QGridLayout;
    filtro->addWidget(m_lblLinha, 0, 0);
    filtro->addWidget(m_linha, 0, 1);
    filtro->addWidget(m_lblData, 0, 2);
    filtro->addWidget(m_data, 0, 3);
    filtro->addWidget(m_lblProcesso, 1, 0);
    filtro->addWidget(m_processo, 1, 1);
    filtro->addWidget(m_lblTerminal, 0, 4);
    filtro->addWidget(m_txtTerminal, 0, 5);
    auto* situacao = new QHBoxLayout(m_pnlFiltraSituacao);
    situacao->setContentsMargins(0, 0, 0, 0);
    situacao->addWidget(m_chkProgramada);
    situacao->addWidget(m_chkIniciado);
    situacao->addWidget(m_chkEncerrada);
    filtro->addWidget(m_pnlFiltraSituacao, 1, 2, 1, 4);
    filtro->setColumnStretch(1, 1);
    auto* legenda = new QHBoxLayout(m_legenda);
    legenda->addWidget(m_label7);
    legenda->addWidget(m_label4);
    body()->addLayout(filtro);
    body()->addWidget(m_bands);
    body()->addWidget(m_grid, 1);
    body()->addWidget(m_footer);
    body()->addWidget(m_memo);
    body()->addWidget(m_legenda);

    m_grid->setModel(m_model);
    m_grid->setRootIsDecorated(false);
    m_grid->setUniformRowHeights(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->header()->setStretchLastSection(false);
    // The shared selection colours of the list screens.
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    m_grid->setPalette(palette);
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1SITUACAO"), true);
    // Each model column carries the index of its band, and columns keep the model's order within a
    // band. The index is used unchecked, so a new band needs a larger vector here and a new size
    // test in retranslateUi.
    std::vector<ui::BandHeader::Band> bands(3);
    for (size_t c = 0; c < OrderListModel::columns().size(); ++c)
        bands[static_cast<size_t>(OrderListModel::columns()[c].band)].columns.push_back(int(c));
    m_bands->setBands(bands);
    resize(1100, 700);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the combo starts no search. The line must be selected before Localizar, which reads the
    // company and line id from the current line row.
    ui::connectGuarded(m_linha, &QComboBox::activated, this, [this](int index) {
        selecionaLinha(index);
        Localizar();
    });
    // Before FormShow has set m_shown no line is loaded, so a date change then must not start a
    // search.
    ui::connectGuarded(m_data, &QDateEdit::dateChanged, this, [this](QDate) {
        if (m_shown)
            Localizar();
    });
    ui::connectGuarded(m_data, &QDateEdit::editingFinished, this, [this] { VerificaData(); });
    ui::connectGuarded(m_processo, &QComboBox::activated, this, [this](int) { Localizar(); });
    for (QCheckBox* box : {m_chkProgramada, m_chkIniciado, m_chkEncerrada})
        ui::connectGuarded(box, &QCheckBox::clicked, this, [this](bool) { Localizar(); });
    ui::connectGuarded(m_btnIniciar, &QPushButton::clicked, this, [this](bool) { AbreDetalhe(); });
    ui::connectGuarded(m_bDetalhe, &QPushButton::clicked, this, [this](bool) { AbreDetalhe(); });
    // A double click opens the station only where the model maps the index to a dataset row; for
    // other rows, a negative result leaves the click to the tree itself.
    ui::connectGuarded(m_grid, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_model->datasetRow(index) >= 0)
            AbreDetalhe();
    });
    ui::connectGuarded(m_bEncerra, &QPushButton::clicked, this, [this](bool) { EncerraOrdem(); });
    ui::connectGuarded(m_bEncerrarOP, &QPushButton::clicked, this, [this](bool) { FinalizaOP(); });
    ui::connectGuarded(m_bImprime, &QPushButton::clicked, this, [this](bool) { imprime(); });
    ui::connectGuarded(m_btnParar, &QPushButton::clicked, this, [this](bool) { parar(); });
    // The selection model is created when setModel is called, so this connection has to come after
    // it; setting another model later would leave it attached to the old selection.
    ui::connectGuarded(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                       [this](const QModelIndex&, const QModelIndex&) { ordemAlterada(); });
    // Comes last because it captions the bands and labels set up above. The virtual call resolves
    // to this class's own version while its constructor runs.
    retranslateUi();
}

TF_PesagemDesossa::~TF_PesagemDesossa() = default;

db::Database& TF_PesagemDesossa::database() const {
    return db::Database::require(m_databaseName);
}

void TF_PesagemDesossa::retranslateUi() {
    ui::TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Entrada Produção"));
    m_lblLinha->setText(tr("Linha"));
    m_lblData->setText(tr("Data"));
    m_lblProcesso->setText(tr("Processo"));
    m_lblTerminal->setText(tr("Terminal"));
    m_chkProgramada->setText(tr("Programada"));
    m_chkIniciado->setText(tr("Ativa"));
    m_chkEncerrada->setText(tr("Desativada"));
    m_btnIniciar->setText(tr("I&niciar"));
    m_bDetalhe->setText(tr("Detalhes"));
    m_btnParar->setText(tr("&Parar"));
    m_bEncerra->setText(tr("Encerrar Ordem"));
    m_bEncerrarOP->setText(tr("Finalizar"));
    m_bImprime->setText(tr("&Imprime"));
    // Only the middle band has a caption. The size test skips this step when the three bands have
    // not been set.
    auto bands = m_bands->bands();
    if (bands.size() == 3) {
        bands[1].caption = tr("Quantidade");
        m_bands->setBands(bands);
    }
    // Until FormShow reads the setting, the variant is invalid and converts to 0, giving
    // "Programado"; FormShow sets the text again once the value is known.
    m_label7->setText(v_utiliza_rendimento.toInt() == 1 ? tr("Pendente") : tr("Programado"));
}

// The first show runs the full setup, later ones only resume the stop watch that hideEvent
// suspended. FormShow sets m_shown itself, so if it fails before that point the next show event
// tries the setup again.
void TF_PesagemDesossa::showEvent(QShowEvent* event) {
    ui::TF_Consult_Form5::showEvent(event);
    if (!m_shown)
        ui::guard([this] { FormShow(); });
    else if (m_paradasAtivas)
        m_paradas->retomaVigia();
}

void TF_PesagemDesossa::hideEvent(QHideEvent* event) {
    // A list closed without waiting stays until the module ends: it watches
    // nobody meanwhile.
    if (!event->spontaneous())
        m_paradas->suspendeVigia();
    ui::TF_Consult_Form5::hideEvent(event);
}

// The order of the steps matters. The line comes first, because the company used by the place
// lookups is read from it; the place and yield mode must be known before Localizar, which binds
// the one and lays out columns by the other; the stop control is read last, from parameters that
// Localizar opens.
void TF_PesagemDesossa::FormShow() {
    db::Database& db = database();
    m_nomeTerminal = db::NomeEstacao().toUpper();

    m_linhas.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"),
                  db::BuscaConfig(db, QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt());
    m_linhas.open();
    {
        // Items are added in dataset row order, so a combo index is also a row number in m_linhas;
        // selecionaLinha depends on that. Signals are held back while the list is being filled.
        QSignalBlocker block(m_linha);
        m_linha->clear();
        for (int r = 0; r < m_linhas.rowCount(); ++r) {
            m_linha->addItem(m_linhas.rowValue(r, m_linhas.fieldIndex(u"DESCRICAO")).toString(),
                             m_linhas.rowValue(r, m_linhas.fieldIndex(u"ID_LINHA_PRODUCAO")));
        }
        // Picks the starting line. With three lines and a default matching the second, the index
        // is 1; with no default it is 0; with an empty list, or a default that is not among the
        // lines, it is -1.
        const QVariant padrao = db::selectValue(
            db, Q_LinhaPadrao, {{QStringLiteral("codigo_empresa"), db::EmpresaAtual(db)}});
        const int index =
            padrao.isNull() ? (m_linha->count() > 0 ? 0 : -1) : m_linha->findData(padrao);
        m_linha->setCurrentIndex(index);
    }
    // Called by hand, since the combo's signal does not fire for a selection made in code.
    // m_paradasAtivas is still false on the first show, so the stop screen is not told yet.
    selecionaLinha(m_linha->currentIndex());

    // m_localProducao is 0 when production is not split by place, -1 when it is but no place was
    // found for the user, and otherwise the place's id. semLocalProducao turns the -1 into a
    // refusal.
    m_usandoLocalProducao = ProducaoPorLocal();
    m_localProducao = m_usandoLocalProducao ? LocalProducaoUsuario() : 0;

    m_shown = true;
    {
        // m_shown is already true, so without the blocker this change would search at once, before
        // the yield mode is known.
        QSignalBlocker block(m_data);
        m_data->setDate(QDate::currentDate());
    }

    v_utiliza_rendimento = db::BuscaConfig(db, QStringLiteral("utiliza_rendimento"));
    const bool rendimento = v_utiliza_rendimento.toInt() == 1;
    m_bEncerra->setVisible(rendimento);
    m_model->setYieldMode(rendimento);
    m_label4->setVisible(!rendimento);
    m_label7->setText(rendimento ? tr("Pendente") : tr("Programado"));

    Localizar();
    // Shown after the search reopened the parameters of the line's company.
    m_paradasAtivas = parametros(u"UTILIZA_CONTROLE_PARADAS").toInt() == 1;
    m_pnlParar->setVisible(m_paradasAtivas);
    // The stop left open at this terminal comes back once the list is up.
    if (m_paradasAtivas) {
        // The line is read now and carried into the deferred call, which runs from the event loop
        // after this show has finished. It therefore gets the line chosen during setup, even if
        // the combo has moved since.
        const QVariant linhaPadrao = m_linha->currentData();
        ui::singleShotGuarded(0, this, [this, linhaPadrao] {
            m_paradas->gerenciarParada(stops::TPrograma::EntradaProducao, linhaPadrao);
        });
    }
}

// Null means that stop control is off for this screen, so callers must test the result.
// F_ControleParadaProducao gives the object whatever the setting.
Paradas* TF_PesagemDesossa::paradas() const {
    return m_paradasAtivas ? m_paradas : nullptr;
}

int TF_PesagemDesossa::empresaLinha() const {
    return linha(u"CODIGO_EMPRESA").toInt();
}

// The index comes from the line combo and doubles as the dataset row. With -1 the dataset's row is
// not moved, but the screen is still adjusted to whatever linha() then gives.
void TF_PesagemDesossa::selecionaLinha(int index) {
    if (index >= 0)
        m_linhas.setCurrentRow(index);
    linhaAlterada();
}

// Keeps the stop screen on the same line as the list while stop control is active. It does not
// search; callers run Localizar afterwards.
void TF_PesagemDesossa::linhaAlterada() {
    if (m_paradasAtivas)
        m_paradas->atualizaLinhaProducao(m_linha->currentData());
    AjustaTelaLinha();
}

// Fits the filters and one column to the current line. A missing field or row reads as 0 or an
// empty string, so with no line the process, unit and status controls are all hidden.
void TF_PesagemDesossa::AjustaTelaLinha() {
    const bool etapas = linha(u"POSSUI_ETAPAS_PRODUCAO").toInt() == 1;
    m_lblProcesso->setVisible(etapas);
    m_processo->setVisible(etapas);
    {
        // The process list belongs to one line, so it is emptied even when the new line has no
        // stages. When there are stages the first is preselected, and processo() supplies its id
        // to the next search.
        QSignalBlocker block(m_processo);
        m_processo->clear();
        if (etapas) {
            m_processos.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(u"ID_LINHA_PRODUCAO"));
            m_processos.open();
            for (int r = 0; r < m_processos.rowCount(); ++r) {
                m_processo->addItem(
                    m_processos.rowValue(r, m_processos.fieldIndex(u"DESCRICAO_PROCESSO"))
                        .toString(),
                    m_processos.rowValue(r, m_processos.fieldIndex(u"ID_PROCESSO")));
            }
            m_processo->setCurrentIndex(m_processo->count() > 0 ? 0 : -1);
        }
    }
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1CODIGO_UNIDADE_MEDIDA"),
                            linha(u"GERA_MATERIA_PRIMA_PRODUTO").toInt() != 1);
    // More than looks: Localizar takes the panel's hidden state as the switch for filtering by
    // status.
    m_pnlFiltraSituacao->setVisible(linha(u"TIPO_PROCESSO").toString() == QLatin1String("I"));
}

// Compares with the server's date, so a wrong clock on the work station does not decide. The
// current day is accepted: with the server on the 10th, the 10th passes and the 11th is refused.
bool TF_PesagemDesossa::VerificaData() {
    const QDate servidor = db::DataHoraServidor(database()).date();
    if (m_data->date() > servidor) {
        ui::showError(tr("Data ordem não pode ser maior que a atual !"));
        m_data->setFocus();
        return false;
    }
    return true;
}

// True means blocked, the reverse sense of VerificaData. It needs both conditions: places in use
// and an id of -1. The user has then already been told why, so callers just return.
bool TF_PesagemDesossa::semLocalProducao() {
    if (m_usandoLocalProducao && m_localProducao == -1) {
        ui::showError(tr("Nenhum \"Local de Produção\" cadastrado para o usuário ")
                      + db::UsuarioAtual(database()) + QStringLiteral(".\n")
                      + tr(" Informe o Local de Produção nos Parâmetros para continuar !"));
        return true;
    }
    return false;
}

// Runs the whole search from the state of the filters. Any early return leaves an empty list with
// start and print disabled, so orders from a former filter can't be acted on under a new one.
void TF_PesagemDesossa::Localizar() {
    // A call that arrives while a search is under way, for example through a date change it sets
    // off, is dropped rather than nested.
    if (m_searching)
        return;
    // Clears the flag on each way out, including the early returns and an exception from a query.
    // Were it left set, the test above would turn away later searches for the life of the screen.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f)
            : flag(f) {
            flag = true;
        }
        ~Busy() { flag = false; }
    } busy(m_searching);

    ui::clearActiveControl(this);
    // The rows are closed before the model reloads, so the grid lets go of the old orders before
    // new ones are fetched.
    m_ordens.close();
    m_model->reload(false);
    m_footer->clear();
    m_memo->clear();
    m_btnIniciar->setEnabled(false);
    m_bImprime->setEnabled(false);
    if (!VerificaData())
        return;
    if (semLocalProducao())
        return;

    // Parameters belong to the company of the line, so they are read again at each search; another
    // line may mean another company.
    m_parametros.bind(QStringLiteral("codigo_empresa"), empresaLinha());
    m_parametros.open();
    const int controlaTerminal = parametros(u"CONTROLA_PRODUCAO_TERMINAL").toInt();
    m_lblTerminal->setVisible(controlaTerminal != 0);
    m_txtTerminal->setVisible(controlaTerminal != 0);

    // isHidden looks at the panel's own setting. isVisible would also be false while the window
    // itself is not on screen, and the filter would then be lost.
    const bool filtra = !m_pnlFiltraSituacao->isHidden();
    // An unticked box binds "X" in place of its status word. With the starting ticks, the query
    // gets "X", "Ativa" and "Desativada". These words are query values, so they stay out of tr()
    // even though the box captions are translated.
    auto marcado = [](QCheckBox* box, const QString& text) {
        return box->isChecked() ? text : QStringLiteral("X");
    };
    m_ordens.bind(QStringLiteral("ID_LINHA_PRODUCAO"), linha(u"ID_LINHA_PRODUCAO"));
    m_ordens.bind(QStringLiteral("Data_Desossa"), m_data->date());
    m_ordens.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), m_localProducao);
    m_ordens.bind(QStringLiteral("TERMINAL"), m_nomeTerminal);
    m_ordens.bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), controlaTerminal);
    m_ordens.bind(QStringLiteral("ID_PROCESSO"), processo());
    m_ordens.bind(QStringLiteral("FILTRA_SITUACAO"), filtra ? 1 : 0);
    m_ordens.bind(QStringLiteral("PROGRAMADA"),
                  marcado(m_chkProgramada, QStringLiteral("Programada")));
    m_ordens.bind(QStringLiteral("ATIVA"), marcado(m_chkIniciado, QStringLiteral("Ativa")));
    m_ordens.bind(QStringLiteral("DESATIVADA"),
                  marcado(m_chkEncerrada, QStringLiteral("Desativada")));
    m_ordens.open();
    // Needs the opened rows: it reloads the model, selects the first order and fills the memo and
    // print state.
    ajustaColunas();
    m_btnIniciar->setEnabled(m_ordens.rowCount() > 0);

    // Reset first so that a terminal without a row does not keep the true from an earlier search.
    // The flag tells the context's users whether the station has its own balance parameters.
    m_parametroBalanca = false;
    m_parametroBalancaRow.bind(QStringLiteral("CODIGO_EMPRESA"), empresaLinha());
    m_parametroBalancaRow.bind(QStringLiteral("ESTACAO"), m_nomeTerminal);
    m_parametroBalancaRow.open();
    m_aliasTerminal = parametroBalanca(u"NOME_ALIAS").toString();
    if (!m_txtTerminal->isHidden())
        m_txtTerminal->setText(m_aliasTerminal);
    if (m_parametroBalancaRow.currentRow() >= 0) {
        m_parametroBalanca = true;
        // A null setting falls back to 2 decimals, as does a missing row, while a stored 0 is kept
        // as 0. Testing isNull rather than the number is what keeps the two apart.
        const QVariant decimais = parametroBalanca(u"NUMERO_DECIMAIS");
        m_numeroDecimais = decimais.isNull() ? 2 : decimais.toDouble();
    } else {
        m_numeroDecimais = 2;
    }
    // Set after ajustaColunas, as the line's own flag decides this column whatever the process
    // type.
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1QUANTIDADE"),
                            linha(u"EXIBIR_QNTD_PROG_ENT_PROD").toInt() != 1);
}

// Runs after a reload because the spans apply to the group rows then in the model. When grouped,
// the top-level rows are the groups, so rowCount() counts groups and not orders.
void TF_PesagemDesossa::mostraGrupos() {
    const bool grouped = m_model->isGrouped();
    const int quebra = column("cxGrid1DBBandedTableView1DESC_QUEBRA");
    m_grid->setColumnHidden(quebra, !grouped);
    if (!grouped)
        return;
    for (int group = 0; group < m_model->rowCount(); ++group)
        m_grid->setFirstColumnSpanned(group, QModelIndex(), true);
}

// Lays out the grid by the line's process type. "I" groups the orders, swaps the id columns for
// the order status and offers the finishing button; "D" adds two columns of its own; another type
// gets neither. The reload must come first, since grouping, sums and the first selection are all
// taken from the model.
void TF_PesagemDesossa::ajustaColunas() {
    const QString tipo = linha(u"TIPO_PROCESSO").toString();
    const bool industrial = tipo == QLatin1String("I");
    m_model->reload(industrial);
    m_grid->setRootIsDecorated(industrial);
    if (industrial)
        m_grid->expandAll();
    const bool desossa = tipo == QLatin1String("D");
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1Column1"), !desossa);
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1PLACA"), !desossa);
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1ID_TABELA_PCP"), industrial);
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1ID_ORDEM_PRODUCAO"), industrial);
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1SITUACAOOP"), !industrial);
    // Hidden for either reason: a grouped line, or yield mode on.
    m_grid->setColumnHidden(column("cxGrid1DBBandedTableView1SITUACAO_TABELA_PCP"),
                            industrial || v_utiliza_rendimento.toInt() == 1);
    mostraGrupos();
    m_bEncerrarOP->setVisible(industrial);
    // Footer sums, whole numbers.
    m_footer->setText(column("cxGrid1DBBandedTableView1QUANTIDADE"),
                      QString::number(std::llround(m_model->sum("QUANTIDADE"))));
    m_footer->setText(column("cxGrid1DBBandedTableView1PESADAS"),
                      QString::number(std::llround(m_model->sum("PESADAS"))));
    m_grid->header()->resizeSections(QHeaderView::ResizeToContents);
    // The group column holds only the expand marker on the order rows; the
    // captions run across the row.
    if (industrial)
        m_grid->setColumnWidth(column("cxGrid1DBBandedTableView1DESC_QUEBRA"),
                               m_grid->indentation() + 24);
    // Selects the order in dataset row 0, which need not be the top row of a grouped grid. With no
    // orders the index is invalid and nothing is selected.
    const QModelIndex first = m_model->indexOfDatasetRow(0);
    if (first.isValid())
        m_grid->setCurrentIndex(first);
    // Called directly as well, because currentChanged does not fire when the list is empty or the
    // current index stays the same; the memo and print button would then be left stale.
    ordemAlterada();
}

// Moves the dataset to the order selected in the grid, which is how ordem() and the actions built
// on it know their order. An index that maps to no order leaves the dataset where it was, so the
// memo and buttons go on describing the previous order.
void TF_PesagemDesossa::ordemAlterada() {
    const int row = m_model->datasetRow(m_grid->currentIndex());
    if (row >= 0)
        m_ordens.setCurrentRow(row);
    m_memo->setPlainText(ordem(u"OBSERVACAO_ORDEM_PRODUCAO").toString());
    // Printing is offered only for status "A", the value EncerraOrdem writes when it closes an
    // order.
    m_bImprime->setEnabled(ordem(u"SITUACAO").toString() == QLatin1String("A"));
}

void TF_PesagemDesossa::AbreDetalhe() {
    // Searches again however AbreDetalhe ends, a refusal included, so the list picks up changes
    // made at the station or elsewhere. The guard keeps an exception from leaving the destructor,
    // which would end the program.
    struct Refresh {
        TF_PesagemDesossa* screen;
        ~Refresh() {
            ui::guard([this] { screen->Localizar(); });
        }
    };
    auto station = std::make_unique<TF_PesagemDesossaDetalhe>(*this);
    // Declared after the station, so it is destroyed before it: the list refreshes while the
    // station object still exists. The search also puts the selection back on the first order.
    Refresh refresh{this};
    if (ordem(u"SITUACAO_TABELA_PCP").toString() != QLatin1String("Iniciada")) {
        ui::showWarning(tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo "
                           "Controle da Produção. "));
        return;
    }
    if (semLocalProducao())
        return;
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemDesossaDetalhe");
    request.kind = ui::DialogKind::Window;
    request.caption = station->windowTitle();
    ui::dialogs().exec(*station, request);
}

void TF_PesagemDesossa::EncerraOrdem() {
    // Without an order on the list there is nothing to close: the supervisor
    // is not called and nothing is written.
    if (!m_ordens.isOpen() || m_ordens.currentRow() < 0 || ordem(u"ID_ORDEM_PRODUCAO").isNull()) {
        ui::showWarning(tr("Não há ordem de produção selecionada para encerrar."));
        return;
    }
    // The old status is put into the log text before the login opens and before the update
    // overwrites it.
    const QString texto = QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ")
                          + ordem(u"SITUACAO").toString() + QLatin1Char(' ');
    access::TF_LoginLiberacaoPesagemDesossa login(nullptr, m_databaseName);
    login.showModal();
    // Without a successful supervisor login nothing is logged or changed.
    if (!login.Conected)
        return;
    // "A" is the status the update below would set, so such an order needs neither a log entry nor
    // an update.
    if (ordem(u"SITUACAO").toString() == QLatin1String("A")) {
        ui::showInformation(tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        return;
    }
    db::Database& db = database();
    const QDateTime agora = QDateTime::currentDateTime();
    // The log entry is written before the status changes. Its time is rebuilt from hours, minutes
    // and seconds to drop the milliseconds: 14:05:09.734 is stored as 14:05:09.
    db::execute(db, Q_GravaLogEncerramento,
                {{QStringLiteral("ID_PESAGEM_DESOSSA"), 0},
                 {QStringLiteral("DATA"),
                  QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(),
                                                agora.time().second()))},
                 {QStringLiteral("USERNAME"), db::UsuarioAtual(db)},
                 {QStringLiteral("DESCRICAO"), texto},
                 {QStringLiteral("LIBERACAO"), 0},
                 {QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(u"ID_ORDEM_PRODUCAO")}});
    db::execute(db, Q_Encerramento,
                {{QStringLiteral("SITUACAO"), QStringLiteral("A")},
                 {QStringLiteral("ID_ORDEM_PRODUCAO"), ordem(u"ID_ORDEM_PRODUCAO")}});
}

// Deactivates production entry for the selected order's O.P. after a confirmation and two checks:
// the list must agree with the database, and the status must be "Iniciada".
void TF_PesagemDesossa::FinalizaOP() {
    const QString op = ordem(u"ID_TABELA_PCP").toString();
    if (!ui::askYesNo(tr("Deseja desativar a Entrada da Produção da O.P. ") + op
                      + QStringLiteral(" ? ")))
        return;
    db::Database& db = database();
    // The list may be old by now, so the status is read again. If it differs from the one on
    // screen, the user decided on outdated data: the list is refreshed and nothing is written, and
    // the user has to start again.
    db::Query verifica(db, Q_VerificaSituacaoOP);
    verifica.bind(QStringLiteral("ID_TABELA_PCP"), ordem(u"ID_TABELA_PCP"));
    verifica.exec();
    if (!verifica.isEmpty()
        && verifica.value(0).toString() != ordem(u"SITUACAO_TABELA_PCP").toString()) {
        ui::showWarning(tr("Atenção!") + tr("A OP ") + op
                        + tr(" pode ter sido alterada por outro programa e não está com a situação "
                             "correta! Para prosseguir é necessário atualizar a tela."));
        Localizar();
        return;
    }
    if (ordem(u"SITUACAO_TABELA_PCP").toString() != QLatin1String("Iniciada")) {
        ui::showError(tr("Atenção! A O. P. ") + op
                      + tr(" não esta iniciada. Por favor, verifique!"));
        return;
    }
    db::execute(db, Q_FinalizaEntradaOP,
                {{QStringLiteral("p_id_tabela_pcp"), ordem(u"ID_TABELA_PCP")},
                 {QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada")}});
    // Commits only if a transaction is open, and does so before the search, so that the change is
    // stored by the time the list is read again.
    if (db.inTransaction())
        db.commit();
    Localizar();
}

// Prints the current order for the date in the filter. That date matches the listed orders because
// changing it starts a new search.
void TF_PesagemDesossa::imprime() {
    if (!m_ordens.isOpen() || m_ordens.currentRow() < 0)
        return;
    reports::TF_PesagemDesossaImpressao relatorio(
        database(),
        {.empresa = ordem(u"CODIGO_EMPRESA").toInt(),
         .data = data(),
         .ordem = ordem(u"ID_ORDEM_PRODUCAO").toLongLong()},
        this);
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemDesossaImpressao");
    request.kind = ui::DialogKind::Window;
    request.caption = relatorio.windowTitle();
    ui::dialogs().exec(relatorio, request);
}

void TF_PesagemDesossa::parar() {
    if (!m_paradasAtivas)
        return;
    // The stop screen has to know the O.P. before the stop is activated. With no current order the
    // value passed is an invalid QVariant.
    m_paradas->setIdTabelaPCP(ordem(u"ID_TABELA_PCP"));
    m_paradas->ativaParadaProducao();
}

// Asks whether the line's company splits production by place, so a line must be selected first. A
// null or a failed query counts as no, and the screen then works without places.
bool TF_PesagemDesossa::ProducaoPorLocal() {
    try {
        const QVariant v = db::selectValue(database(), Q_ProducaoPorLocal,
                                           {{QStringLiteral("codigo_empresa"), empresaLinha()}});
        return v.toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

// -1 covers both no place for the user and a failed query. As FormShow asks only when places are
// in use, either case makes semLocalProducao refuse the search.
int TF_PesagemDesossa::LocalProducaoUsuario() {
    try {
        const QVariant v = db::selectValue(database(), Q_LocalProducaoUsuario,
                                           {{QStringLiteral("codigo_empresa"), empresaLinha()}});
        return v.isNull() ? -1 : v.toInt();
    } catch (const std::exception&) {
        return -1;
    }
}

// 0 stands for no process: the line has no stages, or its process list is empty. As with the
// status panel, isHidden is used so that the answer does not depend on the window being on screen.
QVariant TF_PesagemDesossa::processo() const {
    return !m_processo->isHidden() && m_processo->currentIndex() >= 0 ? m_processo->currentData()
                                                                      : QVariant(0);
}

// Returns false, with the current record unchanged, when the id is not among the listed orders. On
// a match the grid selection is not touched, so ordem() can refer to another order than the
// highlighted one until the selection changes or a search runs.
bool TF_PesagemDesossa::selecionaOrdem(qlonglong idOrdemProducao) {
    // The list's rows stay as they are; only its current record moves.
    const int field = m_ordens.fieldIndex(u"ID_ORDEM_PRODUCAO");
    for (int row = 0; row < m_ordens.rowCount(); ++row) {
        if (m_ordens.rowValue(row, field).toLongLong() == idOrdemProducao)
            return m_ordens.setCurrentRow(row);
    }
    return false;
}

QVariant TF_PesagemDesossa::ordem(QStringView field) const {
    return current(m_ordens, field);
}
QVariant TF_PesagemDesossa::linha(QStringView field) const {
    return current(m_linhas, field);
}

QVariant TF_PesagemDesossa::parametros(QStringView field) const {
    return current(m_parametros, field);
}

QVariant TF_PesagemDesossa::parametroBalanca(QStringView field) const {
    return current(m_parametroBalancaRow, field);
}

QDate TF_PesagemDesossa::data() const {
    return m_data->date();
}

} // namespace desossa::production
