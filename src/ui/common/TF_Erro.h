#pragma once

#include "ModuleDialog.h"

#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace desossa::db {
class Database;
}

namespace desossa::ui {

// The module's error window: every exception that escapes a screen of the
// module is shown here, in the words the server gives for it.
class TF_Erro : public ModuleDialog {
    Q_OBJECT
public:
    // Shows the accounting inconsistencies the server recorded, when there are any.
    using InconsistencyList = std::function<void(db::Database&)>;

    explicit TF_Erro(QWidget* parent = nullptr, QString databaseName = QStringLiteral("Data_Base"));

    // The application's exception handler once the module is synchronised.
    void Translate(std::exception_ptr error);
    void setInconsistencyList(InconsistencyList list) { m_inconsistencyList = std::move(list); }

    const QString& sMensagemTecnica() const { return m_mensagemTecnica; }
    QPlainTextEdit* Memo1() const { return m_memo; }
    // "Copiar informações técnicas".
    void copiaInformacoesTecnicas() const;

protected:
    void retranslateUi() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void contabilidade(db::Database* database);
    QString mensagemOperador(db::Database* database, const QString& raw) const;

    QString m_databaseName;
    QLabel* m_icon;
    QPlainTextEdit* m_memo;
    QPushButton* m_ok;
    QMenu* m_menu;
    QAction* m_copy;
    QAction* m_close;
    QString m_mensagemTecnica;
    InconsistencyList m_inconsistencyList;
};

} // namespace desossa::ui
