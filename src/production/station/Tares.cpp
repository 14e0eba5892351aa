// The tare fields of the station screen: the panel the product uses, the
// values the station puts in the fields, and the tare, net and weight figures
// after each change. The station (station/Taras.cpp) decides; the fields hold
// the operator's values. Net weight = gross - taraTotal().
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"

#include "StationMessages.h"
#include "ui/common/DialogService.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace desossa::production {

namespace {

QString formata(double value, int integerDigits = 1) {
    QString digits = QString::number(std::abs(value), 'f', 3);
    const int integers = static_cast<int>(digits.indexOf(QLatin1Char('.')));
    if (integers < integerDigits)
        digits.prepend(QString(integerDigits - integers, QLatin1Char('0')));
    // No "-0.000" for a value that rounds to zero.
    return value <= -0.0005 ? QLatin1Char('-') + digits : digits;
}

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
void mostraRecipienteAtual(TF_PesagemDesossaDetalhe& s) {
    const QSignalBlocker block(s.cmbRecipienteIndustrial);
    s.cmbRecipienteIndustrial->setCurrentIndex(s.Q_RecipienteIndustrial.currentRow());
}

} // namespace

double TF_PesagemDesossaDetalhe::taraTotal() const {
    return m_estacao->taraTotal(NumEdit1->Value(), edtTaraGancheira->Value(),
                                edtTaraBalancim->Value());
}

void TF_PesagemDesossaDetalhe::zeraTarasCarretilhaGancheira() {
    NumEdit1->setValue(0);
    edtTaraGancheira->setValue(0);
    if (NumEdit1->isVisible() || edtTaraGancheira->isVisible()) {
        mostraTara(*this);
        Label22->setText(formata(bruto(*this) - taraTotal()));
    }
}

bool TF_PesagemDesossaDetalhe::painelRecipienteVisivel() const {
    // The panel's own flag: it still counts while Panel3 is hidden by the
    // entry mode, and before the station is on screen.
    return !pnlRecipienteIndustrial->isHidden();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString& codigoProduto) {
    if (!m_estacao->usaRecipiente(codigoProduto, formaEntrada())) {
        // Back from a container product: the container zeroed the trolley,
        // which starts again from the plant's fixed tare or the usual one.
        const bool vinhaDoRecipiente = painelRecipienteVisivel();
        pnlRecipienteIndustrial->hide();
        pnlTaraGancheira->show();
        if (vinhaDoRecipiente)
            NumEdit1->setValue(m_estacao->taraCarretilhaInicial());
        return;
    }
    pnlTaraGancheira->hide();
    pnlRecipienteIndustrial->show();
    {
        const QSignalBlocker block(cmbRecipienteIndustrial);
        cmbRecipienteIndustrial->clear();
        const db::Dataset& rows = Q_RecipienteIndustrial;
        const int codigo = rows.fieldIndex(u"CODIGO");
        const int descricao = rows.fieldIndex(u"DESCRICAO");
        for (int r = 0; r < rows.rowCount(); ++r)
            cmbRecipienteIndustrial->addItem(rows.rowValue(r, descricao).toString(),
                                             rows.rowValue(r, codigo));
        cmbRecipienteIndustrial->setCurrentIndex(rows.currentRow());
    }
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::sugereUltimoRecipiente() {
    if (!painelRecipienteVisivel())
        return;
    if (const std::optional<double> varas = m_estacao->sugereUltimoRecipiente(Edit3->text()))
        edtVaras->setValue(*varas);
    mostraRecipienteAtual(*this);
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente() {
    const bool recipiente = Q_RecipienteIndustrial.isOpen() && painelRecipienteVisivel();
    const double pesoRecipiente =
        m_estacao->setTaraRecipiente(painelRecipienteVisivel(), edtVaras->Value());
    if (recipiente) {
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
        // The container set-up has no beam: what the container panel shows is
        // all that is taken off.
        chkBalancim->setChecked(false);
        edtTaraBalancim->setValue(0);
        edtTaraBalancim->hide();
    } else {
        edtVaras->setValue(0);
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
    const station::Estacao::TarasFixas fixas = m_estacao->carregaParametrosTara();
    if (fixas.fixa) {
        NumEdit1->setValue(fixas.carretilha);
        edtTaraGancheira->setValue(fixas.gancheira);
    }
    NumEdit1->setEnabled(!fixas.fixa);
    edtTaraGancheira->setEnabled(!fixas.fixa);
    m_state.tara_carretilha_produto = NumEdit1->Value();
    m_state.tara_gancheira_produto = edtTaraGancheira->Value();
}

void TF_PesagemDesossaDetalhe::aplicaTarasProduto(double taraCarretilha, double taraGancheira,
                                                  double taraBalancim) {
    if (painelRecipienteVisivel())
        return;
    if (!NumEdit1->isHidden()) {
        if (auto tara = m_estacao->taraDoProduto(taraCarretilha, QStringLiteral("TARA_CARRETILHA")))
            NumEdit1->setValue(*tara);
        m_state.vTaraCarretilha = NumEdit1->Value();
    }
    m_state.vTaraBalancim = taraBalancim;
    chkBalancimClick();
    if (!edtTaraGancheira->isHidden()) {
        if (auto tara = m_estacao->taraDoProduto(taraGancheira, QStringLiteral("TARA_GANCHEIRA")))
            edtTaraGancheira->setValue(*tara);
    }
    mostraTara(*this);
    mostraLiquido(*this, 1);
    Edit2->setValue(Label22->text().toDouble());
}

void TF_PesagemDesossaDetalhe::NumEdit1Exit() {
    if (station::Resultado<> r =
            m_estacao->confereTara(NumEdit1->Value(), station::Campo::TaraCarretilha);
        !r) {
        m_estacao->vista().mostra(r.recusa());
        return;
    }
    if (DBLookupComboBox1->isEnabled() && podeFocar(Edit3))
        Edit3->setFocus();
    mostraTara(*this);
    mostraLiquido(*this, 1);
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit() {
    if (station::Resultado<> r =
            m_estacao->confereTara(edtTaraGancheira->Value(), station::Campo::TaraGancheira);
        !r) {
        m_estacao->vista().mostra(r.recusa());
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
        if (station::Resultado<> r = m_estacao->confereMudancaGancheira(); !r) {
            m_estacao->vista().mostra(r.recusa());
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
        const station::Resultado<double> balancim =
            m_estacao->confereBalancim(Edit3->text().trimmed());
        if (balancim) {
            edtTaraBalancim->setValue(*balancim);
        } else {
            m_estacao->vista().mostra(balancim.recusa());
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
    // Only while a hook rack's labels are being read: the count cannot drop
    // below the labels read, and reaching them goes on to the weighing.
    if (!m_estacao->leituraEtiquetasAberta())
        return;
    if (station::Resultado<> r = m_estacao->conferePecasGancheira(value); !r) {
        m_estacao->vista().mostra(r.recusa());
        const QSignalBlocker semEco(SpinGancheira);
        SpinGancheira->setValue(m_estacao->pecasAnunciadas());
    } else {
        m_estacao->anunciaPecas(value);
    }
    if (m_estacao->etiquetasLidas() == SpinGancheira->value())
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
        const station::Estacao::TarasGancheira taras =
            m_estacao->tarasGancheiraProduto(Edit3->text().trimmed(), byOperator);
        edtTaraGancheira->setValue(taras.gancheira);
        if (!taras.aviso.isEmpty())
            m_estacao->vista().informa(taras.aviso);
        edtTaraBalancim->setValue(taras.balancim);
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
        m_estacao->vista().informa(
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
