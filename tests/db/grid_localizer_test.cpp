/*
 * Checks that grid texts come from a section of an INI file chosen by its position, with a
 * fallback for what is missing. The first test loads a file directly; the second lets the data
 * module find one beside the test program.
 */
#include "db/DataModuleLibrary.h"
#include "db/GridLocalizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desossa::db;

TEST(GridLocalizer, LoadsTheSecondLanguageSection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[1033]\nGroupByBox=Drag a column header here\n"
               "[1046]\nGroupByBox=Arraste o cabeçalho aqui\n; comment\nNoData=Sem dados\n");
    file.close();

    GridLocalizer localizer;
    // The index counts from 0, so 1 picks the second section, here [1046].
    ASSERT_TRUE(localizer.load(path, 1));
    EXPECT_TRUE(localizer.isActive());
    EXPECT_EQ(localizer.text(QStringLiteral("GroupByBox"), QString()),
              QStringLiteral("Arraste o cabeçalho aqui"));
    EXPECT_EQ(localizer.text(QStringLiteral("Other"), QStringLiteral("fallback")),
              QStringLiteral("fallback"));

    GridLocalizer missing;
    EXPECT_FALSE(missing.load(dir.filePath(QStringLiteral("none.ini")), 1));
    EXPECT_EQ(missing.text(QStringLiteral("GroupByBox"), QStringLiteral("x")), QStringLiteral("x"));
    // The file exists but has no sixth section, which counts as a failed load just as a missing
    // file does.
    EXPECT_FALSE(missing.load(path, 5));
}

TEST(GridLocalizer, DataModuleLoadsTheFileNextToTheProgram) {
    {
        desossa::db::TDataModule_Library module;
        // Without the file the module still comes up, only with an inactive localizer.
        EXPECT_FALSE(module.cxLocalizer().isActive());
    }
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second section has another number than in the test above, so the position decides, not
    // the number.
    file.write("[1033]\nNoData=No data\n[1034]\nNoData=Sin datos\n");
    file.close();
    desossa::db::TDataModule_Library module;
    // The module read the file while it was constructed, so it can go now; left there, it would
    // make the inactive check above fail on the next run.
    QFile::remove(path);
    EXPECT_TRUE(module.cxLocalizer().isActive());
    EXPECT_EQ(module.cxLocalizer().text(QStringLiteral("NoData"), QString()),
              QStringLiteral("Sin datos"));
}
