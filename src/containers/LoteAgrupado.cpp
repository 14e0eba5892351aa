// A grouped lot: the boxes of an OP table or of a goods receipt for one
// product, loaded when its label is read, then consumed by a weighing: the
// boxes that cover the weighed amount become one new box of exactly that
// amount (and one for the rest), and the weighing is recorded against it.
#include "Comum.h"
#include "ParteContainers.h"
#include "RegrasContainer.h"
#include "TransacaoContainer.h"

#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/GravacaoPesagem.h"
#include "production/station/Textos.h"

#include <QLocale>

namespace desossa::containers {

using namespace production::station;

namespace {

// The boxes of the lot still in stock, oldest first: none weighed already (the
// merge refuses those), and of an OP table none reserved for a sales order
// (an export receipt's reservations are released by the merge).
const db::Statement Q_PalletAgrupadoPorLote{
    "Containers.Q_PalletAgrupadoPorLote",
    "SELECT X.TIPO, X.NUMERO_CAIXA, X.DATA_PRODUCAO, X.ID_PALLET, X.ID_LOTE_ENTRADA,\n"
    "       X.CODIGO_PRODUTO, X.DESC_PRODUTO, X.PESO,\n"
    "       SUM(X.PESO) OVER (PARTITION BY X.ID_PALLET) PESO_TOTAL_PALLET,\n"
    "       SUM(X.PESO) OVER () PESO_TOTAL\n"
    "  FROM (SELECT 'OP' TIPO, LE.NUMERO_CAIXA, LE.DATA_PRODUCAO,\n"
    "               COALESCE(LE.ID_PALLET, 0) ID_PALLET, LE.ID_LOTE_ENTRADA,\n"
    "               P.CODIGO_PRODUTO, P.DESCRICAO DESC_PRODUTO, LE.PESO,\n"
    "               LE.CANCELADO, LE.EXPEDIDO, LE.ID_RASTREIO_ORIGEM\n"
    "          FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "          JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "         WHERE CAST(:TIPO AS varchar) = 'OP'\n"
    "           AND LE.ID_TABELA_PCP = CAST(:ID_CHAVE AS bigint)\n"
    "           AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "        UNION ALL\n"
    "        SELECT 'RP', LE.NUMERO_CAIXA, LE.DATA_PRODUCAO, IRP.ID_RECEPCAO_PRODUTO,\n"
    "               LE.ID_LOTE_ENTRADA, P.CODIGO_PRODUTO, P.DESCRICAO, LE.PESO,\n"
    "               LE.CANCELADO, LE.EXPEDIDO, LE.ID_RASTREIO_ORIGEM\n"
    "          FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "          JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "          JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "            ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
    "         WHERE CAST(:TIPO AS varchar) = 'RP'\n"
    "           AND IRP.ID_RECEPCAO_PRODUTO = CAST(:ID_CHAVE AS bigint)) X\n"
    " WHERE X.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND COALESCE(X.EXPEDIDO, 0) = 0\n"
    "   AND COALESCE(X.CANCELADO, 0) = 0\n"
    "   AND (CAST(:ID_RASTREIO_ORIGEM AS bigint) = 0\n"
    "        OR X.ID_RASTREIO_ORIGEM = CAST(:ID_RASTREIO_ORIGEM AS bigint))\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = X.ID_LOTE_ENTRADA)\n"
    " ORDER BY X.DATA_PRODUCAO, X.ID_PALLET, X.ID_LOTE_ENTRADA"};

// The order of the day of the lot's OP table for the box's product, at this
// station when orders are assigned to stations.
const db::Statement Q_OrdemDoLoteAgrupado{
    "Containers.alimentarPalletAgrupadoPorLote.ordem",
    "SELECT ordp.id_ordem_producao\n"
    "  FROM kaldo_pcp.ordem_producao ordp\n"
    " WHERE ordp.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)\n"
    "   AND ordp.sequencial_produto = CAST(:sequencial_produto AS bigint)\n"
    "   AND ordp.data = CAST(:data_desossa AS date)\n"
    "   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO_TERMINAL T\n"
    "                     JOIN KALDO_PCP.PARAMETRO_BALANCA B\n"
    "                       ON B.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA\n"
    "                    WHERE T.ID_ORDEM_PRODUCAO = ordp.id_ordem_producao\n"
    "                      AND B.ESTACAO = CAST(:TERMINAL AS varchar)))\n"
    " ORDER BY ordp.id_ordem_producao"};

// The lot taken for this transaction: stations weighing from one lot take
// turns, each from the boxes the one before left.
const db::Statement Q_TravaLote{
    "Containers.consumirLoteAgrupado.trava",
    "SELECT KALDO_PCP.PKG_LOTE_AGRUPADO_TRAVA_LOTE(\n"
    "           CAST(:TIPO AS text), CAST(:ID_CHAVE AS numeric), CAST(:CODIGO_PRODUTO AS text))"};

// The merge of the boxes, by the lot's type.
const db::Statement Q_JuntaLoteEntrada{
    "Containers.consumirLoteAgrupado.OP",
    "SELECT KALDO_PCP.PKG_LOTE_AGRUPADO_JUNTA_LOTE_ENTRADA(\n"
    "           CAST(:IDS AS bigint[]), CAST(:ID_NOVO AS numeric), CAST(:NOVO_PESO AS numeric))"};
const db::Statement Q_JuntaItensRecepcao{
    "Containers.consumirLoteAgrupado.RP",
    "SELECT KALDO_VEN.PKG_LOTE_AGRUPADO_JUNTA_ITENS_RECEPCAO(\n"
    "           CAST(:IDS AS bigint[]), CAST(:ID_NOVO AS numeric), CAST(:NOVO_PESO AS numeric))"};

const db::Statement Q_NovaLoteEntrada{
    "Containers.Q_NovaLoteEntrada",
    "SELECT NUMERO_CAIXA, ID_LOTE_ENTRADA FROM KALDO_PCP.LOTE_ENTRADA\n"
    " WHERE (CAST(:TIPO AS varchar) = 'OP' AND ID_LOTE_ENTRADA = CAST(:ID_NOVO AS bigint))\n"
    "    OR (CAST(:TIPO AS varchar) = 'RP'\n"
    "        AND ID_ITEM_RECEPCAO_PRODUTO = CAST(:ID_NOVO AS bigint))"};

// A weight bound to the gram, as the database keeps it.
QString pesoExato(qint64 gramas) {
    return QString::number(gramas / 1000) + QLatin1Char('.')
           + QStringLiteral("%1").arg(gramas % 1000, 3, 10, QLatin1Char('0'));
}

// The lot's boxes in stock now (cdsPalletAgrupadoPorLote's rows).
db::Result leLote(db::Database& db, const RotuloAgrupado& rotulo, qlonglong rastreio) {
    db::Query lote(db, Q_PalletAgrupadoPorLote);
    lote.bind(QStringLiteral("TIPO"), rotulo.tipo)
        .bind(QStringLiteral("ID_CHAVE"),
              rotulo.tipo.isEmpty() ? QVariant() : QVariant(rotulo.chave))
        .bind(QStringLiteral("CODIGO_PRODUTO"), rotulo.codigoProduto)
        .bind(QStringLiteral("ID_RASTREIO_ORIGEM"), rastreio)
        .exec();
    return lote.result();
}

std::vector<CaixaLoteAgrupado> caixasDoLote(const db::Result& caixas) {
    std::vector<CaixaLoteAgrupado> lista;
    for (int row = 0; row < caixas.rowCount(); ++row)
        lista.push_back({caixas.value(row, u"CODIGO_PRODUTO").toString(),
                         caixas.value(row, u"NUMERO_CAIXA").toString(),
                         caixas.value(row, u"PESO").toDouble(),
                         caixas.value(row, u"PESO_TOTAL").toDouble(),
                         caixas.value(row, u"PESO_TOTAL_PALLET").toDouble(),
                         caixas.value(row, u"ID_LOTE_ENTRADA").toLongLong(),
                         caixas.value(row, u"ID_PALLET").toLongLong()});
    return lista;
}

} // namespace

bool ParteContainers::alimentarPalletAgrupadoPorLote() {
    production::StationState& st = m_estacao.state();
    VistaEstacao& vista = m_estacao.vista();
    const QString codigo = st.CodBarra.trimmed();
    const std::optional<RotuloAgrupado> rotulo = rotuloAgrupado(codigo);

    const qlonglong rastreio = m_estacao.ordemAtual(u"ID_RECEPCAO_ITEM_RASTREADO").toLongLong();
    const db::Result caixas =
        leLote(m_estacao.database(), rotulo.value_or(RotuloAgrupado{}), rastreio);
    if (caixas.rowCount() > 0) {
        vista.mostraProduto(caixas.value(0, u"CODIGO_PRODUTO").toString(),
                            caixas.value(0, u"DESC_PRODUTO").toString());
        if (rotulo && comum::abreCaixa(m_estacao, caixas.value(0, u"NUMERO_CAIXA").toString()))
            comum::escolheOrdemDaCaixa(m_estacao, Q_OrdemDoLoteAgrupado,
                                       QStringLiteral("id_tabela_pcp"), rotulo->chave);
    }
    vista.saiProduto();
    vista.zeraTarasCarretilhaGancheira();
    if (!rotulo || vista.entrada().formaEntrada != LeitorEBalanca)
        return false;
    m_palletAgrupado.clear();
    if (caixas.rowCount() == 0) {
        comum::recusaCarga(m_estacao, Textos::tr("Pallet não Encontrado!"), 20);
        return false;
    }
    if (caixas.value(0, u"PESO_TOTAL").toDouble() <= 0) {
        comum::recusaCarga(m_estacao,
                           Textos::tr("Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta "
                                      "O.P. Por favor verifique!"),
                           20);
        return false;
    }
    m_palletAgrupado = caixasDoLote(caixas);
    m_rotuloAgrupado = *rotulo;
    m_rastreioAgrupado = rastreio;
    comum::cargaPronta(m_estacao, codigo);
    return true;
}

namespace {

// One consumption of a loaded grouped lot by a weighing of `peso`.
class ConsumoDoLote {
public:
    ConsumoDoLote(Estacao& estacao, std::vector<CaixaLoteAgrupado> lote,
                  const RotuloAgrupado& rotulo, qlonglong rastreio, qint64 peso)
        : m_estacao(estacao)
        , st(estacao.state())
        , m_lote(std::move(lote))
        , m_rotulo(rotulo)
        , m_rastreio(rastreio)
        , m_peso(peso)
        , e(estacao.vista().entrada()) {}

