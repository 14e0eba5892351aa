// The weighing station as it opens and as the operator switches entry modes
// and uses the function keys, on the demo plant.
#include "StationFixture.h"
#include "db/Query.h"
#include "labels/printing/TF_PesagemQuarteioImpressora.h"
#include "ui/common/GridStyles.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

// Drives the live weighing form on the demo database and checks what the operator would see and
// what reaches the tables. A test writes the line, order and parameter rows it depends on through
// sql(), then withStation opens one order and hands the form to a callback that presses keys and
// reads the widgets. Messages and windows raised on the way are gathered in dialogs, which the
// tests read by count, position or text. The order list in m_list outlives a single station, so
// rows changed between two openings need m_list.reset() before the next one.
class StationSetup : public test::StationFixture {};

TEST_F(StationSetup, OpensOnTheListsOrder) {
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
        EXPECT_EQ(s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1011);
        EXPECT_EQ(s.txtOrdemProducao->text(), s.Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
        // The combo box and Q_OrdemProducao are matched by position, so the two must keep the same
        // row order.
        EXPECT_EQ(s.cmbOrdemProducao->currentIndex(), s.Q_OrdemProducao.currentRow());
        // The expected count comes from the table and not from a fixed number, so the demo data
        // may grow without touching the test.
        EXPECT_EQ(
            s.Q_Principal.rowCount(),
            sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011")
                .toInt());
        EXPECT_FALSE(s.B_Confirma->isEnabled());
        EXPECT_EQ(s.state().Usuario_conectado, sql("SELECT session_user").toString());
        // The weighings, newest first, as the operator reads them.
        QAbstractItemModel* grid = s.DBGrid1->model();
        // Later checks address columns by position (2 the number, 3 the weight, 8 the traceability
        // label), so a changed layout has to stop the test here.
        ASSERT_EQ(grid->columnCount(), 9);
        EXPECT_EQ(grid->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Peso"));
        EXPECT_EQ(grid->headerData(8, Qt::Horizontal).toString(),
                  QStringLiteral("Etiqueta Rastreabilidade"));
        // With no rows, index(0, n) would be invalid and the cell checks below would compare empty
        // text.
        ASSERT_GT(grid->rowCount(), 0);
        const QVariant newest =
            sql("SELECT numero FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1011"
                " ORDER BY numero DESC LIMIT 1");
        // The number is padded with zeros to at least four digits: 7 reads "0007", while 12345
        // would stay whole.
        EXPECT_EQ(grid->index(0, 2).data().toString(),
                  QStringLiteral("%1").arg(newest.toLongLong(), 4, 10, QLatin1Char('0')));
        EXPECT_EQ(s.DBGrid1->font(), ui::GridStyles::contentFont(ui::GridStyles::Sheet::Default));
        // Weights use a comma between thousands and a dot before exactly three decimals:
        // "1,234.500" matches, "1234.500" does not, because the first group holds at most three
        // digits.
        EXPECT_TRUE(grid->index(0, 3).data().toString().contains(
            QRegularExpression(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})*\\.[0-9]{3}$"))))
            << grid->index(0, 3).data().toString().toStdString();
    });
    // Counted after withStation has returned, so a message raised while the station closes would
    // show up here as well.
    EXPECT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(u'|').toStdString();
}

// Runs the same checks over a table of cases. An order with a slaughter date opens in Leitor even
// when the line says B or M, a line without a default falls back to Balanca, and M without the
// manual permission also ends in Balanca.
TEST_F(StationSetup, EntryModeFromTheLineTheOrderAndThePermissions) {
    const struct {
        // Code stored as the line's default; nullptr is written as SQL NULL.
        const char* padrao;
        // Whether the order has a slaughter date.
        bool abate;
        bool manual; // both manual permissions
        // Expected value of formaEntrada(); the same values also serve as indexes into the radio
        // group.
        int mode;
    } cases[] = {
        {"B", false, true, TF_PesagemDesossaDetalhe::Balanca},
        {"B", true, true, TF_PesagemDesossaDetalhe::Leitor},
        {nullptr, false, true, TF_PesagemDesossaDetalhe::Balanca},
        {"M", false, true, TF_PesagemDesossaDetalhe::Manual},
        {"M", false, false, TF_PesagemDesossaDetalhe::Balanca},
        {"M", true, true, TF_PesagemDesossaDetalhe::Leitor},
        {"L", false, true, TF_PesagemDesossaDetalhe::Leitor},
        {"A", false, true, TF_PesagemDesossaDetalhe::LeitorEBalanca},
    };
    for (const auto& c : cases) {
        // The checks sit in one shared callback, so the trace is what tells which row of the table
        // failed.
        SCOPED_TRACE(testing::Message() << (c.padrao ? c.padrao : "null") << " abate=" << c.abate
                                        << " manual=" << c.manual);
        // The inner arg adds the quotes, so that a missing default becomes the bare word NULL and
        // not the text 'NULL'.
        sql(QStringLiteral("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = %1"
                           " WHERE id_linha_producao = 1")
                .arg(c.padrao ? QStringLiteral("'%1'").arg(QLatin1String(c.padrao))
                              : QStringLiteral("NULL")));
        sql(QStringLiteral("UPDATE kaldo_pcp.ordem_producao SET data_abate = %1"
                           " WHERE id_ordem_producao = 1012")
                .arg(c.abate ? QStringLiteral("current_date - 1") : QStringLiteral("NULL")));
        // The employee is found by the database session's user, the same name the station keeps as
        // Usuario_conectado.
        sql(QStringLiteral("UPDATE kaldo_rh.funcionario SET pesagem_desossa_manual = %1"
                           " WHERE username = session_user")
                .arg(c.manual ? 1 : 0));
        m_list.reset(); // the list reads the line and order again
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            EXPECT_EQ(s.formaEntrada(), c.mode);
            // Four entries are required before button() is asked for one by its mode value.
            ASSERT_EQ(s.cxRadioGroup1->items().size(), 4);
            // The Manual choice follows the permission alone: it stays enabled in a case that
            // opens in Leitor, and is disabled in the one case without permission.
            EXPECT_EQ(s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->isEnabled(),
                      c.manual);
            // Manual entry: the weight is typed and confirmed, no scale display.
            EXPECT_EQ(s.Panel9->isHidden(), c.mode == TF_PesagemDesossaDetalhe::Manual
                                                || c.mode == TF_PesagemDesossaDetalhe::Leitor);
            EXPECT_EQ(s.B_Confirma->isEnabled(), c.mode == TF_PesagemDesossaDetalhe::Manual);
            // Panel3 follows the same rule as Panel9: visible in Balanca and LeitorEBalanca,
            // hidden in the two modes that do not use the scale.
            EXPECT_EQ(s.Panel3->isHidden(), c.mode == TF_PesagemDesossaDetalhe::Manual
                                                || c.mode == TF_PesagemDesossaDetalhe::Leitor);
        });
    }
}

