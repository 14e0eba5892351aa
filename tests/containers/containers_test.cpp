// Raw material that arrives as a container, read and weighed at the demo
// station the way the operator does it: a hook rack and a pallet of boxes in
// "Leitor", a tendal pallet weighed as one load, grouped lots consumed by
// weighings in "Leitor e Balança". Each is taken whole or not at all.
#include "production/StationFixture.h"

#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

namespace {

class Containers : public test::StationFixture {
protected:
    Containers() {
        // The station's scale answers on this machine; weights are typed.
        EXPECT_TRUE(m_balanca.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1,"
                           " fim_string = 10 WHERE id_parametro_balanca_item = 1")
                .arg(m_balanca.serverPort()));
        m_antes = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
                      .toLongLong();
    }

    // Codes come from a keyboard-wedge reader into the label field.
    static void modo(TF_PesagemDesossaDetalhe& s, int forma, bool manual) {
        s.cxRadioGroup1->button(forma)->click();
        if (s.ChkPesagemManual->isChecked() != manual)
            s.ChkPesagemManual->click();
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }
    // What the station said about the code read.
    QString le(TF_PesagemDesossaDetalhe& s, const QString& codigo) {
        if (!s.Edit6->isEnabled()) {
            s.CheckBox2->click();
            if (!s.CheckBox2->isChecked())
                s.CheckBox2->click();
        }
        const qsizetype marca = dialogs.shown().size();
        test::digita(s.Edit6, codigo);
        return mostradosDesde(marca);
    }
    // The weight typed and confirmed with F5; what the station said.
    QString pesa(TF_PesagemDesossaDetalhe& s, double peso) {
        const qsizetype marca = dialogs.shown().size();
        s.activateWindow();
        s.Edit2->setValue(peso);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
        return mostradosDesde(marca);
    }
    // The weighings recorded by the test: box:weight, in order.
    QString novasPesagens() {
        return sql(QStringLiteral("SELECT coalesce(string_agg(id_lote_entrada || ':' || peso, ' '"
                                  " ORDER BY id_pesagem_desossa), '') FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_pesagem_desossa > %1")
                       .arg(m_antes))
            .toString();
    }
    bool desmontado(int pallet) {
        return sql(QStringLiteral("SELECT data_desmontagem IS NOT NULL FROM kaldo_pcp.pallet"
                                  " WHERE id_pallet = %1")
                       .arg(pallet))
            .toBool();
    }
    // The next weighing of this box fails in the database.
    void falhaNaCaixa(const QString& condicao) {
        sql(QStringLiteral("CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS"
                           " $$BEGIN IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF;"
                           " RETURN NEW; END$$")
                .arg(condicao));
        sql("CREATE TRIGGER falha_injetada BEFORE INSERT ON kaldo_pec.pesagem_desossa"
            " FOR EACH ROW EXECUTE FUNCTION pg_temp.falha()");
    }
    // The stock of a grouped lot's boxes: weight of the boxes still free.
    double estoqueLivre(const QString& onde) {
        return sql(QStringLiteral("SELECT coalesce(sum(peso), 0) FROM kaldo_pcp.lote_entrada le"
                                  " JOIN kaldo_ven.produto p USING (sequencial_produto)"
                                  " WHERE cancelado = 0 AND expedido = 0 AND %1")
                       .arg(onde))
            .toDouble();
    }

    QTcpServer m_balanca;
    qlonglong m_antes = 0;
};

} // namespace

// A hook rack read in "Leitor": its three boxes weighed at once with their
// own weights, committed together.
TEST_F(Containers, HookRackOfThreeBoxes) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        const QString dito = le(s, QStringLiteral("G10000000001"));
        EXPECT_EQ(novasPesagens(), QStringLiteral("10:25.100 11:24.700 12:26.000")) << dito.toStdString();
        EXPECT_FALSE(s.state().lendo_gancheira);
        EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_gancheira ="
                      " 10000000001 AND cancelado = 1")
                      .toInt(),
                  3);
        // Read again: every box was weighed already, nothing more is recorded.
        le(s, QStringLiteral("G10000000001"));
        EXPECT_EQ(novasPesagens().count(u':'), 3);
        // A rack that does not exist.
        EXPECT_EQ(le(s, QStringLiteral("G99")),
                  QStringLiteral("A Etiqueta de Gancheira não Encontrada no Sistema!  (20)"));
    });
}

