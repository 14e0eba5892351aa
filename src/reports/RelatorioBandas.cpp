#include "RelatorioBandas.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

namespace desossa::reports {

namespace {

// The header and footer of a page are the same height on every page.
double altura(const std::function<Banda(const Pagina&)>& banda) {
    return banda ? banda(Pagina{}).altura : 0;
}

} // namespace

double RelatorioBandas::alturaUtil(double alturaPagina) const {
    return alturaPagina - altura(cabecalho) - altura(rodape);
}

std::vector<size_t> RelatorioBandas::paginas(double alturaPagina) const {
    const double util = alturaUtil(alturaPagina);
    std::vector<size_t> inicios{0};
    double usado = 0;
    for (size_t i = 0; i < m_bandas.size(); ++i) {
        // A group header goes with the band after it.
        double necessario = m_bandas[i].altura;
        if (m_bandas[i].mantemComProxima && i + 1 < m_bandas.size())
            necessario += m_bandas[i + 1].altura;
        // A band taller than a page still gets a page of its own.
        if (usado > 0 && usado + necessario > util) {
            inicios.push_back(i);
            usado = 0;
        }
        usado += m_bandas[i].altura;
    }
    return inicios;
}

void RelatorioBandas::desenhaPagina(QPainter& painter, const QRectF& area, const Pagina& pagina,
                                    size_t primeira, size_t fim) const {
    const double pxPorMm =
        area.width()
        / (painter.device()->widthMM() > 0 ? double(painter.device()->widthMM()) : 210.0);
    double y = area.top();
    const auto desenhaBanda = [&](const Banda& b) {
        const QRectF caixa(area.left(), y, area.width(), b.altura * pxPorMm);
        if (!b.imagem.isNull() && b.larguraImagem > 0) {
            const QRectF alvo(caixa.left(), caixa.top(), b.larguraImagem * pxPorMm, caixa.height());
            const QSizeF tamanho = QSizeF(b.imagem.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(alvo.topLeft(), tamanho), b.imagem);
        }
        for (const TextoBanda& t : b.textos) {
            QFont fonte = painter.font();
            fonte.setPointSizeF(t.pontos);
            fonte.setBold(t.negrito);
            painter.setFont(fonte);
            const double x = caixa.left() + t.x * pxPorMm;
            const double largura = t.largura > 0 ? t.largura * pxPorMm : caixa.right() - x;
            painter.drawText(QRectF(x, caixa.top(), largura, caixa.height()),
                             int(t.alinhamento | Qt::AlignVCenter), t.texto);
        }
        if (b.linhaAcima)
            painter.drawLine(caixa.topLeft(), caixa.topRight());
        if (b.linhaAbaixo)
            painter.drawLine(caixa.bottomLeft(), caixa.bottomRight());
        y += caixa.height();
    };
    if (cabecalho)
        desenhaBanda(cabecalho(pagina));
    for (size_t i = primeira; i < fim; ++i)
        desenhaBanda(m_bandas[i]);
    if (rodape) {
        const Banda r = rodape(pagina);
        y = area.bottom() - r.altura * pxPorMm;
        desenhaBanda(r);
    }
}

int RelatorioBandas::desenha(QPagedPaintDevice& dispositivo, const QDateTime& impressao) const {
    QPainter painter(&dispositivo);
    const QRectF area(0, 0, dispositivo.width(), dispositivo.height());
    const double alturaMm = dispositivo.heightMM();
    const std::vector<size_t> inicios = paginas(alturaMm);
    const int total = int(inicios.size());
    for (int p = 0; p < total; ++p) {
        if (p > 0)
            dispositivo.newPage();
        const size_t fim = p + 1 < total ? inicios[size_t(p) + 1] : m_bandas.size();
        desenhaPagina(painter, area, Pagina{p + 1, total, impressao}, inicios[size_t(p)], fim);
    }
    return total;
}

} // namespace desossa::reports
