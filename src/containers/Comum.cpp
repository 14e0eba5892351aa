/*
 * Finds a container's box and its production order, refuses or accepts the loaded container, and
 * records a box's weight. The functions keep no state of their own and work through the station's
 * Q_LoteEntrada and state flags, so order matters: abreCaixa must have found the box before
 * escolheOrdemDaCaixa reads its product, and CodBarra must hold the box's code before gravaCaixa.
 */
#include "Comum.h"

#include "RegrasContainer.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/GravacaoPesagem.h"
#include "production/station/StationQueries.h"

namespace desossa::containers::comum {

using namespace production::station;

bool abreCaixa(Estacao& estacao, const QString& numero) {
    db::Dataset& caixa = estacao.Q_LoteEntrada;
    // Closed first, so the rows come from the new binds and not from the box opened before.
    caixa.close();
    caixa.bind(QStringLiteral("CODIGO_EMPRESA"), estacao.empresa());
    caixa.bind(QStringLiteral("NUMERO_CAIXA"), numero);
    caixa.open();
    return caixa.rowCount() > 0;
}

void escolheOrdemDaCaixa(Estacao& estacao, const db::Statement& busca, const QString& chave,
                         const QVariant& valor) {
    const production::ProductionEntryContext& ctx = estacao.context();
    db::Query q(estacao.database(), busca);
    q.bind(chave, valor)
        .bind(QStringLiteral("sequencial_produto"),
              estacao.Q_LoteEntrada.value(u"SEQUENCIAL_PRODUTO"))
        .bind(QStringLiteral("data_desossa"), ctx.data())
        .bind(QStringLiteral("TERMINAL"), ctx.NomeTerminal())
        .bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"),
              ctx.parametros(u"CONTROLA_PRODUCAO_TERMINAL").toInt())
        .exec();
    // The first row decides. While a pallet is validated the order found is dropped and the
    // station keeps its own.
    if (!q.next() || estacao.state().ValidandoPallet)
        return;
    // An order the station does not list is not one it may choose.
    const int linha = estacao.selecionaOrdem(q.value(0));
    if (linha < 0)
        return;
    estacao.escolheOrdem(linha);
    estacao.vista().mostraOrdem(linha);
}

void recusaCarga(Estacao& estacao, const QString& texto, int tamanho) {
    production::StationState& st = estacao.state();
    estacao.regraLeitor(estacao.vista().entrada());
    // alimentarPalletAgrupadoPorLote also returns false for a label that is no grouped lot; v_erro
    // marks a real refusal.
    st.v_erro = true;
    estacao.recusa(Recusa{texto, tamanho});
}

void aguardaPesagem(Estacao& estacao) {
    // Either condition is enough; when neither holds, the button keeps its state and is not
    // disabled.
    if (estacao.vista().entrada().pesagemManual
        || estacao.balancas().parametroPeriferico.protocoloBalancaPrix == 1)
        estacao.setConfirmaHabilitado(true);
}

void cargaPronta(Estacao& estacao, const QString& codigo) {
    estacao.state().Pesando = true;
    estacao.vista().mostraEtiqueta(codigo);
    estacao.vista().prosseguePesagem();
    aguardaPesagem(estacao);
}

bool gravaCaixa(Estacao& estacao, qint64 gramas, qlonglong caixa) {
    const Entrada agora = estacao.vista().entrada();
    Pesagem pesagem;
    pesagem.W = emQuilos(gramas);
    // One piece carries the whole weight: 12500 grams give W = 12.5 and a single 12.5 in pecas.
    pesagem.N = 1;
    pesagem.pecas = {pesagem.W};
    pesagem.S = pesoDoProduto(estacao, agora.produto).sequencial;
    pesagem.caixaDeContainer = true;
    pesagem.sujeito = NaBalanca::daLeitura(NaBalanca::Tipo::Caixa, estacao.state().CodBarra, caixa);
    GravacaoPesagem gravacao(estacao, agora, pesagem);
    const Resultado<int> gravada = gravacao.executa();
    if (!gravada) {
        // The grouped lot's grava() ignores the returned false, so v_erro has to carry the
        // failure.
        estacao.state().v_erro = true;
        estacao.recusa(gravada.recusa());
        return false;
    }
    estacao.vista().pesoConfirmado();
    estacao.vista().escondeMensagemLeitura();
    return true;
}

PesoDoProduto pesoDoProduto(Estacao& estacao, const QString& codigo) {
    db::Query q(estacao.database(), Q_PesoBruto);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo).exec();
    if (!q.next())
        return {};
    // Column 0 fills medio and column 1 sequencial; a product not found gives zeros for both.
    return {q.value(0).toDouble(), q.value(1).toDouble()};
}

} // namespace desossa::containers::comum
