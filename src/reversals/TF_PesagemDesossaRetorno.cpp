/*
 * Weighs material coming back to stock: a label is read or typed and checked by Retorno, scale
 * frames are turned into a net weight, and confirma hands both to Retorno for checking and saving.
 * Pesando lets scale readings in and Nova_Pesagem lets a stable weight count as a new box; whether
 * a weighing is open is held in the caption of btnAbrirPesagem. In Prix mode the confirm key first
 * asks the scale for a weight, and the serial frame that answers does the confirming. LimpaPainel
 * ends each round and disarms both flags.
 */
#include "TF_PesagemDesossaRetorno.h"

#include "Retorno.h"
#include "TF_PesagemDesossaRetornoEstorno.h"

#include "access/TF_VerificaSenha.h"
#include "db/Error.h"
#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/SerialPorts.h"
#include "labels/printing/TF_Impressao2Via.h"
#include "production/ProductionEntryContext.h"
#include "ui/common/DatasetModel.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/Sounds.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TF_MensagemPadrao.h"
#include "ui/common/TF_PesquisaGlobal5.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QSpinBox>
#include <QTableView>
#include <QTcpSocket>
#include <QThread>

namespace desossa::reversals {

namespace {

// Uses "." whatever the locale, and three decimals: 12.5 gives "12.500".
QString peso(double v) {
    return QString::number(v, 'f', 3);
}

// Null gives an empty text instead of a zero. Other values get English grouping: 1234.5 with 3
// decimals reads "1,234.500".
QString milhar(const QVariant& v, int decimais) {
    return v.isNull() ? QString() : QLocale(QLocale::English).toString(v.toDouble(), 'f', decimais);
}

QString dataCurta(const QVariant& v) {
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Replaces the widget's whole style sheet, so a text colour set earlier the same way would be
// lost.
void cor(QWidget* w, const char* fundo) {
    w->setStyleSheet(QStringLiteral("background: %1").arg(QLatin1String(fundo)));
}

} // namespace

TF_PesagemDesossaRetorno::TF_PesagemDesossaRetorno(
    Retorno& retorno, const devices::TParametrizacaoPeriferico& periferico, double taraCarretilha,
    QWidget* parent)
    : TF_Single_Form5(parent)
    , m_retorno(retorno)
    , parametroPeriferico(periferico)
    , m_taraCarretilha(taraCarretilha) {
    setObjectName(QStringLiteral("F_PesagemDesossaRetorno"));
    // Weights are read and shown with "." for decimals.
    QLocale::setDefault(QLocale(QLocale::English));
    // Has to come first: liga connects the widgets made here, and retranslateUi writes their texts
    // and the columns of m_modelo.
    montaTela();
    liga();
    TF_PesagemDesossaRetorno::retranslateUi();
    resize(980, 680);
}

// The signals are cut before anything is closed, because closing a device or destroying a focused
// field can still emit, and the connected lambdas would then run on a screen that is half
// destroyed.
TF_PesagemDesossaRetorno::~TF_PesagemDesossaRetorno() {
    for (QObject* o :
         {static_cast<QObject*>(ComDataPacketBalanca),
          static_cast<QObject*>(DataPacketClienteBalanca),
          static_cast<QObject*>(ComDataPacketLeitor), static_cast<QObject*>(ssClientBalanca),
          static_cast<QObject*>(edtProduto), static_cast<QObject*>(edtManualID)})
        QObject::disconnect(o, nullptr, this, nullptr);
    fechaDispositivos();
}

void TF_PesagemDesossaRetorno::montaTela() {
    const auto botao = [this](const char* nome) {
        QPushButton* b = addToolButton(QString::fromLatin1(nome));
        // Without focus on click, pressing a button leaves the cursor where it is and does not set
        // off the exit handling of the product or label field.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnAbrirPesagem = botao("btnAbrirPesagem");
    btnEstorno = botao("btnEstorno");
    btnSegundaViaGarrao = botao("btnSegundaViaGarrao");

    const auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    for (QLabel*& t : m_titulos)
        t = new QLabel(this);
    auto* grade = new QGridLayout;
    edtProduto = new QLineEdit(this);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    btnProduto = new QPushButton(QStringLiteral("..."), this);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setFocusPolicy(Qt::NoFocus);
    lblDescricaoProduto = rotulo("lblDescricaoProduto");
    grade->addWidget(m_titulos[0], 0, 0);
    grade->addWidget(edtProduto, 0, 1);
    grade->addWidget(btnProduto, 0, 2);
    grade->addWidget(lblDescricaoProduto, 0, 3, 1, 3);
    chkManual = new QCheckBox(this);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtManualID = new QLineEdit(this);
    edtManualID->setObjectName(QStringLiteral("edtManualID"));
    btnEtiqueta = new QPushButton(QStringLiteral("..."), this);
    btnEtiqueta->setObjectName(QStringLiteral("btnEtiqueta"));
    btnEtiqueta->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(chkManual, 1, 0);
    grade->addWidget(edtManualID, 1, 1);
    grade->addWidget(btnEtiqueta, 1, 2);
    lblDataProducao = rotulo("lblDataProducao");
    lblDataValidade = rotulo("lblDataValidade");
    lblPesoEtiqueta = rotulo("lblPesoEtiqueta");
    grade->addWidget(m_titulos[1], 2, 0);
    grade->addWidget(lblDataProducao, 2, 1);
    grade->addWidget(m_titulos[2], 2, 2);
    grade->addWidget(lblDataValidade, 2, 3);
    grade->addWidget(m_titulos[3], 2, 4);
    grade->addWidget(lblPesoEtiqueta, 2, 5);
    edtTara = new ui::TNumEdit(this);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setDecimals(3);
    m_tituloPecas = new QLabel(this);
    edtPecas = new QSpinBox(this);
    edtPecas->setObjectName(QStringLiteral("edtPecas"));
    // The lower bound of 1 means that confirma cannot pass zero or negative pieces.
    edtPecas->setRange(1, 9999);
    edtPecas->setValue(1);
    chkPesagemAuto = new QCheckBox(this);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));
    grade->addWidget(m_titulos[4], 3, 0);
    grade->addWidget(edtTara, 3, 1);
    grade->addWidget(m_tituloPecas, 3, 2);
    grade->addWidget(edtPecas, 3, 3);
    grade->addWidget(chkPesagemAuto, 3, 4);
    body()->addLayout(grade);

