#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

namespace desossa::devices {

// Cuts a device's byte stream into packets: from the start text (when set) to
// the stop text (when set) or to `size` bytes (when set); with none of them,
// whatever arrived at once is a packet. Start and stop texts stay inside the
// packet when includeStrings is on. Bytes are single-byte text (Latin-1).
class FrameSplitter : public QObject {
    Q_OBJECT
public:
    explicit FrameSplitter(QObject* parent = nullptr);

    // Listens to the device's readyRead; nullptr detaches. Pending input of a
    // previous device is dropped.
    void setDevice(QIODevice* device);
    QIODevice* device() const { return m_device; }

    void setStartString(const QString& text);
    void setStopString(const QString& text);
    void setSize(int size) { m_size = size; }
    void setIncludeStrings(bool include) { m_include = include; }
    QString startString() const { return QString::fromLatin1(m_start); }
    QString stopString() const { return QString::fromLatin1(m_stop); }

    // Input as if it came from the device.
    void feed(const QByteArray& bytes);
    void clear() { m_buffer.clear(); }

signals:
    void packet(const QString& text);

private:
    void readDevice();
    bool takePacket(QByteArray& out);

    QPointer<QIODevice> m_device;
    QMetaObject::Connection m_connection;
    QByteArray m_start;
    QByteArray m_stop;
    QByteArray m_buffer;
    int m_size = 0;
    bool m_include = true;
};

} // namespace desossa::devices
