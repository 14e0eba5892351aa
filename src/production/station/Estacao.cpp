/*
 * Turns the text sent by a scale into weights, decides when one is ready, and passes station
 * operations on to registered parts, talking to the operator through a replaceable view. Each
 * scale text takes two steps: a reading function builds a Leitura from the text and the tares,
 * then the matching decide function applies it to m_state and returns a Desfecho. leGenerica with
 * decideGenerica relies on the TBalanca parser, while leFixa with decideFixa cuts the frame
 * itself. m_naBalanca links weighing to data entry: when the entry form uses a reader, no weight
 * becomes ready until it holds a reading.
 */
#include "Estacao.h"
#include "Textos.h"

#include "StationQueries.h"
#include "devices/ScaleConnections.h"
#include "devices/TBalanca.h"
#include "production/ProductionEntryContext.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

namespace desossa::production::station {

namespace {

// A whole text that reads as a finite number ("." decimal separator).
bool numero(const QString& text, double& value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// 1-based character of a frame; empty past either end.
QString caractere(const QString& s, int pos) {
    // QString::at must not be called out of range, and the positions passed in come from
    // configuration or from searches that may have found nothing.
    return pos >= 1 && pos <= s.size() ? QString(s.at(pos - 1)) : QString();
}

// `count` characters from the 1-based position (a position below 1 counts as 1).
QString trecho(const QString& s, int pos, int count) {
    if (count <= 0)
        return {};
    return s.mid(std::max(pos, 1) - 1, count);
}

// Keeps ASCII digits only, so signs, spaces and separators vanish: "0012.50" becomes "001250".
// leFixa restores the decimals by dividing.
QString soDigitos(const QString& s) {
    QString out;
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

// LIDER scales repeat their frame: keep the text of the last complete
// start...end pair; an end before the next start is line noise.
QString ultimoPar(QString linha, QChar inicio, QChar fim) {
    // With "[" and "]" as markers, "5][12,3k][12" first drops "5]", then keeps "12,3k", and stops
    // at "[12" because no end follows. Each pass removes the text through the first end marker, so
    // the loop terminates. Without a complete pair the result is empty.
    QString ultimo;
    for (;;) {
        const qsizetype s = linha.indexOf(inicio);
        const qsizetype e = linha.indexOf(fim);
        if (s < 0 || e < 0)
            break;
        if (e > s)
            ultimo = linha.mid(s + 1, e - s - 1);
        linha.remove(0, e + 1);
    }
    return ultimo;
}

// Without a screen: nothing is shown and nothing was typed.
class SemVista final : public VistaEstacao {
public:
    Entrada entrada() const override { return {}; }
    void mostra(const Recusa&) override {}
    void liberacao(const Recusa&) override {}
    void erro(const QString&, const QString&) override {}
    void informa(const QString&) override {}
    void toca(Som) override {}
    bool pergunta(const QString&) override { return false; }
    void pressionaF1() override {}
    void prosseguePesagem() override {}
    void encerraPesagem() override {}
    void mostraNumero() override {}
    void foca(Campo) override {}
    void limpaEtiqueta() override {}
    void materiaPrimaRecusada() override {}
    void aguardandoPesagem(bool) override {}
    void escondeMensagemLeitura() override {}
    void pesoConfirmado() override {}
    void dadosLimpos() override {}
    void totaisAtualizados() override {}
    void principalMudou() override {}
    void listasEspecieHabilitadas() override {}
    void mostraProduto(const QString&, const QString&) override {}
    void mostraPeso(double) override {}
    void mostraCarcaca(const QVariant&, const QVariant&, const QVariant&) override {}
    void ajustaFormaEntrada() override {}
    void saiProduto() override {}
    void pecasDaCaixa(double) override {}
    void mostraEtiqueta(const QString&) override {}
    void armaEtiqueta() override {}
    void desmarcaLeitorManual() override {}
    bool localizaOrdemMateriaPrima() override { return true; }
    void mostraOrdem(int) override {}
    void zeraTarasCarretilhaGancheira() override {}
};

// One shared instance for the whole program, which works because SemVista holds no state. It lets
// m_vista stay non-null, so the station calls the view without checking.
SemVista& semVista() {
    static SemVista vista;
    return vista;
}

} // namespace

// ScaleConnections receives a reference to the parser, so m_parser has to be constructed before
// m_balancas. Members are initialised in their declaration order, not in the order written here;
// keep that in mind when moving them in the class.
Estacao::Estacao(ProductionEntryContext& context, db::Database& database, QObject* parent)
    : QObject(parent)
    , Q_OrdemProducao(database)
    , Q_Parametros(database)
    , Q_ParametrosVendas(database)
    , Q_ParametroNumeroEtiqueta(database)
    , Q_Enderecamento(database)
    , Q_Funcionario(database)
    , Q_Especie(database)
    , Q_SiglaTipificacao(database)
    , Q_QualidadeCarcaca(database)
    , Q_Principal(database)
    , Q_Total(database)
    , Q_VerificaDestino(database)
    , Q_RecipienteIndustrial(database)
    , Q_LoteEntrada(database)
    , Q_RegistroAbate(database)
    , m_context(context)
    , m_db(database)
    , m_parser(std::make_unique<devices::TBalanca>())
    , m_balancas(new devices::ScaleConnections(*m_parser, this))
    , m_vista(&semVista()) {
    // The station:: prefix is required: inside the constructor the plain name means the dataset
    // member, which hides the SQL constant of the same name.
    Q_OrdemProducao.setSql(station::Q_OrdemProducao);
    Q_Parametros.setSql(station::Q_Parametros);
    Q_ParametrosVendas.setSql(station::Q_ParametrosVendas);
    Q_ParametroNumeroEtiqueta.setSql(station::Q_ParametroNumeroEtiqueta);
    Q_Enderecamento.setSql(station::Q_Enderecamento);
    Q_Funcionario.setSql(station::Q_Funcionario);
    Q_Especie.setSql(station::Q_Especie);
    Q_SiglaTipificacao.setSql(station::Q_SiglaTipificacao);
    Q_QualidadeCarcaca.setSql(station::Q_QualidadeCarcaca);
    Q_Principal.setSql(station::Q_Principal);
    Q_Total.setSql(station::Q_Total);
    Q_VerificaDestino.setSql(station::Q_VerificaDestino);
    Q_LoteEntrada.setSql(station::Q_LoteEntrada);
    // Planning these costs more than running them; they run after every weighing.
    Q_OrdemProducao.setPreferGenericPlan(true);
    Q_Total.setPreferGenericPlan(true);
    Q_Principal.setPreferGenericPlan(true);
}

// Defaulted here, where TBalanca is fully defined, because destroying the parser through its smart
// pointer needs the complete type.
Estacao::~Estacao() = default;

// Passing null goes back to the silent view. The station does not take ownership, so a view must
// be detached this way before it is destroyed.
void Estacao::setVista(VistaEstacao* vista) {
    m_vista = vista ? vista : &semVista();
}

// Takes ownership of the part. Both signals are emitted after the actions and the part are stored,
// so a slot can already find the new buttons through acao(), and the emitted pointer refers to an
// object the station keeps. Registration order matters, since several operations stop at the first
// part that accepts them.
void Estacao::registra(std::unique_ptr<Parte> parte) {
    for (Acao& a : parte->acoes())
        m_acoes.push_back(std::move(a));
    m_partes.push_back(std::move(parte));
    emit parteRegistrada(m_partes.back().get());
    emit acoesMudaram();
}

int Estacao::empresa() const {
    return m_context.linha(u"CODIGO_EMPRESA").toInt();
}

// ---------------------------------------------------------------------------
// What the parts provide
// ---------------------------------------------------------------------------

void Estacao::naoDisponivel(const QString& operacao) {
    m_vista->informa(Textos::tr("%1 ainda não está disponível nesta versão.").arg(operacao));
}

// Parts are asked in registration order and the first to return true ends the search. If none
// accepts, the operator is told that the operation is unavailable.
void Estacao::confirmarPalletTendal(const QString& etiqueta, double peso) {
    for (const auto& p : m_partes)
        if (p->confirmaPalletTendal(etiqueta, peso))
            return;
    naoDisponivel(Textos::tr("A pesagem de pallet do tendal"));
}

void Estacao::consumirLoteAgrupado(const QString& etiqueta, double peso) {
    for (const auto& p : m_partes)
        if (p->consomeLoteAgrupado(etiqueta, peso))
            return;
    naoDisponivel(Textos::tr("O consumo de lote agrupado"));
}

void Estacao::leituraEtiqueta(const QString& codigo) {
    for (const auto& p : m_partes)
        if (p->leEtiqueta(codigo))
            return;
    naoDisponivel(Textos::tr("A leitura de etiquetas"));
}

// Unlike the label reading above, a container that no part accepts produces no message; the caller
// learns it from the false result.
bool Estacao::leituraContainer(Container container) {
    for (const auto& p : m_partes)
        if (p->leContainer(container))
            return true;
    return false;
}

// A broadcast: every registered part gets the call and none can stop the others.
void Estacao::imprimirEtiquetaDestino() {
    for (const auto& p : m_partes)
        p->imprimeEtiquetaDestino();
}

void Estacao::imprimirEtiquetaLinha() {
    for (const auto& p : m_partes)
        p->imprimeEtiquetaLinha();
}

db::Dataset* Estacao::etiquetasDaGancheira() const {
    for (const auto& p : m_partes)
        if (db::Dataset* etiquetas = p->etiquetasDaGancheira())
            return etiquetas;
    return nullptr;
}

bool Estacao::leituraEtiquetasAberta() const {
    for (const auto& p : m_partes)
        if (p->leituraEtiquetasAberta())
            return true;
    return false;
}

// The count comes from the first part whose label reading is open, the same one pecasAnunciadas()
// asks, so both figures describe the same reading. It is 0 when none is open.
int Estacao::etiquetasLidas() const {
    for (const auto& p : m_partes)
        if (p->leituraEtiquetasAberta())
            return p->etiquetasLidas();
    return 0;
}

int Estacao::pecasAnunciadas() const {
    for (const auto& p : m_partes)
        if (p->leituraEtiquetasAberta())
            return p->pecasAnunciadas();
    return 0;
}

void Estacao::anunciaPecas(int pecas) {
    for (const auto& p : m_partes)
        p->anunciaPecas(pecas);
}

void Estacao::escondeLeituraEtiquetas() {
    for (const auto& p : m_partes)
        p->escondeLeituraEtiquetas();
}

void Estacao::fechaLeituraEtiquetas() {
    for (const auto& p : m_partes)
        p->fechaLeituraEtiquetas();
}

// If two parts offer the same button name, the one registered first wins. Null means no registered
// part has it.
const Acao* Estacao::acao(const QString& botao) const {
    for (const Acao& a : m_acoes)
        if (a.botao == botao)
            return &a;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Keys and buttons
// ---------------------------------------------------------------------------

void Estacao::muda(bool& campo, bool valor) {
    if (campo == valor)
        return;
    // The field is stored before the signal, so slots that query the station see the new state.
    // Setting an equal value emits nothing, which spares listeners needless refreshes.
    campo = valor;
    emit acoesMudaram();
}

// Stamps the subject with the order, product and lot chosen at this moment. escolhaMudou() later
// compares the same three values, so a field added here must be compared there too.
void Estacao::poeNaBalanca(NaBalanca sujeito) {
    const Entrada e = m_vista->entrada();
    sujeito.ordem = ordemAtual(u"ID_ORDEM_PRODUCAO").toLongLong();
    sujeito.produto = e.produto;
    sujeito.lote = e.lote;
    m_naBalanca = std::move(sujeito);
}

// A subject belongs to the choice under which it was put on the scale. If it was stamped with lot
// A and the lot becomes B, it is dropped, and returning to A does not bring it back.
void Estacao::escolhaMudou() {
    if (m_naBalanca.vazia())
        return;
    const Entrada e = m_vista->entrada();
    if (m_naBalanca.ordem != ordemAtual(u"ID_ORDEM_PRODUCAO").toLongLong()
        || m_naBalanca.produto != e.produto || m_naBalanca.lote != e.lote)
        m_naBalanca = {};
}

void Estacao::esvaziaBalanca() {
    m_naBalanca = {};
}

// Takes and empties in one step, so a second call gets an empty subject and the same one cannot be
// used twice.
NaBalanca Estacao::tiraDaBalanca() {
    return std::exchange(m_naBalanca, {});
}

void Estacao::pesoInformado(double peso) {
    // The box reformats what was typed when it loses the focus: the same
    // figure is not a new weight.
    if (peso == m_pesoNaCaixa)
        return;
    // Stored before the checks below, so the figure is remembered even when it only corrects a
    // reading.
    m_pesoNaCaixa = peso;
    // A reading's weight may be corrected by hand; it stays that reading.
    if (m_naBalanca.lida())
        return;
    const Entrada e = m_vista->entrada();
    // In manual entry, 12.5 marks the scale as holding a typed weight; changing it to 0 empties
    // the scale again. Outside manual entry any new figure empties it, unless a reading is there.
    const bool digitado = e.formaEntrada == Manual || e.pesagemManual;
    if (digitado && peso > 0)
        poeNaBalanca(NaBalanca::digitado());
    else
        m_naBalanca = {};
}

bool Estacao::entradaOcupada() const {
    return lendoCodigo() || m_vista->janelaAberta();
}

void Estacao::entradaLiberada() {
    for (const auto& p : m_partes)
        p->entradaLiberada();
}

// True when the entry form needs a reader but what is on the scale did not come from one. Both
// decide functions use it to withhold PesoPronto.
bool Estacao::semLeitura() const {
    const int forma = m_vista->entrada().formaEntrada;
    return (forma == Leitor || forma == LeitorEBalanca) && !m_naBalanca.lida();
}

void Estacao::setPesagemAberta(bool aberta) {
    muda(m_pesagemAberta, aberta);
}

void Estacao::setAberturaHabilitada(bool habilitada) {
    muda(m_aberturaHabilitada, habilitada);
}

void Estacao::setConfirmaHabilitado(bool habilitado) {
    muda(m_confirmaHabilitado, habilitado);
}

void Estacao::bloqueia() {
    muda(m_bloqueada, true);
}

// ---------------------------------------------------------------------------
// Weight capture
// ---------------------------------------------------------------------------

Leitura Estacao::leGenerica(const QString& text, const TarasNaTela& taras) {
    // This blocks the calling thread for the configured wait. The clamp to 0 matters because a
    // negative value cast to unsigned would become an enormous sleep.
    QThread::msleep(
        static_cast<unsigned long>(std::max(m_balancas->parametroPeriferico.TempoEspera, 0)));
    m_parser->processarString(text);
    Leitura l;
    l.bruto = static_cast<double>(m_parser->Peso());
    l.estavel = m_parser->PesoEstavel();
    // No figuras are set on this path, and decideGenerica() recognises an idle reading by that
    // absence. The recipient tare is left out here: with gross 50 and tares of 3, 2 and 1, the net
    // is 44 whatever the recipient weighs.
    if (!m_state.Pesando) {
        // TCP text while not weighing: nothing is shown; it only notices that
        // the scale was emptied, so the first weighing after the start is a
        // new one.
        l.liquido = l.bruto - (taras.carretilha + taras.gancheira + taras.balancim);
        l.estavel = false;
        return l;
    }
    // A settled weight is netted against the total tare on display, a moving one against the
    // separate tares plus the recipient tare. Colour follows the net when settled (red if
    // negative) and the gross against the minimum when moving.
    if (l.estavel) {
        l.liquido = l.bruto - taras.totalExibida;
        l.figuras = Figuras{l.bruto, l.liquido, l.liquido < 0 ? CorPeso::Vermelho : CorPeso::Verde};
    } else {
        const double t = taras.carretilha + taras.gancheira + m_state.vTaraTotalRecipiente;
        l.liquido = l.bruto - (taras.balancim + t);
        l.figuras =
            Figuras{l.bruto, l.liquido,
                    l.bruto >= m_state.PesoMinimoBalanca ? CorPeso::Amarelo : CorPeso::Vermelho};
    }
    return l;
}

// Nova_Pesagem is the latch that allows a weight to be taken. This function only raises it, on a
// moving or idle reading near empty, and never lowers it. The fixed limit of 1 keeps re-arming
// possible with a minimum of 0: a net of 0.8 still counts as emptied.
Desfecho Estacao::decideGenerica(const Leitura& l) {
    if (!m_state.Pesando && !l.figuras) {
        if (!m_state.Nova_Pesagem && l.liquido <= m_state.PesoMinimoBalanca)
            m_state.Nova_Pesagem = true;
        return Desfecho::Nada;
    }
    if (l.estavel) {
        if (l.bruto <= 0)
            return Desfecho::Nada; // the figures as they are
        // Kept even when the weight is not ready, so Peso_Gravar follows the latest settled net
        // weight. PesoPronto additionally needs the latch raised, a positive net, a reading where
        // the form requires one, and no entry in progress.
        m_state.Peso_Gravar = l.liquido;
        if (!m_state.Nova_Pesagem || l.liquido <= 0 || semLeitura() || entradaOcupada())
            return Desfecho::BotaoPadrao;
        return Desfecho::PesoPronto;
    }
    // The scale was emptied (or nearly): the next settled weight is a new
    // weighing.
    if (!m_state.Nova_Pesagem && (l.liquido <= 1 || l.liquido <= m_state.PesoMinimoBalanca))
        m_state.Nova_Pesagem = true;
    return Desfecho::BotaoPadrao;
}

Leitura Estacao::leFixa(const QString& text, const TarasNaTela& taras) {
    Leitura l;
    if (!m_state.Pesando) {
        l.usavel = false;
        return l;
    }

    // The frame markers are configured as character codes, not as text, hence the conversion
    // through int.
    const QChar inicio(m_context.parametroBalanca(u"INICIO_STRING").toInt());
    const QChar fim(m_context.parametroBalanca(u"FIM_STRING").toInt());
    const int posEstab = m_context.parametroBalanca(u"POSICOES_ESTAB").toInt();
    const int posPeso = m_context.parametroBalanca(u"POSICOES_PESO").toInt();
    const int tamanho = m_context.parametroBalanca(u"TAMANHO_STRING").toInt();
    const QString modelo = m_context.parametroBalanca(u"BALANCA").toString().trimmed().toUpper();
    const QString estavel = m_context.parametroBalanca(u"CARACTER_ESTAB").toString().left(1);
    const double divisor = std::pow(10.0, m_context.numero_decimais());

    QString linha = text;
    // Positions are 1-based from here on, so 0 means the marker was not found. Except for
    // DIGITRON, a missing start makes the frame unusable, as does an end that does not come after
    // the start.
    const int i = static_cast<int>(linha.indexOf(inicio)) + 1;
    const int f = static_cast<int>(linha.indexOf(fim)) + 1;
    const bool digitron = modelo == u"DIGITRON";
    // A DIGITRON frame may lose its start character; the end one is enough.
    if (!(i < f && (digitron || caractere(linha, i) == QString(inicio)))) {
        l.usavel = false; // nothing happens
        return l;
    }

    QString k;
    if (modelo == u"TOLEDO") {
        // Offsets count from the start marker. With i = 1, the stability character is the 3rd and
        // the weight is read from the 5th to the 10th, because only six characters of the cut text
        // are used below.
        k = caractere(linha, i + 2);
        linha = trecho(linha, i + 4, f - i - 2);
    } else if (modelo == u"LIDER") {
        linha = ultimoPar(linha, inicio, fim);
        // The stability character closes the frame and the weight is what precedes it: "12,5S"
        // gives k = "S" and, after the comma is replaced, "12.5".
        k = linha.right(1);
    } else if (digitron) {
        // Must be read before the cut: POSICOES_ESTAB counts from the beginning of the received
        // text, whereas POSICOES_PESO counts from the start marker. If that marker was lost, i is
        // 0 and trecho() begins at the first character.
        k = caractere(linha, posEstab);
        linha = trecho(linha, i, f - 1);
    }

    QString w;
    if (modelo == u"TOLEDO") {
        w = linha.left(6);
    } else if (modelo == u"LIDER") {
        const qsizetype at = k.isEmpty() ? -1 : linha.indexOf(k);
        w = at < 0 ? QString() : linha.left(at);
        w = w.replace(u',', u'.').trimmed();
    } else if (digitron) {
        w = soDigitos(trecho(linha, posPeso, tamanho).trimmed());
    }

    double lido = 0;
    // A model other than the three above leaves w empty, so it yields no weight and valor becomes
    // 0.
    l.temPeso = numero(w, lido);
    l.estavel = k == estavel;
    l.valor = l.temPeso ? lido / divisor : 0;
    if (l.temPeso) {
        // With two decimals configured the divisor is 100, so "001250" reads as 12.5. The
        // displayed net subtracts the separate tares, while liquido below uses the displayed
        // total.
        const double g = lido / divisor;
        const double n =
            g
            - (taras.balancim + taras.carretilha + taras.gancheira + m_state.vTaraTotalRecipiente);
        l.bruto = g;
        CorPeso cor = CorPeso::Vermelho;
        if (g >= m_state.PesoMinimoBalanca)
            cor = l.estavel ? CorPeso::Verde : CorPeso::Amarelo;
        l.figuras = Figuras{g, n, cor};
    }
    // The settled weight against the displayed total tare.
    l.liquido = l.valor - taras.totalExibida;
    return l;
}

// Unlike decideGenerica(), which trusts the parser's stability flag alone, this one also wants two
// settled weights to agree. Any movement discards the pair collected so far.
Desfecho Estacao::decideFixa(const Leitura& l) {
    if (!m_state.Pesando || !l.usavel)
        return Desfecho::Nada;
    if (!l.estavel) {
        // Moving: every unstable reading re-arms the automatic confirmation.
        resetaDetectorPar();
        m_state.Nova_Pesagem = true;
        return Desfecho::BotaoPadrao;
    }
    // Settled. Below 1 kg (or nothing readable) counts as an empty scale.
    Desfecho desfecho = Desfecho::Nada;
    if (l.valor < 1) {
        resetaDetectorPar();
        m_state.Nova_Pesagem = true;
        desfecho = Desfecho::BotaoPadrao;
    }
    // A weight between 0 and 1 continues past this point but cannot become ready: the reset just
    // above left nPeso2 at 2.0, which 0.5 in nPeso1 does not match.
    if (l.valor <= 0)
        return desfecho;

    m_state.Peso_Gravar = l.liquido;
    // The last two settled weights, taken alternately: the weight is taken
    // when two of them agree.
    if (++m_state.contador == 1) {
        m_state.nPeso1 = l.valor;
    } else if (m_state.contador == 2) {
        m_state.nPeso2 = l.valor;
        m_state.contador = 0;
    }
    // While Nova_Pesagem stays true, every further agreeing reading returns PesoPronto again,
    // because nothing here lowers the latch.
    if (m_state.Nova_Pesagem && l.liquido > 0 && m_state.nPeso1 > 0
        && m_state.nPeso1 == m_state.nPeso2 && !semLeitura() && !entradaOcupada())
        return Desfecho::PesoPronto;
    return Desfecho::BotaoPadrao;
}

void Estacao::resetaDetectorPar() {
    // Distinct values, so that no two compare equal.
    m_state.contador = 0;
    m_state.nPeso1 = 1.0;
    m_state.nPeso2 = 2.0;
    m_state.nPeso3 = 3.0;
}

} // namespace desossa::production::station
