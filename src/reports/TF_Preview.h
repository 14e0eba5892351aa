#pragma once

#include "ui/common/BaseScreens.h"

#include <QDateTime>

class QComboBox;
class QGraphicsView;
class QKeyEvent;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace desossa::ui {
class TNumEdit;
}

namespace desossa::reports {

class RelatorioBandas;

// The report on screen, page by page, before it goes to paper.
class TF_Preview : public ui::TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows the report modally.
    int Execute(const RelatorioBandas& relatorio);

    // The pages have been produced in this showing.
    bool Executed() const { return m_executed; }
    int paginaAtual() const;
    int totalPaginas() const;
    // Times the pages were produced since the screen was made.
    int producoes() const { return m_producoes; }

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    void produz();
    void desenha(QPrinter* impressora);
    void vaiParaPagina(int pagina, bool doFim = false);
    void vaiParaDigitada();
    void zoomEscolhido(int indice);
    void atualizaStatus();
    bool teclaDeMenu(QKeyEvent* event);
    bool teclaDaPaginacao(QKeyEvent* event);
    QGraphicsView* vista() const;

    const RelatorioBandas* m_relatorio = nullptr;
    QDateTime m_impressao;
    QPrinter* m_impressora;
    QPrintPreviewWidget* m_viewer;
    QPushButton* m_imprime;
    QPushButton* m_primeira;
    QPushButton* m_anterior;
    QPushButton* m_proxima;
    QPushButton* m_ultima;
    QLabel* m_paginacao;
    ui::TNumEdit* m_pagina;
    QLabel* m_zoomRotulo;
    QComboBox* m_zoom;
    QPushButton* m_sair;
    QLabel* m_status;
    bool m_executed = false;
    // The operator typed a page number not yet gone to.
    bool m_digitada = false;
    int m_producoes = 0;
};

} // namespace desossa::reports
