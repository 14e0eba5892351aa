// The labels of a hook rack's pieces collected before the rack is weighed:
// the "Etiquetas Lidas" window as the operator uses it, and the station's
// piece count and weighing around it.
#include "production/StationFixture.h"

#include "labels/reading/EtiquetasLidas.h"
#include "labels/reading/ParteLeitura.h"
#include "labels/reading/TF_PesagemDesossaLeituraEtiqueta.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace desossa;
using labels::EtiquetasLidas;
using labels::TF_PesagemDesossaLeituraEtiqueta;
using production::TF_PesagemDesossaDetalhe;

namespace {

EtiquetasLidas::Etiqueta etiqueta(const QString& codigo, int registro) {
    EtiquetasLidas::Etiqueta e;
    e.codigo = codigo;
    e.idRegistroAbate = registro;
    e.banda = 1;
    e.tipoPeca = 1;
    return e;
}

QString contadores(QWidget& tela) {
    QStringList out;
    for (const char* nome : {"lblGancheira", "lblLidas", "lblRestantes"})
        out << tela.findChild<QLabel*>(QLatin1String(nome))->text();
    return out.join(u' ');
}

} // namespace

// The window on its own: the station's reading is played by a function that
// accepts the codes starting with "R1".
class SummaryWindow : public test::DemoDbFixture {
protected:
    SummaryWindow()
        : etiquetas(db())
        , tela(etiquetas, {[this](const QString& codigo) { le(codigo); },
                           [this] {
                               return teclado;
                           }}) {}

    void le(const QString& codigo) {
        lidos << codigo;
        if (codigo.startsWith(u"R1"))
            etiquetas.adiciona(etiqueta(codigo, 1));
    }
    template <typename T>
    T* filho(const char* nome) {
        return tela.findChild<T*>(QLatin1String(nome));
    }
    QString mostrados(qsizetype desde = 0) const {
        QStringList out;
        for (const auto& d : dialogs.shown().mid(desde))
            out << d.text + QStringLiteral(" (") + QString::number(d.fontSize) + u')';
        return out.join(u'|');
    }

    test::ScriptedDialogs dialogs;
    EtiquetasLidas etiquetas;
    TF_PesagemDesossaLeituraEtiqueta tela;
    QStringList lidos;
    bool teclado = false;
};

// OK needs every announced piece; until then it says how many are missing
// and the window stays.
TEST_F(SummaryWindow, OkNeedsEveryAnnouncedPiece) {
    etiquetas.setQtdRegistros(3);
    tela.show();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Etiquetas Lidas"));
    EXPECT_EQ(contadores(tela), QStringLiteral("003 000 003"));
    etiquetas.adiciona(etiqueta(QStringLiteral("R100000000001011"), 1));
    etiquetas.adiciona(etiqueta(QStringLiteral("R100000000001021"), 1));
    EXPECT_EQ(contadores(tela), QStringLiteral("003 002 001"));

    filho<QPushButton>("SpeedButton2")->click();
    EXPECT_EQ(mostrados(), QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na "
                                          "gancheira!\rCancele a operação ou complete a leitura! "
                                          "(20)"));
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(etiquetas.desfecho(), EtiquetasLidas::Desfecho::Coletando);

    etiquetas.adiciona(etiqueta(QStringLiteral("R100000000002011"), 2));
    filho<QPushButton>("SpeedButton2")->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.result(), ui::mrOk);
    EXPECT_EQ(etiquetas.desfecho(), EtiquetasLidas::Desfecho::Ok);
    // The rows are the order of reading.
    const db::Dataset& q = etiquetas.qEtq();
    QStringList linhas;
    for (int r = 0; r < q.rowCount(); ++r)
        linhas << q.rowValue(r, q.fieldIndex(u"ID_ETIQUETA")).toString() + u':'
                      + q.rowValue(r, q.fieldIndex(u"CODBAR_ETIQUETA")).toString();
    EXPECT_EQ(linhas.join(u' '), QStringLiteral("1:R100000000001011 2:R100000000001021 "
                                                "3:R100000000002011"));
}

