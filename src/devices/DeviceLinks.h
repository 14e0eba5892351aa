#pragma once

#include "PeripheralParametrization.h"

#include <QStringList>

class QObject;
class QSerialPort;
class QTcpSocket;

namespace desossa::devices {

class FrameSplitter;
class TBalanca;

// The name of the local file that remembers the last serial port closed.
inline constexpr auto kPortIni = "PORT.INI";

// Opens a scale link: a serial port (true when it opened) or a TCP client
// (connection goes on in the background; always false, see
// AguardaConexaoBalanca). Failures are shown as warnings.
bool AbrePortaBalanca(QObject* device, const TParametrizacaoPeriferico& p);
// Opens the barcode reader's serial port with its frame splitter.
bool AbrePortaLeitor(QObject* device, FrameSplitter& splitter, const TParametrizacaoPeriferico& p);
// Closes a serial port (remembering its settings in PORT.INI when it was
// open) or a TCP client; anything else is left alone.
void FechaPorta(QObject* device);
// Gives a TCP scale about 600 ms to connect; warns when it did not.
bool AguardaConexaoBalanca(QTcpSocket& client);
// When the scale item asks for it, finds the port its scale answers on:
// first the port's current name, then `candidates` in order (at most 20).
// A newly found port is written to the scale item on the server.
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico& p, QSerialPort& port,
                               const QStringList& candidates);
void DetectaPortaSerialBalanca(const TParametrizacaoPeriferico& p, QSerialPort& port);

// The scale's settings the generic parser works with.
void AplicaParametrosBalanca(TBalanca& parser, const TParametrizacaoPeriferico& p);
// A scale frame starts and ends with one character each (none when 0); the
// frame keeps them.
void ajustaTextosQuadro(FrameSplitter& splitter, const TParametrizacaoPeriferico& p);

} // namespace desossa::devices
