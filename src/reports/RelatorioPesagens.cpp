/*
 * Reads the weighings of one production order and turns them into a printable report or a
 * spreadsheet, either one row per weighing or one row per group summed by the database. Both
 * queries fill the same DadosPesagens, which also carries the choices that the builders need. For
 * the report, percorre walks the sorted rows and calls back at the group boundaries, where the
 * callbacks append bands in printing order; the spreadsheet takes the rows as they are. The walk
 * depends on the ORDER BY of the queries. Weights are summed as whole grams and become kilograms
 * when they are shown.
 */
#include "RelatorioPesagens.h"

#include "db/Formats.h"
#include "db/Query.h"
#include "db/Statement.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace desossa::reports {

namespace {

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(desossa::reports::RelatorioPesagens)
};

// The weighings of the order line, whatever their date: the date only picks
// the order. A weighing without an origin, species or quality is still
// counted (under an empty description).
#define PESAGENS_DA_ORDEM                                                                          \
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PESD\n"                                                      \
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO\n"    \
    "  JOIN KALDO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = PESD.SEQUENCIAL_PRODUTO\n"         \
    "  LEFT JOIN KALDO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA\n"        \
    "  LEFT JOIN KALDO_PEC.ESPECIE_GADO ESPG ON ESPG.ID_ESPECIE_GADO = PESD.ID_ESPECIE_GADO\n"     \
    "  LEFT JOIN KALDO_PEC.QUALIDADE_CARCACA QUAC\n"                                               \
    "         ON QUAC.ID_QUALIDADE_CARCACA = PESD.ID_QUALIDADE_CARCACA\n"                          \
    " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO\n"                                            \
    "   AND ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                               \
    "   AND ORDP.DATA = :DATA_DESOSSA\n"

// These are 13 columns, and the summed query groups by position: 1 to 13 here plus 14 and 15 for
// the quality. A column added or removed here shifts those positions, so the GROUP BY must change
// with it.
#define COLUNAS_DA_ORDEM                                                                           \
    "ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA, ORDP.QUANTIDADE,\n"         \
    "       ORDP.PLACA, ORDP.NUMERO_CERTIFICADO, PROD.CODIGO_PRODUTO,\n"                           \
    "       PROD.DESCRICAO AS DESCRICAO_PRODUTO, PROC.DESCRICAO AS DESCRICAO_PROCEDENCIA,\n"       \
    "       ESPG.DESCRICAO AS DESCRICAO_ESPECIE_GADO, PESD.ID_ESPECIE_GADO,\n"                     \
    "       PESD.SEQUENCIAL_PRODUTO, ORDP.DATA"

// Every weighing with what the groups need: one statement however many
// weighings there are (the weights, subtotals and totals are summed here).
const db::Statement Q_Relatorio{
    "TF_PesagemDesossaImpressao.Q_Relatorio",
    "SELECT " COLUNAS_DA_ORDEM ",\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END\n"
    "           AS ID_QUALIDADE_CARCACA,\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN QUAC.DESCRICAO END AS "
    "DESCRICAO_QUALIDADE_CARCACA,\n"
    "       PESD.NUMERO, PESD.PESO,\n"
    "       COALESCE(PESD.TARA_GANCHEIRA, 0) + COALESCE(PESD.TARA_CARRETILHA, 0)\n"
    "           + COALESCE(PESD.TARA_BALANCIM, 0) AS TARA\n" PESAGENS_DA_ORDEM
    " ORDER BY PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, PESD.SEQUENCIAL_PRODUTO,\n"
    "          ID_QUALIDADE_CARCACA, PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA"};

