// The station's choice of order, product and lot on the demo plant: the
// product and lot boxes with their checks and searches, the order found from a
// raw-material box, the grouped-lot chooser and the order-line checks.
#include "StationFixture.h"
#include "db/Dataset.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TF_PesquisaGlobal5.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;
using test::digita;

namespace {

// Column `column` of every row the search window shows.
QStringList coluna(QDialog& w, int column) {
    QStringList out;
    // The window must hold a DBGrid1 with its model already set, since both are used without a
    // check. Values are the display text in the order of the model's rows, so a weight comes back
    // formatted, such as "80.800".
    const QAbstractItemModel* model = w.findChild<QTableView*>("DBGrid1")->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column).data().toString();
    return out;
}

// Turning a list into a set drops order and repeats. Comparisons made through it check which codes
// were offered, not how the rows were sorted or whether one appeared twice.
QSet<QString> conjunto(const QStringList& l) {
    return QSet<QString>(l.begin(), l.end());
}

} // namespace

// Tests change the demo plant with SQL and then drive a station opened by withStation, which takes
// the order id, a callback and, where needed, the production line. Dialogs gather in one log, so a
// test notes the log size before an action and reads only what came after it through desde.
class StationSelection : public test::StationFixture {
protected:
    // Call this before withStation: dropping the list is what lets the next one pick up the new
    // parameters. The defaults also write zeros, so configura(2, 1) switches exige and reclas off
    // as well as setting the version and the yield mode. The first update has no WHERE and touches
    // every row, the second only company 1.
    void configura(int versao, int rendimento, int exige = 0, int reclas = 0) {
        sql(QStringLiteral("UPDATE kaldo.config_kaldo SET versao_controle_estoque = %1, "
                           "utiliza_rendimento = %2")
                .arg(versao)
                .arg(rendimento));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametros SET exige_produto_materia_prima_op = %1, "
                           "reclas_produtos_entr_desossa = %2 WHERE codigo_empresa = 1")
                .arg(exige)
                .arg(reclas));
        m_list.reset(); // the list reads the company parameters when it opens
    }

    // Dialogs shown since `from`.
    QList<ui::DialogRequest> desde(qsizetype from) const { return dialogs.shown().mid(from); }
};

// The codes are entered one after another in the same station, so each result also has to undo the
// one before. 1003 is refused and sets v_erro, then 1010 is accepted and must clear it again
// before 3001 sets it once more.
TEST_F(StationSelection, ProductCheckWithTheFamilyOfTheYieldMode) {
    // Demo plant: version 1, yield mode, OP 101 of the family Traseiro.
    struct Case {
        const char* codigo;
        const char* descricao; // null: refused
        // Both weights are compared only for accepted codes; the zeros in the refused rows are
        // never looked at.
        double pesoMedio;
        double pesoMinimo;
    };
    const Case cases[] = {
        {"1001", "Quarto traseiro bovino", 100, 60},
        {"1003", nullptr, 0, 0}, // Dianteiro: another family
        {"1010", "Traseiro desossado em caixa", 25, 15},
        {"3001", nullptr, 0, 0},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        for (const Case& c : cases) {
            // The mark is taken before the typing so that dialogs from earlier codes do not count.
            // An accepted code must add none and a refused one exactly one.
            const qsizetype mark = dialogs.shown().size();
            digita(s.Edit3, c.codigo);
            const auto shown = desde(mark);
            if (c.descricao) {
                EXPECT_TRUE(shown.isEmpty()) << c.codigo;
                EXPECT_FALSE(s.state().v_erro) << c.codigo;
                EXPECT_EQ(s.Label13->text(), QString::fromUtf8(c.descricao));
                EXPECT_EQ(s.state().vFormaMovimentacao, QString());
                EXPECT_DOUBLE_EQ(s.state().PesoMedioProduto, c.pesoMedio);
                EXPECT_DOUBLE_EQ(s.state().PesoMinimo, c.pesoMinimo);
                // The product's minimum also becomes the scale's minimum, which decides when the
                // scale counts as emptied. For 1010 both go to 15, replacing the 60 that 1001 had
                // set.
                EXPECT_DOUBLE_EQ(s.state().PesoMinimoBalanca, c.pesoMinimo);
                // "Balança": the accepted product starts the weighing.
                EXPECT_TRUE(s.state().Pesando) << c.codigo;
                EXPECT_EQ(s.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
            } else {
                // ASSERT guards the shown[0] accesses that follow. Inside a lambda it returns from
                // the lambda only, so code after withStation would still run.
                ASSERT_EQ(shown.size(), 1) << c.codigo;
                EXPECT_EQ(shown[0].window, QStringLiteral("TF_Mensagem"));
                EXPECT_EQ(shown[0].text,
                          QStringLiteral("O Produto %1 não está cadastrado como Matéria-Prima na "
                                         "OP 101! Verifique!")
                              .arg(QLatin1String(c.codigo)));
                EXPECT_EQ(shown[0].fontSize, 20);
                // A refusal raises v_erro and leaves the weighing marked as new. The code stays in
                // the box here because the operator can edit it; in the read-only box of stock
                // control version 2 it is cleared instead.
                EXPECT_TRUE(s.state().v_erro) << c.codigo;
                EXPECT_TRUE(s.state().Nova_Pesagem);
                EXPECT_EQ(s.Edit3->text(), QLatin1String(c.codigo)); // editable: kept
            }
        }
    });
}

