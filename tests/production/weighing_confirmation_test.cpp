// Weighings confirmed at the station on the demo plant, driven like an
// operator, with what was recorded read back from the database.
#include "StationFixture.h"
#include "db/Error.h"
#include "db/Query.h"
#include "devices/ScaleConnections.h"
#include "production/TF_MensagensPesagemDesossa.h"
#include "production/station/RecordingStatement.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Sounds.h"
#include "ui/common/TNumEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <libpq-fe.h>
#include <thread>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;
using test::digita;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString str(const QVariant& v) {
    return v.toString();
}

} // namespace

class WeighingConfirmation : public test::StationFixture {
protected:
    WeighingConfirmation() {
        markWeighings();
        // The station's default scale is this TCP scale.
        EXPECT_TRUE(m_scale.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(m_scale.serverPort()));
    }

    // Weighings recorded since the mark, as "numero:peso:forma:box".
    QString weighings() {
        return str(sql(
            QStringLiteral("SELECT string_agg(numero || ':' || peso || ':' || forma_entrada || ':'"
                           " || coalesce(id_lote_entrada::text, '-'), ' ' ORDER BY"
                           " id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                           " WHERE id_pesagem_desossa > %1")
                .arg(m_lastId)));
    }
    int count(const char* table, const char* where = "true") {
        return sql(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                       .arg(QLatin1String(table), QLatin1String(where)))
            .toInt();
    }
    void markWeighings() {
        m_lastId = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM"
                       " kaldo_pec.pesagem_desossa")
                       .toLongLong();
    }
    int nextNumber(qlonglong order) {
        return sql(QStringLiteral("SELECT coalesce(max(numero), 0) + 1 FROM"
                                  " kaldo_pec.pesagem_desossa WHERE id_ordem_producao = %1")
                       .arg(order))
            .toInt();
    }
    // The operator types the product, the lot (yield mode) and the weight.
public:
    static void manual(TF_PesagemDesossaDetalhe& s, const QString& produto, double peso,
                       int pecas = 1, const QString& lote = QStringLiteral("101")) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        digita(s.Edit3, produto);
        digita(s.Edit4, lote);
        s.nEdtQtdManual->setValue(pecas);
        s.Edit2->setValue(peso);
    }
    QList<ui::DialogRequest> since(qsizetype mark) const { return dialogs.shown().mid(mark); }
    QString shownSince(qsizetype mark) const {
        QStringList out;
        for (const auto& d : since(mark))
            out << d.text + QStringLiteral(" (") + QString::number(d.fontSize) + u')';
        return out.join(u'|');
    }

    qlonglong m_lastId = 0;
    QTcpServer m_scale;
};

