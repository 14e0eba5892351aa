#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace desossa::labels {

// Where a printer port text leads on this system.
struct DestinoPorta {
    enum class Tipo {
        Spooler,     // a raw job to the spooler queue whose name holds `fragmento`
        TextoPadrao, // the spooler's default destination, as a text job
        Rede,        // a network label printer's raw port
        Arquivo,     // a device or a file
    };
    Tipo tipo = Tipo::Arquivo;
    QString caminho;   // Arquivo: the path; Rede: the host
    quint16 porta = 0; // Rede
    QString fragmento; // Spooler
};

// The port rules. "GENERIC" (any case) goes to the spooler when `generic`
// says this operation knows it; "TSPRN" (exact), and "PRN" (exact) when
// `prnNoPadrao`, to the default destination; "host:9100" or
// "socket://host:9100" to a network printer; COMn to /dev/ttyS(n-1); LPTn to
// the n-th line printer (/dev/lp(n-1), else /dev/usb/lp(n-1)); any other text
// is a device or file path.
DestinoPorta resolvePorta(const QString& porta, bool generic, bool prnNoPadrao);

// A port opened for writing from the start: what is written reaches the
// device, file or printer when it is closed (a spooler text job is one job).
// Every failure throws desossa::Error with the system's reason.
class SaidaPorta {
public:
    virtual ~SaidaPorta() = default;
    virtual void escreve(const QByteArray& bytes) = 0;
    virtual void fecha() = 0;

    static std::unique_ptr<SaidaPorta> abre(const DestinoPorta& destino);
};

// Sends one label text (UTF-8, then CR LF) to a port; a text of blanks sends
// nothing. Fails with "Problemas ao abrir conexão com a porta PORT da
// impressora !". `unicode` is passed along by the callers and does not change
// how the text goes.
void enviarImpressora(const QString& texto, const QString& porta, bool unicode = false);

// One raw job with the text's UTF-8 bytes to the first spooler queue whose
// name holds the fragment (any case); without one, to the queue chosen last,
// at first the default. Spooler failures end the job silently.
void enviarSpoolerRaw(const QString& fragmento, const QByteArray& bytes);

// Prints a label file through a port: its lines joined (Latin-1, the label
// files' code page) and one line end. The messages go to `mensagem`; true
// when the file could not be printed.
bool imprimirArquivoPorta(const QString& arquivo, const QString& porta,
                          const std::function<void(const QString&)>& mensagem);

} // namespace desossa::labels
