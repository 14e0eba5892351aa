/*
 * Stands between the station model and the widgets of the weighing screen. Input goes out through
 * entrada(), which copies the controls into a plain Entrada; decisions come back as calls that
 * set, clear, enable or focus controls, or that run one of the screen's own handlers. A refusal
 * arrives as a Recusa, whose janela picks the window and whose foco and limpa say what happens to
 * the fields afterwards. Nothing is stored here: what is read or changed belongs to the screen t,
 * its datasets and its StationState.
 */
#include "TelaEstacao.h"

#include "StationMessages.h"
#include "production/TF_MensagensPesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace desossa::production {

using station::Campo;
using station::Recusa;

namespace {

// Uses the dataset's row number as the combo index, so the combo must list the rows in the same
// order. A closed dataset, no current row, or a row past the end of the combo leaves the selection
// as it was.
void selecionaAtual(QComboBox* combo, const db::Dataset& rows) {
    if (rows.isOpen() && rows.currentRow() >= 0 && rows.currentRow() < combo->count())
        combo->setCurrentIndex(rows.currentRow());
}

} // namespace

// The result is a copy taken at the moment of the call. A caller that has changed the screen
// since, for instance through mostraProduto(), must call again to see the new values.
station::Entrada TelaEstacao::entrada() const {
    station::Entrada e;
    e.formaEntrada = t.formaEntrada();
    e.produto = t.Edit3->text().trimmed();
    e.descricaoProduto = t.Label13->text();
    e.lote = t.Edit4->text().trimmed();
    // Not trimmed, unlike the product and the lot, so blanks around the code reach the caller.
    e.etiqueta = t.Edit6->text();
    e.peso = t.Edit2->Value();
    // isVisible() is also false while a parent widget is hidden, so this tells what the operator
    // can see, not only how the panel itself was set.
    e.quantidadeVisivel = t.pnlQtdManual->isVisible();
    e.quantidade = t.nEdtQtdManual->Value();
    e.automatica = t.CheckBox1->isChecked();
    e.pesagemManual = t.ChkPesagemManual->isChecked();
    e.leitorManual = t.CheckBox2->isChecked();
    e.etiquetaVisivel = t.Panel_Etiqueta->isVisible();
    e.etiquetaPodeFocar = podeFocar(t.Edit6);
    e.produtoPodeFocar = podeFocar(t.Edit3);
    e.gancheira = t.cbGancheira->isChecked();
    e.pecasGancheira = t.SpinGancheira->value();
    e.taraCarretilha = t.NumEdit1->Value();
    e.taraGancheira = t.edtTaraGancheira->Value();
    e.taraBalancim = t.edtTaraBalancim->Value();
    e.taraExibida = t.Label19->text().toDouble();
    e.especieVisivel = t.pnlDadosEspecie->isVisible();
    if (t.DBLookupComboBox4->currentIndex() >= 0)
        e.endereco = t.DBLookupComboBox4->currentData();
    e.recipienteVisivel = t.pnlRecipienteIndustrial->isVisible();
    e.varas = t.edtVaras->Value();
    return e;
}

void TelaEstacao::mostra(const Recusa& r) {
    // Handled before the sound below, because liberacao() plays it and sets the focus itself;
    // going on would do both twice.
    if (r.janela == Recusa::Janela::Liberacao) {
        liberacao(r);
        return;
    }
    if (r.som)
        t.TocarSom(1);
    switch (r.janela) {
    case Recusa::Janela::Mensagem:
        ui::MostraMensagem(r.texto, r.tamanho);
        break;
    case Recusa::Janela::Painel:
        mostraRecusa(t, r.texto, r.tamanho);
        break;
    case Recusa::Janela::Erro:
        ui::showError(r.texto);
        break;
    case Recusa::Janela::Aviso:
        ui::showWarning(r.texto);
        break;
    case Recusa::Janela::Liberacao:
        break;
    }
    // limpa counts only together with the focus on the label. A refusal that focuses another field
    // has to empty the label through limpaEtiqueta(), as the surplus check of the box validation
    // does.
    if (r.limpa && r.foco == Campo::Etiqueta)
        t.Edit6->clear();
    foca(r.foco);
}

// Plays the sound and sets the focus like mostra(), but does not look at r.limpa, so the label
// field keeps its text.
void TelaEstacao::liberacao(const Recusa& r) {
    if (r.som)
        t.TocarSom(1);
    station::Estacao& estacao = t.estacao();
    TF_MensagensPesagemDesossa janela(
        estacao.state().Cancelou, [&estacao] { estacao.GravaLog(); }, &t, t.database().name());
    janela.setMensagem(r.texto, r.tamanho);
    janela.B_Continuar->hide();
    janela.showModal();
    foca(r.foco);
}

void TelaEstacao::erro(const QString& texto, const QString& titulo) {
    ui::showError(texto, titulo);
}

// With janelasAbaixo() at 1, a count of 2 open windows gives true and a count of 1 gives false.
bool TelaEstacao::janelaAberta() const {
    return ui::janelasAbertas().quantas() > t.janelasAbaixo();
}

void TelaEstacao::informa(const QString& texto) {
    ui::showInformation(texto);
}

void TelaEstacao::toca(station::Som som) {
    t.TocarSom(som == station::Som::Ok ? 0 : 1);
}

bool TelaEstacao::pergunta(const QString& texto) {
    return ui::askYesNo(texto);
}

void TelaEstacao::pressionaF1() {
    t.SpeedButton10Click();
}

void TelaEstacao::encerraPesagem() {
    t.encerraPesagem();
}

void TelaEstacao::mostraNumero() {
    t.Edit1->setValue(t.state().numero_carcaca);
}

