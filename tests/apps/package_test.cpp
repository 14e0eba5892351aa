// The Debian package as a plant installs it: built by CPack, unpacked into a
// folder of its own, its host program opens the production-entry list from
// there against a plant database, and lintian finds no error in it.
#include "support/PgTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace desossa::test;

namespace {

// A status of 0 is reached in one way only, a normal exit with code 0. A crash, a timeout and a
// program that could not be started all give -1, so one comparison with 0 covers every kind of
// failure.
struct Saida {
    int status = -1;
    QString texto;
};

// Runs one external tool to its end, blocking the test. An empty folder leaves the tool in the
// test's own working directory.
Saida roda(const QString& programa, const QStringList& args, const QString& pasta = {},
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    // Error output is merged into the same text, so the message of a failed check shows what the
    // tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, args);
    // A program that never started also lands here, because QProcess then has nothing to wait for.
    if (!p.waitForFinished(600000))
        return {-1, QStringLiteral("did not end")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}

} // namespace

TEST(Package, InstallsAndOpensTheProductionEntryList) {
    const QString build = QStringLiteral(DESOSSA_BUILD_DIR);
    // cpack reads its configuration from the working directory, so it has to run in the build
    // folder.
    const Saida cpack =
        roda(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB")}, build);
    ASSERT_EQ(cpack.status, 0) << cpack.texto.toStdString();
    // Sorting by time puts the newest file first, so packages left by earlier builds are passed
    // over.
    const QStringList pacotes =
        QDir(build).entryList({QStringLiteral("desossa_*.deb")}, QDir::Files, QDir::Time);
    ASSERT_FALSE(pacotes.isEmpty()) << cpack.texto.toStdString();
    const QString pacote = QDir(build).filePath(pacotes.first());

    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    // Extraction alone needs no root rights and runs none of the package's maintainer scripts.
    const Saida x = roda(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), pacote, raiz.path()});
    ASSERT_EQ(x.status, 0) << x.texto.toStdString();
    const QString lib = raiz.filePath(QStringLiteral("usr/lib/desossa"));
    for (const char* arquivo : {"libdesossa.so", "desossa-host", "desossa-scale", "desossa-label",
                                "desossa-upgrade", "sounds/erro.wav"})
        EXPECT_TRUE(QFileInfo::exists(QDir(lib).filePath(QLatin1String(arquivo)))) << arquivo;
    // QFileInfo::exists() follows links, so a command that is a link with no target counts as
    // absent.
    for (const char* comando : {"desossa-host", "desossa-scale", "desossa-label", "desossa-db"})
        EXPECT_TRUE(
            QFileInfo(raiz.filePath(QStringLiteral("usr/bin/") + QLatin1String(comando))).exists())
            << comando;
    EXPECT_TRUE(QFileInfo::exists(raiz.filePath(
        QStringLiteral("usr/share/desossa/db/module/630_pesagem_desossa_total.sql"))));

    // A plant's own database (the reference plant without the module, with
    // the demo's data), brought up to the module by the unpacked loader.
    const QString loader = raiz.filePath(QStringLiteral("usr/bin/desossa-db"));
    const QString conninfo = PgTestServer::instance().conninfo();
    // The process id keeps test runs that share a server from using the same database name.
    const QString plant = QStringLiteral("pacote_%1").arg(QCoreApplication::applicationPid());
    // The order matters: the plant database comes first, then its data, then the upgrade that
    // works on both. A failed step stops the test, since the later ones build on it.
    for (const char* passo : {"plant", "demo", "upgrade"}) {
        const Saida s =
            roda(loader, {QStringLiteral("--db"), conninfo, QLatin1String(passo), plant});
        ASSERT_EQ(s.status, 0) << passo << "\n" << s.texto.toStdString();
    }

    // The unpacked host, through its command on the path, against it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // This is the station name that the host must report back in its output below.
    env.insert(QStringLiteral("ClientName"), QStringLiteral("DEMO-ESTACAO"));
    const Saida host = roda(raiz.filePath(QStringLiteral("usr/bin/desossa-host")),
                            {QStringLiteral("--db"), PgTestServer::instance().conninfo(plant),
                             QStringLiteral("--check")},
                            raiz.path(), env);
    EXPECT_EQ(host.status, 0) << host.texto.toStdString();
    EXPECT_TRUE(host.texto.contains(u"janela: Entrada Produção")) << host.texto.toStdString();
    EXPECT_TRUE(host.texto.contains(u"estação: DEMO-ESTACAO (parametrização: "))
        << host.texto.toStdString();
    // The zero must follow the space directly, so a list of 10 lines does not match and passes.
    EXPECT_FALSE(host.texto.contains(u"linhas: 0\n")) << host.texto.toStdString();

    // The audit looks at the database after the host has used it, so it must run before the drop.
    const Saida audit =
        roda(loader, {QStringLiteral("--db"), conninfo, QStringLiteral("audit"), plant});
    EXPECT_EQ(audit.status, 0) << audit.texto.toStdString();
    // FORCE ends sessions that are still connected, which would otherwise make PostgreSQL refuse
    // the drop.
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(plant));

    const Saida lintian = roda(QStringLiteral("lintian"), {pacote});
    QStringList erros;
    // Only lines with the error prefix count; lintian's warnings and its exit status do not fail
    // the test.
    for (const QString& linha : lintian.texto.split(u'\n'))
        if (linha.startsWith(u"E: "))
            erros << linha;
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}
