/*
 * Supplies the operator's steps one at a time, as JSON objects whose "acao" names the action,
 * drawn from a seeded generator or read back from a log. The random source first offers the next
 * step of its current plan and otherwise draws one that suits what is on screen; naEstacao()
 * starts new plans, and boxes reported through pesou() return as codes for later steps. The
 * recorded source matches a step's "ctx" with the present place, and leaves windows or drops steps
 * until they agree. The random draws share one generator, so an added or removed draw changes the
 * rest of a seed's run.
 */
#include "Fonte.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace desossa::plant {

namespace {

// The station's keys and what else a keyboard has, with their weights.
struct Tecla {
    const char* tecla;
    const char* mods;
    double peso;
};
// Weights count against their own sum, here 32.6, so F5 with 9 comes in about 28 of 100 key steps.
// A key with another modifier is an entry of its own.
constexpr Tecla kTeclasDaEstacao[] = {
    {"F5", "", 9},       {"Return", "", 5},        {"Tab", "", 3},
    {"F1", "", 5},       {"F10", "", 1.5},         {"F10", "alt", 2},
    {"F2", "", 0.5},     {"F3", "", 0.5},          {"F4", "", 0.5},
    {"F6", "", 0.5},     {"F7", "", 0.8},          {"F8", "", 0.8},
    {"F9", "", 0.5},     {"F11", "", 0.5},         {"F12", "", 1},
    {"Escape", "", 0.4}, {"E", "ctrl+shift", 0.5}, {"F12", "alt", 0.2},
    {"F2", "ctrl", 0.2}, {"F3", "ctrl", 0.2},
};
constexpr const char* kTeclasDeJanela[] = {"F1", "F2",  "F3",  "F4",     "F5",  "F6",
                                           "F8", "F10", "F12", "Return", "Tab", "Escape"};

// Windows that set up the station's devices and ports: looked at and left,
// so the operator's scale and reader stay the station's.
bool janelaDeAjuste(const QString& classe) {
    // naJanela() answers these classes with "fecha" on any step it takes in them.
    return classe == u"TF_ConfiguraPortaSerial" || classe == u"TF_PortaImpressao"
           || classe == u"TF_PesagemQuarteioImpressora"
           || classe.startsWith(u"TF_ImpressaoEtiquetaInternaGRF");
}

// The index of an item drawn by its weight (items of weight 0 never).
qsizetype sorteia(QRandomGenerator& sorte, const QList<double>& pesos) {
    // One draw walks down the weights. With {2, 0, 3} the total is 5; a draw of 2.5 passes the
    // first item, leaving 0.5, skips the second and falls in the third.
    double total = 0;
    for (double p : pesos)
        total += p;
    double r = sorte.generateDouble() * total;
    qsizetype ultimo = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        // Skipping also keeps ultimo off an item of weight 0.
        if (pesos[i] <= 0)
            continue;
        if (r < pesos[i])
            return i;
        r -= pesos[i];
        ultimo = i;
    }
    // Rounding in the subtractions can leave r just past the last weight; the last item with a
    // weight then takes it. The list must not be empty, since 0 is returned even when nothing was
    // eligible.
    return ultimo;
}

QJsonObject passo(const char* acao, QJsonObject valores = {}) {
    valores.insert(QStringLiteral("acao"), QLatin1String(acao));
    return valores;
}

} // namespace

// A window's name carries its class, so a logged step fits only a window of the same class, while
// a plan may say plain "janela" for whichever is up.
QString Contexto::nome() const {
    switch (tipo) {
    case Tipo::Abertura:
        return QStringLiteral("abertura");
    case Tipo::Estacao:
        return QStringLiteral("estacao");
    case Tipo::Janela:
        return QStringLiteral("janela:") + janela;
    case Tipo::Mensagem:
        return QStringLiteral("mensagem");
    }
    return {};
}

