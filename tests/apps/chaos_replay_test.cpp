// The erratic operator's driver (desossa-plant chaos) playing a short log
// whose outcome is known, on the demo plant, with its own scale and serial
// reader: a box read in "Leitor" and weighed at once, an unknown code
// refused. The driver must see what the operator saw, find nothing wrong,
// and the plant must hold exactly that weighing.
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QVariant>

using namespace desossa::test;

namespace {

class ChaosReplay : public DemoDbFixture {
protected:
    // A free loopback port for the station's scale, which the driver plays.
    static quint16 portaLivre() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    QList<QJsonObject> roda(const QStringList& passos) {
        const QString link = dir.filePath(QStringLiteral("leitor"));
        const quint16 porta = portaLivre();
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca SET tipo_leitor = 'S',"
                           " porta_leitor = '%1', string_inicio_leitor = NULL,"
                           " string_fim_leitor = E'\\r' WHERE estacao = 'DEMO-ESTACAO'")
                .arg(link));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip = '127.0.0.1',"
                           " ip_porta = %1, fim_string = 10 WHERE padrao = 1 AND"
                           " id_parametro_balanca = (SELECT id_parametro_balanca FROM"
                           " kaldo_pcp.parametro_balanca WHERE estacao = 'DEMO-ESTACAO')")
                .arg(porta));
        QFile script(dir.filePath(QStringLiteral("passos.jsonl")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(passos.join(u'\n').toUtf8() + '\n');
        script.close();

        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), dir.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString log = dir.filePath(QStringLiteral("log.jsonl"));
        p.start(QStringLiteral(DESOSSA_PLANT_PATH),
                {QStringLiteral("chaos"), QStringLiteral("--conninfo"), testDb().conninfo(),
                 QStringLiteral("--station"), QStringLiteral("DEMO-ESTACAO"),
                 QStringLiteral("--seconds"), QStringLiteral("120"), QStringLiteral("--log"), log,
                 QStringLiteral("--replay"), script.fileName(), QStringLiteral("--scale-port"),
                 QString::number(porta), QStringLiteral("--reader-link"), link});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        QList<QJsonObject> linhas;
        QFile f(log);
        if (f.open(QIODevice::ReadOnly))
            while (!f.atEnd())
                linhas << QJsonDocument::fromJson(f.readLine()).object();
        return linhas;
    }

    // The outcome of the station step numbered n.
    static QJsonObject fim(const QList<QJsonObject>& linhas, int n) {
        for (const QJsonObject& o : linhas)
            if (o.contains(QStringLiteral("fim")) && o.value(QStringLiteral("fim")).toInt() == n)
                return o;
        return {};
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ChaosReplay, AnAcceptedAndARefusedCodeAndOneConfirmation) {
    const auto emEstoque = [this] {
        return sql("SELECT round(sum(peso) * 1000) FROM kaldo_pcp.lote_entrada"
                   " WHERE cancelado = 0 AND expedido = 0")
            .toLongLong();
    };
    const qlonglong antes = emEstoque();
    const int caixas = sql("SELECT count(*) FROM kaldo_pcp.lote_entrada").toInt();
    const QList<QJsonObject> log = roda({
        R"({"replay_de":"DEMO-ESTACAO","estacoes":1,"semente":1})",
        R"({"n":1,"ctx":"abertura","acao":"abre","ordem":1012,"linha":1})",
        R"({"n":2,"ctx":"estacao","acao":"modo","valor":2,"pausa":200})",
        R"({"n":3,"ctx":"estacao","acao":"leitor","codigo":"00010002003","ruido":"","pausa":400})",
        R"({"n":4,"ctx":"estacao","acao":"leitor","codigo":"99999999999","ruido":"","pausa":300})",
        R"({"n":5,"ctx":"mensagem","acao":"responde","botao":1})",
        R"({"n":6,"ctx":"estacao","acao":"espera","ms":300,"pausa":100})",
    });
    ASSERT_FALSE(log.isEmpty());

    // The box was weighed at once, once, with "Peso Confirmado!".
    const QJsonObject aceita = fim(log, 3);
    EXPECT_EQ(aceita.value(QStringLiteral("confirmado")).toInt(), 1);
    const QJsonArray novas = aceita.value(QStringLiteral("novas")).toArray();
    ASSERT_EQ(novas.size(), 1);
    EXPECT_EQ(novas[0].toObject().value(QStringLiteral("caixa")).toInteger(), 2);
    EXPECT_FALSE(aceita.contains(QStringLiteral("viu")));

    // The unknown code was refused on screen and recorded nothing.
    const QJsonObject recusada = fim(log, 4);
    EXPECT_FALSE(recusada.value(QStringLiteral("viu")).toArray().isEmpty());
    EXPECT_FALSE(recusada.contains(QStringLiteral("novas")));
    EXPECT_FALSE(recusada.contains(QStringLiteral("confirmado")));

    // Nothing the plant would call wrong.
    const QJsonObject ultima = log.last();
    EXPECT_EQ(ultima.value(QStringLiteral("fim_da_estacao")).toString(), u"DEMO-ESTACAO");
    EXPECT_EQ(ultima.value(QStringLiteral("anomalias")).toInt(), 0);
    for (const QJsonObject& o : log)
        EXPECT_FALSE(o.contains(QStringLiteral("anomalias")) && o.contains(QStringLiteral("fim")))
            << QJsonDocument(o).toJson().toStdString();

    // The plant holds that weighing alone: box 2 consumed by it and out of
    // stock, to the gram; no box made, none else touched.
    EXPECT_EQ(
        sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_pesagem_desossa > 6").toInt(),
        1);
    EXPECT_EQ(sql("SELECT id_lote_entrada FROM kaldo_pec.pesagem_desossa"
                  " WHERE id_pesagem_desossa > 6")
                  .toInt(),
              2);
    EXPECT_EQ(sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 2").toInt(),
              1);
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE cancelado = 1").toInt(), 7);
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada").toInt(), caixas);
    EXPECT_EQ(emEstoque(), antes - 26180);
}
