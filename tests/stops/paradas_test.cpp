// Production stops at the demo station: the idle interval, a stop started by
// idleness, by the list's "&Parar" and by the station's Alt+F12, one left
// open found again at start, a reason required to close, a failed save kept
// open, and "&Logoff" ending the processes of the host's executable.
#include "production/StationFixture.h"

#include "stops/ControleParada.h"
#include "stops/TF_ControleParadaProducao.h"
#include "ui/common/RadioGroup.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;
using stops::TF_ControleParadaProducao;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

class Stops : public test::StationFixture {
protected:
    TF_ControleParadaProducao& tela() { return *list().F_ControleParadaProducao(); }
    // The stop screen answered: a category and a reason chosen, then "&Voltar".
    void escolheMotivo(int categoria = 1, int motivo = 0) {
        dialogs.answerWindow([=](QDialog& w) {
            w.findChild<QPushButton*>(QStringLiteral("tileCategoria%1").arg(categoria))->click();
            w.findChild<QPushButton*>(QStringLiteral("tileMotivo%1").arg(motivo))->click();
            w.findChild<QPushButton*>(QStringLiteral("btnVoltar"))->click();
            return w.result();
        });
    }
    QVariant paradas(const char* consulta) { return sql(QString::fromLatin1(consulta)); }
    int abertas() {
        return sql("SELECT count(*) FROM kaldo_pcp.controle_parada_producao"
                   " WHERE data_hora_final IS NULL")
            .toInt();
    }
    QString mostradosDesde(qsizetype marca) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(marca))
            out << d.text;
        return out.join(u'|');
    }
};

} // namespace

TEST_F(Stops, IdleIntervalOfTheCompany) {
    stops::ControleParada controle(db());
    const struct {
        const char* valor;
        int ms;
    } casos[] = {{"0", 30000}, {"NULL", 30000}, {"5", 300000}};
    for (const auto& c : casos) {
        sql(QStringLiteral("UPDATE kaldo_pcp.parametros SET tempo_ocioso_ctrl_paradas = %1"
                           " WHERE codigo_empresa = 1")
                .arg(QLatin1String(c.valor)));
        EXPECT_EQ(controle.intervaloOcioso(1), c.ms) << c.valor;
    }
}

// An idle station records a stop that began when the idleness began; the
// operator's keys and a confirmed weighing count the idleness anew.
TEST_F(Stops, IdlenessStartsAStopAtTheMomentItBegan) {
    list(1);
    QTest::qWait(50); // the list's start of stop control
    TF_ControleParadaProducao& t = tela();
    EXPECT_EQ(t.intervaloOcioso(), 15 * 60000);
    const qsizetype marca = dialogs.shown().size();
    t.setIntervaloOcioso(400);
    // Activity every 150 ms keeps the station working.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(150);
        if (i % 2 == 0)
            QTest::keyClick(&list(1), Qt::Key_Shift);
        else
            t.atividade(); // a weighing confirmed at the station
    }
    EXPECT_EQ(mostradosDesde(marca), QString());
    EXPECT_EQ(abertas(), 0);

    const QDateTime antes = sql("SELECT kaldo.sysdate()").toDateTime();
    escolheMotivo(1, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.shown().size() > marca; }, 3000));
    const QDateTime depois = sql("SELECT kaldo.sysdate()").toDateTime();
    const QDateTime inicio =
        paradas("SELECT data_hora_inicio FROM kaldo_pcp.controle_parada_producao"
                " ORDER BY id_controle_parada_producao DESC LIMIT 1")
            .toDateTime();
    // Started when idleness began: 400 ms before it was noticed (whole seconds).
    EXPECT_GE(inicio.secsTo(antes), -1);
    EXPECT_LE(inicio, depois);
    EXPECT_EQ(paradas("SELECT id_linha_producao || '/' || id_tabela_pcp || '/' || origem_parada"
                      " || '/' || operador || '/' || (data_hora_final IS NOT NULL)"
                      " FROM kaldo_pcp.controle_parada_producao"
                      " ORDER BY id_controle_parada_producao DESC LIMIT 1")
                  .toString(),
              QStringLiteral("1/101/0/") + sql("SELECT session_user").toString()
                  + QStringLiteral("/true"));
    // Not while the station records a weighing (its transaction), nor while
    // the list is off the screen.
    const int antesDasRecusas =
        paradas("SELECT count(*) FROM kaldo_pcp.controle_parada_producao").toInt();
    db().startTransaction();
    t.ociosidade();
    db().rollback();
    list(1).hide();
    t.ociosidade();
    EXPECT_EQ(paradas("SELECT count(*) FROM kaldo_pcp.controle_parada_producao").toInt(),
              antesDasRecusas);
    list(1).show();
    t.setIntervaloOcioso(15 * 60000);
}

