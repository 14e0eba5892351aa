/*
 * Asks why the label of a box is printed again and closes with mrOk only for a reason found in the
 * database. Showing the window queues FormShow, which reads the box by idLoteEntrada and fills the
 * detail labels, or warns and closes with mrCancel when there is no row. Leaving the field, Enter,
 * the search and OK all check the reason through edtMotivoExit. They share m_conferindo, which
 * keeps the field's editingFinished signal from starting a second check while one is under way.
 */
#include "TF_Impressao2Via.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/Sounds.h"
#include "ui/common/TF_ImpressaoEtiquetasMensagem.h"
#include "ui/common/TF_PesquisaGlobal5.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>

namespace desossa::labels {

namespace {

// The box, while it is in stock and bound to no order lot.
const db::Statement kEtiqueta{
    "Impressao2Via.Q_Etiqueta",
    "SELECT L.NUMERO_CAIXA, L.NUMERO_CAIXA NUMERO_ETIQUETA, L.DATA_PRODUCAO, L.PESO,\n"
    "       PL.NUMERO_LOTE, L.DATA_VALIDADE, L.QUANTIDADE, L.TARA_TOTAL, L.EXCLUI_ESTOQUE,\n"
    "       LPAD(P.CODIGO_PRODUTO, 5, '0') || ' - ' || P.DESCRICAO DESCRICAO_PRODUTO,\n"
    "       P.CODIGO_PRODUTO COD_PRODUTO, P.DESCRICAO, L.NUMERO_CAIXA CODIGO_BARRA,\n"
    "       LENGTH(L.NUMERO_CAIXA) QUANTIDADE_DIGITOS, P.ID_EMBALAGEM, P.REGISTRO_ROTULO,\n"
    "       P.DESCRICAO_MINISTERIO, P.QUANTIDADE_EMBALAGEM, L.TARA_EMBALAGEM PESO_EMBALAGEM,\n"
    "       L.TARA_CAIXA, L.REPROCESSAMENTO, L.PESO + L.TARA_TOTAL PESO_BRUTO,\n"
    "       L.PESO PESO_LIQUIDO,\n"
    "       CASE WHEN L.SEGUNDA_VIA = 1 THEN '2ª VIA' ELSE '' END SEGUNDA_VIA,\n"
    "       L.SEQUENCIAL_PRODUTO,\n"
    "       COALESCE(L.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,\n"
    "       L.ID_LOTE_ENTRADA, L.TIPO_MOVIMENTO, L.ESPECIE_MOVIMENTO, IT.ID_IDIOMA,\n"
    "       L.USUARIO_CRIACAO, L.CANCELADO, L.ID_LINHA_PRODUCAO, L.ID_LOTE_ANTERIOR,\n"
    "       L.ID_LOTE_ENTRADA ID_LOTE_ENTRADA_1, L.ID_TABELA_PCP,\n"
    "       COALESCE(PD.PESAGEM_GERADA_PROCESSO_AUTOM, 0) PESAGEM_GERADA_PROCESSO_AUTOM\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "  LEFT JOIN KALDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN KALDO_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP\n"
    "  LEFT JOIN KALDO_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    " WHERE L.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
    "   AND L.EXPEDIDO = 0\n"
    "   AND L.ID_ITEM_PEDIDO_LOTE IS NULL"};

const char* const kPesquisaMotivos = "SELECT M.ID_MOTIVO_SEGUNDA_VIA \"Código\",\n"
                                     "       M.DESCRICAO \"Descrição\"\n"
                                     "  FROM KALDO_PCP.MOTIVO_SEGUNDA_VIA M";

// Uses English separators whatever the system locale: 1234.5 with 3 decimals gives "1,234.500". A
// null gives an empty text, so a missing weight does not show as zero.
QString numero(const QVariant& v, int decimais) {
    if (v.isNull())
        return {};
    return QLocale(QLocale::English).toString(v.toDouble(), 'f', decimais);
}

} // namespace

TF_Impressao2Via::TF_Impressao2Via(db::Database& db, QWidget* parent)
    : TFilter5(parent)
    , m_db(db)
    , m_mensagem(new ui::TF_ImpressaoEtiquetasMensagem(this))
    , m_tituloMotivo(new QLabel(this))
    , m_edtMotivo(new QLineEdit(this))
    , btnMotivo(new QPushButton(this))
    , txtMotivo(new QLabel(this))
    , m_grupo(new QGroupBox(this)) {
    setObjectName(QStringLiteral("F_Impressao2Via"));
    m_edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setAutoDefault(false);
    // A click on the button leaves the focus in the reason field, so the click alone raises no
    // editingFinished.
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    txtMotivo->setStyleSheet(QStringLiteral("color: navy"));
    m_grupo->setObjectName(QStringLiteral("grpDetalhes"));
    QFont fonte = m_edtMotivo->font();
    fonte.setPixelSize(16);
    fonte.setBold(true);
    m_edtMotivo->setFont(fonte);
    m_edtMotivo->installEventFilter(this);
    m_saiDoControleNoOk = false;

    auto* motivo = new QHBoxLayout;
    motivo->addWidget(m_tituloMotivo);
    motivo->addWidget(m_edtMotivo);
    motivo->addWidget(btnMotivo);
    motivo->addWidget(txtMotivo, 1);
    body()->addLayout(motivo);
    auto* grade = new QGridLayout(m_grupo);
    // The position in this list ties a label to its title in retranslateUi and its text in
    // mostraEtiqueta: 0 is the product, 5 the net weight. A new entry needs its counterpart at the
    // same place in both, because their loops run to the number of labels made here and index
    // those arrays unchecked.
    const char* const nomes[] = {"txtProduto",   "txtLote",         "txtQuantidade",
                                 "txtPesoBruto", "txtTara",         "txtPesoLiquido",
                                 "txtUsuario",   "txtDataProducao", "txtNumeroSerie"};
    int linha = 0;
    for (const char* nome : nomes) {
        auto* titulo = new QLabel(m_grupo);
        auto* valor = new QLabel(m_grupo);
        valor->setObjectName(QString::fromLatin1(nome));
        m_titulos << titulo;
        m_valores << valor;
        grade->addWidget(titulo, linha, 0);
        grade->addWidget(valor, linha, 1);
        ++linha;
    }
    m_valores[0]->setStyleSheet(QStringLiteral("color: blue"));
    m_valores[5]->setStyleSheet(QStringLiteral("color: red"));
    body()->addWidget(m_grupo, 1);

    ui::connectGuarded(btnMotivo, &QPushButton::clicked, this, [this] { btnMotivoClick(); });
    // Raised when the field loses focus or takes Enter; ignored while another path is already
    // doing the check.
    ui::connectGuarded(m_edtMotivo, &QLineEdit::editingFinished, this, [this] {
        if (!m_conferindo)
            edtMotivoExit();
    });
    // Has to run after the loop above, because it sets one title for each label in m_titulos.
    TF_Impressao2Via::retranslateUi();
    resize(520, 380);
}

TF_Impressao2Via::~TF_Impressao2Via() = default;

void TF_Impressao2Via::retranslateUi() {
    TFilter5::retranslateUi();
    setWindowTitle(tr("Impressão Segunda Via "));
    m_tituloMotivo->setText(tr("Motivo"));
    btnMotivo->setText(QStringLiteral("..."));
    m_grupo->setTitle(tr("Detalhes da Etiqueta"));
    const QString titulos[] = {
        tr("Produto"),      tr("Lote"),    tr("Quantidade"),       tr("Peso Bruto"),     tr("Tara"),
        tr("Peso Líquido"), tr("Usuário"), tr("Data de Produção"), tr("Número de Série")};
    for (int i = 0; i < m_titulos.size(); ++i)
        m_titulos[i]->setText(titulos[i]);
}

int TF_Impressao2Via::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_Impressao2Via");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

// Posts the reading to the event loop, so the warning and done() in FormShow come after the show
// event has been handled, not in the middle of it.
void TF_Impressao2Via::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    ui::singleShotGuarded(0, this, [this] { FormShow(); });
}

