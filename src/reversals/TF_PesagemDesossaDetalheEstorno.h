#pragma once

#include "ui/common/BaseScreens.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSerialPort;

namespace desossa::devices {
class FrameSplitter;
}

namespace desossa::reversals {

class LeituraEstorno;

// "Informe o Número da Etiqueta....": a label read on the screen's own serial
// reader or typed, the details of its weighing, and OK to reverse it.
class TF_PesagemDesossaDetalheEstorno : public ui::TFilter5 {
    Q_OBJECT
public:
    TF_PesagemDesossaDetalheEstorno(LeituraEstorno& leitura, QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    // Shown modally through the dialog service; mrOk or mrCancel.
    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void ok() override;
    void cancel() override;

private:
    void FormShow();
    void ComDataPacket1Packet(const QString& texto);
    void edtEtiquetaExit();
    void chkLeitorClick();
    void chkManualClick();
    void SpeedButton3Click();
    void mostraDetalhes();
    void atualizaLampada();
    // Closes the screen's port, its settings kept in PORT.INI.
    void fechaPorta();

    LeituraEstorno& m_leitura;
    QPushButton* SpeedButton3;
    QRadioButton* chkLeitor;
    QRadioButton* chkManual;
    QLabel* m_tituloEtiqueta;
    QLineEdit* edtEtiqueta;
    QLabel* lmpLeitor;
    QGroupBox* m_grupo;
    QList<QLabel*> m_titulos;
    QLabel* Label4;
    QLabel* Label18;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label20;
    QLabel* Label22;
    QSerialPort* ComPort1;
    devices::FrameSplitter* ComDataPacket1;
    bool m_processando = false;
};

} // namespace desossa::reversals
