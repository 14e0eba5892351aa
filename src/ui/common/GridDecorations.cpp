/*
 * Draws strips aligned with the columns of a tree view: captions spanning groups of columns, and a
 * row of bold texts, one per column. followGrid() asks for a repaint when the grid's header
 * changes, and each paint works out the positions afresh with columnSpan(), so no geometry is
 * stored. The grid must exist for as long as a strip can be painted.
 */
#include "GridDecorations.h"
#include "ExceptionRouter.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeView>

namespace desossa::ui {

namespace {

void followGrid(QWidget* decoration, QTreeView* grid) {
    auto repaint = [decoration] {
        decoration->update();
    };
    // The decoration is the context object, so Qt drops these connections when it is destroyed.
    connectGuarded(grid->header(), &QHeaderView::sectionResized, decoration, repaint);
    connectGuarded(grid->header(), &QHeaderView::sectionMoved, decoration, repaint);
    connectGuarded(grid->header(), &QHeaderView::geometriesChanged, decoration, repaint);
    connectGuarded(grid->header(), &QHeaderView::sectionCountChanged, decoration, repaint);
}

// Left edge and width of a column in the decoration's coordinates; width 0
// when hidden.
std::pair<int, int> columnSpan(const QTreeView* grid, const QWidget* decoration, int column) {
    const QHeaderView* header = grid->header();
    if (header->isSectionHidden(column))
        return {0, 0};
    // Both positions are taken relative to the shared window and subtracted: a section at 120 in a
    // viewport starting at 10, with the decoration at 4, gives 120 + 10 - 4 = 126.
    const int x = header->sectionViewportPosition(column)
                  + grid->viewport()->mapTo(decoration->window(), QPoint(0, 0)).x()
                  - decoration->mapTo(decoration->window(), QPoint(0, 0)).x();
    return {x, header->sectionSize(column)};
}

} // namespace

BandHeader::BandHeader(QTreeView* grid, QWidget* parent)
    : Guarded<QWidget>(parent)
    , m_grid(grid) {
    followGrid(this, grid);
}

void BandHeader::setBands(std::vector<Band> bands) {
    m_bands = std::move(bands);
    update();
}

QSize BandHeader::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void BandHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Band& band : m_bands) {
        // The limits start reversed, so the first visible column sets both; if all are hidden they
        // stay reversed and the band is skipped.
        int left = INT_MAX;
        int right = INT_MIN;
        for (int column : band.columns) {
            const auto [x, w] = columnSpan(m_grid, this, column);
            if (w == 0)
                continue;
            // Only the outermost edges count, so a band also covers a foreign column moved in
            // between its own.
            left = qMin(left, x);
            right = qMax(right, x + w);
        }
        if (left >= right)
            continue;
        // drawRect() outlines one pixel beyond the given size: edges 0 and 120 give width 119, and
        // the frame ends on pixel 119, inside the last column.
        const QRect r(left, 0, right - left - 1, height() - 1);
        painter.fillRect(r, palette().button());
        painter.setPen(palette().mid().color());
        painter.drawRect(r);
        painter.setPen(palette().buttonText().color());
        painter.drawText(r, Qt::AlignCenter, band.caption);
    }
}

FooterRow::FooterRow(QTreeView* grid, QWidget* parent)
    : Guarded<QWidget>(parent)
    , m_grid(grid) {
    followGrid(this, grid);
}

void FooterRow::setText(int column, const QString& text) {
    m_texts.insert(column, text);
    update();
}

void FooterRow::clear() {
    m_texts.clear();
    update();
}

QSize FooterRow::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void FooterRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().alternateBase());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const auto [x, w] = columnSpan(m_grid, this, it.key());
        if (w == 0)
            continue;
        // Insets the text: a column at 100 with width 80 gets the range 102 to 176, leaving 4
        // pixels free at its right edge.
        painter.drawText(QRect(x + 2, 0, w - 6, height()), Qt::AlignRight | Qt::AlignVCenter,
                         it.value());
    }
}

} // namespace desossa::ui