// Keys are sent to whichever widget has the focus and not to the form, so the test passes only if
// the station picks them up from inside its entry fields.
TEST_F(StationSetup, FunctionKeysActForTheWholeStation) {
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
        " WHERE id_linha_producao = 1");
    // With yield mode off Edit4 stays disabled, which the Ctrl+F2 step below depends on.
    sql("UPDATE kaldo.config_kaldo SET utiliza_rendimento = 0");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Balanca);
        s.Edit2->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), s.Edit3);
        // Without yield mode the lot cannot take the focus: Ctrl+F2 acts as F2.
        s.Edit2->setFocus();
        // If the lot field were enabled, Ctrl+F2 would have another place to go and the next check
        // would mean nothing.
        ASSERT_FALSE(s.Edit4->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), s.Edit3);
        // F7 moves the other way, from Edit3 to Edit2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        EXPECT_EQ(QApplication::focusWidget(), s.Edit2);

        // F1 starts and stops weighing in "Balança".
        s.estacao().setAberturaHabilitada(true);
        // Both flags are set by hand so that the first F1 is known to start weighing and the
        // second to stop it.
        s.estacao().setPesagemAberta(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_TRUE(s.state().Pesando);
        // The text is compared with its ampersand, which marks the mnemonic letter, so moving the
        // mnemonic also breaks this check.
        EXPECT_EQ(s.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        EXPECT_FALSE(s.state().Pesando);
        EXPECT_EQ(s.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));

        // F12 toggles manual label entry.
        const bool before = s.CheckBox2->isChecked();
        // F12 is compared with the state read just before, so the test does not depend on how the
        // box starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        EXPECT_NE(s.CheckBox2->isChecked(), before);
    });
}

