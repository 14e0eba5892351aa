/*
 * Turns a small text script into the byte strings a scale would send, along with pauses and
 * silences. parseScript() makes a list of steps out of the text, ReadingFormat::make() cuts a
 * template into pieces, and ScriptPlayer::next() walks the steps and has the format build one
 * reading at a time. Weights are whole numbers of millionths of a unit throughout, so no floating
 * point enters. Run checkScript() before playing: reading() does not cut a weight that is too
 * wide, so the field would grow and shift what follows it.
 */
#include "ScaleScript.h"

#include <QRegularExpression>
#include <array>
#include <cstdlib>

namespace desossa::scale {

namespace {

constexpr int kMaxCount = 100'000;
constexpr int kMaxPauseMs = 24 * 3600 * 1000;

// a * b / c without overflowing for |b| <= c: the remainder part stays small.
Micro mulDiv(Micro a, Micro b, Micro c) {
    // Division truncates toward zero and the remainder takes the sign of a, so negative values
    // work alike. For 11800000 * 2 / 3, q is 3933333 and r is 1, giving 7866666 + 0.
    const Micro q = a / c;
    const Micro r = a % c;
    return q * b + r * b / c;
}

Micro pow10(int n) {
    Micro p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reads one escape at text[i] == '\\'; advances i past it.
bool readEscape(const QString& text, qsizetype& i, QByteArray& out, QString& error) {
    if (i + 1 >= text.size()) {
        error = QStringLiteral("a lone '\\' at the end");
        return false;
    }
    const QChar c = text.at(i + 1);
    switch (c.unicode()) {
    case u'r':
        out += '\r';
        break;
    case u'n':
        out += '\n';
        break;
    case u't':
        out += '\t';
        break;
    case u'\\':
        out += '\\';
        break;
    case u'x': {
        // The bounds tests cover a text that ends in the middle of \x. For \x0D, hi is 0 and lo is
        // 13, which gives byte 13, and i moves on by 4 instead of 2.
        const int hi = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
        const int lo = i + 3 < text.size() ? hexValue(text.at(i + 3)) : -1;
        if (hi < 0 || lo < 0) {
            error = QStringLiteral("\\x needs two hex digits");
            return false;
        }
        out += static_cast<char>(hi * 16 + lo);
        i += 4;
        return true;
    }
    default:
        error = QStringLiteral("unknown escape '\\%1'").arg(c);
        return false;
    }
    i += 2;
    return true;
}

std::optional<int> parseCount(const QString& text, int max) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > max)
        return std::nullopt;
    return n;
}

struct LineError {
    QString text;
};

Micro weightArg(const QString& text) {
    const auto w = parseWeight(text);
    if (!w)
        throw LineError{QStringLiteral("bad weight '%1'").arg(text)};
    return *w;
}

int countArg(const QStringList& args, qsizetype at, int fallback) {
    if (args.size() <= at)
        return fallback;
    const auto n = parseCount(args.at(at), kMaxCount);
    if (!n)
        throw LineError{QStringLiteral("bad count '%1' (1 to %2)").arg(args.at(at)).arg(kMaxCount)};
    return *n;
}

void expectArgs(const QStringList& args, qsizetype min, qsizetype max, const char* usage) {
    if (args.size() < min || args.size() > max)
        throw LineError{QStringLiteral("usage: %1").arg(QLatin1String(usage))};
}

// Builds one step from a command word, in any letter case, and the rest of its line. raw is
// handled first, because for the others everything from # on is cut off as a comment. empty has no
// type of its own: it becomes a Settle at weight 0.
ScriptStep parseCommand(const QString& command, const QString& rest, int line) {
    const QString name = command.toLower();
    if (name == u"raw") {
        // The rest of the line is the text, '#' included.
        if (rest.isEmpty())
            throw LineError{QStringLiteral("usage: raw TEXT")};
        QString error;
        const auto bytes = decodeEscapes(rest, error);
        if (!bytes)
            throw LineError{error};
        return {line, Raw{*bytes}};
    }
    const QString args = rest.section(u'#', 0, 0).trimmed();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList a = args.isEmpty() ? QStringList() : args.split(blanks);
    if (name == u"settle") {
        expectArgs(a, 1, 2, "settle WEIGHT [COUNT]");
        return {line, Settle{weightArg(a[0]), countArg(a, 1, 5)}};
    }
    if (name == u"wobble") {
        expectArgs(a, 2, 3, "wobble WEIGHT AMPLITUDE [COUNT]");
        const Micro amplitude = weightArg(a[1]);
        if (amplitude < 0)
            throw LineError{QStringLiteral("the amplitude cannot be negative")};
        return {line, Wobble{weightArg(a[0]), amplitude, countArg(a, 2, 5)}};
    }
    if (name == u"ramp") {
        expectArgs(a, 2, 3, "ramp FROM TO [COUNT]");
        return {line, Ramp{weightArg(a[0]), weightArg(a[1]), countArg(a, 2, 5)}};
    }
    if (name == u"empty") {
        expectArgs(a, 0, 1, "empty [COUNT]");
        return {line, Settle{0, countArg(a, 0, 5)}};
    }
    if (name == u"pause") {
        expectArgs(a, 1, 1, "pause MS");
        const auto ms = parseCount(a[0], kMaxPauseMs);
        if (!ms)
            throw LineError{QStringLiteral("bad pause '%1' (milliseconds, at least 1)").arg(a[0])};
        return {line, Pause{*ms}};
    }
    if (name == u"silence") {
        expectArgs(a, 0, 0, "silence");
        return {line, Silence{}};
    }
    throw LineError{QStringLiteral("unknown command '%1'").arg(command)};
}

} // namespace

