/*
 * Takes a label to reverse from the screen's own serial reader or from the keyboard, and hands the
 * text to one LeituraEstorno, which decides the outcome and holds the details on show. Packets and
 * typed text meet in ComDataPacket1Packet; unless the reading is ignored, the value labels are
 * redrawn from detalhes() and OK follows okHabilitado(). The port opens in FormShow or after F8,
 * and is released by confirming, cancelling, closing or destroying the screen.
 */
#include "TF_PesagemDesossaDetalheEstorno.h"

#include "LeituraEstorno.h"

#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/SerialPorts.h"
#include "ui/common/DialogService.h"
#include "ui/devices/TF_ConfiguraPortaSerial.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSerialPort>

namespace desossa::reversals {

namespace {

QLabel* valor(const char* nome, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// The reading object is held by reference, so it must outlive the screen. Label4 to Label22 have
// no value until the loop below fills them, and nothing may touch them earlier.
TF_PesagemDesossaDetalheEstorno::TF_PesagemDesossaDetalheEstorno(LeituraEstorno& leitura,
                                                                 QWidget* parent)
    : TFilter5(parent)
    , m_leitura(leitura)
    , SpeedButton3(new QPushButton(this))
    , chkLeitor(new QRadioButton(this))
    , chkManual(new QRadioButton(this))
    , m_tituloEtiqueta(new QLabel(this))
    , edtEtiqueta(new QLineEdit(this))
    , lmpLeitor(new QLabel(this))
    , m_grupo(new QGroupBox(this))
    , ComPort1(devices::novaPortaSerial(this))
    , ComDataPacket1(new devices::FrameSplitter(this)) {
    setObjectName(QStringLiteral("TF_PesagemDesossaDetalheEstorno"));
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setAutoDefault(false);
    chkLeitor->setObjectName(QStringLiteral("chkLeitor"));
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    lmpLeitor->setObjectName(QStringLiteral("lmpLeitor"));
    lmpLeitor->setFixedSize(16, 16);
    m_grupo->setObjectName(QStringLiteral("grpDetalhes"));

    auto* entrada = new QHBoxLayout;
    entrada->addWidget(SpeedButton3);
    entrada->addWidget(chkLeitor);
    entrada->addWidget(chkManual);
    entrada->addWidget(lmpLeitor);
    entrada->addStretch();
    body()->addLayout(entrada);
    auto* etiqueta = new QHBoxLayout;
    etiqueta->addWidget(m_tituloEtiqueta);
    etiqueta->addWidget(edtEtiqueta, 1);
    body()->addLayout(etiqueta);

    auto* grade = new QGridLayout(m_grupo);
    // The position in this table is the grid row and the index in m_titulos, so the texts in
    // retranslateUi must keep the same order and count: row 0 is Label4 under "Produto", row 9 is
    // Label22 under "Etiqueta".
    const std::pair<const char*, QLabel**> campos[] = {
        {"Label4", &Label4},   {"Label18", &Label18}, {"Label6", &Label6},   {"Label8", &Label8},
        {"Label10", &Label10}, {"Label14", &Label14}, {"Label15", &Label15}, {"Label16", &Label16},
        {"Label20", &Label20}, {"Label22", &Label22}};
    int linha = 0;
    for (const auto& [nome, campo] : campos) {
        auto* titulo = new QLabel(m_grupo);
        m_titulos << titulo;
        *campo = valor(nome, m_grupo);
        grade->addWidget(titulo, linha, 0);
        grade->addWidget(*campo, linha, 1);
        ++linha;
    }
    body()->addWidget(m_grupo, 1);

    ComDataPacket1->setStopString(QStringLiteral("\r\n"));
    connectGuarded(ComDataPacket1, &devices::FrameSplitter::packet, this,
                   [this](const QString& texto) { ComDataPacket1Packet(texto); });
    // clicked comes from the user alone, not from setChecked, so FormShow has to call these two
    // handlers itself.
    connectGuarded(chkLeitor, &QRadioButton::clicked, this, [this] { chkLeitorClick(); });
    connectGuarded(chkManual, &QRadioButton::clicked, this, [this] { chkManualClick(); });
    connectGuarded(edtEtiqueta, &QLineEdit::editingFinished, this, [this] { edtEtiquetaExit(); });
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });

    // Runs after the loop because it writes into the titles gathered in m_titulos. The class name
    // is spelled out since a constructor does not dispatch to an override further down.
    TF_PesagemDesossaDetalheEstorno::retranslateUi();
    resize(560, 440);
}

// The port is closed here while ComPort1 still exists; as a child object it is deleted later, by
// the base class destructor.
TF_PesagemDesossaDetalheEstorno::~TF_PesagemDesossaDetalheEstorno() {
    fechaPorta();
}

void TF_PesagemDesossaDetalheEstorno::retranslateUi() {
    TFilter5::retranslateUi();
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2()->setText(tr("<F5> &OK"));
    SpeedButton1()->setText(tr("<F4> &Cancel"));
    SpeedButton3->setText(tr("<F8> Configurar"));
    chkLeitor->setText(tr("Leitor"));
    chkManual->setText(tr("Manual"));
    m_tituloEtiqueta->setText(tr("Etiqueta"));
    m_grupo->setTitle(tr("Detalhes da Etiqueta"));
    const QString titulos[] = {tr("Produto"),
                               tr("Lote"),
                               tr("Data de Produção"),
                               tr("Quantidade"),
                               tr("Número de Série"),
                               tr("Peso Bruto"),
                               tr("Tara"),
                               tr("Peso Líquido"),
                               tr("Usuário"),
                               tr("Etiqueta")};
    // The bound is the number of titles, not of texts: a row added in the constructor without a
    // text here would read past the array.
    for (int i = 0; i < m_titulos.size(); ++i)
        m_titulos[i]->setText(titulos[i]);
}

int TF_PesagemDesossaDetalheEstorno::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemDesossaDetalheEstorno");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    request.buttons = ui::Ok | ui::Cancel;
    return ui::dialogs().exec(*this, request);
}

// Spontaneous show events come from the window system, for instance on restoring a minimised
// window. Running FormShow for them would wipe the details already read and disable OK.
void TF_PesagemDesossaDetalheEstorno::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_PesagemDesossaDetalheEstorno::FormShow() {
    // Goes first, because the device parameters and the choice between reader and typing are taken
    // from this object right after.
    m_leitura.FormShow();
    const devices::TParametrizacaoPeriferico& p = m_leitura.parametroPeriferico();
    if (m_leitura.leitorSerial()) {
        SpeedButton3->show();
        chkLeitor->setEnabled(true);
        // If the configured port does not exist on this machine, opening is skipped: the reader
        // option stays selected, the lamp turns dark red, and F8 can set another port.
        if (devices::PortaSerialExiste(p.PortaComunicacaoLeitor)) {
            devices::AbrePortaLeitor(ComPort1, *ComDataPacket1, p);
            // Set again after AbrePortaLeitor, which also receives the splitter, so that CR LF is
            // the frame ending in force once the port is open.
            ComDataPacket1->setStopString(QStringLiteral("\r\n"));
        }
        chkLeitor->setChecked(true);
    } else {
        SpeedButton3->hide();
        chkLeitor->setEnabled(false);
        chkManual->setChecked(true);
    }
    mostraDetalhes();
    if (m_leitura.leitorSerial()) {
        chkLeitorClick();
        chkLeitor->setFocus();
    } else {
        chkManualClick();
        edtEtiqueta->setFocus();
    }
    // OK stays off until a reading makes okHabilitado() true.
    SpeedButton2()->setEnabled(false);
    atualizaLampada();
}

// Reader mode: the field is locked and painted in the button colour, so its text comes from
// packets alone. Changing mode also drops the details of the previous label.
void TF_PesagemDesossaDetalheEstorno::chkLeitorClick() {
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setBackgroundRole(QPalette::Button);
    edtEtiqueta->setAutoFillBackground(true);
    m_leitura.limpaDetalhes();
    mostraDetalhes();
}

void TF_PesagemDesossaDetalheEstorno::chkManualClick() {
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->setBackgroundRole(QPalette::Base);
    m_leitura.limpaDetalhes();
    mostraDetalhes();
}

// The mode test keeps text that the reader placed in the field from being processed a second time
// when the field loses focus. Blank text is not sent.
void TF_PesagemDesossaDetalheEstorno::edtEtiquetaExit() {
    if (chkManual->isChecked() && !edtEtiqueta->text().trimmed().isEmpty())
        ComDataPacket1Packet(edtEtiqueta->text());
}