FonteAleatoria::FonteAleatoria(quint32 semente, Codigos codigos,
                               QList<QPair<qlonglong, int>> ordens, int pausa, bool faltas)
    : m_sorte(semente)
    , m_codigos(std::move(codigos))
    , m_ordens(std::move(ordens))
    , m_pausa(pausa)
    , m_faltas(faltas) {
    // umCodigo() falls back on this list when the one it picked is empty, so it must hold
    // something.
    if (m_codigos.lixo.isEmpty())
        m_codigos.lixo << QStringLiteral("99999999999");
    // Without a list of free boxes, the plans and umCodigo() draw from the known boxes instead.
    if (m_codigos.livres.isEmpty())
        m_codigos.livres = m_codigos.caixas;
}

// Only codes that start with a digit are kept, which leaves out hook racks, pallets, lots and
// carcass labels. A code already held keeps its place.
void FonteAleatoria::pesou(const QStringList& codigos) {
    for (const QString& c : codigos)
        if (!c.isEmpty() && c.at(0).isDigit() && !m_pesadas.contains(c))
            m_pesadas << c;
    // The oldest go first, so reversals and returns draw on the latest 40 boxes.
    while (m_pesadas.size() > 40)
        m_pesadas.removeFirst();
}

std::optional<QJsonObject> FonteAleatoria::proximo(const Contexto& c) {
    // The plan goes first everywhere but at the opening, where naAbertura() throws it away.
    if (c.tipo != Contexto::Tipo::Abertura)
        if (std::optional<QJsonObject> p = doPlano(c))
            return p;
    switch (c.tipo) {
    case Contexto::Tipo::Abertura:
        return naAbertura();
    case Contexto::Tipo::Estacao:
        return naEstacao();
    case Contexto::Tipo::Janela:
        return naJanela(c);
    case Contexto::Tipo::Mensagem:
        return naMensagem(c);
    }
    return std::nullopt;
}

// The next step of the plan where it belongs; now and then something else
// first. A plan whose window did not open is given up.
std::optional<QJsonObject> FonteAleatoria::doPlano(const Contexto& c) {
    // One time in five the plan waits while a random step goes ahead of it. With no plan nothing
    // is drawn here.
    if (m_plano.empty() || chance(0.2))
        return std::nullopt;
    const QString onde = m_plano.front().value(QStringLiteral("ctx")).toString();
    const bool aqui = onde == c.nome() || (onde == u"janela" && c.tipo == Contexto::Tipo::Janela);
    if (!aqui) {
        // Back at the station with a window's or message's step still in front means that it never
        // came up, or is already gone. In another window or a message the plan is kept and waits.
        if (c.tipo == Contexto::Tipo::Estacao)
            m_plano.clear();
        return std::nullopt;
    }
    QJsonObject p = m_plano.front();
    m_plano.pop_front();
    // The place served only to match the step; it is no part of the action.
    p.remove(QStringLiteral("ctx"));
    if (c.tipo == Contexto::Tipo::Estacao)
        p.insert(QStringLiteral("pausa"), pausa());
    return p;
}

// The operator's time before the next station step.
int FonteAleatoria::pausa() {
    // With m_pausa 150 this is 75 plus 0 to 150, so 75 to 225 ms. The 1 added to the bound lets
    // the top value come up, and max() keeps the range valid for a pause of 0.
    return m_pausa / 2 + int(m_sorte.bounded(quint32(std::max(1, m_pausa)) + 1));
}

QJsonObject FonteAleatoria::naAbertura() {
    // The list must hold at least one order. The order and its line are remembered because they
    // steer the plans, codes and weights until the next opening.
    const auto& [ordem, linha] = um(m_ordens);
    m_linha = linha;
    m_ordem = ordem;
    m_plano.clear();
    return passo("abre", {{QStringLiteral("ordem"), ordem}, {QStringLiteral("linha"), linha}});
}