// Three pieces of a hindquarter typed by hand: the weight split to the gram,
// a quarter with its box for each piece (the box consumed at once), the
// by-product's share in stock, and the list counts the pieces.
TEST_F(WeighingConfirmation, ManualPiecesAreRecordedWithTheirQuarters) {
    const int first = nextNumber(1011);
    auto pesadas = [&] {
        db::Dataset& orders = list().Q_PesagemDesossa();
        for (int r = 0; r < orders.rowCount(); ++r)
            if (orders.rowValue(r, orders.fieldIndex(u"ID_ORDEM_PRODUCAO")).toLongLong() == 1011)
                return orders.rowValue(r, orders.fieldIndex(u"PESADAS")).toDouble();
        return -1.0;
    };
    const double before = pesadas();
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 10, 3);
        const qsizetype mark = dialogs.shown().size();
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
        EXPECT_EQ(shownSince(mark), QString());
        EXPECT_EQ(s.Edit1->Value(), first + 3);
        EXPECT_TRUE(s.Label28->isVisibleTo(&s));
        EXPECT_EQ(s.Q_Principal.rowCount(),
                  count("kaldo_pec.pesagem_desossa", "id_ordem_producao = 1011"));
        EXPECT_TRUE(s.B_Confirma->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), s.Edit2);
    });
    const QStringList box =
        str(sql(QStringLiteral("SELECT string_agg(id_lote_entrada::text, ' ' ORDER BY"
                               " id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                               " WHERE id_pesagem_desossa > %1")
                    .arg(m_lastId)))
            .split(u' ');
    ASSERT_EQ(box.size(), 3);
    EXPECT_EQ(weighings(), QStringLiteral("%1:3.333:M:%4 %2:3.333:M:%5 %3:3.334:M:%6")
                               .arg(first)
                               .arg(first + 1)
                               .arg(first + 2)
                               .arg(box[0], box[1], box[2]));
    const QString newOnes = QStringLiteral("id_lote_entrada IN (%1)").arg(box.join(u','));
    // Each box made for its quarter and consumed by the weighing.
    EXPECT_EQ(count("kaldo_pcp.lote_entrada",
                    qPrintable(newOnes
                               + " AND cancelado = 1 AND origem = 'QA' AND quarteio = 1"
                                 " AND nome_terminal = 'DEMO-ESTACAO' AND peso > 3.3"
                                 " AND data_cancelamento IS NOT NULL")),
              3);
    EXPECT_EQ(count("kaldo_pcp.quarteio", qPrintable(newOnes
                                                     + " AND origem = 'D' AND forma_pesagem = 'Q'"
                                                       " AND sequencial_produto = 51001")),
              3);
    // The by-product: 2.5 % of each piece.
    EXPECT_EQ(str(sql(QStringLiteral("SELECT string_agg(quantidade::text, ' ' ORDER BY"
                                     " id_pesagem_desossa) FROM kaldo_ven.conta_corrente_produto"
                                     " WHERE id_pesagem_desossa > %1 AND sequencial_produto ="
                                     " 52004")
                          .arg(m_lastId))),
              QStringLiteral("0.083 0.083 0.083"));
    // Yield mode: the lot, and the production day that starts at 04:00.
    EXPECT_EQ(
        count("kaldo_pec.pesagem_desossa",
              qPrintable(QStringLiteral("id_pesagem_desossa > %1 AND id_parametro_lote = 1"
                                        " AND usuario = session_user AND data_movimento::date"
                                        " = (kaldo.sysdate() - CASE WHEN kaldo.sysdate()::time"
                                        " < time '04:00' THEN interval '1 day' ELSE"
                                        " interval '0' END)::date")
                             .arg(m_lastId))),
        3);
    list().AbreDetalhe(); // the list refreshes after the station
    EXPECT_EQ(pesadas(), before + 3);
}

// Each refusal shows its text and records nothing.
struct Refusal {
    const char* name;
    const char* before; // SQL run before the station opens
    std::function<void(WeighingConfirmation&, TF_PesagemDesossaDetalhe&)> entry;
    QString text;
    int size;
};

class WeighingRefusal : public WeighingConfirmation, public ::testing::WithParamInterface<Refusal> {
public:
    using WeighingConfirmation::manual;
    using WeighingConfirmation::sql;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

TEST_P(WeighingRefusal, RecordsNothing) {
    const Refusal& c = GetParam();
    if (c.before)
        sql(QString::fromUtf8(c.before));
    const int quarters = count("kaldo_pcp.quarteio");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        c.entry(*this, s);
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick();
        const auto shown = since(mark);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().text, c.text) << shownSince(mark).toStdString();
        EXPECT_EQ(shown.last().fontSize, c.size);
        EXPECT_TRUE(s.state().v_erro);
        EXPECT_TRUE(s.B_Sair->isEnabled());
    });
    EXPECT_EQ(weighings(), QString());
    EXPECT_EQ(count("kaldo_pcp.quarteio"), quarters);
}

void manual1001(WeighingConfirmation&, TF_PesagemDesossaDetalhe& s) {
    WeighingRefusal::manual(s, QStringLiteral("1001"), 90);
}

