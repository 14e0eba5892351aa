#pragma once

#include "db/Dataset.h"
#include "production/station/Recusa.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace desossa::labels {

// The traceability labels of a hook rack's pieces, read before the rack is
// weighed: one row per piece in reading order (qEtq), the pieces announced
// (qtd_registros) and how the collection ended. The list is the station's
// memory only: nothing is ever written to the database through it.
class EtiquetasLidas : public QObject {
    Q_OBJECT
public:
    enum class Desfecho { Coletando, Ok, Cancelado };

    // One accepted label, as the traceability reading found it.
    struct Etiqueta {
        QString codigo; // CODBAR_ETIQUETA
        QVariant idRegistroAbate;
        QVariant idEspecie;
        QVariant idTipificacao;
        QVariant idQualidade;
        QVariant banda;
        QVariant tipoPeca;
        QVariant idCarcacaPesagem;
        QVariant idEnderecoAlmoxarifado; // 0 when the record has none
        QVariant sequencialProduto;
        QVariant idOrdemProducao;
    };

    explicit EtiquetasLidas(db::Database& db, QObject* parent = nullptr);

    db::Dataset& qEtq() { return m_qEtq; }
    const db::Dataset& qEtq() const { return m_qEtq; }
    int qtd_registros() const { return m_qtdRegistros; }
    void setQtdRegistros(int pecas);
    int lidas() const { return m_qEtq.rowCount(); }
    int restantes() const { return m_qtdRegistros - lidas(); }
    bool contem(const QString& codigo) const;
    Desfecho desfecho() const { return m_desfecho; }

    // Posts the label as the next row (ID_ETIQUETA = rows + 1).
    void adiciona(const Etiqueta& etiqueta);

    // OK: refused while fewer labels than pieces were read.
    production::station::Resultado<> confirma();
    void cancela();
    // Closing the window any other way: refused while collecting.
    production::station::Resultado<> podeFechar() const;

signals:
    // The counters changed (AtualizaResumoEtiquetas).
    void mudou();
    // OK or Cancel: the window closes.
    void terminou();

private:
    db::Dataset m_qEtq;
    int m_qtdRegistros = 0;
    Desfecho m_desfecho = Desfecho::Coletando;
};

} // namespace desossa::labels
