#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// What the simulated scale sends: a script of weights played as reading texts.
// Weights are kept as integer millionths so that parsing, ramps and wobbles are
// exact and repeatable whatever the output format.
namespace desossa::scale {

using Micro = qint64;
constexpr Micro kMicroPerUnit = 1'000'000;

// Decodes \r \n \t \\ and \xHH; other characters are taken as UTF-8.
std::optional<QByteArray> decodeEscapes(const QString& text, QString& error);

// Parses "12.345", "-0.5", "8": at most six decimals.
std::optional<Micro> parseWeight(const QString& text);

// The reading text of one weight: a template with {S} (stability character)
// and {W} (the weight as `width` zero-padded digits with `decimals` implied
// decimals, a leading '-' inside the width when negative).
class ReadingFormat {
public:
    static std::optional<ReadingFormat> make(const QString& templ, int width, int decimals,
                                             const QString& stable, const QString& moving,
                                             QString& error);

    QByteArray reading(Micro weight, bool stable) const;
    // Empty when the weight fits the field, else why not.
    QString checkFits(Micro weight) const;

private:
    struct Piece {
        enum class Kind { Text, Stability, Weight } kind;
        QByteArray text;
    };
    std::vector<Piece> pieces_;
    int width_ = 6;
    int decimals_ = 3;
    char stable_ = 'S';
    char moving_ = 'M';
};

struct Settle {
    Micro weight;
    int count;
};
struct Wobble {
    Micro weight;
    Micro amplitude;
    int count;
};
struct Ramp {
    Micro from;
    Micro to;
    int count;
};
struct Raw {
    QByteArray bytes;
};
struct Pause {
    int ms;
};
struct Silence {};

struct ScriptStep {
    int line; // 1-based, for messages
    std::variant<Settle, Wobble, Ramp, Raw, Pause, Silence> command;
};

using Script = std::vector<ScriptStep>;

// One command per line; `semicolons` also splits on ';' (command-line text).
// The error names the offending line.
std::optional<Script> parseScript(const QString& text, QString& error, bool semicolons = false);

// Checks every weight the script can produce against the format's field.
QString checkScript(const Script& script, const ReadingFormat& format);

// The script the simulator plays when none is given.
QString builtinDemoScript();

// What to do next while playing a script.
struct Emission {
    enum class Kind { Send, Pause, Silence } kind;
    QByteArray bytes; // Send
    int ms = 0;       // Pause
};

// Expands the script one emission at a time; with `loop` it starts over at
// the end, otherwise next() gives nothing once the script is played.
class ScriptPlayer {
public:
    ScriptPlayer(Script script, ReadingFormat format, bool loop);

    std::optional<Emission> next();

    // The weights of a wobble or ramp, in order (also for tests).
    static Micro wobbleWeight(const Wobble& w, int index);
    static Micro rampWeight(const Ramp& r, int index);

private:
    Script script_;
    ReadingFormat format_;
    bool loop_;
    std::size_t step_ = 0;
    int index_ = 0; // reading within the step
};

} // namespace desossa::scale
