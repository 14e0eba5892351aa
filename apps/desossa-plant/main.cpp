// desossa-plant: one weighing station of a simulated plant day, driven like
// an operator drives it (offscreen), the same station worked by an erratic
// operator, and the chart of a day's latencies.
//   desossa-plant station --conninfo C --station NAME --order ID --line L
//                 --seconds T --seed S --log FILE [--boxes FILE | --grouped-lot LABEL]
//                 [--pace MS] [--scale [--confirm-by-hand] | --returns]
//   desossa-plant chaos --conninfo C --station NAME --orders ID:LINE[,ID:LINE...]
//                 --seconds T --seed S --log FILE [--pace MS] [--scale-port P]
//                 [--reader-link PATH] [--lose-connections] [--replay LOG]
//   desossa-plant chaos-report LOG... --out DIR --audit FILE --seed S --stations N
//   desossa-plant chart LOG... --faults FILE --baseline MS --out PNG
// The station writes one JSON line per operation: the time since its start,
// the confirmation latency, the weighing keys its list gained ("ids"), the key
// a reversal took from it ("estornadas") or the error it showed. Without a connection it connects
// again and opens the station again, as the host program does when the operator starts it again.
#include "Caos.h"
#include "ModuloNaConexao.h"
#include "Registro.h"
#include "Relatorio.h"
#include "db/Database.h"
#include "production/TF_PesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DialogService.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

using namespace desossa;
using plant::Registro;
using production::TF_PesagemDesossaDetalhe;

namespace {

struct Opcoes {
    QString conninfo;
    QString estacao;
    qlonglong ordem = 0;
    int linha = 1;
    int segundos = 20;
    quint32 semente = 1;
    QString log;
    QStringList caixas;     // box numbers the station may read
    QString lote;           // a grouped lot's label the station consumes instead
    int pausa = 1000;       // the operator's time between weighings, ms (0.5x to 1.5x)
    bool balanca = false;   // weighs what the scale settles, confirmed automatically
    bool retornos = false;  // returns boxes it weighed on its scale now and then
    bool automatica = true; // on the scale: confirmed by the station, else by F5
};

// The operator's answers: every box takes its default button and is logged;
// the station window is where the operator works.
class Operador final : public ui::DialogService {
public:
    Operador(Registro& registro, std::function<void(TF_PesagemDesossaDetalhe&)> trabalha)
        : m_registro(registro)
        , m_trabalha(std::move(trabalha)) {}

    QString ultimaMensagem;
    int mensagens = 0;
    // Drives the next window the station opens (the reversal screen, say);
    // -1 when the window is another (a refusal), which is then logged.
    std::function<int(QDialog&)> proximaJanela;

    ui::DialogButton message(const ui::DialogRequest& r) override {
        anota(r);
        return r.defaultButton;
    }
    int exec(QDialog& janela, const ui::DialogRequest& r) override {
        if (auto* estacao = qobject_cast<TF_PesagemDesossaDetalhe*>(&janela)) {
            janela.show();
            m_trabalha(*estacao);
            janela.hide();
            return QDialog::Rejected;
        }
        if (proximaJanela) {
            const auto trata = std::exchange(proximaJanela, nullptr);
            janela.setResult(0);
            janela.show();
            // The operator looks at the screen that opened before typing into
            // it; offscreen it does not always become active at once.
            for (int i = 0; i < 100 && !janela.isActiveWindow(); ++i) {
                janela.activateWindow();
                QTest::qWait(10);
            }
            const int resultado = trata(janela);
            janela.hide();
            if (resultado >= 0)
                return resultado;
        }
        anota(r);
        return QDialog::Rejected;
    }

private:
    void anota(const ui::DialogRequest& r) {
        ++mensagens;
        ultimaMensagem = r.text;
        m_registro.escreve({{QStringLiteral("mensagem"), r.text.left(300)}});
    }

