#pragma once

#include <QObject>
#include <QString>

namespace desossa::devices {

// Where the device layer's warnings go: it shows no windows of its own. The
// station shows them to the operator, desossa-scale prints them.
class Avisos : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void avisa(const QString& texto, const QString& titulo = QStringLiteral("Atenção")) {
        emit aviso(texto, titulo);
    }

signals:
    void aviso(const QString& texto, const QString& titulo);
};

// The process's one instance; never destroyed.
Avisos& avisos();

} // namespace desossa::devices
