/*
 * Finds, tests and creates serial ports on a Unix-like system, and keeps their settings in an INI
 * file. Port names pass through caminhoDispositivo, which accepts Windows names, short device
 * names and full paths, so the test and the default port agree on what a name means. Saving and
 * loading share one path rule and one group name, and loading falls back to the values
 * novaPortaSerial sets.
 */
#include "SerialPorts.h"

#include <QDir>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSettings>
#include <algorithm>
#include <fcntl.h>
#include <initializer_list>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace desossa::devices {

// mkpath also succeeds when the folder already exists, so repeated calls return the same folder.
// Both results end in a slash.
QString PastaTemporaria() {
    const QString preferred = QDir::tempPath() + QStringLiteral("/MORVELLE/");
    if (QDir().mkpath(preferred))
        return preferred;
    const QString fallback = QStringLiteral("/tmp/KALDO/");
    QDir().mkpath(fallback);
    return fallback;
}

// Windows counts ports from 1 and Linux from 0: "COM3" becomes /dev/ttyS2, "ttyUSB0" becomes
// /dev/ttyUSB0, and a full path is returned as it is. Blank input stays empty instead of turning
// into "/dev/", which PortaSerialExiste relies on to reject it.
QString caminhoDispositivo(const QString& portName) {
    const QString name = portName.trimmed();
    static const QRegularExpression windows(QStringLiteral("^COM(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = windows.match(name);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (name.startsWith(QLatin1Char('/')) || name.isEmpty())
        return name;
    return QStringLiteral("/dev/") + name;
}

bool PortaSerialExiste(const QString& portName) {
    const QByteArray path = QFile::encodeName(caminhoDispositivo(portName));
    if (path.isEmpty())
        return false;
    // O_NONBLOCK avoids waiting for a carrier signal, O_NOCTTY keeps the port from becoming this
    // process's controlling terminal, and O_CLOEXEC keeps child programs from inheriting it.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Rules out plain files and other devices that open but are not terminals.
    bool usable = ::isatty(fd) == 1;
    // A program that opened it (serial ports of Qt among them) marks it
    // exclusive; the superuser would get through that mark, so ask for it.
    int exclusive = 0;
    if (usable && ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0)
        usable = false;
    ::close(fd);
    return usable;
}

// Gives full device paths, which caminhoDispositivo leaves unchanged. The order is by text, so
// /dev/ttyS10 comes before /dev/ttyS2.
QStringList portasSeriaisDoSistema() {
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports)
        names << info.systemLocation();
    std::sort(names.begin(), names.end());
    return names;
}

// The port is configured but not opened, and belongs to parent, which deletes it.
QSerialPort* novaPortaSerial(QObject* parent) {
    auto* port = new QSerialPort(parent);
    port->setPortName(caminhoDispositivo(QStringLiteral("COM1")));
    port->setBaudRate(QSerialPort::Baud9600);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    return port;
}

namespace {

// A blank folder means the temporary one; QDir::filePath adds a separator only where needed.
QString settingsPath(const QString& folder, const QString& fileName) {
    const QString dir = folder.trimmed().isEmpty() ? PastaTemporaria() : folder;
    return QDir(dir).filePath(fileName);
}

constexpr auto kGroup = "Porta";

} // namespace

// Enum settings are stored as Qt's own numbers, not as counts: one and a half stop bits is saved
// as 3. The loader's lists of valid values must match them.
void GravaConfiguracaoPorta(const QSerialPort& port, const QString& folder,
                            const QString& fileName) {
    QSettings ini(settingsPath(folder, fileName), QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kGroup));
    ini.setValue(QStringLiteral("Nome"), port.portName());
    ini.setValue(QStringLiteral("Velocidade"), port.baudRate());
    ini.setValue(QStringLiteral("BitsDados"), static_cast<int>(port.dataBits()));
    ini.setValue(QStringLiteral("BitsParada"), static_cast<int>(port.stopBits()));
    ini.setValue(QStringLiteral("Paridade"), static_cast<int>(port.parity()));
    ini.setValue(QStringLiteral("ControleFluxo"), static_cast<int>(port.flowControl()));
    ini.endGroup();
    // Writes the file now, so a reader that opens it next sees the new values.
    ini.sync();
}

// Returns false and leaves the port untouched when the file or its Nome entry is missing.
// Otherwise each setting is checked separately, so one bad value does not discard the others.
bool CarregaConfiguracaoPorta(QSerialPort& port, const QString& folder, const QString& fileName) {
    QSettings ini(settingsPath(folder, fileName), QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kGroup));
    if (!ini.contains(QStringLiteral("Nome")))
        return false;
    // A hand-edited file with values the port does not know keeps the defaults.
    auto read = [&ini](const char* key, int fallback, std::initializer_list<int> valid) {
        // Text that is not a number becomes 0 and is checked like any other value: BitsDados=9 or
        // "abc" both end as 8.
        const int v = ini.value(QLatin1String(key), fallback).toInt();
        return std::find(valid.begin(), valid.end(), v) != valid.end() ? v : fallback;
    };
    port.setPortName(ini.value(QStringLiteral("Nome")).toString());
    const int baud = ini.value(QStringLiteral("Velocidade"), 9600).toInt();
    // The speed is checked only for being positive, not against a list, so unusual rates are kept.
    port.setBaudRate(baud > 0 ? baud : 9600);
    port.setDataBits(static_cast<QSerialPort::DataBits>(read("BitsDados", 8, {5, 6, 7, 8})));
    port.setStopBits(static_cast<QSerialPort::StopBits>(read("BitsParada", 1, {1, 2, 3})));
    // The list skips 1 because Qt's Parity enum has no such value.
    port.setParity(static_cast<QSerialPort::Parity>(read("Paridade", 0, {0, 2, 3, 4, 5})));
    port.setFlowControl(static_cast<QSerialPort::FlowControl>(read("ControleFluxo", 0, {0, 1, 2})));
    return true;
}

} // namespace desossa::devices
