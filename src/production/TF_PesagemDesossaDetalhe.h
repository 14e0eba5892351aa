#pragma once

#include "db/Dataset.h"
#include "labels/reading/ParteLeitura.h"
#include "station/Estacao.h"
#include "station/StationState.h"
#include "ui/common/ModuleDialog.h"

#include <QEvent>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace desossa::db {
class Database;
}
namespace desossa::devices {
class ScaleConnections;
class TBalanca;
} // namespace desossa::devices
namespace desossa::ui {
class DatasetModel;
class RadioGroup;
class SoundPlayer;
class TNumEdit;
} // namespace desossa::ui

namespace desossa::production {

class ProductionEntryContext;

// Weighing station of one production order. Opened by the production-entry
// list, whose context (order, line, parameters, station) it reads.
//
// The screen's code is split by concern: set-up, entry modes and keys here;
// totals and the weighing list in station/StationTotals.cpp; weight capture in
// station/WeightCapture.cpp; tares in station/Tares.cpp; order, product and
// lot choice in station/Selection.cpp; operations that other screens of the
// station fill in station/StationOperations.cpp.
class TF_PesagemDesossaDetalhe : public ui::ModuleDialog {
    Q_OBJECT
    // First: everything below shows its state and datasets.
    std::unique_ptr<station::Estacao> m_estacao;

public:
    // Entry modes, the index of cxRadioGroup1.
    enum FormaEntrada { Balanca = 0, Manual = 1, Leitor = 2, LeitorEBalanca = 3 };

    explicit TF_PesagemDesossaDetalhe(ProductionEntryContext& context, QWidget* parent = nullptr,
                                      const QString& databaseName = QStringLiteral("Data_Base"));
    ~TF_PesagemDesossaDetalhe() override;

    // The station without its screen.
    station::Estacao& estacao() { return *m_estacao; }
    ProductionEntryContext& context() const { return m_context; }
    db::Database& database() const { return m_db; }
    StationState& state() { return m_state; }
    const StationState& state() const { return m_state; }
    int empresa() const;
    int formaEntrada() const;
    // The operator windows that were up under the station when it showed.
    int janelasAbaixo() const { return m_janelasAbaixo; }

    // --- Set-up, entry modes and keys -------------------------------------
    void FormShow();
    // Applies the entry mode chosen in cxRadioGroup1.
    void cxRadioGroup1Click();
    // F1: starts or stops weighing (only when the button is enabled).
    void SpeedButton10Click();
    void ChkPesagemManualClick();
    void Edit2Exit();
    void nEdtQtdManualExit();
    void ProsseguePesagem();
    // The label reading's windows, shown over this screen.
    labels::ParteLeitura::Janelas janelasDaLeitura();
    // Switches the scale display off and shows "F1-&Abrir" in green.
    void paraExibicaoPesagem();
    // The keys and buttons as the station's state has them.
    void atualizaAcoes();
    void TocarSom(int kind);
    // Employee permissions (Q_Funcionario); 0 without a row.
    int permissao(const char* column) const;

    // --- Totals and weighing list ------------------------------------------
    // The totals panels as Q_Total has them.
    void mostraTotais();

    // --- Weight capture ----------------------------------------------------
    void ComDataPacketBalancaPacket(const QString& text);
    void ssClientBalancaRead(const QString& text);
    void LeituraGenerica(const QString& text);
    void LeituraFixa(const QString& text);
    // The file-based scale link switch.
    void setLiga(bool on);
    bool liga() const;
    void b_LigaOn();
    void b_LigaOff();
    // B_Confirma enabled exactly when manual weighing is ticked or the scale
    // confirms each weighing itself.
    void habilitaConfirmaPadrao();
    // The tares as the screen has them, for the station's decisions.
    station::TarasNaTela tarasNaTela() const;
    // The figures of a reading, then a repaint (mostraFiguras) or not.
    void pintaFiguras(const station::Figuras& figuras);
    void mostraFiguras(const station::Figuras& figuras);
    void aplicaDesfecho(station::Desfecho desfecho);
    void resetaDetectorPar();

