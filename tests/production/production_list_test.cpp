// The production-entry list on the demo plant, driven like an operator.
#include "db/DataModuleLibrary.h"
#include "db/Query.h"
#include "production/OrderListModel.h"
#include "production/TF_PesagemDesossa.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/GridStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace desossa;
using production::OrderListModel;
using production::TF_PesagemDesossa;

// Runs the production-entry list against the demo database through its own widgets: a test opens
// the screen, picks a line, date, filter or order, presses a button and compares the dataset, the
// grid, the dialogs and the tables with what is expected. The fixture first names the station and
// attaches the test connection, because the screen is created later, inside the test. Database
// changes that a test needs from the start are made before open(); later ones are followed by
// Localizar(), which reloads the screen. A ScriptedDialogs object has to exist before the action
// that raises a dialog, and it records what was shown during its own lifetime.
class ProductionListTest : public test::DemoDbFixture {
protected:
    ProductionListTest() {
        qputenv("ClientName", "DEMO-ESTACAO");
        module.Database1().attach(testDb().connection());
        sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    }
    // The variable belongs to the whole process, so without this later tests would also run as
    // DEMO-ESTACAO.
    ~ProductionListTest() override { qunsetenv("ClientName"); }

    // The caller owns the screen. Being local to the test, it is destroyed before the fixture's
    // module, whose connection it works on.
    std::unique_ptr<TF_PesagemDesossa> open() {
        auto screen = std::make_unique<TF_PesagemDesossa>();
        screen->show();
        return screen;
    }
    // A failed assertion here leaves just this helper; the calling test goes on with the line it
    // had.
    static void chooseLine(TF_PesagemDesossa& screen, int id) {
        auto* combo = screen.findChild<QComboBox*>("DBLookupComboBox2");
        const int index = combo->findData(id);
        ASSERT_GE(index, 0) << "line " << id;
        combo->setCurrentIndex(index);
        // Qt emits activated when a user picks an entry, not on setCurrentIndex, so it is emitted
        // by hand to make the screen react to the new line.
        emit combo->activated(index);
    }
    // Order id -> PESADAS of the rows listed.
    static QMap<qlonglong, double> listed(TF_PesagemDesossa& screen) {
        // Keyed by order id: an id listed twice would count once and keep the value of its last
        // row. A null PESADAS reads as 0.
        QMap<qlonglong, double> out;
        db::Dataset& orders = screen.Q_PesagemDesossa();
        for (int r = 0; r < orders.rowCount(); ++r) {
            out.insert(orders.rowValue(r, orders.fieldIndex(u"ID_ORDEM_PRODUCAO")).toLongLong(),
                       orders.rowValue(r, orders.fieldIndex(u"PESADAS")).toDouble());
        }
        return out;
    }

    db::TDataModule_Library module;
};

TEST_F(ProductionListTest, ListsTodaysOrdersWithWhatWasWeighed) {
    auto screen = open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Entrada Produção"));
    EXPECT_EQ(screen->linha(u"ID_LINHA_PRODUCAO").toInt(), 1); // the company's deboning line
    EXPECT_EQ(screen->data(), QDate::currentDate());
    const auto orders = listed(*screen);
    // The map is const, so operator[] gives 0 for a missing id. Without this check the expectation
    // of 0 for order 1031 would also pass if the order were not listed.
    ASSERT_TRUE(orders.contains(1011) && orders.contains(1012) && orders.contains(1031));
    // Kilograms sum the weights, other units count the weighings, none is 0.
    EXPECT_DOUBLE_EQ(
        orders[1012],
        sql("SELECT sum(peso) FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1012")
            .toDouble());
    EXPECT_DOUBLE_EQ(
        orders[1011],
        sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011")
            .toDouble());
    EXPECT_DOUBLE_EQ(orders[1031], 0);
    EXPECT_TRUE(screen->findChild<QPushButton*>("btnIniciar")->isEnabled());
    EXPECT_TRUE(screen->parametro_balanca());
    EXPECT_EQ(screen->NomeTerminal(), QStringLiteral("DEMO-ESTACAO"));
    // A station whose scales are all marked non-default has no scale
    // parameters; one without any scale item keeps its station row.
    for (const auto& [change, expected] :
         {std::pair{"UPDATE kaldo_pcp.parametro_balanca_item SET padrao = 0", false},
          std::pair{"DELETE FROM kaldo_pcp.parametro_balanca_item", true}}) {
        // The changes add up: the second round deletes the items that the first one marked as
        // non-default, and the parameters are found again.
        sql(QString::fromLatin1(change));
        screen->Localizar();
        EXPECT_EQ(screen->parametro_balanca(), expected) << change;
    }
    // Footer: the sums of the list, whole numbers.
    EXPECT_FALSE(screen->model()->isGrouped());
    // The banded grid in the list screens' shared style.
    auto* grid = screen->findChild<QTreeView*>("cxGrid1DBBandedTableView1");
    EXPECT_EQ(grid->font(), ui::GridStyles::contentFont(ui::GridStyles::Sheet::Default2));
    EXPECT_TRUE(grid->header()->font().bold());
}

