/*
 * Runs the screen of a weighing station: it builds the controls, passes what the operator, the
 * scales and the label readers supply to the station model m_estacao, and shows the model's
 * answers. The constructor creates the model first, then the widgets, signals, keys and texts, and
 * last the parts that add their own actions; the first show event then opens the station through
 * FormShow. The entry mode in cxRadioGroup1 decides which panels, devices and buttons are in use,
 * and changing it goes through cxRadioGroup1Click. Screen and model share m_state and the model's
 * datasets by reference, so the order of calls matters wherever one step reads what another has
 * just set.
 */
#include "TF_PesagemDesossaDetalhe.h"

#include "ProductionEntryContext.h"
#include "containers/ParteContainers.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/TextHelpers.h"
#include "devices/Avisos.h"
#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/ScaleConnections.h"
#include "devices/SerialPorts.h"
#include "devices/TBalanca.h"
#include "labels/printing/ParteImpressao.h"
#include "labels/printing/TF_PesagemQuarteioImpressora.h"
#include "labels/reading/ParteLeitura.h"
#include "labels/reading/TF_PesagemDesossaLeituraEtiqueta.h"
#include "reversals/LeituraEstorno.h"
#include "reversals/ParteEstorno.h"
#include "reversals/ParteRetorno.h"
#include "reversals/TF_PesagemDesossaDetalheEstorno.h"
#include "reversals/TF_PesagemDesossaRetorno.h"
#include "station/StationQueries.h"
#include "station/TelaEstacao.h"
#include "stops/ParteParada.h"
#include "ui/common/ControlEnabling.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/GridStyles.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/Sounds.h"
#include "ui/common/TNumEdit.h"
#include "ui/devices/TF_ConfiguraPortaSerial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace desossa::production {

namespace st = station;