// A part of the station brings its buttons' actions, its keys and its rules:
// the printing part's "&Carregar GRF" opens the graphic packages; a part's
// key acts for the whole station while the part's rule allows it.
TEST_F(StationSetup, PartsBringTheirKeysAndButtons) {
    // A minimal part with one action. Its lambdas capture this, so the object has to live as long
    // as the station may call them; registra receives ownership for that reason.
    struct Teste final : production::station::Parte {
        // Counts how often the action ran, which tells a blocked key from one that acted twice.
        int feitos = 0;
        // Answer given by the part's rule; the test flips it while the station is open.
        bool permitido = true;
        QString nome() const override { return QStringLiteral("teste"); }
        // An action here is a button name, a key, the work to do and the rule that allows it.
        // Shift+F12 differs from the plain F12 that toggles manual label entry.
        std::vector<production::station::Acao> acoes() override {
            return {{QStringLiteral("btnTeste"), Qt::ShiftModifier | Qt::Key_F12,
                     [this] { ++feitos; },
                     [this] {
                         // Read at each call, so changing permitido needs no new registration.
                         return permitido;
                     }}};
        }
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        QString titulo;
        // The answer must be in place before the click, because the window opens during it.
        // Returning 0 closes the window as rejected, and the title is kept for the check after the
        // click.
        dialogs.answerWindow([&](QDialog& janela) {
            titulo = janela.windowTitle();
            return 0;
        });
        s.btnCarregarGRF->click();
        EXPECT_EQ(titulo, QStringLiteral("Selecionar Pacotes GRF"))
            << dialogs.texts().join(u'|').toStdString();
        // Taken after the package window, so that only dialogs caused by the part's key would
        // change the count.
        const qsizetype mark = dialogs.shown().size();

        auto parte = std::make_unique<Teste>();
        // The reference is taken before the move; afterwards parte is empty and teste is valid
        // only while the station holds the part.
        Teste& teste = *parte;
        s.estacao().registra(std::move(parte));
        // The focus is in a text field, where the key still has to reach the part.
        s.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_EQ(teste.feitos, 1);
        EXPECT_EQ(dialogs.shown().size(), mark) << dialogs.texts().join(u'|').toStdString();

        // The part's rule decides whether its key acts.
        teste.permitido = false;
        // Has the station ask the rules again after the change, before the key is tried.
        s.atualizaAcoes();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_EQ(teste.feitos, 1);
        // Here no atualizaAcoes() follows, and the key must act all the same.
        teste.permitido = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_EQ(teste.feitos, 2);
    });
}

// Uses status 'A' with production control switched off, and checks that navigation keys, weighing
// and typing are all refused while leaving remains possible.
TEST_F(StationSetup, ClosedOrderIgnoresTheKeysAndCannotStartWeighing) {
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'B'"
        " WHERE id_linha_producao = 1");
    sql("UPDATE kaldo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1012");
    sql("UPDATE kaldo_pcp.parametros SET utiliza_controle_producao = 0");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        // Confirms that the station really read the changed status; otherwise the refusals below
        // could have another cause.
        ASSERT_EQ(s.context().ordem(u"SITUACAO").toString(), QStringLiteral("A"));
        s.Edit3->setFocus();
        // The field accepts the focus even though it is read-only, so finding the focus unmoved
        // after F7 shows that the key was ignored. On an open order F7 goes from Edit3 to Edit2.
        ASSERT_EQ(QApplication::focusWidget(), s.Edit3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        EXPECT_EQ(QApplication::focusWidget(), s.Edit3);
        // Opening is enabled on purpose, so that the refusal comes from the order's status and not
        // from a disabled button.
        s.estacao().setAberturaHabilitada(true);
        s.SpeedButton10->click();
        EXPECT_FALSE(s.state().Pesando);
        // The list is searched for the whole text, so the space at the end of the message counts.
        EXPECT_TRUE(dialogs.texts().contains(
            QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ")));
        EXPECT_TRUE(s.Edit3->isReadOnly());
        EXPECT_TRUE(s.B_Sair->isEnabled());
    });
}

