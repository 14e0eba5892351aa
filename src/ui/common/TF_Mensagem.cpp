/*
 * Large station message with two layouts in one window: a text panel with up to three buttons, or
 * a message panel with its own Ok. The text of m_panel1 decides between them: when it is not
 * blank, showEvent hides the message panel and showModal describes the text panel to the dialog
 * service. MostraMensagem prepares the second layout by emptying that text first. Both layouts
 * answer with mrOk or mrCancel from the button handlers.
 */
#include "TF_Mensagem.h"
#include "ExceptionRouter.h"

#include "DialogService.h"
#include "MessageLook.h"
#include "Sounds.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace desossa::ui {

TF_Mensagem::TF_Mensagem(QWidget* parent)
    : ModuleDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
    , m_panel1(new QLabel(this))
    , m_speedButton1(new QPushButton(this))
    , m_speedButton2(new QPushButton(this))
    , m_speedButton3(new QPushButton(this))
    , m_pnlMsgLinhas(new QFrame(this))
    , m_lblPnlMsg(new QLabel(m_pnlMsgLinhas))
    , m_btnOkMsg(new QPushButton(m_pnlMsgLinhas)) {
    setObjectName(QStringLiteral("F_Mensagem"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button); // the menu colour
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    setMessageLook(m_panel1, QStringLiteral("Times New Roman"), 27);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_speedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    m_speedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    m_pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    m_lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    setMessageLook(m_lblPnlMsg, QStringLiteral("Times New Roman"), 27);
    m_btnOkMsg->setObjectName(QStringLiteral("btnOkMsg"));
    for (QPushButton* b : {m_speedButton1, m_speedButton2, m_speedButton3, m_btnOkMsg}) {
        b->setMinimumSize(140, 48);
        // A barcode reader ends every code with Enter: it must not answer a
        // message the operator has not read. Only F5, Esc where it is
        // defined, the accelerators and a click act.
        b->setAutoDefault(false);
        b->setDefault(false);
        QFont f = b->font();
        f.setPointSize(14);
        f.setBold(true);
        b->setFont(f);
    }

    // "&Ok" and "&Sim" give the same code, so a caller can only tell agreement from "&Não".
    connectGuarded(m_speedButton1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connectGuarded(m_speedButton2, &QPushButton::clicked, this, [this] { done(mrOk); });
    connectGuarded(m_speedButton3, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connectGuarded(m_btnOkMsg, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* messageLayout = new QVBoxLayout(m_pnlMsgLinhas);
    messageLayout->addWidget(m_lblPnlMsg, 1);
    messageLayout->addWidget(m_btnOkMsg, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_speedButton2);
    buttons->addWidget(m_speedButton1);
    buttons->addWidget(m_speedButton3);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel1, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_pnlMsgLinhas, 1);
    setMinimumSize(760, 320);
    retranslateUi();
}

void TF_Mensagem::retranslateUi() {
    m_speedButton1->setText(tr("&Ok <F5>"));
    m_speedButton2->setText(tr("&Sim"));
    m_speedButton3->setText(tr("&Não"));
    m_btnOkMsg->setText(tr("&Ok <F5>"));
}

// The size is applied to a copy of the current font, so the family and weight set in the
// constructor stay. Passing empty text both hides the panel and switches showModal to the message
// panel.
void TF_Mensagem::setPanelText(const QString& text, int pointSize) {
    m_panel1->setText(text);
    QFont font = m_panel1->font();
    font.setPointSize(pointSize);
    m_panel1->setFont(font);
    m_panel1->setVisible(!text.isEmpty());
}

void TF_Mensagem::showEvent(QShowEvent* event) {
    // The same test as in showModal, so the layout on screen matches the one described in the
    // request. It runs before the base handler, while the window is still being shown.
    if (!m_panel1->text().trimmed().isEmpty())
        m_pnlMsgLinhas->hide();
    ModuleDialog::showEvent(event);
    playSound(errorSoundPath());
}

void TF_Mensagem::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        // click() also works on a hidden button. After MostraMensagem has hidden this one, F5
        // therefore still closes the window with mrOk, the same code m_btnOkMsg gives.
        m_speedButton1->click();
        return;
    }
    // Left to the base dialog, Esc would reject the window and give an answer without any button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter)
        return; // only the buttons close it
    ModuleDialog::keyPressEvent(event);
}

int TF_Mensagem::showModal() {
    // Picks the label that supplies both text and font size, so the two cannot come from different
    // layouts.
    const bool textPanel = !m_panel1->text().trimmed().isEmpty();
    DialogRequest request;
    request.window = QStringLiteral("TF_Mensagem");
    request.kind = DialogKind::Window;
    request.text = textPanel ? m_panel1->text() : m_lblPnlMsg->text();
    request.fontSize = (textPanel ? m_panel1 : m_lblPnlMsg)->font().pointSize();
    // The message panel has just m_btnOkMsg, so its answer is fixed to Ok without looking at the
    // three text panel buttons.
    request.buttons =
        textPanel
            ? shownButtons({{m_speedButton1, Ok}, {m_speedButton2, Yes}, {m_speedButton3, No}})
            : int(Ok);
    request.sound = true;
    return dialogs().exec(*this, request);
}

void MostraMensagem(const QString& text, int fontSize) {
    TF_Mensagem window;
    // Has to leave the text panel blank: with text in it, showEvent would hide the message panel
    // filled below.
    window.setPanelText(QString());
    window.SpeedButton1()->hide();
    window.SpeedButton2()->hide();
    window.SpeedButton3()->hide();
    window.pnlMsgLinhas()->show();
    window.lblPnlMsg()->setText(text);
    QFont font = window.lblPnlMsg()->font();
    font.setPointSize(fontSize);
    window.lblPnlMsg()->setFont(font);
    // Lets events already queued run before the modal call starts.
    QCoreApplication::processEvents();
    // The result is dropped, since this layout offers no choice.
    window.showModal();
}

} // namespace desossa::ui
