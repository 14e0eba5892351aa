#pragma once

#include <QString>

#include <optional>

namespace desossa::labels {

// What a code read at the station is, told by its first characters, and the
// parts of it the reading uses. Pure text work: the database decides the rest.
struct Triagem {
    // How the code is screened as it arrives.
    enum class Chegada {
        Vazio,    // blanks only: nothing is looked up
        Quarteio, // "R" but not "RP": a quarter or carcass box
        Caixa,    // any other box code, looked up for its product
        Agrupado, // "OP" or "RP": straight to the container reading
    };
    // Which reading takes it.
    enum class Leitura {
        Nenhuma,   // empty
        Gancheira, // "G"
        Pallet,    // "P"
        Agrupado,  // "OP" or "RP"
        Unica,     // one box (or a carcass label)
    };

    QString codigo; // trimmed
    Chegada chegada = Chegada::Vazio;
    Leitura leitura = Leitura::Nenhuma;
    // A quarter code's slaughter record: its characters 2 to 14 as a number.
    std::optional<qlonglong> registroAbate;
};

Triagem triagem(const QString& codigo);

// The `digitos` characters of the trimmed code from the 1-based `posicao`
// (a position before the first is the first).
QString recorteDoCodigo(const QString& codigo, int posicao, int digitos);

// A digit of the trimmed code at the 0-based index, as the labels carry the
// carcass side and the piece type; nothing when it is not a number.
std::optional<int> digitoDoCodigo(const QString& codigo, int indice);

// The carcass side a quarter code carries at its 15th character: a digit, or
// "A" read as 1 and "B" as 2.
std::optional<int> ladoDoCodigo(const QString& codigo);

} // namespace desossa::labels
