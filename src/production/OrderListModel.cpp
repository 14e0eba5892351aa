/*
 * Presents the rows of a borrowed dataset as a Qt item tree, either flat or with one bold caption
 * row above each run of rows that share DESC_QUEBRA. reload() picks the shape and rebuilds the
 * groups, which hold dataset row numbers and no cell values. data() turns an index back into a row
 * number through datasetRow() and reads the cell from the dataset at that moment. The groups
 * therefore go stale once the dataset's rows change, until reload() runs again.
 */
#include "OrderListModel.h"

#include "db/Dataset.h"
#include "ui/common/DatasetModel.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QLocale>
#include <cmath>

namespace desossa::production {

namespace {

// Group rows carry this internal id; order rows carry their group + 1.
constexpr quintptr kTopLevel = 0;

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);

} // namespace

// A column's position here is its model column number, used by columnCount(), data() and
// headerData(). data() relies on the caption column staying at 0; find the others through
// columnOf(), since an insertion shifts them. The field shown can differ from the object name: the
// column ending in ID_ORDEM_PRODUCAO reads DESCRICAO_TABELA_PCP.
const std::vector<OrderListModel::Column>& OrderListModel::columns() {
    static const std::vector<Column> all = {
        // First: the tree column that carries a group row's caption across
        // the row (its cell stays empty on order rows).
        {"cxGrid1DBBandedTableView1DESC_QUEBRA", "DESC_QUEBRA",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "O. P."), 0},
        {"cxGrid1DBBandedTableView1ID_TABELA_PCP", "ID_TABELA_PCP",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "O. P."), 0},
        {"cxGrid1DBBandedTableView1DESCRICAO_LOCAL", "DESCRICAO_LOCAL",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Procedência"), 0},
        {"cxGrid1DBBandedTableView1SITUACAO", "SITUACAO",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", ""), 0},
        {"cxGrid1DBBandedTableView1ID_ORDEM_PRODUCAO", "DESCRICAO_TABELA_PCP",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Descrição OP"), 0},
        {"cxGrid1DBBandedTableView1CODIGO_PRODUTO", "CODIGO_PRODUTO",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Produto"), 0},
        {"cxGrid1DBBandedTableView1DESCRICAO_PRODUTO", "DESCRICAO_PRODUTO",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Descrição"), 0},
        {"cxGrid1DBBandedTableView1QUANTIDADE", "QUANTIDADE",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Programada"), 1},
        {"cxGrid1DBBandedTableView1PESADAS", "PESADAS",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Realizada"), 1},
        {"cxGrid1DBBandedTableView1CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Und."), 1},
        {"cxGrid1DBBandedTableView1Column1", "DATA_ABATE",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Data Abate"), 2},
        {"cxGrid1DBBandedTableView1PLACA", "PLACA",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Placa"), 2},
        {"cxGrid1DBBandedTableView1SITUACAO_TABELA_PCP", "SITUACAO_TABELA_PCP",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Situação"), 2},
        {"cxGrid1DBBandedTableView1SITUACAOOP", "SITUACAO_OP",
         QT_TRANSLATE_NOOP("desossa::production::OrderListModel", "Situação"), 2},
    };
    return all;
}

// Matches the whole name, case included; check for -1 before using the result as a column.
int OrderListModel::columnOf(const char* objectName) {
    const auto& all = columns();
    for (size_t i = 0; i < all.size(); ++i) {
        if (qstrcmp(all[i].objectName, objectName) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Rounds to the nearest whole number, halves away from zero, then groups in the Brazilian manner:
// 1234567.5 becomes "1.234.568".
QString formatQuantidade(double value) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::llround(value));
}

OrderListModel::OrderListModel(db::Dataset& dataset, QObject* parent)
    : QAbstractItemModel(parent)
    , m_dataset(dataset) {}

void OrderListModel::reload(bool grouped) {
    // m_grouped changes what every index means, so it is switched inside the reset, when views
    // drop the indexes they hold.
    beginResetModel();
    m_grouped = grouped;
    m_groups.clear();
    if (grouped) {
        const int quebra = m_dataset.fieldIndex(u"DESC_QUEBRA");
        for (int r = 0; r < m_dataset.rowCount(); ++r) {
            const QString caption = m_dataset.rowValue(r, quebra).toString();
            // Compares with the last group only, so equal captions must be adjacent: A, A, B gives
            // two groups, but A, B, A gives three. Q_PesagemDesossa sorts by PRIORIDADE and
            // ID_TABELA_PCP, which keeps the orders of one OP table together.
            if (m_groups.empty() || m_groups.back().caption != caption)
                m_groups.push_back({caption, {}});
            m_groups.back().rows.push_back(r);
        }
    }
    endResetModel();
}

QVariant OrderListModel::field(int row, const char* name) const {
    return m_dataset.rowValue(row, m_dataset.fieldIndex(QString::fromLatin1(name)));
}

// Adds up all dataset rows, whatever the grouping; a null cell counts as 0.
double OrderListModel::sum(const char* name) const {
    double total = 0;
    for (int r = 0; r < m_dataset.rowCount(); ++r)
        total += field(r, name).toDouble();
    return total;
}

int OrderListModel::datasetRow(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // Flat rows also carry kTopLevel as internal id, so this test has to come before the one for
    // group rows.
    if (!m_grouped)
        return index.row();
    if (index.internalId() == kTopLevel)
        return -1;
    return m_groups[index.internalId() - 1].rows[static_cast<size_t>(index.row())];
}

QModelIndex OrderListModel::indexOfDatasetRow(int row) const {
    if (row < 0 || row >= m_dataset.rowCount())
        return {};
    if (!m_grouped)
        return index(row, 0);
    // With groups {0, 1} and {2}, dataset row 2 is found at g = 1, i = 0 and gets row 0 with
    // internal id 2; datasetRow() reverses this through m_groups[1].rows[0].
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const auto& rows = m_groups[g].rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == row)
                return createIndex(static_cast<int>(i), 0, static_cast<quintptr>(g + 1));
        }
    }
    return {};
}

QModelIndex OrderListModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    if (!m_grouped || !parent.isValid())
        return createIndex(row, column, kTopLevel);
    return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex OrderListModel::parent(const QModelIndex& child) const {
    if (!m_grouped || !child.isValid() || child.internalId() == kTopLevel)
        return {};
    // The parent is always given in column 0, the only column for which rowCount() reports
    // children.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kTopLevel);
}

int OrderListModel::rowCount(const QModelIndex& parent) const {
    if (!m_grouped)
        return parent.isValid() ? 0 : m_dataset.rowCount();
    if (!parent.isValid())
        return static_cast<int>(m_groups.size());
    // A non-zero id marks an order row, which is a leaf.
    if (parent.internalId() != kTopLevel || parent.column() != 0)
        return 0;
    return static_cast<int>(m_groups[static_cast<size_t>(parent.row())].rows.size());
}

int OrderListModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(columns().size());
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = datasetRow(index);
    // The index is valid, so -1 can only mean a group row in grouped mode, and index.row() is a
    // position in m_groups.
    if (row < 0) {
        // Group row: its caption in the first column, spanned by the grid.
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_groups[static_cast<size_t>(index.row())].caption;
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    if (index.column() == 0 && m_grouped)
        return {}; // the group row above says it
    const Column& column = columns()[static_cast<size_t>(index.column())];
    const QVariant value = field(row, column.field);
    switch (role) {
    case Qt::DisplayRole: {
        const QString name = QString::fromLatin1(column.field);
        // A null quantity shows as an empty cell and not as "0"; Qt::EditRole still hands out the
        // unrounded value.
        if (name == QLatin1String("QUANTIDADE") || name == QLatin1String("PESADAS"))
            return value.isNull() ? QString() : formatQuantidade(value.toDouble());
        return ui::displayText(value);
    }
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // Within band 1 the unit of measure is text, so it keeps the default alignment while the
        // two quantities go right.
        if (column.band == 1 && qstrcmp(column.field, "CODIGO_UNIDADE_MEDIDA") != 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    // "A" is grey in both modes and is tested first. Outside yield mode "P" alone gives black. In
    // yield mode "P" also needs the OP table's situation: "Programada" gives black, "Iniciada"
    // green, and other combinations keep the view's default colour.
    case Qt::ForegroundRole: {
        const QString situacao = field(row, "SITUACAO").toString();
        if (situacao == QLatin1String("A"))
            return QBrush(kGrey);
        if (!m_yieldMode)
            return situacao == QLatin1String("P") ? QVariant(QBrush(Qt::black)) : QVariant();
        const QString tabela = field(row, "SITUACAO_TABELA_PCP").toString();
        if (situacao == QLatin1String("P") && tabela == QLatin1String("Programada"))
            return QBrush(Qt::black);
        if (situacao == QLatin1String("P") && tabela == QLatin1String("Iniciada"))
            return QBrush(kGreen);
        return {};
    }
    default:
        return {};
    }
}

QVariant OrderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < columnCount())
        return tr(columns()[static_cast<size_t>(section)].caption);
    return {};
}

} // namespace desossa::production