// Only OK and Cancel end the collection: Esc and closing the window are
// refused with the same words.
TEST_F(SummaryWindow, OnlyOkOrCancelCloseIt) {
    etiquetas.setQtdRegistros(2);
    tela.show();
    const QString recusa = QStringLiteral(
        "Você deve confirmar no botão \"OK\" ou cancelar o processo no botão \"Cancela\" para "
        "sair desse tela! (20)");
    QTest::keyClick(&tela, Qt::Key_Escape);
    tela.close();
    EXPECT_EQ(mostrados(), recusa + u'|' + recusa);
    EXPECT_TRUE(tela.isVisible());

    filho<QPushButton>("SpeedButton1")->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(tela.result(), ui::mrCancel);
    EXPECT_EQ(etiquetas.desfecho(), EtiquetasLidas::Desfecho::Cancelado);
    EXPECT_EQ(dialogs.shown().size(), 2);
}

// A label typed into the box goes to the station's reading; accepted, the box
// is emptied for the next one; refused, it stays for the operator to see.
TEST_F(SummaryWindow, TypedLabelsAreReadByTheStation) {
    etiquetas.setQtdRegistros(3);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    auto* caixa = filho<QLineEdit>("edtCodBarManual");
    auto* manual = filho<QCheckBox>("cbCodBarManual");
    EXPECT_FALSE(caixa->isEnabled());
    QTest::keyClick(&tela, Qt::Key_F12);
    EXPECT_TRUE(manual->isChecked());
    ASSERT_TRUE(caixa->isEnabled());

    test::digita(caixa, QStringLiteral("r100000000001011"));
    EXPECT_EQ(lidos, QStringList{QStringLiteral("R100000000001011")}) << "read in capitals";
    EXPECT_EQ(caixa->text(), QString());
    EXPECT_EQ(contadores(tela), QStringLiteral("003 001 002"));

    test::digita(caixa, QStringLiteral("R900"));
    EXPECT_EQ(caixa->text(), QStringLiteral("R900"));
    EXPECT_EQ(etiquetas.lidas(), 1);

    QTest::keyClick(&tela, Qt::Key_F12);
    EXPECT_FALSE(manual->isChecked());
    EXPECT_FALSE(caixa->isEnabled());
    EXPECT_EQ(caixa->text(), QString());
}

// With a keyboard-wedge reader the codes can only be typed: the box is ticked
// and stays so.
TEST_F(SummaryWindow, KeyboardWedgeReaderTypesIntoTheBox) {
    teclado = true;
    tela.show();
    auto* manual = filho<QCheckBox>("cbCodBarManual");
    EXPECT_TRUE(manual->isChecked());
    EXPECT_FALSE(manual->isEnabled());
    EXPECT_TRUE(filho<QLineEdit>("edtCodBarManual")->isEnabled());
}

// The collection at the station: the reading's window over the station, the
// piece count it expects following the station's, and the weighing going on
// when the last piece's label is in.
class StationCollection : public test::StationFixture {
protected:
    static labels::ParteLeitura& leitura(TF_PesagemDesossaDetalhe& s) {
        for (const auto& p : s.estacao().partes())
            if (auto* l = dynamic_cast<labels::ParteLeitura*>(p.get()))
                return *l;
        throw std::logic_error("no label reading part");
    }
    static TF_PesagemDesossaLeituraEtiqueta* janela(TF_PesagemDesossaDetalhe& s) {
        return s.findChild<TF_PesagemDesossaLeituraEtiqueta*>();
    }
};

TEST_F(StationCollection, PieceCountFollowsTheStation) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        auto* pecas = s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"));
        auto* gancheira = s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"));
        gancheira->setChecked(true);
        pecas->setValue(3);
        labels::ParteLeitura& parte = leitura(s);
        EtiquetasLidas& c = parte.abreColeta(pecas->value());
        c.adiciona(etiqueta(QStringLiteral("R100000000001011"), 1));
        c.adiciona(etiqueta(QStringLiteral("R100000000001021"), 1));
        TF_PesagemDesossaLeituraEtiqueta* tela = janela(s);
        ASSERT_NE(tela, nullptr);
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(s.estacao().etiquetasDaGancheira(), &c.qEtq());

        pecas->setValue(4);
        EXPECT_EQ(contadores(*tela), QStringLiteral("004 002 002"));

        const qsizetype marca = dialogs.shown().size();
        pecas->setValue(1);
        EXPECT_EQ(mostradosDesde(marca),
                  QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\nA quantidade "
                                 "mínima deve ser 2! (25)"));
        EXPECT_EQ(pecas->value(), 4) << "put back to the pieces the reading expects";
        EXPECT_EQ(c.qtd_registros(), 4);

        // The hook rack cannot change while its labels are read.
        const qsizetype outra = dialogs.shown().size();
        gancheira->setChecked(false);
        EXPECT_TRUE(gancheira->isChecked());
        EXPECT_TRUE(mostradosDesde(outra).startsWith(
            u"Está iniciado a leitura de Etiquetas da Rastreabilidade!"))
            << mostradosDesde(outra).toStdString();

        // Down to the labels read: the weighing goes on, the window steps aside.
        pecas->setValue(2);
        EXPECT_EQ(c.qtd_registros(), 2);
        EXPECT_FALSE(tela->isVisible());
    });
}

