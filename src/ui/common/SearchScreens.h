#pragma once

#include "ModuleDialog.h"

namespace desossa::ui {

// The module-wide search screens. They live from library load to LibExit and
// are shared by every screen that offers a search.
class TF_PesquisaGlobal : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};

class TF_PesquisaGlobal2 : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};

class TF_PesquisaGlobal5Report : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

protected:
    void retranslateUi() override;
};

} // namespace desossa::ui