    auto* painel = new QGridLayout;
    m_capBruto = rotulo("lblCapBruto");
    m_capTara = rotulo("lblCapTara");
    m_capLiquido = rotulo("lblCapLiquido");
    txtPesoBruto = rotulo("txtPesoBruto");
    txtTara = rotulo("txtTara");
    txtPesoLiquido = rotulo("txtPesoLiquido");
    QFont grande = txtPesoBruto->font();
    grande.setPointSize(28);
    grande.setBold(true);
    for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
        l->setFont(grande);
    painel->addWidget(m_capBruto, 0, 0);
    painel->addWidget(m_capTara, 0, 1);
    painel->addWidget(m_capLiquido, 0, 2);
    painel->addWidget(txtPesoBruto, 1, 0);
    painel->addWidget(txtTara, 1, 1);
    painel->addWidget(txtPesoLiquido, 1, 2);
    lblAguardando = rotulo("lblAguardando");
    lblDesativada = rotulo("lblDesativada");
    painel->addWidget(lblAguardando, 2, 0, 1, 3);
    painel->addWidget(lblDesativada, 3, 0, 1, 3);
    btnConfirma = new QPushButton(this);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFocusPolicy(Qt::NoFocus);
    LedConfirma = rotulo("LedConfirma");
    LedConfirma->setFixedSize(18, 18);
    painel->addWidget(btnConfirma, 0, 3, 2, 1);
    painel->addWidget(LedConfirma, 0, 4);
    body()->addLayout(painel);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("grdPesagemRetorno"));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_modelo = new ui::DatasetModel(this);
    // The model shows a dataset that belongs to Retorno. After the dataset is read again the model
    // has to be reset, as FormShow and LimpaPainel do.
    m_modelo->setDataset(&m_retorno.Q_PesagemRetorno());
    m_grade->setModel(m_modelo);
    body()->addWidget(m_grade, 1);
    lblMensagem = rotulo("lblMensagem");
    body()->addWidget(lblMensagem);

    // Objects for both kinds of scale link are created here whatever the configuration;
    // abreBalanca picks the one to open.
    ComPortBalanca = devices::novaPortaSerial(this);
    ComDataPacketBalanca = new devices::FrameSplitter(this);
    ssClientBalanca = new QTcpSocket(this);
    DataPacketClienteBalanca = new devices::FrameSplitter(this);
    ComPortLeitor = devices::novaPortaSerial(this);
    ComDataPacketLeitor = new devices::FrameSplitter(this);
    // Lets the screen see key presses in these three fields before the fields handle them, which
    // is what filterEvent relies on.
    for (QWidget* w : {static_cast<QWidget*>(edtProduto), static_cast<QWidget*>(edtManualID),
                       static_cast<QWidget*>(edtTara)})
        w->installEventFilter(this);
}

