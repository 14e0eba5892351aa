// Weighings undone at the station as the operator does it: F10 for the last
// weighing, Alt+F10 and a label read or typed on the reversal screen. After a
// reversal the plant's stock, boxes and the order's totals are what they were
// before the weighing.
#include "production/StationFixture.h"

#include "devices/ScaleConnections.h"
#include "reversals/ParteEstorno.h"
#include "support/PtyPair.h"
#include "ui/common/RadioGroup.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// What a weighing touches, as the plant sees it: the order's weighings and
// kept totals, the stock balance of every product, box and store, the boxes
// and their state, and the quarters in force.
const char* const kImpressao[] = {
    "SELECT string_agg(id_pesagem_desossa || ':' || peso || ':' ||"
    " coalesce(id_lote_entrada::text, '-'), ' ' ORDER BY id_pesagem_desossa)"
    " FROM kaldo_pec.pesagem_desossa",
    "SELECT string_agg(id_ordem_producao || ':' || quantidade || ':' || peso, ' '"
    " ORDER BY id_ordem_producao) FROM (SELECT id_ordem_producao, sum(quantidade) quantidade,"
    " sum(peso) peso FROM kaldo_pec.pesagem_desossa_total GROUP BY id_ordem_producao"
    " HAVING sum(quantidade) <> 0 OR sum(peso) <> 0) t",
    "SELECT string_agg(chave || '=' || saldo, ' ' ORDER BY chave) FROM ("
    " SELECT sequencial_produto || '/' || coalesce(id_lote_entrada::text, '-') || '/' ||"
    " codigo_almoxarifado chave,"
    " sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) saldo"
    " FROM kaldo_ven.conta_corrente_produto GROUP BY 1"
    " HAVING sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) <> 0) s",
    "SELECT string_agg(id_lote_entrada || ':' || cancelado || ':' ||"
    " coalesce(data_cancelamento::text, '-') || ':' || coalesce(usuario_cancelamento, '-'),"
    " ' ' ORDER BY id_lote_entrada) FROM kaldo_pcp.lote_entrada",
    "SELECT string_agg(id_quarteio || ':' || coalesce(id_lote_entrada::text, '-'), ' '"
    " ORDER BY id_quarteio) FROM kaldo_pcp.quarteio WHERE data_estorno IS NULL",
};

} // namespace

class Reversal : public test::StationFixture {
protected:
    std::string impressao() {
        QStringList out;
        for (const char* consulta : kImpressao)
            out << sql(consulta).toString();
        return out.join(u'\n').toStdString();
    }
    static void porTeclado(TF_PesagemDesossaDetalhe& s, int modo) {
        s.cxRadioGroup1->button(modo)->click();
        test::digita(s.Edit4, QStringLiteral("101"));
        if (!s.CheckBox2->isChecked())
            s.CheckBox2->click();
    }
    // Boxes 2 and 3 weighed in "Leitor"; then hung on rack 20000000002.
    static void pesaCaixas(TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        test::digita(s.Edit6, QStringLiteral("00010002003"));
        test::digita(s.Edit6, QStringLiteral("00010003003"));
    }
    void penduraCaixas() {
        sql("WITH g AS (INSERT INTO kaldo_pcp.gancheira (id_gancheira, sequencial_produto)"
            " VALUES (20000000002, 51010) RETURNING id_gancheira)"
            " UPDATE kaldo_pcp.lote_entrada SET id_gancheira = (SELECT id_gancheira FROM g)"
            " WHERE id_lote_entrada IN (2, 3)");
    }
    void pesaCaixasDaGancheira() {
        withStation(1012, [&](TF_PesagemDesossaDetalhe& s) { pesaCaixas(s); });
        penduraCaixas();
    }
    static void manual(TF_PesagemDesossaDetalhe& s, const QString& produto, double peso,
                       int pecas = 1) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Manual)->click();
        test::digita(s.Edit3, produto);
        test::digita(s.Edit4, QStringLiteral("101"));
        s.nEdtQtdManual->setValue(pecas);
        s.Edit2->setValue(peso);
        s.Edit2->setFocus();
        QTest::keyClick(s.Edit2, Qt::Key_F5);
    }
    // F10 answered Yes (and Yes to the hook rack's question).
    void f10(TF_PesagemDesossaDetalhe& s) {
        dialogs.answer(ui::Yes);
        dialogs.answer(ui::Yes);
        s.activateWindow();
        s.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    }
    // Alt+F10 with the reversal screen driven by `tela`.
    void altF10(TF_PesagemDesossaDetalhe& s, const std::function<int(QDialog&)>& tela) {
        dialogs.answerWindow(tela);
        s.activateWindow();
        s.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::AltModifier);
    }
    // The statement the trigger clause names fails with "falha injetada".
    void falhaEm(const char* gatilho) {
        sql("CREATE FUNCTION public.falha() RETURNS trigger LANGUAGE plpgsql AS $$"
            " BEGIN RAISE EXCEPTION 'falha injetada'; END $$");
        sql(QStringLiteral("CREATE TRIGGER falha %1 EXECUTE FUNCTION public.falha()")
                .arg(QLatin1String(gatilho)));
    }
    // The screen as the operator has it: the active window.
    static void ativa(QDialog& w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000));
    }
    static QString texto(QDialog& w, const char* nome) {
        return w.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    }
    // Box 45's return taken back, as the return reversal does: only then is
    // its weighing reversed (ABoxWithAReturnStandingIsNotReversed).
    void semRetornoDaCaixa45() {
        sql("DELETE FROM kaldo_pec.entrada_desossa_retorno WHERE id_lote_entrada_lido = 45");
    }
    qlonglong pesagens(qlonglong ordem) {
        return sql(QStringLiteral("SELECT count(*) FROM kaldo_pec.pesagem_desossa"
                                  " WHERE id_ordem_producao = %1")
                       .arg(ordem))
            .toLongLong();
    }
};

