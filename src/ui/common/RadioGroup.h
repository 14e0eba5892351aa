#pragma once

#include "Guarded.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace desossa::ui {

// A titled box of mutually exclusive choices with an item index, -1 for none.
class RadioGroup : public Guarded<QGroupBox> {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    // Changing only the texts keeps the buttons (and their enabled state).
    void setItems(const QStringList& items);
    // Items are laid out in this many columns, row by row.
    void setColumns(int columns);
    QAbstractButton* button(int index) const;
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    void arrange();

    QButtonGroup* m_group;
    int m_columns = 1;
};

} // namespace desossa::ui
