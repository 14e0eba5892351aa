// Tares of the weighing station on the demo plant: the hook and trolley set-up
// with the product's and the plant's tares, the industrial container with its
// rods, the beam, and the refusals of negative tares.
#include "StationFixture.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

// Order 1012 (line 1, no slaughter date) opens in "Balança" and takes product
// 1010; order 1011 has a slaughter date and opens in "Leitor".
constexpr qlonglong kOrdemBalanca = 1012;
constexpr qlonglong kOrdemLeitor = 1011;

// Goes to the focused widget, so it needs an open station with the focus in one of its fields.
void pressiona(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

} // namespace

// Fixture whose helpers write the plant's and the products' tares and then act as the operator.
// The tests call the writing helpers before withStation, since the plant's values already show
// when the station opens, while a product's values take effect once its code is entered.
class StationTares : public test::StationFixture {
protected:
    // Both values are stored even when fixa is false, so a test can show that they are then
    // ignored. arg() writes doubles with a decimal point whatever the locale, which keeps the SQL
    // valid.
    void taraFixa(bool fixa, double carretilha, double gancheira) {
        sql(QStringLiteral("UPDATE kaldo_pcp.parametros SET tara_fixa_desossa = %1, "
                           "tara_carretilha = %2, tara_gancheira = %3 WHERE codigo_empresa = 1")
                .arg(fixa ? 1 : 0)
                .arg(carretilha)
                .arg(gancheira));
    }

    // Sets all three tares at once, so passing 0 clears one; the station treats 0 as no tare
    // registered.
    void tarasProduto(const char* codigo, double carretilha, double gancheira, double balancim) {
        sql(QStringLiteral("UPDATE kaldo_ven.produto SET tara_carretilha = %1, tara_gancheira = "
                           "%2, tara_balancim = %3 WHERE codigo_produto = '%4'")
                .arg(carretilha)
                .arg(gancheira)
                .arg(balancim)
                .arg(QLatin1String(codigo)));
    }

    // Switches the container on for a product and gives the weight of one rod, which the station
    // multiplies by the number of rods. It leaves the product's other tares alone.
    void usaRecipiente(const char* codigo, double taraVara) {
        sql(QStringLiteral("UPDATE kaldo_ven.produto SET utiliza_recipiente_industrial = 1, "
                           "tara_vara = %1 WHERE codigo_produto = '%2'")
                .arg(taraVara)
                .arg(QLatin1String(codigo)));
    }

    // The operator types the product and leaves the box with Enter: the
    // product entry sets the tare panels and applies the product's tares.
    static void entraProduto(TF_PesagemDesossaDetalhe& s, const QString& codigo) {
        test::digita(s.Edit3, codigo);
    }

    // Texts of the dialogs shown from `from` on.
    QStringList textosDesde(qsizetype from) const { return dialogs.texts().mid(from); }
};

