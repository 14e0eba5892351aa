// `desossa-scale read`: reads a scale the way a weighing station does and
// prints what the station's parser makes of every reading.
#include "ReadCommand.h"

#include "db/Database.h"
#include "devices/Avisos.h"
#include "devices/DeviceLinks.h"
#include "devices/FrameSplitter.h"
#include "devices/PeripheralParametrization.h"
#include "devices/SerialPorts.h"
#include "devices/TBalanca.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace desossa;
using namespace desossa::devices;

namespace {

// Printed whole for --help. Defaults quoted here, such as 9600 baud and stop character 10, are set
// separately in parse(), so a change in one place must be repeated in the other.
const char* const kUsage =
    R"(Usage: desossa-scale read SOURCE [parser options] [--count N] [--seconds N]

Reads a scale as a weighing station does and prints one line per reading:
the raw text (escaped), the weight, whether it is stable and whether the
parser took it as a new reading.

Sources (one of them):
  --station NAME [--company N] [--item ID] [--db CONNINFO]
                    the station's scale as parametrized in the plant
                    database (item 0 or none: the default scale). CONNINFO is
                    a libpq keyword string or URI (default: the PG* variables);
                    the password comes from PGPASSWORD or ~/.pgpass.
  --serial PORT     a serial scale (COM1, ttyUSB0, /dev/ttyUSB0), with
                    --baud N (9600) --data-bits N (8) --stop-bits 1|1.5|2 (1)
                    --parity NENHUM|PAR|ÍMPAR|MARCA|ESPAÇO (NENHUM)
                    --flow NENHUM|HARDWARE|SOFTWARE (NENHUM)
                    --start-char CODE --stop-char CODE (frame characters, 0 none;
                    default stop 10)
  --tcp HOST:PORT   a network scale
  --stdin           readings from standard input, one per line

Parser options (with --serial, --tcp and --stdin; --station takes them from
the database):
  --stability-pos N (1)  --stable-char C (S)  --weight-pos N (3)
  --weight-len N (6)     --decimals N (3)
  --stability-mode N (1: by the character; 0: by repeated readings)
  --repeats N (0: repeated readings needed for stability)
  --prt1            every reading is a settled weight

Stops after --count readings or --seconds seconds, at the end of standard
input, or on Ctrl-C. Exit code 0, 1 when the scale cannot be reached, 2 for
bad options.
)";

// Puts a reading in quotes on one line with control characters spelled out, so framing bytes show
// up in the output. Quotes and backslashes are escaped too, so a backslash sent by the scale
// cannot be mistaken for an escape. A text of S, a blank, 012345 and a carriage return prints as
// "S 012345\r".
QString escaped(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f
                || (c.unicode() >= 0x80 && c.unicode() < 0xa0))
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

// What parse() collects for runRead(). station, company, item and conninfo matter only with
// --station; for count and seconds, 0 means no limit.
struct Options {
    enum class Source { None, Station, Serial, Tcp, Stdin } source = Source::None;
    QString station;
    int company = 1;
    qlonglong item = 0;
    QString conninfo;
    TParametrizacaoPeriferico device;
    int count = 0;
    int seconds = 0;
};

