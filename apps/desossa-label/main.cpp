// desossa-label: renders a stored label layout for given parameters and
// prints it, the way the module's label job does; for layout designers and
// the technicians who set up the stations' label printers.
#include "db/Database.h"
#include "db/Error.h"
#include "db/Placeholders.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "labels/printing/LayoutEtiqueta.h"
#include "labels/printing/SaidaImpressora.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

using namespace desossa;

namespace {

const char* const kUsage =
    R"(Usage: desossa-label render --layout ID [options]
       desossa-label print --layout ID --port PORT [options]

Renders a label layout of the plant database for the parameters of its data
query, as the weighing stations' label job does: a template layout gives one
label a row of its query, a record layout one line a record.

  render     writes the printer text to standard output, byte for byte what
             "print" sends (template layouts: each label in UTF-8 and CR LF;
             record layouts: the records in Latin-1 and CR LF)
  print      sends it to the printer port and marks the layout as used

Options:
  --layout ID           the layout (kaldo_ven.layout_exp)
  --param NAME=VALUE    a parameter of the layout's data query (repeatable);
                        dates as DD/MM/YYYY or YYYY-MM-DD
  --resolution 1|2|3    template layouts: 203, 300 or 600 dpi (default: the
                        station's, see --station; 1 without one)
  --station NAME        the station whose printer resolution applies
  --company N           the company (default 1)
  --port PORT           print: GENERIC, TSPRN, PRN, COMn, LPTn, host:9100,
                        socket://host:9100 or a device or file path
  --db CONNINFO         libpq keyword string or URI (default: the PG*
                        variables); the password comes from PGPASSWORD or
                        ~/.pgpass
  -h, --help            this text

Exit code 0; 1 when the layout cannot be rendered or printed; 2 for bad
options.
)";

// A null NOVO_LAYOUT reads as 0, which renderiza takes for a record layout.
const db::Statement Q_Layout{
    "desossa-label.Q_Layout",
    "SELECT L.DESCRICAO, L.SQL, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT, L.ATIVO\n"
    "  FROM KALDO_VEN.LAYOUT_EXP L\n"
    " WHERE L.ID_LAYOUT_EXP = CAST(:ID_LAYOUT_EXP AS numeric)"};

// main runs this before the layout is read, so the rendering queries come after the company is
// set.
const db::Statement Q_Empresa{"desossa-label.Q_Empresa",
                              "SELECT kaldo.pkg_kaldo_set_empresa(:EMPRESA)"};

struct Options {
    bool print = false;
    // Minus one stands for "not given"; parse accepts 0 and above, so it cannot be typed.
    qlonglong layout = -1;
    // Kept in the order typed, and a repeated name is kept twice.
    std::vector<std::pair<QString, QString>> params;
    QString resolution;
    QString station;
    int company = 1;
    QString port;
    QString conninfo;
};

// The option's value, or an error text.
QString parse(const QStringList& args, Options& o) {
    // An empty result means the options are good, the word "help" asks for the usage text, and
    // anything else is the message to show. The caller must compare with "help" before treating
    // the text as an error.
    if (args.isEmpty())
        return QStringLiteral("choose a command: render or print");
    if (args.first() == u"-h" || args.first() == u"--help")
        return QStringLiteral("help");
    if (args.first() != u"render" && args.first() != u"print")
        return QStringLiteral("unknown command '%1'").arg(args.first());
    o.print = args.first() == u"print";
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"-h" || a == u"--help")
            return QStringLiteral("help");
        // The value is required before the name is looked at, so an unknown option in last place
        // is told to need a value.
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(a);
        const QString v = args[++i];
        // Stays true for options that take any text; the others set it, and one test after the
        // chain reports the bad value.
        bool ok = true;
        if (a == u"--layout") {
            o.layout = v.toLongLong(&ok);
            ok = ok && o.layout >= 0;
        } else if (a == u"--param") {
            // Splits at the first equals sign, which must have a name before it. "LOTE=A=1" gives
            // LOTE and "A=1", while "=5" (index 0) and "LOTE" (index -1) are refused. The name is
            // trimmed; the value keeps its spaces.
            const qsizetype igual = v.indexOf(u'=');
            ok = igual > 0;
            if (ok)
                o.params.emplace_back(v.left(igual).trimmed(), v.mid(igual + 1));
        } else if (a == u"--resolution") {
            o.resolution = v;
            ok = v == u"1" || v == u"2" || v == u"3";
        } else if (a == u"--station") {
            o.station = v;
        } else if (a == u"--company") {
            o.company = v.toInt(&ok);
        } else if (a == u"--port") {
            o.port = v;
        } else if (a == u"--db") {
            o.conninfo = v;
        } else {
            return QStringLiteral("unknown option %1").arg(a);
        }
        if (!ok)
            return QStringLiteral("bad value for %1: %2").arg(a, v);
    }
    // These two rules can be tested only after the loop, because the options may come in any
    // order.
    if (o.layout < 0)
        return QStringLiteral("--layout is required");
    if (o.print && o.port.trimmed().isEmpty())
        return QStringLiteral("print needs --port");
    return {};
}

// A value typed on the command line: a date when it reads as one.
QVariant valor(const QString& texto) {
    // The whole text must match a format and be a real day. With slashes the day comes first, so
    // 05/03 is the fifth of March; day 31 of month 02 is not valid and stays text.
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return texto;
}

