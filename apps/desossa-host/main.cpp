// Stand-in for the business system: opens the plant database, leaves the
// connection parameters for the module, loads libdesossa.so and calls it the
// way the host does.
#include "HostOptions.h"

#include "db/TextHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <exception>

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using OpenFn = void (*)(void*, bool);
using ExitFn = int (*)();

// Returns the exit code for failure, so a caller can report and leave in one statement.
int fail(const QString& text) {
    std::fprintf(stderr, "desossa-host: %s\n", qPrintable(text));
    return 1;
}

// Values are bound in order to the question marks of the statement. The error is written only on
// failure and holds the text of the step that failed.
bool run(QSqlDatabase& db, const QString& sql, const QVariantList& values, QString& error) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        error = q.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

namespace {

// The station's parametrization row, by the name the module gives the station.
const char* const kParametrizacao =
    "SELECT coalesce(nome_alias, estacao) FROM kaldo_pcp.parametro_balanca"
    " WHERE upper(estacao) = upper(:estacao) AND codigo_empresa = :empresa";

void imprimeEstacao(QSqlDatabase& db, int empresa) {
    const QString estacao = desossa::db::NomeEstacao();
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(kParametrizacao));
    q.bindValue(QStringLiteral(":estacao"), estacao);
    q.bindValue(QStringLiteral(":empresa"), empresa);
    // A query that fails and one without a row are reported alike, as a station without
    // parametrization.
    const bool achou = q.exec() && q.next();
    std::printf("estação: %s (%s)\n", qPrintable(estacao),
                achou ? qPrintable(QStringLiteral("parametrização: ") + q.value(0).toString())
                      : "sem parametrização para esta estação");
}

// What a technician checks of a station on the production-entry list: the
// lines the login may open, the station's name there, the orders listed.
void imprimeJanela(const QWidget& w) {
    std::printf("janela: %s\n", qPrintable(w.windowTitle()));
    // The widgets are found by object name, so these strings must match the names the module's
    // windows set. A window without one of them just skips its line.
    if (const auto* linhas = w.findChild<QComboBox*>(QStringLiteral("DBLookupComboBox2"))) {
        std::printf("linhas: %d\n", linhas->count());
        // The index is -1 when no line is chosen; the count is printed all the same.
        if (linhas->currentIndex() >= 0)
            std::printf("linha: %s\n", qPrintable(linhas->currentText()));
    }
    if (const auto* terminal = w.findChild<QLabel*>(QStringLiteral("txtTerminal"));
        terminal && !terminal->isHidden())
        std::printf("terminal: %s\n", terminal->text().isEmpty()
                                          ? "(sem parametrização para esta estação)"
                                          : qPrintable(terminal->text()));
    // The view may exist before it has a model, so both are tested before counting rows.
    if (const auto* ordens =
            w.findChild<QAbstractItemView*>(QStringLiteral("cxGrid1DBBandedTableView1"));
        ordens && ordens->model())
        std::printf("ordens: %d\n", ordens->model()->rowCount());
}

} // namespace

// Each step depends on the one before: options, connection, session, library, module calls. A
// failure up to the library's symbols ends the program with 1 before any function of the module is
// called.
int main(int argc, char* argv[]) {
    // Has to exist before the module creates any widget.
    QApplication app(argc, argv);
    QString error;
    const auto options = parseHostOptions(app.arguments().mid(1), error);
    if (!options) {
        // Help asked for goes to standard output with exit code 0; a bad option sends the same
        // text to standard error and ends with 1.
        if (error.isEmpty()) {
            std::fputs(qPrintable(hostUsage()), stdout);
            return 0;
        }
        std::fputs(qPrintable(hostUsage()), stderr);
        return fail(error);
    }
    // Done before connecting, so a refused password ends the program without reaching the server.
    const auto keywords = connectionKeywords(options->connection, error);
    if (!keywords)
        return fail(error);

    int result = 0;
    {
        // The handle lives in this inner block so that it is gone when removeDatabase runs below;
        // Qt warns of a connection still in use otherwise.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("host"));
        db.setConnectOptions(*keywords);
        if (!db.open()) {
            return fail(QStringLiteral("cannot connect to the plant database: %1")
                            .arg(db.lastError().text()));
        }

        // The business system has chosen the company of the session and leaves
        // the module its connection parameters.
        if (!run(db, QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(?)"), {options->company},
                 error)
            || !run(
                db,
                QStringLiteral("INSERT INTO kaldo.kaldo_session (name, c_value, n_value) "
                               "VALUES ('*BDE*LANGUAGE', ?, 1), ('*BDE*DEFAULT COMPANY', ?, 2)"),
                {QString::number(options->language), QString::number(options->company)}, error)) {
            // The company is set first, and the parameters are not written if that fails; the
            // error text is that of whichever statement failed.
            return fail(QStringLiteral("cannot prepare the session: %1").arg(error));
        }

        const QString library = options->library.isEmpty()
                                    ? QDir(QCoreApplication::applicationDirPath())
                                          .filePath(QStringLiteral("libdesossa.so"))
                                    : options->library;
        // RTLD_NOW resolves all functions at load, so a missing one is reported here rather than
        // in the middle of a call. RTLD_LOCAL keeps the module's symbols from serving libraries
        // loaded later.
        void* module = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            return fail(QStringLiteral("cannot load the module %1: %2")
                            .arg(library, QString::fromLocal8Bit(dlerror())));
        }
        // dlsym checks the name alone. The three function types above must match what the library
        // exports, as neither compiler nor loader would notice a difference.
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
        auto open = reinterpret_cast<OpenFn>(dlsym(module, "Ex_F_PesagemDesossa"));
        auto libExit = reinterpret_cast<ExitFn>(dlsym(module, "LibExit"));
        // All three are required before the first is called, so the module is not started without
        // a way to end it.
        if (!dbSync || !open || !libExit) {
            dlclose(module);
            return fail(QStringLiteral("%1 does not export DBSync, Ex_F_PesagemDesossa and LibExit")
                            .arg(library));
        }

        try {
            // The module gets the address of this local handle, which stays open until libExit has
            // returned.
            dbSync(nullptr, &db, nullptr);
            open(nullptr, options->modal);
            if (options->check) {
                // Once the screens are up: what the operator would see.
                QTimer::singleShot(1000, &app, [&app, &db, &options] {
                    imprimeEstacao(db, options->company);
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible())
                            imprimeJanela(*w);
                    // Standard output is buffered when it goes to a pipe or file, so the report is
                    // pushed out before the shutdown begins.
                    std::fflush(stdout);
                    app.quit();
                });
            }
            if (!options->modal)
                result = app.exec();
        } catch (const std::exception& e) {
            // The text is printed while the module is still loaded; the exception may come from
            // its code, which dlclose can unmap.
            result = fail(QString::fromUtf8(e.what()));
        }
        // Runs after an exception as well as after a normal end, and before dlclose, since the
        // function is part of the library.
        libExit();
        dlclose(module);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
    return result;
}