    // --- Tares -------------------------------------------------------------
    void habilitaPaineisTara(const QString& codigoProduto);
    void sugereUltimoRecipiente();
    void setTaraRecipiente();
    void carregaParametrosTara();
    // Product tares of a product entry (container panel not showing).
    void aplicaTarasProduto(double taraCarretilha, double taraGancheira, double taraBalancim);
    double taraTotal() const;
    // Trolley and hook tares zeroed (a grouped lot), the figures shown again.
    void zeraTarasCarretilhaGancheira();
    bool painelRecipienteVisivel() const;
    void NumEdit1Exit();
    void edtTaraGancheiraExit();
    void cbGancheiraClick();
    void chkBalancimClick();
    void SpinGancheiraChange(int value);
    // F8 and F9; `byOperator` is false for the station's own set-up calls.
    void SpeedButton4Click(bool byOperator = true);
    void SpeedButton2Click(bool byOperator = true);
    void cmbRecipienteIndustrialCloseUp();
    void edtVarasExit();

    // --- Order, product and lot choice -------------------------------------
    void Edit3Exit();
    void SpeedButton1Click();
    void SpeedButton12Click();
    void Edit4Exit();
    void cmbOrdemProducaoClick();
    // False when the order could not be chosen (the refusal was shown).
    bool LocalizaOrdemMateriaPrima();
    void btnOpClick();
    void AjustaFormaEntradaProduto();
    // Set while a product or lot check (or its search) runs: the focus changes
    // its windows cause must not start it again.
    bool conferindoProduto = false;
    bool conferindoLote = false;

    // --- Confirmation (the station model's) ----------------------------------
    // Records the weighing on screen. `pacoteBalanca`: the weight came from a
    // scale that answers each request (the operator asked for it before).
    void B_ConfirmaClick(bool pacoteBalanca = false);

    // --- Operations the station's parts provide -----------------------------
    // A registered part's action of the button, or the station's word that
    // the operation is not there yet.
    void Edit6Exit();
    void CheckBox2Click();
    void SpeedButton11Click();
    // F1's stop: the weighing display off, the manual entry opened.
    void encerraPesagem();
    void btnEstornarEtiquetasClick();
    void btnRetornarMateriaPrimaClick();
    void btnCarregarGRFClick();
    void btnImpressoraClick();
    void B_ConfLeitorClick();
    void b_pararClick();

    // Datasets of the station (the station model's).
    db::Dataset& Q_OrdemProducao;
    db::Dataset& Q_Parametros;
    db::Dataset& Q_ParametrosVendas;
    db::Dataset& Q_ParametroNumeroEtiqueta;
    db::Dataset& Q_Enderecamento;
    db::Dataset& Q_Funcionario;
    db::Dataset& Q_Especie;
    db::Dataset& Q_SiglaTipificacao;
    db::Dataset& Q_QualidadeCarcaca;
    db::Dataset& Q_Principal;
    db::Dataset& Q_Total;
    db::Dataset& Q_VerificaDestino;
    db::Dataset& Q_RecipienteIndustrial;
    // The raw-material box of the last label read (closed when none).
    db::Dataset& Q_LoteEntrada;

    devices::TBalanca& objBalanca() { return *m_objBalanca; }
    devices::ScaleConnections& balancas() { return *m_balancas; }

