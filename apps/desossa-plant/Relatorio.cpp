/*
 * Turns the stations' JSON logs and the audit's text into one report of a chaos day. Each log is
 * split into runs, and the anomalies recorded in step outcomes become findings; audit lines become
 * findings too when an outcome names the same weighing or box. The report gives the totals first,
 * then describes some findings of each kind with the steps that led there, writing a replay file
 * for each one described. Findings point into the list of runs, so that list must be complete
 * before the first finding is made and must outlive them all.
 */
#include "Relatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace desossa::plant {

namespace {

// One run of a station's process (a station killed and started again has
// two in its log).
struct Trecho {
    QString estacao;
    qint64 semente = 0;
    QList<QJsonObject> passos;     // every step, in the order taken
    QMap<int, QJsonObject> fins;   // a station step's outcome
    QMap<int, QStringList> vistos; // windows shown after a step
    QJsonObject fim;               // the run's totals, when it ended
};

// It does not own the run: trecho points into the list held by relatorioDoCaos. The step number is
// that of a station step whose outcome is in fins.
struct Achado {
    const Trecho* trecho;
    int passo;
    QString tipo;
    QString texto;
};

QList<Trecho> le(const QString& caminho, bool* ok) {
    QList<Trecho> trechos;
    QFile f(caminho);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok)
        return trechos;
    const QString estacao = QFileInfo(caminho).completeBaseName();
    // The number of the latest step read. A window line carries no step number that is used here,
    // so it is filed under this one.
    int ultimo = 0;
    while (!f.atEnd()) {
        // A line that is not whole JSON gives an empty object, which matches no branch and is
        // passed over.
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        if (o.contains(QStringLiteral("inicio"))) {
            trechos.append(Trecho{});
            // The file's base name stands in when "inicio" holds no string.
            trechos.last().estacao = o.value(QStringLiteral("inicio")).toString(estacao);
            trechos.last().semente = o.value(QStringLiteral("semente")).toVariant().toLongLong();
            ultimo = 0;
            continue;
        }
        // Lines before the first start belong to no run and are dropped.
        if (trechos.isEmpty())
            continue;
        Trecho& t = trechos.last();
        if (o.contains(QStringLiteral("acao"))) {
            t.passos << o;
            ultimo = o.value(QStringLiteral("n")).toInt();
        } else if (o.contains(QStringLiteral("fim"))) {
            // An outcome is filed under the number it carries, not under ultimo, because steps
            // taken in windows may have been logged since its step began.
            t.fins.insert(o.value(QStringLiteral("fim")).toInt(), o);
        } else if (o.contains(QStringLiteral("janela"))) {
            t.vistos[ultimo] << o.value(QStringLiteral("janela")).toString() + QStringLiteral(": ")
                                    + o.value(QStringLiteral("texto")).toString();
        } else if (o.contains(QStringLiteral("fim_da_estacao"))) {
            t.fim = o;
        }
    }
    return trechos;
}

// Works on a copy, taking out the fields with a place of their own and those of timing; what is
// left is printed as key=value. A step 12 in "estacao" with action "clica" and alvo "ok" reads "
// 12 [estacao] clica alvo=ok".
QString passoLegivel(const QJsonObject& p) {
    QJsonObject v = p;
    const int n = v.take(QStringLiteral("n")).toInt();
    const QString ctx = v.take(QStringLiteral("ctx")).toString();
    const QString acao = v.take(QStringLiteral("acao")).toString();
    v.remove(QStringLiteral("t"));
    v.remove(QStringLiteral("relogio"));
    v.remove(QStringLiteral("pausa"));
    QStringList partes;
    for (auto it = v.constBegin(); it != v.constEnd(); ++it)
        partes << it.key() + u'=' + it.value().toVariant().toString();
    return QStringLiteral("%1 [%2] %3 %4").arg(n, 5).arg(ctx, acao, partes.join(u' '));
}

