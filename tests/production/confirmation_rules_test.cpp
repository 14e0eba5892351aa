// The confirmation's rules that need no screen.
#include "production/station/ConfirmationRules.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace desossa::production;

// Pins down three calculations with fixed inputs and no screen or database: splitting a weight
// over pieces, placing a weight against limits worked out from an average, and telling whether a
// time comes before the start of the day.
TEST(ConfirmationRules, PiecesAddUpToTheWeight) {
    const struct {
        double w;
        int n;
        std::vector<double> pieces;
    } cases[] = {
        {10, 3, {3.333, 3.333, 3.334}},
        {12.5, 1, {12.5}},
        {0.001, 2, {0.0, 0.001}},
        {1.001, 2, {0.5, 0.501}},   // 500.5 g: half to even, the last takes the rest
        {0.005, 2, {0.002, 0.003}}, // 2.5 g: half to even
        {0.007, 2, {0.004, 0.003}}, // 3.5 g: half to even
        {5, 0, {}},
        {5, -1, {}},
    };
    for (const auto& c : cases) {
        // Pieces before the last are rounded to the gram and the last takes the remainder, so 7 g
        // over two gives 4 g and then 3 g.
        const std::vector<double> got = pesosDasPecas(c.w, c.n);
        ASSERT_EQ(got.size(), c.pieces.size()) << c.w << "/" << c.n;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.pieces[i], 1e-9) << c.w << "/" << c.n << " piece " << i;
        // Without pieces the sum would be 0, not the 5 asked for.
        if (!got.empty()) {
            EXPECT_NEAR(std::accumulate(got.begin(), got.end(), 0.0), c.w, 1e-9);
        }
    }
}

TEST(ConfirmationRules, LimitsOfTheProductsAverageWeight) {
    // The lower limit is half of 20, the upper 20 plus 25%; both limits count as inside.
    const LimitesPeso l = limitesPeso(20, 50, 25); // 10 .. 25 kg
    EXPECT_DOUBLE_EQ(l.minimo, 10);
    EXPECT_DOUBLE_EQ(l.maximo, 25);
    const struct {
        double peso;
        Limite limite;
    } cases[] = {{10, Limite::Dentro},
                 {25, Limite::Dentro},
                 {9.999, Limite::Abaixo},
                 {25.001, Limite::Acima},
                 {17, Limite::Dentro}};
    for (const auto& c : cases)
        EXPECT_EQ(testaLimite(c.peso, l), c.limite) << c.peso;
    // A product without gross weight: any positive weight is above its range.
    EXPECT_EQ(testaLimite(0.5, limitesPeso(0, 50, 25)), Limite::Acima);
}

TEST(ConfirmationRules, WorkBeforeTheDayStartsBelongsToThePreviousDay) {
    // The starting minute already belongs to the new day, and with no start time even 00:10 keeps
    // its own date.
    EXPECT_TRUE(pertenceAoDiaAnterior("05:00", "04:59"));
    EXPECT_FALSE(pertenceAoDiaAnterior("05:00", "05:00"));
    EXPECT_FALSE(pertenceAoDiaAnterior("05:00", "13:30"));
    EXPECT_FALSE(pertenceAoDiaAnterior("", "00:10"));
}
