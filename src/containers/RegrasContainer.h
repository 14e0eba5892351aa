#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace desossa::containers {

// Weights are worked in grams: the database keeps three decimals, and the
// shares and merges must add up exactly.
qint64 emGramas(double kg);
double emQuilos(qint64 gramas);

// --- Label texts ----------------------------------------------------------
// "P" + pallet id: the id is everything after the first character.
std::optional<qlonglong> idPalletDoRotulo(const QString& codigo);
// "G" + hook rack id: characters 2 to 16, trimmed.
QString idGancheiraDoRotulo(const QString& codigo);
// A grouped lot: "OP" (production order) or "RP" (goods receipt), a key of 9
// characters (the OP table or the receipt) and a product code of 8.
struct RotuloAgrupado {
    QString tipo;
    qlonglong chave = 0;
    QString codigoProduto; // without its leading zeros
};
std::optional<RotuloAgrupado> rotuloAgrupado(const QString& codigo);
// A box of a tendal pallet whose number starts with "R": its slaughter record
// (characters 2 to 14) and its side (character 15, "A" read as 1, "B" as 2).
std::optional<qlonglong> registroDaCaixa(const QString& numero);
QString ladoDaCaixa(const QString& numero);

// --- A tendal pallet weighed as one load -----------------------------------
// The share of each box: its stored weight over the boxes' total times the
// load, rounded to the gram (half to even); the last box takes what is left,
// so the shares add up to the load. Boxes of no weight at all share nothing.
std::vector<qint64> partilhaDoPallet(const std::vector<qint64>& pesos, qint64 carga);

// --- A grouped lot consumed by a weighing ------------------------------------
struct CaixaDoLote {
    qlonglong id = 0;
    qint64 peso = 0;
    qlonglong pallet = 0;    // the pallet or receipt; 0 without one
    qint64 pesoDoPallet = 0; // the listed boxes of that pallet or receipt
};
// The boxes that cover a weighing of `peso`, oldest first: one box of exactly
// that weight alone, or the boxes up to the first whose running total reaches
// it; and the pallets whose listed boxes are all among them.
struct Consumo {
    std::optional<qlonglong> exata; // a box of exactly the weight, taken as it is
    std::vector<qlonglong> caixas;
    std::vector<qlonglong> palletsUsados;
    qint64 soma = 0;
};
Consumo consumoDoLote(const std::vector<CaixaDoLote>& lote, qint64 peso);

} // namespace desossa::containers