TEST_F(StationSelection, ProductCheckWhenTheFamilyHasNoRawMaterial) {
    // With these rows gone, 1001, which the test above accepts, must be refused. The text is a
    // different one: it names the family and not the OP or the product code, and the weighing
    // button ends up disabled.
    sql("DELETE FROM kaldo_pcp.familia_materia_prima WHERE id_familia = 1");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype mark = dialogs.shown().size();
        digita(s.Edit3, QStringLiteral("1001"));
        const auto shown = desde(mark);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, QStringLiteral("Este Produto não pertence à Família Traseiro ou "
                                                "não é o produto selecionado na Ordem de "
                                                "Produção!"));
        EXPECT_EQ(shown[0].fontSize, 20);
        EXPECT_TRUE(s.state().v_erro);
        EXPECT_FALSE(s.SpeedButton10->isEnabled());
    });
}

TEST_F(StationSelection, ProductCheckInStockControlVersion2) {
    configura(2, 1);
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        // The product comes from the label only: the label reading fills the box.
        ASSERT_TRUE(s.Edit3->isReadOnly());
        ASSERT_FALSE(s.SpeedButton1->isEnabled());
        // Boxes the operator may not type into show the button face.
        for (QLineEdit* box : {s.Edit3, s.Edit4}) {
            EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
            EXPECT_EQ(box->palette().color(QPalette::Base),
                      QApplication::palette(box).color(QPalette::Button))
                << box->objectName().toStdString();
        }
        // Keystrokes cannot change a read-only box, so the helper sets the text from code and
        // calls the exit handler itself. It returns only the dialogs raised by that one reading.
        auto leProduto = [&](const char* codigo) {
            const qsizetype mark = dialogs.shown().size();
            s.Edit3->setText(QLatin1String(codigo));
            s.Edit3Exit();
            return desde(mark);
        };

        // In the register, not on the OP table.
        for (const char* codigo : {"3001", "1016"}) {
            const auto shown = leProduto(codigo);
            ASSERT_EQ(shown.size(), 1) << codigo;
            EXPECT_EQ(shown[0].text, QStringLiteral("O Produto %1 não está cadastrado como "
                                                    "Matéria-Prima na OP 101! Verifique!")
                                         .arg(QLatin1String(codigo)));
            EXPECT_EQ(shown[0].fontSize, 20);
            EXPECT_TRUE(s.state().v_erro);
            EXPECT_TRUE(s.Edit3->text().isEmpty()); // read-only box emptied
        }

        // The product picks its order of the OP table, here and on the list.
        EXPECT_TRUE(leProduto("1010").isEmpty());
        EXPECT_FALSE(s.state().v_erro);
        // The station was opened on order 1011 and reading 1010 moved it to 1012. The dataset's
        // current row, the combo index and the list's order are checked together because all three
        // must name the same order after a switch; the combo index equals the dataset row number.
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1012);
        EXPECT_EQ(s.cmbOrdemProducao->currentIndex(), s.Q_OrdemProducao.currentRow());
        EXPECT_EQ(s.context().ordem(u"ID_ORDEM_PRODUCAO").toLongLong(), 1012);
        EXPECT_EQ(s.Label13->text(), QStringLiteral("Traseiro desossado em caixa"));
        // Its order line reads labels and weighs them.
        EXPECT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::LeitorEBalanca);

        // An OP table without raw materials lists nothing at all.
        sql("UPDATE kaldo_pcp.ordem_producao SET sequencial_produto = NULL "
            "WHERE id_tabela_pcp = 101");
        // The table was changed while the station was open, so the check has to see the current
        // rows, not those from the opening. The refusal now speaks of "Este Produto" without a
        // code, unlike the two refusals above.
        auto shown = leProduto("1001");
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Este Produto não está cadastrado como Matéria-Prima na OP 101! "
                                 "Verifique!"));
        EXPECT_TRUE(s.state().v_erro);
        EXPECT_FALSE(s.SpeedButton10->isEnabled());
        // After a failed keyboard-wedge reading the reader input reports it.
        s.state().erroUSB = true;
        EXPECT_TRUE(leProduto("1001").isEmpty());
        // With erroUSB set, the same 1001 that was refused a moment ago raises no dialog. The
        // description still changes, to a dash, so no earlier product name stays on screen.
        EXPECT_EQ(s.Label13->text(), QStringLiteral("-"));
    });
}

