/*
 * Keeps in memory the labels read for one hook rack and decides when that reading may end. The
 * dataset is opened on a query that yields columns but no rows, and each accepted label is then
 * appended and posted into it. The announced piece count is held apart from the rows, and
 * confirming compares the two. The outcome starts as collecting and moves to confirmed or
 * cancelled, which is what lets the window close. Listeners follow along through two signals, one
 * for changed counters and one for the end.
 */
#include "EtiquetasLidas.h"

namespace desossa::labels {

using production::station::Recusa;
using production::station::Resultado;

namespace {

// An empty list with the columns and types of the labels.
const QString Q_Etq = QStringLiteral(R"(
select cast(null as numeric) as ID_REGISTRO_ABATE,
       cast(null as integer) as ID_ETIQUETA,
       cast(null as numeric) as ID_ESPECIE,
       cast(null as numeric) as ID_TIPIFICACAO,
       cast(null as numeric) as ID_QUALIDADE,
       cast(null as varchar(40)) as CODBAR_ETIQUETA,
       cast(null as integer) as BANDA,
       cast(null as integer) as TIPO_PECA,
       cast(null as numeric) as ID_CARCACA_PESAGEM,
       cast(null as numeric) as ID_ENDERECO_ALMOXARIFADO,
       cast(null as numeric) as SEQUENCIAL_PRODUTO,
       cast(null as numeric) as ID_ORDEM_PRODUCAO
 where 1 = 2)");

// Posting keeps the rows here; there is nothing to write.
const QString Q_Nada = QStringLiteral("select 1");

} // namespace

EtiquetasLidas::EtiquetasLidas(db::Database& db, QObject* parent)
    : QObject(parent)
    , m_qEtq(db) {
    // The statements are in place before any row is posted, so a post runs a harmless select and
    // touches no table.
    m_qEtq.setSql(Q_Etq);
    m_qEtq.setUpdateStatements({Q_Nada, Q_Nada, Q_Nada});
    m_qEtq.open();
}

void EtiquetasLidas::setQtdRegistros(int pecas) {
    // An unchanged count emits nothing; ParteLeitura::abreColeta passes the count again for each
    // label, mostly with the same value.
    if (pecas == m_qtdRegistros)
        return;
    m_qtdRegistros = pecas;
    emit mudou();
}

// Exact text comparison, so the code must come in the form it was stored in, with the side already
// as a digit.
bool EtiquetasLidas::contem(const QString& codigo) const {
    const int campo = m_qEtq.fieldIndex(u"CODBAR_ETIQUETA");
    for (int r = 0; r < m_qEtq.rowCount(); ++r) {
        if (m_qEtq.rowValue(r, campo).toString() == codigo)
            return true;
    }
    return false;
}

void EtiquetasLidas::adiciona(const Etiqueta& e) {
    db::Dataset& q = m_qEtq;
    q.append();
    q.setValue(u"ID_ETIQUETA", lidas() + 1);
    q.setValue(u"ID_REGISTRO_ABATE", e.idRegistroAbate);
    q.setValue(u"ID_ESPECIE", e.idEspecie);
    q.setValue(u"ID_TIPIFICACAO", e.idTipificacao);
    q.setValue(u"ID_QUALIDADE", e.idQualidade);
    q.setValue(u"CODBAR_ETIQUETA", e.codigo);
    q.setValue(u"BANDA", e.banda);
    q.setValue(u"TIPO_PECA", e.tipoPeca);
    q.setValue(u"ID_CARCACA_PESAGEM", e.idCarcacaPesagem);
    q.setValue(u"ID_ENDERECO_ALMOXARIFADO",
               e.idEnderecoAlmoxarifado.isNull() ? QVariant(0) : e.idEnderecoAlmoxarifado);
    q.setValue(u"SEQUENCIAL_PRODUTO", e.sequencialProduto);
    q.setValue(u"ID_ORDEM_PRODUCAO", e.idOrdemProducao);
    q.post();
    // Emitted after the post, so a listener calling lidas() or restantes() counts the new row.
    emit mudou();
}

Resultado<> EtiquetasLidas::confirma() {
    // With 6 pieces announced and 4 labels read this refuses, and the outcome stays at collecting
    // so reading can go on.
    if (lidas() < m_qtdRegistros) {
        Recusa r{tr("Foram lidas %1 etiquetas. Porém foi informado %2 peças na gancheira!")
                         .arg(lidas())
                         .arg(m_qtdRegistros)
                     + QLatin1Char('\r') + tr("Cancele a operação ou complete a leitura!"),
                 20};
        r.som = false;
        return r;
    }
    // The outcome is set before the signal: a window that closes in response asks podeFechar,
    // which would still refuse while collecting.
    m_desfecho = Desfecho::Ok;
    emit terminou();
    return {};
}

void EtiquetasLidas::cancela() {
    m_desfecho = Desfecho::Cancelado;
    emit terminou();
}

Resultado<> EtiquetasLidas::podeFechar() const {
    if (m_desfecho != Desfecho::Coletando)
        return {};
    Recusa r{tr("Você deve confirmar no botão \"OK\" ou cancelar o processo no botão "
                "\"Cancela\" para sair desse tela!"),
             20};
    r.som = false;
    return r;
}

} // namespace desossa::labels
