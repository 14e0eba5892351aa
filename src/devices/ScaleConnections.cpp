/*
 * Keeps a weighing station linked to its selected scale and its barcode reader, turning raw bytes
 * from serial ports or a TCP socket into frame signals. At startup inicia reads the scale list,
 * loads the default scale's settings, opens the reader and builds the list of links; later choices
 * go through selecionaBalanca and then cmbBalancaClick, which attaches the scale without opening
 * it. ConectaBalanca with abrir true does the opening. parametroPeriferico is shared by these
 * steps and replaced by each load, so code that uses it depends on which load ran last.
 */
#include "ScaleConnections.h"

#include "DeviceLinks.h"
#include "FrameSplitter.h"
#include "SerialPorts.h"
#include "TBalanca.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpSocket>

namespace desossa::devices {

namespace {

// The station's scales, default first. INDICE is the position of the scale's
// link among the station's links: serial ports in name order, then the
// network scales (so serial positions match the list of links below).
const db::Statement qryBalanca{
    "qryBalanca",
    "WITH ITENS AS (\n"
    "       SELECT PBI.*,\n"
    "              COALESCE(PBI.PORTA, PBI.IP || COALESCE(':' || PBI.IP_PORTA, ''), '') CHAVE\n"
    "         FROM KALDO_PCP.PARAMETRO_BALANCA PB\n"
    "         JOIN KALDO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
    "           ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
    "        WHERE PB.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "          AND PB.ESTACAO = :NOME_ESTACAO),\n"
    "     CHAVES AS (\n"
    "       SELECT C.CHAVE, ROW_NUMBER() OVER (ORDER BY C.PORTA NULLS LAST, C.CHAVE) - 1 INDICE\n"
    "         FROM (SELECT DISTINCT PORTA, CHAVE FROM ITENS) C)\n"
    "SELECT I.DESCRICAO_BALANCA, B.ID_BALANCA, I.ID_PARAMETRO_BALANCA_ITEM, I.PORTA,\n"
    "       I.ID_PARAMETRO_BALANCA, K.INDICE, I.PADRAO\n"
    "  FROM ITENS I\n"
    "  JOIN CHAVES K ON K.CHAVE = I.CHAVE\n"
    "  LEFT JOIN KALDO_PCP.BALANCA B ON B.ID_BALANCA = I.ID_BALANCA\n"
    " ORDER BY COALESCE(I.PADRAO, 1) DESC, I.ID_PARAMETRO_BALANCA_ITEM"};

// One link per distinct port of the station's scales.
const db::Statement Q_PortasBalanca{
    "PortasBalanca", "SELECT ROW_NUMBER() OVER (ORDER BY PBI.PORTA) - 1 INDICE, PBI.PORTA,\n"
                     "       MIN(PBI.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM\n"
                     "  FROM KALDO_PCP.PARAMETRO_BALANCA PB\n"
                     "  JOIN KALDO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
                     "    ON PBI.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
                     " WHERE PB.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                     "   AND PB.ESTACAO = :NOME_ESTACAO\n"
                     " GROUP BY PBI.PORTA\n"
                     " ORDER BY PBI.PORTA"};

// Looks the connection up by name at each use, so no reference to it is held between calls.
db::Database& dataBase() {
    return db::Database::require(QStringLiteral("Data_Base"));
}

} // namespace

// A device unplugged while open (USB adapter pulled, scale switched off)
// leaves its port failing on every read: close it, so that the next
// connection finds it missing and says so, and the station goes on.
QSerialPort* ScaleConnections::watched(QSerialPort* port) {
    // The isOpen() test keeps an error reported on an already closed port from closing it again.
    // The port object itself survives, so its slot in m_lista stays valid and it can be reopened.
    connect(port, &QSerialPort::errorOccurred, this, [port](QSerialPort::SerialPortError error) {
        if ((error == QSerialPort::ResourceError || error == QSerialPort::ReadError)
            && port->isOpen())
            port->close();
    });
    return port;
}

