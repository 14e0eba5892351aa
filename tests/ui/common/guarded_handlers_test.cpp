// Qt cannot carry an exception through its event loop: one that escapes a
// slot, event filter or timer of the module ends the host. Every one of them
// goes through the guarded path; this check makes a plain one fail the build's
// tests, so a new screen cannot bring the fault back.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Rule {
    const char* why;
    QRegularExpression pattern;
    QStringList allowedIn; // file names (the guarded path itself)
    // The layers below the screens (db, devices) have no screen: they hand
    // everything to the screens through signals, whose slots are guarded.
    bool screensOnly = false;
};

bool lowerLayer(const QString& path) {
    return path.contains(QLatin1String("/src/db/"))
           || path.contains(QLatin1String("/src/devices/"));
}

QStringList sources() {
    QStringList files;
    QDirIterator it(QStringLiteral(DESOSSA_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// Comments may name what the code must not do.
QString withoutComments(QString text) {
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    return text.replace(comments, QString());
}

} // namespace

TEST(GuardedHandlers, EverySlotFilterAndTimerOfTheModuleIsGuarded) {
    const QString widgets = QStringLiteral(
        "QWidget|QDialog|QMainWindow|QFrame|QLabel|QLineEdit|QTextEdit|QPlainTextEdit|"
        "QAbstractButton|QPushButton|QToolButton|QCheckBox|QRadioButton|QComboBox|QGroupBox|"
        "QAbstractItemView|QTableView|QTreeView|QListView|QHeaderView|QAbstractSpinBox|QSpinBox|"
        "QDoubleSpinBox|QDateEdit|QScrollArea|QTabWidget|QStackedWidget|QSplitter|QMenu|"
        "QProgressBar|QSlider|QMessageBox");
    const Rule rules[] = {
        {"a plain connect(): use connectGuarded()",
         QRegularExpression(QStringLiteral(R"(\bconnect\s*\()")),
         {"ExceptionRouter.h"},
         true},
        {"a timer or queued call outside the guard: use singleShotGuarded() or a QTimer "
         "connected with connectGuarded()",
         QRegularExpression(QStringLiteral(R"(\b(singleShot|invokeMethod|callOnTimeout)\s*\()")),
         {"ExceptionRouter.h"},
         true},
        {"an event filter of its own: override filterEvent() of a Guarded widget",
         QRegularExpression(QStringLiteral(R"(\bbool\s+(\w+::)?eventFilter\s*\()")),
         {"Guarded.h"}},
        {"an event() or timerEvent() of its own: use the handlers a Guarded widget guards",
         QRegularExpression(QStringLiteral(
             R"(\b(bool\s+(\w+::)?event\s*\(\s*QEvent|void\s+(\w+::)?timerEvent\s*\())")),
         {"Guarded.h"}},
        {"a widget whose handlers are not guarded: derive from Guarded<> or ModuleDialog",
         QRegularExpression(
             QStringLiteral(R"(\bclass\s+\w+\s*(final\s*)?:\s*public\s+(%1)\b)").arg(widgets)),
         {}},
    };

    QStringList faults;
    const QStringList files = sources();
    ASSERT_GT(files.size(), 50);
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = withoutComments(QString::fromUtf8(file.readAll()));
        const QString name = QFileInfo(path).fileName();
        for (const Rule& rule : rules) {
            if (rule.allowedIn.contains(name) || (rule.screensOnly && lowerLayer(path)))
                continue;
            auto matches = rule.pattern.globalMatch(text);
            while (matches.hasNext()) {
                const auto m = matches.next();
                const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
                faults.append(
                    QStringLiteral("%1:%2: %3")
                        .arg(QDir(QStringLiteral(DESOSSA_SOURCE_DIR)).relativeFilePath(path))
                        .arg(line)
                        .arg(QString::fromLatin1(rule.why)));
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The check itself finds what it is there for.
TEST(GuardedHandlers, TheCheckRecognisesPlainConnections) {
    const QRegularExpression plain(QStringLiteral(R"(\bconnect\s*\()"));
    EXPECT_TRUE(plain.match(QStringLiteral("connect(b, &B::clicked, this, f);")).hasMatch());
    EXPECT_TRUE(plain.match(QStringLiteral("QObject::connect(b, &B::clicked, f);")).hasMatch());
    EXPECT_FALSE(
        plain.match(QStringLiteral("connectGuarded(b, &B::clicked, this, f);")).hasMatch());
    EXPECT_FALSE(plain.match(QStringLiteral("disconnect(m_connection);")).hasMatch());
    EXPECT_EQ(withoutComments(QStringLiteral("a // connect(x)\nb /* connect(\ny) */ c")),
              QStringLiteral("a \nb  c"));
}

// The layers below the screens know nothing of them: no screen header, no
// widget, no dialog. They report through signals.
TEST(GuardedHandlers, LowerLayersIncludeNoScreenCode) {
    const QRegularExpression screen(QStringLiteral(
        R"(#include\s*[<"]((ui|production|access|reports|host)/[^>"]*|Q(Widget|Dialog|Label|ComboBox|CheckBox|LineEdit|PushButton|MessageBox|Application|AbstractItemView|TableView|TreeView|Image|Pixmap|Font|Color|Palette)[>"]))"));
    QStringList faults;
    for (const QString& path : sources()) {
        if (!lowerLayer(path))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = screen.globalMatch(text);
        while (matches.hasNext())
            faults << QDir(QStringLiteral(DESOSSA_SOURCE_DIR)).relativeFilePath(path) + ": "
                          + matches.next().captured(0);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
