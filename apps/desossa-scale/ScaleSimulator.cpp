/*
 * Paces a script in real time and delivers its bytes over TCP or a pseudo-terminal. ScaleSimulator
 * asks its ScriptPlayer for one emission per step, hands the bytes to a ReadingOutput it does not
 * own, and arms a single-shot timer for the next step, so it needs a running Qt event loop. The
 * output has to be listening or open before the simulator starts. When the player has nothing
 * left, finish() runs before finished() is emitted, so queued bytes can still leave before the
 * owner tears things down.
 */
#include "ScaleSimulator.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace desossa::scale {

TcpReadingServer::TcpReadingServer(QObject* parent)
    : ReadingOutput(parent)
    , server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop. The sockets stay
        // children of server_, and that is the client list send() and finish() walk.
        while (QTcpSocket* client = server_->nextPendingConnection()) {
            // A scale ignores what the station says to it.
            connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
            // Takes the client off that list; deferred because the socket is still emitting this
            // signal.
            connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            emit clientConnected();
        }
    });
}

bool TcpReadingServer::listen(const QHostAddress& address, quint16 port, QString& error) {
    if (!server_->listen(address, port)) {
        error = server_->errorString();
        return false;
    }
    return true;
}

QString TcpReadingServer::address() const {
    const QHostAddress host = server_->serverAddress();
    // Brackets keep the colons of an IPv6 address apart from the port: ::1 and 4001 give
    // [::1]:4001.
    const QString text = host.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(host.toString())
                             : host.toString();
    return QStringLiteral("%1:%2").arg(text).arg(server_->serverPort());
}

void TcpReadingServer::send(const QByteArray& bytes) {
    for (QTcpSocket* client : server_->findChildren<QTcpSocket*>()) {
        // A client that is closing remains a child until its deferred deletion runs.
        if (client->state() == QAbstractSocket::ConnectedState)
            client->write(bytes);
    }
}

void TcpReadingServer::finish() {
    for (QTcpSocket* client : server_->findChildren<QTcpSocket*>()) {
        if (client->state() != QAbstractSocket::ConnectedState)
            continue;
        // Blocks for up to a second per client, since the event loop may be about to stop.
        if (client->bytesToWrite() > 0)
            client->waitForBytesWritten(1000);
        client->disconnectFromHost();
    }
}

PtyReadingDevice::PtyReadingDevice(QObject* parent)
    : ReadingOutput(parent) {}

PtyReadingDevice::~PtyReadingDevice() {
    close();
}

bool PtyReadingDevice::open(const QString& linkPath, QString& error) {
    // The errno text is taken before close(), whose system calls could overwrite it.
    const auto fail = [this, &error](const QString& what) {
        error = QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
        close();
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        return fail(QStringLiteral("cannot create a pseudo-terminal"));
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return fail(QStringLiteral("cannot unlock the pseudo-terminal"));
    const char* name = ::ptsname(master_);
    if (!name)
        return fail(QStringLiteral("cannot name the pseudo-terminal"));
    device_ = QString::fromLocal8Bit(name);

    // Our own slave descriptor keeps the line settings: the last close of a
    // slave resets them, and readers come and go.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0)
        return fail(QStringLiteral("cannot open %1").arg(device_));
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
        return fail(QStringLiteral("cannot read the settings of %1").arg(device_));
    ::cfmakeraw(&tio);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
        return fail(QStringLiteral("cannot set %1 to raw mode").arg(device_));
    // Non-blocking mode lets the drain loop below stop when no input is left, and lets send()
    // notice a full line instead of hanging.
    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail(QStringLiteral("cannot make the pseudo-terminal non-blocking"));

    // Whatever a reader writes to the scale is dropped.
    input_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, [this] {
        char buffer[256];
        while (::read(master_, buffer, sizeof buffer) > 0) {
        }
    });

    if (!linkPath.isEmpty()) {
        const QFileInfo existing(linkPath);
        // A link left behind by a simulator that was killed is replaced; any
        // other file is not ours to remove.
        if (existing.isSymLink()) {
            if (!QFile::remove(linkPath)) {
                // fail() reports errno, which QFile::remove() does not promise to set.
                errno = EEXIST;
                return fail(QStringLiteral("cannot replace %1").arg(linkPath));
            }
        } else if (existing.exists()) {
            errno = EEXIST;
            return fail(QStringLiteral("cannot link %1").arg(linkPath));
        }
        if (::symlink(name, QFile::encodeName(linkPath).constData()) != 0)
            return fail(QStringLiteral("cannot link %1").arg(linkPath));
        // Recorded only once the link exists, so a failed open() never removes someone else's
        // file.
        link_ = linkPath;
    }
    return true;
}

void PtyReadingDevice::send(const QByteArray& bytes) {
    if (master_ < 0)
        return;
    qsizetype done = 0;
    // One flush per call: if the line is still full afterwards, the rest of the bytes is dropped.
    bool flushed = false;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && !flushed) {
            // Nobody reads the line: drop the backlog, as a serial line would
            // have lost it, and keep the newest readings.
            ::tcflush(slave_, TCIFLUSH);
            flushed = true;
        } else {
            return;
        }
    }
}

void PtyReadingDevice::close() {
    if (!link_.isEmpty()) {
        // Another simulator may have replaced the link meanwhile; then it stays.
        if (QFileInfo(link_).symLinkTarget() == device_)
            QFile::remove(link_);
        link_.clear();
    }
    if (input_)
        input_->setEnabled(false); // before its descriptor goes
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // Makes a second call harmless, as when the destructor follows a failed open().
    slave_ = master_ = -1;
}

ScaleSimulator::ScaleSimulator(ScriptPlayer player, int intervalMs, ReadingOutput* output,
                               QObject* parent)
    : QObject(parent)
    , player_(std::move(player))
    , interval_(intervalMs)
    , output_(output) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ScaleSimulator::step);
}

// Call once: the first step is taken immediately, and another call would advance the script off
// schedule.
void ScaleSimulator::start() {
    step();
}

void ScaleSimulator::step() {
    const auto emission = player_.next();
    if (!emission) {
        output_->finish();
        emit finished();
        return;
    }
    switch (emission->kind) {
    case Emission::Kind::Send:
        output_->send(emission->bytes);
        timer_.start(interval_);
        break;
    case Emission::Kind::Pause:
        // A pause adds to the interval already waited after a reading: 200 ms and a pause of 1000
        // put 1200 ms between two readings.
        timer_.start(emission->ms);
        break;
    case Emission::Kind::Silence:
        break; // the link stays up, the scale says nothing more
    }
}

} // namespace desossa::scale
