/*
 * Runs a modal window for one record of a caller's table, which must outlive its use here. An
 * opening method stores the table, puts it in the needed state and calls showModal(); the buttons
 * then save, start another record or cancel. Saving and deleting share one pattern: apply the
 * changes, call OnCommit(), commit, and only then confirm the cached updates. Closing with changes
 * pending passes through closeEvent(), which may save, discard or stay open.
 */
#include "TF_DetailGrid5.h"

#include "BaseScreens.h"
#include "DialogService.h"
#include "ExceptionRouter.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Query.h"

#include "db/Statement.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace desossa::ui {

namespace {

// A null from the database counts as 0, so an unset flag forbids nothing.
const db::Statement kPermissions{"TF_DetailGrid5.permissoes",
                                 "SELECT coalesce(kaldo.pkg_kaldo_get_no_insert(), 0) NO_INSERT,"
                                 " coalesce(kaldo.pkg_kaldo_get_no_update(), 0) NO_UPDATE,"
                                 " coalesce(kaldo.pkg_kaldo_get_no_delete(), 0) NO_DELETE"};

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : ModuleDialog(parent)
    , m_toolBar(new QWidget(this))
    , m_toolLayout(new QHBoxLayout(m_toolBar))
    , m_body(new QVBoxLayout)
    , m_grava(new QPushButton(m_toolBar))
    , m_novo(new QPushButton(m_toolBar))
    , m_cancela(new QPushButton(m_toolBar))
    , m_sair(new QPushButton(m_toolBar)) {
    m_toolBar->setObjectName(QStringLiteral("Panel_Botoes"));
    m_grava->setObjectName(QStringLiteral("B_Grava"));
    m_novo->setObjectName(QStringLiteral("B_Novo"));
    m_cancela->setObjectName(QStringLiteral("B_Cancela"));
    m_sair->setObjectName(QStringLiteral("B_Sair"));
    m_toolLayout->setContentsMargins(2, 2, 2, 2);
    for (QPushButton* b : {m_grava, m_novo, m_cancela}) {
        // Buttons in a QDialog are auto-default, so Enter in an edit field could otherwise click
        // one.
        b->setAutoDefault(false);
        m_toolLayout->addWidget(b);
    }
    m_toolLayout->addStretch();
    m_sair->setAutoDefault(false);
    m_toolLayout->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(m_body, 1);

    connectGuarded(m_grava, &QPushButton::clicked, this, [this](bool) { Grava(); });
    connectGuarded(m_novo, &QPushButton::clicked, this, [this](bool) { Novo(); });
    connectGuarded(m_cancela, &QPushButton::clicked, this, [this](bool) { Cancela(); });
    connectGuarded(m_sair, &QPushButton::clicked, this, [this] { close(); });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connectGuarded(save, &QShortcut::activated, this, [this] {
        // Going through the button makes the shortcut obey its enabled state.
        if (m_grava->isEnabled())
            m_grava->click();
    });
    auto* insert = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connectGuarded(insert, &QShortcut::activated, this, [this] {
        if (m_novo->isEnabled())
            m_novo->click();
    });
    retranslateUi();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::retranslateUi() {
    m_grava->setText(tr("&Grava"));
    m_grava->setToolTip(tr("Gravar e fechar a tela"));
    m_novo->setText(tr("&Novo"));
    m_novo->setToolTip(tr("Gravar e inserir um registro"));
    m_cancela->setText(tr("&Cancela"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a tela"));
}

QPushButton* TF_DetailGrid5::addToolButton(const QString& objectName) {
    auto* button = new QPushButton(m_toolBar);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    // The layout ends with the stretch and B_Sair, so count - 2 is the stretch's position. With
    // the initial 5 items the new button goes in at 3, right after B_Cancela.
    m_toolLayout->insertWidget(m_toolLayout->count() - 2, button);
    return button;
}

void TF_DetailGrid5::lePermissoes() {
    if (!m_table)
        return;
    db::Query q(m_table->database(), kPermissions);
    q.exec();
    NO_INSERT = q.value(u"NO_INSERT").toInt() == 1;
    NO_UPDATE = q.value(u"NO_UPDATE").toInt() == 1;
    NO_DELETE = q.value(u"NO_DELETE").toInt() == 1;
}

void TF_DetailGrid5::bloqueiaEdicao() {
    // A read-only opening that follows another keeps the states from before
    // the first, not the disabled ones it left.
    restauraEstados();
    // The search is recursive and so also covers buttons and grids that a derived screen added.
    // B_Sair stays enabled as the way out.
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (b == m_sair)
            continue;
        m_savedEnabled.append({b, b->isEnabled()});
        b->setEnabled(false);
    }
    const auto grids = findChildren<QAbstractItemView*>();
    for (QAbstractItemView* g : grids) {
        m_savedTriggers.append({g, int(g->editTriggers())});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TF_DetailGrid5::restauraEstados() {
    for (const auto& [widget, enabled] : std::as_const(m_savedEnabled)) {
        // The pointers turn null when a widget is deleted, so widgets gone since the saving are
        // skipped.
        if (widget)
            widget->setEnabled(enabled);
    }
    for (const auto& [grid, triggers] : std::as_const(m_savedTriggers)) {
        if (grid)
            grid->setEditTriggers(QAbstractItemView::EditTriggers(triggers));
    }
    // Emptying the lists makes a repeated call harmless and lets the next blocking record fresh
    // states.
    m_savedEnabled.clear();
    m_savedTriggers.clear();
}

int TF_DetailGrid5::showModal() {
    DialogRequest request;
    // The class name is the derived screen's, since metaObject() is virtual.
    request.window = metaObject()->className();
    request.kind = DialogKind::Window;
    request.caption = windowTitle();
    return dialogs().exec(*this, request);
}

int TF_DetailGrid5::AlteraRegistro(db::Dataset& table) {
    m_table = &table;
    lePermissoes();
    table.edit();
    if (NO_UPDATE)
        bloqueiaEdicao();
    const int result = showModal();
    // An edit still open after the window closes is dropped, so the caller doesn't get the table
    // back in Edit state.
    if (table.state() == db::Dataset::State::Edit)
        table.cancel();
    return result;
}

int TF_DetailGrid5::NovoRegistro(db::Dataset& table) {
    m_table = &table;
    // A new record must be editable even when the previous opening was read-only.
    restauraEstados();
    lePermissoes();
    table.insert();
    const int result = showModal();
    if (table.state() == db::Dataset::State::Insert)
        table.cancel();
    return result;
}

int TF_DetailGrid5::ConsultaRegistro(db::Dataset& table) {
    m_table = &table;
    // Remembers the current states instead of enabling afterwards, because a read-only opening may
    // already have disabled these buttons.
    const bool grava = m_grava->isEnabled();
    const bool novo = m_novo->isEnabled();
    m_grava->setEnabled(false);
    m_novo->setEnabled(false);
    const int result = showModal();
    m_grava->setEnabled(grava);
    m_novo->setEnabled(novo);
    return result;
}

bool TF_DetailGrid5::gravaRegistro() {
    if (!m_table)
        return false;
    // Leave the focused control once, so its pending edit reaches the record.
    if (QWidget* focused = focusWidget()) {
        // Saving by shortcut leaves the focus in place, so the control wouldn't send this signal
        // by itself.
        if (auto* edit = qobject_cast<QLineEdit*>(focused))
            emit edit->editingFinished();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(focused))
            emit spin->editingFinished();
    }
    db::Database& database = m_table->database();
    // Inside a caller's transaction the save just takes part: committing or rolling back stays
    // with the caller.
    const bool ownTransaction = !database.inTransaction();
    if (ownTransaction)
        database.startTransaction();
    try {
        m_table->post();
        m_table->applyUpdates();
        // Runs before the commit, so an exception from the override undoes the save too.
        OnCommit(false);
        if (ownTransaction)
            database.commit();
    } catch (...) {
        if (ownTransaction && database.inTransaction())
            database.rollback();
        // When the failure came after post() left the edit state, the record is reopened so that
        // the user can correct it and save again.
        if (m_table->currentRow() >= 0 && m_table->state() == db::Dataset::State::Browse)
            m_table->edit();
        throw;
    }
    // Confirmed only after the steps above succeeded; a failed save leaves the cached updates for
    // another try.
    m_table->commitUpdates();
    return true;
}

void TF_DetailGrid5::Grava() {
    // If the save throws, done() isn't reached and the window stays open.
    if (gravaRegistro())
        done(mrOk);
}

void TF_DetailGrid5::Novo() {
    if (!gravaRegistro())
        return;
    // The new record starts only after the current one is saved; the window stays open, so the
    // screen's show hook is run by hand.
    m_table->insert();
    onShowScreen();
}

void TF_DetailGrid5::Cancela() {
    if (m_table) {
        // Ends the open edit first, then discards changes already posted to the cache.
        m_table->cancel();
        m_table->cancelUpdates();
    }
    OnCancel();
}

bool TF_DetailGrid5::ExcluiRegistro(db::Dataset& table, bool ask, bool answer) {
    m_table = &table;
    // The given answer counts only when no question is asked, which lets a caller delete without a
    // prompt.
    const bool yes = ask ? askYesNo(tr("Deseja excluir registro?")) : answer;
    if (!yes)
        return false;
    db::Database& database = table.database();
    const bool ownTransaction = !database.inTransaction();
    if (ownTransaction)
        database.startTransaction();
    try {
        table.deleteCurrent();
        table.applyUpdates();
        OnCommit(true);
        if (ownTransaction)
            database.commit();
    } catch (...) {
        if (ownTransaction && database.inTransaction())
            database.rollback();
        // Unlike a failed save, a failed deletion is discarded from the cache, as there is no edit
        // to resume.
        table.cancelUpdates();
        throw;
    }
    table.commitUpdates();
    return true;
}

bool TF_DetailGrid5::hasPendingChanges() const {
    if (!m_table)
        return false;
    const auto state = m_table->state();
    // Posted changes count as pending too while they're still cached.
    return state == db::Dataset::State::Edit || state == db::Dataset::State::Insert
           || m_table->hasCachedUpdates();
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event) {
    // NO_UPDATE concerns existing records, so a record being inserted still gets the question. A
    // disabled B_Grava, as in ConsultaRegistro(), suppresses it.
    const bool editable = !NO_UPDATE || (m_table && m_table->state() == db::Dataset::State::Insert);
    if (editable && hasPendingChanges() && m_grava->isEnabled()) {
        const DialogButton answer = dialogs().message(
            {QStringLiteral("MessageBox"), DialogKind::Confirmation, windowTitle(),
             tr("Dados alterados. Deseja gravar o registro?"), Yes | No | Cancel, Yes});
        if (answer == Cancel) {
            event->ignore();
            return;
        }
        if (answer == Yes) {
            try {
                gravaRegistro();
            } catch (...) {
                // Ignored before rethrowing: the event guard swallows the exception, and a close
                // event left accepted would close the window with the record unsaved.
                event->ignore();
                throw;
            }
        } else {
            Cancela();
        }
    }
    ModuleDialog::closeEvent(event);
}

void TF_DetailGrid5::showEvent(QShowEvent* event) {
    ModuleDialog::showEvent(event);
    // The first showing records the initial focus; later ones return to it, as the same window is
    // reused between records.
    if (!m_firstFocus)
        m_firstFocus = focusWidget();
    else
        m_firstFocus->setFocus();
    watchEnter(this);
    onShowScreen();
}

void TF_DetailGrid5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Escape handling would reject the dialog without asking about pending
        // changes.
        close();
        return;
    }
    ModuleDialog::keyPressEvent(event);
}

bool TF_DetailGrid5::filterEvent(QObject* watched, QEvent* event) {
    // An Enter key handled here goes no further.
    return handleEnter(this, watched, event) || ModuleDialog::filterEvent(watched, event);
}

} // namespace desossa::ui