// What an operator sets out to do on this order, step by step.
void FonteAleatoria::planeja() {
    // Tags a step with the place it belongs to, which doPlano() compares before handing it out. A
    // plan must begin with a station step, since naEstacao() asks for its first one straight away.
    const auto na = [](const char* ctx, QJsonObject p) {
        p.insert(QStringLiteral("ctx"), QLatin1String(ctx));
        return p;
    };
    const auto tecla = [&](const char* ctx, const char* t, const char* mods = "") {
        return na(ctx, passo("tecla", {{QStringLiteral("tecla"), QLatin1String(t)},
                                       {QStringLiteral("mods"), QLatin1String(mods)}}));
    };
    const auto modo = [&](int m) {
        return na("estacao", passo("modo", {{QStringLiteral("valor"), m}}));
    };
    // A planned weight is drawn from the order's own range, never one of the odd texts, so that
    // the task can go through.
    const auto peso = [&] {
        return na("estacao",
                  passo("digita", {{QStringLiteral("alvo"), QStringLiteral("Edit2")},
                                   {QStringLiteral("texto"), umPeso(false)},
                                   {QStringLiteral("fim"),
                                    chance(0.5) ? QStringLiteral("Return") : QString()}}));
    };
    const auto marca = [&](const char* alvo, bool estado) {
        return na("estacao", passo("marca", {{QStringLiteral("alvo"), QLatin1String(alvo)},
                                             {QStringLiteral("estado"), estado}}));
    };
    const auto marcaManual = [&] {
        return marca("ChkPesagemManual", true);
    };
    // Six in ten come through the serial reader, the others as "cunha". An empty code leaves the
    // choice to umCodigo().
    const auto rotulo = [&](const QString& codigo) {
        return na("estacao",
                  codigo.isEmpty() ? this->codigo(chance(0.6)) : this->codigo(chance(0.6), codigo));
    };
    // Orders of carcass pieces are mostly worked by their labels.
    double r = m_sorte.generateDouble();
    // Squeezes r into 0.93 to 1, the two carcass plans: 0.2 becomes 0.944, the hook rack, and 0.5
    // becomes 0.965, the single label.
    if ((m_ordem == 1011 || m_ordem == 1021) && chance(0.7))
        r = 0.93 + r * 0.07;
    if (m_linha == 2) {
        // A part of the grouped lot weighed by hand.
        m_plano = {modo(3), marcaManual(),
                   rotulo(um(m_codigos.lotes.isEmpty() ? m_codigos.lixo : m_codigos.lotes)), peso(),
                   tecla("estacao", "F5")};
    } else if (m_linha == 3) {
        // A tendal pallet loaded and weighed (the demo's is P2).
        m_plano = {modo(3), marcaManual(),
                   rotulo(chance(0.6) ? QStringLiteral("P2") : um(m_codigos.conteiners)), peso(),
                   tecla("estacao", "F5")};
    } else if (r < 0.22) {
        // Order 1012 gets a code from the free boxes; for other orders umCodigo() chooses.
        m_plano = {modo(2), rotulo(m_ordem == 1012 ? um(m_codigos.livres) : QString())};
    } else if (r < 0.42) {
        m_plano = {modo(3), tecla("estacao", "F1"),
                   rotulo(m_ordem == 1012 ? um(m_codigos.livres) : QString()),
                   na("estacao", balanca(QStringLiteral("peca"))), tecla("estacao", "F5")};
    } else if (r < 0.55) {
        m_plano = {modo(chance(0.5) ? 1 : 0), peso(), tecla("estacao", "F5")};
        // Mode 0 needs the manual box ticked before the weight is typed, so the tick goes in
        // second: mode, tick, weight, F5.
        if (m_plano.front().value(QStringLiteral("valor")).toInt() == 0)
            m_plano.insert(m_plano.begin() + 1, marcaManual());
    } else if (r < 0.65) {
        // The piece is put on and taken off with no F5 in between, unlike the other plans that use
        // the scale.
        m_plano = {modo(0), tecla("estacao", "F1"), na("estacao", balanca(QStringLiteral("peca"))),
                   na("estacao", balanca(QStringLiteral("vazia")))};
    } else if (r < 0.72) {
        // A hook rack or a pallet, as often.
        QStringList doTipo;
        // The kind is drawn before the code, so a longer list of one kind does not favour it. If
        // the plant has none of that kind, any container serves.
        const QChar tipo = chance(0.5) ? u'G' : u'P';
        for (const QString& c : std::as_const(m_codigos.conteiners))
            if (c.startsWith(tipo))
                doTipo << c;
        m_plano = {modo(2), rotulo(um(doTipo.isEmpty() ? m_codigos.conteiners : doTipo))};
    } else if (r < 0.80 && !m_pesadas.isEmpty()) {
        // A box this station weighed, reversed by its label.
        m_plano = {
            tecla("estacao", "F10", "alt"),
            na("janela", passo("digita", {{QStringLiteral("alvo"), QStringLiteral("edtEtiqueta")},
                                          {QStringLiteral("texto"), um(m_pesadas)},
                                          {QStringLiteral("fim"), QStringLiteral("Return")}})),
            tecla("janela", "F5")};
    } else if (r < 0.86) {
        // The last weighing reversed.
        m_plano = {tecla("estacao", "F10"),
                   na("mensagem", passo("responde", {{QStringLiteral("botao"), 0x04}}))};
    } else if (r < 0.93 && !m_pesadas.isEmpty()) {
        // Part of a weighed box returned on the scale.
        m_plano = {
            na("estacao", passo("clica", {{QStringLiteral("alvo"),
                                           QStringLiteral("btnRetornarMateriaPrima")}})),
            tecla("janela", "F1"),
            na("janela", passo("digita", {{QStringLiteral("alvo"), QStringLiteral("edtManualID")},
                                          {QStringLiteral("texto"), um(m_pesadas)},
                                          {QStringLiteral("fim"), QStringLiteral("Return")}})),
            na("janela",
               passo("balanca", {{QStringLiteral("tipo"), QStringLiteral("peca")},
                                 {QStringLiteral("peso"), 2 + m_sorte.bounded(8000) / 1000.0}})),
            tecla("janela", "F5"),
            tecla("janela", "Escape")};
    } else if (r < 0.96 && !m_codigos.carcacas.isEmpty()) {
        // A hook rack of carcass pieces: its labels collected one by one on
        // their window, then the rack on the scale.
        const int pecas = 2 + int(m_sorte.bounded(2));
        // The spin box is given the number of pieces, 2 or 3, and the first label is read at the
        // station itself.
        m_plano = {
            modo(3), marca("cbGancheira", true),
            na("estacao", passo("gira", {{QStringLiteral("alvo"), QStringLiteral("SpinGancheira")},
                                         {QStringLiteral("valor"), pecas}})),
            tecla("estacao", "F1"), rotulo(um(m_codigos.carcacas))};
        // The loop starts at 1 because of that first label. Each further one is left out 15 times
        // in 100, so the rack may be closed with fewer labels than announced.
        for (int i = 1; i < pecas; ++i)
            if (chance(0.85))
                m_plano.push_back(na("janela", codigo(true, um(m_codigos.carcacas))));
        // One time in five the collection is abandoned with Escape, yet the piece and F5 still
        // follow.
        m_plano.push_back(tecla("janela", chance(0.8) ? "Return" : "Escape"));
        m_plano.push_back(na("estacao", balanca(QStringLiteral("peca"))));
        m_plano.push_back(tecla("estacao", "F5"));
    } else {
        // A carcass label on the scale.
        m_plano = {modo(3),
                   marca("cbGancheira", false),
                   tecla("estacao", "F1"),
                   rotulo(um(m_codigos.carcacas)),
                   na("estacao", balanca(QStringLiteral("peca"))),
                   tecla("estacao", "F5")};
    }
}

