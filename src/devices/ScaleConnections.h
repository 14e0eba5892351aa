#pragma once

#include "PeripheralParametrization.h"

#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QTcpSocket;

namespace desossa::devices {

class FrameSplitter;
class TBalanca;

// The weighing station's scales and barcode reader: which scales the station
// has, which one is selected, and the open links to them. Frames, the scale
// list, what the selector and the automatic weighing box should show, and
// warnings are handed on through signals; showing them is the station's
// business.
class ScaleConnections : public QObject {
    Q_OBJECT
public:
    // One row of the station's scale list (qryBalanca).
    struct ScaleRow {
        QString descricao;
        QVariant idBalanca;
        qlonglong idItem = 0;
        QString porta;
        qlonglong idParametro = 0;
        int indice = 0;
        int padrao = 0;
    };

    explicit ScaleConnections(TBalanca& parser, QObject* parent = nullptr);
    ~ScaleConnections() override;

    // The start of the station up to the list of links: scale list, selector,
    // the default scale's parametrization, frame texts, the serial reader.
    void inicia(int empresa, const QString& estacao, int modoEntrada);

    void abreListaBalancas(); // qryBalanca
    void MontaListaBalancas();
    void ExibeSeletorBalanca(int modoEntrada);
    // The row of the scale list chosen (the first after the list is read).
    void selecionaBalanca(int row) { m_selected = row; }
    // The operator picked a scale (or the entry mode changed).
    void cmbBalancaClick(int permitirPesagemAutomatica);
    void ConectaBalanca(const TParametrizacaoPeriferico& p, bool abrir);
    void AplicaParametrosBalanca();

    const std::vector<ScaleRow>& balancas() const { return m_rows; }
    int balancaSelecionada() const;
    const std::vector<QObject*>& listaDeBalancas() const { return m_lista; }

    TParametrizacaoPeriferico parametroPeriferico;

    FrameSplitter* ComDataPacketBalanca() const { return m_splitter; }
    // Frames of the TCP scale, cut by the same frame characters.
    FrameSplitter* DataPacketClienteBalanca() const { return m_tcpSplitter; }
    QSerialPort* ComPortBalanca() const { return m_comPort; }
    QTcpSocket* ssClientBalanca() const { return m_client; }
    QSerialPort* ComPortLeitor() const { return m_readerPort; }
    FrameSplitter* DataPacketLeitor() const { return m_readerSplitter; }

signals:
    // The scale list was read: one description per scale, default first.
    void listaBalancas(const QStringList& descricoes);
    // The scale selector and its label: shown in the scale modes, usable
    // with more than one scale.
    void seletorBalanca(bool visivel, bool habilitado);
    // The chosen scale confirms each weighing itself (Prix: waiting for its
    // weight, no automatic weighing box), or allows automatic weighing.
    void balancaPorPedido();
    void pesagemAutomaticaPermitida();
    // Something the operator must be told (no scales parametrized).
    void aviso(const QString& texto);
    void scaleFrame(const QString& text); // a serial scale frame
    void scaleText(const QString& text);  // a TCP scale frame
    // The scale was attached without being opened: its readings are not
    // taken until the operator starts weighing again.
    void leiturasSuspensas();
    void readerFrame(const QString& text); // a serial barcode frame

private:
    void setFrameTexts();
    QSerialPort* watched(QSerialPort* port);

    TBalanca& m_parser;
    int m_empresa = 0;
    QString m_estacao;
    std::vector<ScaleRow> m_rows;
    int m_selected = 0;
    bool m_listBuilt = false;
    std::vector<QObject*> m_lista; // FListaDeBalanca, children of this
    QPointer<QSerialPort> m_comPort;
    FrameSplitter* m_splitter;
    QTcpSocket* m_client;
    FrameSplitter* m_tcpSplitter;
    std::pair<QString, int> m_tcpAlvo; // the network scale the client was opened for
    QSerialPort* m_readerPort;
    FrameSplitter* m_readerSplitter;
};

} // namespace desossa::devices
