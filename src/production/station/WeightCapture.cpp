// What the station does with each scale reading: the gross, tare and net
// figures, their colour, the confirm button and the automatic confirmation;
// and the switch of the older file-based scale link.
#include "production/ProductionEntryContext.h"
#include "production/TF_PesagemDesossaDetalhe.h"

#include "db/Error.h"
#include "devices/ScaleConnections.h"
#include "devices/TBalanca.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace desossa::production {

namespace {

// "###0.000". A value that rounds to zero shows without a sign.
QString figura(double v) {
    QString text = QString::number(v, 'f', 3);
    if (text == u"-0.000")
        text.remove(0, 1);
    return text;
}

void cor(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The displayed total tare: Label19 shows it negated.
double taraExibida(const QLabel* label19) {
    bool ok = false;
    const double v = label19->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw Error(QCoreApplication::translate("TF_PesagemDesossaDetalhe",
                                                "'%1' não é um valor numérico válido.")
                        .arg(label19->text()));
    return std::abs(v);
}

} // namespace

// ---------------------------------------------------------------------------
// Scale events
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket(const QString& text) {
    if (m_state.pedidoPesoPrix) {
        // The answer to the request resumes the display.
        m_state.Pesando = true;
    }
    if (!m_state.Pesando)
        return;
    // Weights are read and written with "." whatever the machine's locale:
    // the conversions below never look at it.
    if (m_balancas->parametroPeriferico.TipoRotinaBalanca == u"G")
        LeituraGenerica(text);
    else
        LeituraFixa(text);
    // A Prix scale sends one settled weight per weighing: each packet is a
    // weighing to confirm.
    if (m_balancas->parametroPeriferico.protocoloBalancaPrix == 1 && !m_estacao->entradaOcupada()) {
        m_state.pedidoPesoPrix = false;
        B_ConfirmaClick(true);
    }
}

void TF_PesagemDesossaDetalhe::ssClientBalancaRead(const QString& text) {
    if (m_balancas->parametroPeriferico.TipoRotinaBalanca == u"G")
        LeituraGenerica(text);
    else
        LeituraFixa(text);
}

// ---------------------------------------------------------------------------
// Readings
// ---------------------------------------------------------------------------

namespace {

// The scale gives a usable weight while the station is armed: the weighing is
// ready to record, confirmed at once when the operator asked for that.
void pesoPronto(TF_PesagemDesossaDetalhe& s) {
    StationState& st = s.state();
    s.Edit2->setValue(st.Peso_Gravar);
    s.estacao().setConfirmaHabilitado(true);
    if (s.CheckBox1->isChecked()) {
        s.B_Confirma->click();
    } else if (s.CheckBox2->isChecked()
               && (s.formaEntrada() == TF_PesagemDesossaDetalhe::Leitor
                   || s.formaEntrada() == TF_PesagemDesossaDetalhe::LeitorEBalanca)
               && s.balancas().parametroPeriferico.TipoLeitor == u"L") {
        // A keyboard reader: the label of this piece is read next.
        st.leitor_usb = true;
    }
    s.CheckBox2->setChecked(st.leitor_usb);
    emit s.CheckBox2->clicked(s.CheckBox2->isChecked());
}

} // namespace

station::TarasNaTela TF_PesagemDesossaDetalhe::tarasNaTela() const {
    return {NumEdit1->Value(), edtTaraGancheira->Value(), edtTaraBalancim->Value(),
            taraExibida(Label19)};
}

void TF_PesagemDesossaDetalhe::pintaFiguras(const station::Figuras& f) {
    Label8->setText(figura(f.bruto));
    Label22->setText(figura(f.liquido));
    switch (f.cor) {
    case station::CorPeso::Vermelho:
        cor(Label22, Qt::red);
        break;
    case station::CorPeso::Verde:
        cor(Label22, Qt::darkGreen);
        break;
    case station::CorPeso::Amarelo:
        cor(Label22, Qt::yellow);
        break;
    }
}

void TF_PesagemDesossaDetalhe::mostraFiguras(const station::Figuras& f) {
    pintaFiguras(f);
    // Other readings may be handled while the screen repaints: the station
    // decides afterwards, on its state as it is then.
    QCoreApplication::processEvents();
}

void TF_PesagemDesossaDetalhe::aplicaDesfecho(station::Desfecho desfecho) {
    switch (desfecho) {
    case station::Desfecho::Nada:
        break;
    case station::Desfecho::BotaoPadrao:
        habilitaConfirmaPadrao();
        break;
    case station::Desfecho::PesoPronto:
        pesoPronto(*this);
        break;
    }
}

void TF_PesagemDesossaDetalhe::LeituraGenerica(const QString& text) {
    try {
        const station::Leitura l = m_estacao->leGenerica(text, tarasNaTela());
        if (l.figuras)
            mostraFiguras(*l.figuras);
        // A settled empty scale: its figures stay, whatever was shown meanwhile.
        if (l.figuras && l.estavel && l.bruto <= 0)
            pintaFiguras(*l.figuras);
        aplicaDesfecho(m_estacao->decideGenerica(l));
    } catch (...) {
        ui::showError(tr("Erro na Rotina de Pesagem Genérica. Erro:")
                      + ui::exceptionText(std::current_exception()));
        m_state.Nova_Pesagem = false;
    }
}

void TF_PesagemDesossaDetalhe::LeituraFixa(const QString& text) {
    const station::Leitura l = m_estacao->leFixa(text, tarasNaTela());
    if (l.figuras)
        mostraFiguras(*l.figuras);
    aplicaDesfecho(m_estacao->decideFixa(l));
}

// ---------------------------------------------------------------------------
// File-based scale link
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::setLiga(bool on) {
    // Switching, not setting: nothing runs when the switch is already there.
    if (b_Liga->isChecked() == on)
        return;
    b_Liga->setChecked(on);
    if (on)
        b_LigaOn();
    else
        b_LigaOff();
}

bool TF_PesagemDesossaDetalhe::liga() const {
    return b_Liga->isChecked();
}

void TF_PesagemDesossaDetalhe::b_LigaOn() {
    const QString& arquivo = m_state.arquivo_balanca;
    if (!arquivo.isEmpty()) {
        if (Timer2->interval() == 0)
            Timer2->setInterval(1000);
        Timer2->start();
        m_state.ligou = 1;
        resetaDetectorPar();
        m_state.xleu_peso1 = false;
        m_state.xleu_peso2 = true;
    }
    if (Edit2->isEnabled() && Edit2->isVisible())
        Edit2->setFocus();
    habilitaConfirmaPadrao();
    // A file left from the last session would be read as a new weighing.
    if (!arquivo.isEmpty() && QFile::exists(arquivo))
        QFile::remove(arquivo);
}

void TF_PesagemDesossaDetalhe::b_LigaOff() {
    Timer2->stop();
    const double t = NumEdit1->Value() + edtTaraGancheira->Value() + m_state.vTaraTotalRecipiente
                     + edtTaraBalancim->Value();
    Edit2->setText(QLatin1Char('-') + QString::number(t, 'f', 3));
    Label8->setText(figura(0));
    Label22->setText(figura(-t));
    cor(Label22, Qt::red);
    habilitaConfirmaPadrao();
    m_state.Nova_Pesagem = false;
}

// ---------------------------------------------------------------------------
// Small pieces
// ---------------------------------------------------------------------------

void TF_PesagemDesossaDetalhe::habilitaConfirmaPadrao() {
    m_estacao->setConfirmaHabilitado(ChkPesagemManual->isChecked()
                                     || m_balancas->parametroPeriferico.protocoloBalancaPrix == 1);
}

void TF_PesagemDesossaDetalhe::resetaDetectorPar() {
    m_estacao->resetaDetectorPar();
}

} // namespace desossa::production
