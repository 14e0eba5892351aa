// The printer port screens and the settings file they share (".\PORT.INI"):
// each keeps the other's setting.
#include "labels/printing/ArquivoPortas.h"
#include "labels/printing/TF_PesagemQuarteioImpressora.h"
#include "labels/printing/TF_PortaImpressao.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace desossa;
using labels::ArquivoPortas;

// GoogleTest finds this through the namespace of QString, so it has to stay outside the unnamed
// namespace below; a failed comparison then prints readable text.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Gives each test an empty folder of its own as the current directory, because PORT.INI is named
// without a path. Screens and helpers therefore meet in the same file, and no test sees another's
// settings.
class PortScreens : public ::testing::Test {
protected:
    // Member initialisers run before this body, so m_anterior already holds the old directory when
    // the current one changes.
    PortScreens() { QDir::setCurrent(m_pasta.path()); }
    // Leaves the temporary folder before m_pasta's destructor removes it.
    ~PortScreens() override { QDir::setCurrent(m_anterior); }

    // Replaces the whole file; f closes on return, so the bytes are on disk before a screen reads
    // them. The ASSERT leaves this helper alone, not the calling test.
    void escreve(const QByteArray& texto) {
        QFile f(QStringLiteral("PORT.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // A missing file and an empty one both give an empty result. No text mode is used, so "\r\n"
    // is compared byte for byte.
    QByteArray conteudo() {
        QFile f(QStringLiteral("PORT.INI"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_pasta;
    QString m_anterior = QDir::currentPath();
    test::ScriptedDialogs dialogs;
};

} // namespace

// The station's port: "PRN" at first, the saved one afterwards; closing the
// screen saves what was typed (blanks and all) and keeps the graphic port.
TEST_F(PortScreens, StationPrinterScreenRemembersItsPort) {
    {
        // The inner block ends this screen's life before the next one is built, which lets the
        // test see the global pointer set and then cleared.
        labels::TF_PesagemQuarteioImpressora tela;
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Impressora"));
        EXPECT_EQ(tela.porta(), QStringLiteral("PRN"));
        EXPECT_EQ(labels::F_PesagemQuarteioImpressora(), &tela);
        const auto* combo = tela.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        ASSERT_NE(combo, nullptr);
        QStringList itens;
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        EXPECT_EQ(itens.join(u','), QStringLiteral("PRN,TSPRN,LPT1,LPT2,LPT3,COM1,COM2,COM3"));
    }
    EXPECT_EQ(labels::F_PesagemQuarteioImpressora(), nullptr);

    // The graphic port stands on the "[PORTA]" line itself, while the station's port is a PORT key
    // inside its own section.
    escreve("[PORTA] GENERIC\r\n[F_PesagemQuarteioImpressora]\r\nPORT=COM2\r\n");
    labels::TF_PesagemQuarteioImpressora tela;
    EXPECT_EQ(tela.porta(), QStringLiteral("COM2"));
    // The answer has to be in place before showModal(), which runs the window.
    dialogs.answerWindow([](QDialog& janela) {
        janela.findChild<QComboBox*>(QStringLiteral("ComboBox1"))
            ->setCurrentText(QStringLiteral("/dev/usb/lp0 "));
        // Even a rejected window saves its port, so saving hangs on closing and not on a
        // confirmation.
        janela.reject();
        return int(QDialog::Rejected);
    });
    tela.showModal();
    EXPECT_EQ(conteudo(),
              "[PORTA] GENERIC\r\n[F_PesagemQuarteioImpressora]\r\nPORT=/dev/usb/lp0 \r\n");
}

// The graphic upload's port: read from the first line, refused when empty,
// saved in front of the station's section.
TEST_F(PortScreens, GraphicPortScreenKeepsTheStationsSection) {
    escreve("[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n");
    labels::TF_PortaImpressao tela;
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Porta Impressão"));
    EXPECT_EQ(tela.findChild<QToolButton*>(QStringLiteral("b_OK"))->toolTip(),
              QStringLiteral("Confirma a Porta de Impressão"));
    // Neither Accepted (1) nor Rejected (0), so the later check also fails if the window's answer
    // never ran.
    int resultado = -1;
    dialogs.answerWindow([&](QDialog& janela) {
        auto* combo = janela.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        EXPECT_EQ(combo->currentText(), QString()) << "no port saved yet";
        janela.findChild<QToolButton*>(QStringLiteral("b_OK"))->click();
        EXPECT_EQ(dialogs.texts().last(),
                  QStringLiteral("A porta de impressão não foi selecionada!"));
        EXPECT_FALSE(janela.result() == QDialog::Accepted) << "it stays open";
        combo->setCurrentText(QStringLiteral("generic"));
        janela.findChild<QToolButton*>(QStringLiteral("b_OK"))->click();
        resultado = janela.result();
        return resultado;
    });
    tela.showModal();
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_EQ(conteudo(), "[PORTA] generic\r\n[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n");
    // A new object reads the value back from disk, independent of what the screen holds.
    EXPECT_EQ(ArquivoPortas(QStringLiteral("PORT.INI")).portaGrafica(), QStringLiteral("generic"));

    // Shown again, it offers the saved port; saving replaces the first line.
    dialogs.answerWindow([&](QDialog& janela) {
        auto* combo = janela.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("generic"));
        combo->setCurrentText(QStringLiteral("LPT2"));
        janela.findChild<QToolButton*>(QStringLiteral("b_OK"))->click();
        return janela.result();
    });
    tela.showModal();
    EXPECT_EQ(conteudo(), "[PORTA] LPT2\r\n[F_PesagemQuarteioImpressora]\r\nPORT=TSPRN\r\n");
}

// Keys are written into their section, leaving every other line alone.
TEST_F(PortScreens, SettingsFileKeepsOtherLines) {
    // Built before the file exists and used after it is rewritten, so each call has to work from
    // what is on disk at that moment.
    ArquivoPortas arquivo(QStringLiteral("PORT.INI"));
    EXPECT_EQ(arquivo.valor(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"))
        << "no file";
    // Bare "\n" ends, a comment and a blank line go in; the rewritten file ends every line with
    // "\r\n".
    escreve("; comentario\n[A]\nX=1\n\n[B]\nY=2\n");
    // A new key goes after the section's last key, X=1, and before the blank line that separates
    // it from [B].
    arquivo.grava(QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("3"));
    // Section and key match in any case: "b" finds [B], whose header keeps its capital, while Y=2
    // becomes y=4 with the key as passed.
    arquivo.grava(QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("4"));
    // A section that does not exist is added at the end of the file.
    arquivo.grava(QStringLiteral("C"), QStringLiteral("W"), QStringLiteral("5"));
    EXPECT_EQ(conteudo(), "; comentario\r\n[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\ny=4\r\n[C]\r\nW=5\r\n");
    EXPECT_EQ(arquivo.valor(QStringLiteral("B"), QStringLiteral("Y"), {}), QStringLiteral("4"));
    // Y exists only in [B], so asking for it in [A] gives the default: the search stops at the
    // section's end.
    EXPECT_EQ(arquivo.valor(QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("-")),
              QStringLiteral("-"));
}
