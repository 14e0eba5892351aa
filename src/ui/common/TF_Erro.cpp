/*
 * Turns an escaped exception into the text an operator sees, plus a technical text kept for
 * support. Translate drives it: an error whose text contains CTB_ONLINE first goes to
 * contabilidade, which records, lists and clears the inconsistencies, and when that succeeds this
 * window is not opened. Otherwise mensagemOperador asks the database for a wording, the result
 * goes into the memo and the dialog service runs the window. The context menu can then copy both
 * texts, which Translate has left in the memo and in m_mensagemTecnica.
 */
#include "TF_Erro.h"

#include "DialogService.h"
#include "ExceptionRouter.h"
#include "MessageLook.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include "db/Statement.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace desossa::ui {

namespace {

// The single parameter is the raw error text; mensagemOperador binds it under the name "1".
const db::Statement kOperatorText{"TF_Erro.mensagem_erro",
                                  "select kaldo.pkg_erro_mensagem_erro(:1) mensagem"};
const db::Statement kRecordInconsistencies{
    "TF_Erro.grava_inconsistencia",
    "SELECT kaldo_fis.pkg_inconsistencia_contabil_grava_inconsistencia()"};
const db::Statement kResetInconsistencies{
    "TF_Erro.zera_inconsistencia",
    "SELECT kaldo_fis.pkg_inconsistencia_contabil_zera_inconsistencia()"};
// Only this session's: other stations may be listing theirs at the same time.
const db::Statement kDeleteInconsistencies{
    "TF_Erro.delete_inconsistencia",
    "DELETE FROM KALDO_FIS.INCONSISTENCIA_CONTABILIZACAO\n"
    " WHERE SESSAO = pg_backend_pid() AND INICIO_SESSAO = kaldo.inicio_sessao()"};

// The raw text of an error as support needs it: the server's words, detail
// and error code.
QString technicalText(std::exception_ptr error) {
    try {
        // Rethrowing recovers the concrete type behind the exception_ptr, so the handlers below
        // can tell database errors from the rest.
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        QString text = e.text();
        // Empty parts add no line: a duplicate key error with a detail gives its text, the detail
        // and "SQLSTATE 23505", while an error with neither part gives the text alone.
        if (!e.detail().isEmpty())
            text += QLatin1Char('\n') + e.detail();
        if (!e.sqlState().isEmpty())
            text += QStringLiteral("\nSQLSTATE ") + e.sqlState();
        return text;
    } catch (...) {
        return exceptionText(error);
    }
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent, QString databaseName)
    : ModuleDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_databaseName(std::move(databaseName))
    , m_icon(new QLabel(this))
    , m_memo(new QPlainTextEdit(this))
    , m_ok(new QPushButton(this))
    , m_menu(new QMenu(this))
    , m_copy(new QAction(this))
    , m_close(new QAction(this)) {
    setObjectName(QStringLiteral("F_Erro"));
    m_icon->setObjectName(QStringLiteral("Image1"));
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    m_icon->setAlignment(Qt::AlignTop);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    QFont font = m_memo->font();
    font.setPointSize(13);
    font.setBold(true);
    m_memo->setFont(font);
    // Without this policy the memo would open its standard edit menu and
    // customContextMenuRequested would not be emitted.
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    m_ok->setDefault(true);
    m_ok->setMinimumSize(110, 36);
    m_close->setShortcut(QKeySequence(Qt::Key_Return));
    m_menu->addAction(m_copy);
    m_menu->addAction(m_close);
    connectGuarded(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connectGuarded(m_copy, &QAction::triggered, this, [this] { copiaInformacoesTecnicas(); });
    connectGuarded(m_close, &QAction::triggered, this, [this] { accept(); });
    connectGuarded(m_memo, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) { m_menu->exec(m_memo->mapToGlobal(at)); });

    auto* top = new QHBoxLayout;
    top->addWidget(m_icon);
    top->addWidget(m_memo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(560, 280);
    // The captions are set only there, so it has to run after the button and both actions exist.
    retranslateUi();
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    m_ok->setText(tr("&OK"));
    m_copy->setText(tr("Copiar informações técnicas"));
    m_close->setText(tr("Fechar"));
}

void TF_Erro::paintEvent(QPaintEvent* event) {
    // White, with a red band and a thin frame: it has no title bar of its own.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRect(0, 0, width(), 6), kMessageRed);
    painter.setPen(QColor(160, 160, 160));
    // A one-pixel outline extends one pixel beyond the rectangle's size: at 560 x 280 the
    // unadjusted rectangle would lose its right and bottom edges, while the adjusted one ends at
    // pixels 559 and 279.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    ModuleDialog::paintEvent(event);
}

void TF_Erro::copiaInformacoesTecnicas() const {
    // The memo is read at the moment of copying, so the first part is what the window displays;
    // the empty string leaves a blank line before the technical part.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), m_memo->toPlainText(),
                            QString(), QStringLiteral("****** Mensagem Técnica ******"),
                            m_mensagemTecnica};
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

QString TF_Erro::mensagemOperador(db::Database* database, const QString& raw) const {
    // With no attached database there is nothing to ask, and the raw error text serves as the
    // message.
    if (!database || !database->isAttached())
        return raw;
    try {
        const QVariant text =
            db::selectValue(*database, kOperatorText, {{QStringLiteral("1"), raw}});
        // A null or blank answer counts as no operator text; a usable one is returned untrimmed.
        if (!text.isNull() && !text.toString().trimmed().isEmpty())
            return text.toString();
        return raw;
    } catch (const std::exception& e) {
        // No operator text from the server (connection lost, transaction
        // aborted): show what happened in the server's own words.
        return raw + QStringLiteral("\n\n")
               + tr("(Não foi possível obter a mensagem do banco de dados: %1)")
                     .arg(exceptionText(std::current_exception()));
    }
}

// A failing step leaves by exception, which Translate takes as the sign to show the original error
// instead.
void TF_Erro::contabilidade(db::Database* database) {
    if (!database || !database->isAttached())
        throw Error(tr("Sem conexão com o banco de dados para registrar as inconsistências."));
    // If the recording throws, nothing is listed and neither of the two clearing statements below
    // runs.
    db::execute(*database, kRecordInconsistencies);
    // Holds back a failure of the list so that the reset and the delete still run, and is rethrown
    // after them. If one of those statements throws, its error goes out and this one is dropped.
    std::exception_ptr listError;
    try {
        if (m_inconsistencyList)
            m_inconsistencyList(*database);
    } catch (...) {
        listError = std::current_exception();
    }
    db::execute(*database, kResetInconsistencies);
    db::execute(*database, kDeleteInconsistencies);
    if (listError)
        std::rethrow_exception(listError);
}

void TF_Erro::Translate(std::exception_ptr error) {
    db::Database* database = db::Database::find(m_databaseName);
    const QString raw = exceptionText(error);
    QString followUp;
    if (raw.contains(QLatin1String("CTB_ONLINE"))) {
        // The inconsistency list stands for the error; when it cannot be
        // made (an aborted transaction refuses the recording, no connection)
        // the error itself is shown, never lost.
        try {
            contabilidade(database);
            return;
        } catch (...) {
            followUp = technicalText(std::current_exception());
        }
    }
    m_mensagemTecnica = technicalText(error);
    // The original error stays first; after a blank line comes the reason the inconsistencies
    // could not be handled.
    if (!followUp.isEmpty())
        m_mensagemTecnica += QStringLiteral("\n\n") + followUp;
    // Built from the original error alone, so a failed inconsistency list is visible only in the
    // technical text.
    m_memo->setPlainText(mensagemOperador(database, raw));
    DialogRequest request;
    request.window = QStringLiteral("TF_Erro");
    request.kind = DialogKind::Error;
    request.caption = windowTitle();
    // Read back from the memo, which therefore has to be filled before the request.
    request.text = m_memo->toPlainText();
    dialogs().exec(*this, request);
}

} // namespace desossa::ui
