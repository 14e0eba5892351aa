// Label layouts of the demo plant rendered into printer text: the field
// expressions of record layouts, their lines, Unicode output, and template
// layouts with their checks; printed through a private spooler.
#include "labels/printing/LayoutEtiqueta.h"
#include "support/DbFixture.h"
#include "support/SpoolerDeTeste.h"

#include "db/Error.h"
#include "db/Query.h"

#include <gtest/gtest.h>

using namespace desossa;
using namespace desossa::labels;

// GoogleTest finds this by argument-dependent lookup on QString, so it has to stay in the global
// namespace. Moved into the unnamed namespace below, it would be missed and failed comparisons
// would lose their readable text.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// What kaldo.to_char writes is the plant's form of a number.
const QString kNls = QStringLiteral("'NLS_NUMERIC_CHARACTERS='',.'''");

// Fixture that writes layouts into the database and lets the code under test read them back. A
// test calls layout() for the header row, then campo() for each field of a record layout, in that
// order, because a record points at its layout's id. Template layouts need no fields. abre() and
// valor() run plain queries for the checks.
class Layouts : public test::DemoDbFixture {
protected:
    // A layout of the test: its data query, template (when a template
    // layout) and records of fields (record order, FIXO, fields).
    void layout(int id, const QString& sqlDados, bool modelo = false, const QString& zpl203 = {},
                const QString& zpl300 = {}) {
        // Only the 203 and 300 dpi templates are written. The 600 dpi one is left out, and the
        // error case with resolution 3 in TemplateLayouts depends on that.
        db::Query q(
            db(), QStringLiteral("INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao, sql, "
                                 "ativo, novo_layout, layout_etiqueta, layout_etiqueta_300dpi) "
                                 "VALUES (:id, 'teste', :sql, 1, :novo, :z1, :z2)"));
        q.bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("sql"), sqlDados)
            .bind(QStringLiteral("novo"), modelo ? 1 : 0)
            .bind(QStringLiteral("z1"), zpl203)
            .bind(QStringLiteral("z2"), zpl300)
            .exec();
    }
    void campo(int layout, int ordemRegistro, int fixo, int ordem, const QString& tipo,
               const QString& conteudo, const QString& formato = {}, int tamanho = 0,
               int elimina = 0) {
        // The record's id is derived, so that fields naming the same layout and record order meet
        // in one record: layout 90, order 2 gives 9002. Orders must stay below 100, or 90 with
        // order 100 would give 9100, the same id as layout 91 with order 0.
        const int registro = layout * 100 + ordemRegistro;
        // Each field tries to insert its record and a repeated one is skipped, so the first
        // campo() call for a record decides its fixo. A different fixo in a later call for the
        // same record has no effect.
        sql(QStringLiteral("INSERT INTO kaldo_ven.layout_exp_registro (id_layout_exp_registro, "
                           "id_layout_exp, ordem, fixo) VALUES (%1, %2, %3, %4) "
                           "ON CONFLICT DO NOTHING")
                .arg(registro)
                .arg(layout)
                .arg(ordemRegistro)
                .arg(fixo));
        db::Query q(
            db(), QStringLiteral("INSERT INTO kaldo_ven.layout_exp_campo (id_layout_exp_campo, "
                                 "id_layout_exp_registro, ordem, tipo, conteudo, formato, tamanho, "
                                 "elimina_espaco_vazio) VALUES (:id, :r, :o, :t, :c, :f, :n, :e)"));
        // A field without a format is stored as SQL NULL and not as an empty text. The id is
        // incremented before use, so the first field is 900001.
        q.bind(QStringLiteral("id"), ++m_campos)
            .bind(QStringLiteral("r"), registro)
            .bind(QStringLiteral("o"), ordem)
            .bind(QStringLiteral("t"), tipo)
            .bind(QStringLiteral("c"), conteudo)
            .bind(QStringLiteral("f"), formato.isEmpty() ? QVariant() : QVariant(formato))
            .bind(QStringLiteral("n"), tamanho)
            .bind(QStringLiteral("e"), elimina)
            .exec();
    }
    // The query comes back executed but with no row fetched. Callers keep it in a local variable
    // while they use its result().
    db::Query abre(const QString& sqlDados) {
        db::Query q(db(), sqlDados);
        q.exec();
        return q;
    }
    // GoogleTest builds a new fixture object for each test, so the numbering starts again in every
    // TEST_F.
    int m_campos = 900000;

    // First column of the first row as text. The marker for a query without rows keeps that case
    // apart from an empty value.
    QString valor(const QString& comando) {
        db::Query q(db(), comando);
        q.exec();
        return q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
    }
};

