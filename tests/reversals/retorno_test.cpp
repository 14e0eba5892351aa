// Raw material weighed back into stock from the station's "&Retornar
// Matéria-Prima": the return rules, the return screen driven with a TCP
// scale and a typed label down to the label in the spooler, and the return
// reversal. A label never returns more than it brought in, and undoing every
// return leaves the stock as it was.
#include "production/StationFixture.h"

#include "db/Error.h"
#include "db/Query.h"
#include "labels/printing/MensagensDosTrabalhos.h"
#include "labels/printing/TGeraEtiquetaTesteira.h"
#include "reversals/ParteRetorno.h"
#include "reversals/Retorno.h"
#include "support/SpoolerDeTeste.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <thread>

using namespace desossa;
using production::TF_PesagemDesossaDetalhe;
using reversals::EntradaRetorno;
using reversals::Retorno;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Box 45 entered order 1012 at 24.870 kg; 5.300 kg of it came back already.
const QString kCaixaLida = QStringLiteral("00010045003");

// The plant's stock as returns touch it: boxes, returns and stock account.
const char* const kEstoque[] = {
    "SELECT string_agg(id_lote_entrada || ':' || numero_caixa || ':' || peso || ':' ||"
    " cancelado || ':' || expedido, ' ' ORDER BY id_lote_entrada) FROM kaldo_pcp.lote_entrada",
    "SELECT string_agg(id_entrada_desossa_retorno || ':' || id_lote_entrada_lido || ':' ||"
    " peso_retorno, ' ' ORDER BY 1) FROM kaldo_pec.entrada_desossa_retorno",
    "SELECT string_agg(chave || '=' || saldo, ' ' ORDER BY chave) FROM ("
    " SELECT sequencial_produto || '/' || coalesce(id_lote_entrada::text, '-') || '/' ||"
    " codigo_almoxarifado chave,"
    " sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) saldo"
    " FROM kaldo_ven.conta_corrente_produto GROUP BY 1"
    " HAVING sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END) <> 0) s",
};

} // namespace

class Return : public test::StationFixture {
protected:
    Return() {
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        EXPECT_TRUE(m_scale.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(m_scale.serverPort()));
    }
    ~Return() override {
        labels::TGeraEtiquetaTesteira::aguardaTodos();
        qunsetenv("TMPDIR");
    }

