/*
 * Switches the input controls of a container on or off and colours line edits according to whether
 * they accept typing. HabilitaControles() goes down the widget tree, stops at whatever isControl()
 * recognises and descends into the rest.
 */
#include "ControlEnabling.h"

#include <QApplication>

#include "RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <typeinfo>

namespace desossa::ui {

namespace {

// Controls handled as one piece: their inner widgets are theirs, not ours.
bool isControl(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
           || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
           || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)
           || qobject_cast<QAbstractItemView*>(w) || qobject_cast<RadioGroup*>(w);
}

} // namespace

void HabilitaControles(QWidget* container, bool enable) {
    if (!container)
        return;
    // One level at a time, so the inner widgets of a control, such as a spin box's line edit, are
    // not reached.
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!isControl(child)) {
            if (!child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
                HabilitaControles(child, enable);
            continue;
        }
        // typeid matches QLineEdit itself only; a subclass is disabled like the other controls.
        if (typeid(*child) == typeid(QLineEdit))
            static_cast<QLineEdit*>(child)->setReadOnly(!enable);
        else
            child->setEnabled(enable);
    }
}

void setReadOnlyFace(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    QPalette p = edit->palette();
    // The application's palette is the source because an earlier call may have replaced Base in
    // the edit's own.
    const QPalette standard = QApplication::palette(edit);
    p.setColor(QPalette::Base, standard.color(readOnly ? QPalette::Button : QPalette::Base));
    edit->setPalette(p);
}

} // namespace desossa::ui