void TF_Impressao2Via::FormShow() {
    txtMotivo->setText(QStringLiteral("-"));
    Q_Etiqueta = std::make_unique<db::Query>(m_db, kEtiqueta);
    Q_Etiqueta->bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada).exec();
    // Only the first row counts. There is none when the id is null or unknown, or when the box is
    // shipped or bound to an order lot.
    if (Q_Etiqueta->next()) {
        mostraEtiqueta();
        QApplication::beep();
        m_edtMotivo->setFocus();
        return;
    }
    // Without a row this empties the labels, so the data of an earlier box does not stay on view
    // behind the warning.
    mostraEtiqueta();
    avisa(tr("Número de Etiqueta inexistente ou já expedida!") + u'\r'
          + tr("Caso a etiqueta for expedida, utilize a reimpressão."));
    done(ui::mrCancel);
}

// Reads the current row of Q_Etiqueta, so next() has to come first. Without a row each field is a
// null value and becomes an empty text. The gross weight is added up in the SELECT: net 20.5 and
// tare 1.25 show as "21.750".
void TF_Impressao2Via::mostraEtiqueta() {
    const bool tem = Q_Etiqueta && !Q_Etiqueta->isEmpty();
    const auto v = [&](QStringView campo) {
        return tem ? Q_Etiqueta->value(campo) : QVariant();
    };
    const QVariant producao = v(u"DATA_PRODUCAO");
    const QString textos[] = {
        v(u"DESCRICAO_PRODUTO").toString(),
        v(u"NUMERO_LOTE").toString(),
        numero(v(u"QUANTIDADE"), 0),
        numero(v(u"PESO_BRUTO"), 3),
        numero(v(u"TARA_TOTAL"), 3),
        numero(v(u"PESO_LIQUIDO"), 3),
        v(u"USUARIO_CRIACAO").toString(),
        producao.isNull() ? QString() : producao.toDate().toString(QStringLiteral("dd/MM/yyyy")),
        v(u"NUMERO_CAIXA").toString()};
    for (int i = 0; i < m_valores.size(); ++i)
        m_valores[i]->setText(textos[i]);
}

