// The station weighing against a simulated scale: readings from a TCP scale
// and from a serial scale (a pseudo-terminal), the figures and their colour,
// the confirm button and the automatic confirmation, the fixed routines of
// the scale models, and the file-based link switch.
#include "StationFixture.h"
#include "devices/ScaleConnections.h"
#include "support/PtyPair.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

QColor netColour(const TF_PesagemDesossaDetalhe& s) {
    return s.Label22->palette().color(QPalette::WindowText);
}

bool waitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

// The operator's tares: 0.5 kg of trolley, nothing else; the tare figure
// shows it negated.
void taraDeMeioQuilo(TF_PesagemDesossaDetalhe& s) {
    s.NumEdit1->setValue(0.5);
    s.edtTaraGancheira->setValue(0);
    s.edtTaraBalancim->setValue(0);
    s.state().vTaraTotalRecipiente = 0;
    s.state().PesoMinimoBalanca = 0;
    s.Label19->setText(QStringLiteral("-0.500"));
}

// What the confirmation does to the arming flag once it has run; it stands in
// for it here, where only the clicks are counted.
void confirmacaoDesarma(TF_PesagemDesossaDetalhe& s) {
    QObject::connect(s.B_Confirma, &QPushButton::clicked, &s,
                     [&s] { s.state().Nova_Pesagem = false; });
}

bool hasError(const test::ScriptedDialogs& dialogs) {
    for (const auto& d : dialogs.shown())
        if (d.caption == u"Erro" || d.caption == u"Mensagem" || d.caption == u"Atenção")
            return true;
    return false;
}

} // namespace

class StationWeight : public test::StationFixture {
protected:
    StationWeight() {
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // Weighing by scale, the product typed first.
        sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
            " WHERE id_linha_producao = 1");
        sql("UPDATE kaldo.config_kaldo SET utiliza_rendimento = 0");
        // The station's default scale is this TCP scale.
        EXPECT_TRUE(m_scale.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(m_scale.serverPort()));
    }
    ~StationWeight() override { qunsetenv("TMPDIR"); }

    // The default scale becomes a serial scale on a pseudo-terminal; its
    // frames end with `fim` (a character code).
    void serialScale(test::PtyPair& pty, int fim, const QString& extra = {}) {
        ASSERT_TRUE(pty.ok());
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET comunicacao = 'S',"
                           " porta = '%1', ip = NULL, ip_porta = NULL, fim_string = %2 %3"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(pty.path())
                .arg(fim)
                .arg(extra));
    }

    // The scale side of the station's TCP link.
    QTcpSocket* scaleSide() {
        if (!m_scale.hasPendingConnections() && !m_scale.waitForNewConnection(5000))
            return nullptr;
        return m_scale.nextPendingConnection();
    }

    // Sends one reading over TCP and waits until the station has handled it.
    static bool sendTcp(TF_PesagemDesossaDetalhe& s, QTcpSocket* scale, const QByteArray& text) {
        QSignalSpy handled(&s.balancas(), &devices::ScaleConnections::scaleText);
        scale->write(text);
        scale->flush();
        return handled.wait(5000);
    }

    static bool sendSerial(TF_PesagemDesossaDetalhe& s, test::PtyPair& pty,
                           const QByteArray& text) {
        QSignalSpy handled(&s.balancas(), &devices::ScaleConnections::scaleFrame);
        return pty.send(text) && handled.wait(5000);
    }

    // F1 where the operator's keys go: the control with the focus.
    static void pressF1(TF_PesagemDesossaDetalhe& s) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &s, Qt::Key_F1);
    }

    QTemporaryDir m_tmp;
    QTcpServer m_scale;
};

