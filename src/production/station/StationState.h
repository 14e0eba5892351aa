#pragma once

#include <QString>
#include <QVariant>

namespace desossa::production {

// What the weighing station remembers between events, under the names the
// plant's people use for it. Grouped by who writes it.
struct StationState {
    // Carcass number and weight to record; the weighing key drawn last.
    double numero_carcaca = 0;
    double id_pesagem_desossa = 0;
    double Peso_Gravar = 0;
    double liquido_gravar = 0;

    // Scale reading.
    int ligou = 0;
    double nPeso1 = 1.0;
    double nPeso2 = 2.0;
    double nPeso3 = 3.0;
    bool xleu_peso1 = false;
    bool xleu_peso2 = true;
    int contador = 0;
    bool Nova_Pesagem = false;
    bool Pesando = false;
    // A scale that weighs on request was asked for its weight: its answer is
    // taken even though the display is stopped meanwhile.
    bool pedidoPesoPrix = false;
    QString arquivo_balanca;

    // Tares.
    double tara_carretilha_produto = 0;
    double tara_gancheira_produto = 0;
    double vTaraTotalVara = 0;
    double vtaraVara = 0;
    double vTaraTotalRecipiente = 0;
    double vTaraBalancim = 0;
    double vTaraCarretilha = 0;
    bool tara_fixa = false;
    bool alterandoGancheira = false;

    // Product, lot and order choice.
    double codigoProdutoOld = 0;
    double id_parametro_lote = 0;
    QString vFormaMovimentacao;
    double PesoMinimo = 0;
    double PesoMedioProduto = 0;
    double PesoMinimoBalanca = 0;
    double id_tabela_pcp_tendal = 0;

    // The raw-material label last read.
    double id_lote_entrada = 0;
    double id_item_recepcao_produto = 0;
    double id_carcaca_pesagem = 0;
    double id_registro_abate = 0;
    double id_endereco_almoxarifado = 0;
    int banda = 0;
    int sobraProducao = 0;
    int minimoMesesCronologia = 0;
    int maximoMesesCronologia = 0;
    int tipo_peca = 0;
    QString v_tipo_recepcao;
    int v_apuracao_quantidade_expedida = 0;
    QString CodBarra;
    bool LeuProdutoCompostoBalanca = false;

    // Containers, pallets and grouped lots being read.
    bool lendo_gancheira = false;
    bool erroEtqGancheira = false;
    bool lendo_pallet = false;
    bool vLendoPallet = false;
    bool ValidandoPallet = false;
    QString vUltimoCodigoBarraConfirmado;
    QString vTipoEtqAgrupadaPorLote;

    // Entry mode and errors.
    bool verifica_forma_entrada = false;
    bool erroUSB = false;
    bool v_erro = false;
    bool leitor_usb = false;
    int indexFormaEntradaAntigo = -1;

    // Session and configuration.
    QString Usuario_conectado;
    QString nomeTerminal;
    QString TempSQL;
    QString campo;
    double FpLayout = 0;
    QString v_mensagens_motivos;
    QString Mensagem;
    bool AtualizouOrdem = false;
    int utiliza_rendimento = 0;
    int versaoControleEstoque = 1;
    int exigeMateriaPrimaOP = 0;
    QVariant utiliza_controle_producao = 0;
    bool ProcessoEtiqueta = true;
    bool PermiteGravar = false;
    bool Cancelou = false;
    QVariant UltimaTag;
    QString v_tipo_classificacao;
    bool habilitadoUE = false;
    QString PastaTemp;
};

} // namespace desossa::production