TEST_F(StationSelection, ZeroOrEmptyProductOnlyRefreshes) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        for (const QString& codigo : {QStringLiteral("0"), QString()}) {
            // These starting values make a change visible. v_erro begins as true to show that an
            // empty or zero code does not clear it, and "antes" and lot 103 must survive. Only the
            // two tare boxes are carried into the state: 4.4 as tara_carretilha_produto and 1.1 as
            // tara_gancheira_produto.
            s.state().v_erro = true;
            s.Label13->setText(QStringLiteral("antes"));
            s.Edit3->setFocus();
            s.Edit4->setText(QStringLiteral("103"));
            s.NumEdit1->setValue(4.4);
            s.edtTaraGancheira->setValue(1.1);
            const qsizetype mark = dialogs.shown().size();
            digita(s.Edit3, codigo);
            EXPECT_TRUE(desde(mark).isEmpty());
            EXPECT_TRUE(s.state().v_erro);
            EXPECT_EQ(s.Label13->text(), QStringLiteral("antes"));
            EXPECT_EQ(s.Edit4->text(), QStringLiteral("103"));
            EXPECT_DOUBLE_EQ(s.state().tara_carretilha_produto, 4.4);
            EXPECT_DOUBLE_EQ(s.state().tara_gancheira_produto, 1.1);
        }
    });
}

TEST_F(StationSelection, ListLotProposedOnceForEachNewProduct) {
    struct Step {
        const char* loteDigitado; // what the lot box holds before the product
        const char* produto;
        const char* loteDepois;
    };
    // The order of the steps matters, because "new" means different from the product of the step
    // before. Lot 103 survives the second 1001 but gives way to 101 when 1010 comes in. The last
    // step returns to 1001 and gets the proposal again, so having been seen earlier does not
    // count.
    const Step steps[] = {
        {"999", "1001", "101"}, // new product: the list's lot
        {"103", "1001", "103"}, // same product again: left alone
        {"103", "1010", "101"},
        {"999", "1001", "101"},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        for (const Step& step : steps) {
            s.Edit3->setFocus();
            s.Edit4->setText(QLatin1String(step.loteDigitado));
            // Clearing the label first means the description found afterwards was written by this
            // step and is not left over. It is compared only where lot 101 is expected.
            s.Label16->clear();
            digita(s.Edit3, QLatin1String(step.produto));
            EXPECT_EQ(s.Edit4->text(), QLatin1String(step.loteDepois)) << step.produto;
            if (QLatin1String(step.loteDepois) == QLatin1String("101")) {
                EXPECT_EQ(s.Label16->text(), QStringLiteral("Traseiro - mercado interno"));
            }
        }
    });
}

TEST_F(StationSelection, LotCheckInYieldMode) {
    struct Case {
        const char* lote;
        // The id doubles as the expected verdict. Above zero means accepted, with the weighing
        // button enabled and no dialog; zero means the state's lot id was reset, the button
        // disabled and one error shown.
        double id; // 0: refused
        const char* descricao;
    };
    // A refused lot that exists still shows its description, as 102 does, while the unknown 777
    // and the non-numeric "abc" leave it empty. Lot 901 comes right after a refusal, so it also
    // proves that the id goes from 0 to 6 and the button is enabled again.
    const Case cases[] = {
        {"101", 1, "Traseiro - mercado interno"},
        {"102", 0, "Dianteiro - exportação UE / Chile"}, // family Dianteiro
        {"901", 6, "Sobra de produção"},
        {"777", 0, ""},
        {"abc", 0, ""},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        for (const Case& c : cases) {
            const qsizetype mark = dialogs.shown().size();
            digita(s.Edit4, QLatin1String(c.lote));
            const auto shown = desde(mark);
            EXPECT_DOUBLE_EQ(s.state().id_parametro_lote, c.id) << c.lote;
            EXPECT_EQ(s.Label16->text(), QString::fromUtf8(c.descricao)) << c.lote;
            EXPECT_EQ(s.SpeedButton10->isEnabled(), c.id > 0) << c.lote;
            if (c.id > 0) {
                EXPECT_TRUE(shown.isEmpty()) << c.lote;
            } else {
                ASSERT_EQ(shown.size(), 1) << c.lote;
                EXPECT_EQ(shown[0].kind, ui::DialogKind::Error);
                EXPECT_EQ(shown[0].text, QStringLiteral("Este Lote não pertence à Família "
                                                        "Traseiro!"));
            }
        }
    });
}

