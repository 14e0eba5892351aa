// Label texts sent to printer ports: a private spooler, a network printer on
// this machine, a serial printer on a pseudo-terminal and plain files.
#include "labels/printing/SaidaImpressora.h"
#include "support/PtyPair.h"
#include "support/SpoolerDeTeste.h"

#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desossa;
using namespace desossa::labels;

namespace {

// The marker for a file that cannot be opened keeps "never written" apart from "written but
// empty".
QByteArray arquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
}

// A network label printer: what its raw port received.
class ImpressoraDeRede {
public:
    // Without a port number the system picks a free one, which porta() then reads back.
    ImpressoraDeRede() { m_servidor.listen(QHostAddress::LocalHost); }
    QString porta() const { return QStringLiteral("127.0.0.1:%1").arg(m_servidor.serverPort()); }
    // Called after the send has returned: the system has queued the connection and its bytes by
    // then, so one thread can play both sides. With no connection it gives an empty result after
    // two seconds.
    QByteArray recebido() {
        QByteArray out;
        while (m_servidor.hasPendingConnections() || m_servidor.waitForNewConnection(2000)) {
            QTcpSocket* s = m_servidor.nextPendingConnection();
            // Reads until the sender closes the connection or stays silent for two seconds.
            while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(2000))
                out += s->readAll();
            // Bytes that arrived together with the close are still buffered when the loop ends.
            out += s->readAll();
            delete s;
            // Leaves at once after the last waiting connection; going round again would cost a two
            // second wait for one that does not come.
            if (!m_servidor.hasPendingConnections())
                break;
        }
        return out;
    }

private:
    QTcpServer m_servidor;
};

// Port texts such as "tsprn" or "saida.prn" become files in the current directory, so each test
// gets a temporary one.
class Saida : public ::testing::Test {
protected:
    Saida() {
        // Has to be read before the change below, or the destructor would return to the temporary
        // folder.
        m_anterior = QDir::currentPath();
        QDir::setCurrent(m_pasta.path());
    }
    ~Saida() override { QDir::setCurrent(m_anterior); }

    QTemporaryDir m_pasta;
    QString m_anterior;
};

} // namespace

// Where each port text leads.
TEST(PortaImpressora, Rules) {
    using T = DestinoPorta::Tipo;
    const struct {
        const char* porta;
        // Whether the operation knows the raw spooler port: with true "generic" leads to the
        // spooler in any case, with false it is a plain file name.
        bool generic;
        // Whether "PRN" means the default text printer; otherwise it is a file. "TSPRN" means that
        // printer without this flag, but only in capitals.
        bool prn;
        T tipo;
        // Serial devices count from zero: COM1 is /dev/ttyS0 and com3 is /dev/ttyS2. LPT1 likewise
        // becomes /dev/lp0.
        const char* caminho;
        // The TCP port, 0 for everything but a network printer. 99999 is above the highest port,
        // 65535, so "zebra:99999" stays a file name.
        int numero;
    } cases[] = {
        {"GENERIC", true, false, T::Spooler, "", 0},
        {"generic", true, false, T::Spooler, "", 0},
        {"generic", false, false, T::Arquivo, "generic", 0}, // an operation that does not know it
        {"TSPRN", true, false, T::TextoPadrao, "", 0},
        {"tsprn", true, false, T::Arquivo, "tsprn", 0},
        {"PRN", true, false, T::Arquivo, "PRN", 0},
        {"PRN", true, true, T::TextoPadrao, "", 0},
        {"COM1", true, false, T::Arquivo, "/dev/ttyS0", 0},
        {"com3", true, false, T::Arquivo, "/dev/ttyS2", 0},
        {"LPT1", true, false, T::Arquivo, "/dev/lp0", 0},
        {"10.0.0.20:9100", true, false, T::Rede, "10.0.0.20", 9100},
        {"socket://zebra-linha1:9100", true, false, T::Rede, "zebra-linha1", 9100},
        {"zebra:99999", true, false, T::Arquivo, "zebra:99999", 0},
        {"/dev/usb/lp0", true, false, T::Arquivo, "/dev/usb/lp0", 0},
        {"etiqueta.prn", true, false, T::Arquivo, "etiqueta.prn", 0},
    };
    for (const auto& c : cases) {
        const DestinoPorta d = resolvePorta(QString::fromLatin1(c.porta), c.generic, c.prn);
        EXPECT_EQ(d.tipo, c.tipo) << c.porta;
        // The path is compared only for files and network printers, the kinds that are reached
        // through it.
        if (c.tipo == T::Arquivo || c.tipo == T::Rede) {
            EXPECT_EQ(d.caminho, QString::fromLatin1(c.caminho)) << c.porta;
        }
        EXPECT_EQ(d.porta, c.numero) << c.porta;
    }
}

