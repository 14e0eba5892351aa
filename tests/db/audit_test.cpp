// The database audit, run as a technician runs it against a plant database:
// the demo plant is clean; each anomaly it must find, planted once, is found
// and named, and the audit ends with an error status.
#include "support/DbFixture.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QVariant>

using namespace desossa::test;

namespace {

class Audit : public DemoDbFixture {
protected:
    struct Resultado {
        int status;
        QString saida;
    };
    Resultado audita(const QStringList& extra = {}) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(DESOSSA_SOURCE_DIR "/apps/desossa-db/desossa-db"),
                QStringList{"--db", PgTestServer::instance().conninfo(), "audit", testDb().name()}
                    + extra);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
    // The findings of a check, as the table prints them.
    static int achados(const QString& saida, const QString& verificacao) {
        for (const QString& linha : saida.split(u'\n')) {
            const QStringList campos = linha.simplified().split(u' ');
            if (campos.size() >= 2 && campos[0] == verificacao)
                return campos[1].toInt();
        }
        return -1;
    }
};

} // namespace

TEST_F(Audit, TheDemoPlantIsClean) {
    const Resultado r = audita();
    EXPECT_EQ(r.status, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(u"Auditoria limpa.")) << r.saida.toStdString();
    EXPECT_EQ(achados(r.saida, QStringLiteral("numero_repetido")), 0);
}

TEST_F(Audit, EachAnomalyIsFound) {
    // A number stored twice for one order (an older database allowed it).
    sql("DROP INDEX IF EXISTS kaldo_pec.pesagem_desossa_ordem_numero");
    sql("ALTER TABLE kaldo_pec.pesagem_desossa DROP CONSTRAINT IF EXISTS"
        " pesagem_desossa_ordem_numero");
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
        " peso, usuario, data_movimento) SELECT 900001, id_ordem_producao, numero, 1, 'x',"
        " data_movimento FROM kaldo_pec.pesagem_desossa WHERE id_pesagem_desossa ="
        " (SELECT min(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa)");
    // A box of one piece weighed twice.
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
        " peso, id_lote_entrada, usuario, data_movimento) VALUES (900002, 1012, 9001, 25, 45,"
        " 'x', current_date)");
    // A box weighed and still in stock.
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
        " peso, id_lote_entrada, usuario, data_movimento) VALUES (900003, 1012, 9002, 25, 1,"
        " 'x', current_date)");
    // A stock movement of a weighing that is gone (a plant without the key).
    sql("ALTER TABLE kaldo_ven.conta_corrente_produto DROP CONSTRAINT"
        " conta_corrente_produto_id_pesagem_desossa_fk");
    sql("INSERT INTO kaldo_ven.conta_corrente_produto (codigo_empresa, operacao, id_lote_entrada,"
        " id_pesagem_desossa, quantidade) VALUES (1, 'E', 46, 999999, 3)");
    // A box in stock entered twice (its stock account holds twice its weight).
    sql("INSERT INTO kaldo_ven.conta_corrente_produto (codigo_empresa, operacao, id_lote_entrada,"
        " quantidade) VALUES (1, 'E', 2, 26.180)");
    // A box taken out of stock by nothing: cancelled, no weighing, no exit.
    sql("UPDATE kaldo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 3");
    // A quarter a station made whose weighing is gone, with its box in stock.
    sql("INSERT INTO kaldo_pcp.lote_entrada SELECT (jsonb_populate_record(le, jsonb_build_object("
        "'id_lote_entrada', 900, 'numero_caixa', '00090000001', 'cancelado', 0))).*"
        " FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = 43");
    sql("INSERT INTO kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, sequencial_produto,"
        " origem, nome_terminal, data_movimentacao) VALUES (900, 900, 51001, 'D', 'DEMO-ESTACAO',"
        " current_date - 2)");
    // A return's box whose return is gone.
    sql("INSERT INTO kaldo_pcp.lote_entrada SELECT (jsonb_populate_record(le, jsonb_build_object("
        "'id_lote_entrada', 901, 'numero_caixa', '00090001001'))).*"
        " FROM kaldo_pcp.lote_entrada le WHERE le.id_lote_entrada = 49");
    // A box quality control blocked, consumed by a weighing.
    sql("UPDATE kaldo_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 47");
    // A sales order's reservation whose box is gone.
    sql("INSERT INTO kaldo_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso,"
        " quantidade) VALUES (900, 90001, 19.6, 1)");
    // A return that gives back more than was weighed from its box.
    sql("UPDATE kaldo_pec.entrada_desossa_retorno SET peso_retorno = 30");
    // A kept total that no longer matches.
    sql("UPDATE kaldo_pec.pesagem_desossa_total SET peso = peso + 1 WHERE id_ordem_producao ="
        " 1011");

    QTemporaryFile confirmados;
    ASSERT_TRUE(confirmados.open());
    confirmados.write("900002\n900002\n123456789\n123456788\n900003\n");
    confirmados.close();
    // Reversed at the station: one is gone as it should be, one is still there.
    QTemporaryFile estornados;
    ASSERT_TRUE(estornados.open());
    estornados.write("123456788\n900003\n");
    estornados.close();
    const Resultado r = audita({QStringLiteral("--confirmados"), confirmados.fileName(),
                                QStringLiteral("--estornados"), estornados.fileName()});
    EXPECT_EQ(r.status, 3) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(u"Auditoria encontrou problemas.")) << r.saida.toStdString();
    struct Caso {
        const char* verificacao;
        int achados;
    };
    const Caso casos[] = {
        {"numero_repetido", 1},
        {"caixa_consumida_duas_vezes", 1},
        {"caixa_pesada_em_estoque", 1},
        {"movimento_sem_pesagem", 1},
        {"total_divergente", 1},
        {"confirmada_ausente", 1},
        {"retorno_desbalanceado", 1},
        {"confirmada_duas_vezes", 1},
        {"estornada_presente", 1},
        {"saldo_divergente", 1},
        {"caixa_sem_destino", 1},
        {"quarteio_sem_pesagem", 1},
        {"caixa_de_retorno_sem_retorno", 1},
        {"reserva_sem_caixa", 1},
        {"caixa_impropria_consumida", 1},
        {"transacao_aberta", 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(achados(r.saida, QLatin1String(c.verificacao)), c.achados)
            << c.verificacao << "\n"
            << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(u"caixa 1")) << r.saida.toStdString();

    // Ids that are not ids are refused before anything is read.
    QTemporaryFile lixo;
    ASSERT_TRUE(lixo.open());
    lixo.write("12;DROP TABLE x\n");
    lixo.close();
    const Resultado recusado = audita({QStringLiteral("--confirmados"), lixo.fileName()});
    EXPECT_EQ(recusado.status, 2) << recusado.saida.toStdString();
}