// Joins the windows seen after step n with its recorded outcome. A step with neither gives an
// empty string, since value() returns empty defaults, and descreve then prints no arrow line.
QString desfecho(const Trecho& t, int n) {
    QStringList d;
    for (const QString& v : t.vistos.value(n))
        d << QStringLiteral("viu ") + v.left(160);
    const QJsonObject f = t.fins.value(n);
    if (f.contains(QStringLiteral("confirmado")))
        d << QStringLiteral("\"Peso Confirmado!\" x%1")
                 .arg(f.value(QStringLiteral("confirmado")).toInt());
    for (const QJsonValue& p : f.value(QStringLiteral("novas")).toArray()) {
        const QJsonObject o = p.toObject();
        d << QStringLiteral("gravou %1 (%2 kg, caixa %3, %4%5)")
                 .arg(o.value(QStringLiteral("id")).toVariant().toString(),
                      QString::number(o.value(QStringLiteral("peso")).toDouble(), 'f', 3),
                      o.value(QStringLiteral("caixa")).toVariant().toString(),
                      o.value(QStringLiteral("forma")).toString(),
                      o.value(QStringLiteral("etiqueta")).toString().isEmpty()
                          ? QString()
                          : QStringLiteral(", ") + o.value(QStringLiteral("etiqueta")).toString());
    }
    for (const QJsonValue& e : f.value(QStringLiteral("estornadas")).toArray())
        d << QStringLiteral("sumiu %1").arg(e.toVariant().toString());
    if (f.value(QStringLiteral("incerto")).toBool())
        d << QStringLiteral("(conexão perdida ou estação reaberta)");
    for (const QJsonValue& a : f.value(QStringLiteral("anomalias")).toArray())
        d << QStringLiteral("ANOMALIA ") + a.toObject().value(QStringLiteral("tipo")).toString();
    return d.join(QStringLiteral("; "));
}

// The steps of the run up to the anomaly, to play again.
QString escreveReplay(const QString& pasta, const Trecho& t, int passo, int ultimo,
                      const QString& tipo, const OpcoesRelatorio& o) {
    QDir().mkpath(pasta + QStringLiteral("/replay"));
    const QString caminho =
        pasta + QStringLiteral("/replay/%1-passo-%2.jsonl").arg(t.estacao).arg(passo);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QJsonObject cabeca{{QStringLiteral("replay_de"), t.estacao},
                       {QStringLiteral("estacoes"), o.estacoes},
                       {QStringLiteral("semente"), qint64(o.semente)},
                       {QStringLiteral("passo"), passo}};
    // The anomaly a shrink keeps (an audit finding is no station's to keep).
    if (!tipo.contains(u':'))
        cabeca.insert(QStringLiteral("anomalia"), tipo);
    f.write(QJsonDocument(cabeca).toJson(QJsonDocument::Compact) + '\n');
    for (const QJsonObject& p : t.passos) {
        // Stopping at the first higher number relies on the steps being in the order they were
        // taken.
        if (p.value(QStringLiteral("n")).toInt() > ultimo)
            break;
        // The times of the old run are removed, but "pausa" stays with the step.
        QJsonObject s = p;
        s.remove(QStringLiteral("t"));
        s.remove(QStringLiteral("relogio"));
        f.write(QJsonDocument(s).toJson(QJsonDocument::Compact) + '\n');
    }
    return caminho;
}

// The last steps that led to an anomaly, with what each showed.
void descreve(QTextStream& out, const Achado& a, const OpcoesRelatorio& o) {
    out << "\n== " << a.tipo << " - " << a.trecho->estacao << ", passo " << a.passo
        << " (semente do dia " << o.semente << ", da estação " << a.trecho->semente << ")\n";
    out << a.texto << '\n';
    // The step, and the steps taken in the windows it opened.
    const QList<QJsonObject>& passos = a.trecho->passos;
    // fim ends one past the last step to show. With the anomaly at step 40, steps 41 and 42 in a
    // window and step 43 back in "estacao", the first loop stops at 41, the second at 43, and
    // ultimo becomes 42.
    qsizetype fim = 0;
    while (fim < passos.size() && passos[fim].value(QStringLiteral("n")).toInt() <= a.passo)
        ++fim;
    while (fim < passos.size() && passos[fim].value(QStringLiteral("ctx")).toString() != u"estacao"
           && passos[fim].value(QStringLiteral("ctx")).toString() != u"abertura")
        ++fim;
    const int ultimo = fim > 0 ? passos[fim - 1].value(QStringLiteral("n")).toInt() : a.passo;
    out << "últimos passos:\n";
    // Starts at the first step when the run has fewer than ultimosPassos: with fim at 5 and a
    // limit of 12, max() turns -7 into 0.
    for (qsizetype i = std::max<qsizetype>(0, fim - o.ultimosPassos); i < fim; ++i) {
        const QJsonObject& p = passos[i];
        out << "  " << passoLegivel(p) << '\n';
        const QString d = desfecho(*a.trecho, p.value(QStringLiteral("n")).toInt());
        if (!d.isEmpty())
            out << "          -> " << d << '\n';
    }
    // Takes ultimo for the cut, so the replay also holds the steps that dealt with the windows,
    // while the file is named after the anomaly's own step.
    const QString replay = escreveReplay(o.pasta, *a.trecho, a.passo, ultimo, a.tipo, o);
    if (!replay.isEmpty())
        out << "replay: scripts/plant-sim --replay " << replay << '\n';
}