TEST_F(StationSelection, ProductAndLotSearch) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        QStringList offered;
        QString field, op;
        // The handler must be set before the click, because the click opens the window and the
        // handler works inside it. What it captures lives outside the lambda so that the checks
        // can read it once the window has closed.
        dialogs.answerWindow([&](QDialog& w) {
            // The codes are collected before anything is typed, since the search narrows the same
            // model. Of the three products offered, "caixa" leaves only 1010.
            offered = coluna(w, 0);
            field = w.findChild<QComboBox*>("ComboBox1")->currentText();
            op = w.findChild<QComboBox*>("ComboBox2")->currentText();
            QTest::keyClicks(w.findChild<QLineEdit*>("Word_Search"), "caixa");
            QTest::keyClick(&w, Qt::Key_F3); // one row: taken at once
            return w.result();
        });
        s.SpeedButton1->click();
        EXPECT_EQ(conjunto(offered), (QSet<QString>{"1001", "1010", "1016"}));
        EXPECT_EQ(field, QStringLiteral("DESCRIÇÃO"));
        EXPECT_EQ(op, QStringLiteral("Contendo"));
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));
        EXPECT_EQ(s.Label13->text(), QStringLiteral("Traseiro desossado em caixa"));
        EXPECT_DOUBLE_EQ(s.state().PesoMedioProduto, 25); // the product check ran

        // Giving up leaves the product as it was.
        s.SpeedButton1->click();
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));

        QStringList lots;
        dialogs.answerWindow([&](QDialog& w) {
            lots = coluna(w, 0);
            op = w.findChild<QComboBox*>("ComboBox2")->currentText();
            auto* grid = w.findChild<QTableView*>("DBGrid1");
            // The row is found by its lot number and not by a fixed position, so the test does not
            // depend on how the window sorts the lots.
            grid->setCurrentIndex(grid->model()->index(int(lots.indexOf("901")), 0));
            w.findChild<QPushButton*>("B_OK")->click();
            return w.result();
        });
        s.SpeedButton12->click();
        // Lots of the family Traseiro that the user may weigh into for the species.
        EXPECT_EQ(conjunto(lots), (QSet<QString>{"101", "901"}));
        EXPECT_EQ(op, QStringLiteral("Iniciado"));
        EXPECT_EQ(s.Edit4->text(), QStringLiteral("901"));
        EXPECT_EQ(s.Label16->text(), QStringLiteral("Sobra de produção"));
        EXPECT_DOUBLE_EQ(s.state().id_parametro_lote, 6);
    });
}

// F3 typed in the product or the lot box searches there, even though the
// station's own F3 moves the focus to the species list first.
TEST_F(StationSelection, F3InTheProductAndLotBoxesSearches) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        // Without a visible species list the station's own F3 would have nowhere to move the
        // focus, and the test would pass without covering the conflict.
        ASSERT_FALSE(s.pnlDadosEspecie->isHidden()) << "the species list is shown";
        digita(s.Edit3, QStringLiteral("1010"));
        for (QLineEdit* box : {s.Edit3, s.Edit4}) {
            const qsizetype mark = dialogs.shown().size();
            box->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_F3);
            const auto shown = desde(mark);
            // Exactly one window is required for each box: none would mean the key was lost to the
            // focus change, and two that it was handled twice. The window name tells the search
            // apart from a message.
            ASSERT_EQ(shown.size(), 1) << box->objectName().toStdString();
            EXPECT_EQ(shown[0].window, QStringLiteral("TF_PesquisaGlobal5"))
                << box->objectName().toStdString();
        }
    });
}

