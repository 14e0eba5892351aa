/*
 * Drives a deboning weighing station as an erratic operator and checks what each station step
 * leaves in the database. The entry function connects, picks a random or recorded source of steps,
 * installs the operator as the dialog service and keeps opening connections until the session
 * ends. Station steps are logged, carried out, given a pause, and then judged by comparing the
 * weighings before and after. Windows and messages opened meanwhile come back into the same
 * operator object and add their findings to the running step through a shared pointer. A lost
 * connection ends the inner loops, and the outer loop opens a new one.
 */
#include "Caos.h"

#include "Expectativa.h"
#include "Fatos.h"
#include "Fonte.h"
#include "Maos.h"
#include "ModuloNaConexao.h"
#include "Perifericos.h"
#include "ProxyPg.h"
#include "Registro.h"

#include "production/TF_PesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DialogService.h"
#include "ui/common/TNumEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <libpq-fe.h>

#include <functional>

namespace desossa::plant {

namespace {

using production::TF_PesagemDesossaDetalhe;

// Events of one of the station's widgets the operator takes in, counted:
// "Peso Confirmado!" each time it appears (taken down again at once, so the
// next one is seen too), the keys typed into the weight box (a keyboard-wedge
// reader's included, as against what the station writes there).
class Contador : public QObject {
public:
    // A null widget is accepted: no filter is installed and the count stays at zero, so a station
    // without that widget gives no events instead of a crash.
    Contador(QWidget* alvo, std::function<bool(QEvent*)> conta)
        : m_alvo(alvo)
        , m_conta(std::move(conta)) {
        if (m_alvo)
            m_alvo->installEventFilter(this);
    }
    ~Contador() override {
        if (m_alvo)
            m_alvo->removeEventFilter(this);
    }
    int vezes() const { return m_vezes; }

    static bool aparece(QEvent* e) { return e->type() == QEvent::Show; }
    // Digits, point and comma count; Enter, Backspace and other keys do not. Text set by the
    // program sends no key press, which is what separates a typed weight from one the station
    // wrote.
    static bool digitoDoPeso(QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString texto = static_cast<QKeyEvent*>(e)->text();
        return !texto.isEmpty()
               && (texto.at(0).isDigit() || texto.at(0) == u'.' || texto.at(0) == u',');
    }

protected:
    // Counts and lets the event through by returning false, so the widget behaves as if nobody
    // were watching.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_alvo && m_conta(e)) {
            ++m_vezes;
            // The filter runs before the widget has handled its Show event, so hiding waits for
            // the next turn of the event loop. Without the hide, a label that stays visible would
            // send no second Show and later confirmations would go uncounted.
            if (e->type() == QEvent::Show)
                QTimer::singleShot(0, m_alvo, [w = m_alvo] {
                    if (w)
                        w->hide();
                });
        }
        return false;
    }

private:
    // A QPointer turns null when the station destroys the widget, which both the destructor and
    // the deferred hide test before touching it.
    QPointer<QWidget> m_alvo;
    std::function<bool(QEvent*)> m_conta;
    int m_vezes = 0;
};

// The module's message windows, answered as messages are (as against the
// windows the operator works in).
bool janelaDeMensagem(const ui::DialogRequest& r) {
    static const QStringList classes = {QStringLiteral("TF_Mensagem"),
                                        QStringLiteral("TF_MensagemPadrao"),
                                        QStringLiteral("TF_Erro"),
                                        QStringLiteral("TF_MensagensPesagemDesossa"),
                                        QStringLiteral("TF_ImpressaoEtiquetasMensagem"),
                                        QStringLiteral("MessageBox")};
    return classes.contains(r.window);
}

// A refusal or an error, as against a question, a notice or a working window.
bool recusa(const ui::DialogRequest& r) {
    // The kind decides first, then the window name. The label printing message and the plain
    // MessageBox are therefore refusals just when they come as Warning or Error.
    if (r.kind == ui::DialogKind::Warning || r.kind == ui::DialogKind::Error)
        return true;
    return r.window == u"TF_Mensagem" || r.window == u"TF_MensagemPadrao" || r.window == u"TF_Erro"
           || r.window == u"TF_MensagensPesagemDesossa";
}

