// Label jobs: box numbering, second copies, the primary and secondary
// layouts, two jobs on one port, the label file, and the job's statements on
// the connection the screen thread uses, inside its transaction and while it
// shows a modal window.
#include "labels/printing/MensagensDosTrabalhos.h"
#include "labels/printing/TGeraEtiquetaTesteira.h"
#include "support/DbFixture.h"
#include "support/PtyPair.h"
#include "support/ScriptedDialogs.h"
#include "support/SpoolerDeTeste.h"

#include "db/NumeroCaixa.h"
#include "db/Query.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace desossa;
using namespace desossa::labels;

namespace {

// The fraction of a second a job takes is not what these tests are about.
constexpr int kEspera = 20000;

TEST(NumeroCaixa, Pictures) {
    const struct {
        double valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {12345, "00000000", "00012345"},
        {7, "000", "007"},
        {7, "###0", "7"},
        {1234, "00-00", "12-34"},
        {123456, "00-00", "1234-56"}, // digits left over go in front
        {42, "CX", "42"},             // no digit position
        {0, "00000000", "00000000"},
        {1.5, "000", ""},
        {-1, "000", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db::formataNumeroMascara(c.valor, QString::fromLatin1(c.mascara)),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.mascara;
    // The company's code after the number; a factory code that is not a
    // number gives no number at all.
    EXPECT_EQ(db::montaNumeroCaixa(12345, QString(), true, 12), QStringLiteral("00012345012"));
    EXPECT_EQ(db::montaNumeroCaixa(12345, QStringLiteral("  "), false, 12),
              QStringLiteral("00012345"));
    EXPECT_EQ(db::montaNumeroCaixa(12345, QString(), true, QStringLiteral("A1")), QString());
}

class LabelJob : public test::DemoDbFixture {
protected:
    LabelJob() {
        TGeraEtiquetaTesteira::defineMostrador(
            [this](const QString& texto, int fonte, bool som, std::function<void()> fechada) {
                {
                    const std::lock_guard lock(m_mutex);
                    m_mensagens.append(texto);
                    m_fontes.append(fonte);
                    Q_UNUSED(som)
                }
                fechada();
            });
    }
    ~LabelJob() override {
        TGeraEtiquetaTesteira::aguardaTodos();
        TGeraEtiquetaTesteira::defineMostrador({});
    }

    // A job of the demo's box label (layout 1) for box 1 to `porta`.
    TEtiqueta trabalho(const QString& porta) {
        TEtiqueta e;
        e.dataBaseName = db().name();
        e.numeroCaixa = QStringLiteral("00010001003");
        e.idLoteEntrada = 1;
        e.portaImpressora = porta;
        e.idLayoutImpressao = 1;
        e.idLinhaProducao = 1;
        e.codigoEmpresa = 1;
        e.nomeTerminal = QStringLiteral("ESTACAO-TESTE");
        return e;
    }
    void executa(const TEtiqueta& e) {
        TGeraEtiquetaTesteira::CriarEtq(e);
        TGeraEtiquetaTesteira::aguardaTodos();
    }
    QStringList mensagens() {
        const std::lock_guard lock(m_mutex);
        return m_mensagens;
    }
    QString valor(const QString& comando) { return sql(comando).toString(); }

    std::mutex m_mutex;
    QStringList m_mensagens;
    QList<int> m_fontes;
};

// Box numbers of a job: a given number is used for the first label, new ones
// from the second on; the exempt word, in any case, is never replaced.
TEST_F(LabelJob, NumbersOfTheLabels) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    sql(QStringLiteral("SELECT setval('kaldo_pcp.sq_numero_caixa', 70000)"));
    // Company 1 prints its code after the number: the line's factory code.
    sql(QStringLiteral("UPDATE kaldo_pcp.parametro_numero_etiqueta SET imprime_empresa = 1, "
                       "formato_numero_caixa = NULL WHERE codigo_empresa = 1"));
    const QString fabrica = valor(QStringLiteral(
        "SELECT codigo_fabrica FROM kaldo_pcp.linha_producao WHERE id_linha_producao = 1"));

    TEtiqueta tres = trabalho(QStringLiteral("GENERIC"));
    tres.qtdEtiquetas = 3;
    tres.imprimeTesteira = false; // numbering only
    executa(tres);
    EXPECT_EQ(valor(QStringLiteral("SELECT last_value FROM kaldo_pcp.sq_numero_caixa")),
              QStringLiteral("70002"));

    TEtiqueta isento = trabalho(QStringLiteral("GENERIC"));
    isento.qtdEtiquetas = 3;
    isento.numeroCaixa = QStringLiteral("isento");
    isento.imprimeTesteira = false;
    executa(isento);
    EXPECT_EQ(valor(QStringLiteral("SELECT last_value FROM kaldo_pcp.sq_numero_caixa")),
              QStringLiteral("70002"));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();

    // An empty number is generated, with the line's factory code.
    QString codigo;
    EXPECT_EQ(db::gerarNumeroCaixa(db(), 1, codigo),
              QStringLiteral("00070003") + db::formataNumeroMascara(fabrica.toDouble(), "000"));
    EXPECT_EQ(codigo, fabrica);
}

// The label printed through the spooler carries the box's data; a secondary
// layout id below 1 prints nothing more.
TEST_F(LabelJob, PrimaryAndSecondaryLayouts) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    TEtiqueta e = trabalho(QStringLiteral("GENERIC"));
    e.idLayoutImpressaoSecundaria = 0.5;
    executa(e);
    ASSERT_TRUE(spooler.ocioso());
    const QByteArray uma = spooler.entregue(QStringLiteral("Generic-Label"));
    EXPECT_TRUE(uma.contains("00010001003")) << uma.toStdString();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();

    // With a secondary layout (the template layout 2) both labels go.
    sql(QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    e.idLayoutImpressaoSecundaria = 2;
    executa(e);
    ASSERT_TRUE(spooler.ocioso());
    const QByteArray duas = spooler.entregue(QStringLiteral("Generic-Label"));
    EXPECT_EQ(duas.count("00010001003"), 3 * uma.count("00010001003")) << duas.toStdString();
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
}

// A second copy marks the box and records the copy; when its printing fails
// the box is unmarked and the record stays.
TEST_F(LabelJob, SecondCopy) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    const auto copias = [&] {
        return valor(QStringLiteral("SELECT count(*) || '/' || max(le.segunda_via) || '/' || "
                                    "max(sv.estacao) || '/' || max(sv.id_motivo_segunda_via) "
                                    "FROM kaldo_pcp.segunda_via sv JOIN kaldo_pcp.lote_entrada le "
                                    "ON le.id_lote_entrada = sv.id_lote_entrada "
                                    "WHERE sv.id_lote_entrada = 1"));
    };
    TEtiqueta e = trabalho(QStringLiteral("GENERIC"));
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = 1;
    executa(e);
    ASSERT_TRUE(spooler.ocioso());
    EXPECT_EQ(copias(), QStringLiteral("1/1/ESTACAO-TESTE/1"));
    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).contains("2a VIA"));

    sql(QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET segunda_via = 0 WHERE id_lote_entrada "
                       "= 1"));
    e.portaImpressora = QStringLiteral("/nonexistent/port");
    executa(e);
    EXPECT_EQ(copias(), QStringLiteral("2/0/ESTACAO-TESTE/1"));
}

