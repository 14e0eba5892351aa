/*
 * Drives the scale parser with literal readings and checks the weight, the stability flag and
 * whether the reading was processed. A test configures a TBalanca, passes readings to
 * processarString and looks at its getters; raw stream chunks go through geraStringLeitura first,
 * which cuts them into frames. The parser remembers earlier readings, so the order of readings
 * within a test is part of what is checked. Covered are fixed-position fields, readings with a
 * sequence number, the bracketed protocol 2 and the rules for stability.
 */
#include "devices/TBalanca.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using desossa::devices::TBalanca;

namespace {

// The settings a station applies to its parser.
struct Settings {
    // Positions count from 1. This one counts in the reading as received, while the weight
    // position counts after CR and LF are removed.
    int posicaoEstabilizacao = 1;
    QString caracterEstavel = QStringLiteral("S");
    int inicioPeso = 3;
    int tamanhoPeso = 6;
    // Number of trailing digits taken as decimals: 012345 with 3 gives 12.345.
    int casasDecimais = 3;
    // 1 compares the stability character and 0 counts repeated weights; with other values a
    // reading is not stable unless prt1 is set.
    int utilizaEstabilizacao = 1;
    // Repetitions needed after the first reading of a weight, so 3 means stable at the fourth.
    // With 0 the repetition rule does not apply.
    int verificacoes = 0;
    bool prt1 = false;
};

// The demo scale: "S 012345 kg\r\n", stability character at 1, weight at 3.
TBalanca parser(const Settings& s = {}) {
    // Buffer length, sequence mode and capture protocol are not set here; tests that need them set
    // them on the returned object before the first reading.
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(s.posicaoEstabilizacao);
    b.setCaracterPesoEstavel(s.caracterEstavel);
    b.setPosicaoInicioPeso(s.inicioPeso);
    b.setTamanhoPeso(s.tamanhoPeso);
    b.setCasasDecimaisPeso(s.casasDecimais);
    b.setUtilizaEstabilizacaoBalanca(s.utilizaEstabilizacao);
    b.setQuantidadeVerificacoesPeso(s.verificacoes);
    b.setUtilizaProtocoloPrt1(s.prt1);
    return b;
}

// One reading of a sequence and what the parser must show after it.
struct Step {
    QString reading;
    long double peso;
    bool estavel;
    // False for a reading the parser did not turn into a shown weight, such as one still waiting
    // for confirmation in protocol 2.
    bool processada = true;
};

// The parser is passed by reference and keeps its state between steps, so each expectation depends
// on the readings before it. Weights are compared exactly, which is why the expected values are
// long double literals.
void run(TBalanca& b, const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        b.processarString(s.reading);
        EXPECT_EQ(b.Peso(), s.peso) << "reading " << n << ": " << s.reading.toStdString();
        EXPECT_EQ(b.PesoEstavel(), s.estavel) << "reading " << n << ": " << s.reading.toStdString();
        EXPECT_EQ(b.StringProcessada(), s.processada)
            << "reading " << n << ": " << s.reading.toStdString();
    }
}

// Read first to give the parser a known history. Its 9.999 is not the expected result of any valid
// field in the tables, so a kept weight cannot be mistaken for a fresh one.
const QString kPrevious = QStringLiteral("S 009999 kg");
constexpr long double kPreviousPeso = 9.999L;

} // namespace

