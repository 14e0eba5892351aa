#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace desossa::plant {

// The station's floor scale as the chaos operator plays it: a TCP scale the
// station connects to, each reading written when the operator's step says so
// ("S 012345 kg\r\n", the demo station's format).
class BalancaDoOperador : public QObject {
    Q_OBJECT
public:
    explicit BalancaDoOperador(QObject* parent = nullptr);
    ~BalancaDoOperador() override;

    bool escuta(quint16 porta);

    // Readings of a weight: settled or moving.
    void envia(double peso, bool estavel, int vezes);
    // Bytes as they are (noise, a frame cut in two).
    void enviaBruto(const QByteArray& bytes);
    static QByteArray leitura(double peso, bool estavel);

private:
    QTcpServer* m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
};

// A serial barcode reader: a pseudo-terminal whose other end the station
// opens through a fixed path (a symbolic link the station's row names).
class LeitorSerial {
public:
    explicit LeitorSerial(const QString& link);
    ~LeitorSerial();
    LeitorSerial(const LeitorSerial&) = delete;
    LeitorSerial& operator=(const LeitorSerial&) = delete;

    bool ok() const { return m_master >= 0; }
    void envia(const QByteArray& bytes) const;
    // What the station wrote back (feedback), discarded.
    void esvazia() const;
    // A reader's codes are lost while nobody has its port open: what waits
    // in the terminal then is thrown away, as a closed serial port would.
    void esvaziaSeFechado() const;
    bool fechado() const;

private:
    int m_master = -1;
    QString m_link;
};

} // namespace desossa::plant
