// The report dialog runs one report at a time, and the preview screen: pages
// produced the first time the page field gets the focus in a showing, page
// moves from the page field's keys, the zoom choices.
#include "reports/RelatorioBandas.h"
#include "reports/TF_Preview.h"
#include "reports/TF_Print_Form5.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/TNumEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace desossa;
using reports::Banda;
using reports::RelatorioBandas;
using reports::TF_Preview;

namespace {

RelatorioBandas relatorio(int linhas) {
    RelatorioBandas r;
    r.cabecalho = [](const reports::Pagina&) {
        return Banda{.altura = 10, .textos = {{.texto = QStringLiteral("Relatório de teste")}}};
    };
    for (int i = 1; i <= linhas; ++i)
        r.adiciona(Banda{.altura = 6, .textos = {{.texto = QStringLiteral("Linha %1").arg(i)}}});
    return r;
}

class Relatorio : public reports::TF_Print_Form5 {
public:
    int execucoes = 0;
    RelatorioBandas r = relatorio(10);

protected:
    void acao(QPushButton*) override {
        ++execucoes;
        Preview(this, r);
    }
};

} // namespace

TEST(ReportDialog, ASecondPressWhileTheReportRunsIsDropped) {
    test::ScriptedDialogs dialogs;
    Relatorio tela;
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_FALSE(tela.B_Exportar()->isVisibleTo(&tela));
    // The operator presses again while the preview is up.
    dialogs.answerWindow([&](QDialog&) {
        EXPECT_TRUE(tela.BotaoClicado());
        tela.B_Visualiza()->click();
        tela.B_Imprime()->click();
        return 0;
    });
    tela.B_Visualiza()->click();
    EXPECT_EQ(tela.execucoes, 1);
    EXPECT_FALSE(tela.BotaoClicado());
    // Once it is over the next press runs it again.
    tela.B_Visualiza()->click();
    EXPECT_EQ(tela.execucoes, 2);
}

TEST(Preview, PagesProducedOnceAndThePageFieldKeys) {
    test::ScriptedDialogs dialogs;
    const RelatorioBandas r = relatorio(200);
    TF_Preview preview;
    bool conduzido = false;
    dialogs.answerWindow([&](QDialog&) {
        conduzido = true;
        auto* pagina = preview.findChild<ui::TNumEdit*>(QStringLiteral("NumEdit1"));
        auto* zoom = preview.findChild<QComboBox*>(QStringLiteral("cbZoom"));
        auto* status = preview.findChild<QLabel*>(QStringLiteral("L_Status"));
        EXPECT_EQ(zoom->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(zoom->count(), 9);
        // Shown: the page field has the focus and the pages are made.
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.producoes() == 1; }, 3000));
        EXPECT_TRUE(preview.Executed());
        const int total = preview.totalPaginas();
        EXPECT_GT(total, 3);
        // Leaving the field and coming back makes nothing again.
        zoom->setFocus();
        pagina->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(preview.producoes(), 1);

        QTest::keyClick(pagina, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.paginaAtual(), total);
        EXPECT_EQ(status->text(), QStringLiteral("Página %1 de %1").arg(total));
        EXPECT_EQ(int(pagina->Value()), total) << "the field follows the page";
        // Leaving the field stays on the page shown.
        zoom->setFocus();
        pagina->setFocus();
        EXPECT_EQ(preview.paginaAtual(), total);
        QTest::keyClick(pagina, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.paginaAtual(), 1);
        // A page typed and Enter.
        pagina->selectAll();
        QTest::keyClicks(pagina, QStringLiteral("3"));
        QTest::keyClick(pagina, Qt::Key_Return);
        EXPECT_EQ(preview.paginaAtual(), 3);
        // The page buttons.
        preview.findChild<QPushButton*>(QStringLiteral("B_Proxima"))->click();
        EXPECT_EQ(preview.paginaAtual(), 4);
        preview.findChild<QPushButton*>(QStringLiteral("B_Primeira"))->click();
        EXPECT_EQ(preview.paginaAtual(), 1);
        // Page Down at the foot of a page goes to the next one.
        QTest::keyClick(pagina, Qt::Key_End);
        QTest::keyClick(pagina, Qt::Key_PageDown);
        EXPECT_EQ(preview.paginaAtual(), 2);
        // Ctrl+Z goes to the zoom, a choice brings the focus back.
        QTest::keyClick(pagina, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(zoom->hasFocus());
        zoom->setCurrentIndex(1);
        emit zoom->activated(1);
        EXPECT_TRUE(pagina->hasFocus());
        return 0;
    });
    preview.Execute(r);
    EXPECT_TRUE(conduzido);
    // A second showing makes the pages once more.
    dialogs.answerWindow([&](QDialog&) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.producoes() == 2; }, 3000));
        return 0;
    });
    preview.Execute(r);
    EXPECT_EQ(preview.producoes(), 2);
}