void TF_Impressao2Via::avisa(const QString& texto) {
    m_mensagem->Label1()->setText(texto);
    m_mensagem->SpeedButton1()->setVisible(true);
    m_mensagem->SpeedButton2()->setVisible(false);
    m_mensagem->SpeedButton3()->setVisible(false);
    m_mensagem->showModal();
}

bool TF_Impressao2Via::filterEvent(QObject* watched, QEvent* event) {
    if (watched == m_edtMotivo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3) {
            btnMotivoClick();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Stays on through the base call below: moving to the next control takes the focus
            // from the field and emits editingFinished, which would check the same code again.
            const QScopedValueRollback guard(m_conferindo, true);
            // An unknown reason swallows the key, so the focus is not moved on.
            if (!edtMotivoExit())
                return true;
            return TFilter5::filterEvent(watched, event); // on to the next control
        }
    }
    return TFilter5::filterEvent(watched, event);
}

void TF_Impressao2Via::btnMotivoClick() {
    m_edtMotivo->setFocus();
    QVariant escolhido;
    {
        // The search window takes the focus from the field; the guard keeps a half-typed code from
        // being checked and reported meanwhile. The block ends before the chosen code is checked.
        const QScopedValueRollback guard(m_conferindo, true);
        ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
        escolhido = pesquisa.Open(QString::fromUtf8(kPesquisaMotivos), {}, 1, QString(),
                                  ui::TF_PesquisaGlobal5::Style::WordSearch, 3, 2);
    }
    // With nothing chosen, the typed code and its description stay as they were.
    if (escolhido.isNull())
        return;
    m_edtMotivo->setText(escolhido.toString());
    // setText does not emit editingFinished, so the description has to be fetched by this call.
    edtMotivoExit();
}

// True means only that the field may be left: an empty field and "0" pass too, and both are
// cleared. That is why ok() tests for a missing reason itself.
bool TF_Impressao2Via::edtMotivoExit() {
    const QString motivo = m_edtMotivo->text().trimmed();
    if (motivo.isEmpty() || m_edtMotivo->text() == u"0") {
        txtMotivo->clear();
        m_edtMotivo->clear();
        return true;
    }
    // The blanks around a code are dropped, so " 12 " is looked up as "12". "12a", or a number too
    // big for 64 bits, skips the query and ends as not found.
    bool numerico = false;
    motivo.toLongLong(&numerico);
    // A code that is not a number is no reason of the catalogue.
    const QVariant descricao =
        numerico ? db::BuscaValor(m_db, QStringLiteral("KALDO_PCP.MOTIVO_SEGUNDA_VIA"),
                                  QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), motivo)
                 : QVariant();
    if (!descricao.isNull()) {
        txtMotivo->setText(descricao.toString());
        return true;
    }
    // The unknown code stays in the field to be corrected; only its description is cleared.
    avisa(tr("Motivo Impressão 2ª Via não Localizado!"));
    txtMotivo->clear();
    return false;
}

// Two tests stand before mrOk: a typed code must be known, and there must be one. Failing either
// shows a warning and leaves the window open.
void TF_Impressao2Via::ok() {
    bool aceito = false;
    {
        // The warning window can take the focus from the field; without the guard that would start
        // the same check again and warn twice.
        const QScopedValueRollback guard(m_conferindo, true);
        aceito = edtMotivoExit();
    }
    if (!aceito)
        return;
    const QString motivo = m_edtMotivo->text().trimmed();
    if (!motivo.isEmpty() && m_edtMotivo->text() != u"0") {
        {
            const QScopedValueRollback guard(m_conferindo, true);
            ui::clearActiveControl(this);
        }
        done(ui::mrOk);
        return;
    }
    avisa(tr("É obrigatório informar o motivo da 2ª Via da Etiqueta!"));
}

// Leaves without checking the reason: with the guard on, an unknown code in the field brings no
// warning on the way out.
void TF_Impressao2Via::cancel() {
    {
        const QScopedValueRollback guard(m_conferindo, true);
        ui::clearActiveControl(this);
    }
    done(ui::mrCancel);
}

} // namespace desossa::labels