// Copies stretches without a backslash as UTF-8 and hands each backslash to readEscape(). Encoding
// a whole stretch at once keeps characters made of two UTF-16 units together. A \x escape adds a
// raw byte, so the result need not be valid UTF-8.
std::optional<QByteArray> decodeEscapes(const QString& text, QString& error) {
    QByteArray out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) == u'\\') {
            if (!readEscape(text, i, out, error))
                return std::nullopt;
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && text.at(j) != u'\\')
            ++j;
        out += text.mid(i, j - i).toUtf8();
        i = j;
    }
    return out;
}

// Works on the digits as text, so no rounding creeps in. 12.5 pads its fraction to 500000 and
// gives 12500000. The sign is captured apart, because -0.4 has a whole part of 0 that could not
// carry it. At most nine whole digits keep the value below 10^15; a plus sign or a bare .5 is
// refused.
std::optional<Micro> parseWeight(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d{1,9})(?:\\.(\\d{1,6}))?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString fraction = m.captured(3).leftJustified(6, u'0');
    const Micro value = m.captured(2).toLongLong() * kMicroPerUnit + fraction.toLongLong();
    return m.captured(1).isEmpty() ? value : -value;
}

// Checks the settings and cuts the template once, so reading() only has to join pieces. With {S}
// {W}\r the pieces are the stability mark, a blank, the weight and a carriage return. {W} is
// required, {S} is not, and both may appear more than once.
std::optional<ReadingFormat> ReadingFormat::make(const QString& templ, int width, int decimals,
                                                 const QString& stable, const QString& moving,
                                                 QString& error) {
    ReadingFormat f;
    if (width < 1 || width > 18) {
        error = QStringLiteral("the width must be 1 to 18 digits");
        return std::nullopt;
    }
    if (decimals < 0 || decimals > 6) {
        error = QStringLiteral("the decimals must be 0 to 6");
        return std::nullopt;
    }
    f.width_ = width;
    f.decimals_ = decimals;

    const auto oneChar = [&error](const QString& text, const char* what, char& out) {
        QString escapeError;
        const auto bytes = decodeEscapes(text, escapeError);
        if (!bytes || bytes->size() != 1) {
            error = QStringLiteral("%1 must be one character").arg(QLatin1String(what));
            return false;
        }
        out = bytes->at(0);
        return true;
    };
    if (!oneChar(stable, "--stable", f.stable_) || !oneChar(moving, "--moving", f.moving_))
        return std::nullopt;

    // Placeholders are found in the template as written, so an escaped brace
    // stays a brace.
    bool hasWeight = false;
    // Two buffers keep the order: run holds plain characters still to be encoded, literal holds
    // finished bytes, including those from escapes. takeRun() must come before readEscape() writes
    // to literal, or the escaped byte would land ahead of the text before it.
    QByteArray literal;
    QString run;
    const auto takeRun = [&] {
        literal += run.toUtf8();
        run.clear();
    };
    const auto flush = [&] {
        takeRun();
        if (!literal.isEmpty())
            f.pieces_.push_back({Piece::Kind::Text, literal});
        literal.clear();
    };
    qsizetype i = 0;
    while (i < templ.size()) {
        const QStringView next = QStringView(templ).mid(i, 3);
        if (templ.at(i) == u'\\') {
            takeRun();
            QString escapeError;
            if (!readEscape(templ, i, literal, escapeError)) {
                error = QStringLiteral("format: %1").arg(escapeError);
                return std::nullopt;
            }
        } else if (next == u"{S}" || next == u"{W}") {
            flush();
            const bool weight = next == u"{W}";
            hasWeight = hasWeight || weight;
            f.pieces_.push_back({weight ? Piece::Kind::Weight : Piece::Kind::Stability, {}});
            i += 3;
        } else {
            run += templ.at(i);
            ++i;
        }
    }
    flush();
    if (!hasWeight) {
        error = QStringLiteral("format: no {W} in the template");
        return std::nullopt;
    }
    return f;
}

