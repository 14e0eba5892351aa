// Carcass pieces' traceability labels read at the station in "Leitor e
// Balança" on order 1011 of the demo (hindquarters of slaughter lots 1 and 2):
// the refusals, one piece weighed with its label, a hook rack of three pieces
// collected and weighed as three weighings.
#include "production/StationFixture.h"

#include "labels/reading/EtiquetasLidas.h"
#include "labels/reading/ParteLeitura.h"
#include "labels/reading/TF_PesagemDesossaLeituraEtiqueta.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

#include <atomic>
#include <libpq-fe.h>
#include <thread>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

class Traceability : public test::StationFixture {
protected:
    Traceability() {
        EXPECT_TRUE(m_balanca.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1,"
                           " fim_string = 10 WHERE id_parametro_balanca_item = 1")
                .arg(m_balanca.serverPort()));
        m_antes = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
    }
    // "Leitor e Balança" with the weight typed, the product and lot of the
    // order, codes typed into the label field.
    static void prepara(TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::LeitorEBalanca)->click();
        test::digita(s.Edit3, QStringLiteral("1001"));
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.ChkPesagemManual->isChecked())
            s.ChkPesagemManual->click();
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }
    // What the station said about the code read.
    QString le(TF_PesagemDesossaDetalhe& s, const QString& codigo) { return leEtiqueta(s, codigo); }
    static labels::ParteLeitura& leitura(TF_PesagemDesossaDetalhe& s) {
        for (const auto& p : s.estacao().partes())
            if (auto* l = dynamic_cast<labels::ParteLeitura*>(p.get()))
                return *l;
        throw std::logic_error("no label reading part");
    }
    void confirmaPeso(TF_PesagemDesossaDetalhe& s, double peso) {
        s.estacao().escondeLeituraEtiquetas();
        s.activateWindow();
        s.Edit2->setValue(peso);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
    }
    QString novasPesagens() {
        return sql(QStringLiteral("SELECT string_agg(etiqueta_rastreabilidade || ':' ||"
                                  " id_registro_abate || ':' || banda || ':' || peso, ' ' ORDER BY"
                                  " id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(m_antes))
            .toString();
    }
    static QString data(int dias) {
        return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
    }

    QTcpServer m_balanca;
    qlonglong m_antes = 0;
};

} // namespace

TEST_F(Traceability, RefusedLabels) {
    struct Caso {
        int versao; // stock control version
        const char* codigo;
        QString esperado;
    };
    const Caso casos[] = {
        {1, "R100000000000214", QStringLiteral("Código de Barras com Origem (4) Inválida! (23)")},
        {1, "R999999999999911",
         QStringLiteral("Registro Abate (9999999999999) não encontrado! (20)")},
        // Weighing 1 of the order took this label.
        {1, "R100000000000111", QStringLiteral("Etiqueta já Lida! (30)")},
        // The demo's carcass 018 was never weighed.
        {1, "R100000000001811",
         QStringLiteral("Não foi encontrada a pesagem da carcaça para esta etiqueta lida! (20)")},
        {1, "R100000000001111",
         QStringLiteral("Operação não permitida!\rEsta etiqueta pertence ao abate de \"%1\", "
                        "diferente da data de abate informada no lote \"%2\"! (20)")
             .arg(data(-1), data(-2))},
        // Version 1 takes only sides 1 and 2 for carcass labels; version 2
        // any side but "0", the side letters read as 1 and 2.
        {2, "R100000000000231", QStringLiteral("Código de Barras com Banda (3) Inválida! (23)")},
        {2, "R1000000000001A1", QStringLiteral("Etiqueta já Lida! (30)")},
    };
    for (const int versao : {1, 2}) {
        sql(QStringLiteral("UPDATE kaldo.config_kaldo SET versao_controle_estoque = %1")
                .arg(versao));
        withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
            prepara(s);
            for (const Caso& c : casos) {
                if (c.versao != versao)
                    continue;
                SCOPED_TRACE(c.codigo);
                EXPECT_EQ(le(s, QString::fromLatin1(c.codigo)), c.esperado);
                EXPECT_TRUE(s.state().v_erro);
            }
        });
    }
    EXPECT_EQ(novasPesagens(), QString());
}