INSTANTIATE_TEST_SUITE_P(
    Station, WeighingRefusal,
    ::testing::Values(
        Refusal{"concludedOpTable", nullptr,
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    static_cast<WeighingRefusal&>(station).sql(
                        "UPDATE kaldo_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 101");
                },
                QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! "), 27},
        Refusal{"labelNotRead", nullptr,
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
                    s.Edit6->clear();
                },
                QStringLiteral("Operação não Permitida! Realize a leitura da etiqueta antes de "
                               "realizar a pesagem! "),
                27},
        Refusal{"readerAndScaleWithoutTraceabilityLabel", nullptr,
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::LeitorEBalanca)->click();
                    // A plain box accepted, not a carcass label.
                    s.Edit6->setText(QStringLiteral("00010002003"));
                    s.estacao().poeNaBalanca(production::station::NaBalanca::daLeitura(
                        production::station::NaBalanca::Tipo::Caixa, QStringLiteral("00010002003"),
                        2));
                },
                QStringLiteral("É necessário informar o codigo de barras de rastreabilidade para "
                               "a forma entrada Leitor/Balança!"),
                27},
        Refusal{"compositeLabelByHand", nullptr,
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    s.state().LeuProdutoCompostoBalanca = true;
                },
                QStringLiteral("É necessário informar a forma entrada Leitor/Balança para ler uma "
                               "etiqueta de terceiro com produto composto!"),
                27},
        Refusal{"noProduct", "UPDATE kaldo.config_kaldo SET versao_controle_estoque = 2",
                [](WeighingConfirmation&, TF_PesagemDesossaDetalhe& s) {
                    s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
                    s.Panel_Etiqueta->hide();
                    s.Edit2->setValue(90);
                },
                QStringLiteral("É necessário informar o produto!"), 27},
        Refusal{"noEntryMode", nullptr,
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    s.cxRadioGroup1->setItemIndex(-1);
                    s.Panel_Etiqueta->hide();
                    s.estacao().setConfirmaHabilitado(true); // as manual weighing leaves it
                },
                QStringLiteral("Informe a \"Forma de Entrada\" para continuar !"), 20},
        Refusal{"piecesExhausted",
                "UPDATE kaldo_pcp.parametros SET exige_produto_materia_prima_op = 1",
                [](WeighingConfirmation&, TF_PesagemDesossaDetalhe& s) {
                    WeighingRefusal::manual(s, QStringLiteral("1001"), 900, 41);
                },
                QStringLiteral("Operação não Permitida! Quantidade de peças esgotada! "), 27},
        Refusal{"noLot", nullptr,
                [](WeighingConfirmation&, TF_PesagemDesossaDetalhe& s) {
                    WeighingRefusal::manual(s, QStringLiteral("1001"), 90, 1, {});
                },
                QStringLiteral("É necessário informar o Lote!!!"), 20},
        Refusal{"noLotAllowedToTheUser",
                "DELETE FROM kaldo_pcp.parametro_lote_usuario WHERE usuario = session_user",
                manual1001,
                QStringLiteral("Lote Inexistente ou não permitido para o usuário ou Espécie de "
                               "Gado. Checar Cadastro de Lote!!!"),
                12},
        Refusal{"shippedBoxOfTheCarcassSide",
                "UPDATE kaldo_pcp.lote_entrada SET expedido = 1, cancelado = 0"
                " WHERE id_lote_entrada = 43",
                [](WeighingConfirmation& station, TF_PesagemDesossaDetalhe& s) {
                    manual1001(station, s);
                    s.state().id_registro_abate = 1000000000001;
                    s.state().banda = 1;
                    s.state().tipo_peca = 1;
                },
                QStringLiteral("Esta etiqueta ja foi expedida no sistema!!"), 20}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// Manual weighing of 0 kg records nothing, but the number follows what other
// stations stored meanwhile.
TEST_F(WeighingConfirmation, ZeroWeightOnlyRenumbers) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 0);
        sql("INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, numero, peso,"
            " sequencial_produto) VALUES (1011, 77, 5, 51001)");
        markWeighings();
        s.B_ConfirmaClick();
        EXPECT_EQ(s.state().numero_carcaca, 78);
        EXPECT_TRUE(s.state().Nova_Pesagem);
    });
    EXPECT_EQ(weighings(), QString());
}

// Outside the product's range (average 25 kg: 15 to 35) a weighing on the
// scale is refused and, when the window is cancelled, logged; the limits
// themselves are accepted.
TEST_F(WeighingConfirmation, WeightLimitsOfTheScaleModes) {
    struct Case {
        double net;
        QString refusal;
    };
    const Case cases[] = {
        {35.0, {}},
        {15.0, {}},
        {35.01, QStringLiteral("Peso Inválido !!! 35.01 acima do peso máximo 35.00")},
        {14.99, QStringLiteral("Peso Inválido !!! 14.99 abaixo do peso mínimo 15.00")},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1010"), 0);
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Balanca)->click();
        s.ChkPesagemManual->click(); // the scale's weight typed by hand
        ASSERT_TRUE(s.ChkPesagemManual->isChecked());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.net);
            markWeighings();
            const int logs = count("kaldo_pec.pesagem_desossa_log");
            s.Edit2->setValue(c.net);
            const qsizetype mark = dialogs.shown().size();
            if (!c.refusal.isEmpty()) {
                dialogs.answerWindow([](QDialog& w) {
                    w.findChild<QPushButton*>(QStringLiteral("B_Cancelar"))->click();
                    return 0;
                });
            }
            s.B_ConfirmaClick();
            if (c.refusal.isEmpty()) {
                EXPECT_EQ(shownSince(mark), QString());
                EXPECT_EQ(weighings(), QStringLiteral("%1:%2:B:-")
                                           .arg(s.state().numero_carcaca - 1)
                                           .arg(c.net, 0, 'f', 3));
                continue;
            }
            const auto shown = since(mark);
            ASSERT_EQ(shown.size(), 1) << shownSince(mark).toStdString();
            EXPECT_EQ(shown[0].window, QStringLiteral("TF_MensagensPesagemDesossa"));
            EXPECT_EQ(shown[0].text, c.refusal);
            EXPECT_EQ(shown[0].fontSize, 16);
            EXPECT_EQ(weighings(), QString());
            EXPECT_EQ(count("kaldo_pec.pesagem_desossa_log"), logs + 1);
            EXPECT_TRUE(str(sql("SELECT descricao FROM kaldo_pec.pesagem_desossa_log ORDER BY"
                                " id_pesagem_desossa_log DESC LIMIT 1"))
                            .startsWith(QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: ")));
        }
    });
}