// A floor scale on the network: readings arrive while the station is open,
// are shown only once the operator starts weighing, and a settled weight is
// confirmed once until the scale is emptied.
TEST_F(StationWeight, TcpScaleConfirmsEachSettledWeightOnce) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
        QTcpSocket* scale = scaleSide();
        ASSERT_NE(scale, nullptr);
        taraDeMeioQuilo(s);
        confirmacaoDesarma(s);
        QSignalSpy clicks(s.B_Confirma, &QPushButton::clicked);
        const QString shownBefore = s.Label8->text();

        // Not weighing yet: nothing is shown, but an empty scale arms.
        s.state().Nova_Pesagem = false;
        ASSERT_TRUE(sendTcp(s, scale, "S 000000 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), shownBefore);
        EXPECT_TRUE(s.state().Nova_Pesagem);

        pressF1(s);
        ASSERT_TRUE(s.state().Pesando);
        EXPECT_TRUE(s.liga());
        s.CheckBox1->setChecked(true);

        ASSERT_TRUE(sendTcp(s, scale, "M 011000 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("11.000"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("10.500"));
        EXPECT_EQ(netColour(s), QColor(Qt::yellow));
        EXPECT_FALSE(s.B_Confirma->isEnabled());
        EXPECT_EQ(clicks.count(), 0);

        ASSERT_TRUE(sendTcp(s, scale, "S 012500 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("12.500"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("12.000"));
        EXPECT_EQ(netColour(s), QColor(Qt::darkGreen));
        EXPECT_DOUBLE_EQ(s.Edit2->Value(), 12.0);
        EXPECT_DOUBLE_EQ(s.state().Peso_Gravar, 12.0);
        EXPECT_EQ(clicks.count(), 1);

        // The same piece stays on the scale, or is lifted only a little.
        for (const char* reading :
             {"S 012500 kg\r\n", "S 012500 kg\r\n", "M 011000 kg\r\n", "S 013000 kg\r\n"})
            ASSERT_TRUE(sendTcp(s, scale, reading));
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_FALSE(s.B_Confirma->isEnabled());

        // Emptied: the next settled weight is a new weighing.
        ASSERT_TRUE(sendTcp(s, scale, "M 000200 kg\r\n"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("-0.300"));
        EXPECT_TRUE(s.state().Nova_Pesagem);
        ASSERT_TRUE(sendTcp(s, scale, "S 013000 kg\r\n"));
        EXPECT_EQ(clicks.count(), 2);
        EXPECT_EQ(s.Label22->text(), QStringLiteral("12.500"));

        // Without automatic weighing the button waits for the operator.
        s.CheckBox1->setChecked(false);
        ASSERT_TRUE(sendTcp(s, scale, "M 000000 kg\r\n"));
        ASSERT_TRUE(sendTcp(s, scale, "S 012000 kg\r\n"));
        EXPECT_EQ(clicks.count(), 2);
        EXPECT_TRUE(s.B_Confirma->isEnabled());
        EXPECT_DOUBLE_EQ(s.Edit2->Value(), 11.5);

        // The scale goes away mid-weighing: the station goes on.
        scale->close();
        m_scale.close();
        s.LeituraGenerica(QStringLiteral("M 001000 kg"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("1.000"));
        pressF1(s);
        EXPECT_FALSE(s.state().Pesando);
        EXPECT_FALSE(s.liga());
        EXPECT_TRUE(s.B_Sair->isEnabled());
    });
    EXPECT_FALSE(hasError(dialogs)) << dialogs.texts().join(u'|').toStdString();
}

// The operator switches to the bench scale while weighing on the floor scale:
// the new scale is opened at once (not at the next weighing), the floor
// scale's link goes, and no reading is taken until the operator starts
// weighing again.
TEST_F(StationWeight, ChoosingAnotherScaleOpensItAndStopsReadings) {
    QTcpServer bench;
    ASSERT_TRUE(bench.listen(QHostAddress::LocalHost));
    sql(QStringLiteral(
            "UPDATE kaldo_pcp.parametro_balanca_item SET comunicacao = 'I', porta = NULL,"
            " ip = '127.0.0.1', ip_porta = %1 WHERE id_parametro_balanca_item = 2")
            .arg(bench.serverPort()));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        QTcpSocket* floor = scaleSide();
        ASSERT_NE(floor, nullptr);
        taraDeMeioQuilo(s);
        pressF1(s);
        ASSERT_TRUE(s.state().Pesando);
        ASSERT_TRUE(sendTcp(s, floor, "S 005000 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("5.000"));

        ASSERT_EQ(s.cmbBalanca->count(), 2);
        s.cmbBalanca->setCurrentIndex(1);
        emit s.cmbBalanca->activated(1);
        EXPECT_FALSE(s.state().Pesando) << "the chosen scale is not read before F1";
        ASSERT_TRUE(bench.hasPendingConnections() || bench.waitForNewConnection(2000))
            << "the chosen scale waits for the next weighing to be opened";
        QTcpSocket* benchSide = bench.nextPendingConnection();
        EXPECT_TRUE(floor->state() == QAbstractSocket::UnconnectedState
                    || floor->waitForDisconnected(2000))
            << "the floor scale's link stays";

        ASSERT_TRUE(sendTcp(s, benchSide, "S 007000 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("5.000"));
        pressF1(s); // the caption still says weighing is open: F1 closes it
        if (!s.state().Pesando)
            pressF1(s);
        ASSERT_TRUE(s.state().Pesando);
        ASSERT_TRUE(sendTcp(s, benchSide, "S 007000 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("7.000"));
    });
    EXPECT_FALSE(hasError(dialogs)) << dialogs.texts().join(u'|').toStdString();
}

// The operator goes into the product box while a piece lies on the scale,
// by Tab or by mouse: the weighing display stops, so the settled piece is not
// confirmed against the product being changed.
TEST_F(StationWeight, EnteringTheProductBoxStopsTheWeighingDisplay) {
    for (const bool byMouse : {false, true}) {
        m_list.reset();
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            QTcpSocket* scale = scaleSide();
            ASSERT_NE(scale, nullptr);
            taraDeMeioQuilo(s);
            confirmacaoDesarma(s);
            QSignalSpy clicks(s.B_Confirma, &QPushButton::clicked);
            pressF1(s);
            ASSERT_TRUE(s.liga());
            s.CheckBox1->setChecked(true);
            s.state().Nova_Pesagem = true;
            if (byMouse) {
                QTest::mouseClick(s.Edit3, Qt::LeftButton);
            } else {
                QWidget* before = s.Edit3->previousInFocusChain();
                while (before != s.Edit3
                       && !(before->isVisible() && before->isEnabled()
                            && (before->focusPolicy() & Qt::TabFocus)))
                    before = before->previousInFocusChain();
                before->setFocus();
                QTest::keyClick(before, Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), s.Edit3) << (byMouse ? "mouse" : "Tab");
            EXPECT_FALSE(s.liga()) << (byMouse ? "mouse" : "Tab");
            EXPECT_FALSE(s.state().Nova_Pesagem);
            ASSERT_TRUE(sendTcp(s, scale, "S 012500 kg\r\n"));
            EXPECT_EQ(clicks.count(), 0) << (byMouse ? "mouse" : "Tab");
        });
    }
}

// A scale that marks a settled weight with a blank: the blank is its
// stability character, as stored.
TEST_F(StationWeight, BlankStabilityCharacterSettles) {
    sql("UPDATE kaldo_pcp.parametro_balanca SET caracter_estab = ' ' WHERE id_parametro_balanca = "
        "1");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_EQ(s.balancas().parametroPeriferico.CaracterEstab, QStringLiteral(" "));
        QTcpSocket* scale = scaleSide();
        ASSERT_NE(scale, nullptr);
        taraDeMeioQuilo(s);
        confirmacaoDesarma(s);
        QSignalSpy clicks(s.B_Confirma, &QPushButton::clicked);
        pressF1(s);
        s.CheckBox1->setChecked(true);
        s.state().Nova_Pesagem = true;
        ASSERT_TRUE(sendTcp(s, scale, "M 012500 kg\r\n"));
        EXPECT_EQ(netColour(s), QColor(Qt::yellow));
        ASSERT_TRUE(sendTcp(s, scale, "  012500 kg\r\n"));
        EXPECT_EQ(netColour(s), QColor(Qt::darkGreen));
        EXPECT_EQ(clicks.count(), 1);
    });
}

// A serial scale that weighs on request (Prix): the operator's confirmation
// asks the scale for its weight, and its answer is the weighing recorded. A
// weight the scale sends unasked is only shown.
TEST_F(StationWeight, SerialPrixScaleWeighsOnRequest) {
    auto pty = std::make_unique<test::PtyPair>();
    serialScale(*pty, 10,
                QStringLiteral(", protocolo_captura_peso = 1, comando_leitura_balanca = 80"));
    const qlonglong last =
        sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
            .toLongLong();
    auto recorded = [&] {
        return sql(QStringLiteral("SELECT coalesce(string_agg(peso::text, ' ' ORDER BY"
                                  " id_pesagem_desossa), '') FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(last))
            .toString()
            .toStdString();
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
        ASSERT_NE(s.balancas().ComPortBalanca(), nullptr);
        ASSERT_TRUE(s.balancas().ComPortBalanca()->isOpen());
        s.Edit3->setText(QStringLiteral("1010"));
        taraDeMeioQuilo(s);
        EXPECT_TRUE(s.CheckBox1->isHidden()) << "the scale confirms by itself";
        EXPECT_TRUE(s.B_Confirma->isEnabled());

        // Weighing not open: the request is refused.
        s.B_Confirma->click();
        EXPECT_EQ(dialogs.texts().last(), QStringLiteral("É Necessário abrir a pesagem! "));
        const qsizetype shown = dialogs.shown().size();

        pressF1(s);
        ASSERT_TRUE(s.state().Pesando);
        for (const char* answer : {"S 025500 kg\r\n", "S 030500 kg\r\n"}) {
            pty->received();
            s.B_Confirma->click();
            EXPECT_TRUE(waitFor([&] { return pty->received() == "P"; }));
            ASSERT_TRUE(sendSerial(s, *pty, answer));
        }
        EXPECT_EQ(recorded(), "25.000 30.000");
        EXPECT_EQ(s.Label8->text(), QStringLiteral("0.0")) << "reset after the weighing";
        EXPECT_TRUE(s.B_Confirma->isEnabled());
        EXPECT_TRUE(s.lblAguardandoPesagem->isVisibleTo(&s));

        // Unasked: shown, not recorded.
        ASSERT_TRUE(sendSerial(s, *pty, "S 028500 kg\r\n"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("28.500"));
        EXPECT_EQ(recorded(), "25.000 30.000");
        EXPECT_EQ(dialogs.shown().size(), shown) << dialogs.texts().join(u'|').toStdString();

        // The scale is unplugged.
        QSerialPort* port = s.balancas().ComPortBalanca();
        pty.reset();
        EXPECT_TRUE(waitFor([&] { return !port->isOpen(); }));
        EXPECT_TRUE(s.B_Sair->isEnabled());
    });
}

// The generic routine reading by reading, as the parser hands it over.
TEST_F(StationWeight, GenericReadings) {
    const QColor red(Qt::red), green(Qt::darkGreen), yellow(Qt::yellow);
    const struct {
        const char* name;
        QStringList readings;
        const char* tara; // Label19
        double minimo;
        bool armado;
        bool automatica;
        const char* bruto;
        const char* liquido;
        QColor cor;
        int clicks;
        bool confirma; // B_Confirma enabled afterwards
        bool armadoDepois;
    } cases[] = {
        {"settled, tare 0.5, automatic",
         {"S 012500 kg"},
         "-0.500",
         0,
         true,
         true,
         "12.500",
         "12.000",
         green,
         1,
         true,
         false},
        {"settled, operator confirms",
         {"S 012500 kg"},
         "-0.500",
         0,
         true,
         false,
         "12.500",
         "12.000",
         green,
         0,
         true,
         true},
        {"settled but not armed",
         {"S 012500 kg"},
         "-0.500",
         0,
         false,
         true,
         "12.500",
         "12.000",
         green,
         0,
         false,
         false},
        {"settled below the tare",
         {"S 000300 kg"},
         "-0.500",
         0,
         true,
         true,
         "0.300",
         "-0.200",
         red,
         0,
         false,
         true},
        {"settled at zero",
         {"S 000000 kg"},
         "-0.500",
         0,
         true,
         true,
         "0.000",
         "-0.500",
         red,
         0,
         false,
         true},
        {"moving above the minimum",
         {"M 011000 kg"},
         "-0.500",
         5,
         false,
         true,
         "11.000",
         "10.500",
         yellow,
         0,
         false,
         false},
        {"moving below the minimum arms",
         {"M 011000 kg"},
         "-0.500",
         12,
         false,
         true,
         "11.000",
         "10.500",
         red,
         0,
         false,
         true},
        {"nearly empty arms",
         {"M 001400 kg"},
         "-0.500",
         0,
         false,
         true,
         "1.400",
         "0.900",
         yellow,
         0,
         false,
         true},
        {"garbage keeps the last weight, not settled",
         {"S 012500 kg", "#$%&*"},
         "-0.500",
         0,
         true,
         true,
         "12.500",
         "12.000",
         yellow,
         1,
         false,
         false},
        {"an empty reading keeps the last weight",
         {"M 003000 kg", ""},
         "-0.500",
         0,
         false,
         true,
         "3.000",
         "2.500",
         yellow,
         0,
         false,
         false},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        pressF1(s);
        ASSERT_TRUE(s.state().Pesando);
        confirmacaoDesarma(s);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            taraDeMeioQuilo(s);
            s.Label19->setText(QString::fromLatin1(c.tara));
            s.state().PesoMinimoBalanca = c.minimo;
            s.state().Nova_Pesagem = c.armado;
            s.CheckBox1->setChecked(c.automatica);
            s.estacao().setConfirmaHabilitado(false);
            QSignalSpy clicks(s.B_Confirma, &QPushButton::clicked);
            for (const QString& r : c.readings)
                s.LeituraGenerica(r);
            EXPECT_EQ(s.Label8->text(), QString::fromLatin1(c.bruto));
            EXPECT_EQ(s.Label22->text(), QString::fromLatin1(c.liquido));
            EXPECT_EQ(netColour(s), c.cor);
            EXPECT_EQ(clicks.count(), c.clicks);
            // After a click the button is the confirmation's business.
            if (c.clicks == 0) {
                EXPECT_EQ(s.B_Confirma->isEnabled(), c.confirma);
            }
            EXPECT_EQ(s.state().Nova_Pesagem, c.armadoDepois);
        }
        ASSERT_FALSE(hasError(dialogs)) << dialogs.texts().join(u'|').toStdString();

        // A tare figure that is not a number: the reading fails, is reported,
        // and disarms; the next good reading works.
        s.Label19->setText(QStringLiteral("?"));
        s.state().Nova_Pesagem = true;
        s.LeituraGenerica(QStringLiteral("S 012500 kg"));
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Erro"));
        EXPECT_TRUE(dialogs.shown().last().text.startsWith(
            QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:")))
            << dialogs.shown().last().text.toStdString();
        EXPECT_FALSE(s.state().Nova_Pesagem);
        s.Label19->setText(QStringLiteral("-0.500"));
        s.LeituraGenerica(QStringLiteral("S 010500 kg"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("10.000"));

        // Manual weighing ticked: the button stays usable whatever the scale
        // says.
        s.ChkPesagemManual->setChecked(true);
        s.LeituraGenerica(QStringLiteral("M 004000 kg"));
        EXPECT_TRUE(s.B_Confirma->isEnabled());
    });
}

// The fixed routines of the three scale models, set on the station's scale
// parametrization, each fed frames directly and one frame through a serial
// scale read by that routine.
TEST_F(StationWeight, FixedRoutinesOfTheScaleModels) {
    const QColor red(Qt::red), green(Qt::darkGreen), yellow(Qt::yellow);
    const QString stx(QChar(2)), etx(QChar(3));
    struct Case {
        const char* name;
        QStringList frames;
        const char* bruto; // Label8 afterwards ("" = unchanged)
        const char* liquido;
        QColor cor;
        int clicks;
        bool confirma;
    };
    // TOLEDO: STX, three status characters (the second tells stability),
    // six weight digits, six tare digits, CR.
    auto toledo = [&](const char* status, const char* weight) -> QString {
        return stx + u'A' + QLatin1String(status) + u'B' + QLatin1String(weight)
               + QStringLiteral("000000\r");
    };
    const struct Model {
        const char* balanca;
        int idBalanca;
        int inicio, fim, posEstab, posPeso, tamanho;
        const char* estab;
        int decimais;
        std::vector<Case> cases;
        QString e2e; // a good frame sent through the serial port
        const char* e2eBruto;
    } models[] = {
        {"TOLEDO",
         2,
         2,
         13,
         0,
         0,
         0,
         "S",
         3,
         {{"a settled pair confirms",
           {toledo("M", "010000"), toledo("S", "010000"), toledo("S", "010000")},
           "10.000",
           "9.500",
           green,
           1,
           true},
          {"10.0 then 10.5 does not",
           {toledo("M", "010000"), toledo("S", "010000"), toledo("S", "010500")},
           "10.500",
           "10.000",
           green,
           0,
           false},
          {"start after the end is ignored",
           {toledo("M", "012000"), QStringLiteral("B013000000000\r") + stx + u'A' + u'S'},
           "12.000",
           "11.500",
           yellow,
           0,
           false},
          {"a settled negative weight arms nothing",
           {toledo("S", "-00500")},
           "-0.500",
           "-1.000",
           red,
           0,
           false},
          {"an unreadable settled frame keeps the figures",
           {toledo("M", "004000"), toledo("S", "xxxxxx")},
           "4.000",
           "3.500",
           yellow,
           0,
           false},
          {"an empty reading is ignored",
           {toledo("M", "007000"), QString()},
           "7.000",
           "6.500",
           yellow,
           0,
           false}},
         toledo("S", "008000"),
         "8.000"},
        {"DIGITRON",
         4,
         2,
         13,
         1,
         2,
         6,
         "E",
         3,
         {{"frames without the start character",
           {QStringLiteral("M012500\r"), QStringLiteral("E012500\r"), QStringLiteral("E012500\r")},
           "12.500",
           "12.000",
           green,
           1,
           true},
          {"a frame without the end character is ignored",
           {QStringLiteral("M006000\r"), QStringLiteral("E009000")},
           "6.000",
           "5.500",
           yellow,
           0,
           false}},
         QStringLiteral("E008000\r"),
         "8.000"},
        {"LIDER",
         3,
         2,
         3,
         0,
         0,
         0,
         "E",
         0,
         {{"the last complete pair counts",
           {stx + QStringLiteral(" 12,50M") + etx,
            stx + QStringLiteral(" 10,00E") + etx + stx + QStringLiteral(" 12,50E") + etx,
            stx + QStringLiteral(" 12,50E") + etx},
           "12.500",
           "12.000",
           green,
           1,
           true}},
         stx + QStringLiteral(" 8,00E") + etx,
         "8.000"},
    };

    for (const Model& m : models) {
        SCOPED_TRACE(m.balanca);
        test::PtyPair pty;
        // The port cuts frames at the end character only: the routine finds
        // the start itself.
        serialScale(pty, m.fim, QStringLiteral(", inicio_string = 0"));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET id_balanca = %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(m.idBalanca));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca SET balanca = '%1',"
                           " inicio_string = %2, fim_string = %3, posicoes_estab = %4,"
                           " posicoes_peso = %5, tamanho_string = %6, caracter_estab = '%7',"
                           " numero_decimais = %8 WHERE id_parametro_balanca = 1")
                .arg(QLatin1String(m.balanca))
                .arg(m.inicio)
                .arg(m.fim)
                .arg(m.posEstab)
                .arg(m.posPeso)
                .arg(m.tamanho)
                .arg(QLatin1String(m.estab))
                .arg(m.decimais));
        m_list.reset(); // the list reads the station's scale row again
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            ASSERT_EQ(s.balancas().parametroPeriferico.TipoRotinaBalanca, QStringLiteral("F"));
            pressF1(s);
            ASSERT_TRUE(s.state().Pesando);
            confirmacaoDesarma(s);
            for (const Case& c : m.cases) {
                SCOPED_TRACE(c.name);
                taraDeMeioQuilo(s);
                s.CheckBox1->setChecked(true);
                s.state().Nova_Pesagem = false;
                s.estacao().setConfirmaHabilitado(false);
                QSignalSpy clicks(s.B_Confirma, &QPushButton::clicked);
                for (const QString& f : c.frames)
                    s.LeituraFixa(f);
                EXPECT_EQ(s.Label8->text(), QString::fromLatin1(c.bruto));
                EXPECT_EQ(s.Label22->text(), QString::fromLatin1(c.liquido));
                EXPECT_EQ(netColour(s), c.cor);
                EXPECT_EQ(clicks.count(), c.clicks);
                if (c.clicks == 0) {
                    EXPECT_EQ(s.B_Confirma->isEnabled(), c.confirma);
                }
            }
            ASSERT_TRUE(s.balancas().ComPortBalanca() && s.balancas().ComPortBalanca()->isOpen());
            ASSERT_TRUE(sendSerial(s, pty, m.e2e.toLatin1()));
            EXPECT_EQ(s.Label8->text(), QString::fromLatin1(m.e2eBruto));
        });
    }
    EXPECT_FALSE(hasError(dialogs)) << dialogs.texts().join(u'|').toStdString();
}

// The older file-based scale link: F1 switches it on and off.
TEST_F(StationWeight, FileLinkSwitch) {
    const QString arquivo = m_tmp.filePath(QStringLiteral("balanca.txt"));
    sql(QStringLiteral("UPDATE kaldo.config_kaldo SET arquivo_balanca_desossa = '%1'")
            .arg(arquivo));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.state().arquivo_balanca, arquivo);
        EXPECT_FALSE(s.b_Liga->isHidden());
        {
            QFile left(arquivo);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
            left.write("S 012500 kg\r\n");
        }
        s.NumEdit1->setValue(1.2);
        s.edtTaraGancheira->setValue(0.5);
        s.edtTaraBalancim->setValue(0.25);
        s.state().vTaraTotalRecipiente = 0;
        s.state().contador = 1;
        s.state().nPeso1 = s.state().nPeso2 = 10;

        pressF1(s);
        EXPECT_TRUE(s.liga());
        EXPECT_TRUE(s.Timer2->isActive());
        EXPECT_EQ(s.state().ligou, 1);
        EXPECT_EQ(s.state().contador, 0);
        EXPECT_NE(s.state().nPeso1, s.state().nPeso2);
        EXPECT_FALSE(QFile::exists(arquivo)) << "the last session's file is gone";
        EXPECT_FALSE(s.B_Confirma->isEnabled());

        s.state().Nova_Pesagem = true;
        pressF1(s);
        EXPECT_FALSE(s.liga());
        EXPECT_FALSE(s.Timer2->isActive());
        EXPECT_EQ(s.Edit2->text(), QStringLiteral("-1.950"));
        EXPECT_EQ(s.Label8->text(), QStringLiteral("0.000"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("-1.950"));
        EXPECT_EQ(netColour(s), QColor(Qt::red));
        EXPECT_FALSE(s.state().Nova_Pesagem);
        EXPECT_FALSE(s.B_Confirma->isEnabled());
    });
}
