// What the erratic operator expects of a station, held against sequences of
// steps whose right outcome is known: each case is the steps an operator took
// and what the database then held, and the anomalies the plant would call
// them (none when the station did what the operator meant).
#include "Expectativa.h"

#include <gtest/gtest.h>

#include <functional>

using desossa::plant::Expectativa;
using desossa::plant::FatosDoPasso;

namespace {

using Tipo = FatosDoPasso::Codigo::Tipo;

// Builds one code as the step would report it. caixas holds the box ids it stands for: one for a
// box label, one or more for a container or a lot, none for the Carcaca codes below.
// emEstoqueDepois names the boxes still in stock after the step, and only the partly weighed
// pallet passes any.
FatosDoPasso::Codigo codigo(const QString& texto, QSet<qint64> caixas, Tipo tipo,
                            const QString& produtoDoLote = {}, QSet<qint64> emEstoqueDepois = {}) {
    FatosDoPasso::Codigo c;
    c.texto = texto;
    c.caixas = std::move(caixas);
    c.tipo = tipo;
    c.produtoDoLote = produtoDoLote;
    c.emEstoqueDepois = std::move(emEstoqueDepois);
    return c;
}

// The cases pass id 0 for a code that matches no box, so caixas is then {0}, not an empty set.
FatosDoPasso::Codigo caixa(const QString& numero, qint64 id) {
    return codigo(numero, {id}, Tipo::Caixa);
}

// caixa 0 stands for a weighing recorded without a box. The new-box flag and the box's product are
// not set here, so a case that depends on them fills them in itself.
FatosDoPasso::Pesagem pesagem(qint64 id, qint64 caixa, QChar forma, const QString& etiqueta = {}) {
    FatosDoPasso::Pesagem p;
    p.id = id;
    p.caixa = caixa;
    p.forma = forma;
    p.etiqueta = etiqueta;
    return p;
}

// Each step built by a small function of its facts.
using Passo = std::function<void(FatosDoPasso&)>;

// The code is captured by value because the returned step runs later, in avalia, when the argument
// is gone.
Passo le(FatosDoPasso::Codigo c) {
    return [c](FatosDoPasso& f) {
        f.codigos << c;
    };
}
// A refusal is both a text and a window the operator had to answer, so the two are raised
// together. Cases with a window but no refusal set janelas directly.
Passo recusa(const QString& texto) {
    return [texto](FatosDoPasso& f) {
        f.recusas << texto;
        ++f.janelas;
    };
}
// confirmacoes is assigned, not added, so two of these in one step would still count as one
// confirmation. Steps with several weighings therefore use their own lambda. Passing 0 describes a
// weighing the operator was never told of.
Passo grava(FatosDoPasso::Pesagem p, int confirmacoes = 1) {
    return [p, confirmacoes](FatosDoPasso& f) {
        f.novas << p;
        f.confirmacoes = confirmacoes;
    };
}
Passo digita() {
    return [](FatosDoPasso& f) {
        f.pesoDigitado = true;
    };
}
// Says there is a piece on the scale during this step. It is what separates a second real weighing
// from the same typed weight recorded again: the two cases differ only in this fact.
Passo comBalanca() {
    return [](FatosDoPasso& f) {
        f.pecaNaBalanca = true;
    };
}

// The outer list is the sequence of steps, the inner one the facts that make up a single step.
// esperadas lists the anomaly types in the order they are reported, and is empty when the station
// did right.
struct Caso {
    const char* nome;
    QList<QList<Passo>> passos;
    QStringList esperadas;
};

// One Expectativa lives through the whole sequence, since most cases turn on what an earlier step
// left behind, such as a box read in step 1 and weighed in step 3. The facts start fresh at each
// step and are numbered from 1. Only the anomaly types are kept, so their wording can change
// without touching the cases.
QStringList avalia(const Caso& c) {
    Expectativa e;
    QStringList tipos;
    int n = 0;
    for (const QList<Passo>& passo : c.passos) {
        FatosDoPasso f;
        f.n = ++n;
        for (const Passo& p : passo)
            p(f);
        for (const auto& a : e.avalia(f))
            tipos << a.tipo;
    }
    return tipos;
}

} // namespace

