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
using Tipo = production::station::NaBalanca::Tipo;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// What the station has on its scale is a loaded container of that kind.
bool carregado(TF_PesagemDesossaDetalhe& s, Tipo tipo) {
    return s.estacao().naBalanca().tipo == tipo;
}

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
    QString le(TF_PesagemDesossaDetalhe& s, const QString& codigo) { return leEtiqueta(s, codigo); }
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
        return sql(QStringLiteral(
                       "SELECT coalesce(string_agg(id_lote_entrada || ':' || peso, ' '"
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
        EXPECT_EQ(novasPesagens(), QStringLiteral("10:25.100 11:24.700 12:26.000"))
            << dito.toStdString();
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
        {3011, 3, TF_PesagemDesossaDetalhe::LeitorEBalanca, "P2", "61", 2, "41, 42, 60, 61"},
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
                EXPECT_FALSE(carregado(s, Tipo::PalletTendal));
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

// A box of the pallet is a product the reception tied to the order line did
// not receive: the operator is told, and the pallet is taken whole or not at
// all; its boxes stay in stock, on the pallet.
TEST_F(Containers, APalletWithABoxRefusedIsNotTaken) {
    sql("UPDATE kaldo_pcp.ordem_producao SET id_recepcao_produto = 7001"
        " WHERE id_ordem_producao = 1012");
    // The pallet's boxes came in with that reception.
    sql("UPDATE kaldo_pcp.lote_entrada SET id_item_recepcao_produto = 70011"
        " WHERE id_lote_entrada IN (7, 8, 9)");
    sql("UPDATE kaldo_pcp.lote_entrada SET sequencial_produto = 51001 WHERE id_lote_entrada = 8");
    const auto estoque = [this] {
        return sql("SELECT string_agg(id_lote_entrada || ':' || cancelado || ':' ||"
                   " coalesce(id_pallet::text, '-'), ' ' ORDER BY id_lote_entrada)"
                   " FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN (7, 8, 9)")
            .toString();
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        const QString dito = le(s, QStringLiteral("P1"));
        EXPECT_TRUE(dito.startsWith(QStringLiteral("Produto não permitido!"))) << dito.toStdString();
    });
    EXPECT_EQ(novasPesagens(), QString());
    EXPECT_EQ(estoque(), QStringLiteral("7:0:1 8:0:1 9:0:1"));
    EXPECT_FALSE(desmontado(1));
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
            ASSERT_TRUE(carregado(s, Tipo::PalletTendal)) << lido.toStdString();
            const QString pesado = pesa(s, 500);
            EXPECT_EQ(novasPesagens(),
                      QStringLiteral("41:126.907 42:125.362 60:124.203 61:123.528"))
                << pesado.toStdString();
            EXPECT_FALSE(carregado(s, Tipo::PalletTendal));
        },
        3);
    EXPECT_TRUE(desmontado(2));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN"
                  " (41, 42, 60, 61) AND cancelado = 1")
                  .toInt(),
              4);
}