namespace {

// The station screen currently alive, or null. The constructor sets it and the destructor clears
// it, but only when it still points to the screen being destroyed, so a second screen built in the
// meantime is not lost.
TF_PesagemDesossaDetalhe* g_station = nullptr;

// The parent owns the frame, as Qt deletes children with their parent. The object name matters
// beyond styling: montaTotais builds the names of its inner labels from it.
QFrame* panel(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Creates a child control under a fixed object name. retranslateUi, atualizaAcoes and
// registraTeclasDaParte find controls by these names through findChild, so renaming one here
// without changing those strings breaks the lookup.
template <typename W>
W* named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The value is set to 0 while the screen is still being built, before connectUi, so the text and
// editing handlers do not run for it.
ui::TNumEdit* numEdit(QWidget* parent, const char* name, int decimals) {
    auto* e = named<ui::TNumEdit>(parent, name);
    e->setDecimals(decimals);
    e->setValue(0);
    return e;
}

// The weight figures are read from two metres away.
QLabel* bigFigure(QWidget* parent, const char* name) {
    auto* l = named<QLabel>(parent, name);
    QFont f = l->font();
    f.setPointSize(44);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(280);
    return l;
}

// Sets two palette roles because labels draw their text with WindowText and buttons with
// ButtonText. The same helper can then colour the notice Label28 and the button SpeedButton10.
void setColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

// Tells whether the entry mode is in the given list. With mode Leitor and the list {Balanca,
// LeitorEBalanca} the search reaches the end and the answer is false; an index that is no mode at
// all gives false too.
bool isMode(int mode, std::initializer_list<int> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

} // namespace

// Gives null before a station screen has been built and again after it is destroyed, so callers
// have to test the result.
TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe() {
    return g_station;
}

// The Q_ references bind to datasets that live inside m_estacao. C++ initialises members in the
// order the class declares them, not in the order written here, so m_estacao has to be declared
// before the references, m_state and the two device pointers that are taken from it.
TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(ProductionEntryContext& context, QWidget* parent,
                                                   const QString& databaseName)
    : ui::ModuleDialog(parent)
    , m_estacao(std::make_unique<station::Estacao>(context, db::Database::require(databaseName)))
    , Q_OrdemProducao(m_estacao->Q_OrdemProducao)
    , Q_Parametros(m_estacao->Q_Parametros)
    , Q_ParametrosVendas(m_estacao->Q_ParametrosVendas)
    , Q_ParametroNumeroEtiqueta(m_estacao->Q_ParametroNumeroEtiqueta)
    , Q_Enderecamento(m_estacao->Q_Enderecamento)
    , Q_Funcionario(m_estacao->Q_Funcionario)
    , Q_Especie(m_estacao->Q_Especie)
    , Q_SiglaTipificacao(m_estacao->Q_SiglaTipificacao)
    , Q_QualidadeCarcaca(m_estacao->Q_QualidadeCarcaca)
    , Q_Principal(m_estacao->Q_Principal)
    , Q_Total(m_estacao->Q_Total)
    , Q_VerificaDestino(m_estacao->Q_VerificaDestino)
    , Q_RecipienteIndustrial(m_estacao->Q_RecipienteIndustrial)
    , Q_LoteEntrada(m_estacao->Q_LoteEntrada)
    , m_context(context)
    , m_db(db::Database::require(databaseName))
    , m_state(m_estacao->state())
    , m_objBalanca(&m_estacao->parser())
    , m_balancas(&m_estacao->balancas()) {
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    g_station = this;
    // The screen keeps ownership of this view and the station gets just a raw pointer to it. That
    // is why the destructor hands the station a null view before the members go.
    m_tela = std::make_unique<TelaEstacao>(*this);
    m_estacao->setVista(m_tela.get());

    // The order matters: signals need the widgets, keys need the buttons they press, and the texts
    // are set on controls found by name. The parts are registered after this, so that
    // parteRegistrada already has its handler and the buttons named by a part's actions exist.
    buildUi();
    connectUi();
    criaTeclas();
    retranslateUi();
    // The station's parts that this module builds.
    m_estacao->registra(std::make_unique<labels::ParteLeitura>(*m_estacao, janelasDaLeitura()));
    auto impressao = std::make_unique<labels::ParteImpressao>(*m_estacao, this);
    // The raw pointer is taken before the unique_ptr is moved into the station. Moving the pointer
    // does not move the object, so the address stays valid for as long as the station keeps the
    // part. The return part uses it below to ask for the printer's port when it needs it, not once
    // at start-up.
    const labels::ParteImpressao* parteImpressao = impressao.get();
    m_estacao->registra(std::move(impressao));
    // The station part receives a function that opens the window instead of the window itself. The
    // dialog lives on the stack of that function and is gone when showModal returns, so it must
    // not be kept by the reading it was given.
    m_estacao->registra(std::make_unique<reversals::ParteEstorno>(
        *m_estacao, reversals::ParteEstorno::Janelas{[this](reversals::LeituraEstorno& leitura) {
            reversals::TF_PesagemDesossaDetalheEstorno tela(leitura, this);
            tela.showModal();
        }}));
    m_estacao->registra(std::make_unique<stops::ParteParada>(*m_estacao));
    m_estacao->registra(std::make_unique<containers::ParteContainers>(*m_estacao));
    // The same arrangement for returns. The port is supplied through a function, so a printer port
    // changed while the station is open is the one used at the next return.
    m_estacao->registra(std::make_unique<reversals::ParteRetorno>(
        *m_estacao, [parteImpressao] { return parteImpressao->impressora().porta(); },
        reversals::ParteRetorno::Janelas{[this](reversals::Retorno& retorno,
                                                const devices::TParametrizacaoPeriferico& p,
                                                double tara) {
            reversals::TF_PesagemDesossaRetorno tela(retorno, p, tara, this);
            tela.showModal();
        }}));

    // Create: the station reads and shows weights with "." as decimal
    // separator; its local files live in the temporary folder.
    m_state.vUltimoCodigoBarraConfirmado.clear();
    m_state.PastaTemp = devices::PastaTemporaria();
    Label8->setText(QStringLiteral("0"));
    m_state.id_tabela_pcp_tendal = 0;
    // A filter on the application sees the events of widgets in other windows as well. filterEvent
    // therefore checks that a key belongs to this window before acting, and the destructor has to
    // remove the filter first.
    qApp->installEventFilter(this);
}

// The child controls are deleted by the Qt base class, and base destructors run after this class's
// members, m_estacao included, have been destroyed. Signals sent in that interval would reach
// handlers whose data is gone, so the connections are cut here, from the controls through to the
// station and the shared warnings.
TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() {
    qApp->removeEventFilter(this);
    // The controls outlive the datasets they read: the focus leaving the
    // weight box as they go would run its handler on freed datasets (or
    // confirm a weighing).
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // The same for the station model and its links, which close as it goes,
    // and for the device warnings.
    QObject::disconnect(m_estacao.get(), nullptr, this, nullptr);
    for (QObject* part : m_estacao->findChildren<QObject*>())
        QObject::disconnect(part, nullptr, this, nullptr);
    QObject::disconnect(&devices::avisos(), nullptr, this, nullptr);
    // Done while m_tela still exists, so the station holds no pointer to the view while the two
    // are being destroyed.
    m_estacao->setVista(nullptr);
    if (g_station == this)
        g_station = nullptr;
}

int TF_PesagemDesossaDetalhe::empresa() const {
    return m_context.linha(u"CODIGO_EMPRESA").toInt();
}

// The radio index is the mode itself: it is compared directly with Balanca, Manual, Leitor and
// LeitorEBalanca. The captions set in retranslateUi therefore have to stay in the order of those
// constants.
int TF_PesagemDesossaDetalhe::formaEntrada() const {
    return cxRadioGroup1->itemIndex();
}

// Passes a permission column to the station. The tests in this class compare the result with 1, so
// another value counts as not permitted.
int TF_PesagemDesossaDetalhe::permissao(const char* column) const {
    return m_estacao->permissao(column);
}

// The calls follow the screen from top to bottom, except that montaBotoes also puts the row of
// tool buttons at the very top.
void TF_PesagemDesossaDetalhe::buildUi() {
    auto* root = new QVBoxLayout(this);
    montaCabecalho(root);
    montaPesoETaras(root);
    montaEntradas(root);
    montaTotais(root);
    montaBotoes(root);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // A QTimer repeats until it is stopped, so the timeout handler in connectUi both hides the
    // notice Label28 and stops the timer. The notice stays for three seconds after a start.
    Timer1->setInterval(3000);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
}

// The order, product, lot, entry mode and scale boxes.
void TF_PesagemDesossaDetalhe::montaCabecalho(QVBoxLayout* root) {
    auto* top = new QGridLayout;
    root->addLayout(top);
    // Captions like this one are kept in no member. retranslateUi finds them again by object name
    // to set their text.
    auto* lblOrdem = named<QLabel>(this, "lblOrdemProducao");
    cmbOrdemProducao = named<QComboBox>(this, "cmbOrdemProducao");
    cmbOrdemProducao->setMinimumWidth(420);
    txtOrdemProducao = named<QLabel>(this, "txtOrdemProducao");
    top->addWidget(lblOrdem, 0, 0);
    top->addWidget(cmbOrdemProducao, 0, 1, 1, 3);
    top->addWidget(txtOrdemProducao, 0, 4);
    auto* lblProduto = named<QLabel>(this, "lblProduto");
    Edit3 = named<QLineEdit>(this, "Edit3");
    SpeedButton1 = named<QToolButton>(this, "SpeedButton1");
    Label13 = named<QLabel>(this, "Label13");
    top->addWidget(lblProduto, 1, 0);
    top->addWidget(Edit3, 1, 1);
    top->addWidget(SpeedButton1, 1, 2);
    top->addWidget(Label13, 1, 3, 1, 2);
    auto* lblLote = named<QLabel>(this, "lblLote");
    Edit4 = named<QLineEdit>(this, "Edit4");
    SpeedButton12 = named<QToolButton>(this, "SpeedButton12");
    Label16 = named<QLabel>(this, "Label16");
    top->addWidget(lblLote, 2, 0);
    top->addWidget(Edit4, 2, 1);
    top->addWidget(SpeedButton12, 2, 2);
    top->addWidget(Label16, 2, 3, 1, 2);
    Label24 = named<QLabel>(this, "Label24");
    cxRadioGroup1 = named<ui::RadioGroup>(this, "cxRadioGroup1");
    cxRadioGroup1->setColumns(4);
    top->addWidget(Label24, 3, 0);
    top->addWidget(cxRadioGroup1, 3, 1, 1, 3);
    lblBalanca = named<QLabel>(this, "lblBalanca");
    cmbBalanca = named<QComboBox>(this, "cmbBalanca");
    top->addWidget(lblBalanca, 4, 0);
    top->addWidget(cmbBalanca, 4, 1, 1, 2);
    lblTerminal = named<QLabel>(this, "lblTerminal");
    txtTerminal = named<QLabel>(this, "txtTerminal");
    top->addWidget(lblTerminal, 4, 3);
    top->addWidget(txtTerminal, 4, 4);
}

// The weight display and the tare panels.
void TF_PesagemDesossaDetalhe::montaPesoETaras(QVBoxLayout* root) {
    auto* middle = new QHBoxLayout;
    root->addLayout(middle);
    Panel9 = panel(this, "Panel9");
    auto* weights = new QGridLayout(Panel9);
    auto* lblBruto = named<QLabel>(Panel9, "lblBruto");
    auto* lblTara = named<QLabel>(Panel9, "lblTara");
    auto* lblLiquido = named<QLabel>(Panel9, "lblLiquido");
    Label8 = bigFigure(Panel9, "Label8");
    Label19 = bigFigure(Panel9, "Label19");
    Label22 = bigFigure(Panel9, "Label22");
    lblAguardandoPesagem = named<QLabel>(Panel9, "lblAguardandoPesagem");
    lblAguardandoPesagem->hide();
    weights->addWidget(lblBruto, 0, 0);
    weights->addWidget(lblTara, 0, 1);
    weights->addWidget(lblLiquido, 0, 2);
    weights->addWidget(Label8, 1, 0);
    weights->addWidget(Label19, 1, 1);
    weights->addWidget(Label22, 1, 2);
    weights->addWidget(lblAguardandoPesagem, 2, 0, 1, 3);
    // The stretch factors 3 and 2 share out the width: with 1000 pixels free and no minimum in the
    // way, the weight display gets about 600 and the tare panel 400.
    middle->addWidget(Panel9, 3);

    Panel3 = panel(this, "Panel3");
    auto* tares = new QVBoxLayout(Panel3);
    pnlTaraGancheira = panel(Panel3, "pnlTaraGancheira");
    auto* hook = new QGridLayout(pnlTaraGancheira);
    Label25 = named<QLabel>(pnlTaraGancheira, "Label25");
    NumEdit1 = numEdit(pnlTaraGancheira, "NumEdit1", 1);
    cbGancheira = named<QCheckBox>(pnlTaraGancheira, "cbGancheira");
    SpinGancheira = named<QSpinBox>(pnlTaraGancheira, "SpinGancheira");
    // The upper limit of 12 holds until the station opens; escolheFormaEntradaInicial then
    // replaces it with the value from pecasMaximaGancheira.
    SpinGancheira->setRange(1, 12);
    lblTaraGancho = named<QLabel>(pnlTaraGancheira, "lblTaraGancho");
    edtTaraGancheira = numEdit(pnlTaraGancheira, "edtTaraGancheira", 1);
    chkBalancim = named<QCheckBox>(pnlTaraGancheira, "chkBalancim");
    edtTaraBalancim = numEdit(pnlTaraGancheira, "edtTaraBalancim", 3);
    edtTaraBalancim->setReadOnly(true);
    edtTaraBalancim->hide();
    hook->addWidget(Label25, 0, 0);
    hook->addWidget(NumEdit1, 0, 1);
    hook->addWidget(cbGancheira, 1, 0);
    hook->addWidget(SpinGancheira, 1, 1);
    hook->addWidget(lblTaraGancho, 2, 0);
    hook->addWidget(edtTaraGancheira, 2, 1);
    hook->addWidget(chkBalancim, 3, 0);
    hook->addWidget(edtTaraBalancim, 3, 1);
    pnlRecipienteIndustrial = panel(Panel3, "pnlRecipienteIndustrial");
    auto* container = new QGridLayout(pnlRecipienteIndustrial);
    cmbRecipienteIndustrial = named<QComboBox>(pnlRecipienteIndustrial, "cmbRecipienteIndustrial");
    edtVaras = numEdit(pnlRecipienteIndustrial, "edtVaras", 0);
    auto* capRecipiente = named<QLabel>(pnlRecipienteIndustrial, "lblRecipiente");
    auto* capVara = named<QLabel>(pnlRecipienteIndustrial, "lblVara");
    auto* capTotal = named<QLabel>(pnlRecipienteIndustrial, "lblTotalTara");
    lblTaraCarrinho = named<QLabel>(pnlRecipienteIndustrial, "lblTaraCarrinho");
    lblTaraVara = named<QLabel>(pnlRecipienteIndustrial, "lblTaraVara");
    lblTaraTotalRecipiente = named<QLabel>(pnlRecipienteIndustrial, "lblTaraTotalRecipiente");
    for (QLabel* l : {lblTaraCarrinho, lblTaraVara, lblTaraTotalRecipiente})
        l->setText(QStringLiteral("0.000"));
    container->addWidget(cmbRecipienteIndustrial, 0, 0, 1, 2);
    container->addWidget(edtVaras, 0, 2);
    container->addWidget(capRecipiente, 1, 0);
    container->addWidget(lblTaraCarrinho, 1, 1);
    container->addWidget(capVara, 2, 0);
    container->addWidget(lblTaraVara, 2, 1);
    container->addWidget(capTotal, 3, 0);
    container->addWidget(lblTaraTotalRecipiente, 3, 1);
    // The two tare panels share Panel3, one above the other. This one starts hidden, so a new
    // screen begins with the hook tares.
    pnlRecipienteIndustrial->hide();
    tares->addWidget(pnlTaraGancheira);
    tares->addWidget(pnlRecipienteIndustrial);
    middle->addWidget(Panel3, 2);
}

// Species data, weight entry, label entry, storage address and the weighing switches.
void TF_PesagemDesossaDetalhe::montaEntradas(QVBoxLayout* root) {
    auto* entry = new QHBoxLayout;
    root->addLayout(entry);
    pnlDadosEspecie = panel(this, "pnlDadosEspecie");
    auto* species = new QGridLayout(pnlDadosEspecie);
    DBLookupComboBox1 = named<QComboBox>(pnlDadosEspecie, "DBLookupComboBox1");
    DBLookupComboBox2 = named<QComboBox>(pnlDadosEspecie, "DBLookupComboBox2");
    DBLookupComboBox3 = named<QComboBox>(pnlDadosEspecie, "DBLookupComboBox3");
    species->addWidget(named<QLabel>(pnlDadosEspecie, "lblEspecie"), 0, 0);
    species->addWidget(DBLookupComboBox1, 0, 1);
    species->addWidget(named<QLabel>(pnlDadosEspecie, "lblTipificacao"), 1, 0);
    species->addWidget(DBLookupComboBox2, 1, 1);
    species->addWidget(named<QLabel>(pnlDadosEspecie, "lblQualidade"), 2, 0);
    species->addWidget(DBLookupComboBox3, 2, 1);
    entry->addWidget(pnlDadosEspecie);
    pnlDadosPesagem = panel(this, "pnlDadosPesagem");
    auto* weighing = new QGridLayout(pnlDadosPesagem);
    Edit1 = numEdit(pnlDadosPesagem, "Edit1", 0);
    Edit2 = numEdit(pnlDadosPesagem, "Edit2", 3);
    QFont entryFont = Edit2->font();
    entryFont.setPointSize(20);
    Edit2->setFont(entryFont);
    weighing->addWidget(named<QLabel>(pnlDadosPesagem, "lblNumero"), 0, 0);
    weighing->addWidget(Edit1, 0, 1);
    weighing->addWidget(named<QLabel>(pnlDadosPesagem, "lblPeso"), 1, 0);
    weighing->addWidget(Edit2, 1, 1);
    pnlQtdManual = panel(pnlDadosPesagem, "pnlQtdManual");
    auto* quantity = new QHBoxLayout(pnlQtdManual);
    nEdtQtdManual = numEdit(pnlQtdManual, "nEdtQtdManual", 0);
    quantity->addWidget(named<QLabel>(pnlQtdManual, "lblQuantidade"));
    quantity->addWidget(nEdtQtdManual);
    weighing->addWidget(pnlQtdManual, 2, 0, 1, 2);
    entry->addWidget(pnlDadosPesagem);
    auto* right = new QVBoxLayout;
    entry->addLayout(right);
    Panel_Etiqueta = panel(this, "Panel_Etiqueta");
    auto* label = new QHBoxLayout(Panel_Etiqueta);
    Edit6 = named<QLineEdit>(Panel_Etiqueta, "Edit6");
    btnOp = named<QToolButton>(Panel_Etiqueta, "btnOp");
    // Stays hidden until aplicaFormaComPeso finds an order whose FORMA_MOVIMENTACAO is "L". Its
    // visibility is also a condition: F3 in Edit6 presses it only while it shows.
    btnOp->hide();
    CheckBox2 = named<QCheckBox>(Panel_Etiqueta, "CheckBox2");
    label->addWidget(named<QLabel>(Panel_Etiqueta, "lblEtiqueta"));
    label->addWidget(Edit6, 1);
    label->addWidget(btnOp);
    label->addWidget(CheckBox2);
    right->addWidget(Panel_Etiqueta);
    Panel_Enderecamento = panel(this, "Panel_Enderecamento");
    auto* address = new QHBoxLayout(Panel_Enderecamento);
    DBLookupComboBox4 = named<QComboBox>(Panel_Enderecamento, "DBLookupComboBox4");
    address->addWidget(named<QLabel>(Panel_Enderecamento, "lblEnderecamento"));
    address->addWidget(DBLookupComboBox4, 1);
    right->addWidget(Panel_Enderecamento);
    auto* switches = new QHBoxLayout;
    right->addLayout(switches);
    CheckBox1 = named<QCheckBox>(this, "CheckBox1");
    ChkPesagemManual = named<QCheckBox>(this, "ChkPesagemManual");
    ChkPesagemManual->hide();
    b_Liga = named<QPushButton>(this, "b_Liga");
    b_Liga->setCheckable(true);
    b_Liga->hide();
    switches->addWidget(CheckBox1);
    switches->addWidget(ChkPesagemManual);
    switches->addWidget(b_Liga);
}

// Totals, messages and the order's weighings.
void TF_PesagemDesossaDetalhe::montaTotais(QVBoxLayout* root) {
    auto* totals = new QHBoxLayout;
    root->addLayout(totals);
    pnlTotalOP = panel(this, "pnlTotalOP");
    pnlTotalProduto = panel(this, "pnlTotalProduto");
    pnlTotalDIA = panel(this, "pnlTotalDIA");
    // The inner labels are named after their panel, as in "pnlTotalOP_titulo",
    // "pnlTotalOP_registrado" and "pnlTotalOP_restante". retranslateUi looks the titles up by
    // these names, so a further panel in this list also needs a title there.
    for (QFrame* p : {pnlTotalOP, pnlTotalProduto, pnlTotalDIA}) {
        auto* g = new QGridLayout(p);
        auto* title = new QLabel(p);
        title->setObjectName(p->objectName() + QStringLiteral("_titulo"));
        g->addWidget(title, 0, 0, 1, 2);
        auto* registered = new QLabel(p);
        registered->setObjectName(p->objectName() + QStringLiteral("_registrado"));
        auto* remaining = new QLabel(p);
        remaining->setObjectName(p->objectName() + QStringLiteral("_restante"));
        g->addWidget(registered, 1, 0);
        g->addWidget(remaining, 1, 1);
        totals->addWidget(p);
    }
    Label28 = named<QLabel>(this, "Label28");
    Label28->hide();
    QFont notice = Label28->font();
    notice.setPointSize(18);
    notice.setBold(true);
    Label28->setFont(notice);
    setColour(Label28, Qt::darkGreen);
    totals->addWidget(Label28);
    pnlMensagem = panel(this, "pnlMensagem");
    auto* message = new QHBoxLayout(pnlMensagem);
    lblMensagem = named<QLabel>(pnlMensagem, "lblMensagem");
    message->addWidget(lblMensagem);
    pnlMensagem->hide();
    root->addWidget(pnlMensagem);
    DBGrid1 = named<QTableView>(this, "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    ui::GridStyles::apply(DBGrid1, ui::GridStyles::Sheet::Default);
    m_principalModel = new ui::DatasetModel(this);
    // The model gets the address of a dataset owned by the station, not rows of its own. Its
    // columns are chosen later, in mostraColunasDaLista, because one heading depends on the order.
    m_principalModel->setDataset(&Q_Principal);
    DBGrid1->setModel(m_principalModel);
    // The grid alone has a stretch factor in the root layout, so spare height goes to the list of
    // weighings.
    root->addWidget(DBGrid1, 1);
}

// The tool buttons and the function-key buttons.
void TF_PesagemDesossaDetalhe::montaBotoes(QVBoxLayout* root) {
    auto* tools = new QHBoxLayout;
    // The tool buttons are created last but inserted at index 0, which puts them above everything
    // added before.
    root->insertLayout(0, tools);
    B_ConfLeitor = named<QPushButton>(this, "B_ConfLeitor");
    btnImpressora = named<QPushButton>(this, "btnImpressora");
    btnRetornarMateriaPrima = named<QPushButton>(this, "btnRetornarMateriaPrima");
    btnCarregarGRF = named<QPushButton>(this, "btnCarregarGRF");
    for (QPushButton* b : {B_ConfLeitor, btnImpressora, btnRetornarMateriaPrima, btnCarregarGRF})
        tools->addWidget(b);
    tools->addStretch();

    auto* keys = new QHBoxLayout;
    root->addLayout(keys);
    // These buttons take no focus when clicked. The box being typed in keeps it, so a click does
    // not end its editing and set off its exit handler, which for the weight box can confirm a
    // weighing.
    auto key = [this, keys](const char* name) {
        auto* b = named<QToolButton>(this, name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(b);
        return b;
    };
    SpeedButton10 = key("SpeedButton10");
    SpeedButton9 = key("SpeedButton9");
    SpeedButton8 = key("SpeedButton8");
    SpeedButton7 = key("SpeedButton7");
    B_Confirma = named<QPushButton>(this, "B_Confirma");
    // Without auto-default the button cannot become the dialog's default button, so an Enter typed
    // elsewhere in the window, such as the one that ends a scanned code, does not press it.
    B_Confirma->setAutoDefault(false);
    keys->addWidget(B_Confirma);
    SpeedButton6 = key("SpeedButton6");
    SpeedButton5 = key("SpeedButton5");
    SpeedButton4 = key("SpeedButton4");
    SpeedButton2 = key("SpeedButton2");
    btnEstornarEtiquetas = key("btnEstornarEtiquetas");
    SpeedButton11 = key("SpeedButton11");
    SpeedButton13 = key("SpeedButton13");
    pnlParar = panel(this, "pnlParar");
    auto* stop = new QHBoxLayout(pnlParar);
    stop->setContentsMargins(0, 0, 0, 0);
    b_parar = named<QToolButton>(pnlParar, "b_parar");
    b_parar->setFocusPolicy(Qt::NoFocus);
    stop->addWidget(b_parar);
    keys->addWidget(pnlParar);
    B_Sair = named<QPushButton>(this, "B_Sair");
    B_Sair->setAutoDefault(false);
    keys->addWidget(B_Sair);
}

// Needs the finished widgets from buildUi. Besides the controls and scales it listens to the
// station: a change of its actions refreshes the buttons through atualizaAcoes, and a newly
// registered part gets its keys.
void TF_PesagemDesossaDetalhe::connectUi() {
    using ui::connectGuarded;
    ligaBotoes();
    ligaCampos();
    ligaBalancas();
    connectGuarded(m_estacao.get(), &station::Estacao::acoesMudaram, this,
                   [this] { atualizaAcoes(); });
    connectGuarded(m_estacao.get(), &station::Estacao::parteRegistrada, this,
                   [this](station::Parte* parte) { registraTeclasDaParte(*parte); });
    connectGuarded(Timer1, &QTimer::timeout, this, [this] {
        Label28->hide();
        Timer1->stop();
    });
}

// The station's buttons.
void TF_PesagemDesossaDetalhe::ligaBotoes() {
    using ui::connectGuarded;
    connectGuarded(cxRadioGroup1, &ui::RadioGroup::itemIndexChanged, this,
                   [this](int) { cxRadioGroup1Click(); });
    connectGuarded(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    // The jump buttons first stop the weighing display and then move the focus, so a piece on the
    // scale is not taken while the operator changes the product. The focus moves only if the box
    // can be used; the display stops in either case.
    connectGuarded(SpeedButton9, &QToolButton::clicked, this, [this] {
        paraExibicaoPesagem();
        if (Edit3->isEnabled())
            Edit3->setFocus();
    });
    connectGuarded(SpeedButton8, &QToolButton::clicked, this, [this] {
        paraExibicaoPesagem();
        if (DBLookupComboBox1->isEnabled() && DBLookupComboBox1->isVisible())
            DBLookupComboBox1->setFocus();
    });
    connectGuarded(SpeedButton7, &QToolButton::clicked, this, [this] {
        paraExibicaoPesagem();
        DBLookupComboBox2->setFocus();
    });
    connectGuarded(B_Confirma, &QPushButton::clicked, this, [this] { B_ConfirmaClick(); });
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, [this] {
        paraExibicaoPesagem();
        if (DBLookupComboBox3->isEnabled() && DBLookupComboBox3->isVisible())
            DBLookupComboBox3->setFocus();
    });
    // Going to the weight box does not stop the display, unlike the jumps to the product, species
    // or lot, since the weight is what is being entered.
    connectGuarded(SpeedButton5, &QToolButton::clicked, this, [this] {
        if (Edit2->isEnabled() && Edit2->isVisible())
            Edit2->setFocus();
    });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(btnEstornarEtiquetas, &QToolButton::clicked, this,
                   [this] { btnEstornarEtiquetasClick(); });
    connectGuarded(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connectGuarded(SpeedButton13, &QToolButton::clicked, this, [this] {
        paraExibicaoPesagem();
        if (Edit4->isEnabled() && Edit4->isVisible())
            Edit4->setFocus();
    });
    connectGuarded(b_parar, &QToolButton::clicked, this, [this] { b_pararClick(); });
    connectGuarded(B_Sair, &QPushButton::clicked, this, [this] { close(); });
    connectGuarded(B_ConfLeitor, &QPushButton::clicked, this, [this] { B_ConfLeitorClick(); });
    connectGuarded(btnImpressora, &QPushButton::clicked, this, [this] { btnImpressoraClick(); });
    connectGuarded(btnRetornarMateriaPrima, &QPushButton::clicked, this,
                   [this] { btnRetornarMateriaPrimaClick(); });
    connectGuarded(btnCarregarGRF, &QPushButton::clicked, this, [this] { btnCarregarGRFClick(); });
}

// The operator's boxes, check boxes and lists.
void TF_PesagemDesossaDetalhe::ligaCampos() {
    using ui::connectGuarded;
    // The signal is clicked, which Qt sends for the operator or a call to click() but not for
    // setChecked. When cxRadioGroup1Click unticks this box on a mode change, the handler does not
    // run and cannot disturb the mode being applied.
    connectGuarded(ChkPesagemManual, &QCheckBox::clicked, this,
                   [this] { ChkPesagemManualClick(); });
    // The operator switching the file-based scale link by hand.
    connectGuarded(b_Liga, &QPushButton::clicked, this, [this](bool on) {
        if (on)
            b_LigaOn();
        else
            b_LigaOff();
    });
    // What the operator types is the weighing's weight; leaving the box
    // confirms it once (Qt also ends editing on focus changes and windows).
    connectGuarded(Edit2, &QLineEdit::textChanged, this,
                   [this] { m_estacao->pesoInformado(Edit2->Value()); });
    connectGuarded(Edit2, &QLineEdit::editingFinished, this, [this] { Edit2Exit(); });
    connectGuarded(nEdtQtdManual, &QLineEdit::editingFinished, this,
                   [this] { nEdtQtdManualExit(); });
    connectGuarded(Edit3, &QLineEdit::editingFinished, this, [this] { Edit3Exit(); });
    connectGuarded(Edit4, &QLineEdit::editingFinished, this, [this] { Edit4Exit(); });
    // A keyboard-wedge reader ends each code with Enter; typing ends with
    // Enter or by leaving the box.
    connectGuarded(Edit6, &QLineEdit::editingFinished, this, [this] { Edit6Exit(); });
    connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // The species, typification and quality chosen are the rows recorded.
    const std::pair<QComboBox*, db::Dataset*> listas[] = {{DBLookupComboBox1, &Q_Especie},
                                                          {DBLookupComboBox2, &Q_SiglaTipificacao},
                                                          {DBLookupComboBox3, &Q_QualidadeCarcaca}};
    // mostraEspecies fills these lists in dataset order, so the list index is also the row number:
    // choosing the third entry, index 2, makes row 2 current. Sorting or filtering a list on its
    // own would record the wrong row.
    for (const auto& [combo, rows] : listas) {
        // The name is bound again in the capture because a C++17 lambda cannot capture a
        // structured binding directly.
        connectGuarded(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                       [rows = rows](int index) {
                           // Clearing a list reports index -1, and a closed or shorter dataset has
                           // no such row; in these cases the current row is left as it is.
                           if (index >= 0 && rows->isOpen() && index < rows->rowCount())
                               rows->setCurrentRow(index);
                       });
    }
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    // activated is sent when the operator chooses an entry, even the same one again, and not when
    // the code fills the list or sets its index.
    connectGuarded(cmbOrdemProducao, qOverload<int>(&QComboBox::activated), this,
                   [this](int) { cmbOrdemProducaoClick(); });
    connectGuarded(btnOp, &QToolButton::clicked, this, [this] { btnOpClick(); });
    connectGuarded(NumEdit1, &QLineEdit::editingFinished, this, [this] { NumEdit1Exit(); });
    connectGuarded(edtTaraGancheira, &QLineEdit::editingFinished, this,
                   [this] { edtTaraGancheiraExit(); });
    // Ticked or unticked by the operator or by the station's own steps (a mode
    // change, F1, F8): the hook's tare and piece count always follow it.
    connectGuarded(cbGancheira, &QCheckBox::toggled, this, [this] { cbGancheiraClick(); });
    connectGuarded(chkBalancim, &QCheckBox::clicked, this, [this] { chkBalancimClick(); });
    connectGuarded(SpinGancheira, qOverload<int>(&QSpinBox::valueChanged), this,
                   [this](int v) { SpinGancheiraChange(v); });
    connectGuarded(cmbRecipienteIndustrial, qOverload<int>(&QComboBox::activated), this,
                   [this](int) { cmbRecipienteIndustrialCloseUp(); });
    connectGuarded(edtVaras, &QLineEdit::editingFinished, this, [this] { edtVarasExit(); });
}

// What the scales and the reader report, on the station's controls.
void TF_PesagemDesossaDetalhe::ligaBalancas() {
    using ui::connectGuarded;
    connectGuarded(m_balancas, &devices::ScaleConnections::listaBalancas, this,
                   [this](const QStringList& descricoes) {
                       // The list is replaced without announcing index changes while it is half
                       // filled. The first scale ends up selected, or none (-1) when the list is
                       // empty.
                       const QSignalBlocker block(cmbBalanca);
                       cmbBalanca->clear();
                       cmbBalanca->addItems(descricoes);
                       cmbBalanca->setCurrentIndex(descricoes.isEmpty() ? -1 : 0);
                   });
    connectGuarded(m_balancas, &devices::ScaleConnections::seletorBalanca, this,
                   [this](bool visivel, bool habilitado) {
                       lblBalanca->setVisible(visivel);
                       cmbBalanca->setVisible(visivel);
                       cmbBalanca->setEnabled(habilitado);
                   });
    connectGuarded(m_balancas, &devices::ScaleConnections::balancaPorPedido, this, [this] {
        lblAguardandoPesagem->setVisible(true);
        // The box is unticked before it is hidden, so automatic weighing does not stay switched on
        // behind a control the operator can no longer see. pesagemAutomaticaPermitida does the
        // reverse and ticks it again.
        CheckBox1->setChecked(false);
        CheckBox1->setVisible(false);
    });
    connectGuarded(m_balancas, &devices::ScaleConnections::pesagemAutomaticaPermitida, this,
                   [this] {
                       CheckBox1->setVisible(true);
                       CheckBox1->setChecked(true);
                       lblAguardandoPesagem->setVisible(false);
                   });
    connectGuarded(m_balancas, &devices::ScaleConnections::aviso, this,
                   [](const QString& texto) { ui::showWarning(texto); });
    connectGuarded(
        &devices::avisos(), &devices::Avisos::aviso, this,
        [](const QString& texto, const QString& titulo) { ui::showWarning(texto, titulo); });
    connectGuarded(cmbBalanca, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        // The row has to be selected before cmbBalancaClick runs, and parametroPeriferico is read
        // after both, so that the settings used below belong to the scale just chosen.
        m_balancas->selecionaBalanca(row);
        m_balancas->cmbBalancaClick(permissao("PERMITIR_PESAGEM_DESOSSA_AUT"));
        // The chosen scale is opened at once: the operator never faces a
        // silent scale until the next weighing.
        const devices::TParametrizacaoPeriferico& p = m_balancas->parametroPeriferico;
        // The scale is opened only in the two modes that weigh on one, and only if
        // TerminalSemPortaSerial is 0. In Manual or Leitor the choice is remembered without
        // opening anything.
        if (isMode(formaEntrada(), {Balanca, LeitorEBalanca}) && p.TerminalSemPortaSerial == 0)
            m_balancas->ConectaBalanca(p, true);
    });
    // One flag says whether readings are taken: the station's.
    connectGuarded(m_balancas, &devices::ScaleConnections::leiturasSuspensas, this,
                   [this] { m_state.Pesando = false; });
    connectGuarded(m_balancas, &devices::ScaleConnections::scaleFrame, this,
                   [this](const QString& text) { ComDataPacketBalancaPacket(text); });
    connectGuarded(m_balancas, &devices::ScaleConnections::scaleText, this,
                   [this](const QString& text) { ssClientBalancaRead(text); });
    connectGuarded(m_balancas, &devices::ScaleConnections::readerFrame, this,
                   [this](const QString& text) { m_estacao->leituraEtiqueta(text); });
    // Codes that waited behind a window are read once it is gone.
    connectGuarded(&ui::janelasAbertas(), &ui::JanelasAbertas::fechouUma, this, [this] {
        // The signal comes for one window closing, but another may still be open in front of the
        // station. The waiting codes are released when the view reports none left.
        if (!m_tela->janelaAberta())
            m_estacao->entradaLiberada();
    });
}

void TF_PesagemDesossaDetalhe::retranslateUi() {
    setWindowTitle(tr("Detalhes Entrada Produção"));
    // findChild gives null for an unknown name and the result is used at once, so the names in
    // this method must match those given in the monta methods letter for letter.
    findChild<QLabel*>(QStringLiteral("lblOrdemProducao"))->setText(tr("Ordem Produção"));
    findChild<QLabel*>(QStringLiteral("lblProduto"))->setText(tr("Produto <Ctrl+F3>"));
    findChild<QLabel*>(QStringLiteral("lblLote"))->setText(tr("Lote<Ctrl+F2>"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton12->setText(QStringLiteral("..."));
    Label24->setText(tr("Forma Entrada"));
    // The mode is read before the captions are replaced and put back while signals are blocked.
    // Setting the texts therefore does not run cxRadioGroup1Click, which would reset devices and
    // weighing state.
    const int mode = cxRadioGroup1->itemIndex();
    {
        const QSignalBlocker block(cxRadioGroup1);
        // The position of a caption is its mode number, so these four may be translated but not
        // reordered.
        cxRadioGroup1->setItems(
            {tr("Balança"), tr("Manual"), tr("Leitor"), tr("Leitor e Balança")});
        cxRadioGroup1->setItemIndex(mode);
    }
    lblBalanca->setText(tr("Balança"));
    lblTerminal->setText(tr("Terminal"));
    findChild<QLabel*>(QStringLiteral("lblBruto"))->setText(tr("Bruto"));
    findChild<QLabel*>(QStringLiteral("lblTara"))->setText(tr("Tara"));
    findChild<QLabel*>(QStringLiteral("lblLiquido"))->setText(tr("Líquido"));
    lblAguardandoPesagem->setText(tr("Aguardando Pesagem ..."));
    Label25->setText(tr("Tara Carretilha"));
    cbGancheira->setText(tr("Gancheira"));
    lblTaraGancho->setText(tr("Tara Gancheira"));
    chkBalancim->setText(tr("Balancim"));
    findChild<QLabel*>(QStringLiteral("lblRecipiente"))->setText(tr("Recipiente"));
    findChild<QLabel*>(QStringLiteral("lblVara"))->setText(tr("Vara"));
    findChild<QLabel*>(QStringLiteral("lblTotalTara"))->setText(tr("Total Tara"));
    findChild<QLabel*>(QStringLiteral("lblEspecie"))->setText(tr("Espécie"));
    findChild<QLabel*>(QStringLiteral("lblTipificacao"))->setText(tr("Tipificação"));
    findChild<QLabel*>(QStringLiteral("lblQualidade"))->setText(tr("Qualidade"));
    findChild<QLabel*>(QStringLiteral("lblNumero"))->setText(tr("Número"));
    findChild<QLabel*>(QStringLiteral("lblPeso"))->setText(tr("Peso"));
    findChild<QLabel*>(QStringLiteral("lblQuantidade"))->setText(tr("Quantidade"));
    findChild<QLabel*>(QStringLiteral("lblEtiqueta"))->setText(tr("Etiqueta"));
    CheckBox2->setText(tr("F12 - Manual "));
    findChild<QLabel*>(QStringLiteral("lblEnderecamento"))->setText(tr("Endereçamento"));
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    findChild<QLabel*>(QStringLiteral("pnlTotalOP_titulo"))->setText(tr("O.P."));
    findChild<QLabel*>(QStringLiteral("pnlTotalProduto_titulo"))->setText(tr("Produto"));
    findChild<QLabel*>(QStringLiteral("pnlTotalDIA_titulo"))->setText(tr("Dia"));
    Label28->setText(tr("Peso Confirmado!"));
    lblMensagem->setText(tr("Mensagem de Leitura"));
    B_ConfLeitor->setText(tr("&Leitor"));
    btnImpressora->setText(tr("&Impressora"));
    btnRetornarMateriaPrima->setText(tr("&Retornar Matéria-Prima"));
    btnCarregarGRF->setText(tr("&Carregar GRF"));
    // The texts of SpeedButton10 depend on whether a weighing is open, so that button is left to
    // atualizaAcoes instead of getting a fixed caption here.
    atualizaAcoes();
    SpeedButton9->setText(tr("F2-P&roduto"));
    SpeedButton8->setText(tr("F3-&Espécie"));
    SpeedButton7->setText(tr("F4-&Tipif."));
    B_Confirma->setText(tr("F5 - &Confirma"));
    SpeedButton6->setText(tr("F6-&Qual."));
    SpeedButton5->setText(tr("F7-Pe&so"));
    SpeedButton4->setText(tr("F8-&Gancheira"));
    SpeedButton2->setText(tr("F9-&Tara"));
    btnEstornarEtiquetas->setText(tr("Alt+F10-Et&iq."));
    SpeedButton11->setText(tr("F10-&Ultima"));
    SpeedButton13->setText(tr("F11-&Lote"));
    b_parar->setText(tr("Alt+F12-Parar"));
    B_Sair->setText(tr("&Sair"));
}

// ---------------------------------------------------------------------------
// Show
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::FormShow() {
    // Runs once, from the first show event. The steps depend on each other: the station is opened,
    // the lists and first tares are shown, the entry mode is applied, and then come the
    // adjustments that must prevail over the mode's own settings.
    setWindowState(windowState() | Qt::WindowMaximized);
    btnOp->hide();
    // Comes first because the lists, permissions and order shown by the following steps are read
    // from the station.
    m_estacao->abre(formaEntrada());
    mostraListasDaAbertura();
    Label28->hide();
    Timer1->stop();
    Panel_Etiqueta->hide();
    escolheFormaEntradaInicial();
    preparaTarasDaAbertura();
    // Confirmation stays off while the screen is being prepared; aplicaFormaEntrada later sets it
    // to what the mode allows.
    m_estacao->setConfirmaHabilitado(false);
    // Has to be read before cxRadioGroup1Click below: aplicaFormaComPeso tests whether this
    // setting is empty to choose between showing b_Liga and restarting the scale.
    m_state.arquivo_balanca =
        db::BuscaConfig(m_db, QStringLiteral("arquivo_balanca_desossa")).toString();

    m_estacao->AtualizaNumeroCarcaca();
    Edit1->setValue(m_state.numero_carcaca);
    SpeedButton4Click(false);
    m_estacao->abreEspecies();
    mostraEspecies();
    m_estacao->AtualizaGrids();
    mostraLoteDaAbertura();
    m_estacao->estacaoAberta();
    m_state.habilitadoUE = m_estacao->verifica_habilitado_ue();
    m_estacao->AtualizaGrids();
    SpeedButton4Click(false);
    // Called directly because escolheFormaEntradaInicial sets the initial mode with signals
    // blocked. Without this call the panels and devices would not be set up for that mode.
    cxRadioGroup1Click();
    // Comes after the mode is applied because both act on the same controls. The reader mode
    // disables CheckBox1, for example, and this step may enable it again.
    ajustaProdutoELote();
    pnlMensagem->hide();
    mostraColunasDaLista();
    mostraOrdemDaLista();

    const ProductionEntryContext& list = m_context;
    const bool retorno = list.linha(u"UTILIZA_RETORNO_MATERIA_PRIMA").toInt() == 1;
    btnRetornarMateriaPrima->setVisible(retorno);
    btnRetornarMateriaPrima->setEnabled(retorno);
    // The setting goes to the station first; the next line asks the station, so the stop panel and
    // the station's own rule cannot differ.
    m_estacao->setControlaParadas(list.parametros(u"UTILIZA_CONTROLE_PARADAS").toInt() == 1);
    pnlParar->setVisible(m_estacao->controlaParadas());
    pnlDadosEspecie->setVisible(list.ordem(u"ORIGEM").toString() != u"I");

    habilitaPaineisTara(Edit3->text().trimmed());
    sugereUltimoRecipiente();
    setTaraRecipiente();
    m_estacao->abreVerificaDestino();
    // Run by hand because the box reports toggled only on a change. If the box already has its
    // final state, the tare and piece count would otherwise not be brought into line with it.
    cbGancheiraClick();
    const devices::TParametrizacaoPeriferico p = m_balancas->parametroPeriferico;
    // On opening, the second argument is true only in Balanca with TerminalSemPortaSerial equal to
    // 0. LeitorEBalanca passes false here, whereas choosing a scale from cmbBalanca passes true in
    // both modes.
    m_balancas->ConectaBalanca(p, formaEntrada() == Balanca && p.TerminalSemPortaSerial == 0);
}

void TF_PesagemDesossaDetalhe::mostraListasDaAbertura() {
    {
        const QSignalBlocker block(cmbOrdemProducao);
        cmbOrdemProducao->clear();
        // The column is looked up once, outside the loop. Entries are added in row order, so
        // position r in the list stands for row r of the orders.
        const int descricao = Q_OrdemProducao.fieldIndex(u"DESCRICAO_OP");
        for (int r = 0; r < Q_OrdemProducao.rowCount(); ++r)
            cmbOrdemProducao->addItem(Q_OrdemProducao.rowValue(r, descricao).toString());
    }
    const bool controla = m_context.parametros(u"CONTROLA_PRODUCAO_TERMINAL").toInt() != 0;
    lblTerminal->setVisible(controla);
    txtTerminal->setVisible(controla);
    txtTerminal->setText(m_context.AliasTerminal());
    const QSignalBlocker block(DBLookupComboBox4);
    DBLookupComboBox4->clear();
    // Column 1 is the text shown and column 0 travels with the entry as its data.
    // escolheFormaEntradaInicial uses that data to find the address of the current line.
    for (int r = 0; r < Q_Enderecamento.rowCount(); ++r)
        DBLookupComboBox4->addItem(Q_Enderecamento.rowValue(r, 1).toString(),
                                   Q_Enderecamento.rowValue(r, 0));
}

void TF_PesagemDesossaDetalhe::escolheFormaEntradaInicial() {
    if (QAbstractButton* manualButton = cxRadioGroup1->button(Manual))
        manualButton->setEnabled(m_estacao->permiteManual());
    {
        const QSignalBlocker block(cxRadioGroup1);
        // With signals blocked the mode is set but not yet applied; at this point the tares and
        // the scale file setting are not ready. FormShow applies it once they are.
        cxRadioGroup1->setItemIndex(m_estacao->formaEntradaInicial(formaEntrada()));
    }
    const bool automatica = m_estacao->permiteAutomatica();
    CheckBox1->setVisible(automatica);
    CheckBox1->setChecked(automatica);
    SpinGancheira->setMaximum(m_estacao->pecasMaximaGancheira());
    // findData gives -1 when the line's address is not in the list, which leaves the box with no
    // selection instead of a wrong address.
    DBLookupComboBox4->setCurrentIndex(
        DBLookupComboBox4->findData(m_context.linha(u"ID_ENDERECO_ALMOXARIFADO").toLongLong()));
}

void TF_PesagemDesossaDetalhe::preparaTarasDaAbertura() {
    // The starting tare of 3.3 belongs to the hook panel, so it is left out when the container
    // panel is in use.
    if (!painelRecipienteVisivel())
        NumEdit1->setValue(3.3);
    edtTaraGancheira->setValue(0);
    // The state gets its copies before the total is taken below, so the station and the boxes
    // start from the same tares.
    m_state.tara_carretilha_produto = NumEdit1->Value();
    m_state.tara_gancheira_produto = edtTaraGancheira->Value();
    carregaParametrosTara();
    Label8->setText(QStringLiteral("0.0"));
    // With nothing on the scale the net weight is zero minus the tare, so both figures start with
    // the same text: a total of 3.3 shows as "-3.300". The point is used as decimal separator
    // whatever the system's language, since QString::number ignores the locale.
    const QString menosTara = QLatin1Char('-') + QString::number(taraTotal(), 'f', 3);
    Label19->setText(menosTara);
    Label22->setText(menosTara);
}

void TF_PesagemDesossaDetalhe::mostraEspecies() {
    const std::pair<QComboBox*, db::Dataset*> lookups[] = {
        {DBLookupComboBox1, &Q_Especie},
        {DBLookupComboBox2, &Q_SiglaTipificacao},
        {DBLookupComboBox3, &Q_QualidadeCarcaca}};
    // Signals are blocked so that clearing and filling do not run the handler that moves the
    // dataset's current row. The list keeps the dataset's row order, which ligaCampos relies on;
    // column 0 is kept as data and an empty dataset leaves no selection.
    for (const auto& [combo, rows] : lookups) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (int r = 0; r < rows->rowCount(); ++r)
            combo->addItem(rows->rowValue(r, 1).toString(), rows->rowValue(r, 0));
        combo->setCurrentIndex(rows->rowCount() > 0 ? 0 : -1);
        combo->setEnabled(true);
    }
}

void TF_PesagemDesossaDetalhe::mostraLoteDaAbertura() {
    const bool rendimento = m_state.utiliza_rendimento == 1;
    // The lot can be edited only when utiliza_rendimento is 1. The focus follows: a disabled box
    // cannot take it, so otherwise the operator starts in the product box.
    Edit4->setEnabled(rendimento);
    SpeedButton12->setEnabled(rendimento);
    SpeedButton13->setEnabled(rendimento);
    if (rendimento)
        Edit4->setFocus();
    else
        Edit3->setFocus();
    // A lot number of zero, or an empty one, which also converts to 0, means the order brings no
    // lot; the box and id_parametro_lote then keep what they have.
    if (m_context.ordem(u"NUMERO_LOTE").toDouble() != 0) {
        Edit4->setText(m_context.ordem(u"NUMERO_LOTE").toString());
        Label16->setText(m_context.ordem(u"DESCRICAO_LOTE").toString());
        m_state.id_parametro_lote = m_context.ordem(u"ID_PARAMETRO_LOTE").toDouble();
    }
}

void TF_PesagemDesossaDetalhe::ajustaProdutoELote() {
    const auto produtoEditavel = [this] {
        ui::setReadOnlyFace(Edit3, false);
        SpeedButton1->setEnabled(true);
        if (CheckBox1->isVisible()) {
            CheckBox1->setEnabled(true);
            CheckBox1->setChecked(false);
        }
    };
    // Three outcomes. With versaoControleEstoque 2 the mode selector is hidden and the lot locked,
    // while the product is locked or open depending on produtoSoPelaEtiqueta. Otherwise
    // RECLAS_PRODUTOS_ENTR_DESOSSA equal to 1 opens the product box. In the remaining case nothing
    // is changed.
    if (m_state.versaoControleEstoque == 2) {
        Label24->hide();
        cxRadioGroup1->hide();
        ui::setReadOnlyFace(Edit4, true);
        SpeedButton12->setEnabled(false);
        if (m_estacao->produtoSoPelaEtiqueta()) {
            ui::setReadOnlyFace(Edit3, true);
            SpeedButton1->setEnabled(false);
        } else {
            produtoEditavel();
        }
    } else if (m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 1) {
        produtoEditavel();
    }
}

void TF_PesagemDesossaDetalhe::mostraColunasDaLista() {
    // The English locale is fixed so that weights look alike on every computer: 1234.5 becomes
    // "1,234.500".
    const auto peso = [](const QVariant& v) {
        return QLocale(QLocale::English).toString(v.toDouble(), 'f', 3); // ##,###,##0.000
    };
    // Pads to at least four digits with zeros: 7 shows as "0007", while 12345 is longer and shows
    // in full.
    const auto numero = [](const QVariant& v) {
        return QStringLiteral("%1").arg(v.toLongLong(), 4, 10, QLatin1Char('0'));
    };
    const bool reprocesso = m_context.ordem(u"OPERACAO").toString() == u"R";
    // The first text of a column is the field name in the dataset, accents included, and must not
    // be translated; only the tr() texts are headings. A reprocessing order, OPERACAO "R", changes
    // just the heading of the last column, not its field.
    m_principalModel->setColumns(
        {{QStringLiteral("DESCRICAO_PRODUTO"), tr("Produto")},
         {QStringLiteral("Espécie"), tr("Espécie")},
         {QStringLiteral("NUMERO"), tr("Número"), numero},
         {QStringLiteral("Peso"), tr("Peso"), peso, true},
         {QStringLiteral("Tipificação"), tr("Tipificação")},
         {QStringLiteral("Qualidade"), tr("Qualidade")},
         {QStringLiteral("DESCRICAO_LOTE"), tr("Lote")},
         {QStringLiteral("FORMA_ENTRADA"), tr("Entrada")},
         {QStringLiteral("ETIQUETA_RASTREABILIDADE"),
          reprocesso ? tr("Etiqueta Reprocesso") : tr("Etiqueta Rastreabilidade")}});
}

// The order has to be selected first: the table number, the carcass number and the grids that
// follow are read for the current order. The grids are refreshed last, when the rest is already in
// place.
void TF_PesagemDesossaDetalhe::mostraOrdemDaLista() {
    // The list's order is the station's current order.
    mostraOrdemAtual(m_estacao->selecionaOrdem(m_context.ordem(u"ID_ORDEM_PRODUCAO")));
    txtOrdemProducao->setText(Q_OrdemProducao.value(u"ID_TABELA_PCP").toString());
    m_state.nomeTerminal = db::NomeEstacao();
    // The number shown at the start was the first order's; show this one's.
    m_estacao->AtualizaNumeroCarcaca();
    Edit1->setValue(m_state.numero_carcaca);
    m_estacao->AtualizaGrids();
}

// ---------------------------------------------------------------------------
// Entry modes
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::cxRadioGroup1Click() {
    // Reached when the mode changes and once from FormShow. The devices are checked before the
    // mode is applied; the tare panels are brought up to date in either case.
    const int mode = formaEntrada();
    // Another mode weighs another way: nothing read or typed for the last one
    // (a box, a loaded container) is weighed in this one.
    // The carcass labels collected for a hook rack go too, and the hook can
    // be unticked.
    if (mode != m_state.indexFormaEntradaAntigo) {
        m_estacao->esvaziaBalanca();
        m_estacao->fechaLeituraEtiquetas();
    }
    // The selector is shown or hidden first, because the next test looks at whether cmbBalanca is
    // visible.
    m_balancas->ExibeSeletorBalanca(mode);
    if (cmbBalanca->isVisible() || isMode(mode, {Balanca, LeitorEBalanca}))
        m_balancas->cmbBalancaClick(permissao("PERMITIR_PESAGEM_DESOSSA_AUT"));
    if (permissao("PERMITE_PESAGEM_DESOSSA_MANUAL") == 1) {
        const bool leitorPermissao = permissao("PESAGEM_DESOSSA_LEITOR") == 1;
        // Manual weighing beside the reader needs LeitorEBalanca, the reader permission and
        // versaoControleEstoque 1. With the same mode and permission but version 2 neither branch
        // applies, and the box stays as it was; the Manual mode leaves it alone too.
        if (mode == LeitorEBalanca && leitorPermissao && m_state.versaoControleEstoque == 1) {
            ChkPesagemManual->show();
        } else if (isMode(mode, {Balanca, Leitor})
                   || (mode == LeitorEBalanca && !leitorPermissao)) {
            ChkPesagemManual->hide();
            ChkPesagemManual->setChecked(false);
        }
    }
    // A refusal is shown to the operator and the panels keep their previous arrangement. The radio
    // button stays on the refused mode, and that mode is still the one recorded below as the last.
    if (station::Resultado<> r = m_estacao->confereDispositivos(mode); !r)
        m_estacao->vista().mostra(r.recusa());
    else
        aplicaFormaEntrada(mode);
    habilitaPaineisTara(Edit3->text().trimmed());
    sugereUltimoRecipiente();
    setTaraRecipiente();
    // Stored at the very end, because the test at the top needs the previous mode to know whether
    // to empty the scale.
    m_state.indexFormaEntradaAntigo = mode;
}

void TF_PesagemDesossaDetalhe::aplicaFormaEntrada(int mode) {
    const bool escala = isMode(mode, {Balanca, LeitorEBalanca});
    Panel_Etiqueta->hide();
    CheckBox2->setChecked(false);
    // Must be set before aplicaFormaComPeso, which calls SpeedButton10Click: there this flag
    // decides whether a closed order is refused. In Manual it is false and that test is skipped.
    m_state.verifica_forma_entrada = mode != Manual;
    pnlQtdManual->setVisible(mode == Manual && permissao("PERMITE_PESAGEM_DESOSSA_MANUAL") == 1);
    Panel3->setVisible(escala);
    cbGancheira->setEnabled(escala);
    // Unticking also runs cbGancheiraClick through the toggled signal, so the hook's tare goes
    // with it.
    if (!escala)
        cbGancheira->setChecked(false);
    Panel_Enderecamento->setVisible(isMode(mode, {Balanca, Manual}));
    if (isMode(mode, {Balanca, Manual, LeitorEBalanca}))
        aplicaFormaComPeso(mode);
    else
        aplicaFormaLeitor();
    const devices::TParametrizacaoPeriferico& p = m_balancas->parametroPeriferico;
    // With a reader of type "L" the label is typed into Edit6, so the manual box is ticked, then
    // hidden so that it cannot be unticked, and the label panel is shown even where the mode's own
    // step left it hidden.
    if (isMode(mode, {Leitor, LeitorEBalanca}) && p.TipoLeitor == u"L") {
        CheckBox2->setChecked(true);
        CheckBox2->hide();
        Panel_Etiqueta->show();
    }
    // Set after the mode's own steps, since opening and closing the weighing there also change it.
    // Example: in Balanca with ChkPesagemManual unticked, confirmation is enabled only if
    // protocoloBalancaPrix is 1.
    m_estacao->setConfirmaHabilitado(mode == Manual || ChkPesagemManual->isChecked()
                                     || p.protocoloBalancaPrix == 1);
    m_state.Nova_Pesagem = true;
}

void TF_PesagemDesossaDetalhe::aplicaFormaComPeso(int mode) {
    const bool escala = isMode(mode, {Balanca, LeitorEBalanca});
    // These two modes take no labels, so the serial reader is closed; LeitorEBalanca keeps it.
    if (isMode(mode, {Balanca, Manual}))
        m_estacao->fechaLeitorSerial();
    if (escala) {
        // A configured scale file replaces the device: the operator gets the b_Liga switch, and
        // the scale is restarted only when no file is set.
        b_Liga->setVisible(!m_state.arquivo_balanca.isEmpty());
        if (m_state.arquivo_balanca.isEmpty())
            m_estacao->reiniciaBalanca();
    }
    if (mode == LeitorEBalanca)
        Panel_Etiqueta->show();
    else
        btnOp->hide();
    // The order itself fixes the product here. setText does not end editing in Qt's sense, so
    // Edit3Exit is called by hand to treat the code as if it had been typed. btnOp is shown after
    // the lines above may have hidden it.
    if (Q_OrdemProducao.value(u"FORMA_MOVIMENTACAO").toString() == u"L") {
        Edit3->setText(Q_OrdemProducao.value(u"CODIGO_PRODUTO").toString());
        Edit3Exit();
        btnOp->show();
    }
    m_estacao->setAberturaHabilitada(mode == Balanca);
    if (mode == Manual) {
        Panel9->hide();
        // SpeedButton10Click returns at once while opening is disabled, so it is enabled just for
        // this call. As Manual is not a scale mode, the call ends in encerraPesagem, which makes
        // the weight box editable, enables confirmation and disables opening again.
        m_estacao->setAberturaHabilitada(true);
        m_estacao->setPesagemAberta(false);
        SpeedButton10Click();
        cbGancheira->setChecked(false);
    } else {
        Panel9->show();
        // Marking the weighing as open makes the next call close it. In Balanca it therefore ends
        // closed and waits for F1. In LeitorEBalanca opening is disabled, so the call returns at
        // its first test; ProsseguePesagem later enables opening and starts the weighing.
        m_estacao->setPesagemAberta(true);
        SpeedButton10Click();
        Edit2->setReadOnly(true);
        m_estacao->setConfirmaHabilitado(ChkPesagemManual->isChecked()
                                         || m_balancas->parametroPeriferico.protocoloBalancaPrix
                                                == 1);
    }
    // Tares can be edited only when a scale is in use and the tare is not fixed by the settings.
    const bool taras = escala && !m_state.tara_fixa;
    Label25->setEnabled(taras);
    NumEdit1->setEnabled(taras);
    edtTaraGancheira->setEnabled(taras);
}

// Switches off what belongs to the scale before the reader is opened: the display, the opening of
// weighings, the file link and the Pesando flag. The reader comes last, when no scale reading is
// expected any more.
void TF_PesagemDesossaDetalhe::aplicaFormaLeitor() {
    Panel_Etiqueta->show();
    CheckBox1->setEnabled(false);
    m_estacao->setAberturaHabilitada(false);
    b_Liga->setEnabled(false);
    setLiga(false);
    m_state.Pesando = false;
    Edit2->setReadOnly(true);
    Panel9->hide();
    m_estacao->abreLeitorSerial();
}

// ---------------------------------------------------------------------------
// Weighing start and stop, manual weighing
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::paraExibicaoPesagem() {
    // Lighter than encerraPesagem: it stops the display and marks the weighing closed, without
    // changing the hook controls, the weight box or the buttons for the mode.
    setLiga(false);
    m_estacao->setPesagemAberta(false);
}

// Brings the buttons in line with the station. It runs after the texts are set and whenever the
// station reports a change, so code elsewhere changes the station's rules and leaves these buttons
// alone.
void TF_PesagemDesossaDetalhe::atualizaAcoes() {
    const station::Estacao& e = *m_estacao;
    SpeedButton10->setText(e.pesagemAberta() ? tr("F1-E&ncerrar") : tr("F1-&Abrir"));
    setColour(SpeedButton10, e.pesagemAberta() ? QColor(Qt::red) : QColor(Qt::darkGreen));
    SpeedButton10->setEnabled(e.aberturaHabilitada());
    B_Confirma->setEnabled(e.confirmaHabilitado());
    // The last weighing can be reversed once the order has one.
    SpeedButton11->setEnabled(!e.bloqueada() && Q_Principal.rowCount() > 0);
    // The parts' own rules for their buttons.
    for (const station::Acao& a : e.acoes()) {
        // The rule is a function and may be empty; then the part has set no condition and the
        // button keeps its state. A blocked station disables the buttons that do have a rule,
        // whatever the rule says.
        if (!a.habilitada)
            continue;
        if (auto* botao = findChild<QAbstractButton*>(a.botao))
            botao->setEnabled(!e.bloqueada() && a.habilitada());
    }
}

// One button opens and closes: a closed weighing in a scale mode is opened, and everything else
// goes to encerraPesagem. Other methods call it after setting pesagemAberta to the opposite of
// what they want.
void TF_PesagemDesossaDetalhe::SpeedButton10Click() {
    if (!m_estacao->aberturaHabilitada())
        return;
    const int mode = formaEntrada();
    // The refusal needs all three: a mode other than Manual, utiliza_controle_producao not equal
    // to 1 and an order in situation "A".
    if (m_state.verifica_forma_entrada && m_state.utiliza_controle_producao.toInt() != 1
        && m_context.ordem(u"SITUACAO").toString() == u"A") {
        // Through the station's screen: inside a container's transaction the
        // window waits for its end.
        station::Recusa r{tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "),
                          0, station::Recusa::Janela::Aviso};
        r.som = false;
        m_estacao->vista().mostra(r);
        m_estacao->bloqueia();
        // The whole screen is disabled first and the exit button enabled again afterwards; in the
        // other order the operator could not leave.
        ui::HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        return;
    }
    if (!m_estacao->pesagemAberta() && isMode(mode, {Balanca, LeitorEBalanca})) {
        setLiga(true);
        m_estacao->setPesagemAberta(true);
        m_state.Pesando = true;
        return;
    }
    encerraPesagem();
}

void TF_PesagemDesossaDetalhe::encerraPesagem() {
    const int mode = formaEntrada();
    setLiga(false);
    m_estacao->setPesagemAberta(false);
    m_state.Pesando = false;
    const bool gancheira = isMode(mode, {Balanca, LeitorEBalanca})
                           || (mode == Manual && permissao("PERMITE_PESAGEM_DESOSSA_MANUAL") == 1);
    // The hook box follows the mode and the manual permission, but the piece count also needs the
    // box to be ticked.
    cbGancheira->setEnabled(gancheira);
    SpinGancheira->setEnabled(gancheira && cbGancheira->isChecked());
    // For typed weights closing means handing over to the operator: the weight box becomes
    // editable and gets the focus, confirmation is enabled, and opening is disabled so that F1
    // does nothing.
    if (mode == Manual || ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        m_estacao->setConfirmaHabilitado(true);
        m_estacao->setAberturaHabilitada(false);
        Edit2->setFocus();
        cbGancheira->setChecked(false);
    }
}

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(bool pacoteBalanca) {
    m_estacao->confirma(pacoteBalanca);
}

// A typed weight and the scale exclude each other, so each setting here is the opposite for the
// two cases: ticking opens the weight box and enables confirmation while the display goes off and
// readings stop, and unticking reverses it.
void TF_PesagemDesossaDetalhe::ChkPesagemManualClick() {
    if (permissao("PESAGEM_DESOSSA_LEITOR") != 1)
        return;
    const bool manual = ChkPesagemManual->isChecked();
    Edit2->setReadOnly(!manual);
    m_estacao->setConfirmaHabilitado(manual);
    setLiga(!manual);
    Panel9->setVisible(!manual);
    m_state.Pesando = !manual;
}

void TF_PesagemDesossaDetalhe::Edit2Exit() {
    // Only a weight typed since the last weighing (or a reading's) is recorded:
    // the kept weight, Enter pressed again or the focus leaving record nothing.
    if (ChkPesagemManual->isChecked() && Edit2->Value() > 0 && !m_estacao->naBalanca().vazia()) {
        B_ConfirmaClick();
        if (!m_state.PermiteGravar)
            Edit2->setValue(Label19->text().toDouble());
        // A USB reader works as a keyboard and types into the control that has the focus, so the
        // label box gets it back for the next code.
        if (m_state.leitor_usb) {
            Edit6->setEnabled(true);
            Edit6->setFocus();
        }
    }
    // Confirming may have changed the controls, so the manual arrangement is applied again: the
    // weight box stays editable, confirmation enabled and the scale off for the next piece.
    if (permissao("PESAGEM_DESOSSA_LEITOR") == 1 && ChkPesagemManual->isChecked())
        ChkPesagemManualClick();
}

// In Manual the weighing is confirmed here, from the quantity box, because Edit2Exit acts only
// with ChkPesagemManual ticked. A weight of 12.5 with quantity 0 records nothing; entering 3 then
// confirms. The last condition keeps a weight already recorded from being confirmed twice.
void TF_PesagemDesossaDetalhe::nEdtQtdManualExit() {
    if (formaEntrada() == Manual && Edit2->Value() > 0 && nEdtQtdManual->Value() > 0
        && !m_estacao->naBalanca().vazia())
        B_ConfirmaClick();
}

// Called from the constructor, but the functions it returns run later, when a window is wanted.
// They look up the station and the input state at that moment.
labels::ParteLeitura::Janelas TF_PesagemDesossaDetalhe::janelasDaLeitura() {
    labels::TF_PesagemDesossaLeituraEtiqueta::Estacao estacao{
        [this](const QString& codigo) { m_estacao->leituraEtiqueta(codigo); },
        [this] {
            return m_estacao->leitorDoTeclado(m_tela->entrada());
        }};
    // The local estacao is captured by copy because it is gone once this method returns, long
    // before the window is opened.
    return {[this, estacao](labels::EtiquetasLidas& etiquetas) {
                return labels::TF_PesagemDesossaLeituraEtiqueta::janela(etiquetas, estacao, this);
            },
            [this](QSerialPort& porta) {
                ui::ConfiguraPortaSerial(porta, this);
            }};
}

void TF_PesagemDesossaDetalhe::ProsseguePesagem() {
    if (m_state.versaoControleEstoque == 2)
        pnlMensagem->show();
    m_estacao->escondeLeituraEtiquetas();
    const int mode = formaEntrada();
    if (mode == LeitorEBalanca && !ChkPesagemManual->isChecked()) {
        // The product's exit handler is run by hand, so the product now in the box is processed
        // before the weighing opens.
        Edit3Exit();
        m_estacao->setAberturaHabilitada(true);
        // The weighing is marked closed so that the call below opens it; if it were still marked
        // open, the same call would close it. The result is the display on, the weighing open and
        // Pesando true.
        m_estacao->setPesagemAberta(false);
        SpeedButton10Click();
    } else if (mode == LeitorEBalanca) {
        Edit2->setFocus();
        m_state.Nova_Pesagem = true;
    } else if (m_state.lendo_gancheira) {
        // Confirmation is enabled before it is requested, as the modes without a scale or typed
        // weight may have left it off.
        m_estacao->setConfirmaHabilitado(true);
        B_ConfirmaClick();
    }
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

bool TF_PesagemDesossaDetalhe::filterEvent(QObject* watched, QEvent* event) {
    // Function keys act for the whole screen before the focused control sees
    // them, and are not swallowed. A key travels up the parents; act once.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        // The focused control is remembered before the key is handled. F3 in the product box first
        // presses SpeedButton8, which may move the focus to the species; the product search still
        // opens because first is still Edit3.
        QWidget* first = QApplication::focusWidget();
        // Qt offers an unaccepted key to the parents in turn, and this filter sees each of those
        // deliveries. Acting only for the focused control, or for the window when nothing has the
        // focus, keeps one press from counting several times.
        if (watched == (first ? first : this)) {
            auto* key = static_cast<QKeyEvent*>(event);
            teclaEstacao(key);
            // Then the box the key was typed in sees it, wherever the
            // station's F3 moved the focus: F3 in the product or lot box
            // searches.
            if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
                if (first == Edit3 && SpeedButton1->isEnabled())
                    SpeedButton1Click();
                else if (first == Edit4 && SpeedButton12->isEnabled())
                    SpeedButton12Click();
                else if (first == Edit6 && btnOp->isVisible())
                    btnOp->click();
            }
        }
    }
    // Entering the product box stops the weighing display, so that a piece
    // settling meanwhile is not confirmed against the product being changed.
    if (watched == Edit3 && event->type() == QEvent::FocusIn)
        setLiga(false);
    return ui::ModuleDialog::filterEvent(watched, event);
}

// A line edit leaves Enter to its parent after ending its editing, so the Enter of a scanned code
// arrives here as well.
void TF_PesagemDesossaDetalhe::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc do not close the station; "&Sair" does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
        || event->key() == Qt::Key_Enter)
        return;
    ui::ModuleDialog::keyPressEvent(event);
}

// Creates the action, owned by the screen, and adds it to m_teclas, where teclaEstacao looks for
// it. The button may be null: the key then works without a tooltip.
QAction* TF_PesagemDesossaDetalhe::criaTecla(QKeyCombination tecla, QWidget* botao,
                                             std::function<void()> executa) {
    auto* acao = new QAction(this);
    acao->setObjectName(QStringLiteral("tecla") + QKeySequence(tecla).toString());
    acao->setShortcut(QKeySequence(tecla));
    // The station dispatches its keys itself (filterEvent) so that a key acts
    // for the whole screen and still reaches the control with the focus; in
    // a widget's own context Qt never takes the key for it.
    acao->setShortcutContext(Qt::WidgetShortcut);
    if (botao) {
        botao->addAction(acao);
        botao->setToolTip(acao->shortcut().toString(QKeySequence::NativeText));
    }
    ui::connectGuarded(acao, &QAction::triggered, this, std::move(executa));
    m_teclas.push_back(acao);
    return acao;
}

void TF_PesagemDesossaDetalhe::criaTeclas() {
    // Keys press the button instead of calling its handler. click() does nothing on a disabled
    // button, so a key obeys the same rule as the mouse; on CheckBox2 it also changes the tick, as
    // a mouse click would.
    const auto clica = [](QAbstractButton* b) {
        return [b] {
            b->click();
        };
    };
    const std::pair<Qt::Key, QAbstractButton*> simples[] = {
        {Qt::Key_F1, SpeedButton10},  {Qt::Key_F2, SpeedButton9},   {Qt::Key_F3, SpeedButton8},
        {Qt::Key_F4, SpeedButton7},   {Qt::Key_F5, B_Confirma},     {Qt::Key_F6, SpeedButton6},
        {Qt::Key_F7, SpeedButton5},   {Qt::Key_F8, SpeedButton4},   {Qt::Key_F9, SpeedButton2},
        {Qt::Key_F10, SpeedButton11}, {Qt::Key_F11, SpeedButton13}, {Qt::Key_F12, CheckBox2},
    };
    for (const auto& [tecla, botao] : simples)
        criaTecla(QKeyCombination(tecla), botao, clica(botao));
    criaTecla(Qt::AltModifier | Qt::Key_F10, btnEstornarEtiquetas, clica(btnEstornarEtiquetas));
    criaTecla(Qt::AltModifier | Qt::Key_F12, b_parar, clica(b_parar));
    // Ctrl+F2 and Ctrl+F3 go to the lot and the product; a box that cannot
    // take the focus leaves the key to F2 and F3.
    criaTecla(Qt::ControlModifier | Qt::Key_F2, Edit4, [this] {
        if (Edit4->isEnabled() && Edit4->isVisible())
            Edit4->setFocus();
        else
            SpeedButton9->click();
    });
    // The key falls back on what plain F3 does, which is to press SpeedButton8.
    criaTecla(Qt::ControlModifier | Qt::Key_F3, Edit3, [this] {
        if (Edit3->isEnabled() && Edit3->isVisible())
            Edit3->setFocus();
        else
            SpeedButton8->click();
    });
    criaTecla(Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_E, Edit6,
              [this] { entradaCodigoBarras(); });
}

// Adds the keys of a part once it is registered. An action without a key is skipped, and so is one
// whose key is taken, so the first owner of a key keeps it.
void TF_PesagemDesossaDetalhe::registraTeclasDaParte(station::Parte& parte) {
    for (const station::Acao& a : parte.acoes()) {
        // A key the station already has presses the part's button as it is.
        const bool conhecida = std::any_of(m_teclas.begin(), m_teclas.end(), [&](QAction* t) {
            return t->shortcut() == QKeySequence(a.tecla);
        });
        if (a.tecla == QKeyCombination() || conhecida)
            continue;
        auto* botao = findChild<QAbstractButton*>(a.botao);
        // The name is kept and the action looked up again at each press, so the function does not
        // hold a reference to an entry of the part's list.
        const QString nome = a.botao;
        criaTecla(a.tecla, botao, [this, nome] {
            // An action no longer found does nothing. One without a rule is carried out; one with
            // a rule is carried out only if the rule holds at the moment of the press, whatever
            // the button last showed.
            if (const station::Acao* acao = m_estacao->acao(nome))
                if (!acao->habilitada || acao->habilitada())
                    acao->executa();
        });
    }
}

bool TF_PesagemDesossaDetalhe::teclaEstacao(QKeyEvent* event) {
    // A closed order ignores every key of the station.
    if (m_context.ordem(u"SITUACAO").toString() == u"A")
        return false;
    // Other modifier bits, such as the one Qt sets for the numeric keypad, are removed because
    // they would spoil the comparison. Shift, Ctrl and Alt stay and must match exactly, so Ctrl+F3
    // does not also run F3.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QKeySequence tecla(QKeyCombination(mods, Qt::Key(event->key())));
    for (QAction* acao : m_teclas) {
        if (acao->shortcut() == tecla) {
            // A disabled action is not run, but its key still counts as the station's, so the
            // search ends with true.
            if (acao->isEnabled())
                acao->trigger();
            return true;
        }
    }
    return false;
}

// Lets a code be typed when a label cannot be read. It is accepted only in the modes that use a
// reader and then follows the same path as a scanned code.
void TF_PesagemDesossaDetalhe::entradaCodigoBarras() {
    if (!isMode(formaEntrada(), {Leitor, LeitorEBalanca}))
        return;
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("InputBoxCodigoBarras"));
    input.setWindowTitle(tr("Entrada da Desossa - Código de Barras"));
    input.setLabelText(tr("Código de Barras:"));
    input.setTextValue(QString());
    // The request describes the window to the dialog service, which runs it in place of a direct
    // exec call.
    ui::DialogRequest request;
    request.window = QStringLiteral("InputBox");
    request.kind = ui::DialogKind::Window;
    request.caption = input.windowTitle();
    request.text = input.labelText();
    const bool ok = ui::dialogs().exec(input, request) == QDialog::Accepted;
    const QString code = input.textValue().trimmed();
    // Cancelling, or confirming a text made up only of spaces, sends nothing to the station.
    if (ok && !code.isEmpty())
        m_estacao->leituraEtiqueta(code);
}

// ---------------------------------------------------------------------------
// Small services
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::TocarSom(int kind) {
    // Kind 0 is the success sound; every other number gives the error sound.
    ui::playSound(kind == 0 ? ui::okSoundPath() : ui::errorSoundPath());
}

void TF_PesagemDesossaDetalhe::showEvent(QShowEvent* event) {
    ui::ModuleDialog::showEvent(event);
    // Qt sends show events again when a window is hidden and shown. Running FormShow then would
    // reset the mode, tares and lists in the middle of the work, so it runs for the first one
    // alone.
    if (m_shown)
        return;
    m_shown = true;
    // The windows under the station (its own, when it is shown modal) are
    // not in front of it.
    m_janelasAbaixo = ui::janelasAbertas().quantas();
    FormShow();
}

void TF_PesagemDesossaDetalhe::closeEvent(QCloseEvent* event) {
    // The reader is closed before the base class handles the event, so the serial port is released
    // when the operator leaves and does not wait for the screen to be destroyed.
    m_estacao->fechaLeitorSerial();
    ui::ModuleDialog::closeEvent(event);
}

} // namespace desossa::production
