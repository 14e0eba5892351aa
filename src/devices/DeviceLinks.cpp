/*
 * Opens, closes and probes the serial ports and TCP sockets that connect scales and barcode
 * readers, using the values of a TParametrizacaoPeriferico. Each open function first calls
 * FechaPorta, then configures the device and opens it; a TCP scale only starts connecting there,
 * and AguardaConexaoBalanca must follow to learn the outcome. DetectaPortaSerialBalanca listens on
 * candidate ports and stores a newly found one in the database. AplicaParametrosBalanca and
 * ajustaTextosQuadro pass the same values to the parser and the frame splitter. Problems meant for
 * the operator go through avisos().
 */
#include "DeviceLinks.h"

#include "Avisos.h"

#include "FrameSplitter.h"
#include "SerialPorts.h"
#include "TBalanca.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

namespace desossa::devices {

namespace {

const db::Statement Q_SetarPortaSerialBalanca{
    "SetarPortaSerialBalanca",
    "SELECT kaldo_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(\n"
    "           CAST(:p_id_parametro_balanca_item AS numeric), :p_porta)"};

// Dynamic property that carries the TCP port from AbrePortaBalanca to AguardaConexaoBalanca, so
// both must use this same key.
constexpr auto kPortaTcp = "desossaPortaTcp";

QString advertencia() {
    return QStringLiteral(".:: Advertência ::.");
}

void portaIndisponivel(const QString& name) {
    avisos().avisa(QCoreApplication::translate("DeviceLinks",
                                               "Porta de Comunicação parametrizada \"%1\" não "
                                               "existe ou está indisponível.")
                       .arg(name),
                   advertencia());
}

void dispositivoDesconhecido() {
    avisos().avisa(QCoreApplication::translate("DeviceLinks",
                                               "Dispositivo desconhecido.\rEntre em contato com o "
                                               "suporte técnico!"),
                   advertencia());
}

// Comparing doubles with == works because 1.0 and 1.5 are exact in binary. Any other value,
// including the 0 read from an empty column, means two stop bits.
QSerialPort::StopBits stopBits(double bits) {
    if (bits == 1.0)
        return QSerialPort::OneStop;
    if (bits == 1.5)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

// ppEspaco leaves the switch and shares the final return, so a value outside the enum would also
// give space parity.
QSerialPort::Parity parity(TParidadePeriferico p) {
    switch (p) {
    case ppNenhum:
        return QSerialPort::NoParity;
    case ppPar:
        return QSerialPort::EvenParity;
    case ppImpar:
        return QSerialPort::OddParity;
    case ppMarca:
        return QSerialPort::MarkParity;
    case ppEspaco:
        break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl flow(TControleFluxo f) {
    switch (f) {
    case cfHardware:
        return QSerialPort::HardwareControl;
    case cfSoftware:
        return QSerialPort::SoftwareControl;
    case cfNenhum:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// Rates a port accepts from the parametrization; any other leaves the port's.
constexpr int kScaleRates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                               19200, 38400, 56000, 57600, 115200, 128000, 256000};
// Shorter than the scale list: 115200 is applied to a scale but leaves a reader's port at the rate
// it already had.
constexpr int kReaderRates[] = {2400, 4800, 9600, 14400, 19200, 38400};

template <size_t N>
void setRate(QSerialPort& port, int rate, const int (&rates)[N]) {
    for (int r : rates) {
        if (r == rate) {
            port.setBaudRate(rate);
            return;
        }
    }
}

void setFraming(QSerialPort& port, int dataBits, double stop, TParidadePeriferico par,
                TControleFluxo fc) {
    // The DataBits enumerators equal their bit counts, so the cast is valid for 5 to 8. A 0 from
    // an empty column keeps the port's current setting.
    if (dataBits >= 5 && dataBits <= 8)
        port.setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    port.setStopBits(stopBits(stop));
    port.setParity(parity(par));
    port.setFlowControl(flow(fc));
}

bool openAndClear(QSerialPort& port) {
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // Bytes left over from before the opening are discarded, so the first frame does not begin
    // with old data. QSerialPort can only be cleared while open, hence the order.
    port.clear(QSerialPort::AllDirections);
    return true;
}

// Blocks the calling thread; no events are handled during the sleep.
void wait(int ms) {
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace

bool AbrePortaBalanca(QObject* device, const TParametrizacaoPeriferico& p) {
    const QString folder = PastaTemporaria();
    // QSerialPort refuses to open a port that is already open, so any earlier session ends here.
    FechaPorta(device);
    if (auto* port = qobject_cast<QSerialPort*>(device)) {
        if (p.Parametrizado) {
            port->setPortName(caminhoDispositivo(p.PortaComunicacao));
            setRate(*port, p.BitsSegundos, kScaleRates);
            setFraming(*port, p.BitsDados, p.BitsParada, p.Paridade, p.ControleFluxo);
        } else {
            CarregaConfiguracaoPorta(*port, folder, QLatin1String(kPortIni));
        }
        // An empty name returns false without a message, while a name that PortaSerialExiste
        // rejects also warns the operator.
        if (p.PortaComunicacao.isEmpty())
            return false;
        if (PortaSerialExiste(p.PortaComunicacao))
            return openAndClear(*port);
        portaIndisponivel(p.PortaComunicacao);
        return false;
    }
    if (auto* client = qobject_cast<QTcpSocket*>(device)) {
        // abort() drops unsent data and leaves the socket unconnected at once, which connectToHost
        // needs. The pause that follows blocks this thread for a quarter of a second.
        client->abort();
        wait(250);
        // The range is checked before the cast to quint16 further down, which would turn 65536
        // into 0.
        if (p.balancaIP.isEmpty() || p.balancaIpPorta <= 0 || p.balancaIpPorta > 65535) {
            avisos().avisa(
                QCoreApplication::translate("DeviceLinks",
                                            "Não foi possível abrir a porta de comunicação "
                                            "\"%1:%2\r%3")
                    .arg(p.balancaIP)
                    .arg(p.balancaIpPorta)
                    .arg(QCoreApplication::translate(
                        "DeviceLinks", "Endereço ou porta da balança não parametrizados.")),
                advertencia());
            return false;
        }
        // The port is only known to the socket once connected; the warning
        // of AguardaConexaoBalanca names it before.
        client->setProperty(kPortaTcp, p.balancaIpPorta);
        // Returns immediately, and the connection advances as the event loop runs; the false below
        // therefore does not mean that connecting failed.
        client->connectToHost(p.balancaIP, static_cast<quint16>(p.balancaIpPorta));
        return false;
    }
    dispositivoDesconhecido();
    return false;
}

bool AbrePortaLeitor(QObject* device, FrameSplitter& splitter, const TParametrizacaoPeriferico& p) {
    const QString folder = PastaTemporaria();
    FechaPorta(device);
    auto* port = qobject_cast<QSerialPort*>(device);
    // Readers are serial only. FechaPorta has already run, so a TCP socket passed by mistake is
    // disconnected before this warning.
    if (!port) {
        dispositivoDesconhecido();
        return false;
    }
    QString name = p.PortaComunicacaoLeitor;
    if (!p.Parametrizado) {
        CarregaConfiguracaoPorta(*port, folder, QLatin1String(kPortIni));
        // Without parameters, the name checked below is the one the port has after its saved
        // settings were loaded.
        name = port->portName();
    }
    // Checked before any parameter is applied, so a missing port keeps its previous name and
    // settings.
    if (!PortaSerialExiste(name)) {
        portaIndisponivel(name);
        return false;
    }
    if (p.Parametrizado) {
        port->setPortName(caminhoDispositivo(name));
        setRate(*port, p.BitsSegundosLeitor, kReaderRates);
        setFraming(*port, p.BitsDadosLeitor, p.BitsParadaLeitor, p.ParidadeLeitor,
                   p.ControleFluxoLeitor);
    }
    // The splitter is connected to readyRead and given its texts before the port opens, so the
    // first bytes received are already cut correctly.
    splitter.setDevice(port);
    splitter.setStartString(p.StringInicioLeitor);
    splitter.setStopString(p.StringFimLeitor);
    return openAndClear(*port);
}

// A null device fails both casts and nothing happens.
void FechaPorta(QObject* device) {
    if (auto* port = qobject_cast<QSerialPort*>(device)) {
        if (port->isOpen()) {
            // Settings are saved and buffers cleared while the port is still open, because clear()
            // fails on a closed one.
            GravaConfiguracaoPorta(*port, QString(), QLatin1String(kPortIni));
            port->clear(QSerialPort::AllDirections);
            port->close();
        }
        return;
    }
    if (auto* client = qobject_cast<QTcpSocket*>(device)) {
        if (client->state() != QAbstractSocket::UnconnectedState) {
            // disconnectFromHost() may wait for pending data to be written; abort() then ends the
            // connection without waiting.
            client->disconnectFromHost();
            client->abort();
        }
    }
}

bool AguardaConexaoBalanca(QTcpSocket& client) {
    // The socket's connection progresses through the event loop, so each sleep is followed by
    // processEvents(). Other pending handlers can run there too, and callers must tolerate that
    // re-entry.
    for (int i = 0; i < 2; ++i) {
        wait(300);
        QCoreApplication::processEvents();
    }
    if (client.state() == QAbstractSocket::ConnectedState)
        return true;
    portaIndisponivel(client.peerName() + QLatin1Char(':')
                      + QString::number(client.property(kPortaTcp).toInt()));
    // The attempt is not cancelled on this path, so the socket may still connect later.
    return false;
}

namespace {

// Opens the port under `name` and listens about 124 ms for anything.
QByteArray probe(QSerialPort& port, const QString& name) {
    port.close();
    port.setPortName(caminhoDispositivo(name));
    // A port that cannot be opened gives the same empty result as a silent one, so the search just
    // moves on.
    if (!port.open(QIODevice::ReadWrite))
        return {};
    for (int i = 0; i < 31; ++i) {
        port.waitForReadyRead(4);
        const QByteArray answer = port.read(1024);
        // The port stays open under this name, and the bytes read here are consumed: the scale's
        // next reading is the first that others see.
        if (!answer.isEmpty())
            return answer;
    }
    return {};
}

} // namespace

void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico& p, QSerialPort& port,
                               const QStringList& candidates) {
    if (p.detectar_porta_serial != 1)
        return;
    // An answer on the current name ends the search with the port open and nothing written to the
    // database.
    if (!probe(port, port.portName()).isEmpty())
        return;
    QString found;
    // mid() copes with shorter lists. With twenty silent ports the loop takes about 20 x 124 ms,
    // roughly 2.5 s, during which the calling thread is blocked.
    for (const QString& name : candidates.mid(0, 20)) {
        if (!probe(port, name).isEmpty()) {
            found = name;
            break;
        }
    }
    if (found.isEmpty()) {
        // The last probe may have left its silent candidate open.
        port.close();
        avisos().avisa(QCoreApplication::translate(
            "DeviceLinks", "Atenção! Balança não localizada! Verifique se a Balança está ligada "
                           "e conectada na Estação de Trabalho!!"));
        return;
    }
    // Both names go through caminhoDispositivo first, so two spellings of one device path do not
    // cause a database write.
    if (caminhoDispositivo(found) != caminhoDispositivo(p.PortaComunicacao)) {
        db::Query q(db::Database::require(QStringLiteral("data_base")), Q_SetarPortaSerialBalanca);
        q.bind(QStringLiteral("p_id_parametro_balanca_item"), p.id_parametro_balanca_item)
            .bind(QStringLiteral("p_porta"), found)
            .exec();
    }
}

void AplicaParametrosBalanca(TBalanca& parser, const TParametrizacaoPeriferico& p) {
    parser.setPosicaoCaracterEstabilizacao(p.PosicoesInicioEstab);
    parser.setCaracterPesoEstavel(p.CaracterEstab);
    parser.setPosicaoInicioPeso(p.PosicoesInicioPeso);
    parser.setTamanhoPeso(p.TamanhoString);
    parser.setCasasDecimaisPeso(p.NumeroDecimais);
    parser.setUtilizaEstabilizacaoBalanca(p.UtilizaEstabilizacaoBalanca);
    parser.setQuantidadeVerificacoesPeso(p.QuantidadeVerificacaoPeso);
    // Only the value 1 turns this protocol on; 0 or any other number turns it off.
    parser.setUtilizaProtocoloPrt1(p.protocoloBalancaPrix == 1);
}

void ajustaTextosQuadro(FrameSplitter& splitter, const TParametrizacaoPeriferico& p) {
    auto character = [](int code) {
        // Code 0 becomes an empty text, which FrameSplitter treats as not set. With codes 2 and 3,
        // a frame runs from character 2 up to and including character 3. Codes above 255 do not
        // survive the splitter's Latin-1 conversion.
        return code == 0 ? QString() : QString(QChar(code));
    };
    splitter.setStartString(character(p.CaracterInicio));
    splitter.setStopString(character(p.CaracterFim));
    splitter.setIncludeStrings(true);
}

void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico& p, QSerialPort& port) {
    // Listing the system's devices reads much of /sys: only when needed.
    if (p.detectar_porta_serial == 1)
        DetectaPortaSerialBalanca(p, port, portasSeriaisDoSistema());
}

} // namespace desossa::devices
