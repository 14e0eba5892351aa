// What a weighing records is what is on the scale: a weight typed since the
// last weighing, a box or label accepted, a loaded container. Driven the way
// operators work on the demo plant: Enter pressed twice, a code refused while
// a weighing is open, the mode changed with a container loaded. Every case
// checks the boxes and stock entries it touched, not only the weighings.
#include "StationFixture.h"
#include "devices/ScaleConnections.h"
#include "production/station/NaBalanca.h"
#include "support/PtyPair.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Sounds.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;
using Tipo = production::station::NaBalanca::Tipo;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

class WhatIsOnTheScale : public test::StationFixture {
protected:
    WhatIsOnTheScale() {
        EXPECT_TRUE(m_scale.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1,"
                           " fim_string = 10 WHERE id_parametro_balanca_item = 1")
                .arg(m_scale.serverPort()));
        m_since = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
    }

    // Weighings recorded by the test, as "weight:box".
    QString weighings() {
        return sql(QStringLiteral("SELECT coalesce(string_agg(peso || ':' ||"
                                  " coalesce(id_lote_entrada::text, '-'), ' ' ORDER BY"
                                  " id_pesagem_desossa), '') FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(m_since))
            .toString();
    }
    // The boxes as stock sees them: "id:weight:cancelled:pallet:balance" with
    // the balance of their stock account.
    QString boxes(const QString& ids) {
        return sql(QStringLiteral(
                       "SELECT string_agg(le.id_lote_entrada || ':' || le.peso || ':' ||"
                       " le.cancelado || ':' || coalesce(le.id_pallet::text, '-') || ':' ||"
                       " coalesce((SELECT sum(CASE c.operacao WHEN 'E' THEN c.quantidade"
                       " ELSE -c.quantidade END) FROM kaldo_ven.conta_corrente_produto c"
                       " WHERE c.id_lote_entrada = le.id_lote_entrada)::text, '-'),"
                       " ' ' ORDER BY le.id_lote_entrada) FROM kaldo_pcp.lote_entrada le"
                       " WHERE le.id_lote_entrada IN (%1)")
                       .arg(ids))
            .toString();
    }
    int quarters() { return sql("SELECT count(*) FROM kaldo_pcp.quarteio").toInt(); }

    QTcpSocket* scale() {
        if (!m_socket && (m_scale.hasPendingConnections() || m_scale.waitForNewConnection(5000)))
            m_socket = m_scale.nextPendingConnection();
        return m_socket;
    }
    // A reading the station has handled.
    bool send(TF_PesagemDesossaDetalhe& s, const QByteArray& reading) {
        QTcpSocket* socket = scale();
        if (!socket)
            return false;
        QSignalSpy handled(&s.balancas(), &devices::ScaleConnections::scaleText);
        socket->write(reading);
        socket->flush();
        return handled.wait(5000);
    }
    static void key(Qt::Key k) {
        QWidget* focus = QApplication::focusWidget();
        if (focus)
            QTest::keyClick(focus, k);
    }
    // Typed into the weight box, without leaving it.
    static void typeWeight(TF_PesagemDesossaDetalhe& s, const QString& text) {
        s.activateWindow();
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(s.Edit2, Qt::Key_Backspace);
        QTest::keyClicks(s.Edit2, text);
    }
    static void mode(TF_PesagemDesossaDetalhe& s, int forma, bool typed) {
        s.cxRadioGroup1->button(forma)->click();
        if (s.ChkPesagemManual->isChecked() != typed)
            s.ChkPesagemManual->click();
        if (forma != TF_PesagemDesossaDetalhe::Balanca && !s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }

    QTcpServer m_scale;
    QTcpSocket* m_socket = nullptr;
    qlonglong m_since = 0;
};

struct Sounds : ui::SoundPlayer {
    ui::SoundResult play(const QString& path) override {
        played << path;
        return ui::SoundResult::Played;
    }
    QStringList played;
};

} // namespace

// A typed weight is recorded once: Enter pressed again, F5 again, the focus
// leaving the box (Tab, F1) record nothing more; the next weight typed is the
// next weighing. Scale with manual weighing ticked, and "Manual".
TEST_F(WhatIsOnTheScale, ATypedWeightIsRecordedOnce) {
    for (const bool scaleMode : {true, false}) {
        SCOPED_TRACE(scaleMode ? "Balança, Pesagem Manual" : "Manual");
        m_since = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
        const int quartersBefore = quarters();
        const QString stock = boxes(QStringLiteral("1, 2, 3"));
        m_list.reset();
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            if (scaleMode)
                mode(s, TF_PesagemDesossaDetalhe::Balanca, true);
            else
                s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
            test::digita(s.Edit3, QStringLiteral("1010"));
            test::digita(s.Edit4, QStringLiteral("101"));
            ASSERT_EQ(s.ChkPesagemManual->isChecked(), scaleMode);

            typeWeight(s, QStringLiteral("24.5"));
            key(scaleMode ? Qt::Key_Return : Qt::Key_F5);
            EXPECT_EQ(weighings(), QStringLiteral("24.500:-"));
            const qsizetype mark = dialogs.shown().size();
            s.Edit2->setFocus();
            key(Qt::Key_Return);
            EXPECT_EQ(weighings(), QStringLiteral("24.500:-")) << "Enter again";
            key(Qt::Key_F5);
            EXPECT_EQ(weighings(), QStringLiteral("24.500:-")) << "F5 on the kept weight";
            EXPECT_EQ(mostradosDesde(mark),
                      QStringLiteral("Peso já gravado! Informe o peso da próxima pesagem. (20)"));

            typeWeight(s, QStringLiteral("20"));
            key(Qt::Key_F5);
            key(Qt::Key_Tab);
            s.Edit2->setFocus();
            key(Qt::Key_F1);
            s.Edit2->setFocus();
            key(Qt::Key_Tab);
            EXPECT_EQ(weighings(), QStringLiteral("24.500:- 20.000:-"));
        });
        EXPECT_EQ(quarters(), quartersBefore);
        EXPECT_EQ(boxes(QStringLiteral("1, 2, 3")), stock);
    }
}