    // False when the weight was refused before anything was written.
    bool pesoAceito() {
        if (m_peso <= 0) {
            recusaPeso(Textos::tr("O Peso deve ser maior que zero!"), 20);
            return false;
        }
        return cobreOPeso();
    }

    // The boxes merged and the weighing recorded, in one transaction; a
    // weighing that is not to be recorded merges nothing.
    void executa() {
        if (st.v_erro || !(st.Nova_Pesagem || e.pesagemManual))
            return;
        TransacaoContainer(m_estacao).executa(st.v_erro, [this] {
            if (caixaDaPesagem() && st.id_lote_entrada > 0)
                grava();
        });
    }

private:
    bool cobreOPeso() {
        const qint64 total = m_lote.empty() ? 0 : emGramas(m_lote.front().pesoTotal);
        if (m_peso > total) {
            recusaPeso(Textos::tr("O Peso da Etiqueta informada é menor do que o peso "
                                  "informadado na pesagem!"),
                       16);
            return false;
        }
        return true;
    }

    // The lot as it is now, taken for this transaction: the boxes read when
    // its label was may have gone to other stations since.
    bool releLote() {
        db::Database& db = m_estacao.database();
        db::Query trava(db, Q_TravaLote);
        trava.bind(QStringLiteral("TIPO"), m_rotulo.tipo)
            .bind(QStringLiteral("ID_CHAVE"), m_rotulo.chave)
            .bind(QStringLiteral("CODIGO_PRODUTO"), m_rotulo.codigoProduto)
            .exec();
        m_lote = caixasDoLote(leLote(db, m_rotulo, m_rastreio));
        return cobreOPeso();
    }

