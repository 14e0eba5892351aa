#pragma once

#include "ui/common/BaseScreens.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;

namespace desossa::ui {
class DatasetModel;
}

namespace desossa::labels {

class EtiquetasLidas;
class JanelaEtiquetasLidas;

// "Etiquetas Lidas": the labels of a hook rack's pieces collected before the
// rack is weighed, with the pieces announced, read and missing, and a box to
// type a label. Stays up (not modal) until OK with every piece read, or
// Cancel.
class TF_PesagemDesossaLeituraEtiqueta : public ui::TFilter5 {
    Q_OBJECT
public:
    struct Estacao {
        // A typed label, read as if it came from the reader.
        std::function<void(const QString&)> LerCodigoBarraAcumulado;
        // The station reads with a keyboard-wedge reader into its manual box.
        std::function<bool()> leitorDoTeclado;
    };

    TF_PesagemDesossaLeituraEtiqueta(EtiquetasLidas& etiquetas, Estacao estacao,
                                     QWidget* parent = nullptr);

    // The window of a collection for the station's label reading. Letting it
    // go hides the screen, which is deleted once its own handlers are done
    // (it may be let go while one of them is reading a typed code).
    static std::unique_ptr<JanelaEtiquetasLidas> janela(EtiquetasLidas& etiquetas, Estacao estacao,
                                                        QWidget* parent);

    void AtualizaResumoEtiquetas();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void ok() override;
    void cancel() override;

private:
    void cbCodBarManualClick();
    void edtCodBarManualExit();
    bool recusaFechar();

    // Gone when the station lets the collection go.
    QPointer<EtiquetasLidas> m_etiquetas;
    Estacao m_estacao;
    QFrame* Panel_Etiqueta;
    QLabel* Label30;
    QLineEdit* edtCodBarManual;
    QCheckBox* cbCodBarManual;
    QTableView* grdEtq;
    ui::DatasetModel* m_modelo;
    QFrame* pnlResumo;
    QLabel* m_tituloGancheira;
    QLabel* m_tituloLidas;
    QLabel* m_tituloRestantes;
    QLabel* lblGancheira;
    QLabel* lblLidas;
    QLabel* lblRestantes;
    bool m_lendo = false;
};

} // namespace desossa::labels