TEST_F(ProductionListTest, FutureDateIsRefusedAndTheListStaysEmpty) {
    auto screen = open();
    // Created before the date is changed, because the refusal is shown while setDate is still
    // running.
    test::ScriptedDialogs dialogs;
    screen->findChild<QDateEdit*>("AdrockDateTimeEdit1")->setDate(QDate::currentDate().addDays(1));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.texts().first(),
              QStringLiteral("Data ordem não pode ser maior que a atual !"));
    // The dataset is left closed, so the rows of the earlier date do not stay on screen under the
    // refused one, and no order can be started from them.
    EXPECT_FALSE(screen->Q_PesagemDesossa().isOpen());
    EXPECT_FALSE(screen->findChild<QPushButton*>("btnIniciar")->isEnabled());
}

TEST_F(ProductionListTest, SituationFilterOnlyForIndustrialisedLines) {
    auto screen = open();
    auto* filter = screen->findChild<QWidget*>("pnlFiltraSituacao");
    EXPECT_TRUE(filter->isHidden());
    chooseLine(*screen, 2);
    EXPECT_FALSE(filter->isHidden());
    EXPECT_TRUE(screen->model()->isGrouped());
    // Counted with the boxes as the screen sets them on opening; the filtered list is compared
    // with this number at the end.
    const int all = screen->Q_PesagemDesossa().rowCount();
    ASSERT_GT(all, 0);
    for (const char* box : {"chkProgramada", "chkIniciado", "chkEncerrada"}) {
        auto* check = screen->findChild<QCheckBox*>(box);
        // A click toggles the box, so one that is already clear must be left alone or it would be
        // ticked.
        if (check->isChecked())
            check->click();
    }
    // No situation ticked means no orders, not an unfiltered list.
    EXPECT_EQ(screen->Q_PesagemDesossa().rowCount(), 0);
    screen->findChild<QCheckBox*>("chkIniciado")->click();
    const auto active = listed(*screen);
    for (int r = 0; r < screen->Q_PesagemDesossa().rowCount(); ++r) {
        EXPECT_EQ(screen->Q_PesagemDesossa().rowValue(
                      r, screen->Q_PesagemDesossa().fieldIndex(u"SITUACAO_OP")),
                  QStringLiteral("Ativa"));
    }
    EXPECT_LT(active.size(), all);
}

