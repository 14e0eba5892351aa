#pragma once

#include "ui/common/ModuleDialog.h"

class QComboBox;
class QGroupBox;

namespace desossa::labels {

// The station's label printer port: an editable choice of port texts,
// remembered in ".\PORT.INI" (section F_PesagemQuarteioImpressora, key PORT)
// when the screen is closed. The station's labels and the return screen's
// label job print to the text of its box.
class TF_PesagemQuarteioImpressora : public ui::ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget* parent = nullptr);
    ~TF_PesagemQuarteioImpressora() override;

    QString porta() const;
    void setPorta(const QString& porta);
    // Shown modally through the dialog service.
    int showModal();

    void done(int result) override;

protected:
    void retranslateUi() override;

private:
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;
};

// The station's printer screen while a station is open; nullptr otherwise.
TF_PesagemQuarteioImpressora* F_PesagemQuarteioImpressora();

} // namespace desossa::labels