// Accepts whole numbers from 0 up and gives nullopt for negatives, text and values too large for
// int. Zero has to pass, because several options use it as none or no limit.
std::optional<int> number(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

// Parses the options into a parametrization record as the database would
// give it; returns an error text or an empty one.
QString parse(const QStringList& args, Options& o) {
    TParametrizacaoPeriferico& d = o.device;
    d.Parametrizado = true;
    d.TipoRotinaBalanca = QStringLiteral("G");
    d.BitsSegundos = 9600;
    d.BitsDados = 8;
    d.BitsParada = 1;
    d.CaracterFim = 10;
    d.PosicoesInicioEstab = 1;
    d.CaracterEstab = QStringLiteral("S");
    d.PosicoesInicioPeso = 3;
    d.TamanhoString = 6;
    d.NumeroDecimais = 3;
    d.UtilizaEstabilizacaoBalanca = 1;
    // Tells whether this is the first source given. Callers stop with an error on false, so naming
    // the same source twice is refused as well.
    auto setSource = [&o](Options::Source s) {
        const bool first = o.source == Options::Source::None;
        o.source = s;
        return first;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // Help travels back as the error text "help"; runRead() tests for that word before
        // treating the text as an error, and exits with 0.
        if (a == u"-h" || a == u"--help")
            return QStringLiteral("help");
        if (a == u"--stdin" || a == u"--prt1") {
            if (a == u"--prt1")
                d.protocoloBalancaPrix = 1;
            else if (!setSource(Options::Source::Stdin))
                return QStringLiteral("choose one source");
            continue;
        }
        // Options that take a value. A new one needs its name here and also a branch below or a
        // row in the numeric table; a name listed here alone ends in the unknown option error
        // after the table.
        static const QStringList valued = {QStringLiteral("--station"),
                                           QStringLiteral("--serial"),
                                           QStringLiteral("--tcp"),
                                           QStringLiteral("--db"),
                                           QStringLiteral("--company"),
                                           QStringLiteral("--item"),
                                           QStringLiteral("--stop-bits"),
                                           QStringLiteral("--parity"),
                                           QStringLiteral("--flow"),
                                           QStringLiteral("--stable-char"),
                                           QStringLiteral("--baud"),
                                           QStringLiteral("--data-bits"),
                                           QStringLiteral("--start-char"),
                                           QStringLiteral("--stop-char"),
                                           QStringLiteral("--stability-pos"),
                                           QStringLiteral("--weight-pos"),
                                           QStringLiteral("--weight-len"),
                                           QStringLiteral("--decimals"),
                                           QStringLiteral("--stability-mode"),
                                           QStringLiteral("--repeats"),
                                           QStringLiteral("--count"),
                                           QStringLiteral("--seconds")};
        if (!valued.contains(a))
            return QStringLiteral("unknown option '%1'").arg(a);
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(a);
        // Moving i past the value keeps the loop from reading it as an option. The value is taken
        // as it stands, even when it begins with a dash, as in --stable-char -.
        const QString v = args.at(++i);
        const std::optional<int> n = number(v);
        auto needNumber = [&]() -> QString {
            return n ? QString() : QStringLiteral("%1: '%2' is not a number").arg(a, v);
        };
        // Numeric branches store 0 on a bad value and set this text; the check at the end of the
        // loop body then returns it, so that 0 is not used.
        QString error;
        if (a == u"--station") {
            if (!setSource(Options::Source::Station))
                return QStringLiteral("choose one source");
            o.station = v;
        } else if (a == u"--serial") {
            if (!setSource(Options::Source::Serial))
                return QStringLiteral("choose one source");
            d.PortaComunicacao = v;
            d.balancaComunicacao = QStringLiteral("S");
        } else if (a == u"--tcp") {
            if (!setSource(Options::Source::Tcp))
                return QStringLiteral("choose one source");
            // Splits at the last colon, so a host that itself holds colons stays whole. For
            // scalehost:4001 the colon is at 9, which gives host scalehost and port 4001. With
            // colon > 0, a missing colon (-1) and an empty host (0) both count as having no port.
            const qsizetype colon = v.lastIndexOf(u':');
            const std::optional<int> port = colon > 0 ? number(v.mid(colon + 1)) : std::nullopt;
            if (!port || *port < 1 || *port > 65535)
                return QStringLiteral("--tcp: expected HOST:PORT, got '%1'").arg(v);
            d.balancaIP = v.left(colon);
            d.balancaIpPorta = *port;
            d.balancaComunicacao = QStringLiteral("I");
        } else if (a == u"--db") {
            o.conninfo = v;
        } else if (a == u"--company") {
            error = needNumber();
            o.company = n.value_or(0);
        } else if (a == u"--item") {
            error = needNumber();
            o.item = n.value_or(0);
        } else if (a == u"--stop-bits") {
            // Read as a double because 1.5 stop bits is a legal choice, which number() would
            // refuse.
            bool ok = false;
            d.BitsParada = v.toDouble(&ok);
            if (!ok)
                error = QStringLiteral("--stop-bits: '%1' is not a number").arg(v);
        } else if (a == u"--parity") {
            d.Paridade = paridadeDeTexto(v);
        } else if (a == u"--flow") {
            d.ControleFluxo = controleFluxoDeTexto(v);
        } else if (a == u"--stable-char") {
            d.CaracterEstab = v.left(1);
        } else {
            // Maps each remaining option to the int it fills, in the device record or in the
            // options. --start-char and --stop-char take character codes, so 10 means a line feed.
            const struct {
                const char* name;
                int* field;
            } numeric[] = {{"--baud", &d.BitsSegundos},
                           {"--data-bits", &d.BitsDados},
                           {"--start-char", &d.CaracterInicio},
                           {"--stop-char", &d.CaracterFim},
                           {"--stability-pos", &d.PosicoesInicioEstab},
                           {"--weight-pos", &d.PosicoesInicioPeso},
                           {"--weight-len", &d.TamanhoString},
                           {"--decimals", &d.NumeroDecimais},
                           {"--stability-mode", &d.UtilizaEstabilizacaoBalanca},
                           {"--repeats", &d.QuantidadeVerificacaoPeso},
                           {"--count", &o.count},
                           {"--seconds", &o.seconds}};
            bool known = false;
            for (const auto& f : numeric) {
                if (a == QLatin1String(f.name)) {
                    known = true;
                    error = needNumber();
                    *f.field = n.value_or(0);
                }
            }
            if (!known)
                return QStringLiteral("unknown option '%1'").arg(a);
        }
        if (!error.isEmpty())
            return error;
    }
    if (o.source == Options::Source::None)
        return QStringLiteral("choose a source: --station, --serial, --tcp or --stdin");
    return {};
}

} // namespace