// The printer bytes of the layout, and whether they go as a label file
// (record layouts) or as label texts.
struct Saida {
    // What render writes out. For print it only tells whether there is anything to send, as
    // imprime works from the lists; an empty value means the layout gave nothing.
    QByteArray bytes;
    QStringList etiquetas; // template layouts and Unicode output
    QStringList linhas;    // record layouts
};

// Reads the layout's row and takes one of two ways: NOVO_LAYOUT 1 is a template with a text for
// each label, anything else a record layout. At most one of the two lists in the result is filled.
Saida renderiza(db::Database& db, const Options& o) {
    db::Query layout(db, Q_Layout);
    layout.bind(QStringLiteral("ID_LAYOUT_EXP"), o.layout).exec();
    if (!layout.next())
        throw Error(QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.")
                        .arg(o.layout));
    Saida s;
    if (layout.value(u"NOVO_LAYOUT").toInt() == 1) {
        labels::TParametrosEtiquetaList parametros;
        for (const auto& [nome, texto] : o.params) {
            const QVariant v = valor(texto);
            // The type has to agree with what valor made of the text: a value read as a date is
            // declared DateTime, all others String.
            parametros.Add({nome, v,
                            v.typeId() == QMetaType::QDate ? labels::TipoDados::DateTime
                                                           : labels::TipoDados::String});
        }
        // An empty resolution or station means the option was not given.
        for (const labels::EtiquetaZPL& e : labels::renderizaEtiquetaZPL(
                 db, parametros, QString(), o.resolution, double(o.layout), o.station)) {
            s.etiquetas << e.texto;
            s.bytes += e.texto.toUtf8() + "\r\n";
        }
        return s;
    }
    // Tested here for record layouts only, as the template way has already returned.
    if (layout.value(u"ATIVO").toInt() == 0)
        throw Error(QStringLiteral("O Layout Informado(%1) encontra-se inativo! Por favor, "
                                   "verifique!")
                        .arg(o.layout));
    std::vector<std::pair<QString, QVariant>> parametros;
    for (const auto& [nome, texto] : o.params)
        parametros.emplace_back(nome, valor(texto));
    const labels::TextoLayout t =
        labels::renderizaLayoutRegistro(db, double(o.layout), layout.value(u"SQL").toString(),
                                        parametros, labels::Variante::Trabalho);
    // Unicode output comes as one text and joins the label texts, because the file imprime writes
    // for record lines is Latin-1 and could not hold it.
    if (t.unicode) {
        s.etiquetas << t.texto;
        s.bytes = t.texto.toUtf8() + "\r\n";
    } else if (!t.linhas.isEmpty()) {
        s.linhas = t.linhas;
        s.bytes = t.linhas.join(QString()).toLatin1() + "\r\n";
    }
    return s;
}

// Sends it as the label job does; false with the messages on stderr.
bool imprime(db::Database& db, const Options& o, const Saida& s) {
    // Label texts go to the port one at a time; a record layout goes as a single file.
    for (const QString& e : s.etiquetas)
        labels::enviarImpressora(e, o.port, true);
    bool falhou = false;
    if (!s.linhas.isEmpty()) {
        // The folder is deleted when this block ends, so the printing call that reads the file has
        // to stay inside it.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("etiqueta.prn"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            throw Error(f.errorString());
        for (const QString& l : s.linhas)
            f.write(l.toLatin1() + "\r\n");
        // Closing writes out what is still buffered; the printing call opens the file by name and
        // would otherwise find it incomplete.
        f.close();
        // The result is true on failure, the reverse of what imprime returns. The messages arrive
        // through the callback while it runs.
        falhou = labels::imprimirArquivoPorta(arquivo, o.port, [](const QString& m) {
            std::fprintf(stderr, "desossa-label: %s\n", qPrintable(m));
        });
    }
    // The layout is marked only when there was output and no failure. An exception from the label
    // texts above also leaves it unmarked.
    if (!falhou && !s.bytes.isEmpty())
        db::MarcaUsoLayout(db.name(), double(o.layout));
    return !falhou;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Options o;
    const QString erro = parse(app.arguments().mid(1), o);
    // Help is tested before errors because it comes through the same string; it ends with 0, bad
    // options with 2.
    if (erro == u"help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!erro.isEmpty()) {
        std::fprintf(stderr, "desossa-label: %s\n%s", qPrintable(erro), kUsage);
        return 2;
    }
    // Looked at before any connection is opened, and counted as a bad option.
    if (db::conninfoTemSenha(o.conninfo)) {
        std::fputs("desossa-label: a password in the connection string is refused; use "
                   "PGPASSWORD or ~/.pgpass\n",
                   stderr);
        return 2;
    }
    try {
        // Opened inside the try, so that an exception from here on ends with its message and code
        // 1.
        db::Database database(QStringLiteral("Data_Base"));
        database.open(QStringLiteral("desossa-label"), o.conninfo);
        db::Query(database, Q_Empresa).bind(QStringLiteral("EMPRESA"), o.company).exec();
        const Saida s = renderiza(database, o);
        if (!o.print) {
            // Written by length, because the printer text may hold zero bytes. Messages go to
            // standard error, so redirected output contains the printer text alone.
            std::fwrite(s.bytes.constData(), 1, static_cast<size_t>(s.bytes.size()), stdout);
            return 0;
        }
        // This is a notice, not a failure: imprime then finds both lists empty, sends and marks
        // nothing, returns true, and the exit code is 0.
        if (s.bytes.isEmpty())
            std::fputs("desossa-label: the layout's query gave no rows; nothing printed\n", stderr);
        return imprime(database, o, s) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desossa-label: %s\n", e.what());
        return 1;
    }
}