TEST(TBalancaFixedPosition, ReadsTheWeightField) {
    struct Case {
        const char* reading;
        int inicio;
        int tamanho;
        int casas;
        std::optional<long double> peso; // none: the previous weight stays
    };
    // A field may hold one comma and up to two points. The comma and the first point are dropped,
    // then the decimals setting is applied: "1,234.5" becomes 12345 and, with three decimals,
    // 12.345. In "1.234.5" the second point survives and gives 1234.5. Signs, exponents, letters
    // and inner blanks reject the field, and the previous weight stays.
    const Case cases[] = {
        {"S001234kg", 2, 6, 3, 1.234L},
        {"S01.234kg", 2, 6, 3, 1.234L}, // first point is a thousands mark
        {"1,234.5", 1, 7, 3, 12.345L},  // comma and first point dropped
        {"1.234.5", 1, 7, 0, 1234.5L},  // the second point is the decimal one
        {"12,34", 1, 5, 0, 1234.0L},
        {"-01234", 1, 6, 3, std::nullopt},
        {"+01234", 1, 6, 3, std::nullopt},
        {"1.2.3.4", 1, 7, 0, std::nullopt}, // three points
        {"1,2,34", 1, 6, 0, std::nullopt},  // two commas
        {"S0012a4kg", 2, 6, 3, std::nullopt},
        {"S001E03kg", 2, 6, 3, std::nullopt},
        {"S  1234kg", 2, 6, 3, 1.234L}, // blanks around the number
        {"S1234  kg", 2, 6, 3, 1.234L},
        {"S 12 34kg", 2, 6, 3, std::nullopt}, // blank inside the number
        {"S      kg", 2, 6, 3, std::nullopt},
        {"S  .   kg", 2, 6, 3, std::nullopt},
        {"S ..5  kg", 2, 6, 0, 0.5L}, // first point dropped, ".5" left
        {"S0012", 2, 6, 3, 0.012L},   // field cut by the end of the reading
        {"S", 2, 6, 3, std::nullopt},
        {"S001234kg", 20, 6, 3, std::nullopt},
        {"001234", 0, 6, 3, 1.234L}, // a start below 1 counts as 1
        {"001234", -5, 6, 3, 1.234L},
        {"001234", 1, 0, 3, std::nullopt},
        {"001234", 1, 6, 0, 1234.0L},
        {"001234", 1, 6, 1, 123.4L},
        {"\r\nS001234kg", 2, 6, 3, 1.234L}, // positions count after CR/LF removal
        {"S00\r\n1234kg", 2, 6, 3, 1.234L},
        {"S0000000000000000000001kg", 2, 22, 0, 1.0L}, // more digits than 64 bits hold
        {"S99999999999999999999kg", 2, 20, 0, 99999999999999999999.0L},
    };
    for (const Case& c : cases) {
        TBalanca b = parser();
        // Must come before the setters below, because this reading uses the default layout of
        // parser().
        b.processarString(kPrevious);
        b.setPosicaoInicioPeso(c.inicio);
        b.setTamanhoPeso(c.tamanho);
        b.setCasasDecimaisPeso(c.casas);
        b.processarString(QString::fromUtf8(c.reading));
        EXPECT_EQ(b.Peso(), c.peso.value_or(kPreviousPeso)) << c.reading;
        // A rejected field still counts as a processed reading; only the weight is left as it was.
        EXPECT_TRUE(b.StringProcessada()) << c.reading;
    }
}

// Both characters are decimal digits in Unicode, so a check such as QChar::isDigit would accept
// them. The field must be rejected and the previous weight kept.
TEST(TBalancaFixedPosition, OnlyAsciiDigitsCount) {
    TBalanca b = parser();
    b.processarString(kPrevious);
    b.processarString(QStringLiteral("S 00١234 kg")); // ARABIC-INDIC DIGIT ONE
    EXPECT_EQ(b.Peso(), kPreviousPeso);
    b.processarString(QStringLiteral("S 00１234 kg")); // FULLWIDTH DIGIT ONE
    EXPECT_EQ(b.Peso(), kPreviousPeso);
}

TEST(TBalancaStability, ByCharacter) {
    struct Case {
        const char* reading;
        int posicao;
        const char* caracter;
        bool estavel;
    };
    // With a leading LF, character 1 is the LF itself, so "S" is found at 2. The weight is still
    // 12.345 in those rows, because its start at 3 counts after the LF is removed. A position past
    // the end yields an empty text, which matches only an empty setting.
    const Case cases[] = {
        {"S 012345 kg", 1, "S", true},    {"M 012345 kg", 1, "S", false},
        {"s 012345 kg", 1, "S", false},   {"S 012345 kg", 11, "g", true},
        {"S 012345 kg", 0, "S", true},    // below 1 counts as 1
        {"S 012345 kg", 40, "S", false},  // past the end: no character
        {"S 012345 kg", 40, "", true},    // ... which equals an empty setting
        {"S 012345 kg", 1, "S ", false},  // one character is compared
        {"\nS 012345 kg", 1, "S", false}, // as received: the LF is character 1
        {"\nS 012345 kg", 2, "S", true},
    };
    for (const Case& c : cases) {
        TBalanca b = parser(
            {.posicaoEstabilizacao = c.posicao, .caracterEstavel = QString::fromUtf8(c.caracter)});
        b.processarString(QString::fromUtf8(c.reading));
        EXPECT_EQ(b.Peso(), 12.345L) << c.reading;
        EXPECT_EQ(b.PesoEstavel(), c.estavel) << c.reading << " at " << c.posicao;
    }
}

