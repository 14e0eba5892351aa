// `desossa-label` end to end on the demo plant: the printer text of both kinds
// of layout, printing it to a file and to the spooler, and its refusals.
#include "support/DbFixture.h"
#include "support/SpoolerDeTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desossa;

namespace {

// The output stays as raw bytes because the tests compare it exactly with what reaches a file or
// the spooler; the messages are decoded as UTF-8 for their accents.
struct Saida {
    int codigo = -1;
    QByteArray out;
    QString err;
};

// Runs the tool to its end and keeps its two output channels apart, so a message can never pass
// for label text. A run that takes over 30 seconds is killed rather than left to hang the test.
Saida roda(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(DESOSSA_LABEL_PATH), args);
    p.waitForStarted(20000);
    if (!p.waitForFinished(30000))
        p.kill();
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class LabelTool : public test::DemoDbFixture {
protected:
    // Takes the list by value, so the database arguments go onto a copy.
    QStringList com(QStringList args) {
        return args << QStringLiteral("--db") << testDb().conninfo();
    }
    // The destination label (record layout 3) and the box label (template 2).
    QStringList destino(const QString& comando) {
        // The command must stay the first argument: PrintsWhatItRenders turns a render into a
        // print by replacing element 0. The two dates are given in different notations.
        return com({comando, "--layout", "3", "--param", "LOTE=0007", "--param", "DIA=348",
                    "--param", "DATA_ABATE=13/12/2026", "--param", "DATA_PRODUCAO=2026-12-15"});
    }
    QStringList caixa(const QString& comando, const QString& resolucao) {
        return com({comando, "--layout", "2", "--param", "NUMERO_CAIXA=00010017001", "--resolution",
                    resolucao});
    }
};

TEST_F(LabelTool, RendersBothKindsOfLayout) {
    const Saida registro = roda(destino(QStringLiteral("render")));
    ASSERT_EQ(registro.codigo, 0) << registro.err.toStdString();
    EXPECT_TRUE(registro.out.startsWith("^XA")) << registro.out.constData();
    EXPECT_TRUE(registro.out.contains("^FDUE - UNIAO EUROPEIA^FS"));
    EXPECT_TRUE(registro.out.contains("LOTE 0007"));
    EXPECT_TRUE(registro.out.contains("13/12/2026"));
    EXPECT_TRUE(registro.out.endsWith("^XZ\r\n")) << "the records joined, one line end";

    // The same template in three resolutions. The width grows with the resolution: 812, then 1218
    // (1.5 times) and 2436 (3 times).
    for (const auto& [resolucao, largura] :
         {std::pair{"1", "^PW812"}, std::pair{"2", "^PW1218"}, std::pair{"3", "^PW2436"}}) {
        const Saida modelo = roda(caixa(QStringLiteral("render"), QLatin1String(resolucao)));
        ASSERT_EQ(modelo.codigo, 0) << modelo.err.toStdString();
        EXPECT_TRUE(modelo.out.startsWith(QByteArray("^XA^CI28") + largura))
            << modelo.out.constData();
        EXPECT_TRUE(modelo.out.contains("^FD00010017001^FS"));
        EXPECT_FALSE(modelo.out.contains("<<"));
        // ^XA opens a ZPL format, so a single one means a single label.
        EXPECT_EQ(modelo.out.count("^XA"), 1);
    }
}

// What "print" sends is what "render" showed, to a file or as a raw spooler
// job; the layout is marked as used.
TEST_F(LabelTool, PrintsWhatItRenders) {
    // Cleared first, so that the count of 2 further down can come only from the runs of this test,
    // one per layout.
    sql("UPDATE kaldo_ven.layout_exp SET data_utilizacao = NULL");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.prn"));
    for (const QStringList& render : {destino(QStringLiteral("render")),
                                      caixa(QStringLiteral("render"), QStringLiteral("2"))}) {
        const Saida r = roda(render);
        ASSERT_EQ(r.codigo, 0) << r.err.toStdString();
        QStringList print = render;
        print[0] = QStringLiteral("print");
        const Saida p = roda(print << QStringLiteral("--port") << arquivo);
        ASSERT_EQ(p.codigo, 0) << p.err.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Both layouts print to the same path. The second comparison therefore also requires that
        // printing replaces the file's content instead of adding to it.
        EXPECT_EQ(f.readAll(), r.out);
    }
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_ven.layout_exp WHERE id_layout_exp IN (2, 3)"
                  " AND data_utilizacao IS NOT NULL")
                  .toInt(),
              2);

    // The spooler has to be up before the print below, which sends its job there instead of to a
    // path.
    test::SpoolerDeTeste spooler;
    ASSERT_TRUE(spooler.ok());
    const Saida r = roda(caixa(QStringLiteral("render"), QStringLiteral("1")));
    const Saida p = roda(caixa(QStringLiteral("print"), QStringLiteral("1"))
                         << QStringLiteral("--port") << QStringLiteral("generic"));
    ASSERT_EQ(p.codigo, 0) << p.err.toStdString();
    // The job arrives without the final line end that render writes, hence two bytes fewer to wait
    // for, and the "\r\n" put back before comparing.
    const QByteArray entregue =
        spooler.espera(QStringLiteral("Generic-Label"), int(r.out.size()) - 2);
    EXPECT_EQ(entregue + "\r\n", r.out) << "a raw job of the label's text";
}

// The exit code tells the two kinds of refusal apart: 2 for a command line that is wrong in
// itself, such as print without a port, and 1 for a request that fails against the layouts, their
// parameters or the printer port.
TEST_F(LabelTool, Refusals) {
    struct Caso {
        QStringList args;
        int codigo;
        const char* mensagem;
    };
    // The password case is the one built without com(), since it has to bring its own connection
    // string.
    const Caso casos[] = {
        {com({"render", "--layout", "99"}), 1,
         "Layout Etiqueta (99) não localizado. Por favor verifique."},
        {com({"render", "--layout", "5", "--param", "NUMERO_CAIXA=1"}), 1,
         "O Layout Informado(5) encontra-se inativo! Por favor, verifique!"},
        {com({"render", "--layout", "1"}), 1, "Parâmetro :NUMERO_CAIXA sem valor no comando."},
        {com({"render", "--layout", "2"}), 1,
         "Parâmetro (NUMERO_CAIXA) informado no SQL do Layout de Etiqueta (2) não previsto na "
         "Rotina de Impressão"},
        {com({"print", "--layout", "3"}), 2, "print needs --port"},
        {com({"render", "--layout", "3", "--resolution", "4"}), 2, "bad value for --resolution"},
        {{"render", "--layout", "3", "--db", "dbname=x password=segredo"},
         2,
         "a password in the connection string is refused"},
        {com({"print", "--layout", "2", "--param", "NUMERO_CAIXA=00010017001", "--port",
              "/sem/pasta/lp0"}),
         1, "Problemas ao abrir conexão com a porta /sem/pasta/lp0 da impressora !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const Saida s = roda(c.args);
        EXPECT_EQ(s.codigo, c.codigo);
        // Looks for the message within the error text, so other words around it do not matter.
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        // A refusal must leave the output empty, or a caller redirecting it would get part of a
        // label.
        EXPECT_TRUE(s.out.isEmpty());
    }
}
