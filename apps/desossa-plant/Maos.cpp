/*
 * Turns one step, a JSON object whose acao names the gesture, into real input on a window: Qt key
 * presses, clicks and selections, or bytes sent through the serial reader and the scale. executa
 * picks the branch and hands the longer gestures to methods of their own. Targets are looked up
 * afresh at each step, and a step whose named target is missing, hidden or disabled does nothing.
 * Indexes from a step are wrapped by the number of candidates, so a step still lands on something
 * when the window's contents differ. The serial reader, the keyboard wedge and codigos share one
 * encoding of a code and its noise.
 */
#include "Maos.h"

#include "Perifericos.h"
#include "ProxyPg.h"

#include "ui/common/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace desossa::plant {

namespace {

// F1 to F12 are computed from the number, so "F5" gives Key_F1 + 4. A bare "F", "F13" or any name
// outside the table ends as Key_unknown, which digita takes to mean that no closing key is wanted.
Qt::Key teclaDe(const QString& nome) {
    static const QHash<QString, Qt::Key> teclas = {
        {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("E"), Qt::Key_E},
        {QStringLiteral("Backspace"), Qt::Key_Backspace}};
    if (nome.startsWith(u'F') && nome.size() > 1) {
        bool ok = false;
        const int n = nome.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12)
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    return teclas.value(nome, Qt::Key_unknown);
}

// Looks for each name as a substring, so "ctrl+shift" sets both modifiers whatever the separator,
// and an empty string sets none.
Qt::KeyboardModifiers modsDe(const QString& mods) {
    Qt::KeyboardModifiers m;
    if (mods.contains(u"alt"))
        m |= Qt::AltModifier;
    if (mods.contains(u"ctrl"))
        m |= Qt::ControlModifier;
    if (mods.contains(u"shift"))
        m |= Qt::ShiftModifier;
    return m;
}

// The bytes of a code as a serial reader sends it (codes end with CR).
QList<QByteArray> bytesDoLeitor(const QJsonObject& p) {
    // Each element of the returned list is one separate send. A ruido not listed here, such as
    // "balanca", which executa deals with, gives the plain code and CR.
    const QByteArray c = p.value(QStringLiteral("codigo")).toString().toLatin1();
    const QString ruido = p.value(QStringLiteral("ruido")).toString();
    if (ruido == u"nul")
        return {c + QByteArray(3, '\0') + '\r'};
    if (ruido == u"espacos")
        return {"  " + c + " \r"};
    if (ruido == u"crlf")
        return {c + "\r\n"};
    if (ruido == u"lf")
        return {c + "\n"};
    if (ruido == u"dobro")
        return {c + '\r' + c + '\r'};
    // A code "G123" goes out as "G1" and then "23" with the CR, so the receiver has to put the
    // halves together.
    if (ruido == u"partido")
        return {c.left(c.size() / 2), c.mid(c.size() / 2) + '\r'};
    if (ruido == u"outro")
        return {c + '\r' + p.value(QStringLiteral("segundo")).toString().toLatin1() + '\r'};
    return {c + '\r'};
}

// Accepts null and answers false, so callers can pass the result of a findChild or a failed cast
// directly. Qt counts a widget as visible or enabled only if its parents are too.
bool visivelEHabilitado(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// What the operator does not touch: it ends every process of the operator's
// program (this one and the other stations').
bool proibido(const QObject* o) {
    return o->objectName() == u"btnLogoff";
}

} // namespace

// Gives the codes a step carries once its noise is taken away. "dobro" yields the same code twice,
// as duplicates are kept.
QStringList Maos::codigos(const QJsonObject& p) {
    QStringList r;
    const QList<QByteArray> partes = bytesDoLeitor(p);
    // Joining first makes a code sent in halves whole again. With "crlf" the split leaves a lone
    // LF, which trimming empties and the check below drops.
    for (const QByteArray& linha : partes.join().split('\r')) {
        const QString codigo = QString::fromLatin1(linha).remove(u'\0').trimmed();
        if (!codigo.isEmpty())
            r << codigo;
    }
    return r;
}

// findChildren also goes down into dialogs parented to this window, so the window() test keeps
// only the buttons that belong to this one.
QList<QAbstractButton*> Maos::botoes(QWidget& janela) {
    QList<QAbstractButton*> r;
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        if (visivelEHabilitado(b) && !proibido(b) && b->window() == &janela)
            r << b;
    return r;
}

QList<QLineEdit*> Maos::campos(QWidget& janela) {
    QList<QLineEdit*> r;
    for (QLineEdit* e : janela.findChildren<QLineEdit*>())
        if (visivelEHabilitado(e) && !e->isReadOnly() && e->window() == &janela)
            r << e;
    return r;
}

// proxy may be null; "corta" steps then have no effect.
Maos::Maos(LeitorSerial& leitor, BalancaDoOperador& balanca, ProxyPg* proxy)
    : m_leitor(leitor)
    , m_balanca(balanca)
    , m_proxy(proxy) {}

void Maos::executa(const QJsonObject& p, QWidget& janela) {
    const QString acao = p.value(QStringLiteral("acao")).toString();
    if (acao == u"tecla") {
        QWidget* foco = QApplication::focusWidget();
        // Keys go to the focused widget only when it lies in this window; otherwise the window
        // itself gets them, so that another window is never typed into.
        QWidget* alvo = foco && foco->window() == &janela ? foco : &janela;
        QTest::keyClick(alvo, teclaDe(p.value(QStringLiteral("tecla")).toString()),
                        modsDe(p.value(QStringLiteral("mods")).toString()));
    } else if (acao == u"digita") {
        digita(p, janela);
    } else if (acao == u"clica") {
        clica(p, janela);
    } else if (acao == u"modo") {
        auto* g = janela.findChild<ui::RadioGroup*>(QStringLiteral("cxRadioGroup1"));
        QAbstractButton* b = g ? g->button(p.value(QStringLiteral("valor")).toInt()) : nullptr;
        if (visivelEHabilitado(b))
            b->click();
    } else if (acao == u"marca") {
        // Ticked or unticked as asked, or the other way round.
        auto* b = janela.findChild<QAbstractButton*>(p.value(QStringLiteral("alvo")).toString());
        const QJsonValue estado = p.value(QStringLiteral("estado"));
        // With estado true, a ticked box is left alone and an unticked one is clicked. Without
        // estado the click always happens and toggles it.
        if (visivelEHabilitado(b) && (estado.isUndefined() || b->isChecked() != estado.toBool()))
            b->click();
    } else if (acao == u"escolhe") {
        const QString alvo = p.value(QStringLiteral("alvo")).toString();
        QComboBox* c = nullptr;
        if (alvo == u"*") {
            QList<QComboBox*> cs;
            for (QComboBox* x : janela.findChildren<QComboBox*>())
                if (visivelEHabilitado(x) && x->window() == &janela)
                    cs << x;
            // With three boxes, indice 7 picks number 1; a missing indice picks the first.
            if (!cs.isEmpty())
                c = cs.at(p.value(QStringLiteral("indice")).toInt() % cs.size());
        } else {
            c = janela.findChild<QComboBox*>(alvo);
        }
        if (visivelEHabilitado(c) && c->count() > 0) {
            const int i = p.value(QStringLiteral("valor")).toInt() % c->count();
            c->setCurrentIndex(i);
            // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the
            // user, so it is emitted here for the handlers that listen to it.
            emit c->activated(i);
        }
    } else if (acao == u"linha") {
        escolheLinha(p, janela);
    } else if (acao == u"gira") {
        auto* s = janela.findChild<QSpinBox*>(p.value(QStringLiteral("alvo")).toString());
        if (visivelEHabilitado(s))
            s->setValue(p.value(QStringLiteral("valor")).toInt());
    } else if (acao == u"leitor") {
        const QList<QByteArray> partes = bytesDoLeitor(p);
        for (qsizetype i = 0; i < partes.size(); ++i) {
            // The pause runs the event loop, so the first half can be delivered before the second
            // is sent.
            if (i > 0)
                QTest::qWait(40);
            m_leitor.envia(partes[i]);
        }
        // The weight follows the code with no wait between them, so both can be pending at once.
        if (p.value(QStringLiteral("ruido")).toString() == u"balanca")
            m_balanca.envia(p.value(QStringLiteral("peso")).toDouble(), true, 6);
        QTest::qWait(60);
    } else if (acao == u"cunha") {
        cunha(p, janela);
    } else if (acao == u"balanca") {
        balanca(p);
    } else if (acao == u"espera") {
        QTest::qWait(p.value(QStringLiteral("ms")).toInt());
    } else if (acao == u"corta" && m_proxy) {
        if (p.value(QStringLiteral("quando")).toString() == u"commit")
            m_proxy->cortaNoProximoCommit();
        else
            m_proxy->cortaAgora();
    } else if (acao == u"fecha") {
        // A dialog is rejected so that it ends with the Rejected result; any other window is just
        // closed.
        if (auto* d = qobject_cast<QDialog*>(&janela))
            d->reject();
        else
            janela.close();
    }
}

// A row of a list or grid of the window, chosen as a click and Enter do.
void Maos::escolheLinha(const QJsonObject& p, QWidget& janela) {
    QList<QAbstractItemView*> vs;
    // Views without rows are left out, which also keeps the modulo by rowCount below from dividing
    // by zero. Row 12 of a view with five rows becomes row 2.
    for (QAbstractItemView* v : janela.findChildren<QAbstractItemView*>())
        if (visivelEHabilitado(v) && v->window() == &janela && v->model()
            && v->model()->rowCount() > 0)
            vs << v;
    if (vs.isEmpty())
        return;
    QAbstractItemView* v = vs.at(p.value(QStringLiteral("indice")).toInt() % vs.size());
    const QModelIndex i =
        v->model()->index(p.value(QStringLiteral("linha")).toInt() % v->model()->rowCount(), 0);
    v->setFocus();
    v->setCurrentIndex(i);
    if (p.value(QStringLiteral("duplo")).toBool())
        emit v->doubleClicked(i);
    else
        QTest::keyClick(v, Qt::Key_Return);
}

void Maos::digita(const QJsonObject& p, QWidget& janela) {
    const QString alvo = p.value(QStringLiteral("alvo")).toString();
    QWidget* w = nullptr;
    if (alvo == u"*edit") {
        const QList<QLineEdit*> cs = campos(janela);
        if (!cs.isEmpty())
            w = cs.at(p.value(QStringLiteral("indice")).toInt() % cs.size());
    } else {
        w = janela.findChild<QWidget*>(alvo);
    }
    if (!visivelEHabilitado(w))
        return;
    w->setFocus();
    // Selecting all and erasing first makes the text replace what the field held instead of adding
    // to it.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, p.value(QStringLiteral("texto")).toString());
    const Qt::Key fim = teclaDe(p.value(QStringLiteral("fim")).toString());
    // The typing may itself have made the field disappear, in which case the closing key is not
    // sent.
    if (fim != Qt::Key_unknown && w->isVisible())
        QTest::keyClick(w, fim);
}

void Maos::clica(const QJsonObject& p, QWidget& janela) {
    const QString alvo = p.value(QStringLiteral("alvo")).toString();
    QAbstractButton* b = nullptr;
    if (alvo == u"*") {
        QList<QAbstractButton*> bs = botoes(janela);
        // The station's exit has a step of its own.
        bs.removeIf([](QAbstractButton* x) { return x->objectName() == u"B_Sair"; });
        // Without an indice the default is the size itself, and size % size is 0, so the first
        // button is taken.
        if (!bs.isEmpty())
            b = bs.at(p.value(QStringLiteral("indice")).toInt(int(bs.size())) % bs.size());
    } else {
        b = janela.findChild<QAbstractButton*>(alvo);
    }
    // The check is repeated here because a button looked up by name has not passed through botoes.
    if (visivelEHabilitado(b) && !proibido(b))
        b->click();
}

// A keyboard-wedge reader types the code into the field that has the
// focus and ends it with Enter.
void Maos::cunha(const QJsonObject& p, QWidget& janela) {
    QWidget* foco = QApplication::focusWidget();
    QWidget* alvo = foco && foco->window() == &janela ? foco : &janela;
    // Recorded before typing, since Enter may move the focus elsewhere.
    m_alvoDaCunha = alvo->objectName();
    for (const QByteArray& parte : bytesDoLeitor(p)) {
        QString texto = QString::fromLatin1(parte);
        texto.remove(u'\0');
        for (const QString& linha :
             texto.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
            QTest::keyClicks(alvo, linha);
            QTest::keyClick(alvo, Qt::Key_Return);
            // Handlers of Enter may have moved the focus, so the next code, as in "dobro", goes to
            // wherever it is now.
            foco = QApplication::focusWidget();
            alvo = foco && foco->window() == &janela ? foco : &janela;
        }
    }
}

void Maos::balanca(const QJsonObject& p) {
    const QString tipo = p.value(QStringLiteral("tipo")).toString();
    const double peso = p.value(QStringLiteral("peso")).toDouble();
    if (tipo == u"peca") {
        // A piece of 10 gives one reading of 6 with the flag false, then 10 with the flag true and
        // a count of 6.
        m_balanca.envia(peso * 0.6, false, 1);
        m_balanca.envia(peso, true, 6);
    } else if (tipo == u"vazia") {
        m_balanca.envia(0, true, 4);
    } else if (tipo == u"oscila") {
        // The swing alternates in sign and shrinks: around 10 it gives 9.65, 10.175, about 9.883
        // and 10.0875.
        for (int i = 0; i < 4; ++i)
            m_balanca.envia(peso + (i % 2 ? 0.35 : -0.35) / (i + 1), false, 1);
    } else if (tipo == u"partida") {
        const QByteArray l = BalancaDoOperador::leitura(peso, true);
        // One reading is cut after five bytes; its remainder arrives 30 ms later, glued to two
        // whole readings.
        m_balanca.enviaBruto(l.left(5));
        QTest::qWait(30);
        m_balanca.enviaBruto(l.mid(5) + l + l);
    } else {
        // The explicit length of 2 is needed because the bytes start with NUL, which would
        // otherwise end the string at once.
        m_balanca.enviaBruto(QByteArray("\x00\xff", 2) + "RUIDO\r\nS 0" + "\r\n");
    }
    QTest::qWait(80);
}

} // namespace desossa::plant