void TelaEstacao::foca(Campo campo) {
    switch (campo) {
    case Campo::Nenhum:
        break;
    case Campo::Produto:
        t.Edit3->setFocus();
        break;
    case Campo::Lote:
        t.Edit4->setFocus();
        break;
    case Campo::Peso:
        t.Edit2->setFocus();
        break;
    case Campo::Etiqueta:
        // A disabled widget takes no focus in Qt, so the field is enabled first.
        t.Edit6->setEnabled(true);
        t.Edit6->setFocus();
        break;
    case Campo::TaraCarretilha:
        if (podeFocar(t.NumEdit1))
            t.NumEdit1->setFocus();
        break;
    case Campo::TaraGancheira:
        if (podeFocar(t.edtTaraGancheira))
            t.edtTaraGancheira->setFocus();
        break;
    }
}

void TelaEstacao::limpaEtiqueta() {
    t.Edit6->clear();
}

void TelaEstacao::materiaPrimaRecusada() {
    t.Edit6->clear();
    t.Edit6->setEnabled(true);
    // Only a product the operator cannot edit is removed; in an editable field the text stays.
    if (t.Edit3->isReadOnly())
        t.Edit3->clear();
}

void TelaEstacao::aguardandoPesagem(bool visivel) {
    t.lblAguardandoPesagem->setVisible(visivel);
}

void TelaEstacao::zeraTarasCarretilhaGancheira() {
    t.zeraTarasCarretilhaGancheira();
}

void TelaEstacao::prosseguePesagem() {
    t.ProsseguePesagem();
}

void TelaEstacao::escondeMensagemLeitura() {
    if (t.pnlMensagem->isVisible())
        t.pnlMensagem->hide();
}

void TelaEstacao::pesoConfirmado() {
    t.Label28->show();
    t.Timer1->start();
}

void TelaEstacao::dadosLimpos() {
    const StationState& st = t.state();
    t.Label8->setText(QStringLiteral("0.0"));
    t.Label22->setText(QStringLiteral("0.0"));
    t.Edit1->setValue(st.numero_carcaca);
    // Under stock control version 1 the weight and quantity stay on screen; otherwise they return
    // to 0 and 1.
    if (st.versaoControleEstoque != 1) {
        t.Edit2->setValue(0);
        t.nEdtQtdManual->setValue(1);
    }
    selecionaAtual(t.DBLookupComboBox1, t.Q_Especie);
    selecionaAtual(t.DBLookupComboBox3, t.Q_QualidadeCarcaca);
    selecionaAtual(t.DBLookupComboBox2, t.Q_SiglaTipificacao);
}

void TelaEstacao::totaisAtualizados() {
    t.mostraTotais();
    t.txtOrdemProducao->setText(t.Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
    t.atualizaAcoes();
}

void TelaEstacao::principalMudou() {
    t.m_principalModel->reset();
}

void TelaEstacao::listasEspecieHabilitadas() {
    // Undoes the locking done by mostraCarcaca().
    for (QWidget* w :
         {static_cast<QWidget*>(t.DBLookupComboBox1), static_cast<QWidget*>(t.DBLookupComboBox2),
          static_cast<QWidget*>(t.DBLookupComboBox3)})
        w->setEnabled(true);
}

void TelaEstacao::mostraProduto(const QString& codigo, const QString& descricao) {
    t.Edit3->setText(codigo);
    t.Label13->setText(descricao);
}

void TelaEstacao::mostraPeso(double peso) {
    t.Edit2->setValue(peso);
}

void TelaEstacao::mostraCarcaca(const QVariant& especie, const QVariant& tipificacao,
                                const QVariant& qualidade) {
    const std::pair<QComboBox*, const QVariant*> listas[] = {{t.DBLookupComboBox1, &especie},
                                                             {t.DBLookupComboBox2, &tipificacao},
                                                             {t.DBLookupComboBox3, &qualidade}};
    for (const auto& [lista, valor] : listas) {
        // findData() gives -1 for a value the list does not hold, which leaves the combo with
        // nothing selected. It is then locked until listasEspecieHabilitadas() is called.
        lista->setCurrentIndex(lista->findData(*valor));
        lista->setEnabled(false);
    }
}

void TelaEstacao::ajustaFormaEntrada() {
    t.AjustaFormaEntradaProduto();
}

void TelaEstacao::saiProduto() {
    t.Edit3Exit();
}

void TelaEstacao::mostraEtiqueta(const QString& codigo) {
    // Setting the same code again would move the cursor and emit signals for no change, so it is
    // skipped.
    if (t.Edit6->text().trimmed() != codigo)
        t.Edit6->setText(codigo);
}

void TelaEstacao::armaEtiqueta() {
    t.Edit6->setEnabled(true);
    t.Edit6->clear();
}

void TelaEstacao::desmarcaLeitorManual() {
    // click() acts like the operator's own click and emits clicked(), which setChecked(false)
    // would not. As it toggles, the box must be checked beforehand.
    if (t.CheckBox2->isChecked() && t.CheckBox2->isVisible())
        t.CheckBox2->click();
}

void TelaEstacao::mostraOrdem(int linha) {
    t.mostraOrdemAtual(linha);
    t.txtOrdemProducao->setText(t.Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
}

bool TelaEstacao::localizaOrdemMateriaPrima() {
    return t.LocalizaOrdemMateriaPrima();
}

void TelaEstacao::pecasDaCaixa(double quantidade) {
    // The cast drops fractions. A quantity of 4 sets 4 and ticks the box; 1 or 0 unticks it.
    t.SpinGancheira->setValue(static_cast<int>(quantidade));
    t.cbGancheira->setChecked(quantidade > 1);
}

} // namespace desossa::production