// Runs the command from options to exit code. With --stdin it reads in a plain loop and returns;
// serial and TCP sources connect show() to a FrameSplitter and then run the event loop until a
// limit or a lost link ends it. A QCoreApplication must exist already, since qApp is used as
// context and parent. Returns 2 for refused options and 1 when the database, the parametrization
// or the link fails.
int runRead(const QStringList& args) {
    Options o;
    const QString error = parse(args, o);
    if (error == u"help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "desossa-scale read: %s\n", qPrintable(error));
        return 2;
    }
    // Warnings of the device routines go to the terminal: there is no screen.
    QObject::connect(&devices::avisos(), &devices::Avisos::aviso, qApp,
                     [](const QString& texto, const QString&) {
                         std::fprintf(stderr, "%s\n", qPrintable(texto));
                     });
    std::unique_ptr<db::Database> database;
    if (o.source == Options::Source::Station) {
        // Checked before the database object is made, so a string found to hold a password never
        // reaches open(). It counts as a bad option, hence exit code 2.
        if (db::conninfoTemSenha(o.conninfo)) {
            std::fputs("desossa-scale read: a password in the connection string is refused; use "
                       "PGPASSWORD or ~/.pgpass\n",
                       stderr);
            return 2;
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        try {
            database->open(QStringLiteral("desossa-scale"), o.conninfo);
            // Replaces the whole record, so parser options given next to --station have no effect,
            // and the link type comes from the database too.
            o.device = CarregaParametrizacaoPeriferico(*database, o.company, o.station, o.item);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "desossa-scale read: %s\n", e.what());
            return 1;
        }
        if (!o.device.Parametrizado) {
            std::fprintf(stderr,
                         "desossa-scale read: no scale parametrized for station %s of "
                         "company %d\n",
                         qPrintable(o.station), o.company);
            return 1;
        }
        if (o.device.TipoRotinaBalanca != u"G")
            std::fprintf(stderr,
                         "note: scale model %s is read by its own routine at the station; "
                         "the weights below are the generic parser's\n",
                         qPrintable(o.device.Balanca));
    }

    // One parser serves the whole run, because judging stability by repeated readings needs the
    // earlier ones.
    TBalanca parser;
    AplicaParametrosBalanca(parser, o.device);
    int readings = 0;
    const auto enough = [&] {
        return o.count > 0 && readings >= o.count;
    };
    // Handles one reading for every source: parses it, prints the result and counts it.
    // processarString() has to come first, since the getters report on the text just parsed. The
    // lambda refers to parser, readings and o on this stack frame, so it may run only while
    // runRead() is active.
    auto show = [&](const QString& text) {
        if (enough())
            return; // more frames of the same segment
        parser.processarString(text);
        std::printf("%s peso=%s estavel=%s processada=%s\n", qPrintable(escaped(text)),
                    qPrintable(QString::number(static_cast<double>(parser.Peso()), 'f', 3)),
                    parser.PesoEstavel() ? "sim" : "nao",
                    parser.StringProcessada() ? "sim" : "nao");
        std::fflush(stdout);
        ++readings;
        // exit() acts only on a running event loop. The stdin loop therefore tests the count
        // itself, and the last return tests enough() again for readings that came before exec().
        if (enough())
            QCoreApplication::exit(0);
    };

    if (o.seconds > 0)
        QTimer::singleShot(o.seconds * 1000, qApp, [] { QCoreApplication::exit(0); });

    if (o.source == Options::Source::Stdin) {
        char* line = nullptr;
        size_t size = 0;
        ssize_t n;
        // The event loop is not started for standard input, so the timer above cannot fire here;
        // the time limit is tested after each line instead.
        QElapsedTimer clock;
        clock.start();
        // getline() allocates the buffer and enlarges it as needed, reusing it from line to line,
        // so one free() after the loop is enough. It returns -1 at the end of input.
        while ((n = ::getline(&line, &size, stdin)) >= 0) {
            // Latin-1 turns each byte into one character with the same code, so character
            // positions equal byte positions for the parser; passing n keeps zero bytes inside the
            // line.
            QString text = QString::fromLatin1(line, n);
            while (text.endsWith(u'\n') || text.endsWith(u'\r'))
                text.chop(1);
            show(text);
            if ((o.count > 0 && readings >= o.count)
                || (o.seconds > 0 && clock.elapsed() >= o.seconds * 1000LL))
                break;
        }
        std::free(line);
        return 0;
    }

    const bool serial = o.device.balancaComunicacao == u"S";
    if (serial) {
        QSerialPort* port = novaPortaSerial(qApp);
        // The splitter is set up and connected before the port opens, so the first bytes to arrive
        // already meet the right frame characters.
        FrameSplitter* splitter = new FrameSplitter(qApp);
        ajustaTextosQuadro(*splitter, o.device);
        splitter->setDevice(port);
        QObject::connect(splitter, &FrameSplitter::packet, qApp, show);
        QObject::connect(port, &QSerialPort::errorOccurred, qApp,
                         [port](QSerialPort::SerialPortError e) {
                             // Other errors are passed over here: a failure to open, for example,
                             // also raises this signal, but is answered by the result of
                             // AbrePortaBalanca() below.
                             if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError) {
                                 std::fprintf(stderr, "the scale's port went away: %s\n",
                                              qPrintable(port->errorString()));
                                 QCoreApplication::exit(1);
                             }
                         });
        if (!AbrePortaBalanca(port, o.device))
            return 1;
    } else if (o.device.balancaComunicacao == u"I") {
        auto* client = new QTcpSocket(qApp);
        // Cut into frames as the station does: a network converter splits and
        // merges readings as it likes.
        FrameSplitter* splitter = new FrameSplitter(qApp);
        ajustaTextosQuadro(*splitter, o.device);
        splitter->setDevice(client);
        QObject::connect(splitter, &FrameSplitter::packet, qApp, show);
        QObject::connect(client, &QTcpSocket::disconnected, qApp, [] {
            std::fputs("the scale closed the connection\n", stderr);
            QCoreApplication::exit(1);
        });
        AbrePortaBalanca(client, o.device);
        if (!AguardaConexaoBalanca(*client))
            return 1;
    } else {
        std::fprintf(stderr,
                     "desossa-scale read: the scale's link '%s' is neither S (serial) "
                     "nor I (TCP)\n",
                     qPrintable(o.device.balancaComunicacao));
        return 1;
    }
    // Readings may have come while the link was being made.
    return enough() ? 0 : QCoreApplication::exec();
}