TEST_F(StationSelection, ProductSearchListsTheRawMaterialsOfTheConfiguration) {
    struct Case {
        int versao, rendimento, exige, reclas;
        qlonglong ordem;
        int linha;
        QSet<QString> codigos; // empty: the whole register
    };
    // The rows show each setting narrowing the result. For order 1012 in yield mode the family
    // gives three codes, and exige = 1 cuts them to 1010. Order 2011 keeps 2001 together with its
    // substitute 2003. Without yield mode and without exige nothing limits the search.
    const Case cases[] = {
        {1, 1, 0, 0, 1012, 1, {"1001", "1010", "1016"}}, // the family's raw materials
        {1, 1, 1, 0, 1012, 1, {"1010"}},                 // ... that are the order's
        {1, 1, 1, 0, 2011, 2, {"2001", "2003"}},         // with the line's substitutes
        {1, 0, 1, 0, 1012, 1, {"1010"}},                 // the order's product
        {1, 0, 1, 0, 2011, 2, {"2001", "2003"}},         // ... and its substitutes
        {1, 0, 0, 0, 1012, 1, {}},                       // no rule: any product
        {2, 1, 0, 1, 1012, 1, {"1001", "1010", "1016"}}, // the OP table's and composed ones
    };
    // The full register is read from the database, so the row without a rule follows the demo
    // data. string_agg gives no fixed order here, which is one more reason to compare sets.
    const QStringList cadastro =
        sql("SELECT string_agg(codigo_produto, ',') FROM kaldo_ven.produto").toString().split(',');
    for (const Case& c : cases) {
        configura(c.versao, c.rendimento, c.exige, c.reclas);
        QStringList offered;
        withStation(
            c.ordem,
            [&](TF_PesagemDesossaDetalhe& s) {
                dialogs.answerWindow([&](QDialog& w) {
                    offered = coluna(w, 0);
                    // Rejecting the window leaves the product unchosen; this test needs only the
                    // list of codes that was offered.
                    return int(QDialog::Rejected);
                });
                s.SpeedButton1->click();
            },
            c.linha);
        EXPECT_EQ(conjunto(offered), c.codigos.isEmpty() ? conjunto(cadastro) : c.codigos)
            << "versao " << c.versao << " rendimento " << c.rendimento << " exige " << c.exige
            << " reclas " << c.reclas << " ordem " << c.ordem;
    }
}

TEST_F(StationSelection, OrderChosenFromTheBoxRead) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        // No started order of the line takes the forequarter of box 24.
        s.state().id_lote_entrada = 24;
        // The search starts from id_lote_entrada in the state, so the test sets the box id
        // directly and no label is read. When no order fits, the current order and the empty
        // product box both stay as they were.
        s.LocalizaOrdemMateriaPrima();
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
        EXPECT_TRUE(s.Edit3->text().isEmpty());

        // While a pallet is validated the order stays, the product follows.
        s.state().id_lote_entrada = 1;
        s.state().ValidandoPallet = true;
        s.LocalizaOrdemMateriaPrima();
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));

        // The product box is emptied because the pallet step already filled it with 1010. Finding
        // 1010 there again then proves that this call wrote it.
        s.Edit3->clear();
        s.state().ValidandoPallet = false;
        const qsizetype mark = dialogs.shown().size();
        s.LocalizaOrdemMateriaPrima();
        EXPECT_TRUE(desde(mark).isEmpty());
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1012);
        EXPECT_EQ(s.cmbOrdemProducao->currentIndex(), s.Q_OrdemProducao.currentRow());
        // This box shows the number of the OP table, 101, not the id of the order, 1012.
        EXPECT_EQ(s.txtOrdemProducao->text(), QStringLiteral("101"));
        EXPECT_EQ(s.Edit3->text(), QStringLiteral("1010"));
        EXPECT_EQ(s.Label13->text(), QStringLiteral("Traseiro desossado em caixa"));
    });
}

TEST_F(StationSelection, TwoStartedOrdersForTheBoxAreRefused) {
    sql("INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, descricao, "
        "prioridade, id_familia, data_programacao, operacao, origem, situacao, "
        "lote_abate_etiqueta) VALUES (104, 1, 'Desossa de traseiros - reforço', 3, 1, "
        "current_date, 'C', 'P', 'A', 0)");
    sql("INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, "
        "data, id_procedencia, sequencial_produto, id_parametro_lote, quantidade, "
        "codigo_unidade_medida) VALUES (1041, 104, 1, current_date, 2, 51010, 1, 100, 'KG')");
    sql("INSERT INTO kaldo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) "
        "VALUES (104, 'A', current_date)");
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        s.state().id_lote_entrada = 1;
        // The reader box is left as in the middle of a reading: filled, disabled and with its code
        // in the state. The refusal has to reset all three, otherwise the next label could not be
        // entered.
        s.Edit6->setText(QStringLiteral("00010001003"));
        s.state().CodBarra = QStringLiteral("00010001003");
        s.Edit6->setEnabled(false);
        const qsizetype mark = dialogs.shown().size();
        s.LocalizaOrdemMateriaPrima();
        const auto shown = desde(mark);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text,
                  QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a "
                                 "Matéria-Prima O.P: 101 - Desossa de traseiros - mercado "
                                 "interno, Matéria-Prima: Traseiro desossado em caixa,\rO.P: 104 "
                                 "- Desossa de traseiros - reforço, Matéria-Prima: Traseiro "
                                 "desossado em caixa"));
        EXPECT_EQ(shown[0].fontSize, 20);
        EXPECT_TRUE(s.state().v_erro);
        EXPECT_TRUE(s.Edit6->text().isEmpty());
        EXPECT_TRUE(s.Edit6->isEnabled());
        EXPECT_TRUE(s.state().CodBarra.isEmpty());
        // With OP 101 alone this box would have moved the station to 1012, as in the test above.
        // With two candidates neither is picked and the order stays at 1011.
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);

        // A failed keyboard-wedge reading was already reported.
        s.state().erroUSB = true;
        const qsizetype again = dialogs.shown().size();
        s.LocalizaOrdemMateriaPrima();
        EXPECT_TRUE(desde(again).isEmpty());
    });
}

