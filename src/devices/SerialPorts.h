#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

class QObject;

namespace desossa::devices {

// The folder of the station's local device files ("PORT.INI"), with a
// trailing separator; created when missing.
QString PastaTemporaria();

// The device path of a port name as the plant writes it: "/dev/ttyUSB0" and
// "ttyUSB0" name the same device; a Windows name "COMn" is /dev/ttyS(n-1).
QString caminhoDispositivo(const QString& portName);

// True when the device can be opened for reading and writing right now: it
// exists, is a terminal, and no program holds it exclusively. Nothing is kept
// open.
bool PortaSerialExiste(const QString& portName);

// The serial devices the system lists, in name order (for auto-detection).
QStringList portasSeriaisDoSistema();

// A serial port with the stations' defaults: 9600 baud, 8 data bits, no
// parity, one stop bit, no flow control, "COM1".
QSerialPort* novaPortaSerial(QObject* parent);

// The port's six basic settings kept in folder + fileName (an empty folder is
// PastaTemporaria()). Failures are ignored: the file is a convenience.
void GravaConfiguracaoPorta(const QSerialPort& port, const QString& folder,
                            const QString& fileName);
// Reads them back into the port; false when the file holds none.
bool CarregaConfiguracaoPorta(QSerialPort& port, const QString& folder, const QString& fileName);

} // namespace desossa::devices
