#pragma once

#include "MarkedStatement.h"
#include "ModuleDialog.h"
#include "db/Dataset.h"

#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace desossa::ui {

class DatasetModel;

// The module's search screen: shows the rows of any statement, lets the
// operator filter them by a word and re-sort them by a column, and returns one
// field of the chosen row.
class TF_PesquisaGlobal5 : public ModuleDialog {
    Q_OBJECT
public:
    enum class Style { WordSearch, PlainList };
    using Params = std::vector<std::pair<QString, QVariant>>;

    static const QStringList kOperators;

    // Statements run on the connection of that name, looked up when opened: the
    // search screens are made before the data module that holds it.
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr,
                                QString databaseName = QStringLiteral("Data_Base"));
    ~TF_PesquisaGlobal5() override;

    // Fields and operators count from 1. Returns the result field of the row
    // chosen, or a null QVariant when the operator gave up.
    QVariant Open(const QString& statement, const Params& params, int resultField,
                  const QString& sortField = {}, Style style = Style::WordSearch,
                  int defaultOperator = 1, int defaultField = 2);

    // "&Localizar": filters by the search word.
    void Localiza();
    // Title click: sorts by the column.
    void Reordena(int column);

    const MarkedStatement& statement() const { return m_statement; }
    // The rows while the screen is open.
    db::Dataset* dataset() { return m_dataset.get(); }

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reopen();
    void aceita();
    void atualizaLocaliza();

    QString m_databaseName;
    std::unique_ptr<db::Dataset> m_dataset;
    Params m_params;
    MarkedStatement m_statement;
    Style m_style = Style::WordSearch;
    int m_resultField = 1;

    QWidget* m_searchPanel;
    QComboBox* m_field;
    QComboBox* m_operator;
    QLineEdit* m_word;
    QRadioButton* m_upper;
    QRadioButton* m_lower;
    QRadioButton* m_exact;
    QPushButton* m_localiza;
    QPushButton* m_ok;
    QPushButton* m_cancela;
    QTableView* m_grid;
    DatasetModel* m_model;
};

} // namespace desossa::ui
