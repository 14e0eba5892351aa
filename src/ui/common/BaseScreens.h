#pragma once

#include "MarkedStatement.h"
#include "ModuleDialog.h"

class QAbstractItemView;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace desossa::db {
class Dataset;
}

namespace desossa::ui {

class DatasetModel;

// The hourglass while a statement runs; put back when it goes.
struct WaitCursor {
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Moves the focus as Enter does on the module's screens: to the next control;
// in a grid to the next column, wrapping to the first; in a multi-line text a
// new line. Returns whether the key was taken.
bool enterMovesFocus(QWidget* screen, QWidget* focused);
// Watches the controls the screen has now, so that Enter moves through them;
// screens call it when shown and pass their event filter to handleEnter().
void watchEnter(QWidget* screen);
// True when the event was an Enter the screen took.
bool handleEnter(QWidget* screen, QObject* watched, QEvent* event);
// Leaves the focused control so that its pending edit is applied.
void clearActiveControl(QWidget* screen);

// Screen with the common tool bar panel at the top.
class TF_Global_Form5 : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* toolBar() const { return m_toolBar; }
    // Adds a tool button to the bar, before the closing button when there is one.
    QPushButton* addToolButton(const QString& objectName);
    // The area below the bar.
    QVBoxLayout* body() const { return m_body; }

protected:
    QWidget* m_toolBar;
    QHBoxLayout* m_toolLayout;
    QVBoxLayout* m_body;
};

// Single screen: "&Sair" and Esc close it; Enter moves through the controls.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    QPushButton* B_Sair() const { return m_sair; }

protected:
    void retranslateUi() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_sair;
};

// Consultation list: "&Localizar" applies pending edits before the screen's
// search; a grid's title click re-sorts its statement.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    QPushButton* B_Localiza() const { return m_localiza; }

    // Re-sorts `dataset` (whose statement has the marker lines) by the field
    // shown in `column` of `model`, and reopens it.
    static void reordena(db::Dataset& dataset, const DatasetModel& model, int column);

protected:
    void retranslateUi() override;
    // The screen's own search.
    virtual void Localizar() {}

private:
    QPushButton* m_localiza;
};

// OK/Cancel dialog.
class TFilter5 : public ModuleDialog {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QPushButton* SpeedButton1() const { return m_cancela; }
    QPushButton* SpeedButton2() const { return m_ok; }
    QVBoxLayout* body() const { return m_body; }

protected:
    // "&OK" and "&Cancela" after the active control was left; by default they
    // close the dialog with mrOk and mrCancel.
    virtual void ok() { done(mrOk); }
    virtual void cancel() { done(mrCancel); }
    // A screen whose OK checks the focused field itself leaves it afterwards
    // (and on Cancel without checking it).
    bool m_saiDoControleNoOk = true;
    void retranslateUi() override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_ok;
    QPushButton* m_cancela;
    QVBoxLayout* m_body;
};

} // namespace desossa::ui