// What a station's run shares: its options and log, whether its time is up,
// and the connection the station works on now (through the proxy that can
// lose it).
class Sessao {
public:
    // Options and log are held by reference, so both must outlive the session.
    Sessao(const OpcoesCaos& o, Registro& registro)
        : m_o(o)
        , m_registro(registro) {}
    const OpcoesCaos& opcoes() const { return m_o; }
    Registro& registro() { return m_registro; }
    // The log's clock runs in milliseconds and the limit is in seconds: 60 seconds end the session
    // at 60000. The cast comes before the multiplication so that a long run does not overflow an
    // int.
    bool acabou() const { return m_acabou || m_registro.agora() >= qint64(m_o.segundos) * 1000; }
    void encerra() { m_acabou = true; }
    void conexao(QSqlDatabase* c) { m_conexao = c; }
    // The server or the proxy ended the station's connection.
    bool perdida() const {
        // isOpen tells what Qt believes and stays true after the server drops the link, so the
        // libpq status is asked as well. That status turns bad once libpq has noticed the failure,
        // usually on its next use of the socket.
        if (!m_conexao || !m_conexao->isOpen())
            return true;
        const QVariant h = m_conexao->driver()->handle();
        // The driver's handle is a QVariant that holds a PGconn pointer, so its data is a pointer
        // to that pointer. This holds for the PostgreSQL driver, the one trabalhaNaConexao opens.
        auto* pg = h.isValid() ? *static_cast<PGconn* const*>(h.data()) : nullptr;
        return !pg || PQstatus(pg) == CONNECTION_BAD;
    }

private:
    const OpcoesCaos& m_o;
    Registro& m_registro;
    // Not owned. trabalhaNaConexao sets it while its database object lives and clears it before
    // closing; null counts as lost.
    QSqlDatabase* m_conexao = nullptr;
    bool m_acabou = false;
};

// The erratic operator: answers every window the station opens by working in
// it, and works the station itself step after step. Every step is logged
// before it is taken, with the context it was taken in, so it can be played
// again; every station step's outcome is held against the expectation.
class OperadorCaotico final : public ui::DialogService {
public:
    OperadorCaotico(Sessao& sessao, Fonte& fonte, Fatos& fatos, Expectativa& expectativa,
                    BalancaDoOperador& balanca, LeitorSerial& leitor, ProxyPg* proxy)
        : m_s(sessao)
        , m_fonte(fonte)
        , m_fatos(fatos)
        , m_expectativa(expectativa)
        , m_leitor(leitor)
        , m_proxy(proxy)
        , m_maos(leitor, balanca, proxy) {}

    int passos() const { return m_n; }
    int anomalias() const { return m_anomalias; }
    // Marks the next station step as the first after an opening, whose result is logged as
    // uncertain.
    void reaberta() { m_reaberta = true; }

    // Shows the box without running its own event loop, because responde supplies the steps and
    // the answer. No button is pressed on the box: the chosen value is returned and the box goes
    // away with the scope.
    ui::DialogButton message(const ui::DialogRequest& r) override {
        observa(r);
        QMessageBox caixa(QMessageBox::NoIcon, r.caption, r.text);
        // A real box takes the focus from the station, as it does on the floor.
        caixa.setModal(false);
        caixa.show();
        caixa.activateWindow();
        const int botao = responde(r, caixa, nullptr);
        return ui::DialogButton(botao);
    }

    // Splits three ways: the weighing station runs its whole working loop here, message windows
    // get one answer, and other windows are worked until they close. The call returns after that
    // work is over, as a modal exec would.
    int exec(QDialog& janela, const ui::DialogRequest& r) override {
        if (auto* estacao = qobject_cast<TF_PesagemDesossaDetalhe*>(&janela)) {
            janela.show();
            trabalhaNaEstacao(*estacao);
            if (janela.isVisible())
                janela.close();
            return QDialog::Rejected;
        }
        // Clears a result left from an earlier use of the same dialog, since result() is what the
        // caller receives below.
        janela.setResult(0);
        janela.show();
        janela.activateWindow();
        // Gives the window up to 500 ms to become active so that keys reach it. Work goes on even
        // if it does not, hence the unused result.
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(&janela, 500);
        if (janelaDeMensagem(r)) {
            observa(r);
            const int botao = responde(r, janela, &janela);
            // When the button press did not close the window, it is closed here with Ok and Yes as
            // accepted and anything else as rejected, so the caller is not left with an open
            // message.
            if (janela.isVisible())
                janela.done(botao == ui::Ok || botao == ui::Yes ? QDialog::Accepted
                                                                : QDialog::Rejected);
            return janela.result();
        }
        return trabalhaNaJanela(janela);
    }

