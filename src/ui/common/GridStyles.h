#pragma once

#include <QFont>
#include <QString>

class QAbstractItemView;

namespace desossa::ui {

// Shared look of the module's grids: "Default" for plain views, "Default2" for
// banded ones. Every screen's grid takes one of them.
class GridStyles {
public:
    enum class Sheet { Default, Default2 };

    static QString sheetName() { return QStringLiteral("Windows Standard"); }
    static QFont contentFont(Sheet sheet);
    static QFont headerFont(Sheet sheet);
    static void apply(QAbstractItemView* view, Sheet sheet);
};

} // namespace desossa::ui
