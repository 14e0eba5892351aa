// The weighing report of an order line, printed through the test run's own
// spooler and read back from the PDF it delivered: analytic and synthetic,
// with and without the quality break; an order line without weighings; the
// statements it runs whatever the number of weighings; the list's "&Imprime";
// the export to a spreadsheet and to PDF; the inconsistency list's print.
#include "production/StationFixture.h"

#include "reports/RelatorioPesagens.h"
#include "reports/TF_PesagemDesossaImpressao.h"
#include "reports/TF_Preview.h"
#include "reports/TF_ProcessarContabilizacaoInconsistencia.h"
#include "support/SpoolerDeTeste.h"
#include "ui/common/RadioGroup.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace desossa;
using reports::TF_PesagemDesossaImpressao;

namespace {

// Runs a command-line tool found on the PATH and gives back what it wrote to standard output, read
// as UTF-8. A tool that is missing or fails to start gives an empty text rather than an error, so
// callers notice it only through their own checks on the text. The wait ends after 20 seconds at
// the latest.
QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(programa), argumentos);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext is given a file here, so the bytes go to a temporary one first. The folder is removed
// when this function returns, by which time executa has already collected the text.
QString textoDoPdf(const QByteArray& pdf) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    // Closing flushes the buffered bytes; the other process would otherwise read a file that is
    // still short.
    f.close();
    return executa(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

// The line of the text holding `marca`, its words separated by one space.
QString linha(const QString& texto, const QString& marca) {
    // Takes the first line that matches, so a mark that occurs several times, such as "Total da
    // Espécie:", finds the topmost one. The -layout option pads columns with runs of spaces;
    // simplifying the line lets a mark or an expected text span columns with single spaces.
    for (const QString& l : texto.split(u'\n'))
        if (l.simplified().contains(marca))
            return l.simplified();
    // No line holds the mark: looking for a non-empty text in this result fails, which is how the
    // tests see a missing line.
    return {};
}

// Order line 9001 of 1 December 2026: two species, three products, qualities
// 1, 2, 3 and one weighing without a quality; tares on some weighings only.
class WeighingReport : public test::StationFixture {
protected:
    // The default locale is process-wide and is set before any screen is built: the expected texts
    // use the English form, 1,234.500 and not 1.234,500.
    WeighingReport() {
        QLocale::setDefault(QLocale(QLocale::English));
        sql("INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp,"
            " codigo_empresa, data, id_procedencia, sequencial_produto, id_parametro_lote,"
            " quantidade, codigo_unidade_medida, situacao, placa, numero_certificado)"
            " VALUES (9001, 100, 1, DATE '2026-12-01', 1, 51000, 1, 40, 'UN', 'A', 'ABC1D23',"
            " 'GTA 9')");
        // The totals expected below come from these rows. Product 51000: 100 + 1234.5 + 110.25 =
        // 1444.75 kg in 3 weighings, of which quality 1 has 1334.5 in 2; its tares are 3 + 3 + 0.5
        // = 6.5, an average of 2.167. With 51001 the first species has 1494.75 in 4, the second
        // has 50 in 2, and the whole order 1544.75 in 6. Changing a row means changing the
        // expected texts too.
        sql("INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, numero, peso,"
            " sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_gancheira,"
            " tara_carretilha, tara_balancim) VALUES"
            " (9001, 1, 100.000, 51000, 1, 1, 1, 2, NULL),"
            " (9001, 2, 1234.500, 51000, 1, 1, 1, 2, NULL),"
            " (9001, 3, 110.250, 51000, 1, 2, 0, 0, 0.5),"
            " (9001, 4, 50.000, 51001, 1, 1, NULL, NULL, NULL),"
            " (9001, 5, 20.000, 51010, 2, NULL, 0, 0, 0),"
            " (9001, 6, 30.000, 51010, 2, 3, 0, 0, 0)");
    }
    // Leaves the C locale for whatever test runs next in the same process.
    ~WeighingReport() override { QLocale::setDefault(QLocale::c()); }

    // The filter that matches the rows inserted above; tests change one field of a copy to get an
    // order line that does not match.
    reports::FiltroPesagens ordem() const {
        return {.empresa = 1, .data = QDate(2026, 12, 1), .ordem = 9001};
    }

    // The report as the supervisor prints it: options set, "&Imprime", the
    // print dialog accepted; the PDF the spooler delivered, as text.
    QString imprime(TF_PesagemDesossaImpressao& tela, test::SpoolerDeTeste& spooler, bool sintetico,
                    bool quebra) {
        // Both options are set on every call because the same screen is printed several times and
        // keeps its last choices.
        tela.RadioGroup1()->setItemIndex(sintetico ? 1 : 0);
        tela.ckBoxQuebra()->setChecked(quebra);
        // The queue's deliveries add up over the life of the spooler, so the length before this
        // print marks where the new PDF begins.
        const QByteArray antes = spooler.entregue(QStringLiteral("Relatorios"));
        // Queued before the click, since the print dialog opens inside it and the click returns
        // only after the dialog is answered.
        dialogs.answerWindow([](QDialog&) { return int(QDialog::Accepted); });
        tela.B_Imprime()->click();
        EXPECT_TRUE(spooler.ocioso());
        // Cuts off the PDFs of earlier prints. Without it the text could come from an earlier case
        // with other options.
        return textoDoPdf(spooler.entregue(QStringLiteral("Relatorios")).mid(antes.size()));
    }
};

TEST_F(WeighingReport, PrintedAnalyticAndSyntheticWithAndWithoutTheQualityBreak) {
    test::SpoolerDeTeste spooler({QStringLiteral("Relatorios")});
    ASSERT_TRUE(spooler.ok());
    TF_PesagemDesossaImpressao tela(db(), ordem());
    tela.show();

    // One combination of the two options, with texts expected on a given line and texts that must
    // appear nowhere in the report.
    struct Caso {
        bool sintetico;
        bool quebra;
        std::vector<std::pair<const char*, const char*>> linhas; // the line with X holds Y
        std::vector<const char*> ausentes;
    };
    // The same six weighings in all four combinations, so the totals agree and only the layout
    // changes: the analytic form shows counts with decimals, "3.00", the synthetic one as whole
    // pieces, "3 Peças". The break decides whether quality lines appear at all.
    const Caso casos[] = {
        {false,
         true,
         {{"Resumo de Pesagem para Desossa - Analítico", ""},
          {"Ordem de Produção:", "9001"},
          {"Data:", "01/12/2026"},
          {"Placa:", "ABC1D23"},
          {"Total Estimado:", "40.00"},
          {"N. Certificado:", "GTA 9"},
          {"Espécie:", "Bovino - Macho"},
          {"Produto: 1000", "Meia carcaça bovina"},
          {"100.000 - 1,234.500 -", ""},
          {"Padrão", "Subtotal Qualidade: Padrão 2.00 1,334.500 Kg"},
          {"Especial", "1.00 110.250 Kg"},
          {"Total do Produto:", "3.00 1,444.75 Kg"},
          {"Tara Média", "Tara Média 2.167 Kg"},
          {"Total da Espécie:", "Bovino - Macho 4.00 1,494.75 Kg"},
          {"Total da Espécie: Bovino - Fêmea", "2.00 50.00 Kg"},
          {"DFD", "1.00 30.000 Kg"},
          {"Total Geral", "6.00 1,544.750 Kg"},
          {"Kaldo - Sistemas Corporativos", "Página 1 de 1"}},
         {}},
        // One row per product with all its weights, no subtotal lines.
        {false,
         false,
         {{"100.000 - 1,234.500 - 110.250 -", ""},
          {"Total do Produto:", "3.00 1,444.75 Kg"},
          {"Total Geral", "6.00 1,544.750 Kg"}},
         {"Subtotal", "Qualidade:"}},
        {true,
         true,
         {{"Resumo de Pesagem para Desossa - Sintético", ""},
          {"Padrão", "Qualidade: Padrão 2 Peças 1,334.500 Kg"},
          {"Total Produto:", "3 Peças 1,444.750 Kg"},
          {"Total Espécie:", "Bovino - Macho 4 Peças 1,494.750 Kg"},
          {"Total Geral:", "6 Peças 1,544.750 Kg"}},
         {"Tara Média"}},
        {true,
         false,
         {{"Total Produto:", "3 Peças 1,444.750 Kg"}, {"Total Geral:", "6 Peças 1,544.750 Kg"}},
         {"Qualidade:"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "synthetic " << c.sintetico << " break " << c.quebra);
        const QString texto = imprime(tela, spooler, c.sintetico, c.quebra);
        // An empty text would satisfy every check for an absent text, so the test stops here if
        // nothing was printed.
        ASSERT_FALSE(texto.isEmpty());
        for (const auto& [marca, esperado] : c.linhas)
            EXPECT_TRUE(
                linha(texto, QString::fromUtf8(marca)).contains(QString::fromUtf8(esperado)))
                << marca << " → " << linha(texto, QString::fromUtf8(marca)).toStdString();
        for (const char* ausente : c.ausentes)
            EXPECT_FALSE(texto.contains(QString::fromUtf8(ausente))) << ausente;
    }
    // The product without tares.
    const QString texto = imprime(tela, spooler, false, true);
    // Searching from this product's name onwards skips the 2.167 of the product before it. The
    // name has to be found first: with -1 the cut would keep the whole text and the wrong tare
    // line would be read. Its only weighing has NULL in all three tares, which count as zero.
    const qsizetype produto = texto.indexOf(QStringLiteral("Quarto traseiro bovino"));
    ASSERT_GE(produto, 0);
    EXPECT_TRUE(
        linha(texto.mid(produto), QStringLiteral("Tara Média")).contains(QStringLiteral("0.000")));
}

TEST_F(WeighingReport, NothingToPrintForAnOrderLineWithoutWeighingsOrOfAnotherDate) {
    // Builds a new screen for the filter and presses both buttons. Each press must add exactly one
    // dialog, the message, so neither a preview nor a print dialog may come up as well.
    const auto nadaASerImpresso = [&](const reports::FiltroPesagens& filtro) {
        TF_PesagemDesossaImpressao tela(db(), filtro);
        tela.show();
        for (QPushButton* b : {tela.B_Visualiza(), tela.B_Imprime()}) {
            const qsizetype marca = dialogs.shown().size();
            b->click();
            ASSERT_EQ(dialogs.shown().size(), marca + 1);
            EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Não há nada a ser impresso!!!"));
        }
    };
    // The date picks the order: order 9001 is not of the 2nd.
    reports::FiltroPesagens outraData = ordem();
    outraData.data = QDate(2026, 12, 2);
    nadaASerImpresso(outraData);
    // The order itself stays; only its weighings go, so this is the case of a valid order line
    // with nothing weighed.
    sql("DELETE FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 9001");
    nadaASerImpresso(ordem());
}

// The statements the report runs do not grow with its weighings.
TEST_F(WeighingReport, PreviewRunsTheSameFewStatementsForAnyNumberOfWeighings) {
    // Counts the round trips of one preview on a fresh screen and returns the number.
    const auto trocas = [&] {
        TF_PesagemDesossaImpressao tela(db(), ordem());
        tela.show();
        int paginas = 0;
        // The pages are made while events are processed, so the handler waits for them before
        // reading the total and closing the preview.
        dialogs.answerWindow([&](QDialog& w) {
            auto& preview = static_cast<reports::TF_Preview&>(w);
            EXPECT_TRUE(QTest::qWaitFor([&] { return preview.producoes() == 1; }, 3000));
            paginas = preview.totalPaginas();
            return 0;
        });
        // Read after the screen is built and shown, so that only what the preview itself asks of
        // the database is counted.
        const quint64 antes = db().roundTrips();
        tela.B_Visualiza()->click();
        EXPECT_GE(paginas, 1);
        return db().roundTrips() - antes;
    };
    trocas(); // the statements are prepared on their first run
    const quint64 poucas = trocas();
    // Adds 300 weighings numbered 101 to 400, clear of the existing 1 to 6, spread over two
    // products, three species and three qualities. For g = 1: number 101, 21 kg, product 51010,
    // species 2, quality 2. One statement per product, species or weighing would now raise the
    // count.
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, numero, peso,"
        " sequencial_produto, id_especie_gado, id_qualidade_carcaca)"
        " SELECT 9001, 100 + g, 20 + g, 51001 + (g % 2) * 9, 1 + g % 3, 1 + g % 3"
        "   FROM generate_series(1, 300) g");
    EXPECT_EQ(trocas(), poucas);
    // Equal counts alone would also pass with a large fixed number of statements; this keeps it
    // small.
    EXPECT_LE(poucas, 4u);
}

TEST_F(WeighingReport, TheListsImprimeOpensTheReportOfTheCurrentOrderLine) {
    production::TF_PesagemDesossa& tela = list(1);
    // Order 1001 belongs to yesterday, so the list has to be on that date before the order can be
    // selected.
    tela.findChild<QDateEdit*>(QStringLiteral("AdrockDateTimeEdit1"))
        ->setDate(QDate::currentDate().addDays(-1));
    ASSERT_TRUE(tela.selecionaOrdem(1001));
    auto* imprime = tela.findChild<QPushButton*>(QStringLiteral("b_imprime"));
    ASSERT_TRUE(imprime->isEnabled());
    QString texto;
    // Two windows are nested here: this handler drives the report screen and, from inside it,
    // queues the handler for the export screen that B_Exportar opens.
    dialogs.answerWindow([&](QDialog& w) {
        auto* relatorio = qobject_cast<TF_PesagemDesossaImpressao*>(&w);
        EXPECT_NE(relatorio, nullptr);
        // The check above does not stop the handler, and an ASSERT cannot be used in a lambda that
        // returns a value, so a wrong window is left here before the pointer is used.
        if (!relatorio)
            return 0;
        EXPECT_EQ(relatorio->windowTitle(), QStringLiteral("Impressão Pesagens Desossa"));
        EXPECT_EQ(relatorio->RadioGroup1()->itemIndex(), 0);
        EXPECT_TRUE(relatorio->ckBoxQuebra()->isChecked());
        const QDir pasta(QDir::tempPath());
        QTemporaryDir saida;
        dialogs.answerWindow([&](QDialog& exportar) {
            exportar.findChild<ui::RadioGroup*>(QStringLiteral("rgFormato"))->setItemIndex(1);
            // The name is given without an extension; the file is then looked for as ordem.pdf.
            exportar.findChild<QLineEdit*>(QStringLiteral("edArquivo"))
                ->setText(saida.filePath(QStringLiteral("ordem")));
            exportar.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
            return exportar.result();
        });
        relatorio->B_Exportar()->click();
        QFile pdf(saida.filePath(QStringLiteral("ordem.pdf")));
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Read while still inside the handler, because the temporary folder is deleted when it
        // returns.
        texto = textoDoPdf(pdf.readAll());
        return 0;
    });
    imprime->click();
    // Order 1001 of the demo: three weighings of yesterday's boxes.
    EXPECT_TRUE(linha(texto, QStringLiteral("Ordem de Produção:")).contains(QStringLiteral("1001")))
        << texto.toStdString() << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(linha(texto, QStringLiteral("Total Geral")).contains(QStringLiteral("3.00")))
        << texto.toStdString();
}

// Stands in for the desktop: receives the file URLs the program asks to open and keeps them, so no
// application is started. It has to be a QObject with a slot because QDesktopServices calls the
// handler by its method name.
class Abridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    void abre(const QUrl& url) { abertos << url; }
};

