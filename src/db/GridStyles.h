#pragma once

#include <QFont>
#include <QString>

class QAbstractItemView;

namespace desossa::db {

// Shared look of the list screens' grids: "Default" for plain views, "Default2"
// for banded ones.
class GridStyles {
public:
    enum class Sheet { Default, Default2 };

    static QString sheetName() { return QStringLiteral("Windows Standard"); }
    QFont contentFont(Sheet sheet) const;
    QFont headerFont(Sheet sheet) const;
    void apply(QAbstractItemView* view, Sheet sheet) const;
};

} // namespace desossa::db