TEST(TBalancaStability, ByCharacterIgnoresRepetitions) {
    // Two repetitions would be enough under the repetition rule, yet four equal "M" readings stay
    // unstable while the character method is selected.
    TBalanca b = parser({.verificacoes = 2});
    run(b, {
               {QStringLiteral("M 012345 kg"), 12.345L, false},
               {QStringLiteral("M 012345 kg"), 12.345L, false},
               {QStringLiteral("M 012345 kg"), 12.345L, false},
               {QStringLiteral("M 012345 kg"), 12.345L, false},
               {QStringLiteral("S 012345 kg"), 12.345L, true},
           });
}

TEST(TBalancaStability, ByRepetition) {
    // The first reading of a weight counts as zero repetitions, so the counter goes 0, 1, 2, 3 and
    // the fourth reading is stable. Weights are compared by value: a rejected field hands back the
    // previous weight and counts as a repetition too.
    TBalanca b = parser({.utilizaEstabilizacao = 0, .verificacoes = 3});
    run(b, {
               {QStringLiteral("  001000 kg"), 1.0L, false},
               {QStringLiteral("  001000 kg"), 1.0L, false},
               {QStringLiteral("  001000 kg"), 1.0L, false},
               {QStringLiteral("  001000 kg"), 1.0L, true}, // fourth identical reading
               {QStringLiteral("  001000 kg"), 1.0L, true},
               {QStringLiteral("  001005 kg"), 1.005L, false}, // a different weight resets
               {QStringLiteral("  001005 kg"), 1.005L, false},
               {QStringLiteral("  001005 kg"), 1.005L, false},
               {QStringLiteral("  001005 kg"), 1.005L, true},
               // A field that is no number repeats the previous weight.
               {QStringLiteral("  0x1005 kg"), 1.005L, true},
               {QStringLiteral("  01.005 kg"), 1.005L, true}, // same value, other text
               {QStringLiteral("  001000 kg"), 1.0L, false},
           });
    // The last step brought a different weight, which set the counter back to zero.
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado, 0);
}

TEST(TBalancaStability, NeverStableWithoutAMethod) {
    struct Case {
        int utiliza;
        int verificacoes;
    };
    // The pair 0/0 selects repetition without a count; 2 and -1 select no known method, whatever
    // the count says.
    const Case cases[] = {{0, 0}, {2, 0}, {2, 3}, {-1, 1}};
    for (const Case& c : cases) {
        TBalanca b = parser({.utilizaEstabilizacao = c.utiliza, .verificacoes = c.verificacoes});
        // Eight readings go well past the largest count in the table, and the "S" would satisfy
        // the character method if it were applied.
        for (int i = 0; i < 8; ++i) {
            b.processarString(QStringLiteral("S 012345 kg"));
            EXPECT_FALSE(b.PesoEstavel()) << c.utiliza << "/" << c.verificacoes << " #" << i;
            EXPECT_EQ(b.Peso(), 12.345L);
        }
    }
}

TEST(TBalancaStability, Prt1IsAlwaysStable) {
    struct Case {
        int utiliza;
        int verificacoes;
    };
    // These pairs would leave the "M" readings unstable without prt1, so the expected stability
    // can only come from the protocol.
    const Case cases[] = {{0, 0}, {0, 5}, {1, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.utiliza << "/" << c.verificacoes);
        TBalanca b = parser(
            {.utilizaEstabilizacao = c.utiliza, .verificacoes = c.verificacoes, .prt1 = true});
        run(b, {
                   {QStringLiteral("M 012345 kg"), 12.345L, true},
                   {QStringLiteral("M 012346 kg"), 12.346L, true},
                   // A rejected field reports the previous weight, stable.
                   {QStringLiteral("M -12346 kg"), 12.346L, true},
                   {QStringLiteral("M"), 12.346L, true},
               });
    }
}

