/*
 * Splits a weight over pieces in whole grams, derives and tests a weight range, and compares two
 * times of day as text; nothing here keeps state.
 */
#include "ConfirmationRules.h"

#include <cmath>

namespace desossa::production {

std::vector<double> pesosDasPecas(double w, int n) {
    std::vector<double> pesos;
    // Written as a negated <= so that a NaN weight fails the test as well.
    if (n < 1 || !(std::abs(w) <= kPesoMaximo))
        return pesos;
    // In grams, so that the pieces add up exactly.
    const long long total = std::llround(w * 1000.0);
    const long double exato = static_cast<long double>(total) / n;
    const long long cada = static_cast<long long>(std::nearbyint(exato)); // half to even
    pesos.assign(static_cast<size_t>(n), static_cast<double>(cada) / 1000.0);
    // 10 kg over 3 pieces: 10000 g gives 3333 g a piece, and the last takes 10000 - 6666 = 3334 g.
    pesos.back() = static_cast<double>(total - cada * (n - 1)) / 1000.0;
    return pesos;
}

LimitesPeso limitesPeso(double pesoMedio, double limiteMinimo, double limiteMaximo) {
    return {limiteMinimo * pesoMedio / 100.0, pesoMedio + limiteMaximo * pesoMedio / 100.0};
}

Limite testaLimite(double peso, const LimitesPeso& limites) {
    if (peso > limites.maximo)
        return Limite::Acima;
    if (peso < limites.minimo)
        return Limite::Abaixo;
    return Limite::Dentro;
}

bool pertenceAoDiaAnterior(const QString& horaInicioDia, const QString& horaTransacao) {
    return !horaInicioDia.trimmed().isEmpty() && horaTransacao < horaInicioDia;
}

} // namespace desossa::production
