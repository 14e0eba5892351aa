/*
 * Sends label data to a printer that is given as a port text. resolvePorta turns the text into a
 * destination: a spooler destination goes out as one raw job through enviarSpoolerRaw, and the
 * others are opened by SaidaPorta::abre as a file or device, a socket, or a text job for the
 * default queue. A stream is used in the order open, escreve, fecha, and data can wait in a buffer
 * until fecha, so success is known only when that returns. enviarImpressora reports stream
 * failures by throwing, imprimirArquivoPorta by messages and its result.
 */
#include "SaidaImpressora.h"

#include "db/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

#include <cups/cups.h>

#include <mutex>

namespace desossa::labels {

namespace {

// Limits of the blocking socket waits: 5 s to connect, then 10 s for each wait while data drains
// or the connection closes.
constexpr int kEsperaConexaoMs = 5000;
constexpr int kEsperaEscritaMs = 10000;
const char* const kNomeDocumento = "Spooler Document Name";

// The queue the last raw job went to; empty for the default destination.
QString& filaAtual() {
    static QString fila;
    return fila;
}
// Guards filaAtual, which enviarSpoolerRaw reads and changes under this lock.
std::mutex& travaFila() {
    static std::mutex m;
    return m;
}

// The spooler's queue whose name holds the fragment, any case.
QString filaComFragmento(const QString& fragmento) {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString achada;
    const QString procura = fragmento.toUpper();
    for (int i = 0; i < n; ++i) {
        const QString nome = QString::fromUtf8(dests[i].name);
        // The first match in the order CUPS lists the queues wins; an empty fragment would match
        // the first queue.
        if (nome.toUpper().contains(procura)) {
            achada = nome;
            break;
        }
    }
    // The name was copied into a QString above, so the list can be freed before returning.
    cupsFreeDests(n, dests);
    return achada;
}

// A null name asks CUPS for the default destination; the result is empty when there is none.
QString filaPadrao() {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest)
        return {};
    const QString nome = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return nome;
}

// One job of the given format; false when the spooler refused any step.
bool trabalho(const QString& fila, const char* formato, const QByteArray& bytes) {
    const QByteArray nome = fila.toUtf8();
    // CUPS gives a job number above 0 on success, and the later steps refer to the job by it.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), kNomeDocumento, 0, nullptr);
    if (job <= 0)
        return false;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, kNomeDocumento, formato, 1)
        != HTTP_STATUS_CONTINUE) {
        // The job already exists at this point; without the cancel it would stay in the queue with
        // no document.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, nome.constData(), job, 0);
        return false;
    }
    const bool escrito = bytes.isEmpty()
                         || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(),
                                                 static_cast<size_t>(bytes.size()))
                                == HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write, because this call ends the request and
    // fetches the server's answer. Empty data skips the write but still gets here.
    const bool terminado = cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) == IPP_STATUS_OK;
    return escrito && terminado;
}

// A port that is a path: a regular file or a device node.
class SaidaArquivo final : public SaidaPorta {
public:
    explicit SaidaArquivo(const QString& caminho)
        : m_arquivo(caminho) {
        // Rewritten from the start; a device is opened as it is.
        const QIODevice::OpenMode modo = QFileInfo(caminho).isFile() || !QFileInfo::exists(caminho)
                                             ? QIODevice::WriteOnly | QIODevice::Truncate
                                             : QIODevice::WriteOnly;
        if (!m_arquivo.open(modo))
            throw Error(m_arquivo.errorString());
    }
    void escreve(const QByteArray& bytes) override {
        if (m_arquivo.write(bytes) != bytes.size())
            throw Error(m_arquivo.errorString());
    }
    void fecha() override {
        // QFile buffers small writes, so an error such as a full disk may show only at this flush.
        if (!m_arquivo.flush())
            throw Error(m_arquivo.errorString());
        m_arquivo.close();
    }

private:
    QFile m_arquivo;
};

