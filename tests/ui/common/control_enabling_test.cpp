/*
 * Checks how one call locks and unlocks a whole tree of widgets, and how a radio group takes new
 * texts. Plain edits turn read-only but stay enabled, input controls of other kinds are disabled,
 * and labels and panels are left as they are. The same widgets are locked and then unlocked, so
 * the second half depends on the first.
 */
#include "ui/common/ControlEnabling.h"
#include "ui/common/RadioGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace desossa::ui;

namespace {
// Without Q_OBJECT its meta-object is that of QLineEdit, so only the C++ type sets it apart. It is
// expected to be disabled, not made read-only.
class NumEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};
} // namespace

TEST(HabilitaControles, ActsByKindAndWalksIntoPanels) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* panel = new QFrame(&form);
    auto* innerEdit = new QLineEdit(panel);
    auto* button = new QPushButton(panel);
    auto* check = new QCheckBox(panel);
    auto* combo = new QComboBox(panel);
    // An editable combo holds a QLineEdit child of its own, which a walk through all the children
    // would reach.
    combo->setEditable(true);
    auto* date = new QDateEdit(panel);
    auto* grid = new QTableView(panel);
    auto* numeric = new NumEdit(panel);
    auto* label = new QLabel(panel);
    auto* radios = new RadioGroup(panel);
    radios->setItems({"Balança", "Manual"});

    HabilitaControles(&form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(innerEdit->isReadOnly());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(combo->lineEdit()->isReadOnly()); // the combo's own edit is left alone
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(numeric->isEnabled());
    EXPECT_FALSE(numeric->isReadOnly());
    EXPECT_FALSE(radios->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    // Qt disables the children of a disabled parent, so innerEdit can be merely read-only only
    // while its panel stays enabled.
    EXPECT_TRUE(panel->isEnabled());

    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(innerEdit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(numeric->isEnabled());
    EXPECT_TRUE(radios->isEnabled());

    HabilitaControles(nullptr, true); // nothing to do, no crash
}

TEST(RadioGroup, NewTextsKeepTheChoiceAndWhatIsEnabled) {
    RadioGroup group;
    group.setItems({"Balança", "Manual", "Leitor"});
    group.setItemIndex(2);
    group.button(1)->setEnabled(false);
    group.setItems({"Scale", "Manual", "Reader"}); // another language
    EXPECT_EQ(group.items(), (QStringList{"Scale", "Manual", "Reader"}));
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_FALSE(group.button(1)->isEnabled());
    // Two texts replace three, so index 2 no longer exists: the choice falls to -1 and button 1 is
    // enabled again.
    group.setItems({"A", "B"}); // other choices
    EXPECT_EQ(group.itemIndex(), -1);
    EXPECT_TRUE(group.button(1)->isEnabled());
}