TEST(TBalancaLengthFilter, RejectsReadingsOfAnotherLength) {
    struct Case {
        int tamanho;
        const char* reading;
        bool aceita;
    };
    // The length is taken as received, CR and LF included: "S 012345 kg" has 11 characters and the
    // line end makes it 13.
    const Case cases[] = {
        {13, "S 012345 kg\r\n", true},      {13, "S 012345 kg\r", false},
        {13, "S 012345 kg\r\n\r\n", false}, {13, "", false},
        {0, "S 012345 kg", true},           {-13, "S 012345 kg", true}, // 0 or less: any length
    };
    for (const Case& c : cases) {
        TBalanca b = parser();
        b.setTamanhoBuffer(c.tamanho);
        // Accepted in each row, as it has 13 characters. Its "M" leaves the parser unstable, so a
        // stable result afterwards can only come from the accepted "S" reading.
        b.processarString(QStringLiteral("M 009999 kg\r\n"));
        const long double antes = b.Peso();
        b.processarString(QString::fromUtf8(c.reading));
        EXPECT_EQ(b.StringProcessada(), c.aceita) << c.tamanho << " " << c.reading;
        EXPECT_EQ(b.Peso(), c.aceita ? 12.345L : antes) << c.reading;
        EXPECT_EQ(b.PesoEstavel(), c.aceita) << c.reading;
    }
}

