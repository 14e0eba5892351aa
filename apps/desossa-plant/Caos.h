#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace desossa::plant {

// A station worked by an erratic operator: every key, click, code, weight
// and scale reading the real screens take, at any moment, drawn from a seed
// (or read back from a run's log), each step checked against what the plant
// needs (Expectativa). The log holds every step, what the operator saw and
// every anomaly, so a failing run can be replayed step by step.
struct OpcoesCaos {
    QString conninfo; // the server, reached directly (the driver's checks)
    QString estacao;
    QList<QPair<qlonglong, int>> ordens; // orders the operator may open, with their lines
    int segundos = 60;
    quint32 semente = 1;
    QString log;
    int pausa = 150;          // ms between steps (0.5x to 1.5x); a replay's longest
    quint16 portaBalanca = 0; // the station's TCP scale, played by the driver
    QString linkLeitor;       // where the station's serial reader is found
    bool faltas = false;      // connections lost now and then, some right after a commit
    QString replay;           // a log whose steps are played again instead
};

int estacaoCaotica(const OpcoesCaos& opcoes);

} // namespace desossa::plant
