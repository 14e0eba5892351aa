/*
 * Shows a report modally in a print preview widget and lets the operator page, zoom and print.
 * Execute lends the report to the screen, and showEvent moves the focus to the page field. The
 * focus event reaches filterEvent, which calls produz, and only then does the viewer's paint
 * request draw real pages through desenha. Buttons, typed numbers and paging keys all meet in
 * vaiParaPagina, which limits the page number, scrolls the viewer and refreshes the status line.
 * The flag m_executed ties this together: while it is false there are no pages to draw, count or
 * visit.
 */
#include "TF_Preview.h"

#include "RelatorioBandas.h"
#include "Saida.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/TNumEdit.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace desossa::reports {

namespace {

// Zoom choices, in the order of the list.
enum Zoom { LarguraPagina, PaginaInteira, TamanhoNormal, Z10, Z25, Z50, Z75, Z100, Z150 };
// Indexed by Zoom, so both must keep the same order. The two leading zeros belong to the fit
// modes, which zoomEscolhido handles without reading a factor.
constexpr double kPercentuais[] = {0, 0, 1.0, 0.10, 0.25, 0.50, 0.75, 1.0, 1.5};
// Page Up and Page Down scroll by this many single steps of the scroll bar while they stay within
// a page.
constexpr int kPassosPorPagina = 10;

} // namespace

TF_Preview::TF_Preview(QWidget* parent)
    : ui::TF_Global_Form5(parent)
    , m_impressora(new QPrinter(QPrinter::HighResolution))
    , m_viewer(nullptr)
    , m_imprime(addToolButton(QStringLiteral("B_Imprime")))
    , m_primeira(addToolButton(QStringLiteral("B_Primeira")))
    , m_anterior(addToolButton(QStringLiteral("B_Anterior")))
    , m_proxima(addToolButton(QStringLiteral("B_Proxima")))
    , m_ultima(addToolButton(QStringLiteral("B_Ultima")))
    , m_paginacao(new QLabel(m_toolBar))
    , m_pagina(new ui::TNumEdit(m_toolBar))
    , m_zoomRotulo(new QLabel(m_toolBar))
    , m_zoom(new QComboBox(m_toolBar))
    , m_sair(addToolButton(QStringLiteral("B_Sair")))
    , m_status(new QLabel(this)) {
    setObjectName(QStringLiteral("F_Preview"));
    // The page setup goes onto the printer before the viewer is built on it, so the viewer starts
    // from the right sheet.
    preparaPagina(*m_impressora);
    m_viewer = new QPrintPreviewWidget(m_impressora, this);
    m_viewer->setObjectName(QStringLiteral("ppViewer1"));
    m_viewer->setZoomMode(QPrintPreviewWidget::FitToWidth);

    m_pagina->setObjectName(QStringLiteral("NumEdit1"));
    m_pagina->setDecimals(0);
    m_pagina->setMaximumWidth(60);
    m_zoom->setObjectName(QStringLiteral("cbZoom"));
    m_status->setObjectName(QStringLiteral("L_Status"));
    m_status->setText(QStringLiteral("..."));
    // The page field and the zoom sit between the page buttons and "&Sair".
    const int antesDoSair = m_toolLayout->indexOf(m_sair);
    // Each insertion pushes m_sair one place to the right, so the offsets 0 to 3 keep these four
    // widgets in order in front of it.
    m_toolLayout->insertWidget(antesDoSair, m_paginacao);
    m_toolLayout->insertWidget(antesDoSair + 1, m_pagina);
    m_toolLayout->insertWidget(antesDoSair + 2, m_zoomRotulo);
    m_toolLayout->insertWidget(antesDoSair + 3, m_zoom);
    body()->addWidget(m_viewer, 1);
    body()->addWidget(m_status);
    m_pagina->installEventFilter(this);
    m_zoom->installEventFilter(this);
    resize(900, 700);

    // The viewer asks for its pages through this signal, also before produz has run; desenha
    // decides whether there is something to draw.
    ui::connectGuarded(m_viewer, &QPrintPreviewWidget::paintRequested, this,
                       [this](QPrinter* impressora) { desenha(impressora); });
    ui::connectGuarded(m_viewer, &QPrintPreviewWidget::previewChanged, this,
                       [this] { atualizaStatus(); });
    // Printing starts again from the report itself; the viewer's printer is not passed on.
    ui::connectGuarded(m_imprime, &QPushButton::clicked, this, [this] {
        if (m_relatorio)
            imprime(*m_relatorio, this);
    });
    ui::connectGuarded(m_primeira, &QPushButton::clicked, this, [this] { vaiParaPagina(1); });
    // No range check is needed here or for the next page: on page 1 this asks for page 0, which
    // vaiParaPagina turns back into 1.
    ui::connectGuarded(m_anterior, &QPushButton::clicked, this,
                       [this] { vaiParaPagina(paginaAtual() - 1); });
    ui::connectGuarded(m_proxima, &QPushButton::clicked, this,
                       [this] { vaiParaPagina(paginaAtual() + 1); });
    ui::connectGuarded(m_ultima, &QPushButton::clicked, this,
                       [this] { vaiParaPagina(totalPaginas()); });
    // textEdited comes from the operator's typing and not from setValue, so atualizaStatus can
    // write the field without marking it as typed.
    ui::connectGuarded(m_pagina, &QLineEdit::textEdited, this,
                       [this](const QString&) { m_digitada = true; });
    // activated fires on the operator's choice only; the setCurrentIndex calls in showEvent and
    // retranslateUi do not come through here.
    ui::connectGuarded(m_zoom, &QComboBox::activated, this,
                       [this](int indice) { zoomEscolhido(indice); });
    ui::connectGuarded(m_sair, &QPushButton::clicked, this, [this] { close(); });
    retranslateUi();
}

