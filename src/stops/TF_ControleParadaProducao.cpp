/*
 * Runs the screen that holds a stopped station until the operator picks a category and a reason,
 * and the idle watch that brings it up. While watching, an application-wide event filter restarts
 * a single-shot timer on keys and clicks; when it runs out, ociosidade records a stop through
 * ControleParada and mostraParada shows it modally. A stop may also come from ativaParadaProducao,
 * or be found already open by gerenciarParada, which must run before retomaVigia has any effect.
 * Closing goes through fecha, which writes the end of the stop. m_vigiando and m_mostrando decide
 * whether activity restarts the timer.
 */
#include "TF_ControleParadaProducao.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/SessionHelpers.h"
#include "db/TextHelpers.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace desossa::stops {

namespace {

// A tile rests in kCorTile, turns kCorPressionado when clicked and kCorEscolhido once kEfeitoMs
// has passed; escolhe makes these changes.
const char* const kCorTile = "background: rgb(255, 206, 206)";
const char* const kCorEscolhido = "background: yellow";
const char* const kCorPressionado = "background: rgb(171, 171, 171)";
// How long a pressed tile shows pressed.
constexpr int kEfeitoMs = 120;
// Idleness noticed while the station records: looked at again after this.
constexpr int kNovaTentativaMs = 5000;

// Formats seconds as hours, minutes and seconds: 3725 gives 01:02:05. The hours are not wrapped
// into days, so 90000 gives 25:00:00, and two digits is only their least width. A negative span,
// from a start later than the present time, shows as zero.
QString duracao(qint64 segundos) {
    if (segundos < 0)
        segundos = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg((segundos / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TF_ControleParadaProducao::TF_ControleParadaProducao(db::Database& db, QWidget* parent)
    : TF_Single_Form5(parent)
    , m_controle(db)
    , m_ocioso(new QTimer(this))
    , m_cronometro(new QTimer(this))
    , m_titulo(new QLabel(this))
    , m_paradoDesde(new QLabel(this))
    , lblParadoDesde(new QLabel(this))
    , lblCronometro(new QLabel(this)) {
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowFlag(Qt::FramelessWindowHint);
    // The base screen's exit button is hidden; btnVoltar takes its place and calls close(), so
    // leaving has to pass through closeEvent and fecha.
    B_Sair()->hide();
    btnLogoff = addToolButton(QStringLiteral("btnLogoff"));
    btnVoltar = addToolButton(QStringLiteral("btnVoltar"));
    m_titulo->setObjectName(QStringLiteral("pnlTitulo"));
    lblParadoDesde->setObjectName(QStringLiteral("lblParadoDesde"));
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    QFont grande = lblCronometro->font();
    grande.setPointSize(36);
    grande.setBold(true);
    lblCronometro->setFont(grande);
    lblCronometro->setText(QStringLiteral("00:00:00"));

    body()->addWidget(m_titulo);
    auto* desde = new QHBoxLayout;
    desde->addWidget(m_paradoDesde);
    desde->addWidget(lblParadoDesde);
    desde->addStretch();
    desde->addWidget(lblCronometro);
    body()->addLayout(desde);
    auto* tiles = new QHBoxLayout;
    m_gradeCategorias = new QGridLayout;
    m_gradeMotivos = new QGridLayout;
    tiles->addLayout(m_gradeCategorias, 1);
    tiles->addLayout(m_gradeMotivos, 3);
    body()->addLayout(tiles, 1);
    auto* rodape = new QHBoxLayout;
    const char* const nomes[] = {"lblLinhaProducao", "lblEstacaoTrabalho", "lblOperador"};
    // Runs parallel to nomes and m_rotulos: index 0 is the line, 1 the work station, 2 the
    // operator. retranslateUi writes the captions by the same indexes, so a change of order here
    // must be made there too.
    QLabel** valores[] = {&lblLinhaProducao, &lblEstacaoTrabalho, &lblOperador};
    for (int i = 0; i < 3; ++i) {
        m_rotulos[i] = new QLabel(this);
        *valores[i] = new QLabel(this);
        (*valores[i])->setObjectName(QString::fromLatin1(nomes[i]));
        rodape->addWidget(m_rotulos[i]);
        rodape->addWidget(*valores[i], 1);
    }
    body()->addLayout(rodape);

    // Single shot: after it fires, the idle watch stands still until some path starts the timer
    // again, so ociosidade has to restart it on each path that keeps watching without showing a
    // stop.
    m_ocioso->setSingleShot(true);
    m_cronometro->setInterval(1000);
    ui::connectGuarded(m_ocioso, &QTimer::timeout, this, [this] { ociosidade(); });
    ui::connectGuarded(m_cronometro, &QTimer::timeout, this, [this] { atualizaCronometro(); });
    ui::connectGuarded(btnVoltar, &QPushButton::clicked, this, [this] { close(); });
    ui::connectGuarded(btnLogoff, &QPushButton::clicked, this, [this] { btnLogoffClick(); });
    // Comes last because it writes to the labels and buttons created above. The qualified name
    // states that this class's own version runs, as virtual calls in a constructor do not reach a
    // derived class.
    TF_ControleParadaProducao::retranslateUi();
}

TF_ControleParadaProducao::~TF_ControleParadaProducao() {
    // Takes the filter off the application and stops the timer while the members that filterEvent
    // reads still exist.
    retiraVigia();
}

void TF_ControleParadaProducao::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Controle Parada Produção"));
    m_titulo->setText(tr("Estação de Trabalho Parada"));
    btnLogoff->setText(tr("&Logoff"));
    btnLogoff->setToolTip(tr("Logoff na aplicação"));
    btnVoltar->setText(tr("&Voltar"));
    btnVoltar->setToolTip(tr("Fechar a tela"));
    m_paradoDesde->setText(tr("Parado desde"));
    m_rotulos[0]->setText(tr("Linha de Produção"));
    m_rotulos[1]->setText(tr("Estação de Trabalho"));
    m_rotulos[2]->setText(tr("Operador"));
}

// --- Watching the operator -----------------------------------------------------

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa,
                                                const QVariant& idLinhaProducao) {
    // Read before instalaVigia, which starts the timer with this value. It also replaces an
    // interval set earlier through setIntervaloOcioso.
    m_intervalo = m_controle.intervaloOcioso(db::EmpresaAtual(m_controle.database()));
    const bool aberta =
        m_controle.gerenciarParada(programa, db::NomeEstacao().trimmed(), idLinhaProducao);
    // Set before the open stop is shown, because mostraParada does not return until its screen
    // closes and the watch must already be in place for it to resume afterwards.
    m_gerenciando = true;
    instalaVigia();
    if (aberta)
        mostraParada();
}

int TF_ControleParadaProducao::intervaloOcioso() const {
    return m_intervalo;
}

void TF_ControleParadaProducao::setIntervaloOcioso(int ms) {
    m_intervalo = ms;
    if (m_vigiando && !m_mostrando)
        m_ocioso->start(m_intervalo);
}

// Can be called while already watching: the filter is then left as it is, and only the idle count
// starts over.
void TF_ControleParadaProducao::instalaVigia() {
    if (!m_vigiando)
        qApp->installEventFilter(this);
    m_vigiando = true;
    m_ocioso->start(m_intervalo);
}

void TF_ControleParadaProducao::suspendeVigia() {
    retiraVigia();
}

// Does nothing until gerenciarParada has run, since before that ControleParada has no terminal or
// line to record a stop on.
void TF_ControleParadaProducao::retomaVigia() {
    if (m_gerenciando)
        instalaVigia();
}

void TF_ControleParadaProducao::retiraVigia() {
    if (m_vigiando)
        qApp->removeEventFilter(this);
    m_vigiando = false;
    m_ocioso->stop();
}

void TF_ControleParadaProducao::atualizaLinhaProducao(const QVariant& idLinhaProducao) {
    m_controle.atualizaLinhaProducao(idLinhaProducao);
    // Idleness is counted again from now.
    if (m_vigiando)
        m_ocioso->start(m_intervalo);
}

void TF_ControleParadaProducao::setIdTabelaPCP(const QVariant& idTabelaPcp) {
    m_controle.setIdTabelaPCP(idTabelaPcp);
}

// Restarts the idle count from zero. While the stop is on screen the timer must stay off, or it
// would run during the operator's choice; mostraParada starts it again afterwards.
void TF_ControleParadaProducao::atividade() {
    if (m_vigiando && !m_mostrando)
        m_ocioso->start(m_intervalo);
}

// Sees the events of the whole application while the watch is installed. Activity is only noted
// here, not consumed: events of other windows return false and go on to their receivers, and those
// of this screen go on to the base class.
bool TF_ControleParadaProducao::filterEvent(QObject* watched, QEvent* event) {
    if (m_vigiando) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // a key that is some control's shortcut
            atividade();
            break;
        case QEvent::MouseButtonPress: {
            const auto botao = static_cast<QMouseEvent*>(event)->button();
            if (botao == Qt::LeftButton || botao == Qt::RightButton)
                atividade();
            break;
        }
        default:
            break;
        }
    }
    // Watching the whole application: only this screen's own controls get
    // the screen's handling.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w != this && !(w && isAncestorOf(w)))
        return false;
    return TF_Single_Form5::filterEvent(watched, event);
}

