// The texts of container labels and the arithmetic of shares and merges.
#include "containers/RegrasContainer.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace desossa::containers;

TEST(ContainerLabels, TextsAreReadAsThePlantPrintsThem) {
    struct Caso {
        const char* codigo;
        std::optional<qlonglong> pallet;
        const char* tipo; // grouped lot type, "" when not one
        qlonglong chave;
        const char* produto;
    };
    const Caso casos[] = {
        {"P1", 1, "", 0, ""},
        {" P000123 ", 123, "", 0, ""},
        {"PX1", std::nullopt, "", 0, ""},
        {"P", std::nullopt, "", 0, ""},
        {"OP00000010000002001", std::nullopt, "OP", 100, "2001"},
        {"RP00000700100002003", std::nullopt, "RP", 7001, "2003"},
        // Too short, or not numbers where numbers go: not a grouped lot.
        {"OP0000001000000200", std::nullopt, "", 0, ""},
        {"OP0000001X000002001", std::nullopt, "", 0, ""},
        {"XP00000010000002001", std::nullopt, "", 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromLatin1(c.codigo);
        EXPECT_EQ(idPalletDoRotulo(codigo), c.pallet);
        const std::optional<RotuloAgrupado> lote = rotuloAgrupado(codigo);
        EXPECT_EQ(lote.has_value(), *c.tipo != 0);
        if (lote) {
            EXPECT_EQ(lote->tipo, QLatin1String(c.tipo));
            EXPECT_EQ(lote->chave, c.chave);
            EXPECT_EQ(lote->codigoProduto, QLatin1String(c.produto));
        }
    }
    EXPECT_EQ(idGancheiraDoRotulo(QStringLiteral("G10000000001")), QStringLiteral("10000000001"));
    EXPECT_EQ(idGancheiraDoRotulo(QStringLiteral("G42             9")), QStringLiteral("42"));
    // A tendal box: record and side, the side letters read as numbers.
    EXPECT_EQ(registroDaCaixa(QStringLiteral("R100000000001010")), 1000000000010LL);
    EXPECT_EQ(registroDaCaixa(QStringLiteral("00010001003")), std::nullopt);
    EXPECT_EQ(ladoDaCaixa(QStringLiteral("R1000000000010B0")), QStringLiteral("2"));
    EXPECT_EQ(ladoDaCaixa(QStringLiteral("R1000000000010A0")), QStringLiteral("1"));
    EXPECT_EQ(ladoDaCaixa(QStringLiteral("R100000000001020")), QStringLiteral("2"));
}

// The shares of a tendal load always add up to the load, to the gram.
TEST(ContainerShares, SharesAddUpToTheLoad) {
    struct Caso {
        std::vector<qint64> pesos;
        qint64 carga;
        std::vector<qint64> partes;
    };
    const Caso casos[] = {
        // 10, 20 and 30 kg under 61 kg: 10.167, 20.333 and what is left.
        {{10000, 20000, 30000}, 61000, {10167, 20333, 30500}},
        {{131400}, 250000, {250000}},
        // Half a gram rounds to the even gram.
        {{1, 1}, 1, {0, 1}},
        {{1, 1, 2}, 6, {2, 2, 2}},
        {{3, 3, 3}, 10, {3, 3, 4}},
        {{0, 10000}, 9000, {0, 9000}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(partilhaDoPallet(c.pesos, c.carga), c.partes);
    // Many uneven boxes under many loads.
    for (qint64 carga = 1; carga < 500000; carga += 7919) {
        const std::vector<qint64> pesos{131400, 129800, 128600, 127900, 1, 77777};
        const std::vector<qint64> partes = partilhaDoPallet(pesos, carga);
        EXPECT_EQ(std::accumulate(partes.begin(), partes.end(), qint64(0)), carga) << carga;
    }
    EXPECT_TRUE(partilhaDoPallet({}, 1000).empty());
}

// The boxes a grouped-lot weighing takes, oldest first.
TEST(ContainerMerge, BoxesCoveringTheWeight) {
    // Two pallets: 1 holds 10 and 10 kg, 2 holds 5 kg.
    const std::vector<CaixaDoLote> lote{
        {1, 10000, 1, 20000}, {2, 10000, 1, 20000}, {3, 5000, 2, 5000}};
    struct Caso {
        qint64 peso;
        std::optional<qlonglong> exata;
        std::vector<qlonglong> caixas;
        std::vector<qlonglong> pallets;
        qint64 soma;
    };
    const Caso casos[] = {
        {10000, 1, {1}, {}, 10000},
        {5000, 3, {3}, {}, 5000},
        {15000, std::nullopt, {1, 2}, {1}, 20000},
        {20001, std::nullopt, {1, 2, 3}, {1, 2}, 25000},
        {25000, std::nullopt, {1, 2, 3}, {1, 2}, 25000},
        {3000, std::nullopt, {1}, {}, 10000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.peso);
        const Consumo consumo = consumoDoLote(lote, c.peso);
        EXPECT_EQ(consumo.exata, c.exata);
        EXPECT_EQ(consumo.caixas, c.caixas);
        EXPECT_EQ(consumo.palletsUsados, c.pallets);
        EXPECT_EQ(consumo.soma, c.soma);
    }
}