void TF_PesagemDesossaRetorno::liga() {
    using ui::connectGuarded;
    connectGuarded(btnAbrirPesagem, &QPushButton::clicked, this,
                   [this] { btnAbrirPesagemClick(); });
    connectGuarded(btnEstorno, &QPushButton::clicked, this, [this] { btnEstornoClick(); });
    connectGuarded(btnSegundaViaGarrao, &QPushButton::clicked, this,
                   [this] { btnSegundaViaGarraoClick(); });
    connectGuarded(btnConfirma, &QPushButton::clicked, this, [this] { btnConfirmaClick(); });
    // clicked is not emitted by setChecked, so code that changes the box, such as FormShow and F6,
    // calls chkManualClick itself.
    connectGuarded(chkManual, &QCheckBox::clicked, this, [this] { chkManualClick(); });
    connectGuarded(btnProduto, &QPushButton::clicked, this, [this] { btnProdutoClick(); });
    connectGuarded(btnEtiqueta, &QPushButton::clicked, this, [this] { btnEtiquetaClick(); });
    connectGuarded(edtProduto, &QLineEdit::editingFinished, this, [this] { edtProdutoExit(); });
    connectGuarded(edtManualID, &QLineEdit::editingFinished, this, [this] { edtManualIDExit(); });
    connectGuarded(ComDataPacketLeitor, &devices::FrameSplitter::packet, this,
                   [this](const QString& t) { pacoteLeitor(t); });
    connectGuarded(ComDataPacketBalanca, &devices::FrameSplitter::packet, this,
                   [this](const QString& t) {
                       // A terminal marked as having no serial port drops serial frames before
                       // they can change the weight.
                       if (parametroPeriferico.TerminalSemPortaSerial != 0)
                           return;
                       LeituraGenerica(t);
                       // A Prix scale answers a request with the weight to confirm.
                       if (prix())
                           btnConfirmaClick(true);
                   });
    // Network frames update the weight without confirming it. The Prix request is written to the
    // serial port, so a serial frame is what counts as its answer.
    connectGuarded(DataPacketClienteBalanca, &devices::FrameSplitter::packet, this,
                   [this](const QString& t) { LeituraGenerica(t); });
}

void TF_PesagemDesossaRetorno::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Pesagem Retorno de Matéria-Prima"));
    btnEstorno->setText(tr("Ctrl+F2-&E&storno"));
    btnSegundaViaGarrao->setText(tr("F10-2ª Via"));
    const QString titulos[] = {tr("Produto:"),
                               tr("Data Produção:"),
                               tr("Data Validade:"),
                               tr("Peso Etiqueta:"),
                               tr("Tara <F8>:"),
                               QString(),
                               QString(),
                               QString(),
                               QString()};
    for (int i = 0; i < 9; ++i)
        m_titulos[i]->setText(titulos[i]);
    m_tituloPecas->setText(tr("Peças:"));
    chkManual->setText(tr("<F6>Etiqueta:"));
    chkPesagemAuto->setText(tr("Pesagem Automática"));
    btnConfirma->setText(tr("<F5> - &Confirma"));
    lblAguardando->setText(tr("Aguardando Pesagem..."));
    lblDesativada->setText(tr("Pesagem Desativada"));
    m_modelo->setColumns(
        {{QStringLiteral("NUMERO_CAIXA"), tr("Número Caixa")},
         {QStringLiteral("DESCRICAO"), tr("Produto")},
         {QStringLiteral("DATA_PRODUCAO"), tr("Produção"), dataCurta},
         {QStringLiteral("DATA_VALIDADE"), tr("Validade"), dataCurta},
         {QStringLiteral("PESO_RETORNO"), tr("Peso Retornado"),
          [](const QVariant& v) {
              return milhar(v, 3);
          }},
         {QStringLiteral("QTDE_PECAS_RETORNO"), tr("Peças"), [](const QVariant& v) {
              return milhar(v, 0);
          }}});
}

int TF_PesagemDesossaRetorno::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_PesagemDesossaRetorno");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

bool TF_PesagemDesossaRetorno::prix() const {
    return parametroPeriferico.protocoloBalancaPrix == 1;
}

// The caption is the state itself. This text must match the one set in btnAbrirPesagemClick
// exactly, translation included, or an open weighing would be taken for closed.
bool TF_PesagemDesossaRetorno::pesagemAberta() const {
    return btnAbrirPesagem->text() == tr("F1-E&ncerrar Pesagem");
}

void TF_PesagemDesossaRetorno::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    FormShow();
}

