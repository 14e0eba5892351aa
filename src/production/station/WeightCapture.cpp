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

// A whole text that reads as a finite number ("." decimal separator).
bool numero(const QString& text, double& value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The displayed total tare: Label19 shows it negated.
double taraExibida(const QLabel* label19) {
    double v = 0;
    if (!numero(label19->text(), v))
        throw Error(QCoreApplication::translate("TF_PesagemDesossaDetalhe",
                                                "'%1' não é um valor numérico válido.")
                        .arg(label19->text()));
    return std::abs(v);
}

// 1-based character of a frame; empty past either end.
QString caractere(const QString& s, int pos) {
    return pos >= 1 && pos <= s.size() ? QString(s.at(pos - 1)) : QString();
}

// `count` characters from the 1-based position (a position below 1 counts as 1).
QString trecho(const QString& s, int pos, int count) {
    if (count <= 0)
        return {};
    return s.mid(std::max(pos, 1) - 1, count);
}

QString soDigitos(const QString& s) {
    QString out;
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

// LIDER scales repeat their frame: keep the text of the last complete
// start...end pair; an end before the next start is line noise.
QString ultimoPar(QString linha, QChar inicio, QChar fim) {
    QString ultimo;
    for (;;) {
        const qsizetype s = linha.indexOf(inicio);
        const qsizetype e = linha.indexOf(fim);
        if (s < 0 || e < 0)
            break;
        if (e > s)
            ultimo = linha.mid(s + 1, e - s - 1);
        linha.remove(0, e + 1);
    }
    return ultimo;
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
    if (m_balancas->parametroPeriferico.protocoloBalancaPrix == 1) {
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
    s.B_Confirma->setEnabled(true);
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

void TF_PesagemDesossaDetalhe::LeituraGenerica(const QString& text) {
    try {
        const devices::TParametrizacaoPeriferico& p = m_balancas->parametroPeriferico;
        if (!m_state.Pesando) {
            // TCP text while not weighing: only notice that the scale was
            // emptied, so the first weighing after the start is a new one.
            QThread::msleep(static_cast<unsigned long>(std::max(p.TempoEspera, 0)));
            m_objBalanca->processarString(text);
            const double g = static_cast<double>(m_objBalanca->Peso());
            const double n =
                g - (NumEdit1->Value() + edtTaraGancheira->Value() + edtTaraBalancim->Value());
            if (!m_state.Nova_Pesagem && n <= m_state.PesoMinimoBalanca)
                m_state.Nova_Pesagem = true;
            return;
        }

        QThread::msleep(static_cast<unsigned long>(std::max(p.TempoEspera, 0)));
        m_objBalanca->processarString(text);
        const double g = static_cast<double>(m_objBalanca->Peso());

        if (m_objBalanca->PesoEstavel()) {
            const double n = g - taraExibida(Label19);
            Label8->setText(figura(g));
            Label22->setText(figura(n));
            cor(Label22, n < 0 ? QColor(Qt::red) : QColor(Qt::darkGreen));
            // Other readings may be handled while the screen repaints: the
            // station's fields are read again afterwards.
            QCoreApplication::processEvents();
            if (g <= 0) {
                Label8->setText(figura(g));
                Label22->setText(figura(n));
                return;
            }
            m_state.Peso_Gravar = n;
            if (!m_state.Nova_Pesagem || n <= 0) {
                habilitaConfirmaPadrao();
                return;
            }
            pesoPronto(*this);
            return;
        }

        const double t =
            NumEdit1->Value() + edtTaraGancheira->Value() + m_state.vTaraTotalRecipiente;
        const double n = g - (edtTaraBalancim->Value() + t);
        Label8->setText(figura(g));
        Label22->setText(figura(n));
        cor(Label22, g >= m_state.PesoMinimoBalanca ? QColor(Qt::yellow) : QColor(Qt::red));
        QCoreApplication::processEvents();
        // The scale was emptied (or nearly): the next settled weight is a new
        // weighing.
        if (!m_state.Nova_Pesagem && (n <= 1 || n <= m_state.PesoMinimoBalanca))
            m_state.Nova_Pesagem = true;
        habilitaConfirmaPadrao();
    } catch (...) {
        ui::showError(tr("Erro na Rotina de Pesagem Genérica. Erro:")
                      + ui::exceptionText(std::current_exception()));
        m_state.Nova_Pesagem = false;
    }
}

void TF_PesagemDesossaDetalhe::LeituraFixa(const QString& text) {
    const auto esvazia = qScopeGuard([this] { m_state.Linha.clear(); });
    if (!m_state.Pesando)
        return;

    m_state.Linha = text;
    const QChar inicio(m_context.parametroBalanca(u"INICIO_STRING").toInt());
    const QChar fim(m_context.parametroBalanca(u"FIM_STRING").toInt());
    const int posEstab = m_context.parametroBalanca(u"POSICOES_ESTAB").toInt();
    const int posPeso = m_context.parametroBalanca(u"POSICOES_PESO").toInt();
    const int tamanho = m_context.parametroBalanca(u"TAMANHO_STRING").toInt();
    const QString modelo = m_context.parametroBalanca(u"BALANCA").toString().trimmed().toUpper();
    const QString estavel = m_context.parametroBalanca(u"CARACTER_ESTAB").toString().left(1);
    const double divisor = std::pow(10.0, m_context.numero_decimais());

    QString linha = m_state.Linha;
    const int i = static_cast<int>(linha.indexOf(inicio)) + 1;
    const int f = static_cast<int>(linha.indexOf(fim)) + 1;
    const bool digitron = modelo == u"DIGITRON";
    // A DIGITRON frame may lose its start character; the end one is enough.
    if (!(i < f && (digitron || caractere(linha, i) == QString(inicio))))
        return;

    QString k;
    if (modelo == u"TOLEDO") {
        k = caractere(linha, i + 2);
        linha = trecho(linha, i + 4, f - i - 2);
    } else if (modelo == u"LIDER") {
        linha = ultimoPar(linha, inicio, fim);
        k = linha.right(1);
    } else if (digitron) {
        k = caractere(linha, posEstab);
        linha = trecho(linha, i, f - 1);
    }
    m_state.Linha = linha;

    QString w;
    if (modelo == u"TOLEDO") {
        w = linha.left(6);
    } else if (modelo == u"LIDER") {
        const qsizetype at = k.isEmpty() ? -1 : linha.indexOf(k);
        w = at < 0 ? QString() : linha.left(at);
        w = w.replace(u',', u'.').trimmed();
    } else if (digitron) {
        w = soDigitos(trecho(linha, posPeso, tamanho).trimmed());
    }

    double lido = 0;
    const bool temPeso = numero(w, lido);
    if (temPeso) {
        const double g = lido / divisor;
        Label8->setText(figura(g));
        const double n = g
                         - (edtTaraBalancim->Value() + NumEdit1->Value() + edtTaraGancheira->Value()
                            + m_state.vTaraTotalRecipiente);
        Label22->setText(figura(n));
        if (g >= m_state.PesoMinimoBalanca)
            cor(Label22, k == estavel ? QColor(Qt::darkGreen) : QColor(Qt::yellow));
        else
            cor(Label22, Qt::red);
        QCoreApplication::processEvents();
    }

    if (k != estavel) {
        // Moving: every unstable reading re-arms the automatic confirmation.
        habilitaConfirmaPadrao();
        resetaDetectorPar();
        m_state.Nova_Pesagem = true;
        return;
    }

    // Settled. Below 1 kg (or nothing readable) counts as an empty scale.
    const double v = temPeso ? lido / divisor : 0;
    if (v < 1) {
        resetaDetectorPar();
        m_state.Nova_Pesagem = true;
        habilitaConfirmaPadrao();
    }
    if (v <= 0)
        return;

    const double n = v - taraExibida(Label19);
    m_state.Peso_Gravar = n;
    // The last two settled weights, taken alternately: the weight is taken
    // when two of them agree.
    if (++m_state.contador == 1) {
        m_state.nPeso1 = v;
    } else if (m_state.contador == 2) {
        m_state.nPeso2 = v;
        m_state.contador = 0;
    }
    if (m_state.Nova_Pesagem && n > 0 && m_state.nPeso1 > 0 && m_state.nPeso1 == m_state.nPeso2)
        pesoPronto(*this);
    else
        habilitaConfirmaPadrao();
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
    B_Confirma->setEnabled(ChkPesagemManual->isChecked()
                           || m_balancas->parametroPeriferico.protocoloBalancaPrix == 1);
}

void TF_PesagemDesossaDetalhe::resetaDetectorPar() {
    // Distinct values, so that no two compare equal.
    m_state.contador = 0;
    m_state.nPeso1 = 1.0;
    m_state.nPeso2 = 2.0;
    m_state.nPeso3 = 3.0;
}

} // namespace desossa::production