TEST(TBalancaSequenceMode, NewWeighingShowsAnEmptySettledScale) {
    struct Case {
        const char* name;
        int utiliza;
        int verificacoes;
        // With a stability method configured, the weight after a new number is stable at once,
        // without the character or the repetitions.
        bool estavelNoPeso; // the reading after the new sequence number
    };
    const Case cases[] = {
        {"by character", 1, 0, true},
        {"by repetition", 0, 3, true},
        {"neither method", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stable character "X" occurs in none of the readings, so stability here cannot come
        // from comparing it.
        TBalanca b = parser({.caracterEstavel = QStringLiteral("X"),
                             .tamanhoPeso = 6,
                             .utilizaEstabilizacao = c.utiliza,
                             .verificacoes = c.verificacoes});
        // Selects readings that carry a weighing number before the weight. A changed number shows
        // weight 0 as stable, even if the reading holds a weight; the next reading with the same
        // number shows it. Numbers are compared by value, so "2" continues "0002".
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(1);
        const bool e = c.estavelNoPeso;
        run(b, {
                   {QStringLiteral("0001 001234\r\n"), 0.0L, true},
                   {QStringLiteral("0001 001234\r\n"), 1.234L, e},
                   {QStringLiteral("0001 001240\r\n"), 1.240L, e},
                   {QStringLiteral("0002 001240\r\n"), 0.0L, true},
                   {QStringLiteral("2 001300\r\n"), 1.3L, e}, // same number, shorter field
                   {QStringLiteral("-3 001300"), 1.3L, e},    // no valid number: same weighing
                   {QStringLiteral("0003 001300"), 0.0L, true},
               });
        EXPECT_EQ(b.vSeqPesagemAnterior, 3.0L);
        // The last reading starts with "0003 ", five characters with the blank, so the weight
        // starts at 1 + 5 = 6.
        EXPECT_EQ(b.TamanhoIndicadorPesagem(), 5);
        EXPECT_EQ(b.PosicaoInicioPeso(), 6);
    }
}

TEST(TBalancaSequenceMode, WeightFieldFollowsTheSequenceNumber) {
    struct Case {
        const char* reading;
        int inicioIndicador;
        int tamanhoIndicador;
        int inicioPeso;
        long double sequencia;
    };
    // The number runs up to the first blank, which belongs to its length. The weight start is the
    // number's start plus that length: for "P00012 000500" it is 2 + 6 = 8. The three decimals of
    // the weight are not applied to the number, so 00012 is 12. Without a blank, or with a start
    // past the end, length and number are 0 and the weight start equals the number's start.
    const Case cases[] = {
        {"7 000500", 1, 2, 3, 7.0L},
        {"00012 000500", 1, 6, 7, 12.0L},
        {"P00012 000500", 2, 6, 8, 12.0L},
        {"\r\n12 000500", 1, 3, 4, 12.0L},  // counted after CR/LF removal
        {"1.012 000500", 1, 6, 7, 1012.0L}, // thousands mark dropped
        {"000500", 1, 0, 1, 0.0L},          // no blank: no number
        {"1 000500", 20, 0, 20, 0.0L},      // starts past the end
    };
    for (const Case& c : cases) {
        TBalanca b = parser();
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(c.inicioIndicador);
        b.processarString(QString::fromUtf8(c.reading));
        EXPECT_EQ(b.TamanhoIndicadorPesagem(), c.tamanhoIndicador) << c.reading;
        EXPECT_EQ(b.PosicaoInicioPeso(), c.inicioPeso) << c.reading;
        EXPECT_EQ(b.vSeqPesagemAnterior, c.sequencia) << c.reading;
    }
}

TEST(TBalancaProtocol2, ScreensAndReadsTheBracketedWeight) {
    struct Case {
        const char* reading;
        std::optional<long double> peso; // none: rejected, the previous weight stays
        bool estavel;
    };
    // The value is taken as written: 12.5 stays 12.5 although parser() sets three decimals. An
    // exponent is accepted here, unlike in fixed-position fields. One pair of brackets and one
    // leading U are stripped, and what follows must be a number. Stability looks at the first
    // character inside the brackets, so "[+1.5]" gives a weight but is not settled.
    const Case cases[] = {
        {"[12.5]", 12.5L, true},
        {"[U 12.5]", 12.5L, false}, // leading U: in motion
        {"[U12.5]\r\n", 12.5L, false},
        {"[-1.5]", -1.5L, true},
        {"[+1.5]", 1.5L, false}, // only a sign "-" or a digit means settled
        {"[ 12.5]", 12.5L, false},
        {"12.5", 12.5L, true}, // brackets are optional
        {"[12.5", 12.5L, true},
        {"[1e3]", 1000.0L, true},
        {"[[12.5]]", std::nullopt, false},
        {"[12.5]]", std::nullopt, false},
        {"12.5.0", std::nullopt, false},
        {"[12U.5]", std::nullopt, false},
        {"[UU12.5]", std::nullopt, false},
        {"\r\n[U12.5]", std::nullopt, false}, // the U must be first as received
        // Not a number: previous weight, stability still from the first character.
        {"[12.5 kg]", std::nullopt, true},
        {"[U]", std::nullopt, false},
        {"[]", std::nullopt, false}, // nothing inside: previous weight
    };
    for (const Case& c : cases) {
        TBalanca b = parser();
        b.setProtocoloCapturaPeso(2);
        // A new weight shows only at the third equal reading, so one pass would leave 0 in every
        // row.
        for (int i = 0; i < 3; ++i)
            b.processarString(QString::fromUtf8(c.reading));
        // The parser is new for each row, so the previous weight of a rejected reading is 0.
        EXPECT_EQ(b.Peso(), c.peso.value_or(0.0L)) << c.reading;
        EXPECT_EQ(b.PesoEstavel(), c.estavel) << c.reading;
    }
}

TEST(TBalancaProtocol2, WeightChangesAfterThreeIdenticalReadings) {
    TBalanca b = parser();
    b.setProtocoloCapturaPeso(2);
    // The moving "[U13.0]" counts towards the three equal values, so "[13]" is the third and shows
    // 13. The rejected "[[13]]" does not restart the count: the next "[13]" shows 13 at once.
    // Stability is true on the rejected reading because a settled one came before it; in the table
    // above, with no settled reading before, it is false.
    run(b, {
               {QStringLiteral("[12.5]"), 0.0L, true, false},
               {QStringLiteral("[12.5]"), 0.0L, true, false},
               {QStringLiteral("[12.5]"), 12.5L, true, true},
               {QStringLiteral("[12.5]"), 12.5L, true, true},
               {QStringLiteral("[U13.0]"), 12.5L, false, false},
               {QStringLiteral("[13.0]"), 12.5L, true, false},
               {QStringLiteral("[13]"), 13.0L, true, true}, // the value counts, not the text
               // A rejected reading falls back to the weight before the last reading.
               {QStringLiteral("[[13]]"), 12.5L, true, false},
               {QStringLiteral("[13]"), 13.0L, true, true},
           });
}

TEST(TBalancaProtocol2, RepetitionRuleAppliesWithoutCharacterMethod) {
    TBalanca b = parser({.utilizaEstabilizacao = 0, .verificacoes = 3});
    b.setProtocoloCapturaPeso(2);
    std::vector<bool> estaveis;
    // The flags are collected and compared as one list, so a failure shows at which reading
    // stability switched.
    for (int i = 0; i < 8; ++i) {
        b.processarString(QStringLiteral("[2.5]"));
        estaveis.push_back(b.PesoEstavel());
    }
    // Repetitions count against the shown weight, which itself waits for three
    // identical readings: 2.5 shows from the third, the third repetition is the seventh.
    EXPECT_EQ(estaveis, (std::vector<bool>{false, false, false, false, false, false, true, true}));
}

TEST(TBalancaReadingText, NonTextReadingsAreConverted) {
    struct Case {
        const char* name;
        QVariant reading;
        Settings settings;
        long double peso;
        bool estavel;
    };
    // Bytes C3 and A9 stay two characters, so the weight starts at 4; decoded as UTF-8 they would
    // be one and the start would be 3. That literal is split because the digits after \xA9 would
    // otherwise join the escape. The number 12012345 becomes text, whose characters 3 to 8 are
    // 012345, and its first character "1" is not the stable mark.
    const Case cases[] = {
        {"text", QVariant(QStringLiteral("S 012345 kg")), {}, 12.345L, true},
        {"bytes", QVariant(QByteArray("M 012345 kg\r\n")), {}, 12.345L, false},
        // One character per byte, so multi-byte sequences keep the positions.
        {"bytes keep positions",
         QVariant(QByteArray("S\xC3\xA9"
                             "012345 kg")),
         {.inicioPeso = 4},
         12.345L,
         true},
        {"high byte as stable mark",
         QVariant(QByteArray("\xE9 012345 kg")),
         {.caracterEstavel = QString(QChar(0xE9))},
         12.345L,
         true},
        {"empty variant", QVariant(), {}, kPreviousPeso, false},
        {"number", QVariant(12012345), {}, 12.345L, false},
    };
    for (const Case& c : cases) {
        TBalanca b = parser(c.settings);
        // Leaves the parser stable with 9.999, so the empty variant must keep the weight but clear
        // the stability.
        b.processarString(QVariant(kPrevious));
        b.processarString(c.reading);
        EXPECT_EQ(b.Peso(), c.peso) << c.name;
        EXPECT_EQ(b.PesoEstavel(), c.estavel) << c.name;
    }
}

TEST(TBalancaReadingText, NewScaleSettingsKeepTheHistory) {
    TBalanca b = parser({.utilizaEstabilizacao = 0, .verificacoes = 2});
    b.processarString(QStringLiteral("S 001000 kg"));
    // This is the first repetition; the count of 2 is reached only if the setters below leave the
    // counter and the last weight alone.
    b.processarString(QStringLiteral("S 001000 kg"));
    // Another scale, weight elsewhere in its reading: the same weight still repeats.
    b.setPosicaoInicioPeso(1);
    b.setTamanhoPeso(4);
    b.setCasasDecimaisPeso(0);
    b.processarString(QStringLiteral("0001 kg"));
    EXPECT_EQ(b.Peso(), 1.0L);
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado, 2);
    EXPECT_TRUE(b.PesoEstavel());
}

