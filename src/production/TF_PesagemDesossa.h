#pragma once

#include "ui/common/ModuleDialog.h"

namespace desossa::production {

// Production-entry list of the deboning room: line, date and the orders to weigh.
class TF_PesagemDesossa : public ui::ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};

} // namespace desossa::production