QJsonObject FonteAleatoria::naEstacao() {
    // doPlano() may still hold back the new plan's first step; the draw below then supplies this
    // step and the plan stays for later.
    if (m_plano.empty() && chance(0.35)) {
        planeja();
        if (std::optional<QJsonObject> p = doPlano(Contexto(Contexto::Tipo::Estacao)))
            return *p;
    }
    // The step is built by a function so that only the chosen entry runs and draws; building them
    // all would use up numbers for steps nobody takes.
    struct Escolha {
        double peso;
        std::function<QJsonObject()> faz;
    };
    const auto tecla = [this] {
        QList<double> pesos;
        for (const Tecla& t : kTeclasDaEstacao)
            pesos << t.peso;
        const Tecla& t = kTeclasDaEstacao[sorteia(m_sorte, pesos)];
        return passo("tecla", {{QStringLiteral("tecla"), QLatin1String(t.tecla)},
                               {QStringLiteral("mods"), QLatin1String(t.mods)}});
    };
    const auto digita = [this](const char* alvo, const QString& texto) {
        // Return is listed twice: half the texts end with it, a quarter with Tab and a quarter
        // with nothing.
        const char* fins[] = {"Return", "Return", "Tab", ""};
        return passo("digita", {{QStringLiteral("alvo"), QLatin1String(alvo)},
                                {QStringLiteral("texto"), texto},
                                {QStringLiteral("fim"), QLatin1String(fins[m_sorte.bounded(4)])}});
    };
    // The weights add up to 104.3, or 104.9 with connection cuts, so a key, at 40, is about 38
    // steps in 100.
    const QList<Escolha> escolhas = {
        {18,
         [&] {
             return codigo(chance(0.6));
         }},
        {9,
         [&] {
             return digita("Edit2", umPeso());
         }},
        {40, tecla},
        {14,
         [&] {
             return balanca();
         }},
        {4,
         [&] {
             return passo("modo", {{QStringLiteral("valor"), int(m_sorte.bounded(4))}});
         }},
        {4,
         [&] {
             // The manual box is listed twice and so comes up two times in five. No "estado" is
             // given, whereas a plan names the state it needs.
             const char* caixas[] = {"ChkPesagemManual", "ChkPesagemManual", "CheckBox2",
                                     "CheckBox1", "cbGancheira"};
             return passo("marca",
                          {{QStringLiteral("alvo"), QLatin1String(caixas[m_sorte.bounded(5)])}});
         }},
        {1,
         [&] {
             return passo("gira", {{QStringLiteral("alvo"), QStringLiteral("SpinGancheira")},
                                   {QStringLiteral("valor"), int(m_sorte.bounded(5))}});
         }},
        {1.5,
         [&] {
             // The last value does not fit a 32-bit integer.
             const char* q[] = {"1", "2", "3", "0", "99999999999"};
             return digita("nEdtQtdManual", QLatin1String(q[m_sorte.bounded(5)]));
         }},
        {2,
         [&] {
             // The bound repeats the list's length by hand, as for the quantities above and the
             // list below; it must change along with the entries.
             const char* p[] = {"1010", "1010", "1001", "2001", "2003", "1000", "9999", ""};
             return digita("Edit3", QLatin1String(p[m_sorte.bounded(8)]));
         }},
        {1.5,
         [&] {
             const char* l[] = {"101", "101", "102", "201", "999", ""};
             return digita("Edit4", QLatin1String(l[m_sorte.bounded(6)]));
         }},
        {2.5,
         [&] {
             // The order, species, typification, quality, address, container
             // or scale chosen at any moment.
             const char* listas[] = {"cmbOrdemProducao",  "DBLookupComboBox1",
                                     "DBLookupComboBox2", "DBLookupComboBox3",
                                     "DBLookupComboBox4", "cmbRecipienteIndustrial",
                                     "cmbBalanca"};
             return passo("escolhe",
                          {{QStringLiteral("alvo"),
                            QLatin1String(listas[m_sorte.bounded(quint32(std::size(listas)))])},
                           {QStringLiteral("valor"), int(m_sorte.bounded(6))}});
         }},
        {2,
         [&] {
             // Any field of the station: the tares, the rods, the number.
             return passo("digita",
                          {{QStringLiteral("alvo"), QStringLiteral("*edit")},
                           {QStringLiteral("indice"), int(m_sorte.bounded(12))},
                           {QStringLiteral("texto"), umPeso()},
                           {QStringLiteral("fim"),
                            chance(0.5) ? QStringLiteral("Tab") : QStringLiteral("Return")}});
         }},
        {2,
         [&] {
             return passo("clica", {{QStringLiteral("alvo"), QStringLiteral("*")},
                                    {QStringLiteral("indice"), int(m_sorte.bounded(40))}});
         }},
        {0.8,
         [&] {
             return passo("clica", {{QStringLiteral("alvo"), QStringLiteral("B_Sair")}});
         }},
        {2,
         [&] {
             return passo("espera", {{QStringLiteral("ms"), 100 + int(m_sorte.bounded(900))}});
         }},
        {m_faltas ? 0.6 : 0.0,
         [&] {
             // Without m_faltas the weight is 0 and sorteia() never lands here. Seven cuts in ten
             // wait for a commit, the others come at once.
             return passo("corta",
                          {{QStringLiteral("quando"),
                            chance(0.7) ? QStringLiteral("commit") : QStringLiteral("agora")}});
         }},
    };
    QList<double> pesos;
    for (const Escolha& e : escolhas)
        pesos << e.peso;
    QJsonObject p = escolhas[sorteia(m_sorte, pesos)].faz();
    p.insert(QStringLiteral("pausa"), pausa());
    return p;
}

