// A tendal pallet: its boxes loaded when its label is read, then weighed
// together as one load that is shared over them in proportion to their
// stored weights. Every box is recorded, and the pallet dismantled, or
// nothing is.
#include "Comum.h"
#include "ParteContainers.h"
#include "RegrasContainer.h"
#include "TransacaoContainer.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/ConfirmationRules.h"
#include "production/station/Estacao.h"
#include "production/station/GravacaoPesagem.h"
#include "production/station/Textos.h"

#include <QLocale>

namespace desossa::containers {

using namespace production::station;

extern const db::Statement Q_Pallet;

namespace {

// The boxes of the pallet whose product is of a tendal product line, weighed
// or not: a pallet with a box weighed already is no tendal load.
const db::Statement Q_ValidaPalletTendal{
    "Containers.Q_ValidaPalletTendal",
    "SELECT COUNT(1) QTDE\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_VEN.LINHA L ON L.ID_LINHA = P.ID_LINHA\n"
    " WHERE LE.ID_PALLET = CAST(:id_pallet AS bigint)\n"
    "   AND L.ORIGEM = 'T'"};

// The order of the day for the carcass's product, at this station when
// orders are assigned to stations.
const db::Statement Q_OrdemDoPalletTendal{
    "Containers.alimentarPalletTendal.ordem",
    "SELECT ordp.id_ordem_producao\n"
    "  FROM kaldo_pcp.ordem_producao ordp, kaldo_pec.registro_abate ra\n"
    " WHERE ra.id_registro_abate = CAST(:id_registro_abate AS bigint)\n"
    "   AND ordp.sequencial_produto = CAST(:sequencial_produto AS bigint)\n"
    "   AND ordp.data = CAST(:data_desossa AS date)\n"
    "   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO_TERMINAL T\n"
    "                     JOIN KALDO_PCP.PARAMETRO_BALANCA B\n"
    "                       ON B.ID_PARAMETRO_BALANCA = T.ID_PARAMETRO_BALANCA\n"
    "                    WHERE T.ID_ORDEM_PRODUCAO = ordp.id_ordem_producao\n"
    "                      AND B.ESTACAO = CAST(:TERMINAL AS varchar)))\n"
    " ORDER BY ordp.id_ordem_producao"};

// "##,##0.00"
QString pesoFormatado(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

} // namespace

bool ParteContainers::alimentarPalletTendal() {
    production::StationState& st = m_estacao.state();
    VistaEstacao& vista = m_estacao.vista();
    const QString codigo = st.CodBarra.trimmed();
    const std::optional<qlonglong> idPallet = idPalletDoRotulo(codigo);

    db::Query pallet(m_estacao.database(), Q_Pallet);
    pallet.bind(QStringLiteral("ID_PALLET"), idPallet ? QVariant(*idPallet) : QVariant())
        .bind(QStringLiteral("ID_FAMILIA"), m_estacao.context().ordem(u"ID_FAMILIA"))
        .exec();
    const db::Result& caixas = pallet.result();
    if (caixas.rowCount() > 0) {
        vista.mostraProduto(caixas.value(0, u"CODIGO_PRODUTO").toString(),
                            caixas.value(0, u"DESC_PRODUTO").toString());
        const QString primeira = caixas.value(0, u"NUMERO_CAIXA").toString();
        if (comum::abreCaixa(m_estacao, primeira)) {
            const std::optional<qlonglong> registro = registroDaCaixa(primeira);
            comum::escolheOrdemDaCaixa(m_estacao, Q_OrdemDoPalletTendal,
                                       QStringLiteral("id_registro_abate"),
                                       registro ? QVariant(*registro) : QVariant());
        }
    }
    vista.saiProduto();
    if (!codigo.startsWith(u'P') || vista.entrada().formaEntrada != LeitorEBalanca)
        return false;
    m_palletTendal.clear();
    if (caixas.rowCount() == 0) {
        comum::recusaCarga(m_estacao, Textos::tr("Pallet não Encontrado!"), 20);
        return false;
    }
    {
        db::Query tendal(m_estacao.database(), Q_ValidaPalletTendal);
        tendal.bind(QStringLiteral("id_pallet"), idPallet ? QVariant(*idPallet) : QVariant())
            .exec();
        // Not a tendal pallet, or some of its boxes were weighed already.
        if (!tendal.next() || tendal.value(0).toInt() != caixas.rowCount())
            return false;
    }
    for (int row = 0; row < caixas.rowCount(); ++row) {
        const QString numero = caixas.value(row, u"NUMERO_CAIXA").toString();
        st.CodBarra = numero;
        if (numero.trimmed().startsWith(u'R')) {
            comum::abreCaixa(m_estacao, numero);
            st.id_carcaca_pesagem = 0;
            st.id_registro_abate = 0;
            if (!m_estacao.VerificaExigenciasDestino(ladoDaCaixa(numero))) {
                st.erroUSB = true;
                st.v_erro = true;
                st.Pesando = false;
                m_estacao.setConfirmaHabilitado(false);
                break;
            }
        }
        m_palletTendal.push_back({caixas.value(row, u"CODIGO_PRODUTO").toString(), numero,
                                  caixas.value(row, u"PESO").toDouble(),
                                  caixas.value(row, u"PESO_TOTAL").toDouble(),
                                  caixas.value(row, u"ID_LOTE_ENTRADA").toLongLong(),
                                  caixas.value(row, u"ID_PALLET").toLongLong()});
    }
    st.CodBarra = codigo;
    if (st.v_erro) {
        m_palletTendal.clear();
        return false;
    }
    comum::cargaPronta(m_estacao, codigo);
    return true;
}

namespace {

// One tendal load: each box checked and its share measured against the
// product's limits first, with nothing written; then, in one transaction,
// each box checked again and recorded, and the pallet dismantled.
class PesagemTendal {
public:
    PesagemTendal(Estacao& estacao, const std::vector<CaixaPalletTendal>& caixas, double carga)
        : m_estacao(estacao)
        , st(estacao.state())
        , m_caixas(caixas)
        , e(estacao.vista().entrada()) {
        std::vector<qint64> pesos;
        for (const CaixaPalletTendal& c : caixas)
            pesos.push_back(emGramas(c.pesoLoteEntrada));
        m_partes = partilhaDoPallet(pesos, emGramas(carga));
    }

