#pragma once

#include "TF_Print_Form5.h"

class QCheckBox;

namespace desossa::ui {
class RadioGroup;
}

namespace desossa::reports {

// The weighing report's options: analytic or synthetic, broken down by
// carcass quality or not.
class TCF_PesagemDesossaImpressao : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaImpressao(QWidget* parent = nullptr);

    ui::RadioGroup* RadioGroup1() const { return m_tipo; }
    QCheckBox* ckBoxQuebra() const { return m_quebra; }
    bool sintetico() const;
    bool quebraQualidade() const;

protected:
    void retranslateUi() override;

private:
    ui::RadioGroup* m_tipo;
    QCheckBox* m_quebra;
};

} // namespace desossa::reports