QJsonObject FonteAleatoria::naJanela(const Contexto& c) {
    // Beside the station, the operator goes on at the station as often.
    if (c.solta && chance(0.5))
        return passo("volta");
    // Drawn on the window's first step: the operator stays for 2 to 11 steps before trying to
    // leave.
    if (c.passosNaJanela == 0)
        m_limiteJanela = 2 + int(m_sorte.bounded(10));
    // Past the limit the window is closed, and the limit moves on in case it stays up: closing at
    // step 5 sets it between 7 and 12, so the next attempt comes after some other steps.
    if (janelaDeAjuste(c.janela) || c.passosNaJanela >= m_limiteJanela) {
        // A window that will not close yet gets a few more tries first.
        m_limiteJanela = c.passosNaJanela + 2 + int(m_sorte.bounded(6));
        return passo("fecha");
    }
    // Out of 100 steps: 10 pick from a list or a row, 15 type, 15 click, 25 press a key, 3 wait
    // long, 12 use the scale, 8 read a code and 12 wait briefly.
    const double r = m_sorte.generateDouble();
    // The two actions share one set of fields, so the drawn object can carry values that only the
    // other one has a use for.
    if (r < 0.10)
        return passo(chance(0.5) ? "escolhe" : "linha",
                     {{QStringLiteral("alvo"), QStringLiteral("*")},
                      {QStringLiteral("indice"), int(m_sorte.bounded(4))},
                      {QStringLiteral("valor"), int(m_sorte.bounded(8))},
                      {QStringLiteral("linha"), int(m_sorte.bounded(8))},
                      {QStringLiteral("duplo"), chance(0.3)}});
    if (r < 0.25) {
        // With weighed boxes at hand this gives one of them 30 times in 100, another code 42 and a
        // weight 28.
        const QString texto = chance(0.3) && !m_pesadas.isEmpty() ? um(m_pesadas)
                              : chance(0.6)                       ? umCodigo()
                                                                  : umPeso();
        return passo("digita", {{QStringLiteral("alvo"), QStringLiteral("*edit")},
                                {QStringLiteral("indice"), int(m_sorte.bounded(4))},
                                {QStringLiteral("texto"), texto},
                                {QStringLiteral("fim"), QStringLiteral("Return")}});
    }
    if (r < 0.40)
        return passo("clica", {{QStringLiteral("alvo"), QStringLiteral("*")},
                               {QStringLiteral("indice"), int(m_sorte.bounded(16))}});
    if (r < 0.65) {
        // The blanks make four of seven keys plain.
        const char* mods[] = {"", "", "", "", "ctrl", "alt", "shift"};
        return passo(
            "tecla",
            {{QStringLiteral("tecla"),
              QLatin1String(kTeclasDeJanela[m_sorte.bounded(quint32(std::size(kTeclasDeJanela)))])},
             {QStringLiteral("mods"),
              QLatin1String(mods[m_sorte.bounded(quint32(std::size(mods)))])}});
    }
    // A screen left open while the other stations work.
    if (r < 0.68)
        return passo("espera", {{QStringLiteral("ms"), 1000 + int(m_sorte.bounded(4000))}});
    // The scale and the reader are not held up by an open window, so they go on feeding the
    // station here and under a message.
    if (r < 0.80)
        return balanca();
    if (r < 0.88)
        return codigo(true);
    return passo("espera", {{QStringLiteral("ms"), 50 + int(m_sorte.bounded(500))}});
}

