/*
 * Records the production stops of one terminal: finds the open one, starts a new one and closes it
 * with a reason. gerenciarParada comes first, because it stores the terminal, program and line
 * that registraParada and the later queries use. m_idAberta holds the stop being worked on, and
 * abreAberta rereads the open stops after each change and moves to that row. Start and end times
 * are checked against the same clock, which is the database server's unless the caller supplies
 * another.
 */
#include "ControleParada.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"

namespace desossa::stops {

namespace {

// The idle time is kept per company, and intervaloOcioso reads it as minutes.
const db::Statement Q_TempoOcioso{"ControleParada.TempoOcioso",
                                  "SELECT TEMPO_OCIOSO_CTRL_PARADAS FROM KALDO_PCP.PARAMETROS\n"
                                  " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};

// A stop is open while DATA_HORA_FINAL is null. The left join keeps stops whose line is not found,
// and MAX reduces several scale rows of one station to a single name, so that each stop stays one
// row. Newest stops come first.
const db::Statement Q_ControleParadaProducaoSql{
    "ControleParada.Q_ControleParadaProducao",
    "SELECT C.ID_CONTROLE_PARADA_PRODUCAO, C.ID_LINHA_PRODUCAO, C.ID_TABELA_PCP,\n"
    "       C.ESTACAO_TRABALHO, C.DATA_HORA_INICIO, C.OPERADOR, C.ORIGEM_PARADA,\n"
    "       C.DATA_HORA_FINAL, C.ID_CATEGORIA_PARADA_MOTIVO,\n"
    "       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO,\n"
    "       (SELECT MAX(PB.NOME_ALIAS) FROM KALDO_PCP.PARAMETRO_BALANCA PB\n"
    "         WHERE PB.ESTACAO = C.ESTACAO_TRABALHO\n"
    "           AND PB.CODIGO_EMPRESA = LP.CODIGO_EMPRESA) DESCRICAO_ESTACAO_TRABALHO\n"
    "  FROM KALDO_PCP.CONTROLE_PARADA_PRODUCAO C\n"
    "  LEFT JOIN KALDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO\n"
    " WHERE C.ESTACAO_TRABALHO = :ESTACAO_TRABALHO\n"
    "   AND C.DATA_HORA_FINAL IS NULL\n"
    " ORDER BY C.ID_CONTROLE_PARADA_PRODUCAO DESC"};

// The order a stop of the terminal belongs to: the one given, or with order
// 0 the one it weighed in today (production entry) or boxed today (output).
const db::Statement Q_OrdemAtivaEntrada{
    "ControleParada.OrdemAtivaEntrada",
    "SELECT LP.CODIGO_EMPRESA, LP.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP,\n"
    "       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE PD.NOME_TERMINAL = :NOME_TERMINAL\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0\n"
    "         AND CAST(PD.DATA_MOVIMENTO AS date) = CAST(KALDO.SYSDATE() AS date))\n"
    "        OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND T.ID_TABELA_PCP = :ID_TABELA_PCP))\n"
    " ORDER BY PD.DATA_MOVIMENTO DESC\n"
    " LIMIT 1"};

// Works like the entry query but looks at the boxes in LOTE_ENTRADA. With order 0, today's rows
// count and the latest one decides; with order 57, rows of any day count, provided they belong to
// 57. In both cases the order must not be closed and the terminal must have a row on that line.
const db::Statement Q_OrdemAtivaSaida{
    "ControleParada.OrdemAtivaSaida",
    "SELECT LP.CODIGO_EMPRESA, LP.ID_LINHA_PRODUCAO, T.ID_TABELA_PCP,\n"
    "       LP.DESCRICAO DESCRICAO_LINHA_PRODUCAO\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE LE.NOME_TERMINAL = :NOME_TERMINAL\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "   AND ((CAST(:ID_TABELA_PCP AS numeric) = 0\n"
    "         AND CAST(LE.DATA_PRODUCAO AS date) = CAST(KALDO.SYSDATE() AS date))\n"
    "        OR (CAST(:ID_TABELA_PCP AS numeric) > 0 AND T.ID_TABELA_PCP = :ID_TABELA_PCP))\n"
    " ORDER BY LE.DATA_PRODUCAO DESC\n"
    " LIMIT 1"};

// The end and the reason are left out, since Q_EncerraParada fills them later. RETURNING hands
// back the generated key with the insert, so no second query has to guess which row is new.
const db::Statement Q_InsereParada{
    "ControleParada.Insere",
    "INSERT INTO KALDO_PCP.CONTROLE_PARADA_PRODUCAO\n"
    "  (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO,\n"
    "   DATA_HORA_INICIO, OPERADOR, ORIGEM_PARADA)\n"
    "VALUES\n"
    "  (NEXTVAL('KALDO_PCP.SQ_CONTROLE_PARADA_PRODUCAO'), :ID_LINHA_PRODUCAO, :ID_TABELA_PCP,\n"
    "   :ESTACAO_TRABALHO, :DATA_HORA_INICIO, :OPERADOR, :ORIGEM_PARADA)\n"
    "RETURNING ID_CONTROLE_PARADA_PRODUCAO"};

// Changes the operator alone; the start, order and origin of the stop stay as recorded.
const db::Statement Q_AssumeParada{
    "ControleParada.Assume", "UPDATE KALDO_PCP.CONTROLE_PARADA_PRODUCAO SET OPERADOR = :OPERADOR\n"
                             " WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID_CONTROLE_PARADA_PRODUCAO"};

// The end is never before the start (a server clock set back meanwhile).
const db::Statement Q_EncerraParada{
    "ControleParada.Encerra",
    "UPDATE KALDO_PCP.CONTROLE_PARADA_PRODUCAO\n"
    "   SET OPERADOR = :OPERADOR,\n"
    "       DATA_HORA_FINAL = GREATEST(CAST(:DATA_HORA_FINAL AS timestamp), DATA_HORA_INICIO),\n"
    "       ID_CATEGORIA_PARADA_MOTIVO = :ID_CATEGORIA_PARADA_MOTIVO\n"
    " WHERE ID_CONTROLE_PARADA_PRODUCAO = :ID_CONTROLE_PARADA_PRODUCAO\n"
    "   AND DATA_HORA_FINAL IS NULL"};

const db::Statement Q_Categorias{"ControleParada.Categorias",
                                 "SELECT ID_CATEGORIA_PARADA, DESCRICAO\n"
                                 "  FROM KALDO_PCP.CATEGORIA_PARADA\n"
                                 " ORDER BY DESCRICAO"};

// Reasons belong to a category, so this list depends on the category chosen first. The key it
// returns is what encerra stores.
const db::Statement Q_Motivos{"ControleParada.Motivos",
                              "SELECT ID_CATEGORIA_PARADA_MOTIVO, DESCRICAO\n"
                              "  FROM KALDO_PCP.CATEGORIA_PARADA_MOTIVO\n"
                              " WHERE ID_CATEGORIA_PARADA = :ID_CATEGORIA_PARADA\n"
                              " ORDER BY DESCRICAO"};

} // namespace

// An empty relogio falls back to the server's time, which keeps stops from different stations on
// one clock. That fallback and m_db both hold a reference to the database, so it must outlive this
// object. The datasets receive their SQL here but are opened on first use.
ControleParada::ControleParada(db::Database& db, Relogio relogio)
    : m_db(db)
    , m_relogio(relogio ? std::move(relogio) : Relogio([&db] { return db::DataHoraServidor(db); }))
    , m_aberta(std::make_unique<db::Dataset>(db))
    , m_categorias(std::make_unique<db::Dataset>(db))
    , m_motivos(std::make_unique<db::Dataset>(db)) {
    m_aberta->setSql(Q_ControleParadaProducaoSql.text());
    m_categorias->setSql(Q_Categorias.text());
    m_motivos->setSql(Q_Motivos.text());
}

ControleParada::~ControleParada() = default;

// Returns milliseconds: 5 minutes gives 300000. A missing row, a null, zero or a negative value
// gives 30000, half a minute, so the caller never gets a zero interval from an unset parameter.
int ControleParada::intervaloOcioso(const QVariant& empresa) {
    db::Query q(m_db, Q_TempoOcioso);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa).exec();
    const int minutos = q.next() ? q.value(0).toInt() : 0;
    return minutos > 0 ? minutos * 60000 : 30000;
}

// The query is closed and opened again so that it reflects what was just written. With open stops
// 12 and 9 and m_idAberta at 9, the second row becomes current. If the id is empty or no longer
// among the open stops, the row that open() selected stays current.
void ControleParada::abreAberta() {
    m_aberta->close();
    m_aberta->bind(QStringLiteral("ESTACAO_TRABALHO"), m_nomeTerminal);
    m_aberta->open();
    // The stop this session works on is the one shown.
    for (int row = 0; row < m_aberta->rowCount(); ++row) {
        if (m_aberta->rowValue(row, m_aberta->fieldIndex(u"ID_CONTROLE_PARADA_PRODUCAO"))
            == m_idAberta) {
            m_aberta->setCurrentRow(row);
            break;
        }
    }
}

// Returns true when the terminal already has an open stop, which is then resumed with its original
// start time. False means there is none, and m_idAberta is left empty so that encerra has nothing
// to close.
bool ControleParada::gerenciarParada(TPrograma programa, const QString& nomeTerminal,
                                     const QVariant& idLinhaProducao) {
    m_nomeTerminal = nomeTerminal.trimmed();
    m_programa = programa;
    m_linha = idLinhaProducao;
    abreAberta();
    // Cleared after the read, so a stop from an earlier call that is still open is selected again,
    // while one that has gone leaves no old id behind.
    m_idAberta.clear();
    if (!temParadaAberta())
        return false;
    m_idAberta = m_aberta->value(u"ID_CONTROLE_PARADA_PRODUCAO");
    // Taken over by whoever works the station now.
    db::Query assume(m_db, Q_AssumeParada);
    assume.bind(QStringLiteral("OPERADOR"), db::UsuarioAtual(m_db))
        .bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"),
              m_aberta->value(u"ID_CONTROLE_PARADA_PRODUCAO"))
        .exec();
    m_dataInicial = m_aberta->value(u"DATA_HORA_INICIO").toDateTime();
    // Read again so that the dataset shows the new operator; m_idAberta is already set and keeps
    // the same stop current.
    abreAberta();
    return true;
}

ControleParada::Registro ControleParada::registraParada(QDateTime inicio) {
    // One open stop per terminal: one still open (its end could not be
    // written) is the stop shown again.
    abreAberta();
    // Here the inicio passed in is ignored and the recorded start is kept, so the stop's duration
    // counts from when it first began. No row is inserted and the operator is not changed.
    if (temParadaAberta()) {
        m_idAberta = m_aberta->value(u"ID_CONTROLE_PARADA_PRODUCAO");
        abreAberta();
        m_dataInicial = m_aberta->value(u"DATA_HORA_INICIO").toDateTime();
        return Registro::Registrada;
    }
    // Production entry looks for the order in the weighings, any other program in the boxes. A
    // null vIdTabelaPCP is sent as 0, which makes the query look for today's order.
    db::Query ordem(m_db, m_programa == TPrograma::EntradaProducao ? Q_OrdemAtivaEntrada
                                                                   : Q_OrdemAtivaSaida);
    ordem.bind(QStringLiteral("NOME_TERMINAL"), m_nomeTerminal)
        .bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_linha)
        .bind(QStringLiteral("ID_TABELA_PCP"), vIdTabelaPCP.isNull() ? QVariant(0) : vIdTabelaPCP)
        .exec();
    // Without an active order nothing is written, and the caller learns it from the result.
    if (!ordem.next())
        return Registro::SemOrdemAtiva;
    // A stop never starts after now, whatever the clocks did.
    const QDateTime agora = m_relogio();
    // With a clock at 10:03, a start of 10:05 becomes 10:03, and an invalid start also becomes
    // 10:03; a start of 09:50 is kept.
    if (!inicio.isValid() || inicio > agora)
        inicio = agora;
    db::Query insere(m_db, Q_InsereParada);
    // The line and order come from the row just found, so a request with order 0 is stored under
    // the real order. The origin is 0 for production entry and 1 otherwise.
    insere.bind(QStringLiteral("ID_LINHA_PRODUCAO"), ordem.value(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("ID_TABELA_PCP"), ordem.value(u"ID_TABELA_PCP"))
        .bind(QStringLiteral("ESTACAO_TRABALHO"), m_nomeTerminal)
        .bind(QStringLiteral("DATA_HORA_INICIO"), inicio)
        .bind(QStringLiteral("OPERADOR"), db::UsuarioAtual(m_db))
        .bind(QStringLiteral("ORIGEM_PARADA"), m_programa == TPrograma::EntradaProducao ? 0 : 1)
        .exec();
    // The row from RETURNING has to be fetched before its value can be read. The new id is stored
    // before abreAberta runs, so that the new stop becomes the current row.
    insere.next();
    m_idAberta = insere.value(0);
    m_dataInicial = inicio;
    abreAberta();
    return Registro::Registrada;
}

// Opens the list afresh on each call, so changed categories appear. The reference points to a
// dataset owned by this object, and the next call reloads that same dataset.
db::Dataset& ControleParada::categorias() {
    m_categorias->close();
    m_categorias->open();
    return *m_categorias;
}

// Each call replaces the reasons of the previous category, also for anyone still holding the
// earlier reference.
db::Dataset& ControleParada::motivos(const QVariant& idCategoria) {
    m_motivos->close();
    m_motivos->bind(QStringLiteral("ID_CATEGORIA_PARADA"), idCategoria);
    m_motivos->open();
    return *m_motivos;
}

// Does nothing without a current stop. The update skips a stop that already has an end, so one
// closed elsewhere in the meantime keeps its first end and reason.
void ControleParada::encerra(const QVariant& idMotivo) {
    if (m_idAberta.isNull())
        return;
    db::Query q(m_db, Q_EncerraParada);
    q.bind(QStringLiteral("OPERADOR"), db::UsuarioAtual(m_db))
        .bind(QStringLiteral("DATA_HORA_FINAL"), m_relogio())
        .bind(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idMotivo)
        .bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), m_idAberta)
        .exec();
    // Cleared after the update, so if exec throws, the id remains and the same stop can be closed
    // on a later try. The reread then shows what is still open on the terminal.
    m_idAberta.clear();
    abreAberta();
}

} // namespace desossa::stops
