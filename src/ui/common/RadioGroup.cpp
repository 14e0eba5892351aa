/*
 * Keeps radio buttons in an exclusive button group whose ids are the item positions, so an item
 * index serves directly as a button id. Selection changes come out through itemIndexChanged().
 */
#include "RadioGroup.h"
#include "ExceptionRouter.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>

namespace desossa::ui {

RadioGroup::RadioGroup(QWidget* parent)
    : Guarded<QGroupBox>(parent)
    , m_group(new QButtonGroup(this)) {
    new QGridLayout(this);
    // Moving from item 0 to 2 toggles both buttons; just the newly checked one is reported.
    connectGuarded(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setItems(const QStringList& items) {
    const auto old = m_group->buttons();
    // Same choices in another language: the buttons keep their state.
    if (old.size() == items.size()) {
        for (int i = 0; i < items.size(); ++i)
            m_group->button(i)->setText(items.at(i));
        return;
    }
    // A different item count rebuilds all the buttons, which leaves no item selected.
    for (QAbstractButton* b : old) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i)
        m_group->addButton(new QRadioButton(items.at(i), this), i);
    arrange();
}

void RadioGroup::setColumns(int columns) {
    m_columns = qMax(1, columns);
    arrange();
}

QAbstractButton* RadioGroup::button(int index) const {
    return m_group->button(index);
}

void RadioGroup::arrange() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const auto buttons = m_group->buttons();
    for (QAbstractButton* b : buttons)
        grid->removeWidget(b);
    // Fetches buttons by id to follow item order: with 2 columns, item 3 lands in row 1, column 1.
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(m_group->button(i), i / m_columns, i % m_columns);
}

QStringList RadioGroup::items() const {
    QStringList out;
    for (QAbstractButton* b : m_group->buttons())
        out.append(b->text());
    return out;
}

int RadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button. The handler above ignores
        // unchecking, so -1 is emitted here.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
        emit itemIndexChanged(-1);
    }
}

} // namespace desossa::ui
