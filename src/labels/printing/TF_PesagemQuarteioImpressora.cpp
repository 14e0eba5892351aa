/*
 * Lets the operator pick or type the station's label printer port and keeps the choice between
 * sessions. The constructor fills the box from the stored value, and done writes the box's text
 * back when the dialog ends. The newest screen registers itself in a pointer that
 * F_PesagemQuarteioImpressora hands out, so other code can read porta() without owning the dialog.
 */
#include "TF_PesagemQuarteioImpressora.h"

#include "ArquivoPortas.h"
#include "CaixaPorta.h"

#include "ui/common/DialogService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QVBoxLayout>

namespace desossa::labels {

namespace {

// A QPointer turns null when the dialog is destroyed, so the accessor cannot return a dangling
// screen.
QPointer<TF_PesagemQuarteioImpressora> g_tela;

const QString kArquivo = QStringLiteral("PORT.INI");
const QString kSecao = QStringLiteral("F_PesagemQuarteioImpressora");
const QString kChave = QStringLiteral("PORT");

} // namespace

TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora() {
    return g_tela.data();
}

TF_PesagemQuarteioImpressora::TF_PesagemQuarteioImpressora(QWidget* parent)
    : ui::ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PesagemQuarteioImpressora"));
    auto* root = new QVBoxLayout(this);
    ComboBox1 =
        caixaDePorta(this, root, GroupBox1,
                     {QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                      QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                      QStringLiteral("COM2"), QStringLiteral("COM3")});
    // Has to come before the read below: it makes porta() yield PRN, which is passed to valor as
    // its last argument.
    ComboBox1->setCurrentIndex(0);
    setPorta(ArquivoPortas(kArquivo).valor(kSecao, kChave, porta()));
    retranslateUi();
    g_tela = this;
}

TF_PesagemQuarteioImpressora::~TF_PesagemQuarteioImpressora() = default;

void TF_PesagemQuarteioImpressora::retranslateUi() {
    setWindowTitle(tr("Impressora"));
    GroupBox1->setTitle(tr("Porta Impressora"));
}

QString TF_PesagemQuarteioImpressora::porta() const {
    return ComboBox1->currentText();
}

void TF_PesagemQuarteioImpressora::setPorta(const QString& porta) {
    ComboBox1->setCurrentText(porta);
}

int TF_PesagemQuarteioImpressora::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemQuarteioImpressora");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    request.text = porta();
    return ui::dialogs().exec(*this, request);
}

// QDialog's accept and reject both end in done, so the port is stored whatever the result.
void TF_PesagemQuarteioImpressora::done(int result) {
    ui::ModuleDialog::done(result);
    // As typed: a port may be a path with blanks.
    ArquivoPortas(kArquivo).grava(kSecao, kChave, porta());
}

} // namespace desossa::labels