// About 72 steps in 100 answer the message; the others leave it up while a piece, a code or time
// passes.
QJsonObject FonteAleatoria::naMensagem(const Contexto& c) {
    const double r = m_sorte.generateDouble();
    if (r < 0.15)
        return balanca();
    if (r < 0.20)
        return codigo(true);
    if (r < 0.28)
        return passo("espera", {{QStringLiteral("ms"), 50 + int(m_sorte.bounded(600))}});
    // Mostly the default; any button shown otherwise.
    QList<int> botoes;
    // c.botoes is a bit mask, and only buttons whose bit is set can be drawn.
    for (int b : {0x01, 0x02, 0x04, 0x08})
        if (c.botoes & b)
            botoes << b;
    // The default may also come out of the draw: with two buttons shown it gets 60 plus 20 answers
    // in 100. It is the answer too when none of the four bits is set.
    const int botao = botoes.isEmpty() || chance(0.6) ? c.padrao : um(botoes);
    return passo("responde", {{QStringLiteral("botao"), botao}});
}

// A code as a reader delivers it, now and then with the noise real readers
// make.
QJsonObject FonteAleatoria::codigo(bool serial, const QString& texto) {
    // "balanca": the scale settles while the code is being read.
    const char* ruidos[] = {"",    "",        "",     "",   "",      "",        "",      "",
                            "nul", "espacos", "crlf", "lf", "dobro", "partido", "outro", "balanca"};
    // Eight of the sixteen entries are blank, so half the readings are clean and each kind of
    // noise comes once in sixteen.
    QJsonObject p = passo(serial ? "leitor" : "cunha",
                          {{QStringLiteral("codigo"), texto.isEmpty() ? umCodigo() : texto},
                           {QStringLiteral("ruido"),
                            QLatin1String(ruidos[m_sorte.bounded(quint32(std::size(ruidos)))])}});
    // These two noises need more data: a second code to go with the first, or the weight that
    // settles meanwhile.
    if (p.value(QStringLiteral("ruido")).toString() == u"outro")
        p.insert(QStringLiteral("segundo"), umCodigo());
    if (p.value(QStringLiteral("ruido")).toString() == u"balanca")
        p.insert(QStringLiteral("peso"), pesoDaOrdem());
    return p;
}

