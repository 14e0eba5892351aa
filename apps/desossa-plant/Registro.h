#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace desossa::plant {

// A station's log of the day: one JSON line per event, with the time since
// the station started ("t", ms) and the wall clock ("relogio", ms since the
// epoch), appended so a station started again goes on in the same file.
class Registro {
public:
    explicit Registro(const QString& caminho)
        : m_arquivo(caminho) {
        m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append);
        m_relogio.start();
    }
    qint64 agora() const { return m_relogio.elapsed(); }
    void escreve(QJsonObject o) {
        o.insert(QStringLiteral("t"), agora());
        o.insert(QStringLiteral("relogio"), QDateTime::currentMSecsSinceEpoch());
        m_arquivo.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_arquivo.flush();
    }

private:
    QFile m_arquivo;
    QElapsedTimer m_relogio;
};

} // namespace desossa::plant