// Text of the Error that f throws, or a marker when it throws nothing, so a missing error fails
// the comparison instead of passing unnoticed. Exceptions of other types are not caught here and
// fail the test through GoogleTest.
QString erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.text();
    }
    return QStringLiteral("<nenhum erro>");
}

} // namespace

// The expression of each kind of field, and what it writes.
TEST_F(Layouts, FieldExpressions) {
    // One column for each kind the expressions tell apart: number, date, text, and a boolean as
    // the kind that is not supported. The quoted names keep their capitals in PostgreSQL, while
    // the unquoted minusculo is a lower-case name.
    const QString dados =
        QStringLiteral("SELECT CAST(1234.5 AS numeric) AS \"NUM\", DATE '2026-12-15' AS \"DAT\", "
                       "CAST('abc' AS varchar) AS \"TXT\", true AS \"SIM\", 'ok' AS minusculo");
    // Opened only for its column descriptions: montarCampoLayout chooses the expression by the
    // type of the column the field names.
    const db::Query aberta = abre(dados);
    // Numbers go through the kaldo schema's function with the separators as third argument, so
    // 1234.5 becomes 1.234,50. Dates use the plain TO_CHAR with two arguments.
    const QString num = QStringLiteral("kaldo.TO_CHAR(\"NUM\", 'FM9G990D00', ") + kNls + u')';
    const QString dat = QStringLiteral("TO_CHAR(\"DAT\" , 'DD/MM/YYYY')");
    // With fixo 1 a field is padded to tamanho, unless elimina 1 trims it instead: the 8
    // characters of 1.234,50 in a size of 10 gain two spaces. With fixo 0 tamanho is ignored and
    // elimina only adds the TRIM. The SQL is compared character by character, so the space in
    // "TRIM( " for numbers and dates with fixo 0 is part of the expectation, as is the one before
    // the comma in the date expression.
    const struct {
        int fixo;
        const char* tipo;
        const char* conteudo;
        const char* formato;
        int tamanho;
        int elimina;
        Variante variante;
        QString expressao; // empty: the field gives nothing
        const char* escreve;
    } cases[] = {
        {1, "F", "ab", "", 5, 0, Variante::Trabalho, "RPAD('ab', 5) AS X1", "ab   "},
        {1, "F", " ab ", "", 5, 1, Variante::Trabalho, "TRIM(' ab ') AS X1", "ab"},
        {1, "V", "NUM", "FM9G990D00", 10, 0, Variante::Trabalho,
         "RPAD(TRIM(" + num + "), 10) AS X1", "1.234,50  "},
        {1, "V", "NUM", "FM9G990D00", 10, 1, Variante::Trabalho, "TRIM(" + num + ") AS X1",
         "1.234,50"},
        {1, "V", "DAT", "DD/MM/YYYY", 12, 0, Variante::Trabalho, "RPAD(" + dat + ", 12) AS X1",
         "15/12/2026  "},
        {1, "V", "DAT", "DD/MM/YYYY", 12, 1, Variante::Trabalho, "TRIM(" + dat + ") AS X1",
         "15/12/2026"},
        {1, "V", "TXT", "", 5, 0, Variante::Trabalho, "RPAD(\"TXT\", 5) AS X1", "abc  "},
        {1, "V", "TXT", "", 5, 1, Variante::Trabalho, "TRIM(\"TXT\") AS X1", "abc"},
        {0, "F", "ab", "", 5, 0, Variante::Trabalho, "'ab' AS X1", "ab"},
        {0, "F", " ab", "", 5, 1, Variante::Trabalho, "TRIM(' ab') AS X1", "ab"},
        {0, "V", "NUM", "FM9G990D00", 5, 0, Variante::Trabalho, num + " AS X1", "1.234,50"},
        {0, "V", "NUM", "FM9G990D00", 5, 1, Variante::Trabalho, "TRIM( " + num + ") AS X1",
         "1.234,50"},
        {0, "V", "DAT", "DD/MM/YYYY", 5, 0, Variante::Trabalho, dat + " AS X1", "15/12/2026"},
        {0, "V", "DAT", "DD/MM/YYYY", 5, 1, Variante::Trabalho, "TRIM( " + dat + ") AS X1",
         "15/12/2026"},
        {0, "V", "TXT", "", 5, 0, Variante::Trabalho, "\"TXT\" AS X1", "abc"},
        {0, "V", "TXT", "", 5, 1, Variante::Trabalho, "TRIM(\"TXT\") AS X1", "abc"},
        // The station's direct labels always pad and know no Unicode field.
        {1, "V", "TXT", "", 5, 1, Variante::Estacao, "RPAD(\"TXT\", 5) AS X1", "abc  "},
        {0, "U", "TXT", "", 5, 0, Variante::Estacao, "'TXT' AS X1", "TXT"},
        // A column of another kind gives nothing; an unquoted column is found
        // by its name in the layout's letter case.
        {0, "V", "SIM", "", 5, 0, Variante::Trabalho, "", nullptr},
        {0, "V", "MINUSCULO", "", 5, 0, Variante::Trabalho, "\"minusculo\" AS X1", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.conteudo + " fixo " + std::to_string(c.fixo)
                     + " elimina " + std::to_string(c.elimina));
        CampoLayout campo;
        // The record order gives the column its name, here X1 in every case.
        campo.ordemRegistro = 1;
        campo.tipo = QString::fromLatin1(c.tipo);
        campo.conteudo = QString::fromLatin1(c.conteudo);
        campo.formato = QString::fromLatin1(c.formato);
        campo.tamanho = QString::number(c.tamanho);
        campo.eliminaEspacoVazio = c.elimina;
        campo.fixo = c.fixo;
        // Both are filled by reference. Starting from an empty selection is what makes the call
        // write the leading SELECT.
        QString selecao;
        bool unicode = false;
        montarCampoLayout(campo, aberta.result(), selecao, unicode, c.variante);
        // A field that gives nothing must leave the selection wholly empty, without even the word
        // SELECT. There is no SQL to run then, so the case ends here.
        if (c.expressao.isEmpty()) {
            EXPECT_TRUE(selecao.isEmpty()) << selecao.toStdString();
            continue;
        }
        EXPECT_EQ(selecao, QStringLiteral("SELECT ") + c.expressao);
        // The expression is also run over the same data as a subquery, which proves that it is
        // valid SQL and not just the expected text.
        EXPECT_EQ(valor(selecao + QStringLiteral(" FROM (") + dados + QStringLiteral(") D")),
                  QString::fromUtf8(c.escreve));
        // Holds for the station's U case too, which is written as a plain literal and must not
        // switch the output to Unicode.
        EXPECT_FALSE(unicode);
    }
}

