#pragma once

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace desossa::test {

// A pseudo-terminal standing in for a serial device: the module opens
// path(); the test plays the device on the master side.
class PtyPair {
public:
    PtyPair() {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        // Raw, so bytes pass unchanged in both directions.
        const int slave = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (slave >= 0) {
            termios t{};
            ::tcgetattr(slave, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
            ::close(slave);
        }
    }
    ~PtyPair() {
        if (m_master >= 0)
            ::close(m_master);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return m_master >= 0 && !m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    // What the device sends.
    bool send(const QByteArray& bytes) const {
        return ::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size()))
               == bytes.size();
    }

    // What the station wrote to the device so far (nothing when it wrote
    // nothing); never waits.
    QByteArray received() const {
        QByteArray out;
        pollfd p{m_master, POLLIN, 0};
        char buffer[256];
        while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, n);
        }
        return out;
    }

private:
    int m_master = -1;
    QString m_path;
};

} // namespace desossa::test
