#pragma once

#include "ui/common/BaseScreens.h"

#include <QVariant>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace desossa::db {
class Database;
class Query;
} // namespace desossa::db

namespace desossa::ui {
class TF_ImpressaoEtiquetasMensagem;
}

namespace desossa::labels {

// "Impressão Segunda Via ": the label data of a box still in stock and the
// reason its label is printed again. OK means: print a second copy with the
// reason typed in edtMotivo; the caller starts the label job.
class TF_Impressao2Via : public ui::TFilter5 {
    Q_OBJECT
public:
    explicit TF_Impressao2Via(db::Database& db, QWidget* parent = nullptr);
    ~TF_Impressao2Via() override;

    // The box whose label is printed again; set before the screen is shown.
    QVariant idLoteEntrada;

    // Shown modally through the dialog service; mrOk or another result.
    int showModal();
    QLineEdit* edtMotivo() const { return m_edtMotivo; }

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void ok() override;
    void cancel() override;

private:
    void FormShow();
    void btnMotivoClick();
    // The reason check: false when a reason was typed and is unknown.
    bool edtMotivoExit();
    void avisa(const QString& texto);
    void mostraEtiqueta();

    db::Database& m_db;
    std::unique_ptr<db::Query> Q_Etiqueta;
    ui::TF_ImpressaoEtiquetasMensagem* m_mensagem;
    QLabel* m_tituloMotivo;
    QLineEdit* m_edtMotivo;
    QPushButton* btnMotivo;
    QLabel* txtMotivo;
    QGroupBox* m_grupo;
    QList<QLabel*> m_titulos;
    QList<QLabel*> m_valores;
    bool m_conferindo = false;
};

} // namespace desossa::labels