TEST_F(StationSelection, GroupedLotChooser) {
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            // The order's raw material moves in grouped lots: it is proposed at
            // once and the chooser is offered.
            EXPECT_EQ(s.Edit3->text(), QStringLiteral("2001"));
            EXPECT_EQ(s.state().vFormaMovimentacao, QStringLiteral("L"));
            ASSERT_FALSE(s.btnOp->isHidden());

            // The station proposed 2001 on opening, so the box has to be emptied to reach the
            // warning about the missing product.
            s.Edit3->clear();
            qsizetype mark = dialogs.shown().size();
            s.btnOp->click();
            auto shown = desde(mark);
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].kind, ui::DialogKind::Warning);
            EXPECT_EQ(shown[0].text, QStringLiteral("Atenção! É necessário informar o produto. "));

            struct Case {
                const char* produto;
                const char* etiqueta;
                const char* peso;
            };
            // Trimmings made by OP 100 the day before, and received with receipt 7001.
            for (const Case c : {Case{"2001", "OP00000010000002001", "80.800"},
                                 Case{"2003", "RP00000700100002003", "40.800"}}) {
                // The chooser takes its product from the text of this box, so setting the text is
                // enough to move from one product's lots to the other's.
                s.Edit3->setText(QLatin1String(c.produto));
                QStringList etiquetas, pesos;
                dialogs.answerWindow([&](QDialog& w) {
                    etiquetas = coluna(w, 3);
                    pesos = coluna(w, 2);
                    w.findChild<QPushButton*>("B_OK")->click();
                    return w.result();
                });
                s.btnOp->click();
                EXPECT_EQ(etiquetas, QStringList{QLatin1String(c.etiqueta)}) << c.produto;
                EXPECT_EQ(pesos, QStringList{QLatin1String(c.peso)}) << c.produto;
                // The chosen lot's label is read once, as if scanned: on the
                // scale a grouped lot is refused.
                EXPECT_EQ(dialogs.texts().filter(u"Produtos Agrupados por Lote").size(),
                          c.produto == std::string_view("2001") ? 1 : 2)
                    << dialogs.texts().join(u'|').toStdString();
            }
        },
        2);
}

TEST_F(StationSelection, FamilyCheckOfTheConfirmation) {
    struct Case {
        int versao, rendimento, sobra;
        const char* codigo;
        bool aceito;
    };
    // Product 1003 belongs to another family, so the settings alone decide its fate. Surplus saves
    // it only when the yield mode is off, and stock control version 2 accepts it even with surplus
    // at 0.
    const Case cases[] = {
        {1, 1, 0, "1010", true},  {1, 1, 0, "1003", false},
        {1, 1, 1, "1003", false}, // yield mode with a family checks surplus too
        {1, 0, 1, "1003", true},  // surplus raw material of any family
        {1, 0, 0, "1003", false}, {2, 1, 0, "1003", true},
    };
    for (const Case& c : cases) {
        configura(c.versao, c.rendimento);
        // Every case writes the surplus flag, including the zeros, so none inherits the value of
        // the case before. This is done ahead of withStation so that the station opens on the
        // finished row.
        sql(QStringLiteral("UPDATE kaldo_pcp.ordem_producao SET sobra = %1 "
                           "WHERE id_ordem_producao = 1012")
                .arg(c.sobra));
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            // The box holds 1010 while the code under test is passed as an argument. A refusal of
            // 1003 therefore shows that the argument is judged and not the box.
            s.Edit3->setText(QStringLiteral("1010")); // the order line's product
            const qsizetype mark = dialogs.shown().size();
            EXPECT_EQ(s.estacao().VerificaFamiliaProduto(QLatin1String(c.codigo)), c.aceito)
                << c.versao << " " << c.rendimento << " " << c.sobra << " " << c.codigo;
            const auto shown = desde(mark);
            if (c.aceito) {
                EXPECT_TRUE(shown.isEmpty());
            } else {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0].text,
                          QStringLiteral("O Produto %1 não pertence à Família Traseiro")
                              .arg(QLatin1String(c.codigo)));
                EXPECT_EQ(shown[0].fontSize, 27);
            }
        });
    }
}

