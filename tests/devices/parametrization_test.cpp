// A station's device parametrization read from the plant database.
#include "devices/PeripheralParametrization.h"
#include "support/DbFixture.h"

using namespace desossa;
using namespace desossa::devices;

TEST(ParametrizationTexts, ParityAndFlowControl) {
    // Letter case is ignored, also for the accented Í, but the accent itself counts: "impar" is
    // not recognised. Unrecognised and empty texts give ppEspaco, not ppNenhum.
    const struct {
        const char* text;
        TParidadePeriferico parity;
    } parities[] = {{"NENHUM", ppNenhum}, {"par", ppPar},     {"ímpar", ppImpar},
                    {"ÍMPAR", ppImpar},   {"Marca", ppMarca}, {"ESPAÇO", ppEspaco},
                    {"impar", ppEspaco},  {"", ppEspaco}};
    for (const auto& c : parities)
        EXPECT_EQ(paridadeDeTexto(QString::fromUtf8(c.text)), c.parity) << c.text;

    const struct {
        const char* text;
        TControleFluxo flow;
    } flows[] = {{"nenhum", cfNenhum},
                 {"HARDWARE", cfHardware},
                 {"Software", cfSoftware},
                 {"RTS/CTS", cfNenhum},
                 {"", cfNenhum}};
    for (const auto& c : flows)
        EXPECT_EQ(controleFluxoDeTexto(QString::fromUtf8(c.text)), c.flow) << c.text;
    // The second argument replaces cfNenhum as the answer for an unrecognised text.
    EXPECT_EQ(controleFluxoDeTexto(QStringLiteral("?"), cfSoftware), cfSoftware);
}

class Parametrization : public test::DemoDbFixture {
protected:
    // Item 0 asks for the station's default scale, any other number for that item.
    TParametrizacaoPeriferico load(qlonglong item, const char* station = "DEMO-ESTACAO") {
        return CarregaParametrizacaoPeriferico(db(), 1, QString::fromLatin1(station), item);
    }
};

TEST_F(Parametrization, DefaultScaleAndChosenItem) {
    // The request names no item, yet the result carries the id of the one that was picked, here
    // item 1.
    const TParametrizacaoPeriferico tcp = load(0);
    ASSERT_TRUE(tcp.Parametrizado);
    EXPECT_EQ(tcp.id_parametro_balanca_item.toLongLong(), 1);
    EXPECT_EQ(tcp.id_parametro_balanca.toLongLong(), 1);
    EXPECT_EQ(tcp.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(tcp.balancaIP, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(tcp.balancaIpPorta, 4001);
    EXPECT_EQ(tcp.Balanca, QStringLiteral("GENERICA"));
    EXPECT_EQ(tcp.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(tcp.CaracterEstab, QStringLiteral("S"));
    EXPECT_EQ(tcp.PosicoesInicioEstab, 1);
    EXPECT_EQ(tcp.PosicoesInicioPeso, 3);
    EXPECT_EQ(tcp.TamanhoString, 6);
    EXPECT_EQ(tcp.NumeroDecimais, 3);
    EXPECT_EQ(tcp.TipoLeitor, QStringLiteral("L"));
    EXPECT_EQ(tcp.portaImpressora1, QStringLiteral("TSPRN"));

    const TParametrizacaoPeriferico serial = load(2);
    EXPECT_EQ(serial.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(serial.PortaComunicacao, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(serial.BitsSegundos, 9600);
    EXPECT_EQ(serial.BitsParada, 1.0);
}

TEST_F(Parametrization, ItemValuesWinOverTheStationsAndTheModelsFillIn) {
    // The two NULLs test different ends: forma_envio_peso has a value in the scale model to fall
    // back on, while tamanho_buffer has none and ends as 0.
    sql("UPDATE kaldo_pcp.parametro_balanca_item SET bits_parada = 1.5, paridade = 'ímpar',"
        " controle_fluxo = 'HARDWARE', sleep = 40, caracter_estab = 'EST', forma_envio_peso = NULL,"
        " tamanho_buffer = NULL WHERE id_parametro_balanca_item = 2");
    // These go to the scale model's row, which fills what the item leaves open. The lower-case
    // routine letter comes back as F.
    sql("UPDATE kaldo_pcp.balanca SET forma_envio_peso = 1, posicao_inicio_seq_pesagem = 4,"
        " tamanho_seq_pesagem = 5, rotina = 'f' WHERE id_balanca = 1");
    const TParametrizacaoPeriferico p = load(2);
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.TempoEspera, 40);
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E")); // one character
    EXPECT_EQ(p.FormaEnvioPeso, 1);
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 4);
    EXPECT_EQ(p.TamanhoIndicadorPesagem, 5);
    EXPECT_EQ(p.TamanhoBuffer, 0);
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("F"));
    // The station's own value where the item has none.
    EXPECT_EQ(p.NumeroDecimais, 3);
}

TEST_F(Parametrization, StationWithoutRowOrItems) {
    const TParametrizacaoPeriferico none = load(0, "OUTRA-ESTACAO");
    EXPECT_FALSE(none.Parametrizado);
    // An unparametrized station is not all zeros: both stabilisation settings are 1, so a caller
    // that ignores Parametrizado still gets them switched on.
    EXPECT_EQ(none.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(none.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(none.id_parametro_balanca_item.toInt(), 0);
    EXPECT_TRUE(none.PortaComunicacao.isEmpty());
    // Here the station exists but the item does not. An explicit item that is missing makes the
    // whole result unparametrized; the default scale does not fill in.
    EXPECT_FALSE(load(99).Parametrizado);

    // A station row without scale items still gives its own settings.
    sql("DELETE FROM kaldo_pcp.parametro_balanca_item");
    // With item 0 the missing items are no obstacle. The scale model is still found without one,
    // which gives GENERICA and routine G, and only the item id stays 0.
    const TParametrizacaoPeriferico alone = load(0);
    EXPECT_TRUE(alone.Parametrizado);
    EXPECT_EQ(alone.NumeroDecimais, 3);
    EXPECT_EQ(alone.Balanca, QStringLiteral("GENERICA"));
    EXPECT_EQ(alone.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_EQ(alone.id_parametro_balanca_item.toInt(), 0);
}
