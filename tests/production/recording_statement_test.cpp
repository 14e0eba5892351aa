// Recording one piece of a weighing, as the confirmation and the pallet and
// grouped-lot weighings do.
#include "db/Database.h"
#include "db/Error.h"
#include "db/Placeholders.h"
#include "db/Statement.h"
#include "production/station/RecordingStatement.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace desossa;
using production::Q_PrincipalGrava;
using production::ValoresPesagem;

class RecordingStatement : public test::DemoDbFixture {
protected:
    // A free box of the demo plant and the values of a piece that consumed it.
    ValoresPesagem peca() {
        const qlonglong box = sql("SELECT min(id_lote_entrada) FROM kaldo_pcp.lote_entrada"
                                  " WHERE COALESCE(cancelado, 0) = 0 AND COALESCE(expedido, 0) = 0")
                                  .toLongLong();
        // The order's next carcass number: a number is taken once per order.
        const int numero = sql("SELECT coalesce(max(numero), 0) + 1 FROM kaldo_pec.pesagem_desossa"
                               " WHERE id_ordem_producao = 1012")
                               .toInt();
        return {{"NUMERO", numero},
                {"PESO", 12.345},
                {"ID_PESAGEM_DESOSSA", sql("SELECT nextval('kaldo_pec.sq_pesagem_desossa')")},
                {"ID_ORDEM_PRODUCAO", 1012},
                {"USUARIO", "operador"},
                {"SEQUENCIAL_PRODUTO", sql("SELECT sequencial_produto FROM kaldo_pcp.ordem_producao"
                                           " WHERE id_ordem_producao = 1012")},
                {"DATA_MOVIMENTO", QDateTime::currentDateTime()},
                {"FORMA_ENTRADA", "M"},
                {"ID_LOTE_ENTRADA", box},
                {"NOME_TERMINAL", "DEMO-ESTACAO"}};
    }
    // Replication mode and the package flag, as the box triggers read them.
    QString settings() {
        return sql("SELECT kaldo.pkg_rpl_replication_mode() || '/' || COALESCE(NULLIF("
                   "current_setting('kaldo_pcp.v_setando_expedido_cancelado', true), ''), '0')")
            .toString();
    }
};

TEST_F(RecordingStatement, WritesTheWeighingAndCancelsTheBoxItConsumed) {
    ValoresPesagem v = peca();
    db().startTransaction();
    Q_PrincipalGrava(db(), v);
    db().commit();
    EXPECT_EQ(sql(QStringLiteral("SELECT numero || '|' || peso || '|' || forma_entrada || '|' ||"
                                 " tara_gancheira || '|' || nome_terminal"
                                 "  FROM kaldo_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                      .arg(v.value("ID_PESAGEM_DESOSSA").toLongLong()))
                  .toString(),
              QStringLiteral("%1|12.345|M|0.000|DEMO-ESTACAO").arg(v.value("NUMERO").toInt()));
    EXPECT_EQ(sql(QStringLiteral("SELECT cancelado || '|' || usuario_cancelamento"
                                 "  FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = %1")
                      .arg(v.value("ID_LOTE_ENTRADA").toLongLong()))
                  .toString(),
              QStringLiteral("1|") + sql("SELECT session_user").toString());
    EXPECT_EQ(settings(), QStringLiteral("0/0")) << "replication mode and flag back off";

    // Without a box nothing is cancelled; the entry form defaults to 'B'.
    v = peca();
    v.remove("ID_LOTE_ENTRADA");
    v.remove("FORMA_ENTRADA");
    const int cancelled =
        sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE cancelado = 1").toInt();
    Q_PrincipalGrava(db(), v); // no transaction open: one of its own
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE cancelado = 1").toInt(),
              cancelled);
    EXPECT_EQ(sql(QStringLiteral("SELECT forma_entrada FROM kaldo_pec.pesagem_desossa"
                                 " WHERE id_pesagem_desossa = %1")
                      .arg(v.value("ID_PESAGEM_DESOSSA").toLongLong()))
                  .toString(),
              QStringLiteral("B"));

    // The statements prepared, a piece with its box is one exchange.
    v = peca();
    db().startTransaction();
    const quint64 trips = db().roundTrips();
    Q_PrincipalGrava(db(), v);
    EXPECT_EQ(db().roundTrips() - trips, 1u);
    db().commit();
}

TEST_F(RecordingStatement, HookRackBoxTakesItsTare) {
    ValoresPesagem v = peca();
    v.insert("ATUALIZA_TARA_GANCHEIRA", 1);
    v.insert("TARA_GANCHEIRA", 1.25);
    Q_PrincipalGrava(db(), v);
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT tara_total FROM kaldo_pcp.lote_entrada"
                                        " WHERE id_lote_entrada = %1")
                             .arg(v.value("ID_LOTE_ENTRADA").toLongLong()))
                         .toDouble(),
                     1.25);
}