// watched() may run in the initializer list because the QObject base is already built by then. The
// two serial splitters get no device here: the scale's is set in ConectaBalanca, while the TCP
// splitter stays on m_client for good.
ScaleConnections::ScaleConnections(TBalanca& parser, QObject* parent)
    : QObject(parent)
    , m_parser(parser)
    , m_splitter(new FrameSplitter(this))
    , m_client(new QTcpSocket(this))
    , m_tcpSplitter(new FrameSplitter(this))
    , m_readerPort(watched(novaPortaSerial(this)))
    , m_readerSplitter(new FrameSplitter(this)) {
    connect(m_splitter, &FrameSplitter::packet, this, &ScaleConnections::scaleFrame);
    connect(m_readerSplitter, &FrameSplitter::packet, this, &ScaleConnections::readerFrame);
    // A network converter sends a reading in as many segments as it likes,
    // or several in one: the scale's frame characters cut them, as on a
    // serial port.
    m_tcpSplitter->setDevice(m_client);
    connect(m_tcpSplitter, &FrameSplitter::packet, this, &ScaleConnections::scaleText);
    // Socket errors after opening are not the operator's concern: the station
    // goes on and the next opening tries again.
    connect(m_client, &QAbstractSocket::errorOccurred, this, [] {});
}

// The splitter lets go of its port before the ports are closed. The links are children of this
// object, so they still exist here and QObject deletes them after this body.
ScaleConnections::~ScaleConnections() {
    m_splitter->setDevice(nullptr);
    for (QObject* link : m_lista)
        FechaPorta(link);
    FechaPorta(m_client);
    if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
        FechaPorta(m_readerPort);
}

// The order matters: the list must be read before the selector is shown, since its state depends
// on the number of rows, and the reader must be opened before MontaListaBalancas, which overwrites
// parametroPeriferico while it looks at each port.
void ScaleConnections::inicia(int empresa, const QString& estacao, int modoEntrada) {
    m_empresa = empresa;
    m_estacao = estacao;
    abreListaBalancas();
    m_selected = 0;
    ExibeSeletorBalanca(modoEntrada);
    // The query sorts the default scale first, so front() is that scale; with no rows, item 0 asks
    // for the default one.
    const qlonglong item = m_rows.empty() ? 0 : m_rows.front().idItem;
    parametroPeriferico = CarregaParametrizacaoPeriferico(dataBase(), empresa, estacao, item);
    setFrameTexts();
    if (parametroPeriferico.TerminalSemPortaSerial == 0
        && parametroPeriferico.TipoLeitor == QLatin1String("S"))
        AbrePortaLeitor(m_readerPort, *m_readerSplitter, parametroPeriferico);
    MontaListaBalancas();
}

// Can be called again to refresh: the rows are replaced and the signal is sent even for an empty
// list. m_selected is not touched, so a caller that refreshes must choose the row again if the
// order may have changed.
void ScaleConnections::abreListaBalancas() {
    db::Query q(dataBase(), qryBalanca);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_empresa)
        .bind(QStringLiteral("NOME_ESTACAO"), m_estacao)
        .exec();
    m_rows.clear();
    while (q.next()) {
        // Columns are read by position, so this block must follow the column order of qryBalanca's
        // final SELECT.
        ScaleRow r;
        r.descricao = q.value(0).toString();
        // Kept as a QVariant because the LEFT JOIN gives null when the item has no matching
        // BALANCA row.
        r.idBalanca = q.value(1);
        r.idItem = q.value(2).toLongLong();
        r.porta = q.value(3).toString();
        r.idParametro = q.value(4).toLongLong();
        // A position in m_lista, not in m_rows. Rows on COM3, COM1 and COM1 get 1, 0 and 0, since
        // scales on one port share a link.
        r.indice = q.value(5).toInt();
        r.padrao = q.value(6).toInt();
        m_rows.push_back(r);
    }
    QStringList descricoes;
    for (const ScaleRow& r : m_rows)
        descricoes << r.descricao;
    emit listaBalancas(descricoes);
}

int ScaleConnections::balancaSelecionada() const {
    return m_selected;
}

