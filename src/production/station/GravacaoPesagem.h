#pragma once

#include <QStringList>

#include "NaBalanca.h"
#include "RecordingStatement.h"
#include "Recusa.h"
#include "VistaEstacao.h"

#include "db/Query.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

namespace desossa::production {
struct StationState;
}

namespace desossa::production::station {

class Estacao;

// What a confirmation worked out before recording: the weight to record and
// its pieces, the product's key, whether the order family's raw-material
// check was already made by the entry checks.
struct Pesagem {
    double W = 0;
    int N = 1;
    std::vector<double> pecas;
    double S = 0;
    bool familiaVerificada = false;
    // A box of a container weighed as its share of a load or as a merged
    // grouped lot: no quarter is generated, no by-product entered and no
    // shipped box looked for.
    bool caixaDeContainer = false;
    // What was on the scale: the box it consumes (or the carcass label whose
    // quarter's box it consumes), nothing for a weight alone.
    NaBalanca sujeito;
};

// The recording of one weighing: one row per piece, each with its box
// consumed and, for a product quartered automatically, its quarter and box.
// It runs in the connection's open transaction; committing or rolling back is
// the caller's. It reads the station's state and rows, writes the keys and
// numbers it takes into the state, and touches no screen: a refusal comes
// back as a value (the pieces before it stay in the transaction), one that
// aborts the weighing is thrown as RecusaAbortada, a database failure as
// itself.
class GravacaoPesagem {
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)

public:
    GravacaoPesagem(Estacao& estacao, Entrada entrada, Pesagem pesagem);

    // Records piece 1..N; the number of pieces recorded, or the refusal of
    // the piece that was not.
    Resultado<int> executa();

    // The order's destination, read with the last piece (H.5).
    std::optional<db::Query>& destino() { return m_destino; }

private:
    struct LeiturasDaPeca {
        db::Query numero;
        db::Query agora;
        QVariant caixaQuarteio;
        // A carcass label of this weighing is already weighed on the order line.
        bool etiquetaJaPesada = false;
    };
    Resultado<> gravaPeca(int i);
    LeiturasDaPeca lePeca();
    Resultado<> valoresDaPeca(int i, ValoresPesagem& v);
    void valoresDeOrigem(ValoresPesagem& v, const QVariant& novaCaixa);
    void valoresDoDia(ValoresPesagem& v, const QDateTime& horaServidor);
    void valoresDoRecipiente(ValoresPesagem& v);
    void grava(int i, const ValoresPesagem& v);
    void leQuarteioAutomatico(db::Query& q);
    Resultado<> valoresQuarteio(ValoresPesagem& v, QVariant& novaCaixa);
    void valoresEtiqueta(ValoresPesagem& v, int i);
    Resultado<> familiasDoRendimento();
    bool caixaExpedida();
    db::Dataset* gancheiraDeEtiquetas() const;
    // The carcass traceability labels this weighing records (the hook rack's
    // collected ones, or the one read).
    QStringList etiquetasDeCarcaca() const;
    bool modoLeitor() const;
    // The reader and hook rules of a refusal.
    void regraLeitor();
    void regraGancheira();
    // The label of the weighing refused in the large window: the reader and
    // hook rules, v_erro, and the label field armed again when typed.
    Recusa recusaDaEtiqueta(const QString& texto, int tamanho);

    Estacao& m_estacao;
    StationState& st;
    const Entrada m_entrada;
    const Pesagem m_pesagem;
    bool m_quarteioAutomaticoLido = false;
    int m_quarteioAutomatico = 0;
    bool m_numeracaoTravada = false;
    std::optional<db::Query> m_destino;
    // The box an earlier piece of this weighing consumed.
    QVariant m_caixaConsumida;
    // The box this piece consumes; 0 for none.
    qlonglong m_caixa = 0;
};

// The refusal log's text of a weighing: the prefix, its key, number and weight.
QString mensagemPesagem(const StationState& st, const QString& prefixo, double peso);

// The weighing key's sequence.
extern const QString kSequenciaPesagem;

} // namespace desossa::production::station
