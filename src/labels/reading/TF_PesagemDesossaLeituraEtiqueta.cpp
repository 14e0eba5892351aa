/*
 * Runs the non-modal screen that shows a collection of labels while it fills. A change in the
 * collection arrives as its mudou signal and ends in AtualizaResumoEtiquetas, which redraws the
 * grid and counters. A typed code goes the other way, out through the station's callback, and
 * counts as accepted when lidas() has changed afterwards. The collection may be destroyed while
 * the screen still exists, so handlers test m_etiquetas before using it. The adapter at the end is
 * what the label reading holds in place of the screen itself.
 */
#include "TF_PesagemDesossaLeituraEtiqueta.h"

#include "EtiquetasLidas.h"
#include "ParteLeitura.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/TF_Mensagem.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QValidator>

namespace desossa::labels {

namespace {

// Pads to at least three digits: 7 gives "007", while 1000 keeps its four.
QString contador(int n) {
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

QLabel* novoContador(const QString& nome, QWidget* parent) {
    auto* l = new QLabel(contador(0), parent);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(20);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Codes are read in capitals, as the labels print them.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and refuses nothing. The answer matters: QLineEdit holds back
    // editingFinished on Return while its validator finds the text not acceptable.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TF_PesagemDesossaLeituraEtiqueta::TF_PesagemDesossaLeituraEtiqueta(EtiquetasLidas& etiquetas,
                                                                   Estacao estacao, QWidget* parent)
    : TFilter5(parent)
    , m_etiquetas(&etiquetas)
    , m_estacao(std::move(estacao)) {
    setObjectName(QStringLiteral("TF_PesagemDesossaLeituraEtiqueta"));
    // CustomizeWindowHint drops the default title bar buttons, so only the title is asked for.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                   | Qt::WindowTitleHint);
    setModal(false);

    Panel_Etiqueta = new QFrame(this);
    Panel_Etiqueta->setObjectName(QStringLiteral("Panel_Etiqueta"));
    auto* manual = new QHBoxLayout(Panel_Etiqueta);
    Label30 = new QLabel(Panel_Etiqueta);
    Label30->setObjectName(QStringLiteral("Label30"));
    edtCodBarManual = new QLineEdit(Panel_Etiqueta);
    edtCodBarManual->setObjectName(QStringLiteral("edtCodBarManual"));
    edtCodBarManual->setValidator(new Maiusculas(edtCodBarManual));
    // Disabled to match the unticked check box; from here on cbCodBarManualClick keeps the two in
    // step.
    edtCodBarManual->setEnabled(false);
    cbCodBarManual = new QCheckBox(Panel_Etiqueta);
    cbCodBarManual->setObjectName(QStringLiteral("cbCodBarManual"));
    manual->addWidget(Label30);
    manual->addWidget(edtCodBarManual, 1);
    manual->addWidget(cbCodBarManual);
    body()->addWidget(Panel_Etiqueta);

    m_modelo = new ui::DatasetModel(this);
    m_modelo->setDataset(&etiquetas.qEtq());
    // The model points at a dataset reached through the collection, so it is detached when the
    // collection goes; the reset makes the grid drop its old rows.
    connectGuarded(&etiquetas, &QObject::destroyed, this, [this] {
        m_modelo->setDataset(nullptr);
        m_modelo->reset();
    });
    grdEtq = new QTableView(this);
    grdEtq->setObjectName(QStringLiteral("grdEtq"));
    grdEtq->setModel(m_modelo);
    grdEtq->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEtq->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEtq->horizontalHeader()->setStretchLastSection(true);
    grdEtq->verticalHeader()->hide();
    body()->addWidget(grdEtq, 1);

    pnlResumo = new QFrame(this);
    pnlResumo->setObjectName(QStringLiteral("pnlResumo"));
    auto* resumo = new QGridLayout(pnlResumo);
    m_tituloGancheira = new QLabel(pnlResumo);
    m_tituloLidas = new QLabel(pnlResumo);
    m_tituloRestantes = new QLabel(pnlResumo);
    lblGancheira = novoContador(QStringLiteral("lblGancheira"), pnlResumo);
    lblLidas = novoContador(QStringLiteral("lblLidas"), pnlResumo);
    lblRestantes = novoContador(QStringLiteral("lblRestantes"), pnlResumo);
    resumo->addWidget(m_tituloGancheira, 0, 0);
    resumo->addWidget(m_tituloLidas, 0, 1);
    resumo->addWidget(m_tituloRestantes, 0, 2);
    resumo->addWidget(lblGancheira, 1, 0);
    resumo->addWidget(lblLidas, 1, 1);
    resumo->addWidget(lblRestantes, 1, 2);
    body()->addWidget(pnlResumo);

    connectGuarded(cbCodBarManual, &QCheckBox::toggled, this, [this] { cbCodBarManualClick(); });
    // editingFinished comes on Return and also when the box loses focus, so leaving the box with a
    // code in it reads that code.
    connectGuarded(edtCodBarManual, &QLineEdit::editingFinished, this,
                   [this] { edtCodBarManualExit(); });
    connectGuarded(&etiquetas, &EtiquetasLidas::mudou, this, [this] { AtualizaResumoEtiquetas(); });

    // Named with its class because virtual dispatch in a constructor stops at this class anyway.
    // The titles and grid columns get their text only here.
    TF_PesagemDesossaLeituraEtiqueta::retranslateUi();
    AtualizaResumoEtiquetas();
    resize(520, 420);
}

void TF_PesagemDesossaLeituraEtiqueta::retranslateUi() {
    TFilter5::retranslateUi();
    setWindowTitle(tr("Etiquetas Lidas"));
    Label30->setText(tr("Etiqueta Manual"));
    cbCodBarManual->setText(tr("F12 - Manual "));
    m_tituloGancheira->setText(tr("Gancheira"));
    m_tituloLidas->setText(tr("Lidas"));
    m_tituloRestantes->setText(tr("Restantes"));
    m_modelo->setColumns({{QStringLiteral("ID_ETIQUETA"), tr("Ordem"),
                           [](const QVariant& v) {
                               return QString::number(v.toLongLong());
                           }},
                          {QStringLiteral("CODBAR_ETIQUETA"), tr("Código de Barras")}});
}

// Runs on every mudou and once from the constructor. Handling pending events lets the new counts
// be painted while the caller is still busy, but other handlers may run inside that call, so it
// comes last, after the final use of m_etiquetas.
void TF_PesagemDesossaLeituraEtiqueta::AtualizaResumoEtiquetas() {
    if (!m_etiquetas)
        return;
    m_modelo->reset();
    lblGancheira->setText(contador(m_etiquetas->qtd_registros()));
    lblLidas->setText(contador(m_etiquetas->lidas()));
    lblRestantes->setText(contador(m_etiquetas->restantes()));
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaLeituraEtiqueta::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    // With a keyboard-wedge reader, codes are typed into the box: it stays
    // ticked.
    if (m_estacao.leitorDoTeclado && m_estacao.leitorDoTeclado()) {
        // toggled is emitted only if the box was unticked; cbCodBarManualClick then enables the
        // edit and gives it the focus. A later show finds it ticked and changes nothing.
        cbCodBarManual->setChecked(true);
        cbCodBarManual->setEnabled(false);
    } else {
        cbCodBarManual->setEnabled(true);
    }
}

// Catches a plain F12 whichever widget of this window has the focus; with Shift or Ctrl, or from
// another window, it goes on to the base. The event type is tested first because the casts to
// QKeyEvent rely on it.
bool TF_PesagemDesossaLeituraEtiqueta::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        cbCodBarManual->toggle();
        return true;
    }
    return TFilter5::filterEvent(watched, event);
}

void TF_PesagemDesossaLeituraEtiqueta::cbCodBarManualClick() {
    const bool manual = cbCodBarManual->isChecked();
    edtCodBarManual->setEnabled(manual);
    if (manual)
        edtCodBarManual->setFocus();
    else
        edtCodBarManual->clear();
}

void TF_PesagemDesossaLeituraEtiqueta::edtCodBarManualExit() {
    // A refusal window takes the focus from the box; that is not a new code.
    if (m_lendo)
        return;
    const QString codigo = edtCodBarManual->text().trimmed();
    if (codigo.isEmpty() || !m_etiquetas)
        return;
    // Set back on every way out, early returns included.
    const QScopedValueRollback lendo(m_lendo, true);
    // The callback returns nothing, so the count tells the outcome: from 4 to 5 the code was taken
    // and the box is cleared, still 4 and it was refused.
    const int antes = m_etiquetas->lidas();
    m_estacao.LerCodigoBarraAcumulado(codigo);
    // The last piece's label may have ended the collection.
    if (!m_etiquetas || m_etiquetas->lidas() == antes)
        return; // refused: the code stays for the operator to see
    edtCodBarManual->clear();
    // With a keyboard-wedge reader the next code is typed wherever the focus is, so it returns to
    // the box; otherwise the focus stays where the operator moved it.
    if (edtCodBarManual->isEnabled() && cbCodBarManual->isChecked() && m_estacao.leitorDoTeclado
        && m_estacao.leitorDoTeclado())
        edtCodBarManual->setFocus();
}

// The collection decides: a refusal is shown and the screen stays up, and done() is reached only
// after confirma() succeeds.
void TF_PesagemDesossaLeituraEtiqueta::ok() {
    if (!m_etiquetas)
        return;
    if (production::station::Resultado<> r = m_etiquetas->confirma(); !r) {
        ui::MostraMensagem(r.recusa().texto, r.recusa().tamanho);
        return;
    }
    done(ui::mrOk);
}

// Closes even when the collection is already gone, unlike ok().
void TF_PesagemDesossaLeituraEtiqueta::cancel() {
    if (m_etiquetas)
        m_etiquetas->cancela();
    done(ui::mrCancel);
}

// True means the window must stay, and the reason has been shown. Without a collection there is
// nothing to hold it open.
bool TF_PesagemDesossaLeituraEtiqueta::recusaFechar() {
    if (!m_etiquetas)
        return false;
    const production::station::Resultado<> r = m_etiquetas->podeFechar();
    if (r)
        return false;
    ui::MostraMensagem(r.recusa().texto, r.recusa().tamanho);
    return true;
}

void TF_PesagemDesossaLeituraEtiqueta::reject() {
    // Esc: only OK or Cancel end the collection.
    if (!recusaFechar())
        TFilter5::reject();
}

void TF_PesagemDesossaLeituraEtiqueta::closeEvent(QCloseEvent* event) {
    // Asked before the base class sees the event; ignoring it is what keeps the window open.
    if (recusaFechar()) {
        event->ignore();
        return;
    }
    TFilter5::closeEvent(event);
}

namespace {

// Holds the screen through a QPointer because its Qt parent may delete it first; each method then
// does nothing.
class Janela final : public JanelaEtiquetasLidas {
public:
    explicit Janela(TF_PesagemDesossaLeituraEtiqueta* tela)
        : m_tela(tela) {}
    ~Janela() override {
        if (m_tela) {
            m_tela->hide();
            // Deferred because this may run inside edtCodBarManualExit, which still uses its
            // members after the callback.
            m_tela->deleteLater();
        }
    }
    void mostra() override {
        if (!m_tela)
            return;
        QCoreApplication::processEvents();
        if (!m_tela->isVisible())
            m_tela->show();
        m_tela->raise();
    }
    void esconde() override {
        if (m_tela)
            m_tela->hide();
    }

private:
    QPointer<TF_PesagemDesossaLeituraEtiqueta> m_tela;
};

} // namespace

// The screen is built hidden and appears only with mostra().
std::unique_ptr<JanelaEtiquetasLidas>
TF_PesagemDesossaLeituraEtiqueta::janela(EtiquetasLidas& etiquetas, Estacao estacao,
                                         QWidget* parent) {
    return std::make_unique<Janela>(
        new TF_PesagemDesossaLeituraEtiqueta(etiquetas, std::move(estacao), parent));
}

} // namespace desossa::labels