// The records of a layout become lines: a record is the columns named by its
// order (X1, X1_1, ...), each line trimmed, every row of the data query in
// turn; a layout without fields writes an empty line a row.
TEST_F(Layouts, RecordsBecomeLines) {
    // X1_2 stands after X2 on purpose: a line ends when the record number changes between
    // neighbouring columns, so 'd' opens a third line instead of joining "a b". Trimming works on
    // the joined line, which keeps the space inside 'a ' + 'b' and drops the one before 'c'.
    const db::Query grupos =
        abre(QStringLiteral("SELECT 'a ' AS \"X1\", 'b' AS \"X1_1\", ' c' AS \"X2\", 'd' AS "
                            "\"X1_2\" FROM generate_series(1, 2)"));
    EXPECT_EQ(linhasDosRegistros(grupos.result()), (QStringList{"a b", "c", "d", "a b", "c", "d"}));

    // :N sets the number of rows, so each test call decides how often the records repeat.
    const QString dados = QStringLiteral("SELECT CAST(:CAIXA AS varchar) AS \"CAIXA\", "
                                         "CAST(12.5 AS numeric) AS \"PESO\" "
                                         "FROM generate_series(1, CAST(:N AS integer))");
    layout(90, dados);
    // Record 1 is padded: CX to 5, 001 to 8 and the bar to 3 characters. Joined, that is "CX   001
    // |  ", and the line's trimming removes the last two spaces.
    campo(90, 1, 1, 1, "F", "CX", {}, 5);
    campo(90, 1, 1, 2, "V", "CAIXA", {}, 8);
    campo(90, 1, 1, 3, "F", "|", {}, 3);
    // Record 2 has fixo 0, so nothing is padded: 12.5 with three decimals gives 12,500, and the
    // literals follow with their own leading spaces.
    campo(90, 2, 0, 1, "V", "PESO", "FM990D000");
    campo(90, 2, 0, 2, "F", " kg");
    // Two records of the same order write one line.
    campo(90, 2, 0, 3, "F", " !");
    const TextoLayout t = renderizaLayoutRegistro(
        db(), 90, dados, {{QStringLiteral("CAIXA"), QStringLiteral("001")}, {"N", 2}},
        Variante::Trabalho);
    EXPECT_FALSE(t.unicode);
    // The inner padding stays; the last field's disappears with the trimming.
    EXPECT_EQ(t.linhas,
              (QStringList{"CX   001     |", "12,500 kg !", "CX   001     |", "12,500 kg !"}));

    // Layout 91 gets no campo() call. Its three rows must still give three lines, not an empty
    // list.
    layout(91, dados);
    const TextoLayout vazio = renderizaLayoutRegistro(
        db(), 91, dados, {{QStringLiteral("CAIXA"), QStringLiteral("1")}, {"N", 3}},
        Variante::Estacao);
    EXPECT_EQ(vazio.linhas, (QStringList{"", "", ""}));
}

