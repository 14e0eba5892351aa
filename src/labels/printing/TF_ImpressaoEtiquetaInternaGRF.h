#pragma once

#include "CargaGrf.h"

#include "ui/common/ModuleDialog.h"

class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace desossa::db {
class Database;
}

namespace desossa::labels {

// "Selecionar Pacotes GRF": the graphic packages, those the layouts in use
// need chosen at first; "&Arquivos" lists the chosen packages' files for
// sending, "&Porta" sets the port they go to.
class TF_ImpressaoEtiquetaInternaGRF : public ui::ModuleDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(db::Database& db, QWidget* parent = nullptr);

    // Shown modally through the dialog service, the lists read first.
    int showModal();

protected:
    void retranslateUi() override;

private:
    void mostraPacotes();
    void pacoteMarcado(int linha, bool marcado);
    void btnConfirmarClick();
    void btnPortaClick();
    void btnSairClick();

    db::Database& m_db;
    PacotesGrf m_pacotes;
    bool m_mostrando = false;

    QToolButton* btnConfirmar;
    QToolButton* btnPorta;
    QToolButton* btnSair;
    QTabWidget* PageControl1;
    QTableWidget* grdPacotes;
    QToolButton* btnInverter;
    QToolButton* btnDesmarcar;
    QToolButton* btnSelecionar;
    QTableWidget* grdLayouts;
};

// "Selecionar Arquivos": the files of the chosen packages, every one chosen
// at first; "&Enviar" sends the chosen ones to the port and logs each.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public ui::ModuleDialog {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(db::Database& db, std::vector<ArquivoGrf> arquivos,
                                          QString porta, QWidget* parent = nullptr);

    int showModal();
    const std::vector<ArquivoGrf>& arquivos() const { return m_arquivos; }

protected:
    void retranslateUi() override;

private:
    void mostraArquivos();
    void btnEnviarClick();

    db::Database& m_db;
    std::vector<ArquivoGrf> m_arquivos;
    const QString m_porta;
    bool m_mostrando = false;

    QToolButton* btnEnviar;
    QTableWidget* grdArquivos;
    QPlainTextEdit* Memo1;
};

} // namespace desossa::labels