    // Takes one opening step, chooses the line and the order in the list, then opens the detail.
    // With no step left the whole session ends, not just this opening.
    void abre(production::TF_PesagemDesossa& lista) {
        const Contexto c(Contexto::Tipo::Abertura);
        const std::optional<QJsonObject> p = m_fonte.proximo(c);
        if (!p) {
            m_s.encerra();
            return;
        }
        registra(c, *p);
        const qlonglong ordem = p->value(QStringLiteral("ordem")).toVariant().toLongLong();
        const int linha = p->value(QStringLiteral("linha")).toInt();
        auto* linhas = lista.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"));
        const int i = linhas ? linhas->findData(linha) : -1;
        if (i >= 0 && i != linhas->currentIndex()) {
            linhas->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it
            // is emitted by hand for the list to react as to a real selection.
            emit linhas->activated(i);
        }
        if (!lista.selecionaOrdem(ordem)) {
            m_s.registro().escreve(
                {{QStringLiteral("erro"),
                  QStringLiteral("ordem %1 não listada na linha %2").arg(ordem).arg(linha)}});
            // The caller loops straight back into abre, so this wait keeps a run of unlisted
            // orders from spinning.
            QTest::qWait(300);
            return;
        }
        m_reaberta = true;
        lista.AbreDetalhe();
    }

private:
    // --- The station --------------------------------------------------------
    void trabalhaNaEstacao(TF_PesagemDesossaDetalhe& estacao) {
        Contador vista(estacao.findChild<QWidget*>(QStringLiteral("Label28")), Contador::aparece);
        Contador peso(estacao.findChild<QWidget*>(QStringLiteral("Edit2")), Contador::digitoDoPeso);
        // Weighings already there become the baseline, so the first step is not charged with them.
        // If they cannot be read, the previous baseline stays.
        if (auto vistas = m_fatos.pesagens())
            m_vistas = *vistas;
        int naSolta = 0;
        while (estacao.isVisible() && !m_s.acabou()) {
            if (m_s.perdida()) {
                m_s.registro().escreve({{QStringLiteral("conexao_perdida"), true}});
                break;
            }
            // A window the station keeps open beside it (the labels of a
            // hook rack's pieces) is worked too, or left for the station.
            QWidget* solta = janelaSolta(estacao);
            Contexto c(Contexto::Tipo::Estacao);
            if (solta) {
                c = Contexto(Contexto::Tipo::Janela, classeDe(*solta));
                c.solta = true;
                c.passosNaJanela = naSolta;
            }
            std::optional<QJsonObject> p = m_fonte.proximo(c);
            // The step "volta" means leaving the loose window alone. It is not carried out or
            // numbered; a second step is drawn at once in the station's own context and takes its
            // place.
            if (p && solta && p->value(QStringLiteral("acao")).toString() == u"volta") {
                c = Contexto(Contexto::Tipo::Estacao);
                solta = nullptr;
                p = m_fonte.proximo(c);
            }
            if (!p) {
                m_s.encerra();
                break;
            }
            // Counts steps in a row inside the loose window, which the source sees as
            // passosNaJanela: 0, 1, 2 and so on. One step on the station sets it back to 0.
            naSolta = solta ? naSolta + 1 : 0;
            passoNaEstacao(estacao, solta ? *solta : static_cast<QWidget&>(estacao), c, *p, vista,
                           peso);
        }
    }

    static QString classeDe(const QWidget& janela) {
        // Drops the namespaces from the Qt class name: "production::TF_X" has "TF_X" as its last
        // section after a colon.
        return QString::fromLatin1(janela.metaObject()->className()).section(u':', -1);
    }

