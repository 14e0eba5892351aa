// Opening, probing and closing the station's serial ports and TCP scales.
#include "devices/Avisos.h"
#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/SerialPorts.h"
#include "support/DbFixture.h"
#include "support/PtyPair.h"

#include <QObject>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace desossa;
using namespace desossa::devices;

namespace {

// The warnings the device layer gives while it lives, as the station would
// show them.
class AvisosGravados {
public:
    struct Aviso {
        QString text;
        QString caption;
    };
    // The lambda holds a raw this pointer and the connection has no receiver object, so Qt cannot
    // drop it when the recorder goes. The destructor has to disconnect it, or a later warning
    // would write into a dead list.
    AvisosGravados() {
        m_connection =
            QObject::connect(&desossa::devices::avisos(), &desossa::devices::Avisos::aviso,
                             [this](const QString& texto, const QString& titulo) {
                                 m_shown.append({texto, titulo});
                             });
    }
    ~AvisosGravados() { QObject::disconnect(m_connection); }
    const QList<Aviso>& shown() const { return m_shown; }
    QStringList texts() const {
        QStringList out;
        for (const Aviso& a : m_shown)
            out << a.text;
        return out;
    }

private:
    QMetaObject::Connection m_connection;
    QList<Aviso> m_shown;
};

// Keeps the station's local files away from the real temporary folder.
class LocalFolder {
public:
    // The order matters: m_dir is created first, while TMPDIR still names the old folder, then the
    // old value is kept and TMPDIR is redirected. On the way out the destructor body restores
    // TMPDIR before the members are destroyed, so the folder is removed last.
    LocalFolder()
        : m_old(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    }
    ~LocalFolder() { qputenv("TMPDIR", m_old); }
    // Where PORT.INI lands when the configuration functions get an empty folder argument: a
    // MORVELLE subfolder below TMPDIR.
    QString portIni() const { return m_dir.path() + QStringLiteral("/MORVELLE/PORT.INI"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Speed, data bits, stop bits and parity all differ from the QSerialPort defaults of 9600, 8, 1
// and none, so a setting that is not applied shows up in a comparison.
TParametrizacaoPeriferico serialScale(const QString& port) {
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = port;
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 1.5;
    p.Paridade = ppImpar;
    p.ControleFluxo = cfNenhum;
    p.balancaComunicacao = QStringLiteral("S");
    return p;
}

// The same sentence is expected for a missing port, a busy port and a network scale that does not
// answer; only the quoted name changes.
QString unavailable(const QString& name) {
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está "
                          "indisponível.")
        .arg(name);
}

} // namespace

TEST(SerialPorts, DevicePathsOfPlantPortNames) {
    // COM numbers count from 1 and ttyS numbers from 0, so COM1 becomes ttyS0 and com12 becomes
    // ttyS11, in either letter case. A bare Linux name gets /dev/ in front after trimming, and a
    // full path stays as it is.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {{"COM1", "/dev/ttyS0"},      {"com12", "/dev/ttyS11"},
                 {"ttyUSB0", "/dev/ttyUSB0"}, {"/dev/ttyACM1", "/dev/ttyACM1"},
                 {" ttyS3 ", "/dev/ttyS3"},   {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(caminhoDispositivo(QString::fromLatin1(c.name)), QString::fromLatin1(c.path))
            << c.name;
}

TEST(SerialPorts, ExistsOnlyWhenFreeAndATerminal) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    EXPECT_TRUE(PortaSerialExiste(pty.path()));
    EXPECT_FALSE(PortaSerialExiste(QStringLiteral("/dev/nao-existe")));
    // An ordinary file is refused as well, so being present on disk is not enough: the path has to
    // behave as a terminal.
    EXPECT_FALSE(PortaSerialExiste(QStringLiteral("/etc/hostname")));
    // QSerialPort takes the device exclusively while it is open, which is how the holder plays the
    // other program.
    QSerialPort holder;
    holder.setPortName(pty.path());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();
    EXPECT_FALSE(PortaSerialExiste(pty.path())) << "held by another program";
    holder.close();
    // The probe must not keep the device: the same path answers true again once the holder has let
    // go.
    EXPECT_TRUE(PortaSerialExiste(pty.path()));
}

TEST(SerialPorts, PortIniRoundTripAndBadValues) {
    LocalFolder folder;
    QSerialPort port;
    // The port is never opened here. Saving takes only the configured properties, so the device
    // need not exist.
    port.setPortName(QStringLiteral("/dev/ttyUSB3"));
    port.setBaudRate(4800);
    port.setDataBits(QSerialPort::Data7);
    port.setStopBits(QSerialPort::TwoStop);
    port.setParity(QSerialPort::EvenParity);
    port.setFlowControl(QSerialPort::SoftwareControl);
    GravaConfiguracaoPorta(port, QString(), QStringLiteral("PORT.INI"));
    ASSERT_TRUE(QFile::exists(folder.portIni()));

    // A fresh port starts with the Qt defaults, and each value set above differs from them, so a
    // match can only come from the file.
    QSerialPort back;
    ASSERT_TRUE(CarregaConfiguracaoPorta(back, QString(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(back.portName(), port.portName());
    EXPECT_EQ(back.baudRate(), 4800);
    EXPECT_EQ(back.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(back.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(back.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(back.flowControl(), QSerialPort::SoftwareControl);

    // A hand-edited file: values a port cannot take fall back to the defaults.
    {
        // QSettings writes its changes out at the latest when it is destroyed, so the inner block
        // has to end before the file is loaded again.
        QSettings ini(folder.portIni(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Porta/BitsDados"), 12);
        ini.setValue(QStringLiteral("Porta/Paridade"), QStringLiteral("x"));
    }
    ASSERT_TRUE(CarregaConfiguracaoPorta(back, QString(), QStringLiteral("PORT.INI")));
    // The port still held 7 data bits and even parity from the first load. Getting 8 and none
    // shows that a bad value resets the property instead of leaving the earlier one.
    EXPECT_EQ(back.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(back.parity(), QSerialPort::NoParity);
    QSerialPort none;
    EXPECT_FALSE(
        CarregaConfiguracaoPorta(none, QStringLiteral("/nao/existe"), QStringLiteral("PORT.INI")));
}

TEST(ScaleLinks, SerialScaleOpensWithItsSettingsAndFramesArrive) {
    LocalFolder folder;
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    AvisosGravados dialogs;
    QSerialPort* port = novaPortaSerial(nullptr);
    // The port is created without a parent, so this pointer is its only owner. The splitter is
    // declared later and therefore goes first, while its device still exists.
    std::unique_ptr<QSerialPort> owner(port);
    FrameSplitter splitter;
    splitter.setStopString(QStringLiteral("\n"));
    // The splitter is attached before the port is opened; the frame checked below arrives without
    // attaching it again.
    splitter.setDevice(port);

    TParametrizacaoPeriferico p = serialScale(pty.path());
    ASSERT_TRUE(AbrePortaBalanca(port, p));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(port->baudRate(), 19200);
    EXPECT_EQ(port->dataBits(), QSerialPort::Data7);
    EXPECT_EQ(port->stopBits(), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(port->parity(), QSerialPort::OddParity);

    // The spy has to exist before the event loop runs, because the packet signal comes while
    // wait() is processing the port's data.
    QSignalSpy frames(&splitter, &FrameSplitter::packet);
    ASSERT_TRUE(pty.send("S 012345 kg\r\n"));
    ASSERT_TRUE(frames.wait(5000));
    // The stop text is only the line feed, so the carriage return before it counts as frame
    // content, and both stay in the packet.
    EXPECT_EQ(frames.at(0).at(0).toString(), QStringLiteral("S 012345 kg\r\n"));

    // Closing remembers the port; an unmapped rate leaves the port's own.
    FechaPorta(port);
    EXPECT_FALSE(port->isOpen());
    // Nothing in this test saves the configuration by itself: the file read here was written by
    // the port functions under the redirected TMPDIR.
    QSerialPort remembered;
    ASSERT_TRUE(CarregaConfiguracaoPorta(remembered, QString(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(caminhoDispositivo(remembered.portName()), pty.path());
    EXPECT_EQ(remembered.baudRate(), 19200);
    p.BitsSegundos = 4000;
    // The port still has 1.5 stop bits from the first opening. 2.5 turns them into two, so an odd
    // value here is mapped, unlike the unknown speed, which changes nothing.
    p.BitsParada = 2.5;
    ASSERT_TRUE(AbrePortaBalanca(port, p));
    EXPECT_EQ(port->baudRate(), 19200);
    EXPECT_EQ(port->stopBits(), QSerialPort::TwoStop);
    FechaPorta(port);
}

TEST(ScaleLinks, RefusalsAreWarningsAndLeaveThePortClosed) {
    LocalFolder folder;
    AvisosGravados dialogs;
    QSerialPort port;
    // The warning quotes the name as parametrized, ttyNAOEXISTE9, and not the /dev path derived
    // from it.
    EXPECT_FALSE(AbrePortaBalanca(&port, serialScale(QStringLiteral("ttyNAOEXISTE9"))));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs.shown().at(0).text, unavailable(QStringLiteral("ttyNAOEXISTE9")));
    EXPECT_FALSE(port.isOpen());

    // Busy: another program holds the device.
    test::PtyPair pty;
    QSerialPort holder;
    holder.setPortName(pty.path());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    // A busy device gives the same text as a missing one, so the message alone does not tell the
    // two cases apart.
    EXPECT_FALSE(AbrePortaBalanca(&port, serialScale(pty.path())));
    EXPECT_EQ(dialogs.shown().last().text, unavailable(pty.path()));
    holder.close();

    // Without a parametrization row nothing is opened and nothing is said.
    EXPECT_FALSE(AbrePortaBalanca(&port, TParametrizacaoPeriferico{}));
    // Still two warnings, the missing port and the busy one: the empty parametrization added none.
    EXPECT_EQ(dialogs.shown().size(), 2);

    // A plain QObject is neither a serial port nor a socket. The holder has released the device,
    // so the kind of object is the only reason left for the refusal.
    QObject other;
    EXPECT_FALSE(AbrePortaBalanca(&other, serialScale(pty.path())));
    EXPECT_EQ(dialogs.shown().last().text,
              QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
}

TEST(ScaleLinks, TcpScaleConnectsInTheBackground) {
    AvisosGravados dialogs;
    QTcpServer server;
    // Without a port argument the system picks a free one, which serverPort() reports further
    // down.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    // "I" selects the network fields balancaIP and balancaIpPorta, where "S" in serialScale
    // selects the serial ones.
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = server.serverPort();

    QTcpSocket client;
    // For a socket the call merely starts the connection, so false does not mean failure. The
    // outcome comes from AguardaConexaoBalanca, which has to be called afterwards.
    EXPECT_FALSE(AbrePortaBalanca(&client, p)) << "never reports success";
    EXPECT_TRUE(AguardaConexaoBalanca(client));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The system completes the handshake from the listen queue, so the client can be connected
    // before the server object has noticed. The server side therefore needs its own wait, unless
    // the connection is already queued.
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
    QTcpSocket* scale = server.nextPendingConnection();
    scale->write("S 001500 kg\r\n");
    // No event loop runs between this write and the client's blocking wait, so the data has to be
    // pushed out by hand.
    scale->flush();
    ASSERT_TRUE(client.waitForReadyRead(5000));
    EXPECT_EQ(client.readAll(), QByteArray("S 001500 kg\r\n"));
    FechaPorta(&client);
    EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);

    // Nobody listens any more: a warning names the address.
    server.close();
    AbrePortaBalanca(&client, p);
    EXPECT_FALSE(AguardaConexaoBalanca(client));
    // The whole failed attempt, start and wait together, gives exactly one warning.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text,
              unavailable(QStringLiteral("127.0.0.1:%1").arg(p.balancaIpPorta)));

    // Without an address the attempt is refused at once, with a text of its own and no wait. The
    // quoted target starts with the colon because the part before it is empty.
    p.balancaIP.clear();
    EXPECT_FALSE(AbrePortaBalanca(&client, p));
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(
        QStringLiteral("Não foi possível abrir a porta de comunicação \":")));
}

TEST(ReaderLink, OpensWithTheReaderSettingsAndFrames) {
    LocalFolder folder;
    test::PtyPair pty;
    AvisosGravados dialogs;
    QSerialPort* port = novaPortaSerial(nullptr);
    std::unique_ptr<QSerialPort> owner(port);
    FrameSplitter splitter;
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = pty.path();
    p.BitsSegundosLeitor = 57600; // not a reader rate: stays at 9600
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.StringFimLeitor = QStringLiteral("\r");
    // The test neither attaches the splitter nor sets its stop text: this call does both, taking
    // the carriage return from StringFimLeitor.
    ASSERT_TRUE(AbrePortaLeitor(port, splitter, p));
    EXPECT_EQ(port->baudRate(), 9600);
    QSignalSpy frames(&splitter, &FrameSplitter::packet);
    pty.send("7891234567895\r");
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(frames.at(0).at(0).toString(), QStringLiteral("7891234567895\r"));
    FechaPorta(port);

    p.PortaComunicacaoLeitor = QStringLiteral("ttyNAOEXISTE8");
    EXPECT_FALSE(AbrePortaLeitor(port, splitter, p));
    EXPECT_EQ(dialogs.texts().last(), unavailable(QStringLiteral("ttyNAOEXISTE8")));

    // No parametrization: the reader takes the port remembered in PORT.INI.
    QSerialPort last;
    // Only the name is set on this port, and it is never opened; it serves to put a known entry
    // into PORT.INI.
    last.setPortName(pty.path());
    GravaConfiguracaoPorta(last, QString(), QStringLiteral("PORT.INI"));
    // A scale without parametrization is refused silently, while the reader falls back to the
    // saved port and opens it.
    EXPECT_TRUE(AbrePortaLeitor(port, splitter, TParametrizacaoPeriferico{}));
    EXPECT_EQ(caminhoDispositivo(port->portName()), pty.path());
    FechaPorta(port);
}

// DetectaPortaSerialBalanca takes no database argument. The fixture attaches the demo connection
// to a Database named Data_Base, and the tests then read the stored port through sql().
class Detection : public test::DemoDbFixture {
protected:
    Detection() { m_dataBase.attach(testDb().connection()); }
    db::Database m_dataBase{QStringLiteral("Data_Base")};
};

TEST_F(Detection, FindsTheScaleThatTalksAndRemembersItsPort) {
    test::PtyPair silent;
    test::PtyPair scale;
    ASSERT_TRUE(silent.ok() && scale.ok());
    std::atomic<bool> running{true};
    // Detection blocks the test thread while it listens, so the scale has to talk from another
    // one. The flag is atomic because both threads use it.
    std::thread talker([&] {
        while (running) {
            scale.send("S 000000 kg\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    AvisosGravados dialogs;
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("/dev/ttyUSB0"));
    p.detectar_porta_serial = 1;
    p.id_parametro_balanca_item = 2;
    QSerialPort port;
    // The silent port is both the current one and the first candidate, so detection has to move
    // past it to succeed.
    port.setPortName(silent.path());
    DetectaPortaSerialBalanca(p, port, {silent.path(), scale.path()});
    // The thread must be joined before its pty or the flag goes out of scope, and destroying a
    // thread that is still joinable would end the program.
    running = false;
    talker.join();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(caminhoDispositivo(port.portName()), scale.path());
    // The found path is also stored in the item's row, so the next start reads the working port
    // from the database.
    EXPECT_EQ(sql("SELECT porta FROM kaldo_pcp.parametro_balanca_item"
                  " WHERE id_parametro_balanca_item = 2")
                  .toString(),
              scale.path());
}

TEST_F(Detection, NothingAnswersOrNothingToDo) {
    test::PtyPair a;
    test::PtyPair b;
    AvisosGravados dialogs;
    TParametrizacaoPeriferico p = serialScale(QStringLiteral("/dev/ttyUSB0"));
    p.id_parametro_balanca_item = 2;
    QSerialPort port;
    port.setPortName(a.path());
    // detectar_porta_serial is not set yet, so the call returns without a warning although neither
    // candidate would answer.
    DetectaPortaSerialBalanca(p, port, {a.path(), b.path()});
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "the item does not ask for detection";

    p.detectar_porta_serial = 1;
    DetectaPortaSerialBalanca(p, port, {a.path(), b.path()});
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).text,
              QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está "
                             "ligada e conectada na Estação de Trabalho!!"));
    // A failed search leaves the stored port alone: the row still has the value from the demo
    // data.
    EXPECT_EQ(sql("SELECT porta FROM kaldo_pcp.parametro_balanca_item"
                  " WHERE id_parametro_balanca_item = 2")
                  .toString(),
              QStringLiteral("/dev/ttyUSB0"));
}
