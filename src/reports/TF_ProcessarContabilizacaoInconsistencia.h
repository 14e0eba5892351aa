#pragma once

#include "db/Dataset.h"
#include "ui/common/BaseScreens.h"

class QLabel;
class QPushButton;
class QTableView;

namespace desossa::db {
class Database;
}
namespace desossa::ui {
class DatasetModel;
}

namespace desossa::reports {

class RelatorioBandas;

// Accounting inconsistencies the server recorded when an on-line posting
// failed, for the operator to read before they are cleared.
class TF_ProcessarContabilizacaoInconsistencia : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Database& database,
                                                      QWidget* parent = nullptr);

    db::Dataset& Q_Inconsistencia() { return m_inconsistencias; }
    void abre();
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QPushButton* B_Imprime() const { return m_imprime; }
    // "Relação Inconsistências Contabilização" with the rows read.
    RelatorioBandas relatorio() const;

    // Opens the list and shows it when it has rows; the way the error window
    // uses it.
    static void mostra(db::Database& database);

protected:
    void retranslateUi() override;

private:
    db::Dataset m_inconsistencias;
    ui::DatasetModel* m_model;
    QTableView* m_grid;
    QLabel* m_total;
    QPushButton* m_imprime;
};

} // namespace desossa::reports