// Follows the tares through opening, product entry, F8 and F9. For trolley and hook alike the
// product's own tare comes first, then the plant's if it is fixed; failing both, the trolley uses
// 3.3 and the hook 0.
TEST_F(StationTares, HookAndTrolleyFromTheProductAndTheFixedParameters) {
    const QString doProduto = QStringLiteral(
        "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto "
        "informado!");
    const QString dosParametros =
        QStringLiteral("A tara da Gancheira foi fixada nos parâmetros com o valor atual!");
    const QString carretilhaFixa =
        QStringLiteral("A tara da Carretilha foi fixada nos parâmetros com o valor atual!");
    const struct {
        const char* caso;
        // Whether the plant fixes its tares, which also locks both fields against editing.
        bool fixa;
        double produtoCarretilha, produtoGancheira, produtoBalancim;
        // 2.5 when the product has one, otherwise 4.0 if fixed by the plant, otherwise the preset
        // 3.3.
        double carretilha; // after the product entry
        double gancheira;  // after F8
        // Empty when F8 is expected to stay silent, as it must when neither the product nor the
        // plant supplies a hook tare.
        QString mensagemF8;
        // Sum of trolley, hook and beam with a minus sign: 2.5 + 1.2 + 0.8 gives "-4.500" in the
        // first case.
        QString taraF8; // tare label after F8, beam included
    } cases[] = {
        {"product tares", false, 2.5, 1.2, 0.8, 2.5, 1.2, doProduto, "-4.500"},
        {"no tares anywhere: preset trolley", false, 0, 0, 0, 3.3, 0, {}, "-3.300"},
        {"fixed by the plant", true, 0, 0, 0, 4.0, 1.5, dosParametros, "-5.500"},
        {"product wins over the plant", true, 2.5, 1.2, 0, 2.5, 1.2, doProduto, "-3.700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // The plant's 4.0 and 1.5 are written in every case, so seeing 3.3 and 0 in the second one
        // proves that they count only when fixed.
        taraFixa(c.fixa, 4.0, 1.5);
        tarasProduto("1010", c.produtoCarretilha, c.produtoGancheira, c.produtoBalancim);
        m_list.reset();
        // Taken before the station opens, so that messages raised during the opening are covered
        // as well.
        const qsizetype before = dialogs.shown().size();
        withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
            ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
            // Opening: the plant's trolley or the usual one, the hook off.
            EXPECT_EQ(s.state().tara_fixa, c.fixa);
            // No product has been entered yet, so even a case with a product trolley of 2.5 starts
            // at 3.3 or 4.0.
            EXPECT_DOUBLE_EQ(s.NumEdit1->Value(), c.fixa ? 4.0 : 3.3);
            EXPECT_EQ(s.NumEdit1->isEnabled(), !c.fixa);
            EXPECT_EQ(s.edtTaraGancheira->isEnabled(), !c.fixa);
            EXPECT_FALSE(s.cbGancheira->isChecked());
            EXPECT_TRUE(s.edtTaraGancheira->isHidden());
            // A fixed hook tare of 1.5 is not applied at opening either; it appears only when F8
            // puts the rack on.
            EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 0);
            EXPECT_FALSE(s.pnlTaraGancheira->isHidden());
            EXPECT_TRUE(s.pnlRecipienteIndustrial->isHidden());
            EXPECT_EQ(s.Label19->text(), c.fixa ? QStringLiteral("-4.000") : "-3.300");
            EXPECT_EQ(s.state().tara_carretilha_produto, s.NumEdit1->Value());
            // The opening's own F8 says nothing.
            EXPECT_FALSE(textosDesde(before).contains(doProduto));
            EXPECT_FALSE(textosDesde(before).contains(dosParametros));

            entraProduto(s, QStringLiteral("1010"));
            EXPECT_DOUBLE_EQ(s.NumEdit1->Value(), c.carretilha);
            EXPECT_DOUBLE_EQ(s.state().vTaraCarretilha, c.carretilha);
            // The beam tare is remembered on product entry but not yet deducted: in the first case
            // the label below still reads "-2.500" despite the 0.8.
            EXPECT_DOUBLE_EQ(s.state().vTaraBalancim, c.produtoBalancim);
            const QString menosCarretilha =
                QLatin1Char('-') + QString::number(c.carretilha, 'f', 3);
            EXPECT_EQ(s.Label19->text(), menosCarretilha);
            EXPECT_EQ(s.Label22->text(), menosCarretilha) << "gross 0.0 less the tare";
            // Edit2 holds the net weight, which goes below zero while the gross is 0: 0 - 2.5 =
            // -2.5.
            EXPECT_DOUBLE_EQ(s.Edit2->Value(), -c.carretilha);

            // F8: the hook rack goes on with its tare, the beam takes the
            // product's although its box stays unchecked.
            const qsizetype beforeF8 = dialogs.shown().size();
            pressiona(Qt::Key_F8);
            EXPECT_TRUE(s.cbGancheira->isChecked());
            EXPECT_FALSE(s.edtTaraGancheira->isHidden());
            EXPECT_TRUE(s.SpinGancheira->isEnabled());
            EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), c.gancheira);
            EXPECT_DOUBLE_EQ(s.edtTaraBalancim->Value(), c.produtoBalancim);
            EXPECT_FALSE(s.chkBalancim->isChecked());
            EXPECT_EQ(s.Label19->text(), c.taraF8);
            // The whole list is compared, so F8 may raise this one message and nothing else.
            EXPECT_EQ(textosDesde(beforeF8),
                      c.mensagemF8.isEmpty() ? QStringList() : QStringList{c.mensagemF8});

            // F9: a fixed trolley cannot be edited; otherwise it takes the focus.
            const qsizetype beforeF9 = dialogs.shown().size();
            pressiona(Qt::Key_F9);
            if (c.fixa) {
                // The message is all that is checked here, since the locked field cannot take the
                // focus.
                EXPECT_EQ(textosDesde(beforeF9), QStringList{carretilhaFixa});
            } else {
                EXPECT_TRUE(textosDesde(beforeF9).isEmpty());
                EXPECT_EQ(QApplication::focusWidget(), s.NumEdit1)
                    << QApplication::focusWidget()->objectName().toStdString();
            }
        });
    }
}