// Problems are shown to the operator with the layout they concern; a missing
// layout ends the job, and nothing is printed from an inactive one.
TEST_F(LabelJob, LayoutProblems) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    TEtiqueta e = trabalho(QStringLiteral("GENERIC"));
    e.idLayoutImpressao = 999;
    e.qtdEtiquetas = 2;
    executa(e);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Verifique a existência do Layout "
                                                      "Informado(999)!")});

    m_mensagens.clear();
    e.idLayoutImpressao = 5; // kept inactive
    e.qtdEtiquetas = 1;
    executa(e);
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[0],
              QStringLiteral("O Layout Informado(5) encontra-se inativo! Por favor, verifique!"));
    EXPECT_TRUE(mensagens()[1].startsWith(
        QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r5 - ")));
    EXPECT_EQ(m_fontes.last(), 9);

    m_mensagens.clear();
    e.idLayoutImpressao = 1;
    e.numeroCaixa = QStringLiteral("NAOEXISTE");
    executa(e);
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_TRUE(mensagens()[0].startsWith(QStringLiteral(
        "Etiqueta não impressa, faça a pesagem novamente.Layout (1) ! Parametros: NUMERO_CAIXA "
        "= NAOEXISTE\r")))
        << mensagens()[0].toStdString();
    ASSERT_TRUE(spooler.ocioso());
    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).isEmpty());
}

