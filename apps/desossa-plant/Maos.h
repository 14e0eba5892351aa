#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace desossa::plant {

class BalancaDoOperador;
class LeitorSerial;
class ProxyPg;

// The operator's hands: a step carried out on the window on top (a key, text
// typed, a click, a choice in a list, a code on the serial reader or typed by
// a keyboard-wedge reader, readings of the scale, a wait, the connection
// lost, the window left). A step whose field or button is not there, hidden
// or disabled does nothing, as a finger on a blank spot.
class Maos {
public:
    Maos(LeitorSerial& leitor, BalancaDoOperador& balanca, ProxyPg* proxy);

    void executa(const QJsonObject& passo, QWidget& janela);

    // The codes a reader step delivers, without the reader's noise.
    static QStringList codigos(const QJsonObject& passo);

    // What the operator may press or type into on a window; never the
    // log-off of the stop screen, which ends every station's process.
    static QList<QAbstractButton*> botoes(QWidget& janela);
    static QList<QLineEdit*> campos(QWidget& janela);

    // The field the last keyboard-wedge step typed into (its objectName):
    // a code typed into the weight box is not a code read.
    const QString& alvoDaCunha() const { return m_alvoDaCunha; }

private:
    void digita(const QJsonObject& p, QWidget& janela);
    void clica(const QJsonObject& p, QWidget& janela);
    void cunha(const QJsonObject& p, QWidget& janela);
    void balanca(const QJsonObject& p);
    static void escolheLinha(const QJsonObject& p, QWidget& janela);

    LeitorSerial& m_leitor;
    BalancaDoOperador& m_balanca;
    ProxyPg* m_proxy;
    QString m_alvoDaCunha;
};

} // namespace desossa::plant
