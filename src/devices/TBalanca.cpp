#include "TBalanca.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace desossa::devices {

namespace {

// Readings are short; longer ones still work, on the heap.
constexpr qsizetype kStackChars = 128;
constexpr qsizetype kMaxSerialBuffer = 200;
constexpr int kDefaultFrameLength = 25;

bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isLineBreak(QChar c) {
    return c.unicode() == u'\r' || c.unicode() == u'\n';
}

// Pascal's Copy: a start below 1 counts as 1, a count past the end is cut.
QStringView copy(QStringView text, int position, int count) {
    const qsizetype start = position < 1 ? 0 : position - 1;
    if (count <= 0 || start >= text.size())
        return {};
    return text.sliced(start, std::min<qsizetype>(count, text.size() - start));
}

// Every power that fits the 64-bit mantissa of the extended type exactly, so
// dividing an integer by one of them rounds once, like a correct text conversion.
constexpr int kExactPowers = 28;
constexpr std::array<long double, kExactPowers> kPowersOfTen = [] {
    std::array<long double, kExactPowers> powers{};
    long double p = 1;
    for (long double& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

long double powerOfTen(int exponent) {
    if (exponent >= 0 && exponent < kExactPowers)
        return kPowersOfTen[static_cast<std::size_t>(exponent)];
    return std::pow(10.0L, static_cast<long double>(exponent));
}

// The reading without CR and LF; copies only when there is something to drop.
class CleanReading {
public:
    explicit CleanReading(QStringView reading) {
        qsizetype i = 0;
        while (i < reading.size() && !isLineBreak(reading[i]))
            ++i;
        if (i == reading.size()) {
            view_ = reading;
            return;
        }
        buffer_.reserve(reading.size());
        buffer_.append(reading.data(), i);
        for (; i < reading.size(); ++i) {
            if (!isLineBreak(reading[i]))
                buffer_.append(reading[i]);
        }
        view_ = QStringView(buffer_.constData(), buffer_.size());
    }
    CleanReading(const CleanReading&) = delete;
    CleanReading& operator=(const CleanReading&) = delete;

    QStringView view() const { return view_; }

private:
    QVarLengthArray<QChar, kStackChars> buffer_;
    QStringView view_;
};

// Text to number the way the station's runtime always read scale fields:
// blanks around it ignored, otherwise the whole text must be an optional sign,
// digits with at most one "." and an optional exponent. Values outside the
// extended range fail too, so a weight is always a finite number.
bool readNumber(QStringView text, long double& value) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;

    QVarLengthArray<char, kStackChars> ascii;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        if (negative)
            ascii.append('-');
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    auto takeDigits = [&](bool afterPoint) {
        while (i < end && isDigit(text[i])) {
            const char digit = static_cast<char>(text[i].unicode());
            ascii.append(digit);
            if (digits < 19)
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
            ++digits;
            if (afterPoint)
                ++decimals;
            ++i;
        }
    };
    takeDigits(false);
    if (i < end && text[i] == u'.') {
        ascii.append('.');
        ++i;
        takeDigits(true);
    }
    if (digits == 0)
        return false;
    bool exponent = false;
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        exponent = true;
        ascii.append('e');
        ++i;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            ascii.append(static_cast<char>(text[i].unicode()));
            ++i;
        }
        const qsizetype first = i;
        while (i < end && isDigit(text[i]))
            ascii.append(static_cast<char>(text[i++].unicode()));
        if (i == first)
            return false;
    }
    if (i != end)
        return false;