TEST_F(Traceability, OnePieceIsWeighedWithItsLabelOnce) {
    sql("UPDATE kaldo.config_kaldo SET versao_controle_estoque = 2");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        // Side B as a letter: kept as side 2.
        EXPECT_EQ(le(s, QStringLiteral("R1000000000003B1")), QString());
        EXPECT_EQ(s.state().banda, 2);
        confirmaPeso(s, 98.5);
        EXPECT_EQ(novasPesagens(), QStringLiteral("R100000000000321:1000000000003:2:98.500"))
            << mostradosDesde(0).toStdString();
        EXPECT_EQ(le(s, QStringLiteral("R100000000000321")),
                  QStringLiteral("Etiqueta já Lida! (30)"));
    });
}

TEST_F(Traceability, HookRackOfThreePiecesCollectedThenWeighedAsThree) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"))->setChecked(true);
        s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"))->setValue(3);
        labels::ParteLeitura& parte = leitura(s);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000411")), QString());
        ASSERT_NE(parte.coleta(), nullptr);
        EXPECT_EQ(parte.coleta()->lidas(), 2);
        EXPECT_EQ(parte.coleta()->restantes(), 1);
        // The same label again while collecting.
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")),
                  QStringLiteral("Etiqueta já Lida! (30)"));
        EXPECT_EQ(le(s, QStringLiteral("R100000000000511")), QString());
        EXPECT_EQ(parte.coleta()->lidas(), 3);
        confirmaPeso(s, 300);
        EXPECT_EQ(novasPesagens(), QStringLiteral("R100000000000311:1000000000003:1:100.000 "
                                                  "R100000000000411:1000000000004:1:100.000 "
                                                  "R100000000000511:1000000000005:1:100.000"))
            << mostradosDesde(0).toStdString();
        EXPECT_EQ(parte.coleta(), nullptr);
    });
}

// Cancel on the summary leaves nothing recorded; the labels read can be read
// again into a new collection.
TEST_F(Traceability, CancelledCollectionRecordsNothing) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"))->setChecked(true);
        s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"))->setValue(3);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000411")), QString());
        auto* resumo = s.findChild<labels::TF_PesagemDesossaLeituraEtiqueta*>();
        ASSERT_NE(resumo, nullptr);
        resumo->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        EXPECT_EQ(s.estacao().etiquetasDaGancheira(), nullptr);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(leitura(s).coleta()->lidas(), 1);
    });
    EXPECT_EQ(novasPesagens(), QString());
}

// A rack of N pieces records N labels, each once: with fewer read, with the
// collection cancelled, or with the piece count raised past the labels read,
// the confirmation is refused and nothing is recorded or consumed; with every
// piece's label read it records each piece against its own label.
TEST_F(Traceability, ARackRecordsOneReadLabelPerPiece) {
    const auto estoque = [this] {
        return sql("SELECT count(*) || ':' || coalesce(sum(peso), 0) FROM kaldo_pcp.lote_entrada"
                   " WHERE cancelado = 0")
                   .toString() +
               u'/' + sql("SELECT count(*) FROM kaldo_pcp.quarteio").toString();
    };
    const QString antes = estoque();
    const QString recusa =
        QStringLiteral("Leia as etiquetas das %1 peças da Gancheira antes de pesar! Lidas: %2. (27)");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        auto* pecas = s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"));
        s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"))->setChecked(true);
        pecas->setValue(3);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000411")), QString());
        qsizetype marca = dialogs.shown().size();
        confirmaPeso(s, 300);
        EXPECT_EQ(mostradosDesde(marca), recusa.arg(3).arg(2)) << "2 of 3 read";

        // Cancelled with 2 of 3 read: a new collection starts from nothing.
        auto* resumo = s.findChild<labels::TF_PesagemDesossaLeituraEtiqueta*>();
        ASSERT_NE(resumo, nullptr);
        resumo->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        marca = dialogs.shown().size();
        confirmaPeso(s, 300);
        EXPECT_EQ(mostradosDesde(marca), recusa.arg(3).arg(0)) << "cancelled";

        // All three read, then the count raised to four.
        for (const char* codigo : {"R100000000000311", "R100000000000411", "R100000000000511"})
            EXPECT_EQ(le(s, QString::fromLatin1(codigo)), QString()) << codigo;
        pecas->setValue(4);
        marca = dialogs.shown().size();
        confirmaPeso(s, 300);
        EXPECT_EQ(mostradosDesde(marca), recusa.arg(4).arg(3)) << "raised to four";
        EXPECT_EQ(novasPesagens(), QString());
        EXPECT_EQ(estoque(), antes);

        // Back to three: each piece against its own label.
        pecas->setValue(3);
        confirmaPeso(s, 300);
        EXPECT_EQ(novasPesagens(), QStringLiteral("R100000000000311:1000000000003:1:100.000 "
                                                  "R100000000000411:1000000000004:1:100.000 "
                                                  "R100000000000511:1000000000005:1:100.000"));
    });
}

