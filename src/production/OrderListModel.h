#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <vector>

namespace desossa::db {
class Dataset;
}

namespace desossa::production {

// The order list of the production-entry screen: one row per order, grouped
// under their OP table for industrialised lines. Text colours follow the
// order's situation.
class OrderListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct Column {
        const char* objectName;
        const char* field;
        const char* caption;
        int band; // 0, 1 "Quantidade", 2
    };
    static const std::vector<Column>& columns();
    static int columnOf(const char* objectName);

    explicit OrderListModel(db::Dataset& dataset, QObject* parent = nullptr);

    // Call after the dataset was opened or closed.
    void reload(bool grouped);
    void setYieldMode(bool yieldMode) { m_yieldMode = yieldMode; }
    bool isGrouped() const { return m_grouped; }

    // The dataset row behind an index; -1 for a group row or none.
    int datasetRow(const QModelIndex& index) const;
    QModelIndex indexOfDatasetRow(int row) const;
    double sum(const char* field) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Group {
        QString caption;
        std::vector<int> rows;
    };
    QVariant field(int row, const char* name) const;

    db::Dataset& m_dataset;
    std::vector<Group> m_groups;
    bool m_grouped = false;
    bool m_yieldMode = false;
};

// "##,###,##0": whole number with thousands separators.
QString formatQuantidade(double value);

} // namespace desossa::production