// A product set up for a container does not bring up the container panel while the station only
// reads labels; the choice depends on the entry mode as well as on the product.
TEST_F(StationTares, ReaderOnlyModeKeepsTheHookPanelForAContainerProduct) {
    usaRecipiente("1001", 0.25);
    withStation(kOrdemLeitor, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Leitor);
        s.Edit3->setText(QStringLiteral("1001"));
        // Called directly after setText, so only the choice of panels is tested and not the rest
        // of the product entry.
        s.habilitaPaineisTara(QStringLiteral("1001"));
        EXPECT_FALSE(s.pnlTaraGancheira->isHidden());
        EXPECT_TRUE(s.pnlRecipienteIndustrial->isHidden());
        EXPECT_DOUBLE_EQ(s.state().vtaraVara, 0);

        // The same product weighed on the scale goes into its container.
        s.cxRadioGroup1->setItemIndex(TF_PesagemDesossaDetalhe::Balanca);
        // Changing the mode alone was enough to choose the panels again for the code already in
        // Edit3, and the rod's weight went from 0 to 0.25 with it.
        EXPECT_TRUE(s.pnlTaraGancheira->isHidden());
        EXPECT_FALSE(s.pnlRecipienteIndustrial->isHidden());
        EXPECT_DOUBLE_EQ(s.state().vtaraVara, 0.25);
    });
}

// Follows one container through product entry, rods, a change of container and the return to a
// product on hooks, checking at each step that the parts add up to the total tare.
TEST_F(StationTares, ContainerWithRods) {
    usaRecipiente("1010", 0.25);
    // The product has trolley and hook tares too, so the zeros checked later show that a container
    // sets them aside.
    tarasProduto("1010", 2.5, 1.2, 0);
    // Without a trolley tare of its own, product 1001 must bring back the preset 3.3 at the end.
    tarasProduto("1001", 0, 0, 0);
    // First by code, so it is proposed while the product has no weighing
    // with a container today.
    sql("INSERT INTO kaldo_pcp.recipiente_industrial (id_recipiente_industrial, codigo, "
        "descricao, peso) VALUES (4, 5, 'Carrinho de teste', 12.5)");
    withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
        entraProduto(s, QStringLiteral("1010"));
        ASSERT_FALSE(s.pnlRecipienteIndustrial->isHidden());
        EXPECT_TRUE(s.pnlTaraGancheira->isHidden());
        EXPECT_EQ(s.cmbRecipienteIndustrial->currentText(), QStringLiteral("Carrinho de teste"));
        // The list offers every container in the table, whichever product was entered.
        EXPECT_EQ(s.cmbRecipienteIndustrial->count(),
                  sql("SELECT count(*) FROM kaldo_pcp.recipiente_industrial").toInt());
        EXPECT_DOUBLE_EQ(s.edtVaras->Value(), 0);
        EXPECT_EQ(s.lblTaraCarrinho->text(), QStringLiteral("12.500"));

        s.edtVaras->setFocus();
        QTest::keyClicks(s.edtVaras, QStringLiteral("4"));
        // The number typed is taken up on leaving the field, and this handler does that work;
        // calling it keeps the focus where it is.
        s.edtVarasExit();
        EXPECT_EQ(s.lblTaraCarrinho->text(), QStringLiteral("12.500"));
        EXPECT_EQ(s.lblTaraVara->text(), QStringLiteral("1.000"));
        // Container plus rods: 12.5 + 4 × 0.25 = 13.5.
        EXPECT_EQ(s.lblTaraTotalRecipiente->text(), QStringLiteral("13.500"));
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-13.500"));
        EXPECT_DOUBLE_EQ(s.NumEdit1->Value(), 0) << "no trolley in a container";
        EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 0);
        // taraTotal() is positive, while Label19 shows the same amount with a minus sign.
        EXPECT_DOUBLE_EQ(s.taraTotal(), 13.5);
        EXPECT_DOUBLE_EQ(s.state().vTaraTotalVara, 1.0);
        EXPECT_DOUBLE_EQ(s.state().vTaraTotalRecipiente, 13.5);

        // Entering the product again keeps the rods when no weighing of
        // today names a container.
        entraProduto(s, QStringLiteral("1010"));
        // The 4 typed earlier survives because there is no weighing to propose another number.
        EXPECT_DOUBLE_EQ(s.edtVaras->Value(), 4);
        EXPECT_EQ(s.lblTaraTotalRecipiente->text(), QStringLiteral("13.500"));

        // Another container from the list.
        const int tambor =
            s.cmbRecipienteIndustrial->findText(QStringLiteral("Tambor plástico 100 L"));
        // findText gives -1 when the name is missing, and selecting -1 would clear the combo box.
        ASSERT_GE(tambor, 0);
        s.cmbRecipienteIndustrial->setCurrentIndex(tambor);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand to run the station's handler.
        emit s.cmbRecipienteIndustrial->activated(tambor);
        EXPECT_EQ(s.lblTaraCarrinho->text(), QStringLiteral("6.800"));
        // The four rods are kept when the container changes: 6.8 + 1.0 = 7.8.
        EXPECT_EQ(s.lblTaraTotalRecipiente->text(), QStringLiteral("7.800"));
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-7.800"));

        // F9 goes to the container list.
        pressiona(Qt::Key_F9);
        EXPECT_EQ(QApplication::focusWidget(), s.cmbRecipienteIndustrial)
            << QApplication::focusWidget()->objectName().toStdString();

        // Back to a hook product: no container tare, the trolley starts again.
        entraProduto(s, QStringLiteral("1001"));
        EXPECT_TRUE(s.pnlRecipienteIndustrial->isHidden());
        EXPECT_FALSE(s.pnlTaraGancheira->isHidden());
        EXPECT_DOUBLE_EQ(s.state().vTaraTotalRecipiente, 0);
        // The rods are cleared too, so they cannot slip into the tare of a later container.
        EXPECT_DOUBLE_EQ(s.edtVaras->Value(), 0);
        EXPECT_DOUBLE_EQ(s.NumEdit1->Value(), 3.3);
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-3.300"));
    });
}