// A grouped lot of an OP table consumed over two weighings: each merges the
// oldest boxes that cover it into a box of exactly its weight, which the
// weighing consumes, and one box for the rest, which stays in stock.
TEST_F(Containers, GroupedLotOfAnOrderOverTwoWeighings) {
    const QString lote = QStringLiteral("le.id_tabela_pcp = 100 AND p.codigo_produto = '2001'");
    ASSERT_DOUBLE_EQ(estoqueLivre(lote), 80.8);
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            for (const double peso : {25.0, 30.0}) {
                SCOPED_TRACE(peso);
                const QString lido = le(s, QStringLiteral("OP00000010000002001"));
                ASSERT_TRUE(carregado(s, Tipo::LoteAgrupado)) << lido.toStdString();
                const QString pesado = pesa(s, peso);
                EXPECT_FALSE(carregado(s, Tipo::LoteAgrupado)) << pesado.toStdString();
            }
        },
        2);
    // 20 + 20 became 25 (weighed) and 15; then 18.5 + 22.3 became 30 and 10.8.
    EXPECT_EQ(sql("SELECT string_agg(le.peso::text, ' ' ORDER BY pd.id_pesagem_desossa)"
                  "  FROM kaldo_pec.pesagem_desossa pd"
                  "  JOIN kaldo_pcp.lote_entrada le USING (id_lote_entrada)"
                  " WHERE pd.id_pesagem_desossa > "
                  + QString::number(m_antes))
                  .toString(),
              QStringLiteral("25.000 30.000"));
    EXPECT_EQ(sql("SELECT string_agg(peso::text, ' ' ORDER BY id_lote_entrada)"
                  "  FROM kaldo_pcp.lote_entrada le JOIN kaldo_ven.produto p"
                  " USING (sequencial_produto) WHERE cancelado = 0 AND "
                  + lote)
                  .toString(),
              QStringLiteral("15.000 10.800"));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada"
                  " BETWEEN 17 AND 20")
                  .toInt(),
              0);
    // Each new box has its stock entry, of its own weight, under its number.
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pcp.lote_entrada le"
                  "  JOIN kaldo_ven.conta_corrente_produto c USING (id_lote_entrada)"
                  " WHERE le.id_tabela_pcp = 100 AND c.quantidade = le.peso"
                  "   AND c.historico = le.numero_caixa AND le.id_lote_entrada > 20")
                  .toInt(),
              sql("SELECT count(*) FROM kaldo_pcp.lote_entrada WHERE id_tabela_pcp = 100"
                  " AND id_lote_entrada > 20 AND id_lote_entrada IN (SELECT id_lote_entrada"
                  " FROM kaldo_ven.conta_corrente_produto)")
                  .toInt());
}

// A grouped lot of a goods receipt: the receipt's items give way to new items,
// each with its box; a weighing of exactly one box's weight consumes that box
// as it is.
TEST_F(Containers, GroupedLotOfAReceipt) {
    const QString lote =
        QStringLiteral("le.id_item_recepcao_produto IN (SELECT"
                       " id_item_recepcao_produto FROM"
                       " kaldo_ven.item_recepcao_produto WHERE"
                       " id_recepcao_produto = 7001) AND p.codigo_produto = '2003'");
    withStation(
        2013,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            for (const double peso : {30.0, 10.8}) {
                SCOPED_TRACE(peso);
                const QString lido = le(s, QStringLiteral("RP00000700100002003"));
                ASSERT_TRUE(carregado(s, Tipo::LoteAgrupado)) << lido.toStdString();
                const qlonglong caixas = sql("SELECT max(id_lote_entrada) FROM"
                                             " kaldo_pcp.lote_entrada")
                                             .toLongLong();
                const QString pesado = pesa(s, peso);
                EXPECT_EQ(novasPesagens().count(u' '), peso == 30.0 ? 0 : 1)
                    << pesado.toStdString();
                if (peso == 10.8) {
                    // No merge: no new box.
                    EXPECT_EQ(
                        sql("SELECT max(id_lote_entrada) FROM kaldo_pcp.lote_entrada").toLongLong(),
                        caixas);
                }
            }
        },
        2);
    EXPECT_DOUBLE_EQ(estoqueLivre(lote), 0);
    EXPECT_EQ(sql("SELECT string_agg(i.peso || '/' || i.peso_bruto || '/' || (le.numero_caixa ="
                  " i.numero_caixa), ' ' ORDER BY i.id_item_recepcao_produto)"
                  "  FROM kaldo_ven.item_recepcao_produto i JOIN kaldo_pcp.lote_entrada le"
                  " USING (id_item_recepcao_produto) WHERE i.id_recepcao_produto = 7001"
                  "   AND i.sequencial_produto = 52003")
                  .toString(),
              QStringLiteral("30.000/30.000/true 10.800/10.800/true"));
    // The receipt is no pallet: nothing dismantled.
    EXPECT_FALSE(sql("SELECT EXISTS (SELECT 1 FROM kaldo_pcp.pallet WHERE id_pallet = 7001"
                     " AND data_desmontagem IS NOT NULL)")
                     .toBool());
}

