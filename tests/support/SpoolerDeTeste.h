#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace desossa::test {

// A private CUPS scheduler for one test (scripts/cupsd-private): raw queues
// that pass every job through into a file the test reads; the first queue is
// the default destination. The process's spooler client (libcups) talks to it
// while the object lives.
class SpoolerDeTeste {
public:
    explicit SpoolerDeTeste(const QStringList& filas = {QStringLiteral("Etiquetas"),
                                                        QStringLiteral("Generic-Label")});
    ~SpoolerDeTeste();
    SpoolerDeTeste(const SpoolerDeTeste&) = delete;
    SpoolerDeTeste& operator=(const SpoolerDeTeste&) = delete;

    bool ok() const { return !m_socket.isEmpty(); }
    // What the queue delivered so far.
    QByteArray entregue(const QString& fila) const;
    // Waits until the queue delivered at least `bytes` bytes; what it has.
    QByteArray espera(const QString& fila, int bytes, int ms = 10000) const;
    // Waits until every job the scheduler took is done.
    bool ocioso(int ms = 10000) const;

private:
    QString m_dir;
    QString m_socket;
};

} // namespace desossa::test
