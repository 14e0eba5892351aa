/*
 * Lets the operator pick one return of the order line, shows its details and undoes it through
 * Retorno. The number comes from a serial reader packet, from typing, or from the search for the
 * newest return, and these routes meet in localiza, which selects the row in Retorno's dataset,
 * fills the detail labels and switches the OK button. ok then searches for the shown number once
 * more before asking Retorno to undo it, so the undo acts on what the field shows. m_processando
 * keeps the packet and typing routes from running inside each other, and the weighing window
 * passed in supplies the reader settings and receives the Estorno and Pesando flags.
 */
#include "TF_PesagemDesossaRetornoEstorno.h"

#include "Retorno.h"
#include "TF_PesagemDesossaRetorno.h"

#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/SerialPorts.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/TF_ImpressaoEtiquetasMensagem.h"
#include "ui/common/TF_Mensagem.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSerialPort>

namespace desossa::reversals {

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(Retorno& retorno,
                                                                 TF_PesagemDesossaRetorno& tela,
                                                                 QWidget* parent)
    : TFilter5(parent)
    , m_retorno(retorno)
    , m_tela(tela)
    , rdbEntradaLeitor(new QRadioButton(this))
    , rdbEntradaManual(new QRadioButton(this))
    , rdbUltimaPesagem(new QRadioButton(this))
    , rdbEtiqueta(new QRadioButton(this))
    , edtEtiqueta(new QLineEdit(this))
    , btnPesquisar(new QPushButton(this))
    , m_grupoEntrada(new QGroupBox(this))
    , m_grupo(new QGroupBox(this))
    , ComPort1(devices::novaPortaSerial(this))
    , ComDataPacket1(new devices::FrameSplitter(this)) {
    setObjectName(QStringLiteral("F_PesagemDesossaRetornoEstorno"));
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    rdbUltimaPesagem->setObjectName(QStringLiteral("rdbUltimaPesagem"));
    rdbEtiqueta->setObjectName(QStringLiteral("rdbEtiqueta"));
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // In a dialog, an auto-default button can also be pressed by Enter in the number field, which
    // would search twice, since Enter already fires editingFinished.
    btnPesquisar->setAutoDefault(false);
    // The two choices are groups of their own.
    auto* entrada = new QHBoxLayout(m_grupoEntrada);
    // Adding a button to the layout moves it from the window to the group box. Radio buttons
    // exclude one another per parent, so without the two containers all four would form one group
    // and choosing an entry mode would uncheck the search choice.
    entrada->addWidget(rdbEntradaLeitor);
    entrada->addWidget(rdbEntradaManual);
    auto* escolha = new QWidget(this);
    auto* escolhaLayout = new QHBoxLayout(escolha);
    escolhaLayout->addWidget(rdbUltimaPesagem);
    escolhaLayout->addWidget(rdbEtiqueta);
    body()->addWidget(m_grupoEntrada);
    body()->addWidget(escolha);
    auto* etiqueta = new QHBoxLayout;
    etiqueta->addWidget(edtEtiqueta, 1);
    etiqueta->addWidget(btnPesquisar);
    body()->addLayout(etiqueta);
    auto* grade = new QGridLayout(m_grupo);
    const char* const nomes[] = {"lblProduto", "lblDataProducao", "lblDataValidade",
                                 "lblPecasEtiqueta", "lblPesoEtiqueta"};
    for (int i = 0; i < 5; ++i) {
        m_titulos[i] = new QLabel(m_grupo);
        m_valores[i] = new QLabel(m_grupo);
        m_valores[i]->setObjectName(QString::fromLatin1(nomes[i]));
        grade->addWidget(m_titulos[i], i, 0);
        grade->addWidget(m_valores[i], i, 1);
    }
    body()->addWidget(m_grupo, 1);
    // Key presses meant for the number field are offered to this window first, before the line
    // edit handles them itself.
    edtEtiqueta->installEventFilter(this);

    using ui::connectGuarded;
    // A reader packet ends at CR LF; pacote receives the text the splitter hands over and trims it
    // again.
    ComDataPacket1->setStopString(QStringLiteral("\r\n"));
    connectGuarded(ComDataPacket1, &devices::FrameSplitter::packet, this,
                   [this](const QString& t) { pacote(t); });
    connectGuarded(rdbEntradaLeitor, &QRadioButton::clicked, this,
                   [this] { rdbEntradaLeitorClick(); });
    connectGuarded(rdbEntradaManual, &QRadioButton::clicked, this,
                   [this] { rdbEntradaManualClick(); });
    connectGuarded(rdbUltimaPesagem, &QRadioButton::clicked, this,
                   [this] { rdbUltimaPesagemClick(); });
    connectGuarded(rdbEtiqueta, &QRadioButton::clicked, this, [this] { rdbEtiquetaClick(); });
    // Enter and loss of focus both raise editingFinished, so a typed number is searched without
    // pressing the button; the button runs the same handler.
    connectGuarded(edtEtiqueta, &QLineEdit::editingFinished, this, [this] { edtEtiquetaExit(); });
    connectGuarded(btnPesquisar, &QPushButton::clicked, this, [this] { edtEtiquetaExit(); });
    // Needs every label and button to exist already. The qualified name shows that this class's
    // version runs, as a virtual call in a constructor would not reach a further override.
    TF_PesagemDesossaRetornoEstorno::retranslateUi();
    resize(560, 420);
}

// The child widgets are destroyed after this class's own members, so a late editingFinished from
// the field must not reach a handler here. The port is closed here as well as in closeEvent, which
// covers a window destroyed without a close event.
TF_PesagemDesossaRetornoEstorno::~TF_PesagemDesossaRetornoEstorno() {
    QObject::disconnect(edtEtiqueta, nullptr, this, nullptr);
    devices::FechaPorta(ComPort1);
}

// The base runs first so that the captions set below replace whatever it gives the same buttons.
void TF_PesagemDesossaRetornoEstorno::retranslateUi() {
    TFilter5::retranslateUi();
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2()->setText(tr("<F5> &OK"));
    SpeedButton1()->setText(tr("<F4> &Cancel"));
    m_grupoEntrada->setTitle(tr("Forma de Entrada"));
    rdbEntradaLeitor->setText(tr("Leitor"));
    rdbEntradaManual->setText(tr("Manual"));
    rdbUltimaPesagem->setText(tr("<F2> Última Pesagem"));
    rdbEtiqueta->setText(tr("<F3> Etiqueta"));
    btnPesquisar->setText(QStringLiteral("..."));
    m_grupo->setTitle(tr("Detalhes da Etiqueta"));
    const QString titulos[] = {tr("Produto:"), tr("Data Produção:"), tr("Data Validade:"),
                               tr("Peças Etiqueta:"), tr("Peso Etiqueta:")};
    for (int i = 0; i < 5; ++i)
        m_titulos[i]->setText(titulos[i]);
}

int TF_PesagemDesossaRetornoEstorno::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemDesossaRetornoEstorno");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    request.buttons = ui::Ok | ui::Cancel;
    return ui::dialogs().exec(*this, request);
}