// Child widgets are otherwise destroyed by the base class after this body, when the printer would
// already be gone. Deleting the viewer here also takes it off the parent's list, so it is not
// deleted twice.
TF_Preview::~TF_Preview() {
    // The viewer paints with the printer: it goes first.
    delete m_viewer;
    // QPrinter is not a QObject and has no parent to delete it.
    delete m_impressora;
}

void TF_Preview::retranslateUi() {
    setWindowTitle(tr("Visualização"));
    m_sair->setText(tr("&Sair"));
    m_sair->setToolTip(tr("Fechar a janela"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir o relatório"));
    m_primeira->setText(QStringLiteral("|<"));
    m_primeira->setToolTip(tr("Primeira página"));
    m_anterior->setText(QStringLiteral("<"));
    m_anterior->setToolTip(tr("Página anterior"));
    m_proxima->setText(QStringLiteral(">"));
    m_proxima->setToolTip(tr("Próxima página"));
    m_ultima->setText(QStringLiteral(">|"));
    m_ultima->setToolTip(tr("Última página"));
    m_paginacao->setText(tr("Paginação"));
    m_pagina->setToolTip(tr("Ir para a página ..."));
    m_zoomRotulo->setText(tr("Zoom"));
    // Clearing the list loses the selection, so it is kept across the refill. On the first call
    // the list is empty and the index is -1, which becomes 0, the page width.
    const int escolhido = std::max(0, m_zoom->currentIndex());
    m_zoom->clear();
    // The order must follow the Zoom enum, because zoomEscolhido works with the position in the
    // list.
    m_zoom->addItems({tr("Largura da Página"), tr("Página Inteira"), tr("Tamanho Normal"),
                      QStringLiteral("10%"), QStringLiteral("25%"), QStringLiteral("50%"),
                      QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")});
    m_zoom->setCurrentIndex(escolhido);
}

// The report is borrowed, not copied: the caller must keep it alive until this returns. The time
// is taken once, so pages drawn again during this showing carry the same moment.
int TF_Preview::Execute(const RelatorioBandas& relatorio) {
    m_relatorio = &relatorio;
    m_impressao = QDateTime::currentDateTime();
    ui::DialogRequest pedido;
    pedido.window = QStringLiteral("TF_Preview");
    pedido.kind = ui::DialogKind::Window;
    pedido.caption = windowTitle();
    const int resultado = ui::dialogs().exec(*this, pedido);
    // From here on desenha and the print button find no report and do nothing.
    m_relatorio = nullptr;
    return resultado;
}

// Each showing starts over: fit to width, and m_executed false so that the pages are produced anew
// for the report at hand.
void TF_Preview::showEvent(QShowEvent* event) {
    m_executed = false;
    m_zoom->setCurrentIndex(LarguraPagina);
    m_viewer->setZoomMode(QPrintPreviewWidget::FitToWidth);
    ui::TF_Global_Form5::showEvent(event);
    // Getting the focus is what starts produz, by way of filterEvent; without it the viewer would
    // stay blank.
    m_pagina->setFocus();
}

// Runs once per showing, however often the page field regains the focus.
void TF_Preview::produz() {
    if (m_executed || !m_relatorio)
        return;
    // Must be set before updatePreview, which requests the painting during the call; desenha would
    // otherwise return without drawing.
    m_executed = true;
    m_viewer->updatePreview();
}

void TF_Preview::desenha(QPrinter* impressora) {
    // Until the pages are produced the viewer shows a blank sheet.
    if (!m_executed || !m_relatorio)
        return;
    ++m_producoes;
    m_relatorio->desenha(*impressora, m_impressao);
}

int TF_Preview::paginaAtual() const {
    return m_viewer->currentPage();
}

// Zero until the pages are produced, although the viewer may already hold a blank sheet. Callers
// read zero as nothing to navigate.
int TF_Preview::totalPaginas() const {
    return m_executed ? m_viewer->pageCount() : 0;
}

// The viewer has no public access to its inner view, so it is searched for among the children;
// callers must expect null.
QGraphicsView* TF_Preview::vista() const {
    return m_viewer->findChild<QGraphicsView*>();
}

namespace {

// The pages in the viewer's scene, top to bottom.
QList<QRectF> paginasDaCena(QGraphicsView* vista) {
    QList<QRectF> paginas;
    if (!vista || !vista->scene())
        return paginas;
    // Items without a parent are the pages; the others are parts of them. The scene does not list
    // them in page order, hence the sort, after which page n is at index n - 1.
    for (const QGraphicsItem* item : vista->scene()->items())
        if (!item->parentItem())
            paginas.append(item->sceneBoundingRect());
    std::sort(paginas.begin(), paginas.end(),
              [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    return paginas;
}

// The viewport in scene coordinates, so it compares directly with the page rectangles at any zoom.
// The view must not be null.
QRectF areaVisivel(QGraphicsView* vista) {
    return vista->mapToScene(vista->viewport()->rect()).boundingRect();
}

} // namespace

void TF_Preview::vaiParaPagina(int pagina, bool doFim) {
    const int total = totalPaginas();
    if (total == 0)
        return;
    // Out of range requests go to the nearest page: with 5 pages, 0 gives 1 and 6 gives 5.
    pagina = std::clamp(pagina, 1, total);
    m_viewer->setCurrentPage(pagina);
    QGraphicsView* v = vista();
    const QList<QRectF> paginas = paginasDaCena(v);
    if (v && pagina <= paginas.size()) {
        const QRectF p = paginas[pagina - 1];
        const QRectF visivel = areaVisivel(v);
        const double meio = visivel.height() / 2;
        // centerOn takes a midpoint, so half the visible height is added to the top edge or taken
        // from the bottom one. For a page from 1000 to 2000 with 400 visible, the centre is 1200
        // for the start and 1800 for the end. The horizontal position is kept.
        v->centerOn(visivel.center().x(), doFim ? p.bottom() - meio : p.top() + meio);
    }
    atualizaStatus();
}

void TF_Preview::vaiParaDigitada() {
    if (!m_digitada)
        return;
    // Cleared first, so that atualizaStatus may write the field again. If 99 is typed in a report
    // of 5 pages, page 5 is shown and the field then reads 5; an empty field or 0 goes back to the
    // current page.
    m_digitada = false;
    const int digitada = int(m_pagina->Value());
    if (digitada > 0 && digitada != paginaAtual())
        vaiParaPagina(digitada);
    atualizaStatus();
}

void TF_Preview::zoomEscolhido(int indice) {
    switch (indice) {
    case LarguraPagina:
        m_viewer->setZoomMode(QPrintPreviewWidget::FitToWidth);
        break;
    case PaginaInteira:
        m_viewer->setZoomMode(QPrintPreviewWidget::FitInView);
        break;
    default:
        // Positions past the two fit modes take their factor from the table: position 4 gives
        // 0.25. Others are ignored.
        if (indice > 0 && indice < int(std::size(kPercentuais))) {
            m_viewer->setZoomMode(QPrintPreviewWidget::CustomZoom);
            m_viewer->setZoomFactor(kPercentuais[indice]);
        }
    }
    // Back to the page field, where the paging keys work.
    m_pagina->setFocus();
}

void TF_Preview::atualizaStatus() {
    const int total = totalPaginas();
    if (total == 0)
        return;
    m_status->setText(tr("Página %1 de %2").arg(paginaAtual()).arg(total));
    // The field follows the page shown, unless a number is being typed.
    if (!m_digitada)
        m_pagina->setValue(paginaAtual());
}

bool TF_Preview::teclaDeMenu(QKeyEvent* event) {
    // Exactly Ctrl: with Shift or Alt held as well, the key is not taken.
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_P:
        m_imprime->click();
        return true;
    case Qt::Key_G:
        m_pagina->setFocus();
        m_pagina->selectAll();
        return true;
    case Qt::Key_Z:
        m_zoom->setFocus();
        return true;
    default:
        return false;
    }
}

// Handles the keys of the page field as movements of the viewer, so arrows, Home and End do not
// move the text cursor. Returns true when the key was used.
bool TF_Preview::teclaDaPaginacao(QKeyEvent* event) {
    QGraphicsView* v = vista();
    if (!v)
        return false;
    QScrollBar* vertical = v->verticalScrollBar();
    QScrollBar* horizontal = v->horizontalScrollBar();
    const QList<QRectF> paginas = paginasDaCena(v);
    const int atual = paginaAtual();
    // An empty rectangle stands in when the current page has no item in the scene.
    const QRectF pagina = atual >= 1 && atual <= paginas.size() ? paginas[atual - 1] : QRectF();
    const QRectF visivel = areaVisivel(v);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A page's item holds its shadow and margin too: its edge is near enough.
    const double folga = pagina.height() * 0.05;
    switch (event->key()) {
    case Qt::Key_PageUp:
        // At the top of a page this turns to the end of the previous one, so reading backwards is
        // continuous. With a page from 1000 to 2000 the tolerance is 50: a visible top of 1040
        // turns the page, 1100 only scrolls.
        if (visivel.top() <= pagina.top() + folga && atual > 1)
            vaiParaPagina(atual - 1, true);
        else
            vertical->setValue(vertical->value() - kPassosPorPagina * vertical->singleStep());
        return true;
    case Qt::Key_PageDown:
        // The mirror of Page Up. On the last page it just scrolls, and the scroll bar stops at its
        // end.
        if (visivel.bottom() >= pagina.bottom() - folga && atual < totalPaginas())
            vaiParaPagina(atual + 1);
        else
            vertical->setValue(vertical->value() + kPassosPorPagina * vertical->singleStep());
        return true;
    case Qt::Key_Home:
        if (ctrl)
            vaiParaPagina(1);
        else
            vaiParaPagina(atual);
        return true;
    case Qt::Key_End:
        if (ctrl)
            vaiParaPagina(totalPaginas(), true);
        else
            vaiParaPagina(atual, true);
        return true;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vaiParaDigitada();
        return true;
    default:
        return false;
    }
}

void TF_Preview::keyPressEvent(QKeyEvent* event) {
    if (teclaDeMenu(event))
        return;
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ui::TF_Global_Form5::keyPressEvent(event);
}

bool TF_Preview::filterEvent(QObject* watched, QEvent* event) {
    if (watched == m_pagina) {
        switch (event->type()) {
        case QEvent::FocusIn:
            produz();
            break;
        // Leaving the field counts as confirming the number, just like Enter.
        case QEvent::FocusOut:
            vaiParaDigitada();
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* tecla = static_cast<QKeyEvent*>(event);
            // Accepting ShortcutOverride makes Qt deliver the combination as a key press instead
            // of firing a shortcut. Nothing is carried out at that stage; the action follows with
            // the KeyPress. Ctrl+Home is declined by teclaDeMenu and so reaches teclaDaPaginacao.
            const bool tomada = event->type() == QEvent::KeyPress
                                    ? teclaDeMenu(tecla) || teclaDaPaginacao(tecla)
                                    : tecla->modifiers() == Qt::ControlModifier;
            if (tomada) {
                event->accept();
                return true;
            }
            break;
        }
        default:
            break;
        }
    } else if (watched == m_zoom && event->type() == QEvent::KeyPress) {
        // The zoom list gives up only the Ctrl combinations; arrows and the rest stay with it for
        // choosing an entry.
        if (teclaDeMenu(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return ui::TF_Global_Form5::filterEvent(watched, event);
}

} // namespace desossa::reports
