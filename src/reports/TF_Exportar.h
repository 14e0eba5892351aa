#pragma once

#include "Saida.h"
#include "ui/common/BaseScreens.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace desossa::ui {
class RadioGroup;
}

namespace desossa::reports {

class RelatorioBandas;

// Writes a report's rows to a spreadsheet or its pages to a PDF file, at the
// path the operator gives.
class TF_Exportar : public ui::TFilter5 {
    Q_OBJECT
public:
    explicit TF_Exportar(QWidget* parent = nullptr);

    // Name of the file offered, without its extension, in the documents folder.
    void setNomeSugerido(const QString& nome);
    void setPlanilha(std::function<Planilha()> planilha) { m_planilha = std::move(planilha); }
    void setRelatorio(const RelatorioBandas* relatorio) { m_relatorio = relatorio; }

    int Execute();

protected:
    void retranslateUi() override;
    void ok() override;

private:
    bool pdf() const;
    QString caminho() const;
    void trocaExtensao();
    void procura();
    bool exportaPlanilha(const QString& arquivo);
    bool exportaPdf(const QString& arquivo);

    ui::RadioGroup* m_formato;
    QLabel* m_rotuloArquivo;
    QLineEdit* m_arquivo;
    QPushButton* m_procura;
    std::function<Planilha()> m_planilha;
    const RelatorioBandas* m_relatorio = nullptr;
};

} // namespace desossa::reports
