#pragma once

#include "production/station/Parte.h"

#include <QStringList>

class QSerialPort;

#include <functional>
#include <memory>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

class EtiquetasLidas;

// The window of a collection of labels ("Etiquetas Lidas"), shown by the
// station's screen.
class JanelaEtiquetasLidas {
public:
    virtual ~JanelaEtiquetasLidas() = default;
    virtual void mostra() = 0;
    virtual void esconde() = 0;
};

// The station's label reading: every code that reaches it (serial reader,
// keyboard-wedge reader or typing, the code box) is screened, told apart by
// its first characters and read; a raw-material box goes through the box
// reading of the station (Estacao::LerEtiquetaCaixa). The scale is not read
// while a code is processed.
class ParteLeitura final : public production::station::Parte {
public:
    // The windows of the reading, given by the station's screen.
    struct Janelas {
        // A collection's window; without it the labels are collected unseen.
        std::function<std::unique_ptr<JanelaEtiquetasLidas>(EtiquetasLidas&)> etiquetasLidas;
        // The serial reader's settings as the operator sets them.
        std::function<void(QSerialPort&)> configuraPorta;
    };
    explicit ParteLeitura(production::station::Estacao& estacao, Janelas janelas = {});
    ~ParteLeitura() override;

    QString nome() const override;
    bool leEtiqueta(const QString& codigo) override;
    void confirmacaoTerminada() override;
    void entradaLiberada() override;
    std::vector<production::station::Acao> acoes() override;
    // "&Leitor": the serial reader's settings, kept in PORT.INI.
    void B_ConfLeitorClick();

    // --- The labels of a hook rack's pieces -----------------------------------
    // The collection under way, created and shown when there is none, expecting
    // `pecas` pieces.
    EtiquetasLidas& abreColeta(int pecas);
    // The collection, also one that was cancelled; nullptr when there is none.
    EtiquetasLidas* coleta() const { return m_coleta.get(); }
    // A cancelled collection is let go when the next label is read.
    void descartaCancelada();

    db::Dataset* etiquetasDaGancheira() override;
    bool leituraEtiquetasAberta() const override;
    int etiquetasLidas() const override;
    int pecasAnunciadas() const override;
    void anunciaPecas(int pecas) override;
    void escondeLeituraEtiquetas() override;
    void fechaLeituraEtiquetas() override;

private:
    void leFila();
    // A collection that is collecting or was confirmed; a cancelled one has
    // no labels to give.
    EtiquetasLidas* coletaValida() const;

    production::station::Estacao& m_estacao;
    Janelas m_janelas;
    std::unique_ptr<EtiquetasLidas> m_coleta;
    std::unique_ptr<JanelaEtiquetasLidas> m_janela;
    bool m_lendo = false;
    QString m_emLeitura;
    QStringList m_fila;
};

} // namespace desossa::labels