TEST_F(StationSelection, SurplusAndActiveOrderOfTheProduct) {
    struct Case {
        const char* setup;
        const char* codigo;
        bool sobra;
        bool ativa;
    };
    // The setups are not undone between cases, so the order of the rows matters. Surplus set in
    // the second row is why the last one still expects true after its date has moved. Production
    // control, switched off in the fifth row, stays off in the sixth, where 1002 stops being
    // active only because its table's situation changed.
    const Case cases[] = {
        {nullptr, "1010", false, true},
        {"UPDATE kaldo_pcp.ordem_producao SET sobra = 1 WHERE id_ordem_producao = 1012", "1010",
         true, true},
        {nullptr, "3001", false, false}, // on no order
        {nullptr, "1002", false, false}, // OP 103 was not started by production control
        {"UPDATE kaldo_pcp.parametros SET utiliza_controle_producao = 0", "1002", false, true},
        {"UPDATE kaldo_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 103", "1002", false,
         false},
        {"UPDATE kaldo_pcp.ordem_producao SET data = current_date - 1 "
         "WHERE id_ordem_producao = 1012",
         "1010", true, false}, // another day
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        for (const Case& c : cases) {
            if (c.setup)
                sql(QString::fromUtf8(c.setup));
            // Both questions are asked about the product in this box. That is why 3001 and 1002
            // are not surplus even though order 1012 already carries the flag by then.
            s.Edit3->setText(QLatin1String(c.codigo));
            EXPECT_EQ(s.estacao().ProdutoSobra(), c.sobra)
                << c.codigo << " " << (c.setup ? c.setup : "");
            EXPECT_EQ(s.estacao().ProdutoEmOrdemAtiva(), c.ativa)
                << c.codigo << " " << (c.setup ? c.setup : "");
        }
    });
}

TEST_F(StationSelection, EntryModeFollowsTheOrderLinesReadingFlags) {
    struct Case {
        int ignoraLeitura, ignoraPesagem;
        const char* forma;
        int modo;
        bool leitor;
        const char* mensagem;
        int automaticaMarcada; // -1: left to the scale choice
        bool automaticaHabilitada;
    };
    using S = TF_PesagemDesossaDetalhe;
    // Skipping the label outranks skipping the weighing: with both flags set the station ends on
    // the scale, not on the reader. Movement form "S" has the same effect as skipping the label,
    // even with both flags at 0.
    const Case cases[] = {
        {0, 0, "", S::LeitorEBalanca, true, "Aguardando Pesagem", -1, true},
        {0, 1, "", S::Leitor, true, "", 1, false},
        {1, 0, "", S::Balanca, false, "", 1, true},
        {0, 0, "S", S::Balanca, false, "", 1, true},
        {1, 1, "", S::Balanca, false, "", 1, true},
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_FALSE(s.CheckBox1->isHidden()); // automatic weighing allowed
        s.Edit3->setText(QStringLiteral("1010"));
        for (const Case& c : cases) {
            // The flags change while the station is open, so AjustaFormaEntradaProduto has to work
            // from the order line as it is now and not as it was at the opening.
            sql(QStringLiteral("UPDATE kaldo_pcp.ordem_producao SET ignora_leitura_etiqueta = %1, "
                               "ignora_pesagem_conferencia = %2 WHERE id_ordem_producao = 1012")
                    .arg(c.ignoraLeitura)
                    .arg(c.ignoraPesagem));
            s.state().vFormaMovimentacao = QLatin1String(c.forma);
            // The message and the check box are put in a known state before the call. An empty
            // message afterwards was really cleared, and a ticked box was ticked by this call and
            // not by the previous row.
            s.lblMensagem->setText(QStringLiteral("antes"));
            s.CheckBox1->setChecked(false);
            s.AjustaFormaEntradaProduto();
            const std::string what = std::to_string(c.ignoraLeitura) + "/"
                                     + std::to_string(c.ignoraPesagem) + "/" + c.forma;
            EXPECT_EQ(s.formaEntrada(), c.modo) << what;
            EXPECT_EQ(!s.B_ConfLeitor->isHidden(), c.leitor) << what;
            EXPECT_EQ(s.lblMensagem->text(), QString::fromUtf8(c.mensagem)) << what;
            // In the mode that both reads and weighs, the tick is not compared; there only the box
            // being enabled is checked.
            if (c.automaticaMarcada >= 0) {
                EXPECT_EQ(s.CheckBox1->isChecked(), c.automaticaMarcada == 1) << what;
            }
            EXPECT_EQ(s.CheckBox1->isEnabled(), c.automaticaHabilitada) << what;
        }
    });
}