// A failure on the second piece takes the whole weighing back; the operator
// is told, and the station records the next weighing normally.
TEST_F(WeighingConfirmation, FailureOnALaterPieceRollsEverythingBack) {
    const int first = nextNumber(1011);
    sql(QStringLiteral("CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS $$"
                       " BEGIN IF NEW.numero = %1 THEN RAISE EXCEPTION 'disco cheio'; END IF;"
                       " RETURN NEW; END $$")
            .arg(first + 2));
    sql("CREATE TRIGGER falha BEFORE INSERT ON kaldo_pec.pesagem_desossa"
        " FOR EACH ROW EXECUTE FUNCTION pg_temp.falha()");
    const int quarters = count("kaldo_pcp.quarteio");
    const int boxes = count("kaldo_pcp.lote_entrada");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 10, 3);
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick();
        const auto shown = since(mark);
        ASSERT_EQ(shown.size(), 1) << shownSince(mark).toStdString();
        EXPECT_EQ(shown[0].caption, QStringLiteral(".:: Erro ::."));
        EXPECT_EQ(shown[0].kind, ui::DialogKind::Error);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("disco cheio")));
        EXPECT_TRUE(shown[0].text.endsWith(
            QStringLiteral("\nProblemas ao confirmar processo. Processo cancelado!")));
        EXPECT_EQ(weighings(), QString());
        EXPECT_EQ(count("kaldo_pcp.quarteio"), quarters);
        EXPECT_EQ(count("kaldo_pcp.lote_entrada"), boxes);
        EXPECT_EQ(s.Edit1->Value(), first);
        // The order's destination, which the labels read, is still there.
        EXPECT_TRUE(s.Q_VerificaDestino.isOpen());

        sql("DROP TRIGGER falha ON kaldo_pec.pesagem_desossa");
        manual(s, QStringLiteral("1001"), 10, 3);
        s.B_ConfirmaClick();
        EXPECT_EQ(shownSince(mark + 1), QString());
    });
    EXPECT_EQ(count("kaldo_pec.pesagem_desossa",
                    qPrintable(QStringLiteral("id_pesagem_desossa > %1").arg(m_lastId))),
              3);
}

// A lot refusal is logged before its own weighing key is drawn: the log
// names the key drawn last at this station.
TEST_F(WeighingConfirmation, LotRefusalLogNamesTheKeyDrawnLast) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 10);
        s.B_ConfirmaClick();
        const qlonglong drawn =
            sql(QStringLiteral("SELECT max(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                               " WHERE id_pesagem_desossa > %1")
                    .arg(m_lastId))
                .toLongLong();
        ASSERT_GT(drawn, 0);
        manual(s, QStringLiteral("1001"), 10, 1, QString());
        s.B_ConfirmaClick();
        EXPECT_TRUE(
            s.state().Mensagem.startsWith(QStringLiteral(" ID_PESAGEM: %1 NÚMERO: ").arg(drawn)))
            << s.state().Mensagem.toStdString();
    });
}

