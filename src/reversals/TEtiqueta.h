#pragma once

#include <QDate>
#include <QString>

namespace desossa::reversals {

// Which way a reversal came in.
struct TTipoEstorno {
    enum Tipo { ETIQUETA, ULTIMA_PESAGEM };
    Tipo Estono = ETIQUETA;
    bool operator==(const TTipoEstorno&) const = default;
};

// The label a reversal undoes: the box or carcass piece a weighing consumed,
// and the weighing. Filled by F10 or by the label reversal screen; cleared by
// the reversal when it ends.
struct TEtiqueta {
    TTipoEstorno tipoEstorno;
    QString CodigoBarras;
    int flagProdutoComposto = 0;
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    int flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false;
    bool operator==(const TEtiqueta&) const = default;
};

// Every text emptied, every number 0, every flag false.
void LimparEtiqueta(TEtiqueta& etiqueta);

} // namespace desossa::reversals
