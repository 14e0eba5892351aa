/*
 * Supplies the common behaviour of the module's screens: a tool bar, closing by button or Esc, a
 * search button, an OK/Cancel dialog, and Enter as a way to move the focus. When a screen is
 * shown, watchEnter() installs it as event filter on its widgets. Its filterEvent() then offers
 * each event to handleEnter() and leaves what that refuses to the base class. Button clicks are
 * connected with connectGuarded(), so an exception thrown in a slot reaches the exception handler
 * and not Qt's event loop.
 */
#include "BaseScreens.h"

#include "DatasetModel.h"
#include "ExceptionRouter.h"
#include "db/Dataset.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace desossa::ui {

namespace {

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt sets KeypadModifier for the Enter of the numeric keypad, so it is masked out; with Shift,
    // Ctrl or Alt held the key is not treated as Enter.
    const auto mods = static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier;
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Watches every widget of the screen when it is shown, so Enter can be handled
// wherever the focus is.
void watchTree(QObject* watcher, QObject* root) {
    // Layouts and other plain objects get no filter, but their children are still visited.
    // Installing the same filter again on a later show does not make it run twice, because Qt
    // moves the existing entry.
    if (root->isWidgetType())
        root->installEventFilter(watcher);
    for (QObject* child : root->children())
        watchTree(watcher, child);
}

} // namespace

