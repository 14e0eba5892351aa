#pragma once

#include <QString>
#include <QStringList>

namespace desossa::plant {

// The report of a chaos day (report.txt in the run's folder): the steps
// taken, the weighings, the connections lost, every anomaly by kind and, for
// the first ones of each kind and every audit finding a station's steps can
// be tied to, the seed, the station and its last steps, with a log to replay
// them (replay/SIM-NN-passo-N.jsonl). Returns 3 when a station found an
// anomaly, 1 when a log cannot be read, else 0.
struct OpcoesRelatorio {
    QString pasta;
    QString auditoria;
    quint32 semente = 1;
    int estacoes = 1;
    QStringList logs;
    int ultimosPassos = 15;
};

int relatorioDoCaos(const OpcoesRelatorio& opcoes);

} // namespace desossa::plant
