// The station's scale list, selector and links, on the demo station.
#include "devices/Avisos.h"
#include "devices/FrameSplitter.h"
#include "devices/ScaleConnections.h"
#include "devices/TBalanca.h"
#include "support/DbFixture.h"
#include "support/PtyPair.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace desossa;
using namespace desossa::devices;

// The stations made by station() keep using m_parser and report into these fields, so they must be
// gone before the fixture is. The tests hold them in local pointers, which sees to that.
class StationScales : public test::DemoDbFixture {
protected:
    StationScales() {
        m_dataBase.attach(testDb().connection());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // m_receiver is the context of the connections, so they end with the fixture and need no
        // disconnect, even on the shared avisos() object. The devices:: prefix is needed because
        // the member avisos hides the function.
        QObject::connect(&devices::avisos(), &Avisos::aviso, &m_receiver,
                         [this](const QString& texto, const QString&) { avisos << texto; });
    }
    ~StationScales() override { qunsetenv("TMPDIR"); }

    // What the station would show of what the scales report.
    std::unique_ptr<ScaleConnections> station(int mode = 0) {
        auto s = std::make_unique<ScaleConnections>(m_parser);
        QObject::connect(s.get(), &ScaleConnections::listaBalancas, &m_receiver,
                         [this](const QStringList& d) { escalas = d; });
        QObject::connect(s.get(), &ScaleConnections::seletorBalanca, &m_receiver,
                         [this](bool visivel, bool habilitado) {
                             seletorVisivel = visivel;
                             seletorHabilitado = habilitado;
                         });
        // This signal and the next one set the same two flags to opposite values, so after a scale
        // is chosen exactly one of them is true.
        QObject::connect(s.get(), &ScaleConnections::balancaPorPedido, &m_receiver, [this] {
            aguardando = true;
            automatica = false;
        });
        QObject::connect(s.get(), &ScaleConnections::pesagemAutomaticaPermitida, &m_receiver,
                         [this] {
                             aguardando = false;
                             automatica = true;
                         });
        QObject::connect(s.get(), &ScaleConnections::aviso, &m_receiver,
                         [this](const QString& texto) { avisos << texto; });
        s->inicia(1, QStringLiteral("DEMO-ESTACAO"), mode);
        return s;
    }

    QTemporaryDir m_tmp;
    db::Database m_dataBase{QStringLiteral("Data_Base")};
    TBalanca m_parser;
    QObject m_receiver;
    QStringList escalas;
    bool seletorVisivel = false;
    bool seletorHabilitado = false;
    bool aguardando = false;
    bool automatica = false;
    // Collects the warnings of the device layer and of ScaleConnections together, so an empty list
    // means that neither complained.
    QStringList avisos;
};

TEST_F(StationScales, ListOfScalesAndLinks) {
    // A third scale on the serial port of the second: one link for both.
    sql("INSERT INTO kaldo_pcp.parametro_balanca_item (id_parametro_balanca_item,"
        " id_parametro_balanca, id_balanca, descricao_balanca, padrao, comunicacao, porta)"
        " VALUES (3, 1, 1, 'Balança de bancada 2', 0, 'S', '/dev/ttyUSB0'),"
        "        (4, 1, 1, 'Balança de piso 2', 0, 'I', NULL)");
    // This address sorts before the default scale's, so the order of the indices can be told apart
    // from the order of the rows.
    sql("UPDATE kaldo_pcp.parametro_balanca_item SET ip = '10.0.0.9', ip_porta = 4002"
        " WHERE id_parametro_balanca_item = 4");
    auto s = station();
    const auto& rows = s->balancas();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].idItem, 1) << "the default scale first";
    EXPECT_EQ(escalas.size(), 4);
    EXPECT_EQ(escalas.value(0), QStringLiteral("Balança de piso TCP (127.0.0.1:4001)"));
    // Indices number the distinct destinations: serial ports first, then network addresses in text
    // order. Items 2 and 3 share the port and get 0, item 4 gets 1 and item 1 gets 2.
    std::map<qlonglong, int> indice;
    for (const auto& r : rows)
        indice[r.idItem] = r.indice;
    EXPECT_EQ(indice[2], 0);
    EXPECT_EQ(indice[3], 0);
    EXPECT_EQ(indice[4], 1) << "10.0.0.9:4002 sorts before 127.0.0.1:4001";
    EXPECT_EQ(indice[1], 2);
    // Links: the serial port, then the network scales.
    ASSERT_EQ(s->listaDeBalancas().size(), 2u);
    EXPECT_NE(qobject_cast<QSerialPort*>(s->listaDeBalancas()[0]), nullptr);
    // Both network scales use this one socket, so there are three indices but two links. An index
    // must not be taken as a position in listaDeBalancas().
    EXPECT_NE(qobject_cast<QTcpSocket*>(s->listaDeBalancas()[1]), nullptr);
    EXPECT_TRUE(avisos.isEmpty());
    // The default scale's parametrization is the station's after the start.
    EXPECT_EQ(s->parametroPeriferico.id_parametro_balanca_item.toLongLong(), 1);
}

TEST_F(StationScales, SelectorFollowsTheEntryMode) {
    const struct {
        int mode;
        bool visible;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}};
    auto s = station();
    for (const auto& c : cases) {
        s->ExibeSeletorBalanca(c.mode);
        EXPECT_EQ(seletorVisivel, c.visible) << c.mode;
        // Enabling depends on the number of scales and not on the mode, so it holds even where the
        // selector is hidden.
        EXPECT_TRUE(seletorHabilitado) << "two scales to choose from";
    }
    sql("DELETE FROM kaldo_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 2");
    // The list is kept in memory, so the deleted row counts until the list is opened again. With
    // one scale left there is nothing to choose.
    s->abreListaBalancas();
    s->ExibeSeletorBalanca(0);
    EXPECT_FALSE(seletorHabilitado);
}