    Registro& m_registro;
    std::function<void(TF_PesagemDesossaDetalhe&)> m_trabalha;
};

// The weighings of this station's login that the order's list shows and that
// were not reported yet. A session's first look only notes what is there: a
// weighing committed just before a station was killed is not reported, so the
// audit never counts on it.
class Pesagens {
public:
    explicit Pesagens(QString usuario)
        : m_usuario(std::move(usuario)) {}

    QList<qint64> novas(const db::Dataset& lista) {
        QList<qint64> r;
        if (!lista.isOpen())
            return r;
        const int id = lista.fieldIndex(u"ID_PESAGEM_DESOSSA");
        const int usuario = lista.fieldIndex(u"USUARIO");
        for (int i = 0; i < lista.rowCount(); ++i) {
            if (lista.rowValue(i, usuario).toString().trimmed() != m_usuario)
                continue;
            const qint64 v = lista.rowValue(i, id).toLongLong();
            if (!m_vistas.contains(v)) {
                m_vistas.insert(v);
                r << v;
            }
        }
        return r;
    }
    // A reversal whose end the station could not show (the connection went
    // while it ended): the list of the next session says whether it happened.
    void estornoIncerto(qint64 pesagem) { m_incertos.insert(pesagem); }
    QList<qint64> estornosFeitos(const db::Dataset& lista) {
        QList<qint64> feitos;
        if (!lista.isOpen())
            return feitos;
        for (const qint64 id : std::as_const(m_incertos))
            if (!mostra(lista, id))
                feitos << id;
        m_incertos.clear();
        return feitos;
    }
    static bool mostra(const db::Dataset& lista, qint64 pesagem) {
        const int id = lista.fieldIndex(u"ID_PESAGEM_DESOSSA");
        for (int i = 0; i < lista.rowCount(); ++i)
            if (lista.rowValue(i, id).toLongLong() == pesagem)
                return true;
        return false;
    }

private:
    QString m_usuario;
    QSet<qint64> m_vistas;
    QSet<qint64> m_incertos;
};

QJsonArray json(const QList<qint64>& ids) {
    QJsonArray a;
    for (qint64 id : ids)
        a.append(id);
    return a;
}

bool conectado(const QSqlDatabase& c) {
    QSqlQuery q(c);
    return q.exec(QStringLiteral("SELECT 1"));
}

void digita(QWidget* campo, const QString& texto) {
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
}

// A weighing typed in "Manual" or a box read in "Leitor", at random; what was
// confirmed goes to the log with its latency.
// On the scale: the product and lot chosen, automatic confirmation on, the
// weighing open; each settled piece the station confirms goes to the log.
void pesaNaBalanca(TF_PesagemDesossaDetalhe& s, const Opcoes& o, Registro& reg, Pesagens& pesagens,
                   const std::function<bool()>& acabou) {
    if (s.cxRadioGroup1->itemIndex() != TF_PesagemDesossaDetalhe::Balanca)
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Balanca)->click();
    digita(s.Edit3, QStringLiteral("1010"));
    digita(s.Edit4, QStringLiteral("101"));
    if (s.CheckBox1->isChecked() != o.automatica)
        s.CheckBox1->click();
    while (!acabou()) {
        if (s.SpeedButton10->text() == TF_PesagemDesossaDetalhe::tr("F1-&Abrir")
            && s.SpeedButton10->isEnabled())
            s.SpeedButton10->click();
        QTest::qWait(100);
        // Without automatic confirmation the operator presses F5 once the
        // weight settles.
        QElapsedTimer relogio;
        if (!o.automatica && s.B_Confirma->isEnabled()) {
            relogio.start();
            s.activateWindow();
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : s.Edit3, Qt::Key_F5);
        }
        const QList<qint64> novas = pesagens.novas(s.Q_Principal);
        if (novas.isEmpty())
            continue;
        QJsonObject linha{{QStringLiteral("estacao"), o.estacao},
                          {QStringLiteral("operacao"), QStringLiteral("balanca")},
                          {QStringLiteral("ids"), json(novas)}};
        if (relogio.isValid())
            linha.insert(QStringLiteral("lat"), relogio.elapsed());
        reg.escreve(linha);
    }
}