void TF_PesagemDesossaRetorno::FormShow() {
    edtTara->setValue(m_taraCarretilha);
    // The rows are read first and the model reset after, so that the grid picks up the new
    // content.
    m_retorno.Atualiza_Grids();
    m_modelo->reset();
    // The scale object and both splitters get their settings before abreBalanca opens a link, so
    // the first frame is already cut and decoded by the right rules.
    devices::AplicaParametrosBalanca(objBalanca, parametroPeriferico);
    devices::ajustaTextosQuadro(*ComDataPacketBalanca, parametroPeriferico);
    devices::ajustaTextosQuadro(*DataPacketClienteBalanca, parametroPeriferico);
    lblMensagem->clear();
    lblMensagem->setVisible(true);
    // With the threshold at 0, a stable reading of 0 or less is what arms the next weighing.
    PesoMinimoNovaPesagem = 0;
    btnConfirma->setEnabled(false);
    cor(LedConfirma, "gray");
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    edtProduto->setFocus();
    Pesando = false;
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        abreBalanca();
    // Reader type "L" starts with the label field open to typing; configuraLeitor opens a port for
    // type "S" alone.
    chkManual->setChecked(parametroPeriferico.TipoLeitor == u"L");
    chkManualClick();
    LimpaPainel();
    pesagemFechada();
    // Prix has no automatic mode, since its answering frame already confirms by itself; a tick
    // left from before is removed.
    chkPesagemAuto->setEnabled(!prix());
    if (prix())
        chkPesagemAuto->setChecked(false);
}

// "S" selects the serial port and "I" the socket; another value opens nothing. The splitter is
// attached before the link opens so that it misses no early bytes, and the socket is then given
// time to connect.
void TF_PesagemDesossaRetorno::abreBalanca() {
    if (parametroPeriferico.balancaComunicacao == u"S") {
        ComPortBalanca->setPortName(parametroPeriferico.PortaComunicacao);
        ComDataPacketBalanca->setDevice(ComPortBalanca);
        devices::AbrePortaBalanca(ComPortBalanca, parametroPeriferico);
    } else if (parametroPeriferico.balancaComunicacao == u"I") {
        DataPacketClienteBalanca->setDevice(ssClientBalanca);
        devices::AbrePortaBalanca(ssClientBalanca, parametroPeriferico);
        devices::AguardaConexaoBalanca(*ssClientBalanca);
    }
}

void TF_PesagemDesossaRetorno::fechaDispositivos() {
    // Readings are switched off and the splitters detached before the links close, so a last frame
    // cannot start a weighing. An ordinary close passes here twice, from closeEvent and from the
    // destructor.
    Pesando = false;
    ComDataPacketBalanca->setDevice(nullptr);
    DataPacketClienteBalanca->setDevice(nullptr);
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        devices::FechaPorta(ComPortBalanca);
    if (parametroPeriferico.balancaComunicacao == u"I")
        devices::FechaPorta(ssClientBalanca);
    if (parametroPeriferico.TipoLeitor == u"S")
        devices::FechaPorta(ComPortLeitor);
}

void TF_PesagemDesossaRetorno::closeEvent(QCloseEvent* event) {
    fechaDispositivos();
    TF_Single_Form5::closeEvent(event);
}

// Works for reader type "S" and does nothing for the others.
void TF_PesagemDesossaRetorno::configuraLeitor(bool abrir) {
    if (parametroPeriferico.TipoLeitor != u"S")
        return;
    if (!abrir) {
        devices::FechaPorta(ComPortLeitor);
        return;
    }
    if (!ComPortLeitor->isOpen())
        devices::AbrePortaLeitor(ComPortLeitor, *ComDataPacketLeitor, parametroPeriferico);
    // Codes scanned while the reader was not in use are dropped, so an old label is not processed
    // on return. If opening failed, there is nothing to clear.
    if (ComPortLeitor->isOpen())
        ComPortLeitor->clear(QSerialPort::AllDirections);
}

void TF_PesagemDesossaRetorno::pesagemFechada() {
    // Writing this caption is what closes the weighing: from here on pesagemAberta() returns
    // false, and LimpaPainel no longer fills in the captions and zeros cleared below.
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green"));
    m_tituloPecas->setVisible(false);
    edtPecas->setVisible(false);
    lblDesativada->setVisible(true);
    for (QLabel* l : {m_capBruto, m_capTara, m_capLiquido, txtPesoBruto, txtTara, txtPesoLiquido})
        l->clear();
    edtProduto->clear();
    lblDescricaoProduto->clear();
    edtProduto->setReadOnly(true);
    cor(edtProduto, "lightgray");
    btnProduto->setEnabled(false);
}

void TF_PesagemDesossaRetorno::btnAbrirPesagemClick() {
    // F1 calls this directly and would otherwise get past a disabled button. The method is a
    // toggle, which comPesagemSuspensa uses to close the weighing and open it again.
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkPesagemAuto->setEnabled(!prix());
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtProduto->clear();
    if (pesagemAberta()) {
        pesagemFechada();
        btnEtiqueta->setEnabled(false);
    } else {
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red"));
        // The first box can be weighed without the scale being seen empty first, but no reading is
        // accepted until a label is validated or a Prix weight is requested.
        Nova_Pesagem = true;
        Pesando = false;
        m_tituloPecas->setVisible(true);
        edtPecas->setVisible(true);
        lblDesativada->setVisible(false);
        m_capBruto->setText(tr("Peso Bruto"));
        m_capTara->setText(tr("Tara"));
        m_capLiquido->setText(tr("Líquido"));
        for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
            l->setText(QStringLiteral("0.000"));
        // The product of the current order is offered as the default. setText does not emit
        // editingFinished, so the check is called by hand and the description is filled as for a
        // typed code.
        edtProduto->setText(m_retorno.contexto().ordem(u"CODIGO_PRODUTO").toString());
        edtProdutoExit();
        edtProduto->setReadOnly(false);
        cor(edtProduto, "white");
        btnProduto->setEnabled(true);
        btnEtiqueta->setEnabled(true);
    }
    // Comes last because it locks or unlocks the label field according to the state just set.
    chkManualClick();
}