// The database does the counting and summing. Without the quality break the two quality columns
// are the constants 0 and NULL, so they no longer divide a product into several rows.
// COUNT(PESD.PESO) passes over rows whose weight is NULL, as SUM does.
const db::Statement Q_RelatorioSintetico{
    "TF_PesagemDesossaImpressao.Q_RelatorioSintetico",
    "SELECT " COLUNAS_DA_ORDEM ",\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN PESD.ID_QUALIDADE_CARCACA ELSE 0 END\n"
    "           AS ID_QUALIDADE_CARCACA,\n"
    "       CASE WHEN :QUEBRA_QUALIDADE = 1 THEN QUAC.DESCRICAO END AS "
    "DESCRICAO_QUALIDADE_CARCACA,\n"
    "       COUNT(PESD.PESO) AS TOTAL_PECAS, SUM(PESD.PESO) AS TOTAL_PESO\n" PESAGENS_DA_ORDEM
    " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15\n"
    " ORDER BY PESD.ID_ESPECIE_GADO, PROD.CODIGO_PRODUTO, PESD.SEQUENCIAL_PRODUTO,\n"
    "          ID_QUALIDADE_CARCACA"};

#undef PESAGENS_DA_ORDEM
#undef COLUNAS_DA_ORDEM

// Rounds instead of cutting, because a decimal weight is rarely exact in binary: 1.005 * 1000
// comes out just under 1005 and would be cut to 1004. Whole grams then add up without drift
// however many rows there are.
qint64 gramas(const QVariant& kg) {
    return std::llround(kg.toDouble() * 1000);
}

// Company and date must match the order as well as its id, otherwise no row comes back. The
// order's own data is repeated on the rows and so is taken from the first; with no rows it keeps
// its defaults and linhas is empty, which the builders accept.
DadosPesagens carrega(db::Database& db, const FiltroPesagens& filtro, bool sintetico) {
    db::Query q(db, sintetico ? Q_RelatorioSintetico : Q_Relatorio);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), filtro.empresa)
        .bind(QStringLiteral("DATA_DESOSSA"), filtro.data)
        .bind(QStringLiteral("ORDEM_PRODUCAO"), filtro.ordem)
        .bind(QStringLiteral("QUEBRA_QUALIDADE"), filtro.quebraQualidade ? 1 : 0)
        .exec();
    DadosPesagens dados;
    dados.sintetico = sintetico;
    dados.quebraQualidade = filtro.quebraQualidade;
    const db::Result& r = q.result();
    dados.linhas.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        if (i == 0) {
            dados.ordem = {r.value(i, u"ID_ORDEM_PRODUCAO").toLongLong(),
                           r.value(i, u"DESCRICAO_PROCEDENCIA").toString(),
                           r.value(i, u"DATA").toDate(),
                           r.value(i, u"PLACA").toString(),
                           r.value(i, u"QUANTIDADE").toDouble(),
                           r.value(i, u"NUMERO_CERTIFICADO").toString()};
        }
        LinhaPesagem l;
        // Species and quality keep their ids beside their descriptions: the groups are told apart
        // by id, so two species with the same description still get separate totals.
        l.especie = r.value(i, u"ID_ESPECIE_GADO");
        l.descricaoEspecie = r.value(i, u"DESCRICAO_ESPECIE_GADO").toString();
        l.codigoProduto = r.value(i, u"CODIGO_PRODUTO").toString();
        l.descricaoProduto = r.value(i, u"DESCRICAO_PRODUTO").toString();
        l.qualidade = r.value(i, u"ID_QUALIDADE_CARCACA");
        l.descricaoQualidade = r.value(i, u"DESCRICAO_QUALIDADE_CARCACA").toString();
        // Each kind of row fills just its own fields. A summed row has no number or tare, and a
        // single weighing leaves pecas at its default, which the totals later add up.
        if (sintetico) {
            l.pecas = r.value(i, u"TOTAL_PECAS").toLongLong();
            l.gramas = gramas(r.value(i, u"TOTAL_PESO"));
        } else {
            l.numero = r.value(i, u"NUMERO");
            l.gramas = gramas(r.value(i, u"PESO"));
            l.taraGramas = gramas(r.value(i, u"TARA"));
        }
        dados.linhas.push_back(std::move(l));
    }
    return dados;
}

// --- Layout (millimetres on an A4 page with 10 mm margins) ---------------------------