// A Unicode field makes the label job write one text of every value, its
// hexadecimal UTF-16 decoded.
TEST_F(Layouts, UnicodeOutput) {
    // "Ção 鶏" in UTF-16, little-endian, in hexadecimal.
    const QString texto = QStringLiteral("Ção 鶏");
    QString hex;
    // Low byte first, each byte as two digits filled with zero: the space U+0020 becomes 2000, Ç
    // U+00C7 becomes C700. Without the fill a code unit could have fewer than four digits and
    // shift the ones after it.
    for (const QChar ch : texto)
        hex += QStringLiteral("%1%2")
                   .arg(ch.unicode() & 0xff, 2, 16, QLatin1Char('0'))
                   .arg(ch.unicode() >> 8, 2, 16, QLatin1Char('0'))
                   .toUpper();
    const QString dados = QStringLiteral("SELECT CAST(:H AS varchar) AS \"NOME\", 'x' AS \"A\"");
    layout(92, dados);
    // Two records, of which only the first has a U field. One such field turns the whole output
    // into a single text, so the x of record 2 follows directly, with no line break between them.
    campo(92, 1, 0, 1, "F", "^FD");
    campo(92, 1, 0, 2, "U", "NOME");
    campo(92, 2, 0, 1, "V", "A");
    const TextoLayout t =
        renderizaLayoutRegistro(db(), 92, dados, {{QStringLiteral("H"), hex}}, Variante::Trabalho);
    EXPECT_TRUE(t.unicode);
    EXPECT_EQ(t.texto, QStringLiteral("^FD") + texto + u'x');
}