// Whether a station step's outcome names the weighing or the box: a weighing
// it recorded or that left, a box it weighed, or the box of a weighing that
// left (a reversal puts its box back).
bool nomeia(const QJsonObject& fim, const QString& chave, qint64 valor,
            const QMap<qint64, qint64>& caixaDaPesagem) {
    for (const QJsonValue& n : fim.value(QStringLiteral("novas")).toArray())
        if (n.toObject().value(chave).toVariant().toLongLong() == valor)
            return true;
    for (const QJsonValue& e : fim.value(QStringLiteral("estornadas")).toArray()) {
        const qint64 pesagem = e.toVariant().toLongLong();
        // "estornadas" holds only weighing numbers, so a box has to be looked up through the
        // weighing that left.
        if ((chave == u"id" && pesagem == valor)
            || (chave == u"caixa" && caixaDaPesagem.value(pesagem) == valor))
            return true;
    }
    return false;
}

// The audit's findings, each tied where it can be to the latest step of any
// station that recorded, weighed or reversed what it names.
QList<Achado> achadosDaAuditoria(const QString& auditoria, const QList<Trecho>& trechos,
                                 QStringList& linhas) {
    QList<Achado> achados;
    QFile f(auditoria);
    if (!f.open(QIODevice::ReadOnly))
        return achados;
    // Filled from all runs before any line is matched, because a weighing recorded in one run may
    // be reversed in another.
    QMap<qint64, qint64> caixaDaPesagem;
    for (const Trecho& t : trechos)
        for (const QJsonObject& fim : t.fins)
            for (const QJsonValue& n : fim.value(QStringLiteral("novas")).toArray())
                caixaDaPesagem.insert(
                    n.toObject().value(QStringLiteral("id")).toVariant().toLongLong(),
                    n.toObject().value(QStringLiteral("caixa")).toVariant().toLongLong());
    // A finding is a name, a count and examples parted by "; ". From "repetida 2 caixa 15; pesagem
    // 80" come the name "repetida", the count 2 and two examples, the first looked up by box 15
    // and the second by weighing 80.
    static const QRegularExpression linha(QStringLiteral("^(\\w+)\\s+(\\d+)\\s*(.*)$"));
    static const QRegularExpression id(QStringLiteral("(caixa|pesagem) (\\d+)"));
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).trimmed();
        const auto m = linha.match(l);
        // A check with a count of zero found nothing, so it adds neither a line nor a finding.
        if (!m.hasMatch() || m.captured(2).toInt() == 0)
            continue;
        linhas << l.left(200);
        for (const QString& exemplo : m.captured(3).split(QStringLiteral("; "))) {
            const Trecho* onde = nullptr;
            int passo = 0;
            // Starts below any real clock so the first match is taken; after that only a later one
            // replaces it. The wall clock is compared because "t" starts again with each process
            // and cannot order steps across stations.
            qint64 quando = -1;
            for (auto it = id.globalMatch(exemplo); it.hasNext();) {
                const auto x = it.next();
                const QString chave =
                    x.captured(1) == u"caixa" ? QStringLiteral("caixa") : QStringLiteral("id");
                const qint64 valor = x.captured(2).toLongLong();
                for (const Trecho& t : trechos)
                    for (auto fim = t.fins.cbegin(); fim != t.fins.cend(); ++fim) {
                        const qint64 relogio =
                            fim->value(QStringLiteral("relogio")).toVariant().toLongLong();
                        if (relogio > quando && nomeia(*fim, chave, valor, caixaDaPesagem)) {
                            onde = &t;
                            passo = fim.key();
                            quando = relogio;
                        }
                    }
            }
            // An example that no outcome names gives no finding to describe, though its line is
            // already in linhas. The colon in the type is what makes escreveReplay leave
            // "anomalia" out of the replay's header.
            if (onde)
                achados << Achado{onde, passo, QStringLiteral("auditoria: ") + m.captured(1),
                                  exemplo};
        }
    }
    return achados;
}

} // namespace

