/*
 * Works out which printer graphics a station needs and sends them to a port. listaLayoutsUsados()
 * writes the layouts in use to a scratch list in the database, and PacotesGrf::abre() reads that
 * list to show them and to tick the packages they need, so it has to run after it.
 * arquivosEscolhidos() turns the ticked packages into a list of files, which EnvioGrf::envia()
 * writes to the port one by one, recording each sending. The file contents are read only at that
 * last step.
 */
#include "CargaGrf.h"

#include "SaidaImpressora.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"

namespace desossa::labels {

namespace {

// Values of CHAVE in KALDO.CLAUSULA_IN. The queries pick their numbers by this key, so the two
// lists must keep different ones or packages would be read as layouts.
constexpr int kLayoutsUsados = 99;
constexpr int kPacotesEscolhidos = 1;

// The label layouts of the materials of the boxes weighed in the order.
const db::Statement Q_EtiquetasMaterial{
    "CargaGrf.Q_EtiquetasMaterial",
    "SELECT DISTINCT M.ID_LAYOUT_EXP\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_PEC.ENTRADA_DESOSSA_RETORNO R\n"
    "         ON R.ID_LOTE_ENTRADA_LIDO = LE.ID_LOTE_ENTRADA\n"
    " WHERE PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND M.ID_LAYOUT_EXP IS NOT NULL\n"
    " ORDER BY M.ID_LAYOUT_EXP"};

const db::Statement Q_Pacotes{"CargaGrf.Q_Pacotes",
                              "SELECT ID_PACOTE_GRF, DESCRICAO FROM KALDO_PCP.PACOTE_GRF\n"
                              " ORDER BY ID_PACOTE_GRF"};

// Layout numbers come from the scratch list through IN, so a layout listed twice still gives one
// row.
const db::Statement Q_LayoutsUsados{
    "CargaGrf.Q_LayoutsUsados",
    "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO FROM KALDO_VEN.LAYOUT_EXP L\n"
    " WHERE L.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM KALDO.CLAUSULA_IN C\n"
    "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))\n"
    " ORDER BY L.ID_LAYOUT_EXP"};

// The packages the layouts in use need.
const db::Statement Q_PacotesDosLayouts{
    "CargaGrf.Q_PacotesDosLayouts",
    "SELECT DISTINCT G.ID_PACOTE_GRF FROM KALDO_VEN.LAYOUT_EXP_GRF G\n"
    " WHERE G.ID_LAYOUT_EXP IN (SELECT C.NUMERO FROM KALDO.CLAUSULA_IN C\n"
    "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))"};

// Lists names only. The contents stay out of it, so that showing many files doesn't load them all;
// Q_ArquivoGrf reads them one at a time.
const db::Statement Q_GrfItem{
    "CargaGrf.Q_GrfItem", "SELECT G.ID_ARQUIVOS_GRF, G.NOME_ARQUIVO, P.DESCRICAO DESCRICAO_PACOTE\n"
                          "  FROM KALDO_PCP.ARQUIVOS_GRF G\n"
                          "  JOIN KALDO_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF\n"
                          " WHERE G.ID_PACOTE_GRF IN (SELECT C.NUMERO FROM KALDO.CLAUSULA_IN C\n"
                          "                            WHERE C.CHAVE = CAST(:CHAVE AS integer))\n"
                          " ORDER BY G.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF"};

const db::Statement Q_ArquivoGrf{"CargaGrf.Q_ArquivoGrf",
                                 "SELECT ARQUIVO FROM KALDO_PCP.ARQUIVOS_GRF\n"
                                 " WHERE ID_ARQUIVOS_GRF = CAST(:ID_ARQUIVOS_GRF AS bigint)"};

// The package description and file name are copied into the row beside the file's id, so the
// record still tells what was sent after either is renamed. Time and user are taken by the server,
// not from the station.
const db::Statement Q_RegistraEnvio{
    "CargaGrf.Q_RegistraEnvio",
    "INSERT INTO KALDO_PCP.ARQUIVOS_GRF_IMPRESSAO\n"
    "       (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, NOME_ARQUIVO,\n"
    "        DATA_IMPRESSAO, USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)\n"
    "VALUES (NEXTVAL('KALDO_PCP.SQ_ARQUIVOS_GRF_IMPRESSAO'),\n"
    "        CAST(:ID_ARQUIVOS_GRF AS bigint), CAST(:DESCRICAO_PACOTE AS varchar),\n"
    "        CAST(:NOME_ARQUIVO AS varchar), KALDO.SYSDATE(), TRIM(SESSION_USER),\n"
    "        CAST(:ESTACAO_TRABALHO AS varchar), CAST(:PORTA_IMPRESSAO AS varchar))"};

} // namespace

// Starts by emptying the list, so that layouts of an order shown earlier don't stay in use. The
// open order and the production line have to be loaded in the station by then, as both are read
// here.
void listaLayoutsUsados(production::station::Estacao& estacao) {
    db::Database& db = estacao.database();
    db::LimpaClausulaIn(db, kLayoutsUsados);
    // Null and 0 both stand for no layout and are skipped. The entry label below relies on it: a
    // null column turns into 0 through toLongLong().
    const auto insere = [&db](const QVariant& layout) {
        if (!layout.isNull() && layout.toLongLong() != 0)
            db::InsereClausulaIn(db, kLayoutsUsados, layout.toDouble());
    };
    insere(qlonglong(estacao.state().FpLayout));
    db::Query q(db, Q_EtiquetasMaterial);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), estacao.ordemAtual(u"ID_ORDEM_PRODUCAO")).exec();
    while (q.next())
        insere(q.value(0));
    insere(estacao.context().linha(u"ID_LAYOUT_ETQ_ENTRADA_DESOSSA").toLongLong());
}

