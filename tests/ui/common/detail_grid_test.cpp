/*
 * Exercises the save, cancel, close and delete paths of an editing screen against a real
 * PostgreSQL table. A test first queues what the operator will do in ScriptedDialogs, then calls
 * the screen's method, which runs the queued function while the window is up. The outcome is then
 * read from the table by SQL, from the dataset and from the transaction state. Queuing has to come
 * first, because a window without a queued function is rejected at once.
 */
#include "db/Dataset.h"
#include "db/Error.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/TF_DetailGrid5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace desossa;

namespace {

// A small editing screen: one edit bound by hand to the "nome" field.
class EditaCorte : public ui::TF_DetailGrid5 {
public:
    EditaCorte() {
        nome->setObjectName(QStringLiteral("edtNome"));
        grid->setObjectName(QStringLiteral("grdItens"));
        // Narrower than the default of QTableView, so the read-only test can tell that the screen
        // gave back this very setting and not a standard one.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        body()->addWidget(nome);
        body()->addWidget(grid);
        // editingFinished also fires when the edit merely loses the focus, which can happen after
        // a save has put the dataset back in Browse. The guard keeps such a late signal from
        // writing to a record that is not being edited.
        connect(nome, &QLineEdit::editingFinished, this, [this] {
            if (table() && table()->state() != db::Dataset::State::Browse)
                table()->setValue(u"nome", nome->text());
        });
    }
    QLineEdit* nome = new QLineEdit(this);
    QTableView* grid = new QTableView(this);
    int commits = 0;

protected:
    // Counted so that tests can tell a single commit from none or from a repeated one.
    void OnCommit(bool) override { ++commits; }
};

} // namespace

class DetailGridTest : public test::DbFixture {
protected:
    void SetUp() override {
        sql("CREATE TABLE corte (id integer PRIMARY KEY, nome varchar(40) NOT NULL)");
        sql("INSERT INTO corte VALUES (1, 'Paleta')");
        table.setSql(QStringLiteral("SELECT id, nome FROM corte ORDER BY id"));
        table.setUpdateStatements(
            {QStringLiteral("INSERT INTO corte VALUES (:ID, :NOME)"),
             QStringLiteral("UPDATE corte SET nome = :NOME WHERE id = :OLD_ID"),
             QStringLiteral("DELETE FROM corte WHERE id = :OLD_ID")});
        table.open();
    }
    // Built together with the fixture, before SetUp() has created the table, so it gets only the
    // database here and is opened as the last step of SetUp().
    db::Dataset table{db()};
};

TEST_F(DetailGridTest, EditSavesInATransactionAndCloses) {
    test::ScriptedDialogs dialogs;
    EditaCorte screen;
    dialogs.answerWindow([&](QDialog& w) {
        screen.nome->setFocus();
        QTest::keyClicks(screen.nome, "Paleta sem osso");
        // The typed text is still pending here, as neither Enter nor a change of focus has come.
        // The save has to bring it into the dataset first, or the row would keep its old name.
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        return w.result();
    });
    EXPECT_EQ(screen.AlteraRegistro(table), ui::mrOk);
    EXPECT_EQ(sql("SELECT nome FROM corte WHERE id = 1").toString(),
              QStringLiteral("Paleta sem osso"));
    EXPECT_EQ(screen.commits, 1);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_FALSE(table.hasCachedUpdates());
}

TEST_F(DetailGridTest, WithoutUpdateRightOnlySairIsUsable) {
    // Only no_update is set. The right to insert remains, yet the buttons for new records have to
    // be off as well: the list expected below holds B_Sair alone.
    sql("INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete) "
        "VALUES (session_user, 0, 1, 0)");
    test::ScriptedDialogs dialogs;
    EditaCorte screen;
    QStringList enabled;
    int gridTriggers = -1;
    // Opened read-only twice, as an operator looking at two records does.
    for (int opening = 0; opening < 2; ++opening) {
        enabled.clear();
        dialogs.answerWindow([&](QDialog& w) {
            for (QPushButton* b : w.findChildren<QPushButton*>()) {
                if (b->isEnabled())
                    enabled.append(b->objectName());
            }
            gridTriggers = int(screen.grid->editTriggers());
            w.findChild<QPushButton*>("B_Sair")->click();
            return w.result();
        });
        screen.AlteraRegistro(table);
        EXPECT_TRUE(screen.NO_UPDATE);
        EXPECT_FALSE(screen.NO_INSERT);
        EXPECT_EQ(enabled, QStringList{"B_Sair"});
        EXPECT_EQ(gridTriggers, int(QAbstractItemView::NoEditTriggers));
        EXPECT_EQ(table.state(), db::Dataset::State::Browse); // the pending edit was cancelled
        // Nothing could be changed, so closing must not ask whether to save.
        EXPECT_TRUE(dialogs.texts().filter("Dados alterados").isEmpty());
    }

    // The next new record gets the buttons back.
    sql("DELETE FROM kaldo.usuario_permissao");
    // The same screen object is used again, so this shows that a read-only opening leaves no
    // lasting mark on the buttons or on the grid's edit triggers.
    dialogs.answerWindow([&](QDialog& w) {
        EXPECT_TRUE(w.findChild<QPushButton*>("B_Grava")->isEnabled());
        EXPECT_TRUE(w.findChild<QPushButton*>("B_Novo")->isEnabled());
        EXPECT_TRUE(w.findChild<QPushButton*>("B_Cancela")->isEnabled());
        EXPECT_EQ(screen.grid->editTriggers(), QAbstractItemView::DoubleClicked);
        return int(QDialog::Rejected);
    });
    screen.NovoRegistro(table);
}