TextoBanda rotulo(const QString& texto, double x, double largura, double y = 0, double altura = 0) {
    // Designated initialisers must follow the order of the fields in TextoBanda, where y and
    // altura come after negrito. The zero defaults pass on its meaning: to the right edge, to the
    // band's bottom.
    return {.texto = texto, .x = x, .largura = largura, .negrito = true, .y = y, .altura = altura};
}

TextoBanda valor(const QString& texto, double x, double largura, double y = 0, double altura = 0,
                 Qt::Alignment alinhamento = Qt::AlignLeft) {
    return {.texto = texto,
            .x = x,
            .largura = largura,
            .alinhamento = alinhamento,
            .y = y,
            .altura = altura};
}

// A header field: its label and value on one line.
TextoBanda campo(const QString& rotulo, const QString& valor, double x, double largura, double y) {
    // The fixed 5 mm matter because an unwrapped text is centred vertically in its box. At y = 10
    // in the 30 mm header, a height of 0 would make the box 20 mm high and put the text around 20
    // mm instead of 12.5.
    return {.texto = rotulo + u' ' + valor, .x = x, .largura = largura, .y = y, .altura = 5};
}

// Pieces and kilograms at the right of a band, with their units.
void somas(Banda& banda, const QString& pecas, const QString& kg, double y = 0, double altura = 0,
           const QString& unidadePecas = {}) {
    // Right alignment in fixed boxes, ending at 125 mm for pieces and 175 mm for kilograms, keeps
    // the figures of different bands in the same columns.
    banda.textos.push_back(valor(pecas, 100, 25, y, altura, Qt::AlignRight));
    if (!unidadePecas.isEmpty())
        banda.textos.push_back(valor(unidadePecas, 126, 12, y, altura));
    banda.textos.push_back(valor(kg, 140, 35, y, altura, Qt::AlignRight));
    banda.textos.push_back(valor(Textos::tr("Kg"), 177, 10, y, altura));
}

Banda cabecalho(const DadosPesagens& d, const std::optional<QImage>& logo) {
    const OrdemDoRelatorio& o = d.ordem;
    Banda b{.altura = 30, .linhaAbaixo = true};
    if (logo) {
        b.imagem = *logo;
        b.larguraImagem = 30;
    }
    const QString titulo = d.sintetico ? Textos::tr("Resumo de Pesagem para Desossa - Sintético")
                                       : Textos::tr("Resumo de Pesagem para Desossa - Analítico");
    b.textos = {
        {.texto = titulo, .x = 35, .pontos = 12, .negrito = true, .altura = 8},
        campo(Textos::tr("Ordem de Produção:"), QString::number(o.id), 35, 58, 10),
        campo(Textos::tr("Procedência:"), o.procedencia, 95, 0, 10),
        campo(Textos::tr("Data:"), db::formatShortDate(o.data), 35, 35, 16),
        campo(Textos::tr("Placa:"), o.placa, 72, 33, 16),
        campo(Textos::tr("Total Estimado:"), formata(o.quantidade, 2), 107, 0, 16),
        campo(Textos::tr("N. Certificado:"), o.certificado, 35, 0, 22),
    };
    return b;
}

// Rows of the same species, product and quality follow each other: walks the
// groups, calling `emGrupo` at each start and end.
struct Grupos {
    // All five functions must be set before the walk: percorre calls them without a check, and an
    // empty std::function throws std::bad_function_call.
    std::function<void(const LinhaPesagem&)> inicioEspecie, inicioProduto;
    std::function<void(size_t, size_t)> detalhe; // rows [de, ate) of one quality
    std::function<void(size_t, size_t)> fimProduto, fimEspecie;
};