// A label text sent to each kind of port reaches it whole, with its line end
// (the spooler's raw job without one).
TEST_F(Saida, EnviarImpressoraToEveryKindOfPort) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    // The dash takes three bytes in UTF-8, so these 35 characters make 37 bytes; the sizes awaited
    // below are taken from the bytes for that reason.
    const QString zpl = QStringLiteral("^XA^FDPeso 10,5 kg – lote 101^FS^XZ");
    const QByteArray utf8 = zpl.toUtf8();

    enviarImpressora(zpl, QStringLiteral("generic"));
    EXPECT_EQ(spooler.espera(QStringLiteral("Generic-Label"), utf8.size()), utf8);

    enviarImpressora(zpl, QStringLiteral("TSPRN"));
    // Two more bytes than the raw job, for the "\r\n" that text ports add: 39 in all.
    EXPECT_EQ(spooler.espera(QStringLiteral("Etiquetas"), utf8.size() + 2), utf8 + "\r\n");

    enviarImpressora(zpl, QStringLiteral("tsprn"));
    EXPECT_EQ(arquivo(QStringLiteral("tsprn")), utf8 + "\r\n");

    ImpressoraDeRede rede;
    enviarImpressora(zpl, rede.porta());
    EXPECT_EQ(rede.recebido(), utf8 + "\r\n");
    // The prefix is dropped and the same host and port are reached. The first call to recebido()
    // emptied the queue, so this one sees the second label alone.
    enviarImpressora(zpl, QStringLiteral("socket://") + rede.porta());
    EXPECT_EQ(rede.recebido(), utf8 + "\r\n");

    test::PtyPair serial;
    ASSERT_TRUE(serial.ok());
    enviarImpressora(zpl, serial.path());
    EXPECT_EQ(serial.received(), utf8 + "\r\n");

    // Blanks send nothing, anywhere.
    enviarImpressora(QStringLiteral("   "), QStringLiteral("vazio.prn"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("vazio.prn")));
    EXPECT_TRUE(spooler.ocioso());
    // Still exactly the first raw job: neither the blank text nor the sends to other ports added
    // to this queue.
    EXPECT_EQ(spooler.entregue(QStringLiteral("Generic-Label")), utf8);
}

// A port that cannot be reached fails with the operator's message and
// leaves nothing behind.
TEST_F(Saida, PortThatCannotBeOpened) {
    // Listening and closing again yields a port number on which nothing answers, so the connection
    // is refused.
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost);
    const QString rede = QStringLiteral("127.0.0.1:%1").arg(fechado.serverPort());
    fechado.close();
    for (const QString& porta : {QStringLiteral("/naoexiste/porta.prn"), rede}) {
        try {
            enviarImpressora(QStringLiteral("^XA^XZ"), porta);
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next port.
            ADD_FAILURE() << "no error for " << porta.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !")
                          .arg(porta));
        }
    }
}

// A label file prints as one line; its failures are told, never thrown.
TEST_F(Saida, ImprimirArquivoPorta) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    {
        // The block closes the file, so its bytes are written out before it is printed.
        QFile f(QStringLiteral("etiqueta.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // \xe7 is "ç" as a single Latin-1 byte, which shows below how each port treats the file's
        // encoding.
        f.write("^XA\r\n^FDA\xe7ougue^FS\r\n^XZ\r\n");
    }
    QStringList mensagens;
    const auto anota = [&](const QString& m) {
        mensagens << m;
    };

    // The result is true on failure, so false here means the label was printed.
    EXPECT_FALSE(
        imprimirArquivoPorta(QStringLiteral("etiqueta.txt"), QStringLiteral("saida.prn"), anota));
    // A file port gets the original byte unchanged; the three lines are joined and one "\r\n"
    // closes them.
    EXPECT_EQ(arquivo(QStringLiteral("saida.prn")), QByteArray("^XA^FDA\xe7ougue^FS^XZ\r\n"));

    EXPECT_FALSE(
        imprimirArquivoPorta(QStringLiteral("etiqueta.txt"), QStringLiteral("PRN"), anota));
    EXPECT_EQ(spooler.espera(QStringLiteral("Etiquetas"), 20),
              QByteArray("^XA^FDA\xe7ougue^FS^XZ\r\n"));
    EXPECT_FALSE(
        imprimirArquivoPorta(QStringLiteral("etiqueta.txt"), QStringLiteral("Generic"), anota));
    // The raw job is converted to UTF-8 and has no line end: 19 characters, with "ç" as two bytes,
    // make 20.
    EXPECT_EQ(spooler.espera(QStringLiteral("Generic-Label"), 20),
              QStringLiteral("^XA^FDAçougue^FS^XZ").toUtf8());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();

    EXPECT_TRUE(
        imprimirArquivoPorta(QStringLiteral("naoexiste.txt"), QStringLiteral("saida.prn"), anota));
    EXPECT_TRUE(mensagens.isEmpty()) << "a missing file fails without a word";

    EXPECT_TRUE(imprimirArquivoPorta(QStringLiteral("etiqueta.txt"),
                                     QStringLiteral("/naoexiste/porta"), anota));
    // The callback gets exactly one message, worded differently from the error that
    // enviarImpressora throws.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "Problemas ao abrir a porta /naoexiste/porta da impressora !")});
}

// With no queue named like the fragment the raw job goes to the queue chosen
// last.
TEST_F(Saida, RawJobWithoutAMatchingQueue) {
    test::SpoolerDeTeste spooler(
        {QStringLiteral("Etiquetas"), QStringLiteral("Generic-Label"), QStringLiteral("Zebra")});
    ASSERT_TRUE(spooler.ok());
    // A fragment in any case is enough: "zeb" finds "Zebra", which also becomes the queue chosen
    // last.
    enviarSpoolerRaw(QStringLiteral("zeb"), "1");
    EXPECT_EQ(spooler.espera(QStringLiteral("Zebra"), 1), QByteArray("1"));
    enviarSpoolerRaw(QStringLiteral("Nenhuma"), "2");
    // Jobs add up in a queue, so the "2" that matched nothing follows the earlier "1".
    EXPECT_EQ(spooler.espera(QStringLiteral("Zebra"), 2), QByteArray("12"));
    // A matching name wins over the queue chosen last.
    enviarSpoolerRaw(QStringLiteral("generic"), "3");
    EXPECT_EQ(spooler.espera(QStringLiteral("Generic-Label"), 1), QByteArray("3"));
    EXPECT_TRUE(spooler.ocioso());
    // The first queue in the list received nothing, so the fallback is the last one used and not
    // the first.
    EXPECT_EQ(spooler.entregue(QStringLiteral("Etiquetas")), QByteArray());
}
