/*
 * Lets the user mark GRF packages and then send their files to the graphic port. The first screen
 * keeps the choice in m_pacotes and its grid only mirrors it: the selection buttons change the
 * list and redraw, while a click on a check box is written back by row number. btnConfirmarClick
 * needs the port file, then hands the files and the port to the second screen, which keeps its own
 * list, sends it through EnvioGrf and shows the log. In both screens m_mostrando tells a redraw
 * from a click.
 */
#include "TF_ImpressaoEtiquetaInternaGRF.h"

#include "ArquivoPortas.h"
#include "TF_PortaImpressao.h"

#include "db/TextHelpers.h"
#include "ui/common/DialogService.h"

#include <QFileInfo>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace desossa::labels {

namespace {

// A relative name: QFileInfo looks for it in the current directory of the process, so the
// directory the program runs in decides whether the file is found.
const QString kArquivoPortas = QStringLiteral("PORT.INI");

// The button gets no text here. The screen's retranslateUi sets it, so a new button needs a line
// there or stays blank.
QToolButton* botao(QToolBar* barra, const char* nome) {
    auto* b = new QToolButton(barra);
    b->setObjectName(QLatin1String(nome));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

// Starts with no rows; the fill sets their number. The selected row only marks a place: in the
// package and file grids the choice is held by the check boxes of column 0.
QTableWidget* grade(QWidget* parent, const char* nome, int colunas) {
    auto* g = new QTableWidget(0, colunas, parent);
    g->setObjectName(QLatin1String(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The flags leave out editing, so a double click does not open the cell. The grid owns the item
// once setItem has taken it, and deletes the one it replaces.
QTableWidgetItem* celula(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The check box of a row's SELECIONADO.
QTableWidgetItem* marca(bool marcado) {
    // A click on the box raises itemChanged, through which both screens store the choice.
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The caption is read from the window, so its title must be set by then; both constructors see to
// that through retranslateUi.
int exibe(QDialog& tela, const char* nome) {
    ui::DialogRequest request;
    request.window = QLatin1String(nome);
    request.kind = ui::DialogKind::Window;
    request.caption = tela.windowTitle();
    return ui::dialogs().exec(tela, request);
}

} // namespace

// Builds and connects the screen but opens no list: packages and layouts are read in showModal.
TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(db::Database& db, QWidget* parent)
    : ui::ModuleDialog(parent)
    , m_db(db)
    , m_pacotes(db) {
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    auto* root = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    // Side by side: "&Arquivos", "&Porta", "&Sair".
    btnConfirmar = botao(barra, "btnConfirmar");
    btnPorta = botao(barra, "btnPorta");
    btnSair = botao(barra, "btnSair");
    root->addWidget(barra);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* pacotes = new QWidget(PageControl1);
    pacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto* colunaPacotes = new QVBoxLayout(pacotes);
    grdPacotes = grade(pacotes, "grdPacotes", 3);
    colunaPacotes->addWidget(grdPacotes);
    auto* botoes = new QHBoxLayout;
    auto* barraSelecao = new QToolBar(pacotes);
    btnInverter = botao(barraSelecao, "btnInverter");
    btnDesmarcar = botao(barraSelecao, "btnDesmarcar");
    btnSelecionar = botao(barraSelecao, "btnSelecionar");
    botoes->addWidget(barraSelecao);
    botoes->addStretch();
    colunaPacotes->addLayout(botoes);
    // The tabs are added without titles and retranslateUi names them by index, 0 for the packages
    // and 1 for the layouts, so the order of the two addTab calls matters.
    PageControl1->addTab(pacotes, QString());

    auto* layouts = new QWidget(PageControl1);
    layouts->setObjectName(QStringLiteral("tsLayouts"));
    auto* colunaLayouts = new QVBoxLayout(layouts);
    grdLayouts = grade(layouts, "grdLayouts", 2);
    grdLayouts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    colunaLayouts->addWidget(grdLayouts);
    PageControl1->addTab(layouts, QString());
    root->addWidget(PageControl1);
    resize(560, 420);

    ui::connectGuarded(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
    ui::connectGuarded(btnPorta, &QToolButton::clicked, this, [this] { btnPortaClick(); });
    ui::connectGuarded(btnSair, &QToolButton::clicked, this, [this] { btnSairClick(); });
    // The three selection buttons change m_pacotes first and redraw from it, so the grid and the
    // list cannot differ.
    ui::connectGuarded(btnSelecionar, &QToolButton::clicked, this, [this] {
        m_pacotes.selecionaTodos();
        mostraPacotes();
    });
    ui::connectGuarded(btnDesmarcar, &QToolButton::clicked, this, [this] {
        m_pacotes.desmarcaTodos();
        mostraPacotes();
    });
    ui::connectGuarded(btnInverter, &QToolButton::clicked, this, [this] {
        m_pacotes.inverteSelecao();
        mostraPacotes();
    });
    // Filling the grid raises this signal too. Without the m_mostrando test, the redraw would
    // write back into the list it is reading.
    ui::connectGuarded(grdPacotes, &QTableWidget::itemChanged, this,
                       [this](QTableWidgetItem* item) {
                           if (!m_mostrando && item->column() == 0)
                               pacoteMarcado(item->row(), item->checkState() == Qt::Checked);
                       });
    retranslateUi();
}

void TF_ImpressaoEtiquetaInternaGRF::retranslateUi() {
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar->setText(tr("&Arquivos"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    btnPorta->setText(tr("&Porta"));
    btnPorta->setToolTip(tr("Porta Impressora"));
    btnSair->setText(tr("&Sair"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    btnInverter->setText(tr("Inverter"));
    btnInverter->setToolTip(tr("Inverter Seleção"));
    btnDesmarcar->setText(tr("Desmarcar"));
    btnDesmarcar->setToolTip(tr("Desmarcar Todos"));
    btnSelecionar->setText(tr("Selecionar"));
    btnSelecionar->setToolTip(tr("Selecionar Todos"));
    grdPacotes->setHorizontalHeaderLabels({QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    grdLayouts->setHorizontalHeaderLabels({tr("Código"), tr("Descrição")});
}

// Opens the lists on each call, so they must be read before the grids are filled and before the
// button state is decided. The layouts are drawn only here, since marking packages does not change
// them.
int TF_ImpressaoEtiquetaInternaGRF::showModal() {
    m_pacotes.abre();
    const std::vector<LayoutUsado>& layouts = m_pacotes.layouts();
    grdLayouts->setRowCount(static_cast<int>(layouts.size()));
    for (int i = 0; i < static_cast<int>(layouts.size()); ++i) {
        grdLayouts->setItem(i, 0, celula(QString::number(layouts[size_t(i)].id)));
        grdLayouts->setItem(i, 1, celula(layouts[size_t(i)].descricao));
    }
    mostraPacotes();
    // Without packages there is nothing to send, so the files screen cannot be opened.
    btnConfirmar->setEnabled(!m_pacotes.pacotes().empty());
    grdPacotes->setCurrentCell(0, 0);
    PageControl1->setCurrentIndex(0);
    return exibe(*this, "TF_ImpressaoEtiquetaInternaGRF");
}

// Row i of the grid is element i of the list, and pacoteMarcado relies on it. Letting the grid
// sort its rows would break that match.
void TF_ImpressaoEtiquetaInternaGRF::mostraPacotes() {
    // Holds for the whole fill and is put back on leaving, also when something throws.
    const QScopedValueRollback mostrando(m_mostrando, true);
    const std::vector<PacoteGrf>& pacotes = m_pacotes.pacotes();
    grdPacotes->setRowCount(static_cast<int>(pacotes.size()));
    for (int i = 0; i < static_cast<int>(pacotes.size()); ++i) {
        const PacoteGrf& p = pacotes[size_t(i)];
        grdPacotes->setItem(i, 0, marca(p.selecionado));
        grdPacotes->setItem(i, 1, celula(QString::number(p.id)));
        grdPacotes->setItem(i, 2, celula(p.descricao));
    }
}

void TF_ImpressaoEtiquetaInternaGRF::pacoteMarcado(int linha, bool marcado) {
    std::vector<PacoteGrf>& pacotes = m_pacotes.pacotes();
    if (linha >= 0 && linha < static_cast<int>(pacotes.size()))
        pacotes[size_t(linha)].selecionado = marcado;
}

// The port is read again at each click, so a change made through btnPortaClick counts for the next
// sending screen, not for one already open.
void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick() {
    if (!QFileInfo::exists(kArquivoPortas)) {
        // The text belongs to the translation context of TF_PortaImpressao, so a translation under
        // this class would not be found.
        ui::showError(TF_PortaImpressao::tr("A porta de impressão não foi selecionada!"));
        return;
    }
    const QString porta = ArquivoPortas(kArquivoPortas).portaGrafica();
    std::vector<ArquivoGrf> arquivos = m_pacotes.arquivosEscolhidos();
    // Marking a package is not enough if it brings no file, hence the wording of the warning.
    if (arquivos.empty()) {
        ui::showWarning(tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // The list is moved into the sending screen, so marks and statuses changed there end with it.
    // The next click starts from a new list.
    TF_ImpressaoEtiquetaInternaGRF_Enviar tela(m_db, std::move(arquivos), porta, this);
    tela.showModal();
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick() {
    TF_PortaImpressao tela(this);
    tela.showModal();
}

void TF_ImpressaoEtiquetaInternaGRF::btnSairClick() {
    m_pacotes.sai();
    accept();
}

// The files and the port arrive ready, so the grid is filled here and showModal only shows it.
// m_arquivos must be set before mostraArquivos runs.
TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(
    db::Database& db, std::vector<ArquivoGrf> arquivos, QString porta, QWidget* parent)
    : ui::ModuleDialog(parent)
    , m_db(db)
    , m_arquivos(std::move(arquivos))
    , m_porta(std::move(porta)) {
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    auto* root = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    btnEnviar = botao(barra, "btnEnviar");
    root->addWidget(barra);
    grdArquivos = grade(this, "grdArquivos", 5);
    root->addWidget(grdArquivos, 3);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    root->addWidget(Memo1, 1);
    resize(640, 460);
    ui::connectGuarded(btnEnviar, &QToolButton::clicked, this, [this] { btnEnviarClick(); });
    ui::connectGuarded(
        grdArquivos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
            // Takes only clicks on the check column whose row has a file; the fill's own changes
            // are ignored. The mark goes straight into m_arquivos, which the send reads.
            if (m_mostrando || item->column() != 0 || item->row() < 0
                || item->row() >= static_cast<int>(m_arquivos.size()))
                return;
            m_arquivos[size_t(item->row())].selecionado = item->checkState() == Qt::Checked;
        });
    retranslateUi();
    mostraArquivos();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi() {
    setWindowTitle(tr("Selecionar Arquivos"));
    btnEnviar->setText(tr("&Enviar"));
    btnEnviar->setToolTip(tr("Envia .GRF para a Impressora"));
    grdArquivos->setHorizontalHeaderLabels(
        {QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
}

int TF_ImpressaoEtiquetaInternaGRF_Enviar::showModal() {
    return exibe(*this, "TF_ImpressaoEtiquetaInternaGRF_Enviar");
}

// Rows follow the order of m_arquivos, as the click handler expects. Runs again after a send, so
// the Status column shows what the list then holds.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostraArquivos() {
    const QScopedValueRollback mostrando(m_mostrando, true);
    grdArquivos->setRowCount(static_cast<int>(m_arquivos.size()));
    for (int i = 0; i < static_cast<int>(m_arquivos.size()); ++i) {
        const ArquivoGrf& a = m_arquivos[size_t(i)];
        grdArquivos->setItem(i, 0, marca(a.selecionado));
        grdArquivos->setItem(i, 1, celula(a.nome));
        grdArquivos->setItem(i, 2, celula(QString::number(a.id)));
        grdArquivos->setItem(i, 3, celula(a.pacote));
        grdArquivos->setItem(i, 4, celula(a.status));
    }
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnEnviarClick() {
    // Cleared before the selection test, so a refused click does not leave the log of an earlier
    // send on view.
    Memo1->clear();
    const bool algum = std::any_of(m_arquivos.begin(), m_arquivos.end(),
                                   [](const ArquivoGrf& a) { return a.selecionado; });
    if (!algum) {
        ui::showWarning(tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    EnvioGrf envio(m_db, m_porta, db::NomeEstacao());
    // Must be set before envia is called, so that a port message raised during the send reaches
    // the user as an error window, apart from the log.
    envio.portaInvalida = [](const QString& texto) {
        ui::showError(texto);
    };
    QStringList log;
    // The log lines reach Memo1 only once envia has returned, so the memo shows no progress while
    // files are being sent.
    const int falhas = envio.envia(m_arquivos, log);
    for (const QString& linha : log)
        Memo1->appendPlainText(linha);
    mostraArquivos();
    // Row 0 exists here, because at least one file was marked.
    grdArquivos->setCurrentCell(0, 0);
    // A single failure is enough for the warning: a result of 1 warns, 0 informs. The screen stays
    // open either way, so the marked files can be sent again.
    if (falhas > 0)
        ui::showWarning(
            tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        ui::showInformation(tr("Procedimento de Envio concluído!"));
}

} // namespace desossa::labels