// Two jobs started at once print one after the other: through the spooler,
// and on a serial printer, never interleaved.
TEST_F(LabelJob, TwoJobsTakeTurnsOnAPort) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    test::PtyPair impressora;
    ASSERT_TRUE(impressora.ok());
    for (const QString& porta : {QStringLiteral("GENERIC"), impressora.path()}) {
        TEtiqueta a = trabalho(porta);
        a.qtdEtiquetas = 2;
        a.numeroCaixa = QStringLiteral("isento");
        a.sqlFixaImpressao = QStringLiteral("SELECT 'AAAAAAAAAAAAAAAA' AS \"NUMERO_CAIXA\", "
                                            "0 AS \"PESO_LIQUIDO\", 0 AS \"PESO_BRUTO\", "
                                            "1 AS \"QUANTIDADE\", current_date AS "
                                            "\"DATA_PRODUCAO\", NULL::date AS \"DATA_VALIDADE\", "
                                            "'' AS \"SIF\", '' AS \"EMPRESA\", 0 AS "
                                            "\"CODIGO_PRODUTO\", '' AS \"DESCRICAO_PRODUTO\", '' "
                                            "AS \"REGISTRO_ROTULO\", '' AS \"SEGUNDA_VIA\"");
        TEtiqueta b = a;
        b.sqlFixaImpressao.replace(QStringLiteral("AAAAAAAAAAAAAAAA"),
                                   QStringLiteral("BBBBBBBBBBBBBBBB"));
        TGeraEtiquetaTesteira::CriarEtq(a);
        TGeraEtiquetaTesteira::CriarEtq(b);
        TGeraEtiquetaTesteira::aguardaTodos();
        QByteArray recebido;
        if (porta == u"GENERIC") {
            ASSERT_TRUE(spooler.ocioso());
            recebido = spooler.entregue(QStringLiteral("Generic-Label"));
        } else {
            recebido = impressora.received();
        }
        EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
        // One job's two labels, then the other's.
        QByteArray ordem;
        for (qsizetype i = 0; i + 16 <= recebido.size(); ++i) {
            if (recebido.mid(i, 16) == "AAAAAAAAAAAAAAAA"
                || recebido.mid(i, 16) == "BBBBBBBBBBBBBBBB") {
                ordem += recebido.at(i);
                i += 15;
            }
        }
        EXPECT_TRUE(ordem == "AABB" || ordem == "BBAA")
            << porta.toStdString() << ": " << ordem.toStdString();
    }
}

// The label file lives in the temporary folder under a name of its own: a
// file or link of the name the box would give is never followed or written.
TEST_F(LabelJob, LabelFileIsNeverAFileThatExisted) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    QTemporaryDir temp;
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    QDir().mkpath(temp.path() + QStringLiteral("/KALDO"));
    const QString previsto = temp.path() + QStringLiteral("/KALDO/etiqueta_00010001003");
    {
        QFile f(previsto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo de outro");
    }
    const QString alvo = temp.path() + QStringLiteral("/alvo");
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alvo");
    }
    QFile::link(alvo, previsto + QStringLiteral("_link"));
    executa(trabalho(QStringLiteral("GENERIC")));
    qputenv("TMPDIR", antes);
    ASSERT_TRUE(spooler.ocioso());
    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).contains("00010001003"));
    EXPECT_FALSE(spooler.entregue(QStringLiteral("Generic-Label")).contains("conteudo de outro"));
    QFile f(previsto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteudo de outro"));
    QFile a(alvo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("alvo"));
    // The job's own file is gone.
    QStringList restantes =
        QDir(temp.path() + QStringLiteral("/KALDO")).entryList(QDir::Files | QDir::System);
    restantes.sort();
    EXPECT_EQ(restantes, (QStringList{QStringLiteral("etiqueta_00010001003"),
                                      QStringLiteral("etiqueta_00010001003_link")}));
}

