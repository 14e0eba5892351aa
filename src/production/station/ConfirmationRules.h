#pragma once

#include <QString>
#include <vector>

namespace desossa::production {

// Rules of a weighing's confirmation that need no screen.

// The most a weighing can be: beyond it a typed figure is a typing error (and
// its grams would not fit the piece arithmetic).
inline constexpr double kPesoMaximo = 99999.999;
inline constexpr int kPecasMaximas = 999;

// The weight of each of n pieces of a weighing of w kg: w / n rounded to
// grams (half to even), the last piece taking what is left so that the pieces
// add up to w. Fewer than one piece, or a weight beyond kPesoMaximo: none.
std::vector<double> pesosDasPecas(double w, int n);

// The product's acceptable range: the minimum is a percentage of the average
// weight, the maximum the average plus a percentage.
struct LimitesPeso {
    double minimo = 0;
    double maximo = 0;
};
LimitesPeso limitesPeso(double pesoMedio, double limiteMinimo, double limiteMaximo);
enum class Limite { Dentro, Abaixo, Acima };
// The limits themselves are accepted.
Limite testaLimite(double peso, const LimitesPeso& limites);

// Work before the start of the production day belongs to the previous day
// ('HH24:MI' texts; an empty start means no such rule).
bool pertenceAoDiaAnterior(const QString& horaInicioDia, const QString& horaTransacao);

} // namespace desossa::production