// The codes of the line the station works on, mostly; anything now and then.
QString FonteAleatoria::umCodigo() {
    // Pointers let a list appear twice to double its share without copying it.
    QList<const QStringList*> daLinha;
    switch (m_linha) {
    case 1:
        // The free boxes hold two of the five places.
        daLinha = {&m_codigos.livres, &m_codigos.livres, &m_codigos.caixas, &m_codigos.conteiners,
                   &m_codigos.carcacas};
        // A box already weighed is read again now and then, to see it handled a second time.
        if (!m_pesadas.isEmpty() && chance(0.15))
            return um(m_pesadas);
        break;
    case 2:
        daLinha = {&m_codigos.lotes};
        break;
    case 3:
        daLinha = {&m_codigos.conteiners, &m_codigos.carcacas};
        break;
    default:
        daLinha = {&m_codigos.carcacas, &m_codigos.caixas};
        break;
    }
    // Any list at all, with the junk codes, whatever the line.
    if (chance(0.15))
        daLinha = {&m_codigos.caixas, &m_codigos.conteiners, &m_codigos.lotes, &m_codigos.carcacas,
                   &m_codigos.lixo};
    // The list is drawn first and the code within it second, so a code from a short list comes up
    // more often than one from a long list.
    const QStringList* lista = um(daLinha);
    if (lista->isEmpty())
        lista = &m_codigos.lixo;
    return um(*lista);
}

// What the order's pieces weigh, as the plant's limits allow them.
double FonteAleatoria::pesoDaOrdem() {
    // The range for orders not named below.
    double minimo = 16, maximo = 34;
    switch (m_ordem) {
    case 1011:
        minimo = 62, maximo = 130;
        break;
    case 1021:
        minimo = 40, maximo = 60;
        break;
    case 2011:
    case 2013:
        minimo = 1, maximo = 15;
        break;
    case 3011:
        minimo = 300, maximo = 560;
        break;
    default:
        break;
    }
    // Drawn in thousandths, with the top left out: order 1011 spans 68000 of them, giving 62.000
    // to 129.999.
    return minimo + m_sorte.bounded(int((maximo - minimo) * 1000)) / 1000.0;
}