    static Retorno& retorno(TF_PesagemDesossaDetalhe& s) {
        for (const auto& p : s.estacao().partes()) {
            if (auto* r = dynamic_cast<reversals::ParteRetorno*>(p.get()))
                return r->retorno();
        }
        throw std::runtime_error("no return part");
    }
    std::string estoque() {
        QStringList out;
        for (const char* consulta : kEstoque)
            out << sql(consulta).toString();
        return out.join(u'\n').toStdString();
    }
    // A return of `peso` kg of the box read, as the screen records it.
    static QString retorna(Retorno& r, const QString& caixa, double peso) {
        if (const auto recusa = r.validaEtiqueta(caixa))
            return recusa->texto;
        EntradaRetorno e{caixa, QStringLiteral("1010"), 0, peso, 1};
        if (const auto recusa = r.confere(e))
            return recusa->texto;
        r.grava(e);
        return QStringLiteral("ok");
    }
    static void ativa(QDialog& w) {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 2000));
    }
    // The station's printer port, kept where the station reads it at opening,
    // for as long as the result lives.
    static auto portaDaEstacao(const char* porta) {
        QFile ini(QStringLiteral("PORTIMPRESSORA.INI"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[F_PesagemDesossaDetalhe]\nPORTIMPRESSORA=") + porta + '\n');
        return qScopeGuard([] { QFile::remove(QStringLiteral("PORTIMPRESSORA.INI")); });
    }
    QTcpSocket* scaleSide() {
        if (!m_scale.hasPendingConnections() && !m_scale.waitForNewConnection(5000))
            return nullptr;
        return m_scale.nextPendingConnection();
    }

    QTemporaryDir m_tmp;
    QTcpServer m_scale;
};

// The weight rules, label by label: what is left of a label can come back,
// a gram more cannot, and a label that never entered the order's deboning
// is not one to return.
TEST_F(Return, RulesOfTheReturnedWeight) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        Retorno& r = retorno(s);
        const struct {
            const char* caixa;
            double peso;
            const char* esperado;
        } casos[] = {
            {"00010045003", 19.571,
             "Atenção! O Peso da Etiqueta Lida: 24.870 é Menor que o Peso de Retorno: 24.871 ! "},
            {"00010045003", 12.000, "ok"},
            {"00010045003", 7.571,
             "Atenção! O Peso da Etiqueta Lida: 24.870 é Menor que o Peso de Retorno: 24.871 ! "},
            {"00010045003", 7.570, "ok"},
            {"00010045003", 0.001,
             "Atenção! O Peso da Etiqueta Lida: 24.870 é Menor que o Peso de Retorno: 24.871 ! "},
            {"00010045003", 0, "Peso Zerado(0)!\rPeso Inválido!!"},
            // Free stock, never weighed into this order.
            {"00010001003", 1, "\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"},
        };
        for (const auto& c : casos)
            EXPECT_EQ(retorna(r, QString::fromLatin1(c.caixa), c.peso),
                      QString::fromUtf8(c.esperado))
                << c.caixa << " " << c.peso;
        EXPECT_EQ(sql("SELECT sum(peso_retorno) FROM kaldo_pec.entrada_desossa_retorno"
                      " WHERE id_lote_entrada_lido = 45")
                      .toDouble(),
                  24.87);

        // The other checks, in their order.
        r.validaEtiqueta(kCaixaLida);
        const struct {
            EntradaRetorno entrada;
            const char* esperado;
        } checagens[] = {
            {{kCaixaLida, QStringLiteral("1010"), -1, 1, 1},
             "Valor Tara (-1.00) não pode ser menor que zero!"},
            {{QString(), QStringLiteral("1010"), 0, 1, 1},
             "É necessário informar o Código de Barras!"},
            {{kCaixaLida, QString(), 0, 1, 1}, "É necessário informar o Código do Produto!"},
        };
        for (const auto& c : checagens)
            EXPECT_EQ(r.confere(c.entrada).value_or(reversals::RecusaRetorno{}).texto,
                      QString::fromUtf8(c.esperado));

        // Typed codes shorter than a label become 16 characters.
        EXPECT_EQ(r.normaliza(QStringLiteral("12345")), QStringLiteral("R000000000012345"));
        EXPECT_EQ(r.normaliza(QStringLiteral("A123")), QStringLiteral("A000000000000123"));
        EXPECT_EQ(r.normaliza(QStringLiteral("PA")), QStringLiteral("PA"));
    });
}