// Weighed, then reversed with F10 as often as pieces were recorded: the plant
// is as before, except the reversal's own marks.
TEST_F(Reversal, WeighingsReversedLeaveThePlantAsItWas) {
    const struct Caso {
        const char* nome;
        qlonglong ordem;
        int reversoes;
        std::function<void(TF_PesagemDesossaDetalhe&)> pesa;
    } casos[] = {
        // An automatically quartered product with its by-product: a quarter,
        // its box and a stock entry.
        {"manual, automatic quarter", 1011, 1,
         [](TF_PesagemDesossaDetalhe& s) {
             manual(s, QStringLiteral("1001"), 12.5);
         }},
        {"manual, three pieces", 1011, 3,
         [](TF_PesagemDesossaDetalhe& s) {
             manual(s, QStringLiteral("1001"), 30, 3);
         }},
        // On the scale mode, its weight typed ("Pesagem Manual").
        {"scale", 1012, 1,
         [](TF_PesagemDesossaDetalhe& s) {
             s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Balanca)->click();
             test::digita(s.Edit3, QStringLiteral("1010"));
             test::digita(s.Edit4, QStringLiteral("101"));
             if (!s.ChkPesagemManual->isChecked())
                 s.ChkPesagemManual->click();
             test::digita(s.Edit2, QStringLiteral("24.5"));
         }},
        {"box label in Leitor", 1012, 1,
         [](TF_PesagemDesossaDetalhe& s) {
             porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
             test::digita(s.Edit6, QStringLiteral("00010001003"));
         }},
        {"composite box", 1012, 1,
         [](TF_PesagemDesossaDetalhe& s) {
             porTeclado(s, TF_PesagemDesossaDetalhe::LeitorEBalanca);
             if (!s.ChkPesagemManual->isChecked())
                 s.ChkPesagemManual->click();
             test::digita(s.Edit6, QStringLiteral("00010016001"));
             // The weight typed and left with Enter.
             test::digita(s.Edit2, QStringLiteral("26.5"));
         }},
        {"hook rack", 1012, 1,
         [this](TF_PesagemDesossaDetalhe& s) {
             pesaCaixas(s);
             penduraCaixas();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rack of the last case stays; every case starts from the plant
        // as it is.
        const std::string antes = impressao();
        const qlonglong pesagensAntes = pesagens(c.ordem);
        withStation(c.ordem, [&](TF_PesagemDesossaDetalhe& s) {
            const qsizetype marca = dialogs.shown().size();
            c.pesa(s);
            ASSERT_GT(pesagens(c.ordem), pesagensAntes) << mostradosDesde(marca).toStdString();
            const qsizetype pesada = dialogs.shown().size();
            for (int i = 0; i < c.reversoes; ++i)
                f10(s);
            EXPECT_EQ(pesagens(c.ordem), pesagensAntes) << mostradosDesde(pesada).toStdString();
            EXPECT_EQ(s.Q_Principal.rowCount(), pesagensAntes) << "the list is read again";
            EXPECT_EQ(s.Edit1->Value(),
                      sql(QStringLiteral("SELECT coalesce(max(numero), 0) + 1 FROM"
                                         " kaldo_pec.pesagem_desossa WHERE id_ordem_producao = %1")
                              .arg(c.ordem))
                          .toDouble());
            EXPECT_EQ(impressao(), antes);
        });
    }
}

// Alt+F10 with a typed label: each kind of label found among the order's
// weighings, or refused with its text; OK reverses what was found.
TEST_F(Reversal, LabelReversalScreenTyped) {
    pesaCaixasDaGancheira();
    semRetornoDaCaixa45();
    const struct Caso {
        const char* nome;
        qlonglong ordem;
        QString codigo;
        QString recusa;     // the refusal shown, or empty
        QString peso;       // the net weight shown when found
        const char* caixas; // boxes of the order's weighings left afterwards
    } casos[] = {
        {"unknown box",
         1012,
         QStringLiteral("00010099003"),
         QStringLiteral("Etiqueta não Encontrada ! (27)"),
         {},
         "45,2,3"},
        {"box of a rack",
         1012,
         QStringLiteral("00010002003"),
         QStringLiteral("A Etiqueta lida pertence à Gancheira 20000000002.\n"
                        "Para estornar informe a etiqueta da Gancheira! (27)"),
         {},
         "45,2,3"},
        {"unknown rack",
         1012,
         QStringLiteral("G99"),
         QStringLiteral("Etiqueta não Encontrada ! (27)"),
         {},
         "45,2,3"},
        {"box label", 1012, QStringLiteral("00010045003"), {}, QStringLiteral("24.870"), "2,3"},
        {"rack label", 1012, QStringLiteral("G20000000002"), {}, QStringLiteral("51.130"), ""},
        {"carcass label",
         1011,
         QStringLiteral("R100000000000111"),
         {},
         QStringLiteral("98.450"),
         "44"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        withStation(c.ordem, [&](TF_PesagemDesossaDetalhe& s) {
            QString peso;
            altF10(s, [&](QDialog& w) {
                ativa(w);
                const qsizetype marca = dialogs.shown().size();
                EXPECT_EQ(w.windowTitle(), QStringLiteral("Informe o Número da Etiqueta...."));
                auto* ok = w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
                EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("chkLeitor"))->isEnabled());
                auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"));
                EXPECT_FALSE(ok->isEnabled());
                test::digita(etiqueta, c.codigo);
                EXPECT_EQ(mostradosDesde(marca), c.recusa);
                peso = texto(w, "Label16");
                EXPECT_EQ(ok->isEnabled(), c.recusa.isEmpty());
                if (!c.recusa.isEmpty()) {
                    EXPECT_EQ(etiqueta->text(), QString()) << "the reading is cleared";
                    QTest::keyClick(etiqueta, Qt::Key_F4);
                    return int(w.result());
                }
                EXPECT_EQ(texto(w, "Label22"), c.codigo);
                QTest::keyClick(etiqueta, Qt::Key_F5);
                return int(w.result());
            });
            EXPECT_EQ(peso, c.peso);
        });
        EXPECT_EQ(sql(QStringLiteral("SELECT coalesce(string_agg(id_lote_entrada::text, ','"
                                     " ORDER BY id_pesagem_desossa), '') FROM"
                                     " kaldo_pec.pesagem_desossa WHERE id_ordem_producao = %1")
                          .arg(c.ordem))
                      .toString(),
                  QString::fromLatin1(c.caixas));
    }
    EXPECT_EQ(sql("SELECT string_agg(id_lote_entrada || ':' || cancelado, ',' ORDER BY"
                  " id_lote_entrada) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada IN (2, 3,"
                  " 45)")
                  .toString(),
              QStringLiteral("2:0,3:0,45:0"))
        << "the reversed boxes are back in stock";
}

