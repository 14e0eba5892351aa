/*
 * Standard message window whose dialog code is the answer itself: mrOk, mrYes or mrNo, straight
 * from the button handlers. Text, font, visible buttons and DisparaSomErro have to be set before
 * showModal, which copies them into the request for the dialog service. MostraMensagemPadrao is
 * the short form that prepares an Ok-only window and ignores the answer.
 */
#include "TF_MensagemPadrao.h"
#include "ExceptionRouter.h"

#include "DialogService.h"
#include "Sounds.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace desossa::ui {

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent)
    : ModuleDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_lblMsg(new QLabel(this))
    , m_btnOk(new QPushButton(this))
    , m_btnSim(new QPushButton(this))
    , m_btnNao(new QPushButton(this)) {
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setWordWrap(true);
    m_lblMsg->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Verdana"));
    font.setBold(true);
    font.setPointSize(12);
    m_lblMsg->setFont(font);
    QPalette palette = m_lblMsg->palette();
    // WindowText is the role a label draws its text with, so this colours the words and not the
    // background.
    palette.setColor(QPalette::WindowText, Qt::red);
    m_lblMsg->setPalette(palette);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter confirms the message here through the default button.
    m_btnOk->setDefault(true);
    m_btnSim->setObjectName(QStringLiteral("btnSim"));
    m_btnNao->setObjectName(QStringLiteral("btnNao"));
    connectGuarded(m_btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connectGuarded(m_btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connectGuarded(m_btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnSim);
    buttons->addWidget(m_btnNao);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblMsg, 1);
    layout->addLayout(buttons);
    setMinimumSize(480, 200);
    // Sets the title as well as the captions; showModal later takes the title for its request.
    retranslateUi();
}

void TF_MensagemPadrao::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    m_btnOk->setText(tr("Ok"));
    m_btnSim->setText(tr("&Sim"));
    m_btnNao->setText(tr("&Não"));
}

void TF_MensagemPadrao::showEvent(QShowEvent* event) {
    ModuleDialog::showEvent(event);
    // The flag is read when the window is shown, so setting it later has no effect on that
    // showing.
    if (DisparaSomErro)
        playSound(errorSoundPath());
    // Runs the events waiting at this point, before the show handler returns.
    QCoreApplication::processEvents();
}

int TF_MensagemPadrao::showModal() {
    DialogRequest request;
    request.window = QStringLiteral("TF_MensagemPadrao");
    request.kind = DialogKind::Window;
    request.caption = windowTitle();
    request.text = m_lblMsg->text();
    request.fontSize = m_lblMsg->font().pointSize();
    request.buttons = shownButtons({{m_btnOk, Ok}, {m_btnSim, Yes}, {m_btnNao, No}});
    // The same flag that showEvent tests, so the request and the window agree about the sound.
    request.sound = DisparaSomErro;
    return dialogs().exec(*this, request);
}

void MostraMensagemPadrao(const QString& text, int fontSize, bool playErrorSound) {
    TF_MensagemPadrao window;
    // Starting from the label's own font keeps it bold Verdana; only the size changes.
    QFont font = window.lblMsg()->font();
    font.setPointSize(fontSize);
    window.lblMsg()->setFont(font);
    window.lblMsg()->setText(text.trimmed());
    window.DisparaSomErro = playErrorSound;
    // Hidden before showModal, because the request takes its buttons from the state they are in at
    // that moment.
    window.btnSim()->hide();
    window.btnNao()->hide();
    window.btnOk()->show();
    window.showModal();
}

} // namespace desossa::ui