TEST_F(StationScales, NoScalesIsAWarning) {
    sql("DELETE FROM kaldo_pcp.parametro_balanca_item");
    auto s = station();
    // Without scales no link is created, and the start still completes with a single warning.
    EXPECT_TRUE(s->listaDeBalancas().empty());
    EXPECT_EQ(avisos, QStringList{QStringLiteral(
                          "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.")});
}

TEST_F(StationScales, ChoosingTheSerialScaleConnectsItsPort) {
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // fim_string holds a character code: 10 becomes the "\n" that the splitter's stop text is
    // compared with below. The row has to be changed before station() reads it.
    sql(QStringLiteral(
            "UPDATE kaldo_pcp.parametro_balanca_item SET porta = '%1', inicio_string = 0,"
            " fim_string = 10, posicoes_peso = 2, protocolo_captura_peso = 1"
            " WHERE id_parametro_balanca_item = 2")
            .arg(pty.path()));
    auto s = station();
    // Picks the second row of the list, item 2, because the default scale comes first.
    s->selecionaBalanca(1);
    // Created after the selection, so it counts only what the click itself suspends.
    QSignalSpy suspended(s.get(), &ScaleConnections::leiturasSuspensas);
    // The 1 is not the row: in TcpScaleTextArrives the same call without a selection keeps the
    // default scale. The click loads the settings of the selected scale and passes them to the
    // parser; the port is opened separately by ConectaBalanca.
    s->cmbBalancaClick(1);
    EXPECT_EQ(suspended.count(), 1) << "a new scale is not weighing yet";
    EXPECT_EQ(s->parametroPeriferico.id_parametro_balanca_item.toLongLong(), 2);
    // The parser takes the chosen scale's settings.
    EXPECT_EQ(m_parser.PosicaoInicioPeso(), 2);
    EXPECT_EQ(m_parser.TamanhoPeso(), 6);
    EXPECT_EQ(m_parser.CasasDecimaisPeso(), 3);
    EXPECT_TRUE(m_parser.UtilizaProtocoloPrt1());
    // A scale that confirms each weighing itself: no automatic weighing box.
    EXPECT_TRUE(aguardando);
    EXPECT_FALSE(automatica);

    s->ConectaBalanca(s->parametroPeriferico, true);
    ASSERT_NE(s->ComPortBalanca(), nullptr);
    EXPECT_TRUE(s->ComPortBalanca()->isOpen());
    EXPECT_EQ(s->ComDataPacketBalanca()->stopString(), QStringLiteral("\n"));
    QSignalSpy frames(s.get(), &ScaleConnections::scaleFrame);
    pty.send("S 002500 kg\r\n");
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(frames.at(0).at(0).toString(), QStringLiteral("S 002500 kg\r\n"));
    EXPECT_TRUE(avisos.isEmpty());

    // The device goes away: the port closes, the station goes on, and the
    // next connection says the port is missing.
    {
        // The inner block limits the life of this pty: its end takes the device away while the
        // port is still open.
        test::PtyPair gone;
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET porta = '%1'"
                           " WHERE id_parametro_balanca_item = 2")
                .arg(gone.path()));
        // The click reads the row again, so a port changed in the database takes effect without a
        // new station.
        s->cmbBalancaClick(1);
        s->ConectaBalanca(s->parametroPeriferico, true);
        ASSERT_TRUE(s->ComPortBalanca()->isOpen());
    }
    // The error is noticed only when the event loop runs inside wait(), so a spy made after the
    // pty has gone still catches it.
    QSignalSpy failed(s->ComPortBalanca(), &QSerialPort::errorOccurred);
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_FALSE(s->ComPortBalanca()->isOpen());
    s->ConectaBalanca(s->parametroPeriferico, true);
    // One warning in total: losing the device was silent, and only the new attempt to connect
    // reported it.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(
        avisos.at(0).startsWith(QStringLiteral("Porta de Comunicação parametrizada \"/dev/pts/")));
    sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET porta = '%1'"
                       " WHERE id_parametro_balanca_item = 2")
            .arg(pty.path()));
    s->cmbBalancaClick(1);
    s->ConectaBalanca(s->parametroPeriferico, true);
    EXPECT_TRUE(s->ComPortBalanca()->isOpen());

    // The station closing releases the port for the next program.
    s.reset();
    QSerialPort next;
    next.setPortName(pty.path());
    EXPECT_TRUE(next.open(QIODevice::ReadWrite));
}

TEST_F(StationScales, TcpScaleTextArrives) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Only the port changes; the demo row already points to 127.0.0.1. This must come before
    // station(), which reads the scales.
    sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                       " WHERE id_parametro_balanca_item = 1")
            .arg(server.serverPort()));
    auto s = station();
    s->cmbBalancaClick(1);
    EXPECT_TRUE(automatica) << "the operator may weigh automatically";
    EXPECT_FALSE(aguardando);
    s->ConectaBalanca(s->parametroPeriferico, true);
    // The state is checked straight after the call, with no wait in the test, so ConectaBalanca
    // itself has to see the connection through.
    EXPECT_EQ(s->ssClientBalanca()->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
    // Network data comes out through scaleText, while the serial scale's frames come through
    // scaleFrame. The text keeps its line ending.
    QSignalSpy text(s.get(), &ScaleConnections::scaleText);
    server.nextPendingConnection()->write("S 001234 kg\r\n");
    ASSERT_TRUE(text.wait(5000));
    EXPECT_EQ(text.at(0).at(0).toString(), QStringLiteral("S 001234 kg\r\n"));
    EXPECT_TRUE(avisos.isEmpty());
}
