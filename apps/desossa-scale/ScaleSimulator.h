#pragma once

#include "ScaleScript.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

class QTcpServer;
class QSocketNotifier;

namespace desossa::scale {

// Where the simulated scale's bytes go.
class ReadingOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void send(const QByteArray& bytes) = 0;
    // Gives bytes still queued a chance to leave before the end.
    virtual void finish() {}
};

// A TCP server that sends every reading to every connected client, the way a
// network scale streams to whoever listens.
class TcpReadingServer : public ReadingOutput {
    Q_OBJECT
public:
    explicit TcpReadingServer(QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString& error);
    QString address() const; // HOST:PORT, the real port

    void send(const QByteArray& bytes) override;
    void finish() override;

signals:
    void clientConnected();

private:
    QTcpServer* server_;
};

// A pseudo-terminal in raw mode standing in for a serial scale: readings are
// written to the master; programs open the slave device like a serial port.
class PtyReadingDevice : public ReadingOutput {
    Q_OBJECT
public:
    explicit PtyReadingDevice(QObject* parent = nullptr);
    ~PtyReadingDevice() override;

    // With a link path, a symlink to the device is made there (and removed
    // again by the destructor).
    bool open(const QString& linkPath, QString& error);
    QString devicePath() const { return device_; }

    void send(const QByteArray& bytes) override;

private:
    void close();

    int master_ = -1;
    int slave_ = -1;
    QString device_;
    QString link_;
    QSocketNotifier* input_ = nullptr;
};

// Plays a script into an output: one reading per interval, pauses as written,
// nothing more after a silence.
class ScaleSimulator : public QObject {
    Q_OBJECT
public:
    ScaleSimulator(ScriptPlayer player, int intervalMs, ReadingOutput* output,
                   QObject* parent = nullptr);

    void start();

signals:
    void finished(); // the script ended (never with a loop or a silence)

private:
    void step();

    ScriptPlayer player_;
    int interval_;
    ReadingOutput* output_;
    QTimer timer_;
};

} // namespace desossa::scale
