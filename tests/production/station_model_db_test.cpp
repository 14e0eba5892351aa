// The station's rules on the demo plant, run on the station model alone: the
// production-entry list is open (it is the station's context), the station
// screen is not. A small screen stands in for it: it holds what the operator
// typed and records what the station asked it to show.
#include "StationFixture.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/LanguageDispatcher.h"
#include "labels/reading/ParteLeitura.h"
#include "production/station/Estacao.h"
#include "production/station/GravacaoPesagem.h"

#include <QTcpServer>

#include <memory>

using namespace desossa;
using namespace Qt::StringLiterals;
using namespace desossa::production::station;
using desossa::production::StationState;

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The screen as the station sees it.
class TelaDeTeste final : public VistaEstacao {
public:
    Estacao* estacao = nullptr;
    Entrada e;
    // The release window is closed with "Cancela&r" (true) or the weight is
    // released by the supervisor (false).
    bool cancela = true;

    std::vector<Recusa> recusas;
    QStringList erros;
    QStringList informacoes;
    QList<Som> sons;
    int f1 = 0;
    int prosseguimentos = 0;
    int encerramentos = 0;
    QStringList perguntas;
    bool resposta = false;
    int pesosConfirmados = 0;

    QStringList textos() const {
        QStringList out;
        for (const Recusa& r : recusas)
            out << r.texto;
        return out;
    }

    Entrada entrada() const override { return e; }
    void mostra(const Recusa& r) override { recusas.push_back(r); }
    void liberacao(const Recusa& r) override {
        recusas.push_back(r);
        estacao->state().Cancelou = cancela;
        if (cancela)
            estacao->GravaLog();
    }
    void erro(const QString& texto, const QString&) override { erros << texto; }
    void informa(const QString& texto) override { informacoes << texto; }
    void toca(Som som) override { sons << som; }
    bool pergunta(const QString& texto) override {
        perguntas << texto;
        return resposta;
    }
    void pressionaF1() override { ++f1; }
    void prosseguePesagem() override { ++prosseguimentos; }
    void encerraPesagem() override { ++encerramentos; }
    void mostraNumero() override {}
    void foca(Campo) override {}
    void limpaEtiqueta() override { e.etiqueta.clear(); }
    void materiaPrimaRecusada() override {}
    void aguardandoPesagem(bool) override {}
    void escondeMensagemLeitura() override {}
    void pesoConfirmado() override { ++pesosConfirmados; }
    void dadosLimpos() override {}
    void totaisAtualizados() override {}
    void principalMudou() override {}
    void listasEspecieHabilitadas() override {}
    void mostraProduto(const QString& codigo, const QString& descricao) override {
        e.produto = codigo;
        e.descricaoProduto = descricao;
    }
    void mostraPeso(double peso) override { e.peso = peso; }
    void mostraCarcaca(const QVariant& especie, const QVariant& tipificacao,
                       const QVariant& qualidade) override {
        carcaca = {especie.toString(), tipificacao.toString(), qualidade.toString()};
    }
    void ajustaFormaEntrada() override { ++ajustes; }
    void saiProduto() override { ++saidasProduto; }
    void pecasDaCaixa(double quantidade) override { pecas = quantidade; }
    void mostraEtiqueta(const QString& codigo) override { e.etiqueta = codigo; }
    void armaEtiqueta() override { e.etiqueta.clear(); }
    void desmarcaLeitorManual() override { e.leitorManual = false; }
    bool localizaOrdemMateriaPrima() override {
        ++ordensLocalizadas;
        return true;
    }
    void mostraOrdem(int linha) override { ordemMostrada = linha; }
    void zeraTarasCarretilhaGancheira() override {}
    int ordemMostrada = -1;
    int ordensLocalizadas = 0;
    int saidasProduto = 0;
    double pecas = 0;
    QStringList carcaca;
    int ajustes = 0;
};

} // namespace

class StationModelDb : public test::StationFixture {
protected:
    StationModelDb() {
        // The station's default scale answers on this machine.
        EXPECT_TRUE(m_balanca.listen(QHostAddress::LocalHost));
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                           " WHERE id_parametro_balanca_item = 1")
                .arg(m_balanca.serverPort()));
    }

    // The station of the order, opened as the screen opens it, in the mode.
    Estacao& abre(qlonglong ordem, int mode, int linha = 1) {
        production::TF_PesagemDesossa& lista = list(linha);
        EXPECT_TRUE(lista.selecionaOrdem(ordem)) << ordem;
        m_estacao = std::make_unique<Estacao>(lista, module.Database1());
        Estacao& e = *m_estacao;
        tela.estacao = &e;
        tela.e.formaEntrada = mode;
        e.setVista(&tela);
        e.abre(mode);
        e.abreEspecies();
        e.selecionaOrdem(lista.ordem(u"ID_ORDEM_PRODUCAO"));
        e.state().nomeTerminal = QStringLiteral("DEMO-ESTACAO");
        e.AtualizaNumeroCarcaca();
        e.AtualizaGrids();
        e.abreVerificaDestino();
        return e;
    }

    // What the operator types in "Manual": product, lot and weight; the mode
    // arms the next weighing and the confirm key.
    void manual(Estacao& e, const QString& produto, double peso, int pecas = 1,
                const QString& lote = QStringLiteral("101")) {
        tela.e.produto = produto;
        tela.e.lote = lote;
        tela.e.peso = peso;
        tela.e.quantidadeVisivel = true;
        tela.e.quantidade = pecas;
        tela.e.especieVisivel = true;
        ASSERT_TRUE(e.conferirProduto(produto));
        tela.e.descricaoProduto = e.descricaoProduto(produto);
        e.conferirLote(lote, tela.e.formaEntrada);
        e.state().Nova_Pesagem = true;
        // The operator typed the weight: it is what is on the scale.
        e.pesoInformado(peso);
        e.setConfirmaHabilitado(true);
    }

    qlonglong marca() {
        return sql("SELECT coalesce(max(id_pesagem_desossa), 0) FROM kaldo_pec.pesagem_desossa")
            .toLongLong();
    }
    // Weighings recorded since the mark, as "numero:peso:forma".
    QString pesagens(qlonglong desde) {
        return sql(QStringLiteral("SELECT string_agg(numero || ':' || peso || ':' || forma_entrada,"
                                  " ' ' ORDER BY id_pesagem_desossa)"
                                  " FROM kaldo_pec.pesagem_desossa WHERE id_pesagem_desossa > %1")
                       .arg(desde))
            .toString();
    }
    int logs() { return sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_log").toInt(); }

    QTcpServer m_balanca;
    TelaDeTeste tela;
    std::unique_ptr<Estacao> m_estacao;
};