TEST_F(StationTares, LastContainerOfTheDayOnTheLineIsProposed) {
    // The product needs the container setting before the station opens, or its entry would show
    // the hook panel and propose nothing.
    usaRecipiente("1010", 0.25);
    // Today's weighing of the product on line 1 with container 20 and three
    // rods; later ones of yesterday, or on another line, do not count.
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, "
        "peso, sequencial_produto, usuario, data_movimento, forma_entrada, "
        "id_recipiente_industrial, qtde_vara) VALUES "
        "(901, 1012, 2, 30.0, 51010, 'operador', kaldo.sysdate(), 'B', 2, 3), "
        "(902, 1012, 3, 30.0, 51010, 'operador', current_date - 1 + time '10:00', 'B', 3, 7), "
        "(903, 2012, 1, 30.0, 51010, 'operador', kaldo.sysdate(), 'B', 1, 9)");
    // Each inserted row has its own number of rods, so a wrong choice would be visible: 7 for
    // yesterday's weighing, 9 for the other line's, 3 for the right one.
    withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
        entraProduto(s, QStringLiteral("1010"));
        EXPECT_EQ(s.cmbRecipienteIndustrial->currentText(),
                  QStringLiteral("Caixa plástica vazada 60 L"));
        // The weighing stores the id 2 while the list shows the code 20; checking the code proves
        // that the row was found by its id.
        EXPECT_EQ(s.Q_RecipienteIndustrial.value(u"CODIGO").toInt(), 20);
        EXPECT_DOUBLE_EQ(s.edtVaras->Value(), 3);
        EXPECT_EQ(s.lblTaraCarrinho->text(), QStringLiteral("2.100"));
        EXPECT_EQ(s.lblTaraVara->text(), QStringLiteral("0.750"));
        // 2.1 + 3 × 0.25 = 2.85, without the operator typing any rods.
        EXPECT_EQ(s.lblTaraTotalRecipiente->text(), QStringLiteral("2.850"));
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-2.850"));
    });
}