QString TF_PesagemDesossaRetornoEstorno::leitor() const {
    return m_tela.periferico().TipoLeitor;
}

void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the number already chosen and avoids opening the port again.
    if (!event->spontaneous())
        FormShow();
}

void TF_PesagemDesossaRetornoEstorno::FormShow() {
    // Type L disables reader entry and starts in manual mode; other types start in reader mode.
    // setChecked does not emit clicked, so the click handler is called by hand, and it already
    // searches for the newest return.
    if (leitor() != u"L") {
        rdbEntradaLeitor->setEnabled(true);
        rdbEntradaLeitor->setChecked(true);
        rdbEntradaLeitor->setFocus();
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaLeitor->setEnabled(false);
        rdbEntradaManual->setChecked(true);
        rdbEntradaManual->setFocus();
        rdbEntradaManualClick();
    }
    // Type S is the one for which this window opens a serial port. This comes after the first
    // search, so a warning from that search is closed before packets can arrive.
    if (leitor() == u"S")
        devices::AbrePortaLeitor(ComPort1, *ComDataPacket1, m_tela.periferico());
    CodBarra.clear();
}

// In reader mode the operator cannot switch between newest and box number: the newest return is
// preselected and a packet replaces it. OK is disabled first, and localiza enables it again if a
// return is found.
void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick() {
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: white"));
    SpeedButton2()->setEnabled(false);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick() {
    edtEtiqueta->setReadOnly(false);
    SpeedButton2()->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

// An empty number asks localiza for the newest return. The field is locked but still receives the
// number found, because setText works on a read-only field; if nothing is found it ends up empty.
void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick() {
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QString());
    edtEtiqueta->setBackgroundRole(QPalette::Button);
    btnPesquisar->setEnabled(false);
    edtEtiqueta->setText(localiza(QString()));
}

// Clears the newest return's details so that they are not taken for those of the number about to
// be entered.
void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick() {
    edtEtiqueta->clear();
    mostraDetalhes(false);
    const bool manual = rdbEntradaManual->isChecked();
    edtEtiqueta->setReadOnly(!manual);
    edtEtiqueta->setStyleSheet(manual ? QStringLiteral("background: white")
                                      : QStringLiteral("background: lightgray"));
    btnPesquisar->setEnabled(manual);
    edtEtiqueta->setFocus();
}

// Leaves a single button visible, so the message can be acknowledged but offers no choice.
void TF_PesagemDesossaRetornoEstorno::avisa(const QString& texto) {
    ui::TF_ImpressaoEtiquetasMensagem janela(this);
    janela.Label1()->setText(texto);
    janela.SpeedButton1()->setVisible(true);
    janela.SpeedButton2()->setVisible(false);
    janela.SpeedButton3()->setVisible(false);
    janela.showModal();
}

// On success Retorno's dataset stands on the return found, and mostraDetalhes reads that row, so
// the search has to come first. On failure the details are blanked before the modal warning opens,
// and OK stays disabled until a later search succeeds.
QString TF_PesagemDesossaRetornoEstorno::localiza(const QString& numeroCaixa) {
    const std::optional<QString> achado = m_retorno.localizaRetorno(numeroCaixa);
    if (!achado) {
        mostraDetalhes(false);
        avisa(tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !"));
        SpeedButton2()->setEnabled(false);
        return {};
    }
    SpeedButton2()->setEnabled(true);
    mostraDetalhes(true);
    return *achado;
}

void TF_PesagemDesossaRetornoEstorno::mostraDetalhes(bool aberto) {
    const db::Dataset& r = m_retorno.Q_Retornos();
    // With aberto false the dataset is not read, and a null value stands in for each field.
    const auto v = [&](QStringView campo) {
        return aberto ? r.value(campo) : QVariant();
    };
    const auto dataCurta = [](const QVariant& d) {
        return d.isNull() ? QString() : d.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const QLocale en(QLocale::English);
    m_valores[0]->setText(v(u"DESCRICAO_PRODUTO").toString());
    m_valores[1]->setText(dataCurta(v(u"DATA_PRODUCAO")));
    m_valores[2]->setText(dataCurta(v(u"DATA_VALIDADE")));
    // Pieces and weight test aberto themselves because a null value converts to 0 and would show
    // as "0" and "0.000". With a return open, a weight of 1234.5 shows as "1,234.500", whatever
    // the system language.
    m_valores[3]->setText(aberto ? en.toString(v(u"QTDE_PECAS_RETORNO").toDouble(), 'f', 0)
                                 : QString());
    m_valores[4]->setText(aberto ? en.toString(v(u"PESO_RETORNO").toDouble(), 'f', 3) : QString());
}

void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit() {
    // The warning in localiza takes the focus from the field, which can raise editingFinished
    // again during the search; the flag stops that second run. A read-only field holds a number
    // found or scanned, which needs no new search.
    if (m_processando || edtEtiqueta->isReadOnly())
        return;
    const QScopedValueRollback processando(m_processando, true);
    QString codigo = edtEtiqueta->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Typed numbers go through Retorno's normaliza and the field shows the result, so ok later
    // searches for the same form. Scanned numbers are used as read.
    if (rdbEntradaManual->isChecked()) {
        codigo = m_retorno.normaliza(codigo);
        edtEtiqueta->setText(codigo);
    }
    localiza(codigo);
}

void TF_PesagemDesossaRetornoEstorno::pacote(const QString& texto) {
    // A packet arriving while a search or its warning is still running is dropped, not queued.
    if (m_processando)
        return;
    CodBarra = texto.trimmed();
    // Trimming does not remove NUL characters, so those sent by the reader are taken out
    // separately before the empty test.
    CodBarra.remove(QChar(0));
    if (CodBarra.isEmpty())
        return;
    {
        // The inner block limits the guard to the search and its warning; it is released before
        // the focus moves on.
        const QScopedValueRollback processando(m_processando, true);
        edtEtiqueta->setText(CodBarra);
        localiza(CodBarra);
    }
    focusNextChild();
    // Discards bytes that piled up during the search, so that a repeated scan is not handled as a
    // new packet.
    if (ComPort1->isOpen())
        ComPort1->clear(QSerialPort::AllDirections);
}

// A refusal, an empty number and a success all end with mrOk, so the result code does not tell
// whether a return was undone. A number that is not found keeps the window open, after localiza
// has shown its warning.
void TF_PesagemDesossaRetornoEstorno::ok() {
    if (!SpeedButton2()->isEnabled())
        return;
    m_tela.Estorno = true;
    m_tela.Pesando = false;
    const auto mensagem = [this](const QString& texto) {
        ui::TF_Mensagem janela(this);
        janela.setPanelText(texto);
        janela.SpeedButton1()->setVisible(true);
        janela.SpeedButton2()->setVisible(false);
        janela.SpeedButton3()->setVisible(false);
        janela.showModal();
    };
    const QString caixa = edtEtiqueta->text().trimmed();
    // Can happen because rdbEtiquetaClick empties the field without changing the state of the OK
    // button.
    if (caixa.isEmpty()) {
        mensagem(tr("Operação não permitida! Etiqueta não informada!"));
    } else if (!localiza(caixa).isEmpty()) {
        // estorna takes no number: it relies on the selection made by localiza in the condition
        // above. A returned text is the reason for refusing, and no value means the return was
        // undone.
        if (const auto recusa = m_retorno.estorna()) {
            mensagem(*recusa);
        } else {
            mensagem(tr("Estorno realizado com sucesso!"));
            m_retorno.Atualiza_Grids();
        }
    } else {
        m_tela.Estorno = false; // no return of the order line has that box
        return;
    }
    m_tela.Estorno = false;
    m_tela.Pesando = true;
    done(ui::mrOk);
}

void TF_PesagemDesossaRetornoEstorno::closeEvent(QCloseEvent* event) {
    devices::FechaPorta(ComPort1);
    TFilter5::closeEvent(event);
}

bool TF_PesagemDesossaRetornoEstorno::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Combinations such as Alt+F4 are left to the base. The four plain keys are consumed even
        // when their button is disabled, so they do not reach the focused widget.
        if (k->modifiers() == Qt::NoModifier) {
            switch (k->key()) {
            case Qt::Key_F2:
                if (rdbUltimaPesagem->isEnabled()) {
                    // As in FormShow, checking the button from code emits no clicked signal, so
                    // the handler is called explicitly.
                    rdbUltimaPesagem->setChecked(true);
                    rdbUltimaPesagemClick();
                }
                return true;
            case Qt::Key_F3:
                if (rdbEtiqueta->isEnabled()) {
                    rdbEtiqueta->setChecked(true);
                    rdbEtiquetaClick();
                }
                return true;
            case Qt::Key_F5:
                if (SpeedButton2()->isEnabled())
                    SpeedButton2()->click();
                return true;
            case Qt::Key_F4:
                SpeedButton1()->click();
                return true;
            default:
                break;
            }
        }
    }
    return TFilter5::filterEvent(watched, event);
}

} // namespace desossa::reversals
