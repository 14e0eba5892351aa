#pragma once

#include "ControleParada.h"

#include "production/ProductionEntryContext.h"
#include "ui/common/BaseScreens.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class QTimer;

namespace desossa::stops {

// "Controle Parada Produção": a station that stopped producing, full screen
// until the operator tells why. It also watches the operator: a station idle
// for the company's interval registers a stop by itself.
class TF_ControleParadaProducao : public ui::TF_Single_Form5, public production::Paradas {
    Q_OBJECT
public:
    TF_ControleParadaProducao(db::Database& db, QWidget* parent = nullptr);
    ~TF_ControleParadaProducao() override;

    ControleParada& controle() { return m_controle; }

    // The production-entry screen was shown with stop control on.
    void gerenciarParada(TPrograma programa, const QVariant& idLinhaProducao);
    void atualizaLinhaProducao(const QVariant& idLinhaProducao);
    // The list left the screen (or came back): idleness is not watched
    // meanwhile.
    void suspendeVigia();
    void retomaVigia();
    // production::Paradas
    void setIdTabelaPCP(const QVariant& idTabelaPcp) override;
    void ativaParadaProducao() override;
    void atividade() override;

    // The idle interval in force, in milliseconds; it may be shortened (tools
    // and tests), counted from now.
    int intervaloOcioso() const;
    void setIntervaloOcioso(int ms);
    // The idle timer's check, as when it fires.
    void ociosidade();
    // What "&Logoff" ends: the processes of this user running this executable
    // (the host's by default).
    void setExecutavel(const QString& caminho) { m_executavel = caminho; }

    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void registraParada(bool comMensagem);
    void mostraParada();
    void mostraCategorias();
    void mostraMotivos(const QVariant& idCategoria);
    void escolhe(QPushButton* tile, QList<QPushButton*>& lista, QVariant& escolhido,
                 const QVariant& id);
    void atualizaCronometro();
    // The end written, or the refusal shown; true when the screen may close.
    bool fecha();
    void btnLogoffClick();
    void instalaVigia();
    void retiraVigia();

    ControleParada m_controle;
    bool m_gerenciando = false; // gerenciarParada ran: the terminal is known
    QVariant vUltimaCategoriaParadaSelecionada;
    QVariant vUltimoMotivoParadaSelecioado;
    int m_intervalo = 30000;
    bool m_vigiando = false;
    bool m_mostrando = false;
    bool m_encerrada = false;
    QString m_executavel;
    // The server's time when the chronometer started, and since then.
    QDateTime m_servidorNoInicio;
    QElapsedTimer m_desdeInicio;

    QTimer* m_ocioso;
    QTimer* m_cronometro;
    QPushButton* btnLogoff;
    QPushButton* btnVoltar;
    QLabel* m_titulo;
    QLabel* m_paradoDesde;
    QLabel* lblParadoDesde;
    QLabel* lblCronometro;
    QGridLayout* m_gradeCategorias;
    QGridLayout* m_gradeMotivos;
    QList<QPushButton*> m_categorias;
    QList<QPushButton*> m_motivos;
    QLabel* m_rotulos[3];
    QLabel* lblLinhaProducao;
    QLabel* lblEstacaoTrabalho;
    QLabel* lblOperador;
};

// Ends the processes of the user that run that very executable file, this
// process last, with SIGTERM; the number ended.
int encerraProcessos(const QString& executavel);

} // namespace desossa::stops