// Compares neighbours only, so rows of one group that are not adjacent would open it twice. For
// the rows (species 1, product A, quality 1) twice, (1, A, 2) and (1, B, 1), the calls with ranges
// are detalhe(0,2), detalhe(2,3), fimProduto(0,3), detalhe(3,4), fimProduto(3,4) and
// fimEspecie(0,4). The ranges leave out their end and are not empty; with no rows nothing is
// called.
void percorre(const std::vector<LinhaPesagem>& linhas, const Grupos& g) {
    const auto mesmaEspecie = [&](size_t a, size_t b) {
        return linhas[a].especie == linhas[b].especie;
    };
    const auto mesmoProduto = [&](size_t a, size_t b) {
        // The species is part of the test because the last product of one species may also be the
        // first of the next.
        return mesmaEspecie(a, b) && linhas[a].codigoProduto == linhas[b].codigoProduto;
    };
    size_t especie = 0;
    while (especie < linhas.size()) {
        g.inicioEspecie(linhas[especie]);
        size_t produto = especie;
        while (produto < linhas.size() && mesmaEspecie(produto, especie)) {
            g.inicioProduto(linhas[produto]);
            size_t qualidade = produto;
            while (qualidade < linhas.size() && mesmoProduto(qualidade, produto)) {
                size_t fim = qualidade;
                while (fim < linhas.size() && mesmoProduto(fim, produto)
                       && linhas[fim].qualidade == linhas[qualidade].qualidade)
                    ++fim;
                g.detalhe(qualidade, fim);
                qualidade = fim;
            }
            g.fimProduto(produto, qualidade);
            produto = qualidade;
        }
        g.fimEspecie(especie, produto);
        especie = produto;
    }
}

struct Soma {
    qint64 pecas = 0;
    qint64 gramas = 0;
    qint64 taraGramas = 0;
};

Soma soma(const std::vector<LinhaPesagem>& linhas, size_t de, size_t ate) {
    Soma s;
    for (size_t i = de; i < ate; ++i) {
        s.pecas += linhas[i].pecas;
        s.gramas += linhas[i].gramas;
        s.taraGramas += linhas[i].taraGramas;
    }
    return s;
}

double kg(qint64 g) {
    return double(g) / 1000;
}

// About ten lines of weights.
constexpr size_t kPesosPorBanda = 90;