    void recusaPeso(const QString& texto, int tamanho) {
        Recusa r{texto, tamanho, Recusa::Janela::Painel};
        r.foco = Campo::Produto;
        st.v_erro = true;
        st.Pesando = false;
        m_estacao.setConfirmaHabilitado(false);
        m_estacao.recusa(r);
    }

    // The box the weighing consumes: a listed box of exactly the weight, or
    // the new box of the merge. False when the merge made none.
    bool caixaDaPesagem() {
        if (!releLote())
            return false;
        std::vector<CaixaDoLote> lote;
        for (const CaixaLoteAgrupado& c : m_lote)
            lote.push_back({c.idEtiqueta, emGramas(c.pesoLoteEntrada), c.idPallet,
                            emGramas(c.pesoTotalPallet)});
        const containers::Consumo consumo = consumoDoLote(lote, m_peso);
        if (consumo.exata) {
            for (const CaixaLoteAgrupado& c : m_lote) {
                if (c.idEtiqueta == *consumo.exata)
                    defineCaixa(c.codbarEtiqueta, c.idEtiqueta);
            }
            return true;
        }
        // A pallet of an OP table whose boxes are all merged is dismantled;
        // a receipt is no pallet.
        if (m_rotulo.tipo != u"RP") {
            for (const qlonglong pallet : consumo.palletsUsados)
                m_estacao.desmontarPallet(pallet);
        }
        QStringList ids;
        for (const qlonglong id : consumo.caixas)
            ids << QString::number(id);
        const bool recepcao = m_rotulo.tipo == u"RP";
        db::Database& db = m_estacao.database();
        const double novo = db::ProximoSequencial(
            db, recepcao ? QStringLiteral("KALDO_VEN.SQ_ITEM_RECEPCAO_PRODUTO")
                         : QStringLiteral("KALDO_PCP.SQ_LOTE_ENTRADA"));
        if (recepcao)
            st.id_item_recepcao_produto = novo;
        else
            st.id_lote_entrada = novo;
        db::Query junta(db, recepcao ? Q_JuntaItensRecepcao : Q_JuntaLoteEntrada);
        junta.bind(QStringLiteral("IDS"), QLatin1Char('{') + ids.join(u',') + QLatin1Char('}'))
            .bind(QStringLiteral("ID_NOVO"), qlonglong(novo))
            .bind(QStringLiteral("NOVO_PESO"), pesoExato(m_peso))
            .exec();
        db::Query nova(db, Q_NovaLoteEntrada);
        nova.bind(QStringLiteral("TIPO"), recepcao ? QStringLiteral("RP") : QStringLiteral("OP"))
            .bind(QStringLiteral("ID_NOVO"), qlonglong(novo))
            .exec();
        if (!nova.next()) {
            Recusa r{Textos::tr("Falha na geração da nova pesagem!"), 20, Recusa::Janela::Painel};
            st.Pesando = false;
            m_estacao.setConfirmaHabilitado(false);
            st.v_erro = true;
            m_estacao.recusa(r);
            return false;
        }
        defineCaixa(nova.value(u"NUMERO_CAIXA").toString(),
                    nova.value(u"ID_LOTE_ENTRADA").toLongLong());
        return true;
    }