// The beam box stays checked only when a product is entered and has a beam tare. Each refusal has
// its own message and leaves the tare as it was.
TEST_F(StationTares, BeamNeedsTheProductAndItsBeamTare) {
    // Both products get a trolley tare of 0, so the preset 3.3 stays in place and only the beam
    // changes the total.
    tarasProduto("1010", 0, 0, 0.8);
    tarasProduto("1003", 0, 0, 0);
    const struct {
        const char* produto; // nullptr: none typed
        // State of the box after the click; a refusal unchecks it again.
        bool marcado;
        double tara;
        QString mensagem;
    } cases[] = {
        {nullptr, false, 0, QStringLiteral("É Necessário informar o produto!")},
        {"1003", false, 0, QStringLiteral("Produto não possui tara balancim cadastrada!")},
        {"1010", true, 0.8, {}},
    };
    // One station serves all cases, so each begins where the last one ended and the accepted beam
    // has to be taken off again at the end.
    withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.produto ? c.produto : "no product");
            if (c.produto)
                entraProduto(s, QString::fromLatin1(c.produto));
            else
                s.Edit3->clear();
            // Counted after the product entry, so that only messages caused by the click are seen.
            const qsizetype before = dialogs.shown().size();
            s.chkBalancim->click();
            EXPECT_EQ(s.chkBalancim->isChecked(), c.marcado);
            EXPECT_EQ(s.edtTaraBalancim->isHidden(), !c.marcado);
            EXPECT_DOUBLE_EQ(s.edtTaraBalancim->Value(), c.tara);
            // 3.3 + 0.8 gives "-4.100" for product 1010; the refused cases stay at "-3.300".
            EXPECT_EQ(s.Label19->text(), QLatin1Char('-') + QString::number(3.3 + c.tara, 'f', 3));
            // The gross is still 0, so the net equals the tare with its minus sign.
            EXPECT_EQ(s.Label22->text(), s.Label19->text());
            if (c.mensagem.isEmpty()) {
                EXPECT_EQ(dialogs.shown().size(), before);
            } else {
                // Must hold before last() is used, or an older message would be read in its place.
                ASSERT_EQ(dialogs.shown().size(), before + 1);
                const ui::DialogRequest& shown = dialogs.shown().last();
                EXPECT_EQ(shown.window, QStringLiteral("TF_Mensagem"));
                EXPECT_EQ(shown.text, c.mensagem);
                EXPECT_EQ(shown.fontSize, 18);
            }
            // Unchecking takes the beam off.
            if (s.chkBalancim->isChecked()) {
                s.chkBalancim->click();
                EXPECT_DOUBLE_EQ(s.edtTaraBalancim->Value(), 0);
                EXPECT_TRUE(s.edtTaraBalancim->isHidden());
                EXPECT_EQ(s.Label19->text(), QStringLiteral("-3.300"));
            }
        }
    });
}

// Leaving a tare field with a negative value raises a message, sets v_erro and returns the focus,
// but does not change what was typed.
TEST_F(StationTares, NegativeTrolleyAndHookTaresAreRefused) {
    const struct {
        // Object name of the field, used to find it in the form and to label the case.
        const char* campo;
        QString mensagem;
    } cases[] = {
        {"NumEdit1", QStringLiteral("Valor da tara carretilha não pode ser menor que zero!")},
        {"edtTaraGancheira",
         QStringLiteral("Valor da tara gancheira não pode ser menor que zero!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
            pressiona(Qt::Key_F8); // the hook field shows with the hook rack
            auto* campo = s.findChild<ui::TNumEdit*>(QLatin1String(c.campo));
            ASSERT_NE(campo, nullptr);
            // Cleared first, so that finding it true later can only come from this refusal.
            s.state().v_erro = false;
            campo->setFocus();
            QTest::keyClicks(campo, QStringLiteral("2"));
            // The minus key changes the sign of what is already typed, so it may follow the digit:
            // 2 becomes -2.
            QTest::keyClick(campo, Qt::Key_Minus);
            ASSERT_DOUBLE_EQ(campo->Value(), -2);
            const qsizetype before = dialogs.shown().size();
            // Moving the focus is what triggers the check; neither Enter nor a direct call to the
            // handler is involved.
            s.Edit1->setFocus(); // leaving the field
            ASSERT_EQ(dialogs.shown().size(), before + 1);
            const ui::DialogRequest& shown = dialogs.shown().last();
            EXPECT_EQ(shown.window, QStringLiteral("TF_Mensagem"));
            EXPECT_EQ(shown.text, c.mensagem);
            EXPECT_EQ(shown.fontSize, 20);
            EXPECT_EQ(shown.buttons, int(ui::Ok));
            EXPECT_TRUE(s.state().v_erro);
            // Edit1 asked for the focus, yet the field has it again, so the operator cannot move
            // on with a negative tare.
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_DOUBLE_EQ(campo->Value(), -2) << "the value stays for the operator to fix";
        });
    }
}