// A raw TCP connection to a printer; the constructor blocks until it is connected or the wait runs
// out.
class SaidaRede final : public SaidaPorta {
public:
    SaidaRede(const QString& host, quint16 porta) {
        m_socket.connectToHost(host, porta);
        if (!m_socket.waitForConnected(kEsperaConexaoMs))
            throw Error(m_socket.errorString());
    }
    void escreve(const QByteArray& bytes) override {
        // This only queues the bytes in the socket's buffer; fecha does the waiting.
        if (m_socket.write(bytes) != bytes.size())
            throw Error(m_socket.errorString());
    }
    void fecha() override {
        // The limit applies to each wait, not to the whole transfer, so a long job on a slow
        // printer goes on as long as some bytes leave within 10 s.
        while (m_socket.bytesToWrite() > 0) {
            if (!m_socket.waitForBytesWritten(kEsperaEscritaMs))
                throw Error(m_socket.errorString());
        }
        m_socket.disconnectFromHost();
        // The socket may already be unconnected after the call above, and then there is nothing to
        // wait for.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(kEsperaEscritaMs);
    }

private:
    QTcpSocket m_socket;
};

// The default destination as a text device: the lines written print as one
// text job when it is closed.
class SaidaTextoPadrao final : public SaidaPorta {
public:
    // The queue is fixed when the stream is opened, so a missing default printer fails here and
    // not at fecha.
    SaidaTextoPadrao()
        : m_fila(filaPadrao()) {
        if (m_fila.isEmpty())
            throw Error(QStringLiteral("Nenhuma impressora padrão."));
    }
    void escreve(const QByteArray& bytes) override { m_texto += bytes; }
    void fecha() override {
        if (!trabalho(m_fila, CUPS_FORMAT_TEXT, m_texto))
            throw Error(QString::fromUtf8(cupsLastErrorString()));
    }

private:
    QString m_fila;
    QByteArray m_texto;
};

} // namespace

// The checks run from the most specific form to the plain path, which takes whatever no earlier
// check claimed. The type is left at its default for devices and paths.
DestinoPorta resolvePorta(const QString& porta, bool generic, bool prnNoPadrao) {
    DestinoPorta d;
    if (generic && porta.toUpper() == u"GENERIC") {
        d.tipo = DestinoPorta::Tipo::Spooler;
        d.fragmento = QStringLiteral("Generic");
        return d;
    }
    // These names match in upper case only; PRN without prnNoPadrao falls through and is taken as
    // a path.
    if (porta == u"TSPRN" || (prnNoPadrao && porta == u"PRN")) {
        d.tipo = DestinoPorta::Tipo::TextoPadrao;
        return d;
    }
    static const QRegularExpression rede(
        QStringLiteral("^(?:socket://)?([A-Za-z0-9._-]+|\\[[0-9A-Fa-f:.]+\\]):(\\d{1,5})/?$"));
    if (const QRegularExpressionMatch m = rede.match(porta); m.hasMatch()) {
        const uint numero = m.captured(2).toUInt();
        // The pattern allows any five digits, so the range is checked here: "printer:9100" is host
        // and port, while "printer:70000" goes on to be a path.
        if (numero > 0 && numero <= 65535) {
            d.tipo = DestinoPorta::Tipo::Rede;
            d.caminho = m.captured(1).remove(u'[').remove(u']');
            d.porta = static_cast<quint16>(numero);
            return d;
        }
    }
    static const QRegularExpression dispositivo(QStringLiteral("^(COM|LPT)([1-9][0-9]?)$"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = dispositivo.match(porta); m.hasMatch()) {
        // Windows counts ports from 1 and the Linux devices from 0: COM1 becomes /dev/ttyS0 and
        // LPT2 becomes /dev/lp1, or /dev/usb/lp1 when only that one exists.
        const int n = m.captured(2).toInt() - 1;
        if (m.captured(1).toUpper() == u"COM") {
            d.caminho = QStringLiteral("/dev/ttyS%1").arg(n);
        } else {
            d.caminho = QStringLiteral("/dev/lp%1").arg(n);
            const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n);
            if (!QFileInfo::exists(d.caminho) && QFileInfo::exists(usb))
                d.caminho = usb;
        }
        return d;
    }
    d.caminho = porta;
    return d;
}

