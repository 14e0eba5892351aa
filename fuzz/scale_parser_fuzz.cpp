// Fuzzes the scale reading parser.
//
// Input: a 12-byte settings header, then records separated by NUL bytes. A record
// whose first byte is one of the markers below is an operation, anything else is
// one reading (bytes as single-byte text):
//   0x01 chunk  - the rest goes to geraStringLeitura
//   0x03 repeat - the rest is one reading fed five times
//   0x04 bytes  - the rest is one reading handed over as a byte-array variant
//   0x05 utf-8  - the rest, decoded as UTF-8, is one reading
//   0x06 apply  - the next 12 bytes, NULs included, are a new settings header (a
//                 scale switch keeps the history); a NUL after them is skipped
//
// Header: flags (bit 0 Prt1, bit 1 bracketed protocol, bit 2 sequence numbers,
// bit 3 length filter, bit 4 frames longer than the 200-character cap), then as
// signed bytes: stability position, stable character (0: none), weight start,
// weight length, decimals, stability method, repetitions, expected length, frame
// start character (unsigned), sequence number start, protocol when bit 1 is clear.
//
// Broken invariants trap (print first); the corpus test reports them instead.
#include "devices/TBalanca.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace desossa::fuzz {

#ifdef DESOSSA_FUZZ_REPORTS_TO_TEST
void invariantBroken(const char* invariant);
#else
void invariantBroken(const char* invariant) {
    std::fprintf(stderr, "scale parser invariant broken: %s\n", invariant);
    __builtin_trap();
}
#endif

} // namespace desossa::fuzz

