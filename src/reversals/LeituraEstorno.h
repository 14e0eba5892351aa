#pragma once

#include "devices/PeripheralParametrization.h"

#include <QString>

namespace desossa::production::station {
class Estacao;
}

namespace desossa::reversals {

class ParteEstorno;

// The label reversal screen without its widgets: a label read or typed is
// looked up among the weighings of the list's order, its details shown, and
// OK fills the station's label record (a hook rack's boxes are reversed one
// by one right away).
class LeituraEstorno {
public:
    // What the screen shows of the label found, formatted.
    struct Detalhes {
        QString produto;
        QString lote;
        QString dataProducao;
        QString quantidade;
        QString numeroSerie;
        QString pesoBruto;
        QString tara;
        QString pesoLiquido;
        QString usuario;
        QString etiqueta;
    };
    enum class Desfecho {
        Ignorada,   // no layout for its length, or too short: nothing changes
        Encontrada, // details shown, OK enabled
        Recusada,   // told why (error sound, size 27); the reading is cleared
    };

    LeituraEstorno(production::station::Estacao& estacao, ParteEstorno& parte);

    // FormShow: the terminal's peripheral settings; the details cleared and
    // OK disabled.
    void FormShow();
    const devices::TParametrizacaoPeriferico& parametroPeriferico() const { return m_periferico; }
    bool leitorSerial() const { return m_periferico.TipoLeitor == u"S"; }

    // A reading arrived, from the port or typed (ComDataPacket1Packet).
    Desfecho ComDataPacket1Packet(const QString& texto);
    const Detalhes& detalhes() const { return m_detalhes; }
    void limpaDetalhes();
    bool okHabilitado() const { return m_ok; }
    const QString& etiqueta_gancheira() const { return m_gancheira; }

    // OK: true when the screen closes with OK; false leaves it open (a rack's
    // box without a weighing in this order: the boxes before it stay
    // reversed).
    bool SpeedButton2Click();
    // Cancel: nothing is reversed.
    void SpeedButton1Click();

    QString DadosEntrada;

private:
    Desfecho processa(const QString& texto);
    Desfecho leGancheira(const QString& texto);
    Desfecho recusa(const QString& texto);
    // Q_Etiqueta for the order of the production-entry list: the record and
    // the details filled from its first row.
    bool leEtiqueta(QChar tipo, const QString& chave);

    production::station::Estacao& m_estacao;
    ParteEstorno& m_parte;
    devices::TParametrizacaoPeriferico m_periferico;
    Detalhes m_detalhes;
    QString m_gancheira;
    bool m_ok = false;
};

} // namespace desossa::reversals
