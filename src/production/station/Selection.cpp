// The station screen's boxes for the order, the product and the lot: the
// order list, the product and lot boxes with their searches, the order found
// from a raw-material box and the grouped-lot chooser. What is checked and
// decided is the station's (station/Selecao.cpp).
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"

#include "devices/ScaleConnections.h"
#include "ui/common/ControlEnabling.h"
#include "ui/common/DialogService.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TF_PesquisaGlobal5.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace desossa::production {

namespace {

// Leitor and LeitorEBalanca give false, so checking a product in those modes neither enables the
// opening nor starts a weighing.
bool modoBalancaOuManual(int mode) {
    return mode == TF_PesagemDesossaDetalhe::Balanca || mode == TF_PesagemDesossaDetalhe::Manual;
}

} // namespace

// A negative row means no line to show and keeps the current one, where setCurrentIndex(-1) would
// empty the combo. Its signals are blocked so that slots connected to it do not run for a change
// made from code.
void TF_PesagemDesossaDetalhe::mostraOrdemAtual(int row) {
    if (row < 0)
        return;
    const QSignalBlocker block(cmbOrdemProducao);
    cmbOrdemProducao->setCurrentIndex(row);
}

// ---------------------------------------------------------------------------
// Product
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::Edit3Exit() {
    // The flag is also set while SpeedButton1Click has its search window open, so leaving the box
    // for that window does not check a half-typed code. The rollback below restores it on each way
    // out, exceptions included.
    if (conferindoProduto)
        return;
    const QScopedValueRollback guard(conferindoProduto, true);
    const QString codigo = Edit3->text().trimmed();
    // Copies the tares into the state from the boxes, so it has to run after aplicaTarasProduto. A
    // refused product returns without it and leaves the state's two tares and the grids as they
    // were.
    const auto fim = [this] {
        m_state.tara_carretilha_produto = NumEdit1->Value();
        m_state.tara_gancheira_produto = edtTaraGancheira->Value();
        m_estacao->AtualizaGrids();
    };
    m_estacao->escolhaMudou();
    if (codigo.isEmpty() || codigo == u"0") {
        fim();
        return;
    }

    // Cleared before the check so that the previous product's tare and error do not carry over.
    m_state.vTaraBalancim = 0;
    m_state.v_erro = false;

    // The list's lot is proposed once per new product.
    const QString loteLista = m_context.ordem(u"NUMERO_LOTE").toString().trimmed();
    // Codes are compared as numbers: with 123 remembered, leaving the box with "0123" keeps a lot
    // typed since, while 124 brings the list's lot back. An empty list lot does not update the
    // remembered code, so a lot that appears later is still proposed.
    if (codigo.toDouble() != m_state.codigoProdutoOld && !loteLista.isEmpty()) {
        m_state.codigoProdutoOld = codigo.toDouble();
        Edit4->setText(loteLista);
        Label16->setText(m_context.ordem(u"DESCRICAO_LOTE").toString());
    }

    habilitaPaineisTara(codigo);
    sugereUltimoRecipiente();
    setTaraRecipiente();

    const bool versao2 = m_state.versaoControleEstoque == 2;
    // In version 2 the order follows the product: the station picks the order line first, then the
    // combo shows it.
    if (versao2)
        mostraOrdemAtual(m_estacao->selecionaOrdemDoProduto(codigo));

    const station::Resultado<station::Estacao::ProdutoConferido> produto =
        m_estacao->conferirProduto(codigo);
    if (!produto) {
        m_estacao->recusa(produto.recusa());
        return;
    }
    Label13->setText(produto->descricao);
    if (produto->encontrado) {
        aplicaTarasProduto(produto->taraCarretilha, produto->taraGancheira, produto->taraBalancim);
        const int mode = formaEntrada();
        if (m_state.id_parametro_lote > 0 && modoBalancaOuManual(mode))
            m_estacao->setAberturaHabilitada(true);
        // A weighing that is already open is kept; the button is pressed from code only when there
        // is none.
        if (modoBalancaOuManual(mode) && !m_estacao->pesagemAberta())
            SpeedButton10Click();
        if (versao2)
            AjustaFormaEntradaProduto();
    }

    // Grouped lots are chosen with the button beside the label input.
    btnOp->setVisible(m_state.vFormaMovimentacao == u"L");
    if (Edit6->isVisible() && Edit6->isEnabled())
        Edit6->setFocus();
    fim();
}

void TF_PesagemDesossaDetalhe::SpeedButton1Click() {
    {
        // The inner block ends before Edit3Exit is called below; with the flag still set, that
        // call would return at once.
        const QScopedValueRollback guard(conferindoProduto, true);
        ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
        const QVariant escolhido =
            pesquisa.Open(m_estacao->sqlBuscaProduto(true), m_estacao->parametrosBuscaProduto(), 1,
                          QString(), ui::TF_PesquisaGlobal5::Style::WordSearch, 3, 2);
        if (!escolhido.isNull())
            Edit3->setText(escolhido.toString());
    }
    // Read from the box again, so cancelling the search still checks a code that was typed before.
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty() || codigo == u"0")
        return;
    Label13->setText(m_estacao->descricaoProduto(codigo));
    Edit3Exit();
}

// ---------------------------------------------------------------------------
// Lot
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::SpeedButton12Click() {
    Edit4->setFocus();
    QVariant especie = DBLookupComboBox1->currentData();
    // currentData() is invalid when the combo has no current item; the species then comes from the
    // query's row.
    if (!especie.isValid())
        especie = Q_Especie.value(u"ID_ESPECIE_GADO");
    QVariant escolhido;
    {
        // While the search is open, Edit4Exit only reports the changed choice. The flag is
        // released before the explicit Edit4Exit below, which does the check.
        const QScopedValueRollback guard(conferindoLote, true);
        ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
        escolhido =
            pesquisa.Open(m_estacao->pesquisaLotes(), m_estacao->parametrosPesquisaLotes(especie),
                          1, QString(), ui::TF_PesquisaGlobal5::Style::WordSearch, 1, 2);
    }
    if (escolhido.isNull())
        return;
    Edit4->setText(escolhido.toString());
    Edit4Exit();
}

