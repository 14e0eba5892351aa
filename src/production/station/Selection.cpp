// Which order, product and lot the station weighs: the order list, the product
// and lot boxes with their searches and entry checks, the order found from a
// raw-material box, the grouped-lot chooser and the small checks on the order
// line that label reading and the confirmation ask.
#include "StationQueries.h"
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "ui/common/ControlEnabling.h"
#include "ui/common/DialogService.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TF_PesquisaGlobal5.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace desossa::production {

namespace {

// The product columns every block of the product statement selects.
#define PRODUTO_BLOCO                                                                              \
    "SELECT P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO,\n"          \
    "       P.TARA_CARRETILHA, P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA,\n"                \
    "       P.TARA_BALANCIM\n"                                                                     \
    "  FROM KALDO_VEN.PRODUTO P\n"

#define NA_TABELA_PCP(produto)                                                                     \
    "EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"                                          \
    "         WHERE OP.SEQUENCIAL_PRODUTO = " produto "\n"                                         \
    "           AND OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))"

#define NA_ORDEM_ATUAL                                                                             \
    "EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"                                          \
    "         WHERE OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"                                \
    "           AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"                 \
    "           AND OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))"

#define DA_FAMILIA                                                                                 \
    "EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"                                    \
    "         WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"                                  \
    "           AND F.CODIGO_MATERIAL = P.CODIGO_MATERIAL)"

// Substitutes that production may use instead of the material of the order's
// product in a technical sheet of a product the OP table makes.
#define SUBSTITUTO                                                                                 \
    "EXISTS (SELECT 1\n"                                                                           \
    "          FROM KALDO_PCP.FICHA_TECNICA_ITEM_SUB S\n"                                          \
    "          JOIN KALDO_PCP.FICHA_TECNICA_ITEM FI\n"                                             \
    "            ON FI.ID_FICHA_TECNICA_ITEM = S.ID_FICHA_TECNICA_ITEM\n"                          \
    "          JOIN KALDO_VEN.PRODUTO PI ON PI.ID_FICHA_TECNICA = FI.ID_FICHA_TECNICA\n"           \
    "          JOIN KALDO_PCP.ITEM_TABELA_PCP IT ON IT.SEQUENCIAL_PRODUTO = "                      \
    "PI.SEQUENCIAL_PRODUTO\n"                                                                      \
    "          JOIN KALDO_VEN.PRODUTO MP ON MP.CODIGO_MATERIAL = FI.CODIGO_MATERIAL\n"             \
    "         WHERE S.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"                                       \
    "           AND FI.ALTERACAO_PRODUCAO = 1\n"                                                   \
    "           AND IT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"                           \
    "           AND MP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"                 \
    "           AND " NA_TABELA_PCP("MP.SEQUENCIAL_PRODUTO") ")"

// Blocks of the product statement; each is a statement of its own.
const db::Statement Q_ProdutoBlocoO{"Estacao.sqlBuscaProduto.O",
                                    PRODUTO_BLOCO " WHERE " NA_TABELA_PCP("P.SEQUENCIAL_PRODUTO")};
const db::Statement Q_ProdutoBlocoO1{"Estacao.sqlBuscaProduto.O1",
                                     PRODUTO_BLOCO " WHERE " NA_ORDEM_ATUAL};
const db::Statement Q_ProdutoBlocoF{"Estacao.sqlBuscaProduto.F",
                                    PRODUTO_BLOCO " WHERE " DA_FAMILIA};
const db::Statement Q_ProdutoBlocoFO1{"Estacao.sqlBuscaProduto.F_O1", PRODUTO_BLOCO
                                      " WHERE " DA_FAMILIA "\n   AND " NA_ORDEM_ATUAL};
const db::Statement Q_ProdutoBlocoC{
    "Estacao.sqlBuscaProduto.C",
    PRODUTO_BLOCO " WHERE P.ROMANEIO_COMPOSICAO = 0\n"
                  "   AND (SELECT COUNT(*) FROM KALDO_VEN.COMPOSICAO C\n"
                  "         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1\n"
                  "   AND EXISTS (SELECT 1 FROM KALDO_VEN.COMPOSICAO C\n"
                  "                WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                  "                  AND " NA_TABELA_PCP("C.SEQUENCIAL_PRODUTO_FILHO") ")"};
const db::Statement Q_ProdutoBlocoT{"Estacao.sqlBuscaProduto.T",
                                    PRODUTO_BLOCO " WHERE " SUBSTITUTO};
const db::Statement Q_ProdutoBlocoTF{"Estacao.sqlBuscaProduto.T_F",
                                     PRODUTO_BLOCO " WHERE " SUBSTITUTO "\n   AND " DA_FAMILIA};
// Without a raw-material rule of its own the station takes any registered product.
const db::Statement Q_ProdutoBlocoCadastro{"Estacao.sqlBuscaProduto.Cadastro", PRODUTO_BLOCO};

const db::Statement Q_LoteFamilia{
    "Estacao.Q_LoteFamilia", "SELECT L.ID_PARAMETRO_LOTE\n"
                             "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
                             " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                             "   AND L.NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
                             "   AND EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE F\n"
                             "                WHERE F.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
                             "                  AND F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint))"};

const db::Statement Q_Lote{"Estacao.Q_Lote",
                           "SELECT ID_PARAMETRO_LOTE, DESCRICAO\n"
                           "  FROM KALDO_PCP.PARAMETRO_LOTE\n"
                           " WHERE NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
                           "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

// Lots the user may weigh into for the species (and, in yield mode, the family).
const db::Statement Q_PesquisaLote{
    "Estacao.Q_PesquisaLote",
    "SELECT L.NUMERO_LOTE \"Número Lote\", L.DESCRICAO \"Descrição\",\n"
    "       L.CODIGO_EMPRESA \"Empresa\", L.ORIGEM \"Origem\", L.OPERACAO \"Operação\"\n"
    "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
    " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_USUARIO U\n"
    "                WHERE U.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                  AND U.USUARIO LIKE CAST(:USUARIO AS varchar))\n"
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_ESPECIE E\n"
    "                WHERE E.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                  AND E.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint))\n"
    "   AND (CAST(:UTILIZA_RENDIMENTO AS integer) <> 1\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE F\n"
    "                    WHERE F.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                      AND F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"};

const db::Statement Q_ProdutoLoteEntrada{
    "Estacao.Q_ProdutoLoteEntrada", "SELECT SEQUENCIAL_PRODUTO FROM KALDO_PCP.LOTE_ENTRADA\n"
                                    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};

// Started orders of the line and day for the raw material of a box.
const db::Statement Q_LocalizaOrdemMateriaPrima{
    "Estacao.LocalizaOrdemMateriaPrima",
    "SELECT CONCAT('O.P: ', T.ID_TABELA_PCP, ' - ', T.DESCRICAO, ', Matéria-Prima: ',\n"
    "              PR.DESCRICAO) DESCRICAO,\n"
    "       T.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO, PR.CODIGO_PRODUTO\n"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO ORDP\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    " WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
    "   AND ORDP.DATA = CAST(:DATA_DESOSSA AS date)\n"
    "   AND ORDP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"
    "   AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')\n"
    "   AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(T.ID_TABELA_PCP)\n"
    "       = 'Iniciada'\n"
    "   AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(T.ID_TABELA_PCP)\n"
    "       IN ('A', 'E')\n"
    " ORDER BY ORDP.ID_ORDEM_PRODUCAO"};

// Grouped lots of a product not consumed yet: per OP table that made them and
// per goods receipt that brought them.
const db::Statement Q_LotesAgrupados{
    "Estacao.btnOpClick",
    "SELECT LE.ID_TABELA_PCP \"OP/RP\", LE.DATA_PRODUCAO \"Data Produção\",\n"
    "       TO_CHAR(SUM(LE.PESO), 'FM999G999D000') \"Peso\",\n"
    "       CONCAT('OP', LPAD(LE.ID_TABELA_PCP::text, 9, '0'), LPAD(P.CODIGO_PRODUTO, 8, '0'))\n"
    "           \"Etiqueta\"\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "   AND COALESCE(LE.CANCELADO, 0) = 0\n"
    "   AND COALESCE(LE.EXPEDIDO, 0) = 0\n"
    "   AND LE.ID_TABELA_PCP IS NOT NULL\n"
    "   AND P.FORMA_MOVIMENTACAO = 'L'\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
    " GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
    "UNION\n"
    "SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO,\n"
    "       TO_CHAR(SUM(LE.PESO), 'FM999G999D000'),\n"
    "       CONCAT('RP', LPAD(IRP.ID_RECEPCAO_PRODUTO::text, 9, '0'),\n"
    "              LPAD(P.CODIGO_PRODUTO, 8, '0'))\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "    ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "   AND COALESCE(LE.CANCELADO, 0) = 0\n"
    "   AND COALESCE(LE.EXPEDIDO, 0) = 0\n"
    "   AND P.FORMA_MOVIMENTACAO = 'L'\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
    " GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
    " ORDER BY 1, 2"};

const db::Statement Q_ProdutoEmOrdemAtiva{
    "Estacao.ProdutoEmOrdemAtiva",
    "SELECT 1\n"
    "  FROM KALDO_PCP.TABELA_PCP T\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    " WHERE T.SITUACAO = 'A'\n"
    "   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND T.ID_LINHA_PRODUCAO = CAST(:id_linha_producao AS bigint)\n"
    "   AND OP.DATA = CAST(:data AS date)\n"
    "   AND (COALESCE(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
    "        OR (KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(T.ID_TABELA_PCP)\n"
    "                = 'Iniciada'\n"
    "            AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(T.ID_TABELA_PCP)\n"
    "                IN ('A', 'E')))\n"
    " LIMIT 1"};

const db::Statement Q_OPTendalAtiva{
    "Estacao.BuscaOPTendalAtiva",
    "SELECT MAX(H.ID_TABELA_PCP)\n"
    "  FROM KALDO_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE H.SITUACAO = 'A'\n"
    "   AND H.DATA_FIM IS NULL\n"
    "   AND T.ORIGEM = 'T'\n"
    "   AND L.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)"};

#undef SUBSTITUTO
#undef DA_FAMILIA
#undef NA_ORDEM_ATUAL
#undef NA_TABELA_PCP
#undef PRODUTO_BLOCO

using Station = TF_PesagemDesossaDetalhe;

bool temTexto(const QVariant& v) {
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// A field of the station's current order; the list's order until the station
// has one.
QVariant ordemAtual(const Station& s, QStringView field) {
    if (s.Q_OrdemProducao.isOpen() && s.Q_OrdemProducao.currentRow() >= 0)
        return s.Q_OrdemProducao.value(field);
    return s.context().ordem(field);
}

// Makes the order the current row of Q_OrdemProducao and of its list box;
// false when the station does not list it.
bool selecionaOrdemEstacao(Station& s, const QVariant& idOrdem) {
    const int idx = s.Q_OrdemProducao.fieldIndex(u"ID_ORDEM_PRODUCAO");
    if (idx < 0 || idOrdem.isNull())
        return false;
    for (int row = 0; row < s.Q_OrdemProducao.rowCount(); ++row) {
        if (s.Q_OrdemProducao.rowValue(row, idx).toLongLong() == idOrdem.toLongLong()) {
            s.Q_OrdemProducao.setCurrentRow(row);
            const QSignalBlocker block(s.cmbOrdemProducao);
            s.cmbOrdemProducao->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

// The refusal of a raw material: message, the label input re-armed and the
// weighing inputs cleared.
void recusaMateriaPrima(Station& s, const QString& text) {
    ui::MostraMensagem(text, 20);
    s.Edit6->clear();
    s.state().CodBarra.clear();
    s.Edit6->setEnabled(true);
    s.estacao().LimpaDados();
    if (s.Edit3->isReadOnly())
        s.Edit3->clear();
    s.state().v_erro = true;
}

bool modoBalancaOuManual(int mode) {
    return mode == Station::Balanca || mode == Station::Manual;
}

} // namespace

// ---------------------------------------------------------------------------
// Product
// ---------------------------------------------------------------------------

std::vector<std::pair<QString, QVariant>> TF_PesagemDesossaDetalhe::parametrosBuscaProduto() const {
    return {{QStringLiteral("ID_TABELA_PCP"), ordemAtual(*this, u"ID_TABELA_PCP")},
            {QStringLiteral("SEQUENCIAL_PRODUTO"), ordemAtual(*this, u"SEQUENCIAL_PRODUTO")},
            {QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA")}};
}

QString TF_PesagemDesossaDetalhe::sqlBuscaProduto(bool filtroPesquisa) {
    const bool reclassifica = m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 1;
    const bool exigeMateriaPrima = m_state.exigeMateriaPrimaOP == 1;
    const bool substitui = m_context.linha(u"PERMITIR_SUBST_MP_ENT_PROD").toInt() == 1;
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    const bool comFamilia = temTexto(familia) && familia.toLongLong() != 0;

    QStringList blocos;
    if (m_state.versaoControleEstoque == 2) {
        blocos << Q_ProdutoBlocoO;
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
    } else if (m_state.utiliza_rendimento == 1 && comFamilia) {
        blocos << (exigeMateriaPrima ? Q_ProdutoBlocoFO1 : Q_ProdutoBlocoF);
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
        if (exigeMateriaPrima && substitui)
            blocos << Q_ProdutoBlocoT;
    } else if (exigeMateriaPrima) {
        blocos << Q_ProdutoBlocoO1;
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
        if (substitui)
            blocos << Q_ProdutoBlocoTF;
    } else {
        blocos << Q_ProdutoBlocoCadastro;
    }

    const QString colunas =
        filtroPesquisa ? QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" ")
                       : QStringLiteral("forma_movimentacao, sequencial_produto, descricao,  "
                                        "codigo_produto, tara_carretilha, tara_gancheira, "
                                        "apuracao_quantidade_expedida, tara_balancim ");
    return QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM( ")
           + blocos.join(QStringLiteral("\n UNION ALL \n")) + QStringLiteral(" ) TMP");
}

void TF_PesagemDesossaDetalhe::Edit3Exit() {
    if (conferindoProduto)
        return;
    const QScopedValueRollback guard(conferindoProduto, true);
    const QString codigo = Edit3->text().trimmed();
    const auto fim = [this] {
        m_state.tara_carretilha_produto = NumEdit1->Value();
        m_state.tara_gancheira_produto = edtTaraGancheira->Value();
        m_estacao->AtualizaGrids();
    };
    if (codigo.isEmpty() || codigo == u"0") {
        fim();
        return;
    }

    m_state.vTaraBalancim = 0;
    m_state.v_erro = false;

    // The list's lot is proposed once per new product.
    const QString loteLista = m_context.ordem(u"NUMERO_LOTE").toString().trimmed();
    if (codigo.toDouble() != m_state.codigoProdutoOld && !loteLista.isEmpty()) {
        m_state.codigoProdutoOld = codigo.toDouble();
        Edit4->setText(loteLista);
        Label16->setText(m_context.ordem(u"DESCRICAO_LOTE").toString());
    }

    habilitaPaineisTara(codigo);
    sugereUltimoRecipiente();
    setTaraRecipiente();

    const bool versao2 = m_state.versaoControleEstoque == 2;
    if (versao2) {
        // The product decides the order of the OP table.
        const QVariant tabela = Q_OrdemProducao.value(u"ID_TABELA_PCP");
        const int idxTabela = Q_OrdemProducao.fieldIndex(u"ID_TABELA_PCP");
        const int idxProduto = Q_OrdemProducao.fieldIndex(u"CODIGO_PRODUTO");
        const int idxOrdem = Q_OrdemProducao.fieldIndex(u"ID_ORDEM_PRODUCAO");
        for (int row = 0; row < Q_OrdemProducao.rowCount(); ++row) {
            if (Q_OrdemProducao.rowValue(row, idxTabela) == tabela
                && Q_OrdemProducao.rowValue(row, idxProduto).toString() == codigo) {
                const QVariant ordem = Q_OrdemProducao.rowValue(row, idxOrdem);
                selecionaOrdemEstacao(*this, ordem);
                m_context.selecionaOrdem(ordem.toLongLong());
                break;
            }
        }
    }

    const QString produtos = sqlBuscaProduto(false);
    const auto parametros = parametrosBuscaProduto();
    db::Query produto(m_db, QStringLiteral("SELECT B.* FROM (") + produtos
                                + QStringLiteral(") B WHERE B.codigo_produto = :CODIGO_PRODUTO"));
    for (const auto& [name, value] : parametros)
        produto.bind(name, value);
    produto.bind(QStringLiteral("CODIGO_PRODUTO"), codigo).exec();
    bool algum = produto.next();
    if (!algum) {
        db::Query existe(m_db, QStringLiteral("SELECT 1 FROM (") + produtos
                                   + QStringLiteral(") B LIMIT 1"));
        for (const auto& [name, value] : parametros)
            existe.bind(name, value);
        algum = existe.exec().next();
    }
    const QString tabelaPcp = ordemAtual(*this, u"ID_TABELA_PCP").toString();
    const int mode = formaEntrada();

    if (algum && produto.result().rowCount() == 0) {
        recusaMateriaPrima(
            *this, tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!")
                       .arg(codigo, tabelaPcp));
        m_state.ValidandoPallet = false;
        m_state.Nova_Pesagem = true;
        return;
    }

    if (algum) {
        Label13->setText(produto.value(u"descricao").toString());
        m_state.vFormaMovimentacao = produto.value(u"forma_movimentacao").toString();
        double pesoBruto = 0;
        {
            db::Query q(m_db, station::Q_PesoBruto);
            q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo).exec();
            if (q.next())
                pesoBruto = q.value(0).toDouble();
        }
        const double limite = Q_Parametros.value(u"LIMITE_PESO_MINIMO").toDouble();
        m_state.PesoMedioProduto = pesoBruto;
        m_state.PesoMinimo = limite * pesoBruto / 100;
        m_state.PesoMinimoBalanca = m_state.PesoMinimo;
        aplicaTarasProduto(produto.value(u"tara_carretilha").toDouble(),
                           produto.value(u"tara_gancheira").toDouble(),
                           produto.value(u"tara_balancim").toDouble());
        if (m_state.id_parametro_lote > 0 && modoBalancaOuManual(mode))
            m_estacao->setAberturaHabilitada(true);
        if (modoBalancaOuManual(mode) && !m_estacao->pesagemAberta())
            SpeedButton10Click();
        if (versao2)
            AjustaFormaEntradaProduto();
    } else {
        m_estacao->setAberturaHabilitada(false);
        if (versao2 && !m_state.erroUSB) {
            recusaMateriaPrima(
                *this,
                tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!")
                    .arg(tabelaPcp));
            return;
        }
        if (!versao2) {
            ui::MostraMensagem(tr("Este Produto não pertence à Família %1 ou não é o produto "
                                  "selecionado na Ordem de Produção!")
                                   .arg(m_context.ordem(u"DESC_FAMILIA").toString()),
                               20);
            Edit3->setFocus();
            m_state.v_erro = true;
            return;
        }
        Label13->setText(QStringLiteral("-"));
    }

    // Grouped lots are chosen with the button beside the label input.
    btnOp->setVisible(m_state.vFormaMovimentacao == u"L");
    if (Edit6->isVisible() && Edit6->isEnabled())
        Edit6->setFocus();
    fim();
}

void TF_PesagemDesossaDetalhe::SpeedButton1Click() {
    {
        const QScopedValueRollback guard(conferindoProduto, true);
        ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
        const QVariant escolhido =
            pesquisa.Open(sqlBuscaProduto(true), parametrosBuscaProduto(), 1, QString(),
                          ui::TF_PesquisaGlobal5::Style::WordSearch, 3, 2);
        if (!escolhido.isNull())
            Edit3->setText(escolhido.toString());
    }
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty() || codigo == u"0")
        return;
    Label13->setText(m_estacao->descricaoProduto(codigo));
    Edit3Exit();
}

// ---------------------------------------------------------------------------
// Lot
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::SpeedButton12Click() {
    Edit4->setFocus();
    QVariant especie = DBLookupComboBox1->currentData();
    if (!especie.isValid())
        especie = Q_Especie.value(u"ID_ESPECIE_GADO");
    QVariant escolhido;
    {
        const QScopedValueRollback guard(conferindoLote, true);
        ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
        escolhido =
            pesquisa.Open(Q_PesquisaLote,
                          {{QStringLiteral("CODIGO_EMPRESA"), empresa()},
                           {QStringLiteral("USUARIO"), m_state.Usuario_conectado},
                           {QStringLiteral("ID_ESPECIE_GADO"), especie},
                           {QStringLiteral("UTILIZA_RENDIMENTO"), m_state.utiliza_rendimento},
                           {QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA")}},
                          1, QString(), ui::TF_PesquisaGlobal5::Style::WordSearch, 1, 2);
    }
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString());
    Edit4Exit();
}

void TF_PesagemDesossaDetalhe::Edit4Exit() {
    const QString numero = Edit4->text().trimmed();
    if (conferindoLote || numero.isEmpty() || m_state.versaoControleEstoque != 1)
        return;
    const QScopedValueRollback guard(conferindoLote, true);
    // A lot number that is not a number matches no lot.
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    const QVariant lote = ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong));

    if (m_state.utiliza_rendimento == 1) {
        db::Query q(m_db, Q_LoteFamilia);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa())
            .bind(QStringLiteral("NUMERO_LOTE"), lote)
            .bind(QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA"))
            .exec();
        if (q.next()) {
            m_state.id_parametro_lote = q.value(0).toDouble();
            if (modoBalancaOuManual(formaEntrada()))
                m_estacao->setAberturaHabilitada(true);
        } else {
            m_state.id_parametro_lote = 0;
            m_estacao->setAberturaHabilitada(false);
            ui::showError(tr("Este Lote não pertence à Família %1!")
                              .arg(m_context.ordem(u"DESC_FAMILIA").toString()));
        }
    }

    db::Query q(m_db, Q_Lote);
    q.bind(QStringLiteral("NUMERO_LOTE"), lote)
        .bind(QStringLiteral("CODIGO_EMPRESA"), empresa())
        .exec();
    const bool achou = q.next();
    if (m_state.utiliza_rendimento != 1)
        m_state.id_parametro_lote = achou ? q.value(u"ID_PARAMETRO_LOTE").toDouble() : 0;
    Label16->setText(achou ? q.value(u"DESCRICAO").toString() : QString());
}

// ---------------------------------------------------------------------------
// Order
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick() {
    const int row = cmbOrdemProducao->currentIndex();
    if (row >= 0 && row < Q_OrdemProducao.rowCount())
        Q_OrdemProducao.setCurrentRow(row);
    if (m_context.selecionaOrdem(Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong()))
        m_estacao->AtualizaGrids();
    m_estacao->AtualizaNumeroCarcaca();
    Edit1->setValue(m_state.numero_carcaca);

    if (m_state.versaoControleEstoque == 2) {
        const bool somenteEtiqueta =
            m_context.ordem(u"OPERACAO").toString() != u"R"
            && m_context.ordem(u"FORMA_MOVIMENTACAO").toString() != u"S"
            && m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() != 1;
        ui::setReadOnlyFace(Edit3, somenteEtiqueta);
        SpeedButton1->setEnabled(!somenteEtiqueta);
        if (somenteEtiqueta) {
            Edit3->clear();
            Panel_Etiqueta->show();
        } else if (CheckBox1->isVisible()) {
            CheckBox1->setChecked(false);
        }
    } else {
        Edit3->clear();
    }
    const QString forma = m_context.ordem(u"FORMA_MOVIMENTACAO").toString();
    if (!forma.isEmpty())
        m_state.vFormaMovimentacao = forma;
}

void TF_PesagemDesossaDetalhe::LocalizaOrdemMateriaPrima() {
    if (m_context.parametros(u"LOCALIZA_MATERIA_PRIMA_DESOSSA").toInt() != 1)
        return;
    // The box of the label last read.
    QVariant produtoCaixa;
    {
        db::Query q(m_db, Q_ProdutoLoteEntrada);
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), m_state.id_lote_entrada).exec();
        if (q.next())
            produtoCaixa = q.value(0);
    }
    db::Query q(m_db, Q_LocalizaOrdemMateriaPrima);
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("DATA_DESOSSA"), m_context.data())
        .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), produtoCaixa)
        .exec();
    const db::Result& ordens = q.result();

    if (ordens.rowCount() == 1) {
        if (!m_state.ValidandoPallet) {
            selecionaOrdemEstacao(*this, ordens.value(0, u"ID_ORDEM_PRODUCAO"));
            txtOrdemProducao->setText(ordens.value(0, u"ID_TABELA_PCP").toString());
        }
        if (m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 0
            || Edit3->text().isEmpty())
            Edit3->setText(ordens.value(0, u"CODIGO_PRODUTO").toString());
        Edit3Exit();
    } else if (ordens.rowCount() > 1 && !m_state.erroUSB) {
        QStringList descricoes;
        for (int row = 0; row < ordens.rowCount(); ++row)
            descricoes << ordens.value(row, u"DESCRICAO").toString();
        recusaMateriaPrima(*this, tr("Operação não Permitida! Existem mais de uma OP Ativa para a "
                                     "Matéria-Prima ")
                                      + descricoes.join(QStringLiteral(",\r")));
    }
}