WaitCursor::WaitCursor() {
    // Qt keeps override cursors on a stack, so nested instances work as long as each set has its
    // one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

bool enterMovesFocus(QWidget* screen, QWidget* focused) {
    if (!focused)
        return false;
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    // The focus may sit in a widget inside a grid, such as a cell editor, so the parents are
    // searched up to the screen for a view.
    QWidget* w = focused;
    while (w && w != screen) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            const QModelIndex current = view->currentIndex();
            const int columns = view->model() ? view->model()->columnCount() : 0;
            if (columns > 0) {
                // With 4 columns and column 1 hidden, Enter in column 0 tries 1, skips it and
                // lands on 2; in column 3 it gets 4, which is past the end, and wraps to 0.
                int next = current.isValid() ? current.column() + 1 : 0;
                auto hidden = [view](int column) {
                    if (auto* table = qobject_cast<QTableView*>(view))
                        return table->isColumnHidden(column);
                    if (auto* tree = qobject_cast<QTreeView*>(view))
                        return tree->isColumnHidden(column);
                    return false;
                };
                while (next < columns && hidden(next))
                    ++next;
                if (next >= columns)
                    next = 0;
                // The row stays the same; with no current cell row() is -1, and qMax turns that
                // into row 0.
                view->setCurrentIndex(view->model()->index(qMax(0, current.row()), next));
            }
            return true;
        }
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            return false;
        w = w->parentWidget();
    }
    if (qobject_cast<QPushButton*>(focused))
        return false; // Enter on a button presses it
    // The focus chain is a ring through the whole window, so the loop ends on coming back to the
    // start and has to check that a candidate belongs to this screen. When none qualifies the
    // focus stays, yet the key still counts as taken.
    for (QWidget* next = focused->nextInFocusChain(); next && next != focused;
         next = next->nextInFocusChain()) {
        if (screen->isAncestorOf(next) && next->isVisibleTo(screen) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

void watchEnter(QWidget* screen) {
    watchTree(screen, screen);
}

bool handleEnter(QWidget* screen, QObject* watched, QEvent* event) {
    // The widget check must come before the cast, since a filter can be handed any QObject.
    return isEnter(event) && watched->isWidgetType()
           && enterMovesFocus(screen, static_cast<QWidget*>(watched));
}

void clearActiveControl(QWidget* screen) {
    if (QWidget* focused = screen->focusWidget())
        focused->clearFocus();
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : ModuleDialog(parent)
    , m_toolBar(new QWidget(this))
    , m_toolLayout(new QHBoxLayout(m_toolBar))
    , m_body(new QVBoxLayout) {
    m_toolBar->setObjectName(QStringLiteral("Panel_Botoes"));
    m_toolLayout->setContentsMargins(2, 2, 2, 2);
    m_toolLayout->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    // m_body was created without a parent; adding it here gives it to the dialog's layout. The
    // stretch factor 1 lets it take the height the bar leaves.
    layout->addLayout(m_body, 1);
}

// The new button goes just before the last item of the bar: with only the stretch there, count()
// is 1 and the index 0; with a closing button behind the stretch, count() is 2 and the index 1.
QPushButton* TF_Global_Form5::addToolButton(const QString& objectName) {
    auto* button = new QPushButton(m_toolBar);
    button->setObjectName(objectName);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in another
    // control could then press one.
    button->setAutoDefault(false);
    // Tool buttons go left of the stretch; the closing button stays last.
    m_toolLayout->insertWidget(m_toolLayout->count() - 1, button);
    return button;
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
    , m_sair(new QPushButton(m_toolBar)) {
    m_sair->setObjectName(QStringLiteral("B_Sair"));
    m_sair->setAutoDefault(false);
    m_toolLayout->addWidget(m_sair);
    connectGuarded(m_sair, &QPushButton::clicked, this, [this] { close(); });
    // A virtual call in a constructor cannot reach a derived override, so each class sets its own
    // texts once its buttons exist.
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi() {
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a tela"));
}

void TF_Single_Form5::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    // Done at show time so that controls added by derived constructors are included; one created
    // while the screen is up is not watched until the next show.
    watchEnter(this);
    TF_Global_Form5::showEvent(event);
}

bool TF_Single_Form5::filterEvent(QObject* watched, QEvent* event) {
    return handleEnter(this, watched, event) || TF_Global_Form5::filterEvent(watched, event);
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent)
    , m_localiza(addToolButton(QStringLiteral("B_Localiza"))) {
    connectGuarded(m_localiza, &QPushButton::clicked, this, [this] {
        clearActiveControl(this);
        Localizar();
    });
    TF_Consult_Form5::retranslateUi();
}

void TF_Consult_Form5::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    m_localiza->setText(tr("&Localizar"));
}

// A column without a field leaves the dataset untouched. The model is const here and is not reset,
// so the caller has to call its reset() after the reopening.
void TF_Consult_Form5::reordena(db::Dataset& dataset, const DatasetModel& model, int column) {
    const QString field = model.fieldName(column);
    if (field.isEmpty())
        return;
    // Being a scoped object, it puts the cursor back even when open() throws.
    WaitCursor wait;
    MarkedStatement statement(dataset.sql().split(QLatin1Char('\n')));
    statement.setOrderBy(field);
    dataset.setSql(statement.text());
    dataset.open();
}

TFilter5::TFilter5(QWidget* parent)
    : ModuleDialog(parent)
    , m_ok(new QPushButton(this))
    , m_cancela(new QPushButton(this))
    , m_body(new QVBoxLayout) {
    m_ok->setObjectName(QStringLiteral("SpeedButton2"));
    m_cancela->setObjectName(QStringLiteral("SpeedButton1"));
    m_ok->setAutoDefault(false);
    m_cancela->setAutoDefault(false);
    connectGuarded(m_ok, &QPushButton::clicked, this, [this](bool) {
        // The flag is read at each click, not at construction, so a derived class can still change
        // it in its own constructor.
        if (m_saiDoControleNoOk)
            clearActiveControl(this);
        ok();
    });
    connectGuarded(m_cancela, &QPushButton::clicked, this, [this](bool) {
        if (m_saiDoControleNoOk)
            clearActiveControl(this);
        cancel();
    });
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_ok);
    bar->addWidget(m_cancela);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(m_body, 1);
    TFilter5::retranslateUi();
}

void TFilter5::retranslateUi() {
    m_ok->setText(tr("&OK"));
    m_cancela->setText(tr("&Cancela"));
}

void TFilter5::showEvent(QShowEvent* event) {
    watchEnter(this);
    ModuleDialog::showEvent(event);
}

bool TFilter5::filterEvent(QObject* watched, QEvent* event) {
    return handleEnter(this, watched, event) || ModuleDialog::filterEvent(watched, event);
}

} // namespace desossa::ui
