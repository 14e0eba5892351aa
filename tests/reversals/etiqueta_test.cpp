// The label record of a reversal, cleared when the reversal ends.
#include "reversals/TEtiqueta.h"

#include <gtest/gtest.h>

using namespace desossa::reversals;

// Fields are filled with values before the clear, so one that LimparEtiqueta skips differs from a
// fresh record. A field added to TEtiqueta needs a value here too, or its survival goes unnoticed.
TEST(LabelRecord, ClearingEmptiesEveryValueAndKeepsTheWayIn) {
    TEtiqueta e;
    e.tipoEstorno.Estono = TTipoEstorno::ULTIMA_PESAGEM;
    e.CodigoBarras = QStringLiteral("00010001003");
    e.flagProdutoComposto = 1;
    e.idLoteEntrada = 1;
    e.especieMovimento = QStringLiteral("PRO");
    e.numeroCaixa = QStringLiteral("00010001003");
    e.tipoMovimento = QStringLiteral("1");
    e.peso = 25.42;
    e.idParametroLote = 1;
    e.quantidade = 1;
    e.idLinhaProducao = 3;
    e.codigoAlmoxarifado = 10;
    e.sequencialProduto = 51010;
    e.flagDesossa = 1;
    e.idQuarteio = 7;
    e.idPesagemDesossa = 9;
    e.codigoProduto = QStringLiteral("1010");
    e.descricaoProduto = QStringLiteral("Traseiro");
    e.numeroLote = QStringLiteral("101");
    e.dataProducao = QDate(2026, 12, 14);
    e.pesoBruto = 26.67;
    e.taraTotal = 1.25;
    e.ConfimadoEstorno = true;

    LimparEtiqueta(e);
    TEtiqueta vazia;
    // The kind of reversal must outlive the clear, so the expected record carries it too.
    vazia.tipoEstorno.Estono = TTipoEstorno::ULTIMA_PESAGEM;
    EXPECT_EQ(e, vazia);
    // Equality only compares with a new record's defaults; these pin what empty means, such as an
    // invalid date.
    EXPECT_TRUE(e.CodigoBarras.isEmpty());
    EXPECT_FALSE(e.dataProducao.isValid());
    EXPECT_FALSE(e.ConfimadoEstorno);
}
