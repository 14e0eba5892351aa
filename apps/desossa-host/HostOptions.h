#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Command line of the stand-in host program.
struct HostOptions {
    QString connection; // libpq keywords or URI; empty: PG* environment
    QString library;    // path of libdesossa.so
    int language = 1;   // handed over as *BDE*LANGUAGE
    int company = 1;    // handed over as *BDE*DEFAULT COMPANY
    bool modal = true;
    // --check: open the production entry, name the windows shown, end.
    bool check = false;
};

// Parses the arguments (without the program name). Returns the options, or
// nothing with `error` set (empty error and no options means --help).
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error);

// libpq keyword string for QPSQL from keywords or a URI. Refuses a password: it
// would show in the process list and shell history.
std::optional<QString> connectionKeywords(const QString& connection, QString& error);

QString hostUsage();