// "Leitor e Balança": box 2 read, its weighing open; box 3 read and refused.
// The refusal leaves nothing on the scale: the settled weight records
// nothing, neither box is touched. Box 2 read again is weighed as itself.
TEST_F(WhatIsOnTheScale, ARefusedLabelLeavesNothingOnTheScale) {
    // Plain boxes may be weighed in "Leitor e Balança" at this plant.
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    sql("UPDATE kaldo_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = 3");
    const QString stock = boxes(QStringLiteral("2, 3"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        mode(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, false);
        test::digita(s.Edit3, QStringLiteral("1010"));
        ASSERT_NE(scale(), nullptr);
        s.CheckBox1->setChecked(true); // confirmed by the scale

        EXPECT_EQ(leEtiqueta(s, QStringLiteral("00010002003")), QString());
        ASSERT_EQ(s.estacao().naBalanca().tipo, Tipo::Caixa);
        EXPECT_EQ(leEtiqueta(s, QStringLiteral("00010003003")),
                  QStringLiteral("Atenção, peso do produto não pode ser menor ou igual a zero! "
                                 "Verifique! (20)"));
        EXPECT_TRUE(s.estacao().naBalanca().vazia());
        ASSERT_TRUE(send(s, "M 000000 kg\r\n"));
        ASSERT_TRUE(send(s, "S 030000 kg\r\n"));
        EXPECT_EQ(weighings(), QString());
        EXPECT_EQ(boxes(QStringLiteral("2, 3")), stock);

        EXPECT_EQ(leEtiqueta(s, QStringLiteral("00010002003")), QString());
        ASSERT_TRUE(send(s, "M 000000 kg\r\n"));
        ASSERT_TRUE(send(s, "S 030000 kg\r\n"));
        EXPECT_TRUE(weighings().endsWith(QStringLiteral(":2"))) << weighings().toStdString();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada IN (2, 3)")
                  .toInt(),
              1);
    EXPECT_EQ(boxes(QStringLiteral("3")), stock.section(u' ', 1));
    EXPECT_TRUE(boxes(QStringLiteral("2")).startsWith(QStringLiteral("2:26.180:1:")));
}

// While a code is read one input is live: the network scale settling behind
// the refusal of an unknown code records nothing, and the box read before it
// is no longer what is on the scale.
TEST_F(WhatIsOnTheScale, TheScaleWaitsWhileACodeIsRead) {
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    const QString stock = boxes(QStringLiteral("2"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        mode(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, false);
        test::digita(s.Edit3, QStringLiteral("1010"));
        ASSERT_NE(scale(), nullptr);
        s.CheckBox1->setChecked(true);
        EXPECT_EQ(leEtiqueta(s, QStringLiteral("00010002003")), QString());
        ASSERT_TRUE(send(s, "M 000000 kg\r\n"));

        bool handled = false;
        dialogs.answerWindow([&](QDialog&) {
            handled = send(s, "S 027000 kg\r\n");
            return 1;
        });
        EXPECT_EQ(leEtiqueta(s, QStringLiteral("99999999999")),
                  QStringLiteral("Etiqueta não localizada no estoque! (27)"));
        EXPECT_TRUE(handled) << "the reading reached the station behind the window";
        ASSERT_TRUE(send(s, "S 027000 kg\r\n"));
        EXPECT_EQ(weighings(), QString());
    });
    EXPECT_EQ(boxes(QStringLiteral("2")), stock);
}

// A code read while a message is up in front of the operator waits for it
// to close: nothing is weighed behind the window, and the code is read once
// the operator has answered.
TEST_F(WhatIsOnTheScale, ACodeWaitsForTheWindowInFront) {
    const QString stock = boxes(QStringLiteral("2"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        mode(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        QString behind;
        dialogs.whileNextMessage([&](const ui::DialogRequest&) {
            // The reader delivers a box while the lot's refusal is up.
            s.estacao().leituraEtiqueta(QStringLiteral("00010002003"));
            QTest::qWait(50);
            behind = weighings();
        });
        test::digita(s.Edit4, QStringLiteral("201"));
        EXPECT_EQ(behind, QString()) << "weighed behind the window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !weighings().isEmpty(); }, 5000));
        EXPECT_EQ(weighings(), QStringLiteral("26.180:2"));
    });
    EXPECT_NE(boxes(QStringLiteral("2")), stock);
    EXPECT_TRUE(boxes(QStringLiteral("2")).startsWith(QStringLiteral("2:26.180:1:")));
}

// Stock control version 2: the order line turns "Leitor" into "Leitor e
// Balança" while the box is read. The scale is attached for the mode the
// reading ended in: its port open, the box's weighing taking the scale's
// settled weight.
TEST_F(WhatIsOnTheScale, TheModeAReadingEndsInIsTheOneWeighed) {
    sql("UPDATE kaldo.config_kaldo SET versao_controle_estoque = 2");
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    test::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    sql(QStringLiteral(
            "UPDATE kaldo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = '%1',"
            " ip = NULL, ip_porta = NULL, fim_string = 10"
            " WHERE id_parametro_balanca_item = 1")
            .arg(pty.path()));
    const QString stock = boxes(QStringLiteral("2"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        mode(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        const QString said = leEtiqueta(s, QStringLiteral("00010002003"));
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::LeitorEBalanca) << said.toStdString();
        ASSERT_EQ(s.estacao().naBalanca().tipo, Tipo::Caixa) << said.toStdString();
        QSerialPort* port = s.balancas().ComPortBalanca();
        ASSERT_NE(port, nullptr);
        EXPECT_TRUE(port->isOpen());
        EXPECT_TRUE(s.state().Pesando);
        s.CheckBox1->setChecked(true);
        for (const char* reading : {"M 000000 kg\r\n", "S 027000 kg\r\n", "S 027000 kg\r\n"}) {
            QSignalSpy handled(&s.balancas(), &devices::ScaleConnections::scaleFrame);
            ASSERT_TRUE(pty.send(reading) && handled.wait(5000)) << reading;
        }
        EXPECT_TRUE(weighings().endsWith(QStringLiteral(":2"))) << weighings().toStdString();
    });
    EXPECT_NE(boxes(QStringLiteral("2")), stock);
    EXPECT_TRUE(boxes(QStringLiteral("2")).startsWith(QStringLiteral("2:26.180:1:")));
}

// A loaded container is what is on the scale only in the mode it was loaded
// in: after a mode change the next weighing is the box read or the weight
// typed, and the container's boxes stay as they are.
TEST_F(WhatIsOnTheScale, AModeChangeLetsTheLoadedContainerGo) {
    // A plain box of the lot's product, outside the lot.
    sql("INSERT INTO kaldo_pcp.lote_entrada SELECT (jsonb_populate_record(le,"
        " jsonb_build_object('id_lote_entrada', 9070, 'numero_caixa', '00099070001',"
        " 'id_tabela_pcp', NULL, 'id_item_tabela_pcp', NULL, 'peso', 21.5))).*"
        " FROM kaldo_pcp.lote_entrada le WHERE id_lote_entrada = 17");
    const QString lot = boxes(QStringLiteral("17, 18, 19, 20"));
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            mode(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            leEtiqueta(s, QStringLiteral("OP00000010000002001"));
            ASSERT_EQ(s.estacao().naBalanca().tipo, Tipo::LoteAgrupado);
            mode(s, TF_PesagemDesossaDetalhe::Leitor, false);
            EXPECT_TRUE(s.estacao().naBalanca().vazia());
            const QString said = leEtiqueta(s, QStringLiteral("00099070001"));
            EXPECT_EQ(weighings(), QStringLiteral("21.500:9070")) << said.toStdString();
        },
        2);
    EXPECT_EQ(boxes(QStringLiteral("17, 18, 19, 20")), lot);
    EXPECT_TRUE(boxes(QStringLiteral("9070")).startsWith(QStringLiteral("9070:21.500:1:")));

    // A tendal pallet loaded, then "Balança" with a typed weight: one weighing
    // of no box; the pallet stays whole and in stock.
    const QString pallet = boxes(QStringLiteral("41, 42, 60, 61"));
    m_since = sql("SELECT max(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa").toLongLong();
    m_list.reset();
    withStation(
        3011,
        [&](TF_PesagemDesossaDetalhe& s) {
            mode(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            leEtiqueta(s, QStringLiteral("P2"));
            ASSERT_EQ(s.estacao().naBalanca().tipo, Tipo::PalletTendal);
            mode(s, TF_PesagemDesossaDetalhe::Balanca, true);
            const qsizetype mark = dialogs.shown().size();
            typeWeight(s, QStringLiteral("130"));
            key(Qt::Key_F5);
            EXPECT_EQ(weighings(), QStringLiteral("130.000:-"))
                << mostradosDesde(mark).toStdString();
        },
        3);
    EXPECT_EQ(boxes(QStringLiteral("41, 42, 60, 61")), pallet);
    EXPECT_FALSE(sql("SELECT data_desmontagem IS NOT NULL FROM kaldo_pcp.pallet"
                     " WHERE id_pallet = 2")
                     .toBool());
}

// A confirmation that records nothing says why, with no success sound: a
// weight of 0 or none, a weight or a piece count no scale or operator means.
TEST_F(WhatIsOnTheScale, NothingRecordedIsSaid) {
    struct Case {
        const char* name;
        const char* weight;
        int pieces;
        const char* said;
    } const cases[] = {
        {"zero", "0", 1, "O Peso deve ser maior que zero! (20)"},
        {"empty", "", 1, "O Peso deve ser maior que zero! (20)"},
        {"beyond any scale", "99999999999999999", 1, "Peso Inválido!! (27)"},
        {"more pieces than anyone weighs", "20", 2000000000, "Quantidade de peças inválida! (27)"},
    };
    Sounds sounds;
    ui::setSoundPlayer(&sounds);
    const QString stock = boxes(QStringLiteral("1, 2, 3"));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        test::digita(s.Edit3, QStringLiteral("1010"));
        test::digita(s.Edit4, QStringLiteral("101"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            s.nEdtQtdManual->setValue(c.pieces);
            typeWeight(s, QString::fromUtf8(c.weight));
            const qsizetype mark = dialogs.shown().size();
            sounds.played.clear();
            key(Qt::Key_F5);
            EXPECT_EQ(mostradosDesde(mark), QString::fromUtf8(c.said));
            EXPECT_FALSE(
                sounds.played.join(u' ').contains(QStringLiteral("ok"), Qt::CaseInsensitive))
                << sounds.played.join(u' ').toStdString();
        }
    });
    ui::setSoundPlayer(nullptr);
    EXPECT_EQ(weighings(), QString());
    EXPECT_EQ(boxes(QStringLiteral("1, 2, 3")), stock);
}
