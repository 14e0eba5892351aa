#pragma once

#include "ModuleDialog.h"

#include <QList>
#include <QPair>
#include <QPointer>

class QAbstractItemView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace desossa::db {
class Dataset;
}

namespace desossa::ui {

// Editing of one record of a table, with the session's permission flags,
// saving in a transaction and the question on closing with changes pending.
class TF_DetailGrid5 : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QPushButton* B_Grava() const { return m_grava; }
    QPushButton* B_Novo() const { return m_novo; }
    QPushButton* B_Cancela() const { return m_cancela; }
    QPushButton* B_Sair() const { return m_sair; }
    QVBoxLayout* body() const { return m_body; }
    // Adds a tool button of the screen's own.
    QPushButton* addToolButton(const QString& objectName);

    // Permission flags of the session, read before inserting or editing.
    bool NO_INSERT = false;
    bool NO_UPDATE = false;
    bool NO_DELETE = false;

    int NovoRegistro(db::Dataset& table);
    int AlteraRegistro(db::Dataset& table);
    int ConsultaRegistro(db::Dataset& table);
    // Returns whether the record was deleted.
    bool ExcluiRegistro(db::Dataset& table, bool ask, bool answer);

    void Grava();
    void Novo();
    void Cancela();

    db::Dataset* table() const { return m_table; }

protected:
    // After the changes reached the database, inside the transaction.
    virtual void OnCommit(bool deleted) { Q_UNUSED(deleted); }
    virtual void OnCancel() {}
    // Runs each time the screen is shown, and after "&Novo".
    virtual void onShowScreen() {}

    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void lePermissoes();
    void bloqueiaEdicao();
    void restauraEstados();
    bool gravaRegistro();
    int showModal();
    bool hasPendingChanges() const;

    db::Dataset* m_table = nullptr;
    QWidget* m_toolBar;
    QHBoxLayout* m_toolLayout;
    QVBoxLayout* m_body;
    QPushButton* m_grava;
    QPushButton* m_novo;
    QPushButton* m_cancela;
    QPushButton* m_sair;
    QPointer<QWidget> m_firstFocus;
    // States changed by a read-only opening, restored by the next NovoRegistro.
    QList<QPair<QPointer<QWidget>, bool>> m_savedEnabled;
    QList<QPair<QPointer<QAbstractItemView>, int>> m_savedTriggers;
};

} // namespace desossa::ui