void TF_PesagemDesossaDetalhe::btnOpClick() {
    if (btnOp->isHidden())
        return;
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty()) {
        ui::showWarning(tr("Atenção! É necessário informar o produto. "));
        return;
    }
    Edit6->setFocus();
    ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
    const QVariant escolhido =
        pesquisa.Open(Q_LotesAgrupados, {{QStringLiteral("CODIGO_PRODUTO"), codigo}}, 4, QString(),
                      ui::TF_PesquisaGlobal5::Style::WordSearch, 1, 2);
    if (escolhido.isNull())
        return;
    Edit6->setText(escolhido.toString());
    Edit6Exit();
}

// ---------------------------------------------------------------------------
// Checks on the order line
// ---------------------------------------------------------------------------

bool TF_PesagemDesossaDetalhe::ProdutoEmOrdemAtiva() {
    db::Query q(m_db, Q_ProdutoEmOrdemAtiva);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), Edit3->text().trimmed())
        .bind(QStringLiteral("id_linha_producao"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("data"), m_context.ordem(u"DATA"))
        .exec();
    return q.next();
}

void TF_PesagemDesossaDetalhe::AjustaFormaEntradaProduto() {
    const station::Estacao::OrdemDoProduto linha =
        m_estacao->ordemDoProduto(Edit3->text().trimmed());
    const bool ignoraLeitura = linha.ignoraLeitura;
    const bool ignoraPesagem = linha.ignoraPesagem;
    const bool automaticaPossivel =
        CheckBox1->isVisible() && m_balancas->parametroPeriferico.protocoloBalancaPrix != 1;

    if (!ignoraLeitura && m_state.vFormaMovimentacao != u"S") {
        B_ConfLeitor->show();
        if (!ignoraPesagem) {
            cxRadioGroup1->setItemIndex(LeitorEBalanca);
            lblMensagem->setText(tr("Aguardando Pesagem"));
            if (CheckBox1->isVisible())
                CheckBox1->setEnabled(true);
        } else {
            cxRadioGroup1->setItemIndex(Leitor);
            lblMensagem->clear();
            if (automaticaPossivel) {
                CheckBox1->setChecked(true);
                CheckBox1->setEnabled(false);
            }
        }
    } else {
        B_ConfLeitor->hide();
        cxRadioGroup1->setItemIndex(Balanca);
        lblMensagem->clear();
        if (automaticaPossivel) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(true);
        }
    }
}

bool TF_PesagemDesossaDetalhe::BuscaOPTendalAtiva() {
    db::Query q(m_db, Q_OPTendalAtiva);
    q.bind(QStringLiteral("codigo_empresa"), empresa()).exec();
    const QVariant tendal = q.next() ? q.value(0) : QVariant();
    if (!tendal.isNull()) {
        m_state.id_tabela_pcp_tendal = tendal.toDouble();
        return true;
    }
    TocarSom(1);
    ui::MostraMensagem(
        tr("Não é possível iniciar/estornar a pesagem! ") + QLatin1Char('\r')
            + tr("Não existe Ordem de Produção Tendal ativa  para a empresa %1 !").arg(empresa()),
        27);
    m_state.id_tabela_pcp_tendal = 0;
    return false;
}

} // namespace desossa::production
