// The confirmation's own services on the demo plant: carcass numbers, the
// station's reset, the refusal log and the weight-release window.
#include "StationFixture.h"
#include "production/TF_MensagensPesagemDesossa.h"
#include "ui/common/TNumEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace desossa;
using production::TF_MensagensPesagemDesossa;
using production::TF_PesagemDesossaDetalhe;

// Each database test inserts its own weighings, opens the station of an order through withStation
// and compares the station's state, labels and rows with what the database then holds. The order
// matters: a row inserted before withStation is already there when the station opens, while one
// inserted inside its callback stands for another station and is noticed only after a refresh.
class StationConfirmation : public test::StationFixture {
protected:
    int logs() { return sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt(); }
    // Bypasses the station: the row takes its product from order 1011, and RETURNING hands back
    // the new id so that a test can look for it later. The caller picks numero, which has to lie
    // above those already recorded for the order if the next number is to follow it.
    QVariant weighing(int numero) {
        return sql(
            QStringLiteral("INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, numero,"
                           " peso, sequencial_produto) SELECT 1011, %1, 5, sequencial_produto"
                           " FROM kaldo_pcp.ordem_producao WHERE id_ordem_producao = 1011"
                           " RETURNING id_pesagem_desossa")
                .arg(numero));
    }
};

TEST_F(StationConfirmation, CarcassNumbersComeFromTheDatabase) {
    const int highest = sql("SELECT COALESCE(max(numero), 0) FROM kaldo_pec.pesagem_desossa"
                            " WHERE id_ordem_producao = 1011")
                            .toInt();
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_EQ(s.state().numero_carcaca, highest + 1);
        EXPECT_EQ(s.Edit1->Value(), highest + 1);
        // Another station recorded meanwhile: the next number follows it.
        weighing(50);
        // The insert alone leaves the station's number as it was; this call reads the highest one
        // again, so 50 in the table gives 51.
        s.estacao().AtualizaNumeroCarcaca();
        EXPECT_EQ(s.state().numero_carcaca, 51);
        // The reset shows it and the new weighing in the list.
        const int rows = s.Q_Principal.rowCount();
        // A weight other than zero, so that the 0.0 expected below can come only from the reset.
        s.Label8->setText(QStringLiteral("12.500"));
        s.estacao().LimpaDados();
        EXPECT_EQ(s.Label8->text(), QStringLiteral("0.0"));
        EXPECT_EQ(s.Label22->text(), QStringLiteral("0.0"));
        EXPECT_EQ(s.Edit1->Value(), 51);
        // The count was taken after the insert but before LimpaDados, so one more row shows that
        // the reset itself reloads the list.
        EXPECT_EQ(s.Q_Principal.rowCount(), rows + 1);
    });
    sql("DELETE FROM kaldo_pec.pesagem_desossa_log");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const QVariant max = sql("SELECT max(numero) FROM kaldo_pec.pesagem_desossa"
                                 " WHERE id_ordem_producao = 1012");
        // With no weighings max is NULL and numbering starts at 1; with a highest of 7 it would be
        // 8.
        EXPECT_EQ(s.state().numero_carcaca, max.isNull() ? 1 : max.toInt() + 1);
    });
}

TEST_F(StationConfirmation, RefusalLogNamesTheLatestWeighing) {
    const QVariant latest = weighing(60);
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        // Piece 61 is refused and never gets a row, so it appears only in the text, while the log
        // row points to weighing 60. The trailing blank is expected back untrimmed.
        s.state().Mensagem = QStringLiteral("PESO INVÁLIDO - NÚMERO: 61 PESO: 0.5 ");
        s.estacao().GravaLog();
    });
    // In SQL, joining with NULL yields NULL, so a single unfilled column would make the whole
    // comparison fail.
    EXPECT_EQ(sql("SELECT id_pesagem_desossa || '|' || descricao || '|' || liberacao || '|'"
                  " || id_ordem_producao || '|' || username"
                  "  FROM kaldo_pec.pesagem_desossa_log ORDER BY id_pesagem_desossa_log DESC"
                  " LIMIT 1")
                  .toString(),
              latest.toString() + QStringLiteral("|PESO INVÁLIDO - NÚMERO: 61 PESO: 0.5 |1|1011|")
                  + sql("SELECT session_user").toString());
}

TEST_F(StationConfirmation, ReleaseWindowCancelledOrReleasedBySupervisor) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        const int before = logs();
        bool cancelou = false;
        {
            TF_MensagensPesagemDesossa window(cancelou, [&] { s.estacao().GravaLog(); });
            window.setMensagem(QStringLiteral("Peso Inválido !!! 0.50 abaixo do peso mínimo 1.00"),
                               16);
            window.B_Continuar->hide();
            // The answer has to be set before showModal, which runs the window until it is closed.
            dialogs.answerWindow([](QDialog& w) {
                w.findChild<QPushButton*>(QStringLiteral("B_Cancelar"))->click();
                return w.result();
            });
            window.showModal();
            EXPECT_EQ(dialogs.shown().last().fontSize, 16);
            EXPECT_EQ(dialogs.shown().last().text,
                      QStringLiteral("Peso Inválido !!! 0.50 abaixo do peso mínimo 1.00"));
        }
        EXPECT_TRUE(cancelou);
        EXPECT_EQ(logs(), before + 1);

        // A supervisor's release: logged and not cancelled; a wrong password
        // leaves the window up.
        auto release = [&](const char* password) {
            // Starts as true, the opposite of the expected outcome, so a false result must have
            // been written by the window through its reference.
            bool cancelled = true;
            TF_MensagensPesagemDesossa window(cancelled, [&] { s.estacao().GravaLog(); });
            window.setMensagem(QStringLiteral("Peso Inválido"), 16);
            dialogs.answerWindow([&](QDialog& w) {
                // The login opens from inside the click on B_Continuar, so its answer is set
                // within the outer answer, before that click.
                dialogs.answerWindow([&](QDialog& login) {
                    login.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText("supervisor");
                    QTest::keyClicks(login.findChild<QLineEdit*>(QStringLiteral("Edit2")),
                                     password);
                    login.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
                    return login.result();
                });
                w.findChild<QPushButton*>(QStringLiteral("B_Continuar"))->click();
                return w.result();
            });
            window.showModal();
            return cancelled;
        };
        const int beforeRelease = logs();
        EXPECT_FALSE(release("supervisor"));
        EXPECT_EQ(logs(), beforeRelease + 1);
        release("errada");
        // The same total as after the accepted release: the failed login added no log row.
        EXPECT_EQ(logs(), beforeRelease + 1);
    });
}

// The decimal separator is the point whatever the language: "12.5" passes and "12,5" does not.
// Blanks around a number are accepted, an empty text is not a number.
TEST(TestaReal, NumbersInTheStationsFormat) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"12.5", true}, {" 3 ", true},  {"-0.25", true}, {"12,5", false},
                 {"", false},    {"abc", false}, {"1.2.3", false}};
    for (const auto& c : cases)
        EXPECT_EQ(production::station::Estacao::TestaReal(QString::fromLatin1(c.text)), c.number)
            << c.text;
}
