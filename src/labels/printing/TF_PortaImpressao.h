#pragma once

#include "ui/common/ModuleDialog.h"

class QComboBox;
class QGroupBox;
class QToolButton;

namespace desossa::labels {

// "Porta Impressão": the port the printer graphics are sent to, kept as the
// "[PORTA] " line of ".\PORT.INI".
class TF_PortaImpressao : public ui::ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QString porta() const;
    // Shown modally through the dialog service with the port saved last;
    // accepted once a port is saved.
    int showModal();

protected:
    void retranslateUi() override;

private:
    void b_OKClick();

    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    QToolButton* b_OK;
};

} // namespace desossa::labels