// "Retornar Matéria-Prima" with a box this station weighed: the weighing
// opened (F1), the box's label typed, the weight its scale settles confirmed
// (F5), the screen left (Esc). Says what the screen said of the return.
QString retornaCaixa(TF_PesagemDesossaDetalhe& s, Operador& op, const QString& caixa,
                     const std::function<bool()>& acabou) {
    QString dito;
    op.proximaJanela = [&](QDialog& w) {
        auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtManualID"));
        auto* confirma = w.findChild<QPushButton*>(QStringLiteral("btnConfirma"));
        auto* mensagem = w.findChild<QLabel*>(QStringLiteral("lblMensagem"));
        if (!etiqueta || !confirma || !mensagem)
            return -1;
        QTest::keyClick(etiqueta, Qt::Key_F1);
        digita(etiqueta, caixa);
        // The box goes on the scale and settles.
        [[maybe_unused]] const bool pesou =
            QTest::qWaitFor([&] { return confirma->isEnabled() || acabou(); }, 15000);
        if (confirma->isEnabled()) {
            QTest::keyClick(etiqueta, Qt::Key_F5);
            dito = mensagem->text();
        }
        QTest::keyClick(etiqueta, Qt::Key_Escape);
        return w.result();
    };
    s.btnRetornarMateriaPrima->click();
    op.proximaJanela = nullptr;
    return dito;
}

// Alt+F10 and the label of a box this station weighed: the reversal screen
// finds its weighing, F5 reverses it (F4 leaves when it found nothing).
void estornaCaixa(TF_PesagemDesossaDetalhe& s, Operador& op, const QString& caixa) {
    op.proximaJanela = [&caixa](QDialog& w) {
        auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"));
        auto* ok = w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
        if (!etiqueta || !ok)
            return -1;
        digita(etiqueta, caixa);
        QTest::keyClick(etiqueta, ok->isEnabled() ? Qt::Key_F5 : Qt::Key_F4);
        return w.result();
    };
    s.activateWindow();
    s.Edit3->setFocus();
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : &s, Qt::Key_F10, Qt::AltModifier);
    op.proximaJanela = nullptr;
}