// The first piece consumes the live box of the carcass side; the second,
// finding none, would make a quarter whose packaging gives a negative tare:
// it is refused and the first piece stays recorded.
TEST_F(WeighingConfirmation, NegativeTareOnTheSecondPieceKeepsTheFirst) {
    sql("UPDATE kaldo_pcp.lote_entrada SET cancelado = 0, expedido = 0,"
        " data_cancelamento = NULL WHERE id_lote_entrada = 44");
    sql("UPDATE kaldo_ven.produto SET embalagem_individual = -1 WHERE sequencial_produto = 51001");
    const int first = nextNumber(1011);
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 200, 2);
        s.state().id_registro_abate = 1000000000001;
        s.state().banda = 2;
        s.state().tipo_peca = 1;
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick();
        const auto shown = since(mark);
        ASSERT_EQ(shown.size(), 1) << shownSince(mark).toStdString();
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Valor da tara do produto não pode ser menor que zero! Verifique "
                                 "no cadastro do produto as embalagens cadastradas, embalagem "
                                 "individual e coletiva!"));
        EXPECT_EQ(shown[0].fontSize, 20);
        EXPECT_TRUE(s.state().v_erro);
        EXPECT_EQ(s.Edit1->Value(), first + 1); // the kept piece's number is taken
    });
    EXPECT_EQ(weighings(), QStringLiteral("%1:100.000:M:44").arg(first));
    EXPECT_EQ(count("kaldo_pcp.lote_entrada", "id_lote_entrada = 44 AND cancelado = 1"), 1);
}

// Two stations confirm on one order at the same moment: the other station
// has taken the order's numbering and recorded its piece, and commits a
// moment later. This station waits for it and takes the next number: the two
// pieces have distinct numbers and both are kept. A number can never be
// stored twice for one order.
TEST_F(WeighingConfirmation, TwoStationsOnOneOrderTakeDistinctNumbers) {
    const int number = nextNumber(1011);
    std::atomic<bool> numbered{false};
    std::atomic<bool> committed{false};
    std::string otherError;
    std::thread other([&] {
        PGconn* conn = PQconnectdb(testDb().conninfo().toUtf8().constData());
        auto run = [&](const char* sql) {
            PGresult* r = PQexec(conn, sql);
            const ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && otherError.empty())
                otherError = std::string(sql) + ": " + PQresultErrorMessage(r);
            PQclear(r);
        };
        run("BEGIN");
        run("SELECT kaldo_pec.pkg_pesagem_desossa_trava_numeracao(1011)");
        run("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao,"
            " numero, peso, sequencial_produto, forma_entrada)"
            " SELECT nextval('kaldo_pec.sq_pesagem_desossa'), 1011,"
            " coalesce(max(numero), 0) + 1, 97, 51001, 'M'"
            " FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011");
        numbered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        run("COMMIT");
        committed = true;
        PQfinish(conn);
    });
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 95);
        ASSERT_TRUE(QTest::qWaitFor([&] { return numbered.load(); }, 10000));
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick(); // waits for the other station's commit
        EXPECT_TRUE(committed.load());
        EXPECT_EQ(shownSince(mark), QString());
        EXPECT_EQ(s.state().numero_carcaca, number + 2);
    });
    other.join();
    EXPECT_EQ(otherError, std::string());
    EXPECT_EQ(str(sql(QStringLiteral("SELECT string_agg(numero || ':' || peso, ' ' ORDER BY"
                                     " numero) FROM kaldo_pec.pesagem_desossa WHERE"
                                     " id_ordem_producao = 1011 AND numero >= %1")
                          .arg(number))),
              QStringLiteral("%1:97.000 %2:95.000").arg(number).arg(number + 1));

    // Whatever path a duplicate takes, the server refuses it.
    EXPECT_THROW(
        db::execute(db(),
                    QStringLiteral("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa,"
                                   " id_ordem_producao, numero, peso, sequencial_produto,"
                                   " forma_entrada) VALUES (nextval('kaldo_pec."
                                   "sq_pesagem_desossa'), 1011, :N, 1, 51001, 'M')"),
                    {{QStringLiteral("N"), number}}),
        DatabaseError);
}

// The connection to the server is lost in the middle of a confirmation: the
// operator is told and the station stays on screen, usable.
TEST_F(WeighingConfirmation, LostConnectionIsReported) {
    db::Database admin(QStringLiteral("Admin"));
    admin.open(QStringLiteral("admin"), testDb().conninfo());
    sql("CREATE FUNCTION pg_temp.cai() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$");
    sql("CREATE TRIGGER cai BEFORE INSERT ON kaldo_pec.pesagem_desossa"
        " FOR EACH ROW EXECUTE FUNCTION pg_temp.cai()");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1001"), 95);
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick();
        const auto shown = since(mark);
        ASSERT_GE(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, QStringLiteral(".:: Erro ::."));
        EXPECT_TRUE(shown[0].text.endsWith(
            QStringLiteral("Problemas ao confirmar processo. Processo cancelado!")));
        EXPECT_TRUE(s.isVisible());
        EXPECT_TRUE(s.B_Sair->isEnabled());
        // The operator can still work the screen.
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        s.Edit2->setValue(12);
        EXPECT_EQ(s.Edit2->Value(), 12);
    });
    EXPECT_EQ(db::selectValue(admin, QStringLiteral("SELECT count(*) FROM"
                                                    " kaldo_pec.pesagem_desossa WHERE"
                                                    " id_pesagem_desossa > %1")
                                         .arg(m_lastId))
                  .toInt(),
              0);
}

