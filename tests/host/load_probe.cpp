// A host program as small as it gets, for what only the shipped library in a
// process of its own shows: what the module built once loaded, and how the
// process ends when the host forgets LibExit.
//   load_probe LIBRARY CONNINFO ORDER
// ORDER: "libexit"           calls LibExit, unloads, then ends the application;
//        without LibExit:
//        "app-then-unload"   ends the application, then unloads the library;
//        "app-then-exit"     ends the application, the library goes at exit;
//        "unload-then-app"   unloads the library while the application lives;
//        "exit"              returns with both still there (the application
//                            is never deleted).
#include <QApplication>
#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>
#include <memory>

namespace {

void report() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String("F_PesquisaGlobal5"))
            continue;
        auto* operators = w->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
        std::printf("operators=%d first=%s\n", operators ? operators->count() : -1,
                    operators && operators->count() ? qPrintable(operators->itemText(0)) : "");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    const QString order = QString::fromLocal8Bit(argv[3]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("host"));
    db.setConnectOptions(QString::fromLocal8Bit(argv[2]));
    if (!db.open()) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(db.lastError().text()));
        return 3;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 4;
    }
    auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(module, "DBSync"));
    auto libExit = reinterpret_cast<int (*)()>(dlsym(module, "LibExit"));
    if (!dbSync || !libExit)
        return 5;
    dbSync(nullptr, &db, nullptr);
    report();
    std::fflush(stdout);

    if (order == QLatin1String("libexit")) {
        libExit();
        dlclose(module);
        app.reset();
    } else if (order == QLatin1String("app-then-unload")) {
        app.reset();
        dlclose(module);
    } else if (order == QLatin1String("app-then-exit")) {
        app.reset();
    } else if (order == QLatin1String("unload-then-app")) {
        dlclose(module);
        app.reset();
    } else if (order == QLatin1String("exit")) {
        (void)app.release(); // as a host that never deletes its application
    } else {
        return 2;
    }
    std::puts("ended");
    return 0;
}
