/*
 * Sets up three search dialogs that share a translated title and differ in object name. The title
 * is set on construction and again through ModuleDialog when the language changes.
 */
#include "SearchScreens.h"

namespace desossa::ui {

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    // Virtual calls in a constructor stop at this class, so a subclass must set its own texts
    // itself.
    retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi() {
    setWindowTitle(tr("Pesquisa"));
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi() {
    setWindowTitle(tr("Pesquisa"));
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi() {
    setWindowTitle(tr("Pesquisa"));
}

} // namespace desossa::ui