// The product entered in the demo plant (version 1, yield mode, OP 101 of the
// family Traseiro): found with its average and minimum weight, or refused
// with the words, size and consequences the operator gets.
TEST_F(StationModelDb, ProductChoice) {
    struct Case {
        const char* codigo;
        const char* descricao; // null: refused
        double pesoMinimo;
    };
    const Case cases[] = {
        {"1001", "Quarto traseiro bovino", 60},
        {"1010", "Traseiro desossado em caixa", 15},
        {"1003", nullptr, 0}, // Dianteiro: another family
        {"3001", nullptr, 0},
    };
    Estacao& e = abre(1012, Balanca);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        e.state().v_erro = false;
        const Resultado<Estacao::ProdutoConferido> p =
            e.conferirProduto(QString::fromLatin1(c.codigo));
        if (c.descricao) {
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->encontrado);
            EXPECT_EQ(p->descricao, QString::fromUtf8(c.descricao));
            EXPECT_DOUBLE_EQ(e.state().PesoMinimo, c.pesoMinimo);
            EXPECT_DOUBLE_EQ(e.state().PesoMinimoBalanca, c.pesoMinimo);
            EXPECT_FALSE(e.state().v_erro);
            continue;
        }
        ASSERT_FALSE(p);
        EXPECT_EQ(p.recusa().texto,
                  QStringLiteral("O Produto %1 não está cadastrado como Matéria-Prima na OP 101! "
                                 "Verifique!")
                      .arg(QLatin1String(c.codigo)));
        EXPECT_EQ(p.recusa().tamanho, 20);
        EXPECT_FALSE(p.recusa().som);
        EXPECT_EQ(p.recusa().depois, Recusa::Depois::RearmaLeituraEPesagem);
        EXPECT_TRUE(e.state().v_erro);
    }
    // Shown, the refusal re-arms the reading and the next weighing.
    e.state().CodBarra = QStringLiteral("ETIQUETA");
    e.state().Nova_Pesagem = false;
    e.recusa(e.conferirProduto(QStringLiteral("3001")).recusa());
    EXPECT_TRUE(e.state().CodBarra.isEmpty());
    EXPECT_TRUE(e.state().Nova_Pesagem);
    ASSERT_EQ(tela.recusas.size(), 1u);
}

// The lot in yield mode must belong to the order's family; outside it the lot
// parameter is dropped and F1 disabled, and the operator is told.
TEST_F(StationModelDb, LotOfTheFamily) {
    Estacao& e = abre(1012, Manual);
    const Estacao::LoteConferido dentro = e.conferirLote(QStringLiteral("101"), Manual);
    EXPECT_FALSE(dentro.recusa);
    EXPECT_GT(e.state().id_parametro_lote, 0);
    EXPECT_TRUE(e.aberturaHabilitada());

    const Estacao::LoteConferido fora = e.conferirLote(QStringLiteral("999999"), Manual);
    ASSERT_TRUE(fora.recusa);
    EXPECT_EQ(fora.recusa->janela, Recusa::Janela::Erro);
    EXPECT_TRUE(fora.recusa->texto.startsWith(QStringLiteral("Este Lote não pertence à Família")));
    EXPECT_DOUBLE_EQ(e.state().id_parametro_lote, 0);
    EXPECT_FALSE(e.aberturaHabilitada());
    EXPECT_TRUE(fora.descricao.isEmpty());
}

// Tares: the container set-up of a container product, the hook and beam
// tares F8 takes from the product, and the checks on the tare fields.
TEST_F(StationModelDb, Tares) {
    sql("UPDATE kaldo_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 0.25"
        " WHERE codigo_produto = '1001'");
    sql("UPDATE kaldo_pcp.recipiente_industrial SET peso = 12.5");
    Estacao& e = abre(1011, Balanca);
    ASSERT_TRUE(e.usaRecipiente(QStringLiteral("1001"), Balanca));
    EXPECT_FALSE(e.usaRecipiente(QStringLiteral("1001"), 2)) << "a reader mode keeps the hook";
    ASSERT_TRUE(e.usaRecipiente(QStringLiteral("1001"), Balanca));
    EXPECT_DOUBLE_EQ(e.setTaraRecipiente(true, 4), 12.5);
    EXPECT_DOUBLE_EQ(e.state().vTaraTotalVara, 1.0);
    EXPECT_DOUBLE_EQ(e.taraTotal(0, 0, 0), 13.5);
    e.setTaraRecipiente(false, 4);
    EXPECT_DOUBLE_EQ(e.taraTotal(3.3, 0, 0), 3.3);

    sql("UPDATE kaldo_ven.produto SET tara_gancheira = 1.2, tara_balancim = 0.7"
        " WHERE codigo_produto = '1010'");
    const Estacao::TarasGancheira doProduto = e.tarasGancheiraProduto(QStringLiteral("1010"), true);
    EXPECT_DOUBLE_EQ(doProduto.gancheira, 1.2);
    EXPECT_DOUBLE_EQ(doProduto.balancim, 0.7);
    EXPECT_FALSE(doProduto.aviso.isEmpty());
    const Estacao::TarasGancheira semTara = e.tarasGancheiraProduto(QStringLiteral("1000"), true);
    EXPECT_DOUBLE_EQ(semTara.gancheira, 0);
    EXPECT_TRUE(semTara.aviso.isEmpty());

    const struct {
        double valor;
        Campo campo;
        const char* recusa; // null: accepted
    } campos[] = {
        {0, Campo::TaraCarretilha, nullptr},
        {-0.1, Campo::TaraCarretilha, "Valor da tara carretilha não pode ser menor que zero!"},
        {-2, Campo::TaraGancheira, "Valor da tara gancheira não pode ser menor que zero!"},
    };
    for (const auto& c : campos) {
        e.state().v_erro = false;
        const Resultado<> r = e.confereTara(c.valor, c.campo);
        EXPECT_EQ(!r, c.recusa != nullptr) << c.valor;
        EXPECT_EQ(e.state().v_erro, c.recusa != nullptr) << c.valor;
        if (c.recusa) {
            EXPECT_EQ(r.recusa().texto, QString::fromUtf8(c.recusa));
            EXPECT_EQ(r.recusa().foco, c.campo);
            EXPECT_EQ(r.recusa().janela, Recusa::Janela::Painel);
        }
    }
    e.state().vTaraBalancim = 0.7;
    EXPECT_DOUBLE_EQ(*e.confereBalancim(QStringLiteral("1010")), 0.7);
    EXPECT_EQ(e.confereBalancim(QString()).recusa().texto,
              QStringLiteral("É Necessário informar o produto!"));
    e.state().vTaraBalancim = 0;
    EXPECT_EQ(e.confereBalancim(QStringLiteral("1010")).recusa().texto,
              QStringLiteral("Produto não possui tara balancim cadastrada!"));
}

