#pragma once

#include "ui/common/ModuleDialog.h"

namespace desossa::production {

class ProductionEntryContext;

// Weighing station of one production order. Opened by the production-entry
// list, whose context (order, line, parameters, station) it reads.
class TF_PesagemDesossaDetalhe : public ui::ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(const ProductionEntryContext& context,
                                      QWidget* parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    const ProductionEntryContext& context() const { return m_context; }

protected:
    void retranslateUi() override;

private:
    const ProductionEntryContext& m_context;
};

// The station while it is open; nullptr otherwise.
TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe();

} // namespace desossa::production