// Returns and their reversals in any order: the returned weight of a label
// never passes what entered, a reversed return makes its weight available
// again, boxes shipped or used are never deleted, and after undoing every
// return the stock is what it was.
TEST_F(Return, ReversingEveryReturnLeavesTheStockAsItWas) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        Retorno& r = retorno(s);
        // The demo's own return of box 45 stays.
        const std::string antes = estoque();
        EXPECT_EQ(retorna(r, kCaixaLida, 10), QStringLiteral("ok"));
        EXPECT_EQ(retorna(r, kCaixaLida, 9.57), QStringLiteral("ok"));
        EXPECT_NE(retorna(r, kCaixaLida, 0.5), QStringLiteral("ok"));
        // The newest reversed: its weight may come back again.
        ASSERT_TRUE(r.localizaRetorno(QString()).has_value());
        EXPECT_EQ(r.estorna(), std::nullopt);
        EXPECT_EQ(retorna(r, kCaixaLida, 9.57), QStringLiteral("ok"));

        // A shipped box, and a box used since, stay with their return.
        const QString enviada = *r.localizaRetorno(QString());
        sql(QStringLiteral(
                "UPDATE kaldo_pcp.lote_entrada SET expedido = 1 WHERE numero_caixa = '%1'")
                .arg(enviada));
        ASSERT_TRUE(r.localizaRetorno(enviada).has_value());
        EXPECT_EQ(
            r.estorna(),
            QStringLiteral("Operação não permitida! Esta Etiqueta já foi baixada no estoque!"));
        sql(QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET expedido = 0, cancelado = 1"
                           " WHERE numero_caixa = '%1'")
                .arg(enviada));
        ASSERT_TRUE(r.localizaRetorno(enviada).has_value());
        EXPECT_EQ(r.estorna(), QStringLiteral("Operação não permitida! Esta Etiqueta foi "
                                              "Cancelada ou Utilizada na Entada Desossa!"));
        EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM kaldo_pcp.lote_entrada"
                                     " WHERE numero_caixa = '%1'")
                          .arg(enviada))
                      .toInt(),
                  1);
        sql(QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET cancelado = 0"
                           " WHERE numero_caixa = '%1'")
                .arg(enviada));
        // A box number that is no return of the order line is refused.
        EXPECT_FALSE(r.localizaRetorno(QStringLiteral("00010001003")).has_value());

        // Every return of this test undone.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(r.localizaRetorno(QString()).has_value());
            EXPECT_EQ(r.estorna(), std::nullopt);
        }
        EXPECT_EQ(estoque(), antes);
    });
}

// Two stations return on one label at the same moment: the box is locked
// while each records, so the second sees the first's return and is refused.
TEST_F(Return, TwoStationsCannotReturnTheSameWeightTwice) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        Retorno& r = retorno(s);
        ASSERT_EQ(r.validaEtiqueta(kCaixaLida), std::nullopt);
        EntradaRetorno e{kCaixaLida, QStringLiteral("1010"), 0, 19.57, 1};
        ASSERT_EQ(r.confere(e), std::nullopt);

        // The other station records the same return and commits a moment later.
        db::Database segunda(QStringLiteral("Outra_Estacao"));
        segunda.attach(testDb().openConnection(QStringLiteral("outra")));
        segunda.startTransaction();
        db::Query(segunda, QStringLiteral("SELECT 1 FROM kaldo_pcp.lote_entrada"
                                          " WHERE id_lote_entrada = 45 FOR UPDATE"))
            .exec();
        db::Query(segunda,
                  QStringLiteral(
                      "WITH caixa AS (INSERT INTO kaldo_pcp.lote_entrada (numero_caixa,"
                      " data_producao, sequencial_produto, peso, codigo_almoxarifado, quantidade)"
                      " SELECT '99000000001', data_producao, sequencial_produto, 19.57,"
                      " codigo_almoxarifado, 1 FROM kaldo_pcp.lote_entrada"
                      " WHERE id_lote_entrada = 45 RETURNING id_lote_entrada)"
                      " INSERT INTO kaldo_pec.entrada_desossa_retorno (id_ordem_producao,"
                      " id_lote_entrada_lido, peso_retorno, qtde_pecas_retorno,"
                      " id_lote_entrada_retorno) SELECT 1012, 45, 19.57, 1, id_lote_entrada"
                      " FROM caixa"))
            .exec();
        std::thread confirma([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            segunda.commit();
        });
        QString recusa;
        try {
            r.grava(e);
        } catch (const Error& erro) {
            recusa = erro.text();
        }
        confirma.join();
        EXPECT_EQ(recusa, QStringLiteral("Atenção! O Peso da Etiqueta Lida: 24.870 é Menor que o "
                                         "Peso de Retorno: 44.440 ! "));
        EXPECT_EQ(sql("SELECT sum(peso_retorno) FROM kaldo_pec.entrada_desossa_retorno"
                      " WHERE id_lote_entrada_lido = 45")
                      .toDouble(),
                  24.87);
        EXPECT_FALSE(db().inTransaction());
    });
}

