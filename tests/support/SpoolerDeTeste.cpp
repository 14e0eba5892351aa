/*
 * Starts a CUPS scheduler through a helper script, points libcups at the socket the script prints,
 * and reads what each queue delivered from a file in the scheduler's folder. A failed start leaves
 * the socket empty, which ok() reports. The waiting methods poll every 20 ms until a deadline.
 */
#include "SpoolerDeTeste.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

namespace desossa::test {

namespace {

QString script() {
    return QStringLiteral(DESOSSA_SOURCE_DIR "/scripts/cupsd-private");
}

} // namespace

SpoolerDeTeste::SpoolerDeTeste(const QStringList& filas) {
    // A short folder: the scheduler's socket path has a length limit.
    QTemporaryDir dir(QStringLiteral("/tmp/desossa-cups-XXXXXX"));
    // The scheduler keeps working in this folder after the constructor returns, and the stop
    // command needs its path again.
    dir.setAutoRemove(false);
    m_dir = dir.path();
    QProcess p;
    p.start(script(), QStringList{QStringLiteral("start"), m_dir} + filas);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("cupsd-private: %s%s", p.readAllStandardOutput().constData(),
                 p.readAllStandardError().constData());
        return;
    }
    m_socket = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    // cupsSetServer() below acts on the calling thread only; the variable serves other threads and
    // child processes.
    qputenv("CUPS_SERVER", m_socket.toLocal8Bit());
    cupsSetServer(m_socket.toLocal8Bit().constData());
}

SpoolerDeTeste::~SpoolerDeTeste() {
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
    QProcess p;
    p.start(script(), {QStringLiteral("stop"), m_dir});
    p.waitForFinished(30000);
}

QByteArray SpoolerDeTeste::entregue(const QString& fila) const {
    QFile f(m_dir + QStringLiteral("/out/") + fila + QStringLiteral(".prn"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray SpoolerDeTeste::espera(const QString& fila, int bytes, int ms) const {
    const QDeadlineTimer prazo(ms);
    QByteArray atual = entregue(fila);
    while (atual.size() < bytes && !prazo.hasExpired()) {
        QThread::msleep(20);
        QCoreApplication::processEvents();
        atual = entregue(fila);
    }
    // After a timeout this is the partial output, so the caller has to check its size.
    return atual;
}

bool SpoolerDeTeste::ocioso(int ms) const {
    const QDeadlineTimer prazo(ms);
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, jobs);
        if (n <= 0)
            return true;
        if (prazo.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

} // namespace desossa::test