// Three pieces typed by hand: the station records them split to the gram,
// numbered in turn, with the confirmation sound and notice.
TEST_F(StationModelDb, ManualConfirmationRecordsThePieces) {
    Estacao& e = abre(1011, Manual);
    const qlonglong desde = marca();
    const int primeiro = static_cast<int>(e.state().numero_carcaca);
    manual(e, QStringLiteral("1001"), 10, 3);
    e.confirma();
    EXPECT_TRUE(tela.recusas.empty()) << tela.textos().join(u'|').toStdString();
    EXPECT_TRUE(tela.erros.isEmpty()) << tela.erros.join(u'|').toStdString();
    EXPECT_EQ(pesagens(desde), QStringLiteral("%1:3.333:M %2:3.333:M %3:3.334:M")
                                   .arg(primeiro)
                                   .arg(primeiro + 1)
                                   .arg(primeiro + 2));
    EXPECT_DOUBLE_EQ(e.state().numero_carcaca, primeiro + 3);
    EXPECT_EQ(tela.sons, QList<Som>{Som::Ok});
    EXPECT_EQ(tela.pesosConfirmados, 1);
    EXPECT_FALSE(e.database().inTransaction());
    EXPECT_FALSE(e.confirmando());
}

// The confirmation's refusals, as the station hands them to its screen:
// nothing is recorded and the station's error flag is set.
TEST_F(StationModelDb, ConfirmationRefusals) {
    struct Case {
        const char* nome;
        std::function<void(Entrada&, StationState&)> muda;
        const char* texto;
        int tamanho;
        bool liberacao;
    };
    const Case cases[] = {
        {"no entry mode", [](Entrada& x, StationState&) { x.formaEntrada = -1; },
         "Informe a \"Forma de Entrada\" para continuar !", 20, false},
        {"label not read",
         [](Entrada& x, StationState&) {
             x.etiquetaVisivel = true;
             x.etiquetaPodeFocar = true;
         },
         "Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ", 27,
         false},
        {"composite label outside its mode",
         [](Entrada&, StationState& st) { st.LeuProdutoCompostoBalanca = true; },
         "É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro "
         "com produto composto!",
         27, false},
        {"no lot", [](Entrada& x, StationState&) { x.lote.clear(); },
         "É necessário informar o Lote!!!", 20, true},
    };
    Estacao& e = abre(1011, Manual);
    const qlonglong desde = marca();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        manual(e, QStringLiteral("1001"), 10);
        c.muda(tela.e, e.state());
        tela.recusas.clear();
        tela.f1 = 0;
        e.state().v_erro = false;
        const int antes = logs();
        e.confirma();
        ASSERT_EQ(tela.recusas.size(), 1u) << tela.textos().join(u'|').toStdString();
        EXPECT_EQ(tela.recusas[0].texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(tela.recusas[0].tamanho, c.tamanho);
        EXPECT_EQ(tela.recusas[0].janela == Recusa::Janela::Liberacao, c.liberacao);
        // A release window stops the weighing display first and, cancelled,
        // leaves its log row.
        EXPECT_EQ(tela.f1, c.liberacao ? 1 : 0);
        EXPECT_EQ(logs(), antes + (c.liberacao ? 1 : 0));
        EXPECT_TRUE(e.state().v_erro);
        EXPECT_EQ(pesagens(desde), QString());
        tela.e = Entrada{};
        tela.e.formaEntrada = Manual;
        e.state().LeuProdutoCompostoBalanca = false;
    }
}

// A settled weight outside the product's range: refused in the release
// window; cancelled it is not recorded, released by the supervisor it is.
TEST_F(StationModelDb, WeightOutsideTheRangeNeedsTheRelease) {
    Estacao& e = abre(1012, Balanca);
    for (const bool liberado : {false, true}) {
        SCOPED_TRACE(liberado);
        const qlonglong desde = marca();
        manual(e, QStringLiteral("1010"), 0);
        tela.e.quantidadeVisivel = false;
        tela.cancela = !liberado;
        tela.recusas.clear();
        e.state().Peso_Gravar = 35.01;
        e.confirma();
        ASSERT_EQ(tela.recusas.size(), 1u);
        EXPECT_EQ(tela.recusas[0].texto,
                  QStringLiteral("Peso Inválido !!! 35.01 acima do peso máximo 35.00"));
        EXPECT_EQ(tela.recusas[0].tamanho, 16);
        EXPECT_TRUE(e.state().Mensagem.startsWith(QStringLiteral("PESO INVÁLIDO - ID_PESAGEM: ")));
        EXPECT_EQ(pesagens(desde).isEmpty(), !liberado);
    }
}

// The recording of a weighing on the database alone, inside its caller's
// transaction: a refused piece records nothing and rolling back keeps
// nothing; the numbers follow the order's rows.
TEST_F(StationModelDb, RecordingOfAWeighing) {
    Estacao& e = abre(1011, Manual);
    manual(e, QStringLiteral("1001"), 10, 2);
    const qlonglong desde = marca();
    const double seq = sql("SELECT sequencial_produto FROM kaldo_ven.produto"
                           " WHERE codigo_produto = '1001'")
                           .toDouble();
    const Pesagem pesagem{10, 2, {5, 5}, seq, false, false, {}};
    db::Database& db = e.database();

    Entrada recusada = tela.e;
    recusada.taraGancheira = -1;
    db.startTransaction();
    e.state().id_pesagem_desossa = sql("SELECT nextval('kaldo_pec.sq_pesagem_desossa')").toDouble();
    const Resultado<int> r = GravacaoPesagem(e, recusada, pesagem).executa();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.recusa().foco, Campo::TaraGancheira);
    db.rollback();
    EXPECT_EQ(pesagens(desde), QString());

    const int primeiro = static_cast<int>(e.state().numero_carcaca);
    db.startTransaction();
    GravacaoPesagem gravacao(e, tela.e, pesagem);
    const Resultado<int> gravadas = gravacao.executa();
    ASSERT_TRUE(gravadas);
    EXPECT_EQ(*gravadas, 2);
    EXPECT_TRUE(gravacao.destino().has_value()) << "the destination is read with the last piece";
    EXPECT_DOUBLE_EQ(e.state().numero_carcaca, primeiro + 2);
    db.rollback();
    EXPECT_EQ(pesagens(desde), QString());
}