// The operator at the station: "&Retornar Matéria-Prima", F1, the label
// typed, the returned piece settles on the TCP scale and is confirmed; the
// new box, its return and its label in the spooler. Then Ctrl+F2 undoes the
// newest return; the station's scale and reader are its own again.
TEST_F(Return, ScreenRecordsAReturnAndItsReversal) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    labels::instalaMensagensDosTrabalhos();
    // The station prints to the spooler.
    const auto porta = portaDaEstacao("GENERIC");
    const qsizetype retornosAntes =
        sql("SELECT count(*) FROM kaldo_pec.entrada_desossa_retorno").toLongLong();
    QString novaCaixa;
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const auto dirige = [&](QDialog& w) {
            ativa(w);
            QTcpSocket* balanca = nullptr;
            // The screen's own link to the scale (the station's went).
            while (QTcpSocket* c = scaleSide())
                balanca = c;
            ASSERT_NE(balanca, nullptr);
            auto* etiqueta = w.findChild<QLineEdit*>(QStringLiteral("edtManualID"));
            auto* produto = w.findChild<QLineEdit*>(QStringLiteral("edtProduto"));
            auto* confirma = w.findChild<QPushButton*>(QStringLiteral("btnConfirma"));
            EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("chkManual"))->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            EXPECT_EQ(produto->text(), QStringLiteral("1010"));
            test::digita(etiqueta, kCaixaLida);
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblPesoEtiqueta"))->text(),
                      QStringLiteral("24.870"));
            const auto le = [&](const QByteArray& leitura) {
                balanca->write(leitura);
                balanca->flush();
                QTest::qWait(200);
            };
            le("S 000000 kg\r\n");
            le("S 010000 kg\r\n");
            // Less the station's trolley tare.
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("txtTara"))->text(),
                      QStringLiteral("-3.300"));
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("txtPesoLiquido"))->text(),
                      QStringLiteral("6.700"));
            ASSERT_TRUE(confirma->isEnabled());
            confirma->click();
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblMensagem"))->text(),
                      QStringLiteral("Etiqueta : 00010045003. Peso Liquido: 6.70, Gravada com "
                                     "Sucesso"));
            EXPECT_FALSE(confirma->isEnabled()) << "the next return needs the scale emptied";
            novaCaixa = sql("SELECT le.numero_caixa FROM kaldo_pec.entrada_desossa_retorno e"
                            " JOIN kaldo_pcp.lote_entrada le"
                            " ON le.id_lote_entrada = e.id_lote_entrada_retorno"
                            " ORDER BY e.id_entrada_desossa_retorno DESC LIMIT 1")
                            .toString();
            EXPECT_EQ(sql(QStringLiteral("SELECT peso || '/' || tara_total || '/' || quarteio || "
                                         "'/' || desossa || '/' || codigo_almoxarifado"
                                         " FROM kaldo_pcp.lote_entrada"
                                         " WHERE numero_caixa = '%1'")
                              .arg(novaCaixa))
                          .toString(),
                      QStringLiteral("6.700/3.300/1/1/20"));

            // Ctrl+F2: the newest return, with a keyboard reader typed in.
            const qsizetype marca = dialogs.shown().size();
            dialogs.answerWindow([&](QDialog& estorno) {
                ativa(estorno);
                EXPECT_TRUE(estorno.findChild<QRadioButton*>(QStringLiteral("rdbEntradaManual"))
                                ->isChecked());
                EXPECT_EQ(estorno.findChild<QLineEdit*>(QStringLiteral("edtEtiqueta"))->text(),
                          novaCaixa);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                return 1;
            });
            ativa(w);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
            EXPECT_TRUE(
                mostradosDesde(marca).contains(QStringLiteral("Estorno realizado com sucesso!")))
                << mostradosDesde(marca).toStdString();
        };
        dialogs.answerWindow([&](QDialog& w) {
            dirige(w);
            return 1;
        });
        s.findChild<QPushButton*>(QStringLiteral("btnRetornarMateriaPrima"))->click();
        // The station has its scale back (attached, readings stopped until F1).
        EXPECT_FALSE(s.state().Pesando);
    });
    labels::TGeraEtiquetaTesteira::aguardaTodos();
    ASSERT_FALSE(novaCaixa.isEmpty());
    ASSERT_TRUE(spooler.ocioso());
    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).contains(novaCaixa.toLatin1()))
        << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.entrada_desossa_retorno").toLongLong(),
              retornosAntes);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM kaldo_pcp.lote_entrada"
                                 " WHERE numero_caixa = '%1'")
                      .arg(novaCaixa))
                  .toInt(),
              0);
}

