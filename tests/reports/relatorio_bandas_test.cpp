// The banded report engine: bands laid on pages without splitting a group
// header from what follows it, page headers and footers with "page N of M" on
// every page, drawn to a real PDF whose text is read back.
#include "reports/RelatorioBandas.h"
#include "reports/RelatorioPesagens.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desossa::reports;

namespace {

// Three groups of `detalhes` rows, each with its header and footer, and a
// summary; headers stay with their first row.
TextoBanda texto(const QString& t, double x = 0, double largura = 0,
                 Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false) {
    return {.texto = t, .x = x, .largura = largura, .alinhamento = alinhamento, .negrito = negrito};
}

RelatorioBandas relatorio(int detalhes) {
    RelatorioBandas r;
    r.cabecalho = [](const Pagina&) {
        return Banda{
            .altura = 12,
            .textos = {texto(QStringLiteral("Resumo de Pesagem"), 0, 0, Qt::AlignHCenter, true)},
            .linhaAbaixo = true};
    };
    r.rodape = [](const Pagina& p) {
        return Banda{
            .altura = 8,
            .textos = {texto(p.impressao.toString(QStringLiteral("dd/MM/yyyy hh:mm")), 0, 60),
                       texto(QStringLiteral("Página %1 de %2").arg(p.numero).arg(p.total), 100, 0,
                             Qt::AlignRight)},
            .linhaAcima = true};
    };
    for (int g = 1; g <= 3; ++g) {
        r.adiciona(Banda{
            .altura = 7,
            .textos = {texto(QStringLiteral("Produto: %1").arg(g), 0, 0, Qt::AlignLeft, true)},
            .mantemComProxima = true});
        for (int d = 1; d <= detalhes; ++d)
            r.adiciona(Banda{.altura = 5,
                             .textos = {texto(QStringLiteral("Linha %1.%2").arg(g).arg(d), 5)}});
        r.adiciona(Banda{.altura = 6,
                         .textos = {texto(QStringLiteral("Total do Produto %1").arg(g))},
                         .linhaAcima = true});
    }
    r.adiciona(Banda{.altura = 8,
                     .textos = {texto(QStringLiteral("Total Geral"), 0, 0, Qt::AlignLeft, true)},
                     .linhaAcima = true});
    return r;
}

QString textoDoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(RelatorioBandas, PagesKeepGroupHeadersWithTheirRows) {
    const RelatorioBandas r = relatorio(40);
    const std::vector<size_t> inicios = r.paginas(QSizeF(190, 277));
    ASSERT_GT(inicios.size(), 2u);
    const auto& bandas = r.bandas();
    for (size_t p = 1; p < inicios.size(); ++p) {
        EXPECT_FALSE(bandas[inicios[p] - 1].mantemComProxima) << "page " << p + 1;
        // Each page is full: the next band would not have fitted.
        double usado = 0;
        for (size_t i = inicios[p - 1]; i < inicios[p]; ++i)
            usado += bandas[i].altura;
        EXPECT_LE(usado, 277 - 12 - 8);
    }
    // A band higher than a page still gets a page.
    RelatorioBandas alta;
    alta.adiciona(Banda{.altura = 400});
    alta.adiciona(Banda{.altura = 5});
    EXPECT_EQ(alta.paginas(QSizeF(190, 277)).size(), 2u);
}

TEST(RelatorioBandas, DrawsEveryPageToAPdf) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    const RelatorioBandas r = relatorio(40);
    int total = 0;
    {
        QPdfWriter pdf(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        total = r.desenha(pdf, QDateTime(QDate(2026, 12, 17), QTime(8, 30)));
    }
    const QString texto = textoDoPdf(arquivo);
    EXPECT_GT(total, 2);
    EXPECT_EQ(texto.count(QStringLiteral("Resumo de Pesagem")), total);
    EXPECT_EQ(texto.count(QStringLiteral("17/12/2026 08:30")), total);
    for (int p = 1; p <= total; ++p)
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(total))) << p;
    for (const char* t :
         {"Produto: 1", "Linha 1.1", "Linha 3.40", "Total do Produto 3", "Total Geral"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(t))) << t;
    // Pages in order: the summary is on the last page.
    EXPECT_GT(texto.lastIndexOf(QStringLiteral("Total Geral")),
              texto.lastIndexOf(QStringLiteral("Página %1 de %1").arg(total - 1)));
}

// A product with more weights than a page holds: every weight is printed, the
// row going on over the next pages.
TEST(RelatorioBandas, WeightsOfALongRowGoOnOverThePages) {
    DadosPesagens dados;
    dados.quebraQualidade = false;
    dados.ordem.id = 1;
    for (int i = 1; i <= 1500; ++i)
        dados.linhas.push_back({.especie = 1,
                                .codigoProduto = QStringLiteral("1000"),
                                .qualidade = 0,
                                .gramas = 100000 + i});
    const RelatorioBandas r = montaRelatorio(dados, std::nullopt);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("longo.pdf"));
    int total = 0;
    {
        QPdfWriter pdf(arquivo);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        total = r.desenha(pdf, QDateTime(QDate(2026, 12, 17), QTime(8, 30)));
    }
    EXPECT_GT(total, 1);
    const QString texto = textoDoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("100.001 -")));
    EXPECT_TRUE(texto.contains(QStringLiteral("101.500 -"))) << "the last weight is printed";
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("\\d -"))), 1500);
}
