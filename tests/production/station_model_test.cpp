// The weighing station's decisions without its screen. This program links the
// station model and the layers below it only: a screen dependency creeping
// into the model fails here at link time.
#include "db/Database.h"
#include "devices/TBalanca.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"

#include <QCoreApplication>
#include <QHash>

#include <gtest/gtest.h>

using namespace desossa;
using namespace desossa::production;
using station::Desfecho;

namespace {

// The list as the station reads it: the scale parameters of one model.
class Lista : public ProductionEntryContext {
public:
    QHash<QString, QVariant> balanca;
    double decimais = 3;

    QVariant ordem(QStringView) const override { return {}; }
    QVariant linha(QStringView) const override { return {}; }
    QVariant parametros(QStringView) const override { return {}; }
    QVariant parametroBalanca(QStringView field) const override {
        return balanca.value(field.toString());
    }
    QDate data() const override { return QDate(2026, 12, 15); }
    QString NomeTerminal() const override { return QStringLiteral("BALANCA01"); }
    QString AliasTerminal() const override { return QStringLiteral("BALANCA01"); }
    int LocalProducao() const override { return 0; }
    bool UsandoLocalProducao() const override { return false; }
    bool parametro_balanca() const override { return true; }
    double numero_decimais() const override { return decimais; }
    QVariant processo() const override { return 0; }
    bool selecionaOrdem(qlonglong) override { return false; }
};

// One reading and what the station must make of it.
struct Passo {
    const char* frame;
    Desfecho desfecho;
    double pesoGravar; // Peso_Gravar afterwards
    // The operator confirmed what was ready: the weighing is no longer new.
    bool confirma = false;
};

struct Sequencia {
    const char* nome;
    std::vector<Passo> passos;
};

class StationModel : public ::testing::Test {
protected:
    StationModel()
        : m_estacao(m_lista, m_db) {
        m_estacao.state().Pesando = true;
        m_estacao.state().Nova_Pesagem = true;
        m_estacao.state().PesoMinimoBalanca = 2;
    }

    template <typename Le, typename Decide>
    void percorre(const Sequencia& seq, Le le, Decide decide) {
        SCOPED_TRACE(seq.nome);
        for (const Passo& p : seq.passos) {
            SCOPED_TRACE(p.frame);
            const station::Leitura l = le(QString::fromLatin1(p.frame));
            EXPECT_EQ(decide(l), p.desfecho);
            EXPECT_DOUBLE_EQ(m_estacao.state().Peso_Gravar, p.pesoGravar);
            if (p.confirma)
                m_estacao.state().Nova_Pesagem = false;
        }
    }

    // The parser reads "S 012500 kg": stability at 1, six digits from 3,
    // three decimals.
    void leituraSEmKg() {
        devices::TBalanca& p = m_estacao.parser();
        p.setUtilizaEstabilizacaoBalanca(1);
        p.setPosicaoCaracterEstabilizacao(1);
        p.setCaracterPesoEstavel(QStringLiteral("S"));
        p.setPosicaoInicioPeso(3);
        p.setTamanhoPeso(6);
        p.setCasasDecimaisPeso(3);
    }

