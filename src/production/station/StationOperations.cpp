// The station's buttons that belong to its parts: label reading, reversals,
// returns, graphic upload, printer choice and stop control. A registered part
// that provides the button's action runs it; until a part provides it, the
// operator is told plainly that it is not there yet, and nothing is written.
#include "production/TF_PesagemDesossaDetalhe.h"

#include "StationMessages.h"
#include "devices/ScaleConnections.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace desossa::production {

void TF_PesagemDesossaDetalhe::acaoDaParte(const QString& botao, const QString& operacao) {
    if (const station::Acao* a = m_estacao->acao(botao)) {
        if (!a->habilitada || a->habilitada())
            a->executa();
        return;
    }
    m_estacao->naoDisponivel(operacao);
}

void TF_PesagemDesossaDetalhe::Edit6Exit() {
    // Disabling the box below takes its focus away, which would end the same
    // code's editing again: a code is read once.
    if (m_lendoEtiqueta)
        return;
    const QScopedValueRollback lendo(m_lendoEtiqueta, true);
    const QString texto = Edit6->text();
    // Disabled while its code is processed.
    Edit6->setEnabled(texto.trimmed().isEmpty());
    const int modo = formaEntrada();
    const bool teclado = CheckBox2->isChecked() && (modo == Leitor || modo == LeitorEBalanca)
                         && m_balancas->parametroPeriferico.TipoLeitor == u"L";
    if (teclado) {
        m_state.leitor_usb = false;
        m_state.erroUSB = false;
    }
    if (!texto.trimmed().isEmpty()) {
        try {
            m_estacao->leituraEtiqueta(texto);
        } catch (...) {
            // The error window says why; the box takes the next code.
            Edit6->clear();
            Edit6->setEnabled(true);
            m_state.CodBarra.clear();
            throw;
        }
    }
    if (m_state.erroUSB) {
        Edit6->clear();
        m_state.CodBarra.clear();
        Edit6->setEnabled(true);
    }
    if (m_state.leitor_usb || m_state.erroUSB) {
        CheckBox2->setChecked(true);
        CheckBox2Click();
    }
    if (!Edit6->text().trimmed().isEmpty() && m_estacao->VerificaProcedencia())
        Edit6->clear();
}

void TF_PesagemDesossaDetalhe::CheckBox2Click() {
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        if (podeFocar(Edit6))
            Edit6->setFocus();
    } else if (Edit6->isEnabled()) {
        Edit6->clear();
        Edit6->setEnabled(false);
    }
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click() {
    acaoDaParte(QStringLiteral("SpeedButton11"), tr("O estorno da última pesagem"));
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick() {
    acaoDaParte(QStringLiteral("btnEstornarEtiquetas"), tr("O estorno de etiquetas"));
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick() {
    acaoDaParte(QStringLiteral("btnRetornarMateriaPrima"), tr("O retorno de matéria-prima"));
}

void TF_PesagemDesossaDetalhe::btnCarregarGRFClick() {
    acaoDaParte(QStringLiteral("btnCarregarGRF"), tr("A carga de gráficos na impressora"));
}

void TF_PesagemDesossaDetalhe::btnImpressoraClick() {
    acaoDaParte(QStringLiteral("btnImpressora"), tr("A escolha da impressora"));
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick() {
    acaoDaParte(QStringLiteral("B_ConfLeitor"), tr("A configuração do leitor"));
}

void TF_PesagemDesossaDetalhe::b_pararClick() {
    acaoDaParte(QStringLiteral("b_parar"), tr("O controle de paradas"));
}

} // namespace desossa::production
