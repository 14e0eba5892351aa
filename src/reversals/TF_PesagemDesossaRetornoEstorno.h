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

class Retorno;
class TF_PesagemDesossaRetorno;

// "Estorno Pesagem": a return of the order line chosen (the newest, or the
// one of a box number read or typed) and undone with its box while the box
// is in stock.
class TF_PesagemDesossaRetornoEstorno : public ui::TFilter5 {
    Q_OBJECT
public:
    TF_PesagemDesossaRetornoEstorno(Retorno& retorno, TF_PesagemDesossaRetorno& tela,
                                    QWidget* parent = nullptr);
    ~TF_PesagemDesossaRetornoEstorno() override;
    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void ok() override;

private:
    void FormShow();
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    // Selects the return of the box number (the newest when empty); the box
    // number selected, or empty after saying there is none.
    QString localiza(const QString& numeroCaixa);
    void edtEtiquetaExit();
    void pacote(const QString& texto);
    void mostraDetalhes(bool aberto);
    void avisa(const QString& texto);
    QString leitor() const;

    Retorno& m_retorno;
    TF_PesagemDesossaRetorno& m_tela;
    QString CodBarra;
    bool m_processando = false;
    QRadioButton* rdbEntradaLeitor;
    QRadioButton* rdbEntradaManual;
    QRadioButton* rdbUltimaPesagem;
    QRadioButton* rdbEtiqueta;
    QLineEdit* edtEtiqueta;
    QPushButton* btnPesquisar;
    QGroupBox* m_grupoEntrada;
    QGroupBox* m_grupo;
    QLabel* m_titulos[5];
    QLabel* m_valores[5];
    QSerialPort* ComPort1;
    devices::FrameSplitter* ComDataPacket1;
};

} // namespace desossa::reversals
