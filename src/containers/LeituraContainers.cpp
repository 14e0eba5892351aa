// Hook racks and pallets read at the station: every box of the container is
// read as a box label and confirmed at once, all in one transaction, so the
// container is taken whole or not at all.
#include "ParteContainers.h"
#include "RegrasContainer.h"
#include "TransacaoContainer.h"

#include "db/Formats.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

#include <QScopedValueRollback>

namespace desossa::containers {

using namespace production::station;

namespace {

const db::Statement Q_VerificaGancheira{
    "Containers.Q_VerificaGancheira",
    "SELECT DATA_DESMONTAGEM, USUARIO_DESMONTAGEM FROM KALDO_PCP.GANCHEIRA\n"
    " WHERE ID_GANCHEIRA = CAST(NULLIF(CAST(:ID_GANCHEIRA AS varchar), '') AS numeric)"};

const db::Statement Q_EtiquetasGancheira{
    "Containers.Q_EtiquetasGancheira",
    "SELECT NUMERO_CAIXA FROM KALDO_PCP.LOTE_ENTRADA\n"
    " WHERE ID_GANCHEIRA = CAST(NULLIF(CAST(:ID_GANCHEIRA AS varchar), '') AS numeric)\n"
    " ORDER BY ID_LOTE_ENTRADA"};

} // namespace

// The boxes of a pallet not weighed yet, by product.
extern const db::Statement Q_Pallet;
const db::Statement Q_Pallet{
    "Containers.Q_Pallet",
    "SELECT LE.NUMERO_CAIXA, LE.ID_PALLET, LE.ID_LOTE_ENTRADA,\n"
    "       MAX(COALESCE(LE.BLOQUEADO, 0)) OVER () BLOQUEADO, PR.CODIGO_PRODUTO,\n"
    "       PR.DESCRICAO DESC_PRODUTO,\n"
    "       CASE WHEN C.UTILIZA_RENDIMENTO = 0 THEN 1\n"
    "            WHEN C.UTILIZA_RENDIMENTO = 1\n"
    "                 AND EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"
    "                              WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"
    "                                AND F.CODIGO_MATERIAL = PR.CODIGO_MATERIAL) THEN 1\n"
    "       END EXISTE_PRODUTO_RENDIMENTO,\n"
    "       SUM(LE.PESO) OVER () PESO_TOTAL, LE.PESO\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    " CROSS JOIN (SELECT COALESCE(MAX(UTILIZA_RENDIMENTO), 0) UTILIZA_RENDIMENTO\n"
    "               FROM KALDO.CONFIG_KALDO) C\n"
    " WHERE LE.ID_PALLET = CAST(:ID_PALLET AS bigint)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
    " ORDER BY PR.CODIGO_PRODUTO, LE.ID_LOTE_ENTRADA"};

namespace {

// A refusal of the label read: the error sound, the message, the label field
// armed again.
void recusaDoLeitor(Estacao& estacao, const QString& texto, int tamanho) {
    Recusa r{texto, tamanho};
    r.foco = Campo::Etiqueta;
    r.limpa = true;
    estacao.state().CodBarra.clear();
    estacao.recusa(r);
}

} // namespace

ParteContainers::ParteContainers(Estacao& estacao)
    : m_estacao(estacao) {}

QString ParteContainers::nome() const {
    return QStringLiteral("containers");
}

bool ParteContainers::leContainer(Container container) {
    production::StationState& st = m_estacao.state();
    switch (container) {
    case Container::Gancheira:
        leGancheira();
        break;
    case Container::Pallet:
        lePallet();
        break;
    case Container::Agrupado:
        // Loaded, the lot is what is on the scale until its weight is taken.
        if (alimentarPalletAgrupadoPorLote())
            m_estacao.poeNaBalanca(
                NaBalanca::daLeitura(NaBalanca::Tipo::LoteAgrupado, st.CodBarra.trimmed()));
        break;
    }
    return true;
}

bool ParteContainers::confirmaPalletTendal(const QString& etiqueta, double peso) {
    confirmarPalletTendal(etiqueta, peso);
    return true;
}

bool ParteContainers::consomeLoteAgrupado(const QString& etiqueta, double peso) {
    consumirLoteAgrupado(etiqueta, peso);
    return true;
}

void ParteContainers::leGancheira() {
    production::StationState& st = m_estacao.state();
    const QString id = idGancheiraDoRotulo(st.CodBarra);
    {
        db::Query q(m_estacao.database(), Q_VerificaGancheira);
        bool numero = false;
        id.toLongLong(&numero);
        q.bind(QStringLiteral("ID_GANCHEIRA"), numero ? id : QString()).exec();
        if (!q.next()) {
            st.v_erro = true;
            return recusaDoLeitor(m_estacao,
                                  Textos::tr("A Etiqueta de Gancheira não Encontrada "
                                             "no Sistema! "),
                                  20);
        }
        if (!q.value(u"DATA_DESMONTAGEM").isNull()) {
            st.v_erro = true;
            return recusaDoLeitor(
                m_estacao,
                Textos::tr("Etiqueta da Gancheira já foi desmontada em %1 pelo usuário %2! ")
                    .arg(db::formatShortDate(q.value(u"DATA_DESMONTAGEM").toDate()),
                         q.value(u"USUARIO_DESMONTAGEM").toString()),
                18);
        }
    }
    db::Query caixas(m_estacao.database(), Q_EtiquetasGancheira);
    caixas.bind(QStringLiteral("ID_GANCHEIRA"), id).exec();
    QStringList numeros;
    while (caixas.next())
        numeros << caixas.value(0).toString();

    TransacaoContainer transacao(m_estacao);
    st.lendo_gancheira = true;
    st.erroEtqGancheira = false;
    try {
        for (const QString& numero : numeros) {
            // Each box is a reading of its own: a refusal that lets the rack
            // go on is not the next box's.
            st.v_erro = false;
            st.CodBarra = numero;
            m_estacao.vista().mostraEtiqueta(numero);
            m_estacao.LerEtiquetaCaixa();
            if (st.erroEtqGancheira)
                break;
        }
    } catch (...) {
        st.lendo_gancheira = false;
        st.erroEtqGancheira = true;
        transacao.falha(std::current_exception());
    }
    st.lendo_gancheira = false;
    st.v_erro = st.erroEtqGancheira;
    termina(transacao);
    st.erroEtqGancheira = st.v_erro;
}

// The end of a rack's or a pallet's reading: committed without v_erro,
// otherwise (or when the commit fails) rolled back with the station's inputs
// cleared; the box of the last reading is no one's now.
void ParteContainers::termina(TransacaoContainer& transacao) {
    production::StationState& st = m_estacao.state();
    st.v_erro = transacao.conclui(st.v_erro);
    st.id_lote_entrada = 0;
    m_estacao.Q_LoteEntrada.close();
    m_estacao.AtualizaGrids();
    if (st.v_erro)
        m_estacao.LimpaDados();
}

void ParteContainers::lePallet() {
    production::StationState& st = m_estacao.state();
    const production::ProductionEntryContext& ctx = m_estacao.context();
    VistaEstacao& vista = m_estacao.vista();
    const int forma = vista.entrada().formaEntrada;
    // The order chosen before the pallet, to go back to.
    const QVariant ordemAntes = m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO");
    const QString codigo = st.CodBarra.trimmed();

    st.ValidandoPallet = true;
    const bool tendal = alimentarPalletTendal();
    st.vLendoPallet = false;
    if (!tendal && st.v_erro) {
        // A pallet refused is not being validated any more: the next box read
        // may choose its order again.
        st.ValidandoPallet = false;
        return;
    }
    st.vLendoPallet = true;
    if (tendal) {
        // Loaded, the pallet is what is on the scale until its load is weighed.
        m_estacao.poeNaBalanca(NaBalanca::daLeitura(NaBalanca::Tipo::PalletTendal, codigo));
        return;
    }
    if (forma != Leitor && st.versaoControleEstoque == 1) {
        st.ValidandoPallet = false;
        return recusaDoLeitor(m_estacao,
                              Textos::tr("É Necessário informar a Forma de Entrada Leitor para a "
                                         "leitura de Pallet! "),
                              20);
    }
    const std::optional<qlonglong> idPallet = idPalletDoRotulo(codigo);
    db::Query pallet(m_estacao.database(), Q_Pallet);
    pallet.bind(QStringLiteral("ID_PALLET"), idPallet ? QVariant(*idPallet) : QVariant())
        .bind(QStringLiteral("ID_FAMILIA"), ctx.ordem(u"ID_FAMILIA"))
        .exec();
    const db::Result& caixas = pallet.result();

    // The products of the pallet, each checked; those outside the order's
    // family refuse the pallet.
    QStringList foraDaFamilia;
    for (int row = 0; row < caixas.rowCount(); ++row) {
        const QString produto = caixas.value(row, u"CODIGO_PRODUTO").toString();
        vista.mostraProduto(produto, caixas.value(row, u"DESC_PRODUTO").toString());
        vista.saiProduto();
        if (forma != Leitor && st.versaoControleEstoque == 2) {
            st.v_erro = true;
            recusaDoLeitor(m_estacao,
                           Textos::tr("É Necessário Informar Ignorar Pesagem na Matéria-Prima da "
                                      "O.P, para a leitura de Pallet! "),
                           20);
            break;
        }
        if (caixas.value(row, u"EXISTE_PRODUTO_RENDIMENTO").isNull()
            && (foraDaFamilia.isEmpty() || foraDaFamilia.last() != produto))
            foraDaFamilia << produto;
    }
    if (!foraDaFamilia.isEmpty()) {
        vista.toca(Som::Erro);
        Recusa r{Textos::tr("O(s) Produto(s) %1 não pertence à Família %2")
                     .arg(foraDaFamilia.join(QStringLiteral(", ")),
                          ctx.ordem(u"DESC_FAMILIA").toString()),
                 27};
        r.som = false;
        m_estacao.recusa(r);
        vista.armaEtiqueta();
        st.CodBarra.clear();
        const int linha = m_estacao.selecionaOrdem(ordemAntes);
        if (linha >= 0) {
            m_estacao.escolheOrdem(linha);
            vista.mostraOrdem(linha);
        }
        st.ValidandoPallet = false;
        vista.foca(Campo::Etiqueta);
        return;
    }
    st.ValidandoPallet = false;
    if (caixas.rowCount() == 0) {
        recusaDoLeitor(m_estacao,
                       Textos::tr("Não foi encontrado o Pallet %1, verifique se o mesmo foi "
                                  "desmontado!")
                           .arg(codigo.mid(1)),
                       16);
        return;
    }
    if (st.v_erro) {
        m_estacao.AtualizaGrids();
        m_estacao.LimpaDados();
        return;
    }

    TransacaoContainer transacao(m_estacao);
    st.lendo_pallet = true;
    try {
        for (int row = 0; row < caixas.rowCount(); ++row) {
            const QString numero = caixas.value(row, u"NUMERO_CAIXA").toString();
            st.CodBarra = numero;
            m_estacao.vista().mostraEtiqueta(numero);
            st.id_lote_entrada = caixas.value(row, u"ID_LOTE_ENTRADA").toDouble();
            if (numero.trimmed().startsWith(u'R')) {
                db::Dataset& le = m_estacao.Q_LoteEntrada;
                le.close();
                le.bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa());
                le.bind(QStringLiteral("NUMERO_CAIXA"), numero);
                le.open();
                if (!m_estacao.VerificaExigenciasDestino(ladoDaCaixa(numero))) {
                    st.v_erro = true;
                    break;
                }
            }
            // A pallet is taken whole: a box that was not weighed, whatever
            // stopped it (a refusal, a warning), takes the pallet back.
            const int gravadas = m_estacao.pesagensGravadas();
            m_estacao.LerEtiquetaCaixa();
            if (st.v_erro || m_estacao.pesagensGravadas() == gravadas) {
                st.v_erro = true;
                break;
            }
            st.CodBarra.clear();
            m_estacao.vista().limpaEtiqueta();
        }
        if (!st.v_erro)
            m_estacao.desmontarPallet(caixas.value(caixas.rowCount() - 1, u"ID_PALLET"));
    } catch (...) {
        st.v_erro = true;
        transacao.falha(std::current_exception());
    }
    st.lendo_pallet = false;
    termina(transacao);
}

} // namespace desossa::containers