// Adds, for each product, its header, the weights, a subtotal per quality if asked for, and the
// total with the mean tare. The callbacks hold references to the arguments and locals, which is
// sound because percorre runs them before this function returns; the bands keep their own texts.
void montaAnalitico(RelatorioBandas& r, const DadosPesagens& d) {
    const auto& linhas = d.linhas;
    Grupos g;
    g.inicioEspecie = [&](const LinhaPesagem& l) {
        r.adiciona(Banda{
            .altura = 7,
            .textos = {rotulo(Textos::tr("Espécie:"), 0, 18), rotulo(l.descricaoEspecie, 18, 0)},
            .mantemComProxima = true});
    };
    g.inicioProduto = [&](const LinhaPesagem& l) {
        r.adiciona(
            Banda{.altura = 6,
                  .textos = {rotulo(Textos::tr("Produto:"), 4, 17), valor(l.codigoProduto, 21, 25),
                             valor(l.descricaoProduto, 46, 0)},
                  .mantemComProxima = true});
    };
    g.detalhe = [&](size_t de, size_t ate) {
        // The weights of the row, each as " 1,234.500 -", in bands of a few
        // lines each: a long row goes on over the next page.
        for (size_t inicio = de; inicio < ate; inicio += kPesosPorBanda) {
            // A group of 200 weighings gives three bands: rows 0 to 89, 90 to 179 and 180 to 199.
            const size_t fim = std::min(ate, inicio + kPesosPorBanda);
            QString memo;
            for (size_t i = inicio; i < fim; ++i)
                memo += u' ' + formata(kg(linhas[i].gramas), 3) + QStringLiteral(" -");
            // The last band of weights stays with the subtotal that follows it. Earlier ones are
            // free to end a page, and without the quality break there is no subtotal to hold on
            // to.
            r.adiciona(Banda{.altura = 5,
                             .textos = {{.texto = memo, .x = 8, .pontos = 8, .quebra = true}},
                             .mantemComProxima = fim == ate && d.quebraQualidade});
        }
        if (!d.quebraQualidade)
            return;
        const Soma s = soma(linhas, de, ate);
        Banda sub{.altura = 5,
                  .textos = {valor(Textos::tr("Subtotal"), 8, 18),
                             rotulo(Textos::tr("Qualidade:"), 28, 20),
                             valor(linhas[de].descricaoQualidade, 48, 52)}};
        somas(sub, formata(double(s.pecas), 2), formata(kg(s.gramas), 3));
        r.adiciona(std::move(sub));
    };
    g.fimProduto = [&](size_t de, size_t ate) {
        const Soma s = soma(linhas, de, ate);
        // The mean is rounded to a whole gram before it becomes kilograms: 10000 g of tare over 3
        // pieces is 3333.33, then 3333, shown as 3.333. The test keeps a count of zero from
        // dividing.
        const double taraMedia =
            s.pecas ? std::round(double(s.taraGramas) / double(s.pecas)) / 1000 : 0;
        // Two lines of 5.5 mm share this band, the totals above and the mean tare below, so each
        // text states its height; a height of 0 would run to the bottom of the band and centre the
        // upper line across both.
        Banda b{.altura = 11,
                .textos = {rotulo(Textos::tr("Total do Produto: "), 4, 40, 0, 5.5),
                           valor(Textos::tr("Tara Média"), 100, 38, 5.5, 5.5, Qt::AlignRight),
                           valor(formata(taraMedia, 3), 140, 35, 5.5, 5.5, Qt::AlignRight),
                           valor(Textos::tr("Kg"), 177, 10, 5.5, 5.5)},
                .linhaAcima = true};
        somas(b, formata(double(s.pecas), 2), formata(kg(s.gramas), 2), 0, 5.5);
        r.adiciona(std::move(b));
    };
    g.fimEspecie = [&](size_t de, size_t ate) {
        const Soma s = soma(linhas, de, ate);
        Banda b{.altura = 7,
                .textos = {rotulo(Textos::tr("Total da Espécie: "), 0, 40),
                           rotulo(linhas[de].descricaoEspecie, 40, 55)},
                .linhaAcima = true};
        somas(b, formata(double(s.pecas), 2), formata(kg(s.gramas), 2));
        r.adiciona(std::move(b));
    };
    percorre(linhas, g);
    // Summed over the rows again, not from the group totals, so the grand total does not depend on
    // the walk. An empty report still gets this band, with zeros.
    const Soma total = soma(linhas, 0, linhas.size());
    Banda b{.altura = 8, .textos = {rotulo(Textos::tr("Total Geral"), 0, 40)}, .linhaAcima = true};
    somas(b, formata(double(total.pecas), 2), formata(kg(total.gramas), 3));
    r.adiciona(std::move(b));
}

// The rows arrive already summed, so a group here adds up a few subtotals, and pecas holds the
// count from the database. Without the quality break detalhe adds nothing and a product shows as
// its header and its total.
void montaSintetico(RelatorioBandas& r, const DadosPesagens& d) {
    const auto& linhas = d.linhas;
    Grupos g;
    // No species header in this layout, but the function must exist because percorre calls it.
    g.inicioEspecie = [](const LinhaPesagem&) {
    };
    g.inicioProduto = [&](const LinhaPesagem& l) {
        r.adiciona(
            Banda{.altura = 6,
                  .textos = {rotulo(Textos::tr("Produto:"), 4, 17), valor(l.codigoProduto, 21, 25),
                             valor(l.descricaoProduto, 46, 0)},
                  .mantemComProxima = d.quebraQualidade});
    };
    g.detalhe = [&](size_t de, size_t ate) {
        if (!d.quebraQualidade)
            return;
        const Soma s = soma(linhas, de, ate);
        Banda b{.altura = 5,
                .textos = {rotulo(Textos::tr("Qualidade:"), 8, 20),
                           valor(linhas[de].descricaoQualidade, 28, 70)}};
        somas(b, formata(double(s.pecas), 0), formata(kg(s.gramas), 3), 0, 0, Textos::tr("Peças"));
        r.adiciona(std::move(b));
    };
    g.fimProduto = [&](size_t de, size_t ate) {
        const Soma s = soma(linhas, de, ate);
        // The line above the total closes the list of qualities, so it is left out when none are
        // listed.
        Banda b{.altura = 6,
                .textos = {rotulo(Textos::tr("Total Produto:"), 4, 40)},
                .linhaAcima = d.quebraQualidade};
        somas(b, formata(double(s.pecas), 0), formata(kg(s.gramas), 3), 0, 0, Textos::tr("Peças"));
        r.adiciona(std::move(b));
    };
    g.fimEspecie = [&](size_t de, size_t ate) {
        const Soma s = soma(linhas, de, ate);
        Banda b{.altura = 7,
                .textos = {rotulo(Textos::tr("Total Espécie:"), 0, 30),
                           rotulo(linhas[de].descricaoEspecie, 30, 65)},
                .linhaAcima = true};
        somas(b, formata(double(s.pecas), 0), formata(kg(s.gramas), 3), 0, 0, Textos::tr("Peças"));
        r.adiciona(std::move(b));
    };
    percorre(linhas, g);
    const Soma total = soma(linhas, 0, linhas.size());
    Banda b{.altura = 8, .textos = {rotulo(Textos::tr("Total Geral:"), 0, 40)}, .linhaAcima = true};
    somas(b, formata(double(total.pecas), 0), formata(kg(total.gramas), 3), 0, 0,
          Textos::tr("Peças"));
    r.adiciona(std::move(b));
}

} // namespace