void ScaleConnections::MontaListaBalancas() {
    if (m_listBuilt)
        return;
    // Set before the query so that a repeated call neither appends the links twice nor repeats the
    // warning, even when no scale was found.
    m_listBuilt = true;
    db::Query q(dataBase(), Q_PortasBalanca);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_empresa)
        .bind(QStringLiteral("NOME_ESTACAO"), m_estacao)
        .exec();
    if (q.isEmpty()) {
        emit aviso(QCoreApplication::translate(
            "ScaleConnections",
            "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
        return;
    }
    while (q.next()) {
        // The query names one item per port, the lowest id: items 4 and 7 on the same port are
        // represented by 4, whose settings decide whether the link is a serial port or a socket.
        parametroPeriferico = CarregaParametrizacaoPeriferico(
            dataBase(), m_empresa, m_estacao,
            q.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toLongLong());
        if (parametroPeriferico.balancaComunicacao == QLatin1String("S"))
            m_lista.push_back(watched(novaPortaSerial(this)));
        else if (parametroPeriferico.balancaComunicacao == QLatin1String("I"))
            m_lista.push_back(new QTcpSocket(this));
    }
}

void ScaleConnections::ExibeSeletorBalanca(int modoEntrada) {
    // Modes 0 and 3 show the selector; with a single scale it is visible but disabled.
    emit seletorBalanca(modoEntrada == 0 || modoEntrada == 3, m_rows.size() > 1);
}

void ScaleConnections::cmbBalancaClick(int permitirPesagemAutomatica) {
    // Detached first, so bytes from the previous scale are not cut and reported while the settings
    // change. When the terminal has no serial port, the early return below leaves it detached.
    m_splitter->setDevice(nullptr);
    // selecionaBalanca stores the row unchecked, so the range is tested here; a row outside the
    // list falls back to item 0, the default scale.
    const qlonglong item = m_selected >= 0 && m_selected < static_cast<int>(m_rows.size())
                               ? m_rows[static_cast<size_t>(m_selected)].idItem
                               : 0;
    parametroPeriferico = CarregaParametrizacaoPeriferico(dataBase(), m_empresa, m_estacao, item);
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        AplicaParametrosBalanca();
    // With abrir false a serial scale is only attached and leiturasSuspensas is emitted; opening
    // it takes a later call with abrir true.
    ConectaBalanca(parametroPeriferico, false);
    if (parametroPeriferico.protocoloBalancaPrix == 1)
        emit balancaPorPedido();
    else if (permitirPesagemAutomatica == 1)
        emit pesagemAutomaticaPermitida();
}

// Both splitters get the same texts, so a frame is cut alike whichever link the scale uses.
void ScaleConnections::setFrameTexts() {
    ajustaTextosQuadro(*m_splitter, parametroPeriferico);
    ajustaTextosQuadro(*m_tcpSplitter, parametroPeriferico);
}

// Serial and network links exclude each other: the serial branch closes the socket, and the
// network branch closes the serial port unless the wanted socket is already connected.
void ScaleConnections::ConectaBalanca(const TParametrizacaoPeriferico& p, bool abrir) {
    if (!abrir)
        emit leiturasSuspensas();
    if (p.balancaComunicacao == QLatin1String("S")) {
        FechaPorta(m_client);
        const int row = balancaSelecionada();
        const int indice = row >= 0 && row < static_cast<int>(m_rows.size())
                               ? m_rows[static_cast<size_t>(row)].indice
                               : 0;
        // A bad index or a slot holding a socket gives null; the splitter then has no device and
        // the opening below is skipped.
        QSerialPort* port = indice >= 0 && indice < static_cast<int>(m_lista.size())
                                ? qobject_cast<QSerialPort*>(m_lista[static_cast<size_t>(indice)])
                                : nullptr;
        m_comPort = port;
        m_splitter->setDevice(port);
        setFrameTexts();
        if (abrir && port) {
            AbrePortaBalanca(port, p);
            DetectaPortaSerialBalanca(p, *port);
        }
    } else if (p.balancaComunicacao == QLatin1String("I")) {
        setFrameTexts();
        // Connected to another network scale (the operator chose this one):
        // that link goes.
        const bool outra = m_client->state() != QAbstractSocket::UnconnectedState
                           && m_tcpAlvo != std::pair{p.balancaIP, p.balancaIpPorta};
        if (outra)
            FechaPorta(m_client);
        // The wanted scale is already connected, so even a call with abrir true keeps the link and
        // does not interrupt its readings.
        if (m_client->state() == QAbstractSocket::ConnectedState)
            return;
        if (m_comPort)
            FechaPorta(m_comPort);
        if (abrir) {
            // Drops a partial frame left from the earlier connection, which would otherwise be
            // joined to the first bytes of the new one. The target is recorded before opening so
            // that the next call can tell whether the scale changed.
            m_tcpSplitter->clear();
            m_tcpAlvo = {p.balancaIP, p.balancaIpPorta};
            AbrePortaBalanca(m_client, p);
            AguardaConexaoBalanca(*m_client);
        }
    }
}

void ScaleConnections::AplicaParametrosBalanca() {
    devices::AplicaParametrosBalanca(m_parser, parametroPeriferico);
}

} // namespace desossa::devices