// The weighing is recorded but its COMMIT fails (a check the server makes at
// commit, or the connection dies right then): nothing is kept, so the
// operator gets the error and "Processo cancelado!", neither "Peso
// Confirmado!" nor the success sound, and the station is ready again.
TEST_F(WeighingConfirmation, FailedCommitIsAFailureNotASuccess) {
    struct Sons : ui::SoundPlayer {
        ui::SoundResult play(const QString& path) override {
            tocados << path;
            return ui::SoundResult::Played;
        }
        QStringList tocados;
    };
    struct Case {
        const char* name;
        const char* atCommit; // body of the deferred trigger
        bool connectionLost;
    };
    const Case cases[] = {
        {"refused at commit", "RAISE EXCEPTION 'conferência do fechamento recusou'", false},
        {"connection killed at commit", "PERFORM pg_terminate_backend(pg_backend_pid())", true},
    };
    db::Database admin(QStringLiteral("Admin"));
    admin.open(QStringLiteral("admin"), testDb().conninfo());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("CREATE OR REPLACE FUNCTION pg_temp.no_commit() RETURNS trigger"
                           " LANGUAGE plpgsql AS $$ BEGIN %1; RETURN NULL; END $$")
                .arg(QLatin1String(c.atCommit)));
        sql("CREATE CONSTRAINT TRIGGER no_commit AFTER INSERT ON kaldo_pec.pesagem_desossa"
            " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION pg_temp.no_commit()");
        Sons sons;
        ui::setSoundPlayer(&sons);
        const int first = nextNumber(1011);
        m_list.reset();
        withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
            manual(s, QStringLiteral("1001"), 95);
            const qsizetype mark = dialogs.shown().size();
            sons.tocados.clear();
            s.B_ConfirmaClick();
            const auto shown = since(mark);
            ASSERT_EQ(shown.size(), 1) << shownSince(mark).toStdString();
            EXPECT_EQ(shown[0].caption, QStringLiteral(".:: Erro ::."));
            const qlonglong chave = qlonglong(s.state().id_pesagem_desossa);
            // Refused, nothing was kept; with the connection gone before the
            // answer, the server may have kept it: the operator is told so.
            const QString esperado =
                c.connectionLost
                    ? QStringLiteral("A conexão caiu antes da resposta do servidor: não se sabe se "
                                     "a pesagem %1 foi gravada. A estação confere quando a conexão "
                                     "voltar; não pese de novo antes disso.")
                          .arg(chave)
                    : QStringLiteral("Problemas ao confirmar processo. Processo cancelado!");
            EXPECT_TRUE(shown[0].text.endsWith(esperado)) << shown[0].text.toStdString();
            EXPECT_FALSE(sons.tocados.contains(ui::okSoundPath()))
                << sons.tocados.join(u',').toStdString();
            EXPECT_FALSE(s.Label28->isVisibleTo(&s)) << "\"Peso Confirmado!\" shown";
            // Ready for the next weighing, with the number nothing took (read
            // again while there is a connection to read it).
            EXPECT_TRUE(s.B_Confirma->isEnabled());
            if (!c.connectionLost) {
                EXPECT_EQ(s.state().numero_carcaca, first);
                return;
            }
            // The host connects again: the next confirmation says what became
            // of that weighing instead of weighing.
            QSqlDatabase outra = testDb().openConnection(QStringLiteral("reconexao"));
            module.Database1().attach(outra);
            const qsizetype depois = dialogs.shown().size();
            s.B_ConfirmaClick();
            EXPECT_EQ(shownSince(depois),
                      QStringLiteral("A pesagem %1 não foi gravada. Pese de novo. (0)").arg(chave));
            EXPECT_EQ(s.state().numero_carcaca, first);
        });
        EXPECT_EQ(db::selectValue(admin, QStringLiteral("SELECT count(*) FROM"
                                                        " kaldo_pec.pesagem_desossa WHERE"
                                                        " id_pesagem_desossa > %1")
                                             .arg(m_lastId))
                      .toInt(),
                  0);
        ui::setSoundPlayer(nullptr);
        if (c.connectionLost)
            break; // the session that held the trigger is gone
        sql("DROP TRIGGER no_commit ON kaldo_pec.pesagem_desossa");
    }
}

