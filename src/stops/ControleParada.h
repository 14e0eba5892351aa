#pragma once

#include "db/Dataset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace desossa::db {
class Database;
}

namespace desossa::stops {

enum class TPrograma { EntradaProducao, SaidaProducao };

// The stops of a work station without their screen: the idle interval, the
// stop left open, the active order a stop belongs to, and the stop's start
// and end as written. Times are the server's.
class ControleParada {
public:
    using Relogio = std::function<QDateTime()>;
    // `relogio` gives the server's time (read from the server by default).
    explicit ControleParada(db::Database& db, Relogio relogio = {});
    ~ControleParada();

    db::Database& database() const { return m_db; }
    QDateTime agora() const { return m_relogio(); }

    // The idle interval of the company, in milliseconds: its minutes, or 30 s
    // when it has none.
    int intervaloOcioso(const QVariant& empresa);

    // Remembers the program, terminal and line, and reads the terminal's
    // open stop; true when there is one (taken over by the session's user,
    // its start kept).
    bool gerenciarParada(TPrograma programa, const QString& nomeTerminal,
                         const QVariant& idLinhaProducao);
    void atualizaLinhaProducao(const QVariant& idLinhaProducao) { m_linha = idLinhaProducao; }
    void setIdTabelaPCP(const QVariant& idTabelaPcp) { vIdTabelaPCP = idTabelaPcp; }

    enum class Registro { Registrada, SemOrdemAtiva };
    // Records a stop that started at `inicio` on the active order of the
    // terminal. Throws with the server's reason when the insert fails.
    Registro registraParada(QDateTime inicio);

    // The terminal's open stops (Q_ControleParadaProducao), the current row
    // the one this session works on, after gerenciarParada or registraParada.
    const db::Dataset& Q_ControleParadaProducao() const { return *m_aberta; }
    bool temParadaAberta() const { return m_aberta->isOpen() && m_aberta->rowCount() > 0; }
    QVariant idParada() const { return m_idAberta; }
    QDateTime dataInicial() const { return m_dataInicial; }

    // The catalogue.
    db::Dataset& categorias();
    db::Dataset& motivos(const QVariant& idCategoria);

    // Ends the open stop with the reason, at the server's time (never before
    // its start). Throws with the server's reason; the stop stays open then.
    void encerra(const QVariant& idMotivo);

private:
    void abreAberta();

    db::Database& m_db;
    Relogio m_relogio;
    TPrograma m_programa = TPrograma::EntradaProducao;
    QString m_nomeTerminal;
    QVariant m_linha;
    QVariant vIdTabelaPCP = 0;
    QDateTime m_dataInicial;
    QVariant m_idAberta; // the stop this session inserted or took over
    std::unique_ptr<db::Dataset> m_aberta;
    std::unique_ptr<db::Dataset> m_categorias;
    std::unique_ptr<db::Dataset> m_motivos;
};

} // namespace desossa::stops
