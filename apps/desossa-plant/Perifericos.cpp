/*
 * Plays a station's scale over TCP and its barcode reader over a pseudo-terminal. The scale keeps
 * the sockets it accepts after escuta, and a batch of readings goes out in one write to those
 * still connected. The reader builds its terminal and link in the constructor, and m_master stays
 * at -1 when that fails, which the other methods test. Sending codes first drains what the station
 * wrote back, then drops the codes if the port is closed.
 */
#include "Perifericos.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace desossa::plant {

BalancaDoOperador::BalancaDoOperador(QObject* parent)
    : QObject(parent)
    , m_servidor(new QTcpServer(this)) {
    connect(m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            // What the station sends to its scale is not read by a scale.
            connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
            // The socket deletes itself on disconnect, which leaves a null pointer here until
            // enviaBruto removes it.
            m_clientes << s;
        }
    });
}

BalancaDoOperador::~BalancaDoOperador() = default;

bool BalancaDoOperador::escuta(quint16 porta) {
    return m_servidor->listen(QHostAddress::LocalHost, porta);
}

QByteArray BalancaDoOperador::leitura(double peso, bool estavel) {
    // Whole grams in six digits: 12.345 kg becomes 12345, then "012345". A negative weight gives
    // its first digit to the sign, so -12.345 becomes "-12345".
    const long long gramas = std::llround(std::fabs(peso) * 1000.0) % 1000000;
    QByteArray digitos = QByteArray::number(gramas).rightJustified(6, '0');
    if (peso < 0)
        digitos = '-' + digitos.right(5);
    return QByteArray(estavel ? "S " : "M ") + digitos + " kg\r\n";
}

void BalancaDoOperador::envia(double peso, bool estavel, int vezes) {
    QByteArray bytes;
    for (int i = 0; i < vezes; ++i)
        bytes += leitura(peso, estavel);
    enviaBruto(bytes);
}

void BalancaDoOperador::enviaBruto(const QByteArray& bytes) {
    for (const QPointer<QTcpSocket>& s : std::as_const(m_clientes))
        if (s && s->state() == QAbstractSocket::ConnectedState)
            s->write(bytes);
    m_clientes.removeAll(nullptr);
}

LeitorSerial::LeitorSerial(const QString& link)
    : m_link(link) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0)
        return;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        ::close(m_master);
        m_master = -1;
        return;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    const QString caminho = QString::fromLocal8Bit(::ptsname(m_master));
    // Raw, so the codes pass as the reader sends them.
    const int escravo = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    // On Linux, opening and closing this end also makes the master report a hang-up until the
    // station opens it, which fechado relies on.
    if (escravo >= 0) {
        termios t{};
        ::tcgetattr(escravo, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(escravo, TCSANOW, &t);
        ::close(escravo);
    }
    // A link left by an earlier run would make QFile::link fail.
    QFile::remove(m_link);
    if (!QFile::link(caminho, m_link)) {
        ::close(m_master);
        m_master = -1;
    }
}

LeitorSerial::~LeitorSerial() {
    if (m_master >= 0) {
        ::close(m_master);
        QFile::remove(m_link);
    }
}

bool LeitorSerial::fechado() const {
    pollfd p{m_master, POLLOUT, 0};
    return m_master < 0 || (::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP));
}

void LeitorSerial::esvaziaSeFechado() const {
    if (m_master >= 0 && fechado())
        ::tcflush(m_master, TCIOFLUSH);
}

void LeitorSerial::envia(const QByteArray& bytes) const {
    if (m_master < 0)
        return;
    esvazia();
    if (fechado()) {
        ::tcflush(m_master, TCIOFLUSH);
        return;
    }
    [[maybe_unused]] const ssize_t n =
        ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void LeitorSerial::esvazia() const {
    char buffer[256];
    // The master is non-blocking, so the read fails instead of waiting once nothing is left.
    while (m_master >= 0 && ::read(m_master, buffer, sizeof buffer) > 0) {
    }
}

} // namespace desossa::plant