    if (!exponent && digits <= 19 && decimals < kExactPowers
        && std::numeric_limits<long double>::digits >= 64) {
        const long double magnitude = static_cast<long double>(mantissa) / kPowersOfTen[decimals];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    long double parsed = 0;
    const char* last = ascii.constData() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.constData(), last, parsed);
    if (ec != std::errc() || ptr != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// The weight and sequence fields: the first "," and the first "." are dropped
// (thousands marks), after which only digits, blanks and one decimal point may
// remain. A sign or any other character rejects the field.
bool readField(QStringView field, long double& value) {
    QVarLengthArray<QChar, kStackChars> kept;
    bool commaDropped = false;
    bool pointDropped = false;
    bool decimalPoint = false;
    for (const QChar c : field) {
        if (c == u',' && !commaDropped) {
            commaDropped = true;
            continue;
        }
        if (c == u'.' && !pointDropped) {
            pointDropped = true;
            continue;
        }
        if (c == u'.' && !decimalPoint)
            decimalPoint = true;
        else if (c != u' ' && !isDigit(c))
            return false;
        kept.append(c);
    }
    return readNumber(QStringView(kept.constData(), kept.size()), value);
}

} // namespace

void TBalanca::processarString(const QVariant& stringBalanca) {
    // Scales send bytes: one character per byte keeps positions and lengths.
    if (stringBalanca.typeId() == QMetaType::QByteArray)
        processarString(QString::fromLatin1(stringBalanca.toByteArray()));
    else
        processarString(stringBalanca.toString());
}

void TBalanca::processarString(const QString& stringBalanca) {
    processarString(QStringView(stringBalanca));
}

void TBalanca::processarString(QStringView stringBalanca) {
    try {
        processa(stringBalanca);
    } catch (...) {
        // Only memory can run out here; the reading is then one more bad reading.
        restaura();
    }
}

void TBalanca::restaura() {
    FPeso = FPesoAnterior;
    FPesoEstavel = FPesoEstavelAnterior;
}

void TBalanca::processa(QStringView leitura) {
    FStringProcessada = false;
    if (FTamanhoBuffer > 0 && leitura.size() != FTamanhoBuffer) {
        restaura();
        return;
    }
    const CleanReading limpa(leitura);

    if (FFormaEnvioPeso == 1) {
        const long double sequencia = numeroSequencia(limpa.view());
        if (sequencia != vSeqPesagemAnterior) {
            // A new weighing: report an empty, settled scale once.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = sequencia;
            return;
        }
    }

    if (FProtocoloCapturaPeso == 2) {
        // At most one bracket pair, one decimal point and one status "U", which
        // must then be the first character once those are taken out.
        bool abre = false;
        bool fecha = false;
        bool ponto = false;
        bool letraU = false;
        qsizetype restantes = 0;
        for (const QChar c : leitura) {
            bool repetido = false;
            if (c == u'[') {
                repetido = std::exchange(abre, true);
            } else if (c == u']') {
                repetido = std::exchange(fecha, true);
            } else if (c == u'.') {
                repetido = std::exchange(ponto, true);
            } else {
                if (c == u'U')
                    repetido = std::exchange(letraU, true) || restantes > 0;
                ++restantes;
            }
            if (repetido) {
                restaura();
                return;
            }
        }
        FStringProcessada = true;

        long double peso = 0;
        if (!pesoProtocolo2(leitura, peso)) {
            restaura();
            return;
        }
        FPeso = peso;
        if (FPeso == FPesoAnteriorChecagem) {
            if (QuantidadeChecagemPeso < std::numeric_limits<qint32>::max())
                ++QuantidadeChecagemPeso;
        } else {
            QuantidadeChecagemPeso = 0;
        }
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
        } else {
            // Not yet three identical readings in a row: keep showing the old weight.
            FPeso = FPesoAnterior;
            FPesoEstavelAnterior = FPesoEstavel;
            FStringProcessada = false;
        }
        return;
    }

    long double peso = 0;
    if (!pesoPosicaoFixa(limpa.view(), peso)) {
        restaura();
        return;
    }
    FPeso = peso;
    if (FPeso == FPesoAnterior) {
        if (QuantidadeVezesPesoVerificado < std::numeric_limits<qint32>::max())
            ++QuantidadeVezesPesoVerificado;
    } else {
        QuantidadeVezesPesoVerificado = 0;
    }

