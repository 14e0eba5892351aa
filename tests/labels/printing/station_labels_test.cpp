// The labels the station prints after a weighing, driven like an operator on
// the demo plant: the printer port chosen on the station's printer screen,
// a weighing typed in "Manual" on the export line, and what the private
// spooler delivered.
#include "labels/printing/TF_PesagemQuarteioImpressora.h"
#include "production/StationFixture.h"
#include "support/SpoolerDeTeste.h"

#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

// The export line's order 1021 (EU and Chile): its destination prints layout
// 3, the line prints layout 4.
constexpr qlonglong kOrdem = 1021;
constexpr int kLinha = 4;

} // namespace

class StationLabels : public test::StationFixture {
protected:
    StationLabels() {
        QDir::setCurrent(m_pasta.path());
        m_desde = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
    }
    ~StationLabels() override { QDir::setCurrent(m_anterior); }

    // The operator picks the port on the printer screen ("&Impressora").
    void escolhePorta(TF_PesagemDesossaDetalhe& s, const QString& porta) {
        dialogs.answerWindow([&](QDialog& janela) {
            auto* combo = janela.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
            EXPECT_NE(combo, nullptr);
            if (combo)
                combo->setCurrentText(porta);
            janela.close(); // the operator closes it
            return int(QDialog::Rejected);
        });
        s.btnImpressora->click();
    }

    // One piece of a forequarter typed by hand and confirmed with F5.
    void pesaManual(TF_PesagemDesossaDetalhe& s, double peso) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        test::digita(s.Edit3, QStringLiteral("1003"));
        test::digita(s.Edit4, QStringLiteral("102"));
        s.nEdtQtdManual->setValue(1);
        s.Edit2->setValue(peso);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
    }

    int pesagens() {
        return sql(QStringLiteral("SELECT count(*) FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(m_desde))
            .toInt();
    }
    QString textos(qsizetype desde) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(desde))
            out << d.text + QStringLiteral(" (") + QString::number(d.fontSize) + u')';
        return out.join(u'|');
    }

    QTemporaryDir m_pasta;
    QString m_anterior = QDir::currentPath();
    qlonglong m_desde = 0;
};

// The port chosen is remembered; the weighing prints the destination label
// and then the line's label, as text lines, to the default printer.
TEST_F(StationLabels, BothLabelsOfAManualWeighingReachTheSpooler) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    withStation(
        kOrdem,
        [&](TF_PesagemDesossaDetalhe& s) {
            escolhePorta(s, QStringLiteral("TSPRN"));
            const qsizetype marca = dialogs.shown().size();
            pesaManual(s, 52.4);
            EXPECT_EQ(pesagens(), 1) << textos(marca).toStdString();
        },
        kLinha);
    QFile ini(m_pasta.filePath(QStringLiteral("PORT.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("PORT=TSPRN"));

    ASSERT_TRUE(spooler.ocioso());
    const QString saida = QString::fromLatin1(spooler.entregue(QStringLiteral("Etiquetas")));
    const qsizetype destino = saida.indexOf(u"UE - UNIAO EUROPEIA");
    const qsizetype linha = saida.indexOf(u"OP 102 / ORDEM 1021");
    EXPECT_GE(destino, 0) << saida.toStdString();
    EXPECT_GT(linha, destino) << saida.toStdString();
    const QString producao = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(saida.contains(producao)) << saida.toStdString();
    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).isEmpty());
}

// A port that cannot be opened, or a layout whose data query fails, fails the
// weighing: nothing of it is kept, and the operator sees why in the error
// window.
TEST_F(StationLabels, ALabelThatFailsKeepsNothing) {
    const QString semPasta = m_pasta.filePath(QStringLiteral("sem-pasta/impressora"));
    const QString arquivo = m_pasta.filePath(QStringLiteral("etiquetas.prn"));
    struct Caso {
        QString porta;
        const char* ajuste;
        QString motivo;
    };
    const Caso casos[] = {
        {semPasta, "SELECT 1",
         QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(semPasta)},
        {arquivo,
         "UPDATE kaldo_ven.layout_exp SET sql = 'SELECT o.coluna_que_nao_existe"
         " FROM kaldo_pcp.ordem_producao o' WHERE id_layout_exp = 4",
         QStringLiteral("coluna_que_nao_existe")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        sql(c.ajuste);
        m_list.reset();
        withStation(
            kOrdem,
            [&](TF_PesagemDesossaDetalhe& s) {
                escolhePorta(s, c.porta);
                const qsizetype marca = dialogs.shown().size();
                pesaManual(s, 52.4);
                EXPECT_EQ(pesagens(), 0);
                const QString vistos = textos(marca);
                EXPECT_TRUE(vistos.contains(c.motivo)) << vistos.toStdString();
                EXPECT_TRUE(
                    vistos.contains(u"Problemas ao confirmar processo. Processo cancelado!"))
                    << vistos.toStdString();
            },
            kLinha);
    }
}

// A label without a layout, or with an inactive one, is shown to the operator
// at size 15; the weighing itself is kept and the other label printed.
TEST_F(StationLabels, MissingOrInactiveLayoutIsShownAndTheWeighingKept) {
    struct Caso {
        const char* ajuste;
        const char* desfaz;
        QString mensagem;
        const char* impressa; // the other label's text
    };
    const Caso casos[] = {
        {"UPDATE kaldo_pcp.linha_producao SET id_layout_etq_entrada_desossa = NULL"
         " WHERE id_linha_producao = 4",
         "UPDATE kaldo_pcp.linha_producao SET id_layout_etq_entrada_desossa = 4"
         " WHERE id_linha_producao = 4",
         QStringLiteral("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de "
                        "Produção!!!"),
         "UE - UNIAO EUROPEIA"},
        {"UPDATE kaldo_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 3",
         "UPDATE kaldo_ven.layout_exp SET ativo = 1 WHERE id_layout_exp = 3",
         QStringLiteral("O Layout (3) encontra-se inativo! Por favor, verifique! "),
         "OP 102 / ORDEM 1021"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        sql(c.ajuste);
        const QString arquivo = m_pasta.filePath(QStringLiteral("etiquetas.prn"));
        QFile::remove(arquivo);
        const int antes = pesagens();
        m_list.reset();
        withStation(
            kOrdem,
            [&](TF_PesagemDesossaDetalhe& s) {
                escolhePorta(s, arquivo);
                const qsizetype marca = dialogs.shown().size();
                pesaManual(s, 50);
                ASSERT_GT(dialogs.shown().size(), marca);
                const ui::DialogRequest& visto = dialogs.shown().at(marca);
                EXPECT_EQ(visto.text, c.mensagem) << textos(marca).toStdString();
                EXPECT_EQ(visto.fontSize, 15);
                EXPECT_EQ(pesagens(), antes + 1);
            },
            kLinha);
        sql(c.desfaz);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(c.impressa));
    }
}