int relatorioDoCaos(const OpcoesRelatorio& o) {
    QList<Trecho> trechos;
    for (const QString& caminho : o.logs) {
        bool ok = false;
        trechos << le(caminho, &ok);
        if (!ok) {
            std::fprintf(stderr, "desossa-plant chaos-report: cannot read %s\n",
                         qPrintable(caminho));
            return 1;
        }
    }
    // From here on trechos must not grow: each Achado keeps the address of one of its elements.
    QList<Achado> anomalias;
    QMap<QString, int> porTipo;
    int passos = 0, pesagens = 0, estornadas = 0, cortes = 0, commits = 0;
    for (const Trecho& t : trechos) {
        passos += int(t.passos.size());
        // A run that was killed has no closing totals, so its fim is empty and it adds zero to
        // both counts.
        cortes += t.fim.value(QStringLiteral("cortes")).toInt();
        commits += t.fim.value(QStringLiteral("commits_cortados")).toInt();
        for (auto f = t.fins.cbegin(); f != t.fins.cend(); ++f) {
            pesagens += int(f->value(QStringLiteral("novas")).toArray().size());
            estornadas += int(f->value(QStringLiteral("estornadas")).toArray().size());
            for (const QJsonValue& a : f->value(QStringLiteral("anomalias")).toArray()) {
                const QJsonObject x = a.toObject();
                const QString tipo = x.value(QStringLiteral("tipo")).toString();
                ++porTipo[tipo];
                anomalias << Achado{&t, f.key(), tipo, x.value(QStringLiteral("texto")).toString()};
            }
        }
    }
    QStringList linhasDaAuditoria;
    const QList<Achado> daAuditoria = achadosDaAuditoria(o.auditoria, trechos, linhasDaAuditoria);

    QFile saida(o.pasta + QStringLiteral("/report.txt"));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "desossa-plant chaos-report: cannot write %s\n",
                     qPrintable(saida.fileName()));
        return 1;
    }
    QTextStream out(&saida);
    const auto linha = [&out](const QString& nome, const QString& valor) {
        out << nome.leftJustified(34) << valor << '\n';
    };
    linha(QStringLiteral("dia de caos"),
          QStringLiteral("%1 estações, semente %2").arg(o.estacoes).arg(o.semente));
    linha(QStringLiteral("passos do operador"), QString::number(passos));
    linha(QStringLiteral("pesagens gravadas / que sumiram"),
          QStringLiteral("%1 / %2").arg(pesagens).arg(estornadas));
    linha(QStringLiteral("conexões perdidas (após COMMIT)"),
          QStringLiteral("%1 (%2)").arg(cortes).arg(commits));
    linha(QStringLiteral("anomalias das estações"), QString::number(anomalias.size()));
    // The map keeps its keys sorted, so the kinds are listed by name and not by how often they
    // occurred.
    for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
        linha(QStringLiteral("  ") + it.key(), QString::number(it.value()));
    linha(QStringLiteral("auditoria"), linhasDaAuditoria.isEmpty()
                                           ? QStringLiteral("limpa")
                                           : QStringLiteral("PROBLEMAS (audit.txt)"));
    for (const QString& l : linhasDaAuditoria)
        out << "  " << l << '\n';
    // The first three of each kind, each with its steps and its replay.
    QMap<QString, int> descritas;
    // A kind's count starts at zero, so its fourth finding and later ones are not described.
    // Station anomalies come first, and the "auditoria: " prefix gives the audit's kinds counts of
    // their own.
    for (const Achado& a : anomalias + daAuditoria)
        if (descritas[a.tipo]++ < 3)
            descreve(out, a, o);
    // The exit code is 3 when a station recorded an anomaly and 0 otherwise, with 1 kept for a log
    // that cannot be read or a report that cannot be written. Audit findings appear in the report
    // but do not change it.
    return anomalias.isEmpty() ? 0 : 3;
}

} // namespace desossa::plant