TEST_F(WeighingReport, ExportedSpreadsheetHasTypedCellsAndPdfAsksBeforeOverwriting) {
    QTemporaryDir saida;
    Abridor abridor;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abridor, "abre");
    TF_PesagemDesossaImpressao tela(db(), ordem());
    tela.show();
    // Queues the answers for the export screen, then opens it. Format 0 is the spreadsheet and 1
    // the PDF. Any question asked during the export needs its answer queued before this is called.
    const auto exporta = [&](int formato, const QString& arquivo) {
        dialogs.answerWindow([=](QDialog& w) {
            w.findChild<ui::RadioGroup*>(QStringLiteral("rgFormato"))->setItemIndex(formato);
            w.findChild<QLineEdit*>(QStringLiteral("edArquivo"))->setText(arquivo);
            w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
            return w.result();
        });
        tela.B_Exportar()->click();
    };

    // An empty path is refused and the screen stays for another.
    dialogs.answerWindow([&](QDialog& w) {
        w.findChild<QLineEdit*>(QStringLiteral("edArquivo"))->clear();
        w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
        EXPECT_TRUE(w.isVisible());
        return w.result();
    });
    tela.B_Exportar()->click();
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral(
        "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")));

    // The spreadsheet, opened afterwards with the desktop's application.
    dialogs.answer(ui::Yes);
    const QString planilha = saida.filePath(QStringLiteral("pesagens.xlsx"));
    exporta(0, planilha);
    EXPECT_TRUE(dialogs.texts().contains(
        QStringLiteral("Exportação concluída!\nDeseja abrir a planilha?")));
    ASSERT_EQ(abridor.abertos.size(), 1);
    EXPECT_EQ(abridor.abertos.first().toLocalFile(), planilha);
    // An xlsx file is a zip archive, so its XML parts are read directly. Texts are kept once in
    // sharedStrings.xml and the sheet's cells hold only their index, which is why the names are
    // looked for there and not in the sheet.
    const QString folha =
        executa(QStringLiteral("unzip"),
                {QStringLiteral("-p"), planilha, QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString textos =
        executa(QStringLiteral("unzip"),
                {QStringLiteral("-p"), planilha, QStringLiteral("xl/sharedStrings.xml")});
    const QString livro = executa(QStringLiteral("unzip"), {QStringLiteral("-p"), planilha,
                                                            QStringLiteral("xl/workbook.xml")});
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Relatório\"")));
    for (const char* t :
         {"Ordem de Produção", "Peso (Kg)", "Bovino - Macho", "Meia carcaça bovina"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // Row 2: the order (a number), the date (a number with a date style), the
    // species (a shared string) and the weight 100 kg (a number).
    const auto celula = [&](const QString& ref) {
        // The first group takes the cell's attributes, type and style, the second its raw value. A
        // cell that is not found gives two empty texts, so a check that an attribute is absent
        // proves something only together with the check of the value.
        const QRegularExpression re(
            QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?").arg(ref));
        const auto m = re.match(folha);
        return std::pair{m.captured(1), m.captured(2)};
    };
    EXPECT_FALSE(celula(QStringLiteral("A2")).first.contains(QStringLiteral("t=\"s\"")));
    EXPECT_EQ(celula(QStringLiteral("A2")).second, QStringLiteral("9001"));
    // Spreadsheet dates are days counted from 30 December 1899; 1 December 2026 is 46357.
    EXPECT_EQ(celula(QStringLiteral("B2")).second.toInt(),
              QDate(1899, 12, 30).daysTo(QDate(2026, 12, 1)));
    EXPECT_TRUE(celula(QStringLiteral("B2")).first.contains(QStringLiteral("s=\"")));
    EXPECT_TRUE(celula(QStringLiteral("C2")).first.contains(QStringLiteral("t=\"s\"")));
    EXPECT_EQ(celula(QStringLiteral("H2")).second.toDouble(), 100.0);

    // PDF: a second export to the same file asks first; "No" keeps the file.
    const QString pdf = saida.filePath(QStringLiteral("pesagens.pdf"));
    exporta(1, pdf);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Relatório exportado com sucesso")));
    ASSERT_TRUE(QFile::exists(pdf));
    // Cut to 10 bytes, the file shows by its size whether it was written again: it stays at 10
    // after "No" and grows past 1000 after "Yes".
    QFile::resize(pdf, 10);
    dialogs.answer(ui::No);
    exporta(1, pdf);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral(
        "O Arquivo informado já existe.\nDeseja sobrescrever o arquivo existente?")));
    EXPECT_EQ(QFileInfo(pdf).size(), 10);
    dialogs.answer(ui::Yes);
    exporta(1, pdf);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Gives file URLs back to the desktop's usual handling for the tests that follow.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(WeighingReport, InconsistencyListPrintsTheRowsRead) {
    test::SpoolerDeTeste spooler({QStringLiteral("Relatorios")});
    ASSERT_TRUE(spooler.ok());
    // The row carries the backend pid and session start of the connection that runs this insert,
    // which ties it to the current session.
    sql("INSERT INTO kaldo_fis.inconsistencia_contabilizacao (codigo_empresa,"
        " data, chave, especie, documento, descricao_erro, sessao, inicio_sessao) VALUES (1,"
        " DATE '2026-12-01', 'NF 123', 'NFE', '123',"
        " 'Conta contábil não cadastrada para o produto 1000', pg_backend_pid(),"
        " kaldo.inicio_sessao())");
    reports::TF_ProcessarContabilizacaoInconsistencia lista(db());
    lista.abre();
    lista.show();
    dialogs.answerWindow([](QDialog&) { return int(QDialog::Accepted); });
    lista.B_Imprime()->click();
    ASSERT_TRUE(spooler.ocioso());
    // This spooler is new and has had one print, so the whole delivery is a single PDF and nothing
    // has to be cut off.
    const QString texto = textoDoPdf(spooler.entregue(QStringLiteral("Relatorios")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    // The heading is compared with the list's own fields, so the paper must show the same company
    // and period as the screen.
    EXPECT_TRUE(linha(texto, QStringLiteral("Empresa:")).contains(lista.sEmpresaContabil));
    EXPECT_TRUE(linha(texto, QStringLiteral("Período:")).contains(lista.sPeriodoContabil));
    // Key and date must be on the same printed line, which shows that they belong to one row and
    // not just somewhere on the page.
    EXPECT_TRUE(linha(texto, QStringLiteral("NF 123")).contains(QStringLiteral("01/12/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Conta contábil não cadastrada")));
}

} // namespace

#include "relatorio_pesagens_test.moc"
