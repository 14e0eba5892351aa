#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace desossa::reports {

// A text of a band, placed in millimetres from the band's top left corner.
struct TextoBanda {
    QString texto = {};
    double x = 0;
    double largura = 0; // 0: to the right edge
    Qt::Alignment alinhamento = Qt::AlignLeft;
    double pontos = 9;
    bool negrito = false;
    double y = 0;
    double altura = 0; // 0: to the band's bottom
    // Wrapped at spaces into as many lines as it needs; the band grows.
    bool quebra = false;
};

// One band of a report: a page header or footer, a group header or footer, a
// detail row or the summary. The report's code produces them in order; the
// engine lays them on pages.
struct Banda {
    double altura = 5; // millimetres
    std::vector<TextoBanda> textos = {};
    bool linhaAcima = false;
    bool linhaAbaixo = false;
    QImage imagem = {};       // the company logo, say
    double larguraImagem = 0; // millimetres, at the band's left edge
    // A group header stays on the page of the band after it.
    bool mantemComProxima = false;
};

struct Pagina {
    int numero = 1;
    int total = 1;
    QDateTime impressao;
};

// A banded report drawn with QPainter: the page header and footer on every
// page, the content bands in order, a band never split across pages. Pages
// are counted before they are drawn, so footers can say "page N of M".
class RelatorioBandas {
public:
    std::function<Banda(const Pagina&)> cabecalho;
    std::function<Banda(const Pagina&)> rodape;

    void adiciona(Banda banda) { m_bandas.push_back(std::move(banda)); }
    const std::vector<Banda>& bandas() const { return m_bandas; }

    // The first content band of each page, for pages of `area` millimetres
    // (margins left out).
    std::vector<size_t> paginas(const QSizeF& area) const;
    // The height a band takes on a page `largura` millimetres wide: more than
    // its own when a wrapped text needs it.
    static double altura(const Banda& banda, double largura);
    // Draws the pages `primeira` to `ultima` (0: to the end) on the device (a
    // printer, a PDF writer); the print date is `impressao`. Returns the
    // number of pages of the report.
    int desenha(QPagedPaintDevice& dispositivo, const QDateTime& impressao, int primeira = 1,
                int ultima = 0) const;

private:
    double alturaUtil(const QSizeF& area) const;
    // The height of every content band on a page `largura` millimetres wide,
    // measured once for laying out and drawing.
    std::vector<double> alturas(double largura) const;
    std::vector<size_t> paginas(const std::vector<double>& alturas, double util) const;
    void desenhaPagina(QPainter& painter, const QRectF& area, const Pagina& pagina, size_t primeira,
                       size_t fim, const std::vector<double>& alturas) const;
    std::vector<Banda> m_bandas;
};

} // namespace desossa::reports