TEST_F(StationSelection, ActiveTendalOpTable) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_TRUE(s.estacao().BuscaOPTendalAtiva());
        EXPECT_DOUBLE_EQ(s.state().id_tabela_pcp_tendal, 301);

        // The highest open one wins; one whose open period runs the output only does not count.
        sql("INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, descricao, "
            "data_programacao, operacao, origem, situacao) VALUES "
            "(305, 3, 'Tendal 2', current_date, 'R', 'T', 'A'), "
            "(309, 3, 'Tendal 3', current_date, 'R', 'T', 'A')");
        // Table 309 has the higher number, but its open period has situation S, so the search must
        // pass over it and settle on 305, replacing the 301 found first.
        sql("INSERT INTO kaldo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, "
            "data_inicio) VALUES (305, 'A', current_date), (309, 'S', current_date)");
        EXPECT_TRUE(s.estacao().BuscaOPTendalAtiva());
        EXPECT_DOUBLE_EQ(s.state().id_tabela_pcp_tendal, 305);

        // Ending the periods of 301 and 305 leaves 309 as the only open one, and it does not
        // count. The search must then fail and set the stored id to 0, not keep 305.
        sql("UPDATE kaldo_pcp.historico_horas_tabela_pcp SET data_fim = kaldo.sysdate() "
            "WHERE id_tabela_pcp IN (301, 305)");
        const production::station::Resultado<> semTendal = s.estacao().BuscaOPTendalAtiva();
        // The result tests as false when the search failed, and only then is there a refusal to
        // read. It carries the text, the font size and the sound flag, which are checked on the
        // result itself and not through the dialog log.
        ASSERT_FALSE(semTendal);
        EXPECT_DOUBLE_EQ(s.state().id_tabela_pcp_tendal, 0);
        EXPECT_EQ(semTendal.recusa().texto,
                  QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão "
                                 "existe Ordem de Produção Tendal ativa  para a "
                                 "empresa 1 !"));
        EXPECT_EQ(semTendal.recusa().tamanho, 27);
        EXPECT_TRUE(semTendal.recusa().som);
    });
}

TEST_F(StationSelection, ChoosingAnotherOrder) {
    struct Case {
        int versao;
        bool produtoPelaEtiqueta;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        configura(c.versao, 1);
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            // A product is put in first so that the empty box after the change of order shows that
            // the switch cleared it.
            s.Edit3->setText(QStringLiteral("1010"));
            int row = -1;
            const int idx = s.Q_OrdemProducao.fieldIndex(u"ID_ORDEM_PRODUCAO");
            for (int r = 0; r < s.Q_OrdemProducao.rowCount(); ++r) {
                // The row is looked up by order id, because the combo is driven by row number and
                // the position of 1011 in the list is not fixed. If it is missing, row stays at -1
                // and the assertion below stops the callback.
                if (s.Q_OrdemProducao.rowValue(r, idx).toLongLong() == 1011)
                    row = r;
            }
            ASSERT_GE(row, 0);
            s.cmbOrdemProducao->setCurrentIndex(row);
            // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
            // test has to emit it for the station to react to the choice.
            emit s.cmbOrdemProducao->activated(row);
            EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
            EXPECT_EQ(s.context().ordem(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
            EXPECT_TRUE(s.Edit3->text().isEmpty()) << c.versao;
            EXPECT_EQ(s.Edit3->isReadOnly(), c.produtoPelaEtiqueta) << c.versao;
            const QPalette standard = QApplication::palette(s.Edit3);
            // The background must match the edit state: the button face when the product comes
            // from the label, the normal base colour when it can be typed. Checking both versions
            // shows that the change of order sets the right look in each.
            EXPECT_EQ(s.Edit3->palette().color(QPalette::Base),
                      standard.color(c.produtoPelaEtiqueta ? QPalette::Button : QPalette::Base))
                << c.versao;
            EXPECT_EQ(s.SpeedButton1->isEnabled(), !c.produtoPelaEtiqueta) << c.versao;
            if (c.produtoPelaEtiqueta) {
                EXPECT_FALSE(s.Panel_Etiqueta->isHidden());
            }
        });
    }
}