TEST_F(DetailGridTest, FailingSaveIsRolledBackAndTheRecordStaysInEdit) {
    test::ScriptedDialogs dialogs;
    EditaCorte screen;
    bool stillEditing = false;
    dialogs.answerWindow([&](QDialog& w) {
        // Row 1 was inserted by SetUp(), so the server refuses the new record through corte_pkey.
        table.setValue(u"id", 1); // duplicate key
        table.setValue(u"nome", QStringLiteral("Acém"));
        w.findChild<QPushButton*>("B_Grava")->click();
        // Read at this point because exec() hides the window as soon as this function returns.
        stillEditing = w.isVisible();
        // Queued after the failed save, so that no box raised by B_Grava can use it up.
        dialogs.answer(ui::No); // "Dados alterados": throw the changes away
        w.findChild<QPushButton*>("B_Sair")->click();
        return w.result();
    });
    screen.NovoRegistro(table);
    EXPECT_TRUE(stillEditing);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sql("SELECT count(*) FROM corte").toInt(), 1);
    // exec() records the window before driving it: entry 0 is the screen, 1 the server's error and
    // 2 the question asked on closing.
    ASSERT_GE(dialogs.shown().size(), 3);
    EXPECT_TRUE(dialogs.shown().at(1).text.contains(QStringLiteral("corte_pkey")))
        << dialogs.shown().at(1).text.toStdString();
    EXPECT_EQ(dialogs.shown().at(2).text,
              QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(dialogs.shown().at(2).buttons, ui::Yes | ui::No | ui::Cancel);
    // The rejected record has to leave the dataset too, so only the original row remains.
    EXPECT_EQ(table.rowCount(), 1);
}

TEST_F(DetailGridTest, CloseWithChangesAsksAndCancelKeepsTheScreen) {
    test::ScriptedDialogs dialogs;
    EditaCorte screen;
    bool visibleAfterCancel = false;
    dialogs.answerWindow([&](QDialog& w) {
        // Written straight to the dataset, so it counts as a change although nothing was typed in
        // the edit.
        table.setValue(u"nome", QStringLiteral("Peito"));
        dialogs.answer(ui::Cancel);
        w.close();
        visibleAfterCancel = w.isVisible();
        // The first close() used up Cancel and was refused. This answer serves the second one,
        // which saves, so the question appears twice in all.
        dialogs.answer(ui::Yes);
        w.close();
        return int(QDialog::Accepted);
    });
    screen.AlteraRegistro(table);
    EXPECT_TRUE(visibleAfterCancel);
    EXPECT_EQ(dialogs.texts().filter(QStringLiteral("Dados alterados")).size(), 2);
    EXPECT_EQ(sql("SELECT nome FROM corte WHERE id = 1").toString(), QStringLiteral("Peito"));
}

TEST_F(DetailGridTest, DeleteAsksAndFailureRestoresTheRows) {
    // The foreign key makes the server refuse to delete row 1 for as long as uso refers to it.
    sql("CREATE TABLE uso (id integer REFERENCES corte (id))");
    sql("INSERT INTO uso VALUES (1)");
    test::ScriptedDialogs dialogs;
    EditaCorte screen;
    dialogs.answer(ui::No);
    EXPECT_FALSE(screen.ExcluiRegistro(table, true, false));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Deseja excluir registro?"));
    // The refusal reaches the caller as an exception. By then the row must be back in the dataset
    // and the transaction ended, so that the same delete can succeed once uso is empty.
    EXPECT_THROW(screen.ExcluiRegistro(table, false, true), DatabaseError);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_FALSE(db().inTransaction());
    sql("DELETE FROM uso");
    EXPECT_TRUE(screen.ExcluiRegistro(table, false, true));
    EXPECT_EQ(sql("SELECT count(*) FROM corte").toInt(), 0);
    // Of the three calls, the declined and the failed one must not count as commits.
    EXPECT_EQ(screen.commits, 1);
}
