#pragma once

#include "Guarded.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <vector>

class QTreeView;

namespace desossa::ui {

// Captions over groups of a grid's columns (bands), kept aligned with the
// grid's header as columns move, resize or hide.
class BandHeader : public Guarded<QWidget> {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        std::vector<int> columns;
    };
    BandHeader(QTreeView* grid, QWidget* parent = nullptr);
    void setBands(std::vector<Band> bands);
    const std::vector<Band>& bands() const { return m_bands; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeView* m_grid;
    std::vector<Band> m_bands;
};

// A footer line under a grid with a text under some columns (sums).
class FooterRow : public Guarded<QWidget> {
    Q_OBJECT
public:
    FooterRow(QTreeView* grid, QWidget* parent = nullptr);
    void setText(int column, const QString& text);
    QString text(int column) const { return m_texts.value(column); }
    void clear();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTreeView* m_grid;
    QHash<int, QString> m_texts;
};

} // namespace desossa::ui