// Compares the two ways a tare field updates the net: both deduct the total tare from the gross in
// Label8, but they format the result differently.
TEST_F(StationTares, LeavingATareFieldShowsTheNetOfTheGross) {
    withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_DOUBLE_EQ(s.taraTotal(), 3.3);
        // The gross is set as text with spaces around it, and the calculation has to cope with
        // them.
        s.Label8->setText(QStringLiteral(" 25.0 "));
        s.edtTaraGancheiraExit();
        // 25.0 - 3.3 = 21.7, shown here with four digits before the point; Edit2 holds the plain
        // number.
        EXPECT_EQ(s.Label22->text(), QStringLiteral("0021.700"));
        EXPECT_DOUBLE_EQ(s.Edit2->Value(), 21.7);
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-3.300"));
        EXPECT_FALSE(s.state().v_erro);

        // The trolley field shows the net plainly and hands over to the
        // product code.
        s.NumEdit1->setFocus();
        // Selecting everything lets the 5 replace the 3.3 and not be added to its digits.
        s.NumEdit1->selectAll();
        QTest::keyClicks(s.NumEdit1, QStringLiteral("5"));
        QTest::keyClick(s.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-5.000"));
        // 25.0 - 5.0 = 20.0, this time without leading zeros.
        EXPECT_EQ(s.Label22->text(), QStringLiteral("20.000"));
        EXPECT_EQ(QApplication::focusWidget(), s.Edit3);
    });
}

// The check box and F8 both switch the hook rack, but they fill its tare differently, and this
// test keeps the two apart.
TEST_F(StationTares, HookRackOnAndOff) {
    // Only the trolley has a tare, so any hook tare seen below must have been copied from it.
    tarasProduto("1010", 2.5, 0, 0);
    withStation(kOrdemBalanca, [&](TF_PesagemDesossaDetalhe& s) {
        entraProduto(s, QStringLiteral("1010"));
        ASSERT_DOUBLE_EQ(s.state().vTaraCarretilha, 2.5);

        // By its check box the hook rack starts with the trolley's tare.
        s.cbGancheira->click();
        EXPECT_TRUE(s.cbGancheira->isChecked());
        EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 2.5);
        EXPECT_FALSE(s.lblTaraGancho->isHidden());
        // The trolley's 2.5 now counts twice, once for itself and once as the hook tare.
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-5.000"));
        // Raised above 1 so that the return to one piece can be seen.
        s.SpinGancheira->setValue(5);

        // F8 takes it off: no hook tare and one piece again.
        pressiona(Qt::Key_F8);
        EXPECT_FALSE(s.cbGancheira->isChecked());
        EXPECT_EQ(s.SpinGancheira->value(), 1);
        EXPECT_FALSE(s.SpinGancheira->isEnabled());
        EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 0);
        EXPECT_TRUE(s.edtTaraGancheira->isHidden());
        EXPECT_TRUE(s.lblTaraGancho->isHidden());
        EXPECT_EQ(s.Label19->text(), QStringLiteral("-2.500"));

        // F8 puts it back on without a product hook tare: 0, no message.
        const qsizetype before = dialogs.shown().size();
        pressiona(Qt::Key_F8);
        EXPECT_TRUE(s.cbGancheira->isChecked());
        // Unlike the check box, F8 takes the product's hook tare, here 0, and does not copy the
        // trolley's 2.5.
        EXPECT_DOUBLE_EQ(s.edtTaraGancheira->Value(), 0);
        EXPECT_EQ(dialogs.shown().size(), before);
        // Switching the rack must not start weighing, so the button still offers to open.
        EXPECT_FALSE(s.liga());
        EXPECT_EQ(s.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    });
}