    void executa() {
        if (st.v_erro || m_caixas.empty())
            return;
        try {
            if (!confere())
                return;
        } catch (...) {
            st.v_erro = true;
            m_estacao.vista().erro(
                textoDoErro(std::current_exception()) + QLatin1Char('\n')
                    + Textos::tr("Problemas ao confirmar processo. Processo cancelado!"),
                QStringLiteral(".:: Erro ::."));
            return;
        }
        TransacaoContainer(m_estacao).executa(st.v_erro, [this] { grava(); });
    }

private:
    // The box becomes the station's box and is validated; false when refused.
    bool valida(size_t i) {
        const CaixaPalletTendal& c = m_caixas[i];
        st.CodBarra = c.codbarEtiqueta;
        m_estacao.vista().mostraEtiqueta(c.codbarEtiqueta);
        st.id_lote_entrada = static_cast<double>(c.idEtiqueta);
        m_estacao.validarEtiqueta();
        return !st.v_erro;
    }

    bool confere() {
        for (size_t i = 0; i < m_caixas.size(); ++i) {
            if (!valida(i))
                return false;
            // A share of nothing is skipped without a word.
            if (m_partes[i] > 0 && !dentroDosLimites(i))
                return false;
        }
        return true;
    }

    // The share against the product's weight range, as a weighing's.
    bool dentroDosLimites(size_t i) {
        const double parte = emQuilos(m_partes[i]);
        const Entrada agora = m_estacao.vista().entrada();
        if (agora.formaEntrada == Manual || agora.formaEntrada == Leitor)
            return true;
        const comum::PesoDoProduto produto = comum::pesoDoProduto(m_estacao, agora.produto);
        const production::LimitesPeso faixa = production::limitesPeso(
            produto.medio, m_estacao.Q_Parametros.value(u"LIMITE_PESO_MINIMO").toDouble(),
            m_estacao.Q_Parametros.value(u"LIMITE_PESO_MAXIMO").toDouble());
        st.PesoMedioProduto = produto.medio;
        st.PesoMinimo = faixa.minimo;
        const production::Limite limite = production::testaLimite(parte, faixa);
        if (limite == production::Limite::Dentro)
            return true;
        const QString texto = limite == production::Limite::Acima
                                  ? Textos::tr("Peso Inválido !!! %1 acima do peso máximo %2")
                                        .arg(pesoFormatado(parte), pesoFormatado(faixa.maximo))
                                  : Textos::tr("Peso Inválido !!! %1 abaixo do peso mínimo %2")
                                        .arg(pesoFormatado(parte), pesoFormatado(faixa.minimo));
        st.Mensagem = mensagemPesagem(st, QStringLiteral("PESO INVÁLIDO -"), parte);
        m_estacao.regraLeitor(agora);
        Recusa r{texto, 16, Recusa::Janela::Liberacao};
        r.paraPesagem = true;
        // Shown before anything is written: a refusal closed with "Cancela&r"
        // is logged and kept. Either way the pallet is not weighed.
        m_estacao.recusa(r);
        st.Pesando = false;
        st.v_erro = true;
        return false;
    }