// Whatever the weighing, the weighed box and the rest weigh exactly what the
// merged boxes weighed, and the lot's stock goes down by the weighing alone.
TEST_F(Containers, GroupedLotWeightIsConserved) {
    const QString lote = QStringLiteral("le.id_tabela_pcp = 100 AND p.codigo_produto = '2001'");
    // Weighings one after another on the 80.8 kg lot (20, 20, 18.5, 22.3).
    const double pesos[] = {0.001, 20.0, 39.999, 18.5, 2.3};
    double restante = 80.8;
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            for (const double peso : pesos) {
                SCOPED_TRACE(peso);
                le(s, QStringLiteral("OP00000010000002001"));
                const QString pesado = pesa(s, peso);
                restante -= peso;
                EXPECT_NEAR(estoqueLivre(lote), restante, 0.0005) << pesado.toStdString();
                EXPECT_EQ(sql("SELECT le.peso FROM kaldo_pec.pesagem_desossa pd JOIN"
                              " kaldo_pcp.lote_entrada le USING (id_lote_entrada)"
                              " ORDER BY pd.id_pesagem_desossa DESC LIMIT 1")
                              .toDouble(),
                          peso);
            }
        },
        2);
    EXPECT_NEAR(restante, 0.0, 0.0005);
    EXPECT_EQ(novasPesagens().count(u':'), 5);
}

// A weighing of nothing, or of more than the lot holds, is refused and the
// lot stays loaded; a failure of the weighing after the merge takes the
// merge back.
TEST_F(Containers, GroupedLotRefusalsAndFailure) {
    const QString lote = QStringLiteral("le.id_tabela_pcp = 100 AND p.codigo_produto = '2001'");
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            le(s, QStringLiteral("OP00000010000002001"));
            EXPECT_EQ(pesa(s, 80.801),
                      QStringLiteral("O Peso da Etiqueta informada é menor do que o peso "
                                     "informadado na pesagem! (16)"));
            EXPECT_TRUE(carregado(s, Tipo::LoteAgrupado));

            falhaNaCaixa(QStringLiteral("true"));
            le(s, QStringLiteral("OP00000010000002001"));
            const QString dito = pesa(s, 25);
            EXPECT_TRUE(dito.contains(u"falha injetada")) << dito.toStdString();
            EXPECT_FALSE(carregado(s, Tipo::LoteAgrupado));
        },
        2);
    EXPECT_EQ(novasPesagens(), QString());
    EXPECT_EQ(sql("SELECT string_agg(id_lote_entrada || ':' || peso, ' ' ORDER BY"
                  " id_lote_entrada) FROM kaldo_pcp.lote_entrada le JOIN kaldo_ven.produto p"
                  " USING (sequencial_produto) WHERE "
                  + lote)
                  .toString(),
              QStringLiteral("17:20.000 18:20.000 19:18.500 20:22.300"));
}

// Another station merged some of the lot's boxes after this station loaded
// it: this station's weighing is refused with the reason and records nothing.
// Another station merged two of the lot's boxes after this one read the lot's
// label: the weighing takes the lot as it is then, not the list read before,
// and no box is weighed twice.
TEST_F(Containers, GroupedLotTakenMeanwhileByAnotherStation) {
    const QString lote = QStringLiteral("le.id_tabela_pcp = 100 AND p.codigo_produto = '2001'");
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            le(s, QStringLiteral("OP00000010000002001"));
            ASSERT_TRUE(carregado(s, Tipo::LoteAgrupado));
            sql("SELECT kaldo_pcp.pkg_lote_agrupado_junta_lote_entrada('{17,18}',"
                " nextval('kaldo_pcp.sq_lote_entrada'), 40)");
            const QString dito = pesa(s, 25);
            EXPECT_EQ(novasPesagens().count(u':'), 1) << dito.toStdString();
        },
        2);
    EXPECT_TRUE(novasPesagens().endsWith(u":25.000")) << novasPesagens().toStdString();
    EXPECT_NEAR(estoqueLivre(lote), 80.8 - 25, 0.0005);
    EXPECT_EQ(sql("SELECT count(*) FROM (SELECT id_lote_entrada FROM kaldo_pec.pesagem_desossa"
                  " WHERE id_lote_entrada IS NOT NULL GROUP BY 1 HAVING count(*) > 1) d")
                  .toInt(),
              0);
}