// Once the rack's pieces are all read, one more label is refused.
TEST_F(Traceability, LabelBeyondTheRacksPiecesIsRefused) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"))->setChecked(true);
        s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"))->setValue(2);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000311")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000411")), QString());
        EXPECT_EQ(le(s, QStringLiteral("R100000000000511")),
                  QStringLiteral("Já foram lidas todas as 2 etiquetas informadas na Gancheira!\r"
                                 "Pese o Produto ou aumente a quantidade de Peças da Gancheira. "
                                 "(20)"));
        EXPECT_EQ(leitura(s).coleta()->lidas(), 2);
    });
}

// Where the company prints no quarter labels of its own, the carcass label
// names the quarter the slaughter-house made: its box is read.
TEST_F(Traceability, WithoutOwnQuarterLabelsTheQuartersBoxIsRead) {
    sql("UPDATE kaldo.config_kaldo SET imprimir_etq_quarteio = 0");
    sql("CREATE TEMP TABLE caixa AS SELECT * FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = "
        "43");
    sql("UPDATE caixa SET id_lote_entrada = 9043, numero_caixa = '00010943001', cancelado = 0,"
        " expedido = 0");
    sql("INSERT INTO kaldo_pcp.lote_entrada SELECT * FROM caixa");
    sql("CREATE TEMP TABLE q AS SELECT * FROM kaldo_pcp.quarteio WHERE id_lote_entrada = 43");
    sql("UPDATE q SET id_quarteio = 9018, id_lote_entrada = 9043, id_registro_abate = "
        "1000000000006,"
        " banda = 1, tipo_peca = 1, data_estorno = NULL");
    sql("INSERT INTO kaldo_pcp.quarteio SELECT * FROM q");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000711")),
                  QStringLiteral("Operação não permitida!\rNão foi gerado Quarteio para esta "
                                 "Etiqueta! (20)"));
        EXPECT_EQ(le(s, QStringLiteral("R100000000000611")), QString());
        EXPECT_DOUBLE_EQ(s.state().id_lote_entrada, 9043);
    });
}

// Two stations read the same carcass label at the same moment; the other
// records it first. This station's confirmation waits for it and is refused:
// the label is weighed once.
TEST_F(Traceability, TwoStationsOnOneLabelWeighItOnce) {
    std::atomic<bool> gravou{false};
    std::atomic<bool> confirmou{false};
    std::string erroDaOutra;
    std::thread outra;
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        prepara(s);
        EXPECT_EQ(le(s, QStringLiteral("R100000000000511")), QString());
        outra = std::thread([&] {
            PGconn* conn = PQconnectdb(testDb().conninfo().toUtf8().constData());
            const auto run = [&](const char* comando) {
                PGresult* r = PQexec(conn, comando);
                const ExecStatusType st = PQresultStatus(r);
                if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && erroDaOutra.empty())
                    erroDaOutra = std::string(comando) + ": " + PQresultErrorMessage(r);
                PQclear(r);
            };
            run("BEGIN");
            run("SELECT kaldo_pec.pkg_pesagem_desossa_trava_numeracao(1011)");
            run("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao,"
                " numero, peso, sequencial_produto, forma_entrada, etiqueta_rastreabilidade)"
                " SELECT nextval('kaldo_pec.sq_pesagem_desossa'), 1011,"
                " coalesce(max(numero), 0) + 1, 97, 51001, 'A', 'R100000000000511'"
                " FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011");
            gravou = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            run("COMMIT");
            confirmou = true;
            PQfinish(conn);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return gravou.load(); }, 10000));
        const qsizetype marca = dialogs.shown().size();
        confirmaPeso(s, 96);
        EXPECT_TRUE(confirmou.load());
        EXPECT_EQ(mostradosDesde(marca), QStringLiteral("Etiqueta já Lida! (30)"));
    });
    if (outra.joinable())
        outra.join();
    EXPECT_EQ(erroDaOutra, std::string());
    EXPECT_EQ(sql("SELECT string_agg(peso::text, ' ') FROM kaldo_pec.pesagem_desossa"
                  " WHERE etiqueta_rastreabilidade = 'R100000000000511'")
                  .toString(),
              QStringLiteral("97.000"));
}
