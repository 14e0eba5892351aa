#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace desossa::plant {

// Where the operator is when the next step is asked for.
struct Contexto {
    enum class Tipo { Abertura, Estacao, Janela, Mensagem };
    explicit Contexto(Tipo t, QString classe = {})
        : tipo(t)
        , janela(std::move(classe)) {}
    Tipo tipo;
    QString janela; // the window's class
    int passosNaJanela = 0;
    int botoes = 0;     // a message's buttons (ui::DialogButton set)
    int padrao = 0;     // its default button
    bool solta = false; // a window beside the station, not modal: "volta" works the station
    QString nome() const;
};

// The codes an operator may come across on the plant's floor.
struct Codigos {
    QStringList livres;     // boxes of order 1012's product in stock
    QStringList caixas;     // box numbers (in stock, weighed, refused, unknown)
    QStringList conteiners; // hook racks G…, pallets P…
    QStringList lotes;      // grouped lots OP…/RP…
    QStringList carcacas;   // carcass labels R…
    QStringList lixo;       // what a reader also produces
};

// The next step of the operator, as a JSON object ("acao" and its values):
//   abre {ordem, linha}; tecla {tecla, mods}; digita {alvo, texto, fim};
//   clica {alvo}; modo {valor}; marca {alvo}; escolhe {alvo, valor};
//   gira {alvo, valor}; linha {indice, linha, duplo}; leitor {codigo, ruido};
//   cunha {codigo, ruido}; balanca {tipo, peso}; espera {ms}; responde {botao};
//   corta {quando}; fecha; volta (from a window beside the station, to the
//   station). Station steps carry their pause ("pausa", ms).
class Fonte {
public:
    virtual ~Fonte() = default;
    // Nothing when there is nothing more to do.
    virtual std::optional<QJsonObject> proximo(const Contexto& contexto) = 0;
    // The codes of a step that recorded weighings: boxes to reverse or
    // return later.
    virtual void pesou(const QStringList& codigos) { Q_UNUSED(codigos) }
};

// Steps drawn from a seed: single keys, clicks, codes, weights and readings
// at any moment, and now and then what an operator sets out to do (weigh a
// box, a rack, a part of a grouped lot, reverse a box, return part of one),
// carried out step by step with anything else slipped in between.
class FonteAleatoria final : public Fonte {
public:
    FonteAleatoria(quint32 semente, Codigos codigos, QList<QPair<qlonglong, int>> ordens, int pausa,
                   bool faltas);
    std::optional<QJsonObject> proximo(const Contexto& contexto) override;
    void pesou(const QStringList& codigos) override;

private:
    QJsonObject naAbertura();
    QJsonObject naEstacao();
    QJsonObject naJanela(const Contexto& c);
    QJsonObject naMensagem(const Contexto& c);
    std::optional<QJsonObject> doPlano(const Contexto& c);
    void planeja();
    QJsonObject codigo(bool serial, const QString& texto = {});
    QJsonObject balanca(const QString& tipo = {});
    QString umCodigo();
    QString umPeso(bool estranho = true);
    double pesoDaOrdem();
    int pausa();
    template <typename T>
    const T& um(const QList<T>& lista) {
        return lista.at(qsizetype(m_sorte.bounded(quint32(lista.size()))));
    }
    bool chance(double p) { return m_sorte.generateDouble() < p; }

    QRandomGenerator m_sorte;
    Codigos m_codigos;
    QList<QPair<qlonglong, int>> m_ordens;
    int m_pausa;
    bool m_faltas;
    int m_linha = 1;
    qlonglong m_ordem = 0;
    int m_limiteJanela = 10;
    std::deque<QJsonObject> m_plano; // the steps of what the operator set out to do
    QStringList m_pesadas;           // codes this station weighed
};

// The steps of a run's log, played again in their order. A step meant for
// a window that is not there is passed over; a window or message still up
// when the log goes on elsewhere is closed or answered with its default.
class FonteGravada final : public Fonte {
public:
    explicit FonteGravada(const QList<QJsonObject>& passos);
    static std::optional<QList<QJsonObject>> le(const QString& caminho, QString* erro);
    std::optional<QJsonObject> proximo(const Contexto& contexto) override;

private:
    std::deque<QJsonObject> m_passos;
};

} // namespace desossa::plant