// Exactly one source feeds the label field. With the box ticked, the field accepts typing while a
// weighing is open and the reader port is closed; unticked, the field is read-only and the reader
// port is opened.
void TF_PesagemDesossaRetorno::chkManualClick() {
    if (chkManual->isChecked()) {
        edtManualID->setReadOnly(!pesagemAberta());
        cor(edtManualID, pesagemAberta() ? "white" : "lightgray");
        edtManualID->clear();
        configuraLeitor(false);
    } else {
        edtManualID->setReadOnly(true);
        cor(edtManualID, "lightgray");
        configuraLeitor(true);
    }
    edtManualID->setFocus();
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::edtProdutoExit() {
    if (edtProduto->text().trimmed().isEmpty())
        return;
    // validaProduto returns the description, or nothing when the product is not accepted.
    if (const auto descricao = m_retorno.validaProduto(edtProduto->text())) {
        lblDescricaoProduto->setText(*descricao);
        m_modelo->reset();
        return;
    }
    lblDescricaoProduto->clear();
    ui::showWarning(tr("Produto não Localizado!"));
}

void TF_PesagemDesossaRetorno::btnProdutoClick() {
    QVariant escolhido;
    {
        // The inner block destroys the search window before the result is used, so a warning from
        // edtProdutoExit does not appear over it.
        ui::TF_PesquisaGlobal5 pesquisa(this, m_retorno.database().name());
        escolhido =
            pesquisa.Open(m_retorno.sqlBuscaProduto(), m_retorno.parametrosBuscaProduto(), 1);
    }
    if (escolhido.isNull())
        return;
    edtProduto->setText(escolhido.toString());
    edtProdutoExit();
}

void TF_PesagemDesossaRetorno::btnEtiquetaClick() {
    // F3 in the label field also lands here, even while the button is disabled because the
    // weighing is closed.
    if (!btnEtiqueta->isEnabled())
        return;
    // The label search takes the product as a parameter, so it cannot run without one.
    if (edtProduto->text().trimmed().isEmpty()) {
        ui::showWarning(tr("É Necessário Informar o Produto!"));
        return;
    }
    QVariant escolhido;
    {
        ui::TF_PesquisaGlobal5 pesquisa(this, m_retorno.database().name());
        escolhido = pesquisa.Open(m_retorno.sqlBuscaEtiqueta(),
                                  m_retorno.parametrosBuscaEtiqueta(edtProduto->text()), 1);
    }
    if (escolhido.isNull())
        return;
    edtManualID->setText(escolhido.toString());
    // Called by hand because setting the text from code does not emit editingFinished.
    edtManualIDExit();
}

void TF_PesagemDesossaRetorno::pacoteLeitor(const QString& texto) {
    QString codigo = texto;
    // NULs are removed before trimming, so a frame made of NULs and blanks ends up empty and is
    // dropped.
    codigo.remove(QChar(0));
    CodBarra = codigo.trimmed();
    if (CodBarra.isEmpty())
        return;
    edtManualID->setText(CodBarra);
    edtManualIDExit();
    focusNextChild();
    // Labels scanned while this one was being checked are discarded instead of being handled next.
    if (ComPortLeitor->isOpen())
        ComPortLeitor->clear(QSerialPort::AllDirections);
    lblMensagem->clear();
}

void TF_PesagemDesossaRetorno::edtManualIDExit() {
    // Leaving the field while its code is processed (a window opens) does
    // not process it again.
    if (m_processando)
        return;
    const QScopedValueRollback processando(m_processando, true);
    QString codigo = edtManualID->text().trimmed();
    if (codigo.isEmpty())
        return;
    // Typed codes are normalised and written back, so the field shows the code that is checked.
    // Codes from the reader are used as received.
    if (chkManual->isChecked()) {
        codigo = m_retorno.normaliza(codigo);
        edtManualID->setText(codigo);
    }
    CodBarra = codigo;
    // LimpaPainel moves the focus to the product, so it is brought back to the label for another
    // try.
    if (!validaEtiqueta(codigo)) {
        LimpaPainel();
        edtManualID->setFocus();
    }
}

bool TF_PesagemDesossaRetorno::validaEtiqueta(const QString& codigo) {
    // Scale frames are ignored from here until the new label is accepted, so a weight cannot be
    // joined to a label still being checked.
    Pesando = false;
    erro = false;
    // Retorno returns a refusal, or nothing when the label is good, so a value here means failure
    // while this method returns true for success.
    if (const auto r = m_retorno.validaEtiqueta(codigo)) {
        mostraEtiqueta();
        recusa(*r);
        return false;
    }
    mostraEtiqueta();
    if (!erro)
        Pesando = true;
    return true;
}

void TF_PesagemDesossaRetorno::mostraEtiqueta() {
    // A null query blanks the three texts.
    const db::Query* e = m_retorno.etiqueta();
    lblDataProducao->setText(e ? dataCurta(e->value(u"DATA_PRODUCAO")) : QString());
    lblDataValidade->setText(e ? dataCurta(e->value(u"DATA_VALIDADE")) : QString());
    lblPesoEtiqueta->setText(e ? milhar(e->value(u"PESO_DESOSSA"), 3) : QString());
}

void TF_PesagemDesossaRetorno::recusa(const RecusaRetorno& r) {
    // The refusal itself carries the kind of window to use. The first kind is left with a single
    // visible button; the font size matters to the second kind alone.
    if (r.janela == RecusaRetorno::Janela::Mensagem) {
        ui::TF_Mensagem janela(this);
        janela.setPanelText(r.texto);
        janela.SpeedButton1()->setVisible(true);
        janela.SpeedButton2()->setVisible(false);
        janela.SpeedButton3()->setVisible(false);
        janela.showModal();
        return;
    }
    ui::MostraMensagemPadrao(r.texto, r.tamanhoFonte, true);
}

// Ends a round: reads the list again, closes the label and disarms the scale. It also empties the
// message and moves the focus to the product, so callers that need either of them must restore it
// afterwards.
void TF_PesagemDesossaRetorno::LimpaPainel() {
    m_retorno.Atualiza_Grids();
    m_modelo->reset();
    m_retorno.fechaEtiqueta();
    mostraEtiqueta();
    edtProduto->setFocus();
    erro = false;
    Pesando = false;
    // The next box has to wait until LeituraGenerica has seen the scale unloaded, or until the
    // weighing is opened again or a Prix weight is requested.
    Nova_Pesagem = false;
    if (pesagemAberta()) {
        m_capBruto->setText(tr("Peso Bruto"));
        m_capTara->setText(tr("Tara"));
        m_capLiquido->setText(tr("Líquido"));
        for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
            l->setText(QStringLiteral("0.000"));
    }
    txtPesoLiquido->setStyleSheet(QStringLiteral("color: lime; background: black"));
    if (prix()) {
        btnConfirma->setEnabled(true);
        cor(LedConfirma, "lime");
        lblAguardando->setVisible(true);
    } else {
        btnConfirma->setEnabled(false);
        cor(LedConfirma, "gray");
        lblAguardando->setVisible(false);
    }
    lblMensagem->clear();
}

// With Prix the button stays on, because pressing it is how a weight is requested. With other
// scales it stays off until a stable weight arrives.
void TF_PesagemDesossaRetorno::estadoOcioso() {
    btnConfirma->setEnabled(prix());
    cor(LedConfirma, prix() ? "lime" : "gray");
}

void TF_PesagemDesossaRetorno::LeituraGenerica(const QString& leitura) {
    if (!Pesando)
        return;
    try {
        QLocale::setDefault(QLocale(QLocale::English));
        // The wait runs on the interface thread and is capped at one second: a setting of 3000
        // sleeps 1000 ms.
        if (parametroPeriferico.TempoEspera > 0)
            QThread::msleep(
                static_cast<unsigned long>(qMin(parametroPeriferico.TempoEspera, 1000)));
        objBalanca.processarString(leitura);
        const double bruto = static_cast<double>(objBalanca.Peso());
        const double tara = edtTara->Value();
        // A gross weight of 25.500 with a tare of 1.200 leaves 24.300 here, shown as "25.500",
        // "-1.200" and "24.300". confirma later takes the net from this field.
        m_liquido = bruto - tara;
        txtPesoBruto->setText(peso(bruto));
        txtTara->setText(QStringLiteral("-") + peso(tara));
        txtPesoLiquido->setText(peso(m_liquido));
        if (objBalanca.PesoEstavel()) {
            // A stable reading at or below the threshold means the last box has left the scale,
            // which arms the next weighing. With the threshold at 0, a stable 0 arms it and a
            // following 25.5 can be confirmed.
            if (!Nova_Pesagem && (bruto == 0 || bruto <= PesoMinimoNovaPesagem)) {
                Nova_Pesagem = true;
                estadoOcioso();
            }
            if (bruto <= 0)
                return;
            // A box still on the scale after being saved finds Nova_Pesagem false and stops here,
            // so the same load is not recorded twice.
            if (!Nova_Pesagem || bruto < PesoMinimoNovaPesagem) {
                estadoOcioso();
                return;
            }
            btnConfirma->setEnabled(true);
            cor(LedConfirma, "lime");
            if (chkPesagemAuto->isChecked())
                btnConfirmaClick();
            return;
        }
        // While the weight is still moving, dropping below the threshold is enough to arm; with a
        // threshold of 0 that takes a negative reading.
        if (!Nova_Pesagem && bruto < PesoMinimoNovaPesagem)
            Nova_Pesagem = true;
        // A moving weight cannot be confirmed, except that Prix keeps its button on for the next
        // request.
        estadoOcioso();
    } catch (const Error& e) {
        ui::showError(tr("Erro na Rotina de Pesagem Genérica. Erro:") + e.text());
    }
}

// Prix takes two passes: the operator's press sends the request and returns, then the arriving
// frame calls this again with pacoteBalanca true and reaches confirma. Other scales go straight to
// confirma.
void TF_PesagemDesossaRetorno::btnConfirmaClick(bool pacoteBalanca) {
    if (!btnConfirma->isEnabled())
        return;
    if (prix() && !pacoteBalanca) {
        if (!pesagemAberta()) {
            ui::MostraMensagemPadrao(tr("É Necessário abrir a pesagem! "), 27, true);
            erro = true;
            erro_codigo_barras = true;
            return;
        }
        // Both flags are set before the request goes out; otherwise LeituraGenerica would drop the
        // answer, or treat it as the box already weighed.
        Nova_Pesagem = true;
        Pesando = true;
        if (ComPortBalanca->isOpen())
            ComPortBalanca->write(QByteArray(1, char(parametroPeriferico.ComandoLeituraPrix)));
        return;
    }
    confirma();
}

void TF_PesagemDesossaRetorno::confirma() {
    erro = false;
    erro_codigo_barras = false;
    if (prix())
        lblAguardando->setVisible(false);
    EntradaRetorno e;
    e.etiqueta = edtManualID->text().trimmed();
    e.produto = edtProduto->text().trimmed();
    e.tara = edtTara->Value();
    e.liquido = m_liquido;
    e.pecas = edtPecas->value();
    // confere returns a refusal or nothing. releEtiqueta tells whether the label has to be read
    // again, which decides below if the field is emptied.
    if (const auto r = m_retorno.confere(e)) {
        erro = true;
        erro_codigo_barras = r->releEtiqueta;
        recusa(*r);
    } else if (btnConfirma->isEnabled()) {
        try {
            lblMensagem->setText(m_retorno.grava(e));
        } catch (const std::exception&) {
            // A failed save is shown and handled like a bad label: the field is emptied and the
            // label must be read again.
            ui::MostraMensagemPadrao(ui::exceptionText(std::current_exception()), 12, true);
            erro = true;
            erro_codigo_barras = true;
        }
    }
    if (btnConfirma->isEnabled()) {
        estadoOcioso();
        // Disarms the scale, so the box that is still on it is not taken for a new one.
        Nova_Pesagem = false;
        if (!erro)
            SomOK();
        // The label is cleared after a save or when it must be read again. After another kind of
        // refusal it stays, so the operator can correct the entry and confirm once more.
        if (erro_codigo_barras || !erro) {
            edtManualID->clear();
            if (erro_codigo_barras
                || (parametroPeriferico.TipoLeitor == u"L" && edtManualID->isVisible()
                    && edtManualID->isEnabled() && !edtManualID->isReadOnly()))
                edtManualID->setFocus();
        }
    }
    // LimpaPainel empties the message and moves the focus to the product, so the result text is
    // carried across it and the focus is set again afterwards.
    const QString mensagem = lblMensagem->text();
    LimpaPainel();
    lblMensagem->setText(mensagem);
    if (erro_codigo_barras || !erro)
        edtManualID->setFocus();
}

void TF_PesagemDesossaRetorno::SomOK() {
    const QString arquivo = QStringLiteral("c:\\work\\ok.wav");
    // A sound file at this fixed path takes precedence over the standard one.
    if (QFile::exists(arquivo))
        ui::playSound(arquivo);
    else
        ui::playSound(ui::okSoundPath());
}

void TF_PesagemDesossaRetorno::btnSegundaViaGarraoClick() {
    if (!btnSegundaViaGarrao->isVisible())
        return;
    // With no rows there is nothing to print again, and the row 0 used below as a fallback would
    // not exist.
    if (m_retorno.Q_PesagemRetorno().rowCount() == 0) {
        ui::MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24,
                                 true);
        return;
    }
    // The row chosen in the list is the box printed again.
    const QModelIndex atual = m_grade->currentIndex();
    m_retorno.Q_PesagemRetorno().setCurrentRow(atual.isValid() ? atual.row() : 0);
    comPesagemSuspensa([this] { segundaVia(); });
}

