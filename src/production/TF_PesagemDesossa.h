#pragma once

#include "ProductionEntryContext.h"
#include "db/Dataset.h"
#include "ui/common/BaseScreens.h"

namespace desossa::stops {
class TF_ControleParadaProducao;
}

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace desossa::db {
class Database;
}
namespace desossa::ui {
class BandHeader;
class FooterRow;
} // namespace desossa::ui

namespace desossa::production {

class OrderListModel;

// Production-entry list of the deboning room: line, date and the orders to
// weigh; opens the weighing station for the chosen order.
class TF_PesagemDesossa : public ui::TF_Consult_Form5, public ProductionEntryContext {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget* parent = nullptr,
                               QString databaseName = QStringLiteral("Data_Base"));
    ~TF_PesagemDesossa() override;

    // Runs the steps of showing the screen: line, places, date, yield mode.
    void FormShow();
    // "&Localizar": the orders of the line and date.
    void Localizar() override;
    // Checks the date against the server's; false after the refusal.
    bool VerificaData();
    void AjustaTelaLinha();
    void AbreDetalhe();
    void EncerraOrdem();
    void FinalizaOP();

    db::Dataset& Q_PesagemDesossa() { return m_ordens; }
    db::Dataset& Q_Linha() { return m_linhas; }
    OrderListModel* model() const { return m_model; }
    QVariant v_utiliza_rendimento;

    // ProductionEntryContext
    QVariant ordem(QStringView field) const override;
    QVariant linha(QStringView field) const override;
    QVariant parametros(QStringView field) const override;
    QVariant parametroBalanca(QStringView field) const override;
    QDate data() const override;
    QString NomeTerminal() const override { return m_nomeTerminal; }
    QString AliasTerminal() const override { return m_aliasTerminal; }
    int LocalProducao() const override { return m_localProducao; }
    bool UsandoLocalProducao() const override { return m_usandoLocalProducao; }
    bool parametro_balanca() const override { return m_parametroBalanca; }
    double numero_decimais() const override { return m_numeroDecimais; }
    QVariant processo() const override;
    bool selecionaOrdem(qlonglong idOrdemProducao) override;
    Paradas* paradas() const override;
    // The stop screen of this work station (with the list, freed with it).
    stops::TF_ControleParadaProducao* F_ControleParadaProducao() const { return m_paradas; }

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    db::Database& database() const;
    int empresaLinha() const;
    void selecionaLinha(int index);
    void linhaAlterada();
    void ordemAlterada();
    bool semLocalProducao();
    bool ProducaoPorLocal();
    int LocalProducaoUsuario();
    void ajustaColunas();
    // Group rows show their OP table across the row, under its expand marker.
    void mostraGrupos();
    void imprime();
    void parar();

    QString m_databaseName;
    stops::TF_ControleParadaProducao* m_paradas;
    bool m_paradasAtivas = false;
    bool m_shown = false;
    bool m_searching = false;

    db::Dataset m_linhas;
    db::Dataset m_parametros;
    db::Dataset m_processos;
    db::Dataset m_parametroBalancaRow;
    db::Dataset m_ordens;

    QString m_nomeTerminal;
    QString m_aliasTerminal;
    int m_localProducao = 0;
    bool m_usandoLocalProducao = false;
    bool m_parametroBalanca = false;
    double m_numeroDecimais = 2;

    QLabel* m_lblLinha;
    QComboBox* m_linha;
    QLabel* m_lblData;
    QDateEdit* m_data;
    QLabel* m_lblProcesso;
    QComboBox* m_processo;
    QLabel* m_lblTerminal;
    QLabel* m_txtTerminal;
    QWidget* m_pnlFiltraSituacao;
    QCheckBox* m_chkProgramada;
    QCheckBox* m_chkIniciado;
    QCheckBox* m_chkEncerrada;
    QWidget* m_pnlIniciar;
    QPushButton* m_btnIniciar;
    QPushButton* m_bDetalhe;
    QWidget* m_pnlParar;
    QPushButton* m_btnParar;
    QPushButton* m_bEncerra;
    QPushButton* m_bEncerrarOP;
    QPushButton* m_bImprime;
    QTreeView* m_grid;
    ui::BandHeader* m_bands;
    ui::FooterRow* m_footer;
    QPlainTextEdit* m_memo;
    QLabel* m_label7;
    QLabel* m_label4;
    QWidget* m_legenda;
    OrderListModel* m_model;
};

} // namespace desossa::production