// Template layouts: placeholders found as written and replaced in any case,
// a label a row, and the layout's checks with their words.
TEST_F(Layouts, TemplateLayouts) {
    const QString dados = QStringLiteral(
        "SELECT 'CX' || n AS \"NUMERO_CAIXA\", 'x' AS \"PESO\", CAST(:HEX AS varchar) AS "
        "\"NOME\", DATE '2026-12-15' AS \"DATA\" FROM generate_series(1, CAST(:N AS integer)) n");
    // The upper-case <<NUMERO_CAIXA>> matches its column, and from then on the lower-case spelling
    // is replaced as well. PESO occurs only as <<peso>>, so it is not found and stays in the
    // label. The 300 dpi template differs in its text, to show which one was chosen.
    layout(93, dados, true,
           QStringLiteral("^XA<<NUMERO_CAIXA>>|<<numero_caixa>>|<<NUMERO_CAIXA>>|<<peso>>|"
                          "<<UNICODE NOME>>|<<DATA>>^XZ"),
           QStringLiteral("300:<<NUMERO_CAIXA>>"));
    TParametrosEtiquetaList p;
    // The names differ in case from :N and :HEX in the query and must still be matched. E700 is ç,
    // U+00E7 with its low byte first.
    p.Add({QStringLiteral("n"), 2, TipoDados::Integer});
    p.Add({QStringLiteral("Hex"), QStringLiteral("E700"), TipoDados::String});
    // The empty third argument leaves the layout's own query in use, and resolution 1 takes the
    // 203 dpi template. N is 2, hence two labels.
    const auto e = renderizaEtiquetaZPL(db(), p, {}, QStringLiteral("1"), 93, {});
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].texto, QStringLiteral("^XACX1|CX1|CX1|<<peso>>|ç|15/12/2026^XZ"));
    EXPECT_EQ(e[1].texto, QStringLiteral("^XACX2|CX2|CX2|<<peso>>|ç|15/12/2026^XZ"));
    EXPECT_TRUE(e[0].unicode);
    EXPECT_EQ(renderizaEtiquetaZPL(db(), p, {}, QStringLiteral("2"), 93, {})[1].texto,
              QStringLiteral("300:CX2"));
    // A replacement query, and one without rows: nothing to print.
    EXPECT_EQ(renderizaEtiquetaZPL(db(), p, QStringLiteral("SELECT 1 AS \"X\" WHERE false"),
                                   QStringLiteral("1"), 93, {})
                  .size(),
              0u);

    // A query of blanks only counts as empty. Layout 95 asks for a parameter that the list p does
    // not hold.
    layout(94, QStringLiteral("  "), true, QStringLiteral("^XA^XZ"));
    layout(95, QStringLiteral("SELECT 1 AS \"X\" WHERE CAST(:OUTRO AS integer) = 1"), true,
           QStringLiteral("^XA^XZ"));
    const struct {
        int id;
        const char* resolucao;
        const char* erro;
    } erros[] = {
        {999, "1", "Layout Etiqueta (999) não localizado. Por favor verifique."},
        {3, "1", "Layout Etiqueta (3) não localizado. Por favor verifique."}, // a record layout
        {94, "1", "O campo Comando SQL do Layout Etiqueta (94) está vazio. Por favor verifique."},
        {93, "3",
         "O campo Código ZPL 600 dpi do Layout Etiqueta (93) está vazio. Por favor "
         "verifique."},
        {95, "1",
         "Parâmetro (OUTRO) informado no SQL do Layout de Etiqueta (95) não previsto na "
         "Rotina de Impressão"},
    };
    for (const auto& c : erros) {
        EXPECT_EQ(erro([&] {
                      renderizaEtiquetaZPL(db(), p, {}, QString::fromLatin1(c.resolucao), c.id, {});
                  }),
                  QString::fromUtf8(c.erro))
            << c.id;
    }
    // The value cannot be converted to the declared type, and the message must name the parameter,
    // its value and the type's number, 3 for Integer.
    TParametrosEtiquetaList ruim;
    ruim.Add({QStringLiteral("N"), QStringLiteral("dois"), TipoDados::Integer});
    ruim.Add({QStringLiteral("HEX"), QString(), TipoDados::String});
    EXPECT_EQ(erro([&] { renderizaEtiquetaZPL(db(), ruim, {}, QStringLiteral("1"), 93, {}); }),
              QStringLiteral("Atenção Problemas no parâmetro N com valor dois e tipo de dados 3"));
}

