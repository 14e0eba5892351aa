#pragma once

#include "ui/common/BaseScreens.h"

#include <functional>

class QLabel;
class QPushButton;

namespace desossa::production {

// The station's weight-release window: shows why a weighing is refused.
// "Cancela&r" closes it and writes the refusal log; "&Continuar" (when
// shown) asks for a supervisor's release first. The station reads
// `Cancelou` afterwards.
class TF_MensagensPesagemDesossa : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    TF_MensagensPesagemDesossa(bool& cancelou, std::function<void()> gravaLog,
                               QWidget* parent = nullptr,
                               QString databaseName = QStringLiteral("Data_Base"));

    void setMensagem(const QString& text, int fontSize);
    // Shows the window modally through the dialog service.
    int showModal();

    QLabel* Label1;
    QPushButton* B_Continuar;
    QPushButton* B_Cancelar;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void continuar();
    void cancelar();

    bool& m_cancelou;
    std::function<void()> m_gravaLog;
    QString m_databaseName;
    bool m_liberado = false;
};

} // namespace desossa::production
