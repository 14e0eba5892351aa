#pragma once

#include "devices/PeripheralParametrization.h"
#include "devices/TBalanca.h"
#include "ui/common/BaseScreens.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPort;
class QSpinBox;
class QTableView;
class QTcpSocket;

namespace desossa::devices {
class FrameSplitter;
}
namespace desossa::ui {
class DatasetModel;
class TNumEdit;
} // namespace desossa::ui

namespace desossa::reversals {

class Retorno;
struct RecusaRetorno;

// "Pesagem Retorno de Matéria-Prima": raw material that comes back from the
// deboning room weighed into stock as a new box, with its label; the
// returns of the order line, their second copies and their reversal.
class TF_PesagemDesossaRetorno : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    // `periferico`: the station's peripheral settings; `taraCarretilha`: the
    // station's trolley tare.
    TF_PesagemDesossaRetorno(Retorno& retorno, const devices::TParametrizacaoPeriferico& periferico,
                             double taraCarretilha, QWidget* parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    int showModal();

    // One scale reading.
    void LeituraGenerica(const QString& leitura);

    const devices::TParametrizacaoPeriferico& periferico() const { return parametroPeriferico; }

    // Flags the return reversal screen uses.
    bool Estorno = false;
    bool Pesando = false;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void liga();
    void FormShow();
    void abreBalanca();
    void fechaDispositivos();
    void configuraLeitor(bool abrir);
    void pesagemFechada();
    void btnAbrirPesagemClick();
    void chkManualClick();
    void edtProdutoExit();
    void btnProdutoClick();
    void btnEtiquetaClick();
    void pacoteLeitor(const QString& texto);
    void edtManualIDExit();
    bool validaEtiqueta(const QString& codigo);
    void mostraEtiqueta();
    void LimpaPainel();
    void estadoOcioso();
    void btnConfirmaClick(bool pacoteBalanca = false);
    void confirma();
    void recusa(const RecusaRetorno& r);
    void btnSegundaViaGarraoClick();
    void segundaVia();
    void btnEstornoClick();
    // Runs a step with the reader closed and the weighing closed, both
    // brought back afterwards.
    void comPesagemSuspensa(const std::function<void()>& passo);
    void SomOK();
    bool pesagemAberta() const;
    bool prix() const;

    Retorno& m_retorno;
    devices::TParametrizacaoPeriferico parametroPeriferico;
    devices::TBalanca objBalanca;
    double m_taraCarretilha = 0;
    QString CodBarra;
    bool erro = false;
    bool erro_codigo_barras = false;
    bool Nova_Pesagem = false;
    double PesoMinimoNovaPesagem = 0;
    double m_liquido = 0;
    bool m_processando = false;

    QPushButton* btnAbrirPesagem;
    QPushButton* btnEstorno;
    QPushButton* btnSegundaViaGarrao;
    QTableView* m_grade;
    ui::DatasetModel* m_modelo;
    QLineEdit* edtProduto;
    QPushButton* btnProduto;
    QLabel* lblDescricaoProduto;
    QCheckBox* chkManual;
    QLineEdit* edtManualID;
    QPushButton* btnEtiqueta;
    QLabel* m_titulos[9];
    QLabel* lblDataProducao;
    QLabel* lblDataValidade;
    QLabel* lblPesoEtiqueta;
    ui::TNumEdit* edtTara;
    QLabel* m_tituloPecas;
    QSpinBox* edtPecas;
    QCheckBox* chkPesagemAuto;
    QPushButton* btnConfirma;
    QLabel* LedConfirma;
    QLabel* m_capBruto;
    QLabel* m_capTara;
    QLabel* m_capLiquido;
    QLabel* txtPesoBruto;
    QLabel* txtTara;
    QLabel* txtPesoLiquido;
    QLabel* lblAguardando;
    QLabel* lblDesativada;
    QLabel* lblMensagem;

    QSerialPort* ComPortBalanca;
    devices::FrameSplitter* ComDataPacketBalanca;
    QTcpSocket* ssClientBalanca;
    devices::FrameSplitter* DataPacketClienteBalanca;
    QSerialPort* ComPortLeitor;
    devices::FrameSplitter* ComDataPacketLeitor;
};

} // namespace desossa::reversals
