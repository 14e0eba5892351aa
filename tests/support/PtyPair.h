#pragma once

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <fcntl.h>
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

private:
    int m_master = -1;
    QString m_path;
};

} // namespace desossa::test
