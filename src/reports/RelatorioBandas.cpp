/*
 * Splits a list of bands into pages and paints them with QPainter. Drawing starts by measuring the
 * content bands in millimetres, then walks those heights to find the first band of each page, and
 * paints the requested pages from the same two lists, so that what is painted matches what was
 * counted. The layout works in millimetres; the conversion to device units happens while a page is
 * painted. Header and footer come from optional callbacks and take their room off each page.
 */
#include "RelatorioBandas.h"

#include "db/Error.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace desossa::reports {

namespace {

constexpr double kMmPorPolegada = 25.4;

QFont fonteDe(const QFont& base, const TextoBanda& t) {
    QFont fonte = base;
    fonte.setPointSizeF(t.pontos);
    fonte.setBold(t.negrito);
    // No ligatures: "fi" stays two letters for whoever searches the PDF.
    fonte.setStyleStrategy(QFont::PreferNoShaping);
    return fonte;
}

// Wrapped texts are measured at a printer's resolution, whatever the screen.
const QPaintDevice& dispositivoDeMedida() {
    static const QImage imagem = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int pontosPorMetro = int(1200 / kMmPorPolegada * 1000);
        i.setDotsPerMeterX(pontosPorMetro);
        i.setDotsPerMeterY(pontosPorMetro);
        return i;
    }();
    return imagem;
}

// The header and footer of a page are the same height on every page.
double alturaFixa(const std::function<Banda(const Pagina&)>& banda) {
    return banda ? banda(Pagina{}).altura : 0;
}

} // namespace

// A wrapped text can raise the height but not lower it: its bottom is its top, plus the measured
// lines, plus 1 mm of slack. In a 5 mm band, a text at y = 0 that needs 10 mm makes the band 11 mm
// high.
double RelatorioBandas::altura(const Banda& banda, double largura) {
    double altura = banda.altura;
    const QPaintDevice& medida = dispositivoDeMedida();
    const double pxPorMm = medida.logicalDpiX() / kMmPorPolegada;
    for (const TextoBanda& t : banda.textos) {
        if (!t.quebra || t.texto.isEmpty())
            continue;
        const double larguraTexto = t.largura > 0 ? t.largura : largura - t.x;
        const QFontMetricsF metricas(fonteDe(QFont(), t), &medida);
        const QRectF necessario =
            metricas.boundingRect(QRectF(0, 0, larguraTexto * pxPorMm, 1e9),
                                  int(t.alinhamento | Qt::TextWordWrap), t.texto);
        altura = std::max(altura, t.y + necessario.height() / pxPorMm + 1);
    }
    return altura;
}

double RelatorioBandas::alturaUtil(const QSizeF& area) const {
    return area.height() - alturaFixa(cabecalho) - alturaFixa(rodape);
}

std::vector<double> RelatorioBandas::alturas(double largura) const {
    std::vector<double> a;
    a.reserve(m_bandas.size());
    for (const Banda& b : m_bandas)
        a.push_back(altura(b, largura));
    return a;
}

std::vector<size_t> RelatorioBandas::paginas(const QSizeF& area) const {
    return paginas(alturas(area.width()), alturaUtil(area));
}

std::vector<size_t> RelatorioBandas::paginas(const std::vector<double>& alturas,
                                             double util) const {
    // Page one is already open at band 0, so a report without bands still has one page for its
    // header and footer.
    std::vector<size_t> inicios{0};
    double usado = 0;
    for (size_t i = 0; i < m_bandas.size(); ++i) {
        // A group header goes with the band after it.
        double necessario = alturas[i];
        // The next band counts for the decision but is not added to usado yet. With 100 mm of room
        // and 90 used, a 6 mm header before a 5 mm row needs 101 mm and moves to a new page,
        // although it would fit alone.
        if (m_bandas[i].mantemComProxima && i + 1 < m_bandas.size())
            necessario += alturas[i + 1];
        // A band taller than a page still gets a page of its own.
        if (usado > 0 && usado + necessario > util) {
            inicios.push_back(i);
            usado = 0;
        }
        usado += alturas[i];
    }
    return inicios;
}