// The job's statements run on the screen thread's connection, inside the
// transaction the screen has open, while the screen thread sits in a modal
// window, in a message window of the job, and runs statements of its own.
TEST_F(LabelJob, SharesTheScreensConnectionAndTransaction) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    test::ScriptedDialogs dialogs;
    TGeraEtiquetaTesteira::defineMostrador({});
    instalaMensagensDosTrabalhos();

    db().startTransaction();
    // A box the screen wrote and has not committed.
    sql(QStringLiteral("INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                       "data_producao, sequencial_produto, peso, codigo_almoxarifado, quantidade) "
                       "SELECT 990001, '99000100001', data_producao, sequencial_produto, 12.5, "
                       "codigo_almoxarifado, 1 FROM kaldo_pcp.lote_entrada "
                       "WHERE id_lote_entrada = 1"));
    TEtiqueta e = trabalho(QStringLiteral("GENERIC"));
    e.numeroCaixa = QStringLiteral("99000100001");
    e.idLoteEntrada = 990001;
    e.seta2ViaImpressa = true;
    e.idMotivoSegundaVia = 1;
    TEtiqueta semLayout = trabalho(QStringLiteral("GENERIC"));
    semLayout.idLayoutImpressao = 999;

    int consultas = 0;
    // The message window of the job without layout: while it is open the
    // screen thread keeps using the connection.
    dialogs.answerWindow([&](QDialog&) {
        for (int i = 0; i < 20; ++i, ++consultas)
            sql(QStringLiteral("SELECT count(*) FROM kaldo_pcp.lote_entrada"));
        return 1;
    });
    // A modal window of the screen while both jobs run.
    QEventLoop modal;
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        ++consultas;
        sql(QStringLiteral("SELECT 1"));
        if (dialogs.shown().size() == 1
            && spooler.entregue(QStringLiteral("Generic-Label")).contains("99000100001"))
            modal.quit();
    });
    TGeraEtiquetaTesteira::CriarEtq(e);
    TGeraEtiquetaTesteira::CriarEtq(semLayout);
    QTimer::singleShot(kEspera, &modal, &QEventLoop::quit);
    vigia.start();
    modal.exec();
    vigia.stop();
    TGeraEtiquetaTesteira::aguardaTodos();

    EXPECT_TRUE(spooler.entregue(QStringLiteral("Generic-Label")).contains("99000100001"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Verifique a existência do Layout Informado(999)!"));
    EXPECT_GT(consultas, 20);
    // The second copy was recorded inside the screen's transaction: it goes
    // with it.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM kaldo_pcp.segunda_via "
                                   "WHERE id_lote_entrada = 990001")),
              QStringLiteral("1"));
    db().rollback();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM kaldo_pcp.segunda_via "
                                   "WHERE id_lote_entrada = 990001")),
              QStringLiteral("0"));
}

} // namespace

namespace {

// A job's statement that fails inside the screen's open transaction leaves
// that transaction as it was and usable; a second copy whose secondary
// layout is missing is taken back.
TEST_F(LabelJob, AFailingJobLeavesTheScreensTransactionUsable) {
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    sql(QStringLiteral("INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao, sql, ativo, "
                       "novo_layout) VALUES (998, 'quebrado', 'SELECT 1/0 AS \"X\"', 1, 0)"));
    db().startTransaction();
    sql(QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET peso = 30 WHERE id_lote_entrada = 1"));
    TEtiqueta quebrado = trabalho(QStringLiteral("GENERIC"));
    quebrado.idLayoutImpressao = 998;
    TEtiqueta semSecundaria = trabalho(QStringLiteral("GENERIC"));
    semSecundaria.seta2ViaImpressa = true;
    semSecundaria.idMotivoSegundaVia = 1;
    semSecundaria.idLayoutImpressaoSecundaria = 999;
    executa(quebrado);
    executa(semSecundaria);
    EXPECT_FALSE(db().inFailedTransaction()) << mensagens().join(u'|').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT peso::text FROM kaldo_pcp.lote_entrada WHERE "
                                   "id_lote_entrada = 1")),
              QStringLiteral("30.000"));
    db().commit();
    EXPECT_EQ(valor(QStringLiteral("SELECT peso || '/' || segunda_via FROM kaldo_pcp.lote_entrada"
                                   " WHERE id_lote_entrada = 1")),
              QStringLiteral("30.000/0"));
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens()[0].contains(QStringLiteral("998 - quebrado!")));
    EXPECT_EQ(mensagens()[1], QStringLiteral("Verifique a existência do Layout Informado(999)!"));
}

} // namespace