// The types are compared as one joined string, so an extra anomaly, a missing one or a different
// order fails the case. To add a case, give the steps in the order they happened and keep each
// weighing id distinct within the sequence.
TEST(Expectativa, HoldsEachSequenceAgainstWhatThePlantNeeds) {
    const QString refusal = QStringLiteral("Etiqueta não localizada no estoque!");
    const QList<Caso> casos = {
        {"a box read in Leitor and weighed at once",
         {{le(caixa("00010002003", 2)), grava(pesagem(1, 2, u'L', "00010002003"))}},
         {}},
        {"a box read, a refused code, the box read again and weighed",
         {{le(caixa("00010002003", 2))},
          {le(caixa("99999999999", 0)), recusa(refusal)},
          {le(caixa("00010002003", 2))},
          {comBalanca(), grava(pesagem(1, 2, u'A'))}},
         {}},
        {"the scale settles after a refused box and the refused box is weighed",
         {{le(caixa("00010002003", 2))},
          {le(caixa("00010003003", 3)), recusa(refusal)},
          {comBalanca(), grava(pesagem(1, 3, u'A'))}},
         {"pesagem_na_caixa_recusada"}},
        {"after a refused box the box read before it is weighed",
         {{le(caixa("00010002003", 2))},
          {le(caixa("00010003003", 3)), recusa(refusal)},
          {comBalanca(), grava(pesagem(1, 2, u'A'))}},
         {"pesagem_sem_leitura_aceita"}},
        {"one box read, another weighed",
         {{le(caixa("00010002003", 2))}, {comBalanca(), grava(pesagem(1, 70, u'A'))}},
         {"pesagem_em_outra_caixa"}},
        {"a box read and the weighing recorded without it",
         {{le(caixa("00010002003", 2))}, {comBalanca(), grava(pesagem(1, 0, u'A'))}},
         {"pesagem_sem_a_caixa_lida"}},
        {"a weighing recorded while the operator was told it was cancelled",
         {{digita()},
          {recusa("Problemas ao confirmar processo. Processo cancelado!"),
           grava(pesagem(1, 0, u'M'), 0)}},
         {"pesagem_sem_confirmacao"}},
        {"a typed weight recorded twice (Enter twice)",
         {{digita(), grava(pesagem(1, 0, u'B'))}, {grava(pesagem(2, 0, u'B'))}},
         {"peso_gravado_de_novo"}},
        {"a typed weight, then a piece on the scale: two weighings",
         {{digita(), grava(pesagem(1, 0, u'B'))}, {comBalanca(), grava(pesagem(2, 0, u'B'))}},
         {}},
        {"two weighings for one confirmation of one piece",
         {{digita(), grava(pesagem(1, 0, u'M'))},
          {digita(),
           [](FatosDoPasso& f) {
               // Two weighings against one confirmation, with pecas left alone: this is what makes
               // them too many.
               f.novas << pesagem(2, 0, u'M') << pesagem(3, 0, u'M');
               f.confirmacoes = 1;
           }}},
         {"pesagens_demais"}},
        {"a typed weight of three pieces: three weighings",
         {{digita(),
           [](FatosDoPasso& f) {
               // With pecas at 3, one confirmation covers three weighings. The case above has the
               // same shape without it and is an anomaly.
               f.pecas = 3;
               f.novas << pesagem(1, 0, u'M') << pesagem(2, 0, u'M') << pesagem(3, 0, u'M');
               f.confirmacoes = 1;
           }}},
         {}},
        {"a hook rack: its three boxes for one confirmation",
         {{le(codigo("G30000000001", {11, 12, 13}, Tipo::Container)),
           [](FatosDoPasso& f) {
               // pecas is not set here: the three boxes of the code read account for the three
               // weighings.
               f.novas << pesagem(1, 11, u'L') << pesagem(2, 12, u'L') << pesagem(3, 13, u'L');
               f.confirmacoes = 1;
           }}},
         {}},
        {"a hook rack leaves out a box it refuses",
         {{le(codigo("G30000000001", {11, 12, 13}, Tipo::Container)), recusa("Etiqueta vencida!"),
           [](FatosDoPasso& f) {
               // Box 12 is missing from the weighings, but a refusal was shown and the code does
               // not list it as still in stock, so nothing is reported.
               f.novas << pesagem(1, 11, u'L') << pesagem(2, 13, u'L');
               f.confirmacoes = 1;
           }}},
         {}},
        {"a refused pallet with some of its boxes weighed, one left in stock",
         {{le(codigo("P5001", {21, 22, 23}, Tipo::Container, {}, {22})),
           recusa("Produto não permitido!"),
           [](FatosDoPasso& f) {
               // Here box 22 is missing too, and emEstoqueDepois says it stayed in stock. That is
               // the difference from the rack above, and it makes the pallet weighed in part.
               f.novas << pesagem(1, 21, u'L') << pesagem(2, 23, u'L');
               f.confirmacoes = 1;
           }}},
         {"pallet_em_parte"}},
        {"a weighing whose commit's answer was lost, told as unknown with its key",
         {{digita()},
          {recusa("server closed the connection unexpectedly\nA conexão caiu antes da resposta do "
                  "servidor: não se sabe se a pesagem 1 foi gravada. A estação confere quando a "
                  "conexão voltar; não pese de novo antes disso."),
           [](FatosDoPasso& f) {
               // The lost answer alone does not excuse the missing confirmation. This message
               // names weighing 1 as unknown, so the operator was told; the next case has the same
               // flag with only the bare connection error, and is an anomaly.
               f.incerto = true;
               f.novas << pesagem(1, 0, u'M');
           }}},
         {}},
        {"a pallet weighed whole, its commit's answer lost",
         {{le(codigo("P3", {14}, Tipo::Container, {}, {})),
           recusa("server closed the connection unexpectedly"),
           [](FatosDoPasso& f) {
               f.incerto = true;
               f.novas << pesagem(1, 14, u'L');
           }}},
         {"pesagem_sem_confirmacao"}},
        {"a part of the loaded grouped lot, twice, in its merged boxes",
         {{le(codigo("OP00000010000002001", {17, 18}, Tipo::Lote, "2001"))},
          {digita(),
           [](FatosDoPasso& f) {
               // Box 900 is not among the loaded 17 and 18. It is accepted because it is marked as
               // new and its product, 2001, is the lot's. The second weighing then takes 18, one
               // of the boxes loaded in the first step, which shows that the lot stays loaded
               // after a partial weighing.
               FatosDoPasso::Pesagem p = pesagem(1, 900, u'A');
               p.caixaNova = true;
               p.produtoDaCaixa = QStringLiteral("2001");
               f.novas << p;
               f.confirmacoes = 1;
           }},
          {digita(), grava(pesagem(2, 18, u'A'))}},
         {}},
        {"a box read after the grouped lot, and the lot weighed",
         {{le(codigo("OP00000010000002001", {17, 18}, Tipo::Lote, "2001"))},
          {le(caixa("00010070003", 70))},
          {digita(), grava(pesagem(1, 17, u'A'))}},
         {"pesagem_em_outra_caixa"}},
        {"a weighing recorded while a refusal is on screen",
         {{le(caixa("00010002003", 2))},
          {le(caixa("99999999999", 0)), recusa(refusal),
           [](FatosDoPasso& f) {
               // Holds the id of the weighing, not a count. The same weighing earns two anomalies:
               // it was recorded under a refusal, and no accepted reading stood behind it.
               f.gravadasComRecusaNaTela << 1;
               f.novas << pesagem(1, 0, u'A');
               f.confirmacoes = 1;
           }}},
         {"gravada_com_recusa_na_tela", "pesagem_sem_leitura_aceita"}},
        {"one label weighed twice in one confirmation",
         {{le(codigo("R100000000000311", {}, Tipo::Carcaca))},
          {comBalanca(),
           [](FatosDoPasso& f) {
               // Two pieces allow two weighings, so the repeated label is the only thing left to
               // report.
               f.pecas = 2;
               f.novas << pesagem(1, 0, u'A', "R100000000000311")
                       << pesagem(2, 0, u'A', "R100000000000311");
               f.confirmacoes = 1;
           }}},
         {"etiqueta_repetida"}},
        {"a code read while a window was up: nothing is known of the next weighing",
         {{le(caixa("00010002003", 2))},
          {[](FatosDoPasso& f) {
              // Box 2 was read and box 3 is weighed, which would otherwise be a weighing in
              // another box. A code swallowed by a window may have changed what was loaded, so the
              // next step is not judged on its box.
              f.codigoEmJanela = true;
              f.janelas = 1;
          }},
          {comBalanca(), grava(pesagem(1, 3, u'A'))}},
         {}},
        {"a rack read while a window was up, weighed whole at a later confirmation",
         {{[](FatosDoPasso& f) {
              f.codigoEmJanela = true;
              f.janelas = 1;
          }},
          {[](FatosDoPasso& f) {
              // Three weighings for one confirmation, with neither pecas nor a code to explain
              // them. They pass only because of the code read under the window one step earlier.
              f.novas << pesagem(1, 11, u'L') << pesagem(2, 12, u'L') << pesagem(3, 13, u'L');
              f.confirmacoes = 1;
          }}},
         {}},
        {"a label read as the connection goes: the error is no refusal of it",
         {{le(codigo("R100000000000311", {}, Tipo::Carcaca)),
           recusa("server closed the connection unexpectedly"),
           [](FatosDoPasso& f) {
               f.incerto = true;
               f.novas << pesagem(1, 0, u'A', "R100000000000311");
           }}},
         {"pesagem_sem_confirmacao"}},
        {"a connection lost after the commit: still a weighing the operator was not told of",
         {{digita()},
          {[](FatosDoPasso& f) {
               // The error text is added without counting a window, unlike recusa. The operator
               // still saw no confirmation, and this text does not name the weighing, so the
               // anomaly stands.
               f.incerto = true;
               f.recusas << QStringLiteral("no connection to the server");
           },
           grava(pesagem(1, 0, u'M'), 0)}},
         {"pesagem_sem_confirmacao"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(avalia(c).join(u' ').toStdString(), c.esperadas.join(u' ').toStdString())
            << c.nome;
}

// Every case starts from the same weighing 7, which takes box 2 and makes quarter 901, and then
// reverses it. Only the state of the box and of the quarter after the reversal changes.
TEST(Expectativa, AReversalPutsTheBoxBackAndTakesTheQuarterItMade) {
    struct Caso {
        const char* nome;
        bool caixaDeVolta;
        bool quarteioVivo;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"box back, quarter gone", true, false, {}},
        {"quarter left in stock", true, true, {"quarteio_sobrevive_ao_estorno"}},
        {"box left out of stock", false, false, {"estorno_sem_a_caixa"}},
    };
    for (const Caso& c : casos) {
        // A new object per case, because weighing 7 and its quarter are remembered from the first
        // step to the second.
        Expectativa e;
        FatosDoPasso lido;
        lido.n = 1;
        lido.codigos << caixa("00010002003", 2);
        lido.novas << pesagem(7, 2, u'L');
        lido.confirmacoes = 1;
        lido.quarteiosNovos << 901;
        EXPECT_TRUE(e.avalia(lido).isEmpty()) << c.nome;
        // Checks that the quarter was tied to the weighing made in the same step, before the
        // reversal relies on that link.
        EXPECT_EQ(e.quarteiosDe(7), QList<qint64>{901}) << c.nome;

        FatosDoPasso estorno;
        estorno.n = 2;
        estorno.estorno = true;
        FatosDoPasso::Estornada x;
        x.id = 7;
        x.caixa = 2;
        x.caixaEmEstoque = c.caixaDeVolta;
        // An empty quarteiosVivos means the reversal took the quarter out of stock.
        if (c.quarteioVivo)
            x.quarteiosVivos << 901;
        estorno.estornadas << x;
        QStringList tipos;
        for (const auto& a : e.avalia(estorno))
            tipos << a.tipo;
        EXPECT_EQ(tipos.join(u' ').toStdString(), c.esperadas.join(u' ').toStdString()) << c.nome;
    }
}