// Typed weights, box labels (a box, a hook rack "G…" or a pallet "P…" from the
// shared pool), the reversal of a box this station weighed, or a part of the
// grouped lot, at random. Each line of the log says what the station showed:
// the weighings its list gained, the weighing that left it, or the message.
void trabalha(TF_PesagemDesossaDetalhe& s, const Opcoes& o, Registro& reg, Operador& op,
              Pesagens& pesagens, QRandomGenerator& sorte, const std::function<bool()>& acabou) {
    pesagens.novas(s.Q_Principal);
    if (const QList<qint64> feitos = pesagens.estornosFeitos(s.Q_Principal); !feitos.isEmpty())
        reg.escreve({{QStringLiteral("estacao"), o.estacao},
                     {QStringLiteral("operacao"), QStringLiteral("estorno visto ao reabrir")},
                     {QStringLiteral("estornadas"), json(feitos)}});
    if (o.balanca)
        return pesaNaBalanca(s, o, reg, pesagens, acabou);
    const auto modo = [&s](int forma) {
        if (s.cxRadioGroup1->itemIndex() != forma)
            s.cxRadioGroup1->button(forma)->click();
    };
    QMap<QString, qint64> minhasCaixas; // a box label read here -> its weighing
    while (!acabou()) {
        const quint32 sorteio = sorte.bounded(12);
        const bool estorno = o.lote.isEmpty() && !minhasCaixas.isEmpty() && sorteio == 0;
        const bool retorno =
            o.retornos && o.lote.isEmpty() && !minhasCaixas.isEmpty() && sorteio == 1;
        const bool caixa = !o.caixas.isEmpty() && !estorno && !retorno && sorteio <= 4;
        const int antes = op.mensagens;
        QElapsedTimer relogio;
        QString operacao;
        QString numero;
        qint64 estornada = 0;
        QJsonObject linha0;
        if (!o.lote.isEmpty()) {
            // A grouped lot read, then a part of it weighed by hand.
            modo(TF_PesagemDesossaDetalhe::LeitorEBalanca);
            if (!s.ChkPesagemManual->isChecked())
                s.ChkPesagemManual->click();
            if (!s.CheckBox2->isChecked())
                s.CheckBox2->click();
            if (!s.Edit6->isEnabled())
                s.CheckBox2->click();
            digita(s.Edit6, o.lote);
            const double peso = 1.0 + double(sorte.bounded(14000)) / 1000.0;
            s.Edit2->setValue(peso);
            s.Edit2->setFocus();
            operacao = QStringLiteral("lote");
            relogio.start();
            QTest::keyClick(s.Edit2, Qt::Key_F5);
        } else if (estorno) {
            const auto it = std::next(minhasCaixas.cbegin(),
                                      qsizetype(sorte.bounded(quint32(minhasCaixas.size()))));
            numero = it.key();
            estornada = it.value();
            operacao = QStringLiteral("estorno ") + numero;
            relogio.start();
            estornaCaixa(s, op, numero);
        } else if (retorno) {
            numero = std::next(minhasCaixas.cbegin(),
                               qsizetype(sorte.bounded(quint32(minhasCaixas.size()))))
                         .key();
            operacao = QStringLiteral("retorno ") + numero;
            relogio.start();
            const QString dito = retornaCaixa(s, op, numero, acabou);
            if (dito.contains(u"Gravada com Sucesso"))
                linha0.insert(QStringLiteral("retorno"), dito);
        } else if (caixa) {
            modo(TF_PesagemDesossaDetalhe::Leitor);
            digita(s.Edit4, QStringLiteral("101"));
            if (!s.CheckBox2->isChecked())
                s.CheckBox2->click();
            if (!s.Edit6->isEnabled())
                s.CheckBox2->click();
            numero = o.caixas.at(int(sorte.bounded(qsizetype(o.caixas.size()))));
            operacao = QStringLiteral("caixa ") + numero;
            relogio.start();
            digita(s.Edit6, numero);
        } else {
            modo(TF_PesagemDesossaDetalhe::Manual);
            digita(s.Edit3, QStringLiteral("1010"));
            digita(s.Edit4, QStringLiteral("101"));
            s.nEdtQtdManual->setValue(1);
            const double peso = 20.0 + double(sorte.bounded(10000)) / 1000.0;
            s.Edit2->setValue(peso);
            s.Edit2->setFocus();
            operacao = QStringLiteral("manual");
            relogio.start();
            QTest::keyClick(s.Edit2, Qt::Key_F5);
        }
        const qint64 latencia = relogio.elapsed();
        QJsonObject linha = linha0;
        linha.insert(QStringLiteral("estacao"), o.estacao);
        linha.insert(QStringLiteral("operacao"), operacao);
        if (!retorno)
            linha.insert(QStringLiteral("lat"), latencia);
        const QList<qint64> novas = pesagens.novas(s.Q_Principal);
        if (!novas.isEmpty())
            linha.insert(QStringLiteral("ids"), json(novas));
        if (estornada && s.Q_Principal.isOpen() && !Pesagens::mostra(s.Q_Principal, estornada)) {
            linha.insert(QStringLiteral("estornadas"), json({estornada}));
            minhasCaixas.remove(numero);
        } else if (estornada) {
            pesagens.estornoIncerto(estornada);
        } else if (caixa && novas.size() == 1 && !numero.startsWith(u'G')
                   && !numero.startsWith(u'P')) {
            minhasCaixas.insert(numero, novas.constFirst());
        }
        if (novas.isEmpty() && !linha.contains(QStringLiteral("estornadas"))
            && !linha.contains(QStringLiteral("retorno")) && op.mensagens > antes)
            linha.insert(QStringLiteral("erro"), op.ultimaMensagem.left(200));
        reg.escreve(linha);
        QTest::qWait(o.pausa / 2 + int(sorte.bounded(quint32(o.pausa) + 1)));
    }
}