// The demo's box layouts print for a box of the plant: the template through
// the spooler, marking the layout's use, with the station's resolution; the
// record layout's lines carry its numbers the plant's way.
TEST_F(Layouts, DemoBoxLabels) {
    // Taken from the demo data and not written here as a constant; the positive weight gives the
    // record layout a number to print.
    const QString caixa =
        sql("SELECT numero_caixa FROM kaldo_pcp.lote_entrada WHERE peso > 0 ORDER BY "
            "id_lote_entrada LIMIT 1")
            .toString();
    ASSERT_FALSE(caixa.isEmpty());
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    // The spooler has to be running before the label is printed, since the output is collected
    // from it afterwards.
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    TParametrosEtiquetaList p;
    p.Add({QStringLiteral("NUMERO_CAIXA"), caixa, TipoDados::String});
    ASSERT_TRUE(imprimirEtiquetaZPL(db(), p, QStringLiteral("GENERIC"), {}, {}, 2,
                                    QStringLiteral("DEMO-ESTACAO")));
    const QByteArray zpl = spooler.espera(QStringLiteral("Generic-Label"), 100);
    // ^CI28 selects UTF-8 in ZPL, which is why the box number is looked for as UTF-8 bytes.
    EXPECT_TRUE(zpl.startsWith("^XA^CI28^PW")) << zpl.constData();
    EXPECT_TRUE(zpl.contains("^FD" + caixa.toUtf8() + "^FS")) << zpl.constData();
    // A remaining << would be a placeholder that found no column.
    EXPECT_FALSE(zpl.contains("<<")) << zpl.constData();
    EXPECT_FALSE(
        sql("SELECT data_utilizacao FROM kaldo_ven.layout_exp WHERE id_layout_exp = 2").isNull());

    const QString dados =
        sql("SELECT sql FROM kaldo_ven.layout_exp WHERE id_layout_exp = 1").toString();
    const TextoLayout t = renderizaLayoutRegistro(
        db(), 1, dados, {{QStringLiteral("NUMERO_CAIXA"), caixa}}, Variante::Trabalho);
    // Stops the test on a wrong count, because the lines are then read by index, from zero: 5 is
    // the weight and 7 the bar code.
    ASSERT_EQ(t.linhas.size(), 10);
    // The expected weight is formatted by the database with the same function and separators. If
    // the box number occurs in several lots, the one with the highest id counts.
    const QString peso =
        sql(QStringLiteral("SELECT kaldo.to_char(peso, 'FM999G990D000', %1) FROM "
                           "kaldo_pcp.lote_entrada WHERE numero_caixa = '%2' ORDER BY "
                           "id_lote_entrada DESC LIMIT 1")
                .arg(kNls, caixa))
            .toString();
    // Guards the comparison itself: were the expected text written with a decimal point, a label
    // with the same mistake would still match it.
    EXPECT_TRUE(peso.contains(u',')) << peso.toStdString();
    EXPECT_TRUE(t.linhas[5].startsWith(QStringLiteral("^FO30,180^A0N,30,30^FDPeso liquido")
                                       + QStringLiteral(" ").repeated(0)))
        << t.linhas[5].toStdString();
    EXPECT_TRUE(t.linhas[5].contains(peso)) << t.linhas[5].toStdString();
    EXPECT_EQ(t.linhas[7],
              QStringLiteral("^FO30,280^BY3^BCN,120,Y,N,N^FD") + caixa + QStringLiteral("^FS"));
}

// Numbers written the plant's way (decimal comma, group point) with the
// number formats the layouts use, whatever the server's locale.
TEST_F(Layouts, NumbersThePlantsWay) {
    // Without FM the width is kept: 9990D00 has a place for the sign and four digits, so 12.5 gets
    // three spaces before 12,50. Decimals are rounded, 0.0005 giving 0,001, and text in double
    // quotes is copied as it stands.
    const struct {
        const char* valor;
        const char* formato;
        const char* escreve;
    } cases[] = {
        {"1234567.891", "FM999G999G990D000", "1.234.567,891"},
        {"12.5", "FM999G990D000", "12,500"},
        {"12.5", "9990D00", "   12,50"},
        {"-0.5", "FM990D0", "-0,5"},
        {"0.0005", "FM990D000", "0,001"},
        {"7", "0000", " 0007"},
        {"7", "FM99990", "7"},
        {"12.5", "FM9990.00", "12.50"}, // a format's own point is written as it is
        {"1234.5", "FM\"Dia \"9G990D00", "Dia 1.234,50"},
    };
    for (const auto& c : cases) {
        // The format goes inside an SQL literal, so its single quotes are doubled. kNls already
        // carries its own quotes and is inserted bare.
        EXPECT_EQ(
            sql(QStringLiteral("SELECT kaldo.to_char(CAST(%1 AS numeric), '%2', %3)")
                    .arg(QLatin1String(c.valor),
                         QString::fromUtf8(c.formato).replace(u'\'', QStringLiteral("''")), kNls))
                .toString(),
            QString::fromUtf8(c.escreve))
            << c.valor << " " << c.formato;
    }
    // A double precision argument is tried apart from the numeric ones above, as PostgreSQL picks
    // a function by its argument types.
    EXPECT_EQ(sql(QStringLiteral("SELECT kaldo.to_char(CAST(0.1 AS double precision), "
                                 "'FM0D000', %1)")
                      .arg(kNls))
                  .toString(),
              QStringLiteral("0,100"));
}

