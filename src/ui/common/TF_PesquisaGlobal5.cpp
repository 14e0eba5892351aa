/*
 * Runs a given SELECT in a modal grid and returns one column of the row the operator accepts, or
 * an invalid QVariant on cancel. Open wraps the statement, binds its parameters and loads the
 * rows; while the window is up, Localiza changes the filter and Reordena the order of the same
 * m_statement, and both reload through reopen. Accepting leaves a current row in the grid, from
 * which Open reads the value. The dataset is released when Open returns normally, so the handlers
 * check that it exists.
 */
#include "TF_PesquisaGlobal5.h"

#include "BaseScreens.h"
#include "DatasetModel.h"
#include "DialogService.h"
#include "ExceptionRouter.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "ui/common/GridStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace desossa::ui {

namespace {

// Such a column stays in the result, where resultField can still point at it, but is kept out of
// the grid and the field list.
bool isRowId(const QString& name) {
    return name.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The order is part of the interface: defaultOperator in Open counts from 1 in this list, so 3
// selects "Contendo". The first three become LIKE patterns in Localiza; the others go into the SQL
// as written, so an entry added here must be valid SQL or be handled there.
const QStringList TF_PesquisaGlobal5::kOperators = {
    QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
    QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, QString databaseName)
    : ModuleDialog(parent)
    , m_databaseName(std::move(databaseName))
    , m_searchPanel(new QWidget(this))
    , m_field(new QComboBox(m_searchPanel))
    , m_operator(new QComboBox(m_searchPanel))
    , m_word(new QLineEdit(m_searchPanel))
    , m_upper(new QRadioButton(m_searchPanel))
    , m_lower(new QRadioButton(m_searchPanel))
    , m_exact(new QRadioButton(m_searchPanel))
    , m_localiza(new QPushButton(m_searchPanel))
    , m_ok(new QPushButton(this))
    , m_cancela(new QPushButton(this))
    , m_grid(new QTableView(this))
    , m_model(new DatasetModel(this)) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    m_field->setObjectName(QStringLiteral("ComboBox1"));
    m_operator->setObjectName(QStringLiteral("ComboBox2"));
    m_operator->addItems(kOperators);
    m_word->setObjectName(QStringLiteral("Word_Search"));
    m_upper->setObjectName(QStringLiteral("RadioMaiuscula"));
    m_lower->setObjectName(QStringLiteral("RadioMinuscula"));
    m_exact->setObjectName(QStringLiteral("RadioIdentico"));
    m_upper->setChecked(true);
    m_localiza->setObjectName(QStringLiteral("B_Localiza"));
    // Starts disabled because the word is empty; atualizaLocaliza follows the text from then on,
    // and F3 relies on this state too.
    m_localiza->setEnabled(false);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    m_cancela->setObjectName(QStringLiteral("B_Cancela"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    ui::GridStyles::apply(m_grid, ui::GridStyles::Sheet::Default); // bold titles
    // The header has to accept clicks for sectionClicked to reach Reordena.
    m_grid->horizontalHeader()->setSectionsClickable(true);

    auto* panel = new QGridLayout(m_searchPanel);
    panel->addWidget(m_field, 0, 0);
    panel->addWidget(m_operator, 0, 1);
    panel->addWidget(m_word, 0, 2);
    panel->addWidget(m_localiza, 0, 3);
    auto* cases = new QHBoxLayout;
    cases->addWidget(m_upper);
    cases->addWidget(m_lower);
    cases->addWidget(m_exact);
    cases->addStretch();
    panel->addLayout(cases, 1, 0, 1, 4);
    panel->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_searchPanel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(720, 460);

    connectGuarded(m_word, &QLineEdit::textChanged, this, [this] { atualizaLocaliza(); });
    connectGuarded(m_localiza, &QPushButton::clicked, this, [this](bool) { Localiza(); });
    connectGuarded(m_ok, &QPushButton::clicked, this, [this] { aceita(); });
    connectGuarded(m_cancela, &QPushButton::clicked, this, [this] { reject(); });
    connectGuarded(m_grid, &QTableView::doubleClicked, this, [this] { aceita(); });
    connectGuarded(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { Reordena(column); });
    // Lets filterEvent take Enter from the word field before the dialog's own key handling gets
    // it.
    m_word->installEventFilter(this);
    retranslateUi();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::retranslateUi() {
    setWindowTitle(tr("Pesquisa "));
    m_localiza->setText(tr("&Localizar"));
    m_localiza->setToolTip(tr("Localiza um registro"));
    m_ok->setText(tr("&OK"));
    m_cancela->setText(tr("&Cancela"));
    m_upper->setText(tr("&Maiúsculas"));
    m_lower->setText(tr("Mi&núsculas"));
    m_exact->setText(tr("&Idêntico"));
}

void TF_PesquisaGlobal5::atualizaLocaliza() {
    m_localiza->setEnabled(!m_word->text().isEmpty());
}

// The one path by which rows get into the grid, used for the first load, a search and a reorder.
void TF_PesquisaGlobal5::reopen() {
    m_dataset->setSql(m_statement.text());
    try {
        m_dataset->open();
    } catch (...) {
        // After a failed open the model is refreshed too, so the grid does not go on presenting
        // the previous rows; the error still goes to the caller.
        m_model->reset();
        throw;
    }
    m_model->reset();
    // Set for each column in both directions, because a column hidden for an earlier statement may
    // hold an ordinary field now.
    for (int c = 0; c < m_dataset->fieldCount(); ++c)
        m_grid->setColumnHidden(c, isRowId(m_dataset->field(c).name));
    if (m_dataset->rowCount() > 0)
        m_grid->selectRow(0);
}

QVariant TF_PesquisaGlobal5::Open(const QString& statement, const Params& params, int resultField,
                                  const QString& sortField, Style style, int defaultOperator,
                                  int defaultField) {
    m_params = params;
    m_style = style;
    m_resultField = resultField;
    m_statement = MarkedStatement::wrap(statement, sortField);
    db::Database& database = db::Database::require(m_databaseName);
    // An earlier Open that ended in an exception can leave its dataset behind. The model is
    // detached first, since the assignment below destroys that dataset.
    m_model->setDataset(nullptr);
    m_dataset = std::make_unique<db::Dataset>(database);
    m_model->setDataset(m_dataset.get());
    // The caller's parameters are bound once, while reopen sets the SQL again for each search or
    // reorder; these bindings have to stay in place across that.
    for (const auto& [name, value] : params)
        m_dataset->bind(name, value);
    m_word->clear();
    reopen();

    m_searchPanel->setVisible(style == Style::WordSearch);
    m_localiza->setVisible(style == Style::WordSearch);
    if (style == Style::WordSearch) {
        m_field->clear();
        for (int c = 0; c < m_dataset->fieldCount(); ++c) {
            const QString name = m_dataset->field(c).name;
            // The list shows the name in capitals but keeps the original as item data, which is
            // what Localiza looks up and quotes.
            if (!isRowId(name))
                m_field->addItem(name.toUpper(), name);
        }
        // defaultField counts from 1 within this list, without the row id column, and is clamped:
        // with four fields, 2 gives index 1, 0 gives index 0 and 99 gives index 3.
        m_field->setCurrentIndex(qBound(0, defaultField - 1, m_field->count() - 1));
        // Clamped in the same way to the nine operators, so 12 ends on the last one.
        m_operator->setCurrentIndex(qBound(0, defaultOperator - 1, int(kOperators.size()) - 1));
    }

    DialogRequest request;
    request.window = QStringLiteral("TF_PesquisaGlobal5");
    request.kind = DialogKind::Window;
    request.caption = windowTitle();
    request.text = statement;
    const int result = dialogs().exec(*this, request);

    QVariant value;
    if (result == QDialog::Accepted) {
        // Falls back to the first row when the grid has no current one.
        const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
        // resultField counts from 1 over all columns of the statement, row id included, unlike
        // defaultField. The value has to be read before the dataset is released below.
        value = m_dataset->rowValue(row, resultField - 1);
    }
    // Detached before the reset so that the model does not keep a pointer to a destroyed dataset.
    m_model->setDataset(nullptr);
    m_dataset.reset();
    return value;
}

namespace {

enum class Kind { Text, Number, Date, DateTime };

// Decides how Localiza compares a column. A type not named here, such as a boolean or a time,
// falls to Text and is compared as words.
Kind kindOf(const QMetaType& type) {
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime:
        return Kind::DateTime;
    default:
        return Kind::Text;
    }
}

// The column as the grid shows it and the operator reads it: dates in the
// short date format, numbers with a decimal comma.
QString shownAsText(const QString& column, Kind kind) {
    switch (kind) {
    case Kind::Date:
        return QStringLiteral("to_char(%1, '%2')").arg(column, db::serverShortDatePattern());
    case Kind::DateTime:
        return QStringLiteral("to_char(%1, '%2 HH24:MI:SS')")
            .arg(column, db::serverShortDatePattern());
    case Kind::Number:
        // trim_scale drops trailing zeros and the point becomes a comma: 1234.50 turns into
        // "1234,5", which a search for "4,5" with "Contendo" finds.
        return QStringLiteral("replace(CAST(trim_scale(CAST(%1 AS numeric)) AS varchar), '.', ',')")
            .arg(column);
    case Kind::Text:
        break;
    }
    return QStringLiteral("CAST(%1 AS varchar)").arg(column);
}

} // namespace

// Builds one WHERE condition from the chosen field, operator and word. The word always travels as
// the parameter PESQUISA_PALAVRA; only the quoted column and the operator from the fixed list
// become part of the SQL text.
void TF_PesquisaGlobal5::Localiza() {
    if (!m_dataset)
        return;
    WaitCursor wait;
    const QString field = m_field->currentData().toString();
    const int index = m_dataset->fieldIndex(field);
    // A field the dataset does not know is treated as text.
    const Kind kind = index < 0 ? Kind::Text : kindOf(m_dataset->field(index).type);
    const QString column = quoteIdentifier(field);
    const QString op = m_operator->currentText();
    const QString typed = m_word->text().trimmed();
    const bool like = op == QLatin1String("Contendo") || op == QLatin1String("Iniciado")
                      || op == QLatin1String("Finalizado");

    QString expression;
    QString predicate;
    QVariant word;
    // The pattern operators take this branch for every kind of column, so a number or a date can
    // be searched by a fragment; "=", "<" and the like come here only for text columns.
    if (like || kind == Kind::Text) {
        // Words are compared with the text the operator sees.
        QString text = typed;
        expression = kind == Kind::Text ? column : shownAsText(column, kind);
        // Column and word are brought to the same case, which makes the search ignore case. With
        // m_exact neither is changed.
        if (m_upper->isChecked()) {
            expression = QStringLiteral("Upper(CAST(%1 AS varchar))").arg(expression);
            text = text.toUpper();
        } else if (m_lower->isChecked()) {
            expression = QStringLiteral("Lower(CAST(%1 AS varchar))").arg(expression);
            text = text.toLower();
        } else if (like) {
            // LIKE needs text on its left side; a plain comparison with m_exact leaves the column
            // uncast.
            expression = QStringLiteral("CAST(%1 AS varchar)").arg(expression);
        }
        // The word is searched for as typed: its own % and _ are not wildcards.
        const auto literal = [](QString t) {
            // The backslash must be doubled first, or the ones added for % and _ would be doubled
            // as well. Typing 50%_a gives 50\%\_a, and "Contendo" then makes it %50\%\_a%.
            t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
            t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
            return t;
        };
        if (op == QLatin1String("Contendo"))
            text = QLatin1Char('%') + literal(text) + QLatin1Char('%');
        else if (op == QLatin1String("Iniciado"))
            text = literal(text) + QLatin1Char('%');
        else if (op == QLatin1String("Finalizado"))
            text = QLatin1Char('%') + literal(text);
        // With a comparison operator the text was not escaped, because % and _ have no special
        // meaning there.
        predicate = (like ? QStringLiteral("LIKE") : op) + QStringLiteral(" :PESQUISA_PALAVRA");
        word = text;
    } else if (kind == Kind::Number) {
        // Compared as numbers, read as the operator types them.
        const std::optional<double> number = db::parseNumber(typed);
        // A word that is not a number ends the search with a warning, before the statement is
        // touched, so the grid keeps its rows.
        if (!number) {
            showWarning(tr("\"%1\" não é um número válido.").arg(typed));
            return;
        }
        expression = column;
        predicate = op + QStringLiteral(" CAST(:PESQUISA_PALAVRA AS numeric)");
        word = *number;
    } else {
        // Compared as dates in the short date format, never by the server's
        // date style; a day alone matches the whole day of a date and time.
        const std::optional<QDateTime> moment =
            kind == Kind::DateTime ? db::parseShortDateTime(typed) : std::nullopt;
        // The day alone is tried only when no full date and time was read, and for a plain date
        // column it is the only form tried.
        const std::optional<QDate> day = moment ? std::nullopt : db::parseShortDate(typed);
        if (!moment && !day) {
            showWarning(tr("\"%1\" não é uma data válida (dd/mm/aaaa).").arg(typed));
            return;
        }
        if (moment) {
            expression = column;
            predicate = op + QStringLiteral(" CAST(:PESQUISA_PALAVRA AS timestamp)");
            word = *moment;
        } else {
            // Cutting the column down to its date lets "=" find a row stamped 14:30 on that day,
            // and makes ">" start with the following day.
            expression =
                kind == Kind::DateTime ? QStringLiteral("CAST(%1 AS date)").arg(column) : column;
            predicate = op + QStringLiteral(" CAST(:PESQUISA_PALAVRA AS date)");
            word = *day;
        }
    }
    m_statement.setFilter(QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + predicate);
    // Bound together with the filter that names it, before reopen runs the changed statement.
    m_dataset->bind(QStringLiteral("PESQUISA_PALAVRA"), word);
    reopen();
    // A single hit is taken as the answer and closes the window without a further key press.
    if (m_dataset->rowCount() == 1)
        aceita();
}

void TF_PesquisaGlobal5::Reordena(int column) {
    // A column without a field name cannot be ordered by, so the click is ignored.
    const QString field = m_model->fieldName(column);
    if (!m_dataset || field.isEmpty())
        return;
    WaitCursor wait;
    m_statement.setOrderBy(field);
    reopen();
}

void TF_PesquisaGlobal5::aceita() {
    // Makes the first row current when none is, so the row Open reads is also the one marked in
    // the grid.
    if (m_dataset && m_dataset->rowCount() > 0 && !m_grid->currentIndex().isValid())
        m_grid->setCurrentIndex(m_model->index(0, 0));
    accept();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    ModuleDialog::showEvent(event);
    // Depends on m_style, which Open stores before the dialog is run.
    if (m_style == Style::WordSearch) {
        m_word->setFocus();
        m_word->selectAll();
    } else {
        m_grid->setFocus();
    }
}

bool TF_PesquisaGlobal5::filterEvent(QObject* watched, QEvent* event) {
    if (watched == m_word && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!m_word->text().isEmpty())
                Localiza();
            // Localiza may already have accepted a single hit; otherwise focus moves to the grid
            // so the operator can choose among the rows. An empty word skips the search and just
            // moves there.
            if (result() != QDialog::Accepted)
                m_grid->setFocus();
            // Consumed, because the same key in keyPressEvent would accept the current row before
            // the operator has seen the result.
            return true;
        }
    }
    return ModuleDialog::filterEvent(watched, event);
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F3:
        // The button's enabled state stands for "a word is typed". F3 is consumed even when no
        // search starts.
        if (m_style == Style::WordSearch && m_localiza->isEnabled())
            Localiza();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        aceita();
        return;
    case Qt::Key_Escape:
        // Rejecting makes Open return an invalid QVariant, which is how its caller can recognise a
        // cancel.
        reject();
        return;
    default:
        ModuleDialog::keyPressEvent(event);
    }
}

} // namespace desossa::ui
