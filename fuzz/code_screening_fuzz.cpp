// Fuzzes the screening of codes read at the station: reader bytes cut into
// codes by the frame splitter, each code told apart and cut into its parts.
//
// Input: a 6-byte header, the start and stop texts, then chunks, each one
// length byte followed by that many bytes (a short last chunk takes what is
// left); each chunk is one read of the reader's port.
// Header: flags (bit 0 start and stop texts kept in the packet, bit 1 a packet
// size), start text length (0-3), stop text length (0-3), packet size, then
// as signed bytes the box number's position and digits of the layout.
//
// Broken invariants trap (print first); the corpus test reports them instead.
#include "devices/FrameSplitter.h"
#include "labels/reading/TriagemCodigo.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace desossa::fuzz {

#ifdef DESOSSA_FUZZ_REPORTS_TO_TEST
void invariantBroken(const char* invariant);
#else
void invariantBroken(const char* invariant) {
    std::fprintf(stderr, "code screening invariant broken: %s\n", invariant);
    __builtin_trap();
}
#endif

} // namespace desossa::fuzz

#define CODE_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            desossa::fuzz::invariantBroken(#condition);                                            \
    } while (false)

namespace {

using desossa::labels::Triagem;

constexpr std::size_t kHeaderSize = 6;

void confere(const QString& pacote, int posicao, int digitos) {
    const Triagem t = desossa::labels::triagem(pacote);
    CODE_CHECK(t.codigo == pacote.trimmed());
    const bool vazio = t.codigo.isEmpty();
    CODE_CHECK(vazio == (t.chegada == Triagem::Chegada::Vazio));
    CODE_CHECK(vazio == (t.leitura == Triagem::Leitura::Nenhuma));
    if (!vazio) {
        const QChar primeiro = t.codigo.at(0);
        const bool agrupado = t.codigo.startsWith(u"OP") || t.codigo.startsWith(u"RP");
        CODE_CHECK((t.chegada == Triagem::Chegada::Quarteio) == (primeiro == u'R' && !agrupado));
        CODE_CHECK((t.chegada == Triagem::Chegada::Agrupado) == agrupado);
        CODE_CHECK((t.leitura == Triagem::Leitura::Gancheira) == (primeiro == u'G'));
        CODE_CHECK((t.leitura == Triagem::Leitura::Pallet) == (primeiro == u'P'));
        CODE_CHECK((t.leitura == Triagem::Leitura::Agrupado) == agrupado);
    }
    if (t.registroAbate) {
        CODE_CHECK(t.chegada == Triagem::Chegada::Quarteio);
        CODE_CHECK(*t.registroAbate < 10'000'000'000'000LL);
        CODE_CHECK(*t.registroAbate > -1'000'000'000'000LL);
    }
    const QString numero = desossa::labels::recorteDoCodigo(pacote, posicao, digitos);
    CODE_CHECK(numero.size() <= std::max(0, digitos));
    CODE_CHECK(t.codigo.contains(numero));
    for (int i : {14, 15}) {
        if (const std::optional<int> d = desossa::labels::digitoDoCodigo(pacote, i))
            CODE_CHECK(*d >= 0 && *d <= 9);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize)
        return 0;
    const bool inclui = data[0] & 1;
    const int tamanhoPacote = (data[0] & 2) ? data[3] : 0;
    const std::size_t inicioTam = data[1] % 4;
    const std::size_t fimTam = data[2] % 4;
    const int posicao = static_cast<signed char>(data[4]);
    const int digitos = static_cast<signed char>(data[5]);
    std::size_t at = kHeaderSize;
    if (size < at + inicioTam + fimTam)
        return 0;
    const QByteArray inicio(reinterpret_cast<const char*>(data + at), qsizetype(inicioTam));
    at += inicioTam;
    const QByteArray fim(reinterpret_cast<const char*>(data + at), qsizetype(fimTam));
    at += fimTam;

    desossa::devices::FrameSplitter divisor;
    divisor.setStartString(QString::fromLatin1(inicio));
    divisor.setStopString(QString::fromLatin1(fim));
    divisor.setSize(tamanhoPacote);
    divisor.setIncludeStrings(inclui);
    qsizetype recebidos = 0;
    qsizetype entregues = 0;
    QObject::connect(&divisor, &desossa::devices::FrameSplitter::packet,
                     [&](const QString& pacote) {
                         entregues += pacote.size();
                         if (!inclui && !fim.isEmpty())
                             CODE_CHECK(!pacote.toLatin1().contains(fim));
                         if (!inclui && fim.isEmpty() && tamanhoPacote > 0)
                             CODE_CHECK(pacote.size() == tamanhoPacote);
                         confere(pacote, posicao, digitos);
                     });
    while (at < size) {
        const std::size_t n = std::min<std::size_t>(data[at], size - at - 1);
        ++at;
        const QByteArray leitura(reinterpret_cast<const char*>(data + at), qsizetype(n));
        at += n;
        recebidos += leitura.size();
        divisor.feed(leitura);
        if (!inclui)
            CODE_CHECK(entregues <= recebidos);
    }
    return 0;
}