TEST_F(StationSetup, TotalsOfTheOrderTheProductAndTheDay) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        // The order's total is gathered over id_tabela_pcp, which several orders may share, and
        // not over order 1012 alone. COALESCE gives 0 when nothing has been weighed.
        const double weighed =
            sql("SELECT COALESCE(sum(p.peso), 0) FROM kaldo_pec.pesagem_desossa p"
                " JOIN kaldo_pcp.ordem_producao o USING (id_ordem_producao)"
                " WHERE o.id_tabela_pcp = 101")
                .toDouble();
        const int count = sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa p"
                              " JOIN kaldo_pcp.ordem_producao o USING (id_ordem_producao)"
                              " WHERE o.id_tabela_pcp = 101")
                              .toInt();
        EXPECT_DOUBLE_EQ(s.Q_Total.value(u"PESO_REGISTRADO_OP").toDouble(), weighed);
        EXPECT_EQ(s.Q_Total.value(u"QTDE_REGISTRADA_OP").toInt(), count);
        EXPECT_FALSE(s.pnlTotalOP->isHidden());
        EXPECT_FALSE(s.pnlTotalDIA->isHidden()) << "origin P shows the day";
        // The day counts every line's orders of origin P for the date.
        const double day = sql("SELECT COALESCE(sum(p.peso), 0) FROM kaldo_pec.pesagem_desossa p"
                               " JOIN kaldo_pcp.ordem_producao o USING (id_ordem_producao)"
                               " JOIN kaldo_pcp.tabela_pcp t USING (id_tabela_pcp)"
                               " WHERE t.origem = 'P' AND t.data_programacao = current_date")
                               .toDouble();
        EXPECT_DOUBLE_EQ(s.Q_Total.value(u"PESO_REGISTRADO_DIA").toDouble(), day);
    });
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            // Industrialised orders: the product alone, in its own unit.
            EXPECT_TRUE(s.pnlTotalOP->isHidden());
            EXPECT_TRUE(s.pnlTotalDIA->isHidden());
            EXPECT_FALSE(s.pnlTotalProduto->isHidden());
            // The label is found by its object name inside the panel, so renaming it in the form
            // breaks this lookup.
            const QString registered =
                s.pnlTotalProduto->findChild<QLabel*>(QStringLiteral("pnlTotalProduto_registrado"))
                    ->text();
            // Only the unit is checked, with its leading space; the amount depends on the demo
            // data.
            EXPECT_TRUE(registered.endsWith(QStringLiteral(" KG"))) << registered.toStdString();
        },
        2);
}

// After a weighing the order is marked in production once, while its product
// still has weight to produce; with nothing left to produce it stays as it is.
TEST_F(StationSetup, FirstRecordedWeighingMarksTheOrderInProduction) {
    // Reads the status from the table on each call, so the checks see what the station stored and
    // not what it remembers.
    const auto situacao = [this] {
        return sql("SELECT situacao FROM kaldo_pcp.ordem_producao WHERE id_ordem_producao = 1012")
            .toString();
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        // A product that is not on the OP table: nothing to produce for it.
        sql("UPDATE kaldo_pcp.ordem_producao SET situacao = 'X' WHERE id_ordem_producao = 1012");
        s.Edit3->setText(QStringLiteral("3001"));
        // Called directly, with no weight recorded: it refreshes Q_Total for the product in Edit3
        // and then decides whether to mark the order.
        s.estacao().TestaNumeracaoPecas();
        ASSERT_EQ(s.Q_Total.value(u"RESTANTES").toDouble(), 0);
        // The X was written after the station opened, so finding it again proves that the station
        // did not update the row.
        EXPECT_EQ(situacao(), QStringLiteral("X"));
        // The flag stays false when nothing was marked, which leaves the next product free to mark
        // the order.
        EXPECT_FALSE(s.state().AtualizouOrdem);

        // The order's own product, with weight still to produce.
        s.Edit3->setText(QStringLiteral("1010"));
        s.estacao().TestaNumeracaoPecas();
        ASSERT_GT(s.Q_Total.value(u"RESTANTES").toDouble(), 0);
        EXPECT_EQ(situacao(), QStringLiteral("P"));
        EXPECT_TRUE(s.state().AtualizouOrdem);

        // Once per station: set back, it is not marked again.
        sql("UPDATE kaldo_pcp.ordem_producao SET situacao = 'X' WHERE id_ordem_producao = 1012");
        // The product and its remaining weight are the same as before, so AtualizouOrdem is what
        // prevents a second update.
        s.estacao().TestaNumeracaoPecas();
        EXPECT_EQ(situacao(), QStringLiteral("X"));
    });
}

