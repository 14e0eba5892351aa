#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace desossa::devices {

// Turns one reading string of a scale into a weight and a stable/unstable verdict.
// It keeps the little history the verdict needs (previous weight, repetition
// counters, last weighing sequence number), so one instance lives as long as the
// screen that owns the scale and is fed every reading in arrival order. It knows
// nothing of ports or screens.
//
// Positions are 1-based; a position below 1 counts as 1 and a field past the end
// of the reading is shorter or empty. Numbers use "." as decimal separator. No
// operation throws: a bad reading keeps the previous weight and stability.
class TBalanca {
public:
    TBalanca() = default;

    // One complete reading. Text is taken as it is; bytes are single-byte text
    // (one character per byte, as the scale sent them); an empty variant is an
    // empty reading; other values are read through their text form.
    void processarString(const QVariant& stringBalanca);
    void processarString(const QString& stringBalanca);
    void processarString(QStringView stringBalanca);

    // Adds a chunk of raw serial input and returns the next complete frame (the
    // TamanhoBuffer characters after the start character, 25 when TamanhoBuffer
    // is 0), or an empty string while none is complete.
    QString geraStringLeitura(const QString& str);

    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(int value) {
        FPosicaoCaracterEstabilizacao = static_cast<qint16>(value);
    }
    const QString& CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString& value) { FCaracterPesoEstavel = value; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(int value) { FPosicaoInicioPeso = static_cast<qint16>(value); }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(int value) { FTamanhoPeso = static_cast<qint16>(value); }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(int value) { FCasasDecimaisPeso = static_cast<qint16>(value); }
    // 1: a character of the reading tells stability; 0: repeated identical weights do.
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(int value) {
        FUtilizaEstabilizacaoBalanca = static_cast<qint16>(value);
    }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(int value) {
        FQuantidadeVerificacoesPeso = static_cast<qint16>(value);
    }

    long double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }

    bool StringProcessada() const { return FStringProcessada; }
    void setStringProcessada(bool value) { FStringProcessada = value; }
    // The scale sends only settled weights: every fixed-position reading is stable.
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool value) { FUtilizaProtocoloPrt1 = value; }
    // 2: bracketed readings carrying their own decimal point; otherwise fixed position.
    qint16 ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void setProtocoloCapturaPeso(int value) { FProtocoloCapturaPeso = static_cast<qint16>(value); }
    qint32 CaracterInicioString() const { return FCaracterInicioString; }
    void setCaracterInicioString(qint32 value) { FCaracterInicioString = value; }
    // Kept for the owner; the parser itself does not look at it.
    const QDateTime& UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void setUltimaLeituraBalanca(const QDateTime& value) { FUltimaLeituraBalanca = value; }
    // Expected reading length (0 = any); also the frame length of geraStringLeitura.
    qint16 TamanhoBuffer() const { return FTamanhoBuffer; }
    void setTamanhoBuffer(int value) { FTamanhoBuffer = static_cast<qint16>(value); }
    // 1: each reading starts with a weighing sequence number ended by a blank.
    qint16 FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void setFormaEnvioPeso(int value) { FFormaEnvioPeso = static_cast<qint16>(value); }
    qint16 PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void setPosicaoInicioIndicadorPesagem(int value) {
        FPosicaoInicioIndicadorPesagem = static_cast<qint16>(value);
    }
    qint16 TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void setTamanhoIndicadorPesagem(int value) {
        FTamanhoIndicadorPesagem = static_cast<qint16>(value);
    }

    // Consecutive readings that gave the same weight as the one before.
    qint32 QuantidadeVezesPesoVerificado = 0;
    // Consecutive identical weights seen by the bracketed protocol.
    qint32 QuantidadeChecagemPeso = 0;
    long double vSeqPesagemAnterior = 0;

private:
    void restaura();
    long double numeroSequencia(QStringView limpa);
    bool pesoProtocolo2(QStringView leitura, long double& peso);
    bool pesoPosicaoFixa(QStringView limpa, long double& peso) const;
    void processa(QStringView leitura);

    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    long double FPesoAnterior = 0;
    long double FPesoAnteriorChecagem = 0;
    long double FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    qint16 FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    qint32 FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    qint16 FTamanhoBuffer = 0;
    qint16 FFormaEnvioPeso = 0;
    qint16 FPosicaoInicioIndicadorPesagem = 0;
    qint16 FTamanhoIndicadorPesagem = 0;
};

} // namespace desossa::devices
