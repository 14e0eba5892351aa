#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace desossa::plant {

// What one operator step (an action at the station, with everything it led
// to in the windows it opened) showed the operator and did to the database.
// The chaos driver gathers it; the expectation holds it against what the
// plant needs from a weighing station.
struct FatosDoPasso {
    // A code the operator read. The boxes it names are read from the
    // database before the station sees the code; a carcass label names none.
    struct Codigo {
        QString texto;
        QSet<qint64> caixas;
        enum class Tipo { Caixa, Container, Lote, Carcaca, Outro } tipo = Tipo::Outro;
        QString produtoDoLote;        // the grouped lot's product
        QSet<qint64> emEstoqueDepois; // a container's boxes still in stock after the step
    };
    // A weighing of this station, as the database holds it.
    struct Pesagem {
        qint64 id = 0;
        qint64 caixa = 0; // id_lote_entrada, 0 for none
        QString etiqueta; // etiqueta_rastreabilidade
        QChar forma;      // forma_entrada: B, M, L, A
        QString produto;  // its product's code
        double peso = 0;
        bool caixaNova = false; // its box did not exist before the step (a
                                // quarter or a merged box the weighing made)
        QString produtoDaCaixa;
    };
    // A weighing of this station that a reversal took, and what it left.
    struct Estornada {
        qint64 id = 0;
        qint64 caixa = 0;
        bool caixaEmEstoque = false;  // its box back in stock
        QList<qint64> quarteiosVivos; // boxes of quarters made with it, still in stock
    };

    int n = 0;
    QString acao;                // the step as the log names it
    int modo = -1;               // entry mode when the step began
    QList<Codigo> codigos;       // read at the station in this step
    bool codigoEmJanela = false; // a code read or text typed while one of its windows was up
    bool codigoIncerto = false;  // a code the reader may not have ended (it goes with the next)
    QStringList recusas;         // refusals and errors shown
    int janelas = 0;             // windows and messages shown
    int confirmacoes = 0;        // times "Peso Confirmado!" was shown
    bool pesoDigitado = false;   // a weight typed into the weight box
    bool pecaNaBalanca = false;  // a new piece settled on the scale
    bool mudaSujeito = false;    // entry mode, order, product or lot changed
    bool estorno = false;        // the step asked for a reversal
    double pecas = 1;            // pieces the station would record per confirmation
    QList<Pesagem> novas;
    QList<Estornada> estornadas;
    QList<qint64> quarteiosNovos; // boxes of automatic quarters made in the step
    QList<qint64> gravadasComRecusaNaTela;
    bool incerto = false;  // the connection went during the step
    bool reaberta = false; // the station was opened again before the step
};

struct Anomalia {
    QString tipo;
    QString texto;
};

// What the plant needs from one station, step after step: a weighing is
// recorded only after a confirmation the operator saw succeed, and as many
// as that confirmation stands for; its box is the box of the reading the
// station accepted for it, never one it refused; a typed weight or a piece on
// the scale is weighed once; nothing is recorded while a refusal is on
// screen; a refused reading leaves nothing behind; a reversal puts the box
// back and takes the quarter the weighing made with it. Where the driver
// cannot tell what the operator meant (two codes at once, a code read while a
// window was up, a lost connection) no rule on the subject applies until the
// next clear reading.
class Expectativa {
public:
    // The anomalies of the step.
    QList<Anomalia> avalia(const FatosDoPasso& fatos);

    // The boxes of the automatic quarters made with a weighing, for its
    // reversal to be checked against.
    QList<qint64> quarteiosDe(qint64 pesagem) const;

private:
    // What is on the scale now, as the operator brought it.
    struct Sujeito {
        enum class Tipo { Desconhecido, Nenhum, Caixas, Lote, Carcaca } tipo = Tipo::Nenhum;
        QSet<qint64> caixas;
        QString produtoDoLote;
        QSet<QString> etiquetas;
        int pecas = 1; // weighings one confirmation may record
    };

    void leCodigos(const FatosDoPasso& f);
    void checaConfirmacoes(const FatosDoPasso& f);
    void checaPallet(const FatosDoPasso& f);
    void pareiaQuarteios(const FatosDoPasso& f);
    void checaPesagem(const FatosDoPasso::Pesagem& p, QSet<QString>& etiquetas);
    void checaEstornos(const FatosDoPasso& f);
    void anota(const QString& tipo, const QString& texto);
    static bool modoLeitor(QChar forma) { return forma == u'L' || forma == u'A'; }

    Sujeito m_sujeito;
    QSet<qint64> m_recusadas;                  // boxes of the reading refused last
    bool m_pendente = false;                   // a code may still wait in the station for its turn
    bool m_pesoLivre = false;                  // a weight typed since the last weighing
    bool m_pecaLivre = false;                  // a piece settled since the last weighing
    QMap<qint64, QList<qint64>> m_quarteiosDe; // weighing -> boxes of its quarters
    QSet<qint64> m_comCaixaPropria;            // weighings recorded against a box they made
    QList<Anomalia> m_doPasso;
};

} // namespace desossa::plant