// Box 45 entered order 1012 and 5.3 kg of it came back as a new box. Reversing
// its weighing would put the whole box back in stock beside the returned
// part: refused until the return is reversed, and then done.
TEST_F(Reversal, ABoxWithAReturnStandingIsNotReversed) {
    const std::string antes = impressao();
    const auto estorna = [&](TF_PesagemDesossaDetalhe& s) {
        altF10(s, [&](QDialog& w) {
            ativa(w);
            auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"));
            test::digita(etiqueta, QStringLiteral("00010045003"));
            EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->isEnabled());
            QTest::keyClick(etiqueta, Qt::Key_F5);
            return int(w.result());
        });
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype marca = dialogs.shown().size();
        estorna(s);
        const QString recusa =
            QStringLiteral("A etiqueta 00010045003 tem retorno de matéria-prima.\n"
                           "Estorne o retorno antes de estornar a pesagem. (27)");
        EXPECT_TRUE(mostradosDesde(marca).contains(recusa)) << mostradosDesde(marca).toStdString();
        // F10: box 45's is the order's last weighing.
        const qsizetype pergunta = dialogs.shown().size();
        dialogs.answer(ui::Yes);
        QTest::keyClick(s.Edit3, Qt::Key_F10);
        EXPECT_EQ(mostradosDesde(pergunta),
                  QStringLiteral("Deseja estornar a ultima pesagem? (0)|") + recusa);
    });
    EXPECT_EQ(impressao(), antes) << "nothing reversed, the box still consumed";
    EXPECT_FALSE(sql("SELECT 1 FROM pg_stat_activity WHERE state = 'idle in transaction'"
                     " AND datname = current_database()")
                     .isValid())
        << "the box's lock is let go";

    semRetornoDaCaixa45();
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) { estorna(s); });
    EXPECT_EQ(
        sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = 45").toInt(),
        0);
    EXPECT_EQ(
        sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 45").toInt(), 0);
}