// "&Parar" on the list: a stop of the current order, shown until a reason
// is chosen; closing without one is refused however it is attempted.
TEST_F(Stops, ListStopNeedsAReasonToClose) {
    production::TF_PesagemDesossa& l = list(1);
    QTest::qWait(50);
    ASSERT_TRUE(l.selecionaOrdem(1012));
    const qsizetype marca = dialogs.shown().size();
    dialogs.answerWindow([&](QDialog& w) {
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblCronometro"))->text().size(), 8);
        QTest::keyClick(&w, Qt::Key_Escape);
        w.findChild<QPushButton*>(QStringLiteral("btnVoltar"))->click();
        w.close();
        // A category alone is not a reason.
        w.findChild<QPushButton*>(QStringLiteral("tileCategoria0"))->click();
        w.close();
        EXPECT_TRUE(w.isVisible());
        w.findChild<QPushButton*>(QStringLiteral("tileMotivo1"))->click();
        w.close();
        EXPECT_FALSE(w.isVisible());
        return w.result();
    });
    l.findChild<QPushButton*>(QStringLiteral("btnParar"))->click();
    const QString aviso = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
    EXPECT_EQ(mostradosDesde(marca + 1), QStringList(4, aviso).join(u'|'));
    EXPECT_EQ(abertas(), 0);
    EXPECT_EQ(paradas("SELECT cp.id_tabela_pcp || '/' || m.id_categoria_parada"
                      " FROM kaldo_pcp.controle_parada_producao cp"
                      " JOIN kaldo_pcp.categoria_parada_motivo m"
                      " ON m.id_categoria_parada_motivo = cp.id_categoria_parada_motivo"
                      " ORDER BY cp.id_controle_parada_producao DESC LIMIT 1")
                  .toString(),
              QStringLiteral("101/1"));
}

// Without an order the terminal works on today, nothing is recorded.
TEST_F(Stops, NoActiveOrderRecordsNothing) {
    sql("UPDATE kaldo_pec.pesagem_desossa SET nome_terminal = 'OUTRA'");
    production::TF_PesagemDesossa& l = list(1);
    QTest::qWait(50);
    const qsizetype marca = dialogs.shown().size();
    tela().setIdTabelaPCP(0);
    tela().ativaParadaProducao();
    EXPECT_EQ(mostradosDesde(marca),
              QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));
    EXPECT_EQ(paradas("SELECT count(*) FROM kaldo_pcp.controle_parada_producao").toInt(), 1);
    Q_UNUSED(l)
}

// A stop left open is found again when the list starts, taken over by the
// user now at the station; a failed save leaves it open for the next start.
TEST_F(Stops, OpenStopComesBackUntilItsEndIsSaved) {
    sql("INSERT INTO kaldo_pcp.controle_parada_producao (id_linha_producao, id_tabela_pcp,"
        " estacao_trabalho, data_hora_inicio, operador, origem_parada)"
        " VALUES (1, 101, 'DEMO-ESTACAO', kaldo.sysdate() - interval '2 hours', 'outro', 0)");
    sql("CREATE FUNCTION public.falha() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'falha injetada'; END $$");
    sql("CREATE TRIGGER falha BEFORE UPDATE OF data_hora_final"
        " ON kaldo_pcp.controle_parada_producao FOR EACH ROW EXECUTE FUNCTION public.falha()");
    QString desde;
    QString cronometro;
    dialogs.answerWindow([&](QDialog& w) {
        desde = w.findChild<QLabel*>(QStringLiteral("lblParadoDesde"))->text();
        cronometro = w.findChild<QLabel*>(QStringLiteral("lblCronometro"))->text();
        w.findChild<QPushButton*>(QStringLiteral("tileCategoria0"))->click();
        w.findChild<QPushButton*>(QStringLiteral("tileMotivo0"))->click();
        w.close();
        return w.result();
    });
    list(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desde.isEmpty(); }, 3000));
    EXPECT_TRUE(cronometro.startsWith(QStringLiteral("02:0"))) << cronometro.toStdString();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Erro ao gravar o motivo da parada!")));
    EXPECT_EQ(abertas(), 1);
    EXPECT_EQ(paradas("SELECT operador FROM kaldo_pcp.controle_parada_producao"
                      " WHERE data_hora_final IS NULL")
                  .toString(),
              sql("SELECT session_user").toString());

    // A new stop while that one is open is that same stop, not a second one.
    escolheMotivo(0, 0);
    tela().ativaParadaProducao();
    EXPECT_EQ(abertas(), 1);
    EXPECT_EQ(paradas("SELECT count(*) FROM kaldo_pcp.controle_parada_producao").toInt(), 2);

    // The next start shows it again; this time the end is saved.
    sql("DROP TRIGGER falha ON kaldo_pcp.controle_parada_producao");
    escolheMotivo(0, 0);
    tela().gerenciarParada(stops::TPrograma::EntradaProducao, 1);
    EXPECT_EQ(abertas(), 0);
}