    void grava() {
        st.Pesando = false;
        int gravadas = 0;
        for (size_t i = 0; i < m_caixas.size(); ++i) {
            if (!valida(i))
                return;
            if (!st.Nova_Pesagem && !e.pesagemManual)
                continue;
            if (m_partes[i] <= 0)
                continue;
            st.id_pesagem_desossa = db::ProximoSequencial(m_estacao.database(), kSequenciaPesagem);
            st.PermiteGravar = true;
            if (!comum::gravaCaixa(m_estacao, m_partes[i], m_caixas[i].idEtiqueta))
                return;
            ++gravadas;
        }
        // Every box of the list is of the one pallet; a pallet none of whose
        // boxes was weighed stays as it is.
        if (gravadas > 0)
            m_estacao.desmontarPallet(QVariant(m_caixas.back().idPallet));
    }

    Estacao& m_estacao;
    production::StationState& st;
    const std::vector<CaixaPalletTendal>& m_caixas;
    const Entrada e;
    std::vector<qint64> m_partes;
};

} // namespace

void ParteContainers::confirmarPalletTendal(const QString& etiqueta, double peso) {
    Q_UNUSED(etiqueta) // the boxes come from the loaded list
    production::StationState& st = m_estacao.state();
    st.Pesando = false;
    PesagemTendal(m_estacao, m_palletTendal, peso).executa();

    VistaEstacao& vista = m_estacao.vista();
    const Entrada e = vista.entrada();
    st.Nova_Pesagem = false;
    if (st.v_erro)
        m_estacao.AtualizaGrids();
    m_estacao.esvaziaBalanca();
    st.ValidandoPallet = false;
    m_palletTendal.clear();
    // The boxes are the pallet's: none of them is the next weighing's.
    st.id_lote_entrada = 0;
    m_estacao.Q_LoteEntrada.close();
    if (e.pesagemManual && st.leitor_usb) {
        vista.armaEtiqueta();
        vista.foca(Campo::Etiqueta);
    }
    m_estacao.fechaLeituraEtiquetas();
    vista.limpaEtiqueta();
    st.CodBarra.clear();
    m_estacao.LimpaDados();
    m_estacao.TestaNumeracaoPecas();
    st.Pesando = true;
}

} // namespace desossa::containers