// Records the stop with its start moved back by the idle interval: with 30000 ms, idleness noticed
// at 10:00:30 gives a stop from 10:00:00. Without an active order no message appears and the count
// starts over, so the check repeats after another interval. A failed insert is shown and then also
// waits a full interval.
void TF_ControleParadaProducao::ociosidade() {
    m_ocioso->stop();
    if (m_mostrando || !m_vigiando)
        return;
    // A weighing being recorded holds the connection's transaction: the stop
    // must not join it. It is looked at again a moment later.
    if (m_controle.database().inTransaction()) {
        m_ocioso->start(kNovaTentativaMs);
        return;
    }
    // The stop began when the station went idle, not when that was noticed.
    const QDateTime inicio = m_controle.agora().addMSecs(-m_intervalo);
    try {
        const auto r = m_controle.registraParada(inicio);
        if (r == ControleParada::Registro::Registrada)
            mostraParada();
        else
            m_ocioso->start(m_intervalo);
    } catch (const Error&) {
        ui::showWarning(tr("Erro na inserção da Parada!"));
        m_ocioso->start(m_intervalo);
    }
}

void TF_ControleParadaProducao::ativaParadaProducao() {
    registraParada(true);
}

// Records a stop that starts now, with no shift back as in ociosidade, because it was asked for
// and not noticed late. Without an active order, or when the insert fails, the stop's screen does
// not open.
void TF_ControleParadaProducao::registraParada(bool comMensagem) {
    try {
        if (m_controle.registraParada(m_controle.agora())
            == ControleParada::Registro::SemOrdemAtiva) {
            if (comMensagem)
                ui::showWarning(tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
            return;
        }
    } catch (const Error&) {
        ui::showWarning(tr("Erro na inserção da Parada!"));
        return;
    }
    mostraParada();
}

// --- The stop on screen --------------------------------------------------------

int TF_ControleParadaProducao::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_ControleParadaProducao");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

// Shows the current stop and waits until its screen closes. The earlier choices and m_encerrada
// are reset first, because the same object serves one stop after another and a leftover true would
// let fecha pass without a reason.
void TF_ControleParadaProducao::mostraParada() {
    vUltimaCategoriaParadaSelecionada.clear();
    vUltimoMotivoParadaSelecioado.clear();
    m_encerrada = false;
    m_ocioso->stop();
    m_mostrando = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    // showModal runs its own event loop, in which this object may be destroyed; the members below
    // may be touched only if the pointer still holds.
    const QPointer<TF_ControleParadaProducao> vivo(this);
    showModal();
    if (!vivo)
        return;
    m_mostrando = false;
    m_cronometro->stop();
    if (m_vigiando)
        m_ocioso->start(m_intervalo);
}

// Fills the screen from the open stop each time it is shown. The labels stay empty when there is
// no open row, and the chronometer is drawn once at the end so that it does not wait a second for
// its first tick.
void TF_ControleParadaProducao::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    const db::Dataset& p = m_controle.Q_ControleParadaProducao();
    const bool aberta = m_controle.temParadaAberta();
    lblParadoDesde->setText(
        m_controle.dataInicial().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    lblLinhaProducao->setText(aberta ? p.value(u"DESCRICAO_LINHA_PRODUCAO").toString() : QString());
    lblEstacaoTrabalho->setText(aberta ? p.value(u"DESCRICAO_ESTACAO_TRABALHO").toString()
                                       : QString());
    lblOperador->setText(aberta ? p.value(u"OPERADOR").toString() : QString());
    mostraCategorias();
    // The server's time once, then the local clock's steady count from it.
    m_servidorNoInicio = m_controle.agora();
    // Started right after the server's time is taken, so that the two describe the same moment.
    m_desdeInicio.start();
    atualizaCronometro();
    m_cronometro->start();
}

void TF_ControleParadaProducao::atualizaCronometro() {
    // Elapsed time is added to the server's time taken in showEvent, so no tick asks the server
    // and a change of the local clock does not matter. With 12:00:10 from the server, 5000 ms
    // elapsed and a start at 12:00:00, the label shows 00:00:15.
    const QDateTime agora = m_servidorNoInicio.addMSecs(m_desdeInicio.elapsed());
    lblCronometro->setText(duracao(m_controle.dataInicial().secsTo(agora)));
}

// Rebuilds the category tiles from the catalogue, one per row in a single column. Deleting the old
// buttons also takes them out of the grid, so the new ones can use the same cells.
void TF_ControleParadaProducao::mostraCategorias() {
    qDeleteAll(m_categorias);
    m_categorias.clear();
    vUltimaCategoriaParadaSelecionada.clear();
    db::Dataset& c = m_controle.categorias();
    for (int row = 0; row < c.rowCount(); ++row) {
        auto* tile = new QPushButton(c.rowValue(row, c.fieldIndex(u"DESCRICAO")).toString(), this);
        tile->setObjectName(QStringLiteral("tileCategoria%1").arg(row));
        tile->setStyleSheet(QLatin1String(kCorTile));
        tile->setMinimumHeight(60);
        tile->setFocusPolicy(Qt::NoFocus);
        const QVariant id = c.rowValue(row, c.fieldIndex(u"ID_CATEGORIA_PARADA"));
        // The id is copied into the handler, as the dataset may have moved on by the time of the
        // click. The reasons are loaded first: if that throws, escolhe is not reached and the
        // category is not marked as chosen.
        ui::connectGuarded(tile, &QPushButton::clicked, this, [this, tile, id] {
            mostraMotivos(id);
            escolhe(tile, m_categorias, vUltimaCategoriaParadaSelecionada, id);
        });
        m_gradeCategorias->addWidget(tile, row, 0);
        m_categorias << tile;
    }
    // The first category's reasons are offered at once.
    mostraMotivos(c.rowCount() > 0 ? c.rowValue(0, c.fieldIndex(u"ID_CATEGORIA_PARADA"))
                                   : QVariant());
}

// Replaces the reason tiles with those of the given category. The chosen reason is cleared with
// them, so a reason of one category cannot be saved after another is picked. A null id, as when
// the catalogue has no categories, leaves the grid empty.
void TF_ControleParadaProducao::mostraMotivos(const QVariant& idCategoria) {
    qDeleteAll(m_motivos);
    m_motivos.clear();
    vUltimoMotivoParadaSelecioado.clear();
    if (idCategoria.isNull())
        return;
    db::Dataset& m = m_controle.motivos(idCategoria);
    for (int row = 0; row < m.rowCount(); ++row) {
        auto* tile = new QPushButton(m.rowValue(row, m.fieldIndex(u"DESCRICAO")).toString(), this);
        tile->setObjectName(QStringLiteral("tileMotivo%1").arg(row));
        tile->setStyleSheet(QLatin1String(kCorTile));
        tile->setMinimumHeight(60);
        tile->setFocusPolicy(Qt::NoFocus);
        const QVariant id = m.rowValue(row, m.fieldIndex(u"ID_CATEGORIA_PARADA_MOTIVO"));
        ui::connectGuarded(tile, &QPushButton::clicked, this, [this, tile, id] {
            escolhe(tile, m_motivos, vUltimoMotivoParadaSelecioado, id);
        });
        m_gradeMotivos->addWidget(tile, row / 3, row % 3);
        m_motivos << tile;
    }
}

// Marks one tile of a group as chosen and stores its id. lista and escolhido must belong to the
// same group, and escolhido must be a member of this screen, because the delayed step below keeps
// a reference to it.
void TF_ControleParadaProducao::escolhe(QPushButton* tile, QList<QPushButton*>& lista,
                                        QVariant& escolhido, const QVariant& id) {
    for (QPushButton* t : std::as_const(lista))
        t->setStyleSheet(QLatin1String(kCorTile));
    escolhido = id;
    // Pressed for a moment, then chosen: the station goes on meanwhile.
    tile->setStyleSheet(QLatin1String(kCorPressionado));
    // The comparison covers a second pick within the delay: if A is clicked and B 50 ms later, B's
    // click has already put A back to its resting colour, and A's timer finds B's id and leaves it
    // so.
    ui::singleShotGuarded(kEfeitoMs, tile, [tile, &escolhido, id] {
        if (escolhido == id)
            tile->setStyleSheet(QLatin1String(kCorEscolhido));
    });
}

// --- Closing ---------------------------------------------------------------------

bool TF_ControleParadaProducao::fecha() {
    if (m_encerrada)
        return true;
    if (vUltimaCategoriaParadaSelecionada.isNull() || vUltimoMotivoParadaSelecioado.isNull()) {
        ui::showWarning(tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        m_controle.encerra(vUltimoMotivoParadaSelecioado);
    } catch (const Error&) {
        // The stop stays open and comes back at the next start.
        ui::showError(tr("Erro ao gravar o motivo da parada!"));
    }
    m_cronometro->stop();
    m_encerrada = true;
    return true;
}

void TF_ControleParadaProducao::closeEvent(QCloseEvent* event) {
    if (!fecha()) {
        event->ignore();
        return;
    }
    TF_Single_Form5::closeEvent(event);
}

// Guards the dialog's other way out: returning before the base call keeps the modal loop of
// showModal running.
void TF_ControleParadaProducao::done(int result) {
    if (!fecha())
        return;
    TF_Single_Form5::done(result);
}

void TF_ControleParadaProducao::keyPressEvent(QKeyEvent* event) {
    // Esc is a close attempt like any other.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TF_Single_Form5::keyPressEvent(event);
}

void TF_ControleParadaProducao::btnLogoffClick() {
    ui::DialogRequest pergunta;
    pergunta.kind = ui::DialogKind::Warning;
    pergunta.caption = tr("Atenção");
    pergunta.text = tr("Confirma o Logoff da Aplicação?");
    pergunta.buttons = ui::Yes | ui::No;
    pergunta.defaultButton = ui::No;
    // An answer other than Yes leaves all processes running; No is also the default button, so a
    // stray Enter does not log off.
    if (ui::dialogs().message(pergunta) != ui::Yes)
        return;
    encerraProcessos(m_executavel.isEmpty() ? QCoreApplication::applicationFilePath()
                                            : m_executavel);
}

int encerraProcessos(const QString& executavel) {
    // The very file the host runs from: another program of the same name is
    // never ended.
    const QString alvo = QFileInfo(executavel).canonicalFilePath();
    if (alvo.isEmpty())
        return 0;
    const uid_t usuario = ::getuid();
    const pid_t proprio = ::getpid();
    bool incluiProprio = false;
    QList<pid_t> outros;
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& e : entradas) {
        // /proc also holds directories that are not processes, such as sys; only names that are
        // whole numbers are process ids.
        bool numero = false;
        const pid_t pid = e.toInt(&numero);
        if (!numero)
            continue;
        // The owner of the /proc entry is the user of the process. A process that ended since the
        // listing fails the stat and is skipped.
        struct stat info {};
        if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &info) != 0
            || info.st_uid != usuario)
            continue;
        // The link target is empty when it cannot be read, and such a process is left alone, since
        // its executable cannot be confirmed.
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (exe.isEmpty() || QFileInfo(exe).canonicalFilePath() != alvo)
            continue;
        if (pid == proprio)
            incluiProprio = true;
        else
            outros << pid;
    }
    // Counts the signals that were delivered, not processes seen to exit: with two others and this
    // one matched, the result is 3. This process must come after the loop, because SIGTERM ends a
    // process by default and the others would then not be signalled.
    int encerrados = 0;
    for (const pid_t pid : std::as_const(outros))
        encerrados += ::kill(pid, SIGTERM) == 0 ? 1 : 0;
    // The host itself last.
    if (incluiProprio)
        encerrados += ::kill(proprio, SIGTERM) == 0 ? 1 : 0;
    return encerrados;
}

} // namespace desossa::stops
