/*
 * Turns the host program's command line into HostOptions and the connection text into a keyword
 * string for the database driver. Both steps return an optional and leave the reason for a refusal
 * in error, so the caller must test the result before using it. parseHostOptions stores the
 * connection as typed; connectionKeywords is the step that checks it and rejects a password.
 */
#include "HostOptions.h"

#include <libpq-fe.h>
#include <memory>

// The defaults told here repeat those of HostOptions and must change with them.
QString hostUsage() {
    return QStringLiteral(
        "Usage: desossa-host [options]\n"
        "  --db CONNINFO     libpq keywords or URI of the plant database (default: PG*\n"
        "                    environment). The password comes from PGPASSWORD or ~/.pgpass.\n"
        "  --library PATH    module library (default: libdesossa.so next to this program)\n"
        "  --language N      interface language: 1 Portuguese, 2 Spanish, 3 English\n"
        "  --company N       company code handed to the module (default 1)\n"
        "  --non-modal       open the production entry without waiting\n"
        "  --check           open the production entry, print the titles of the windows\n"
        "                    shown and end (an installation check)\n"
        "  --help            this text\n");
}

// A repeated option overrides the earlier one. The error is cleared first because an empty error
// beside a missing result is how the caller recognises --help.
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString& error) {
    HostOptions options;
    error.clear();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Moves the loop's own index past the value. With "--company 7" at index 0 it returns the
        // argument at 1, and the loop goes on at 2.
        auto valueOf = [&](const QString& name) -> std::optional<QString> {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                return std::nullopt;
            }
            return args.at(++i);
        };
        // toInt writes 0 to the target on bad text, but parsing then ends without options, so that
        // 0 is not seen. "--company x" ends with an error that quotes x.
        auto number = [&](const QString& name, int& target) {
            const auto v = valueOf(name);
            if (!v)
                return false;
            bool ok = false;
            target = v->toInt(&ok);
            if (!ok)
                error = QStringLiteral("%1 needs a whole number, not \"%2\"").arg(name, *v);
            return ok;
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            return std::nullopt;
        } else if (arg == QLatin1String("--db")) {
            const auto v = valueOf(arg);
            if (!v)
                return std::nullopt;
            options.connection = *v;
        } else if (arg == QLatin1String("--library")) {
            const auto v = valueOf(arg);
            if (!v)
                return std::nullopt;
            options.library = *v;
        } else if (arg == QLatin1String("--language")) {
            if (!number(arg, options.language))
                return std::nullopt;
        } else if (arg == QLatin1String("--company")) {
            if (!number(arg, options.company))
                return std::nullopt;
        } else if (arg == QLatin1String("--non-modal")) {
            options.modal = false;
        } else if (arg == QLatin1String("--check")) {
            // The check needs the open call to return, since its report is scheduled afterwards,
            // so it turns modal off as well.
            options.modal = false;
            options.check = true;
        } else {
            error = QStringLiteral("unknown option \"%1\"").arg(arg);
            return std::nullopt;
        }
    }
    return options;
}

std::optional<QString> connectionKeywords(const QString& connection, QString& error) {
    // An empty string inside the optional is a success: no keywords, and libpq falls back on its
    // environment.
    if (connection.trimmed().isEmpty())
        return QString();
    // Filled by libpq on a parse failure and then ours to free with PQfreemem; it may stay null
    // when memory ran out, hence the fixed text.
    char* rawError = nullptr;
    const QByteArray utf8 = connection.toUtf8();
    std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> parsed(
        PQconninfoParse(utf8.constData(), &rawError), PQconninfoFree);
    if (!parsed) {
        error = rawError ? QString::fromUtf8(rawError).trimmed()
                         : QStringLiteral("invalid connection string");
        PQfreemem(rawError);
        return std::nullopt;
    }
    QStringList words;
    // The array ends at an entry with a null keyword. Options the string did not give have a null
    // value, as the parser adds no defaults; a password in PGPASSWORD therefore does not trigger
    // the refusal.
    for (PQconninfoOption* o = parsed.get(); o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString keyword = QString::fromUtf8(o->keyword);
        if (keyword == QLatin1String("password")) {
            error = QStringLiteral("a password in the connection string is refused: "
                                   "use PGPASSWORD or ~/.pgpass");
            return std::nullopt;
        }
        QString value = QString::fromUtf8(o->val);
        // Backslashes go first; the other way round, those added before the quotes would be
        // doubled. The value a\b'c becomes a\\b\'c.
        value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
        // Every value is quoted, so spaces and empty values survive: host srv and port 5433 give
        // host='srv' and port='5433', with a space between.
        words.append(keyword + QStringLiteral("='") + value + QLatin1Char('\''));
    }
    return words.join(QLatin1Char(' '));
}
