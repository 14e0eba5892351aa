/*
 * Collects bytes from a device in one buffer and emits a packet signal for each complete packet.
 * Data enters through readDevice or directly through feed, which appends it and calls takePacket
 * until no whole packet is left. An incomplete packet stays in the buffer for the next call, so
 * packets may arrive in pieces.
 */
#include "FrameSplitter.h"

#include <QIODevice>

namespace desossa::devices {

namespace {

// A device that never sends a stop text must not grow the buffer for ever.
constexpr qsizetype kMaxBuffer = 64 * 1024;

} // namespace

FrameSplitter::FrameSplitter(QObject* parent)
    : QObject(parent) {}

void FrameSplitter::setDevice(QIODevice* device) {
    // Setting the same device again keeps the connection and the partial packet.
    if (m_device == device)
        return;
    disconnect(m_connection);
    m_buffer.clear();
    m_device = device;
    if (device)
        m_connection = connect(device, &QIODevice::readyRead, this, &FrameSplitter::readDevice);
}

void FrameSplitter::setStartString(const QString& text) {
    m_start = text.toLatin1();
}

void FrameSplitter::setStopString(const QString& text) {
    m_stop = text.toLatin1();
}

void FrameSplitter::readDevice() {
    if (m_device)
        feed(m_device->readAll());
}

void FrameSplitter::feed(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    if (m_start.isEmpty() && m_stop.isEmpty() && m_size <= 0) {
        emit packet(QString::fromLatin1(bytes));
        return;
    }
    m_buffer += bytes;
    QByteArray out;
    while (takePacket(out))
        emit packet(QString::fromLatin1(out));
    // Drops the oldest bytes and keeps the newest 64 KiB.
    if (m_buffer.size() > kMaxBuffer)
        m_buffer.remove(0, m_buffer.size() - kMaxBuffer);
}

bool FrameSplitter::takePacket(QByteArray& out) {
    qsizetype begin = 0;
    if (!m_start.isEmpty()) {
        begin = m_buffer.indexOf(m_start);
        if (begin < 0) {
            // Keep a tail that may be the start of a split start text.
            m_buffer = m_buffer.right(m_start.size() - 1);
            return false;
        }
        // Noise before the start text is discarded, so the packet now begins at index 0.
        m_buffer.remove(0, begin);
        begin = 0;
    }
    const qsizetype bodyFrom = m_start.size();
    qsizetype end = -1; // one past the packet
    qsizetype bodyTo = -1;
    if (!m_stop.isEmpty()) {
        const qsizetype stop = m_buffer.indexOf(m_stop, bodyFrom);
        if (stop >= 0) {
            bodyTo = stop;
            end = stop + m_stop.size();
        }
    }
    // The size counts only the body: with a one-byte start text and size 5, six bytes are needed.
    // A stop text already found takes precedence over it.
    if (end < 0 && m_size > 0 && m_buffer.size() >= bodyFrom + m_size) {
        bodyTo = bodyFrom + m_size;
        end = bodyTo;
    }
    if (end < 0 && !m_start.isEmpty() && m_stop.isEmpty() && m_size <= 0) {
        // Start text alone: a packet runs up to the next start text.
        const qsizetype next = m_buffer.indexOf(m_start, bodyFrom);
        if (next >= 0) {
            bodyTo = next;
            end = next;
        }
    }
    if (end < 0)
        return false;
    out = m_include ? m_buffer.left(end) : m_buffer.mid(bodyFrom, bodyTo - bodyFrom);
    // Removes the stop text as well, even when it was left out of the packet.
    m_buffer.remove(0, end);
    return true;
}

} // namespace desossa::devices