// On an industrialised line the orders are grouped by their OP table: each
// group row shows its OP table across the row, beside its expand marker.
TEST_F(ProductionListTest, GroupRowsShowTheirOpTableAcrossTheRow) {
    // An OP table without a description is still a group of its own, named by
    // its number.
    sql("UPDATE kaldo_pcp.tabela_pcp SET descricao = NULL WHERE id_tabela_pcp = 202");
    auto screen = open();
    chooseLine(*screen, 2);
    ASSERT_TRUE(screen->model()->isGrouped());
    auto* grid = screen->findChild<QTreeView*>("cxGrid1DBBandedTableView1");
    const QAbstractItemModel* model = grid->model();
    ASSERT_GT(model->rowCount(), 0);
    EXPECT_FALSE(grid->isColumnHidden(0)) << "the tree column with the expand markers";
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        const QString caption = group.data().toString();
        EXPECT_FALSE(caption.trimmed().isEmpty()) << "group " << g;
        // The caption sits in column 0 and is spanned over the others; otherwise it would be cut
        // to the width of the narrow marker column.
        EXPECT_TRUE(grid->isFirstColumnSpanned(g, QModelIndex()));
        // Drawn across the row, wide enough for its text.
        EXPECT_GE(grid->visualRect(group).width(), grid->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
        EXPECT_GT(model->rowCount(group), 0);
        EXPECT_TRUE(grid->isExpanded(group));
    }
    QStringList captions;
    for (int g = 0; g < model->rowCount(); ++g)
        captions << model->index(g, 0).data().toString();
    // A caption is the number, a dash and the description, so table 202 with its null description
    // ends after the dash and is not merged into the group of 201.
    EXPECT_EQ(captions, (QStringList{"201 - Hambúrguer bovino 120 g", "202 - "}));
}

TEST_F(ProductionListTest, TerminalControlListsOnlyThisStationsOrders) {
    sql("UPDATE kaldo_pcp.parametros SET controla_producao_terminal = 1 WHERE codigo_empresa = 1");
    // With terminal control on, an order needs a row in this table to be listed. Order 1012 loses
    // its rows for all terminals, while 1011 keeps its own.
    sql("DELETE FROM kaldo_pcp.ordem_producao_terminal WHERE id_ordem_producao = 1012");
    auto screen = open();
    const auto orders = listed(*screen);
    EXPECT_TRUE(orders.contains(1011));
    EXPECT_FALSE(orders.contains(1012));
    EXPECT_FALSE(screen->findChild<QWidget*>("txtTerminal")->isHidden());
}

TEST_F(ProductionListTest, StationOpensOnlyForStartedOrders) {
    auto screen = open();
    auto* grid = screen->findChild<QTreeView*>("cxGrid1DBBandedTableView1");
    struct Case {
        qlonglong order;
        bool opens;
    };
    for (const Case c : {Case{1031, false}, Case{1011, true}}) {
        // The row is looked up again in each round, since pressing the button refreshes the list.
        db::Dataset& orders = screen->Q_PesagemDesossa();
        int row = -1;
        for (int r = 0; r < orders.rowCount(); ++r) {
            if (orders.rowValue(r, orders.fieldIndex(u"ID_ORDEM_PRODUCAO")).toLongLong() == c.order)
                row = r;
        }
        ASSERT_GE(row, 0);
        // The grid works with model indexes, not dataset rows, so the row is translated before it
        // is made current; the button acts on the current order.
        grid->setCurrentIndex(screen->model()->indexOfDatasetRow(row));
        test::ScriptedDialogs dialogs;
        QString caption;
        dialogs.answerWindow([&](QDialog& w) {
            caption = w.windowTitle();
            // Closes the station as soon as its title has been noted, so nothing is weighed here.
            return int(QDialog::Rejected);
        });
        screen->findChild<QPushButton*>("btnIniciar")->click();
        // Exactly one dialog: the refusal for 1031 or the station for 1011, not one after the
        // other. The record is new in each round, so the count starts from zero.
        ASSERT_EQ(dialogs.shown().size(), 1) << c.order;
        if (c.opens) {
            EXPECT_EQ(caption, QStringLiteral("Detalhes Entrada Produção"));
        } else {
            EXPECT_EQ(dialogs.shown().first().text,
                      QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi "
                                     "iniciada pelo Controle da Produção. "));
        }
        EXPECT_TRUE(screen->Q_PesagemDesossa().isOpen()); // refreshed either way
    }
}