    if (FFormaEnvioPeso == 1)
        FPesoEstavel = true;
    else if (FUtilizaEstabilizacaoBalanca == 1)
        FPesoEstavel = copy(leitura, FPosicaoCaracterEstabilizacao, 1) == FCaracterPesoEstavel;
    else if (FUtilizaEstabilizacaoBalanca != 0)
        FPesoEstavel = false;
    else
        FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    // With neither method configured nothing would ever tell a settled weight.
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

// The sequence number ends at the first blank from its start; the weight field
// follows that blank, so its start moves with the number's length.
long double TBalanca::numeroSequencia(QStringView limpa) {
    const QStringView resto =
        copy(limpa, FPosicaoInicioIndicadorPesagem,
             static_cast<int>(std::min<qsizetype>(limpa.size(), std::numeric_limits<int>::max())));
    FTamanhoIndicadorPesagem = static_cast<qint16>(resto.indexOf(u' ') + 1);
    FPosicaoInicioPeso =
        static_cast<qint16>(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    long double sequencia = 0;
    if (!readField(copy(limpa, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem),
                   sequencia))
        return vSeqPesagemAnterior;
    return sequencia;
}

// False when the text is empty once the frame characters are gone.
bool TBalanca::pesoProtocolo2(QStringView leitura, long double& peso) {
    QVarLengthArray<QChar, kStackChars> texto;
    bool abre = false;
    bool fecha = false;
    for (const QChar c : leitura) {
        if (isLineBreak(c))
            continue;
        if (c == u'[' && !abre) {
            abre = true;
            continue;
        }
        if (c == u']' && !fecha) {
            fecha = true;
            continue;
        }
        texto.append(c);
    }
    if (texto.isEmpty())
        return false;

    QStringView numero(texto.constData(), texto.size());
    // A leading status letter ("U" = in motion) or anything else but the number
    // itself means the scale has not settled.
    FPesoEstavel = numero.front() == u'-' || isDigit(numero.front());
    if (numero.front() == u'U')
        numero = numero.sliced(1);

    long double valor = 0;
    if (!readNumber(numero, valor)) {
        peso = FPesoAnterior;
        return true;
    }
    if (valor == FPesoAnterior) {
        if (QuantidadeVezesPesoVerificado < std::numeric_limits<qint32>::max())
            ++QuantidadeVezesPesoVerificado;
    } else {
        QuantidadeVezesPesoVerificado = 0;
    }
    if (FUtilizaEstabilizacaoBalanca == 0
        && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    FPesoAnterior = FPeso;
    // The reading carries its own decimal point: no implied decimals here.
    peso = valor;
    return true;
}

// False when the weight leaves the extended range (a configuration with absurd
// decimal places); a field that is not a number gives the previous weight.
bool TBalanca::pesoPosicaoFixa(QStringView limpa, long double& peso) const {
    long double valor = 0;
    if (!readField(copy(limpa, FPosicaoInicioPeso, FTamanhoPeso), valor)) {
        peso = FPesoAnterior;
        return true;
    }
    const long double divisor = powerOfTen(FCasasDecimaisPeso);
    if (!std::isfinite(divisor) || divisor == 0)
        return false;
    peso = valor / divisor;
    return std::isfinite(peso);
}

QString TBalanca::geraStringLeitura(const QString& str) {
    try {
        const int tamanho = FTamanhoBuffer == 0 ? kDefaultFrameLength : FTamanhoBuffer;
        FStringSerial += str;
        if (FStringSerial.size() < tamanho)
            return {};

        QString quadro;
        qsizetype inicio = -1;
        for (qsizetype i = 0; i < FStringSerial.size(); ++i) {
            if (FStringSerial[i].unicode() == FCaracterInicioString) {
                inicio = i;
                break;
            }
        }
        if (inicio >= 0) {
            if (FStringSerial.size() - inicio - 1 < tamanho) {
                // Frame still incomplete: drop only the garbage before its start.
                FStringSerial.remove(0, inicio);
            } else {
                if (tamanho > 0)
                    quadro = FStringSerial.mid(inicio + 1, tamanho);
                FStringSerial.remove(0, std::max<qsizetype>(0, inicio + 1 + tamanho));
            }
        }
        if (FStringSerial.size() > kMaxSerialBuffer)
            FStringSerial.remove(0, FStringSerial.size() - kMaxSerialBuffer);
        return quadro;
    } catch (...) {
        FStringSerial.clear();
        return {};
    }
}

} // namespace desossa::devices
