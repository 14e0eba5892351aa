/*
 * Asks for the graphics port and stores it only when the operator confirms with a non-empty
 * choice. showModal loads the saved port into the box, b_OKClick validates and writes it, and
 * closing the dialog any other way leaves the file as it was.
 */
#include "TF_PortaImpressao.h"

#include "ArquivoPortas.h"
#include "CaixaPorta.h"

#include "ui/common/DialogService.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace desossa::labels {

namespace {
const QString kArquivo = QStringLiteral("PORT.INI");
}

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent)
    : ui::ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PortaImpressao"));
    auto* root = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    b_OK = new QToolButton(barra);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    barra->addWidget(b_OK);
    root->addWidget(barra);
    ComboBox1 =
        caixaDePorta(this, root, GroupBox1,
                     {QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                      QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                      QStringLiteral("LPT4"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                      QStringLiteral("COM3"), QStringLiteral("COM4")});
    // No entry is preselected, so without a saved port porta() is empty and OK is refused until
    // one is chosen.
    ComboBox1->setCurrentIndex(-1);
    ui::connectGuarded(b_OK, &QToolButton::clicked, this, [this] { b_OKClick(); });
    // Runs last because it writes to GroupBox1 and b_OK, which the steps above set up.
    retranslateUi();
}

void TF_PortaImpressao::retranslateUi() {
    setWindowTitle(tr("Porta Impressão"));
    GroupBox1->setTitle(tr("Porta"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
}

QString TF_PortaImpressao::porta() const {
    return ComboBox1->currentText().trimmed();
}

int TF_PortaImpressao::showModal() {
    // Read again at each showing; when the file does not exist the box keeps the text it had.
    if (QFileInfo::exists(kArquivo))
        ComboBox1->setCurrentText(ArquivoPortas(kArquivo).portaGrafica());
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PortaImpressao");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

void TF_PortaImpressao::b_OKClick() {
    if (porta().isEmpty()) {
        ui::showError(tr("A porta de impressão não foi selecionada!"));
        return;
    }
    // Saved before accept, so an exception while writing skips accept and the caller does not get
    // an accepted result.
    ArquivoPortas(kArquivo).gravaPortaGrafica(porta());
    accept();
}

} // namespace desossa::labels