void TF_PesagemDesossaDetalheEstorno::ComDataPacket1Packet(const QString& recebido) {
    // One reading at a time: a message window shown for it lets the next
    // packet in.
    if (m_processando)
        return;
    // The flag goes back to false on each way out, the early return and exceptions included;
    // otherwise one failed reading would block the later ones.
    const QScopedValueRollback processando(m_processando, true);
    QString texto = recebido;
    // NUL characters are removed wherever they stand: "12", NUL, "34" becomes "1234". Just the
    // field gets the trimmed text; the reading object gets the spaces too.
    texto.remove(QChar(0));
    if (chkLeitor->isChecked())
        edtEtiqueta->setText(texto.trimmed());
    const LeituraEstorno::Desfecho d = m_leitura.ComDataPacket1Packet(texto);
    // Throws away what arrived while this label was being processed. The test is needed because
    // QSerialPort::clear fails on a closed port.
    if (ComPort1->isOpen())
        ComPort1->clear(QSerialPort::AllDirections);
    // An ignored reading leaves the details and OK as they were, whereas a refused one empties the
    // field and still refreshes both.
    if (d == LeituraEstorno::Desfecho::Ignorada)
        return;
    if (d == LeituraEstorno::Desfecho::Recusada)
        edtEtiqueta->clear();
    mostraDetalhes();
    SpeedButton2()->setEnabled(m_leitura.okHabilitado());
}

void TF_PesagemDesossaDetalheEstorno::mostraDetalhes() {
    const LeituraEstorno::Detalhes& d = m_leitura.detalhes();
    Label4->setText(d.produto);
    Label18->setText(d.lote);
    Label6->setText(d.dataProducao);
    Label8->setText(d.quantidade);
    Label10->setText(d.numeroSerie);
    Label14->setText(d.pesoBruto);
    Label15->setText(d.tara);
    Label16->setText(d.pesoLiquido);
    Label20->setText(d.usuario);
    Label22->setText(d.etiqueta);
}

void TF_PesagemDesossaDetalheEstorno::atualizaLampada() {
    lmpLeitor->setStyleSheet(ComPort1->isOpen() ? QStringLiteral("background: limegreen")
                                                : QStringLiteral("background: darkred"));
}

void TF_PesagemDesossaDetalheEstorno::SpeedButton3Click() {
    if (!m_leitura.leitorSerial())
        return;
    // The port is closed before its settings are edited. They are then stored before the port is
    // tried, so a port that fails to open keeps its new settings and shows as a dark red lamp.
    fechaPorta();
    ui::ConfiguraPortaSerial(*ComPort1, this);
    devices::GravaConfiguracaoPorta(*ComPort1, QString(), QLatin1String(devices::kPortIni));
    if (ComPort1->open(QIODevice::ReadWrite)) {
        ComDataPacket1->setDevice(ComPort1);
        ComPort1->clear(QSerialPort::AllDirections);
    }
    atualizaLampada();
}

void TF_PesagemDesossaDetalheEstorno::fechaPorta() {
    devices::FechaPorta(ComPort1);
}

void TF_PesagemDesossaDetalheEstorno::ok() {
    if (!SpeedButton2()->isEnabled())
        return;
    // The port closes before the reversal is confirmed, so no further label can come in meanwhile.
    // The dialog ends with mrOk only when SpeedButton2Click returns true.
    if (m_leitura.leitorSerial())
        fechaPorta();
    if (m_leitura.SpeedButton2Click())
        done(ui::mrOk);
}

void TF_PesagemDesossaDetalheEstorno::cancel() {
    if (m_leitura.leitorSerial())
        fechaPorta();
    m_leitura.SpeedButton1Click();
    done(ui::mrCancel);
}

void TF_PesagemDesossaDetalheEstorno::closeEvent(QCloseEvent* event) {
    fechaPorta();
    TFilter5::closeEvent(event);
}

// Returning true consumes the key, so F5 with OK disabled and F8 with its button hidden do nothing
// instead of reaching the focused field. Combinations such as Alt+F4 carry a modifier and go on to
// the base class.
bool TF_PesagemDesossaDetalheEstorno::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() == Qt::NoModifier) {
            switch (k->key()) {
            case Qt::Key_F5:
                if (SpeedButton2()->isEnabled())
                    SpeedButton2()->click();
                return true;
            case Qt::Key_F4:
                SpeedButton1()->click();
                return true;
            case Qt::Key_F8:
                if (SpeedButton3->isVisible())
                    SpeedButton3->click();
                return true;
            default:
                break;
            }
        }
    }
    return TFilter5::filterEvent(watched, event);
}

} // namespace desossa::reversals
