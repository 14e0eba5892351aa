// What belongs to the confirmation of a weighing: the carcass number, the
// station's reset after a weighing, the refusal log and the number test.
#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/ProductionEntryQueries.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/TNumEdit.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QTableView>

namespace desossa::production {

namespace {

const db::Statement Q_NumeroPesagem{
    "Q_NumeroPesagem", "SELECT MAX(NUMERO) FROM KALDO_PEC.PESAGEM_DESOSSA\n"
                       " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"};

void selecionaAtual(QComboBox* combo, const db::Dataset& rows) {
    if (rows.isOpen() && rows.currentRow() >= 0 && rows.currentRow() < combo->count())
        combo->setCurrentIndex(rows.currentRow());
}

} // namespace

void TF_PesagemDesossaDetalhe::AtualizaNumeroCarcaca() {
    // From the database every time: two stations on one order must not reuse
    // a number already stored.
    db::Query q = consultaNumeroCarcaca();
    q.exec();
    numeroCarcacaLido(q);
}

db::Query TF_PesagemDesossaDetalhe::consultaNumeroCarcaca() {
    db::Query q(m_db, Q_NumeroPesagem);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    return q;
}

void TF_PesagemDesossaDetalhe::numeroCarcacaLido(db::Query& q) {
    const QVariant maior = q.next() ? q.value(0) : QVariant();
    m_state.numero_carcaca = maior.isNull() ? 1 : maior.toDouble() + 1;
}

void TF_PesagemDesossaDetalhe::LimpaDados(bool reabreLista) {
    Label8->setText(QStringLiteral("0.0"));
    Label22->setText(QStringLiteral("0.0"));
    const int mode = formaEntrada();
    if ((mode == Leitor || mode == LeitorEBalanca)
        && m_context.ordem(u"OPERACAO").toString() != u"R" && m_state.vFormaMovimentacao != u"S") {
        // The next label reading arms the station again.
        m_state.Nova_Pesagem = false;
        m_state.PermiteGravar = false;
        m_state.Pesando = false;
    }
    if (reabreLista)
        reabrePrincipal();
    Edit1->setValue(m_state.numero_carcaca);
    if (m_state.versaoControleEstoque != 1) {
        Edit2->setValue(0);
        nEdtQtdManual->setValue(1);
    }
    selecionaAtual(DBLookupComboBox1, Q_Especie);
    selecionaAtual(DBLookupComboBox3, Q_QualidadeCarcaca);
    selecionaAtual(DBLookupComboBox2, Q_SiglaTipificacao);
}

void TF_PesagemDesossaDetalhe::GravaLog() {
    // The order's latest recorded weighing, not the refused one.
    const int row = Q_Principal.currentRow() >= 0 ? Q_Principal.currentRow() : 0;
    const QVariant ultima =
        Q_Principal.rowCount() > row
            ? Q_Principal.rowValue(row, Q_Principal.fieldIndex(u"ID_PESAGEM_DESOSSA"))
            : QVariant(0);
    // Same row as the manual closing of an order writes.
    db::execute(
        m_db, Q_GravaLogEncerramento,
        {{QStringLiteral("ID_PESAGEM_DESOSSA"), ultima},
         {QStringLiteral("DATA"), QDateTime::currentDateTime()},
         {QStringLiteral("USERNAME"), m_state.Usuario_conectado},
         {QStringLiteral("DESCRICAO"), m_state.Mensagem.left(250)},
         {QStringLiteral("LIBERACAO"), 1},
         {QStringLiteral("ID_ORDEM_PRODUCAO"), Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO")}});
}

bool TF_PesagemDesossaDetalhe::TestaReal(const QString& text) {
    // The station's number format: "." decimals, blanks around allowed.
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace desossa::production