// F10 with nothing weighed on the order does nothing, and a No keeps the
// weighing.
TEST_F(Reversal, LastWeighingAskedFirst) {
    semRetornoDaCaixa45();
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype marca = dialogs.shown().size();
        dialogs.answer(ui::No);
        s.activateWindow();
        s.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_EQ(mostradosDesde(marca), QStringLiteral("Deseja estornar a ultima pesagem? (0)"));
        EXPECT_EQ(pesagens(1012), 1);
        f10(s);
        EXPECT_EQ(pesagens(1012), 0);
        f10(s);
        EXPECT_EQ(pesagens(1012), 0);
        EXPECT_EQ(s.Q_Principal.rowCount(), 0);
    });
}

// A failure in the middle of a reversal leaves the weighing whole: the error
// reaches the operator and nothing was committed.
TEST_F(Reversal, FailureLeavesNothingHalfReversed) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        porTeclado(s, TF_PesagemDesossaDetalhe::Leitor);
        test::digita(s.Edit6, QStringLiteral("00010001003"));
    });
    const std::string pesada = impressao();
    // The box going back to stock is the reversal's last statement.
    falhaEm("BEFORE UPDATE OF cancelado ON kaldo_pcp.lote_entrada"
            " FOR EACH ROW WHEN (OLD.cancelado = 1 AND NEW.cancelado = 0)");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype marca = dialogs.shown().size();
        f10(s);
        EXPECT_TRUE(mostradosDesde(marca).contains(u"falha injetada"))
            << mostradosDesde(marca).toStdString();
        EXPECT_FALSE(s.estacao().database().inTransaction());
        EXPECT_TRUE(s.isVisible());
    });
    EXPECT_EQ(impressao(), pesada);
}

// A reading that holds the station's transaction open is not committed by a
// reversal: the reversal is refused until the reading ends.
TEST_F(Reversal, RefusedWhileAReadingHoldsTheTransaction) {
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        db::Database& db = s.estacao().database();
        db.startTransaction();
        sql("UPDATE kaldo_pcp.lote_entrada SET tara_total = 9 WHERE id_lote_entrada = 1");
        const qsizetype marca = dialogs.shown().size();
        s.activateWindow();
        s.Edit3->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::AltModifier);
        const QString recusa = QStringLiteral(
            "Há uma leitura em andamento nesta estação. Conclua ou cancele a leitura antes de "
            "estornar. (20)");
        EXPECT_EQ(mostradosDesde(marca), recusa + u'|' + recusa);
        EXPECT_TRUE(db.inTransaction()) << "the reading's work is left to the reading";
        db.rollback();
        EXPECT_EQ(pesagens(1012), 1);
    });
    EXPECT_EQ(
        sql("SELECT tara_total FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 1").toDouble(),
        1.25);
}

