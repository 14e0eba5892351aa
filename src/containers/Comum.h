#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace desossa::db {
class Statement;
}
namespace desossa::production::station {
class Estacao;
}

// What the container operations share.
namespace desossa::containers::comum {

// Q_LoteEntrada reopened for a box number of the line's company; true when
// it found the box.
bool abreCaixa(production::station::Estacao& estacao, const QString& numero);

// The order the first box of a container belongs to, found by `busca` (bound
// with the box's product, the production date, the station and what `chave`
// names), made the station's unless a pallet is being validated.
void escolheOrdemDaCaixa(production::station::Estacao& estacao, const db::Statement& busca,
                         const QString& chave, const QVariant& valor);

// A container refused while it is loaded: the message at the given size, the
// keyboard reader armed again, the error sound, v_erro set.
void recusaCarga(production::station::Estacao& estacao, const QString& texto, int tamanho);

// A loaded container waits for its weighing: a typed weight, or a scale
// that weighs on request, may be confirmed.
void aguardaPesagem(production::station::Estacao& estacao);

// A container's list is loaded: its label stays in the label field and the
// weighing goes on (the weight to share or to consume comes next).
void cargaPronta(production::station::Estacao& estacao, const QString& codigo);

// The container's box `caixa` (the one just validated, its code in CodBarra)
// recorded as one weighing of `gramas`, with the weighing key already drawn;
// false after showing the refusal (v_erro set).
bool gravaCaixa(production::station::Estacao& estacao, qint64 gramas, qlonglong caixa);

// The product's key and average weight (Q_PesoBruto).
struct PesoDoProduto {
    double medio = 0;
    double sequencial = 0;
};
PesoDoProduto pesoDoProduto(production::station::Estacao& estacao, const QString& codigo);

} // namespace desossa::containers::comum