// Runs a step that opens other windows with the reader off and the weighing closed, so that scans
// and weights do not act on this screen behind them.
void TF_PesagemDesossaRetorno::comPesagemSuspensa(const std::function<void()>& passo) {
    configuraLeitor(false);
    const bool aberta = pesagemAberta();
    if (aberta)
        btnAbrirPesagemClick();
    // However the step ends, the reader and the weighing come back.
    const auto devolve = [&] {
        configuraLeitor(!chkManual->isChecked());
        // Must come before reopening: LimpaPainel sets Nova_Pesagem to false, and
        // btnAbrirPesagemClick sets it to true for the first box. The weighing is reopened only if
        // it was open at the start.
        LimpaPainel();
        if (aberta && !pesagemAberta())
            btnAbrirPesagemClick();
    };
    try {
        passo();
    } catch (...) {
        ui::guard(devolve); // the step's own error is the one to show
        throw;
    }
    devolve();
}

void TF_PesagemDesossaRetorno::segundaVia() {
    access::TF_VerificaSenha senha(this, m_retorno.database().name());
    // The checks run in order: login, then the permission of the user who logged in, then the
    // window that asks for the reason. Giving up the login ends the step without a message.
    senha.showModal();
    if (!senha.Conectou)
        return;
    if (!m_retorno.permiteSegundaVia(senha.Usuario()->text())) {
        ui::MostraMensagemPadrao(tr("Usuário sem permissão para emitir segunda via de etiqueta! "
                                    "Verifique as permissões no cadastro de funcionário!"),
                                 27, true);
        return;
    }
    const QVariant caixa = m_retorno.Q_PesagemRetorno().value(u"ID_LOTE_ENTRADA");
    labels::TF_Impressao2Via tela(m_retorno.database(), this);
    tela.idLoteEntrada = caixa;
    if (tela.showModal() != ui::mrOk)
        return;
    // The reason is passed as a number; toLongLong gives 0 for an empty or non-numeric text.
    labels::TGeraEtiquetaTesteira::CriarEtq(
        m_retorno.segundaVia(caixa, tela.edtMotivo()->text().trimmed().toLongLong()));
}