// A rack is reversed box by box; when a later box fails, the operator is
// told which boxes were reversed and which were not.
TEST_F(Reversal, RackReversalThatFailsSaysWhereItStopped) {
    pesaCaixasDaGancheira();
    falhaEm("BEFORE UPDATE OF cancelado ON kaldo_pcp.lote_entrada"
            " FOR EACH ROW WHEN (OLD.id_lote_entrada = 3 AND NEW.cancelado = 0)");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype marca = dialogs.shown().size();
        f10(s);
        const QString mostrados = mostradosDesde(marca);
        EXPECT_TRUE(mostrados.startsWith(
            QStringLiteral("Deseja estornar a ultima pesagem? (0)|Esta etiqueta está na "
                           "gancheira 20000000002. Serão estornadas todas as etiquetas desta "
                           "gancheira.\nDeseja continuar? (0)|")))
            << mostrados.toStdString();
        EXPECT_TRUE(mostrados.contains(u"falha injetada")) << mostrados.toStdString();
        EXPECT_TRUE(mostrados.contains(u"Caixas da gancheira 20000000002 estornadas: 00010002003. "
                                       u"Não estornadas: 00010003003."))
            << mostrados.toStdString();
    });
    EXPECT_EQ(sql("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY id_pesagem_desossa)"
                  " FROM kaldo_pec.pesagem_desossa WHERE id_ordem_producao = 1012")
                  .toString(),
              QStringLiteral("45,3"));
}

// The reversal screen reads with its own serial reader while the station's
// reader port is closed; the station reads again afterwards.
TEST_F(Reversal, LabelReversalScreenWithASerialReader) {
    semRetornoDaCaixa45();
    test::PtyPair leitor;
    ASSERT_TRUE(leitor.ok());
    leitorSerial(leitor.path());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        QSerialPort* porta = s.balancas().ComPortLeitor();
        ASSERT_TRUE(porta->isOpen());
        altF10(s, [&](QDialog& w) {
            ativa(w);
            EXPECT_FALSE(porta->isOpen()) << "the screen has the reader";
            EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("chkLeitor"))->isChecked());
            EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("SpeedButton3"))->isVisible());
            auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"));
            EXPECT_TRUE(etiqueta->isReadOnly());
            // A code split over two reads.
            EXPECT_TRUE(leitor.send("000100"));
            QTest::qWait(50);
            EXPECT_TRUE(leitor.send("45003\r\n"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !texto(w, "Label22").isEmpty(); }, 3000));
            EXPECT_EQ(texto(w, "Label10"), QStringLiteral("00010045003"));
            EXPECT_EQ(texto(w, "Label8"), QStringLiteral("0001"));
            QTest::keyClick(etiqueta, Qt::Key_F5);
            return int(w.result());
        });
        EXPECT_TRUE(porta->isOpen()) << "the station's reader is open again";
    });
    EXPECT_EQ(pesagens(1012), 0);
}

// A reversal that fails after the screen closed reaches the error window, and
// the station's reader is open again all the same.
TEST_F(Reversal, StationReaderReopenedAfterAFailedReversal) {
    semRetornoDaCaixa45();
    test::PtyPair leitor;
    ASSERT_TRUE(leitor.ok());
    leitorSerial(leitor.path());
    falhaEm("BEFORE DELETE ON kaldo_pec.pesagem_desossa FOR EACH ROW");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        s.cxRadioGroup1->button(TF_PesagemDesossaDetalhe::Leitor)->click();
        QSerialPort* porta = s.balancas().ComPortLeitor();
        ASSERT_TRUE(porta->isOpen());
        const qsizetype marca = dialogs.shown().size();
        altF10(s, [&](QDialog& w) {
            ativa(w);
            // Typed, though the station has a serial reader.
            w.findChild<QRadioButton*>(QStringLiteral("chkManual"))->click();
            auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"));
            test::digita(etiqueta, QStringLiteral("00010045003"));
            QTest::keyClick(etiqueta, Qt::Key_F5);
            return int(w.result());
        });
        EXPECT_TRUE(mostradosDesde(marca).contains(u"falha injetada"))
            << mostradosDesde(marca).toStdString();
        EXPECT_TRUE(porta->isOpen());
    });
    EXPECT_EQ(pesagens(1012), 1);
}
