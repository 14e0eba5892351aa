/*
 * Ties the abstract VistaEstacao to one concrete screen, so that code holding only the interface,
 * such as the box validation, needs no widget types. Besides plain display calls there are some
 * that return an answer the model waits for, like pergunta() and localizaOrdemMateriaPrima(), and
 * some that run the screen's own handlers, like pressionaF1() and saiProduto().
 */
#pragma once

#include "VistaEstacao.h"

namespace desossa::production {

// A declaration is enough here, as the class only keeps a reference; the full type is needed where
// its controls are used.
class TF_PesagemDesossaDetalhe;

// The station screen as the station model sees it: the operator's entries
// read from its controls, and what the model decided shown on them.
class TelaEstacao final : public station::VistaEstacao {
public:
    explicit TelaEstacao(TF_PesagemDesossaDetalhe& tela)
        : t(tela) {}

    station::Entrada entrada() const override;
    bool janelaAberta() const override;
    void zeraTarasCarretilhaGancheira() override;
    void mostra(const station::Recusa& recusa) override;
    void liberacao(const station::Recusa& recusa) override;
    void erro(const QString& texto, const QString& titulo) override;
    void informa(const QString& texto) override;
    void toca(station::Som som) override;
    bool pergunta(const QString& texto) override;
    void pressionaF1() override;
    void prosseguePesagem() override;
    void encerraPesagem() override;
    void mostraNumero() override;
    void foca(station::Campo campo) override;
    void limpaEtiqueta() override;
    void materiaPrimaRecusada() override;
    void aguardandoPesagem(bool visivel) override;
    void escondeMensagemLeitura() override;
    void pesoConfirmado() override;
    void dadosLimpos() override;
    void totaisAtualizados() override;
    void principalMudou() override;
    void listasEspecieHabilitadas() override;
    void mostraProduto(const QString& codigo, const QString& descricao) override;
    void mostraPeso(double peso) override;
    void mostraCarcaca(const QVariant& especie, const QVariant& tipificacao,
                       const QVariant& qualidade) override;
    void ajustaFormaEntrada() override;
    void saiProduto() override;
    void pecasDaCaixa(double quantidade) override;
    void mostraEtiqueta(const QString& codigo) override;
    void armaEtiqueta() override;
    void desmarcaLeitorManual() override;
    bool localizaOrdemMateriaPrima() override;
    void mostraOrdem(int linha) override;

private:
    // Not owned: the screen must outlive this object.
    TF_PesagemDesossaDetalhe& t;
};

} // namespace desossa::production