void RelatorioBandas::desenhaPagina(QPainter& painter, const QRectF& area, const Pagina& pagina,
                                    size_t primeira, size_t fim,
                                    const std::vector<double>& alturas) const {
    const double larguraMm =
        painter.device()->widthMM() > 0 ? double(painter.device()->widthMM()) : 210.0;
    const double pxPorMm = area.width() / larguraMm;
    const QFont base = painter.font();
    double y = area.top();
    const auto desenhaBanda = [&](const Banda& b, double alturaMm) {
        const QRectF caixa(area.left(), y, area.width(), alturaMm * pxPorMm);
        // The picture is fitted without distortion into a box of larguraImagem by the band's
        // height: 600 x 300 pixels in a 30 x 30 mm box become 30 x 15 mm at the top left.
        if (!b.imagem.isNull() && b.larguraImagem > 0) {
            const QRectF alvo(caixa.left(), caixa.top(), b.larguraImagem * pxPorMm, caixa.height());
            const QSizeF tamanho = QSizeF(b.imagem.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(alvo.topLeft(), tamanho), b.imagem);
        }
        for (const TextoBanda& t : b.textos) {
            painter.setFont(fonteDe(base, t));
            const double x = caixa.left() + t.x * pxPorMm;
            const double top = caixa.top() + t.y * pxPorMm;
            const double largura = t.largura > 0 ? t.largura * pxPorMm : caixa.right() - x;
            const double alto = t.altura > 0 ? t.altura * pxPorMm : caixa.bottom() - top;
            const int flags = t.quebra ? int(t.alinhamento | Qt::AlignTop | Qt::TextWordWrap)
                                       : int(t.alinhamento | Qt::AlignVCenter);
            painter.drawText(QRectF(x, top, largura, alto), flags, t.texto);
        }
        if (b.linhaAcima)
            painter.drawLine(caixa.topLeft(), caixa.topRight());
        if (b.linhaAbaixo)
            painter.drawLine(caixa.bottomLeft(), caixa.bottomRight());
        y += caixa.height();
    };
    if (cabecalho) {
        const Banda c = cabecalho(pagina);
        desenhaBanda(c, altura(c, larguraMm));
    }
    for (size_t i = primeira; i < fim; ++i)
        desenhaBanda(m_bandas[i], alturas[i]);
    if (rodape) {
        const Banda r = rodape(pagina);
        const double alturaMm = altura(r, larguraMm);
        // The footer is measured up from the page bottom instead of following the last band, so it
        // keeps its place on a half-empty page.
        y = area.bottom() - alturaMm * pxPorMm;
        desenhaBanda(r, alturaMm);
    }
    painter.setFont(base);
}

int RelatorioBandas::desenha(QPagedPaintDevice& dispositivo, const QDateTime& impressao,
                             int primeira, int ultima) const {
    const QSizeF areaMm(dispositivo.widthMM(), dispositivo.heightMM());
    const std::vector<double> medidas = alturas(areaMm.width());
    const std::vector<size_t> inicios = paginas(medidas, alturaUtil(areaMm));
    const int total = int(inicios.size());
    // With 3 pages, a request for 5 to 2 becomes 3 to 3: the start is clamped first and then
    // serves as the lower bound of the end.
    primeira = std::clamp(primeira, 1, total);
    ultima = ultima <= 0 ? total : std::clamp(ultima, primeira, total);
    QPainter painter(&dispositivo);
    // A printer or file that cannot be opened gives an inactive painter.
    if (!painter.isActive())
        throw Error(QCoreApplication::translate("desossa::reports::RelatorioBandas",
                                                "Não foi possível abrir a saída do relatório."));
    const QRectF area(0, 0, dispositivo.width(), dispositivo.height());
    for (int p = primeira; p <= ultima; ++p) {
        // The device opens with its first page ready; a call before that one would put out a blank
        // sheet.
        if (p > primeira)
            dispositivo.newPage();
        const size_t inicio = inicios[size_t(p - 1)];
        // A page ends where the next one begins, the last at the end of the list: starts {0, 12,
        // 20} with 25 bands give page 2 the bands 12 to 19 and page 3 the bands 20 to 24.
        const size_t fim = p < total ? inicios[size_t(p)] : m_bandas.size();
        desenhaPagina(painter, area, Pagina{p, total, impressao}, inicio, fim, medidas);
    }
    return total;
}

} // namespace desossa::reports