// On the network scale: a settled weight confirmed by the operator, then one
// confirmed by the station itself. Nothing is consumed: the product is not
// quartered, and the scale mode reads no box.
TEST_F(WeighingConfirmation, ScaleWeighingsConfirmedByHandAndAutomatically) {
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
        " WHERE id_linha_producao = 1");
    const int first = nextNumber(1012);
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
        digita(s.Edit3, QStringLiteral("1010"));
        digita(s.Edit4, QStringLiteral("101"));
        QTcpSocket* scale = m_scale.hasPendingConnections() || m_scale.waitForNewConnection(5000)
                                ? m_scale.nextPendingConnection()
                                : nullptr;
        ASSERT_NE(scale, nullptr);
        auto send = [&](const QByteArray& reading) {
            QSignalSpy handled(&s.balancas(), &devices::ScaleConnections::scaleText);
            scale->write(reading);
            scale->flush();
            return handled.wait(5000);
        };
        // The lot accepted, weighing is open; the trolley's fixed tare is 3.3 kg.
        ASSERT_TRUE(s.state().Pesando);
        ASSERT_EQ(s.Label19->text(), QStringLiteral("-3.300"));
        s.CheckBox1->setChecked(false);
        const qsizetype mark = dialogs.shown().size();

        ASSERT_TRUE(send("M 000000 kg\r\n"));
        ASSERT_TRUE(send("S 025500 kg\r\n"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("22.200"));
        ASSERT_TRUE(s.B_Confirma->isEnabled());
        EXPECT_EQ(weighings(), QString()) << "waits for the operator";
        s.B_Confirma->click();
        EXPECT_EQ(weighings(), QStringLiteral("%1:22.200:B:-").arg(first));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("0.0"));
        EXPECT_FALSE(s.B_Confirma->isEnabled()) << "waits for the next weighing";

        // The same piece is not weighed twice; a new one after the scale is
        // emptied is confirmed at once.
        s.CheckBox1->setChecked(true);
        ASSERT_TRUE(send("S 025500 kg\r\n"));
        EXPECT_EQ(weighings(), QStringLiteral("%1:22.200:B:-").arg(first));
        ASSERT_TRUE(send("M 000000 kg\r\n"));
        ASSERT_TRUE(send("S 030500 kg\r\n"));
        EXPECT_EQ(weighings(),
                  QStringLiteral("%1:22.200:B:- %2:27.200:B:-").arg(first).arg(first + 1));
        EXPECT_EQ(shownSince(mark), QString());
    });
}

// A network converter sends readings in segments of its own choosing: a
// reading split in two, several in one. Each reading counts once: one piece,
// one weighing, with automatic confirmation on.
TEST_F(WeighingConfirmation, TcpReadingsInAnySegmentsWeighEachPieceOnce) {
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
        " WHERE id_linha_producao = 1");
    sql("UPDATE kaldo_pcp.parametro_balanca_item SET fim_string = 10"
        " WHERE id_parametro_balanca_item = 1");
    const int first = nextNumber(1012);
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        digita(s.Edit3, QStringLiteral("1010"));
        digita(s.Edit4, QStringLiteral("101"));
        QTcpSocket* scale = m_scale.hasPendingConnections() || m_scale.waitForNewConnection(5000)
                                ? m_scale.nextPendingConnection()
                                : nullptr;
        ASSERT_NE(scale, nullptr);
        ASSERT_TRUE(s.state().Pesando);
        s.CheckBox1->setChecked(true);
        QSignalSpy frames(&s.balancas(), &devices::ScaleConnections::scaleText);
        // Each segment on its own, the station handling what arrived.
        auto segments = [&](std::initializer_list<QByteArray> parts) {
            for (const QByteArray& part : parts) {
                scale->write(part);
                scale->flush();
                QTest::qWait(60);
            }
        };
        segments({"M 0000", "00 kg\r\n", "S 02", "5500 kg\r\n"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 2; }, 5000));
        EXPECT_EQ(frames.at(1).at(0).toString(), QStringLiteral("S 025500 kg\r\n"));
        EXPECT_EQ(weighings(), QStringLiteral("%1:22.200:B:-").arg(first));

        // The piece stays on the scale: readings merged and split again.
        segments({"S 025500 kg\r\nS 025500 kg\r\nS 02", "5500 kg\r\n", "S 025", "500 kg\r\n"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 6; }, 5000));
        EXPECT_EQ(weighings(), QStringLiteral("%1:22.200:B:-").arg(first));

        // Emptied and the next piece, both in one segment.
        segments({"M 000000 kg\r\nS 030500 kg\r\n"});
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 8; }, 5000));
        EXPECT_EQ(weighings(),
                  QStringLiteral("%1:22.200:B:- %2:27.200:B:-").arg(first).arg(first + 1));
        for (const QList<QVariant>& frame : frames)
            EXPECT_TRUE(frame.at(0).toString().endsWith(QStringLiteral(" kg\r\n")))
                << frame.at(0).toString().toStdString();
    });
}

