// Tares of the weighing station: which tare panel the product uses, where each
// tare comes from (company parameters, product, container, operator) and the
// checks on the tare fields. Net weight = gross - taraTotal().
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"

#include "StationMessages.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "ui/common/DialogService.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace desossa::production {

namespace {

const db::Statement Q_ProdutoRecipiente{"Estacao.Tara.Q_ProdutoRecipiente",
                                        "SELECT UTILIZA_RECIPIENTE_INDUSTRIAL, TARA_VARA\n"
                                        "  FROM KALDO_VEN.PRODUTO\n"
                                        " WHERE CODIGO_PRODUTO = :codigo_produto"};

const db::Statement Q_RecipienteIndustrialSql{
    "Estacao.Tara.Q_RecipienteIndustrial",
    "SELECT CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL\n"
    "  FROM KALDO_PCP.RECIPIENTE_INDUSTRIAL\n"
    " ORDER BY CODIGO"};

// Latest container of the product on the line today; the day bound is written
// on the column itself so that the product/date index serves it.
const db::Statement Q_UltimoRecipiente{
    "Estacao.Tara.Q_UltimoRecipiente",
    "SELECT PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    " WHERE T.ID_LINHA_PRODUCAO = CAST(:id_linha_producao AS bigint)\n"
    "   AND PR.CODIGO_PRODUTO = :codigo_produto\n"
    "   AND PD.DATA_MOVIMENTO >= CAST(KALDO.SYSDATE() AS date)\n"
    " ORDER BY PD.ID_PESAGEM_DESOSSA DESC\n"
    " LIMIT 1"};

const db::Statement Q_ParametrosTara{"Estacao.Tara.Q_ParametrosTara",
                                     "SELECT TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA\n"
                                     "  FROM KALDO_PCP.PARAMETROS\n"
                                     " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

const db::Statement Q_TarasGancheiraProduto{"Estacao.Tara.Q_TarasGancheiraProduto",
                                            "SELECT TARA_GANCHEIRA, TARA_BALANCIM\n"
                                            "  FROM KALDO_VEN.PRODUTO\n"
                                            " WHERE CODIGO_PRODUTO = :codigo_produto"};

// The trolley most lines hang their meat on, when the plant does not fix one.
constexpr double kTaraCarretilhaPadrao = 3.3;

QString formata(double value, int integerDigits = 1) {
    QString digits = QString::number(std::abs(value), 'f', 3);
    const int integers = static_cast<int>(digits.indexOf(QLatin1Char('.')));
    if (integers < integerDigits)
        digits.prepend(QString(integerDigits - integers, QLatin1Char('0')));
    // No "-0.000" for a value that rounds to zero.
    return value <= -0.0005 ? QLatin1Char('-') + digits : digits;
}

} // namespace

double TF_PesagemDesossaDetalhe::taraTotal() const {
    return NumEdit1->Value() + edtTaraGancheira->Value() + m_state.vTaraTotalRecipiente
           + edtTaraBalancim->Value();
}

bool TF_PesagemDesossaDetalhe::painelRecipienteVisivel() const {
    // The panel's own flag: it still counts while Panel3 is hidden by the
    // entry mode, and before the station is on screen.
    return !pnlRecipienteIndustrial->isHidden();
}

namespace {

double bruto(const TF_PesagemDesossaDetalhe& s) {
    return s.Label8->text().trimmed().toDouble();
}

void mostraTara(TF_PesagemDesossaDetalhe& s) {
    s.Label19->setText(QLatin1Char('-') + formata(s.taraTotal()));
}

// Net shown as the tare alone, as when nothing is on the scale.
void mostraTaraLiquido(TF_PesagemDesossaDetalhe& s) {
    mostraTara(s);
    s.Label22->setText(QLatin1Char('-') + formata(s.taraTotal()));
}

void mostraLiquido(TF_PesagemDesossaDetalhe& s, int integerDigits) {
    s.Label22->setText(formata(bruto(s) - s.taraTotal(), integerDigits));
}

// The container list mirrors Q_RecipienteIndustrial row by row.
void escolheRecipiente(TF_PesagemDesossaDetalhe& s, int row) {
    s.Q_RecipienteIndustrial.setCurrentRow(row);
    const QSignalBlocker block(s.cmbRecipienteIndustrial);
    s.cmbRecipienteIndustrial->setCurrentIndex(s.Q_RecipienteIndustrial.currentRow());
}

} // namespace

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString& codigoProduto) {
    db::Query produto(m_db, Q_ProdutoRecipiente);
    produto.bind(QStringLiteral("codigo_produto"), codigoProduto).exec();
    const bool temProduto = produto.next();
    const bool recipiente =
        temProduto && produto.value(u"UTILIZA_RECIPIENTE_INDUSTRIAL").toInt() == 1;

    if (!recipiente || formaEntrada() == Leitor) {
        // Back from a container product: the container zeroed the trolley,
        // which starts again from the plant's fixed tare or the usual one.
        const bool vinhaDoRecipiente = painelRecipienteVisivel();
        pnlRecipienteIndustrial->hide();
        pnlTaraGancheira->show();
        m_state.vtaraVara = 0;
        if (vinhaDoRecipiente)
            NumEdit1->setValue(m_state.tara_fixa
                                   ? BuscaParametroPCP(QStringLiteral("TARA_CARRETILHA"))
                                   : kTaraCarretilhaPadrao);
        return;
    }

    pnlTaraGancheira->hide();
    pnlRecipienteIndustrial->show();
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.setSql(Q_RecipienteIndustrialSql);
    Q_RecipienteIndustrial.open();
    {
        const QSignalBlocker block(cmbRecipienteIndustrial);
        cmbRecipienteIndustrial->clear();
        const int codigo = Q_RecipienteIndustrial.fieldIndex(u"CODIGO");
        const int descricao = Q_RecipienteIndustrial.fieldIndex(u"DESCRICAO");
        for (int r = 0; r < Q_RecipienteIndustrial.rowCount(); ++r)
            cmbRecipienteIndustrial->addItem(
                Q_RecipienteIndustrial.rowValue(r, descricao).toString(),
                Q_RecipienteIndustrial.rowValue(r, codigo));
        cmbRecipienteIndustrial->setCurrentIndex(Q_RecipienteIndustrial.currentRow());
    }
    m_state.vtaraVara = produto.value(u"TARA_VARA").toDouble();
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::sugereUltimoRecipiente() {
    if (!painelRecipienteVisivel())
        return;
    db::Query ultima(m_db, Q_UltimoRecipiente);
    ultima.bind(QStringLiteral("id_linha_producao"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("codigo_produto"), Edit3->text())
        .exec();
    if (!ultima.next() || ultima.value(u"ID_RECIPIENTE_INDUSTRIAL").isNull()) {
        escolheRecipiente(*this, Q_RecipienteIndustrial.currentRow());
        return;
    }
    edtVaras->setValue(ultima.value(u"QTDE_VARA").toDouble());
    const qlonglong id = ultima.value(u"ID_RECIPIENTE_INDUSTRIAL").toLongLong();
    const int idField = Q_RecipienteIndustrial.fieldIndex(u"ID_RECIPIENTE_INDUSTRIAL");
    int row = Q_RecipienteIndustrial.currentRow();
    for (int r = 0; r < Q_RecipienteIndustrial.rowCount(); ++r) {
        if (Q_RecipienteIndustrial.rowValue(r, idField).toLongLong() == id) {
            row = r;
            break;
        }
    }
    escolheRecipiente(*this, row);
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente() {
    double pesoRecipiente = 0;
    if (Q_RecipienteIndustrial.isOpen() && painelRecipienteVisivel()) {
        if (Q_RecipienteIndustrial.currentRow() >= 0)
            pesoRecipiente = Q_RecipienteIndustrial.value(u"PESO").toDouble();
        m_state.vTaraTotalVara = edtVaras->Value() * m_state.vtaraVara;
        m_state.vTaraTotalRecipiente = m_state.vTaraTotalVara + pesoRecipiente;
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
        // The container set-up has no beam: what the container panel shows is
        // all that is taken off.
        chkBalancim->setChecked(false);
        edtTaraBalancim->setValue(0);
        edtTaraBalancim->hide();
    } else {
        m_state.vTaraTotalRecipiente = 0;
        edtVaras->setValue(0);
        m_state.vTaraTotalVara = 0;
    }
    lblTaraCarrinho->setText(formata(pesoRecipiente));
    lblTaraVara->setText(formata(m_state.vTaraTotalVara));
    lblTaraTotalRecipiente->setText(formata(pesoRecipiente + m_state.vTaraTotalVara));
    // In the container set-up this is container plus rods; with the hook and
    // trolley the trolley and hook count as everywhere else.
    mostraTara(*this);
}

void TF_PesagemDesossaDetalhe::carregaParametrosTara() {
    if (painelRecipienteVisivel()) {
        m_state.tara_carretilha_produto = 0;
        m_state.tara_gancheira_produto = 0;
        return;
    }
    m_state.tara_fixa = false;
    db::Query parametros(m_db, Q_ParametrosTara);
    parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa()).exec();
    if (parametros.next()) {
        const bool fixa = parametros.value(u"TARA_FIXA_DESOSSA").toInt() == 1;
        if (fixa) {
            NumEdit1->setValue(parametros.value(u"TARA_CARRETILHA").toDouble());
            edtTaraGancheira->setValue(parametros.value(u"TARA_GANCHEIRA").toDouble());
        }
        m_state.tara_fixa = fixa;
        NumEdit1->setEnabled(!fixa);
        edtTaraGancheira->setEnabled(!fixa);
    } else {
        NumEdit1->setEnabled(true);
        edtTaraGancheira->setEnabled(true);
    }
    m_state.tara_carretilha_produto = NumEdit1->Value();
    m_state.tara_gancheira_produto = edtTaraGancheira->Value();
}

void TF_PesagemDesossaDetalhe::aplicaTarasProduto(double taraCarretilha, double taraGancheira,
                                                  double taraBalancim) {
    if (painelRecipienteVisivel())
        return;
    // The product's own tare first, then the plant's fixed one; otherwise the
    // operator's value stays.
    auto aplica = [this](ui::TNumEdit* field, double doProduto, const QString& parametro) {
        if (doProduto > 0)
            field->setValue(doProduto);
        else if (m_state.tara_fixa)
            field->setValue(BuscaParametroPCP(parametro));
    };
    if (!NumEdit1->isHidden()) {
        aplica(NumEdit1, taraCarretilha, QStringLiteral("TARA_CARRETILHA"));
        m_state.vTaraCarretilha = NumEdit1->Value();
    }
    m_state.vTaraBalancim = taraBalancim;
    chkBalancimClick();
    if (!edtTaraGancheira->isHidden())
        aplica(edtTaraGancheira, taraGancheira, QStringLiteral("TARA_GANCHEIRA"));
    mostraTara(*this);
    mostraLiquido(*this, 1);
    Edit2->setValue(Label22->text().toDouble());
}

void TF_PesagemDesossaDetalhe::NumEdit1Exit() {
    if (NumEdit1->Value() < 0) {
        recusaTara(*this, tr("Valor da tara carretilha não pode ser menor que zero!"), NumEdit1);
        return;
    }
    if (DBLookupComboBox1->isEnabled() && podeFocar(Edit3))
        Edit3->setFocus();
    mostraTara(*this);
    mostraLiquido(*this, 1);
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit() {
    if (edtTaraGancheira->Value() < 0) {
        recusaTara(*this, tr("Valor da tara gancheira não pode ser menor que zero!"),
                   edtTaraGancheira);
        return;
    }
    if (!painelRecipienteVisivel())
        mostraTara(*this);
    mostraLiquido(*this, 4);
    Edit2->setValue(Label22->text().toDouble());
}

void TF_PesagemDesossaDetalhe::cbGancheiraClick() {
    if (!m_state.alterandoGancheira) {
        const bool marcado = cbGancheira->isChecked();
        const double taraAntes = edtTaraGancheira->Value();
        const bool rotuloAntes = !lblTaraGancho->isHidden();
        const bool campoAntes = !edtTaraGancheira->isHidden();
        lblTaraGancho->setVisible(marcado);
        edtTaraGancheira->setVisible(marcado);
        edtTaraGancheira->setValue(marcado ? m_state.vTaraCarretilha : 0);
        m_state.alterandoGancheira = true;
        if (m_estacao->leituraEtiquetasAberta()) {
            // The labels read so far belong to the hook rack as it is.
            ui::MostraMensagem(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!")
                                   + QLatin1Char('\n')
                                   + tr("Termine esse processo para poder alterar a gancheira!"),
                               25);
            cbGancheira->setChecked(!marcado); // runs this handler, which stands aside
            edtTaraGancheira->setValue(taraAntes);
            lblTaraGancho->setVisible(rotuloAntes);
            edtTaraGancheira->setVisible(campoAntes);
        } else {
            SpinGancheira->setEnabled(marcado);
            if (!marcado)
                SpinGancheira->setValue(1);
        }
        m_state.alterandoGancheira = false;
    }
    mostraTaraLiquido(*this);
}

void TF_PesagemDesossaDetalhe::chkBalancimClick() {
    if (chkBalancim->isChecked()) {
        edtTaraBalancim->show();
        QString recusa;
        if (Edit3->text().trimmed().isEmpty())
            recusa = tr("É Necessário informar o produto!");
        else if (m_state.vTaraBalancim > 0)
            edtTaraBalancim->setValue(m_state.vTaraBalancim);
        else
            recusa = tr("Produto não possui tara balancim cadastrada!");
        if (!recusa.isEmpty()) {
            ui::MostraMensagem(recusa, 18);
            chkBalancim->setChecked(false);
            edtTaraBalancim->setValue(0);
            edtTaraBalancim->hide();
        }
    } else {
        edtTaraBalancim->setValue(0);
        edtTaraBalancim->hide();
    }
    mostraTaraLiquido(*this);
}

void TF_PesagemDesossaDetalhe::SpinGancheiraChange(int value) {
    // The piece count the label reading expects: the last count accepted
    // here, or taken over by the reading when it starts.
    static const char* const esperadas = "qtd_registros";
    if (!m_estacao->leituraEtiquetasAberta()) {
        SpinGancheira->setProperty(esperadas, value);
        return;
    }
    const int lidas = m_estacao->etiquetasLidas();
    if (value < lidas) {
        const int mode = formaEntrada();
        if (CheckBox2->isChecked() && (mode == Leitor || mode == LeitorEBalanca)
            && balancas().parametroPeriferico.TipoLeitor == u"L")
            m_state.erroUSB = true;
        ui::MostraMensagem(tr("Existem %1 Etiquetas da Rastreabilidade lidas!").arg(lidas)
                               + QLatin1Char('\n')
                               + tr("A quantidade mínima deve ser %1!").arg(lidas),
                           25);
        const QVariant anterior = SpinGancheira->property(esperadas);
        SpinGancheira->setValue(anterior.isValid() ? anterior.toInt() : lidas);
        return; // setting the count back ran this handler for it
    }
    SpinGancheira->setProperty(esperadas, value);
    if (lidas == SpinGancheira->value())
        ProsseguePesagem();
}

void TF_PesagemDesossaDetalhe::SpeedButton4Click(bool byOperator) {
    paraExibicaoPesagem();
    if (cbGancheira->isChecked()) {
        cbGancheira->setChecked(false);
        if (cbGancheira->isChecked())
            return; // refused while labels are being read
    } else {
        if (Panel3->isVisible() && podeFocar(SpinGancheira))
            SpinGancheira->setFocus();
        lblTaraGancho->hide();
        cbGancheira->setChecked(true);
        if (!cbGancheira->isChecked())
            return; // refused while labels are being read
        db::Query produto(m_db, Q_TarasGancheiraProduto);
        produto.bind(QStringLiteral("codigo_produto"), Edit3->text().trimmed()).exec();
        const bool temProduto = produto.next();
        const double taraProduto = temProduto ? produto.value(u"TARA_GANCHEIRA").toDouble() : 0;
        if (taraProduto > 0) {
            edtTaraGancheira->setValue(taraProduto);
            ui::showInformation(tr("A tara da Gancheira foi fixada nos parâmetros com o valor "
                                   "atual de acordo com o produto informado!"));
        } else if (m_state.tara_fixa && byOperator) {
            edtTaraGancheira->setValue(BuscaParametroPCP(QStringLiteral("TARA_GANCHEIRA")));
            ui::showInformation(tr("A tara da Gancheira foi fixada nos parâmetros com o valor "
                                   "atual!"));
        } else {
            edtTaraGancheira->setValue(0);
        }
        edtTaraBalancim->setValue(temProduto ? produto.value(u"TARA_BALANCIM").toDouble() : 0);
    }
    // The check box handler refreshes the panel; the hook tare chosen above
    // stands.
    const double taraGancheira = edtTaraGancheira->Value();
    cbGancheiraClick();
    edtTaraGancheira->setValue(taraGancheira);
    edtTaraGancheiraExit();
}

void TF_PesagemDesossaDetalhe::SpeedButton2Click(bool byOperator) {
    paraExibicaoPesagem();
    if (painelRecipienteVisivel()) {
        if (podeFocar(cmbRecipienteIndustrial))
            cmbRecipienteIndustrial->setFocus();
    } else if (m_state.tara_fixa && byOperator) {
        ui::showInformation(
            tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    } else if (podeFocar(NumEdit1)) {
        NumEdit1->setFocus();
    }
}

void TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp() {
    if (Q_RecipienteIndustrial.isOpen() && cmbRecipienteIndustrial->currentIndex() >= 0)
        Q_RecipienteIndustrial.setCurrentRow(cmbRecipienteIndustrial->currentIndex());
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::edtVarasExit() {
    setTaraRecipiente();
}

} // namespace desossa::production