namespace {

QString weightText(Micro weight) {
    QString text = QStringLiteral("%1%2.%3")
                       .arg(weight < 0 ? QStringLiteral("-") : QString())
                       .arg(std::llabs(weight) / kMicroPerUnit)
                       .arg(std::llabs(weight) % kMicroPerUnit, 6, 10, QLatin1Char('0'));
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The weight in the format's units, rounded half away from zero.
Micro scaled(Micro weight, int decimals) {
    // With 3 decimals div is 1000, so 12345500 gives (12345500 + 500) / 1000 = 12346. Rounding the
    // magnitude and putting the sign back treats both signs alike, and -100 becomes plain 0.
    const Micro div = pow10(6 - decimals);
    const Micro magnitude = (std::llabs(weight) + div / 2) / div;
    return weight < 0 ? -magnitude : magnitude;
}

} // namespace

// Fills the template with one weight. The minus sign takes one place of the width: with width 6
// and 3 decimals, 12.345 gives 012345 and -1.5 gives -01500. No decimal point is written, so the
// receiver must know the number of decimals. The weight must have passed checkFits().
QByteArray ReadingFormat::reading(Micro weight, bool stable) const {
    const Micro value = scaled(weight, decimals_);
    QByteArray field = QByteArray::number(std::llabs(value));
    const int digits = value < 0 ? width_ - 1 : width_;
    if (field.size() < digits)
        field.prepend(QByteArray(digits - field.size(), '0'));
    if (value < 0)
        field.prepend('-');

    QByteArray out;
    for (const Piece& p : pieces_) {
        switch (p.kind) {
        case Piece::Kind::Text:
            out += p.text;
            break;
        case Piece::Kind::Stability:
            out += stable ? stable_ : moving_;
            break;
        case Piece::Kind::Weight:
            out += field;
            break;
        }
    }
    return out;
}

// Returns an empty text when the weight fits. It rounds the same way as reading(), so a weight
// that grows too wide only by rounding is caught: 9.9996 with width 4 and 3 decimals becomes 10000
// and is refused.
QString ReadingFormat::checkFits(Micro weight) const {
    const Micro value = scaled(weight, decimals_);
    const int digits = value < 0 ? width_ - 1 : width_;
    if (QByteArray::number(std::llabs(value)).size() > digits || digits < 1) {
        return QStringLiteral("%1 does not fit in %2 digits with %3 decimals")
            .arg(weightText(weight))
            .arg(width_)
            .arg(decimals_);
    }
    return {};
}

// Stops at the first bad line. With semicolons set, each piece between semicolons counts as a line
// in error messages, and a raw text has to write its own semicolon as \x3b. Blank and comment
// lines are skipped but still counted.
std::optional<Script> parseScript(const QString& text, QString& error, bool semicolons) {
    static const QRegularExpression newline(QStringLiteral("\\r?\\n"));
    static const QRegularExpression separator(QStringLiteral("\\r?\\n|;"));
    const QStringList lines = text.split(semicolons ? separator : newline);
    Script script;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n) + 1;
        const QString trimmed = lines.at(n).trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype blank = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString command = blank < 0 ? trimmed : trimmed.left(blank);
        // Trimming takes blanks off both ends, so raw needs \x20 for a blank there.
        const QString rest = blank < 0 ? QString() : trimmed.mid(blank).trimmed();
        try {
            script.push_back(parseCommand(command, rest, line));
        } catch (const LineError& e) {
            error = QStringLiteral("line %1: %2").arg(line).arg(e.text);
            return std::nullopt;
        }
    }
    if (script.empty()) {
        error = QStringLiteral("the script has no commands");
        return std::nullopt;
    }
    return script;
}

