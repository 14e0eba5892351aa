/*
 * Shows a question or a notice with a sound and reports the answer in two forms: the dialog code
 * returned by showModal and the finer value left in resultado. The accessors let a caller set the
 * text and choose the buttons before showModal describes the window to the dialog service. Clicks
 * and Esc end in the same button handlers, which set resultado before closing, while Enter is
 * swallowed.
 */
#include "TF_ImpressaoEtiquetasMensagem.h"
#include "ExceptionRouter.h"

#include "DialogService.h"
#include "MessageLook.h"
#include "Sounds.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace desossa::ui {

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget* parent)
    : ModuleDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_panel1(new QFrame(this))
    , m_label1(new QLabel(m_panel1))
    , m_speedButton1(new QPushButton(this))
    , m_speedButton2(new QPushButton(this))
    , m_speedButton3(new QPushButton(this)) {
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameShape(QFrame::StyledPanel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    setMessageLook(m_label1, QStringLiteral("Times New Roman"), 21);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_speedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    m_speedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    // Enter (a barcode reader's end of code) answers nothing: only the
    // accelerators, Esc and a click do.
    for (QPushButton* b : {m_speedButton1, m_speedButton2, m_speedButton3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The dialog code alone cannot tell "&Sim" from "&OK", since both close with mrOk; resultado
    // does, with 6 against 1. It is set before done() so that it is ready when the modal call
    // returns.
    connectGuarded(m_speedButton2, &QPushButton::clicked, this, [this] {
        resultado = mrYes;
        done(mrOk);
    });
    connectGuarded(m_speedButton3, &QPushButton::clicked, this, [this] {
        resultado = mrNo;
        done(mrCancel);
    });
    connectGuarded(m_speedButton1, &QPushButton::clicked, this, [this] {
        resultado = mrOk;
        done(mrOk);
    });

    auto* panelLayout = new QVBoxLayout(m_panel1);
    panelLayout->addWidget(m_label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_speedButton2);
    buttons->addWidget(m_speedButton3);
    buttons->addWidget(m_speedButton1);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel1, 1);
    layout->addLayout(buttons);
    setMinimumSize(620, 240);
    // Gives the buttons their captions, so it needs all three to exist.
    retranslateUi();
}

void TF_ImpressaoEtiquetasMensagem::retranslateUi() {
    m_speedButton1->setText(tr("&OK"));
    m_speedButton2->setText(tr("&Sim"));
    m_speedButton3->setText(tr("&Não"));
}

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent* event) {
    ModuleDialog::showEvent(event);
    playSound(errorSoundPath());
}

void TF_ImpressaoEtiquetasMensagem::keyPressEvent(QKeyEvent* event) {
    // Esc takes the path of "&Não": resultado becomes 7 and the code is mrCancel. click() also
    // works on a hidden button, so the same holds for a notice that shows only "&OK".
    if (event->key() == Qt::Key_Escape) {
        m_speedButton3->click();
        return;
    }
    // Stopped here so that the base dialog's own handling of Enter does not see the key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    ModuleDialog::keyPressEvent(event);
}

int TF_ImpressaoEtiquetasMensagem::showModal() {
    DialogRequest request;
    request.window = QStringLiteral("TF_ImpressaoEtiquetasMensagem");
    request.kind = DialogKind::Window;
    // Text, font size and buttons are read from the widgets at call time, so changes made through
    // the accessors must come before showModal.
    request.text = m_label1->text();
    request.fontSize = m_label1->font().pointSize();
    request.buttons =
        shownButtons({{m_speedButton1, Ok}, {m_speedButton2, Yes}, {m_speedButton3, No}});
    request.sound = true;
    return dialogs().exec(*this, request);
}

} // namespace desossa::ui
