#include "TF_Erro.h"

#include "DialogService.h"
#include "ExceptionRouter.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace desossa::ui {

TF_Erro::TF_Erro(QWidget* parent)
    : ModuleDialog(parent)
    , m_memo(new QPlainTextEdit(this))
    , m_ok(new QPushButton(this)) {
    setObjectName(QStringLiteral("F_Erro"));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_ok->setObjectName(QStringLiteral("B_OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    resize(520, 260);
    retranslateUi();
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    m_ok->setText(tr("&OK"));
}

void TF_Erro::Translate(std::exception_ptr error) {
    m_mensagemTecnica = exceptionText(error);
    m_memo->setPlainText(m_mensagemTecnica);
    DialogRequest request;
    request.window = QStringLiteral("TF_Erro");
    request.kind = DialogKind::Error;
    request.caption = windowTitle();
    request.text = m_memo->toPlainText();
    dialogs().exec(*this, request);
}

} // namespace desossa::ui