#define SCALE_CHECK(condition)                                                                     \
    do {                                                                                           \
        if (!(condition))                                                                          \
            desossa::fuzz::invariantBroken(#condition);                                            \
    } while (false)

namespace {

using desossa::devices::TBalanca;

constexpr std::size_t kHeaderSize = 12;
constexpr unsigned char kChunk = 0x01;
constexpr unsigned char kRepeat = 0x03;
constexpr unsigned char kBytes = 0x04;
constexpr unsigned char kUtf8 = 0x05;
constexpr unsigned char kApply = 0x06;

struct Settings {
    bool prt1 = false;
    int protocolo = 0;
    int formaEnvio = 0;
    int tamanhoBuffer = 0;
    int posicaoEstabilizacao = 0;
    QString caracterEstavel;
    int inicioPeso = 0;
    int tamanhoPeso = 0;
    int casas = 0;
    int utiliza = 0;
    int verificacoes = 0;
    int caracterInicio = 0;
    int inicioIndicador = 0;
};

int signedByte(unsigned char b) {
    return static_cast<signed char>(b);
}

Settings readSettings(const unsigned char* h) {
    Settings s;
    const unsigned flags = h[0];
    s.prt1 = (flags & 1u) != 0;
    s.protocolo = (flags & 2u) != 0 ? 2 : signedByte(h[11]);
    s.formaEnvio = (flags & 4u) != 0 ? 1 : 0;
    if ((flags & 16u) != 0)
        s.tamanhoBuffer = 190 + h[8];
    else if ((flags & 8u) != 0)
        s.tamanhoBuffer = signedByte(h[8]);
    s.posicaoEstabilizacao = signedByte(h[1]);
    if (h[2] != 0)
        s.caracterEstavel = QString(QChar(h[2]));
    s.inicioPeso = signedByte(h[3]);
    s.tamanhoPeso = signedByte(h[4]);
    s.casas = signedByte(h[5]);
    s.utiliza = signedByte(h[6]);
    s.verificacoes = signedByte(h[7]);
    s.caracterInicio = h[9];
    s.inicioIndicador = signedByte(h[10]);
    return s;
}

void apply(TBalanca& b, const Settings& s) {
    b.setUtilizaProtocoloPrt1(s.prt1);
    b.setProtocoloCapturaPeso(s.protocolo);
    b.setFormaEnvioPeso(s.formaEnvio);
    b.setTamanhoBuffer(s.tamanhoBuffer);
    b.setPosicaoCaracterEstabilizacao(s.posicaoEstabilizacao);
    b.setCaracterPesoEstavel(s.caracterEstavel);
    b.setPosicaoInicioPeso(s.inicioPeso);
    b.setTamanhoPeso(s.tamanhoPeso);
    b.setCasasDecimaisPeso(s.casas);
    b.setUtilizaEstabilizacaoBalanca(s.utiliza);
    b.setQuantidadeVerificacoesPeso(s.verificacoes);
    b.setCaracterInicioString(s.caracterInicio);
    b.setPosicaoInicioIndicadorPesagem(s.inicioIndicador);
}

// The weight field as the owner would cut it by hand (valid outside sequence mode,
// where the start never moves).
QString weightField(const QString& reading, const Settings& s) {
    QString cleaned = reading;
    cleaned.remove(QLatin1Char('\r'));
    cleaned.remove(QLatin1Char('\n'));
    if (s.tamanhoPeso <= 0)
        return {};
    return cleaned.mid(s.inicioPeso < 1 ? 0 : s.inicioPeso - 1, s.tamanhoPeso);
}

// Digits, blanks, at most one comma and two points, or the field is no weight.
bool fieldRejected(const QString& field) {
    for (const QChar c : field) {
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        if (!digit && c != u' ' && c != u',' && c != u'.')
            return true;
    }
    return field.count(QLatin1Char(',')) > 1 || field.count(QLatin1Char('.')) > 2;
}

bool onlyAsciiDigits(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    return !text.isEmpty();
}

bool passesBracketScreening(QString t) {
    auto removeFirst = [&t](QChar c) {
        const qsizetype i = t.indexOf(c);
        if (i >= 0)
            t.remove(i, 1);
    };
    removeFirst(u'[');
    removeFirst(u']');
    if (t.contains(u'[') || t.contains(u']'))
        return false;
    removeFirst(u'.');
    if (t.contains(u'.'))
        return false;
    const qsizetype u = t.indexOf(u'U');
    if (u > 0)
        return false;
    removeFirst(u'U');
    return !t.contains(u'U');
}

class Harness {
public:
    explicit Harness(const unsigned char* header) { reconfigure(header); }

    void reconfigure(const unsigned char* header) {
        settings_ = readSettings(header);
        apply(balanca_, settings_);
    }

    void reading(const QString& text, const QVariant* asVariant = nullptr) {
        const long double pesoAntes = balanca_.Peso();
        const bool estavelAntes = balanca_.PesoEstavel();
        if (asVariant != nullptr)
            balanca_.processarString(*asVariant);
        else
            balanca_.processarString(text);
        check(text, pesoAntes, estavelAntes);
    }

    void repeated(const QString& text) {
        long double peso[5];
        bool processada[5];
        for (int i = 0; i < 5; ++i) {
            reading(text);
            peso[i] = balanca_.Peso();
            processada[i] = balanca_.StringProcessada();
        }
        // Every mode settles once the same reading came often enough.
        SCALE_CHECK(peso[3] == peso[4]);
        SCALE_CHECK(processada[3] == processada[4]);
    }

    void chunk(const QString& text) {
        const QString frame = balanca_.geraStringLeitura(text);
        const int length = settings_.tamanhoBuffer == 0 ? 25 : settings_.tamanhoBuffer;
        SCALE_CHECK(frame.isEmpty() || frame.size() == length);
    }

private:
    void check(const QString& text, long double pesoAntes, bool estavelAntes) {
        const Settings& s = settings_;
        const TBalanca& b = balanca_;
        SCALE_CHECK(std::isfinite(b.Peso()));

        const bool wrongLength = s.tamanhoBuffer > 0 && text.size() != s.tamanhoBuffer;
        if (wrongLength)
            SCALE_CHECK(!b.StringProcessada());
        if (s.protocolo == 2 && s.formaEnvio != 1 && !passesBracketScreening(text))
            SCALE_CHECK(!b.StringProcessada());
        if (s.protocolo == 2 || s.formaEnvio == 1) {
            pesoEmDia_ = false;
            return;
        }

        // After a fixed-position reading, accepted or not, the shown weight and
        // stability are the fallback ones; other modes' readings break that.
        const bool emDia = std::exchange(pesoEmDia_, true);
        if (wrongLength) {
            if (emDia) {
                SCALE_CHECK(b.Peso() == pesoAntes);
                SCALE_CHECK(b.PesoEstavel() == estavelAntes);
            }
            return;
        }
        // Beyond this the decimal places keep the weight in range.
        if (s.casas < 0)
            return;
        const bool neverStable =
            (s.utiliza == 0 && s.verificacoes == 0) || (s.utiliza != 0 && s.utiliza != 1);
        if (!s.prt1 && neverStable)
            SCALE_CHECK(!b.PesoEstavel());
        SCALE_CHECK(b.StringProcessada());
        const QString field = weightField(text, s);
        if (fieldRejected(field) && emDia)
            SCALE_CHECK(b.Peso() == pesoAntes);
        if (onlyAsciiDigits(field) && field.size() <= 18 && s.casas <= 18) {
            long double divisor = 1;
            for (int i = 0; i < s.casas; ++i)
                divisor *= 10;
            SCALE_CHECK(b.Peso() == static_cast<long double>(field.toULongLong()) / divisor);
        }
        if (s.prt1)
            SCALE_CHECK(b.PesoEstavel());
        else if (s.utiliza == 1) {
            const qsizetype at = s.posicaoEstabilizacao < 1 ? 0 : s.posicaoEstabilizacao - 1;
            SCALE_CHECK(b.PesoEstavel() == (text.mid(at, 1) == s.caracterEstavel));
        }
    }

    Settings settings_;
    TBalanca balanca_;
    // The parser's fallback weight and stability are the shown ones.
    bool pesoEmDia_ = true;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    Harness harness(data);

    std::size_t start = kHeaderSize;
    while (start < size) {
        if (data[start] == kApply) {
            if (size - start <= kHeaderSize)
                break;
            harness.reconfigure(data + start + 1);
            start += 1 + kHeaderSize;
            if (start < size && data[start] == 0)
                ++start;
            continue;
        }
        std::size_t end = start;
        while (end < size && data[end] != 0)
            ++end;
        const auto* record = reinterpret_cast<const char*>(data + start);
        const auto length = static_cast<qsizetype>(end - start);
        const auto rest = [&] {
            return QByteArray(record + 1, length - 1);
        };
        const unsigned char marker = length > 0 ? data[start] : 0;
        switch (marker) {
        case kChunk:
            harness.chunk(QString::fromLatin1(rest()));
            break;
        case kRepeat:
            harness.repeated(QString::fromLatin1(rest()));
            break;
        case kBytes: {
            const QVariant variant(rest());
            harness.reading(QString::fromLatin1(rest()), &variant);
            break;
        }
        case kUtf8:
            harness.reading(QString::fromUtf8(rest()));
            break;
        default:
            harness.reading(QString::fromLatin1(record, length));
        }
        start = end + 1;
    }
    return 0;
}