// A layout is kept on the connection once used; edited meanwhile (its query,
// template, records or fields), the next label is the edited one, and a
// layout removed is no longer found.
TEST_F(Layouts, EditedLayoutIsReadAgain) {
    const QString dados = QStringLiteral("SELECT 'A' AS \"V\", CAST(:N AS varchar) AS \"N\"");
    layout(95, dados);
    campo(95, 1, 0, 1, "F", "um ");
    campo(95, 1, 0, 2, "V", "V");
    // This overload takes no query and uses the one stored with the layout, so an edit to that
    // column shows in the result.
    const auto registro = [&] {
        return renderizaLayoutRegistro(db(), 95, {{QStringLiteral("N"), 1}}, Variante::Estacao)
            .linhas.join(u'|');
    };
    EXPECT_EQ(registro(), QStringLiteral("um A"));
    // The repeated call exercises the kept layout, which must give the same line as the first
    // reading.
    EXPECT_EQ(registro(), QStringLiteral("um A"));
    // Each step changes one table only, so a change must be noticed wherever it happens: here just
    // a field row, with the layout and its record untouched.
    sql("UPDATE kaldo_ven.layout_exp_campo SET conteudo = 'dois ' WHERE conteudo = 'um '");
    EXPECT_EQ(registro(), QStringLiteral("dois A"));
    // Adds a new record as well as its field, which appears as a second line.
    campo(95, 2, 0, 1, "V", "N");
    EXPECT_EQ(registro(), QStringLiteral("dois A|1"));
    // The new query has no :N, though registro() goes on passing it; a parameter the query does
    // not use must be accepted. The literal "dois " comes from the field and stays.
    sql("UPDATE kaldo_ven.layout_exp SET sql = 'SELECT ''B'' AS \"V\", ''7'' AS \"N\"'"
        " WHERE id_layout_exp = 95");
    EXPECT_EQ(registro(), QStringLiteral("dois B|7"));

    layout(96, QStringLiteral("SELECT CAST(:X AS varchar) AS \"X\""), true,
           QStringLiteral("^XA<<X>>^XZ"));
    TParametrosEtiquetaList p;
    p.Add({QStringLiteral("X"), QStringLiteral("1"), TipoDados::String});
    const auto modelo = [&] {
        return renderizaEtiquetaZPL(db(), p, {}, QStringLiteral("1"), 96, {}).at(0).texto;
    };
    EXPECT_EQ(modelo(), QStringLiteral("^XA1^XZ"));
    EXPECT_EQ(modelo(), QStringLiteral("^XA1^XZ"));
    sql("UPDATE kaldo_ven.layout_exp SET layout_etiqueta = '^XA[<<X>>]^XZ' WHERE id_layout_exp = "
        "96");
    EXPECT_EQ(modelo(), QStringLiteral("^XA[1]^XZ"));
    // :Y is not in p, so the error proves that the parameters were taken from the edited query and
    // not from the kept one.
    sql("UPDATE kaldo_ven.layout_exp SET sql = 'SELECT CAST(:Y AS varchar) AS \"X\"'"
        " WHERE id_layout_exp = 96");
    EXPECT_EQ(erro(modelo), QStringLiteral("Parâmetro (Y) informado no SQL do Layout de Etiqueta "
                                           "(96) não previsto na Rotina de Impressão"));
    // A template layout has no record or field rows here, so deleting the header is enough. The
    // next call must fail instead of printing from the kept copy.
    sql("DELETE FROM kaldo_ven.layout_exp WHERE id_layout_exp = 96");
    EXPECT_EQ(erro(modelo),
              QStringLiteral("Layout Etiqueta (96) não localizado. Por favor verifique."));
}
