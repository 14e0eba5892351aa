#include "DatasetModel.h"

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
        return db::formatShortDate(dt.date()) + dt.toString(QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::Double:
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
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
    endResetModel();
}

void DatasetModel::reset() {
    beginResetModel();
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataset ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_dataset ? 0 : m_dataset->fieldCount();
}

QVariant DatasetModel::value(int row, int column) const {
    return m_dataset ? m_dataset->rowValue(row, column) : QVariant();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QVariant v = value(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return displayText(v);
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole) {
        const int type = m_dataset->field(index.column()).type.id();
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (m_dataset && orientation == Qt::Horizontal && role == Qt::DisplayRole
        && section < m_dataset->fieldCount())
        return m_dataset->field(section).name.toUpper();
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString DatasetModel::fieldName(int column) const {
    return m_dataset && column >= 0 && column < m_dataset->fieldCount()
               ? m_dataset->field(column).name
               : QString();
}

} // namespace desossa::ui
