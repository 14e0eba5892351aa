/*
 * Turns a reading from the port or the keyboard into a label found, its details for the screen and
 * a filled label record. ComDataPacket1Packet filters by length, processa tells rack, carcass and
 * box labels apart, and leGancheira or leEtiqueta runs the query. A single label is written
 * straight into m_parte.Etiqueta and waits there for OK to set ConfimadoEstorno; the part reverses
 * it after the screen closes. A rack leaves only its id in m_gancheira, and OK then looks up and
 * reverses its boxes one after another.
 */
#include "LeituraEstorno.h"

#include "CaixaEstorno.h"
#include "ParteEstorno.h"

#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "labels/reading/TriagemCodigo.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

namespace desossa::reversals {

using production::station::Recusa;
using production::station::Textos;

namespace {

// The weighings of the list's order that consumed the label: a carcass label
// ('R') by the weighing's traceability code, any other by the box number.
const db::Statement Q_Etiqueta{
    "Estorno.Q_Etiqueta",
    "SELECT L.NUMERO_CAIXA, PD.ETIQUETA_RASTREABILIDADE,\n"
    "       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END\n"
    "           PRODUTO_COMPOSTO,\n"
    "       L.ID_LOTE_ENTRADA, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO, L.PESO, "
    "L.ID_PARAMETRO_LOTE,\n"
    "       L.QUANTIDADE, L.ID_LINHA_PRODUCAO,\n"
    "       COALESCE(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,\n"
    "       L.SEQUENCIAL_PRODUTO, L.DESOSSA, Q.ID_QUARTEIO, PD.ID_PESAGEM_DESOSSA,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, PL.NUMERO_LOTE, L.DATA_PRODUCAO,\n"
    "       L.DATA_VALIDADE, L.PESO + COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.TARA_TOTAL,\n"
    "       L.ID_GANCHEIRA\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  LEFT JOIN KALDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "         ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
    " WHERE CASE WHEN CAST(:TIPO_ETIQUETA AS varchar) = 'R' THEN PD.ETIQUETA_RASTREABILIDADE\n"
    "            ELSE L.NUMERO_CAIXA END = CAST(:ETIQUETA AS varchar)\n"
    "   AND PD.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND COALESCE(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    " ORDER BY PD.ID_PESAGEM_DESOSSA DESC"};

// A hook rack with its product and the totals of its boxes in stock.
const db::Statement Q_EtiquetaGancheira{
    "Estorno.Q_EtiquetaGancheira",
    "SELECT P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, G.DATA_CRIACAO,\n"
    "       COALESCE(SUM(L.QUANTIDADE), 0) QUANTIDADE,\n"
    "       COALESCE(SUM(L.PESO), 0) + COALESCE(SUM(L.TARA_TOTAL), 0) PESO_BRUTO,\n"
    "       COALESCE(SUM(L.TARA_TOTAL), 0) TARA_TOTAL, COALESCE(SUM(L.PESO), 0) PESO_LIQUIDO\n"
    "  FROM KALDO_PCP.GANCHEIRA G\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN KALDO_PCP.LOTE_ENTRADA L ON L.ID_GANCHEIRA = G.ID_GANCHEIRA\n"
    "                                    AND COALESCE(L.EXPEDIDO, 0) = 0\n"
    "                                    AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    " WHERE G.ID_GANCHEIRA = CAST(:ETIQUETA_GANCHEIRA AS bigint)\n"
    " GROUP BY G.ID_GANCHEIRA, P.CODIGO_PRODUTO, P.DESCRICAO, G.DATA_CRIACAO,\n"
    "          G.USUARIO_CRIACAO, G.ID_IDIOMA"};

// Three decimals at all times: 12.5 shows as 12.500, and a null value as 0.000.
QString peso(const QVariant& v) {
    return QString::number(v.toDouble(), 'f', 3);
}

// The fraction is cut, not rounded, and the number is padded to four digits: 12.7 shows as 0012.
// Larger numbers keep all their digits.
QString quantidade(const QVariant& v) {
    return QStringLiteral("%1").arg(qlonglong(v.toDouble()), 4, 10, QLatin1Char('0'));
}

// A null date gives an empty text, as an invalid QDate formats to nothing.
QString data(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

LeituraEstorno::LeituraEstorno(production::station::Estacao& estacao, ParteEstorno& parte)
    : m_estacao(estacao)
    , m_parte(parte) {}

void LeituraEstorno::FormShow() {
    m_periferico = devices::CarregaParametrizacaoPeriferico(
        m_estacao.database(), m_estacao.empresa(), m_estacao.state().nomeTerminal, 0);
    limpaDetalhes();
    m_ok = false;
}

void LeituraEstorno::limpaDetalhes() {
    m_detalhes = {};
}

LeituraEstorno::Desfecho LeituraEstorno::ComDataPacket1Packet(const QString& texto) {
    limpaDetalhes();
    DadosEntrada = texto.trimmed();
    // The layout is looked up by the length of the trimmed text alone. Position and digit count
    // both 0 mean that no layout exists for that length.
    const auto layout = m_estacao.LocalizaParametros(QString(), int(DadosEntrada.size()));
    const bool temLayout = layout.posicao != 0 || layout.qtdDigitos != 0;
    // Rack labels pass without a layout because leGancheira cuts them at fixed positions. Carcass
    // labels do need one, although processa then uses their whole text as the key.
    if (!temLayout && !DadosEntrada.startsWith(u'G'))
        return Desfecho::Ignorada;
    const Desfecho d = processa(DadosEntrada);
    DadosEntrada.clear();
    return d;
}

LeituraEstorno::Desfecho LeituraEstorno::processa(const QString& texto) {
    // A rack from an earlier reading must not survive into this one: SpeedButton2Click reverses a
    // whole rack whenever m_gancheira is filled.
    m_gancheira.clear();
    if (texto.startsWith(u'G'))
        return leGancheira(texto);
    QChar tipo = u'R';
    QString chave = texto;
    if (!texto.startsWith(u'R')) {
        tipo = u'C';
        const auto item = m_estacao.itemNumeroCaixa(int(texto.size()));
        // Box labels carry the box number inside a longer code, so only the configured digits
        // become the key. A cut shorter than qtdDigitos means an incomplete reading, which is
        // dropped without a message.
        chave = labels::recorteDoCodigo(texto, item.posicao, item.qtdDigitos);
        if (chave.size() < item.qtdDigitos)
            return Desfecho::Ignorada;
        // A box hanging on a rack cannot be reversed alone here. The check runs before leEtiqueta,
        // so a refused box never reaches the station's record.
        const QVariant gancheira = CaixaEstorno(m_estacao).gancheiraDaEtiqueta(chave);
        if (!gancheira.isNull())
            return recusa(
                Textos::tr("A Etiqueta lida pertence à Gancheira %1.").arg(gancheira.toString())
                + u'\n' + Textos::tr("Para estornar informe a etiqueta da Gancheira!"));
    }
    if (!leEtiqueta(tipo, chave))
        return recusa(Textos::tr("Etiqueta não Encontrada !"));
    m_ok = true;
    return Desfecho::Encontrada;
}

bool LeituraEstorno::leEtiqueta(QChar tipo, const QString& chave) {
    db::Query q(m_estacao.database(), Q_Etiqueta);
    // The type decides which column the key is compared with, so 'R' needs the full traceability
    // code and 'C' the bare box number. The order comes from the station's context, and a label
    // weighed in another order is not found.
    q.bind(QStringLiteral("TIPO_ETIQUETA"), QString(tipo))
        .bind(QStringLiteral("ETIQUETA"), chave)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_estacao.context().ordem(u"ID_ORDEM_PRODUCAO"))
        .exec();
    // Without a row the station's record is left as it was; only a hit overwrites it.
    if (!q.next())
        return false;
    TEtiqueta& e = m_parte.Etiqueta;
    e.tipoEstorno.Estono = TTipoEstorno::ETIQUETA;
    // preenche goes before the details because product, lot and box number are read back from the
    // record below.
    CaixaEstorno::preenche(e, q);
    e.CodigoBarras = q.value(u"ETIQUETA_RASTREABILIDADE").toString();
    e.idQuarteio = q.value(u"ID_QUARTEIO").toDouble();
    e.idPesagemDesossa = q.value(u"ID_PESAGEM_DESOSSA").toDouble();
    m_detalhes.produto = e.codigoProduto + QStringLiteral(" - ") + e.descricaoProduto;
    m_detalhes.lote = e.numeroLote;
    m_detalhes.dataProducao = data(q.value(u"DATA_PRODUCAO"));
    m_detalhes.quantidade = quantidade(q.value(u"QUANTIDADE"));
    m_detalhes.numeroSerie = e.numeroCaixa;
    m_detalhes.pesoBruto = peso(q.value(u"PESO_BRUTO"));
    m_detalhes.tara = peso(q.value(u"TARA_TOTAL"));
    m_detalhes.pesoLiquido = peso(q.value(u"PESO"));
    m_detalhes.usuario = m_estacao.state().Usuario_conectado;
    m_detalhes.etiqueta = e.CodigoBarras;
    return true;
}

LeituraEstorno::Desfecho LeituraEstorno::leGancheira(const QString& texto) {
    // The id is what follows the G, up to 15 characters: G000000000000123 gives 000000000000123.
    // Fifteen digits fit in 64 bits, so toLongLong fails only on text that is not a number.
    const QString id = texto.mid(1, 15).trimmed();
    bool numero = false;
    id.toLongLong(&numero);
    db::Query q(m_estacao.database(), Q_EtiquetaGancheira);
    // The query casts the id to bigint, and the database would raise an error for other text. Such
    // a label skips the query and is answered as not found.
    if (numero)
        q.bind(QStringLiteral("ETIQUETA_GANCHEIRA"), id).exec();
    if (!numero || !q.next())
        return recusa(Textos::tr("Etiqueta não Encontrada !"));
    // From here on OK means the whole rack. The station's record is not touched, since it holds
    // one box at a time and SpeedButton2Click fills it for each of them.
    m_gancheira = id;
    m_detalhes.produto = q.value(u"CODIGO_PRODUTO").toString() + QStringLiteral(" - ")
                         + q.value(u"DESCRICAO_PRODUTO").toString();
    m_detalhes.dataProducao = data(q.value(u"DATA_CRIACAO"));
    // These totals cover the boxes not yet shipped or tied to an order item. A rack without such
    // boxes is still found and shows zeros, because its boxes are an outer join.
    m_detalhes.quantidade = quantidade(q.value(u"QUANTIDADE"));
    m_detalhes.pesoBruto = peso(q.value(u"PESO_BRUTO"));
    m_detalhes.tara = peso(q.value(u"TARA_TOTAL"));
    m_detalhes.pesoLiquido = peso(q.value(u"PESO_LIQUIDO"));
    m_detalhes.usuario = m_estacao.state().Usuario_conectado;
    m_detalhes.etiqueta = texto;
    m_ok = true;
    return Desfecho::Encontrada;
}

LeituraEstorno::Desfecho LeituraEstorno::recusa(const QString& texto) {
    m_gancheira.clear();
    m_ok = false;
    // The rack and the OK flag are cleared before the message goes up, so OK cannot act on an
    // earlier label while the operator reads it.
    m_estacao.vista().mostra(Recusa{texto, 27});
    return Desfecho::Recusada;
}

bool LeituraEstorno::SpeedButton2Click() {
    if (m_gancheira.isEmpty()) {
        // A single label is only marked here. btnEstornarEtiquetasClick passes the record to
        // estornarEtiquetas once the screen has closed.
        m_parte.Etiqueta.ConfimadoEstorno = true;
        return true;
    }
    CaixaEstorno caixas(m_estacao);
    for (const QString& numero : caixas.caixasDaGancheira(m_gancheira)) {
        // The record must be filled again for each box, because estornarEtiquetas clears it when
        // it ends. Boxes are looked up by number, hence 'C'.
        if (!leEtiqueta(u'C', numero)) {
            m_estacao.vista().mostra(
                Recusa{Textos::tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"), 27});
            return false;
        }
        m_parte.Etiqueta.ConfimadoEstorno = true;
        m_parte.estornarEtiquetas(m_parte.Etiqueta);
    }
    // The rack is done by now. With the flag off, the call btnEstornarEtiquetasClick makes after
    // the screen closes only clears the record and reverses nothing more.
    m_parte.Etiqueta.ConfimadoEstorno = false;
    return true;
}

void LeituraEstorno::SpeedButton1Click() {
    // The record may already hold the label that was read, so cancelling has to take back the
    // confirmation; estornarEtiquetas does nothing without it.
    m_parte.Etiqueta.ConfimadoEstorno = false;
}

} // namespace desossa::reversals
