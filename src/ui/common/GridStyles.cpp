/*
 * Gives a view its content font and alternating row colours, then a bold header font in the same
 * family and size.
 */
#include "GridStyles.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

namespace desossa::ui {

QFont GridStyles::contentFont(Sheet sheet) {
    return QFont(sheet == Sheet::Default ? QStringLiteral("Verdana") : QStringLiteral("Tahoma"), 9);
}

QFont GridStyles::headerFont(Sheet sheet) {
    QFont font = contentFont(sheet);
    font.setBold(true);
    return font;
}

void GridStyles::apply(QAbstractItemView* view, Sheet sheet) {
    if (!view)
        return;
    view->setFont(contentFont(sheet));
    view->setAlternatingRowColors(true);
    // Header access differs between the two types; a view of neither kind gets just the font and
    // row colours.
    if (auto* table = qobject_cast<QTableView*>(view))
        table->horizontalHeader()->setFont(headerFont(sheet));
    else if (auto* tree = qobject_cast<QTreeView*>(view))
        tree->header()->setFont(headerFont(sheet));
}

} // namespace desossa::ui