// F10 on the return screen: an operator without the permission is refused
// after proving the password; the supervisor gives a reason and the label
// of the selected return's box is printed as a second copy.
TEST_F(Return, SecondCopyNeedsAPermittedLoginAndAReason) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    labels::instalaMensagensDosTrabalhos();
    const auto porta = portaDaEstacao("GENERIC");
    const auto login = [&](const char* usuario, const char* senha) {
        dialogs.answerWindow([=](QDialog& w) {
            auto* user = w.findChild<QLineEdit*>(QStringLiteral("Usuario"));
            auto* password = w.findChild<QLineEdit*>(QStringLiteral("Senha"));
            user->setText(QString::fromLatin1(usuario));
            QTest::keyClick(user, Qt::Key_Return);
            QTest::keyClicks(password, QString::fromLatin1(senha));
            QTest::keyClick(password, Qt::Key_Return);
            return w.result();
        });
    };
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        dialogs.answerWindow([&](QDialog& w) {
            ativa(w);
            const qsizetype marca = dialogs.shown().size();
            login("operador", "operador");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            EXPECT_TRUE(mostradosDesde(marca).contains(
                QStringLiteral("Usuário sem permissão para emitir segunda via de etiqueta!")))
                << mostradosDesde(marca).toStdString();

            login("supervisor", "supervisor");
            dialogs.answerWindow([&](QDialog& tela) {
                QTest::qWait(50);
                auto* motivo = tela.findChild<QLineEdit*>(QStringLiteral("edtMotivo"));
                motivo->setFocus();
                QTest::keyClicks(motivo, QStringLiteral("3"));
                tela.findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
                return tela.result();
            });
            ativa(w);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
            return 1;
        });
        s.findChild<QPushButton*>(QStringLiteral("btnRetornarMateriaPrima"))->click();
    });
    labels::TGeraEtiquetaTesteira::aguardaTodos();
    // The demo's return box 49 is the only one of the order.
    EXPECT_EQ(
        sql("SELECT segunda_via FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 49").toInt(),
        1);
    EXPECT_EQ(sql("SELECT string_agg(id_motivo_segunda_via || '/' || estacao, ' ')"
                  " FROM kaldo_pcp.segunda_via WHERE id_lote_entrada = 49 AND id_segunda_via > 1")
                  .toString(),
              QStringLiteral("3/DEMO-ESTACAO"));
    ASSERT_TRUE(spooler.ocioso());
    const QByteArray impresso = spooler.entregue(QStringLiteral("Generic-Label"));
    EXPECT_TRUE(impresso.contains("00010049001") && impresso.contains("2a VIA"))
        << impresso.toStdString() << dialogs.texts().join(u'|').toStdString();
}

// The label of a recorded return cannot be printed: the return stays, and
// the operator is told why the label did not come out.
TEST_F(Return, AFailedLabelLeavesTheReturnRecordedAndSaysSo) {
    labels::instalaMensagensDosTrabalhos();
    const auto porta = portaDaEstacao("/nonexistent/lp0");
    withStation(1012, [&](TF_PesagemDesossaDetalhe& s) {
        const qsizetype marca = dialogs.shown().size();
        EXPECT_EQ(retorna(retorno(s), kCaixaLida, 2), QStringLiteral("ok"));
        labels::TGeraEtiquetaTesteira::aguardaTodos();
        EXPECT_TRUE(mostradosDesde(marca).contains(QStringLiteral("/nonexistent/lp0")))
            << mostradosDesde(marca).toStdString();
    });
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.entrada_desossa_retorno"
                  " WHERE id_lote_entrada_lido = 45 AND peso_retorno = 2")
                  .toInt(),
              1);
}