    Lista m_lista;
    db::Database m_db{QStringLiteral("modelo")};
    station::Estacao m_estacao;
    // Hook 0.5 kg; the display shows the total tare as -0.500.
    const station::TarasNaTela m_taras{0, 0.5, 0, 0.5};
};

// A TOLEDO scale on a serial port: STX, three status characters (the second
// tells stability), six weight digits, six tare digits, CR. A weight is ready
// when two settled readings agree, once per weighing.
TEST_F(StationModel, FixedRoutineTakesEachSettledWeightOnce) {
    m_lista.balanca = {{QStringLiteral("BALANCA"), QStringLiteral("TOLEDO")},
                       {QStringLiteral("INICIO_STRING"), 2},
                       {QStringLiteral("FIM_STRING"), 13},
                       {QStringLiteral("CARACTER_ESTAB"), QStringLiteral("S")}};
    const Sequencia seqs[] = {
        {"a carcass side, confirmed, stays on the hook until taken off",
         {{"\x02"
           "AMB010000000000\r",
           Desfecho::BotaoPadrao, 0},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::PesoPronto, 9.5, true},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          // Taken off: the next settled pair is a new weighing.
          {"\x02"
           "ASB000000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "AMB011000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB011000000000\r",
           Desfecho::BotaoPadrao, 10.5},
          {"\x02"
           "ASB011000000000\r",
           Desfecho::PesoPronto, 10.5, true}}},
        {"settled weights that differ never agree",
         {{"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB010500000000\r",
           Desfecho::BotaoPadrao, 10},
          {"\x02"
           "ASB011000000000\r",
           Desfecho::BotaoPadrao, 10.5}}},
        {"a moving reading between two settled ones starts the pair again",
         {{"\x02"
           "ASB012000000000\r",
           Desfecho::BotaoPadrao, 11.5},
          {"\x02"
           "AMB012000000000\r",
           Desfecho::BotaoPadrao, 11.5},
          {"\x02"
           "ASB012000000000\r",
           Desfecho::BotaoPadrao, 11.5},
          {"\x02"
           "ASB012000000000\r",
           Desfecho::PesoPronto, 11.5}}},
        {"a settled weight within the tare is not recorded",
         {{"\x02"
           "ASB000400000000\r",
           Desfecho::BotaoPadrao, -0.1},
          {"\x02"
           "ASB000400000000\r",
           Desfecho::BotaoPadrao, -0.1}}},
        {"a frame cut before its end decides nothing",
         {{"\x02"
           "ASB0100",
           Desfecho::Nada, 0},
          {"", Desfecho::Nada, 0}}},
        {"an unreadable settled frame counts as an empty scale",
         {{"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASBxxxxxx000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::BotaoPadrao, 9.5},
          {"\x02"
           "ASB010000000000\r",
           Desfecho::PesoPronto, 9.5}}},
    };
    for (const Sequencia& seq : seqs) {
        m_estacao.resetaDetectorPar();
        m_estacao.state().Nova_Pesagem = true;
        m_estacao.state().Peso_Gravar = 0;
        percorre(
            seq, [&](const QString& f) { return m_estacao.leFixa(f, m_taras); },
            [&](const station::Leitura& l) { return m_estacao.decideFixa(l); });
    }
}

// The parser routine: a settled weight is ready at once, and the next
// weighing is new only once the scale was emptied.
TEST_F(StationModel, GenericRoutineTakesEachSettledWeightOnce) {
    leituraSEmKg();
    const Sequencia seq{"two cuts on the scale, one after the other",
                        {{"M 011000 kg", Desfecho::BotaoPadrao, 0},
                         {"S 012500 kg", Desfecho::PesoPronto, 12, true},
                         {"S 012500 kg", Desfecho::BotaoPadrao, 12},
                         // Still loaded: moving above the minimum arms nothing.
                         {"M 012000 kg", Desfecho::BotaoPadrao, 12},
                         {"S 012500 kg", Desfecho::BotaoPadrao, 12},
                         // Emptied to below the minimum: the next settled weight is new.
                         {"M 001400 kg", Desfecho::BotaoPadrao, 12},
                         {"S 008000 kg", Desfecho::PesoPronto, 7.5, true},
                         // A settled zero leaves everything as it was.
                         {"S 000000 kg", Desfecho::Nada, 7.5}}};
    percorre(
        seq, [&](const QString& f) { return m_estacao.leGenerica(f, m_taras); },
        [&](const station::Leitura& l) { return m_estacao.decideGenerica(l); });
}

// Readings that arrive while the operator is not weighing show nothing; they
// only notice the scale being emptied, so the first weighing after the start
// is a new one.
TEST_F(StationModel, ReadingsWhileNotWeighingOnlyNoticeAnEmptyScale) {
    leituraSEmKg();
    StationState& st = m_estacao.state();
    st.Pesando = false;
    st.Nova_Pesagem = false;
    for (const char* f : {"S 012500 kg", "M 012000 kg"}) {
        const station::Leitura l = m_estacao.leGenerica(QString::fromLatin1(f), m_taras);
        EXPECT_FALSE(l.figuras) << f;
        EXPECT_EQ(m_estacao.decideGenerica(l), Desfecho::Nada) << f;
        EXPECT_FALSE(st.Nova_Pesagem) << f;
    }
    const station::Leitura vazia = m_estacao.leGenerica(QStringLiteral("S 000000 kg"), m_taras);
    EXPECT_EQ(m_estacao.decideGenerica(vazia), Desfecho::Nada);
    EXPECT_TRUE(st.Nova_Pesagem);
    EXPECT_DOUBLE_EQ(st.Peso_Gravar, 0);

    // The fixed routines ignore them altogether.
    const station::Leitura fixa = m_estacao.leFixa(QStringLiteral("\x02"
                                                                  "ASB010000000000\r"),
                                                   m_taras);
    EXPECT_FALSE(fixa.figuras);
    EXPECT_EQ(m_estacao.decideFixa(fixa), Desfecho::Nada);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