QString FonteAleatoria::umPeso(bool estranho) {
    // QString::number() writes a decimal point whatever the locale; the comma comes only from the
    // odd texts.
    if (!estranho || chance(0.75))
        return QString::number(pesoDaOrdem(), 'f', 3);
    // Texts that strain the parsing and the limits: zero, a negative, a comma, a number beyond 64
    // bits, nothing, a fourth decimal, an exponent. 500 is beyond most orders' range but within
    // that of order 3011.
    const QStringList estranhos = {QStringLiteral("0"),
                                   QStringLiteral("-3"),
                                   QStringLiteral("24,5"),
                                   QStringLiteral("99999999999999999999"),
                                   QString(),
                                   QStringLiteral("12.3456"),
                                   QStringLiteral("1e3"),
                                   QStringLiteral("500")};
    return um(estranhos);
}

QJsonObject FonteAleatoria::balanca(const QString& tipo) {
    // Drawn even when the caller names the type, so both uses take the same numbers from the
    // generator. Of 100 free draws 50 are a piece, 25 an empty scale, 12 oscila, 7 partida and 6
    // lixo.
    const double r = m_sorte.generateDouble();
    const char* sorteado = r < 0.5    ? "peca"
                           : r < 0.75 ? "vazia"
                           : r < 0.87 ? "oscila"
                           : r < 0.94 ? "partida"
                                      : "lixo";
    return passo("balanca",
                 {{QStringLiteral("tipo"), tipo.isEmpty() ? QLatin1String(sorteado) : tipo},
                  {QStringLiteral("peso"), pesoDaOrdem()}});
}

FonteGravada::FonteGravada(const QList<QJsonObject>& passos)
    : m_passos(passos.cbegin(), passos.cend()) {}

// Returns nothing only when the file cannot be opened; a log without steps gives an empty list.
std::optional<QList<QJsonObject>> FonteGravada::le(const QString& caminho, QString* erro) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return std::nullopt;
    }
    QList<QJsonObject> passos;
    while (!f.atEnd()) {
        // A line that is not a JSON object parses to an empty one, so it is passed over like the
        // log's entries that carry no action.
        const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
        if (o.contains(QStringLiteral("acao")))
            passos << o;
    }
    return passos;
}

std::optional<QJsonObject> FonteGravada::proximo(const Contexto& c) {
    const QString aqui = c.nome();
    // Steps are used up only when handed out or dropped. The answers that leave a window or
    // message return with the log's step still in front, to be tried again at the next place.
    while (!m_passos.empty()) {
        const QJsonObject& p = m_passos.front();
        const QString onde = p.value(QStringLiteral("ctx")).toString();
        if (onde == aqui) {
            // Copied before the pop, because p refers to the element being removed.
            QJsonObject r = p;
            m_passos.pop_front();
            return r;
        }
        // The log went on elsewhere: leave what is up here.
        if (c.solta)
            return passo("volta");
        // A message the log did not have gets its default button.
        if (c.tipo == Contexto::Tipo::Mensagem)
            return passo("responde", {{QStringLiteral("botao"), c.padrao}});
        if (c.tipo == Contexto::Tipo::Janela)
            return passo("fecha");
        // The log opens the station again next, so the one in use has to be closed first.
        if (c.tipo == Contexto::Tipo::Estacao && onde == u"abertura")
            return passo("fecha");
        // A window of the log that did not open here.
        m_passos.pop_front();
    }
    // With the log used up, what is still up is left in the same way; at the station or the
    // opening nullopt ends the replay.
    if (c.solta)
        return passo("volta");
    if (c.tipo == Contexto::Tipo::Mensagem)
        return passo("responde", {{QStringLiteral("botao"), c.padrao}});
    if (c.tipo == Contexto::Tipo::Janela)
        return passo("fecha");
    return std::nullopt;
}

} // namespace desossa::plant
