// The second-copy screen: a box in stock shown with its label data, the
// reason typed, searched and checked; only a known reason is accepted, and a
// shipped box cannot be printed again here.
#include "labels/printing/TF_Impressao2Via.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include "db/DataModuleLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace desossa;
using labels::TF_Impressao2Via;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

class SecondCopy : public test::DemoDbFixture {
protected:
    SecondCopy() { module.Database1().attach(testDb().connection()); }

    // Shows the screen for the box and lets `drive` work it; its result.
    int mostra(const QVariant& caixa, const std::function<void(QDialog&)>& drive) {
        TF_Impressao2Via tela(module.Database1());
        tela.idLoteEntrada = caixa;
        dialogs.answerWindow([&](QDialog& w) {
            QTest::qWait(50); // the box is read once the screen is up
            drive(w);
            return w.result();
        });
        return tela.showModal();
    }
    QStringList mostrados(qsizetype desde) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(desde))
            out << d.text;
        return out;
    }

    db::TDataModule_Library module;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(SecondCopy, OnlyAKnownReasonIsAccepted) {
    QString motivo;
    const int resultado = mostra(1, [&](QDialog& w) {
        auto* edt = w.findChild<QLineEdit*>(QStringLiteral("edtMotivo"));
        auto* txt = w.findChild<QLabel*>(QStringLiteral("txtMotivo"));
        auto* ok = w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("txtNumeroSerie"))->text(),
                  QStringLiteral("00010001003"));
        EXPECT_EQ(txt->text(), QStringLiteral("-"));
        const qsizetype marca = dialogs.shown().size();
        // "0" is no reason: emptied, and OK refused.
        QTest::keyClicks(edt, QStringLiteral("0"));
        QTest::keyClick(edt, Qt::Key_Return);
        EXPECT_EQ(edt->text(), QString());
        ok->click();
        // An unknown reason keeps the focus in the field.
        edt->setFocus();
        QTest::keyClicks(edt, QStringLiteral("99"));
        QTest::keyClick(edt, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), edt);
        EXPECT_EQ(txt->text(), QString());
        ok->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(mostrados(marca),
                  (QStringList{QStringLiteral("É obrigatório informar o motivo da 2ª Via da "
                                              "Etiqueta!"),
                               QStringLiteral("Motivo Impressão 2ª Via não Localizado!"),
                               QStringLiteral("Motivo Impressão 2ª Via não Localizado!")}));
        // The search: "Contendo" on the description; the reason chosen is checked.
        dialogs.answerWindow([&](QDialog& pesquisa) {
            EXPECT_EQ(pesquisa.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentText(),
                      QStringLiteral("Contendo"));
            EXPECT_EQ(pesquisa.findChild<QComboBox*>(QStringLiteral("ComboBox1"))
                          ->currentText()
                          .toUpper(),
                      QStringLiteral("DESCRIÇÃO"));
            pesquisa.findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
            return pesquisa.result();
        });
        QTest::keyClick(edt, Qt::Key_F3);
        motivo = edt->text();
        EXPECT_FALSE(motivo.isEmpty());
        EXPECT_FALSE(txt->text().isEmpty());
        ok->click();
    });
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_EQ(motivo, QStringLiteral("1"));
}

TEST_F(SecondCopy, AShippedBoxIsNotPrintedAgainHere) {
    // Box 23 is shipped.
    const qsizetype marca = dialogs.shown().size();
    const int resultado = mostra(23, [](QDialog&) {});
    EXPECT_NE(resultado, ui::mrOk);
    QStringList textos = mostrados(marca);
    textos.removeAll(QString()); // the screen itself
    EXPECT_EQ(textos, QStringList{QStringLiteral("Número de Etiqueta inexistente ou já expedida!\r"
                                                 "Caso a etiqueta for expedida, utilize a "
                                                 "reimpressão.")});
}
