#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <vector>

namespace desossa::db {
class Dataset;
}

namespace desossa::ui {

// Read-only table over a dataset's rows, for grids. Call reset() after the
// dataset was (re)opened or closed.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    struct Column {
        QString field;
        QString caption;
        // How the column shows its values; displayText() when empty.
        std::function<QString(const QVariant&)> format = {};
        bool bold = false;
    };
    // The rows shown; nullptr shows nothing.
    void setDataset(db::Dataset* dataset);
    // Shows only these fields, with these titles; empty shows every field.
    void setColumns(QList<Column> columns);
    void reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Field shown in a column; also the name to sort by.
    QString fieldName(int column) const;
    QVariant value(int row, int column) const;

private:
    // Dataset field behind a column, -1 when the field is missing.
    int fieldOf(int column) const;

    db::Dataset* m_dataset = nullptr;
    QList<Column> m_columns;
    // fieldOf() of every column, found once per reset: a view asks for
    // several roles of every cell it paints.
    mutable std::vector<int> m_fields;
};

// Text of a value as the grids show it.
QString displayText(const QVariant& value);

} // namespace desossa::ui
