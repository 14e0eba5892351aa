#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QVBoxLayout>

namespace desossa::labels {

// The group with the editable choice of printer ports that both port screens
// show (GroupBox1 with ComboBox1), added to `layout`.
inline QComboBox* caixaDePorta(QWidget* tela, QLayout* layout, QGroupBox*& grupo,
                               const QStringList& portas) {
    grupo = new QGroupBox(tela);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(grupo);
    auto* dentro = new QVBoxLayout(grupo);
    auto* combo = new QComboBox(grupo);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->setEditable(true);
    combo->addItems(portas);
    dentro->addWidget(combo);
    return combo;
}

} // namespace desossa::labels
