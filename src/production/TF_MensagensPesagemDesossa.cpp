/*
 * Shows a refusal message in large red type and reports whether the operator got past it. The
 * answer goes into the caller's own bool, held by reference, so that variable must outlive the
 * window. Each showing starts as neither cancelled nor released; continuar() is the one path that
 * sets m_liberado, and closeEvent() and showModal() turn everything else into a cancellation. The
 * log callback runs on both the cancel and the release path.
 */
#include "TF_MensagensPesagemDesossa.h"

#include "access/TF_LoginLiberacaoPesagemDesossa.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/Sounds.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace desossa::production {

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(bool& cancelou,
                                                       std::function<void()> gravaLog,
                                                       QWidget* parent, QString databaseName)
    : ui::TF_Single_Form5(parent)
    , m_cancelou(cancelou)
    , m_gravaLog(std::move(gravaLog))
    , m_databaseName(std::move(databaseName)) {
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    QVBoxLayout* root = body();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setMinimumSize(520, 160);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    root->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    B_Continuar = new QPushButton(this);
    B_Continuar->setObjectName(QStringLiteral("B_Continuar"));
    B_Cancelar = new QPushButton(this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    buttons->addStretch();
    buttons->addWidget(B_Continuar);
    buttons->addWidget(B_Cancelar);
    B_Sair()->hide();
    ui::connectGuarded(B_Continuar, &QPushButton::clicked, this, [this] { continuar(); });
    ui::connectGuarded(B_Cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    // Must follow the creation of both buttons, since it sets their texts.
    retranslateUi();
}

void TF_MensagensPesagemDesossa::retranslateUi() {
    ui::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Mensagem"));
    B_Continuar->setText(tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
}

void TF_MensagensPesagemDesossa::setMensagem(const QString& text, int fontSize) {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(fontSize);
    Label1->setFont(f);
    Label1->setText(text);
}

int TF_MensagensPesagemDesossa::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_MensagensPesagemDesossa");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    // The request copies the label's text and font size, so setMensagem() has to be called before
    // showModal().
    request.text = Label1->text();
    request.fontSize = Label1->font().pointSize();
    request.sound = true;
    const int result = ui::dialogs().exec(*this, request);
    // However it went away, without a release it was cancelled.
    if (!m_liberado)
        m_cancelou = true;
    return result;
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent* event) {
    ui::TF_Single_Form5::showEvent(event);
    // Clears the previous outcome, so the same window can be shown again.
    m_cancelou = false;
    m_liberado = false;
}

void TF_MensagensPesagemDesossa::closeEvent(QCloseEvent* event) {
    // Closing without a release is a cancellation.
    if (!m_liberado)
        m_cancelou = true;
    ui::TF_Single_Form5::closeEvent(event);
}

void TF_MensagensPesagemDesossa::cancelar() {
    m_cancelou = true;
    // m_liberado is still false here, so closeEvent() records the cancellation too; the window
    // closes before the log is written.
    close();
    if (m_gravaLog)
        m_gravaLog();
    reject();
}

void TF_MensagensPesagemDesossa::continuar() {
    access::TF_LoginLiberacaoPesagemDesossa login(nullptr, m_databaseName);
    login.showModal();
    // A failed or abandoned login leaves the window open and its flags untouched, so the operator
    // can try again or cancel.
    if (!login.Conected)
        return;
    if (m_gravaLog)
        m_gravaLog();
    // Set before accept(), because showModal() tests it once the dialog ends. It also follows the
    // log call: if that throws, no release is recorded.
    m_liberado = true;
    m_cancelou = false;
    accept();
}

} // namespace desossa::production
