#pragma once

#include "production/station/VistaEstacao.h"

#include <functional>
#include <vector>

namespace desossa::db {
class Database;
}
namespace desossa::production::station {
class Estacao;
}

namespace desossa::containers {

// The station's screen while a container's transaction is open: what would
// stop the operator in a modal window (a refusal, a release window, an error,
// a message) waits until the transaction is over, so that no other station's
// weighing on the order waits on this operator's reading, and a refusal's log
// row is not taken back with the container. What says a weighing was kept
// ("Peso Confirmado!", its sound) waits for the commit and is dropped when the
// container is rolled back. Everything else reaches the screen at once.
// Within a container nothing reads the release window's answer: its refusals
// have already refused the container.
class VistaAdiada final : public production::station::VistaEstacao {
public:
    explicit VistaAdiada(production::station::VistaEstacao& tela)
        : t(tela) {}
    // What waited, shown in its order; the confirmations only when `gravado`.
    void mostraAdiados(bool gravado);
    void descartaAdiados() { m_adiados.clear(); }

    production::station::Entrada entrada() const override { return t.entrada(); }
    bool janelaAberta() const override { return t.janelaAberta(); }
    void mostra(const production::station::Recusa& recusa) override;
    void liberacao(const production::station::Recusa& recusa) override;
    void erro(const QString& texto, const QString& titulo) override;
    void informa(const QString& texto) override;
    void toca(production::station::Som som) override;
    bool pergunta(const QString& texto) override { return t.pergunta(texto); }
    void pressionaF1() override { t.pressionaF1(); }
    void encerraPesagem() override { t.encerraPesagem(); }
    void mostraNumero() override { t.mostraNumero(); }
    void foca(production::station::Campo campo) override { t.foca(campo); }
    void limpaEtiqueta() override { t.limpaEtiqueta(); }
    void materiaPrimaRecusada() override { t.materiaPrimaRecusada(); }
    void aguardandoPesagem(bool visivel) override { t.aguardandoPesagem(visivel); }
    void escondeMensagemLeitura() override { t.escondeMensagemLeitura(); }
    void pesoConfirmado() override;
    void dadosLimpos() override { t.dadosLimpos(); }
    void totaisAtualizados() override { t.totaisAtualizados(); }
    void principalMudou() override { t.principalMudou(); }
    void listasEspecieHabilitadas() override { t.listasEspecieHabilitadas(); }
    void mostraProduto(const QString& codigo, const QString& descricao) override {
        t.mostraProduto(codigo, descricao);
    }
    void mostraPeso(double peso) override { t.mostraPeso(peso); }
    void mostraCarcaca(const QVariant& especie, const QVariant& tipificacao,
                       const QVariant& qualidade) override {
        t.mostraCarcaca(especie, tipificacao, qualidade);
    }
    void ajustaFormaEntrada() override { t.ajustaFormaEntrada(); }
    void saiProduto() override { t.saiProduto(); }
    void pecasDaCaixa(double quantidade) override { t.pecasDaCaixa(quantidade); }
    void mostraEtiqueta(const QString& codigo) override { t.mostraEtiqueta(codigo); }
    void armaEtiqueta() override { t.armaEtiqueta(); }
    void prosseguePesagem() override { t.prosseguePesagem(); }
    void desmarcaLeitorManual() override { t.desmarcaLeitorManual(); }
    bool localizaOrdemMateriaPrima() override { return t.localizaOrdemMateriaPrima(); }
    void mostraOrdem(int linha) override { t.mostraOrdem(linha); }
    void zeraTarasCarretilhaGancheira() override { t.zeraTarasCarretilhaGancheira(); }

private:
    struct Adiado {
        bool soGravado = false;
        std::function<void()> mostra;
    };
    void adia(std::function<void()> mostra, bool soGravado = false);

    production::station::VistaEstacao& t;
    std::vector<Adiado> m_adiados;
};

// One container's transaction on the station's connection: begun unless one
// is open, its messages held back (VistaAdiada) while it lasts. Ended with
// commit or rollback, the held messages are shown; left without an end (an
// error on the way out) it is rolled back and they are dropped.
class TransacaoContainer {
public:
    explicit TransacaoContainer(production::station::Estacao& estacao);
    ~TransacaoContainer();
    TransacaoContainer(const TransacaoContainer&) = delete;
    TransacaoContainer& operator=(const TransacaoContainer&) = delete;

    // False when the commit failed: then everything was rolled back and the
    // operator told, as by falha().
    bool commit();
    void rollback();
    // Committed unless `erro`, rolled back otherwise or when the commit fails;
    // whether it ended in error.
    bool conclui(bool erro);
    // Runs the container's work and ends the transaction: an exception is a
    // failure (falha), otherwise it ends as conclui(erro); `erro` tells.
    void executa(bool& erro, const std::function<void()>& trabalho);
    // A failure on the way: rolled back, what waited shown, then the error box
    // of a failed confirmation.
    void falha(std::exception_ptr erro);

private:
    void devolveTela();

    production::station::Estacao& m_estacao;
    db::Database& m_db;
    production::station::VistaEstacao& m_tela;
    VistaAdiada m_adiada;
    bool m_propria = false;
    bool m_aberta = true;
};

} // namespace desossa::containers