// Outside "Leitor" a hook rack is refused; outside "Leitor e Balança" a
// grouped lot is.
TEST_F(Containers, EntryFormOfTheContainer) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
        EXPECT_EQ(le(s, QStringLiteral("G10000000001")),
                  QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura "
                                 "de Etiqueta de Gancheira!  (20)"));
        modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
        EXPECT_EQ(le(s, QStringLiteral("OP00000010000002001")),
                  QStringLiteral("É Necessário informar a Forma de Entrada Leitor e Balança para "
                                 "a leitura de Produtos Agrupados por Lote!  (20)"));
    });
    EXPECT_EQ(novasPesagens(), QString());
}

// The last box of a rack, of a pallet and of a tendal pallet fails in the
// database: none of the container's boxes is weighed, none leaves stock, no
// pallet is dismantled, and the operator sees the error.
TEST_F(Containers, AFailureOnTheLastBoxTakesNothing) {
    struct Caso {
        qlonglong ordem;
        int linha;
        int forma;
        const char* codigo;
        const char* ultima; // the failing box
        int pallet;         // 0: none
        const char* caixas; // the container's boxes
    };
    const Caso casos[] = {
        {1012, 1, TF_PesagemDesossaDetalhe::Leitor, "G10000000001", "12", 0, "10, 11, 12"},
        {1012, 1, TF_PesagemDesossaDetalhe::Leitor, "P1", "9", 1, "7, 8, 9"},
        {3011, 3, TF_PesagemDesossaDetalhe::LeitorEBalanca, "P2", "53", 2, "41, 42, 52, 53"},
    };
    falhaNaCaixa(QStringLiteral("NEW.id_lote_entrada = current_setting('teste.caixa')::bigint"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        sql(QStringLiteral("SELECT set_config('teste.caixa', '%1', false)").arg(c.ultima));
        withStation(
            c.ordem,
            [&](TF_PesagemDesossaDetalhe& s) {
                modo(s, c.forma, c.forma == TF_PesagemDesossaDetalhe::LeitorEBalanca);
                test::digita(s.Edit4, QStringLiteral("101"));
                QString dito = le(s, QString::fromLatin1(c.codigo));
                if (c.forma == TF_PesagemDesossaDetalhe::LeitorEBalanca)
                    dito += pesa(s, 500);
                EXPECT_TRUE(dito.contains(u"falha injetada")) << dito.toStdString();
                EXPECT_TRUE(dito.contains(u"Problemas ao confirmar processo. Processo cancelado!"))
                    << dito.toStdString();
                EXPECT_FALSE(s.state().lendo_gancheira);
                EXPECT_FALSE(s.state().lendo_pallet);
                EXPECT_FALSE(s.state().vLendoPalletTendal);
            },
            c.linha);
        EXPECT_EQ(novasPesagens(), QString());
        EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM kaldo_pcp.lote_entrada"
                                     " WHERE id_lote_entrada IN (%1) AND cancelado = 0")
                          .arg(QLatin1String(c.caixas)))
                      .toInt(),
                  QString::fromLatin1(c.caixas).split(u',').size());
        if (c.pallet) {
            EXPECT_FALSE(desmontado(c.pallet));
        }
    }
}

// A pallet read in "Leitor": its boxes weighed at once and the pallet
// dismantled.
TEST_F(Containers, PalletOfBoxes) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        const QString dito = le(s, QStringLiteral("P1"));
        EXPECT_EQ(novasPesagens(), QStringLiteral("7:24.800 8:25.900 9:26.400"))
            << dito.toStdString();
        EXPECT_TRUE(desmontado(1));
        EXPECT_EQ(le(s, QStringLiteral("P1")),
                  QStringLiteral("Não foi encontrado o Pallet 1, verifique se o mesmo foi "
                                 "desmontado! (16)"));
    });
}

// A tendal pallet of four half carcasses: its label loads the boxes, the load
// on the scale is shared over them by their stored weights and the pallet is
// dismantled.
TEST_F(Containers, TendalPalletSharesTheLoad) {
    withStation(
        3011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            const QString lido = le(s, QStringLiteral("P2"));
            ASSERT_TRUE(s.state().vLendoPalletTendal) << lido.toStdString();
            const QString pesado = pesa(s, 500);
            EXPECT_EQ(novasPesagens(),
                      QStringLiteral("41:126.907 42:125.362 52:124.203 53:123.528"))
                << pesado.toStdString();
            EXPECT_FALSE(s.state().vLendoPalletTendal);
        },
        3);
    EXPECT_TRUE(desmontado(2));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN"
                  " (41, 42, 52, 53) AND cancelado = 1")
                  .toInt(),
              4);
}