// A part registered with the station: the operations it takes over reach it,
// and its action answers for its button.
TEST_F(StationModelDb, RegisteredParts) {
    struct ParteDeTeste final : Parte {
        QStringList pallets;
        int executadas = 0;
        QString nome() const override { return QStringLiteral("teste"); }
        bool confirmaPalletTendal(const QString& etiqueta, double peso) override {
            pallets << etiqueta + u'=' + QString::number(peso);
            return true;
        }
        std::vector<Acao> acoes() override {
            return {{QStringLiteral("SpeedButton11"), Qt::Key_F10, [this] { ++executadas; }, {}}};
        }
    };
    Estacao& e = abre(1011, Manual);
    auto parte = std::make_unique<ParteDeTeste>();
    ParteDeTeste& p = *parte;
    e.registra(std::move(parte));
    const qlonglong desde = marca();

    manual(e, QStringLiteral("1001"), 10);
    e.poeNaBalanca(NaBalanca::daLeitura(NaBalanca::Tipo::PalletTendal, QStringLiteral("PALLET")));
    tela.e.etiqueta = QStringLiteral("PALLET");
    e.state().Peso_Gravar = 12.5;
    e.confirma();
    EXPECT_EQ(p.pallets, QStringList{QStringLiteral("PALLET=12.5")});
    EXPECT_TRUE(tela.informacoes.isEmpty()) << tela.informacoes.join(u'|').toStdString();
    EXPECT_EQ(pesagens(desde), QString());

    ASSERT_NE(e.acao(QStringLiteral("SpeedButton11")), nullptr);
    e.acao(QStringLiteral("SpeedButton11"))->executa();
    EXPECT_EQ(p.executadas, 1);
    EXPECT_EQ(e.acao(QStringLiteral("btnImpressora")), nullptr);
}

// The carcass of a forequarter box of order 1021 (EU and Chile) against what
// those markets require, one requirement a case: passed, or refused with the
// words, size and sound the operator gets.
TEST_F(StationModelDb, DestinationRequirements) {
    const QString abate = QDate::currentDate().addDays(-2).toString(QStringLiteral("dd/MM/yyyy"));
    const QString anteontem =
        QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy"));
    struct Case {
        const char* caixa;
        int lado;
        bool habilitadoUE;
        int meses[2];   // the carcass's age range, as its label gave it
        QString recusa; // empty: passes
        int tamanho;
        bool som;
    };
    const Case cases[] = {
        {"R100000000000113", 1, true, {13, 24}, {}, 0, false},
        // pH 6.00 of a matured chamber is the upper bound.
        {"R100000000001623", 2, true, {13, 24}, {}, 0, false},
        {"R100000000001313",
         1,
         true,
         {13, 24},
         u"A data de abate da ordem de produção ("_s + abate
             + u") não é a mesma do abate da carcaça ("_s + anteontem
             + u"). \nE o destino informado na Ordem de Venda exige que essas datas sejam "
               u"iguais.!"_s,
         20,
         true},
        {"R100000000000613",
         1,
         true,
         {13, 24},
         u"Esta carcaça não está classificada por PH!\nPH Carcaça = 6.2\nPH Mercado Destino = "
         u"5.4 a 6"_s,
         22,
         true},
        {"R100000000001413",
         1,
         true,
         {13, 24},
         u"A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de "
         u"PH!!"_s,
         22,
         true},
        {"R100000000001513",
         1,
         true,
         {13, 24},
         u"A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
         u"fechamento e a abertura da câmara (1 - Câmara de Maturação) - 12 hora(s) -. \nE o "
         u"destino informado na Ordem de Venda exige que seja maior ou igual.!!"_s,
         20,
         true},
        {"R100000000001713",
         1,
         true,
         {13, 24},
         u"PH não informado para esta Carcaça!\nData Abate: "_s + abate + u"\nSequência: 17"_s,
         22,
         true},
        {"R100000000000413",
         1,
         true,
         {13, 24},
         u"O Mercado Destino \"Chile\" da O.V. não permite a Classificação Chile \"X\""_s,
         18,
         false},
        {"R100000000000823",
         2,
         true,
         {13, 24},
         u"O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada "
         u"para \"LG\" - Lista Geral (sem habilitação UE)"_s,
         18,
         false},
        // A company not enabled for the EU may send that side.
        {"R100000000000823", 2, false, {13, 24}, {}, 0, false},
        {"R100000000000913",
         1,
         true,
         {13, 24},
         u"Operação não permitida!\nEsta carcaça pertence a um lote desclassificado para o "
         u"Mercado de Destino UE - União Europeia!"_s,
         18,
         false},
        {"R100000000001613",
         1,
         true,
         {13, 24},
         u"Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino CL\n"
         u"Motivo(s) :Cisticercose calcificada , Cisticercose calcificada"_s,
         18,
         false},
        {"R100000000000713",
         1,
         true,
         {37, 48},
         u"Esta carcaça possui uma cronologia(37 - 48) não válida para o Destino da Ordem de "
         u"Venda que prevê Cronologia de \"0 à 30\". \nO destino informado na Ordem de Venda "
         u"exige que a Cronologia seja válida!!"_s,
         18,
         true},
        // Without the EU, the pH reading's classification decides.
        {"R100000000000613",
         1,
         false,
         {13, 24},
         u"Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \nE "
         u"o destino informado na Ordem de Venda exige que o PH seja verificado.!!"_s,
         20,
         true},
        // A box that no quarter weighing made carries no carcass.
        {"00010001003",
         1,
         true,
         {13, 24},
         u"A etiqueta lida não foi gerada pela pesagem de Quarteio!\nNão é possível obter dados "
         u"necessários para validação de exigências do destino informado nos Itens da Ordem de "
         u"Venda desta O.P. !\nEsta etiqueta não pode ser lida nesta O.P.!"_s,
         16,
         true},
    };
    Estacao& e = abre(1021, Balanca, 4);
    tela.e.formaEntrada = LeitorEBalanca;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caixa);
        tela.recusas.clear();
        StationState& st = e.state();
        st.v_erro = false;
        st.id_registro_abate = 0;
        st.id_carcaca_pesagem = 0;
        st.habilitadoUE = c.habilitadoUE;
        st.minimoMesesCronologia = c.meses[0];
        st.maximoMesesCronologia = c.meses[1];
        e.Q_LoteEntrada.bind(QStringLiteral("CODIGO_EMPRESA"), 1);
        e.Q_LoteEntrada.bind(QStringLiteral("NUMERO_CAIXA"), QString::fromLatin1(c.caixa));
        e.Q_LoteEntrada.open();
        ASSERT_EQ(e.Q_LoteEntrada.rowCount(), 1);

        const bool aceita = e.VerificaExigenciasDestino(QString::number(c.lado));
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(aceita) << tela.textos().join(u'|').toStdString();
            EXPECT_FALSE(st.v_erro);
            EXPECT_EQ(e.Q_RegistroAbate.value(u"LOTE_ETIQUETA").toString().size(), 4);
            continue;
        }
        EXPECT_FALSE(aceita);
        EXPECT_TRUE(st.v_erro);
        ASSERT_EQ(tela.recusas.size(), 1u);
        EXPECT_EQ(tela.recusas[0].texto, c.recusa);
        EXPECT_EQ(tela.recusas[0].tamanho, c.tamanho);
        EXPECT_EQ(tela.recusas[0].som, c.som);
        EXPECT_EQ(tela.recusas[0].janela, Recusa::Janela::Mensagem);
    }
}