void TF_PesagemDesossaRetorno::btnEstornoClick() {
    if (!btnEstorno->isEnabled())
        return;
    if (m_retorno.Q_PesagemRetorno().rowCount() == 0) {
        ui::MostraMensagemPadrao(tr("ATENÇÃO! Não existe(m) pesagem(s) para esta operação."), 24,
                                 true);
        return;
    }
    // When the reversal screen closes, LimpaPainel reads the list again, so the grid reflects what
    // was reversed.
    comPesagemSuspensa([this] {
        TF_PesagemDesossaRetornoEstorno tela(m_retorno, *this, this);
        tela.showModal();
    });
}

void TF_PesagemDesossaRetorno::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F1:
        btnAbrirPesagemClick();
        return;
    // Ctrl+F2 opens the reversal; F2 with no Ctrl moves to the manual box.
    case Qt::Key_F2:
        if (ctrl)
            btnEstornoClick();
        else
            chkManual->setFocus();
        return;
    case Qt::Key_F5:
        btnConfirmaClick();
        return;
    case Qt::Key_F6:
        // setChecked does not emit clicked, so the handler is called to switch the field and the
        // reader along with the box.
        chkManual->setChecked(!chkManual->isChecked());
        chkManualClick();
        return;
    case Qt::Key_F8:
        edtTara->setFocus();
        return;
    case Qt::Key_F10:
        btnSegundaViaGarraoClick();
        return;
    default:
        break;
    }
    TF_Single_Form5::keyPressEvent(event);
}

bool TF_PesagemDesossaRetorno::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F3 depends on the field: it searches products in edtProduto and labels in edtManualID.
        // In the tare field it goes on to the base class.
        if (k->key() == Qt::Key_F3 && watched == edtProduto) {
            btnProdutoClick();
            return true;
        }
        if (k->key() == Qt::Key_F3 && watched == edtManualID) {
            btnEtiquetaClick();
            return true;
        }
        // The screen's keys work from every field.
        const int teclas[] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F5,
                              Qt::Key_F6, Qt::Key_F8, Qt::Key_F10};
        // This list has to match the cases in keyPressEvent; a key added there alone would reach
        // the screen only if the focused field let it through. Returning true keeps the key from
        // being handled twice.
        if (std::find(std::begin(teclas), std::end(teclas), k->key()) != std::end(teclas)) {
            keyPressEvent(k);
            return true;
        }
    }
    return TF_Single_Form5::filterEvent(watched, event);
}

} // namespace desossa::reversals