    // A window of the station shown beside it, not modal.
    static QWidget* janelaSolta(TF_PesagemDesossaDetalhe& estacao) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &estacao && w->isVisible() && !w->isModal() && w->parentWidget() == &estacao)
                return w;
        return nullptr;
    }

    // Runs one step in a fixed order: log it, note the state before, carry it out, wait, note the
    // state after, then judge. The state before must be read ahead of executa, or the step's own
    // effects would be taken as already there.
    void passoNaEstacao(TF_PesagemDesossaDetalhe& estacao, QWidget& onde, const Contexto& contexto,
                        const QJsonObject& p, const Contador& vista, const Contador& peso) {
        FatosDoPasso f;
        f.n = registra(contexto, p);
        f.reaberta = std::exchange(m_reaberta, false);
        f.pecas = pecasPorConfirmacao(estacao);
        classifica(p, f);
        // The same product or lot typed again changes nothing.
        const QString alvo = p.value(QStringLiteral("alvo")).toString();
        // Compared before the step runs, because afterwards the field would hold the new text and
        // every entry would look like a repeat. Surrounding blanks are ignored on both sides.
        if (p.value(QStringLiteral("acao")).toString() == u"digita"
            && (alvo == u"Edit3" || alvo == u"Edit4")) {
            const QLineEdit* campo = estacao.findChild<QLineEdit*>(alvo);
            if (campo
                && campo->text().trimmed() == p.value(QStringLiteral("texto")).toString().trimmed())
                f.mudaSujeito = false;
        }
        if (&onde != &estacao
            && (p.value(QStringLiteral("acao")).toString() == u"digita" || !f.codigos.isEmpty()))
            f.codigoEmJanela = true;
        // The highest box number before the step later tells a box created by the step from one
        // that existed.
        const qint64 maiorCaixa = m_fatos.maiorCaixa();
        // The counters run for as long as the station is open, so the step's share is the
        // difference between two readings.
        const int confirmacoes = vista.vezes();
        const int teclas = peso.vezes();
        m_leitor.esvaziaSeFechado();
        const int cortes = m_proxy ? m_proxy->cortes() : 0;

        // From here until it is cleared, message, exec and the functions they call write into this
        // local record. The pointer must be null again before the function returns, since the
        // record lives on its stack.
        m_atual = &f;
        onde.activateWindow();
        m_maos.executa(p, onde);
        // Typed into another field of the station, a wedge code is no reading.
        if (&onde == &estacao && p.value(QStringLiteral("acao")).toString() == u"cunha"
            && m_maos.alvoDaCunha() != u"Edit6")
            f.codigos.clear();
        // A replay may go faster than the day did.
        const int pausa = p.value(QStringLiteral("pausa")).toInt();
        // The wait also processes events, so windows that open late still count for this step. In
        // a replay the shorter pause wins: 800 recorded with an option of 100 waits 100.
        QTest::qWait(m_s.opcoes().replay.isEmpty() ? pausa : std::min(pausa, m_s.opcoes().pausa));
        m_atual = nullptr;

        f.confirmacoes = vista.vezes() - confirmacoes;
        // The quantity may have been typed in the step itself.
        f.pecas = std::max(f.pecas, pecasPorConfirmacao(estacao));
        f.pesoDigitado = peso.vezes() != teclas;
        // A cut during the step or a dead connection leaves it open whether the last commit
        // arrived, so the expectation gets the step marked as uncertain.
        f.incerto = (m_proxy && m_proxy->cortes() != cortes) || m_s.perdida();
        apura(f, maiorCaixa);
        if (!f.novas.isEmpty()) {
            QStringList lidos;
            for (const auto& c : f.codigos)
                lidos << c.texto;
            // The source is told which codes were read once a weighing came of them; a step
            // without new weighings does not report.
            m_fonte.pesou(lidos);
        }
        const QList<Anomalia> achadas = m_expectativa.avalia(f);
        m_anomalias += int(achadas.size());
        registraFim(f, achadas);
    }

    // What the step showed and left, and what the plant would call wrong.
    void registraFim(const FatosDoPasso& f, const QList<Anomalia>& achadas) {
        QJsonObject fim{{QStringLiteral("fim"), f.n}};
        if (!f.recusas.isEmpty())
            fim.insert(QStringLiteral("viu"), QJsonArray::fromStringList(f.recusas));
        if (f.confirmacoes)
            fim.insert(QStringLiteral("confirmado"), f.confirmacoes);
        QJsonArray novas;
        for (const auto& n : f.novas)
            novas.append(QJsonObject{{QStringLiteral("id"), n.id},
                                     {QStringLiteral("caixa"), n.caixa},
                                     {QStringLiteral("forma"), QString(n.forma)},
                                     {QStringLiteral("peso"), n.peso},
                                     {QStringLiteral("etiqueta"), n.etiqueta}});
        if (!novas.isEmpty())
            fim.insert(QStringLiteral("novas"), novas);
        QJsonArray estornadas;
        for (const auto& e : f.estornadas)
            estornadas.append(e.id);
        if (!estornadas.isEmpty())
            fim.insert(QStringLiteral("estornadas"), estornadas);
        if (f.incerto || f.reaberta)
            fim.insert(QStringLiteral("incerto"), true);
        QJsonArray a;
        for (const Anomalia& x : achadas)
            a.append(
                QJsonObject{{QStringLiteral("tipo"), x.tipo}, {QStringLiteral("texto"), x.texto}});
        if (!a.isEmpty())
            fim.insert(QStringLiteral("anomalias"), a);
        m_s.registro().escreve(fim);
    }

    // The weighings the step left behind: new ones, and those a reversal took.
    void apura(FatosDoPasso& f, qint64 maiorCaixa) {
        const std::optional<QMap<qint64, FatosDoPasso::Pesagem>> agora = m_fatos.pesagens();
        // With no reading the step is uncertain and the old baseline is kept, so whatever it
        // recorded shows up as new in the next step that can be read.
        if (!agora) {
            f.incerto = true;
            return;
        }
        for (auto it = agora->cbegin(); it != agora->cend(); ++it)
            if (!m_vistas.contains(it.key())) {
                FatosDoPasso::Pesagem p = it.value();
                // With 500 as the highest box before the step, a weighing in box 501 opened a new
                // box and one in box 480 went into an existing one.
                p.caixaNova = p.caixa > maiorCaixa;
                f.novas << p;
            }
        for (auto it = m_vistas.cbegin(); it != m_vistas.cend(); ++it)
            if (!agora->contains(it.key())) {
                FatosDoPasso::Estornada e;
                e.id = it.key();
                e.caixa = it.value().caixa;
                // Box 0 stands for no box, so the stock is not asked about it.
                e.caixaEmEstoque = e.caixa != 0 && m_fatos.emEstoque(e.caixa);
                for (qint64 q : m_expectativa.quarteiosDe(e.id))
                    if (m_fatos.emEstoque(q))
                        e.quarteiosVivos << q;
                f.estornadas << e;
            }
        // A quarter comes only with a weighing.
        if (!f.novas.isEmpty())
            f.quarteiosNovos = m_fatos.quarteiosDepoisDe(maiorCaixa);
        // Boxes of a container that are still in stock after the step are noted, so the
        // expectation can compare them with what the code held when it was read.
        for (auto& c : f.codigos)
            if (c.tipo == FatosDoPasso::Codigo::Tipo::Container)
                for (qint64 caixa : std::as_const(c.caixas))
                    if (m_fatos.emEstoque(caixa))
                        c.emEstoqueDepois.insert(caixa);
        // Replaced last, because the loops above still need the old set to find reversals.
        m_vistas = *agora;
    }

    // Pieces one confirmation may stand for: at least 1, and the largest of the visible manual
    // quantity and the hook rack's number when the rack is ticked. A quantity of 4 with a rack of
    // 10 gives 10; a quantity of 0 gives 1.
    static double pecasPorConfirmacao(QWidget& estacao) {
        double pecas = 1;
        auto* quantidade = estacao.findChild<ui::TNumEdit*>(QStringLiteral("nEdtQtdManual"));
        if (quantidade && quantidade->isVisible())
            pecas = std::max(pecas, quantidade->Value());
        auto* gancheira = estacao.findChild<QCheckBox*>(QStringLiteral("cbGancheira"));
        auto* pecasGancheira = estacao.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"));
        if (gancheira && gancheira->isChecked() && pecasGancheira)
            pecas = std::max(pecas, double(pecasGancheira->value()));
        return pecas;
    }

    // What the step gives the operator's subject: a typed weight, a piece on
    // the scale, a change of mode, order, product or lot, a reversal, codes.
    void classifica(const QJsonObject& p, FatosDoPasso& f) {
        const QString acao = p.value(QStringLiteral("acao")).toString();
        const QString alvo = p.value(QStringLiteral("alvo")).toString();
        if (acao == u"balanca")
            f.pecaNaBalanca = p.value(QStringLiteral("tipo")).toString() == u"peca";
        // Reader noise of the kind "balanca" also brings a piece to the scale, so the step counts
        // as one even though its action is a reading.
        if (acao == u"leitor" && p.value(QStringLiteral("ruido")).toString() == u"balanca")
            f.pecaNaBalanca = true;
        // Another mode, order, product or lot is another weighing (a species,
        // typification or quality chosen is not).
        if (acao == u"modo" || (acao == u"escolhe" && alvo == u"cmbOrdemProducao")
            || (acao == u"digita" && (alvo == u"Edit3" || alvo == u"Edit4")))
            f.mudaSujeito = true;
        const QString tecla = p.value(QStringLiteral("tecla")).toString();
        if (acao == u"tecla" && tecla == u"F10")
            f.estorno = true;
        if (acao == u"leitor" || acao == u"cunha") {
            for (const QString& c : Maos::codigos(p))
                f.codigos << m_fatos.codigo(c);
            // A code without its end waits in the reader for the next one.
            f.codigoIncerto = std::exchange(m_fimDeLinhaPendente, false);
            if (acao == u"leitor" && p.value(QStringLiteral("ruido")).toString() == u"lf") {
                f.codigoIncerto = true;
                m_fimDeLinhaPendente = true;
            }
        }
    }

    // --- Windows and messages ---------------------------------------------
    int trabalhaNaJanela(QDialog& janela) {
        Contexto c(Contexto::Tipo::Janela, classeDe(janela));
        // Null when the window opened outside a station step, for example while the station was
        // being opened; then there is no record to add to.
        if (m_atual)
            ++m_atual->janelas;
        while (janela.isVisible()) {
            // A window that keeps the operator in (it wants what the operator
            // never gives) is left the hard way.
            if (c.passosNaJanela >= 300) {
                m_s.registro().escreve({{QStringLiteral("janela_presa"), c.janela}});
                janela.done(QDialog::Rejected);
                break;
            }
            if (m_s.acabou() || m_s.perdida()) {
                janela.reject();
                break;
            }
            const std::optional<QJsonObject> p = m_fonte.proximo(c);
            if (!p) {
                janela.reject();
                break;
            }
            registra(c, *p);
            if (m_atual
                && (p->value(QStringLiteral("acao")).toString() == u"leitor"
                    || p->value(QStringLiteral("acao")).toString() == u"cunha"
                    || p->value(QStringLiteral("acao")).toString() == u"digita"))
                m_atual->codigoEmJanela = true;
            janela.activateWindow();
            m_maos.executa(*p, janela);
            ++c.passosNaJanela;
        }
        return janela.result();
    }

    // A message is read, the scale and the reader go on meanwhile, then a
    // button is pressed. A weighing recorded while a refusal is on screen is
    // noted against the step.
    int responde(const ui::DialogRequest& r, QWidget& ondeAge, QDialog* janela) {
        const bool eRecusa = recusa(r);
        // Filled just for a refusal during a station step, so a value here also means that m_atual
        // is set when the comparison below uses it.
        std::optional<QMap<qint64, FatosDoPasso::Pesagem>> antes;
        if (eRecusa && m_atual)
            antes = m_fatos.pesagens();
        Contexto c(Contexto::Tipo::Mensagem);
        c.botoes = r.buttons;
        c.padrao = r.defaultButton;
        int botao = r.defaultButton;
        for (int i = 0; i < 20; ++i) {
            const std::optional<QJsonObject> p = m_fonte.proximo(c);
            if (!p)
                break;
            registra(c, *p);
            if (p->value(QStringLiteral("acao")).toString() == u"responde") {
                botao = p->value(QStringLiteral("botao")).toInt();
                break;
            }
            if (m_atual
                && (p->value(QStringLiteral("acao")).toString() == u"leitor"
                    || p->value(QStringLiteral("acao")).toString() == u"cunha"))
                m_atual->codigoEmJanela = true;
            m_maos.executa(*p, ondeAge);
        }
        if (janela)
            pressiona(*janela, botao);
        if (antes) {
            // Read after the button was pressed, so a weighing triggered by dismissing the refusal
            // is included too.
            if (const auto depois = m_fatos.pesagens())
                for (auto it = depois->cbegin(); it != depois->cend(); ++it)
                    if (!antes->contains(it.key()))
                        m_atual->gravadasComRecusaNaTela << it.key();
        }
        return botao;
    }

    // The button of a module's own message window that answers as asked.
    static void pressiona(QDialog& janela, int botao) {
        const QList<QAbstractButton*> bs = Maos::botoes(janela);
        // Matches the start of the caption in lower case without the mnemonic sign: "&Sim" answers
        // Yes, and a single "n" finds No without depending on the accented letter.
        const QString procurado = botao == ui::Yes  ? QStringLiteral("sim")
                                  : botao == ui::No ? QStringLiteral("n")
                                                    : QString();
        for (QAbstractButton* b : bs) {
            const QString texto = b->text().remove(u'&').toLower();
            if (!procurado.isEmpty() && texto.startsWith(procurado)) {
                b->click();
                return;
            }
        }
        // For other answers, or when no caption matched, the key does it: Escape for Cancel and
        // No, Return for the rest. A window already gone gets no key.
        if (janela.isVisible())
            QTest::keyClick(&janela, botao == ui::Cancel || botao == ui::No ? Qt::Key_Escape
                                                                            : Qt::Key_Return);
    }

    void observa(const ui::DialogRequest& r) {
        const QString texto = r.text.simplified().left(300);
        if (m_atual)
            ++m_atual->janelas;
        m_s.registro().escreve(
            {{QStringLiteral("janela"), r.window}, {QStringLiteral("texto"), texto}});
        if (m_atual && recusa(r))
            m_atual->recusas << texto;
    }

    // --- Steps --------------------------------------------------------------
    int registra(const Contexto& c, QJsonObject p) {
        p.insert(QStringLiteral("n"), ++m_n);
        p.insert(QStringLiteral("ctx"), c.nome());
        m_s.registro().escreve(p);
        return m_n;
    }

    Sessao& m_s;
    Fonte& m_fonte;
    Fatos& m_fatos;
    Expectativa& m_expectativa;
    LeitorSerial& m_leitor;
    ProxyPg* m_proxy;
    Maos m_maos;
    // Record of the station step being carried out, null between steps; it points at a local of
    // passoNaEstacao.
    FatosDoPasso* m_atual = nullptr;
    QMap<qint64, FatosDoPasso::Pesagem> m_vistas;
    int m_n = 0;
    int m_anomalias = 0;
    bool m_reaberta = true;
    bool m_fimDeLinhaPendente = false; // a code sent without its end goes with the next
};