// The hook rack ticked on the scale, then the operator switches to manual
// weighing: the station unticks the hook, and with it its tare and its piece
// count go; the weighing records no hook tare.
TEST_F(WeighingConfirmation, HookUntickedByAModeChangeLeavesNoHookTare) {
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
        " WHERE id_linha_producao = 1");
    const int first = nextNumber(1012);
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
        digita(s.Edit3, QStringLiteral("1010"));
        digita(s.Edit4, QStringLiteral("101"));
        s.cbGancheira->click();
        ASSERT_TRUE(s.cbGancheira->isChecked());
        ASSERT_GT(s.edtTaraGancheira->Value(), 0);
        s.SpinGancheira->setValue(3);

        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        EXPECT_FALSE(s.cbGancheira->isChecked());
        EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 0);
        EXPECT_TRUE(s.edtTaraGancheira->isHidden());
        EXPECT_EQ(s.SpinGancheira->value(), 1);
        EXPECT_FALSE(s.SpinGancheira->isEnabled());
        EXPECT_EQ(
            s.Label19->text(),
            QStringLiteral("-%1").arg(s.NumEdit1->Value() + s.edtTaraBalancim->Value(), 0, 'f', 3));

        s.nEdtQtdManual->setValue(1);
        s.Edit2->setValue(10);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
    });
    EXPECT_EQ(weighings(), QStringLiteral("%1:10.000:M:-").arg(first));
    EXPECT_EQ(sql(QStringLiteral("SELECT coalesce(tara_gancheira, 0) FROM"
                                 " kaldo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1")
                      .arg(m_lastId))
                  .toDouble(),
              0.0);
}

// Reading mode: the box of the label read is the one consumed.
TEST_F(WeighingConfirmation, ReaderModeConsumesTheBoxRead) {
    const qlonglong box =
        sql("SELECT min(id_lote_entrada) FROM kaldo_pcp.lote_entrada WHERE cancelado = 0"
            " AND expedido = 0 AND sequencial_produto = 51010")
            .toLongLong();
    ASSERT_GT(box, 0);
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        manual(s, QStringLiteral("1010"), 24.8);
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        s.Edit2->setValue(24.8);
        // What the label reading leaves behind: the box accepted.
        s.Edit6->setText(QStringLiteral("CAIXA"));
        s.estacao().poeNaBalanca(production::station::NaBalanca::daLeitura(
            production::station::NaBalanca::Tipo::Caixa, QStringLiteral("CAIXA"), box));
        s.estacao().setConfirmaHabilitado(true);
        const qsizetype mark = dialogs.shown().size();
        s.B_ConfirmaClick();
        EXPECT_EQ(shownSince(mark), QString());
        EXPECT_TRUE(s.Edit6->text().isEmpty());
    });
    EXPECT_TRUE(weighings().endsWith(QStringLiteral(":24.800:L:%1").arg(box)))
        << weighings().toStdString();
    EXPECT_EQ(count("kaldo_pcp.lote_entrada",
                    qPrintable(QStringLiteral("id_lote_entrada = %1 AND cancelado = 1 AND"
                                              " usuario_cancelamento = session_user")
                                   .arg(box))),
              1);
}

// Closing the station while the weight box has the focus neither confirms nor
// touches what is already gone.
TEST_F(WeighingConfirmation, ClosingWithTheFocusInTheWeightBox) {
    ASSERT_TRUE(list().selecionaOrdem(1011));
    {
        TF_PesagemDesossaDetalhe s(list());
        s.show();
        s.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
        manual(s, QStringLiteral("1001"), 95);
        s.ChkPesagemManual->setChecked(true);
        s.Edit2->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), s.Edit2);
    }
    EXPECT_EQ(weighings(), QString());
}