// A reprocessing OP table takes any box; so does a product moved without
// stock control.
TEST_F(StationModelDb, DestinationRequirementsWaivedForReprocessing) {
    sql("UPDATE kaldo_pcp.tabela_pcp SET operacao = 'R' WHERE id_tabela_pcp = 102");
    Estacao& e = abre(1021, Balanca, 4);
    tela.e.formaEntrada = LeitorEBalanca;
    e.state().habilitadoUE = true;
    e.Q_LoteEntrada.bind(QStringLiteral("CODIGO_EMPRESA"), 1);
    e.Q_LoteEntrada.bind(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("R100000000001313"));
    e.Q_LoteEntrada.open();
    EXPECT_TRUE(e.VerificaExigenciasDestino(QStringLiteral("1")));
    EXPECT_TRUE(tela.recusas.empty());
}

// Whether a label's slaughter date must be the order's: always, unless the
// company leaves it to the markets; then the order's markets decide, and an
// order for stock follows the domestic market.
TEST_F(StationModelDb, SlaughterDateRequiredByTheDestination) {
    struct Case {
        int parametro;
        qlonglong ordem;
        int linha;
        const char* mercadoInterno; // the domestic market's flag, as SQL
        bool exige;
    };
    const Case cases[] = {
        {0, 1011, 1, "0", true},  {1, 1021, 4, "0", true}, {1, 1011, 1, "0", false},
        {1, 1031, 1, "0", false}, {1, 1031, 1, "1", true}, {1, 1011, 1, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.parametro << ' ' << c.ordem << ' ' << c.mercadoInterno);
        sql(QStringLiteral("UPDATE kaldo_pcp.parametros SET data_abate_mercado_destino = %1")
                .arg(c.parametro));
        sql(QStringLiteral("UPDATE kaldo_pec.destino_abate SET data_abate = %1"
                           " WHERE id_destino_abate = 1")
                .arg(QLatin1String(c.mercadoInterno)));
        m_estacao.reset();
        m_list.reset();
        Estacao& e = abre(c.ordem, Manual, c.linha);
        EXPECT_EQ(e.destinoExigeDataAbate(), c.exige);
    }
    // Without a domestic market, an order for stock asks for it.
    sql("UPDATE kaldo_pec.destino_abate SET tipo_destino = 'E' WHERE id_destino_abate = 1");
    m_estacao.reset();
    m_list.reset();
    EXPECT_TRUE(abre(1031, Manual).destinoExigeDataAbate());
}

// The box number a code carries, by the barcode layout of its length.
TEST_F(StationModelDb, BoxNumberOfACode) {
    // 20 characters: the box number at 3, its factory code after it; 8: an
    // item that reaches beyond the code.
    sql("INSERT INTO kaldo_pcp.parametro_codigo_barras (id_parametro_codigo_barras, campo_chave,"
        " descricao) VALUES (91, 20, 'com fábrica'), (92, 8, 'curto')");
    sql("INSERT INTO kaldo_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras,"
        " id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES"
        " (91, 91, 'NUMERO_CAIXA', 3, 10), (92, 91, 'CODIGO_FABRICA', 13, 3),"
        " (93, 92, 'NUMERO_CAIXA', 5, 10)");
    struct Case {
        const char* codigo;
        int imprimeEmpresa;
        const char* numero; // null: "Código de Barras Inválido!"
        int tipoPeca;
    };
    const Case cases[] = {
        {"00010001003", 0, "00010001003", 0},
        {"R100000000000113", 0, "R100000000000113", 3},
        {"XX123456000100010030YY", 0, "00010001003", 0},
        {"AB1234567890003XXXXX", 0, "1234567890", 0},
        {"AB1234567890003XXXXX", 1, "1234567890003", 0},
        {"12345", 0, "", 0}, // no layout: nothing to find
        {"ABCD1234", 0, nullptr, 0},
    };
    Estacao& e = abre(1011, Manual);
    tela.e.formaEntrada = LeitorEBalanca;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        sql(QStringLiteral("UPDATE kaldo_pcp.parametro_numero_etiqueta SET imprime_empresa = %1")
                .arg(c.imprimeEmpresa));
        e.state().v_erro = false;
        const Resultado<QString> n = e.numeroDaCaixa(QString::fromLatin1(c.codigo), LeitorEBalanca);
        EXPECT_EQ(e.state().tipo_peca, c.tipoPeca);
        if (c.numero) {
            ASSERT_TRUE(n);
            EXPECT_EQ(*n, QLatin1String(c.numero));
            continue;
        }
        ASSERT_FALSE(n);
        EXPECT_EQ(n.recusa().texto, QStringLiteral("Código de Barras Inválido!"));
        EXPECT_EQ(n.recusa().tamanho, 24);
        EXPECT_EQ(n.recusa().janela, Recusa::Janela::Painel);
        EXPECT_TRUE(n.recusa().som);
        EXPECT_TRUE(e.state().v_erro);
    }
    // A quarter code whose piece digit is not a number reaches the error window.
    EXPECT_THROW(e.numeroDaCaixa(QStringLiteral("R10000000000011X"), Leitor), desossa::Error);
}