// One session of the station: the module on the connection, the list and the
// station opened, worked until the day ends or the connection is lost.
void sessao(QSqlDatabase& c, const Opcoes& o, Registro& reg, Pesagens& pesagens,
            QRandomGenerator& sorte, int& aberturas, const std::function<bool()>& acabou) {
    plant::ModuloNaConexao modulo(c);
    bool perdida = false;
    Operador op(reg, [&](TF_PesagemDesossaDetalhe& s) {
        trabalha(s, o, reg, op, pesagens, sorte, [&] {
            perdida = !conectado(c);
            return acabou() || perdida;
        });
    });
    struct Devolve {
        ui::DialogService* anterior;
        ~Devolve() { ui::setDialogService(anterior); }
    } devolve{ui::setDialogService(&op)};
    {
        production::TF_PesagemDesossa lista;
        lista.show();
        auto* linhas = lista.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"));
        const int i = linhas ? linhas->findData(o.linha) : -1;
        // Chosen as the operator chooses it, which reads the line's orders.
        if (i >= 0) {
            linhas->setCurrentIndex(i);
            emit linhas->activated(i);
        }
        if (lista.selecionaOrdem(o.ordem)) {
            ++aberturas;
            reg.escreve({{QStringLiteral("abre"), aberturas}});
            lista.AbreDetalhe();
        } else {
            reg.escreve({{QStringLiteral("erro"),
                          QStringLiteral("ordem %1 não listada na linha %2 (%3 linhas)")
                              .arg(o.ordem)
                              .arg(o.linha)
                              .arg(linhas ? linhas->count() : -1)}});
            QTest::qWait(1000);
        }
    }
    if (perdida)
        reg.escreve({{QStringLiteral("conexao_perdida"), true}});
}

int estacao(const Opcoes& o) {
    qputenv("ClientName", o.estacao.toUtf8());
    Registro reg(o.log);
    QRandomGenerator sorte(o.semente);
    const auto acabou = [&] {
        return reg.agora() >= qint64(o.segundos) * 1000;
    };
    reg.escreve({{QStringLiteral("inicio"), o.estacao}});
    int aberturas = 0;
    // The station's weighings carry its login (user= of the connection).
    const QString login = o.conninfo.section(QStringLiteral("user="), 1).section(u' ', 0, 0);
    Pesagens pesagens(login);
    while (!acabou()) {
        {
            QSqlDatabase c =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("estacao"));
            c.setConnectOptions(o.conninfo + QStringLiteral(" application_name=") + o.estacao);
            if (!c.open()) {
                reg.escreve({{QStringLiteral("sem_conexao"), c.lastError().text().left(200)}});
                QTest::qWait(1000);
                c = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("estacao"));
                continue;
            }
            try {
                sessao(c, o, reg, pesagens, sorte, aberturas, acabou);
            } catch (const std::exception& e) {
                // The server went away between two steps of opening: again.
                reg.escreve(
                    {{QStringLiteral("erro_sessao"), QString::fromUtf8(e.what()).left(200)}});
                QTest::qWait(1000);
            }
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("estacao"));
    }
    reg.escreve({{QStringLiteral("fim"), o.estacao}});
    return 0;
}