    void defineCaixa(const QString& numero, qlonglong id) {
        st.CodBarra = numero;
        m_estacao.vista().mostraEtiqueta(numero);
        st.id_lote_entrada = static_cast<double>(id);
    }

    void grava() {
        m_estacao.validarEtiqueta();
        if (st.v_erro)
            return;
        st.id_pesagem_desossa = db::ProximoSequencial(m_estacao.database(), kSequenciaPesagem);
        st.PermiteGravar = true;
        if (m_peso <= 0)
            return;
        m_estacao.setConfirmaHabilitado(
            e.pesagemManual || m_estacao.balancas().parametroPeriferico.protocoloBalancaPrix == 1);
        comum::gravaCaixa(m_estacao, m_peso, qlonglong(st.id_lote_entrada));
    }

    Estacao& m_estacao;
    production::StationState& st;
    std::vector<CaixaLoteAgrupado> m_lote;
    const RotuloAgrupado m_rotulo;
    const qlonglong m_rastreio;
    const qint64 m_peso;
    const Entrada e;
};

} // namespace

void ParteContainers::consumirLoteAgrupado(const QString& etiqueta, double peso) {
    Q_UNUSED(etiqueta) // the boxes come from the loaded list
    production::StationState& st = m_estacao.state();
    VistaEstacao& vista = m_estacao.vista();
    ConsumoDoLote consumo(m_estacao, m_palletAgrupado, m_rotuloAgrupado, m_rastreioAgrupado,
                          emGramas(peso));
    if (consumo.pesoAceito()) {
        consumo.executa();
        const Entrada e = vista.entrada();
        m_estacao.esvaziaBalanca();
        m_palletAgrupado.clear();
        // The boxes were the lot's: none of them is the next weighing's.
        st.id_lote_entrada = 0;
        st.id_item_recepcao_produto = 0;
        m_estacao.Q_LoteEntrada.close();
        vista.limpaEtiqueta();
        st.CodBarra.clear();
        if (e.pesagemManual && m_estacao.leitorDoTeclado(e)) {
            vista.armaEtiqueta();
            vista.foca(Campo::Etiqueta);
        }
        m_estacao.AtualizaGrids();
        m_estacao.LimpaDados();
    }
    st.Nova_Pesagem = false;
    m_estacao.setConfirmaHabilitado(false);
}

} // namespace desossa::containers