// Where a box comes from: the procedences the export line allows, the
// slaughter date of a box that no quarter check covers, and the products
// the receptions tied to an order line brought.
TEST_F(StationModelDb, OriginOfABox) {
    Estacao& e = abre(1021, Balanca, 4);
    const auto caixa = [&](const char* numero) {
        e.Q_LoteEntrada.bind(QStringLiteral("CODIGO_EMPRESA"), 1);
        e.Q_LoteEntrada.bind(QStringLiteral("NUMERO_CAIXA"), QString::fromLatin1(numero));
        e.Q_LoteEntrada.open();
        ASSERT_EQ(e.Q_LoteEntrada.rowCount(), 1) << numero;
    };
    caixa("R100000000000113");
    EXPECT_FALSE(e.VerificaProcedencia()) << "UE is allowed";
    EXPECT_TRUE(tela.recusas.empty());
    caixa("R100000000000823");
    EXPECT_TRUE(e.VerificaProcedencia());
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].janela, Recusa::Janela::Erro);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é "
                             "\"LG\" e não está permitida para esta Ordem de Produção! "
                             "Procedências permitidas: (UE)!"));
    sql("DELETE FROM kaldo_pcp.ordem_producao_procedencia");
    EXPECT_TRUE(e.ProcedenciasPermitidas(1021).startsWith(u"Nenhuma Procêdencia permitida"));

    // A box of the deboning line's order 1011, slaughtered two days ago.
    sql("UPDATE kaldo_pcp.parametros SET data_abate_mercado_destino = 0");
    m_estacao.reset();
    m_list.reset();
    tela.recusas.clear();
    Estacao& d = abre(1011, Manual);
    const auto confere = [&](const char* numero) {
        d.Q_LoteEntrada.bind(QStringLiteral("CODIGO_EMPRESA"), 1);
        d.Q_LoteEntrada.bind(QStringLiteral("NUMERO_CAIXA"), QString::fromLatin1(numero));
        d.Q_LoteEntrada.open();
        return d.VerificaDataAbateCaixa();
    };
    EXPECT_TRUE(confere("00010001003"));
    EXPECT_TRUE(confere("R100000000001313")) << "a quarter: the quarter check covers it";
    d.state().v_erro = false;
    EXPECT_FALSE(confere("00010013003"));
    EXPECT_FALSE(d.state().v_erro) << "the caller's to set";
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                  .arg(QDate::currentDate().addDays(-6).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(tela.recusas[0].tamanho, 15);
    EXPECT_EQ(tela.recusas[0].janela, Recusa::Janela::Painel);

    // Order line 1011 tied to the reception of box 15 (product 1010).
    tela.recusas.clear();
    const QVariant recepcao = sql("SELECT id_recepcao_produto FROM kaldo_ven.item_recepcao_produto"
                                  " WHERE id_item_recepcao_produto = 70011");
    EXPECT_TRUE(d.VerificaProdutoRecepcao(QStringLiteral("1001"), 1011, 101)) << "none tied yet";
    sql(QStringLiteral("UPDATE kaldo_pcp.ordem_producao SET id_recepcao_produto = %1"
                       " WHERE id_ordem_producao = 1011")
            .arg(recepcao.toLongLong()));
    EXPECT_TRUE(d.VerificaProdutoRecepcao(QStringLiteral("1010"), 1011, 101));
    EXPECT_FALSE(d.VerificaProdutoRecepcao(QStringLiteral("1001"), 1011, 101));
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Produto não permitido!\rO lote de matéria prima 1011 da Ordem de "
                             "Produção 101 está relacionado à recepção [%1] e este produto não foi "
                             "recepcionado!")
                  .arg(recepcao.toLongLong()));
    EXPECT_EQ(tela.recusas[0].tamanho, 18);
    EXPECT_FALSE(tela.recusas[0].som);
}

// A box validated at the station, one check a case: accepted with its product,
// weight and carcass on screen, or refused with its words, size and window.
TEST_F(StationModelDb, BoxValidation) {
    struct Case {
        const char* ajuste; // SQL that makes the box what the case needs
        const char* codigo;
        int mode;
        QString recusa; // empty: accepted
        int tamanho;
        Recusa::Janela janela;
        bool som;
    };
    const auto P = Recusa::Janela::Painel;
    const auto M = Recusa::Janela::Mensagem;
    const Case daCaixa[] = {
        {nullptr, "00010001003", Leitor, {}, 0, P, false},
        {nullptr, "99999999999", LeitorEBalanca, u"Etiqueta Inexistente!"_s, 24, P, true},
        {nullptr, "12345", LeitorEBalanca, u"Etiqueta Inexistente!"_s, 24, P, true},
        {nullptr, "00010021003", LeitorEBalanca,
         u"Não é permitido gravar o SIF 4321!\rO lote de Matéria-Prima 1012, da Ordem de "
         u"Produção 101 pertence ao SIF 1234!"_s,
         25, M, true},
        {"UPDATE kaldo_pcp.lote_entrada SET especie_movimento = 'DEV', liberado = 0"
         " WHERE id_lote_entrada = 2",
         "00010002003", LeitorEBalanca,
         u"Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma "
         u"encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta "
         u"etiqueta!"_s,
         20, M, false},
        {"UPDATE kaldo_pec.pesagem_desossa SET id_lote_entrada = 3 WHERE id_pesagem_desossa ="
         " (SELECT min(id_pesagem_desossa) FROM kaldo_pec.pesagem_desossa)",
         "00010003003", LeitorEBalanca, u"Etiqueta já lida na Desossa!"_s, 24, P, true},
        {"UPDATE kaldo_pcp.lote_entrada SET peso = 0 WHERE id_lote_entrada = 5", "00010005003",
         LeitorEBalanca,
         u"Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"_s, 20, M,
         false},
        // Box 1's twins: counted by pieces and holding more than a hook rack
        // carries (53), and of the surplus lot (52, below).
        {"WITH p AS (UPDATE kaldo_ven.produto SET apuracao_quantidade_expedida = 1"
         "  WHERE codigo_produto = '1010' RETURNING 1)"
         " INSERT INTO kaldo_pcp.lote_entrada SELECT (jsonb_populate_record(le, to_jsonb(v))).*"
         "  FROM kaldo_pcp.lote_entrada le CROSS JOIN (VALUES"
         "    (52, '00010052003', 6, 1), (53, '00010053003', 1, 20))"
         "    AS v(id_lote_entrada, numero_caixa, id_parametro_lote, quantidade)"
         " WHERE le.id_lote_entrada = 1 AND EXISTS (SELECT 1 FROM p)",
         "00010053003", LeitorEBalanca,
         u"Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade "
         u"Máxima Configurada nos Parâmetros da Produção."_s,
         20, M, true},
    };
    Estacao& e = abre(1012, Balanca);
    const auto valida = [&](const Case& c) {
        SCOPED_TRACE(c.codigo);
        if (c.ajuste)
            sql(QString::fromUtf8(c.ajuste));
        tela.recusas.clear();
        tela.e.formaEntrada = c.mode;
        tela.e.produto.clear();
        tela.e.peso = 0;
        e.state().v_erro = false;
        e.state().id_lote_entrada = 0;
        e.state().CodBarra = QString::fromLatin1(c.codigo);
        e.validarEtiqueta();
        if (c.recusa.isEmpty()) {
            EXPECT_FALSE(e.state().v_erro) << tela.textos().join(u'|').toStdString();
            EXPECT_GT(e.state().id_lote_entrada, 0);
            return;
        }
        EXPECT_TRUE(e.state().v_erro);
        ASSERT_EQ(tela.recusas.size(), 1u) << tela.textos().join(u'|').toStdString();
        EXPECT_EQ(tela.recusas[0].texto, c.recusa);
        EXPECT_EQ(tela.recusas[0].tamanho, c.tamanho);
        EXPECT_EQ(tela.recusas[0].janela, c.janela);
        EXPECT_EQ(tela.recusas[0].som, c.som);
    };
    for (const Case& c : daCaixa)
        valida(c);
    // With stock control version 2 the kind of production counts: a surplus
    // box on an order of normal production.
    e.state().versaoControleEstoque = 2;
    valida({nullptr, "00010052003", LeitorEBalanca,
            u"Operação não permitida! A etiqueta lida é de sobra de produção e na OP 101 foi "
            u"indicado que a Materia-Prima 1010Traseiro desossado em caixa deve ser de produção "
            u"normal!"_s,
            20, M, true});
    e.state().versaoControleEstoque = 1;
    // The good box of the first case: its product and weight on screen.
    tela.e.produto.clear();
    e.state().CodBarra = QStringLiteral("00010001003");
    tela.e.formaEntrada = Leitor;
    e.validarEtiqueta();
    EXPECT_EQ(tela.e.produto, QStringLiteral("1010"));
    EXPECT_DOUBLE_EQ(tela.e.peso, 25.42);

    // Quarter boxes of the deboning order 1011 (slaughtered two days ago);
    // the slaughter date is the order's for every market here.
    sql("UPDATE kaldo_pcp.parametros SET data_abate_mercado_destino = 0");
    m_estacao.reset();
    m_list.reset();
    Estacao& d = abre(1011, Balanca);
    const QString tresDias = QDate::currentDate().addDays(-3).toString(u"dd/MM/yyyy"_s);
    const Case quartos[] = {
        {nullptr, "R100000000000113", LeitorEBalanca, {}, 0, P, false},
        {nullptr, "R100000000001313", LeitorEBalanca,
         u"Data de Abate lido("_s + tresDias + u") diferente da Matéria-Prima Informada na OP!"_s,
         15, P, true},
    };
    for (const Case& c : quartos) {
        SCOPED_TRACE(c.codigo);
        tela.recusas.clear();
        tela.e.formaEntrada = c.mode;
        tela.e.produto.clear();
        d.state().v_erro = false;
        d.state().id_registro_abate = 0;
        d.state().CodBarra = QString::fromLatin1(c.codigo);
        d.validarEtiqueta();
        if (c.recusa.isEmpty()) {
            EXPECT_FALSE(d.state().v_erro) << tela.textos().join(u'|').toStdString();
            EXPECT_DOUBLE_EQ(d.state().id_registro_abate, 1000000000001.0);
            EXPECT_EQ(d.state().minimoMesesCronologia, 13);
            EXPECT_EQ(d.state().maximoMesesCronologia, 24);
            EXPECT_EQ(tela.carcaca, (QStringList{"1", "1", "1"}));
            continue;
        }
        ASSERT_EQ(tela.recusas.size(), 1u);
        EXPECT_EQ(tela.recusas[0].texto, c.recusa);
        EXPECT_EQ(tela.recusas[0].tamanho, c.tamanho);
    }
}

