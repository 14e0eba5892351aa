/*
 * Presents the rows of a dataset to Qt views as a flat table. A view's request to data() goes
 * through value() and fieldOf(), which turns the view column into a dataset field index. Without
 * configured columns the two numbers are the same; otherwise the field names are looked up once
 * and kept in m_fields, which must be emptied whenever the dataset or the columns change. The
 * dataset is only pointed to, so it has to outlive its use here.
 */
#include "DatasetModel.h"

#include <QFont>

#include "db/Dataset.h"
#include "db/Formats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace desossa::ui {

QString displayText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return db::formatShortDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // The time follows the short date in 24-hour form, such as 14:05:09.
        return db::formatShortDate(dt.date()) + dt.toString(QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::Double:
        return db::formatNumber(value.toDouble());
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

DatasetModel::DatasetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void DatasetModel::setDataset(db::Dataset* dataset) {
    beginResetModel();
    m_dataset = dataset;
    m_fields.clear();
    endResetModel();
}

void DatasetModel::setColumns(QList<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_fields.clear();
    endResetModel();
}

int DatasetModel::fieldOf(int column) const {
    if (!m_dataset || column < 0)
        return -1;
    if (m_columns.isEmpty())
        return column < m_dataset->fieldCount() ? column : -1;
    // Leaving before the lookup while the dataset is closed keeps m_fields empty, so indexes are
    // cached only from an open one.
    if (column >= m_columns.size() || !m_dataset->isOpen())
        return -1;
    if (m_fields.empty()) {
        for (const Column& c : m_columns)
            m_fields.push_back(m_dataset->fieldIndex(c.field));
    }
    return m_fields[static_cast<size_t>(column)];
}

void DatasetModel::reset() {
    beginResetModel();
    m_fields.clear();
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() || !m_dataset ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_columns.isEmpty() ? m_dataset->fieldCount() : int(m_columns.size());
}

QVariant DatasetModel::value(int row, int column) const {
    return m_dataset ? m_dataset->rowValue(row, fieldOf(column)) : QVariant();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Stays null when no columns were configured; format and bold then do not apply.
    const Column* column =
        index.column() < m_columns.size() ? &m_columns.at(index.column()) : nullptr;
    if (role == Qt::DisplayRole) {
        const QVariant v = value(index.row(), index.column());
        // A null value never reaches the column's own format function; displayText() shows it as
        // empty text.
        return column && column->format && !v.isNull() ? column->format(v) : displayText(v);
    }
    if (role == Qt::FontRole && column && column->bold) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::EditRole)
        return value(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const int field = fieldOf(index.column());
        // A missing field gets type 0, which matches none of the numeric types and leaves the
        // alignment to the view.
        const int type = field < 0 ? 0 : m_dataset->field(field).type.id();
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // A configured caption wins; without columns the field name is shown in capitals, and
        // whatever remains gets Qt's default header.
        if (section < m_columns.size())
            return m_columns.at(section).caption;
        const int field = fieldOf(section);
        if (field >= 0)
            return m_dataset->field(field).name.toUpper();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString DatasetModel::fieldName(int column) const {
    const int field = column < 0 ? -1 : fieldOf(column);
    return field >= 0 ? m_dataset->field(field).name : QString();
}

} // namespace desossa::ui