TEST_F(RecordingStatement, AFailureCancellingTheBoxLeavesNothingAndModesOff) {
    sql("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS"
        " $$ BEGIN RAISE EXCEPTION 'caixa bloqueada'; END $$");
    sql("CREATE TRIGGER recusa BEFORE UPDATE OF cancelado ON kaldo_pcp.lote_entrada"
        " FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    const ValoresPesagem v = peca();
    const int before = sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa").toInt();
    // A reading owns the transaction and has recorded a piece already.
    db().startTransaction();
    sql("CREATE TEMP TABLE leitura AS SELECT 1 AS peca");
    EXPECT_THROW(Q_PrincipalGrava(db(), v), DatabaseError);
    EXPECT_EQ(settings(), QStringLiteral("0/0"));
    // Nothing of the failed piece is left, and the reading's transaction goes
    // on: what it did before stays and it may commit.
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa").toInt(), before);
    EXPECT_EQ(sql("SELECT count(*) FROM leitura").toInt(), 1);
    db().commit();
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa").toInt(), before);
}

// Two stations weigh the same box at the same moment: the second waits for the
// first's commit and then fails its piece; the box is consumed by one weighing.
TEST_F(RecordingStatement, OneBoxOneWeighingAcrossStations) {
    ValoresPesagem primeira = peca();
    const qlonglong box = primeira.value("ID_LOTE_ENTRADA").toLongLong();
    db().startTransaction();
    Q_PrincipalGrava(db(), primeira);

    std::atomic<bool> terminou{false};
    QString erroDaOutra;
    std::thread outra([&] {
        db::Database estacao(QStringLiteral("OutraEstacao"));
        estacao.open(QStringLiteral("outra"), testDb().conninfo());
        ValoresPesagem segunda = primeira;
        segunda["NUMERO"] = primeira.value("NUMERO").toInt() + 1;
        segunda["ID_PESAGEM_DESOSSA"] = primeira.value("ID_PESAGEM_DESOSSA").toLongLong() + 1000;
        try {
            Q_PrincipalGrava(estacao, segunda);
        } catch (const Error& e) {
            erroDaOutra = e.text();
        }
        terminou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(terminou.load()) << "the second station waits for the box";
    db().commit();
    outra.join();
    EXPECT_EQ(erroDaOutra, QStringLiteral("Etiqueta já lida na Desossa!"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM kaldo_pec.pesagem_desossa"
                                 " WHERE id_lote_entrada = %1")
                      .arg(box))
                  .toInt(),
              1);

    // A box cancelled before is never consumed again.
    ValoresPesagem tarde = peca();
    tarde["ID_LOTE_ENTRADA"] = box;
    try {
        Q_PrincipalGrava(db(), tarde);
        ADD_FAILURE() << "a consumed box was consumed again";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Etiqueta já lida na Desossa!"));
    }
    EXPECT_FALSE(db().inTransaction());

    // A third party's composite box is cancelled as such, and its weighing
    // recorded.
    ValoresPesagem composta = peca();
    composta["PRODUTO_COMPOSTO"] = 1;
    composta["ID_LOTE_ENTRADA_COMPOSTO"] = composta.value("ID_LOTE_ENTRADA");
    composta["PESO_COMPOSICAO"] = 12.345;
    composta["ESPECIE_MOVIMENTO_COMPOSICAO"] = "QUA";
    composta["TIPO_MOVIMENTO_COMPOSICAO"] = 2;
    composta["NUMERO_CAIXA_COMPOSICAO"] = "00010099001";
    composta["ID_PARAMETRO_LOTE_COMPOSICAO"] = 1;
    composta["QUANTIDADE_COMPOSICAO"] = 1;
    composta["ID_LINHA_PRODUCAO_COMPOSICAO"] = 1;
    composta["CODIGO_ALMOXARIFADO_COMPOSICAO"] = 10;
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    try {
        Q_PrincipalGrava(db(), composta);
    } catch (const Error& e) {
        ADD_FAILURE() << e.text().toStdString();
    }
    EXPECT_EQ(sql(QStringLiteral("SELECT cancelado FROM kaldo_pcp.lote_entrada"
                                 " WHERE id_lote_entrada = %1")
                      .arg(composta.value("ID_LOTE_ENTRADA").toLongLong()))
                  .toInt(),
              1);
}

TEST_F(RecordingStatement, EveryStepMatchesTheSchema) {
    // The quarter and composite-box steps need slaughter data to run; the
    // server still parses and plans them here.
    int checked = 0;
    for (const db::Statement* statement : db::Statement::all()) {
        if (!QByteArray(statement->name()).startsWith("Grava."))
            continue;
        ++checked;
        const db::PositionalStatement positional = db::toPositional(statement->text());
        PGresult* result = PQprepare(db().handle(), "", positional.text.constData(),
                                     static_cast<int>(positional.names.size()), nullptr);
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK)
            << statement->name() << ": " << PQresultErrorMessage(result);
        PQclear(result);
    }
    EXPECT_GT(checked, 0);
}
