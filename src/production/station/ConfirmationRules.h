#pragma once

#include <QString>
#include <vector>

namespace desossa::production {

// Rules of a weighing's confirmation that need no screen.

// The weight of each of n pieces of a weighing of w kg: w / n rounded to
// grams (half to even), the last piece taking what is left so that the pieces
// add up to w. Fewer than one piece: none.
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
