/*
 * Checks the search screen against real tables, from the statement text it builds to the value it
 * hands back. MarkedStatement is tested alone first; the fixture then creates the corte table and
 * offers search(), which plays one search on an open screen, and expectCases(), which runs a table
 * of them. A search that leaves one row closes the screen with that row's value, while another
 * count leaves it waiting, so each case expects either a value or a number of rows. The remaining
 * tests script the screen directly for opening, sorting and a refused word.
 */
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/GridStyles.h"
#include "ui/common/MarkedStatement.h"
#include "ui/common/TF_PesquisaGlobal5.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace desossa;
using ui::TF_PesquisaGlobal5;

TEST(MarkedStatement, FilterAndSortKeepOneLineEach) {
    // Wrapping makes the query a subquery, so a filter or sort can be added outside it without
    // parsing the query itself. The two comment lines are the markers that show where each clause
    // goes.
    ui::MarkedStatement s = ui::MarkedStatement::wrap(QStringLiteral("select 1 a"));
    EXPECT_EQ(s.lines(), (QStringList{"SELECT * FROM (", "select 1 a", ") PESQUISA",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    s.setFilter(QStringLiteral("WHERE a = 1"));
    // Setting a filter again replaces the line after its marker; a second WHERE line would make
    // the statement invalid.
    s.setFilter(QStringLiteral("WHERE a = 2"));
    s.setOrderBy(QStringLiteral("a"));
    // A column name may contain a quote. It is doubled inside the quoted identifier, so b"c
    // becomes "b""c" and cannot end the name early.
    s.setOrderBy(QStringLiteral("b\"c"));
    EXPECT_EQ(s.text().count(QStringLiteral("WHERE a")), 1);
    // mid(3) skips the three lines of the wrapped query, leaving the markers and their clauses.
    EXPECT_EQ(s.lines().mid(3), (QStringList{"/* Clausula WHERE */", "WHERE a = 2",
                                             "/* Clausula ORDER BY */", "ORDER BY \"b\"\"c\""}));

    // Built from lines without markers and without wrapping: setting the sort adds both markers,
    // and the unused filter marker stays empty.
    ui::MarkedStatement plain(QStringList{"select x from t"});
    plain.setOrderBy(QStringLiteral("x"));
    EXPECT_EQ(plain.lines(), (QStringList{"select x from t", "/* Clausula WHERE */",
                                          "/* Clausula ORDER BY */", "ORDER BY \"x\""}));
}

class SearchScreenTest : public test::DbFixture {
protected:
    void SetUp() override {
        // The rows are picked to tell the searches apart: Paleta and paleta fina differ in case,
        // and codes 2, 12 and 22 separate a text prefix from a numeric comparison.
        sql("CREATE TABLE corte (codigo integer, descricao varchar(40), marca varchar(10))");
        sql("INSERT INTO corte VALUES (1, 'Paleta', 'a'), (2, 'Acém', 'b'), (3, 'Peito', 'c'),"
            " (12, 'paleta fina', 'd'), (22, 'COSTELA', 'e')");
    }

    struct Search {
        QString field;
        QString op;
        const char* caseButton;
        QString word;
    };
    // Types the search like an operator and presses F3; returns the value
    // accepted, or the rows left when the screen waits.
    QVariant
    search(const Search& s, int* rowsLeft,
           const QString& statement = QStringLiteral("select codigo, descricao from corte"),
           QStringList* messages = nullptr) {
        test::ScriptedDialogs dialogs;
        dialogs.answerWindow([&](QDialog& w) {
            auto* field = w.findChild<QComboBox*>("ComboBox1");
            // findText() gives -1 for an unknown entry, which would clear the selection, so the
            // case tables must use the names as the box shows them: DESCRICAO, not descricao.
            field->setCurrentIndex(field->findText(s.field));
            auto* op = w.findChild<QComboBox*>("ComboBox2");
            op->setCurrentIndex(op->findText(s.op));
            w.findChild<QRadioButton*>(s.caseButton)->setChecked(true);
            QTest::keyClicks(w.findChild<QLineEdit*>("Word_Search"), s.word);
            QTest::keyClick(&w, Qt::Key_F3);
            // Accepted already at this point means the search closed the screen by itself.
            // rowsLeft is then left untouched and keeps the caller's -1.
            if (w.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            *rowsLeft = w.findChild<QTableView*>("DBGrid1")->model()->rowCount();
            return int(QDialog::Rejected);
        });
        TF_PesquisaGlobal5 screen(nullptr, QStringLiteral("Test_Base"));
        // The last argument is the column whose value is returned, counted from 1: here the first
        // column of the statement, and in other tests 2 gives descricao.
        const QVariant value = screen.Open(statement, {}, 1);
        if (messages)
            *messages = dialogs.texts().mid(1); // what the screen said besides itself
        return value;
    }

    struct Case {
        Search search;
        // An invalid QVariant, written {} in the tables, means that no row is taken and rowsLeft
        // is compared instead. When a value is given, rowsLeft is ignored.
        QVariant accepted;             // the one row taken at once
        int rowsLeft;                  // otherwise, rows the screen waits on
        const char* message = nullptr; // what the screen says about the word
    };
    void expectCases(const QString& statement, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            int rowsLeft = -1;
            QStringList messages;
            const QVariant value = search(c.search, &rowsLeft, statement, &messages);
            // Names the failing row of the table, for instance "DESCRICAO Iniciado RadioMaiuscula
            // [pa]", since all cases share the same expectations.
            const std::string what = (c.search.field + " " + c.search.op + " " + c.search.caseButton
                                      + " [" + c.search.word + "]")
                                         .toStdString();
            if (c.accepted.isValid()) {
                EXPECT_EQ(value.toInt(), c.accepted.toInt()) << what;
            } else {
                EXPECT_TRUE(value.isNull()) << what;
                EXPECT_EQ(rowsLeft, c.rowsLeft) << what;
            }
            // Compared for every case, so an unexpected message fails too, not just a missing one.
            EXPECT_EQ(messages,
                      c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
                << what;
        }
    }
};

TEST_F(SearchScreenTest, FilterByOperatorAndCase) {
    // Examples: "pa" with RadioMaiuscula ignores case and leaves Paleta and paleta fina, but with
    // RadioIdentico only code 12. " Peito " is found despite its blanks. CODIGO "> 10" compares
    // numbers and leaves 12 and 22; compared as text, 2 and 3 would pass as well. "%" and "_" are
    // plain characters here, so they find nothing instead of matching like wildcards.
    expectCases(QStringLiteral("select codigo, descricao from corte"),
                {
                    {{"DESCRICAO", "Iniciado", "RadioMaiuscula", "pa"}, {}, 2},
                    {{"DESCRICAO", "Contendo", "RadioMaiuscula", "et"}, {}, 2},
                    {{"DESCRICAO", "Finalizado", "RadioMinuscula", "FINA"}, 12, 0},
                    {{"DESCRICAO", "Iniciado", "RadioIdentico", "pa"}, 12, 0},
                    {{"DESCRICAO", "=", "RadioIdentico", " Peito "}, 3, 0},
                    {{"DESCRICAO", "<>", "RadioMaiuscula", "nada"}, {}, 5},
                    {{"DESCRICAO", "Contendo", "RadioIdentico", "x'; drop table corte; --"}, {}, 0},
                    {{"CODIGO", "=", "RadioIdentico", "22"}, 22, 0},
                    {{"CODIGO", "Iniciado", "RadioMaiuscula", "2"}, {}, 2},
                    {{"CODIGO", ">", "RadioIdentico", "10"}, {}, 2},
                    {{"CODIGO", "Contendo", "RadioIdentico", "%"}, {}, 0}, // no wildcard of its own
                    {{"DESCRICAO", "Iniciado", "RadioMaiuscula", "_aleta"}, {}, 0},
                });
    // The word with the quote and the drop command was searched as text: the table still exists
    // with its five rows.
    EXPECT_EQ(sql("SELECT count(*) FROM corte").toInt(), 5);
}

// Dates and numbers are searched in the forms the grid shows and operators
// type: the short date format and the decimal comma, never the server's own
// text forms or date style.
TEST_F(SearchScreenTest, DatesAndNumbersInTheFormsOperatorsType) {
    sql("CREATE TABLE pesagem (id integer, peso numeric(15,3), abate date, registro "
        "timestamp(0))");
    // Rows 1 and 2 hold mirrored dates, 1 May and 5 January, so a swap of day and month finds the
    // wrong row instead of none.
    sql("INSERT INTO pesagem VALUES"
        " (1, 1234.5, '2024-05-01', '2024-05-01 08:30:00'),"
        " (2, 12.345, '2024-01-05', '2024-01-05 17:00:00'),"
        " (3, 100000, '2023-12-31', '2023-12-31 23:59:59'),"
        " (4, 0.5, '2024-05-10', '2024-05-10 06:00:00')");
    // Under MDY the server would read 01/05/2024 as 5 January and return row 2; the cases below
    // expect row 1.
    sql("SET DateStyle = 'ISO, MDY'"); // the server's default reading of 01/05
    // Text operators work on the displayed form: ",34" finds 12,345 and "/05/" finds the two May
    // dates. A timestamp compared with a bare date covers the whole day, so 01/05/2024 finds the
    // 08:30 record, while a full time must match exactly. A two-digit year works too: ">=
    // 01/05/24" leaves rows 1 and 4. Words that are no number or no real date, such as 31/02/2024,
    // leave all four rows in place and bring the message.
    expectCases(
        QStringLiteral("select id, peso, abate, registro from pesagem"),
        {
            {{"PESO", "=", "RadioMaiuscula", "1234,5"}, 1, 0},
            {{"PESO", "=", "RadioIdentico", "1.234,5"}, 1, 0},
            {{"PESO", ">", "RadioMaiuscula", "1000"}, {}, 2},
            {{"PESO", "<=", "RadioMaiuscula", "12,345"}, {}, 2},
            {{"PESO", "<>", "RadioMaiuscula", "0,5"}, {}, 3},
            {{"PESO", "Iniciado", "RadioMaiuscula", "1234,5"}, 1, 0},
            {{"PESO", "Contendo", "RadioIdentico", ",34"}, 2, 0},
            {{"PESO", "Finalizado", "RadioMinuscula", "000"}, 3, 0},
            {{"PESO", "=", "RadioMaiuscula", "doze"}, {}, 4, "\"doze\" não é um número válido."},
            {{"ABATE", "=", "RadioMaiuscula", "01/05/2024"}, 1, 0},
            {{"ABATE", "=", "RadioIdentico", "05/01/2024"}, 2, 0},
            {{"ABATE", "Iniciado", "RadioMaiuscula", "01/05"}, 1, 0},
            {{"ABATE", "Contendo", "RadioMaiuscula", "/05/"}, {}, 2},
            {{"ABATE", ">=", "RadioMaiuscula", "01/05/24"}, {}, 2},
            {{"ABATE", "<", "RadioMaiuscula", "01/01/2024"}, 3, 0},
            {{"ABATE", "=", "RadioMaiuscula", "31/02/2024"},
             {},
             4,
             "\"31/02/2024\" não é uma data válida (dd/mm/aaaa)."},
            {{"REGISTRO", "=", "RadioMaiuscula", "01/05/2024"}, 1, 0},
            {{"REGISTRO", "=", "RadioMaiuscula", "31/12/2023 23:59:59"}, 3, 0},
            {{"REGISTRO", "Iniciado", "RadioIdentico", "05/01/2024 17"}, 2, 0},
            {{"REGISTRO", ">", "RadioMaiuscula", "01/05/2024 08:00"}, {}, 2},
        });
}

TEST_F(SearchScreenTest, OpensWithDefaultsAndHidesRowId) {
    test::ScriptedDialogs dialogs;
    QStringList fields;
    bool rowIdHidden = false;
    QString op;
    dialogs.answerWindow([&](QDialog& w) {
        auto* field = w.findChild<QComboBox*>("ComboBox1");
        for (int i = 0; i < field->count(); ++i)
            fields.append(field->itemText(i));
        EXPECT_EQ(field->currentText(), QStringLiteral("DESCRICAO"));
        op = w.findChild<QComboBox*>("ComboBox2")->currentText();
        // Column 2, counted from 0, is the one aliased ROWID. It is hidden in the grid and also
        // missing from the list of search fields.
        rowIdHidden = w.findChild<QTableView*>("DBGrid1")->isColumnHidden(2);
        EXPECT_EQ(w.findChild<QTableView*>("DBGrid1")->font(),
                  ui::GridStyles::contentFont(ui::GridStyles::Sheet::Default));
        EXPECT_TRUE(w.findChild<QTableView*>("DBGrid1")->horizontalHeader()->font().bold());
        // Checked before a word is typed: the search button starts disabled.
        EXPECT_FALSE(w.findChild<QPushButton*>("B_Localiza")->isEnabled());
        QTest::keyClick(&w, Qt::Key_Return); // OK on the first row
        return w.result();
    });
    TF_PesquisaGlobal5 screen(nullptr, QStringLiteral("Test_Base"));
    // The bound MIN of 2 leaves codes 3, 12 and 22. Sorted by descricao, COSTELA comes first, so
    // accepting the first row returns it.
    const QVariant value = screen.Open(
        QStringLiteral("select codigo, descricao, marca \"ROWID\" from corte where codigo > :MIN"),
        {{QStringLiteral("MIN"), 2}}, 2, QStringLiteral("descricao"),
        TF_PesquisaGlobal5::Style::WordSearch, 3, 2);
    EXPECT_EQ(fields, (QStringList{"CODIGO", "DESCRICAO"}));
    EXPECT_TRUE(rowIdHidden);
    EXPECT_EQ(op, QStringLiteral("Contendo"));
    EXPECT_EQ(value.toString(), QStringLiteral("COSTELA")); // sorted by descricao
}

TEST_F(SearchScreenTest, TitleClickResortsWithOneSortLine) {
    test::ScriptedDialogs dialogs;
    QStringList firstCodes;
    QString statement;
    dialogs.answerWindow([&](QDialog& w) {
        // The cast holds because the window this lambda receives is the TF_PesquisaGlobal5 opened
        // below; it gives access to statement().
        auto& screen = static_cast<TF_PesquisaGlobal5&>(w);
        auto* grid = w.findChild<QTableView*>("DBGrid1");
        QHeaderView* header = grid->horizontalHeader();
        // The second click on column 1 must neither reverse the order nor add another sort line.
        // The click on column 0 then has to replace the sort by name.
        for (int column : {1, 1, 0}) {
            emit header->sectionClicked(column);
            // The model is fetched from the grid on each pass, so the check still holds if sorting
            // gives the grid a new one.
            firstCodes.append(grid->model()->index(0, 0).data().toString());
        }
        statement = screen.statement().text();
        w.findChild<QPushButton*>("B_Cancela")->click();
        return w.result();
    });
    TF_PesquisaGlobal5 screen(nullptr, QStringLiteral("Test_Base"));
    // Cancelling yields a null value, which is how a caller tells it from a chosen row.
    EXPECT_TRUE(screen.Open(QStringLiteral("select codigo, descricao from corte"), {}, 1).isNull());
    EXPECT_EQ(firstCodes, (QStringList{"2", "2", "1"})); // Acém first by name, 1 first by code
    // The quote in the pattern keeps the marker comment, which also contains ORDER BY, out of the
    // count.
    EXPECT_EQ(statement.count(QStringLiteral("ORDER BY \"")), 1);
    EXPECT_TRUE(statement.endsWith(QStringLiteral("ORDER BY \"codigo\"")));
}

// A word that is not a number is refused with a clear message before anything
// runs; the screen stays as it was and the next word works.
TEST_F(SearchScreenTest, BadWordIsRefusedClearlyAndTheScreenStaysUsable) {
    test::ScriptedDialogs dialogs;
    int rowsAfterRefusal = -1;
    dialogs.answerWindow([&](QDialog& w) {
        auto* field = w.findChild<QComboBox*>("ComboBox1");
        field->setCurrentIndex(field->findText("CODIGO"));
        auto* op = w.findChild<QComboBox*>("ComboBox2");
        op->setCurrentIndex(op->findText("="));
        w.findChild<QRadioButton*>("RadioIdentico")->setChecked(true);
        auto* word = w.findChild<QLineEdit*>("Word_Search");
        QTest::keyClicks(word, "abc"); // not a number
        w.findChild<QPushButton*>("B_Localiza")->click();
        // Read between the two searches, because the second one closes the screen.
        rowsAfterRefusal = w.findChild<QTableView*>("DBGrid1")->model()->rowCount();
        // setText() replaces the refused word; typing again would append to it and give "abc1".
        word->setText("1");
        w.findChild<QPushButton*>("B_Localiza")->click();
        return w.result();
    });
    TF_PesquisaGlobal5 screen(nullptr, QStringLiteral("Test_Base"));
    const QVariant value =
        screen.Open(QStringLiteral("select codigo, descricao from corte"), {}, 2);
    // The first entry is the screen and the second the refusal, so the valid word brought no
    // further message.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("\"abc\" não é um número válido."));
    // All five rows are still there: the refused word did not filter or empty the grid.
    EXPECT_EQ(rowsAfterRefusal, 5);
    EXPECT_EQ(value.toString(), QStringLiteral("Paleta"));
}