// A tendal pallet with a box weighed already is not a tendal load: nothing
// is loaded.
TEST_F(Containers, TendalPalletWithABoxWeighedIsNotLoaded) {
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
        " peso, id_lote_entrada, usuario, data_movimento)"
        " SELECT nextval('kaldo_pec.sq_pesagem_desossa'), 3011, 99, 131.4, 41, 'operador',"
        " current_date");
    m_antes = sql("SELECT max(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa").toLongLong();
    withStation(
        3011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            le(s, QStringLiteral("P2"));
            EXPECT_FALSE(carregado(s, Tipo::PalletTendal));
        },
        3);
    EXPECT_EQ(novasPesagens(), QString());
    EXPECT_FALSE(desmontado(2));
}

// A box of the rack refused by a check that lets the rack go on (expired) is
// left out; one refused by a check that stops it (weighed already) takes the
// whole rack back. Either way the operator reads the refusal once the rack's
// transaction is over: no other station waits on that window.
class HookRackRefusal : public Containers {
protected:
    void leRack(const char* recusaEsperada, const char* pesagens) {
        m_antes = sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM"
                      " kaldo_pec.pesagem_desossa")
                      .toLongLong();
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
            test::digita(s.Edit4, QStringLiteral("101"));
            bool abertaNaRecusa = true;
            QString recusa;
            dialogs.answerWindow([&](QDialog&) {
                abertaNaRecusa = module.Database1().inTransaction();
                recusa = dialogs.shown().last().text;
                return 1;
            });
            le(s, QStringLiteral("G10000000001"));
            EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(recusaEsperada)))
                << recusa.toStdString();
            EXPECT_FALSE(abertaNaRecusa);
        });
        EXPECT_EQ(novasPesagens(), QString::fromLatin1(pesagens));
    }
};

TEST_F(HookRackRefusal, ExpiredBoxIsLeftOut) {
    sql("UPDATE kaldo_pcp.lote_entrada SET data_validade = current_date - 3"
        " WHERE id_lote_entrada = 11");
    leRack("Operação não permitida! Produto com data validade vencida", "10:25.100 12:26.000");
}

TEST_F(HookRackRefusal, BoxWeighedAlreadyTakesTheRackBack) {
    sql("INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero,"
        " peso, id_lote_entrada, usuario, data_movimento) SELECT "
        "nextval('kaldo_pec.sq_pesagem_desossa'),"
        " 1011, 99, 1, 11, 'operador', current_date");
    leRack("Etiqueta já lida na Desossa!", "");
}

// The container's commit fails (a rule checked at commit): nothing of it is
// kept, the operator sees why, and the station is ready for the next label.
TEST_F(Containers, ACommitThatFailsKeepsNothing) {
    sql("CREATE FUNCTION pg_temp.recusa_no_commit() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN RAISE EXCEPTION 'recusado no commit'; END$$");
    sql("CREATE CONSTRAINT TRIGGER recusa_no_commit AFTER INSERT ON kaldo_pec.pesagem_desossa"
        " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa_no_commit()");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        modo(s, TF_PesagemDesossaDetalhe::Leitor, false);
        test::digita(s.Edit4, QStringLiteral("101"));
        const QString dito = le(s, QStringLiteral("G10000000001"));
        EXPECT_TRUE(dito.contains(u"recusado no commit")) << dito.toStdString();
        EXPECT_FALSE(dito.contains(u"Peso Confirmado")) << dito.toStdString();
        EXPECT_FALSE(s.state().lendo_gancheira);
        EXPECT_EQ(s.state().id_lote_entrada, 0);
        EXPECT_FALSE(module.Database1().inTransaction());
    });
    withStation(
        2011,
        [&](TF_PesagemDesossaDetalhe& s) {
            modo(s, TF_PesagemDesossaDetalhe::LeitorEBalanca, true);
            le(s, QStringLiteral("OP00000010000002001"));
            const QString dito = pesa(s, 25);
            EXPECT_TRUE(dito.contains(u"recusado no commit")) << dito.toStdString();
            EXPECT_FALSE(carregado(s, Tipo::LoteAgrupado));
            EXPECT_EQ(s.state().id_lote_entrada, 0);
            EXPECT_FALSE(module.Database1().inTransaction());
        },
        2);
    EXPECT_EQ(novasPesagens(), QString());
    EXPECT_DOUBLE_EQ(estoqueLivre(QStringLiteral("le.id_tabela_pcp = 100")), 80.8);
}