    // Controls, named as the plant's people know them (also objectName).
    QComboBox* cmbOrdemProducao;
    QLabel* txtOrdemProducao;
    QLineEdit* Edit3;
    QToolButton* SpeedButton1;
    QLabel* Label13;
    QLineEdit* Edit4;
    QToolButton* SpeedButton12;
    QLabel* Label16;
    QLabel* Label24;
    ui::RadioGroup* cxRadioGroup1;
    QComboBox* cmbBalanca;
    QLabel* lblBalanca;
    QLabel* lblTerminal;
    QLabel* txtTerminal;
    QPushButton* b_Liga;
    QCheckBox* CheckBox1;
    QCheckBox* ChkPesagemManual;
    QFrame* Panel9;
    QLabel* Label8;
    QLabel* Label19;
    QLabel* Label22;
    QLabel* lblAguardandoPesagem;
    QFrame* Panel3;
    QFrame* pnlTaraGancheira;
    QLabel* Label25;
    ui::TNumEdit* NumEdit1;
    QCheckBox* cbGancheira;
    QSpinBox* SpinGancheira;
    QLabel* lblTaraGancho;
    ui::TNumEdit* edtTaraGancheira;
    QCheckBox* chkBalancim;
    ui::TNumEdit* edtTaraBalancim;
    QFrame* pnlRecipienteIndustrial;
    QComboBox* cmbRecipienteIndustrial;
    ui::TNumEdit* edtVaras;
    QLabel* lblTaraCarrinho;
    QLabel* lblTaraVara;
    QLabel* lblTaraTotalRecipiente;
    QFrame* pnlDadosEspecie;
    QComboBox* DBLookupComboBox1;
    QComboBox* DBLookupComboBox2;
    QComboBox* DBLookupComboBox3;
    QFrame* pnlDadosPesagem;
    ui::TNumEdit* Edit1;
    ui::TNumEdit* Edit2;
    QFrame* pnlQtdManual;
    ui::TNumEdit* nEdtQtdManual;
    QFrame* Panel_Etiqueta;
    QLineEdit* Edit6;
    QToolButton* btnOp;
    QCheckBox* CheckBox2;
    QFrame* Panel_Enderecamento;
    QComboBox* DBLookupComboBox4;
    QFrame* pnlTotalOP;
    QFrame* pnlTotalProduto;
    QFrame* pnlTotalDIA;
    QTableView* DBGrid1;
    QLabel* Label28;
    QFrame* pnlMensagem;
    QLabel* lblMensagem;
    QPushButton* B_ConfLeitor;
    QPushButton* btnImpressora;
    QPushButton* btnRetornarMateriaPrima;
    QPushButton* btnCarregarGRF;
    QToolButton* SpeedButton10;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton7;
    QPushButton* B_Confirma;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton2;
    QToolButton* btnEstornarEtiquetas;
    QToolButton* SpeedButton11;
    QToolButton* SpeedButton13;
    QFrame* pnlParar;
    QToolButton* b_parar;
    QPushButton* B_Sair;
    QTimer* Timer1;
    QTimer* Timer2;

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void montaCabecalho(QVBoxLayout* root);
    void montaPesoETaras(QVBoxLayout* root);
    void montaEntradas(QVBoxLayout* root);
    void montaTotais(QVBoxLayout* root);
    void montaBotoes(QVBoxLayout* root);
    void connectUi();
    void ligaBotoes();
    void ligaCampos();
    void ligaBalancas();
    // The entry mode's panels and keys (the mode's devices configured).
    void aplicaFormaEntrada(int mode);
    void aplicaFormaComPeso(int mode);
    void aplicaFormaLeitor();
    // The steps of FormShow that set the screen up.
    void mostraListasDaAbertura();
    void escolheFormaEntradaInicial();
    void preparaTarasDaAbertura();
    void mostraEspecies();
    void mostraLoteDaAbertura();
    void ajustaProdutoELote();
    void mostraColunasDaLista();
    void mostraOrdemDaLista();
    // The station's function keys, each an action on the button it presses.
    void criaTeclas();
    QAction* criaTecla(QKeyCombination tecla, QWidget* botao, std::function<void()> executa);
    void registraTeclasDaParte(station::Parte& parte);
    // Runs the station key of a key press; true when it was one.
    bool teclaEstacao(QKeyEvent* event);
    // Shift+Ctrl+E: a label code typed in a box, in the reader modes.
    void entradaCodigoBarras();
    // The part's action of the button, or the station's word that it is not
    // there yet.
    void acaoDaParte(const QString& botao, const QString& operacao);
    // The order list shows the station's order of that row.
    void mostraOrdemAtual(int row);

    ProductionEntryContext& m_context;
    db::Database& m_db;
    StationState& m_state;
    devices::TBalanca* m_objBalanca;
    devices::ScaleConnections* m_balancas;
    ui::DatasetModel* m_principalModel = nullptr;
    std::unique_ptr<station::VistaEstacao> m_tela;
    std::vector<QAction*> m_teclas;
    bool m_shown = false;
    int m_janelasAbaixo = 0;
    // A code typed or scanned into the label box is being read.
    bool m_lendoEtiqueta = false;

    friend class TelaEstacao;
};

// The station while it is open; nullptr otherwise.
TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe();

} // namespace desossa::production