// Latency over time: one dot per confirmation (ms, log scale), the faults as
// red lines, the single-station median as a dashed line.
int grafico(const QStringList& logs, const QString& faltas, double base, const QString& png) {
    struct Ponto {
        double t;
        double lat;
    };
    std::vector<Ponto> pontos;
    std::vector<std::pair<double, QString>> marcas;
    for (const QString& caminho : logs) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
            if (o.contains(QStringLiteral("ids")) && o.contains(QStringLiteral("lat")))
                pontos.push_back({o.value(QStringLiteral("relogio")).toDouble(),
                                  o.value(QStringLiteral("lat")).toDouble()});
        }
    }
    QFile f(faltas);
    if (f.open(QIODevice::ReadOnly)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList c = in.readLine().split(u' ');
            if (c.size() >= 2)
                marcas.push_back({c[0].toDouble(), c.mid(1).join(u' ')});
        }
    }
    // Times are the wall clock in ms: seconds from the first event.
    double inicio = std::numeric_limits<double>::max();
    for (const Ponto& p : pontos)
        inicio = std::min(inicio, p.t);
    for (const auto& m : marcas)
        inicio = std::min(inicio, m.first);
    for (Ponto& p : pontos)
        p.t = (p.t - inicio) / 1000.0;
    for (auto& m : marcas)
        m.first = (m.first - inicio) / 1000.0;
    double fim = 1;
    double maior = 10;
    for (const Ponto& p : pontos) {
        fim = std::max(fim, p.t);
        maior = std::max(maior, p.lat);
    }
    for (const auto& m : marcas)
        fim = std::max(fim, m.first);
    QImage img(1000, 500, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF area(70, 20, 900, 430);
    g.drawRect(area);
    const double topo = std::log10(maior * 1.2);
    const auto x = [&](double t) {
        return area.left() + t / fim * area.width();
    };
    const auto y = [&](double ms) {
        return area.bottom() - std::log10(std::max(ms, 1.0)) / topo * area.height();
    };
    for (double ms : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
        if (ms > maior * 1.2)
            break;
        g.setPen(QPen(Qt::lightGray));
        g.drawLine(QPointF(area.left(), y(ms)), QPointF(area.right(), y(ms)));
        g.setPen(Qt::black);
        g.drawText(QPointF(5, y(ms) + 4), QStringLiteral("%1 ms").arg(ms));
    }
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(30, 90, 200, 120));
    for (const Ponto& p : pontos)
        g.drawEllipse(QPointF(x(p.t), y(p.lat)), 2, 2);
    g.setPen(QPen(Qt::darkGreen, 1, Qt::DashLine));
    g.drawLine(QPointF(area.left(), y(base)), QPointF(area.right(), y(base)));
    g.setPen(QPen(Qt::red, 1));
    // Faults close together get their names on lines of their own.
    int linha = 0;
    for (const auto& [t, nome] : marcas) {
        g.drawLine(QPointF(x(t), area.top()), QPointF(x(t), area.bottom()));
        g.drawText(QPointF(x(t) + 3, area.top() + 12 + 14 * (linha++ % 5)), nome);
    }
    g.setPen(Qt::black);
    g.drawText(QPointF(area.left(), area.bottom() + 35),
               QStringLiteral("segundos do dia simulado; latência de confirmação (escala log); "
                              "tracejado: mediana de uma estação só"));
    g.end();
    return img.save(png) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString comando = args.value(1);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("conninfo"), QString(), QStringLiteral("c")},
                  {QStringLiteral("station"), QString(), QStringLiteral("s")},
                  {QStringLiteral("order"), QString(), QStringLiteral("o")},
                  {QStringLiteral("line"), QString(), QStringLiteral("l")},
                  {QStringLiteral("seconds"), QString(), QStringLiteral("n")},
                  {QStringLiteral("seed"), QString(), QStringLiteral("n")},
                  {QStringLiteral("log"), QString(), QStringLiteral("f")},
                  {QStringLiteral("boxes"), QString(), QStringLiteral("f")},
                  {QStringLiteral("grouped-lot"), QString(), QStringLiteral("label")},
                  {QStringLiteral("pace"), QString(), QStringLiteral("ms")},
                  QCommandLineOption(QStringLiteral("scale")),
                  QCommandLineOption(QStringLiteral("returns")),
                  QCommandLineOption(QStringLiteral("confirm-by-hand")),
                  {QStringLiteral("faults"), QString(), QStringLiteral("f")},
                  {QStringLiteral("orders"), QString(), QStringLiteral("id:line,...")},
                  {QStringLiteral("scale-port"), QString(), QStringLiteral("port")},
                  {QStringLiteral("reader-link"), QString(), QStringLiteral("path")},
                  {QStringLiteral("replay"), QString(), QStringLiteral("log")},
                  {QStringLiteral("audit"), QString(), QStringLiteral("f")},
                  {QStringLiteral("stations"), QString(), QStringLiteral("n")},
                  QCommandLineOption(QStringLiteral("lose-connections")),
                  {QStringLiteral("baseline"), QString(), QStringLiteral("ms")},
                  {QStringLiteral("out"), QString(), QStringLiteral("f")}});
    p.process(args.mid(0, 1) + args.mid(2));
    if (comando == u"station") {
        Opcoes o;
        o.conninfo = p.value(QStringLiteral("conninfo"));
        o.estacao = p.value(QStringLiteral("station"));
        o.ordem = p.value(QStringLiteral("order")).toLongLong();
        o.linha = p.value(QStringLiteral("line")).toInt();
        o.segundos = p.value(QStringLiteral("seconds")).toInt();
        o.semente = p.value(QStringLiteral("seed")).toUInt();
        o.log = p.value(QStringLiteral("log"));
        if (p.isSet(QStringLiteral("boxes"))) {
            QFile f(p.value(QStringLiteral("boxes")));
            if (f.open(QIODevice::ReadOnly))
                o.caixas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        o.lote = p.value(QStringLiteral("grouped-lot"));
        o.balanca = p.isSet(QStringLiteral("scale"));
        o.retornos = p.isSet(QStringLiteral("returns"));
        o.automatica = !p.isSet(QStringLiteral("confirm-by-hand"));
        if (p.isSet(QStringLiteral("pace")))
            o.pausa = std::max(0, p.value(QStringLiteral("pace")).toInt());
        if (o.conninfo.isEmpty() || o.estacao.isEmpty() || o.ordem == 0 || o.log.isEmpty()) {
            std::fputs("desossa-plant station: --conninfo, --station, --order and --log are "
                       "needed\n",
                       stderr);
            return 2;
        }
        return estacao(o);
    }
    if (comando == u"chaos") {
        plant::OpcoesCaos o;
        o.conninfo = p.value(QStringLiteral("conninfo"));
        o.estacao = p.value(QStringLiteral("station"));
        for (const QString& par : p.value(QStringLiteral("orders")).split(u',', Qt::SkipEmptyParts))
            o.ordens.append({par.section(u':', 0, 0).toLongLong(), par.section(u':', 1).toInt()});
        o.segundos = p.value(QStringLiteral("seconds")).toInt();
        o.semente = p.value(QStringLiteral("seed")).toUInt();
        o.log = p.value(QStringLiteral("log"));
        if (p.isSet(QStringLiteral("pace")))
            o.pausa = std::max(0, p.value(QStringLiteral("pace")).toInt());
        o.portaBalanca = quint16(p.value(QStringLiteral("scale-port")).toUInt());
        o.linkLeitor = p.value(QStringLiteral("reader-link"));
        o.faltas = p.isSet(QStringLiteral("lose-connections"));
        o.replay = p.value(QStringLiteral("replay"));
        if (o.conninfo.isEmpty() || o.estacao.isEmpty() || o.log.isEmpty()
            || (o.ordens.isEmpty() && o.replay.isEmpty()) || o.segundos <= 0) {
            std::fputs("desossa-plant chaos: --conninfo, --station, --orders (or --replay), "
                       "--seconds and --log are needed\n",
                       stderr);
            return 2;
        }
        return plant::estacaoCaotica(o);
    }
    if (comando == u"chaos-report") {
        plant::OpcoesRelatorio o;
        o.pasta = p.value(QStringLiteral("out"));
        o.auditoria = p.value(QStringLiteral("audit"));
        o.semente = p.value(QStringLiteral("seed")).toUInt();
        o.estacoes = p.value(QStringLiteral("stations")).toInt();
        o.logs = p.positionalArguments();
        if (o.pasta.isEmpty() || o.logs.isEmpty()) {
            std::fputs("desossa-plant chaos-report: --out and the logs are needed\n", stderr);
            return 2;
        }
        return plant::relatorioDoCaos(o);
    }
    if (comando == u"chart")
        return grafico(p.positionalArguments(), p.value(QStringLiteral("faults")),
                       p.value(QStringLiteral("baseline")).toDouble(),
                       p.value(QStringLiteral("out")));
    std::fputs("usage: desossa-plant station|chaos|chaos-report|chart ...\n", stderr);
    return 2;
}
