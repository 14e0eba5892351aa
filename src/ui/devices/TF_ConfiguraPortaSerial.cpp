/*
 * Edits the settings of a serial port owned by the caller, through a form of combo boxes. The
 * constructor fills the lists and preselects what the port holds now; retranslateUi() supplies the
 * visible texts, and accept() checks the entries and writes them back. The port is held by
 * reference, so it must outlive the dialog, and it stays untouched until accept() passes its
 * checks. ConfiguraPortaSerial() wraps the whole cycle in one call and tells whether the dialog
 * ended with OK.
 */
#include "TF_ConfiguraPortaSerial.h"

#include "devices/SerialPorts.h"
#include "ui/common/DialogService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>

namespace desossa::ui {

namespace {

QComboBox* novaLista(const char* nome, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Selects by the item's data, not its text, so translated or still empty captions don't matter. A
// value the list lacks leaves the current selection as it was.
void escolhe(QComboBox* lista, int valor) {
    const int i = lista->findData(valor);
    if (i >= 0)
        lista->setCurrentIndex(i);
}

} // namespace

TF_ConfiguraPortaSerial::TF_ConfiguraPortaSerial(QSerialPort& porta, QWidget* parent)
    : ModuleDialog(parent)
    , m_porta(porta) {
    setObjectName(QStringLiteral("TF_ConfiguraPortaSerial"));
    auto* form = new QFormLayout(this);
    cbPorta = novaLista("cbPorta", this);
    cbPorta->setEditable(true);
    cbPorta->addItems(devices::portasSeriaisDoSistema());
    cbPorta->setCurrentText(porta.portName());
    cbVelocidade = novaLista("cbVelocidade", this);
    cbVelocidade->setEditable(true);
    // The validator limits typing, but an empty box can still reach OK, so accept() checks the
    // speed again.
    cbVelocidade->lineEdit()->setValidator(new QIntValidator(1, 4000000, cbVelocidade));
    for (int b : {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200})
        cbVelocidade->addItem(QString::number(b), b);
    // The box is editable, so a speed outside the list, such as 250000, still shows as text;
    // accept() therefore reads the text and not the item data.
    cbVelocidade->setCurrentText(QString::number(porta.baudRate()));
    cbBitsDados = novaLista("cbBitsDados", this);
    for (int b : {5, 6, 7, 8})
        cbBitsDados->addItem(QString::number(b), b);
    escolhe(cbBitsDados, porta.dataBits());
    cbBitsParada = novaLista("cbBitsParada", this);
    cbBitsParada->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    cbBitsParada->addItem(QStringLiteral("1.5"), int(QSerialPort::OneAndHalfStop));
    cbBitsParada->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    escolhe(cbBitsParada, porta.stopBits());
    cbParidade = novaLista("cbParidade", this);
    // The items start without text. retranslateUi() names them by position, so this order must
    // match its list: the second item, OddParity, gets the second name, "Ímpar". The flow control
    // list below follows the same rule.
    for (int p :
         {int(QSerialPort::NoParity), int(QSerialPort::OddParity), int(QSerialPort::EvenParity),
          int(QSerialPort::MarkParity), int(QSerialPort::SpaceParity)})
        cbParidade->addItem(QString(), p);
    cbControleFluxo = novaLista("cbControleFluxo", this);
    for (int f : {int(QSerialPort::NoFlowControl), int(QSerialPort::HardwareControl),
                  int(QSerialPort::SoftwareControl)})
        cbControleFluxo->addItem(QString(), f);
    m_botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_botoes->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    m_botoes->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancela"));
    // Rows and labels are created in the order in which retranslateUi() lists the titles; a new
    // row needs its title at the same position there.
    for (QComboBox* c :
         {cbPorta, cbVelocidade, cbBitsDados, cbBitsParada, cbParidade, cbControleFluxo}) {
        m_titulos << new QLabel(this);
        form->addRow(m_titulos.last(), c);
    }
    form->addRow(m_botoes);
    connectGuarded(m_botoes, &QDialogButtonBox::accepted, this, [this] { accept(); });
    connectGuarded(m_botoes, &QDialogButtonBox::rejected, this, [this] { reject(); });
    // Needs both translated lists and all the labels in place, since it reaches them by index.
    TF_ConfiguraPortaSerial::retranslateUi();
    escolhe(cbParidade, porta.parity());
    escolhe(cbControleFluxo, porta.flowControl());
}

void TF_ConfiguraPortaSerial::retranslateUi() {
    setWindowTitle(tr("Configuração da Porta Serial"));
    const int paridade = cbParidade->currentIndex();
    const int fluxo = cbControleFluxo->currentIndex();
    const QStringList paridades{tr("Nenhuma"), tr("Ímpar"), tr("Par"), tr("Marca"), tr("Espaço")};
    for (int i = 0; i < paridades.size(); ++i)
        cbParidade->setItemText(i, paridades.at(i));
    const QStringList fluxos{tr("Nenhum"), tr("Hardware (RTS/CTS)"), tr("Software (XON/XOFF)")};
    for (int i = 0; i < fluxos.size(); ++i)
        cbControleFluxo->setItemText(i, fluxos.at(i));
    cbParidade->setCurrentIndex(paridade);
    cbControleFluxo->setCurrentIndex(fluxo);
    const QStringList titulos{tr("Porta"),          tr("Velocidade"), tr("Bits de dados"),
                              tr("Bits de parada"), tr("Paridade"),   tr("Controle de fluxo")};
    for (int i = 0; i < titulos.size(); ++i)
        m_titulos.at(i)->setText(titulos.at(i));
}

void TF_ConfiguraPortaSerial::accept() {
    const QString nome = cbPorta->currentText().trimmed();
    bool ok = false;
    // Text that is not a number gives ok == false. Checking before the first setter means a
    // refused entry changes nothing and leaves the dialog open for correction.
    const int velocidade = cbVelocidade->currentText().toInt(&ok);
    if (nome.isEmpty() || !ok || velocidade <= 0) {
        showError(tr("Informe a porta e a velocidade."));
        return;
    }
    m_porta.setPortName(nome);
    m_porta.setBaudRate(velocidade);
    m_porta.setDataBits(static_cast<QSerialPort::DataBits>(cbBitsDados->currentData().toInt()));
    // The data holds the enum value, which differs from the list position: "1.5" is at index 1 but
    // carries OneAndHalfStop, which is 3.
    m_porta.setStopBits(static_cast<QSerialPort::StopBits>(cbBitsParada->currentData().toInt()));
    m_porta.setParity(static_cast<QSerialPort::Parity>(cbParidade->currentData().toInt()));
    m_porta.setFlowControl(
        static_cast<QSerialPort::FlowControl>(cbControleFluxo->currentData().toInt()));
    ModuleDialog::accept();
}

bool TF_ConfiguraPortaSerial::showModal() {
    DialogRequest request;
    request.window = QStringLiteral("TF_ConfiguraPortaSerial");
    request.kind = DialogKind::Window;
    request.caption = windowTitle();
    return dialogs().exec(*this, request) == QDialog::Accepted;
}

bool ConfiguraPortaSerial(QSerialPort& porta, QWidget* parent) {
    TF_ConfiguraPortaSerial tela(porta, parent);
    return tela.showModal();
}

} // namespace desossa::ui