// A spooler destination has no stream; one from resolvePorta carries no path and so ends in the
// error below.
std::unique_ptr<SaidaPorta> SaidaPorta::abre(const DestinoPorta& destino) {
    switch (destino.tipo) {
    case DestinoPorta::Tipo::TextoPadrao:
        return std::make_unique<SaidaTextoPadrao>();
    case DestinoPorta::Tipo::Rede:
        return std::make_unique<SaidaRede>(destino.caminho, destino.porta);
    case DestinoPorta::Tipo::Arquivo:
    case DestinoPorta::Tipo::Spooler:
        break;
    }
    if (destino.caminho.trimmed().isEmpty())
        throw Error(QStringLiteral("Porta não informada."));
    return std::make_unique<SaidaArquivo>(destino.caminho);
}

void enviarSpoolerRaw(const QString& fragmento, const QByteArray& bytes) {
    // Held until the job is done, so raw jobs go out one after another and the remembered queue
    // cannot change in between.
    const std::lock_guard trava(travaFila());
    // When no queue holds the fragment, the queue of the last match is used again, and the default
    // one if there was no match yet.
    if (const QString achada = filaComFragmento(fragmento); !achada.isEmpty())
        filaAtual() = achada;
    const QString fila = filaAtual().isEmpty() ? filaPadrao() : filaAtual();
    if (fila.isEmpty())
        return;
    trabalho(fila, CUPS_FORMAT_RAW, bytes);
}

// Blank text prints nothing. The text goes out as UTF-8 whatever the flag says, and the line end
// is added on the stream path only.
void enviarImpressora(const QString& texto, const QString& porta, bool unicode) {
    Q_UNUSED(unicode)
    if (texto.trimmed().isEmpty())
        return;
    const DestinoPorta destino = resolvePorta(porta, true, false);
    if (destino.tipo == DestinoPorta::Tipo::Spooler) {
        enviarSpoolerRaw(destino.fragmento, texto.toUtf8());
        return;
    }
    // Opening, writing and closing all end in the same message, which names the port as the caller
    // gave it.
    try {
        std::unique_ptr<SaidaPorta> saida = SaidaPorta::abre(destino);
        saida->escreve(texto.toUtf8() + "\r\n");
        saida->fecha();
    } catch (const std::exception&) {
        throw Error(
            QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta));
    }
}

// Returns true on failure, the reverse of trabalho. A file that does not exist also gives true,
// but without a message.
bool imprimirArquivoPorta(const QString& arquivo, const QString& porta,
                          const std::function<void(const QString&)>& mensagem) {
    bool falhou = false;
    if (!QFile::exists(arquivo))
        return true;
    QString texto;
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            mensagem(
                QStringLiteral("Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo));
            falhou = true;
        } else {
            while (!f.atEnd()) {
                QByteArray linha = f.readLine();
                if (linha.isEmpty() && f.error() != QFileDevice::NoError) {
                    mensagem(QStringLiteral("Problemas ao ler o arquivo de impressão \"%1\"!")
                                 .arg(arquivo));
                    falhou = true;
                    break;
                }
                // Line ends are removed and the pieces joined, so the lines "AB" and "CD" are sent
                // as "ABCD".
                while (linha.endsWith('\n') || linha.endsWith('\r'))
                    linha.chop(1);
                texto += QString::fromLatin1(linha);
            }
        }
    }
    // Text read before a read error is still printed; falhou carries the error to the result.
    if (texto.isEmpty())
        return falhou;
    const DestinoPorta destino = resolvePorta(porta, true, true);
    if (destino.tipo == DestinoPorta::Tipo::Spooler) {
        enviarSpoolerRaw(porta, texto.toUtf8());
        return falhou;
    }
    std::unique_ptr<SaidaPorta> saida;
    try {
        saida = SaidaPorta::abre(destino);
    } catch (const std::exception&) {
        mensagem(QStringLiteral("Problemas ao abrir a porta %1 da impressora !").arg(porta));
        return true;
    }
    try {
        // Latin-1 maps each byte to one character and back, so a stream gets the file's bytes
        // unchanged apart from the line ends.
        saida->escreve(texto.toLatin1() + "\r\n");
    } catch (const std::exception&) {
        mensagem(QStringLiteral("Problemas ao enviar dados para a impressora !"));
        falhou = true;
    }
    // Closing is tried even after a failed write, so one call can give both messages.
    try {
        saida->fecha();
    } catch (const std::exception&) {
        mensagem(QStringLiteral("Problemas ao fechar a conexão com a impressora !"));
        falhou = true;
    }
    return falhou;
}

} // namespace desossa::labels