// With the cold-chain break in use, a quarter box is read in "Leitor e
// Balança" only.
TEST_F(StationModelDb, QuarterBoxNeedsTheScale) {
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    Estacao& e = abre(1011, Balanca);
    tela.e.formaEntrada = Leitor;
    e.state().CodBarra = QStringLiteral("R100000000000113");
    e.validarEtiqueta();
    EXPECT_TRUE(e.state().v_erro);
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(
        tela.recusas[0].texto,
        QStringLiteral("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"));
    EXPECT_EQ(tela.recusas[0].tamanho, 18);
}

// A box label read at the station: the reading's own checks, then an accepted
// box weighed at once in "Leitor" and its weighing started in "Leitor e
// Balança".
TEST_F(StationModelDb, BoxReading) {
    sql("UPDATE kaldo_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1"
        " WHERE id_linha_producao = 1");
    const QString ontem = QDate::currentDate().addDays(-1).toString(u"dd/MM/yyyy"_s);
    struct Case {
        const char* codigo;
        QString recusa;
        int tamanho;
        Recusa::Janela janela;
    };
    const Case cases[] = {
        {"00010010003",
         u"Operação não permitida.\r A Etiqueta lida pertence à Gancheira 10000000001 !"_s, 24,
         Recusa::Janela::Painel},
        {"00010006003",
         u"Operação não permitida! Produto com data validade vencida ("_s + ontem
             + u")! Verifique!"_s,
         20, Recusa::Janela::Mensagem},
    };
    const qlonglong desde = marca();
    Estacao& e = abre(1012, Balanca);
    tela.e.formaEntrada = Leitor;
    tela.e.lote = QStringLiteral("101");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        tela.recusas.clear();
        e.state().v_erro = false;
        e.state().CodBarra = QString::fromLatin1(c.codigo);
        e.LerEtiquetaCaixa();
        EXPECT_TRUE(e.state().v_erro);
        ASSERT_EQ(tela.recusas.size(), 1u) << tela.textos().join(u'|').toStdString();
        EXPECT_EQ(tela.recusas[0].texto, c.recusa);
        EXPECT_EQ(tela.recusas[0].tamanho, c.tamanho);
        EXPECT_EQ(tela.recusas[0].janela, c.janela);
    }
    // The blocked box: its block's own words.
    tela.recusas.clear();
    e.state().CodBarra = QStringLiteral("00010005003");
    e.LerEtiquetaCaixa();
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_TRUE(tela.recusas[0].texto.startsWith(
        u"Operação não permitida! Esse produto foi bloqueado pelo Setor: "))
        << tela.recusas[0].texto.toStdString();

    // Accepted in "Leitor", after the refusals above: weighed at once with the
    // box's weight, the box consumed.
    tela.recusas.clear();
    e.state().v_erro = false;
    tela.e.produto.clear();
    e.state().CodBarra = QStringLiteral("00010001003");
    e.LerEtiquetaCaixa();
    EXPECT_FALSE(e.state().v_erro) << tela.textos().join(u'|').toStdString();
    EXPECT_EQ(pesagens(desde).section(u':', 1), QStringLiteral("25.420:L"))
        << tela.textos().join(u'|').toStdString() << tela.informacoes.join(u'|').toStdString()
        << tela.erros.join(u'|').toStdString();
    EXPECT_EQ(sql("SELECT cancelado FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(),
              1);

    // Accepted in "Leitor e Balança": the weighing of the box starts.
    tela.e.formaEntrada = LeitorEBalanca;
    const int f1 = tela.f1;
    e.state().v_erro = false;
    e.state().CodBarra = QStringLiteral("00010002003");
    e.LerEtiquetaCaixa();
    EXPECT_FALSE(e.state().v_erro) << tela.textos().join(u'|').toStdString();
    EXPECT_GT(tela.f1, f1);
    EXPECT_GT(tela.saidasProduto, 0);
    EXPECT_DOUBLE_EQ(e.state().id_lote_entrada, 2);
}