// Cancelled, the collection gives no labels to a weighing, and the next
// label read lets it go; a new collection starts empty.
TEST_F(StationCollection, CancelledCollectionIsLetGoByTheNextReading) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        labels::ParteLeitura& parte = leitura(s);
        EtiquetasLidas& c = parte.abreColeta(3);
        c.adiciona(etiqueta(QStringLiteral("R100000000001011"), 1));
        QPointer<TF_PesagemDesossaLeituraEtiqueta> tela = janela(s);
        ASSERT_TRUE(tela);
        tela->findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        EXPECT_FALSE(tela->isVisible());
        EXPECT_EQ(s.estacao().etiquetasDaGancheira(), nullptr);
        EXPECT_FALSE(s.estacao().leituraEtiquetasAberta());
        EXPECT_EQ(parte.coleta(), &c);

        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
        test::digita(s.Edit6, QStringLiteral("00010001003"));
        EXPECT_EQ(parte.coleta(), nullptr);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(tela) << "the window goes with its collection";

        EXPECT_EQ(parte.abreColeta(2).lidas(), 0);
    });
}

// A hook rack of several pieces weighed in "Leitor e Balança": each piece is
// recorded with its own collected label (its carcass, side and code), and the
// collection goes with the weighing.
TEST_F(StationCollection, WeighingRecordsEachCollectedLabel) {
    const qlonglong antes =
        sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
            .toLongLong();
    withStation(1011, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::LeitorEBalanca)->click();
        test::digita(s.Edit3, QStringLiteral("1001"));
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.ChkPesagemManual->isChecked())
            s.ChkPesagemManual->click();
        auto* gancheira = s.findChild<QCheckBox*>(QStringLiteral("cbGancheira"));
        auto* pecas = s.findChild<QSpinBox*>(QStringLiteral("SpinGancheira"));
        gancheira->setChecked(true);
        pecas->setValue(2);
        labels::ParteLeitura& parte = leitura(s);
        EtiquetasLidas& c = parte.abreColeta(2);
        for (const auto& [codigo, registro] :
             {std::pair{QStringLiteral("R100000000000311"), 1000000000003LL},
              std::pair{QStringLiteral("R100000000000411"), 1000000000004LL}}) {
            EtiquetasLidas::Etiqueta e = etiqueta(codigo, 0);
            e.idRegistroAbate = registro;
            // The carcass's species, typification and quality, as read.
            const QStringList carcaca =
                sql(QStringLiteral("SELECT id_especie || ' ' || id_tipificacao || ' ' ||"
                                   " id_qualidade FROM kaldo_pec.registro_abate"
                                   " WHERE id_registro_abate = %1")
                        .arg(registro))
                    .toString()
                    .split(u' ');
            e.idEspecie = carcaca.value(0);
            e.idTipificacao = carcaca.value(1);
            e.idQualidade = carcaca.value(2);
            e.sequencialProduto = 51001;
            e.idOrdemProducao = 1011;
            c.adiciona(e);
        }
        // What the traceability reading leaves on the station once the last
        // piece's label is in: its window aside, the rack on the scale.
        s.estacao().escondeLeituraEtiquetas();
        s.activateWindow();
        s.estacao().poeNaBalanca(production::station::NaBalanca::daLeitura(
            production::station::NaBalanca::Tipo::Gancheira, QStringLiteral("R100000000000411")));
        s.Edit6->setText(QStringLiteral("R100000000000411"));
        s.Edit2->setValue(180);
        const qsizetype marca = dialogs.shown().size();
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
        EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(etiqueta_rastreabilidade || ':' ||"
                                     " id_registro_abate || ':' || banda, ' ' ORDER BY"
                                     " id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa"
                                     " WHERE id_pesagem_desossa > %1")
                          .arg(antes))
                      .toString(),
                  QStringLiteral("R100000000000311:1000000000003:1 "
                                 "R100000000000411:1000000000004:1"))
            << mostradosDesde(marca).toStdString();
        EXPECT_EQ(parte.coleta(), nullptr);
    });
}