// Rounds first so that the test for zero sees the value as it will be shown: -0.0004 with 3
// decimals becomes -0.0, which equals 0 and is replaced by a plain 0. The separators are those of
// the application's default locale.
QString formata(double v, int decimais) {
    // No "-0,000" for a rounding of a tiny negative.
    const double arredondado = std::round(v * std::pow(10, decimais)) / std::pow(10, decimais);
    return QLocale().toString(arredondado == 0 ? 0.0 : arredondado, 'f', decimais);
}

DadosPesagens carregaAnalitico(db::Database& db, const FiltroPesagens& filtro) {
    return carrega(db, filtro, false);
}

DadosPesagens carregaSintetico(db::Database& db, const FiltroPesagens& filtro) {
    return carrega(db, filtro, true);
}

// The header is built once and captured by value, logo included, so the report can be drawn after
// dados and logo are gone. It ignores the page it is given and is therefore equally high on all
// pages, as the layout expects.
RelatorioBandas montaRelatorio(const DadosPesagens& dados, const std::optional<QImage>& logo) {
    RelatorioBandas r;
    r.cabecalho = [cab = cabecalho(dados, logo)](const Pagina&) {
        return cab;
    };
    r.rodape = rodapePadrao;
    if (dados.sintetico)
        montaSintetico(r, dados);
    else
        montaAnalitico(r, dados);
    return r;
}

// One line per row, without subtotals or totals. Titles and cells are put together under the same
// conditions and in the same order, and must change together: 9 columns for single weighings with
// quality, 7 for summed rows without it.
Planilha montaPlanilha(const DadosPesagens& dados) {
    Planilha p;
    p.titulos = {Textos::tr("Ordem de Produção"), Textos::tr("Data"), Textos::tr("Espécie"),
                 Textos::tr("Produto"), Textos::tr("Descrição do Produto")};
    if (dados.quebraQualidade)
        p.titulos << Textos::tr("Qualidade");
    p.titulos << (dados.sintetico ? QStringList{Textos::tr("Peças"), Textos::tr("Peso (Kg)")}
                                  : QStringList{Textos::tr("Número"), Textos::tr("Peso (Kg)"),
                                                Textos::tr("Tara (Kg)")});
    for (const LinhaPesagem& l : dados.linhas) {
        QVariantList linha{dados.ordem.id, dados.ordem.data, l.descricaoEspecie, l.codigoProduto,
                           l.descricaoProduto};
        if (dados.quebraQualidade)
            linha << l.descricaoQualidade;
        // Weights go in as numbers in kilograms, not through formata, so they reach the sheet
        // without rounding to a display format or locale separators.
        if (dados.sintetico)
            linha << l.pecas << kg(l.gramas);
        else
            linha << l.numero << kg(l.gramas) << kg(l.taraGramas);
        p.linhas.push_back(std::move(linha));
    }
    return p;
}

} // namespace desossa::reports