// The order line follows a tracked reception or a physical reception: a box
// from elsewhere is refused.
TEST_F(StationModelDb, BoxReadingAgainstTheOrdersReception) {
    sql("UPDATE kaldo_pcp.ordem_producao SET id_recepcao_item_rastreado = 1"
        " WHERE id_ordem_producao = 1012");
    Estacao& e = abre(1012, Balanca);
    tela.e.formaEntrada = Leitor;
    e.state().CodBarra = QStringLiteral("00010002003");
    e.LerEtiquetaCaixa();
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Operação não permitida! Rastreio da Ordem de Produção esta "
                             "divergente do rastreio da etiqueta Lida (  ) !"));
    EXPECT_EQ(tela.recusas[0].depois, Recusa::Depois::RearmaLeitura);

    sql("UPDATE kaldo_pcp.ordem_producao SET id_recepcao_item_rastreado = NULL,"
        " id_recepcao_produto = 7001 WHERE id_ordem_producao = 1012");
    m_estacao.reset();
    m_list.reset();
    tela.recusas.clear();
    Estacao& d = abre(1012, Balanca);
    tela.e.formaEntrada = Leitor;
    d.state().CodBarra = QStringLiteral("00010002003");
    d.LerEtiquetaCaixa();
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Esta etiqueta não possui entrada de Recepção Física e a "
                             "matéria-prima está com a Recepção ( 7001) "));
    EXPECT_EQ(tela.recusas[0].tamanho, 12);
}

// The station's refusals speak the module's language: their texts are found
// under the station screen's translations.
TEST_F(StationModelDb, RefusalsSpeakTheStationsLanguage) {
    db::LanguageDispatcher idioma;
    idioma.setActiveLanguage(2);
    const auto traduz = [](const char* texto) {
        return QCoreApplication::translate("desossa::production::TF_PesagemDesossaDetalhe", texto);
    };
    ASSERT_EQ(traduz("Etiqueta Inexistente!"), QStringLiteral("¡Etiqueta Inexistente!"));
    Estacao& e = abre(1021, Balanca, 4);
    tela.e.formaEntrada = LeitorEBalanca;
    e.state().CodBarra = QStringLiteral("99999999999");
    e.validarEtiqueta();
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto, traduz("Etiqueta Inexistente!"));

    tela.recusas.clear();
    e.state().habilitadoUE = true;
    e.Q_LoteEntrada.bind(QStringLiteral("CODIGO_EMPRESA"), 1);
    e.Q_LoteEntrada.bind(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("R100000000000613"));
    e.Q_LoteEntrada.open();
    EXPECT_FALSE(e.VerificaExigenciasDestino(QStringLiteral("1")));
    ASSERT_EQ(tela.recusas.size(), 1u);
    const QString primeira = tela.recusas[0].texto.section(u'\n', 0, 0);
    EXPECT_EQ(primeira, traduz("Esta carcaça não está classificada por PH!"));
    EXPECT_NE(primeira, QStringLiteral("Esta carcaça não está classificada por PH!"));
    idioma.setActiveLanguage(1);
}

// A quarter label on the export order: its slaughter date must be the
// order's, and the order that takes its lot and product is chosen.
TEST_F(StationModelDb, QuarterCheck) {
    Estacao& e = abre(1021, Balanca, 4);
    tela.e.formaEntrada = LeitorEBalanca;
    e.VerificaQuarteio(51003, 1000000000013LL);
    EXPECT_TRUE(e.state().v_erro);
    ASSERT_EQ(tela.recusas.size(), 1u);
    EXPECT_EQ(tela.recusas[0].texto,
              QStringLiteral("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                  .arg(QDate::currentDate().addDays(-3).toString(u"dd/MM/yyyy"_s)));
    EXPECT_EQ(tela.recusas[0].tamanho, 15);

    tela.recusas.clear();
    e.state().v_erro = false;
    tela.e.produto.clear();
    e.VerificaQuarteio(51003, 1000000000001LL);
    EXPECT_FALSE(e.state().v_erro);
    EXPECT_TRUE(tela.recusas.empty());
    EXPECT_EQ(e.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong(), 1021);
    EXPECT_EQ(tela.ordemMostrada, e.Q_OrdemProducao.currentRow());
    EXPECT_EQ(tela.e.produto, QStringLiteral("1003"));
    EXPECT_GT(tela.saidasProduto, 0);
}

// A code that arrives while a weighing is being recorded (the confirmation lets
// pending events run) waits for it: the weighing keeps its own box.
TEST_F(StationModelDb, CodeDuringAConfirmationWaitsForIt) {
    sql("UPDATE kaldo_pcp.parametros SET utiliza_quebra_frio_desossa = 1");
    Estacao& e = abre(1012, Balanca);
    e.registra(std::make_unique<labels::ParteLeitura>(e));
    tela.e.formaEntrada = LeitorEBalanca;
    tela.e.lote = QStringLiteral("101");
    tela.e.produto = QStringLiteral("1010");
    e.leituraEtiqueta(QStringLiteral("00010002003"));
    ASSERT_FALSE(e.state().v_erro) << tela.textos().join(u'|').toStdString();
    ASSERT_DOUBLE_EQ(e.state().id_lote_entrada, 2);

    // The scale settled: the weighing is confirmed, and a code arrives meanwhile.
    e.setControlaParadas(true);
    bool lida = false;
    QObject::connect(&e, &Estacao::atividade, &e, [&] {
        if (!lida) {
            lida = true;
            e.leituraEtiqueta(QStringLiteral("00010003003"));
        }
    });
    e.state().Peso_Gravar = 23.7;
    e.state().Nova_Pesagem = true;
    e.setConfirmaHabilitado(true);
    e.confirma();
    EXPECT_TRUE(lida);
    EXPECT_EQ(
        sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = 2").toInt(), 1)
        << tela.textos().join(u'|').toStdString();
    EXPECT_EQ(
        sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa WHERE id_lote_entrada = 3").toInt(), 0);
    // The code waited, and was read after: its box is the station's now.
    EXPECT_DOUBLE_EQ(e.state().id_lote_entrada, 3);
}
