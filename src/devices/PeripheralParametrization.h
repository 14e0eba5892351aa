/*
 * Declares the plain record that carries a station's device settings from the database to the code
 * that opens and reads the devices, with the enums and text converters for its parity and
 * flow-control fields. CarregaParametrizacaoPeriferico builds a whole record per call and returns
 * it by value, so a caller changes scale by replacing its record, not by patching fields. Every
 * member has an initial value or an empty default, which makes a record without a database row
 * readable, though only Parametrizado tells it apart from a loaded one. Several text and number
 * fields act as switches that decide which link is used.
 */
#pragma once

#include <QString>
#include <QVariant>

namespace desossa::db {
class Database;
}

namespace desossa::devices {

// The "none" value comes first in both enums, so zero means no parity or no flow control, matching
// the initial values in the record below.
enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// Parity and flow-control texts of the parametrization ("NENHUM", "PAR",
// "ÍMPAR", ...), letter case ignored.
TParidadePeriferico paridadeDeTexto(const QString& text);
// An unknown text leaves `current` as it is.
TControleFluxo controleFluxoDeTexto(const QString& text, TControleFluxo current = cfNenhum);

// A station's devices as the database describes them: the station row, and
// the chosen scale's item row over it.
struct TParametrizacaoPeriferico {
    // Check this before relying on the rest: zeros and empty texts elsewhere may be either stored
    // values or mere initial ones.
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    // "G" makes ScaleConnections::cmbBalancaClick hand this record to the weight parser before
    // connecting; other values skip that step.
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    int TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    // This flag and the next start at 1, unlike the other numeric fields, so they are on in an
    // initial record.
    int UtilizaEstabilizacaoBalanca = 1;
    int UtilizaEstabilizacaoBalancao = 1;
    int TamanhoBuffer = 0;
    int TamanhoString = 0;
    int NumeroDecimais = 0;
    int CaracterInicio = 0;
    int CaracterFim = 0;
    int PosicoesInicioPeso = 0;
    int PosicoesInicioEstab = 0;
    int QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    int BitsSegundos = 0;
    int BitsDados = 0;
    // A double because serial lines also allow 1.5 stop bits, which an int would cut to 1.
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    int IntervaloPeso = 0;

    QString PortaComunicacaoLeitor;
    // ScaleConnections opens the first reader's serial port only for "S".
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    int BitsSegundosLeitor = 0;
    int BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    int EnviarFeedBackLeitorSerial = 0;

    int FormaEnvioPeso = 0;
    int PosicaoInicioIndicadorPesagem = 0;
    int TamanhoIndicadorPesagem = 0;

    int AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    int BitsSegundosLeitor2 = 0;
    int BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    int EnviarFeedBackLeitorSerial2 = 0;

    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    int BitsSegundosLeitorPH = 0;
    int BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    int TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    int TamanhoMedicaoPH = 0;
    int PosicaoInicioMedicaoPH = 0;
    int NumeroDecimaisMedicaoPH = 0;

    bool UsaSpoolImpressaoEtiqueta = false;
    // Non-zero keeps ScaleConnections::inicia from opening the reader and makes cmbBalancaClick
    // stop before connecting any scale, network ones included.
    int TerminalSemPortaSerial = 0;
    int utilizaRFID = 0;

    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    int EquipClasBitsSegundos = 0;
    int EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    qint16 ComandoLeituraPrix = 0;
    // The value 1 selects weighing on request: cmbBalancaClick then emits balancaPorPedido and
    // does not offer automatic weighing.
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    // "S" takes a serial port from the station's list of links, "I" uses balancaIP with
    // balancaIpPorta; ConectaBalanca attaches nothing for other texts.
    QString balancaComunicacao;
    QString balancaIP;
    int balancaIpPorta = 0; // TCP ports go up to 65535
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    // Both ids start as the integer 0, not as a null QVariant, so isNull() cannot be used to
    // detect an initial record.
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// The station's parametrization for one scale item (0: the default scale).
// No row: the initial record, with Parametrizado false.
TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(db::Database& db, int empresa,
                                                          const QString& estacao, qlonglong item);

} // namespace desossa::devices