// The codes an operator may come across on the plant: its boxes (in stock or
// not, refused or unknown), hook racks, pallets, grouped lots, carcass labels.
Codigos codigosDaPlanta(Fatos& fatos) {
    Codigos c;
    // Boxes of product 1010 with an 11-digit number, neither cancelled nor shipped, and on no hook
    // rack or pallet.
    c.livres = fatos.codigosDaPlanta(
        QStringLiteral("SELECT le.numero_caixa FROM kaldo_pcp.lote_entrada le"
                       "  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
                       " WHERE p.codigo_produto = '1010' AND le.numero_caixa ~ '^[0-9]{11}$'"
                       "   AND coalesce(le.cancelado, 0) = 0 AND coalesce(le.expedido, 0) = 0"
                       "   AND le.id_gancheira IS NULL AND le.id_pallet IS NULL ORDER BY 1"));
    c.caixas =
        fatos.codigosDaPlanta(QStringLiteral("SELECT numero_caixa FROM kaldo_pcp.lote_entrada"
                                             " WHERE numero_caixa ~ '^[0-9]{11}$' ORDER BY 1"));
    c.conteiners = fatos.codigosDaPlanta(
        QStringLiteral("SELECT 'G' || id_gancheira FROM kaldo_pcp.gancheira"
                       " UNION ALL SELECT 'P' || id_pallet FROM kaldo_pcp.pallet ORDER BY 1"));
    // A lot code is a prefix, the id padded to nine digits and the product padded to eight: id 57
    // with product 1010 gives OP00000005700001010. Receipts use RP in the same layout.
    c.lotes = fatos.codigosDaPlanta(
        QStringLiteral("SELECT DISTINCT 'OP' || lpad(le.id_tabela_pcp::text, 9, '0')"
                       "       || lpad(p.codigo_produto, 8, '0')"
                       "  FROM kaldo_pcp.lote_entrada le"
                       "  JOIN kaldo_ven.produto p ON p.sequencial_produto = le.sequencial_produto"
                       " WHERE le.id_tabela_pcp IS NOT NULL AND le.desossa = 1 AND le.origem = 'P'"
                       " UNION SELECT DISTINCT 'RP' || lpad(i.id_recepcao_produto::text, 9, '0')"
                       "       || lpad(p.codigo_produto, 8, '0')"
                       "  FROM kaldo_ven.item_recepcao_produto i"
                       "  JOIN kaldo_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                       " ORDER BY 1"));
    // Two labels for each slaughter record: id 42 gives R4211 and R4221.
    c.carcacas = fatos.codigosDaPlanta(QStringLiteral(
        "SELECT 'R' || r.id_registro_abate || b || '1' FROM kaldo_pec.registro_abate r,"
        "       (VALUES ('1'), ('2')) s (b) ORDER BY 1"));
    c.lixo = {QStringLiteral("99999999999"),
              QStringLiteral("ABC"),
              QStringLiteral("0"),
              QStringLiteral("0001000100300"),
              QStringLiteral("R999999999999911"),
              QStringLiteral("G99999999999"),
              QStringLiteral("P999999"),
              QStringLiteral("OP99999999900001010")};
    return c;
}

// The station's connection: to the proxy when the server is reached by its
// Unix socket (so the operator's faults can lose it), else as given.
QString conninfoDaEstacao(const QString& conninfo, ProxyPg* proxy) {
    if (!proxy)
        return conninfo;
    QString c = conninfo;
    // The old address has to go before the proxy's is added: "host=/run/pg port=5433 dbname=x"
    // keeps "dbname=x" and gains the local host and the proxy's port. SSL and GSS encryption are
    // off, so the plain protocol passes through the proxy.
    c.remove(QRegularExpression(QStringLiteral("\\b(host|port|hostaddr)=\\S+")));
    return c.simplified()
           + QStringLiteral(" host=127.0.0.1 port=%1 sslmode=disable gssencmode=disable")
                 .arg(proxy->porta());
}

// PostgreSQL reads a host that starts with a slash as the socket's directory. "host=/run/pg"
// without a port gives "/run/pg/.s.PGSQL.5432"; a host name or address gives an empty string, and
// then no proxy is made.
QString socketDoServidor(const QString& conninfo) {
    const auto valor = [&](const char* chave) {
        const QRegularExpression re(QStringLiteral("\\b%1=(\\S+)").arg(QLatin1String(chave)));
        return re.match(conninfo).captured(1);
    };
    const QString host = valor("host");
    if (!host.startsWith(u'/'))
        return {};
    const QString porta = valor("port").isEmpty() ? QStringLiteral("5432") : valor("port");
    return host + QStringLiteral("/.s.PGSQL.") + porta;
}

} // namespace

namespace {

// The steps drawn from the seed, or read from the log to replay.
std::unique_ptr<Fonte> fonteDe(const OpcoesCaos& o, Fatos& fatos) {
    if (o.replay.isEmpty())
        return std::make_unique<FonteAleatoria>(o.semente, codigosDaPlanta(fatos), o.ordens,
                                                o.pausa, o.faltas);
    QString erro;
    const auto passos = FonteGravada::le(o.replay, &erro);
    if (!passos) {
        std::fprintf(stderr, "desossa-plant chaos: %s: %s\n", qPrintable(o.replay),
                     qPrintable(erro));
        return nullptr;
    }
    return std::make_unique<FonteGravada>(*passos);
}

// One connection of the station: the module on it, the list, the station
// opened again and again until the day ends or the connection is lost.
void trabalhaNaConexao(Sessao& sessao, OperadorCaotico& operador, const QString& conninfo) {
    {
        // The inner block ends this object's life before removeDatabase is called, because Qt
        // requires that no copy of the connection remains by then.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("caos"));
        c.setConnectOptions(conninfo + QStringLiteral(" application_name=")
                            + sessao.opcoes().estacao);
        if (!c.open()) {
            sessao.registro().escreve(
                {{QStringLiteral("sem_conexao"), c.lastError().text().left(200)}});
            // The caller tries again at once, so the wait spaces out attempts while the server is
            // away.
            QTest::qWait(500);
        } else {
            sessao.conexao(&c);
            try {
                // Module and list live inside the try block and are destroyed before the
                // connection is closed, also when an exception ends the work.
                ModuloNaConexao modulo(c);
                production::TF_PesagemDesossa lista;
                lista.show();
                while (!sessao.acabou() && !sessao.perdida()) {
                    operador.reaberta();
                    operador.abre(lista);
                }
            } catch (const std::exception& e) {
                // The server went away between two steps of opening: again.
                sessao.registro().escreve(
                    {{QStringLiteral("erro_sessao"), QString::fromUtf8(e.what()).left(200)}});
                QTest::qWait(300);
            }
            sessao.conexao(nullptr);
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("caos"));
}

} // namespace

// Returns 0 after a full run, 1 when the database cannot be reached or the scale's port is taken,
// and 2 when there is no source of steps.
int estacaoCaotica(const OpcoesCaos& o) {
    qputenv("ClientName", o.estacao.toUtf8());
    Registro registro(o.log);
    Sessao sessao(o, registro);
    Fatos fatos(o.conninfo, o.estacao);
    for (int i = 0; !fatos.conecta(); ++i) {
        // With 200 ms between attempts, this gives up after about ten seconds of waiting.
        if (i == 50) {
            std::fputs("desossa-plant chaos: the database cannot be reached\n", stderr);
            return 1;
        }
        QTest::qWait(200);
    }
    std::unique_ptr<Fonte> fonte = fonteDe(o, fatos);
    if (!fonte)
        return 2;
    BalancaDoOperador balanca;
    // Port 0 means the scale does not listen.
    if (o.portaBalanca && !balanca.escuta(o.portaBalanca)) {
        std::fprintf(stderr, "desossa-plant chaos: port %u is taken\n", unsigned(o.portaBalanca));
        return 1;
    }
    LeitorSerial leitor(o.linkLeitor.isEmpty() ? QStringLiteral("/dev/null") : o.linkLeitor);
    std::unique_ptr<ProxyPg> proxy;
    if (const QString socket = socketDoServidor(o.conninfo); !socket.isEmpty()) {
        proxy = std::make_unique<ProxyPg>(socket);
        // If the proxy does not start, the station connects directly and the run goes on without
        // cuts.
        if (!proxy->inicia())
            proxy.reset();
    }
    Expectativa expectativa;
    OperadorCaotico operador(sessao, *fonte, fatos, expectativa, balanca, leitor, proxy.get());
    // Puts the previous dialog service back on leaving the function. Declared after the operator,
    // it is destroyed first, so the service never points at a dead operator.
    struct Devolve {
        ui::DialogService* anterior;
        ~Devolve() { ui::setDialogService(anterior); }
    } devolve{ui::setDialogService(&operador)};

    registro.escreve({{QStringLiteral("inicio"), o.estacao},
                      {QStringLiteral("semente"), qint64(o.semente)},
                      {QStringLiteral("replay"), o.replay}});
    const QString conninfo = conninfoDaEstacao(o.conninfo, proxy.get());
    while (!sessao.acabou()) {
        trabalhaNaConexao(sessao, operador, conninfo);
        // The facts have their own connection, which the same outage may have hit, so they are
        // asked to connect again before the next round.
        fatos.conecta();
    }
    registro.escreve({{QStringLiteral("fim_da_estacao"), o.estacao},
                      {QStringLiteral("passos"), operador.passos()},
                      {QStringLiteral("anomalias"), operador.anomalias()},
                      {QStringLiteral("cortes"), proxy ? proxy->cortes() : 0},
                      {QStringLiteral("commits_cortados"), proxy ? proxy->commitsCortados() : 0}});
    return 0;
}

} // namespace desossa::plant