// Testing the extremes is enough: a wobble stays within its amplitude and a ramp between its two
// weights. Raw, pause and silence steps carry no weight and pass.
QString checkScript(const Script& script, const ReadingFormat& format) {
    for (const ScriptStep& step : script) {
        std::vector<Micro> extremes;
        if (const auto* s = std::get_if<Settle>(&step.command))
            extremes = {s->weight};
        else if (const auto* w = std::get_if<Wobble>(&step.command))
            extremes = {w->weight - w->amplitude, w->weight + w->amplitude};
        else if (const auto* r = std::get_if<Ramp>(&step.command))
            extremes = {r->from, r->to};
        for (const Micro weight : extremes) {
            const QString why = format.checkFits(weight);
            if (!why.isEmpty())
                return QStringLiteral("line %1: the weight %2").arg(step.line).arg(why);
        }
    }
    return {};
}

QString builtinDemoScript() {
    // Three cuts at the default 200 ms: the box goes on, swings, settles for
    // about three seconds and comes off.
    return QStringLiteral("empty 10\n"
                          "ramp 0 11.8 4\n"
                          "wobble 12.345 0.4 6\n"
                          "settle 12.345 15\n"
                          "ramp 12.345 0 3\n"
                          "empty 10\n"
                          "ramp 0 18.9 5\n"
                          "wobble 18.72 0.6 8\n"
                          "settle 18.72 15\n"
                          "ramp 18.72 0 3\n"
                          "empty 10\n"
                          "ramp 0 9.1 3\n"
                          "wobble 9.064 0.25 5\n"
                          "settle 9.064 15\n"
                          "ramp 9.064 0 3\n");
}

ScriptPlayer::ScriptPlayer(Script script, ReadingFormat format, bool loop)
    : script_(std::move(script))
    , format_(std::move(format))
    , loop_(loop) {}

// The first reading swings by the full amplitude, and the factor (count - index) / count then
// shrinks the swing. For wobble 12.345 0.4 6, index 0 gives 12.745; index 1 has a peak of -0.32,
// which times 5/6 is -0.266666, giving 12.078334. No entry of swing may exceed 1000 in size, or
// the weight could leave the range checkScript() tested.
Micro ScriptPlayer::wobbleWeight(const Wobble& w, int index) {
    // A swing that dies down, fixed so runs repeat exactly.
    static constexpr std::array<Micro, 8> swing{1000, -800, 600, -900, 400, -500, 700, -300};
    const Micro peak =
        mulDiv(w.amplitude, swing[static_cast<std::size_t>(index) % swing.size()], 1000);
    return w.weight + mulDiv(peak, w.count - index, w.count);
}

// Both ends are included: 0 to 11.8 in 4 readings gives 0, 3.933333, 7.866666 and 11.8. A single
// reading goes straight to the end, which also avoids dividing by count - 1 = 0.
Micro ScriptPlayer::rampWeight(const Ramp& r, int index) {
    if (r.count == 1)
        return r.to;
    return r.from + mulDiv(r.to - r.from, index, r.count - 1);
}

// Gives one emission per call and moves on; step_ is the current step and index_ the reading
// within it. An empty result means the script is over, which does not happen when looping over a
// script with steps.
std::optional<Emission> ScriptPlayer::next() {
    if (step_ >= script_.size()) {
        if (!loop_ || script_.empty())
            return std::nullopt;
        step_ = 0;
        index_ = 0;
    }
    const ScriptStep& step = script_[step_];
    Emission e{Emission::Kind::Send, {}, 0};
    int count = 1;
    if (const auto* s = std::get_if<Settle>(&step.command)) {
        e.bytes = format_.reading(s->weight, true);
        count = s->count;
    } else if (const auto* w = std::get_if<Wobble>(&step.command)) {
        e.bytes = format_.reading(wobbleWeight(*w, index_), false);
        count = w->count;
    } else if (const auto* r = std::get_if<Ramp>(&step.command)) {
        e.bytes = format_.reading(rampWeight(*r, index_), false);
        count = r->count;
    } else if (const auto* raw = std::get_if<Raw>(&step.command)) {
        e.bytes = raw->bytes;
    } else if (const auto* p = std::get_if<Pause>(&step.command)) {
        e.kind = Emission::Kind::Pause;
        e.ms = p->ms;
    } else {
        e.kind = Emission::Kind::Silence;
    }
    if (++index_ >= count) {
        ++step_;
        index_ = 0;
    }
    return e;
}

} // namespace desossa::scale