PacotesGrf::PacotesGrf(db::Database& db)
    : m_db(db) {}

// Can be called again to refresh: both lists are rebuilt, and ticks set by hand give way to those
// the layouts call for.
void PacotesGrf::abre() {
    m_pacotes.clear();
    m_layouts.clear();
    db::Query pacotes(m_db, Q_Pacotes);
    db::Query layouts(m_db, Q_LayoutsUsados);
    db::Query precisos(m_db, Q_PacotesDosLayouts);
    layouts.bind(QStringLiteral("CHAVE"), kLayoutsUsados);
    precisos.bind(QStringLiteral("CHAVE"), kLayoutsUsados);
    // The three queries go to the database together; their rows are read only after the batch has
    // run.
    db::Batch(m_db).add(pacotes).add(layouts).add(precisos).exec();
    while (pacotes.next())
        m_pacotes.push_back({false, pacotes.value(0).toLongLong(), pacotes.value(1).toString()});
    while (layouts.next())
        m_layouts.push_back({layouts.value(0).toLongLong(), layouts.value(1).toString()});
    // Each id found ticks its package in m_pacotes; the others keep the false they were created
    // with.
    while (precisos.next()) {
        for (PacoteGrf& p : m_pacotes)
            if (p.id == precisos.value(0).toLongLong())
                p.selecionado = true;
    }
}

void PacotesGrf::selecionaTodos() {
    for (PacoteGrf& p : m_pacotes)
        p.selecionado = true;
}

void PacotesGrf::desmarcaTodos() {
    for (PacoteGrf& p : m_pacotes)
        p.selecionado = false;
}

void PacotesGrf::inverteSelecao() {
    for (PacoteGrf& p : m_pacotes)
        p.selecionado = !p.selecionado;
}

// Scratch list 1 is refilled from the ticks on each call, so it follows the current choice. With
// no package ticked it stays empty and the result is an empty vector.
std::vector<ArquivoGrf> PacotesGrf::arquivosEscolhidos() {
    db::LimpaClausulaIn(m_db, kPacotesEscolhidos);
    for (const PacoteGrf& p : m_pacotes)
        if (p.selecionado)
            db::InsereClausulaIn(m_db, kPacotesEscolhidos, static_cast<double>(p.id));
    db::Query q(m_db, Q_GrfItem);
    q.bind(QStringLiteral("CHAVE"), kPacotesEscolhidos).exec();
    std::vector<ArquivoGrf> arquivos;
    while (q.next())
        arquivos.push_back({true, q.value(0).toLongLong(), q.value(1).toString(),
                            q.value(2).toString(), QString()});
    return arquivos;
}

// Clears only the layouts list. The list of chosen packages needs no clearing here, since
// arquivosEscolhidos() empties it before use.
void PacotesGrf::sai() {
    db::LimpaClausulaIn(m_db, kLayoutsUsados);
}

EnvioGrf::EnvioGrf(db::Database& db, QString porta, QString estacao)
    : m_db(db)
    , m_porta(std::move(porta))
    , m_estacao(std::move(estacao)) {}

// Handles each chosen file on its own: an Error is caught inside the loop, so it costs that file
// and not the rest. A file sent loses its tick, so a second call with the same vector doesn't send
// it again, while one that could not be written to the port stays chosen for another try.
int EnvioGrf::envia(std::vector<ArquivoGrf>& arquivos, QStringList& log) {
    int falhas = 0;
    for (ArquivoGrf& a : arquivos) {
        if (!a.selecionado)
            continue;
        try {
            // The spooler's "GENERIC" queue takes no graphics.
            if (m_porta == u"GENERIC") {
                // The callback is optional. The throw after it leads to the catch below, so the
                // file is logged and counted like any other failure.
                if (portaInvalida)
                    portaInvalida(tr("Porta inválida! (%1)").arg(m_porta));
                throw Error(tr("Operação cancelada"));
            }
            enviaArquivo(a);
            log << tr("SUCESSO: Arquivo %1 OK!").arg(a.nome);
            a.selecionado = false;
            a.status = tr("Enviado com sucesso!");
            // Comes after enviaArquivo() has returned, so a file the port refused leaves no row.
            registra(a);
        } catch (const Error& e) {
            log << tr("FALHA: %1. Arquivo %2").arg(e.text(), a.nome);
            a.status = tr("Falhou");
            ++falhas;
        }
    }
    return falhas;
}

// Opens and closes the port for each file. The port is opened before the contents are read, so a
// refused port costs no load of the file from the database.
void EnvioGrf::enviaArquivo(const ArquivoGrf& arquivo) {
    std::unique_ptr<SaidaPorta> saida;
    try {
        saida = SaidaPorta::abre(resolvePorta(m_porta, false, true));
    } catch (const Error&) {
        // Replaces the cause given by the port with one fixed text, which envia() then puts in its
        // log line.
        throw Error(tr("Acesso Negado"));
    }
    db::Query q(m_db, Q_ArquivoGrf);
    q.bind(QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.id).exec();
    // Graphic files hold any byte: written as stored, nothing added.
    saida->escreve(q.next() ? q.value(0).toByteArray() : QByteArray());
    saida->fecha();
}

// Stores the port name as it was given to the constructor, not the one resolvePorta() made of it.
void EnvioGrf::registra(const ArquivoGrf& arquivo) {
    db::execute(m_db, Q_RegistraEnvio,
                {{QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.id},
                 {QStringLiteral("DESCRICAO_PACOTE"), arquivo.pacote},
                 {QStringLiteral("NOME_ARQUIVO"), arquivo.nome},
                 {QStringLiteral("ESTACAO_TRABALHO"), m_estacao},
                 {QStringLiteral("PORTA_IMPRESSAO"), m_porta}});
}

} // namespace desossa::labels