TEST(TBalancaFrames, AssemblesFramesAfterTheStartCharacter) {
    struct Chunk {
        QString input;
        // The frame comes without its start character; empty means none is complete yet.
        QString frame;
    };
    struct Case {
        const char* name;
        int tamanho;
        // Character code as a number. The value 0x10023 would become '#' if it were cut to 16
        // bits, and that row expects no frame.
        int inicio;
        std::vector<Chunk> chunks;
    };
    const QString stx(QChar(2));
    const QString x200 = QString(200, u'x');
    // A call hands out at most one frame and keeps the rest, so "#abc#def" needs a second call,
    // even with empty input, to give "def". In the cap row, 11 and 239 characters make 250, one
    // short of start plus frame; trimming to 200 then loses the start. A frame that arrives whole
    // in one chunk is cut out before the cap applies.
    const Case cases[] = {
        {"25 characters when no length is set",
         0,
         2,
         {{stx + QString(24, u'a'), {}}, {QStringLiteral("b"), QString(24, u'a') + u'b'}}},
        {"split over chunks", 5, '#', {{"#AB", {}}, {"CDE", "ABCDE"}, {"", {}}}},
        {"garbage before the start", 5, '#', {{"xx#ABCDEyy", "ABCDE"}}},
        {"garbage dropped while waiting", 5, '#', {{"xxxxx#AB", {}}, {"C", {}}, {"DE", "ABCDE"}}},
        {"no start character", 5, '#', {{"ABCDEFGH", {}}, {"#12345", "12345"}}},
        {"two frames in one chunk", 3, '#', {{"#abc#def", "abc"}, {"", "def"}, {"", {}}}},
        {"start character inside a frame", 3, '#', {{"#a#b", "a#b"}}},
        {"no end character", 3, '#', {{"#abcdef", "abc"}, {"", {}}}},
        {"code beyond UTF-16", 3, 0x10023, {{"#abc", {}}}},
        {"negative length never frames", -3, '#', {{"#abcdef", {}}, {"#abc", {}}}},
        // Over 200 characters without a frame only the newest 200 stay: the start
        // character is pushed out before the 250-character frame completes.
        {"200-character cap",
         250,
         '#',
         {{"#" + QString(10, u'a'), {}},
          {QString(239, u'b'), {}},
          {QStringLiteral("b"), {}},
          {QString(49, u'b'), {}}}},
        {"frame longer than the cap", 250, '#', {{"#" + QString(250, u'c'), QString(250, u'c')}}},
        {"cap without start character", 5, '#', {{x200 + x200, {}}, {"#12345", "12345"}}},
    };
    for (const Case& c : cases) {
        // One parser serves all chunks of a case, since unfinished input has to survive between
        // calls.
        TBalanca b;
        b.setTamanhoBuffer(c.tamanho);
        b.setCaracterInicioString(c.inicio);
        int n = 0;
        for (const Chunk& chunk : c.chunks) {
            ++n;
            EXPECT_EQ(b.geraStringLeitura(chunk.input), chunk.frame) << c.name << ", chunk " << n;
        }
    }
}

TEST(TBalancaFrames, AssembledFramesParse) {
    TBalanca b = parser();
    b.setCaracterInicioString(2);
    // The same setting gives the frame length and the length processarString accepts. It leaves
    // out the start character, so an assembled frame of 11 passes the filter.
    b.setTamanhoBuffer(11);
    // Starts in the middle of a frame, whose tail must be dropped, and ends with a start character
    // that opens a frame never completed.
    const QString stream = QStringLiteral("9 kg\r\n\x02S 012345 kg\x02M 012400 kg\x02");
    QStringList frames;
    // Slices of four cut across both frames: the first is complete with the fifth slice, the
    // second with the eighth, which has only three characters.
    for (qsizetype i = 0; i < stream.size(); i += 4) {
        const QString frame = b.geraStringLeitura(stream.mid(i, 4));
        if (!frame.isEmpty())
            frames << frame;
    }
    // Fatal on a mismatch, because frames.at(0) below needs at least one frame.
    ASSERT_EQ(frames, QStringList({QStringLiteral("S 012345 kg"), QStringLiteral("M 012400 kg")}));
    b.processarString(frames.at(0));
    EXPECT_EQ(b.Peso(), 12.345L);
    EXPECT_TRUE(b.PesoEstavel());
}