void TF_PesagemDesossaDetalhe::Edit4Exit() {
    // Reported before the tests, so an emptied lot or a version other than 1 still counts as a
    // changed choice.
    m_estacao->escolhaMudou();
    const QString numero = Edit4->text().trimmed();
    if (conferindoLote || numero.isEmpty() || m_state.versaoControleEstoque != 1)
        return;
    const QScopedValueRollback guard(conferindoLote, true);
    const station::Estacao::LoteConferido lote = m_estacao->conferirLote(numero, formaEntrada());
    // A refusal is shown but does not stop here: the description is written in both cases.
    if (lote.recusa)
        m_estacao->vista().mostra(*lote.recusa);
    Label16->setText(lote.descricao);
}

// ---------------------------------------------------------------------------
// Order
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick() {
    // The order is chosen first because the carcass number shown below is read from the state
    // afterwards.
    m_estacao->escolheOrdem(cmbOrdemProducao->currentIndex());
    m_estacao->escolhaMudou();
    Edit1->setValue(m_state.numero_carcaca);
    if (m_state.versaoControleEstoque == 2) {
        const bool somenteEtiqueta = m_estacao->produtoSoPelaEtiqueta();
        ui::setReadOnlyFace(Edit3, somenteEtiqueta);
        SpeedButton1->setEnabled(!somenteEtiqueta);
        if (somenteEtiqueta) {
            Edit3->clear();
            Panel_Etiqueta->show();
        } else if (CheckBox1->isVisible()) {
            CheckBox1->setChecked(false);
        }
    } else {
        Edit3->clear();
    }
}

// False means refused. True covers both an order found and no order at all, in which case the
// boxes stay untouched.
bool TF_PesagemDesossaDetalhe::LocalizaOrdemMateriaPrima() {
    const station::Resultado<std::optional<station::Estacao::OrdemDaCaixa>> ordem =
        m_estacao->localizaOrdemMateriaPrima();
    if (!ordem) {
        m_estacao->recusa(ordem.recusa());
        return false;
    }
    if (!*ordem)
        return true;
    const station::Estacao::OrdemDaCaixa& o = **ordem;
    // A negative line is an order without a row in the list: the combo and the order number stay,
    // but its product is still used.
    if (o.linha >= 0) {
        mostraOrdemAtual(o.linha);
        txtOrdemProducao->setText(o.idTabelaPcp.toString());
    }
    // With the parameter at 0 the order's product replaces the typed one. Otherwise a typed code
    // wins: "200" in the box and "100" on the order leaves 200 to be checked.
    if (m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 0
        || Edit3->text().isEmpty())
        Edit3->setText(o.codigoProduto);
    Edit3Exit();
    return true;
}

void TF_PesagemDesossaDetalhe::btnOpClick() {
    if (btnOp->isHidden())
        return;
    const QString codigo = Edit3->text().trimmed();
    if (codigo.isEmpty()) {
        ui::showWarning(tr("Atenção! É necessário informar o produto. "));
        return;
    }
    Edit6->setFocus();
    ui::TF_PesquisaGlobal5 pesquisa(this, m_db.name());
    const QVariant escolhido = pesquisa.Open(
        m_estacao->pesquisaLotesAgrupados(), {{QStringLiteral("CODIGO_PRODUTO"), codigo}}, 4,
        QString(), ui::TF_PesquisaGlobal5::Style::WordSearch, 1, 2);
    if (escolhido.isNull())
        return;
    Edit6->setText(escolhido.toString());
    // The chosen label takes the same path as a typed one: Edit6Exit disables the box and hands
    // the text to the station.
    Edit6Exit();
}

// ---------------------------------------------------------------------------
// The entry mode of the order line
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::AjustaFormaEntradaProduto() {
    const station::Estacao::OrdemDoProduto linha =
        m_estacao->ordemDoProduto(Edit3->text().trimmed());
    const bool ignoraLeitura = linha.ignoraLeitura;
    const bool ignoraPesagem = linha.ignoraPesagem;
    const bool automaticaPossivel =
        CheckBox1->isVisible() && m_balancas->parametroPeriferico.protocoloBalancaPrix != 1;

    // Reading and weighing both needed gives LeitorEBalanca, reading alone gives Leitor. A line
    // that ignores reading, or form "S", gives Balanca whatever ignoraPesagem says.
    if (!ignoraLeitura && m_state.vFormaMovimentacao != u"S") {
        B_ConfLeitor->show();
        if (!ignoraPesagem) {
            cxRadioGroup1->setItemIndex(LeitorEBalanca);
            lblMensagem->setText(tr("Aguardando Pesagem"));
            if (CheckBox1->isVisible())
                CheckBox1->setEnabled(true);
        } else {
            cxRadioGroup1->setItemIndex(Leitor);
            lblMensagem->clear();
            if (automaticaPossivel) {
                CheckBox1->setChecked(true);
                CheckBox1->setEnabled(false);
            }
        }
    } else {
        B_ConfLeitor->hide();
        cxRadioGroup1->setItemIndex(Balanca);
        lblMensagem->clear();
        if (automaticaPossivel) {
            // Undoes the lock that the Leitor branch may have left for an earlier product.
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(true);
        }
    }
}

} // namespace desossa::production
