#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace desossa::ui {

// A titled box of mutually exclusive choices with an item index, -1 for none.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group;
};

} // namespace desossa::ui