// The server's clock set back while a stop is open: its end is never before
// its start, and a start in the future is taken as now.
TEST_F(Stops, ClocksNeverGiveANegativeStop) {
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    QDateTime relogio = sql("SELECT kaldo.sysdate()").toDateTime();
    stops::ControleParada controle(db(), [&] { return relogio; });
    controle.gerenciarParada(stops::TPrograma::EntradaProducao, QStringLiteral("DEMO-ESTACAO"), 1);
    ASSERT_EQ(controle.registraParada(relogio.addSecs(3600)),
              stops::ControleParada::Registro::Registrada);
    EXPECT_EQ(controle.dataInicial(), relogio);
    relogio = relogio.addSecs(-600);
    controle.encerra(4);
    EXPECT_EQ(paradas("SELECT data_hora_final - data_hora_inicio"
                      " FROM kaldo_pcp.controle_parada_producao"
                      " ORDER BY id_controle_parada_producao DESC LIMIT 1")
                  .toString(),
              QStringLiteral("00:00:00"));
}

// Alt+F12 at the station while weighing: the weighing stops first, then the
// stop of the station's order.
TEST_F(Stops, StationStopEndsTheWeighingFirst) {
    // The station's scale on this machine.
    QTcpServer balanca;
    ASSERT_TRUE(balanca.listen(QHostAddress::LocalHost));
    sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                       " WHERE id_parametro_balanca_item = 1")
            .arg(balanca.serverPort()));
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Balanca)->click();
        test::digita(s.Edit3, QStringLiteral("1010"));
        test::digita(s.Edit4, QStringLiteral("101"));
        s.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s; }, 2000));
        // The product chosen opens the weighing in "Balança"; F1 when it did not.
        if (!s.estacao().pesagemAberta())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        ASSERT_TRUE(s.estacao().pesagemAberta()) << dialogs.texts().join(u'|').toStdString();
        bool encerrada = false;
        dialogs.answerWindow([&](QDialog& w) {
            encerrada = !s.estacao().pesagemAberta();
            w.findChild<QPushButton*>(QStringLiteral("tileMotivo0"))->click();
            w.findChild<QPushButton*>(QStringLiteral("tileCategoria0"))->click();
            w.findChild<QPushButton*>(QStringLiteral("tileMotivo0"))->click();
            w.close();
            return w.result();
        });
        const qsizetype marca = dialogs.shown().size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.shown().size() > marca; }, 3000));
        EXPECT_TRUE(encerrada) << dialogs.texts().join(u'|').toStdString();
        // One stop for one key.
        EXPECT_EQ(paradas("SELECT count(*) FROM kaldo_pcp.controle_parada_producao").toInt(), 2);
    });
    EXPECT_EQ(paradas("SELECT id_tabela_pcp || '/' || (data_hora_final IS NOT NULL)"
                      " FROM kaldo_pcp.controle_parada_producao"
                      " ORDER BY id_controle_parada_producao DESC LIMIT 1")
                  .toString(),
              QStringLiteral("101/true"));
}

// "&Logoff" ends the processes of the user running the host's executable:
// here two throwaway copies of a program this test starts, nothing else.
TEST(Logoff, EndsTheProcessesOfTheHostsExecutable) {
    QTemporaryDir pasta;
    const QString hostFalso = pasta.filePath(QStringLiteral("hostfalso"));
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), hostFalso));
    QFile::setPermissions(hostFalso, QFile::ReadOwner | QFile::ExeOwner);
    QProcess a;
    QProcess b;
    QProcess outro; // the same program under another name stays
    for (QProcess* p : {&a, &b})
        p->start(hostFalso, {QStringLiteral("60")});
    outro.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
    for (QProcess* p : {&a, &b, &outro})
        ASSERT_TRUE(p->waitForStarted());
    EXPECT_EQ(stops::encerraProcessos(hostFalso), 2);
    for (QProcess* p : {&a, &b}) {
        EXPECT_TRUE(p->waitForFinished(5000));
        EXPECT_EQ(p->exitStatus(), QProcess::CrashExit); // SIGTERM
    }
    EXPECT_EQ(outro.state(), QProcess::Running);
    outro.kill();
    outro.waitForFinished();
}