TEST_F(ProductionListTest, ClosingAnOrderNeedsTheSupervisor) {
    auto screen = open();
    ASSERT_EQ(screen->ordem(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
    const int logs = sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt();
    // Presses the close button and fills in the supervisor's login with the given password. The
    // dialogs are scripted anew on each call, so the texts returned belong to that attempt alone.
    auto closeWith = [&](const char* password) {
        test::ScriptedDialogs dialogs;
        dialogs.answerWindow([&](QDialog& w) {
            w.findChild<QLineEdit*>("Edit1")->setText("supervisor");
            QTest::keyClicks(w.findChild<QLineEdit*>("Edit2"), password);
            w.findChild<QPushButton*>("SpeedButton2")->click();
            // Hands back the result that the login's own button set, so a wrong password reaches
            // the screen as the dialog decided it.
            return w.result();
        });
        screen->findChild<QPushButton*>("B_Encerra")->click();
        return dialogs.texts();
    };
    // A wrong password leaves the order at P; the right one below moves it to A and adds one log
    // row.
    closeWith("errada");
    EXPECT_EQ(sql("SELECT situacao FROM kaldo_pcp.ordem_producao WHERE id_ordem_producao = 1011")
                  .toString(),
              QStringLiteral("P"));
    closeWith("supervisor");
    EXPECT_EQ(sql("SELECT situacao FROM kaldo_pcp.ordem_producao WHERE id_ordem_producao = 1011")
                  .toString(),
              QStringLiteral("A"));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt(), logs + 1);
    // The newest log row keeps the situation the order had before closing, here P; the blank at
    // the end is part of the stored text.
    EXPECT_EQ(
        sql("SELECT descricao FROM kaldo_pec.pesagem_desossa_log ORDER BY id_pesagem_desossa_log "
            "DESC LIMIT 1")
            .toString(),
        QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P "));

    screen->Localizar(); // the list now shows the order closed
    const QStringList texts = closeWith("supervisor");
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!")));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt(), logs + 1);

    // A list without orders (a day without production): refused before the
    // supervisor is called, nothing written.
    screen->findChild<QDateEdit*>("AdrockDateTimeEdit1")
        ->setDate(QDate::currentDate().addDays(-400));
    screen->Localizar();
    ASSERT_EQ(screen->Q_PesagemDesossa().rowCount(), 0);
    test::ScriptedDialogs dialogs;
    screen->findChild<QPushButton*>("B_Encerra")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The single dialog is a message box, which shows that the supervisor's login was not opened.
    EXPECT_EQ(dialogs.shown().first().window, QStringLiteral("MessageBox"));
    EXPECT_EQ(dialogs.shown().first().text,
              QStringLiteral("Não há ordem de produção selecionada para encerrar."));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt(), logs + 1);
}

TEST_F(ProductionListTest, FinalisingAnOpTableOfTheIndustrialisedLine) {
    auto screen = open();
    chooseLine(*screen, 2);
    db::Dataset& orders = screen->Q_PesagemDesossa();
    auto* grid = screen->findChild<QTreeView*>("cxGrid1DBBandedTableView1");
    int row = -1;
    // Any row of table 201 will do, because the question and the change concern the whole OP
    // table; the loop ends up with the last one.
    for (int r = 0; r < orders.rowCount(); ++r) {
        if (orders.rowValue(r, orders.fieldIndex(u"ID_TABELA_PCP")).toInt() == 201)
            row = r;
    }
    ASSERT_GE(row, 0);
    grid->setCurrentIndex(screen->model()->indexOfDatasetRow(row));
    // Finalising is tried from a started table, so the change checked at the end comes from the
    // button.
    ASSERT_EQ(screen->ordem(u"SITUACAO_TABELA_PCP").toString(), QStringLiteral("Iniciada"));

    test::ScriptedDialogs dialogs;
    dialogs.answer(ui::No);
    screen->findChild<QPushButton*>("B_EncerrarOP")->click();
    EXPECT_EQ(dialogs.shown().first().text,
              QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 201 ? "));
    // Answering No leaves the history at A. That letter is the state before finalising here,
    // whereas in ordem_producao.situacao it is what closing an order writes.
    EXPECT_EQ(
        sql("SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(201)").toString(),
        QStringLiteral("A"));

    // The same object is given a new answer for the second press, which goes through the question
    // again and this time takes the table out of A.
    dialogs.answer(ui::Yes);
    screen->findChild<QPushButton*>("B_EncerrarOP")->click();
    EXPECT_NE(
        sql("SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(201)").toString(),
        QStringLiteral("A"));
}