// The port is looked up in an INI file in the current directory. The first opening finds none and
// uses "PRN"; the second reads the port written in between.
TEST_F(StationSetup, PrinterPortOfTheStationAndTheBarcodeInputBox) {
    QTemporaryDir folder;
    // Kept so that the process can leave the temporary folder before it is deleted at the end of
    // the test.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    withStation(1011, [&](TF_PesagemDesossaDetalhe&) {
        ASSERT_NE(labels::F_PesagemQuarteioImpressora(), nullptr);
        EXPECT_EQ(labels::F_PesagemQuarteioImpressora()->porta(), QStringLiteral("PRN"))
            << "the printer screen's first";
    });
    {
        // The inner block matters: QSettings writes pending values when it is destroyed, so the
        // file is on disk before the station opens again.
        QSettings ini(QStringLiteral("PORTIMPRESSORA.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("F_PesagemDesossaDetalhe/PORTIMPRESSORA"),
                     QStringLiteral("/dev/usb/lp0"));
    }
    m_list.reset();
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        EXPECT_EQ(labels::F_PesagemQuarteioImpressora()->porta(), QStringLiteral("/dev/usb/lp0"));
        // Order 1011 is read from its labels: Shift+Ctrl+E asks for a code.
        ASSERT_EQ(s.formaEntrada(), TF_PesagemDesossaDetalhe::Leitor);
        // Also the index of the next dialog to appear, used below to read its caption and text.
        const qsizetype before = dialogs.shown().size();
        dialogs.answerWindow([](QDialog&) { return int(QDialog::Rejected); });
        // focusWidget() may be null here, and then the form itself receives the key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, Qt::Key_E,
                        Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_GT(dialogs.shown().size(), before);
        EXPECT_EQ(dialogs.shown().at(before).caption,
                  QStringLiteral("Entrada da Desossa - Código de Barras"));
        EXPECT_EQ(dialogs.shown().at(before).text, QStringLiteral("Código de Barras:"));
        EXPECT_EQ(dialogs.shown().size(), before + 1) << "cancelled: nothing read";
    });
    QDir::setCurrent(previous);
}

// Each case removes one connection setting and picks an entry mode that needs it; the message must
// name both the terminal and the missing setting.
TEST_F(StationSetup, EntryModeNamesTheMissingPortOrAddress) {
    const struct {
        // A piece of SQL placed after SET as it stands, so it may assign several columns.
        const char* item; // how the default scale is set up
        const char* padrao;
        const char* message;
    } cases[] = {
        {"comunicacao = 'S', porta = NULL", "B",
         "Terminal: DEMO-ESTACAO. É necessário configurar a porta da Balança em Parâmetros de "
         "Produção!!"},
        {"comunicacao = 'I', ip = NULL", "A",
         "Terminal: DEMO-ESTACAO. É necessário configurar o IP da Balança em Parâmetros de "
         "Produção!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(QString::fromUtf8(c.item)));
        // B and A both use the scale, so either mode is enough to have its connection checked at
        // opening.
        sql(QStringLiteral("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = '%1'"
                           " WHERE id_linha_producao = 1")
                .arg(QLatin1String(c.padrao)));
        m_list.reset();
        withStation(1012, [&](TF_PesagemDesossaDetalhe&) {
            // Searches among all messages, since the opening may show others too.
            EXPECT_TRUE(dialogs.texts().contains(QString::fromUtf8(c.message)))
                << dialogs.texts().join(u'|').toStdString();
        });
    }
    // A reader on a serial port needs its port.
    sql("UPDATE kaldo_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = NULL");
    // Mode L turns to the reader, so this message names the reader's port and not the scale's.
    sql("UPDATE kaldo_pcp.linha_producao SET forma_entrada_padrao = 'L'"
        " WHERE id_linha_producao = 1");
    m_list.reset();
    withStation(1012, [&](TF_PesagemDesossaDetalhe&) {
        EXPECT_TRUE(dialogs.texts().contains(
            QStringLiteral("Terminal: DEMO-ESTACAO. É necessário configurar a porta do Leitor em "
                           "Parâmetros de Produção!!")));
    });
}
